// The core's ISurface operations that later engine generations have in
// another form: the clear colour, the present set-up and the effect object
// (scenes and presenting: surface_present.cpp; the blend modes:
// surface_blend.cpp).
#include "engine/surface/surface.h"

namespace engine {

void ISurface::SetClearColor(uint32_t color) {
  if (currentCanvas_ != nullptr) currentCanvas_->SetClearColor(color);
}

BOOL ISurface::Setup(const PresentSetup* setup) {
  return ownCanvas_ != nullptr ? ownCanvas_->Setup(target_, setup) : FALSE;
}

void ISurface::Reserved(uint32_t, uint32_t) {}

ParticleEffect* ISurface::CreateEffect(const void* settings, uint32_t size, const SceneImageSource* image,
                                       int32_t hot_x, int32_t hot_y) {
  return NewEffect(settings, size, image, hot_x, hot_y);
}

}  // namespace engine
