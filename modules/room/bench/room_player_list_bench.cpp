// The player list on the headless desktop: a batch of 2000 players into the
// model and the list, 2000 updates of existing players each redrawn at
// once (as the model's redraw flag asks), then a sort by nickname; the time
// per update, the number of full-list redraws, and the nickname sort of the
// list against std::sort of the same GBK texts by plain byte order, both in
// the same iteration (ratio).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/display/display.h"
#include "platform/mfc/afxcmn.h"
#include "player_list.h"
#include "players_model.h"

namespace {

using Clock = std::chrono::steady_clock;
using TableRoomOne::PlayerListView;
using TableRoomOne::PlayerRecord;
using TableRoomOne::PlayersModel;

constexpr int kPlayers = 2000;
constexpr int kUpdates = 2000;

void StartDesktop() {
  static const bool started = [] {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("room-list-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    setenv("PLATFORM_DESKTOP", folder.c_str(), 0);
    setenv("PLATFORM_DISPLAY", "headless", 0);
    platform::display::Start();
    InitCommonControls();
    return true;
  }();
  (void)started;
}

// Nicknames of ASCII letters and GBK characters, at most 20 bytes.
std::string Nickname(std::mt19937& random) {
  std::string name;
  const size_t length = 4 + random() % 16;
  while (name.size() < length) {
    if (random() % 2 && name.size() + 2 <= 20) {
      name += static_cast<char>(0xB0 + random() % 0x48);
      name += static_cast<char>(0xA1 + random() % 0x5E);
    } else {
      name += static_cast<char>('a' + random() % 26);
    }
  }
  return name;
}

void BM_PlayerListUpdatesAndSort(benchmark::State& state) {
  StartDesktop();
  CWnd parent;
  parent.CreateEx(0, nullptr, "players", WS_POPUP | WS_VISIBLE, 0, 0, 480, 360, 0, 0);
  std::mt19937 random(49);
  std::vector<std::string> names;
  for (int i = 0; i < kPlayers; ++i) names.push_back(Nickname(random));
  double update_seconds = 0, list_sort_seconds = 0, std_sort_seconds = 0;
  int redraws = 0, iterations = 0;
  for (auto _ : state) {
    PlayersModel model;
    auto view = std::make_unique<PlayerListView>(model);
    view->CreateControl(parent.m_hWnd);
    view->control().MoveWindow(0, 0, 480, 360, TRUE);
    // The batch: every player new to the model, no redraw.
    for (int i = 0; i < kPlayers; ++i) {
      PlayerRecord* r = model.NewRecord();
      std::memcpy(r->info.nickname, names[static_cast<size_t>(i)].c_str(), names[static_cast<size_t>(i)].size() + 1);
      r->info.area_id = 3, r->info.number_id = 10000 + static_cast<uint32_t>(i);
      r->info.table = 0xFFFF, r->info.seat = 0xFF, r->info.sex = '1';
      model.Add(r->info.number_id, 3, r, 0);
    }
    const int before = view->control().full_redraws();
    auto start = Clock::now();
    for (int n = 0; n < kUpdates; ++n) {
      const uint32_t number = 10000 + static_cast<uint32_t>((n * 7919) % kPlayers);
      PlayerRecord* r = model.Find(number, 3);
      r->info.money += n;
      r->info.state = static_cast<uint16_t>(n % 5);
      model.Update(number, 3, r, 1);
    }
    update_seconds += std::chrono::duration<double>(Clock::now() - start).count();
    redraws += view->control().full_redraws() - before;

    // The nickname sort, as a click on its column asks for it.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = view->control().m_hWnd;
    click.hdr.idFrom = TableRoomOne::kListControlId;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = view->control().columns().ColumnIndexOf(TableRoomOne::SI_NICKNAME);
    start = Clock::now();
    parent.SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    list_sort_seconds += std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<std::string> plain = names;
    start = Clock::now();
    std::sort(plain.begin(), plain.end());
    std_sort_seconds += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(plain.data());
    ++iterations;
    view.reset();
  }
  parent.DestroyWindow();
  state.counters["us_per_update"] = update_seconds / (iterations * kUpdates) * 1e6;
  state.counters["full_redraws"] = static_cast<double>(redraws) / iterations;
  state.counters["list_sort_ms"] = list_sort_seconds / iterations * 1e3;
  state.counters["std_sort_ms"] = std_sort_seconds / iterations * 1e3;
  state.counters["sort_ratio"] = std_sort_seconds > 0 ? list_sort_seconds / std_sort_seconds : 0;
}
BENCHMARK(BM_PlayerListUpdatesAndSort)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
