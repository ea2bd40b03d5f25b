// This line's blend modes of ISurface: 1 alpha, 2 additive, 3 subtractive,
// 4 grey; another value changes nothing and gives 0.
#include "engine/surface/surface.h"

#include "engine/surface/canvas_dc.h"

namespace engine {

uint32_t ISurface::SetBlendMode(uint32_t mode) {
  if (currentCanvas_ == nullptr || mode < kBlendAlpha || mode > kBlendGrey) return 0;
  return currentCanvas_->SetBlendMode(mode);
}

}  // namespace engine
