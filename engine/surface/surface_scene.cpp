// The core's ISurface operations that later engine generations have in
// another form: the clear colour, scenes and presenting, the present set-up
// and the effect object (the blend modes: surface_blend.cpp).
#include "engine/surface/surface.h"

#include "engine/log/engine_log.h"

namespace engine {

void ISurface::SetClearColor(uint32_t color) {
  if (currentCanvas_ != nullptr) currentCanvas_->SetClearColor(color);
}

BOOL ISurface::BeginScene(DWORD scene) {
  if (sceneOpen_) {
    WriteLog(0, "ISurface: Can't begin scene!");
    return FALSE;
  }
  return OpenScene(scene);
}

BOOL ISurface::EndScene() {
  BOOL result = currentCanvas_ != nullptr ? currentCanvas_->RenderScene() : FALSE;
  currentCanvas_ = ownCanvas_;
  sceneOpen_ = FALSE;
  return result;
}

BOOL ISurface::Present(HWND window, BOOL own_canvas_only) {
  if (own_canvas_only && currentCanvas_ != ownCanvas_) return FALSE;
  if (ownCanvas_ == nullptr) return FALSE;
  return ownCanvas_->Present(window != 0 ? window : target_);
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
