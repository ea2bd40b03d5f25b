// ActionBar: the strip of action buttons (chow, pung, kong, pass, ready
// hand, flower replacement, win) shown when the player may act, with the
// pass button below the row at the right end.
#pragma once

#include "engine/controls/button.h"
#include "engine/gui/gui.h"

#include <cstdint>

namespace mahjong {

// Notifications of the bar, lParam the button index, only for visible
// buttons.
inline constexpr uint32_t kNotifyActionEnter = 1564;
inline constexpr uint32_t kNotifyActionClick = 1565;
inline constexpr uint32_t kNotifyActionLeave = 1566;

enum ActionButtonIndex : int {
  kActionChow = 0,
  kActionPung = 1,
  kActionKong = 2,
  kActionPass = 3,
  kActionReady = 4,
  kActionWin = 5,
  kActionFlower = 6,
  kActionButtonCount = 7,
};

// One byte per offered action, nonzero = offered: 1 chow, 2 pung, 3 to 5
// the three kinds of kong, 6 flower replacement, 7 pass, 8 ready hand,
// 9 win (byte 0 is not the bar's).
struct ActionFlags {
  uint8_t bytes[10] = {};
};
static_assert(sizeof(ActionFlags) == 10);

// A button that also reports the mouse entering and leaving it (82, 83).
class ActionButton : public engine::uiButton {
 public:
  void OnMouseEnter() override;
  void OnMouseLeave() override;
};

class ActionBar : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void SetActions(const ActionFlags& flags);
  const ActionFlags& GetActions() const { return flags_; }
  void Layout();

  ActionButton* Button(int index) const { return buttons_[index]; }
  engine::GUI* Piece(int index) const { return pieces_[index]; }  // left, centre, right

 private:
  int IndexOf(const engine::GUI* element) const;

  engine::GUI* pieces_[3] = {};
  ActionButton* buttons_[kActionButtonCount] = {};
  ActionFlags flags_;
};

}  // namespace mahjong
