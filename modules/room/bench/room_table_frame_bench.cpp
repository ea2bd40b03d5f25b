// One frame of the room panel at 1000 x 700 on the headless desktop: a
// real panel entered on the room peer (127.0.0.1) as the room tests enter
// it, with the real table view, 100 desks of 4 chairs and 400 players
// sitting at them (the own player among them), every player also in the
// side panel's list (shown). The full frame invalidates the whole element tree and
// runs the panel window's frame (update, paint, present), then paints the
// player list's window; in the same loop a still frame runs the window's
// frame with nothing changed. Counters: the full frame against the 4 ms
// goal ("frame_over_budget") and against the still frame
// ("frame_over_still"), from the median times; the list's part of the full
// frame ("list_paint_us"). A second room of 200 desks and 800 players
// beside the first: their still frames taken in turns in one loop, the
// larger room's over the smaller's ("still_200_over_100"), which shows
// whether a frame's cost follows what is visible rather than the desks.
//   build/bench/room_table_frame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "bench_median.h"
#include "desk.h"
#include "engine/shell/gui_shell.h"
#include "engine/shell/shell_system.h"
#include "engine/shell/update_timer.h"
#include "info_chat_panel.h"
#include "main_frame.h"
#include "mode_room.h"
#include "platform/display/display.h"
#include "platform/kernel/desktop.h"
#include "platform/user/winuser.h"
#include "player_list.h"
#include "table_view.h"

namespace {

constexpr double kBudgetMs = 4.0;
constexpr int32_t kWidth = 1000, kHeight = 700;
constexpr int16_t kChairs = 4;

// Every chair taken: player i (the own player 1001 first, then 1002 ...)
// at desk i / 4 + 1, chair i % 4, sitting, ready or playing; every other
// desk playing.
room_test::ModeRoomOptions FullRoom(int16_t desks) {
  room_test::ModeRoomOptions o;
  o.desks = desks;
  o.seats = kChairs;
  o.adjust = [desks](peers::RoomPeerConfig& c) {
    const int players = desks * kChairs;
    for (Protocol::V10::TableRecord& t : c.tables) t.state = t.table % 2 ? 0 : 2;
    Protocol::V10::PlayerInfoRecord p = c.players.front();
    c.players.clear();
    for (int i = 0; i < players; ++i) {
      p.number_id = 1001 + static_cast<uint32_t>(i);
      std::snprintf(p.nickname, sizeof p.nickname, i == 0 ? "me" : i == 1 ? "other" : "玩家%03d", i);
      p.table = static_cast<uint16_t>(i / kChairs + 1);
      p.seat = static_cast<uint8_t>(i % kChairs);
      p.state = static_cast<uint16_t>(i % 4 + 1);
      p.sex = i % 2 ? '0' : '1';
      p.money = 1000 * i;
      c.players.push_back(p);
    }
  };
  return o;
}

struct Scene {
  explicit Scene(int16_t desk_count) : desks(desk_count), players(desk_count * kChairs) {}
  int16_t desks;
  int players;
  std::unique_ptr<room_test::ModeRoom> made;
  TableRoomOne::MainFrame* frame = nullptr;
  engine::GuiShell* shell = nullptr;
  HWND list = 0;
  std::string desktop;

  ~Scene() {
    made.reset();
    std::error_code ignored;
    if (!desktop.empty()) std::filesystem::remove_all(desktop, ignored);
  }

  bool Start() {
    // A desktop folder of its own on the headless back end, with window
    // pictures, before the first window.
    char folder[] = "/tmp/room-frame-bench-XXXXXX";
    if (char* dir = mkdtemp(folder)) {
      desktop = dir;
      setenv(platform::kEnvDesktop, dir, 1);
    }
    setenv(platform::kEnvDisplay, "headless", 1);
    platform::display::Start();
    made = std::make_unique<room_test::ModeRoom>(FullRoom(desks));
    room_test::ModeRoom& room = *made;
    // The room's own skin folders (assets/skins: the desks, chairs, faces
    // and marks as the room shows them, the message boxes' looks) over the
    // fixture's, loaded when the panel opens.
    for (const char* skin : {"Interface", "TableRoom"}) {
      std::error_code failed;
      std::filesystem::copy(std::string(ROOM_BENCH_SKINS) + "/" + skin, room.host().tree().Path("Skins/") + skin,
                            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                            failed);
      if (failed) return false;
    }
    if (!room.Enter()) return false;
    frame = room.frame();
    if (!outside_test::PumpUntil([&] { return Seated() == players; }, 20000)) return false;
    // The host window's client area holds the whole panel.
    RECT outer{}, client{};
    GetWindowRect(room.host().window(), &outer);
    GetClientRect(room.host().window(), &client);
    MoveWindow(room.host().window(), 0, 0, kWidth + (outer.right - outer.left) - client.right,
               kHeight + (outer.bottom - outer.top) - client.bottom, TRUE);
    room.panel()->Show(TRUE);
    room.panel()->Move(0, 0, kWidth, kHeight);  // the room element follows the window
    outside_test::PumpFor(100);
    shell = engine::FindShellByWindow(room.panel()->GetWindow());
    if (!shell) return false;
    // The frames are run by the benchmark alone from here.
    engine::UpdateTimer::Instance().Stop();
    if (TableRoomOne::PlayerListView* view = frame->side_panel()->player_list()) list = view->control().m_hWnd;
    return list != 0 && IsWindowVisible(list) && frame->GetWidth() == kWidth && frame->GetHeight() == kHeight &&
           frame->players().Count() == static_cast<size_t>(players);
  }
  // Chairs of the table view holding a player.
  int Seated() const {
    int seated = 0;
    TableRoomOne::TableView* view = frame->table_view();
    for (uint16_t d = 1; view != nullptr && d <= desks; ++d)
      for (uint8_t c = 0; c < kChairs; ++c) seated += view->GetChairPlayer(d, c) != nullptr;
    return seated;
  }
  void Frame() { shell->HandleMessage(engine::kFrameMessage, 0, 0); }
};

// The room of that many desks, entered once for the process; null when it
// could not be.
Scene* SceneOf(int16_t desks) {
  static std::unique_ptr<Scene> scenes[2];
  std::unique_ptr<Scene>& slot = scenes[desks == 100 ? 0 : 1];
  static bool tried[2] = {};
  if (!tried[desks == 100 ? 0 : 1]) {
    tried[desks == 100 ? 0 : 1] = true;
    auto made = std::make_unique<Scene>(desks);
    if (made->Start()) slot = std::move(made);
  }
  return slot.get();
}

void FullFrameOfTheRoomPanel(benchmark::State& state) {
  Scene* scene = SceneOf(100);
  if (!scene) {
    state.SkipWithError("the room is not entered with every chair taken and the list shown");
    return;
  }
  std::vector<double> full, list, still;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    scene->frame->Invalidate(nullptr, TRUE);
    scene->Frame();
    const auto painted = std::chrono::steady_clock::now();
    InvalidateRect(scene->list, nullptr, TRUE);
    UpdateWindow(scene->list);
    const auto t1 = std::chrono::steady_clock::now();
    scene->Frame();
    const auto t2 = std::chrono::steady_clock::now();
    full.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    list.push_back(std::chrono::duration<double, std::milli>(t1 - painted).count());
    still.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  if (scene->Seated() != scene->players) state.SkipWithError("a chair was emptied while the room was drawn");
  const double full_ms = room_bench::Median(full), still_ms = room_bench::Median(still);
  state.counters["full_frame_us"] = full_ms * 1e3;
  state.counters["worst_frame_us"] = *std::max_element(full.begin(), full.end()) * 1e3;
  // The frame 95 of 100 stay under: the slowest but for preempted ones.
  std::vector<double> sorted = full;
  std::sort(sorted.begin(), sorted.end());
  state.counters["p95_frame_us"] = sorted[sorted.size() * 95 / 100] * 1e3;
  state.counters["list_paint_us"] = room_bench::Median(list) * 1e3;
  state.counters["still_frame_us"] = still_ms * 1e3;
  state.counters["frame_over_budget"] = full_ms / kBudgetMs;
  state.counters["frame_over_still"] = still_ms > 0 ? full_ms / still_ms : 0;
}
BENCHMARK(FullFrameOfTheRoomPanel)->Unit(benchmark::kMicrosecond);

void StillFrameAtTwoHundredDesks(benchmark::State& state) {
  Scene* small = SceneOf(100);
  Scene* large = SceneOf(200);
  if (!small || !large) {
    state.SkipWithError("the rooms of 100 and 200 desks are not entered with every chair taken");
    return;
  }
  std::vector<double> small_ms, large_ms;
  bool large_first = false;
  for (auto _ : state) {
    // Turns change which room goes first.
    Scene* order[2] = {small, large};
    if (large_first) std::swap(order[0], order[1]);
    for (Scene* scene : order) {
      const auto t0 = std::chrono::steady_clock::now();
      scene->Frame();
      const auto t1 = std::chrono::steady_clock::now();
      (scene == small ? small_ms : large_ms).push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    large_first = !large_first;
  }
  const double small_median = room_bench::Median(small_ms), large_median = room_bench::Median(large_ms);
  state.counters["still_100_us"] = small_median * 1e3;
  state.counters["still_200_us"] = large_median * 1e3;
  state.counters["still_200_over_100"] = small_median > 0 ? large_median / small_median : 0;
}
BENCHMARK(StillFrameAtTwoHundredDesks)->Unit(benchmark::kMicrosecond);

}  // namespace
