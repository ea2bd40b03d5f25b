// The canvas behind a drawing surface: an off-screen 32-bit Bitmap, the area
// waiting to be copied to the window, the drawing clip and blend mode, and
// the scene lists that record drawing commands until they are replayed.
#pragma once

#include "engine/bitmap/bitmap.h"
#include "engine/surface/canvas_generation.h"
#include "engine/surface/scene.h"
#include "platform/gdi/owned.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <memory>

namespace engine {

// Blend modes of recorded commands (the Bitmap blits of each mode).
enum BlendMode : uint32_t {
  kBlendAlpha = 1,
  kBlendAdd = 2,
  kBlendSubtract = 3,
  kBlendGrey = 4,
  kBlendPremultiplied = 5,
};

// Present states: every frame drawn, one more frame, frozen.
enum PresentState : uint32_t {
  kPresentActive = 0,
  kPresentFrozen = 1,
  kPresentOneMore = 2,
};

// Presents the canvas instead of the engine: (data, window, the canvas's
// memory DC, canvas width, canvas height).
using PresentCallback = void (*)(uintptr_t data, HWND window, HDC dc, int32_t width, int32_t height);

inline constexpr uint32_t kPresentSetupSize = 16;

struct PresentSetup {
  uint32_t size;  // kPresentSetupSize
  uint32_t reserved;
  PresentCallback callback;
  uintptr_t data;
};

// A memory DC compatible with a window and the DIB section selected into it.
class DibCanvas {
 public:
  DibCanvas() = default;
  virtual ~DibCanvas();
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  HDC memoryDC() const { return memoryDC_; }
  HBITMAP dibSection() const { return dibSection_.get(); }

 protected:
  // Deletes the old DC and DIB section, then makes a memory DC compatible
  // with the window's DC (text mapping, white text on black, transparent).
  bool CreateForWindow(HWND window);
  void DeleteDibAndDC();
  // A new 32-bit top-down DIB section of width x height selected into the
  // memory DC (the one it replaces deleted); its bits, or null.
  uint32_t* SelectNewDib(int32_t width, int32_t height);

  HDC memoryDC_ = 0;
  platform::gdi::OwnedObject dibSection_;
};

class CanvasDC : public DibCanvas {
 public:
  CanvasDC() = default;
  ~CanvasDC() override;

  // 0 for a zero size; 1 without change for the same size; otherwise the
  // Bitmap grows when it is too small (else it is cleared), the whole canvas
  // becomes dirty. A failure is logged and leaves no Bitmap. A plain canvas
  // (no memory DC) that must grow makes its new Bitmap when it is first
  // drawn, shown or asked for (bitmap()): a window's first size is often
  // replaced before any frame, and its back buffer is made once.
  BOOL Resize(int32_t width, int32_t height);
  // A record of kPresentSetupSize takes its callback and makes a memory DC
  // for the window with a DIB section as the canvas; null or another size
  // goes back to a plain memory canvas.
  BOOL Setup(HWND window, const PresentSetup* setup);
  // Empties the clip rectangle and the five scene lists (their memory kept).
  void BeginScene();
  // Replays the scene into the dirty area.
  BOOL RenderScene();
  // Replays the scene into one rectangle of the canvas (later generations
  // keep several dirty rectangles and replay once per rectangle).
  void ReplayInto(const RECT& dirty);
  // Copies the dirty area to the window (or calls the present callback).
  BOOL Present(HWND window);
  // Saves the canvas as an image file of the type (ImageFileType).
  BOOL SaveImage(const char* path, uint32_t type) const;

  void SetClearColor(uint32_t color) { clearColor_ = color; }
  // Null: everything dirty; else the rectangle within the canvas joins the
  // dirty area (0 when nothing of it lies on the canvas). The old area goes
  // to `old` when given.
  BOOL SetInvalidRect(const RECT* rect, RECT* old);
  void InvalidateAll() { presentRect_ = canvasRect_; }
  const RECT& GetRect() const { return canvasRect_; }
  const RECT& GetInvalidRect() const { return presentRect_; }
  const RECT& GetClipRect() const { return clipRect_; }
  // Null: no clip. The old clip goes to `old` when given.
  void SetClipRect(const RECT* rect, RECT* old);
  // Modes 1 to 5: the old mode's low byte; other values change nothing and give 5.
  uint32_t SetBlendMode(uint32_t mode);
  uint32_t GetBlendMode() const { return blendMode_; }
  void SetPresentState(uint32_t state) { presentState_ = state; }
  uint32_t GetPresentState() const { return presentState_; }
  // Whether the rectangle touches the canvas Bitmap.
  bool IsVisible(int32_t x, int32_t y, int32_t width, int32_t height) const;

  // Recording; 1 when recorded or clipped away entirely, 0 when refused.
  BOOL AddImageCommand(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t tint,
                       uint32_t reserved, const SceneImageSource* image);
  BOOL AddTextCommand(const RECT* clip, int32_t x, int32_t y, int32_t wrap_width, DWORD flags, uint32_t color,
                      uint32_t back_color, DWORD font, const char* text, int32_t count);
  BOOL AddRectCommand(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t outline,
                      uint32_t fill);
  BOOL AddLineCommand(const RECT* clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color);

  int32_t Width() const { return canvasRect_.right - canvasRect_.left; }
  int32_t Height() const { return canvasRect_.bottom - canvasRect_.top; }
  // The canvas Bitmap (made now for a plain canvas that has none yet); null
  // without a size or when it cannot be had.
  Bitmap* bitmap();

  const GrowArray<SceneCommand>& commands() const { return commands_; }
  const GrowArray<SceneParams>& params() const { return params_; }
  const GrowArray<SceneImageSource>& images() const { return images_; }
  const GrowArray<SceneTextItem>& texts() const { return texts_; }
  const GrowArray<char>& textBytes() const { return textBytes_; }
  // The part of the canvas its engine generation adds.
  CanvasGeneration& generation() { return generation_; }

 private:
  bool EnsureSize(int32_t width, int32_t height);
  bool Reallocate(int32_t width, int32_t height);
  void ReleaseBitmap();
  // The clip of a new command; false when it misses the canvas clip.
  bool CommandClip(const RECT* clip, RECT* out) const;
  // Reserves a command with its two parameter triples; null when refused.
  SceneCommand* ReserveCommand(SceneParams** params);
  void CommitCommand();
  void ReplayImage(const SceneCommand& command, const int32_t* words, const RECT& clip);
  void ReplayText(const SceneCommand& command, const int32_t* words, const RECT& clip);

  std::unique_ptr<Bitmap> bitmap_;
  bool bitmapFailed_ = false;  // the plain canvas's Bitmap could not be made at this size
  uint32_t clearColor_ = 0;
  uint32_t blendMode_ = kBlendAlpha;
  PresentCallback presentCallback_ = nullptr;
  uintptr_t presentCallbackData_ = 0;
  uint32_t presentState_ = kPresentActive;
  RECT canvasRect_{};
  RECT presentRect_{};
  RECT clipRect_{};
  GrowArray<SceneCommand> commands_;
  GrowArray<SceneParams> params_;
  GrowArray<SceneImageSource> images_;
  GrowArray<SceneTextItem> texts_;
  GrowArray<char> textBytes_;
  CanvasGeneration generation_;
};

}  // namespace engine
