// This line's scenes, which end with presenting, and presenting areas.
#include "engine/surface/surface.h"

#include "engine/base/utility.h"
#include "engine/log/engine_log.h"
#include "platform/user/window_dc.h"

namespace engine {
namespace {

int32_t RectWidth(const RECT& r) { return r.right - r.left; }
int32_t RectHeight(const RECT& r) { return r.bottom - r.top; }

}  // namespace

BOOL ISurface::BeginScene(DWORD scene) {
  // Scenes don't nest: EndScene has to clear the flag before the next one can begin.
  if (sceneOpen_) {
    WriteLog(1, "Can't begin scene!");
    return FALSE;
  }
  return OpenScene(scene);
}

BOOL ISurface::EndScene(BOOL present) {
  if (currentCanvas_ == nullptr || !currentCanvas_->RenderScene()) return FALSE;
  BOOL presented = FALSE;
  // A scene replayed onto another canvas is not presented, even when asked for.
  if (present && currentCanvas_ == ownCanvas_) {
    // The pending area and the zoom flag are read before presenting, which can use them up. The
    // result is TRUE only if one of them gave something to show.
    const RECT pending = ownCanvas_->GetInvalidRect();
    const bool armed = ownCanvas_->generation().copyArmed;
    presented = ownCanvas_->Present(target_) && (armed || !RectIsEmpty(&pending)) ? TRUE : FALSE;
  }
  // The own canvas becomes the target again, so drawing after a pooled scene doesn't land in that
  // scene's canvas.
  currentCanvas_ = ownCanvas_;
  sceneOpen_ = FALSE;
  return presented;
}

BOOL ISurface::Present(HWND window, const RECT* destination, const RECT* source) {
  if (ownCanvas_ == nullptr || ownCanvas_->bitmap() == nullptr) return FALSE;
  if (window == 0) window = target_;
  // A waiting zoom is stretched inside the bitmap first, so that the pixels drawn below already
  // contain it; this also disarms it.
  ownCanvas_->generation().BeforePresent(*ownCanvas_);
  const RECT from = source != nullptr ? *source : RECT{0, 0, ownCanvas_->Width(), ownCanvas_->Height()};
  // Without a destination the area lands in the window at its canvas position and at its own size.
  const RECT to = destination != nullptr ? *destination : from;
  if (RectIsEmpty(&from) || RectIsEmpty(&to)) return FALSE;
  const platform::user::WindowDC dc(window);
  if (!dc) return FALSE;
  bool drawn = ownCanvas_->bitmap()->DrawToDC(dc.get(), to.left, to.top, RectWidth(to), RectHeight(to), from.left,
                                              from.top, RectWidth(from), RectHeight(from));
  return drawn ? TRUE : FALSE;
}

}  // namespace engine
