/*
 * Draws a scaled, rotated and moved source picture over a destination by working backwards: for
 * each destination pixel, RotateImage computes which source point lands there. Angles and scales
 * become 16.16 fixed point once, so the pixel loop runs on integers alone. Sample then blends the
 * four source pixels around that point, with PixelAt supplying transparency beyond the edges, and
 * Over lays the result on the destination. Destination pixels that receive nothing keep their old
 * value.
 */
#include "engine/bitmap/rotate_image.h"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

constexpr int64_t kOne = 1 << 16;

// Rounds to the nearest 1/65536, so 0.5 becomes 32768 and 1.5 becomes 98304.
int64_t ToFixed(double value) { return static_cast<int64_t>(std::llround(value * static_cast<double>(kOne))); }

// A source pixel, transparent outside the source.
uint32_t PixelAt(const ConstArgbPixels& source, int64_t x, int64_t y) {
  if (x < 0 || y < 0 || x >= source.width || y >= source.height) return 0;
  return source.pixels[y * source.stride + x];
}

// The bilinear sample at (x, y) in 16.16, its colour weighted by alpha.
uint32_t Sample(const ConstArgbPixels& source, int64_t x, int64_t y) {
  // The shift rounds down for negative values too: x = -0.25 (-16384) gives x0 = -1 and fx =
  // 49152, so source column 0 gets weight 0.75 and the transparent column before it 0.25.
  const int64_t x0 = x >> 16;
  const int64_t y0 = y >> 16;
  const uint64_t fx = static_cast<uint64_t>(x & (kOne - 1));
  const uint64_t fy = static_cast<uint64_t>(y & (kOne - 1));
  const uint32_t p[4] = {PixelAt(source, x0, y0), PixelAt(source, x0 + 1, y0), PixelAt(source, x0, y0 + 1),
                         PixelAt(source, x0 + 1, y0 + 1)};
  const uint64_t w[4] = {(kOne - fx) * (kOne - fy), fx * (kOne - fy), (kOne - fx) * fy, fx * fy};  // sum 2^32
  uint64_t a = 0, r = 0, g = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    const uint64_t pa = p[i] >> 24;
    // The sums stay far inside 64 bits: a is at most 255 x 2^32 and each colour sum at most 255 x
    // 255 x 2^32.
    const uint64_t wa = w[i] * pa;
    a += wa;
    r += wa * ((p[i] >> 16) & 0xFF);
    g += wa * ((p[i] >> 8) & 0xFF);
    b += wa * (p[i] & 0xFF);
  }
  if (a == 0) return 0;
  // Half opaque red and half transparent gives a = 255 x 2^31, so alpha is 128, while r / a is
  // still 255. Edges therefore fade without darkening.
  const uint64_t alpha = (a + (1ull << 31)) >> 32;
  if (alpha == 0) return 0;
  // Colour: the alpha-weighted mean of the neighbours.
  const uint64_t half = a / 2;
  return static_cast<uint32_t>(alpha << 24 | ((r + half) / a) << 16 | ((g + half) / a) << 8 | ((b + half) / a));
}

// `top` over `bottom`, both not premultiplied.
uint32_t Over(uint32_t top, uint32_t bottom) {
  const uint32_t ta = top >> 24;
  // These two returns also ensure that `sum` below is not zero when it divides.
  if (ta == 255 || (bottom >> 24) == 0) return top;
  if (ta == 0) return bottom;
  const uint32_t ba = bottom >> 24;
  // With ta = 128 and ba = 255, tw is 32640, bw 32385 and sum 65025. Channels 200 over 100 then
  // give 150, and the alpha comes out as 255.
  const uint32_t bw = ba * (255 - ta);  // bottom's weight x 255
  const uint32_t tw = ta * 255;
  const uint32_t sum = tw + bw;        // out alpha x 255
  uint32_t out = ((sum + 127) / 255) << 24;
  for (int shift = 16; shift >= 0; shift -= 8) {
    const uint32_t c = (((top >> shift) & 0xFF) * tw + ((bottom >> shift) & 0xFF) * bw + sum / 2) / sum;
    out |= c << shift;
  }
  return out;
}

}  // namespace

void RotateImage(const ArgbPixels& destination, const ConstArgbPixels& source, float radians, float scale_x,
                 float scale_y, float move_x, float move_y) {
  if (destination.pixels == nullptr || source.pixels == nullptr) return;
  if (destination.width <= 0 || destination.height <= 0 || source.width <= 0 || source.height <= 0) return;
  // A source scaled to practically nothing is not drawn, which also keeps a zero scale out of the
  // divisions below. A negative scale passes and mirrors the picture.
  if (std::fabs(static_cast<float>(source.width) * scale_x) < 0.0001f ||
      std::fabs(static_cast<float>(source.height) * scale_y) < 0.0001f)
    return;
  // Inverse map: source = S^-1 R^-1 (destination - its centre - move) + the
  // source's centre, centres at half pixels.
  const int64_t cos_a = ToFixed(std::cos(static_cast<double>(radians)));
  const int64_t sin_a = ToFixed(std::sin(static_cast<double>(radians)));
  const int64_t inv_x = ToFixed(1.0 / static_cast<double>(scale_x));
  const int64_t inv_y = ToFixed(1.0 / static_cast<double>(scale_y));
  const int64_t dst_cx = ToFixed((destination.width - 1) * 0.5 + static_cast<double>(move_x));
  const int64_t dst_cy = ToFixed((destination.height - 1) * 0.5 + static_cast<double>(move_y));
  const int64_t src_cx = ToFixed((source.width - 1) * 0.5);
  const int64_t src_cy = ToFixed((source.height - 1) * 0.5);
  // Points on or beyond these limits would have only transparent neighbours. Between them an edge
  // pixel can still contribute: at width 4, x = 3.5 blends column 3 with the transparent column 4.
  const int64_t low_x = -kOne, high_x = static_cast<int64_t>(source.width) * kOne;
  const int64_t low_y = -kOne, high_y = static_cast<int64_t>(source.height) * kOne;
  for (int32_t dy = 0; dy < destination.height; ++dy) {
    const int64_t py = static_cast<int64_t>(dy) * kOne - dst_cy;
    uint32_t* row = destination.pixels + static_cast<int64_t>(dy) * destination.stride;
    for (int32_t dx = 0; dx < destination.width; ++dx) {
      const int64_t px = static_cast<int64_t>(dx) * kOne - dst_cx;
      // The rotation's inverse, then the scale's (products in 32.32).
      const int64_t rx = (cos_a * px + sin_a * py) >> 16;
      // At 90 degrees cos_a is 0 and sin_a 65536, so rx = py and ry = -px.
      const int64_t ry = (cos_a * py - sin_a * px) >> 16;
      const int64_t sx = ((rx * inv_x) >> 16) + src_cx;
      const int64_t sy = ((ry * inv_y) >> 16) + src_cy;
      if (sx <= low_x || sy <= low_y || sx >= high_x || sy >= high_y) continue;
      const uint32_t sample = Sample(source, sx, sy);
      // The test matters for transparent destination pixels too: Over would return the zero sample
      // there and wipe their colour bits.
      if (sample != 0) row[dx] = Over(sample, row[dx]);
    }
  }
}

}  // namespace engine
