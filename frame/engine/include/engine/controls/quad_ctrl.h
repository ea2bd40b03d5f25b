// An element that shows one textured quad: a source rectangle of a texture,
// at its own size or stretched to the element.
#pragma once

#include "engine/gui/gui.h"
#include "engine/surface/scene.h"

namespace engine {

class uiQuadCtrl : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;

  uiQuadCtrl();
  ~uiQuadCtrl() override;

  const EngineTypeInfo* GetTypeInfo() const override;
  // Nothing without a texture; otherwise the quad at its own size, or the
  // element's when it is stretched. Children are painted.
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;

  // Texture 0 clears the quad (the element becomes 0 x 0). A quad with a
  // negative x or y or an empty size is refused (0) and the previous one
  // kept; otherwise the element takes the quad's size. The last byte is the
  // image record's opacity: 0 draws nothing.
  BOOL SetQuad(DWORD texture, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t enabled);
  BOOL ApplyQuad(const SceneImageSource* quad);
  // Null without a texture.
  const SceneImageSource* GetQuad() const { return quad_.texture != 0 ? &quad_ : nullptr; }

 private:
  SceneImageSource quad_{};
};

}  // namespace engine
