// Handle table, stock objects, selection, deletion and object queries; pens,
// brushes and system colours.
#include "gdi_internal.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace platform::gdi {

namespace {

// Numbering starts well above zero, so 0 is free to mean "no object" in every call that returns a
// handle.
constexpr HGDIOBJ kFirstHandle = 0x00001000;
constexpr HGDIOBJ kLastHandle = 0x7FFFFFF0;
constexpr int kStockCount = 20;
constexpr int kSysColorCount = 31;

// State shared by the object calls. Nothing in it locks by itself, so code that reaches it has to
// hold Lock(). The map owns one reference to an object; whoever obtained a shared_ptr from
// FindObject keeps the object alive after its handle is gone.
struct Table {
  std::unordered_map<HGDIOBJ, std::shared_ptr<Object>> objects;
  HGDIOBJ next = kFirstHandle;
  bool stock_made = false;
  std::array<HGDIOBJ, kStockCount> stock{};
  HGDIOBJ stock_bitmap = 0;
  std::array<HGDIOBJ, kSysColorCount> sys_brushes{};
};

Table& GetTable() {
  static Table* table = new Table();  // lives to process exit, past static destructors
  return *table;
}

const std::array<COLORREF, kSysColorCount> kSysColors = {
    RGB(200, 200, 200),  // COLOR_SCROLLBAR
    RGB(0, 0, 0),        // COLOR_BACKGROUND
    RGB(153, 180, 209),  // COLOR_ACTIVECAPTION
    RGB(191, 205, 219),  // COLOR_INACTIVECAPTION
    RGB(240, 240, 240),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(100, 100, 100),  // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(0, 0, 0),        // COLOR_CAPTIONTEXT
    RGB(180, 180, 180),  // COLOR_ACTIVEBORDER
    RGB(244, 247, 252),  // COLOR_INACTIVEBORDER
    RGB(171, 171, 171),  // COLOR_APPWORKSPACE
    RGB(51, 153, 255),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240),  // COLOR_BTNFACE
    RGB(160, 160, 160),  // COLOR_BTNSHADOW
    RGB(109, 109, 109),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(67, 78, 84),     // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105),  // COLOR_3DDKSHADOW
    RGB(227, 227, 227),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(0, 0, 0),        // 25, unused
    RGB(0, 102, 204),    // COLOR_HOTLIGHT
    RGB(185, 209, 234),  // COLOR_GRADIENTACTIVECAPTION
    RGB(215, 228, 242),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(51, 153, 255),   // COLOR_MENUHILIGHT
    RGB(240, 240, 240),  // COLOR_MENUBAR
};

// The stock mark has to be set before the object is published, because DeleteObject relies on it
// to leave the shared object in the table.
HGDIOBJ AddStock(std::shared_ptr<Object> o) {
  o->stock = true;
  return AddObject(std::move(o));
}

// Drops the top byte of the colour, so flag bits a caller may have put there do not reach the
// stored value: 0x02123456 is kept as 0x123456.
std::shared_ptr<BrushObject> SolidBrush(COLORREF color) {
  auto b = std::make_shared<BrushObject>();
  b->style = BS_SOLID;
  b->color = color & 0xFFFFFF;
  return b;
}

std::shared_ptr<PenObject> MakePen(int style, int width, COLORREF color) {
  auto p = std::make_shared<PenObject>();
  p->style = style;
  p->width = width;
  p->color = color & 0xFFFFFF;
  return p;
}

// A positive height is a cell height and a negative one a character height, by the LOGFONT
// convention. Copying at most LF_FACESIZE - 1 bytes leaves the last byte of the name alone, so it
// stays the terminator.
std::shared_ptr<FontObject> StockFont(LONG height, const char* face, BYTE charset, BYTE pitch) {
  auto f = std::make_shared<FontObject>();
  f->logfont.lfHeight = height;
  f->logfont.lfWeight = FW_NORMAL;
  f->logfont.lfCharSet = charset;
  f->logfont.lfPitchAndFamily = pitch;
  std::strncpy(f->logfont.lfFaceName, face, LF_FACESIZE - 1);
  return f;
}

// Builds the shared objects on first use; later calls return at once. Callers hold Lock(), which
// keeps two threads from filling the table twice. Index 9 has no stock object in GDI, so its slot
// keeps the initial 0.
void MakeStock(Table& t) {
  if (t.stock_made) return;
  t.stock_made = true;
  t.stock[WHITE_BRUSH] = AddStock(SolidBrush(RGB(255, 255, 255)));
  t.stock[LTGRAY_BRUSH] = AddStock(SolidBrush(RGB(192, 192, 192)));
  t.stock[GRAY_BRUSH] = AddStock(SolidBrush(RGB(128, 128, 128)));
  t.stock[DKGRAY_BRUSH] = AddStock(SolidBrush(RGB(64, 64, 64)));
  t.stock[BLACK_BRUSH] = AddStock(SolidBrush(RGB(0, 0, 0)));
  auto null_brush = std::make_shared<BrushObject>();
  null_brush->style = BS_NULL;
  t.stock[NULL_BRUSH] = AddStock(null_brush);
  t.stock[WHITE_PEN] = AddStock(MakePen(PS_SOLID, 1, RGB(255, 255, 255)));
  t.stock[BLACK_PEN] = AddStock(MakePen(PS_SOLID, 1, RGB(0, 0, 0)));
  t.stock[NULL_PEN] = AddStock(MakePen(PS_NULL, 1, 0));
  t.stock[OEM_FIXED_FONT] = AddStock(StockFont(16, "新宋体", GB2312_CHARSET, FIXED_PITCH | FF_MODERN));
  t.stock[ANSI_FIXED_FONT] = AddStock(StockFont(16, "新宋体", GB2312_CHARSET, FIXED_PITCH | FF_MODERN));
  t.stock[ANSI_VAR_FONT] = AddStock(StockFont(-12, "宋体", GB2312_CHARSET, VARIABLE_PITCH | FF_SWISS));
  t.stock[SYSTEM_FONT] = AddStock(StockFont(16, "宋体", GB2312_CHARSET, VARIABLE_PITCH | FF_SWISS));
  t.stock[DEVICE_DEFAULT_FONT] = AddStock(StockFont(16, "宋体", GB2312_CHARSET, VARIABLE_PITCH | FF_SWISS));
  t.stock[DEFAULT_PALETTE] = AddStock(std::make_shared<PaletteObject>());
  t.stock[SYSTEM_FIXED_FONT] = AddStock(StockFont(16, "新宋体", GB2312_CHARSET, FIXED_PITCH | FF_MODERN));
  t.stock[DEFAULT_GUI_FONT] = AddStock(StockFont(-12, "宋体", GB2312_CHARSET, VARIABLE_PITCH | FF_SWISS));
  auto dc_brush = SolidBrush(RGB(255, 255, 255));
  // This flag makes BrushPixel take the colour from the DC being drawn on, so one shared brush can
  // show a different colour in each DC. The white given here is just its stored colour.
  dc_brush->dc_brush = true;
  t.stock[DC_BRUSH] = AddStock(dc_brush);
  auto dc_pen = MakePen(PS_SOLID, 1, 0);
  dc_pen->dc_pen = true;
  t.stock[DC_PEN] = AddStock(dc_pen);
  auto bitmap = std::make_shared<BitmapObject>();
  // One monochrome pixel with a stride of two bytes, since rows of device-dependent bitmaps are
  // padded to 16 bits. The default stride is bypassed by passing 2, and GetObjectA reports that
  // value as bmWidthBytes.
  bitmap->pixels = PixelBuffer::Create(1, 1, 1, true, 2);
  bitmap->pixels->device_mono = true;
  t.stock_bitmap = AddStock(bitmap);
  for (int i = 0; i < kSysColorCount; ++i) t.sys_brushes[static_cast<size_t>(i)] = AddStock(SolidBrush(kSysColors[static_cast<size_t>(i)]));
}

}  // namespace

// Guards the handle table and the objects reached through it. It is recursive so that a function
// holding it can call another that takes it again without blocking on itself. Like the table, it
// is allocated once and not destroyed, so calls made during process exit still find it.
std::recursive_mutex& Lock() {
  static std::recursive_mutex* lock = new std::recursive_mutex();
  return *lock;
}

// Takes over the reference and returns a fresh handle; the caller holds Lock(). The counter moves
// on even after deletions, so a deleted handle is not given out again until the numbering has
// wrapped, which keeps stale handles invalid for a long time.
HGDIOBJ AddObject(std::shared_ptr<Object> object) {
  Table& t = GetTable();
  for (;;) {
    HGDIOBJ h = t.next;
    t.next = t.next >= kLastHandle ? kFirstHandle : t.next + 1;
    // After a wrap the counter can land on handles still in use, such as those of stock objects,
    // and these are stepped over.
    if (t.objects.count(h) == 0) {
      t.objects.emplace(h, std::move(object));
      return h;
    }
  }
}

// Returns null for an unknown handle and sets no error code; the public calls decide which error
// to report. The kind is not checked here, so a caller must test it before casting.
std::shared_ptr<Object> FindObject(HGDIOBJ handle) {
  Table& t = GetTable();
  auto it = t.objects.find(handle);
  return it == t.objects.end() ? nullptr : it->second;
}

void RemoveObject(HGDIOBJ handle) { GetTable().objects.erase(handle); }

// Creates the stock objects if needed, so it can be called before GetStockObject has run. It takes
// no lock, so the caller must hold Lock().
HGDIOBJ StockBitmapHandle() {
  MakeStock(GetTable());
  return GetTable().stock_bitmap;
}

std::shared_ptr<BitmapObject> StockBitmap() { return Find<BitmapObject>(StockBitmapHandle(), Kind::Bitmap); }

}  // namespace platform::gdi

using namespace platform::gdi;

// An index outside 0 to 19 gives 0 without setting an error code. The handles stay the same for
// the whole run, so callers may compare them.
HGDIOBJ GetStockObject(int index) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  Table& t = GetTable();
  MakeStock(t);
  if (index < 0 || index >= kStockCount) return 0;
  return t.stock[static_cast<size_t>(index)];
}

// Needs no lock because the colour table is constant. A bad index gives 0, which is also the value
// of black, so the result alone does not reveal the error.
DWORD GetSysColor(int index) {
  if (index < 0 || index >= kSysColorCount) return 0;
  return kSysColors[static_cast<size_t>(index)];
}

// Hands out shared brushes made by MakeStock. They carry the stock mark, so a caller that passes
// one to DeleteObject does no harm to other users.
HBRUSH GetSysColorBrush(int index) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  Table& t = GetTable();
  MakeStock(t);
  if (index < 0 || index >= kSysColorCount) return 0;
  return t.sys_brushes[static_cast<size_t>(index)];
}

DWORD GetObjectType(HGDIOBJ object) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto o = FindObject(object);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::Palette: return OBJ_PAL;
    // The kind alone does not separate the two sorts of DC; the memory flag does.
    case Kind::Dc: return static_cast<DcObject&>(*o).memory ? OBJ_MEMDC : OBJ_DC;
  }
  return 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  // The mask strips the end cap, join and type bits, leaving the line style. Styles above
  // PS_INSIDEFRAME, such as PS_USERSTYLE, are refused because a LOGPEN-style pen has no dash array
  // to go with them.
  int s = style & PS_STYLE_MASK;
  if (s > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Styled pens wider than one pixel draw solid, as GDI's cosmetic pens do.
  if (width > 1 && s >= PS_DASH && s <= PS_DASHDOTDOT) s = PS_SOLID;
  // Width 0 asks for the thinnest pen and becomes 1, as does a negative width. With PS_DASH and
  // width 3 the pen stored is solid and 3 wide; with width 0 it stays dashed and 1 wide.
  return AddObject(MakePen(s, std::max(width, 1), color));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (pen == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  return AddObject(SolidBrush(color));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto b = SolidBrush(color);
  // SolidBrush has already masked the colour, so just the style and hatch need changing. The
  // colour paints the hatch lines; the gaps take the DC's background colour or are left alone,
  // depending on its background mode.
  b->style = BS_HATCHED;
  b->hatch = hatch;
  return AddObject(b);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto bm = Find<BitmapObject>(bitmap, Kind::Bitmap);
  if (!bm || !bm->pixels) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // The brush keeps its own copy, so the bitmap may be deleted.
  const PixelBuffer& src = *bm->pixels;
  // The copy is 32-bit whatever the source depth, because BrushPixel reads patterns through Row32.
  // Palette and channel masks are resolved at this point, so later changes to the bitmap's colours
  // do not show in the brush.
  auto copy = PixelBuffer::Create(src.width(), src.height(), 32, true);
  if (!copy) return 0;
  src.Read32(0, 0, src.width(), src.height(), copy->Row32(0), copy->pitch32());
  auto b = std::make_shared<BrushObject>();
  b->style = BS_PATTERN;
  b->pattern = copy;
  // For pattern brushes the hatch field serves as a flag, which BrushPixel tests to swap the
  // stored black and white for the DC's colours.
  if (src.device_mono) b->hatch = 1;  // monochrome pattern: text and background colours
  return AddObject(b);
}

// The meaning of lbHatch depends on the style: a hatch number for BS_HATCHED, a bitmap handle for
// BS_PATTERN. The creating calls do their own checks and set their own errors.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    // No new object is made; the caller gets the shared null brush and may still delete it like a
    // brush of its own.
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(static_cast<HBITMAP>(brush->lbHatch));
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto o = FindObject(object);
  // DCs live in the same table but are not deleted through this call, so their handles count as
  // invalid here.
  if (!o || o->kind == Kind::Dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Reports success without removing anything, so code that deletes whatever it was given keeps
  // working with stock objects.
  if (o->stock) return TRUE;
  // The nonzero selected_in means a DC is still drawing into the bitmap, so the handle must
  // survive. No error code is set for this refusal.
  if (o->kind == Kind::Bitmap && static_cast<BitmapObject&>(*o).selected_in != 0) return FALSE;
  // A pen, brush or font still selected somewhere stays alive in that DC
  // until it is replaced there; its handle ends now.
  RemoveObject(object);
  return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID out) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto o = FindObject(object);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  auto copy_out = [&](const void* data, int data_size) {
    // A null buffer asks for the size needed. Otherwise the copy is cut to the caller's size, so a
    // short buffer receives the leading bytes, and the return value tells how many.
    if (out == nullptr) return data_size;
    int n = std::min(size, data_size);
    if (n <= 0) return 0;
    std::memcpy(out, data, static_cast<size_t>(n));
    return n;
  };
  switch (o->kind) {
    case Kind::Pen: {
      auto& p = static_cast<PenObject&>(*o);
      LOGPEN lp{static_cast<UINT>(p.style), POINT{p.width, 0}, p.color};
      return copy_out(&lp, sizeof(lp));
    }
    case Kind::Brush: {
      auto& b = static_cast<BrushObject&>(*o);
      LOGBRUSH lb{b.style, b.color, static_cast<ULONG_PTR>(b.hatch)};
      return copy_out(&lb, sizeof(lb));
    }
    case Kind::Font: return copy_out(&static_cast<FontObject&>(*o).logfont, sizeof(LOGFONTA));
    case Kind::Bitmap: {
      auto& b = static_cast<BitmapObject&>(*o);
      const PixelBuffer& px = *b.pixels;
      DIBSECTION ds{};
      ds.dsBm.bmType = 0;
      ds.dsBm.bmWidth = px.width();
      ds.dsBm.bmHeight = px.height();
      ds.dsBm.bmWidthBytes = px.stride();
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = static_cast<WORD>(px.bits_per_pixel());
      if (b.dib) {
        ds.dsBm.bmBits = b.pixels->bits();
        ds.dsBmih = b.header;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(px.size_bytes());
        std::memcpy(ds.dsBitfields, px.masks, sizeof(ds.dsBitfields));
        // A DIB section fills the larger structure only if the buffer has room for it. A smaller
        // buffer, or a size query with a null one, falls through to the plain BITMAP, so callers
        // that know just BITMAP get the size they expect.
        if (out != nullptr && size >= static_cast<int>(sizeof(DIBSECTION))) return copy_out(&ds, sizeof(DIBSECTION));
      }
      return copy_out(&ds.dsBm, sizeof(BITMAP));
    }
    case Kind::Palette: {
      WORD entries = 0;
      return copy_out(&entries, sizeof(entries));
    }
    default:
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
  }
}
