// The user list of the 1.0.928.0 build: 200 players written again through
// UserList::UpdatePlayerRow with the hide mode's masking on (eight columns,
// the win rate among them), then one frame of the window drawn by the
// kernel on the headless surface, against the frame budget of 30 frames a
// second: counters "frame_over_budget" (the mean time of the rows and the
// frame over 33.3 ms), "rows_us" and "paint_us". The bars wear the table
// skin's "_New" looks (assets/frame/table).
//   build/bench/guandan_user_list
#include "engine/app/base_app.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/base_wnd.h"
#include "frame/core/players.h"
#include "frame/framework/user_list.h"
#include "platform/display/display.h"
#include "platform/kernel/desktop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#ifndef FRAME_TABLE_SKIN
#error FRAME_TABLE_SKIN names the folder of the table skin looks
#endif

namespace frame {
namespace {

constexpr double kBudgetMs = 1000.0 / 30;
constexpr int kPlayers = 200;
constexpr uint32_t kArea = 3;
constexpr uint32_t kOwnId = 1000;

class Window : public engine::BaseWnd {};

class Owner : public PlayerOwner {
 public:
  const PlayerTitles& Titles() const override { return titles_; }
  int TestGenderByte1(uint8_t gender) const override { return gender == '1'; }
  int TestGenderByte0(uint8_t gender) const override { return gender == '0'; }

 private:
  PlayerTitles titles_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A look of the table skin: its picture as a texture of the process and
// its animation over it.
bool LoadSkinLook(const std::string& name) {
  const std::string folder = FRAME_TABLE_SKIN;
  const std::string picture = ReadFile(folder + "/pics/" + name + ".png");
  std::string animation = ReadFile(folder + "/anis/" + name + ".xml");
  for (size_t at = animation.find("\"FW."); at != std::string::npos; at = animation.find("\"FW.", at))
    animation.replace(at + 1, 3, "_GLOBAL.");
  return !picture.empty() && !animation.empty() &&
         engine::LoadResource(engine::kResourceTexture, name.c_str(), picture.data(),
                              static_cast<DWORD>(picture.size())) &&
         engine::LoadResource(engine::kResourceAnimation, name.c_str(), animation.data(),
                              static_cast<DWORD>(animation.size()));
}

template <class T>
void Put(uint8_t* info, size_t offset, T value) {
  std::memcpy(info + offset, &value, sizeof value);
}

// The engine, an 800 x 600 window, the list with its bars and 200 players,
// made once for every run of the benchmark (the engine starts once per
// process).
struct Table {
  adapter::App app;
  Window wnd;
  engine::GuiKernel* kernel = nullptr;
  Owner owner;
  PlayerRoster roster{&owner};
  ControlConfig config;
  UserList* list = nullptr;
  const char* error = nullptr;

  Table() {
    char folder[] = "/tmp/guandan-user-list-XXXXXX";
    if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    platform::display::Start();
    engine::EngineStartInfo info;
    info.flags = engine::EngineStartInfo::kNoLogFile;
    if (!app.Initialize(0, &info, nullptr)) {
      error = "the engine does not start";
      return;
    }
    if (wnd.Create("players", 800, 600, engine::kShellPopup, 0) == 0) {
      error = "no window";
      return;
    }
    kernel = wnd.GetKernel();
    for (const char* look : {"BarHor_New", "BarVer_New", "Btn_New"}) {
      if (!LoadSkinLook(look)) {
        error = "a look of the table skin does not load";
        return;
      }
    }
    config.kind = kKindUserList;
    config.user_list.scroll_hor = "BarHor_New";
    config.user_list.scroll_ver = "BarVer_New";
    config.user_list.header_left = config.user_list.header_middle = config.user_list.header_right = "Btn_New";
    config.user_list.item_select_bk_colour = 0xFFE8BA1Cu;
    list = new UserList;
    if (!list->Create("players", 500, 560, nullptr, 0) || !kernel->AddChild(list, 20, 20) ||
        list->SetConfig(&config) != 1 || list->CreateChildren() != 1) {
      error = "no user list";
      return;
    }
    // Nickname, number id, sex, member, bank, seat, games, win rate.
    uint8_t kinds[kMaxUserListColumns] = {2, 1, 3, 4, 5, 23, 35, 37};
    uint32_t widths[kMaxUserListColumns] = {90, 60, 40, 50, 70, 40, 50, 60};
    list->SetColumns(kinds, widths, 8);
    char name[32];
    for (int i = 0; i < kPlayers; ++i) {
      uint8_t record[kGamePlayerInfoSize] = {};
      const uint32_t low = kOwnId + static_cast<uint32_t>(i);
      Put<uint32_t>(record, player_info::kIdHigh, kArea);
      Put<uint32_t>(record, player_info::kIdLow, low);
      std::snprintf(name, sizeof name, "玩家%03d", i);
      std::memcpy(record + player_info::kNickname, name, std::strlen(name));
      Put<uint32_t>(record, player_info::kMember, i % 5 == 0 ? 1 : 0);
      Put<uint32_t>(record, player_info::kWins, static_cast<uint32_t>(i % 17));
      Put<uint32_t>(record, player_info::kLosses, static_cast<uint32_t>(i % 11));
      Put<uint16_t>(record, player_info::kSeat, static_cast<uint16_t>(i % 4));
      roster.Add(low, kArea, record, nullptr);
    }
    list->SetMaskOwner(true, kOwnId, kArea);
    WriteRows();
    kernel->DrawFrame(0xFF000000u);  // fonts and glyphs made once
  }

  void WriteRows() {
    roster.ForEach([&](uint32_t low, uint32_t high, Player& player) { list->UpdatePlayerRow(low, high, &player); });
  }
};

using Clock = std::chrono::steady_clock;

void UserListFrame(benchmark::State& state) {
  static Table* table = new Table;  // left to the process's end
  if (table->error != nullptr) {
    state.SkipWithError(table->error);
    return;
  }
  if (table->list->RowCount() != kPlayers) {
    state.SkipWithError("not every player has a row");
    return;
  }
  double rows = 0, paint = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    table->WriteRows();
    const auto written = Clock::now();
    table->kernel->DrawFrame(0xFF000000u);
    const auto drawn = Clock::now();
    rows += std::chrono::duration<double>(written - start).count();
    paint += std::chrono::duration<double>(drawn - written).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["rows_us"] = benchmark::Counter(rows / n * 1e6);
  state.counters["paint_us"] = benchmark::Counter(paint / n * 1e6);
  state.counters["frame_over_budget"] = benchmark::Counter((rows + paint) / n * 1e3 / kBudgetMs);
}
BENCHMARK(UserListFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace frame
