// The drawing surface of an engine window: elements record drawing commands
// into its scene during a frame; the scene is replayed into the off-screen
// canvas and the dirty area is presented to the window.
#pragma once

#include "engine/surface/canvas_dc.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class ParticleEffect;

class ISurface {
 public:
  ISurface() = default;
  ISurface(const ISurface&) = delete;
  ISurface& operator=(const ISurface&) = delete;

  // The virtual operations in slot order (surface_interface.h: each engine
  // generation supplies its own); the destructor comes after them.
#include "engine/surface/surface_interface.h"
  virtual ~ISurface();

  HWND target() const { return target_; }
  CanvasDC* ownCanvas() const { return ownCanvas_; }

  CanvasDC* currentCanvas() const { return currentCanvas_; }

 private:
  // Makes the scene's canvas (a pooled one, else the own canvas) the target
  // and opens it; 0 without a canvas. The caller refuses an open scene.
  BOOL OpenScene(DWORD scene);
  // The particle effect of the image; null for missing settings or image.
  ParticleEffect* NewEffect(const void* settings, uint32_t size, const SceneImageSource* image, int32_t hot_x,
                            int32_t hot_y);

  HWND target_ = 0;
  BOOL sceneOpen_ = FALSE;
  CanvasDC* ownCanvas_ = nullptr;
  CanvasDC* currentCanvas_ = nullptr;
  DWORD defaultFont_ = 0;
  DWORD currentFont_ = 0;
};

// The first "Shot%03d.<extension>" number (0 to 999) that no file of the base
// directory uses (directories do not count), or -1 when all are taken.
// A generation with a base directory of its own passes its file search.
using ShotFileSearch = const char* (*)(const char* pattern);
int FirstFreeShot(const char* extension, ShotFileSearch search = nullptr);
// The name of the next screenshot: "Shot%03d.<extension>" with the type's
// extension (19 BMP, 20 PNG, 21 JPG, 22 TGA, anything else QMX with the type
// set to 18) and the first free number. False when all thousand are taken.
bool NextShotName(uint32_t* type, char* out, size_t size, ShotFileSearch search = nullptr);

// Surface handles of the surface pool: a surface started on the window at
// the size, 0 on failure.
DWORD CreateSurface(HWND target, int32_t width, int32_t height);
ISurface* GetSurface(DWORD surface);
BOOL ReleaseSurface(DWORD surface);

}  // namespace engine
