// The children the guandan table's controls are built of: pictures and
// buttons made from animations, text labels, the fonts they use (owned),
// and the notification codes the controls send to the game view.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"

#include <cstdint>

namespace guandan {

// Notifications to the event target (the game view).
inline constexpr uint32_t kNotifySelectionChanged = 1524;  // wParam card record, lParam child index
inline constexpr uint32_t kNotifyPlayRequest = 1525;
inline constexpr uint32_t kNotifyLookAnswer = 1532;     // wParam 1 allow, 0 refuse
inline constexpr uint32_t kNotifyEffectEnded = 1533;    // wParam the show flag
inline constexpr uint32_t kNotifyDialogAnswer = 1534;   // wParam 1 OK, 0 Cancel; settings: the bits
inline constexpr uint32_t kNotifyLevelConfigOk = 1624;  // wParam the record copy
inline constexpr uint32_t kNotifyLevelConfigAccept = 1625;
inline constexpr uint32_t kNotifyPropsChosen = 4135;    // wParam props id, lParam the player key

inline constexpr uint32_t kColourBlack = 0xFF000000u;
inline constexpr uint32_t kColourWhite = 0xFFFFFFFFu;
inline constexpr uint32_t kColourBlue = 0xFF0000FFu;
inline constexpr uint32_t kColourRed = 0xFFFF0000u;

// A font of the engine's font pool, released with its owner.
class TableFont {
 public:
  TableFont() = default;
  ~TableFont();
  TableFont(const TableFont&) = delete;
  TableFont& operator=(const TableFont&) = delete;
  // "宋体" of the height, bold or regular; false when it cannot be made.
  bool Create(int32_t height, bool bold);
  DWORD handle() const { return font_; }

 private:
  DWORD font_ = 0;
};

// A child of `owner` showing the animation (sized to it) at (x, y) with
// `owner` as its event target; null when it cannot be made.
engine::GUI* NewPicture(engine::GUI* owner, const char* name, const char* animation, int32_t x, int32_t y);
// The same, taking no mouse input.
engine::GUI* NewBackPicture(engine::GUI* owner, const char* name, const char* animation, int32_t x = 0,
                            int32_t y = 0);
// A four-look button of `owner` (its event target) from the animation.
engine::uiButton* NewButton(engine::GUI* owner, const char* name, const char* animation, int32_t x, int32_t y);
// A two-frame check button of `owner` from the animation.
engine::uiPushButton* NewCheckButton(engine::GUI* owner, const char* name, const char* animation, int32_t x,
                                     int32_t y);
// A text of `owner`, width x height at (x, y), in the colour and font (0:
// the surface's), taking no mouse input.
engine::uiTextCtrl* NewLabel(engine::GUI* owner, const char* name, int32_t width, int32_t height, uint32_t colour,
                             DWORD font, int32_t x, int32_t y);

// Sets the text and places the label so that its text is centred on
// `centre_x` (parent coordinates), at y.
void CentreLabelOn(engine::uiTextCtrl* label, const char* text, int32_t centre_x, int32_t y);

// Whether the layer reports SHIFT held.
bool ShiftHeld();

}  // namespace guandan
