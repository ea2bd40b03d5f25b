// How the room tells the player things: a system line in the public chat
// view, and the notice window ("消息面板") for the server's pop-up messages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/shell/base_wnd.h"
#include "protocol/v10/bodies.h"

namespace TableRoomOne {

class ChatPageView;
class RoomMessageBox;
class WindowMessageBox;

// Icons of the chat lines by kind: 0 player, 1 system, 2 large and 3 small
// loudspeaker; any other kind is a system line.
const char* SystemMessageIcon(int kind);

// One line in the public chat view: the text without "【系统消息】" and
// "【系统提示】", after the kind's icon, in the colour's low 24 bits. The
// text is appended as it is: callers escape other players' texts. 0
// without a view.
int AddSystemMessage(ChatPageView* view, const char* text, uint32_t colour, int kind);

// Width of the notice window for a message: 6 pixels a byte of its longest
// line + 140, at least 320.
int32_t NoticeWindowWidth(const std::string& message);

// An engine window whose close only hides it.
class HidingWindow : public engine::BaseWnd {
 public:
  BOOL OnClose(engine::GuiShell* shell) override;
};

// The notice window: made on first use, owned by the room window, with a
// `RoomMessageBox` as its root.
class NoticeWindow {
 public:
  static constexpr int32_t kHeight = 169;

  ~NoticeWindow();
  // Shows the record's message (nothing for an empty one). False when the
  // window cannot be made, so that the caller shows it another way.
  bool Show(const Protocol::V10::PopupRecord& record, HWND room_window);

  HWND window() const { return window_ ? window_->GetWindow() : 0; }
  RoomMessageBox* box() const { return box_; }

 private:
  bool Make(HWND room_window);

  std::unique_ptr<HidingWindow> window_;
  RoomMessageBox* box_ = nullptr;
};

// The room message box's window: made on first use, owned by the room
// window, so that the box comes above every child window of the room and
// the lobby; shown at the box's size, centred on the screen.
class MessageWindow {
 public:
  ~MessageWindow();
  // The box, its window made when needed; null when it cannot be made.
  WindowMessageBox* Box(HWND room_window);
  // Shows the window at the size the box took for its message.
  void Show();
  void Hide();

  HWND window() const { return window_ ? window_->GetWindow() : 0; }
  WindowMessageBox* box() const { return box_; }

 private:
  std::unique_ptr<HidingWindow> window_;
  WindowMessageBox* box_ = nullptr;
};

}  // namespace TableRoomOne
