// The scalar reference set of the row kernels.
#include "bitmap/kernels_scalar.h"

namespace engine::blend {

const KernelSet& ScalarKernels() {
  static const KernelSet set{
      ScalarRow<AlphaBlendPixel>,  ScalarRow<AlphaBlendOpacityPixel>,    ScalarRow<TintBlendPixel>,
      ScalarRow<AddBlendPixel>,    ScalarRow<AddTintPixel>,              ScalarRow<SubBlendPixel>,
      ScalarRow<SubTintPixel>,     ScalarRow<GreyBlendPixel>,            ScalarRow<TintBlendPixel>,
      ScalarRow<PremultiplyCopyPixel>, ScalarRow<PremultiplyCopyOpacityPixel>,
  };
  return set;
}

}  // namespace engine::blend
