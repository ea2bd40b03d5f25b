// The scalar reference set of the row kernels.
#include "bitmap/kernels_scalar.h"

namespace engine::blend {

namespace {

template <class R>
KernelSet ScalarSet() {
  return {
      ScalarRow<AlphaBlendPixel>,    ScalarRow<AlphaBlendOpacityPixel<R>>, ScalarRow<TintBlendPixel<R>>,
      ScalarRow<AddBlendPixel<R>>,   ScalarRow<AddTintPixel<R>>,           ScalarRow<SubBlendPixel<R>>,
      ScalarRow<SubTintPixel<R>>,    ScalarRow<GreyBlendPixel<R>>,         ScalarRow<TintBlendPixel<R>>,
      ScalarRow<PremultiplyCopyPixel>, ScalarRow<PremultiplyCopyOpacityPixel>,
  };
}

}  // namespace

const KernelSet& ScalarKernels() {
  static const KernelSet set = ScalarSet<RoundedAlpha>();
  return set;
}

const KernelSet& TruncatedScalarKernels() {
  static const KernelSet set = ScalarSet<TruncatedAlpha>();
  return set;
}

}  // namespace engine::blend
