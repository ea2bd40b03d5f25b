#include "doudizhu/engine/surface/surface.h"

namespace doudizhu::engine {
namespace {

constexpr uint32_t kAlphaMask = 0xFF000000u;

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// (a x m + b x (255 - m)) >> 8 on each colour channel, the alpha of `b`.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t m) {
  uint32_t out = b & kAlphaMask;
  for (int shift = 0; shift < 24; shift += 8)
    out |= ((Channel(a, shift) * m + Channel(b, shift) * (255 - m)) >> 8) << shift;
  return out;
}

}  // namespace

void AlphaRow(uint32_t* target, const uint32_t* source, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    uint32_t alpha = source[i] >> 24;
    if (alpha == 255) target[i] = source[i];
    else if (alpha != 0) target[i] = Mix(source[i], target[i], alpha);
  }
}

void OpacityRow(uint32_t* target, const uint32_t* source, int32_t n, uint32_t opacity) {
  for (int32_t i = 0; i < n; ++i) {
    uint32_t alpha = source[i] >> 24;
    if (alpha != 0) target[i] = Mix(source[i], target[i], (alpha * opacity) >> 8);
  }
}

void TintRow(uint32_t* target, const uint32_t* source, int32_t n, uint32_t tint) {
  uint32_t opacity = tint >> 24;
  for (int32_t i = 0; i < n; ++i) {
    uint32_t alpha = source[i] >> 24;
    if (alpha == 0) continue;
    if (alpha == 255 && opacity == 255) target[i] = tint | kAlphaMask;
    else target[i] = Mix(tint, target[i], (alpha * opacity) >> 8);
  }
}

void AddRow(uint32_t* target, const uint32_t* source, int32_t n, uint32_t opacity) {
  for (int32_t i = 0; i < n; ++i) {
    uint32_t alpha = source[i] >> 24;
    if (alpha == 0) continue;
    uint32_t m = (alpha * opacity) >> 8;
    uint32_t out = target[i] & kAlphaMask;
    for (int shift = 0; shift < 24; shift += 8) {
      uint32_t sum = Channel(target[i], shift) + ((Channel(source[i], shift) * m) >> 8);
      out |= (sum > 255 ? 255 : sum) << shift;
    }
    target[i] = out;
  }
}

void SubtractRow(uint32_t* target, const uint32_t* source, int32_t n, uint32_t opacity) {
  for (int32_t i = 0; i < n; ++i) {
    uint32_t alpha = source[i] >> 24;
    if (alpha == 0) continue;
    uint32_t m = (alpha * opacity) >> 8;
    uint32_t out = target[i] & kAlphaMask;
    for (int shift = 0; shift < 24; shift += 8) {
      uint32_t d = Channel(target[i], shift), taken = (Channel(source[i], shift) * m) >> 8;
      out |= (d > taken ? d - taken : 0) << shift;
    }
    target[i] = out;
  }
}

}  // namespace doudizhu::engine
