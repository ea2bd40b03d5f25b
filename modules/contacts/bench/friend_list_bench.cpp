// The friend list with 2000 contacts in 20 expanded groups: a full repaint
// (what every 200 ms flash step costs while a row flashes) and a hit test
// of the last visible row (what every mouse move costs). Both are reported
// as "over_flash_period": the time of one operation over the 200 ms period.
#include "contacts/windows/QrFriendList.h"

#include "platform/display/display.h"
#include "platform/mfc/afxcmn.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the window, the list and its records once for both benchmarks. The list and the members
// vectors keep bare pointers to the records, and the two vectors at the end own them.
struct Scene {
  Scene() {
    const std::string folder = std::filesystem::temp_directory_path() / ("friend-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The last argument 0 leaves a desktop folder the caller has already set, while the display is
    // forced to headless. Both are set before the display is started.
    setenv("PLATFORM_DESKTOP", folder.c_str(), 0);
    setenv("PLATFORM_DISPLAY", "headless", 1);
    platform::display::Start();
    InitCommonControls();
    for (const char* list : {"friendlist", "friendskin", "gametree", "scrollbar"}) {
      QrLib::SkinImageManager::Instance().LoadXml(std::string(CONTACTS_SKIN_DIR) + "/" + list + ".xml");
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.lpszClassName = "FriendBenchParent";
    ::RegisterClassA(&wc);
    parent = ::CreateWindowExA(0, "FriendBenchParent", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 260, 620, 0, 0, 0, nullptr);
    list.CreateList(RECT{0, 0, 260, 620}, parent);
    for (int g = 0; g < 20; ++g) {
      auto group = std::make_unique<contacts::GroupRecord>();
      group->name = "分组" + std::to_string(g);
      group->id = 1;
      group->item = list.InsertGroup(group.get(), 0);
      for (int c = 0; c < 100; ++c) {
        auto contact = std::make_unique<contacts::ContactRecord>();
        // Numbers run on across the groups: contact 5 of group 3 is user305, and the last is
        // user1999.
        contact->identifier = "user" + std::to_string(g * 100 + c);
        contact->nickname = "玩家" + std::to_string(g * 100 + c);
        // Cycles through four presence values, and two contacts in three get a status line, so the
        // rows are not all drawn alike.
        contact->presence = c % 4;
        contact->status_line = c % 3 ? "今天有空" : "";
        contact->group = group.get();
        group->members.push_back(contact.get());
        list.InsertContact(contact.get(), group->item);
        // Moving the unique_ptr leaves the record at its address, so the pointers handed out above
        // stay valid.
        contacts.push_back(std::move(contact));
      }
      groups.push_back(std::move(group));
    }
    // One row flashes, the first contact of the first group, to match the state in which the
    // repaint cost matters.
    list.SetFlash(list.GetItem(groups[0]->item)->children()[0]->handle(), true);
  }
  HWND parent = 0;
  contacts::QrFriendList list;
  std::vector<std::unique_ptr<contacts::GroupRecord>> groups;
  std::vector<std::unique_ptr<contacts::ContactRecord>> contacts;
};

// Built at the first call, which both benchmarks make before their timed loops, so the set-up is
// not measured.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Report(benchmark::State& state, std::chrono::steady_clock::duration spent) {
  const double each = std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
  // The period is 0.2 seconds, so a repaint taking 1 ms is reported as 0.005, half a percent of
  // it.
  state.counters["over_flash_period"] = each / 0.2;
}

void BM_FriendListFullRepaint(benchmark::State& state) {
  Scene& scene = TheScene();
  std::chrono::steady_clock::duration spent{};
  // InvalidateRect just marks the window as dirty; UpdateWindow then sends the paint message
  // directly, so the painting ends before the clock is read.
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ::InvalidateRect(scene.list.m_hWnd, nullptr, FALSE);
    ::UpdateWindow(scene.list.m_hWnd);
    spent += std::chrono::steady_clock::now() - start;
  }
  Report(state, spent);
}
BENCHMARK(BM_FriendListFullRepaint);

void BM_FriendListHitTestLastRow(benchmark::State& state) {
  Scene& scene = TheScene();
  // Two pixels above the lower edge of the 620-pixel list, which puts the point in the lowest row
  // on view.
  const POINT last{100, 620 - 2};
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(scene.list.HitTestItem(last));
    spent += std::chrono::steady_clock::now() - start;
  }
  // Checked outside the timing: if the point met no row, the loop would have measured a miss and
  // the figure would mean something else.
  if (!scene.list.HitTestItem(last)) state.SkipWithError("no row at the bottom");
  Report(state, spent);
}
BENCHMARK(BM_FriendListHitTestLastRow);

}  // namespace
