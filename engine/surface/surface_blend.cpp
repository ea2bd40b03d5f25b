// The core's blend modes of ISurface, 1 to 5 (later engine generations have
// another set).
#include "engine/surface/surface.h"

#include "engine/surface/canvas_dc.h"

namespace engine {

uint32_t ISurface::SetBlendMode(uint32_t mode) {
  return currentCanvas_ != nullptr ? currentCanvas_->SetBlendMode(mode) : kBlendPremultiplied;
}

}  // namespace engine
