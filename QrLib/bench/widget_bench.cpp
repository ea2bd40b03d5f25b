// Widget repaint: PaintWindow of a 1024 x 738 root with 200 widgets, for a
// 40 x 40 damage and a full damage. "RootBitmapPerPaint" is the host's own
// path (a root-sized off-screen bitmap made on every paint);
// "KeptBitmap" draws the same tree into one bitmap kept across paints.
// "PerPaintOverKept" times the two taking turns in one loop.
#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Widget/Controls/LabelWidget.h"
#include "QrLib/Widget/HostWnd.h"
#include "platform/display/display.h"

#include "paired_times.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 738;

class FilledWidget : public QrLib::Widget {
 public:
  explicit FilledWidget(COLORREF colour) : colour_(colour) { SetOutline(1); }
  void Draw(QrLib::SkinDC& dc) override {
    const RECT r = GetClientRect();
    dc.FillSolidRect(&r, colour_);
    Widget::Draw(dc);
  }

 private:
  COLORREF colour_;
};

// One host with 200 widgets: 100 panels in a 10 x 10 grid, each holding a
// label, made once for the whole run.
struct Scene {
  Scene() {
    const std::string folder = std::filesystem::temp_directory_path() / ("qrlib-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setenv("PLATFORM_DESKTOP", folder.c_str(), 1);
    setenv("PLATFORM_DISPLAY", "headless", 1);
    platform::display::Start();
    host.Create(RECT{0, 0, kWidth, kHeight}, WS_POPUP | WS_VISIBLE, 0);
    QrLib::RootWidget* root = host.GetRoot();
    for (int i = 0; i < 100; ++i) {
      auto panel = std::make_unique<FilledWidget>(RGB(40 + i, 80, 160));
      panel->SetBounds(4 + (i % 10) * 102, 4 + (i / 10) * 73, 98, 69);
      auto label = std::make_unique<QrLib::LabelWidget>();
      label->SetBounds(4, 20, 90, 24);
      label->SetText("玩家 " + std::to_string(i));
      panel->AddChild(label.get());
      root->AddChild(panel.get());
      widgets.push_back(std::move(panel));
      widgets.push_back(std::move(label));
    }
    Settle();
  }
  void Settle() {
    MSG m;
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  QrLib::HostWnd host;
  std::vector<std::unique_ptr<QrLib::Widget>> widgets;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

RECT Damage(int full) { return full ? RECT{0, 0, kWidth, kHeight} : RECT{500, 350, 540, 390}; }

void RootBitmapPerPaint(benchmark::State& state) {
  Scene& scene = TheScene();
  QrLib::RootWidget* root = scene.host.GetRoot();
  const RECT damage = Damage(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    root->InvalidateRect(damage, 0);
    scene.host.RedrawRect(root->GetDirtyRect());
  }
  scene.Settle();
}

// The same steps as PaintWindow into `memory`, a bitmap kept across paints.
void PaintKept(HWND window, QrLib::RootWidget* root, HDC memory, const RECT& damage) {
  root->InvalidateRect(damage, 0);
  InvalidateRect(window, &damage, TRUE);
  PAINTSTRUCT ps{};
  HDC paint_dc = BeginPaint(window, &ps);
  root->InvalidateRect(ps.rcPaint, 0);
  {
    QrLib::SkinDC dc(memory, FALSE);
    const int saved = SaveDC(memory);
    IntersectClipRect(memory, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
    root->Paint(dc);
    RestoreDC(memory, saved);
  }
  BitBlt(paint_dc, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
  EndPaint(window, &ps);
}

// An off-screen bitmap of the window's size selected into a memory DC,
// made once and given back at the end of the scope.
struct KeptMemory {
  explicit KeptMemory(HWND window) {
    HDC window_dc = GetDC(window);
    dc = CreateCompatibleDC(window_dc);
    bitmap = CreateCompatibleBitmap(window_dc, kWidth, kHeight);
    ReleaseDC(window, window_dc);
    replaced = SelectObject(dc, bitmap);
  }
  ~KeptMemory() {
    SelectObject(dc, replaced);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  KeptMemory(const KeptMemory&) = delete;
  KeptMemory& operator=(const KeptMemory&) = delete;
  HDC dc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ replaced = 0;
};

// PaintWindow's steps with the off-screen bitmap made once.
void KeptBitmap(benchmark::State& state) {
  Scene& scene = TheScene();
  QrLib::RootWidget* root = scene.host.GetRoot();
  HWND window = scene.host.m_hWnd;
  const RECT damage = Damage(static_cast<int>(state.range(0)));
  const KeptMemory kept(window);
  HDC memory = kept.dc;
  for (auto _ : state) PaintKept(window, root, memory, damage);
  scene.Settle();
}

BENCHMARK(RootBitmapPerPaint)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeptBitmap)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The two paths taking turns in one loop ("per_paint_over_kept": medians).
void PerPaintOverKept(benchmark::State& state) {
  Scene& scene = TheScene();
  QrLib::RootWidget* root = scene.host.GetRoot();
  HWND window = scene.host.m_hWnd;
  const RECT damage = Damage(static_cast<int>(state.range(0)));
  const KeptMemory kept(window);
  HDC memory = kept.dc;
  bench::PairedTimes times;
  for (auto _ : state)
    times.Time(
        [&] {
          root->InvalidateRect(damage, 0);
          scene.host.RedrawRect(root->GetDirtyRect());
        },
        [&] { PaintKept(window, root, memory, damage); });
  scene.Settle();
  times.Report(state, "per_paint", "kept", "per_paint_over_kept");
}
BENCHMARK(PerPaintOverKept)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
