// The one-font label and the line breaker of the client's text views.
#include "base/system.h"
#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/font/xfont.h"
#include "tilematch/engine/surface/surface.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace tilematch::engine {

namespace sys = ::engine::sys;

const TypeInfo uiTextCtrl::kTypeInfo = {"uiTextCtrl", sizeof(uiTextCtrl), &GUI::kTypeInfo};
const TypeInfo* uiTextCtrl::GetTypeInfo() { return &kTypeInfo; }

// Null counts as empty text. The result is the length in bytes, not characters.
int32_t uiTextCtrl::SetText(const char* text) {
  if (text == nullptr)
    text_.clear();
  else
    text_ = text;
  Measure(autoSize_);
  return static_cast<int32_t>(text_.size());
}

int32_t uiTextCtrl::SetTextFormat(const char* format, ...) {
  char buffer[8192] = {};
  va_list args;
  va_start(args, format);
  // Output beyond 8191 bytes is cut off, and the buffer stays terminated.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return SetText(buffer);
}

void uiTextCtrl::Measure(BOOL autoSize) {
  autoSize_ = autoSize;
  // Empty text skips the measuring, so the last measured size and the control's own size stay as
  // they were.
  if (!text_.empty()) {
    if (font_ == nullptr) {
      ISurface* surface = GetShellSurface();
      if (surface != nullptr) font_ = surface->GetDefaultFont();
    }
    uint64_t size = MeasureXFontText(font_, text_.c_str());
    // MeasureXFontText packs the width into the low 32 bits and the height into the high ones.
    textWidth_ = static_cast<int32_t>(size & 0xFFFFFFFFu);
    textHeight_ = static_cast<int32_t>(size >> 32);
    InvalidateAndRedraw(nullptr, FALSE);
    if (autoSize_) SetSize(textWidth_, textHeight_);
  }
  InvalidateAndRedraw(nullptr, FALSE);
}

XFont* uiTextCtrl::SetFont(XFont* font) {
  // The previous font is returned, not released; the new one is measured at once because alignment
  // depends on the text size.
  XFont* previous = std::exchange(font_, font);
  Measure(autoSize_);
  return previous;
}

uint32_t uiTextCtrl::SetTextColor(uint32_t colour) {
  colour_ = colour;
  InvalidateAndRedraw(nullptr, FALSE);
  return colour_;
}

BOOL uiTextCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  ISurface* surface = GetShellSurface();
  if (text_.empty() || surface == nullptr) return TRUE;
  RECT r = {x, y, x + width, y + height}, limit;
  if (!InvalidateRect(&r, &limit, FALSE)) return TRUE;
  // 0 centres, 1 aligns to the far edge, any other value to the near edge. With x 10, width 100
  // and text 40 wide, the text starts at 40, 70 or 10. Wider text starts outside the box, and
  // limit is passed as the clip.
  int32_t tx = hAlign_ == 0 ? x + (width - textWidth_) / 2 : hAlign_ == 1 ? x + width - textWidth_ : x;
  int32_t ty = vAlign_ == 0 ? y + (height - textHeight_) / 2 : vAlign_ == 1 ? y + height - textHeight_ : y;
  XFont* previous = surface->SelectFont(font_);
  surface->DrawText(&limit, tx, ty, 0, 0, colour_, text_.c_str());
  surface->SelectFont(previous);
  return TRUE;
}

// Copies the text with added line breaks and returns the number of lines, 1 for empty or null
// text. The destination's size is not passed in, so the caller must leave room for the added
// breaks and the terminator.
int32_t WrapText(char* destination, const char* source, int32_t maxBytes) {
  int32_t breaks = 0, line = 0;
  char* out = destination;
  const auto* in = reinterpret_cast<const unsigned char*>(source != nullptr ? source : "");
  while (*in != 0) {
    unsigned char c = *in;
    if (c == '\r' || c == '\n') {
      *out++ = '\n';
      ++breaks;
      line = 0;
      ++in;
      continue;
    }
    if (c < 32) {
      ++in;
      continue;
    }
    if (sys::IsLeadByte(c)) {
      // A double-byte character is never split over two lines and may fill the line exactly.
      if (line + 2 > maxBytes) {
        *out++ = '\n';
        ++breaks;
        line = 0;
      }
      *out++ = static_cast<char>(c);
      *out++ = static_cast<char>(in[1]);
      line += 2;
      // The text ended in a lone lead byte; stepping by 2 would pass the terminator.
      if (in[1] == 0) break;
      in += 2;
      continue;
    }
    // Single bytes break one earlier than pairs: with maxBytes 10, a line of single bytes holds 9.
    if (line + 1 >= maxBytes) {
      *out++ = '\n';
      ++breaks;
      line = 0;
    }
    *out++ = static_cast<char>(c);
    ++line;
    ++in;
  }
  *out = 0;
  return breaks + 1;
}

}  // namespace tilematch::engine
