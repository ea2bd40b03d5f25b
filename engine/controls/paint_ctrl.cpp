#include "engine/controls/paint_ctrl.h"

#include "controls/paint_area.h"
#include "engine/surface/surface.h"

namespace engine {

const EngineTypeInfo uiPaintCtrl::kTypeInfo = {"uiPaintCtrl", sizeof(uiPaintCtrl), &GUI::kTypeInfo};

uiPaintCtrl::uiPaintCtrl() : canvas_(std::make_unique<PaintCanvas>()) {}

uiPaintCtrl::~uiPaintCtrl() = default;

const EngineTypeInfo* uiPaintCtrl::GetTypeInfo() const { return &kTypeInfo; }

HDC uiPaintCtrl::GetCanvasDC() const { return canvas_ != nullptr ? canvas_->dc() : 0; }

void uiPaintCtrl::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  canvas_->Resize(width, height);
}

BOOL uiPaintCtrl::ClearCanvas(uint32_t colour, uint8_t alpha) {
  canvas_->Clear(colour, alpha);
  Invalidate(nullptr, FALSE);
  return TRUE;
}

BOOL uiPaintCtrl::UpdateCanvas(uint32_t key, uint8_t alpha) {
  canvas_->Update(key, alpha);
  Invalidate(nullptr, FALSE);
  return TRUE;
}

BOOL uiPaintCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!canvas_->Shows()) return TRUE;
  ISurface* surface = GetShellSurface();
  RECT visible;
  if (controls::VisiblePart(surface, x, y, width, height, &visible))
    canvas_->DrawOn(*surface, x, y, width, height, IsStretched() != 0);
  return TRUE;
}

}  // namespace engine
