// The room's open private conversations: one window per partner, keyed by
// the partner's 64-bit player id (area id high, number id low), and the
// making of such a window.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/shell/base_wnd.h"

namespace TableRoomOne {

class PrivateChatWindow;

struct PrivateChatRecord {
  std::unique_ptr<engine::BaseWnd> window;
  PrivateChatWindow* chat = nullptr;  // the window's element
};

// A started engine window "聊天窗口" of 400 x 300 owned by `owner`; null
// when it cannot be created or started.
std::unique_ptr<engine::BaseWnd> CreateChatWindow(HWND owner);

class PrivateChatRegistry {
 public:
  ~PrivateChatRegistry() { CloseAll(); }

  PrivateChatRecord* Add(uint64_t partner, PrivateChatRecord record);
  PrivateChatRecord* Find(uint64_t partner);
  // Takes the partner's conversation out and destroys its window.
  void Remove(uint64_t partner);
  // The partner whose window has this handle, 0 for none.
  uint64_t FindPartner(HWND window) const;
  // Hides and destroys every window, then forgets them.
  void CloseAll();
  // The partner's online mark follows; with `announce`, a visible window
  // also gets "玩家刚刚进入房间." or "玩家已经离开房间." in red.
  void NotifyPresence(uint64_t partner, bool entered, bool announce);
  size_t size() const { return chats_.size(); }

 private:
  std::map<uint64_t, PrivateChatRecord> chats_;
};

}  // namespace TableRoomOne
