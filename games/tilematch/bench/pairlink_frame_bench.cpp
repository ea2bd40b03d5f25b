// One frame of PairLink's main window against the 33 ms frame of its
// 30-frame loop: the element tree updated and painted with the drawn skin,
// two seats with full boards (the own large, the other small), a hint's
// link path being drawn, the timer bar running and the user list filled
// ("budget_ratio": the frame time over 33 ms), with what changed redrawn
// and with the whole canvas redrawn.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/desktop.h"
#include "tilematch/client/main_wnd.h"
#include "tilematch/engine/app/base_app.h"
#include "tilematch/engine/gui/adopt_child.h"
#include "tilematch/engine/resource/resource_manager.h"
#include "tilematch/engine/shell/ui_root.h"
#include "tilematch/engine/surface/surface.h"

namespace tilematch::client {
namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;
constexpr double kFrameBudget = 0.033;

// The main window with the start record of the own player (1, 7) and no link.
class BenchMainWnd : public MainWnd {
 public:
  BenchMainWnd() : MainWnd(nullptr) {}
  BOOL LoadLaunchData() override {
    protocol::LaunchBlock block;
    block.area_id = 1;
    block.number_id = 7;
    SetLaunchBlock(block);
    return TRUE;
  }

 protected:
  int SendInner(uint16_t, const std::vector<uint8_t>& body) override { return int(body.size()); }
  void PlayGameSound(const char*) override {}
};

void Put(Bytes& b, size_t at, uint32_t v, int width) {
  for (int i = 0; i < width; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

Bytes Player(uint32_t low, int seat) {
  Bytes b(145, 0);
  b[2] = 1;
  Put(b, 3, 1, 4);
  Put(b, 7, low, 4);
  std::strcpy(reinterpret_cast<char*>(b.data() + 11), seat == 0 ? "Demo" : "East");
  Put(b, 98, 500 * (seat + 1), 4);
  Put(b, 112, uint32_t(seat), 2);
  return b;
}

struct Screen {
  engine::BaseApp app;
  HWND window = 0;
  engine::uiRoot* root = nullptr;
  BenchMainWnd* wnd = nullptr;

  Screen() {
    char folder[] = "/tmp/pairlink-bench-XXXXXX";
    if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    platform::display::Start();
    struct stat info{};
    const char* font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (stat(font, &info) == 0) platform::gdi::PinFontFile(font, 1);
    engine::EngineStartInfo start;
    start.logOff = 1;
    if (!app.Initialize(0, &start)) std::abort();
    if (!engine::LoadResourceIndex(TILEMATCH_SKIN_INDEX, 0, nullptr, 1) || !engine::BuildResources(0, 1124)) std::abort();
    window = app.CreateRootWindow("连连看", 800, 570, 353, 0);
    root = engine::WindowMap::Find(window);
    wnd = engine::AdoptChild(
        root, std::make_unique<BenchMainWnd>(),
        [](BenchMainWnd& w) { return w.GUI::Create("主游戏框架", 800, 570, nullptr, 0) != FALSE; }, 0, 0);
    if (wnd == nullptr) std::abort();
    Send(3, Player(7, 0));
    Send(3, Player(21, 1));
    for (uint8_t seat : {0, 1}) {
      Bytes board(181);
      board[0] = seat;
      for (int cell = 0; cell < 180; ++cell) board[size_t(cell + 1)] = uint8_t((cell / 2) % 30);
      Send(17, board);
    }
    Send(10, Bytes(4, 0));
    ShowWindow(window, SW_SHOW);
  }
  ~Screen() { app.Release(); }
  void Send(uint16_t id, const Bytes& body) { wnd->HandleInnerMessage(id, body.data(), body.size()); }
  // A hint between the first two tiles of the top row: its path is drawn.
  void Hint() {
    Bytes use(23, 0);
    use[0] = 1;
    use[3] = 0;
    use[4] = 1;
    std::memcpy(use.data() + 5, "OK", 2);
    Send(21, use);
  }
  void Frame(bool whole) {
    root->UpdateTree(float(kFrameBudget));
    engine::ISurface* surface = root->surface();
    if (whole) surface->InvalidateAll();
    surface->BeginScene(nullptr);
    root->PaintTree();
    surface->EndScene(TRUE);
  }
};

void BM_MainWindowFrame(benchmark::State& state) {
  static Screen screen;
  double seconds = 0;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 20 == 0) screen.Hint();
    const auto t0 = Clock::now();
    screen.Frame(state.range(0) != 0);
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  const double per_frame = seconds / double(state.iterations());
  state.counters["frame_ms"] = per_frame * 1000;
  state.counters["budget_ratio"] = per_frame / kFrameBudget;
}
BENCHMARK(BM_MainWindowFrame)->ArgName("whole_canvas")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tilematch::client
