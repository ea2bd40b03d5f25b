// The render list of the engine: the UI records images, texts, rectangles,
// lines and Flash frames into a canvas; Flush replays the commands that
// touch the dirty rectangle onto the back buffer; Present copies only the
// dirty rectangle to a window. The lists are fixed arrays inside the canvas
// (no allocation while a frame is recorded or replayed). A window canvas
// draws into a DIB section selected into its own memory DC, so GDI and
// Flash frames can draw there too; an off-screen canvas owns a Surface.
#pragma once

#include "doudizhu/engine/surface/surface.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

#include <array>
#include <cstdint>
#include <memory>

namespace doudizhu::engine {

class GlyphFont;
class FlashHost;

// An image to draw; the caller keeps it unchanged until the scene is
// flushed. A destination size of 0 x 0 draws the source once at (dx, dy);
// otherwise the source is tiled over the destination rectangle.
struct SceneImageItem {
  Surface* surface = nullptr;
  int32_t sx = 0, sy = 0, sw = 0, sh = 0;
  int32_t dx = 0, dy = 0, dw = 0, dh = 0;
  uint8_t opacity = 255;
};

enum SceneCommandKind : uint16_t {
  kSceneImage = 0,
  kSceneImageAdd = 1,
  kSceneImageSubtract = 2,
  kSceneText = 3,
  kSceneFillRect = 5,
  kSceneFlash = 6,
  kSceneRectOutline = 7,
  kSceneLine = 8,
};

// Screenshot kind that writes a compressed QMX file.
inline constexpr int kScreenshotQmx = 17;

class SceneCanvas {
 public:
  static constexpr uint16_t kMaxCommands = 4000;
  static constexpr uint16_t kMaxParams = 8000;
  static constexpr uint16_t kMaxTexts = 4000;
  static constexpr int32_t kPoolSize = 102400;

  // With a window: a memory DC compatible with the window's DC (MM_TEXT,
  // white text, black background, transparent mode). Null without memory.
  static std::unique_ptr<SceneCanvas> Create(HWND window);
  ~SceneCanvas();
  SceneCanvas(const SceneCanvas&) = delete;
  SceneCanvas& operator=(const SceneCanvas&) = delete;

  // False for a zero size; the back buffer never shrinks. Sets the canvas
  // and dirty rectangles to (0, 0, w, h).
  bool Resize(int32_t w, int32_t h);
  bool AllocBackBuffer(int32_t w, int32_t h);

  void SetLocked(bool locked) { locked_ = locked; }
  void RequestClear(uint32_t colour) {
    clear_pending_ = true;
    clear_colour_ = colour;
  }
  // Applies to images added afterwards: 0 normal, 1 additive, 2
  // subtractive. Returns the previous mode.
  uint8_t SetBlendMode(uint8_t mode);
  uint8_t blend_mode() const { return blend_mode_; }
  // The rectangle's part inside the canvas joins the dirty rectangle; null
  // dirties the whole canvas.
  void Invalidate(const RECT* rect);
  // Null empties the clip.
  void SetClipRect(const RECT* rect);
  const RECT& dirty_rect() const { return dirty_rect_; }
  const RECT& clip_rect() const { return clip_rect_; }
  int32_t width() const { return canvas_rect_.right; }
  int32_t height() const { return canvas_rect_.bottom; }
  Surface* back_buffer() const { return back_buffer_.get(); }
  HDC dc() const { return dc_.get(); }
  uint16_t command_count() const { return command_count_; }

  // Empties the clip and the lists; the dirty rectangle stays.
  void Begin();
  // Each adder: false when a list or the pool is full or the arguments are
  // refused; true without queuing when the rectangle misses the clip.
  bool AddImage(const RECT* rect, const SceneImageItem* item);
  bool AddText(const RECT* rect, int32_t x, int32_t y, GlyphFont* font, uint32_t colour, const char* text);
  bool AddFlash(const RECT* rect, int32_t x, int32_t y, FlashHost* host);
  bool AddFillRect(const RECT* rect, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
  bool AddRectOutline(const RECT* rect, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
  bool AddLine(const RECT* rect, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);

  // Replays onto the back buffer (nothing while locked, or with an empty
  // dirty rectangle and no pending clear). The lists stay until Begin.
  void Flush();
  // Copies the dirty rectangle to the DC and empties it.
  void Present(HDC dc);
  // The source (default: the canvas) to the destination's top-left corner
  // (default: the source's).
  void CopyToDC(HDC dc, const RECT* destination, const RECT* source);
  // Without a path: "shot%03d.bmp" (kind 17: ".qmx") in the engine's folder
  // with the first number no such file uses. Kind 17 writes a compressed
  // QMX file, any other a 24-bit BMP. False without a back buffer.
  bool SaveScreenshot(const char* path, int kind);

 private:
  struct Command {
    uint16_t kind;
    uint16_t param_index;
    uint16_t param_count;
    RECT visible;
    const void* item;
    uint32_t text_index;
  };
  struct Param {
    int32_t a, b, c;
  };
  struct Text {
    GlyphFont* font;
    int32_t pool_offset;
    int32_t length;
    RECT measured;
    uint32_t colour;
  };

  SceneCanvas() = default;
  // The command's visible rectangle; false when it misses the clip.
  bool VisibleRect(const RECT* rect, RECT* visible) const;
  bool AddShape(uint16_t kind, const RECT* rect, Param first, Param second, const void* item = nullptr);
  void ReplayImage(const Command& command, const RECT& area);

  platform::gdi::OwnedDC dc_;
  platform::gdi::OwnedObject dib_;
  HGDIOBJ replaced_bitmap_ = 0;
  std::unique_ptr<Surface> back_buffer_;
  bool locked_ = false;
  bool clear_pending_ = false;
  uint32_t clear_colour_ = 0;
  uint8_t blend_mode_ = 0;
  RECT canvas_rect_{};
  RECT dirty_rect_{};
  RECT clip_rect_{};
  std::array<Command, kMaxCommands> commands_{};
  std::array<Param, kMaxParams> params_{};
  std::array<Text, kMaxTexts> texts_{};
  std::array<char, kPoolSize> text_pool_{};
  uint16_t command_count_ = 0;
  uint16_t param_count_ = 0;
  uint16_t text_count_ = 0;
  int32_t pool_used_ = 0;
};

// Fills an image item with the texture's source rectangle at (dx, dy),
// drawn once at opacity 255, and queues it; nothing without a canvas.
void QueueSpriteImage(SceneCanvas* canvas, Surface* texture, SceneImageItem* item, int32_t dx, int32_t dy,
                      int32_t sx, int32_t sy, int32_t sw, int32_t sh);

}  // namespace doudizhu::engine
