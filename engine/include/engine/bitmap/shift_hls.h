// Recolouring of a template image into a target image in hue, lightness and
// saturation.
#pragma once

#include <cstdint>

namespace engine {

class Bitmap;

// Every pixel of the template, converted to 8-bit hue, saturation and
// lightness (RgbToHsl), gets the offsets added, each sum clamped to 0..255
// (the hue too: it is clamped, not wrapped), and is written back through
// HslToRgb to the same pixel of the target; the alpha offset is added to
// the pixel's alpha and clamped. With zero hue, lightness and saturation
// offsets the colour is copied as it is. Only the area both images cover is
// written; nothing happens for an empty template.
void ShiftBitmapHls(Bitmap* target, const Bitmap* templ, int alpha, int hue, int lightness, int saturation);

}  // namespace engine
