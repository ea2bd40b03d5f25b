// This generation's drawing surface: one canvas of the window's size, the
// window's DC, a default and a current font, and 30 operations in slot
// order that forward the recording to the current canvas.
#pragma once

#include "platform/user/window_dc.h"
#include "tilematch/engine/canvas/canvas_dc.h"
#include "tilematch/engine/font/xfont.h"

#include <cstdint>
#include <string>

namespace tilematch::engine {

class ISurface;

// The layout record the skinned UI kit's text layout is made from: kind
// (not 0), position and the layout's size (both at least 1).
struct TextLayoutRecord {
  uint32_t kind;
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

// A text layout bound to its surface; deleted by its user.
struct TextLayout {
  ISurface* surface;
  std::string text;
  TextLayoutRecord record;
  uint32_t extra1;
  uint32_t extra2;
};

class ISurface {
 public:
  ISurface() = default;
  ISurface(const ISurface&) = delete;
  ISurface& operator=(const ISurface&) = delete;

  virtual uint32_t RequestClear(uint32_t colour);                                    // 0
  virtual BOOL BeginScene(CanvasDC* canvas);                                         // 1
  virtual BOOL EndScene(BOOL present);                                               // 2
  virtual void CopyToDC(HDC dc, const POINT* destination, const RECT* source);      // 3
  virtual BOOL DrawCanvas(CanvasDC* source, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t width,
                          int32_t height);                                           // 4
  // A null name takes the first free "Shot%03d" of the engine folder.
  virtual BOOL SaveScreenshot(const char* path, uint32_t format);                   // 5
  virtual BOOL Resize(int32_t width, int32_t height);                               // 6
  virtual int32_t GetWidth();                                                        // 7
  virtual int32_t GetHeight();                                                       // 8
  virtual void InvalidateAll();                                                      // 9
  virtual void InvalidateRect(const RECT* rect);                                    // 10
  virtual void GetInvalidRect(RECT* out);                                            // 11
  // Width or height 0 removes the clip.
  virtual void SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height);    // 12
  virtual void GetClipRect(RECT* out);                                               // 13
  virtual int32_t SetRedraw(int32_t flag);                                           // 14
  virtual int32_t SetBlendMode(int32_t mode);                                        // 15
  virtual int32_t GetBlendMode();                                                    // 16
  virtual BOOL DrawImage(const RECT* rect, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t tint,
                         const SceneImageItem* item);                                // 17
  virtual BOOL DrawPainter(const RECT* rect, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t extra,
                           ScenePainter* painter);                                   // 18
  virtual BOOL DrawText(const RECT* rect, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour,
                        const char* text);                                           // 19
  virtual BOOL FillRect(const RECT* rect, int32_t x, int32_t y, int32_t width, int32_t height,
                        uint32_t colour);                                            // 20
  virtual BOOL DrawRect(const RECT* rect, int32_t x, int32_t y, int32_t width, int32_t height,
                        uint32_t colour);                                            // 21
  virtual BOOL DrawLine(const RECT* rect, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);  // 22
  virtual BOOL DrawTextFormat(const RECT* rect, int32_t x, int32_t y, BOOL invalidate, uint32_t colour,
                              const char* format, ...) __attribute__((format(printf, 7, 8)));  // 23
  virtual XFont* SelectFont(XFont* font);                                            // 24
  virtual XFont* GetDefaultFont();                                                   // 25
  virtual XFont* GetFont();                                                          // 26
  // 0 for no text, length 0, no record, a record of kind 0 or a size below 1.
  virtual TextLayout* CreateTextLayout(const char* text, int32_t length, const TextLayoutRecord* record,
                                       uint32_t extra1, uint32_t extra2);            // 27
  virtual BOOL Startup(HWND window, int32_t width, int32_t height);                 // 28
  virtual BOOL Shutdown();                                                           // 29
  virtual ~ISurface();

  CanvasDC* ownCanvas() const { return ownCanvas_; }
  CanvasDC* currentCanvas() const { return currentCanvas_; }

 private:
  HWND window_ = 0;
  platform::user::WindowDC dc_;
  XFont* defaultFont_ = nullptr;
  XFont* currentFont_ = nullptr;
  BOOL sceneOpen_ = FALSE;
  CanvasDC* ownCanvas_ = nullptr;
  CanvasDC* currentCanvas_ = nullptr;
};

// A surface started on the window; null when the start fails.
ISurface* CreateSurface(HWND window, int32_t width, int32_t height);
// Shuts the surface down, deletes it and clears the pointer.
void ReleaseSurface(ISurface*& surface);

}  // namespace tilematch::engine
