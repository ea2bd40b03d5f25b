// The GDI-painted picture and its canvas.
#include "platform/gdi/wingdi.h"
#include "platform/user/window_dc.h"
#include "platform/user/winuser.h"
#include "tilematch/engine/bitmap/bitmap.h"
#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/surface/surface.h"

#include <cstring>

namespace tilematch::engine {

// The memory DC lasts as long as the canvas, while Resize swaps the bitmap selected into it. Text
// drawn through it starts out white on a transparent background.
PaintCanvas::PaintCanvas() {
  memoryDC_.Reset(CreateCompatibleDC(platform::user::WindowDC(0).get()));
  if (memoryDC_) {
    SetMapMode(dc(), MM_TEXT);
    SetTextColor(dc(), 0xFFFFFF);
    SetBkColor(dc(), 0);
    SetBkMode(dc(), TRANSPARENT);
  }
}

PaintCanvas::~PaintCanvas() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (Bitmap* old : oldTextures_) FreeBitmap(old);
    oldTextures_.clear();
  }
  // GDI does not delete a bitmap that is still selected into a DC, so the DC's first bitmap goes
  // back before the DIB is released. Resize keeps the same order.
  if (firstObject_ != 0) SelectObject(dc(), firstObject_);
  dib_.Reset();
  if (texture_ != nullptr) FreeBitmap(texture_);
}

// Rebuilds both halves of the canvas: the DIB that GDI draws into and the texture that is shown.
// The old texture's picture is copied over, the DIB's is not. An unchanged size does no work.
BOOL PaintCanvas::Resize(int32_t width, int32_t height) {
  if (width == width_ && height == height_) return texture_ != nullptr;
  if (firstObject_ != 0) SelectObject(dc(), firstObject_);
  firstObject_ = 0;
  dib_.Reset();
  bits_ = nullptr;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // Rounds up to a multiple of 4 and adds 4 more pixels: width 10 gives 16, with a stride of 48
  // bytes. Rows are therefore wider than width_, and pixel access must go by stride_.
  info.bmiHeader.biWidth = (width + 3) / 4 * 4 + 4;
  // A negative height makes the DIB top-down, so bits_ points at the top row.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dib_.Reset(CreateDIBSection(dc(), &info, DIB_RGB_COLORS, &bits, 0, 0));
  if (dib_) {
    firstObject_ = SelectObject(dc(), dib_.get());
    bits_ = static_cast<uint8_t*>(bits);
    stride_ = (info.bmiHeader.biWidth * 3 + 3) / 4 * 4;
  }
  Bitmap* texture = CreateBitmap(width, height, 0);
  // A picture set by ShowCanvas may still hold the replaced texture, so it is parked rather than
  // freed at once. The next replacement brings the list to two and frees the older one.
  if (texture != nullptr && texture_ != nullptr) {
    BitmapCopyRect(texture, 0, 0, texture_, 0, 0, width_, height_);
    std::lock_guard<std::mutex> hold(lock_);
    oldTextures_.push_back(texture_);
    if (oldTextures_.size() >= 2) {
      FreeBitmap(oldTextures_.front());
      oldTextures_.pop_front();
    }
  }
  width_ = width;
  height_ = height;
  texture_ = texture;
  return texture_ != nullptr;
}

std::list<Bitmap*> PaintCanvas::OldTextures() const {
  // The lock covers the copying of the list; the textures in it still belong to the canvas.
  std::lock_guard<std::mutex> hold(lock_);
  return oldTextures_;
}

const TypeInfo uiPaintCtrl::kTypeInfo = {"uiPaintCtrl", sizeof(uiPaintCtrl), &GUI::kTypeInfo};
const TypeInfo* uiPaintCtrl::GetTypeInfo() { return &kTypeInfo; }

uiPaintCtrl::~uiPaintCtrl() { delete canvas_; }

BOOL uiPaintCtrl::OnCreate(int32_t width, int32_t height) {
  if (canvas_ == nullptr) canvas_ = new (std::nothrow) PaintCanvas;
  // The result of Resize is not passed on: creation succeeds once the canvas object exists, and
  // later calls check its texture and bits themselves.
  if (canvas_ != nullptr) canvas_->Resize(width, height);
  return canvas_ != nullptr;
}

void uiPaintCtrl::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (canvas_ != nullptr) canvas_->Resize(width, height);
}

HDC uiPaintCtrl::GetCanvasDC() const { return canvas_ != nullptr ? canvas_->dc() : 0; }

BOOL uiPaintCtrl::ClearCanvas() {
  if (canvas_ != nullptr && canvas_->bits() != nullptr)
    std::memset(canvas_->bits(), 0, static_cast<size_t>(canvas_->stride()) * canvas_->height());
  // With no source, OnPaint draws nothing until the next ShowCanvas; the texture itself keeps its
  // pixels.
  picture_ = {};
  return TRUE;
}

// Carries the 24-bit GDI pixels into the texture. Drawing through GetCanvasDC shows up only after
// this call, and ShowCanvas then selects the texture for painting.
BOOL uiPaintCtrl::UpdateCanvas(uint32_t keyColour) {
  if (canvas_ != nullptr && canvas_->texture() != nullptr && canvas_->bits() != nullptr)
    BitmapColorKey(canvas_->texture(), canvas_->bits(), canvas_->stride(), canvas_->width(), canvas_->height(), 24,
                   keyColour);
  return TRUE;
}

BOOL uiPaintCtrl::ShowCanvas(uint8_t opacity) {
  if (canvas_ != nullptr) picture_ = {canvas_->texture(), 0, 0, canvas_->width(), canvas_->height(), opacity};
  InvalidateAndRedraw(nullptr, FALSE);
  return TRUE;
}

BOOL uiPaintCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  ISurface* surface = GetShellSurface();
  if (canvas_ == nullptr || picture_.source == nullptr || surface == nullptr) return TRUE;
  RECT r = {x, y, x + width, y + height}, out;
  if (InvalidateRect(&r, &out, FALSE)) {
    bool stretch = (props()->flags2 & kGuiStretch) != 0;
    surface->DrawImage(nullptr, x, y, stretch ? width : 0, stretch ? height : 0, 0, &picture_);
  }
  return TRUE;
}

}  // namespace tilematch::engine
