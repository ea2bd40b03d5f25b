// The virtual interface of build 2.20.0's ISurface in slot order (0 to 33),
// included inside the class; the runs of slots every generation shares are
// the core's surface_slots_*.h. No include guard: it is part of the class
// body.

  // 0: the colour the next replay fills the whole canvas with (marking it
  // all for presenting).
  virtual void Clear(uint32_t color);
  // 1: 0 (or a handle the scene pool does not hold) records into the own
  // canvas; refused while a scene is open.
  virtual BOOL BeginScene(DWORD scene);
  // 2: replays the scene onto its target, then the own canvas is the target
  // again.
  virtual BOOL EndScene();
  // 3: window null = the target; with the flag set, refused while the
  // current target is not the own canvas.
  virtual BOOL Present(HWND window, BOOL own_canvas_only);
  // 4: path null = the first free "Shot%03d.<type>" of the base directory.
  virtual BOOL SaveScreenshot(const char* path, uint32_t type);
  // 5 to 8
#include "engine/surface/surface_slots_canvas.h"
  // 9 to 14
#include "engine/surface/surface_slots_areas.h"
  // 15 to 20: the zoom rectangles of the own canvas (a zero size or null
  // empties one). While both are set the next present first stretches the
  // source area onto the target area, once; emptying one makes the whole
  // canvas pending and presenting active. The setters give the zoom flag
  // (0 without a canvas).
  virtual void GetZoomSource(RECT* out);
  virtual BOOL SetZoomSource(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual BOOL SetZoomSourceRect(const RECT* rect, RECT* old);
  virtual void GetZoomTarget(RECT* out);
  virtual BOOL SetZoomTarget(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual BOOL SetZoomTargetRect(const RECT* rect, RECT* old);
  // 21: nonzero draws normally with the whole canvas pending; zero presents
  // once more, then suspends.
  virtual void SetVisible(BOOL visible);
  // 22 to 27 (blend modes 1 alpha, 2 additive, 3 subtractive, 4 grey; 0 is
  // the answer to another)
#include "engine/surface/surface_slots_draw.h"
  // 28 to 30
#include "engine/surface/surface_slots_fonts.h"
  virtual ParticleEffect* CreateEffect(const void* settings, uint32_t size, const SceneImageSource* image,
                                       int32_t hot_x, int32_t hot_y);  // 31
  virtual BOOL Startup(HWND window, int32_t width, int32_t height);
  virtual BOOL Shutdown();  // 33

  // Not slots: the core's shell calls these by its own names.
  void SetClearColor(uint32_t color) { Clear(color); }
  void SetActive(BOOL active);
  // Set while both zoom rectangles wait for the next present.
  BOOL IsZoomOn() const;

 private:
  // One zoom rectangle of the own canvas set, the previous one into `old`.
  BOOL SetZoomRect(bool source, const RECT* rect, RECT* old);

 public:
