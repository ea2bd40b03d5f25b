/*
 * Offers two colour schemes as small buttons and applies the chosen one to the shared textures.
 * Choose is the single path for a change: it stores the tint, records it in the environment and
 * Config.ini, recolours the pictures, notifies and repaints the shell. OnCreate uses the same path
 * to bring back a saved tinted scheme.
 */
#include "lobby/SkinChooser.h"

#include "engine/bitmap/shift_hls.h"
#include "engine/file/work_folders.h"
#include "engine/gui/adopt_child.h"
#include "engine/gui/gui_notify_codes.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/gui_shell.h"
#include "platform/kernel/env.h"
#include "platform/kernel/profile.h"
#include "platform/user/winuser.h"

#include <memory>

namespace lobby {
namespace {

// An empty result means there is no path, and callers then skip the settings file.
std::string UserConfigPath() {
  char path[MAX_PATH] = {};
  if (!engine::GetUserDirPath("Config.ini", path, sizeof path)) return {};
  return path;
}

}  // namespace

void ApplySkinTint(const SkinTint& tint) {
  // Each target is computed from its template, not from its current pixels, so repeated choices do
  // not pile up. A pair with a missing picture is skipped.
  for (const TintedPicture& pair : kTintedPictures) {
    engine::Bitmap* target = engine::GetTextureResourceBitmap(pair.target);
    const engine::Bitmap* templ = engine::GetTextureResourceBitmap(pair.templ);
    if (target != nullptr && templ != nullptr)
      engine::ShiftBitmapHls(target, templ, tint.alpha, tint.hue, tint.lightness, tint.saturation);
  }
}

BOOL SkinChooser::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  for (int32_t i = 0; i < 2; ++i) {
    engine::GUI* button = engine::AdoptChild(this, std::make_unique<engine::GUI>(), [this](engine::GUI& e) {
      return e.CreateWithAnimation("skin", "Default.SkinIndex", 0, 0, this, 0) != FALSE;
    });
    if (button == nullptr) return FALSE;
    // Both buttons share one animation, and the frame number tells them apart.
    button->SetFrame(i, TRUE, FALSE);
    schemeButtons_[i] = button;
  }
  tint_ = kDefaultTint;
  SetEnvironmentVariableA("SKIN_INDEX", "0");
  const std::string config = UserConfigPath();
  // Only the value 1 needs work, since the default tint is already set above. The key is written
  // as Skin elsewhere, which is the same key because profile names ignore case.
  if (!config.empty() && GetPrivateProfileIntA("DISPLAY", "SKIN", 0, config.c_str()) == 1) Choose(0);
  if (GetShell() != nullptr) GetShell()->SetTopPopup(this);
  return TRUE;
}

void SkinChooser::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  if (schemeButtons_[0] != nullptr) schemeButtons_[0]->SetPosition(5, 5);
  if (schemeButtons_[1] != nullptr) schemeButtons_[1]->SetPosition(25, 5);
}

LRESULT SkinChooser::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyLButton && wparam == 0) {
    if (sender == schemeButtons_[0]) Choose(0);
    if (sender == schemeButtons_[1]) Choose(1);
  }
  return uiStyleCtrl::OnNotify(sender, code, wparam, lparam);
}

void SkinChooser::Choose(int32_t button) {
  if (button != 0 && button != 1) return;
  // Button and stored value run opposite ways: button 0 is the tinted scheme saved as 1, button 1
  // the default saved as 0.
  const bool tinted = button == 0;
  tint_ = tinted ? kTintedScheme : kDefaultTint;
  SetEnvironmentVariableA("SKIN_INDEX", tinted ? "1" : "0");
  const std::string config = UserConfigPath();
  if (!config.empty()) WritePrivateProfileStringA("DISPLAY", "Skin", tinted ? "1" : "0", config.c_str());
  // The textures change before the notification and the repaint, so both meet the new colours.
  ApplySkinTint(tint_);
  // The pointer refers to the member, so its contents change with the next choice.
  Notify(kTintChanged, 0, reinterpret_cast<LPARAM>(&tint_));
  if (GetShell() != nullptr) GetShell()->Invalidate(nullptr, TRUE);
}

}  // namespace lobby
