// The static text of this generation.
#include "chess/engine/text_ctrl.h"

#include "chess/engine/surface.h"
#include "engine/controls/font_measure.h"
#include "engine/font/xfont.h"
#include "platform/gdi/wingdi.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace chess::engine {

const EngineTypeInfo uiTextCtrl::kTypeInfo = {"uiTextCtrl", sizeof(uiTextCtrl), &GUI::kTypeInfo};

namespace {

// Keeps only the sign of an alignment, so 7 is stored as 1, -3 as -1 and 0 stays 0.
int32_t ClampAlign(int32_t value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// Where a text of `size` pixels starts in `room` pixels by alignment.
int32_t AlignOffset(int32_t align, int32_t room, int32_t size) {
  // With room 100 and size 30 the offsets are 35 for 0, 70 for a positive value and 0 for a
  // negative one. A text larger than its room starts before the edge unless it is aligned to the
  // near side: room 20 and size 30 give -5 or -10, and the clip in OnPaint bounds the drawing.
  return align == 0 ? (room - size) / 2 : align > 0 ? room - size : 0;
}

// The glyph font's flags for the text's: an end ellipsis cuts the text at
// the line limit in one line ending in "...".
DWORD FontFlags(DWORD flags) { return (flags & DT_END_ELLIPSIS) != 0 ? ::engine::kTextSingleLine : 0; }

}  // namespace

uiTextCtrl::uiTextCtrl() : record_(std::make_unique<TextRecord>()) {}
uiTextCtrl::~uiTextCtrl() = default;
const EngineTypeInfo* uiTextCtrl::GetTypeInfo() const { return &kTypeInfo; }

// The control's own font wins. Font 0 stands for the surface's default, which is looked up at each
// call because a control without a surface has none to ask and gets 0.
DWORD uiTextCtrl::FontInUse() const {
  if (record_->font != 0) return record_->font;
  ISurface* surface = GetShellSurface();
  return surface != nullptr ? surface->GetDefaultFont() : 0;
}

// One call returns both dimensions in a 64-bit value that the two helpers take apart. Wrap width
// and flags must be the ones OnPaint hands to DrawText, or the aligned position would belong to
// another layout.
void uiTextCtrl::Measure(DWORD font) {
  TextRecord& r = *record_;
  const uint64_t size = ::engine::MeasureXFontText(font, r.wrapWidth, FontFlags(r.flags), r.text.data(), 0);
  r.textWidth = ::engine::MeasuredWidth(size);
  r.textHeight = ::engine::MeasuredHeight(size);
}

// Measuring comes first because the automatic size is taken from its result. If either side
// measures 0, the control keeps the size it had.
void uiTextCtrl::Changed() {
  Measure(FontInUse());
  TextRecord& r = *record_;
  if (r.autoSize && r.textWidth > 0 && r.textHeight > 0) SetSize(r.textWidth, r.textHeight);
  Invalidate(nullptr, FALSE);
}

// Null and "" both leave the text empty, and still run Changed so that the old text is measured
// away and repainted.
void uiTextCtrl::SetText(const char* text) {
  record_->text.Clear();
  if (text != nullptr && text[0] != '\0') record_->text.InsertText(-1, text, 0);
  Changed();
}

void uiTextCtrl::SetTextFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up `args`, so the second pass needs a copy made before it.
  va_copy(again, args);
  const int needed = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // Three characters need four bytes with the terminator. A failed or empty format leaves a single
  // '\0', so the text is cleared.
  std::vector<char> buffer(needed > 0 ? static_cast<size_t>(needed) + 1 : 1, '\0');
  if (needed > 0) std::vsnprintf(buffer.data(), buffer.size(), format, again);
  va_end(again);
  SetText(buffer.data());
}

DWORD uiTextCtrl::SetFont(DWORD font) { return Change(record_->font, font); }

void uiTextCtrl::SetAlign(int32_t horizontal, int32_t vertical) {
  record_->alignX = ClampAlign(horizontal);
  record_->alignY = ClampAlign(vertical);
  Changed();
}

int32_t uiTextCtrl::SetLineLimit(int32_t limit) { return Change(record_->wrapWidth, limit); }

uint32_t uiTextCtrl::SetTextColor(uint32_t color) { return Change(record_->color, color); }

uint32_t uiTextCtrl::SetSecondColor(uint32_t color) { return Change(record_->color2, color); }

DWORD uiTextCtrl::SetFlags(DWORD flags) { return Change(record_->flags, flags); }

BOOL uiTextCtrl::SetAutoSize(BOOL on) { return Change(record_->autoSize, on); }

BOOL uiTextCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  GUI::OnPaint(x, y, width, height);
  ISurface* surface = GetShellSurface();
  TextRecord& r = *record_;
  if (surface == nullptr || r.text.charCount() == 0) return TRUE;
  const DWORD font = FontInUse();
  // A width of 0 can remain from a measure made before there was a surface to supply the default
  // font, so it is repeated here, before the offsets below use it.
  if (r.textWidth == 0) Measure(font);
  RECT clip = {x, y, x + width, y + height};
  DWORD previous = surface->SelectFont(font);
  surface->DrawText(&clip, x + AlignOffset(r.alignX, width, r.textWidth), y + AlignOffset(r.alignY, height, r.textHeight),
                    r.wrapWidth, FontFlags(r.flags), r.color, r.color2, r.text.data(), 0);
  // The selected font is state of the surface, so the one found there is put back for whoever
  // draws next.
  surface->SelectFont(previous);
  return TRUE;
}

}  // namespace chess::engine
