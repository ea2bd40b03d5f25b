#include "engine/surface/surface.h"

#include "engine/base/engine_globals.h"
#include "engine/base/utility.h"
#include "engine/effect/particle_effect.h"
#include "engine/file/file_stream.h"
#include "engine/image/image_codecs.h"
#include "engine/log/engine_log.h"
#include "engine/pool/object_pools.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>

namespace engine {
namespace {

constexpr int kShotNumbers = 1000;

const char* ShotExtension(uint32_t* type) {
  switch (*type) {
    case kImageBmp: return "BMP";
    case kImagePng: return "PNG";
    case kImageJpg: return "JPG";
    case kImageTga: return "TGA";
    default: *type = kImageQmx; return "QMX";
  }
}

// The number of a "ShotNNN.<ext>" name, or -1.
int ShotNumber(const char* name) {
  if (name == nullptr || std::strlen(name) < 8) return -1;
  int number = 0;
  for (int i = 4; i < 7; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    number = number * 10 + (name[i] - '0');
  }
  return number;
}

}  // namespace

int FirstFreeShot(const char* extension, ShotFileSearch search) {
  if (search == nullptr) search = EnumerateFiles;
  char pattern[32];
  std::snprintf(pattern, sizeof pattern, "Shot???.%s", extension);
  std::set<int> taken;
  for (const char* name = search(pattern); name != nullptr; name = search(nullptr))
    taken.insert(ShotNumber(name));
  for (int number = 0; number < kShotNumbers; ++number)
    if (!taken.count(number)) return number;
  return -1;
}

ISurface::~ISurface() {
  Shutdown();
  delete ownCanvas_;
}

void ISurface::SetActive(BOOL active) {
  if (currentCanvas_ == nullptr) return;
  if (active) {
    currentCanvas_->SetPresentState(kPresentActive);
    currentCanvas_->InvalidateAll();
  } else {
    currentCanvas_->SetPresentState(kPresentOneMore);
  }
}

BOOL ISurface::OpenScene(DWORD scene) {
  CanvasDC* pooled = scene != 0 ? Pools().scenes.Get(scene) : nullptr;
  currentCanvas_ = pooled != nullptr ? pooled : ownCanvas_;
  if (currentCanvas_ == nullptr) return FALSE;
  sceneOpen_ = TRUE;
  currentCanvas_->BeginScene();
  return TRUE;
}

ParticleEffect* ISurface::NewEffect(const void* settings, uint32_t size, const SceneImageSource* image, int32_t hot_x,
                                    int32_t hot_y) {
  if (settings == nullptr || size == 0 || image == nullptr || image->texture == 0 || image->width <= 0 ||
      image->height <= 0)
    return nullptr;
  return new (std::nothrow) ParticleEffect(this, settings, size, *image, hot_x, hot_y);
}

BOOL ISurface::SaveScreenshot(const char* path, uint32_t type) {
  if (ownCanvas_ == nullptr) return FALSE;
  if (path != nullptr) return ownCanvas_->SaveImage(path, type);
  char name[32];
  if (!NextShotName(&type, name, sizeof name)) return FALSE;
  char full[MAX_PATH];
  EngineGlobals::MakeFullPath(name, full, sizeof full);
  return ownCanvas_->SaveImage(full, type);
}

bool NextShotName(uint32_t* type, char* out, size_t size, ShotFileSearch search) {
  const char* extension = ShotExtension(type);
  int number = FirstFreeShot(extension, search);
  if (number < 0) return false;
  std::snprintf(out, size, "Shot%03d.%s", number, extension);
  return true;
}

BOOL ISurface::Resize(int32_t width, int32_t height) {
  if (width == 0 || height == 0) return FALSE;
  if (ownCanvas_ == nullptr) {
    ownCanvas_ = new (std::nothrow) CanvasDC;
    if (ownCanvas_ == nullptr) return FALSE;
    currentCanvas_ = ownCanvas_;
  }
  return ownCanvas_->Resize(width, height);
}

int32_t ISurface::GetWidth() { return ownCanvas_ != nullptr ? ownCanvas_->Width() : 0; }

int32_t ISurface::GetHeight() { return ownCanvas_ != nullptr ? ownCanvas_->Height() : 0; }

void ISurface::InvalidateAll() {
  if (ownCanvas_ != nullptr) ownCanvas_->InvalidateAll();
}

void ISurface::GetInvalidRect(RECT* out) {
  if (out != nullptr) *out = currentCanvas_ != nullptr ? currentCanvas_->GetInvalidRect() : RECT{};
}

BOOL ISurface::Invalidate(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (width == 0 || height == 0) return InvalidateRect(nullptr, nullptr);
  RECT rect = RectFromSize(x, y, width, height);
  return InvalidateRect(&rect, nullptr);
}

BOOL ISurface::InvalidateRect(const RECT* rect, RECT* old) {
  return currentCanvas_ != nullptr ? currentCanvas_->SetInvalidRect(rect, old) : FALSE;
}

void ISurface::GetClipRect(RECT* out) {
  if (out != nullptr) *out = currentCanvas_ != nullptr ? currentCanvas_->GetClipRect() : RECT{};
}

void ISurface::SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (width == 0 || height == 0) {
    SetClipRectEx(nullptr, nullptr);
    return;
  }
  RECT rect = RectFromSize(x, y, width, height);
  SetClipRectEx(&rect, nullptr);
}

void ISurface::SetClipRectEx(const RECT* rect, RECT* old) {
  if (currentCanvas_ != nullptr) currentCanvas_->SetClipRect(rect, old);
}

uint32_t ISurface::GetBlendMode() { return currentCanvas_ != nullptr ? currentCanvas_->GetBlendMode() : 0; }

BOOL ISurface::DrawImage(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t tint,
                         uint32_t reserved, const SceneImageSource* image) {
  return currentCanvas_ != nullptr ? currentCanvas_->AddImageCommand(clip, x, y, width, height, tint, reserved, image)
                                   : FALSE;
}

BOOL ISurface::DrawText(const RECT* clip, int32_t x, int32_t y, int32_t wrap_width, DWORD flags, uint32_t color,
                        uint32_t back_color, const char* text, int32_t count) {
  return currentCanvas_ != nullptr ? currentCanvas_->AddTextCommand(clip, x, y, wrap_width, flags, color,
                                                                    back_color, GetFont(), text, count)
                                   : FALSE;
}

BOOL ISurface::FillRect(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t outline,
                        uint32_t fill) {
  return currentCanvas_ != nullptr ? currentCanvas_->AddRectCommand(clip, x, y, width, height, outline, fill)
                                   : FALSE;
}

BOOL ISurface::DrawLine(const RECT* clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) {
  return currentCanvas_ != nullptr ? currentCanvas_->AddLineCommand(clip, x0, y0, x1, y1, color) : FALSE;
}

DWORD ISurface::SelectFont(DWORD font) {
  DWORD old = currentFont_;
  currentFont_ = font;
  return old;
}

DWORD ISurface::GetDefaultFont() { return defaultFont_; }

DWORD ISurface::GetFont() { return currentFont_ != 0 ? currentFont_ : defaultFont_; }

BOOL ISurface::Startup(HWND window, int32_t width, int32_t height) {
  if (window == 0) return FALSE;
  target_ = window;
  if (width != 0 && height != 0 && ownCanvas_ == nullptr) {
    defaultFont_ = CreateXFont("宋体", 12, 0, 0);
    SelectFont(0);
    if (defaultFont_ != 0 && Resize(width, height)) return TRUE;
  }
  Shutdown();
  return FALSE;
}

BOOL ISurface::Shutdown() {
  if (target_ == 0) return TRUE;
  delete ownCanvas_;
  ownCanvas_ = nullptr;
  currentCanvas_ = nullptr;
  sceneOpen_ = FALSE;
  if (defaultFont_ != 0) ReleaseXFont(defaultFont_);
  defaultFont_ = 0;
  currentFont_ = 0;
  target_ = 0;
  return TRUE;
}

DWORD CreateSurface(HWND target, int32_t width, int32_t height) {
  ISurface* surface = new (std::nothrow) ISurface;
  if (surface == nullptr) {
    WriteLog(0, "Can't create surface!");
    return 0;
  }
  if (!surface->Startup(target, width, height)) {
    WriteLog(0, "Can't startup surface!");
    delete surface;
    return 0;
  }
  int32_t handle = Pools().surfaces.Add(surface);
  if (handle < 0) {
    // A full pool: the started surface is shut down and freed, not leaked.
    delete surface;
    return 0;
  }
  return static_cast<DWORD>(handle);
}

ISurface* GetSurface(DWORD surface) { return Pools().surfaces.Get(surface); }

BOOL ReleaseSurface(DWORD surface) {
  ISurface* object = Pools().surfaces.Get(surface);
  if (object == nullptr || !Pools().surfaces.Remove(surface)) return FALSE;
  object->Shutdown();
  delete object;
  return TRUE;
}

}  // namespace engine
