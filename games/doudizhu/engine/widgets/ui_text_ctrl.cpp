#include "doudizhu/engine/base/bounded_format.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "doudizhu/engine/widgets/widgets.h"
#include "platform/kernel/codepage.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace doudizhu::engine {

const EngineTypeInfo uiTextCtrl::kTypeInfo{"uiTextCtrl", 84, &GUI::kTypeInfo};
const EngineTypeInfo uiRichCtrl::kTypeInfo{"uiRichCtrl", 8, &GUI::kTypeInfo};

const EngineTypeInfo* uiTextCtrl::GetTypeInfo() const { return &kTypeInfo; }
const EngineTypeInfo* uiRichCtrl::GetTypeInfo() const { return &kTypeInfo; }

POINT AlignTextOrigin(int32_t align, int32_t x, int32_t y, int32_t width, int32_t height, SIZE text) {
  if (align < kAlignLeftTop || align > kAlignRightBottom) align = kAlignCentre;
  const int32_t column = align / 3, row = align % 3;
  if (row == 1) y += (height - text.cy) / 2;
  if (row == 2) y += height - text.cy;
  if (column == 1) x += (width - text.cx) / 2;
  if (column == 2) x += width - text.cx;
  return POINT{x, y};
}

void uiTextCtrl::SetText(const char* text, int resize) {
  if (text != nullptr) {
    text_ = text;
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    wide_text_.assign(static_cast<size_t>(std::max(length, 1)), 0);
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, wide_text_.data(), length);
    wide_text_.resize(wide_text_.size() - 1);  // the terminator
  } else {
    text_.clear();
    wide_text_.clear();
  }
  Remeasure(resize);
}

void uiTextCtrl::SetTextFormat(int resize, const char* format, ...) {
  char buffer[kFormatSize];
  va_list arguments;
  va_start(arguments, format);
  FormatBoundedV(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  SetText(buffer, resize);
}

void uiTextCtrl::Remeasure(int resize) {
  if (!text_.empty()) {
    GlyphFont* previous = SelectFont(font_);
    SIZE size = MeasureText(text_.c_str());
    SelectFont(previous);
    text_width_ = size.cx;
    text_height_ = size.cy;
    SetAlign(align_);
    if (resize != 0) SetSize(text_width_, text_height_, 0);
  }
  Refresh();
}

GlyphFont* uiTextCtrl::SetFont(GlyphFont* font, int resize) {
  GlyphFont* previous = font_;
  font_ = font;
  Remeasure(resize);
  return previous;
}

int32_t uiTextCtrl::SetAlign(int32_t align) {
  int32_t previous = align_;
  align_ = align;
  Refresh();
  return previous;
}

void uiTextCtrl::SetTextColor(uint32_t colour) {
  colour_ = colour;
  Refresh();
}

bool TrackVisibleRect(GUI* element, int32_t x, int32_t y, int32_t width, int32_t height, RECT* visible) {
  *visible = RECT{x, y, x + width, y + height};
  RECT clip;
  GetClipRect(&clip);
  if (clip.right > clip.left && clip.bottom > clip.top) {
    *visible = RECT{std::max(visible->left, clip.left), std::max(visible->top, clip.top),
                    std::min(visible->right, clip.right), std::min(visible->bottom, clip.bottom)};
    if (visible->right <= visible->left || visible->bottom <= visible->top) return false;
  }
  RECT& drawn = element->GetProperties()->drawnRect;
  if (std::memcmp(visible, &drawn, sizeof(RECT)) != 0) {
    AddDirtyRect(&drawn);
    AddDirtyRect(visible);
    drawn = *visible;
  }
  return true;
}

int uiTextCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (text_.empty()) return 0;
  RECT visible;
  if (!TrackVisibleRect(this, x, y, width, height, &visible)) return 0;
  POINT origin = AlignTextOrigin(align_, x, y, width, height, SIZE{text_width_, text_height_});
  GlyphFont* previous = SelectFont(font_);
  DrawText(&visible, origin.x, origin.y, colour_, text_.c_str());
  SelectFont(previous);
  return 0;
}

}  // namespace doudizhu::engine
