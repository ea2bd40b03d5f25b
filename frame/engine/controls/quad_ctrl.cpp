#include "engine/controls/quad_ctrl.h"

#include "controls/paint_area.h"
#include "engine/surface/surface.h"

namespace engine {

const EngineTypeInfo uiQuadCtrl::kTypeInfo = {"uiQuadCtrl", sizeof(uiQuadCtrl), &GUI::kTypeInfo};

uiQuadCtrl::uiQuadCtrl() = default;

uiQuadCtrl::~uiQuadCtrl() { quad_ = SceneImageSource{}; }

const EngineTypeInfo* uiQuadCtrl::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiQuadCtrl::SetQuad(DWORD texture, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t enabled) {
  const SceneImageSource quad{texture, x, y, width, height, enabled};
  return ApplyQuad(&quad);
}

BOOL uiQuadCtrl::ApplyQuad(const SceneImageSource* quad) {
  if (!AcceptQuad(quad, &quad_)) return FALSE;
  if (quad_.texture == 0)
    ClearSize();
  else
    SetSize(quad_.width, quad_.height);
  Invalidate(nullptr, TRUE);
  return TRUE;
}

BOOL uiQuadCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (quad_.texture == 0) return TRUE;
  const bool stretch = IsStretched() != 0;
  const int32_t w = stretch ? width : quad_.width;
  const int32_t h = stretch ? height : quad_.height;
  ISurface* surface = GetShellSurface();
  RECT visible;
  if (!controls::VisiblePart(surface, x, y, w, h, &visible)) return TRUE;
  surface->DrawImage(nullptr, x, y, stretch ? width : 0, stretch ? height : 0, 0, 0, &quad_);
  return TRUE;
}

}  // namespace engine
