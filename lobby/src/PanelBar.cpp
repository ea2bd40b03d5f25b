#include "lobby/PanelBar.h"

#include "element_kit.h"
#include "engine/controls/button_codes.h"
#include "engine/gui/gui_notify_codes.h"
#include "lobby/LobbyServices.h"

namespace lobby {

void PanelBar::SetPanel(PanelInterface* panel) {
  panel_ = panel;
  OnSize(GetWidth(), GetHeight());
}

BOOL PanelBar::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  SetStretch(TRUE);
  if (!(card_ = kit::AttachNew<PlayerCard>(this, 0, 0, [&](PlayerCard& c) {
          return kit::CreateWithLook(c, "用户信息栏", "Default.InforBarBack", this);
        })))
    return FALSE;
  treeFrame_ = kit::AttachNew<engine::uiStyleCtrl>(this, 0, 0, [&](engine::uiStyleCtrl& f) {
    return kit::CreateWithLook(f, "游戏列表背景", "Default.TreeStyle", this);
  });
  return treeFrame_ != nullptr;
}

void PanelBar::OnSize(int32_t width, int32_t height) {
  if (card_ != nullptr && treeFrame_ != nullptr) {
    card_->SetPosition(3, 0);
    card_->SetSize(281, 90);
    const int32_t cardHeight = card_->GetHeight();
    treeFrame_->SetPosition(3, cardHeight - 6);
    treeFrame_->SetSize(width, height - cardHeight + 9);
    if (panel_ != nullptr) {
      POINT at{};
      treeFrame_->GetScreenPosition(&at);
      panel_->Move(at.x + 2, at.y, width - 4, height - cardHeight + 2);
    }
  }
  uiStyleCtrl::OnSize(width, height);
}

void PanelBar::OnShow(BOOL visible) {
  if (panel_ != nullptr) panel_->Show(visible);
  uiStyleCtrl::OnShow(visible);
}

LRESULT PanelBar::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  constexpr WPARAM kClicked = 2;
  if (code == engine::kNotifyLButton && wparam == kClicked && sender != nullptr && sender == card_)
    itemChosen.Emit(card_);
  return uiStyleCtrl::OnNotify(sender, code, wparam, lparam);
}

BOOL SplitBar::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  if (!(collapseButton_ = kit::AddButton(this, "uiButton", "Default.SplitBtnHorzL"))) return FALSE;
  collapseButton_->Show(FALSE);
  if (!(expandButton_ = kit::AddButton(this, "uiButton", "Default.SplitBtnHorzR"))) return FALSE;
  expandButton_->Show(FALSE);
  return TRUE;
}

void SplitBar::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  for (engine::uiButton* button : {collapseButton_, expandButton_})
    if (button != nullptr) button->CenterVertically(this, 2);
}

LRESULT SplitBar::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender == collapseButton_) SendLobbyCommand(kSidePanelCommand, 0, 0);
  if (code == engine::kNotifyButtonClick && sender == expandButton_) SendLobbyCommand(kSidePanelCommand, 1, 0);
  return GUI::OnNotify(sender, code, wparam, lparam);
}

}  // namespace lobby
