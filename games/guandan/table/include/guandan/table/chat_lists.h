// The two chat lists of the guandan table, hidden modeless child dialogs of
// the game window made from the module's dialog templates: the quick
// phrases (template 5, list 1001) and the chat target (template 106, list
// 1003). They paint nothing themselves, swallow the left mouse button,
// close (hide) with 1 and 2 and act on a list's selection change.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/wintypes.h"

namespace frame {
class GameFramework;
}

namespace guandan {

inline constexpr int kQuickPhraseTemplate = 5;
inline constexpr int kQuickPhraseList = 1001;
inline constexpr int kChatTargetTemplate = 106;
inline constexpr int kChatTargetList = 1003;
inline constexpr int kQuickPhraseCount = 22;

// The time of the last line sent, in whole seconds of the tick count: a
// line at second `now` is too soon while `now` is not past the last one's
// second plus the interval (stamps start at 0).
class SendingInterval {
 public:
  bool TooSoon(uint64_t now, uint32_t interval) const { return now <= last_ + interval; }
  void Stamp(uint64_t now) { last_ = now; }
  void Reset() { last_ = 0; }

 private:
  uint64_t last_ = 0;
};

// The process-wide intervals of the quick phrases and of typed chat.
SendingInterval& PhraseInterval();
SendingInterval& TypedChatInterval();

// The phrases in list order.
const char* QuickPhrase(int index);

class ChatListDialog {
 public:
  virtual ~ChatListDialog();
  // Made from the template of the module as a hidden child of `parent`;
  // false when it cannot be made.
  bool Create(HWND parent, int templateId);
  HWND window() const { return window_; }
  HWND list() const;
  bool IsShown() const;
  void Show(bool shown);
  void Toggle() { Show(!IsShown()); }

 protected:
  virtual void OnInit() {}
  virtual void OnSelection(int index) = 0;
  int listId_ = 0;

 private:
  static INT_PTR CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  HWND window_ = 0;
};

class QuickPhraseDialog : public ChatListDialog {
 public:
  QuickPhraseDialog() { listId_ = kQuickPhraseList; }
  void SetFramework(frame::GameFramework* framework) { framework_ = framework; }
  void SetInterval(uint32_t seconds) { interval_ = seconds; }
  void SetMuted(bool muted) { muted_ = muted; }
  // The phrase of that list index chosen: refused within the interval of
  // the last one or while muted, else sent to the chat target.
  void Choose(int index);
  // The process-wide second of the last phrase (tests).
  static void ResetStamp();

 protected:
  void OnInit() override;
  void OnSelection(int index) override { Choose(index); }

 private:
  frame::GameFramework* framework_ = nullptr;
  uint32_t interval_ = 0;
  bool muted_ = false;
};

class ChatTargetDialog : public ChatListDialog {
 public:
  ChatTargetDialog() { listId_ = kChatTargetList; }
  void SetFramework(frame::GameFramework* framework) { framework_ = framework; }
  void Clear();
  // The text at that list position with its player, unless the index has
  // one already.
  void AddEntry(uint16_t index, uint32_t numberId, uint32_t areaId, const char* text);
  int Count() const;
  void Choose(int index);

 protected:
  void OnSelection(int index) override { Choose(index); }

 private:
  frame::GameFramework* framework_ = nullptr;
  std::map<uint16_t, uint64_t> keys_;
};

}  // namespace guandan
