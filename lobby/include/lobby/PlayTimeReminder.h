// The play-time counter of the lobby (the reminder and the counter are one
// object). It counts the seconds the account spends in
// game rooms, keeps the total per account in "Online.ini" of the user
// folder (section "ONLINETIME_<number id>"), shows the running total on
// `timeTextChanged` and raises health reminders on `reminderRaised` at one,
// three and five whole hours, every 60, 30 and 15 minutes.
#pragma once

#include "engine/signal/signal.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <string>

namespace lobby {

class PlayTimeReminder {
 public:
  static constexpr UINT_PTR kDisplayTimerId = 20000;
  static constexpr UINT_PTR kReminderTimerId = 20001;
  static constexpr UINT kDisplayPeriodMs = 1000;
  static constexpr uint32_t kBlack = 0xFF000000u;
  static constexpr uint32_t kRed = 0xFFFF0000u;

  // The reminder period of a level (0 for none).
  static UINT ReminderPeriodMs(int32_t level);
  // The display text of a total: "您的累计游戏时间：" with days, hours and
  // minutes as the total needs, then the seconds.
  static std::string DisplayText(uint32_t totalSeconds);

  void Attach(HWND window, UINT_PTR displayTimerId, UINT_PTR reminderTimerId);
  // Saves the earlier account, takes this one (0: none, no file access),
  // loads its total, shows it and (re)starts the display timer. The first
  // argument is ignored.
  void Start(int32_t reserved, int32_t numberId, int32_t exempt);
  // The display id runs UpdateDisplay, the reminder id ShowReminder.
  void OnTimer(UINT_PTR id);
  // One more second of play (the frame's, while a room is open).
  void CountSecond() { ++runSeconds_; }
  void UpdateDisplay();
  void Load();
  void Save();
  void ArmReminder(int32_t level);
  void ShowReminder();

  engine::Signal<uint32_t, const char*> timeTextChanged;
  engine::Signal<uint32_t, const char*> reminderRaised;

  HWND window() const { return window_; }
  UINT_PTR displayTimerId() const { return displayTimerId_; }
  int32_t level() const { return level_; }
  uint32_t storedSeconds() const { return storedSeconds_; }
  uint32_t runSeconds() const { return runSeconds_; }
  int32_t numberId() const { return numberId_; }
  int32_t exempt() const { return exempt_; }

 private:
  uint32_t Total() const { return storedSeconds_ + runSeconds_; }
  std::string Section() const;
  std::string FilePath() const;

  HWND window_ = 0;
  UINT_PTR displayTimerId_ = 0;
  UINT_PTR reminderTimerId_ = 0;
  int32_t level_ = 0;
  uint32_t storedSeconds_ = 0;
  uint32_t runSeconds_ = 0;
  int32_t numberId_ = 0;
  int32_t exempt_ = 0;
};

// The frame's routing of its two timers: the display tick adds a second
// while a room is open (the tab bar holds more than the lobby tab), then
// the reminder's own handling.
void RoutePlayTimeTimer(PlayTimeReminder& reminder, UINT_PTR id, int32_t tabCount);

}  // namespace lobby
