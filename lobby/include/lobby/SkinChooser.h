// The popup with the lobby's two colour schemes: the skin pack's own look
// and a tint of eight template pictures. The choice is kept in the user's
// Config.ini and in SKIN_INDEX, and reported to the main frame (2024).
#pragma once

#include "engine/controls/style_ctrl.h"

#include <array>
#include <cstdint>

namespace lobby {

struct SkinTint {
  int32_t alpha = 0;
  int32_t hue = 0;
  int32_t saturation = 0;
  int32_t lightness = 0;
  int32_t applied = 0;
};

inline constexpr SkinTint kDefaultTint{};
inline constexpr SkinTint kTintedScheme{0, 123, 85, 21, 1};

// The record the main frame passes on with a skin colour (0x5011 to the
// login panel, 0x2005 to the catalogue panel, host code 4 to the rooms):
// six words, the first unused, then the four shifts, then the title colour
// (1 white, which the tinted scheme asks for). Its first five words are the
// rooms' record.
struct SkinTintNotice {
  int32_t unused = 0;
  int32_t alpha = 0;
  int32_t hue = 0;
  int32_t saturation = 0;
  int32_t lightness = 0;
  int32_t whiteTitle = 0;
};
static_assert(sizeof(SkinTintNotice) == 6 * sizeof(int32_t));

inline SkinTintNotice MakeSkinTintNotice(const SkinTint& tint) {
  return SkinTintNotice{0, tint.alpha, tint.hue, tint.saturation, tint.lightness, tint.applied != 0 ? 1 : 0};
}

struct TintedPicture {
  const char* templ;
  const char* target;
};

inline constexpr std::array<TintedPicture, 8> kTintedPictures{{
    {"Templet.LobbyFrame", "Default.LobbyFrame"},
    {"Templet.LabelBar", "Default.LabelBar"},
    {"Templet.TreeView", "Default.TreeView"},
    {"Templet.Message", "MsgDlg.Message"},
    {"Templet.Binder", "BinderDlg.Binder"},
    {"Templet.Parts", "Interface.Parts"},
    {"Templet.Parts1", "Interface.Parts1"},
    {"Templet.ImManage", "ImManage.ImManage"},
}};

// Recolours every target of the table from its template; a pair with a
// missing picture is skipped.
void ApplySkinTint(const SkinTint& tint);

class SkinChooser : public engine::uiStyleCtrl {
 public:
  static constexpr uint32_t kTintChanged = 2024;  // (0, address of the tint)

  // The schemes' buttons, the stored choice applied, the top popup.
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // Button 0 tints, button 1 restores the default.
  void Choose(int32_t button);

  engine::GUI* schemeButton(int32_t index) const { return schemeButtons_[index]; }
  const SkinTint& tint() const { return tint_; }

 private:
  std::array<engine::GUI*, 2> schemeButtons_{};
  SkinTint tint_{};
};

}  // namespace lobby
