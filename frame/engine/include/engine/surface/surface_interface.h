// The virtual interface of this line's ISurface in slot order (0 to 35,
// binding inside the line), included inside the class; the runs of slots
// every generation shares are the core's surface_slots_*.h. No include
// guard: it is part of the class body.

  // 0: the colour the next replay fills the whole canvas with (marking it
  // all for presenting), then forgotten; 0: none.
  virtual void Clear(uint32_t color);
  // 1: 0 (or a handle the scene pool does not hold) records into the own
  // canvas. A scene already open logs "Can't begin scene!" with a warning
  // box and gives 0.
  virtual BOOL BeginScene(DWORD scene);
  // 2: replays the scene (0 when that fails: the scene stays open); with
  // `present` and the own canvas as target the pending area is presented.
  // The result is the present's: 0 when nothing was presented.
  virtual BOOL EndScene(BOOL present);
  // 3: the source area of the canvas (null: all of it) onto the destination
  // area of the window (null: the source's), stretched when the sizes
  // differ; an armed copy is made first. Window null = the target.
  virtual BOOL Present(HWND window, const RECT* destination, const RECT* source);
  // 4: records an image draw of that part of a pooled texture at (x, y);
  // 0 for an invalid or empty handle.
  virtual BOOL DrawTexture(DWORD texture, int32_t x, int32_t y, int32_t src_x, int32_t src_y, int32_t src_width,
                           int32_t src_height);
  // 5: path null = the first free "Shot%03d.<type>" of the base directory.
  virtual BOOL SaveScreenshot(const char* path, uint32_t type);
  // 6 to 9
#include "engine/surface/surface_slots_canvas.h"
  // 10 to 15
#include "engine/surface/surface_slots_areas.h"
  // 16 to 21: the copy rectangles of the own canvas (a zero size or null
  // empties one). While both are set the next present first stretches the
  // source area onto the target area, once; emptying one makes the whole
  // canvas pending and presenting active. The setters give 0 without a
  // canvas.
  virtual void GetCopySourceRect(RECT* out);
  virtual BOOL SetCopySourceRect(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual BOOL SetCopySourceRectEx(const RECT* rect, RECT* old);
  virtual void GetCopyTargetRect(RECT* out);
  virtual BOOL SetCopyTargetRect(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual BOOL SetCopyTargetRectEx(const RECT* rect, RECT* old);
  // 22: 1 makes the state active and the whole canvas pending; 0 suspends
  // (one more present, then replays draw nothing).
  virtual void SetActive(BOOL active);
  // 23 to 28 (blend modes 1 alpha, 2 additive, 3 subtractive, 4 grey; 0
  // is the answer to another)
#include "engine/surface/surface_slots_draw.h"
  // 29: a rectangle outline.
  virtual BOOL DrawRect(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
  // 30 to 32
#include "engine/surface/surface_slots_fonts.h"
  virtual ParticleEffect* CreateEffectObject(const void* settings, uint32_t size, const SceneImageSource* image,
                                             int32_t hot_x, int32_t hot_y);  // 33
  virtual BOOL Startup(HWND window, int32_t width, int32_t height);
  virtual BOOL Shutdown();  // 35

 private:
  // One copy rectangle of the own canvas set, the old one into `old`.
  BOOL SetCopyRect(RECT CanvasGeneration::*field, void (CanvasGeneration::*set)(CanvasDC&, const RECT*),
                   const RECT* rect, RECT* old);

 public:
