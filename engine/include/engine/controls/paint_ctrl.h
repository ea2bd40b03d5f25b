// An element drawn by program code with GDI: draw into the canvas DC, then
// UpdateCanvas copies the drawing into the element's texture.
#pragma once

#include "engine/controls/paint_canvas.h"
#include "engine/gui/gui.h"

#include <memory>

namespace engine {

class uiPaintCtrl : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;

  uiPaintCtrl();
  ~uiPaintCtrl() override;

  const EngineTypeInfo* GetTypeInfo() const override;
  // Draws the canvas texture (stretched with the stretch flag); the
  // element's own look is not drawn.
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  // The canvas follows the element's size.
  void OnSize(int32_t width, int32_t height) override;

  // The memory DC to draw into (white text, black background, transparent
  // mode, MM_TEXT); 0 without a canvas.
  HDC GetCanvasDC() const;
  // Fills the canvas with the colour; alpha 0 hides the control.
  BOOL ClearCanvas(uint32_t colour, uint8_t alpha);
  // Takes the drawing over: pixels of the key colour become transparent.
  BOOL UpdateCanvas(uint32_t key, uint8_t alpha);

  PaintCanvas* canvas() const { return canvas_.get(); }

 private:
  std::unique_ptr<PaintCanvas> canvas_;
};

}  // namespace engine
