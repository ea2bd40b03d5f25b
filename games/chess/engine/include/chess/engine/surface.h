// The drawing surface of this generation: scenes recorded into its canvas,
// flushed per dirty rectangle and presented per rectangle. The 36
// operations keep their slot order; the destructor comes after them.
#pragma once

#include "chess/engine/canvas_dc.h"
#include "engine/surface/scene.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace chess::engine {

using ::engine::SceneImageSource;

class ISurface {
 public:
  ISurface() = default;
  ISurface(const ISurface&) = delete;
  ISurface& operator=(const ISurface&) = delete;

  // 0: 0 hides (visibility 2); nonzero draws again with everything dirty.
  virtual void SetVisible(BOOL visible);
  virtual uint32_t SetClearColor(uint32_t color);
  // Texture handle 0 = the own canvas; another handle records into the
  // canvas of this generation the scene pool lends under it (a handle the
  // pool does not hold, or a core canvas: the own canvas).
  virtual BOOL BeginScene(DWORD texture);
  virtual BOOL EndScene();
  virtual BOOL Present(HWND window, BOOL refuse_while_texture);
  // 5
  virtual DWORD CopyToTexture(int32_t x, int32_t y, int32_t width, int32_t height);
  // An empty or null name: the first free "Shot%03d.<ext>" of the base directory.
  virtual BOOL SaveScreenshot(const char* name, uint32_t type);
  virtual BOOL Resize(int32_t width, int32_t height);
  virtual int32_t GetWidth();
  virtual int32_t GetHeight();
  // 10
  virtual void InvalidateAll();
  virtual uint32_t GetDirtyCount();
  virtual void GetInvalidRect(RECT* out);
  // A zero size is the whole canvas.
  virtual void Invalidate(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual void InvalidateRect(const RECT* rect, RECT* previous);
  // 15
  virtual void GetClipRect(RECT* out);
  virtual void SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual void SetClipRectEx(const RECT* rect, RECT* previous);
  virtual void GetFirstRegion(RECT* out);
  virtual int32_t SetFirstRegion(int32_t x, int32_t y, int32_t width, int32_t height);
  // 20
  virtual int32_t SetFirstRegionEx(const RECT* rect, RECT* previous);
  virtual void GetSecondRegion(RECT* out);
  virtual int32_t SetSecondRegion(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual int32_t SetSecondRegionEx(const RECT* rect, RECT* previous);
  virtual uint32_t SetBlendMode(uint32_t mode);
  // 25
  virtual uint32_t GetBlendMode();
  virtual BOOL DrawImage(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color,
                         uint32_t back_color, const SceneImageSource* image);
  virtual BOOL DrawText(const RECT* clip, int32_t x, int32_t y, int32_t wrap_width, DWORD flags, uint32_t color,
                        uint32_t back_color, const char* text, int32_t length);
  virtual BOOL FillRect(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t fill,
                        uint32_t outline);
  virtual BOOL DrawLine(const RECT* clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color);
  // 30
  virtual DWORD SelectFont(DWORD font);
  virtual DWORD GetDefaultFont();
  virtual DWORD GetFont();
  // No object: nothing of this generation's drawing uses it.
  virtual void* CreateBufferObject(const void* data, uint32_t size, const SceneImageSource* image, int32_t first,
                                   int32_t second);
  // Window 0: a data canvas without a window.
  virtual BOOL Startup(HWND window, int32_t width, int32_t height);
  // 35
  virtual BOOL Shutdown();
  virtual ~ISurface();

  HWND window() const { return window_; }
  CanvasDC* currentCanvas() const { return currentCanvas_; }
  CanvasDC* ownCanvas() const { return ownCanvas_; }

 private:
  int32_t SetRegion(int which, const RECT* rect, RECT* previous);

  HWND window_ = 0;
  DWORD defaultFont_ = 0;
  DWORD currentFont_ = 0;
  BOOL sceneOpen_ = FALSE;
  CanvasDC* ownCanvas_ = nullptr;
  CanvasDC* currentCanvas_ = nullptr;
};

}  // namespace chess::engine
