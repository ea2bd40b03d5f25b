// The lobby's own information card: a small skinned window over the lobby
// that shows the signed-in account's nickname, member level and gold.
#pragma once

#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/shell/base_wnd.h"
#include "lobby/InfoCard.h"

namespace lobby {

class InfoCardPanel : public engine::BaseWnd, public InfoCard {
 public:
  static constexpr const char* kTitle = "信息卡";
  static constexpr const char* kLook = "InfoCard.BGStyle";
  static constexpr int32_t kWidth = 240;
  static constexpr int32_t kHeight = 120;

  // Owned by `owner`, hidden until shown; 0 when the window cannot be made.
  BOOL Create(HWND owner);

  void SetLoginRecord(const LoginRecord& record) override;
  // Fills the lines from the kept record and shows the window.
  void Show(int value, void* item) override;
  HWND GetWindow() override { return BaseWnd::GetWindow(); }

  engine::uiTextCtrl* nameLine() const { return lines_[0]; }
  engine::uiTextCtrl* levelLine() const { return lines_[1]; }
  engine::uiTextCtrl* goldLine() const { return lines_[2]; }
  engine::uiStyleCtrl* background() const { return background_; }

  BOOL OnInitialize(engine::GuiShell* shell) override;
  BOOL ShowOnStart(engine::GuiShell*) override { return FALSE; }
  // Closing only hides the card.
  BOOL OnClose(engine::GuiShell* shell) override;

 private:
  LoginRecord record_{};
  engine::uiStyleCtrl* background_ = nullptr;
  engine::uiTextCtrl* lines_[3] = {};
};

}  // namespace lobby
