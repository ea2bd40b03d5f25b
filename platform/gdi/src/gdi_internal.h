// Objects behind GDI handles, device contexts and the pieces every drawing
// call shares.
#pragma once

#include "platform/gdi/pixels.h"
#include "platform/gdi/region.h"
#include "platform/gdi/target.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/error.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace platform::gdi {

class RealFont;

enum class Kind { Pen, Brush, Font, Bitmap, Region, Palette, Dc };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  bool stock = false;
};

struct PenObject : Object {
  PenObject() : Object(Kind::Pen) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  bool dc_pen = false;  // DC_PEN: takes the DC's pen colour
};

struct BrushObject : Object {
  BrushObject() : Object(Kind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  std::shared_ptr<PixelBuffer> pattern;
  bool dc_brush = false;  // DC_BRUSH: takes the DC's brush colour
};

struct FontObject : Object {
  FontObject() : Object(Kind::Font) {}
  LOGFONTA logfont{};
  // The realised font, kept until the font cache is cleared (DcFont).
  std::shared_ptr<RealFont> realized;
  unsigned realized_generation = 0;
};

struct BitmapObject : Object {
  BitmapObject() : Object(Kind::Bitmap) {}
  std::shared_ptr<PixelBuffer> pixels;
  bool dib = false;          // DIB section (GetObject gives a DIBSECTION)
  BITMAPINFOHEADER header{};  // as created, for DIB sections
  HDC selected_in = 0;       // memory DC holding it, 0 when free
};

struct RegionObject : Object {
  RegionObject() : Object(Kind::Region) {}
  Region region;
};

struct PaletteObject : Object {
  PaletteObject() : Object(Kind::Palette) {}
};

// Attributes that SaveDC keeps and RestoreDC brings back.
struct DcState {
  HGDIOBJ pen_handle = 0, brush_handle = 0, font_handle = 0, bitmap_handle = 0, palette_handle = 0;
  std::shared_ptr<PenObject> pen;
  std::shared_ptr<BrushObject> brush;
  std::shared_ptr<FontObject> font;
  std::shared_ptr<BitmapObject> bitmap;  // memory DCs only
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF bk_color = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
  UINT text_align = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  int char_extra = 0;
  int rop2 = R2_COPYPEN;
  int stretch_mode = BLACKONWHITE;
  int poly_fill_mode = ALTERNATE;
  int map_mode = MM_TEXT;
  POINT window_org{0, 0};
  POINT viewport_org{0, 0};
  POINT brush_org{0, 0};
  POINT position{0, 0};
  std::optional<Region> clip;  // device coordinates; none = no clip
  COLORREF dc_brush_color = RGB(255, 255, 255);
  COLORREF dc_pen_color = RGB(0, 0, 0);
};

struct DcObject : Object {
  DcObject() : Object(Kind::Dc) {}
  bool memory = false;
  HDC handle = 0;
  DcState state;
  std::vector<DcState> saved;
  std::shared_ptr<DrawingTarget> target;  // display DCs
};

// Everything a drawing call needs: the pixels, the clip in pixel coordinates
// and the offset from logical to pixel coordinates.
struct Paint {
  std::shared_ptr<PixelBuffer> pixels;
  Region clip;
  int dx = 0;
  int dy = 0;
  DcObject* dc = nullptr;

  RECT ToPixels(int left, int top, int right, int bottom) const {
    return RECT{left + dx, top + dy, right + dx, bottom + dy};
  }
};

// The process-wide lock of the drawing layer; every entry point holds it.
std::recursive_mutex& Lock();

// Handle table.
HGDIOBJ AddObject(std::shared_ptr<Object> object);
std::shared_ptr<Object> FindObject(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> Find(HGDIOBJ handle, Kind kind) {
  auto o = FindObject(handle);
  if (!o || o->kind != kind) return nullptr;
  return std::static_pointer_cast<T>(o);
}
inline std::shared_ptr<DcObject> FindDc(HDC hdc) { return Find<DcObject>(hdc, Kind::Dc); }
void RemoveObject(HGDIOBJ handle);
std::shared_ptr<BitmapObject> StockBitmap();
HGDIOBJ StockBitmapHandle();

// Resolves the DC into pixels and clip; false when there is nothing to draw
// on (the clip may still be empty when true).
bool Resolve(DcObject& dc, Paint* out);

// Realised font of the DC's selected font.
std::shared_ptr<RealFont> DcFont(DcObject& dc);

// ---- raster helpers (raster.cpp) -------------------------------------------

// 32-bit access to a rectangle of any buffer: direct for 32-bit pixels,
// otherwise a converted copy written back when the access ends.
class Access32 {
 public:
  Access32(PixelBuffer& pixels, const RECT& rect, bool write = true)
      : pixels_(pixels), rect_(rect), write_(write), direct_(pixels.bits_per_pixel() == 32) {
    if (direct_) {
      base_ = pixels.Row32(0);
      pitch_ = pixels.pitch32();
    } else {
      ReadCopy();
    }
  }
  ~Access32() {
    if (!direct_ && write_) WriteCopy();
  }
  Access32(const Access32&) = delete;
  Access32& operator=(const Access32&) = delete;
  uint32_t* At(int x, int y) {
    return direct_ ? base_ + static_cast<ptrdiff_t>(y) * pitch_ + x
                   : copy_.data() + static_cast<ptrdiff_t>(y - rect_.top) * pitch_ + (x - rect_.left);
  }
  // Pixels from one row to the next.
  ptrdiff_t pitch() const { return pitch_; }

 private:
  void ReadCopy();
  void WriteCopy();

  PixelBuffer& pixels_;
  RECT rect_;
  bool write_;
  bool direct_;
  uint32_t* base_ = nullptr;
  ptrdiff_t pitch_ = 0;
  std::vector<uint32_t> copy_;
};

inline uint32_t ColorToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF PixelToColor(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

inline RECT IntersectRects(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}
inline bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }
inline RECT Normalized(int l, int t, int r, int b) {
  return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// Fills `rect` (pixel coordinates) within the clip with a brush, applying a
// binary raster operation.
void FillWithBrush(Paint& paint, const RECT& rect, const BrushObject& brush, int rop2);
void FillSolid(Paint& paint, const RECT& rect, uint32_t pixel, int rop2);
void FillRegion(Paint& paint, const Region& region, const BrushObject& brush, int rop2);
// Pixel value of a brush at pixel (x, y) of the DC.
uint32_t BrushPixel(const BrushObject& brush, const DcObject& dc, int x, int y);
uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dst);
uint32_t ApplyRop3(BYTE code, uint32_t pattern, uint32_t source, uint32_t dst);

inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Resampling of a source rectangle into a w x h 32-bit block.
void ResampleNearest(const PixelBuffer& src, int sx, int sy, int sw, int sh, uint32_t* out, int w, int h);
void ResampleArea(const PixelBuffer& src, int sx, int sy, int sw, int sh, uint32_t* out, int w, int h);

// Line and shape rasterising (shapes.cpp).
void DrawPenLine(Paint& paint, const PenObject& pen, COLORREF color, int rop2, int x0, int y0, int x1, int y1,
                 bool last_pixel);

// Device pixel position of a device point.
inline POINT LogicalToDevice(const DcState& s, int x, int y) {
  return POINT{x - s.window_org.x + s.viewport_org.x, y - s.window_org.y + s.viewport_org.y};
}

}  // namespace platform::gdi

namespace platform::gdi {

// ---- DIB descriptions (bitmap.cpp) -------------------------------------------

struct DibFormat {
  int width = 0;
  int height = 0;  // rows, positive
  int bits_per_pixel = 0;
  bool top_down = false;
  int stride = 0;
  DWORD masks[3] = {0, 0, 0};
  std::vector<Rgb> palette;
};

// Reads a BITMAPINFO of an uncompressed DIB (BI_RGB, or BI_BITFIELDS for 16
// and 32 bits); false for anything else.
bool ParseDibInfo(const BITMAPINFO* info, UINT usage, DibFormat* out);
// A buffer over caller memory holding `rows` rows of the described DIB.
std::shared_ptr<PixelBuffer> WrapDib(const DibFormat& format, const void* bits, int rows);

// ---- blits (blit.cpp) -------------------------------------------------------------

// Copies w x h pixels from (sx, sy) of `src` to pixel position (x, y) of the
// destination with a raster operation, within the destination clip.
// `src_bk` is the source DC's background colour (colour to monochrome).
void BlitPixels(Paint& dst, int x, int y, int w, int h, const PixelBuffer& src, int sx, int sy, BYTE rop_code,
                COLORREF src_bk);

}  // namespace platform::gdi

namespace platform::gdi {

// Pixels of `region` within `width` (horizontally) and `height` (vertically)
// of its outside.
Region Border(const Region& region, int width, int height);
// The brush a FillRect-style call names: a handle or a system colour + 1.
std::shared_ptr<BrushObject> BrushArgument(HBRUSH brush);

}  // namespace platform::gdi
