// A static text drawn with a glyph font, aligned inside the element and
// optionally sizing the element to the text.
#pragma once

#include "engine/controls/text_buffer.h"
#include "engine/gui/gui.h"

#include <memory>

namespace engine {

struct TextRecord {
  TextBuffer scratch;  // formatting room of SetTextFormat
  TextBuffer text;
  DWORD font = 0;  // 0: not chosen yet (the surface's default at first use)
  uint32_t color = 0xFFFFFFFFu;
  uint32_t secondColor = 0;  // the text drawing's second colour
  int32_t wrapWidth = 0;     // 0: no wrapping
  int32_t wrapAtControlWidth = 0;  // nonzero: lines as wide as the control
  int32_t singleLine = 0;  // nonzero: one line as wide as the control, cut with "..."
  int32_t alignH = -1;       // -1 left, 0 centre, 1 right
  int32_t alignV = -1;       // -1 top, 0 centre, 1 bottom
  int32_t autoSize = 1;
  int32_t textWidth = 0;
  int32_t textHeight = 0;
};

class uiTextCtrl : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;

  uiTextCtrl();
  ~uiTextCtrl() override;

  const EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;

  // The first `length` characters (0 = all); a null or empty text clears
  // the content without measuring. Returns the characters set.
  int32_t SetText(const char* text, int32_t length);
  void ClearText();
  // printf-style; returns the characters set.
  int32_t SetTextFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  uint32_t SetTextColor(uint32_t color);
  // Negative: left / top, 0: centre, positive: right / bottom.
  void SetAlign(int32_t horizontal, int32_t vertical);
  void SetAutoSize(BOOL on);
  // 0: the shell surface's default font. Measures again (and resizes with
  // auto-size). Returns the previous font.
  DWORD SetFont(DWORD font);
  int32_t SetWrapWidth(int32_t width);
  // With a nonzero flag the text is measured and drawn in lines as wide as
  // the control instead of the wrap width. Applies the font again; returns
  // the previous flag.
  int32_t SetWrapAtControlWidth(int32_t flag);
  // With a nonzero flag the text is measured and drawn in one line as wide
  // as the control; a longer text ends in "..." (text flag 0x10). Returns
  // the previous flag.
  int32_t SetSingleLine(int32_t flag);

  const char* GetText() const { return record_->text.data(); }
  DWORD GetFont() const { return record_->font; }
  int32_t GetTextWidth() const { return record_->textWidth; }
  int32_t GetTextHeight() const { return record_->textHeight; }
  TextRecord* record() const { return record_.get(); }

 private:
  // Measures the text; with auto-size the element takes that size.
  void Measure();
  // The line width of measuring and drawing for a control `width` wide.
  int32_t LineWidth(int32_t width) const;
  // The text flags of measuring and drawing.
  DWORD TextFlags() const;

  std::unique_ptr<TextRecord> record_;
};

}  // namespace engine
