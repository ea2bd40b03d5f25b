// The pools of an engine instance and the texture and font handles.
#include "engine/pool/object_pools.h"

#include "engine/base/utility.h"
#include "engine/config/input_limits.h"
#include "engine/image/shared_images.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "pool/shared_texture.h"

#include <cstring>
#include <memory>

namespace engine {
namespace {

// Stores an owned object; a full pool destroys it. Returns the handle or 0.
template <typename T>
DWORD Keep(TypedHandlePool<T>& pool, std::unique_ptr<T> object) {
  // A null object, as from a failed decode, becomes handle 0, which HandlePool never gives out.
  if (!object) return 0;
  int32_t handle = pool.Add(object.get());
  if (handle < 0) return 0;
  // Ownership passes to the pool only once Add has succeeded; before that, the unique_ptr destroys
  // the object on return.
  object.release();
  return static_cast<DWORD>(handle);
}

// Removes and destroys the object of a handle.
template <typename T>
BOOL Drop(TypedHandlePool<T>& pool, DWORD handle) {
  T* object = pool.Get(handle);
  // The object is deleted only after its slot has been emptied, so the handle does not lead to
  // freed memory afterwards.
  if (object == nullptr || !pool.Remove(handle)) return FALSE;
  delete object;
  return TRUE;
}

}  // namespace

// The pools free only their slot tables, so the textures have to be deleted here, before the
// members go. The walk starts at 1 because slot 0 is never used.
ObjectPools::~ObjectPools() {
  // Fonts and surfaces still held at exit hold platform objects that may be
  // gone by now; they are left to the system with their tables.
  for (uint32_t h = 1; h < textures.size(); ++h) delete textures.Get(h);
}

// Stops at the first pool that fails and leaves the earlier ones set up. A second call fails at
// the texture pool, since HandlePool::Init refuses a pool that already has slots. The 65536
// texture slots give 65535 usable handles, the 256 of the others 255.
BOOL ObjectPools::Init() {
  struct Step {
    HandlePool* pool;
    uint32_t slots;
    const char* error;
  } steps[] = {
      {&textures, 65536, "ERROR: POOL_TEXTURE."},
      {&scenes, 256, "ERROR: POOL_SCENE."},
      {&fonts, 256, "ERROR: POOL_XFONT."},
      {&surfaces, 256, "ERROR: POOL_SURFACE."},
  };
  for (const Step& step : steps) {
    if (!step.pool->Init(step.slots)) {
      WriteLog(0, "%s", step.error);
      return FALSE;
    }
  }
  return TRUE;
}

ObjectPools& Pools() {
  // Built on the first call and destroyed at program exit. Until InitObjectPools has run, the
  // pools have no slots and Keep returns 0 for every object.
  static ObjectPools pools;
  return pools;
}

BOOL InitObjectPools() { return Pools().Init(); }

DWORD CreateTexture(int32_t width, int32_t height, uint32_t color) {
  if (width == 0 || height == 0) return 0;
  std::unique_ptr<Bitmap> bitmap;
  // A bitmap that cannot be built, for lack of memory for instance, is reported as handle 0 and
  // does not throw to the caller.
  try {
    bitmap = std::make_unique<Bitmap>(width, height, color);
  } catch (const std::exception&) {
    return 0;
  }
  return Keep(Pools().textures, std::move(bitmap));
}

DWORD LoadTexture(const char* source, DWORD size) {
  if (source == nullptr) return 0;
  // A size of zero means source is a file name; otherwise it is a picture of that many bytes in
  // memory. This has to be noted now, because LoadDiskFile overwrites size.
  const bool named = size == 0;
  void* data = const_cast<char*>(source);
  void* read = nullptr;
  if (named) {
    read = LoadDiskFile(source, &size, FALSE);
    if (read == nullptr) return 0;
    data = read;
  }
  // Read once, so that the decoding and the log line use the same limit.
  const uint64_t budget = CurrentInputLimits().texture_pixels;
  SharedImage image = DecodeSharedImage(data, size, budget);
  // Still null for a picture passed in memory, so the caller's block is not freed.
  SafeFree(read);
  return KeepSharedTexture(image, named ? source : "MEMORY", budget);
}

// Takes ownership of image.bitmap although the image is const: the caller must neither delete the
// bitmap nor pass the same image twice. A null bitmap gives 0, and only the over-budget case
// writes a line here.
DWORD KeepSharedTexture(const SharedImage& image, const char* source, uint64_t pixel_budget) {
  if (image.result == SharedImageResult::kOverBudget) {
    WriteLog(0, "Can't keep texture '%s': its %llu pixels would take the decoded textures past %s = %llu (%llu held).",
             source, static_cast<unsigned long long>(image.pixels), kMaxTexturePixelsKey,
             static_cast<unsigned long long>(pixel_budget), static_cast<unsigned long long>(SharedImagePixels()));
  }
  return Keep(Pools().textures, std::unique_ptr<Bitmap>(image.bitmap));
}

BOOL ReleaseTexture(DWORD texture) { return Drop(Pools().textures, texture); }

Bitmap* GetTextureBitmap(DWORD texture) { return Pools().textures.Get(texture); }

int32_t GetTextureWidth(DWORD texture, BOOL flag) {
  Bitmap* b = GetTextureBitmap(texture);
  // A true flag asks for the picture's width, a false one for its stride; an unknown handle gives
  // 0.
  return b == nullptr ? 0 : flag ? b->GetWidth() : b->GetStride();
}

int32_t GetTextureHeight(DWORD texture) {
  Bitmap* b = GetTextureBitmap(texture);
  return b == nullptr ? 0 : b->GetHeight();
}

uint32_t* GetTexturePixels(DWORD texture) {
  Bitmap* b = GetTextureBitmap(texture);
  // OwnPixels has to succeed before the pointer is given out for writing, as in the drawing
  // functions below.
  return b == nullptr || !b->OwnPixels() ? nullptr : b->GetPixels();
}

BOOL TextureFillRect(DWORD texture, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
  Bitmap* b = GetTextureBitmap(texture);
  return b != nullptr && b->OwnPixels() && b->FillRect(x, y, width, height, color);
}

BOOL TextureBlit(DWORD target, int32_t x, int32_t y, DWORD source, int32_t sx, int32_t sy, int32_t width,
                 int32_t height) {
  Bitmap* to = GetTextureBitmap(target);
  Bitmap* from = GetTextureBitmap(source);
  // Only the target is asked for OwnPixels, since the source is just read, and only once both
  // handles have been found.
  return to != nullptr && from != nullptr && to->OwnPixels() && to->Blit(x, y, *from, sx, sy, width, height);
}

BOOL TextureColorKey(DWORD texture, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t key, int32_t bits,
                     const void* pixels, int32_t stride_bytes) {
  Bitmap* b = GetTextureBitmap(texture);
  return b != nullptr && b->OwnPixels() && b->ColorKey(x, y, width, height, key, pixels, bits, stride_bytes);
}

// The last argument is accepted but ignored.
DWORD CreateXFontIndirect(const LOGFONTA* font, DWORD flags, DWORD) {
  if (font == nullptr) return 0;
  auto xfont = std::make_unique<XFont>();
  // A memory DC made from no reference is compatible with the desktop.
  if (!xfont->Create(0, font, flags)) return 0;
  return Keep(Pools().fonts, std::move(xfont));
}

DWORD CreateXFont(const char* face, int32_t height, DWORD flags, DWORD reserved) {
  if (face == nullptr) return 0;
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWeight = 400;
  font.lfCharSet = 1;  // DEFAULT_CHARSET
  // Copies at most 31 characters into the zeroed 32-byte field, so a longer face name is cut and
  // still ends in a null.
  std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
  return CreateXFontIndirect(&font, flags, reserved);
}

BOOL ReleaseXFont(DWORD font) { return Drop(Pools().fonts, font); }

XFont* GetXFont(DWORD font) { return Pools().fonts.Get(font); }

int32_t SetXFontLineSpacing(DWORD font, int32_t pixels) {
  XFont* f = GetXFont(font);
  // An unknown font also gives 0.
  return f == nullptr ? 0 : f->SetLineSpacing(pixels);
}

const LOGFONTA* GetXFontLogFont(DWORD font) {
  XFont* f = GetXFont(font);
  return f == nullptr ? nullptr : f->GetLogFont();
}

}  // namespace engine
