// With the road's peers running (peers/road/start), start-up times on a
// headless desktop of the benchmark's own, as the desktop automation waits
// for them (a window counts once it is shown and has painted), against the
// lobby's goal of 200 ms and a game client's of 300 ms (the counters
// "..._over_goal" are the medians over the goal):
// - RoadStartup: from starting Lobby in the road's work tree to its first
//   shown window (the login panel), its skin packs built by a first start
//   timed apart, as an installed lobby's are;
// - RoadClientStartup: with MahjongPair installed, from the click on a free
//   chair of the mahjong room (the room then starts its game client) to the
//   client's first shown table window. The lobby signs in and opens the
//   room as the road test does (road_fixture.h); the client is closed by its
//   title bar's close button;
// - RoadTributeCardsStartup: the same start with TributeCards at a chair of
//   the guandan room (the room peer opening its table), against its own
//   goal and beside MahjongPair's start measured in the same runs, one of
//   each per run;
// - RoadPairLinkStartup: the same with PairLink at a chair of the
//   tile-matching room, over MahjongPair's in the same runs;
// - RoadLandlordTableStartup: the same with LandlordTable at a chair of the
//   doudizhu room, over MahjongPair's in the same runs;
// - RoadBilliardsStartup: the same with Billiards at a chair of the
//   billiards room, over MahjongPair's in the same runs;
// - RoadRiverBoardStartup: the same with RiverBoard at a chair of the chess
//   room, over MahjongPair's in the same runs;
// - RoadWindowsAtRest: the share of a core that the lobby showing the room
//   and the client's table waiting for the dice take at rest, against half
//   a percent each;
// - Road<Client>AtRest: the same for each other client's table, one run of
//   thirty seconds.
// Each start runs seven times; the fastest and slowest runs are reported
// beside the median.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_median.h"
#include "platform/automation/automation.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "road_fixture.h"
#include "road_tree.h"

namespace {

namespace automation = platform::automation;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kLobbyGoalMs = 200, kClientGoalMs = 300;

int LoginPort(const fs::path& run) {
  std::ifstream in(run / "login.port");
  int port = 0;
  in >> port;
  return port;
}

// Starts Lobby in `tree` and waits for its login window: the milliseconds
// from the start to the window shown and painted, or nothing with `error`
// set.
std::optional<double> StartLobbyToLogin(const std::string& tree, std::string* error) {
  std::string line = platform::ToSystemPath(tree + "/Lobby");
  STARTUPINFOA startup{};
  PROCESS_INFORMATION started{};
  const auto begin = Clock::now();
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, platform::ToSystemPath(tree).c_str(),
                      &startup, &started)) {
    *error = "Lobby did not start";
    return std::nullopt;
  }
  automation::WindowQuery shown = automation::WindowTitled("登录对话框", started.dwProcessId);
  shown.painted = true;
  const auto window = automation::WaitForWindow(shown, 20000);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  TerminateProcess(started.hProcess, 9);
  WaitForSingleObject(started.hProcess, 5000);
  CloseHandle(started.hProcess);
  CloseHandle(started.hThread);
  if (!window) {
    *error = window.error();
    return std::nullopt;
  }
  return ms;
}

void RoadStartup(benchmark::State& state) {
  const fs::path folder = fs::path(ROAD_WORK_DIR).parent_path() / "road-bench" / std::to_string(getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "desktop");
  setenv(platform::kEnvDesktop, (folder / "desktop").c_str(), 1);
  setenv(platform::kEnvDisplay, "headless", 1);
  const std::string scripts = ROAD_SCRIPTS;
  if (std::system((scripts + "/start --bin '" ROAD_WORK_DIR "/Bin' --run '" + (folder / "run").string() + "'").c_str()) != 0) {
    state.SkipWithError("the road's peers did not start");
    return;
  }
  std::string error;
  const std::string tree = (folder / "tree").string();
  if (!room_road::WriteRoadTree({ROAD_WORK_DIR, tree, LoginPort(folder / "run")}, &error)) {
    state.SkipWithError(error.c_str());
  }
  // The road's tree rebuilds the skin packs from their folders at every
  // start (BOOT.INI's build switch). An installed lobby builds a missing
  // pack once, at its first start, and reads it after: that first start is
  // timed apart, the seven after it are the lobby's start.
  std::ofstream(folder / "tree" / "BOOT.INI", std::ios::binary | std::ios::trunc)
      << "[CONFIG]\r\nAREAID=1\r\nAREATYPEID=0\r\nForceUpdate=0\r\n";
  std::optional<double> first;
  if (error.empty()) {
    first = StartLobbyToLogin(tree, &error);
    if (!first) state.SkipWithError(error.c_str());
  }
  std::vector<double> times;
  for (auto _ : state) {
    if (!first) break;
    const std::optional<double> ms = StartLobbyToLogin(tree, &error);
    if (!ms) {
      state.SkipWithError(error.c_str());
      break;
    }
    times.push_back(*ms);
  }
  std::system((scripts + "/stop '" + (folder / "run").string() + "'").c_str());
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  if (!times.empty()) {
    state.counters["startup_ms"] = room_bench::Median(times);
    state.counters["startup_min_ms"] = *std::min_element(times.begin(), times.end());
    state.counters["startup_max_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["startup_over_goal"] = room_bench::Median(times) / kLobbyGoalMs;
    state.counters["first_startup_ms"] = *first;
  }
}
BENCHMARK(RoadStartup)->Iterations(7)->Unit(benchmark::kMillisecond);

// The road test's steps outside a test run: its checks go to the ad hoc
// result, read back with HasFatalFailure.
class RoadDriver : public room_test::RoadTest {
 public:
  void TestBody() override {}
  void Begin() { SetUp(); }
  void End() { TearDown(); }
  void Open(const room_test::Road& road, const std::string& game, const std::string& room) {
    OpenTheRoom(road, game, room);
  }
  const fs::path& folder() const { return folder_; }
  HWND lobby() const { return lobby_window_; }
};

// A visible element of that name below `parent`, at any depth.
const automation::Element* Below(const automation::Element* parent, const std::string& name) {
  if (parent == nullptr) return nullptr;
  for (const automation::Element& child : parent->children) {
    if (!child.visible) continue;
    if (child.name == name) return &child;
    if (const automation::Element* found = Below(&child, name)) return found;
  }
  return nullptr;
}

// The first chair of the room's desks whose name label is hidden.
std::optional<automation::Element> FreeChair(HWND lobby) {
  auto d = automation::Describe(lobby);
  if (!d) return std::nullopt;
  for (const automation::Element* desk : d->FindAll(automation::ElementOfKind("Desk"))) {
    for (int chair = 0; chair < 4; ++chair) {
      const automation::Element* seat = nullptr;
      const automation::Element* name = nullptr;
      for (const automation::Element& e : desk->children) {
        if (e.name == "Chair" + std::to_string(chair)) seat = &e;
        if (e.name == "Name" + std::to_string(chair)) name = &e;
      }
      if (seat && seat->visible && name && !name->visible) return *seat;
    }
  }
  return std::nullopt;
}

// The leave questions of the clients and the button that answers them.
struct LeaveQuestion {
  const char* panel;
  const char* answer;
};
constexpr LeaveQuestion kLeaveQuestions[] = {{"退出面版", "开始按钮"}, {"退出对话框", "确认"}, {"退出窗口", "确认"}};

// Closes the game client as a person does: the title bar's close, and the
// leave question's answer when a hand is in play. A client still up after
// that is ended, so that no process of a run outlives it (one left on the
// run's desktop kept the next run's automation from the next desktop).
void CloseClient(const automation::Window& game) {
  auto d = automation::Describe(game.hwnd);
  if (const automation::Element* close = Below(d ? d->Find(automation::ElementNamed("标题栏")) : nullptr, "关闭"))
    automation::Click(*close);
  else
    PostMessageA(game.hwnd, WM_CLOSE, 0, 0);  // a client without that title bar (LandlordTable)
  const automation::Status gone = automation::WaitUntil(
      [&] {
        auto shown = automation::Describe(game.hwnd);
        if (!shown) return true;
        for (const LeaveQuestion& question : kLeaveQuestions) {
          const automation::Element* panel = shown->Find(automation::ElementNamed(question.panel));
          if (const automation::Element* answer = panel && panel->visible ? Below(panel, question.answer) : nullptr) {
            automation::Click(*answer);
            break;
          }
        }
        return false;
      },
      "the client closed", 10000);
  if (gone) return;
  if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, game.process_id)) {
    TerminateProcess(process, 9);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
  }
}

// A run's driver on a headless desktop of its own.
void BeginHeadless(RoadDriver& driver) {
  driver.Begin();
  fs::create_directories(driver.folder() / "desktop");
  setenv(platform::kEnvDesktop, (driver.folder() / "desktop").c_str(), 1);
  setenv(platform::kEnvDisplay, "headless", 1);
}

// The lobby signs in and opens the road's mahjong room; a free chair of it,
// or nothing with `error` saying what failed.
std::optional<automation::Element> OpenRoomAndFindFreeChair(RoadDriver& driver, room_test::Road& road,
                                                            std::string* error, const std::string& game = "麻将",
                                                            const std::string& room = "新手房") {
  driver.Open(road, game, room);
  std::optional<automation::Element> chair;
  if (!testing::Test::HasFatalFailure()) {
    automation::WaitUntil([&] { return (chair = FreeChair(driver.lobby())).has_value(); }, "a free chair", 10000);
  }
  if (testing::Test::HasFatalFailure()) {
    *error = "the road did not open the room";
  } else if (!chair) {
    *error = "no free chair in the room";
  }
  return chair;
}

// A game of the road: its game seat, its catalogue rows and its window.
struct RoadGame {
  const char* start_options;
  const char* game_row;
  const char* room_row;
  const char* title;
};
constexpr RoadGame kMahjongPair{"", "麻将", "新手房", "二人麻将"};
constexpr RoadGame kTributeCards{"--game-script guandan_opening", "掼蛋", "掼蛋房", "掼蛋"};
constexpr RoadGame kPairLink{"--game-script pairlink_board", "连连看", "连连看房", "连连看"};
constexpr RoadGame kLandlordTable{"--game-script doudizhu_hand", "斗地主", "斗地主房", "斗地主"};
constexpr RoadGame kBilliards{"--game-script billiards_game", "16球", "16球房", "16球"};
constexpr RoadGame kRiverBoard{"--game-script chess_game", "中国象棋", "象棋房", "中国象棋"};

// One road run: the lobby signed in, the game's room opened, then the time
// from the click on a free chair to the client's first window shown and
// painted; the client closed. Nothing, with `error`, when a step failed.
std::optional<double> ClientStartMs(const RoadGame& g, std::string* error) {
  std::optional<double> ms;
  RoadDriver driver;
  BeginHeadless(driver);
  {
    room_test::Road road(driver.folder() / "run", g.start_options);
    const std::optional<automation::Element> chair =
        OpenRoomAndFindFreeChair(driver, road, error, g.game_row, g.room_row);
    if (error->empty()) {
      automation::WindowQuery shown = automation::WindowTitled(g.title);
      shown.painted = true;
      const auto begin = Clock::now();
      automation::Click(*chair);
      const auto game = automation::WaitForWindow(shown, 30000);
      ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
      if (game) {
        CloseClient(*game);
      } else {
        *error = game.error();
      }
    }
  }
  driver.End();
  return ms;
}

void RoadClientStartup(benchmark::State& state) {
  std::vector<double> times;
  for (auto _ : state) {
    std::string error;
    if (const auto ms = ClientStartMs(kMahjongPair, &error)) times.push_back(*ms);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::error_code ignored;
  fs::remove_all(ROOM_TEST_PICTURES, ignored);  // the room's pictures of each run
  if (!times.empty()) {
    state.counters["client_startup_ms"] = room_bench::Median(times);
    state.counters["client_startup_min_ms"] = *std::min_element(times.begin(), times.end());
    state.counters["client_startup_max_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["client_startup_over_goal"] = room_bench::Median(times) / kClientGoalMs;
  }
}
BENCHMARK(RoadClientStartup)->Iterations(7)->Unit(benchmark::kMillisecond);

// A game's start beside MahjongPair's, one of each per run: the counters
// "<name>_startup_ms" (with "<name>_startup_over_goal"), "mahjong_startup_ms"
// and "<name>_over_mahjong".
void StartupOverMahjong(benchmark::State& state, const RoadGame& game, const std::string& name) {
  std::vector<double> other, mahjong;
  for (auto _ : state) {
    std::string error;
    const auto started = ClientStartMs(game, &error);
    const auto pair = error.empty() ? ClientStartMs(kMahjongPair, &error) : std::nullopt;
    if (!error.empty() || !started || !pair) {
      state.SkipWithError(error.empty() ? "no start measured" : error.c_str());
      break;
    }
    other.push_back(*started);
    mahjong.push_back(*pair);
  }
  std::error_code ignored;
  fs::remove_all(ROOM_TEST_PICTURES, ignored);
  if (!other.empty()) {
    state.counters[name + "_startup_ms"] = room_bench::Median(other);
    state.counters["mahjong_startup_ms"] = room_bench::Median(mahjong);
    state.counters[name + "_over_mahjong"] = room_bench::Median(other) / room_bench::Median(mahjong);
    state.counters[name + "_startup_over_goal"] = room_bench::Median(other) / kClientGoalMs;
  }
}

void RoadTributeCardsStartup(benchmark::State& state) { StartupOverMahjong(state, kTributeCards, "tribute"); }
BENCHMARK(RoadTributeCardsStartup)->Iterations(7)->Unit(benchmark::kMillisecond);

void RoadPairLinkStartup(benchmark::State& state) { StartupOverMahjong(state, kPairLink, "pairlink"); }
BENCHMARK(RoadPairLinkStartup)->Iterations(7)->Unit(benchmark::kMillisecond);

void RoadLandlordTableStartup(benchmark::State& state) { StartupOverMahjong(state, kLandlordTable, "landlord"); }
BENCHMARK(RoadLandlordTableStartup)->Iterations(7)->Unit(benchmark::kMillisecond);

void RoadBilliardsStartup(benchmark::State& state) { StartupOverMahjong(state, kBilliards, "billiards"); }
BENCHMARK(RoadBilliardsStartup)->Iterations(7)->Unit(benchmark::kMillisecond);

void RoadRiverBoardStartup(benchmark::State& state) { StartupOverMahjong(state, kRiverBoard, "riverboard"); }
BENCHMARK(RoadRiverBoardStartup)->Iterations(7)->Unit(benchmark::kMillisecond);

// The processor time a process's threads have used so far, in seconds: the
// nanoseconds of each thread's schedstat (the clock ticks of /proc/<pid>/stat
// are 10 ms, a fifth of the budget over the measure); a negative value when
// they cannot be read.
double ProcessSeconds(DWORD pid) {
  std::error_code error;
  fs::directory_iterator tasks(fs::path("/proc") / std::to_string(pid) / "task", error);
  if (error) return -1;
  double seconds = 0;
  bool any = false;
  for (const fs::directory_entry& task : tasks) {
    std::ifstream in(task.path() / "schedstat");
    unsigned long long on_cpu_ns = 0;
    if (!(in >> on_cpu_ns)) continue;
    seconds += static_cast<double>(on_cpu_ns) * 1e-9;
    any = true;
  }
  return any ? seconds : -1;
}

// The share of one core (percent) a process uses over `seconds` at rest.
double RestingPercent(DWORD pid, double seconds) {
  const double before = ProcessSeconds(pid);
  const auto begin = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double after = ProcessSeconds(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  return before < 0 || after < 0 ? -1 : 100.0 * (after - before) / wall;
}

// Windows at rest, against a budget of half a percent of one core each
// (the counters are the medians over the budget): the lobby showing the
// mahjong room, and the game client's table waiting for the dice (the
// road's hand offers the throw first). Each run settles for a second, then
// measures five.
void RoadWindowsAtRest(benchmark::State& state) {
  constexpr double kBudgetPercent = 0.5, kSettleSeconds = 1, kMeasureSeconds = 5;
  std::vector<double> lobby_in_room, game_before_dice;
  for (auto _ : state) {
    RoadDriver driver;
    BeginHeadless(driver);
    std::string error;
    {
      room_test::Road road(driver.folder() / "run");
      const std::optional<automation::Element> chair = OpenRoomAndFindFreeChair(driver, road, &error);
      DWORD lobby_pid = 0;
      if (driver.lobby()) GetWindowThreadProcessId(driver.lobby(), &lobby_pid);
      if (lobby_pid == 0) error = "the road did not open the room";
      if (error.empty()) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
        lobby_in_room.push_back(RestingPercent(lobby_pid, kMeasureSeconds));
        automation::WindowQuery shown = automation::WindowTitled("二人麻将");
        shown.visible = true;
        automation::Click(*chair);
        const auto game = automation::WaitForWindow(shown, 30000);
        auto dice_offered = [&] {
          auto d = automation::Describe(game->hwnd);
          const automation::Element* button = d ? d->Find(automation::ElementNamed("掷骰子")) : nullptr;
          return button != nullptr && button->visible;
        };
        if (game && automation::WaitUntil(dice_offered, "the throw-dice button", 20000)) {
          std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
          game_before_dice.push_back(RestingPercent(game->process_id, kMeasureSeconds));
        } else {
          error = game ? "the table offered no dice" : game.error();
        }
        if (game) CloseClient(*game);
      }
    }
    driver.End();
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::error_code ignored;
  fs::remove_all(ROOM_TEST_PICTURES, ignored);
  if (!lobby_in_room.empty()) {
    state.counters["lobby_in_room_percent"] = room_bench::Median(lobby_in_room);
    state.counters["lobby_in_room_over_budget"] = room_bench::Median(lobby_in_room) / kBudgetPercent;
  }
  if (!game_before_dice.empty()) {
    state.counters["game_before_dice_percent"] = room_bench::Median(game_before_dice);
    state.counters["game_before_dice_over_budget"] = room_bench::Median(game_before_dice) / kBudgetPercent;
  }
}
BENCHMARK(RoadWindowsAtRest)->Iterations(3)->Unit(benchmark::kSecond);

// A client's table at rest after its start, against half a percent of one
// core: the counter "<name>_at_rest_percent". The run settles for two
// seconds after the window shows, then measures thirty.
void ClientAtRest(benchmark::State& state, const RoadGame& g, const std::string& name) {
  constexpr double kBudgetPercent = 0.5, kSettleSeconds = 2, kMeasureSeconds = 30;
  std::vector<double> percents;
  for (auto _ : state) {
    std::string error;
    RoadDriver driver;
    BeginHeadless(driver);
    {
      room_test::Road road(driver.folder() / "run", g.start_options);
      const std::optional<automation::Element> chair =
          OpenRoomAndFindFreeChair(driver, road, &error, g.game_row, g.room_row);
      if (error.empty()) {
        automation::WindowQuery shown = automation::WindowTitled(g.title);
        shown.visible = true;
        automation::Click(*chair);
        const auto game = automation::WaitForWindow(shown, 30000);
        if (game) {
          std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
          const double percent = RestingPercent(game->process_id, kMeasureSeconds);
          if (percent < 0) error = "the client's threads could not be read";
          else percents.push_back(percent);
          CloseClient(*game);
        } else {
          error = game.error();
        }
      }
    }
    driver.End();
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::error_code ignored;
  fs::remove_all(ROOM_TEST_PICTURES, ignored);
  if (!percents.empty()) {
    state.counters[name + "_at_rest_percent"] = room_bench::Median(percents);
    state.counters[name + "_at_rest_over_budget"] = room_bench::Median(percents) / kBudgetPercent;
  }
}

void RoadTributeCardsAtRest(benchmark::State& state) { ClientAtRest(state, kTributeCards, "tribute"); }
BENCHMARK(RoadTributeCardsAtRest)->Iterations(1)->Unit(benchmark::kSecond);

void RoadPairLinkAtRest(benchmark::State& state) { ClientAtRest(state, kPairLink, "pairlink"); }
BENCHMARK(RoadPairLinkAtRest)->Iterations(1)->Unit(benchmark::kSecond);

void RoadLandlordTableAtRest(benchmark::State& state) { ClientAtRest(state, kLandlordTable, "landlord"); }
BENCHMARK(RoadLandlordTableAtRest)->Iterations(1)->Unit(benchmark::kSecond);

void RoadBilliardsAtRest(benchmark::State& state) { ClientAtRest(state, kBilliards, "billiards"); }
BENCHMARK(RoadBilliardsAtRest)->Iterations(1)->Unit(benchmark::kSecond);

void RoadRiverBoardAtRest(benchmark::State& state) { ClientAtRest(state, kRiverBoard, "riverboard"); }
BENCHMARK(RoadRiverBoardAtRest)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
