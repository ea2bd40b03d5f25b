// Scalar pixel rules of the blend kernels: the reference every other build
// of the kernels must match bit for bit.
#pragma once

#include "engine/bitmap/blend_kernels.h"

#include <algorithm>
#include <cstdint>

namespace engine::blend {

namespace detail {

constexpr uint32_t Alpha(uint32_t p) { return p >> 24; }
constexpr uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// (c x e + d x (255 - e)) >> 8 per colour channel, destination alpha kept.
inline uint32_t Mix(uint32_t color, uint32_t dst, uint32_t e) {
  uint32_t out = dst & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8)
    out |= ((Channel(color, shift) * e + Channel(dst, shift) * (255 - e)) >> 8) << shift;
  return out;
}

inline uint32_t AddScaled(uint32_t color, uint32_t dst, uint32_t e) {
  uint32_t out = dst & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8)
    out |= std::min<uint32_t>(255, Channel(dst, shift) + ((Channel(color, shift) * e) >> 8)) << shift;
  return out;
}

inline uint32_t SubScaled(uint32_t color, uint32_t dst, uint32_t e) {
  uint32_t out = dst & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t d = Channel(dst, shift), t = (Channel(color, shift) * e) >> 8;
    out |= (d > t ? d - t : 0) << shift;
  }
  return out;
}

inline uint32_t Grey(uint32_t p) { return ((Channel(p, 0) + Channel(p, 8) + Channel(p, 16)) * 85) >> 8; }

}  // namespace detail

using detail::Alpha;

// How the effective alpha of a source alpha A under an opacity O is rounded:
// the core's (O x (A + 1)) >> 8, or the older generation's (A x O) >> 8. Under
// either a blend becomes a copy only where A and O are both 255.
struct RoundedAlpha {
  static constexpr uint32_t Of(uint32_t a, uint32_t o) { return EffectiveAlpha(a, o); }
};
struct TruncatedAlpha {
  static constexpr uint32_t Of(uint32_t a, uint32_t o) { return (a * o) >> 8; }
};

inline uint32_t AlphaBlendPixel(uint32_t d, uint32_t s, uint32_t) {
  uint32_t a = Alpha(s);
  if (a == 0) return d;
  if (a == 255) return s;
  return detail::Mix(s, d, a);
}

template <class R>
inline uint32_t AlphaBlendOpacityPixel(uint32_t d, uint32_t s, uint32_t arg) {
  uint32_t a = Alpha(s), o = arg & 0xFF;
  if (a == 0) return d;
  if (a == 255 && o == 255) return s;
  return detail::Mix(s, d, R::Of(a, o));
}

template <class R>
inline uint32_t TintBlendPixel(uint32_t d, uint32_t s, uint32_t color) {
  uint32_t a = Alpha(s), o = Alpha(color);
  if (a == 0) return d;
  if (a == 255 && o == 255) return (color & 0x00FFFFFFu) | (a << 24);
  return detail::Mix(color, d, R::Of(a, o));
}

template <class R>
inline uint32_t AddBlendPixel(uint32_t d, uint32_t s, uint32_t arg) {
  uint32_t a = Alpha(s);
  if (a == 0) return d;
  return detail::AddScaled(s, d, R::Of(a, arg & 0xFF));
}

template <class R>
inline uint32_t AddTintPixel(uint32_t d, uint32_t s, uint32_t color) {
  uint32_t a = Alpha(s);
  if (a == 0) return d;
  return detail::AddScaled(color, d, R::Of(a, Alpha(color)));
}

template <class R>
inline uint32_t SubBlendPixel(uint32_t d, uint32_t s, uint32_t arg) {
  uint32_t a = Alpha(s);
  if (a == 0) return d;
  return detail::SubScaled(s, d, R::Of(a, arg & 0xFF));
}

template <class R>
inline uint32_t SubTintPixel(uint32_t d, uint32_t s, uint32_t color) {
  uint32_t a = Alpha(s);
  if (a == 0) return d;
  return detail::SubScaled(color, d, R::Of(a, Alpha(color)));
}

template <class R>
inline uint32_t GreyBlendPixel(uint32_t d, uint32_t s, uint32_t arg) {
  uint32_t a = Alpha(s), o = arg & 0xFF;
  if (a == 0) return d;
  uint32_t y = detail::Grey(s);
  uint32_t grey = (a << 24) | (y << 16) | (y << 8) | y;
  if (a == 255 && o == 255) return grey;
  return detail::Mix(grey, d, R::Of(a, o));
}

inline uint32_t PremultiplyCopyPixel(uint32_t, uint32_t s, uint32_t) {
  uint32_t a = Alpha(s);
  if (a == 0) return 0;
  if (a == 255) return s;
  uint32_t out = a << 24;
  for (int shift = 0; shift < 24; shift += 8) out |= ((detail::Channel(s, shift) * a) >> 8) << shift;
  return out;
}

inline uint32_t PremultiplyCopyOpacityPixel(uint32_t, uint32_t s, uint32_t arg) {
  uint32_t a = Alpha(s), o = arg & 0xFF;
  if (a == 0) return 0;
  if (a == 255 && o == 255) return s;
  uint32_t out = ((a * o) >> 8) << 24;
  for (int shift = 0; shift < 24; shift += 8) out |= ((((detail::Channel(s, shift) * a) >> 8) * o) >> 8) << shift;
  return out;
}

// Pixel rule: (destination, source, opacity or colour) -> new destination.
using PixelRule = uint32_t (*)(uint32_t, uint32_t, uint32_t);

template <PixelRule rule>
void ScalarRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t arg) {
  for (int32_t i = 0; i < count; ++i) dst[i] = rule(dst[i], src[i], arg);
}

}  // namespace engine::blend
