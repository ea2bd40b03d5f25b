// The play-time counter on the layer's frozen test clock: a window whose
// timers are routed as the frame routes them, an Online.ini fixture per
// account, and the texts the two signals carry.
#include "lobby/PlayTimeReminder.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/user/winuser.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lobby {
namespace {

constexpr int64_t kWallMs = 1772667000000;  // the clock's wall time at the start
constexpr int64_t kNow = kWallMs / 1000;

struct Shown {
  uint32_t colour;
  std::string text;
  bool operator==(const Shown&) const = default;
};

class Receiver : public engine::SlotReceiver {
 public:
  void OnTime(uint32_t colour, const char* text) { times.push_back({colour, text}); }
  void OnReminder(uint32_t colour, const char* text) { reminders.push_back({colour, text}); }
  std::vector<Shown> times;
  std::vector<Shown> reminders;
};

PlayTimeReminder* g_reminder = nullptr;
int32_t g_tabs = 1;
std::vector<UINT_PTR> g_timers;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER) {
    g_timers.push_back(wparam);
    if (g_reminder != nullptr) RoutePlayTimeTimer(*g_reminder, wparam, g_tabs);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

class PlayTimeTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::clock::SetTestClock(10'000'000, 0, kWallMs);
    SetEnvironmentVariableA("ZK_ENVAR_DIR_USER", platform::ToSystemPath(folder_.path()).c_str());
    WNDCLASSA wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "PlayTimeFrame";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, "PlayTimeFrame", "frame", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(window_, 0u);
    reminder_.Attach(window_, 20000, 20001);
    reminder_.timeTextChanged.Connect(&receiver_, &Receiver::OnTime);
    reminder_.reminderRaised.Connect(&receiver_, &Receiver::OnReminder);
    g_reminder = &reminder_;
    g_tabs = 1;
    g_timers.clear();
  }
  void TearDown() override {
    g_reminder = nullptr;
    DestroyWindow(window_);
    platform::clock::UseRealClock();
  }
  std::string File() const { return platform::ToSystemPath(folder_ / "Online.ini"); }
  void Store(int32_t account, int64_t seconds, int64_t closed) {
    const std::string section = "ONLINETIME_" + std::to_string(account);
    WritePrivateProfileStringA(section.c_str(), "LASTONLINETIME", std::to_string(seconds).c_str(), File().c_str());
    WritePrivateProfileStringA(section.c_str(), "LASTCLOSETIME", std::to_string(closed).c_str(), File().c_str());
  }
  std::string Stored(int32_t account, const char* key) {
    char value[64] = {};
    GetPrivateProfileStringA(("ONLINETIME_" + std::to_string(account)).c_str(), key, "", value, sizeof value,
                             File().c_str());
    return value;
  }
  // Moves the clock and handles what fell due.
  void Pass(uint64_t ms) {
    platform::clock::Advance(ms);
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  Shown LastTime() const { return receiver_.times.empty() ? Shown{} : receiver_.times.back(); }

  outside_test::TempFolder folder_;
  HWND window_ = 0;
  Receiver receiver_;
  PlayTimeReminder reminder_;
};

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;

TEST_F(PlayTimeTest, TheDisplayFollowsTheWholeHoursOfTheTotal) {
  struct Row {
    int64_t seconds;
    const char* text;
    uint32_t colour;
    int32_t level;
  } rows[] = {
      {59, "您的累计游戏时间：0分钟59秒", kBlack, 0},
      {3599, "您的累计游戏时间：59分钟59秒", kBlack, 0},
      {3600, "您的累计游戏时间：1小时0分钟0秒", kBlack, 1},
      {3 * 3600 + 2 * 60 + 5, "您的累计游戏时间：3小时2分钟5秒", kRed, 2},
      {5 * 3600, "您的累计游戏时间：5小时0分钟0秒", kRed, 3},
      {25 * 3600, "您的累计游戏时间：1天1小时0分钟0秒", kRed, 3},
  };
  int32_t account = 100;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Store(++account, row.seconds, kNow);
    reminder_.Start(0, account, 0);
    EXPECT_EQ(LastTime(), (Shown{row.colour, row.text}));
    EXPECT_EQ(reminder_.level(), row.level);
  }
}

TEST_F(PlayTimeTest, TimeGrowsOnlyWithARoomOpenAndTheFirstReminderComesAnHourLater) {
  Store(7, 3599, kNow);
  reminder_.Start(0, 7, 0);
  Pass(1000);
  Pass(1000);
  EXPECT_EQ(reminder_.runSeconds(), 0u) << "no room open";
  EXPECT_EQ(LastTime().text, "您的累计游戏时间：59分钟59秒");
  EXPECT_EQ(g_timers, (std::vector<UINT_PTR>{20000, 20000}));
  g_tabs = 2;
  Pass(1000);
  EXPECT_EQ(reminder_.level(), 1);
  EXPECT_EQ(LastTime(), (Shown{kBlack, "您的累计游戏时间：1小时0分钟0秒"}));
  g_tabs = 1;
  Pass(3'600'000 - 1);
  EXPECT_TRUE(receiver_.reminders.empty());
  Pass(1);
  EXPECT_EQ(receiver_.reminders,
            (std::vector<Shown>{{kBlack, "您的累计游戏时间已满1小时！\n请注意健康游戏，合理安排娱乐生活。"}}));
}

TEST_F(PlayTimeTest, TheThreeReminderTextsAndTheirPeriods) {
  Store(8, 3 * 3600, kNow);
  reminder_.Start(0, 8, 0);
  Pass(1'800'000);
  ASSERT_EQ(receiver_.reminders.size(), 1u);
  EXPECT_EQ(receiver_.reminders[0],
            (Shown{kBlack, "您已经进入了疲劳游戏时间，为了您的健康，\n做适当身体运动，合理安排学习生活！"}));
  Store(9, 5 * 3600, kNow);
  reminder_.Start(0, 9, 0);
  Pass(900'000 - 1);
  EXPECT_EQ(receiver_.reminders.size(), 1u);
  Pass(1);
  ASSERT_EQ(receiver_.reminders.size(), 2u);
  EXPECT_EQ(receiver_.reminders[1],
            (Shown{kBlack, "您已经进入不健康游戏时间，为了您的健康，请您立即下线休息！\n直到您的累计下线满5小时后，请重新登陆大厅！"}));
  EXPECT_EQ(PlayTimeReminder::ReminderPeriodMs(0), 0u);
  EXPECT_EQ(PlayTimeReminder::ReminderPeriodMs(1), 3'600'000u);
  // Level 0 shows nothing.
  Store(10, 10, kNow);
  reminder_.Start(0, 10, 0);
  reminder_.ShowReminder();
  EXPECT_EQ(receiver_.reminders.size(), 2u);
}

TEST_F(PlayTimeTest, AwayForSixHoursForgetsTheTotal) {
  Store(11, 4000, kNow - (5 * 3600 + 59 * 60));
  reminder_.Start(0, 11, 0);
  EXPECT_EQ(reminder_.storedSeconds(), 4000u);
  Store(12, 4000, kNow - 6 * 3600);
  reminder_.Start(0, 12, 0);
  EXPECT_EQ(reminder_.storedSeconds(), 0u);
  // A close time in the future resets nothing.
  Store(13, 4000, kNow + 7 * 3600);
  reminder_.Start(0, 13, 0);
  EXPECT_EQ(reminder_.storedSeconds(), 4000u);
}

TEST_F(PlayTimeTest, ASecondAccountSavesTheFirstAndShowsOnlyItsOwn) {
  Store(21, 100, kNow);
  Store(22, 50, kNow);
  reminder_.Start(0, 21, 0);
  g_tabs = 2;
  for (int i = 0; i < 5; ++i) Pass(1000);
  EXPECT_EQ(LastTime().text, "您的累计游戏时间：1分钟45秒");
  Pass(60'000);  // the layer delivers one tick for the whole jump
  reminder_.Start(0, 22, 0);
  EXPECT_EQ(Stored(21, "LASTONLINETIME"), "106");
  EXPECT_EQ(Stored(21, "LASTCLOSETIME"), std::to_string(kNow + 65));
  EXPECT_EQ(LastTime().text, "您的累计游戏时间：0分钟50秒");
  EXPECT_EQ(reminder_.runSeconds(), 0u);
  // No account: nothing is read or written.
  reminder_.Save();
  EXPECT_EQ(Stored(22, "LASTONLINETIME"), "50");
  reminder_.Start(0, 0, 0);
  EXPECT_EQ(Stored(22, "LASTONLINETIME"), "50");
  EXPECT_EQ(Stored(0, "LASTONLINETIME"), "");
}

TEST_F(PlayTimeTest, AnExemptAccountStaysBlackWithoutReminders) {
  Store(31, 6 * 3600, kNow);
  reminder_.Start(0, 31, 1);
  EXPECT_EQ(LastTime(), (Shown{kBlack, "您的累计游戏时间：6小时0分钟0秒"}));
  EXPECT_EQ(reminder_.level(), 0);
  Pass(3'600'000);
  EXPECT_TRUE(receiver_.reminders.empty());
  for (UINT_PTR id : g_timers) EXPECT_EQ(id, 20000u);
}

TEST_F(PlayTimeTest, TheDisplayTimerRunsEverySecond) {
  reminder_.Start(0, 0, 0);
  const size_t shown = receiver_.times.size();
  Pass(999);
  EXPECT_TRUE(g_timers.empty());
  Pass(1);
  EXPECT_EQ(g_timers, std::vector<UINT_PTR>{20000});
  EXPECT_EQ(receiver_.times.size(), shown + 1);
  // A second Start restarts the timer: no second timer runs beside it.
  Pass(500);
  reminder_.Start(0, 0, 0);
  Pass(999);
  EXPECT_EQ(g_timers.size(), 1u);
  Pass(1);
  EXPECT_EQ(g_timers.size(), 2u);
  // Other timer ids do nothing.
  const size_t before = receiver_.times.size();
  reminder_.OnTimer(12345);
  EXPECT_EQ(receiver_.times.size(), before);
}

}  // namespace
}  // namespace lobby
