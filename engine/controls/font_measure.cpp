#include "engine/controls/font_measure.h"

#include "engine/pool/object_pools.h"

namespace engine {

int32_t GetXFontHeight(DWORD font) {
  XFont* f = GetXFont(font);
  return f == nullptr ? 0 : f->GetTextHeight();
}

uint64_t MeasureXFontText(DWORD font, int32_t wrap_width, DWORD flags, const char* text, int32_t count) {
  XFont* f = GetXFont(font);
  if (f == nullptr || text == nullptr || *text == 0) return 0;
  int32_t old = f->SetWrapWidth(wrap_width);
  SIZE size{};
  f->MeasureText(&size, flags, text, count);
  f->SetWrapWidth(old);
  return static_cast<uint32_t>(size.cx) | (static_cast<uint64_t>(static_cast<uint32_t>(size.cy)) << 32);
}

int32_t GetXFontCharX(DWORD font, const char* text, int32_t index, BOOL at_end) {
  XFont* f = GetXFont(font);
  int32_t x = 0;
  if (f != nullptr) f->GetCharX(text, index, at_end, &x);
  return x;
}

BOOL XFontCharFromX(DWORD font, const char* text, int32_t x, int32_t* index, int32_t* after) {
  XFont* f = GetXFont(font);
  return f == nullptr ? 0 : f->CharFromX(text, x, index, after);
}

}  // namespace engine
