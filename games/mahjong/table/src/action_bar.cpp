/*
 * Shows the buttons for the actions open to the player on a three-part frame and reports the mouse
 * on them by button index. SetActions stores the flags, shows or hides each button and calls
 * Layout, which fits the bar to the visible ones. Mouse events run from an ActionButton to the
 * bar's OnNotify, which passes them on under the bar's own codes with the index in lparam.
 */
#include "mahjong/table/action_bar.h"

#include "engine/gui/adopt_child.h"


#include <memory>

namespace mahjong {
namespace {

constexpr const char* kPieceLooks[3] = {"game.ActionPanelBackLeft", "game.ActionPanelBackCenter",
                                        "game.ActionPanelBackRight"};
struct ButtonSkin {
  const char* name;
  const char* style;
};
// By button index.
constexpr ButtonSkin kButtonSkins[kActionButtonCount] = {
    {"吃按钮", "game.ButtonChow"},   {"碰按钮", "game.ButtonPung"},   {"杠按钮", "game.ButtonKong"},
    {"过按钮", "game.ButtonCancel"}, {"听按钮", "game.ButtonWait"},   {"和按钮", "game.ButtonMahjong"},
    {"补按钮", "game.ButtonFlower"},
};
// The row's order; pass last, then moved below the row.
constexpr int kRowOrder[] = {kActionWin, kActionChow, kActionPung, kActionKong, kActionFlower, kActionReady, kActionPass};

constexpr int kCreationOrder[] = {kActionChow,  kActionPung,   kActionKong, kActionPass,
                                  kActionReady, kActionFlower, kActionWin};

constexpr int32_t kRowX = 30, kRowY = 12, kButtonGap = 3, kPassY = 60;

}  // namespace

// The base class handles the event first; the bar then gets it through Notify and turns it into
// kNotifyActionEnter.
void ActionButton::OnMouseEnter() {
  uiButton::OnMouseEnter();
  Notify(engine::kNotifyMouseEnter, 0, 0);
}

void ActionButton::OnMouseLeave() {
  uiButton::OnMouseLeave();
  Notify(engine::kNotifyMouseLeave, 0, 0);
}

BOOL ActionBar::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  for (int i = 0; i < 3; ++i) {
    engine::GUI* piece = engine::AdoptChild(this, std::make_unique<engine::GUI>(), [&](engine::GUI& e) {
      if (!e.CreateWithAnimation("游戏区背景", kPieceLooks[i], 0, 0, this, 0)) return false;
      e.Enable(FALSE);
      return true;
    });
    if (piece == nullptr) return FALSE;
    pieces_[i] = piece;
  }
  for (int i : kCreationOrder) {
    ActionButton* button = engine::AdoptChild(this, std::make_unique<ActionButton>(), [&](ActionButton& e) {
      return e.Create(kButtonSkins[i].name, kButtonSkins[i].style, this) != FALSE;
    });
    if (button == nullptr) return FALSE;
    // Buttons stay hidden until SetActions finds their flags set.
    button->Show(FALSE);
    buttons_[i] = button;
  }
  return TRUE;
}

int ActionBar::IndexOf(const engine::GUI* element) const {
  for (int i = 0; i < kActionButtonCount; ++i)
    if (buttons_[i] == element) return i;
  return -1;
}

LRESULT ActionBar::OnNotify(engine::GUI* sender, uint32_t code, WPARAM, LPARAM) {
  const int index = IndexOf(sender);
  // Drops events of senders that are not buttons of the bar, and of a button that has been hidden
  // in the meantime.
  if (index < 0 || !sender->IsVisible()) return 0;
  if (code == engine::kNotifyMouseEnter) Notify(kNotifyActionEnter, 0, index);
  if (code == engine::kNotifyButtonClick) Notify(kNotifyActionClick, 0, index);
  if (code == engine::kNotifyMouseLeave) Notify(kNotifyActionLeave, 0, index);
  return 0;
}

void ActionBar::SetActions(const ActionFlags& flags) {
  flags_ = flags;
  const uint8_t* b = flags.bytes;
  // Listed by button index, not by byte: bytes 3, 4 and 5 share the kong button, and byte 6 comes
  // last because the flower button has the highest index.
  const bool shown[kActionButtonCount] = {
      b[1] != 0, b[2] != 0, b[3] != 0 || b[4] != 0 || b[5] != 0, b[7] != 0, b[8] != 0, b[9] != 0, b[6] != 0,
  };
  for (int i = 0; i < kActionButtonCount; ++i)
    if (buttons_[i]) buttons_[i]->Show(shown[i]);
  Layout();
}

void ActionBar::Layout() {
  if (buttons_[kActionPass] == nullptr) return;
  int n = 0;
  // Pass is not counted, so flags that allow nothing but pass hide the whole bar.
  for (int i = 0; i < kActionButtonCount; ++i)
    if (i != kActionPass && buttons_[i]->IsVisible()) ++n;
  if (n == 0) {
    Show(FALSE);
    return;
  }
  Show(TRUE);
  engine::GUI* pass = buttons_[kActionPass];
  // The 57 is a margin of 30 at both ends less the gap after the last button. With three buttons
  // 50 wide, w is 3 * 53 + 57 = 216; they start at 30, 83 and 136 and end at 186.
  const int32_t w = n == 1 ? pass->GetWidth() + 30 : n * (buttons_[kActionChow]->GetWidth() + kButtonGap) + 57;
  const int32_t h = pieces_[0]->GetHeight();
  SetSize(w, h);
  pieces_[0]->SetPosition(0, 0);
  pieces_[2]->SetPosition(w - pieces_[2]->GetWidth(), 0);
  pieces_[1]->SetPosition(pieces_[0]->GetWidth(), 0);
  pieces_[1]->SetStretch(TRUE);
  pieces_[1]->SetSize(w - pieces_[0]->GetWidth() - pieces_[2]->GetWidth(), h);
  int32_t x = kRowX;
  for (int index : kRowOrder) {
    ActionButton* button = buttons_[index];
    if (!button->IsVisible()) continue;
    button->SetPosition(x, kRowY);
    x += button->GetWidth() + kButtonGap;
  }
  // With one action w is the pass width plus 30, so pass lands at x = 15 with equal margins;
  // otherwise it ends 30 pixels before the right edge.
  pass->SetPosition(w - pass->GetWidth() - 30 + (n == 1 ? 15 : 0), kPassY);
}

}  // namespace mahjong
