// Rotation and scaling of 32-bit ARGB pixel buffers (0xAARRGGBB, not
// premultiplied), sampled bilinearly in 16.16 fixed point.
#pragma once

#include <cstdint>

namespace engine {

struct ArgbPixels {
  uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;  // row length in pixels
};

struct ConstArgbPixels {
  const uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
};

// Draws `source` into `destination`, turned by `radians` (clockwise on the
// screen, rows running down) and scaled by `scale_x`, `scale_y` about both
// images' centres, the destination's centre moved by (move_x, move_y). Each
// destination pixel whose source point lies inside the source or its
// one-pixel border is the bilinear sample of the four neighbouring source
// pixels (outside ones transparent), blended over the destination with its
// own alpha. Nothing when |source width x scale_x| or |source height x
// scale_y| is below 0.0001, or a buffer is empty.
void RotateImage(const ArgbPixels& destination, const ConstArgbPixels& source, float radians, float scale_x,
                 float scale_y, float move_x, float move_y);

}  // namespace engine
