#include "private_chat/private_chat_registry.h"

#include "private_chat/private_chat_window.h"
#include "platform/user/winuser.h"

namespace TableRoomOne {

std::unique_ptr<engine::BaseWnd> CreateChatWindow(HWND owner) {
  auto window = std::make_unique<engine::BaseWnd>();
  if (!window->Create("聊天窗口", 400, 300, 0x1E1, owner, 0) || !window->Start(0, 0, 30, 0, 1) ||
      !window->GetWindow())
    return nullptr;
  return window;
}

PrivateChatRecord* PrivateChatRegistry::Add(uint64_t partner, PrivateChatRecord record) {
  auto [it, added] = chats_.insert_or_assign(partner, std::move(record));
  (void)added;
  return &it->second;
}

PrivateChatRecord* PrivateChatRegistry::Find(uint64_t partner) {
  auto it = chats_.find(partner);
  return it == chats_.end() ? nullptr : &it->second;
}

void PrivateChatRegistry::Remove(uint64_t partner) {
  auto it = chats_.find(partner);
  if (it == chats_.end()) return;
  PrivateChatRecord record = std::move(it->second);
  chats_.erase(it);
  if (record.window) record.window->Destroy();
}

uint64_t PrivateChatRegistry::FindPartner(HWND window) const {
  if (!window) return 0;
  for (const auto& [partner, record] : chats_)
    if (record.window && record.window->GetWindow() == window) return partner;
  return 0;
}

void PrivateChatRegistry::CloseAll() {
  for (auto& [partner, record] : chats_) {
    if (record.window) {
      if (HWND window = record.window->GetWindow())
        SetWindowPos(window, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      record.window->Destroy();
      record.window.reset();
    }
    record.chat = nullptr;
  }
  chats_.clear();
}

void PrivateChatRegistry::NotifyPresence(uint64_t partner, bool entered, bool announce) {
  PrivateChatRecord* record = Find(partner);
  if (!record || !record->window || !record->chat) return;
  const HWND window = record->window->GetWindow();
  if (announce && window && IsWindowVisible(window))
    record->chat->AddSystemMessage(entered ? "玩家刚刚进入房间." : "玩家已经离开房间.", PrivateChatWindow::kRed);
  record->chat->SetOnline(entered ? 1 : 0);
}

}  // namespace TableRoomOne
