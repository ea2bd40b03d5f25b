// The handle pools of an engine instance and the texture and font handle
// functions over them.
#pragma once

#include "engine/bitmap/bitmap.h"
#include "engine/font/xfont.h"
#include "engine/pool/handle_pool.h"
#include "platform/gdi/wingdi.h"

#include <cstdint>

namespace engine {

class CanvasDC;
class ISurface;

struct ObjectPools {
  TypedHandlePool<ISurface> surfaces;  // 256 slots
  TypedHandlePool<Bitmap> textures;    // 65536 slots
  TypedHandlePool<XFont> fonts;        // 256 slots
  TypedHandlePool<CanvasDC> scenes;    // 256 slots, canvases lent to ISurface::BeginScene; the engine adds none

  ObjectPools() = default;
  // Destroys the textures still held and frees the tables.
  ~ObjectPools();
  // Texture pool first, then scenes, fonts and surfaces; the first failure
  // is logged ("ERROR: POOL_TEXTURE." ...) and gives 0.
  BOOL Init();
};

// The pools of this engine instance.
ObjectPools& Pools();
BOOL InitObjectPools();

// Textures: handles of Bitmaps owned by the texture pool; 0 on failure.
DWORD CreateTexture(int32_t width, int32_t height, uint32_t color);
// size 0: `source` is a file name read through the base directory and the
// attached packs; otherwise it is the image data (a writable block: a
// bottom-up BMP is turned top-down in place). The decoder is chosen by the
// first bytes. Pictures are shared by their bytes with every earlier load of
// the process (DecodeSharedImage); the texture functions below that write
// give the texture its own pixels first. A load that would take the decoded
// pixels held past [Engine] MaxTexturePixels fails with a log line.
DWORD LoadTexture(const char* source, DWORD size);
BOOL ReleaseTexture(DWORD texture);
// flag != 0: width in pixels; flag 0: row length (stride) in pixels.
int32_t GetTextureWidth(DWORD texture, BOOL flag);
int32_t GetTextureHeight(DWORD texture);
// The texture's own pixels (a shared picture is copied first), to write.
uint32_t* GetTexturePixels(DWORD texture);
// The Bitmap behind a handle, or null; its pixels may be shared with other
// loads of the same picture: to read, or to write after OwnPixels.
Bitmap* GetTextureBitmap(DWORD texture);
BOOL TextureFillRect(DWORD texture, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
BOOL TextureBlit(DWORD target, int32_t x, int32_t y, DWORD source, int32_t sx, int32_t sy, int32_t width,
                 int32_t height);
BOOL TextureColorKey(DWORD texture, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t key, int32_t bits,
                     const void* pixels, int32_t stride_bytes);

// Fonts: handles of XFonts owned by the font pool; 0 on failure.
DWORD CreateXFontIndirect(const LOGFONTA* font, DWORD flags, DWORD reserved);
DWORD CreateXFont(const char* face, int32_t height, DWORD flags, DWORD reserved);
BOOL ReleaseXFont(DWORD font);
const LOGFONTA* GetXFontLogFont(DWORD font);
// The XFont behind a handle, or null.
XFont* GetXFont(DWORD font);
// XFont::SetLineSpacing of the font behind the handle; 0 for a handle that
// names no font.
int32_t SetXFontLineSpacing(DWORD font, int32_t pixels);

}  // namespace engine
