// A text label drawn with a one-pixel outline into its own canvas: the
// text eight times shifted in the outline colour, then once in its own.
#pragma once

#include <cstdint>

#include "tilematch/engine/controls/controls.h"

namespace tilematch::client {

class OutlineLabel : public engine::uiPaintCtrl {
 public:
  // Single line, vertically centred, left aligned.
  static constexpr uint32_t kDefaultFormat = 36;

  OutlineLabel();
  ~OutlineLabel() override;
  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;

  // Keeps at most 255 bytes of the text.
  void SetText(const char* text, uint32_t format = kDefaultFormat, int32_t x = 0, int32_t y = 0);
  // Colours as 0xAARRGGBB; the alpha byte is not used.
  void SetColors(uint32_t text, uint32_t outline);
  void Redraw();
  const char* text() const { return text_; }
  uint32_t textColour() const { return textColour_; }
  uint32_t outlineColour() const { return outlineColour_; }

 private:
  uint32_t format_ = kDefaultFormat;
  int32_t offsetX_ = 0;
  int32_t offsetY_ = 0;
  char text_[256] = {};
  uint32_t outlineColour_ = 0xFF010101;
  uint32_t textColour_ = 0xFFFFFFFF;
};

}  // namespace tilematch::client
