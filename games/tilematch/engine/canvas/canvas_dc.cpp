// The canvas's state, back buffer and recording.
#include "tilematch/engine/canvas/canvas_dc.h"

#include "engine/base/utility.h"
#include "engine/image/image_codecs.h"
#include "platform/kernel/file.h"
#include "platform/kernel/owned.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <new>

namespace tilematch::engine {

using ::engine::RectIntersect;

namespace {

}  // namespace

CanvasDC::CanvasDC(HWND window) {
  if (window != 0) CreateForWindow(window);
}

CanvasDC::~CanvasDC() {
  // The buffers free themselves; the back buffer may show the DIB's bits,
  // so it goes before the base deletes the DIB and the DC.
  backBuffer.reset();
}

BOOL CanvasDC::AllocBackBuffer(int32_t width, int32_t height) {
  if (backBuffer && backBuffer->GetWidth() >= width && backBuffer->GetHeight() >= height) return TRUE;
  backBuffer.reset();
  try {
    if (memoryDC_ != 0) {
      const int32_t stride = ::engine::StrideForWidth(width);
      uint32_t* bits = SelectNewDib(stride, height);
      if (bits == nullptr) return FALSE;
      auto wrapped = std::make_unique<Bitmap>(1, 1, 0u);
      wrapped->Attach(width, height, bits, stride);
      backBuffer = std::move(wrapped);
    } else {
      backBuffer = std::make_unique<Bitmap>(width, height, 0u);
    }
  } catch (int) {
    backBuffer.reset();
  } catch (const std::bad_alloc&) {
    backBuffer.reset();
  }
  return backBuffer != nullptr;
}

BOOL CanvasDC::Resize(int32_t width, int32_t height) {
  if (width == 0 || height == 0) return FALSE;
  if (GetWidth() == width && GetHeight() == height) return TRUE;
  if (!AllocBackBuffer(width, height)) return FALSE;
  canvasRect = RECT{0, 0, width, height};
  dirtyRect = canvasRect;
  return TRUE;
}

void CanvasDC::Invalidate(const RECT* rect) {
  if (rect == nullptr) {
    dirtyRect = canvasRect;
    return;
  }
  RECT part;
  if (!RectIntersect(&part, rect, &canvasRect)) return;
  if (IsRectEmpty(&dirtyRect))
    dirtyRect = part;
  else
    UnionRect(&dirtyRect, &dirtyRect, &part);
}

void CanvasDC::SetClipRect(const RECT* rect) { clipRect = rect != nullptr ? *rect : RECT{}; }

int32_t CanvasDC::SetRedraw(int32_t flag) {
  if (flag == 0) {
    redrawState = kRedrawStopping;
    return 0;
  }
  redrawState = kRedrawOn;
  dirtyRect = canvasRect;
  return flag;
}

int32_t CanvasDC::SetBlendMode(int32_t mode) {
  int32_t old = blendMode;
  blendMode = mode >= kBlendNormal && mode <= kBlendSubtract ? mode : kBlendNormal;
  return old;
}

void CanvasDC::Present(HDC dc) {
  if (!IsRectEmpty(&dirtyRect) && backBuffer) {
    backBuffer->DrawToDC(dc, dirtyRect.left, dirtyRect.top, dirtyRect.left, dirtyRect.top,
                         dirtyRect.right - dirtyRect.left, dirtyRect.bottom - dirtyRect.top);
    dirtyRect = RECT{};
  }
  if (redrawState == kRedrawStopping) redrawState = kRedrawStopped;
}

void CanvasDC::CopyToDC(HDC dc, const POINT* destination, const RECT* source) {
  if (!backBuffer) return;
  RECT from = source != nullptr ? *source : canvasRect;
  POINT to = destination != nullptr ? *destination : POINT{from.left, from.top};
  backBuffer->DrawToDC(dc, to.x, to.y, from.left, from.top, from.right - from.left, from.bottom - from.top);
}

BOOL CanvasDC::SaveImage(const char* path, uint32_t kind) const {
  if (!backBuffer || path == nullptr) return FALSE;
  bool saved = false;
  try {
    switch (kind) {
      case ::engine::kImageBmp: saved = backBuffer->SaveBmp(path); break;
      case ::engine::kImagePng: saved = backBuffer->SavePng(path); break;
      case ::engine::kImageJpg: saved = backBuffer->SaveJpg(path); break;
      case ::engine::kImageTga: saved = backBuffer->SaveTga(path); break;
      default: {
        const platform::OwnedHandle file(
            CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0));
        saved = file && backBuffer->WriteQmx(file.get(), 1) != 0;
        break;
      }
    }
  } catch (const std::exception&) {
    saved = false;
  }
  return saved ? TRUE : FALSE;
}

bool CanvasDC::IsVisible(int32_t x, int32_t y, int32_t width, int32_t height) const {
  if (!backBuffer) return false;
  RECT r{x, y, x + width, y + height};
  RECT all{0, 0, backBuffer->GetWidth(), backBuffer->GetHeight()};
  RECT part;
  return RectIntersect(&part, &r, &all) != 0;
}

void CanvasDC::BeginScene() {
  clipRect = RECT{};
  commands.Clear();
  params.Clear();
  images.Clear();
  texts.Clear();
  textPool.Clear();
}

bool CanvasDC::VisibleRect(const RECT* rect, RECT* out) const {
  *out = clipRect;
  if (rect == nullptr || IsRectEmpty(rect)) return true;
  if (IsRectEmpty(&clipRect)) {
    *out = *rect;
    return true;
  }
  return RectIntersect(out, rect, &clipRect) != 0;
}

BOOL CanvasDC::Record(uint16_t kind, const RECT& visible, uintptr_t item, uint32_t item_size,
                      const SceneParam* given, uint16_t count) {
  if (params.count() + count > 0x10000) return FALSE;
  SceneParam* p = params.Reserve(count);
  SceneCommand* c = p != nullptr ? commands.Reserve(1) : nullptr;
  if (c == nullptr) return FALSE;
  std::memcpy(p, given, sizeof(SceneParam) * count);
  *c = SceneCommand{kind, static_cast<uint16_t>(blendMode), static_cast<uint16_t>(params.count()), count, visible,
                    item, item_size};
  params.Commit();
  commands.Commit();
  return TRUE;
}

BOOL CanvasDC::AddImageCommand(const RECT* rect, int32_t x, int32_t y, int32_t width, int32_t height,
                               uint32_t tint, const SceneImageItem* item) {
  if (item == nullptr || item->source == nullptr || item->opacity == 0 || item->x < 0 || item->y < 0 ||
      item->width < 1 || item->height < 1)
    return FALSE;
  const bool once = width == 0 || height == 0;
  if (!IsVisible(x, y, once ? item->width : width, once ? item->height : height)) return FALSE;
  RECT visible;
  if (!VisibleRect(rect, &visible)) return TRUE;
  SceneImageItem* copy = images.Reserve(1);
  if (copy == nullptr) return FALSE;
  *copy = *item;
  const uint32_t mixed = (tint & 0xFFFFFF) | ((((tint >> 24) + 1) * item->opacity) >> 8) << 24;
  const SceneParam p[2] = {{x, y, mixed}, {width, height, tint}};
  if (!Record(kSceneImage, visible, images.count(), sizeof(SceneImageItem), p, 2)) return FALSE;
  images.Commit();
  return TRUE;
}

BOOL CanvasDC::AddPainterCommand(const RECT* rect, int32_t x, int32_t y, int32_t, int32_t, uint32_t extra,
                                 ScenePainter* painter) {
  RECT visible;
  if (!VisibleRect(rect, &visible)) return TRUE;
  const SceneParam p[1] = {{x, y, extra}};
  return Record(kScenePainter, visible, reinterpret_cast<uintptr_t>(painter), 0, p, 1);
}

BOOL CanvasDC::AddTextCommand(const RECT* rect, int32_t x, int32_t y, int32_t, int32_t, uint32_t colour,
                              const char* text, XFont* font) {
  if (colour == 0 || font == nullptr || text == nullptr || *text == 0) return FALSE;
  SIZE size{};
  font->MeasureText(&size, text);
  if (!IsVisible(x, y, size.cx, size.cy)) return FALSE;
  RECT visible;
  if (!VisibleRect(rect, &visible)) return TRUE;
  const size_t length = std::strlen(text) + 1;
  if (length > UINT32_MAX / 2) return FALSE;
  const uint32_t offset = textPool.count();
  char* bytes = textPool.Reserve(static_cast<uint32_t>(length));
  SceneTextRecord* record = bytes != nullptr ? texts.Reserve(1) : nullptr;
  if (record == nullptr) return FALSE;
  std::memcpy(bytes, text, length);
  *record = SceneTextRecord{font, offset, static_cast<uint32_t>(length), 0};
  const SceneParam p[2] = {{x, y, colour}, {size.cx, size.cy, colour}};
  if (!Record(kSceneText, visible, texts.count(), sizeof(SceneTextRecord), p, 2)) return FALSE;
  textPool.Commit();
  texts.Commit();
  return TRUE;
}

BOOL CanvasDC::AddFillRectCommand(const RECT* rect, int32_t x, int32_t y, int32_t width, int32_t height,
                                  uint32_t colour) {
  RECT visible;
  if (!VisibleRect(rect, &visible)) return TRUE;
  if (!IsVisible(x, y, width, height)) return FALSE;
  const SceneParam p[2] = {{x, y, colour}, {width, height, colour}};
  return Record(kSceneFill, visible, 0, 0, p, 2);
}

BOOL CanvasDC::AddRectOutlineCommand(const RECT* rect, int32_t x, int32_t y, int32_t width, int32_t height,
                                     uint32_t colour) {
  RECT visible;
  if (!VisibleRect(rect, &visible)) return TRUE;
  const SceneParam p[2] = {{x, y, colour}, {width, height, colour}};
  return Record(kSceneOutline, visible, 0, 0, p, 2);
}

BOOL CanvasDC::AddLineCommand(const RECT* rect, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  RECT visible;
  if (!VisibleRect(rect, &visible)) return TRUE;
  const SceneParam p[2] = {{x0, y0, colour}, {x1, y1, colour}};
  return Record(kSceneLine, visible, 0, 0, p, 2);
}

}  // namespace tilematch::engine
