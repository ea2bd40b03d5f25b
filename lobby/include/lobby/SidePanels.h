// The main frame's secondary windows: the message panel that shows every
// lobby message and question in its message view, the user information
// panel with the player's profile, and the lobby's style frame that takes
// only nine- and three-piece looks.
#pragma once

#include "engine/controls/style_ctrl.h"
#include "engine/shell/base_wnd.h"
#include "widgets/MsgDlg.h"

#include <cstdint>

namespace lobby {

class PlayerProfileDlg;

// A style frame of the lobby: made from a nine- or three-piece animation
// only (made without a look, it takes none).
class LobbyStyleCtrl : public engine::uiStyleCtrl {
 public:
  BOOL CreateWithAnimation(const char* name, const char* animation, int32_t width, int32_t height,
                           engine::GUI* target, uint32_t user) override;
};

class MessagePanel : public engine::BaseWnd {
 public:
  static constexpr const char* kTitle = "消息面板";
  static constexpr int32_t kWidth = 398;
  static constexpr int32_t kHeight = 169;
  static constexpr int32_t kTextMargin = 150;

  // The panel owned by `owner`, started and centred on the screen; 0 when
  // the window cannot be made.
  BOOL Create(HWND owner);
  // Sized to the text (its width in the view's font + 150, 169 high),
  // centred on the desktop, then the view shows it; null without a view.
  widgets::MsgDlg* ShowMessage(const char* text, uint32_t flags, widgets::MsgDlgListener* owner, uint32_t id,
                               uint32_t context);
  widgets::MsgDlg* view() const { return view_; }
  // The text's width in the view's font.
  int32_t TextWidth(const char* text) const;

  BOOL OnInitialize(engine::GuiShell* shell) override;
  // Hidden until a message is shown.
  BOOL ShowOnStart(engine::GuiShell*) override { return FALSE; }
  // With a view, the owner is told (notification 0) and the panel stays.
  BOOL OnClose(engine::GuiShell* shell) override;

 private:
  HWND owner_ = 0;
  widgets::MsgDlg* view_ = nullptr;
};

class UserInfoPanel : public engine::BaseWnd {
 public:
  static constexpr const char* kTitle = "用户信息面板";

  // 500 x 250, owned by `owner`; 0 when the window or its view cannot be made.
  BOOL Create(HWND owner);
  PlayerProfileDlg* view() const { return view_; }

  BOOL OnInitialize(engine::GuiShell* shell) override;
  // Hidden until command 0x401 shows it.
  BOOL ShowOnStart(engine::GuiShell*) override { return FALSE; }
  // Closing only hides the panel.
  BOOL OnClose(engine::GuiShell* shell) override;

 private:
  PlayerProfileDlg* view_ = nullptr;
};

}  // namespace lobby
