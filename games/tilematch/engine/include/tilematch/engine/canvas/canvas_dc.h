// The canvas of this generation: a back buffer (on a DIB section of a
// memory DC for a window), the dirty, clip and canvas rectangles, the
// redraw switch, the pending clear colour, three blend modes, and the
// command buffers a scene is recorded into and replayed from.
#pragma once

#include "engine/surface/canvas_dc.h"
#include "engine/surface/scene.h"
#include "tilematch/engine/bitmap/bitmap.h"
#include "tilematch/engine/font/xfont.h"

#include <cstdint>
#include <memory>

namespace tilematch::engine {

using ::engine::DibCanvas;

enum SceneKind : uint16_t {
  kSceneImage = 0,
  kSceneText = 1,
  kSceneFill = 3,
  kScenePainter = 4,
  kSceneOutline = 5,
  kSceneLine = 6,
};

enum CanvasBlend : int32_t { kBlendNormal = 0, kBlendAdd = 1, kBlendSubtract = 2 };

// Redraw states: drawing, stopped, stop after the next present.
enum RedrawState : int32_t { kRedrawOn = 0, kRedrawStopped = 1, kRedrawStopping = 2 };

// Draws into the canvas's memory DC at replay.
class ScenePainter {
 public:
  virtual ~ScenePainter() = default;
  virtual void Paint(HDC dc, int32_t x, int32_t y, int32_t reserved1, int32_t reserved2, int32_t reserved3) = 0;
};

struct SceneCommand {
  uint16_t kind;
  uint16_t blend;
  uint16_t paramIndex;
  uint16_t paramCount;
  RECT visible;      // empty: only the dirty rectangle limits it
  uintptr_t item;    // image or text index, or the painter
  uint32_t itemSize;
};

struct SceneParam {
  int32_t a;
  int32_t b;
  uint32_t c;
};

struct SceneImageItem {
  const Bitmap* source;
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  uint8_t opacity;
};

struct SceneTextRecord {
  XFont* font;
  uint32_t offset;
  uint32_t length;  // terminator included
  uint32_t reserved;
};

inline constexpr uint32_t kSceneRecordStep = 1024;
inline constexpr uint32_t kTextPoolStep = 10240;
template <typename T, uint32_t Step = kSceneRecordStep>
using SceneBuffer = ::engine::GrowArray<T, Step, true>;

class CanvasDC : public DibCanvas {
 public:
  // With a window the memory DC is made compatible with its DC.
  explicit CanvasDC(HWND window = 0);
  ~CanvasDC() override;

  BOOL Resize(int32_t width, int32_t height);
  // Keeps a back buffer of at least width x height (never shrinks).
  BOOL AllocBackBuffer(int32_t width, int32_t height);
  int32_t GetWidth() const { return canvasRect.right - canvasRect.left; }
  int32_t GetHeight() const { return canvasRect.bottom - canvasRect.top; }
  // Null: everything dirty.
  void Invalidate(const RECT* rect);
  void GetInvalidRect(RECT* out) const { *out = dirtyRect; }
  void GetClipRect(RECT* out) const { *out = clipRect; }
  void SetClipRect(const RECT* rect);
  int32_t SetRedraw(int32_t flag);
  int32_t SetBlendMode(int32_t mode);
  int32_t GetBlendMode() const { return blendMode; }
  uint32_t RequestClear(uint32_t colour) { return clearColour = colour; }
  void Present(HDC dc);
  void CopyToDC(HDC dc, const POINT* destination, const RECT* source);
  // Kinds 19 BMP, 20 PNG, 21 JPEG, 22 TGA, anything else compressed QMX.
  BOOL SaveImage(const char* path, uint32_t kind) const;
  bool IsVisible(int32_t x, int32_t y, int32_t width, int32_t height) const;

  void BeginScene();
  BOOL AddImageCommand(const RECT* rect, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t tint,
                       const SceneImageItem* item);
  BOOL AddPainterCommand(const RECT* rect, int32_t x, int32_t y, int32_t, int32_t, uint32_t extra,
                         ScenePainter* painter);
  BOOL AddTextCommand(const RECT* rect, int32_t x, int32_t y, int32_t, int32_t, uint32_t colour, const char* text,
                      XFont* font);
  BOOL AddFillRectCommand(const RECT* rect, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
  BOOL AddRectOutlineCommand(const RECT* rect, int32_t x, int32_t y, int32_t width, int32_t height,
                             uint32_t colour);
  BOOL AddLineCommand(const RECT* rect, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);
  void RenderScene();

  Bitmap* GetBackBuffer() const { return backBuffer.get(); }
  const SceneBuffer<SceneCommand>& GetCommands() const { return commands; }
  const SceneBuffer<char, kTextPoolStep>& GetTextPool() const { return textPool; }
  int32_t GetRedrawState() const { return redrawState; }

  RECT canvasRect{};
  RECT dirtyRect{};
  RECT clipRect{};
  // The back buffer as an image item, for a canvas drawn onto another.
  SceneImageItem selfItem{};

 private:
  // The command's visible rectangle; false when it misses the clip.
  bool VisibleRect(const RECT* rect, RECT* out) const;
  // Records a command of one or two params; 0 when a buffer cannot grow.
  BOOL Record(uint16_t kind, const RECT& visible, uintptr_t item, uint32_t item_size, const SceneParam* params,
              uint16_t count);
  void ReplayImage(const SceneCommand& command, const SceneParam* p, const RECT& area);
  void ReplayText(const SceneCommand& command, const SceneParam* p, const RECT& area);

  std::unique_ptr<Bitmap> backBuffer;
  int32_t redrawState = kRedrawOn;
  int32_t blendMode = kBlendNormal;
  uint32_t clearColour = 0;
  SceneBuffer<SceneCommand> commands;
  SceneBuffer<SceneParam> params;
  SceneBuffer<SceneImageItem> images;
  SceneBuffer<SceneTextRecord> texts;
  SceneBuffer<char, kTextPoolStep> textPool;
};

}  // namespace tilematch::engine
