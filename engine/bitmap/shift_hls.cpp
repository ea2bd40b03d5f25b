/*
 * Writes a copy of one bitmap into another with its alpha, hue, lightness and saturation shifted
 * by fixed amounts. Only the area common to both sizes, counted from the first row and column, is
 * written; the rest of the target stays as it was.
 */
#include "engine/bitmap/shift_hls.h"

#include "engine/bitmap/bitmap.h"
#include "engine/pool/colour.h"

#include <algorithm>

namespace engine {

namespace {

uint8_t ClampByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

void ShiftBitmapHls(Bitmap* target, const Bitmap* templ, int alpha, int hue, int lightness, int saturation) {
  if (!target || !templ || !templ->GetPixels() || !target->GetPixels()) return;
  if (!target->OwnPixels()) return;  // a picture shared with other libraries stays as it is for them
  const int32_t width = std::min(templ->GetWidth(), target->GetWidth());
  const int32_t height = std::min(templ->GetHeight(), target->GetHeight());
  // With no colour shift the RGB bits are copied untouched, which avoids the rounding of a trip
  // through 8-bit HSL.
  const bool recolour = hue != 0 || lightness != 0 || saturation != 0;
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* from = templ->Row(y);
    uint32_t* to = target->Row(y);
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t pixel = from[x];
      // Alpha saturates: 200 + 100 gives 255 and 40 - 100 gives 0. The three HSL sums below are
      // clamped likewise.
      const uint8_t a = ClampByte(static_cast<int>(pixel >> 24) + alpha);
      uint32_t rgb = pixel & 0x00FFFFFFu;
      if (recolour) {
        uint8_t h = 0, s = 0, l = 0;
        RgbToHsl(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel), &h,
                 &s, &l);
        uint8_t r = 0, g = 0, b = 0;
        HslToRgb(ClampByte(h + hue), ClampByte(s + saturation), ClampByte(l + lightness), &r, &g, &b);
        rgb = static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
      }
      to[x] = static_cast<uint32_t>(a) << 24 | rgb;
    }
  }
}

}  // namespace engine
