// One frame of the chess client's main view on the headless back end: the
// shipped frame and game-window screens (assets/chess/FrameworkConfig.xml
// with the game's and the framework's skin) in the 1024 layout, a
// middle-game position, both clocks running, the manual list filled with
// the moves and chat lines in the chat view; the frame's update and paint
// (the whole window redrawn) against the 20 ms frame of a 50-frame shell.
// Counter "frame_share" (time over 20 ms).
//   build/bench/chess_view_frame
#include "bench_engine.h"
#include "chess/client/screen_layout.h"
#include "chess/controls/gui_host.h"
#include "chess/controls/rich_view.h"
#include "chess/engine/gui_shell.h"
#include "chess/engine/resource_manager.h"
#include "chess/engine/surface.h"
#include "platform/com/objbase.h"
#include "platform/kernel/path.h"
#include "random_games.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace chess::client {
namespace {

using Clock = std::chrono::steady_clock;
using ::chess::engine::GUI;
// Used twice: as the time step handed to each update, and as the divisor that turns a measured
// frame time into its share of 20 ms.
constexpr double kFrameSeconds = 1.0 / 50.0;
constexpr int32_t kWidth = 1024, kHeight = 738;

// Stands in for the sender that BuildScreen wants; a move handed to it goes nowhere and gets 0
// back.
class NoMoves : public table::MoveSender {
 public:
  int SendMove(int32_t, int32_t, int32_t, int32_t) override { return 0; }
};

// The two screens by group, as the framework's windows answer.
class Finder : public ControlFinder {
 public:
  // Group "GV" looks in the view alone. Other groups, the empty one included, try the frame first
  // and then the view, so a key present in both resolves to the frame's control. The group must
  // not be null, since a std::string is built from it.
  GUI* FindControl(const char* group, const char* key) override {
    if (std::string(group) == "GV") return view.FindControl(key);
    if (GUI* control = frame.FindControl(key)) return control;
    return view.FindControl(key);
  }
  controls::GuiHost frame;
  controls::GuiHost view;
};

// Holds the objects whose addresses go to BuildScreen and LayoutScreen, so it has to outlive the
// built screen; Prepare allocates it once and keeps it for later calls.
struct Screen {
  ::chess::engine::BaseWnd window;
  Finder finder;
  NoMoves mover;
  ChessScreen screen;
  GUI* area = nullptr;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Returns null when either step fails, after deleting the element; once AddChild has succeeded,
// nothing here deletes it.
GUI* AddElement(GUI* parent, const char* name, int32_t w, int32_t h, int32_t x, int32_t y) {
  auto* element = new GUI;
  if (!element->Create(name, w, h, nullptr, 0) || !parent->AddChild(element, x, y)) {
    delete element;
    return nullptr;
  }
  return element;
}

// The static initialiser runs on the first call only, so repeated runs of the benchmark share one
// screen. A failure is kept too: later calls return the same null without trying again.
Screen* Prepare() {
  static Screen* prepared = []() -> Screen* {
    const std::string folder = controls::bench::StartBenchEngine("chess-view-frame");
    // Only S_OK passes, so S_FALSE, meaning COM was already initialised on this thread, also ends
    // the preparation.
    if (folder.empty() || OleInitialize(nullptr) != S_OK) return nullptr;
    const std::string skin = CHESS_SKIN;
    for (const char* index : {"/Framework/Framework.xml", "/Game/Game.xml"})
      if (!::chess::engine::LoadResourceIndex(platform::ToSystemPath(skin + index).c_str(), 0, nullptr, 0))
        return nullptr;
    if (!::chess::engine::BuildResources(0, 0)) return nullptr;
    // The temporary stream closes at the end of this statement, so the copy is complete before the
    // hosts below open it by its bare name.
    std::ofstream(folder + "/FrameworkConfig.xml", std::ios::binary) << ReadFile(skin + "/FrameworkConfig.xml");

    auto* s = new Screen;
    if (s->window.Create("RiverBoard", kWidth, kHeight, ::chess::engine::kShellPopup, 0, 0) == 0) return nullptr;
    GUI* root = s->window.GetShell();
    GUI* frameRoot = AddElement(root, "frame root", kWidth, kHeight, 0, 0);
    // 804 x 698 at (6, 34), so it ends at (810, 732), inside the 1024 x 738 window.
    GUI* holder = AddElement(root, "game window", kWidth - 220, kHeight - 40, 6, 34);
    if (frameRoot == nullptr || holder == nullptr) return nullptr;
    if (!s->finder.frame.Create("FrameworkConfig.xml", "KW_FRAMEWORK", frameRoot) ||
        !s->finder.view.Create("FrameworkConfig.xml", "KW_GAME_VIEW", holder))
      return nullptr;
    s->finder.frame.Layout();
    s->finder.view.Layout();
    GUI* slot = s->finder.FindControl("GV", "KW_GAME_AREA");
    if (slot == nullptr || (s->area = AddElement(slot, "GameArea", kWidth - 220, kHeight - 40, 0, 0)) == nullptr)
      return nullptr;
    if (!BuildScreen(s->area, &s->mover, frameRoot, s->finder, &s->screen) ||
        !BuildFrameworkParts(s->area, s->finder, &s->screen))
      return nullptr;
    if (s->screen.manualWindow == nullptr) return nullptr;
    ShowWindow(s->screen.manualWindow->GetWindow(), SW_HIDE);
    LayoutScreen(s->area, frameRoot, s->finder, kWidth, &s->screen, nullptr);

    // A middle-game position with its manual lines.
    table::ChessBoardView* board = s->screen.boardPanel->view();
    board->model().NewGame();
    // A random game may end before 40 half-moves.
    for (const test::Move& move : test::RandomGame(7, 40)) {
      ReplayRecord record;
      // The notation is made before PlayMove, while the model still holds the position the move
      // starts from.
      const std::string text = board->model().MakeNotation(move.f1, move.r1, move.f2, move.r2);
      if (!board->model().PlayMove(move.f1, move.r1, move.f2, move.r2)) break;
      // Copies at most size - 1 characters, so a longer notation is cut and the last element is
      // not overwritten.
      std::copy_n(text.begin(), std::min(text.size(), record.text.size() - 1), record.text.begin());
      // The side follows from the lines already logged: 0 gives 1, 1 gives 2, 2 gives 1 again.
      record.side = static_cast<uint8_t>(s->screen.manualWindow->view()->log().Count() % 2 == 0 ? 1 : 2);
      s->screen.manualWindow->view()->AddRecord(record);
    }
    // The moves went straight to the model, so the view is refreshed afterwards. The marks are
    // fixed squares, not the last move played.
    board->Refresh();
    board->MarkFrom(4, 6);
    board->MarkTo(4, 5);
    for (int side = 0; side < 2; ++side) {
      s->screen.gameClock[side]->SetTime(900);
      s->screen.gameClock[side]->Show(TRUE);
      s->screen.gameClock[side]->Start();
      s->screen.moveClock[side]->SetTime(60);
      s->screen.moveClock[side]->Show(TRUE);
      s->screen.moveClock[side]->Start();
    }
    // Optional: without this control, or with one of another type, the chat lines are left out and
    // the preparation still succeeds.
    if (GUI* chat = s->finder.FindControl("", "KW_CHAT_PANEL_RICH_VIEW"))
      if (auto* rich = dynamic_cast<controls::uiRichView*>(chat))
        for (int i = 0; i < 30; ++i) {
          rich->AppendLineBreak();
          rich->AppendText("【系统提示】轮到红方走棋", 0xFFFF00);
        }
    prepared = s;
    return s;
  }();
  return prepared;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void BM_ViewFrame(benchmark::State& state) {
  Screen* s = Prepare();
  if (s == nullptr) {
    state.SkipWithError("the engine or the screen does not start");
    return;
  }
  ::chess::engine::GuiShell* shell = s->window.GetShell();
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    shell->UpdateChildren(static_cast<float>(kFrameSeconds));
    // Marks the whole surface after the update and before Render, so the paint cost does not
    // depend on how little the update changed.
    shell->GetSurface()->InvalidateAll();
    shell->Render();
    total += Seconds(start);
  }
  // For example, 0.5 s over 100 iterations is 5 ms a frame, a share of 0.25; above 1 the frame
  // misses its 20 ms.
  state.counters["frame_share"] = benchmark::Counter(total / static_cast<double>(state.iterations()) / kFrameSeconds);
}
BENCHMARK(BM_ViewFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
}  // namespace chess::client
