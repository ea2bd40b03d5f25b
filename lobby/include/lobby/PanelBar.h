// The lobby's side panel: the player card above the framed catalogue panel
// window, which moves and shows with the bar; and the split bar's two
// buttons that hide or show the side panel.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/style_ctrl.h"
#include "engine/signal/signal.h"
#include "lobby/PlayerCard.h"
#include "panel/PanelInterface.h"

namespace lobby {

class PanelBar : public engine::uiStyleCtrl {
 public:
  // The catalogue panel (not owned), laid out at once.
  void SetPanel(PanelInterface* panel);

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  // A click on the player card raises itemChosen with the card.
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  PlayerCard* card() const { return card_; }
  // An item of the side panel was chosen (the frame opens its card).
  engine::Signal<void*> itemChosen;
  engine::uiStyleCtrl* treeFrame() const { return treeFrame_; }

 private:
  PlayerCard* card_ = nullptr;
  engine::uiStyleCtrl* treeFrame_ = nullptr;
  PanelInterface* panel_ = nullptr;
};

class SplitBar : public engine::GUI {
 public:
  static constexpr uint32_t kSidePanelCommand = 2;  // (1 show, 0 hide)

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  engine::uiButton* collapseButton() const { return collapseButton_; }
  engine::uiButton* expandButton() const { return expandButton_; }

 private:
  engine::uiButton* collapseButton_ = nullptr;
  engine::uiButton* expandButton_ = nullptr;
};

}  // namespace lobby
