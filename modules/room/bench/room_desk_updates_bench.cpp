// A room of 200 desks: 1000 table-state messages each running the desk's
// label script in a fresh state against the same scripts in one reused
// state; and 2000 chair updates reading "ClothesProps" from the INI file
// each time against a value read once. Both sides of a comparison run in
// the same iteration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "QrLib/WidgetBuilder/WidgetBuilder.h"
#include "QrLib/WidgetBuilder/WidgetLayout.h"
#include "desk.h"
#include "lua_wrapper.h"
#include "platform/kernel/env.h"

namespace {

using Clock = std::chrono::steady_clock;
using TableRoomOne::Desk;

// Messages and updates are dealt round robin by index modulo this count: 1000 messages give each
// desk five, 2000 chair updates give each desk ten.
constexpr int kDesks = 200;
constexpr int kTableMessages = 1000;
constexpr int kChairUpdates = 2000;

// Every element of a two-chair desk as a text element (no skin needed).
std::string Layout() {
  std::string xml = "<Layout>";
  // Pre-incremented, so ids run from 1 to 19 (five desk elements, then seven for each of two
  // chairs) and none equals the 0 written as ParentID.
  int id = 0;
  auto add = [&](const std::string& name) {
    xml += "<UI Type=\"TextCtrl\" Name=\"" + name + "\" ParentID=\"0\" ID=\"" + std::to_string(++id) +
           "\" Position=\"0,0\" Size=\"10,10\"/>";
  };
  for (const char* name : {"Desk", "DeskNum", "DeskLock", "BaseScore", "Charge"}) add(name);
  for (int n = 0; n < 2; ++n)
    for (const char* part : {"Chair", "NorFace", "PropFace", "Name", "MemberFlag", "VideoFlag", "Mobile"})
      add(part + std::to_string(n));
  return xml + "</Layout>";
}

// The chair display of SetChairPlayer with the INI value given.
class CachedDesk : public Desk {
 public:
  // Takes the setting as an argument so that the caller decides how often the INI file is read. A
  // clothes value other than "0" counts as on, but the player also needs a nonzero head id.
  void ShowCached(int chair, const TableRoomOne::PlayerRecord& player, const std::string& clothes) {
    ShowFace(chair, player, TableRoomOne::HeadId(player) != 0 && clothes != "0");
    ShowMarks(chair, player, nullptr);
  }
};

struct Room {
  std::filesystem::path folder;
  QrLib::WidgetLayout layout;
  // Each desk is given the address of the layout above, so the layout has to stay in place while
  // desks exist.
  std::vector<std::unique_ptr<CachedDesk>> desks;

  Room() {
    // The process id keeps benchmark processes running at the same time out of each other's
    // folder.
    folder = std::filesystem::temp_directory_path() / ("room_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Config");
    std::ofstream(folder / "Config" / "Config.ini") << "[SIGNINPANEL]\r\nClothesProps=1\r\n";
    platform::env::Set("ZK_ENVAR_DIR_WORK", folder.string());
    QrLib::WidgetBuilder::RegisterDefaultTypes();
    layout.LoadText(Layout());
    for (int i = 0; i < kDesks; ++i) {
      auto desk = std::make_unique<CachedDesk>();
      desk->Create("桌子", 210, 210, nullptr, 0);
      desk->SetLayout(&layout);
      desk->Init(2);
      desk->SetTableNumber(static_cast<uint16_t>(i + 1));
      desks.push_back(std::move(desk));
    }
  }
  ~Room() {
    // Desks go first, while the layout and the INI folder still exist. The error_code overload
    // keeps a failed removal from throwing out of the destructor.
    desks.clear();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

// Two Lua assignments on one line: i = 120 gives "TypeScore = 220 TypeCharge = 20". Both globals
// are set each time, so in a reused state a script that runs leaves no value from the message
// before.
std::string Script(int i) { return "TypeScore = " + std::to_string(100 + i) + " TypeCharge = " + std::to_string(i % 50); }

void BM_LabelScriptsFreshStateAgainstReusedState(benchmark::State& state) {
  Room room;
  double fresh = 0, reused = 0;
  int64_t sum = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int m = 0; m < kTableMessages; ++m) room.desks[m % kDesks]->SetRuleScript(Script(m).c_str());
    auto t1 = Clock::now();
    // Created after t1, so the reused side pays for one state per 1000 messages.
    TableRoomOne::CLuaWrapper lua;
    for (int m = 0; m < kTableMessages; ++m) {
      int32_t score = 0, charge = 0;
      if (lua.DoString(Script(m).c_str()) && lua.GetGlobalNumber("TypeScore", &score) &&
          lua.GetGlobalNumber("TypeCharge", &charge)) {
        sum += TableRoomOne::DeskLabelText("底:", score).size() + TableRoomOne::DeskLabelText("费:", charge).size();
      }
    }
    auto t2 = Clock::now();
    fresh += std::chrono::duration<double>(t1 - t0).count();
    reused += std::chrono::duration<double>(t2 - t1).count();
  }
  // Keeps the label texts' sizes in use, so the optimizer cannot drop that work.
  benchmark::DoNotOptimize(sum);
  // Total over total across the iterations; above 1 the reused state is faster. The benchmark's
  // own time covers both loops, so only this counter compares them.
  state.counters["ratio"] = fresh / reused;
}
BENCHMARK(BM_LabelScriptsFreshStateAgainstReusedState)->Unit(benchmark::kMillisecond);

void BM_ChairUpdatesIniEachTimeAgainstCached(benchmark::State& state) {
  Room room;
  TableRoomOne::PlayerRecord player;
  std::memset(&player, 0, sizeof player);
  std::strcpy(player.info.nickname, "player");
  player.info.state = 1;
  player.info.sex = '1';
  player.info.word_a = 10005;
  double each = 0, cached = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    // With an even number of desks, a desk keeps to one chair: updates 1 and 201 both reach desk
    // 1, chair 1.
    for (int u = 0; u < kChairUpdates; ++u) room.desks[u % kDesks]->SetChairPlayer(u & 1, &player, nullptr);
    auto t1 = Clock::now();
    // Read inside the timed span, so the cached side bears the cost of its single read per 2000
    // updates.
    const std::string clothes = TableRoomOne::ReadClothesProps();
    for (int u = 0; u < kChairUpdates; ++u) room.desks[u % kDesks]->ShowCached(u & 1, player, clothes);
    auto t2 = Clock::now();
    each += std::chrono::duration<double>(t1 - t0).count();
    cached += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = each / cached;
}
BENCHMARK(BM_ChairUpdatesIniEachTimeAgainstCached)->Unit(benchmark::kMillisecond);

}  // namespace
