#include "lobby/PlayTimeReminder.h"

#include "engine/file/work_folders.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/profile.h"
#include "platform/user/winuser.h"

#include <cstdio>
#include <cstdlib>

namespace lobby {

namespace {

constexpr size_t kReminderTextLimit = 258;
constexpr size_t kDisplayTextLimit = 259;

int64_t NowSeconds() { return platform::clock::WallMs() / 1000; }

int32_t LevelOfHours(uint32_t hours) {
  if (hours >= 5) return 3;
  if (hours >= 3) return 2;
  if (hours >= 1) return 1;
  return 0;
}

}  // namespace

UINT PlayTimeReminder::ReminderPeriodMs(int32_t level) {
  switch (level) {
    case 1: return 3600000;
    case 2: return 1800000;
    case 3: return 900000;
    default: return 0;
  }
}

std::string PlayTimeReminder::DisplayText(uint32_t total) {
  const uint32_t seconds = total % 60;
  const uint32_t minutes = total / 60 % 60;
  const uint32_t hours = total / 3600;
  const uint32_t days = hours / 24;
  char part[128] = {};
  if (days > 0) {
    std::snprintf(part, sizeof part, "%d天%d小时%d分钟", static_cast<int>(days), static_cast<int>(hours % 24),
                  static_cast<int>(minutes));
  } else if (hours > 0) {
    std::snprintf(part, sizeof part, "%d小时%d分钟", static_cast<int>(hours), static_cast<int>(minutes));
  } else {
    std::snprintf(part, sizeof part, "%d分钟", static_cast<int>(minutes));
  }
  char text[kDisplayTextLimit + 1] = {};
  std::snprintf(text, sizeof text, "您的累计游戏时间：%s%d秒", part, static_cast<int>(seconds));
  return text;
}

void PlayTimeReminder::Attach(HWND window, UINT_PTR displayTimerId, UINT_PTR reminderTimerId) {
  window_ = window;
  displayTimerId_ = displayTimerId;
  reminderTimerId_ = reminderTimerId;
}

void PlayTimeReminder::Start(int32_t, int32_t numberId, int32_t exempt) {
  Save();
  runSeconds_ = 0;
  exempt_ = exempt;
  level_ = 0;
  storedSeconds_ = 0;
  numberId_ = numberId;
  Load();
  UpdateDisplay();
  if (window_ != 0 && IsWindow(window_)) {
    KillTimer(window_, displayTimerId_);
    SetTimer(window_, displayTimerId_, kDisplayPeriodMs, nullptr);
  }
}

void PlayTimeReminder::OnTimer(UINT_PTR id) {
  if (id == displayTimerId_) {
    UpdateDisplay();
  } else if (id == reminderTimerId_) {
    ShowReminder();
  }
}

void PlayTimeReminder::UpdateDisplay() {
  const uint32_t total = Total();
  const uint32_t hours = total / 3600;
  const std::string text = DisplayText(total);
  const uint32_t colour = exempt_ == 1 || hours < 3 ? kBlack : kRed;
  timeTextChanged.Emit(colour, text.c_str());
  const int32_t level = exempt_ == 1 ? 0 : LevelOfHours(hours);
  if (level != level_) {
    level_ = level;
    ArmReminder(level);
  }
}

std::string PlayTimeReminder::Section() const { return "ONLINETIME_" + std::to_string(numberId_); }

std::string PlayTimeReminder::FilePath() const {
  char path[MAX_PATH] = {};
  if (!engine::GetUserDirPath("Online.ini", path, sizeof path)) return {};
  return path;
}

void PlayTimeReminder::Load() {
  if (numberId_ == 0) return;
  const std::string file = FilePath();
  const std::string section = Section();
  char value[64] = {};
  GetPrivateProfileStringA(section.c_str(), "LASTONLINETIME", "0", value, sizeof value, file.c_str());
  storedSeconds_ = static_cast<uint32_t>(std::strtoll(value, nullptr, 10));
  GetPrivateProfileStringA(section.c_str(), "LASTCLOSETIME", "0", value, sizeof value, file.c_str());
  const int64_t last = std::strtoll(value, nullptr, 10);
  const int64_t now = NowSeconds();
  // More than five whole hours away: six hours or more.
  if (last < now && (now - last) / 3600 > 5) storedSeconds_ = 0;
}

void PlayTimeReminder::Save() {
  if (numberId_ == 0) return;
  storedSeconds_ += runSeconds_;
  runSeconds_ = 0;
  const std::string file = FilePath();
  const std::string section = Section();
  const std::string total = std::to_string(static_cast<int64_t>(storedSeconds_));
  const std::string now = std::to_string(NowSeconds());
  WritePrivateProfileStringA(section.c_str(), "LASTONLINETIME", total.c_str(), file.c_str());
  WritePrivateProfileStringA(section.c_str(), "LASTCLOSETIME", now.c_str(), file.c_str());
}

void PlayTimeReminder::ArmReminder(int32_t level) {
  if (window_ == 0 || !IsWindow(window_)) return;
  KillTimer(window_, reminderTimerId_);
  const UINT period = ReminderPeriodMs(level);
  if (period != 0) SetTimer(window_, reminderTimerId_, period, nullptr);
}

void PlayTimeReminder::ShowReminder() {
  char text[kReminderTextLimit + 1] = {};
  switch (level_) {
    case 1:
      std::snprintf(text, sizeof text, "您的累计游戏时间已满%d小时！\n请注意健康游戏，合理安排娱乐生活。",
                    static_cast<int>(Total() / 3600));
      break;
    case 2:
      std::snprintf(text, sizeof text, "%s", "您已经进入了疲劳游戏时间，为了您的健康，\n做适当身体运动，合理安排学习生活！");
      break;
    case 3:
      std::snprintf(text, sizeof text, "%s",
                    "您已经进入不健康游戏时间，为了您的健康，请您立即下线休息！\n直到您的累计下线满5小时后，请重新登陆大厅！");
      break;
    default:
      return;
  }
  reminderRaised.Emit(kBlack, text);
}

void RoutePlayTimeTimer(PlayTimeReminder& reminder, UINT_PTR id, int32_t tabCount) {
  if (id == reminder.displayTimerId() && tabCount > 1) reminder.CountSecond();
  reminder.OnTimer(id);
}

}  // namespace lobby
