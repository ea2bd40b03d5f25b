// The core's scenes and presenting, which engine generations keep or have in
// another form.
#include "engine/surface/surface.h"

#include "engine/log/engine_log.h"

namespace engine {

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

}  // namespace engine
