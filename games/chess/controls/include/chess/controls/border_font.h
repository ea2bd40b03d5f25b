// One line of text with a one-pixel outline, drawn with GDI on the paint
// control's canvas, for labels that stay readable on any background. The
// canvas is cleared to the key colour 0xFF010101, which is transparent
// afterwards: text or outline of exactly that colour does not show.
#pragma once

#include "chess/engine/base_controls.h"
#include "platform/gdi/owned.h"

#include <cstdint>
#include <string>

namespace chess::controls {

using ::chess::engine::EngineTypeInfo;

class uiBorderFontDraw : public ::chess::engine::uiPaintCtrl {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr uint32_t kKeyColour = 0xFF010101u;
  static constexpr size_t kMaxTextBytes = 255;
  static constexpr uint32_t kDefaultFormat = 36;  // DT_VCENTER | DT_SINGLELINE
  // "宋体" 12.
  uiBorderFontDraw();
  const EngineTypeInfo* GetTypeInfo() const override;

  // At most 255 bytes of the text (never half a double-byte character), the
  // DrawText format and the text's offset inside the control; redrawn.
  BOOL SetText(const char* text, uint32_t format, int32_t x, int32_t y);
  BOOL SetColors(uint32_t text_colour, uint32_t outline_colour);
  // The control takes the font and deletes the one it held.
  void SetFont(HFONT font);
  const std::string& GetText() const { return text_; }
  uint32_t GetTextColor() const { return textColour_; }
  uint32_t GetOutlineColor() const { return outlineColour_; }
  HFONT GetFont() const { return static_cast<HFONT>(font_.get()); }

  // The canvas follows the size; redrawn.
  void OnSize(int32_t width, int32_t height) override;

 private:
  BOOL Redraw();

  uint32_t format_ = kDefaultFormat;
  int32_t offsetX_ = 0;
  int32_t offsetY_ = 0;
  std::string text_;
  uint32_t outlineColour_ = kKeyColour;
  uint32_t textColour_ = 0xFFFFFFFFu;
  platform::gdi::OwnedObject font_;
};

// A GDI font of the face (at most 31 bytes) and height, weight 400, the
// default character set, pitch and family 16.
HFONT CreateLabelFont(const char* face, int32_t height);

}  // namespace chess::controls
