// The engine's RGB and HSL conversions, all values 8-bit.
#pragma once

#include <cstdint>

namespace engine {

// Integer arithmetic on a scale of 255; a grey has hue 170 and saturation 0.
void RgbToHsl(uint8_t r, uint8_t g, uint8_t b, uint8_t* hue, uint8_t* saturation, uint8_t* lightness);
// Floating point; outputs truncated towards zero.
void HslToRgb(uint8_t hue, uint8_t saturation, uint8_t lightness, uint8_t* r, uint8_t* g, uint8_t* b);
// One component of a hue given in degrees.
float HueToRgb(float m1, float m2, float hue);

}  // namespace engine
