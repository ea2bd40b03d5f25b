// The drawing surface: scenes over the current canvas, presenting to the
// window, fonts, screenshots and the text layouts of the skinned UI kit.
#include "tilematch/engine/surface/surface.h"

#include "engine/font/xfont.h"
#include "engine/surface/surface.h"
#include "platform/user/winuser.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/pack/resource_packs.h"
#include "tilematch/engine/path/engine_paths.h"

#include <cstdarg>
#include <cstdio>
#include <new>

namespace tilematch::engine {
namespace {

// Queues drawing commands on a canvas, renders them when the scene ends and presents the result to
// a window. Startup acquires the window DC, the default font and the surface's own canvas, and
// Shutdown gives them back. BeginScene makes either a passed canvas or the own one current, the
// draw calls add to the current canvas, and EndScene renders it and makes the own canvas current
// again. Without a current canvas the draw calls return FALSE.
constexpr size_t kFormatBufferSize = 10240;

}  // namespace

ISurface::~ISurface() { Shutdown(); }

uint32_t ISurface::RequestClear(uint32_t colour) {
  return currentCanvas_ != nullptr ? currentCanvas_->RequestClear(colour) : 0;
}

BOOL ISurface::BeginScene(CanvasDC* canvas) {
  // Scenes do not nest: a second BeginScene is refused until EndScene clears the flag.
  if (sceneOpen_) {
    WriteLog(1, "Can't begin scene!");
    return FALSE;
  }
  CanvasDC* target = canvas != nullptr ? canvas : ownCanvas_;
  if (target == nullptr) return FALSE;
  sceneOpen_ = TRUE;
  currentCanvas_ = target;
  target->BeginScene();
  return TRUE;
}

BOOL ISurface::EndScene(BOOL present) {
  if (currentCanvas_ != nullptr) {
    currentCanvas_->RenderScene();
    // A scene on another canvas is rendered there but not shown, even with present set. Its back
    // buffer can reach the window later through DrawCanvas and a scene of the own canvas.
    if (present && currentCanvas_ == ownCanvas_) ownCanvas_->Present(dc_.get());
  }
  currentCanvas_ = ownCanvas_;
  sceneOpen_ = FALSE;
  return TRUE;
}

void ISurface::CopyToDC(HDC dc, const POINT* destination, const RECT* source) {
  if (ownCanvas_ != nullptr) ownCanvas_->CopyToDC(dc, destination, source);
}

// Adds to the own canvas whichever canvas is current, unlike DrawImage and the other draw calls.
BOOL ISurface::DrawCanvas(CanvasDC* source, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t width,
                          int32_t height) {
  if (source == nullptr || ownCanvas_ == nullptr || source->GetBackBuffer() == nullptr) return FALSE;
  // The item is stored in the source canvas, not on the stack, so the pointer passed below stays
  // valid after this call for as long as the source lives.
  source->selfItem = SceneImageItem{source->GetBackBuffer(), sx, sy, width, height, 255};
  return ownCanvas_->AddImageCommand(nullptr, x, y, 0, 0, 0, &source->selfItem);
}

BOOL ISurface::SaveScreenshot(const char* path, uint32_t format) {
  if (ownCanvas_ == nullptr) return FALSE;
  if (path != nullptr) return ownCanvas_->SaveImage(path, format);
  char name[32];
  // The format goes in by address, so the SaveImage below uses whatever value NextShotName leaves
  // there.
  if (!::engine::NextShotName(&format, name, sizeof name, &EnumerateFiles)) return FALSE;
  char full[kEnginePathSize];
  MakeEnginePath(name, full);
  return ownCanvas_->SaveImage(full, format);
}

BOOL ISurface::Resize(int32_t width, int32_t height) {
  if (width == 0 || height == 0) return FALSE;
  // The canvas is created on the first resize, which is how Startup gets it; later calls resize
  // the same one.
  if (ownCanvas_ == nullptr) {
    ownCanvas_ = new (std::nothrow) CanvasDC(window_);
    if (ownCanvas_ == nullptr) return FALSE;
    currentCanvas_ = ownCanvas_;
  }
  return ownCanvas_->Resize(width, height);
}

int32_t ISurface::GetWidth() { return ownCanvas_ != nullptr ? ownCanvas_->GetWidth() : 0; }

int32_t ISurface::GetHeight() { return ownCanvas_ != nullptr ? ownCanvas_->GetHeight() : 0; }

// Reaches the own canvas, while InvalidateRect below reaches the current one; the two differ
// during a scene on a passed canvas.
void ISurface::InvalidateAll() {
  if (ownCanvas_ != nullptr) ownCanvas_->Invalidate(nullptr);
}

void ISurface::InvalidateRect(const RECT* rect) {
  if (currentCanvas_ != nullptr) currentCanvas_->Invalidate(rect);
}

void ISurface::GetInvalidRect(RECT* out) {
  if (out != nullptr) *out = currentCanvas_ != nullptr ? currentCanvas_->dirtyRect : RECT{};
}

void ISurface::SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (currentCanvas_ == nullptr) return;
  // Turns a size into edges: x 10, y 20, width 30, height 40 gives 10, 20, 40, 60. If width or
  // height is 0, the canvas gets null in place of an empty rectangle.
  RECT clip{x, y, x + width, y + height};
  currentCanvas_->SetClipRect(width != 0 && height != 0 ? &clip : nullptr);
}

void ISurface::GetClipRect(RECT* out) {
  if (out != nullptr) *out = currentCanvas_ != nullptr ? currentCanvas_->clipRect : RECT{};
}

int32_t ISurface::SetRedraw(int32_t flag) { return currentCanvas_ != nullptr ? currentCanvas_->SetRedraw(flag) : 0; }

int32_t ISurface::SetBlendMode(int32_t mode) {
  return currentCanvas_ != nullptr ? currentCanvas_->SetBlendMode(mode) : 0;
}

int32_t ISurface::GetBlendMode() { return currentCanvas_ != nullptr ? currentCanvas_->GetBlendMode() : 0; }

BOOL ISurface::DrawImage(const RECT* rect, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t tint,
                         const SceneImageItem* item) {
  return currentCanvas_ != nullptr && currentCanvas_->AddImageCommand(rect, x, y, width, height, tint, item);
}

BOOL ISurface::DrawPainter(const RECT* rect, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t extra,
                           ScenePainter* painter) {
  return currentCanvas_ != nullptr && currentCanvas_->AddPainterCommand(rect, x, y, w, h, extra, painter);
}

BOOL ISurface::DrawText(const RECT* rect, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour,
                        const char* text) {
  return currentCanvas_ != nullptr && currentCanvas_->AddTextCommand(rect, x, y, w, h, colour, text, GetFont());
}

BOOL ISurface::FillRect(const RECT* rect, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
  return currentCanvas_ != nullptr && currentCanvas_->AddFillRectCommand(rect, x, y, width, height, colour);
}

BOOL ISurface::DrawRect(const RECT* rect, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
  return currentCanvas_ != nullptr && currentCanvas_->AddRectOutlineCommand(rect, x, y, width, height, colour);
}

BOOL ISurface::DrawLine(const RECT* rect, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  return currentCanvas_ != nullptr && currentCanvas_->AddLineCommand(rect, x0, y0, x1, y1, colour);
}

// Formats into a stack buffer, so text beyond 10239 characters is cut. With invalidate set, the
// text is measured in the font DrawText will use and its area is marked first: at x 10, y 5, a
// text of 80 by 16 marks 10, 5, 90, 21.
BOOL ISurface::DrawTextFormat(const RECT* rect, int32_t x, int32_t y, BOOL invalidate, uint32_t colour,
                              const char* format, ...) {
  if (format == nullptr) return FALSE;
  char text[kFormatBufferSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  XFont* font = GetFont();
  if (invalidate && font != nullptr) {
    SIZE size{};
    font->MeasureText(&size, text);
    RECT area{x, y, x + size.cx, y + size.cy};
    InvalidateRect(&area);
  }
  return DrawText(rect, x, y, 0, 0, colour, text);
}

// Returns the raw selection, which is null while the default font is in use; passing that null
// back selects the default again. Shutdown forgets a selected font without releasing it, so it
// stays the caller's.
XFont* ISurface::SelectFont(XFont* font) {
  XFont* old = currentFont_;
  currentFont_ = font;
  return old;
}

XFont* ISurface::GetDefaultFont() { return defaultFont_; }

XFont* ISurface::GetFont() { return currentFont_ != nullptr ? currentFont_ : defaultFont_; }

TextLayout* ISurface::CreateTextLayout(const char* text, int32_t length, const TextLayoutRecord* record,
                                       uint32_t extra1, uint32_t extra2) {
  if (text == nullptr || length <= 0 || record == nullptr || record->kind == 0 || record->width < 1 ||
      record->height < 1)
    return nullptr;
  // Takes exactly length bytes, so the text needs no terminator but must hold that many. The
  // caller owns the layout.
  return new (std::nothrow) TextLayout{this, std::string(text, static_cast<size_t>(length)), *record, extra1, extra2};
}

BOOL ISurface::Startup(HWND window, int32_t width, int32_t height) {
  if (window == 0) return FALSE;
  // Stored before anything is acquired, because Shutdown returns at once while window_ is 0 and
  // the failure path below needs it to release the font and the DC.
  window_ = window;
  if (width == 0 || height == 0 || ownCanvas_ != nullptr) return FALSE;
  dc_ = platform::user::WindowDC(window);
  const LOGFONTA font = ::engine::DefaultGlyphLogFont();
  defaultFont_ = CreateXFontIndirect(&font, 0, 0);
  currentFont_ = nullptr;
  if (defaultFont_ == nullptr || !Resize(width, height)) {
    Shutdown();
    return FALSE;
  }
  return TRUE;
}

BOOL ISurface::Shutdown() {
  // The window handle doubles as the started mark and is cleared last, so a second call does
  // nothing, such as the destructor's after ReleaseSurface.
  if (window_ == 0) return TRUE;
  delete ownCanvas_;
  ownCanvas_ = nullptr;
  // May point at the canvas just deleted, so it has to go too, or the null tests in the draw calls
  // would let freed memory through.
  currentCanvas_ = nullptr;
  dc_.reset();
  ReleaseXFont(defaultFont_);
  defaultFont_ = nullptr;
  currentFont_ = nullptr;
  window_ = 0;
  return TRUE;
}

ISurface* CreateSurface(HWND window, int32_t width, int32_t height) {
  auto* surface = new (std::nothrow) ISurface;
  if (surface != nullptr && !surface->Startup(window, width, height)) {
    delete surface;
    return nullptr;
  }
  return surface;
}

// Takes the pointer by reference and nulls it, so a repeated call returns at the first test.
void ReleaseSurface(ISurface*& surface) {
  if (surface == nullptr) return;
  surface->Shutdown();
  delete surface;
  surface = nullptr;
}

}  // namespace tilematch::engine
