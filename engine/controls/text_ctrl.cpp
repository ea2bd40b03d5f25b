#include "engine/controls/text_ctrl.h"

#include "controls/paint_area.h"
#include "engine/controls/font_measure.h"
#include "engine/font/xfont.h"
#include "engine/surface/surface.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

const EngineTypeInfo uiTextCtrl::kTypeInfo = {"uiTextCtrl", sizeof(uiTextCtrl), &GUI::kTypeInfo};

uiTextCtrl::uiTextCtrl() : record_(std::make_unique<TextRecord>()) {}

uiTextCtrl::~uiTextCtrl() = default;

const EngineTypeInfo* uiTextCtrl::GetTypeInfo() const { return &kTypeInfo; }

void uiTextCtrl::Measure() {
  TextRecord& r = *record_;
  uint64_t size = MeasureXFontText(r.font, LineWidth(GetWidth()), TextFlags(), r.text.data(), r.text.charCount());
  r.textWidth = MeasuredWidth(size);
  r.textHeight = MeasuredHeight(size);
  if (r.autoSize) SetSize(r.textWidth, r.textHeight);
}

int32_t uiTextCtrl::LineWidth(int32_t width) const {
  return record_->wrapAtControlWidth || record_->singleLine ? width : record_->wrapWidth;
}

DWORD uiTextCtrl::TextFlags() const { return record_->singleLine ? kTextSingleLine : 0; }

int32_t uiTextCtrl::SetText(const char* text, int32_t length) {
  Invalidate(nullptr, FALSE);
  record_->text.Clear();
  if (text == nullptr || *text == 0) return 0;
  int32_t count = record_->text.InsertText(0, text, length);
  SetFont(record_->font);
  return count;
}

void uiTextCtrl::ClearText() {
  Invalidate(nullptr, FALSE);
  record_->text.Clear();
}

int32_t uiTextCtrl::SetTextFormat(const char* format, ...) {
  if (format == nullptr) return SetText(nullptr, 0);
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  TextBuffer& scratch = record_->scratch;
  scratch.Clear();
  char* room = length < 0 ? nullptr : scratch.Reserve(static_cast<uint32_t>(length) + 1);
  if (room == nullptr) {
    va_end(args);
    return 0;
  }
  std::vsnprintf(room, static_cast<size_t>(length) + 1, format, args);
  va_end(args);
  scratch.Recount();
  return SetText(scratch.data(), 0);
}

uint32_t uiTextCtrl::SetTextColor(uint32_t color) {
  Invalidate(nullptr, FALSE);
  uint32_t old = record_->color;
  record_->color = color;
  return old;
}

void uiTextCtrl::SetAlign(int32_t horizontal, int32_t vertical) {
  Invalidate(nullptr, FALSE);
  auto sign = [](int32_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
  record_->alignH = sign(horizontal);
  record_->alignV = sign(vertical);
}

void uiTextCtrl::SetAutoSize(BOOL on) {
  record_->autoSize = on ? 1 : 0;
  Measure();
}

DWORD uiTextCtrl::SetFont(DWORD font) {
  Invalidate(nullptr, FALSE);
  if (font == 0) {
    ISurface* surface = GetShellSurface();
    font = surface != nullptr ? surface->GetDefaultFont() : 0;
  }
  DWORD old = record_->font;
  record_->font = font;
  Measure();
  return old;
}

int32_t uiTextCtrl::SetWrapWidth(int32_t width) {
  int32_t old = record_->wrapWidth;
  record_->wrapWidth = width;
  SetFont(record_->font);
  return old;
}

int32_t uiTextCtrl::SetWrapAtControlWidth(int32_t flag) {
  int32_t old = record_->wrapAtControlWidth;
  record_->wrapAtControlWidth = flag;
  SetFont(record_->font);
  return old;
}

int32_t uiTextCtrl::SetSingleLine(int32_t flag) {
  int32_t old = record_->singleLine;
  record_->singleLine = flag;
  SetFont(record_->font);
  return old;
}

BOOL uiTextCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  GUI::OnPaint(x, y, width, height);
  ISurface* surface = GetShellSurface();
  RECT clip;
  if (!controls::VisiblePart(surface, x, y, width, height, &clip)) return TRUE;
  TextRecord& r = *record_;
  if (r.font == 0) SetFont(0);
  DWORD old_font = surface->SelectFont(r.font);
  auto place = [](int32_t align, int32_t at, int32_t room, int32_t size) {
    return align == 0 ? at + (room - size) / 2 : (align > 0 ? at + room - size : at);
  };
  surface->DrawText(&clip, place(r.alignH, x, width, r.textWidth), place(r.alignV, y, height, r.textHeight),
                    LineWidth(width), TextFlags(), r.color, r.secondColor, r.text.data(), r.text.charCount());
  surface->SelectFont(old_font);
  return TRUE;
}

}  // namespace engine
