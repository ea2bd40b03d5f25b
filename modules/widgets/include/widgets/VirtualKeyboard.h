// The soft keyboard: 68 character keys in two case modes, backspace, clear,
// case and OK keys over a skin picture. A click types the key's character
// through the target edit's own character handler, so its filters, length
// and mask apply. The digit keys are shuffled when the keyboard is built.
#pragma once

#include "engine/controls/paint_ctrl.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

#include <cstdint>

namespace widgets {

// A key: its caption drawn with an eight-way outline on its canvas, black
// being transparent.
class uiVirtualButton : public engine::uiPaintCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  // DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX
  static constexpr UINT kCaptionFormat = 2085;

  explicit uiVirtualButton(HFONT font = 0) : font_(font) {}
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  void SetCaption(const char* text);
  void SetCaptionChar(char character);
  // The text colour with outline 0 (invisible).
  void SetTextColor(uint32_t colour);
  void SetColours(uint32_t text, uint32_t outline);
  const char* GetCaption() const { return caption_; }
  uint32_t GetTextColor() const { return text_; }
  uint32_t GetOutlineColor() const { return outline_; }
  // Draws the caption into the canvas and shows it.
  void Redraw();

 private:
  char caption_[256] = {};
  uint32_t outline_ = 0xFF010101u;
  uint32_t text_ = 0xFFFFFFFFu;
  HFONT font_;
  int32_t offsetX_ = 0;
  int32_t offsetY_ = 0;
};

// The room's keyboard accepts any target; the login module's refuses none.
enum class KeyboardBuild { kRoom, kLogin };

class uiVirtualKeyboard : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr int32_t kCharKeys = 68;
  static constexpr int32_t kFirstDigitKey = 16;
  static constexpr int32_t kDigitKeys = 10;
  static constexpr int32_t kShuffleSwaps = 100;

  // ARGB colours of the keys.
  static constexpr uint32_t kNormalText = 0xFF075BC3u;
  static constexpr uint32_t kDigitText = 0xFF010101u;
  static constexpr uint32_t kHoverText = 0xFFCB9BFDu;
  static constexpr uint32_t kHoverOutline = 0xFF075BC3u;

  explicit uiVirtualKeyboard(KeyboardBuild build = KeyboardBuild::kRoom) : build_(build) {}

  const engine::EngineTypeInfo* GetTypeInfo() const override;
  // The keyboard over its skin picture ("RoomRes.VirtualKeyboard" in the
  // room, "SignInPanel.VirtualKeyboard" in the login module), hidden until
  // shown.
  BOOL Create(const char* name, const char* skin, engine::GUI* event_target = nullptr);
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // The element typed into; 1, or 0 when the login build is given none.
  int32_t SetTarget(engine::GUI* target);
  engine::GUI* GetTarget() const { return target_; }
  int32_t GetCaseMode() const { return caseMode_; }
  // The character key `index` (0 to 67), the named keys.
  uiVirtualButton* Key(int32_t index) const { return keys_[index]; }
  uiVirtualButton* backspaceKey() const { return backspace_; }
  uiVirtualButton* caseKey() const { return case_; }
  uiVirtualButton* okKey() const { return ok_; }
  uiVirtualButton* clearKey() const { return clear_; }
  // The character of a key in a case mode.
  static char KeyChar(int32_t index, int32_t case_mode);

 private:
  uiVirtualButton* AddKey(const char* name, int32_t x, int32_t y, int32_t width, int32_t height);
  void ShuffleDigits();
  void Type(engine::GUI* key);

  KeyboardBuild build_;
  platform::gdi::OwnedObject font_;  // the caption font
  int32_t caseMode_ = 0;
  uiVirtualButton* keys_[kCharKeys] = {};
  uiVirtualButton* backspace_ = nullptr;
  uiVirtualButton* case_ = nullptr;
  uiVirtualButton* ok_ = nullptr;
  uiVirtualButton* clear_ = nullptr;
  engine::GUI* target_ = nullptr;
};

}  // namespace widgets
