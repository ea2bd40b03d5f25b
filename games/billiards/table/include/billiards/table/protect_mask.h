// The translucent cover over the game while the window has lost the focus
// during the own turn, with its hint.
#pragma once

#include "billiards/table/dialogs.h"
#include "billiards/table/fonts.h"

#include <cstdint>

namespace billiards {

class ProtectMask : public engine::GUI {
 public:
  static constexpr const char* kHint = "点击鼠标回到游戏";
  // "宋体" 24, heavy with grey glyphs: one font for every mask.
  static SharedFont font;

  BOOL OnCreate(int32_t width, int32_t height) override;
  // The cover takes the size; the hint sits centred, 50 pixels above the
  // middle.
  void OnSize(int32_t width, int32_t height) override;
  engine::GUI* cover() const { return cover_; }
  uiTextStroke* hint() const { return hint_; }

 private:
  FontUse fontUse_{font};
  engine::GUI* cover_ = nullptr;
  uiTextStroke* hint_ = nullptr;
};

}  // namespace billiards
