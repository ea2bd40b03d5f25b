/*
 * Converts colours between RGB and HSL with every component in a byte, the hue circle being spread
 * over 0 to 255 with red at 0, green at 85 and blue at 170. RgbToHsl rounds in integers while
 * HslToRgb computes in floats and truncates, so a round trip need not return the same bytes.
 */
#include "engine/pool/colour.h"

#include <algorithm>

namespace engine {

void RgbToHsl(uint8_t r, uint8_t g, uint8_t b, uint8_t* hue, uint8_t* saturation, uint8_t* lightness) {
  int max = std::max({r, g, b}), min = std::min({r, g, b});
  int l = ((max + min) * 255 + 255) / 510;
  // Greys have no hue and keep these values.
  int h = 170, s = 0;
  if (max != min) {
    int range = max - min;
    // Neither form can be zero here, because max and min differ.
    int d = l <= 127 ? max + min : 510 - max - min;
    s = (range * 255 + d / 2) / d;
    auto distance = [max, range](int x) { return ((max - x) * 42 + range / 2) / range; };
    int dr = distance(r), dg = distance(g), db = distance(b);
    if (r == max)
      h = db - dg;
    else if (g == max)
      h = 85 + dr - db;
    else
      h = 170 + dg - dr;
    // For (255, 0, 128), dg is 42 and db is 21, so h is -21 and wraps to 234.
    if (h < 0) h += 255;
    if (h > 255) h -= 255;
  }
  if (hue) *hue = static_cast<uint8_t>(h);
  if (saturation) *saturation = static_cast<uint8_t>(s);
  if (lightness) *lightness = static_cast<uint8_t>(l);
}

float HueToRgb(float m1, float m2, float hue) {
  // One turn of correction is enough for HslToRgb, whose hues run from -120 to 480 degrees.
  if (hue > 360.0f) hue -= 360.0f;
  if (hue < 0.0f) hue += 360.0f;
  if (hue < 60.0f) return m1 + (m2 - m1) * hue * 0.016666668f;
  if (hue < 180.0f) return m2;
  if (hue < 240.0f) return m1 + (m2 - m1) * (240.0f - hue) * 0.016666668f;
  return m1;
}

void HslToRgb(uint8_t hue, uint8_t saturation, uint8_t lightness, uint8_t* r, uint8_t* g, uint8_t* b) {
  float s = saturation / 255.0f, l = lightness / 255.0f;
  uint8_t red, green, blue;
  if (s == 0.0f) {
    red = green = blue = static_cast<uint8_t>(static_cast<int>(l * 255.0f));
  } else {
    float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    float m1 = 2.0f * l - m2;
    float h = hue * 1.4117647f;
    red = static_cast<uint8_t>(static_cast<int>(HueToRgb(m1, m2, h + 120.0f) * 255.0f));
    green = static_cast<uint8_t>(static_cast<int>(HueToRgb(m1, m2, h) * 255.0f));
    blue = static_cast<uint8_t>(static_cast<int>(HueToRgb(m1, m2, h - 120.0f) * 255.0f));
  }
  if (r) *r = red;
  if (g) *g = green;
  if (b) *b = blue;
}

}  // namespace engine
