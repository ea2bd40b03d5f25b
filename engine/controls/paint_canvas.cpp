#include "engine/controls/paint_canvas.h"

#include "base/system.h"
#include "engine/pool/object_pools.h"

namespace engine {

PaintCanvas::PaintCanvas() { dc_ = sys::CreateCanvasDC(); }

PaintCanvas::~PaintCanvas() {
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (DWORD texture : oldTextures_) ReleaseTexture(texture);
    oldTextures_.clear();
  }
  DropBitmap();
  sys::DeleteDC(dc_);
  if (image_.texture != 0) ReleaseTexture(image_.texture);
}

void PaintCanvas::DropBitmap() {
  if (!bitmap_) return;
  if (firstBitmap_ != 0) sys::SelectObject(dc_, firstBitmap_);
  bitmap_.Reset();
  rowBytes_ = 0;
}

void PaintCanvas::Resize(int32_t width, int32_t height) {
  if (width == image_.width && height == image_.height) return;
  DropBitmap();
  DWORD texture = CreateTexture(width, height, 0);
  if (texture == 0) return;
  DWORD old = image_.texture;
  if (old != 0) {
    TextureBlit(texture, 0, 0, old, 0, 0, image_.width, image_.height);
    std::lock_guard<std::recursive_mutex> hold(lock_);
    oldTextures_.push_back(old);
    if (oldTextures_.size() > 1) {
      ReleaseTexture(oldTextures_.front());
      oldTextures_.pop_front();
    }
  }
  image_.texture = texture;
  image_.x = 0;
  image_.y = 0;
  image_.width = width;
  image_.height = height;
  pixels_ = GetTexturePixels(texture);
  HBITMAP bitmap = sys::CreateBitmap32(GetTextureWidth(texture, FALSE), height, pixels_);
  if (bitmap == 0) return;
  HGDIOBJ previous = sys::SelectObject(dc_, bitmap);
  if (firstBitmap_ == 0) firstBitmap_ = previous;
  bitmap_.Reset(bitmap);
  rowBytes_ = sys::BitmapRowBytes(bitmap);
}

void PaintCanvas::Clear(uint32_t colour, uint8_t alpha) {
  if (image_.texture != 0) {
    TextureFillRect(image_.texture, 0, 0, image_.width, image_.height, colour);
    if (bitmap_) sys::SetBitmapBits(bitmap_.get(), rowBytes_ * image_.height, pixels_);
  }
  image_.opacity = alpha;
}

void PaintCanvas::Update(uint32_t key, uint8_t alpha) {
  if (image_.texture != 0 && bitmap_) {
    sys::GetBitmapBits(bitmap_.get(), rowBytes_ * image_.height, pixels_);
    TextureColorKey(image_.texture, 0, 0, image_.width, image_.height, key, 32, nullptr, 0);
  }
  image_.opacity = alpha;
}

std::list<DWORD> PaintCanvas::OldTextures() const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return oldTextures_;
}

}  // namespace engine
