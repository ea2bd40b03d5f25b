#include "notices/room_notices.h"

#include <algorithm>
#include <cstring>

#include "chat/chat_html.h"
#include "chat/chat_page_view.h"
#include "engine/file/paths.h"
#include "engine/gui/adopt_child.h"
#include "notices/message_box_panel.h"
#include "room_strings.h"
#include "platform/user/winuser.h"
#include "widgets/MsgDlg.h"

namespace TableRoomOne {

const char* SystemMessageIcon(int kind) {
  switch (kind) {
    case 0: return "Theme\\messages\\tag_player.gif";
    case 2: return "Theme\\messages\\tag_bbugle.gif";
    case 3: return "Theme\\messages\\tag_sbugle.gif";
    default: return "Theme\\messages\\tag_system.gif";
  }
}

int AddSystemMessage(ChatPageView* view, const char* text, uint32_t colour, int kind) {
  if (!view) return 0;
  std::string clean = text ? text : "";
  StringReplaceAll(clean, "【系统消息】", "");
  StringReplaceAll(clean, "【系统提示】", "");
  char icon[260] = {};
  engine::MakeEnginePath(SystemMessageIcon(kind), icon, sizeof icon);
  // One fragment: a block appended on its own would be closed at once and
  // leave the line outside it.
  view->AppendHtml(kBlockStart + FillTagTemplate(icon, kSystemTagAlt) +
                   FillTextTemplate(kSystemTextTemplate, colour, clean) + kBlockEnd);
  return 1;
}

int32_t NoticeWindowWidth(const std::string& message) {
  return std::max<int32_t>(static_cast<int32_t>(6 * LongestLineBytes(message) + 140), 320);
}

BOOL HidingWindow::OnClose(engine::GuiShell*) {
  if (HWND window = GetWindow()) ShowWindow(window, SW_HIDE);
  return FALSE;
}

NoticeWindow::~NoticeWindow() {
  if (window_) window_->Destroy();
}

bool NoticeWindow::Make(HWND room_window) {
  if (window_) return true;
  auto window = std::make_unique<HidingWindow>();
  if (!window->Create("消息面板", 100, 100, 0x61, room_window, 0) || !window->GetShell()) return false;
  box_ = engine::AdoptChild(window->GetShell(), std::make_unique<RoomMessageBox>(),
                            [](RoomMessageBox& e) { return e.Create("消息面板", 100, 100, nullptr, 0) != FALSE; });
  if (box_ == nullptr) {
    window->Destroy();
    return false;
  }
  if (!window->Start(0, 0, 30, 0, 1)) {
    window->Destroy();
    box_ = nullptr;
    return false;
  }
  const int32_t x = (GetSystemMetrics(SM_CXSCREEN) - 320) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  window->SetWindowRect(x, y, 320, kHeight, TRUE, FALSE);
  window_ = std::move(window);
  return true;
}

bool NoticeWindow::Show(const Protocol::V10::PopupRecord& record, HWND room_window) {
  const std::string message(record.message, strnlen(record.message, sizeof record.message));
  if (message.empty()) return true;
  if (!Make(room_window)) return false;
  const HWND window = window_->GetWindow();
  const int32_t width = NoticeWindowWidth(message);
  const int32_t x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  window_->SetWindowRect(x, y, width, kHeight, TRUE, FALSE);
  ShowWindow(window, SW_SHOW);
  const std::string title(record.title, strnlen(record.title, sizeof record.title));
  if (!title.empty()) SetWindowTextA(window, title.c_str());
  SetForegroundWindow(window);
  box_->ShowMessage(message.c_str(), widgets::MsgOk | widgets::MsgIconFrame0, nullptr, 0, 0);
  return true;
}

MessageWindow::~MessageWindow() {
  if (window_) window_->Destroy();
}

WindowMessageBox* MessageWindow::Box(HWND room_window) {
  if (window_) return box_;
  auto window = std::make_unique<HidingWindow>();
  if (!window->Create("消息面板", MessageBoxBase::kMinWidth, MessageBoxBase::kHeight, 0x61, room_window, 0) ||
      !window->GetShell()) {
    return nullptr;
  }
  box_ = engine::AdoptChild(window->GetShell(), std::make_unique<WindowMessageBox>(), [](WindowMessageBox& e) {
    return e.Create("消息面板1", MessageBoxBase::kMinWidth, MessageBoxBase::kHeight, nullptr, 0) != FALSE;
  });
  if (box_ == nullptr || !window->Start(0, 0, 30, 0, 1)) {
    window->Destroy();
    box_ = nullptr;
    return nullptr;
  }
  window_ = std::move(window);
  return box_;
}

void MessageWindow::Show() {
  if (!window_ || !box_) return;
  const SIZE size = box_->GetSize();
  const int32_t width = size.cx, height = size.cy;
  const int32_t x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  box_->SetPosition(0, 0);
  window_->SetWindowRect(x, y, width, height, TRUE, FALSE);
  const HWND window = window_->GetWindow();
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
}

void MessageWindow::Hide() {
  if (box_) box_->Show(FALSE);
  if (HWND window = this->window()) ShowWindow(window, SW_HIDE);
}

}  // namespace TableRoomOne
