// The virtual interface of the core's ISurface in slot order (0 to 29),
// included inside the class; engine generations supply their own under this
// name. The runs every generation shares are surface_slots_*.h. No include
// guard: it is part of the class body.

  // 0: true makes everything dirty and every frame presented; false presents
  // one more frame, then the window keeps its picture.
  virtual void SetActive(BOOL active);
  virtual void SetClearColor(uint32_t color);
  // 2: scene handle 0 (or one the scene pool does not hold) records into
  // the own canvas.
  virtual BOOL BeginScene(DWORD scene);
  virtual BOOL EndScene();
  // 4: window null = the target.
  virtual BOOL Present(HWND window, BOOL own_canvas_only);
  // 5: path null = the first free "Shot%03d.<type>" of the base directory.
  virtual BOOL SaveScreenshot(const char* path, uint32_t type);
  virtual BOOL Setup(const PresentSetup* setup);
  // 7 to 10
#include "engine/surface/surface_slots_canvas.h"
  virtual void Reserved(uint32_t first, uint32_t second);  // 11
  // 12 to 17
#include "engine/surface/surface_slots_areas.h"
  // 18 to 23 (blend modes 1 to 5)
#include "engine/surface/surface_slots_draw.h"
  // 24 to 26
#include "engine/surface/surface_slots_fonts.h"
  virtual ParticleEffect* CreateEffect(const void* settings, uint32_t size, const SceneImageSource* image,
                                       int32_t hot_x, int32_t hot_y);  // 27
  virtual BOOL Startup(HWND window, int32_t width, int32_t height);
  virtual BOOL Shutdown();  // 29
