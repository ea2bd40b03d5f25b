// The scalar reference set of the row kernels.
#include "bitmap/kernels_scalar.h"

#include <span>

namespace engine::blend {

namespace {

// The entries fill KernelSet by position, so their order must follow its fields. The rules without
// R round the same way in both sets.
template <class R>
KernelSet ScalarSet() {
  return {
      ScalarRow<AlphaBlendPixel>,    ScalarRow<AlphaBlendOpacityPixel<R>>, ScalarRow<TintBlendPixel<R>>,
      ScalarRow<AddBlendPixel<R>>,   ScalarRow<AddTintPixel<R>>,           ScalarRow<SubBlendPixel<R>>,
      ScalarRow<SubTintPixel<R>>,    ScalarRow<GreyBlendPixel<R>>,         ScalarRow<TintBlendPixel<R>>,
      ScalarRow<PremultiplyCopyPixel>, ScalarRow<PremultiplyCopyOpacityPixel>,
  };
}

// Each coverage byte becomes the alpha of a source pixel with black channels, so only rules that
// take their colour from `color` fit here. Coverage 128 under an opaque colour gives (255 x 129)
// >> 8 = 128.
template <PixelRule rule>
void ScalarCoverageRows(const CoverageArea* areas, int32_t n, ptrdiff_t dst_stride, uint32_t color) {
  for (const CoverageArea& area : std::span(areas, static_cast<size_t>(n))) {
    uint32_t* dst = area.dst;
    const uint8_t* coverage = area.coverage;
    // dst_stride counts pixels, coverageStride bytes.
    for (int32_t row = 0; row < area.rows; ++row, dst += dst_stride, coverage += area.coverageStride)
      for (int32_t i = 0; i < area.count; ++i) dst[i] = rule(dst[i], uint32_t{coverage[i]} << 24, color);
  }
}

}  // namespace

const KernelSet& ScalarKernels() {
  static const KernelSet set = ScalarSet<RoundedAlpha>();
  return set;
}

// Here A = O = 255 gives 65025 >> 8 = 254, not 255, so the add and subtract rules, which have no
// copy case, scale a full channel to 253 instead of 254.
const KernelSet& TruncatedScalarKernels() {
  static const KernelSet set = ScalarSet<TruncatedAlpha>();
  return set;
}

const CoverageKernelSet& ScalarCoverageKernels() {
  static const CoverageKernelSet set = {
      ScalarCoverageRows<TintBlendPixel<RoundedAlpha>>,
      ScalarCoverageRows<AddTintPixel<RoundedAlpha>>,
      ScalarCoverageRows<SubTintPixel<RoundedAlpha>>,
      ScalarCoverageRows<TintBlendPixel<RoundedAlpha>>,
  };
  return set;
}

}  // namespace engine::blend
