// The canvas of a paint control: a memory DC with a 32-bit bitmap that
// mirrors a texture of the texture pool, so that program code draws with GDI
// and the element shows the result as a texture.
#pragma once

#include "engine/surface/scene.h"
#include "platform/gdi/owned.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <list>
#include <mutex>

namespace engine {

class PaintCanvas {
 public:
  // A memory DC compatible with the desktop, white text on black in
  // transparent mode; no bitmap and no texture before the first Resize.
  PaintCanvas();
  ~PaintCanvas();
  PaintCanvas(const PaintCanvas&) = delete;
  PaintCanvas& operator=(const PaintCanvas&) = delete;

  // A new texture and bitmap of w x h holding the earlier drawing at the
  // top left; the replaced texture is kept until the next resize.
  void Resize(int32_t width, int32_t height);
  // Fills the texture with the colour, copies it into the bitmap and stores
  // alpha (only alpha before the first resize).
  void Clear(uint32_t colour, uint8_t alpha);
  // Copies the bitmap into the texture and keys the colour out (pixels of
  // the key transparent, all others opaque); stores alpha.
  void Update(uint32_t key, uint8_t alpha);

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_.get(); }
  uint32_t* pixels() const { return pixels_; }
  int32_t rowBytes() const { return rowBytes_; }
  // Texture, source rectangle and alpha, as the image drawing takes them.
  const SceneImageSource& image() const { return image_; }
  DWORD texture() const { return image_.texture; }
  uint8_t alpha() const { return image_.opacity; }
  // Something to show: a texture of an alpha above 0.
  bool Shows() const { return texture() != 0 && alpha() != 0; }
  // Draws the texture at (x, y) on a surface of any element generation: at
  // its own size, or stretched to width x height.
  template <typename Surface>
  void DrawOn(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, bool stretch) const {
    surface.DrawImage(nullptr, x, y, stretch ? width : 0, stretch ? height : 0, 0, 0, &image_);
  }
  // Textures replaced by a resize and not yet released (at most one).
  std::list<DWORD> OldTextures() const;

 private:
  void DropBitmap();

  uint32_t* pixels_ = nullptr;
  HDC dc_ = 0;
  platform::gdi::OwnedObject bitmap_;
  HGDIOBJ firstBitmap_ = 0;  // the DC's own bitmap, selected back before a delete
  int32_t rowBytes_ = 0;
  SceneImageSource image_{};  // texture, srcX, srcY, width, height, alpha
  mutable std::recursive_mutex lock_;
  std::list<DWORD> oldTextures_;
};

}  // namespace engine
