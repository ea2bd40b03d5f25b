#include "guandan/table/table_controls.h"

#include "engine/gui/adopt_child.h"
#include "engine/pool/object_pools.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <memory>

namespace guandan {

TableFont::~TableFont() {
  if (font_ != 0) engine::ReleaseXFont(font_);
}

bool TableFont::Create(int32_t height, bool bold) {
  if (font_ != 0) return true;
  LOGFONTA description{};
  description.lfHeight = height;
  description.lfWeight = bold ? 700 : 400;
  description.lfCharSet = 1;
  std::strncpy(description.lfFaceName, "宋体", sizeof description.lfFaceName - 1);
  font_ = engine::CreateXFontIndirect(&description, 0, 0);
  return font_ != 0;
}

engine::GUI* NewPicture(engine::GUI* owner, const char* name, const char* animation, int32_t x, int32_t y) {
  return engine::AdoptChild(
      owner, std::make_unique<engine::GUI>(),
      [&](engine::GUI& child) { return child.CreateWithAnimation(name, animation, 0, 0, owner, 0) != 0; }, x, y);
}

engine::GUI* NewBackPicture(engine::GUI* owner, const char* name, const char* animation, int32_t x, int32_t y) {
  engine::GUI* picture = NewPicture(owner, name, animation, x, y);
  if (picture) picture->Enable(FALSE);
  return picture;
}

engine::uiButton* NewButton(engine::GUI* owner, const char* name, const char* animation, int32_t x, int32_t y) {
  return engine::AdoptChild(
      owner, std::make_unique<engine::uiButton>(),
      [&](engine::uiButton& button) { return button.Create(name, animation, owner) != 0; }, x, y);
}

engine::uiPushButton* NewCheckButton(engine::GUI* owner, const char* name, const char* animation, int32_t x,
                                     int32_t y) {
  return engine::AdoptChild(
      owner, std::make_unique<engine::uiPushButton>(),
      [&](engine::uiPushButton& button) { return button.Create(name, animation, owner) != 0; }, x, y);
}

engine::uiTextCtrl* NewLabel(engine::GUI* owner, const char* name, int32_t width, int32_t height, uint32_t colour,
                             DWORD font, int32_t x, int32_t y) {
  return engine::AdoptChild(
      owner, std::make_unique<engine::uiTextCtrl>(),
      [&](engine::uiTextCtrl& text) {
        if (!text.Create(name, width, height, owner, 0)) return false;
        text.SetTextColor(colour);
        if (font != 0) text.SetFont(font);
        text.Enable(FALSE);
        return true;
      },
      x, y);
}

void CentreLabelOn(engine::uiTextCtrl* label, const char* text, int32_t centre_x, int32_t y) {
  if (!label) return;
  label->SetText(text, 0);
  label->SetPosition(centre_x - label->GetTextWidth() / 2, y);
}

bool ShiftHeld() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace guandan
