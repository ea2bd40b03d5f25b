// Bitmaps: device-dependent bitmaps, DIB sections, bit transfers and BMP
// files.
#include "gdi_internal.h"
#include "platform/kernel/path.h"
#include "platform/kernel/resource.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::gdi {

namespace {

// Rows of device-dependent bitmaps are padded to 16 bits.
int DdbStride(int width, int bpp) { return ((width * bpp + 15) / 16) * 2; }

// ParseDibInfo refuses 32-bit DIBs with any other mask order, because masks are carried into a
// pixel buffer for 16-bit formats alone.
bool StandardMasks32(const DWORD* m) { return m[0] == 0xFF0000 && m[1] == 0xFF00 && m[2] == 0xFF; }

// Puts the value together low byte first, so `p` needs no alignment and the host's byte order does
// not matter: 36 04 00 00 (hex) gives 0x436, or 1078. Widening before the shift keeps the top byte
// out of the sign bit of an int. The caller must know that four bytes are there.
uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The object has no handle until AddObject. Callers making a DIB section set `dib` and `header` in
// between.
std::shared_ptr<BitmapObject> NewBitmap(std::shared_ptr<PixelBuffer> pixels) {
  auto b = std::make_shared<BitmapObject>();
  b->pixels = std::move(pixels);
  return b;
}

// Callers hold the lock. The rows are stored top-down at the 16-bit padding: 3 pixels at 24 bits
// are 72 bits, which round up to 5 words, a stride of 10 bytes.
HBITMAP CreateDdb(int width, int height, int bpp) {
  auto px = PixelBuffer::Create(width, height, bpp, true, DdbStride(width, bpp));
  if (!px) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  // Marks a bitmap whose two values have no colours of their own; ConvertDepth then gives them the
  // destination DC's text and background colours. CreateDibPixels leaves the flag alone, so a
  // 1-bit DIB is drawn through its colour table.
  px->device_mono = bpp == 1;
  if (bpp == 8) {
    // An 8-bit device bitmap comes without a colour table, so index i stands for the grey (i, i,
    // i).
    for (int i = 0; i < 256; ++i) px->palette()[static_cast<size_t>(i)] = Rgb{BYTE(i), BYTE(i), BYTE(i), 0};
  }
  return AddObject(NewBitmap(px));
}

// Takes stride and row order from `f`, so that bytes in the DIB's own layout can be copied in
// whole, as DecodeBmp does. Returns null without setting the last error, which is left to the
// callers.
std::shared_ptr<PixelBuffer> CreateDibPixels(const DibFormat& f) {
  auto px = PixelBuffer::Create(f.width, f.height, f.bits_per_pixel, f.top_down, f.stride);
  if (!px) return nullptr;
  if (f.bits_per_pixel == 16) std::memcpy(px->masks, f.masks, sizeof(f.masks));
  if (!f.palette.empty()) {
    // Stops at the shorter table. A DIB that brings 16 colours for 8-bit pixels sets entries 0 to
    // 15 and leaves the others as Create made them.
    for (size_t i = 0; i < px->palette().size() && i < f.palette.size(); ++i) px->palette()[i] = f.palette[i];
  }
  return px;
}

// Moves rows between a bitmap and caller DIB memory described by `f`,
// scan lines [start, start + lines) in DIB order.
int TransferRows(PixelBuffer& bitmap, const DibFormat& f, void* bits, UINT start, UINT lines, bool to_caller) {
  if (static_cast<int>(start) >= bitmap.height()) return 0;
  int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(bitmap.height()) - start));
  if (count <= 0) return 0;
  // `bits` holds just the rows asked for, so the wrapper is `count` rows high and its row 0 is not
  // the bitmap's row 0.
  auto band = WrapDib(f, bits, count);
  if (!band) return 0;
  int w = std::min(bitmap.width(), f.width);
  // Palette pixels go out as the bitmap's own indices (its colour table goes
  // with them) and come in through their colours.
  bool raw = to_caller && f.bits_per_pixel == bitmap.bits_per_pixel() && f.bits_per_pixel <= 8;
  std::vector<uint32_t> row(static_cast<size_t>(w));
  for (int i = 0; i < count; ++i) {
    int line = static_cast<int>(start) + i;  // DIB scan line
    // Row numbers count from the top in both buffers, while bottom-up scan lines count from the
    // bottom. With height 100, start 20 and count 10, the first line handled is 20: bitmap row 79
    // and band row 9, the lowest of the band.
    int bitmap_row = f.top_down ? line : bitmap.height() - 1 - line;
    int band_row = f.top_down ? i : count - 1 - i;
    if (raw) {
      // Rounds up to whole bytes: 5 pixels at 4 bits are 20 bits, so 3 bytes.
      size_t bytes = static_cast<size_t>((w * f.bits_per_pixel + 7) / 8);
      if (to_caller) {
        std::memcpy(band->Row(band_row), bitmap.Row(bitmap_row), bytes);
      } else {
        std::memcpy(bitmap.Row(bitmap_row), band->Row(band_row), bytes);
      }
    } else if (to_caller) {
      // Going through 32-bit pixels lets the two sides differ in depth, masks or colour table.
      bitmap.Read32(0, bitmap_row, w, 1, row.data(), 0);
      band->Write32(0, band_row, w, 1, row.data(), 0);
    } else {
      band->Read32(0, band_row, w, 1, row.data(), 0);
      bitmap.Write32(0, bitmap_row, w, 1, row.data(), 0);
    }
  }
  return count;
}

// Decodes a BMP file into DIB pixels of the file's own format.
std::shared_ptr<PixelBuffer> DecodeBmp(const std::vector<uint8_t>& file, DibFormat* format) {
  // 14 bytes of file header plus 12 for the smallest info header, which covers the fixed offsets
  // read up to the core header fields.
  if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M') return nullptr;
  uint32_t data_offset = ReadLe32(&file[10]);
  const uint8_t* h = &file[14];
  uint32_t header_size = ReadLe32(h);
  if (header_size < 12 || 14 + header_size > file.size()) return nullptr;
  std::vector<uint8_t> info_bytes;
  size_t colors_at = 14 + header_size;
  int palette_entry = 4;
  if (header_size == 12) {
    // Old core header: 16-bit sizes and 3-byte colour entries.
    BITMAPINFOHEADER bih{};
    // Rewrites the core header as a 40-byte one so that ParseDibInfo has a single layout to
    // handle. The fields not set here stay zero, which makes the compression BI_RGB.
    bih.biSize = 40;
    bih.biWidth = ReadLe16(h + 4);
    bih.biHeight = ReadLe16(h + 6);
    bih.biPlanes = ReadLe16(h + 8);
    bih.biBitCount = ReadLe16(h + 10);
    info_bytes.assign(reinterpret_cast<uint8_t*>(&bih), reinterpret_cast<uint8_t*>(&bih) + sizeof(bih));
    palette_entry = 3;
  } else {
    // Longer headers are cut to 40 bytes and shorter ones filled up with zeros. The size is then
    // overwritten with 40, because the masks and colours appended below follow directly after
    // those 40 bytes.
    info_bytes.assign(h, h + std::min<uint32_t>(header_size, 40));
    info_bytes.resize(40);
    BITMAPINFOHEADER bih;
    std::memcpy(&bih, info_bytes.data(), sizeof(bih));
    bih.biSize = 40;
    std::memcpy(info_bytes.data(), &bih, sizeof(bih));
    if (bih.biCompression == BI_BITFIELDS) {
      // Headers of 52 bytes or more contain the masks at offset 40; after a 40-byte header they
      // stand on their own and push the colour table back by 12 bytes.
      size_t masks_at = header_size >= 52 ? 14 + 40 : colors_at;
      if (masks_at + 12 > file.size()) return nullptr;
      info_bytes.insert(info_bytes.end(), file.begin() + static_cast<ptrdiff_t>(masks_at),
                        file.begin() + static_cast<ptrdiff_t>(masks_at + 12));
      if (header_size == 40) colors_at += 12;
    }
  }
  BITMAPINFOHEADER bih;
  std::memcpy(&bih, info_bytes.data(), sizeof(bih));
  if (bih.biBitCount <= 8) {
    // A count of 0 means a full table, 256 entries at 8 bits. Larger counts are cut to what the
    // depth can index.
    size_t colors = bih.biClrUsed ? bih.biClrUsed : (size_t{1} << bih.biBitCount);
    colors = std::min<size_t>(colors, size_t{1} << bih.biBitCount);
    for (size_t i = 0; i < colors; ++i) {
      size_t at = colors_at + i * static_cast<size_t>(palette_entry);
      // Three bytes are enough for both entry sizes, since the fourth byte of a long entry is
      // replaced by 0.
      if (at + 3 > file.size()) return nullptr;
      RGBQUAD q{file[at], file[at + 1], file[at + 2], 0};
      info_bytes.insert(info_bytes.end(), reinterpret_cast<uint8_t*>(&q), reinterpret_cast<uint8_t*>(&q) + 4);
    }
    // Keeps the header's count in step with the table just appended, from which ParseDibInfo
    // reads.
    bih.biClrUsed = static_cast<DWORD>(colors);
    std::memcpy(info_bytes.data(), &bih, sizeof(bih));
  }
  if (!ParseDibInfo(reinterpret_cast<const BITMAPINFO*>(info_bytes.data()), DIB_RGB_COLORS, format)) return nullptr;
  size_t need = static_cast<size_t>(format->stride) * static_cast<size_t>(format->height);
  // The first test keeps the subtraction from wrapping. Subtracting, rather than adding `need` to
  // the offset, means that no large sum can overflow.
  if (data_offset > file.size() || file.size() - data_offset < need) return nullptr;
  auto px = CreateDibPixels(*format);
  if (!px) return nullptr;
  // One copy will do: `px` has the stride and row direction of the file's format, so the rows stay
  // in file order.
  std::memcpy(px->bits(), &file[data_offset], need);
  return px;
}

}  // namespace

// Turns a caller's header into a DibFormat. `*out` is written on success only, and the last error
// is left to the caller. For palette formats the colour table must follow the header in memory.
bool ParseDibInfo(const BITMAPINFO* info, UINT usage, DibFormat* out) {
  if (info == nullptr) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // A negative height is valid and means top-down rows; a negative width is refused.
  if (h.biSize < 40 || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1) return false;
  int bpp = h.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  DibFormat f;
  f.width = h.biWidth;
  f.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  f.top_down = h.biHeight < 0;
  f.bits_per_pixel = bpp;
  f.stride = DibStride(f.width, bpp);
  const auto* after_header = reinterpret_cast<const uint8_t*>(info) + h.biSize;
  if (h.biCompression == BI_BITFIELDS) {
    if (bpp != 16 && bpp != 32) return false;
    // Offset 40 fits both layouts: the masks come right behind a 40-byte header or lie inside a
    // longer one.
    std::memcpy(f.masks, reinterpret_cast<const uint8_t*>(info) + 40, sizeof(f.masks));
    if (h.biSize == 40) after_header += 12;
    if (bpp == 32 && !StandardMasks32(f.masks)) return false;
  } else if (h.biCompression == BI_RGB) {
    if (bpp == 16) {
      // Without masks of its own, a 16-bit DIB has 5 bits a channel, with red in bits 10 to 14 and
      // blue in bits 0 to 4.
      f.masks[0] = 0x7C00;
      f.masks[1] = 0x03E0;
      f.masks[2] = 0x001F;
    }
  } else {
    return false;
  }
  if (bpp <= 8) {
    // With another usage the table does not hold RGB colours. Depths above 8 bits have no table
    // here, so their usage is not looked at.
    if (usage != DIB_RGB_COLORS) return false;
    size_t colors = h.biClrUsed ? std::min<size_t>(h.biClrUsed, size_t{1} << bpp) : (size_t{1} << bpp);
    const auto* q = reinterpret_cast<const RGBQUAD*>(after_header);
    for (size_t i = 0; i < colors; ++i) f.palette.push_back(Rgb{q[i].rgbBlue, q[i].rgbGreen, q[i].rgbRed, 0});
  }
  *out = std::move(f);
  return true;
}

// The result points at the caller's memory, so it must not be used after that memory is gone. Hold
// the returned pointer while drawing: once it is released, the next call on this thread may point
// the same wrapper elsewhere.
std::shared_ptr<PixelBuffer> WrapDib(const DibFormat& f, const void* bits, int rows) {
  // One wrapper a thread, pointed anew at each call's memory while nobody
  // else holds it: DIBs drawn every frame need no heap memory.
  thread_local std::shared_ptr<PixelBuffer> spare;
  std::shared_ptr<PixelBuffer> px;
  // A count of 1 means that `spare` itself is the sole holder, so no earlier result is still in
  // use.
  if (spare && spare.use_count() == 1 &&
      spare->Rewrap(const_cast<void*>(bits), f.width, rows, f.bits_per_pixel, f.top_down, f.stride)) {
    px = spare;
  } else {
    px = PixelBuffer::Wrap(const_cast<void*>(bits), f.width, rows, f.bits_per_pixel, f.top_down, f.stride);
    if (!px) return nullptr;
    // While a caller still holds the spare, the new wrapper is a one-off and the spare stays in
    // place for later calls.
    if (!spare || spare.use_count() == 1) spare = px;
  }
  if (f.bits_per_pixel == 16) std::memcpy(px->masks, f.masks, sizeof(f.masks));
  for (size_t i = 0; i < px->palette().size() && i < f.palette.size(); ++i) px->palette()[i] = f.palette[i];
  return px;
}

// The lock covers the lookup alone. The returned pointer keeps the pixels alive even if the bitmap
// object goes away afterwards.
std::shared_ptr<PixelBuffer> BitmapPixels(HBITMAP bitmap) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto b = Find<BitmapObject>(bitmap, Kind::Bitmap);
  return b ? b->pixels : nullptr;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  if (width < 0 || height < 0 || planes != 1 ||
      (bits_per_pixel != 1 && bits_per_pixel != 4 && bits_per_pixel != 8 && bits_per_pixel != 16 &&
       bits_per_pixel != 24 && bits_per_pixel != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (width == 0 || height == 0) return StockBitmapHandle();
  HBITMAP h = CreateDdb(width, height, static_cast<int>(bits_per_pixel));
  if (h != 0 && bits != nullptr) {
    auto& px = *Find<BitmapObject>(h, Kind::Bitmap)->pixels;
    // Reads a full bitmap's worth of bytes, so `bits` must hold top-down rows padded to 16 bits.
    std::memcpy(px.bits(), bits, px.size_bytes());
  }
  return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bitmap) {
  if (bitmap == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The structure's own row width is not passed on; CreateBitmap expects 16-bit padding.
  return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc || width < 0 || height < 0) {
    SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return 0;
  }
  if (width == 0 || height == 0) return StockBitmapHandle();
  int bpp = 32;
  if (dc->memory) {
    // Compatible with the bitmap the memory DC holds: a fresh memory DC gives
    // monochrome, as on the system this layer stands in for.
    bpp = dc->state.bitmap->pixels->bits_per_pixel();
    // Depths of 4 and 8 bits are not carried over and become 32, so no colour table has to be
    // matched.
    if (bpp != 1 && bpp != 16 && bpp != 24) bpp = 32;
  }
  return CreateDdb(width, height, bpp);
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  (void)offset;
  // Cleared before any check, so that the caller finds null after each failure below.
  if (bits) *bits = nullptr;
  if (hdc != 0 && !FindDc(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  DibFormat f;
  // Pixels live in memory allocated here; a file mapping handle is refused.
  if (section != 0 || !ParseDibInfo(info, usage, &f)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto px = CreateDibPixels(f);
  if (!px) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  auto b = NewBitmap(px);
  b->dib = true;
  // Keeps the caller's header, including the sign of the height, but trims its size to 40 and sets
  // the colour count to the entries really read.
  b->header = info->bmiHeader;
  b->header.biSize = 40;
  b->header.biClrUsed = f.bits_per_pixel <= 8 ? static_cast<DWORD>(f.palette.size()) : 0;
  // This memory belongs to the bitmap's pixel buffer, so the pointer is good for as long as that
  // buffer lives.
  if (bits) *bits = px->bits();
  return AddObject(b);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  if (header == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The new bitmap has no row direction to choose; the sign matters just for the source rows,
  // where SetDIBits takes it from `info`.
  int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  // Without a DC there is no format to match, and the bitmap becomes monochrome.
  HBITMAP h = hdc ? CreateCompatibleBitmap(hdc, header->biWidth, height) : CreateBitmap(header->biWidth, height, 1, 1, nullptr);
  if (h != 0 && (init & CBM_INIT) && bits != nullptr && info != nullptr) {
    SetDIBits(hdc, h, 0, static_cast<UINT>(height), bits, info, usage);
  }
  return h;
}

// Copies through Row, so the bytes come out top row first even for a bottom-up DIB section. The
// last row may be partial: with a stride of 4 and 3 rows, a size of 10 copies 4 + 4 + 2. Returns
// the bytes copied.
LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID out) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto b = Find<BitmapObject>(bitmap, Kind::Bitmap);
  if (!b || out == nullptr || size <= 0) {
    SetLastError(b ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return 0;
  }
  PixelBuffer& px = *b->pixels;
  size_t total = px.size_bytes();
  size_t n = std::min(total, static_cast<size_t>(size));
  auto* o = static_cast<uint8_t*>(out);
  size_t done = 0;
  for (int y = 0; y < px.height() && done < n; ++y) {
    size_t chunk = std::min(static_cast<size_t>(px.stride()), n - done);
    std::memcpy(o + done, px.Row(y), chunk);
    done += chunk;
  }
  return static_cast<LONG>(done);
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto b = Find<BitmapObject>(bitmap, Kind::Bitmap);
  // Stock bitmaps are shared, so writing to them is refused.
  if (!b || bits == nullptr || b->stock) {
    SetLastError(b ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return 0;
  }
  PixelBuffer& px = *b->pixels;
  size_t n = std::min(px.size_bytes(), static_cast<size_t>(size));
  const auto* in = static_cast<const uint8_t*>(bits);
  size_t done = 0;
  for (int y = 0; y < px.height() && done < n; ++y) {
    size_t chunk = std::min(static_cast<size_t>(px.stride()), n - done);
    std::memcpy(px.Row(y), in + done, chunk);
    done += chunk;
  }
  return static_cast<LONG>(done);
}

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto b = Find<BitmapObject>(bitmap, Kind::Bitmap);
  if (!FindDc(hdc) || !b || info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  PixelBuffer& px = *b->pixels;
  BITMAPINFOHEADER& h = info->bmiHeader;
  // Without a buffer this is a query. A zero bit count asks for the header to be filled in;
  // otherwise just the image size is worked out, for the depth the caller named.
  if (bits == nullptr) {
    if (h.biBitCount == 0) {
      h.biSize = 40;
      h.biWidth = px.width();
      // Device bitmaps are stored top-down too but report a positive height; the negative one is
      // kept for top-down DIB sections.
      h.biHeight = px.top_down() && b->dib ? -px.height() : px.height();
      h.biPlanes = 1;
      h.biBitCount = static_cast<WORD>(px.bits_per_pixel());
      h.biCompression = BI_RGB;
      h.biXPelsPerMeter = h.biYPelsPerMeter = 0;
      h.biClrUsed = h.biClrImportant = 0;
    }
    int bpp = h.biBitCount ? h.biBitCount : px.bits_per_pixel();
    h.biSizeImage = static_cast<DWORD>(DibStride(px.width(), bpp) * px.height());
    return px.height();
  }
  DibFormat f;
  if (!ParseDibInfo(info, usage, &f)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Colours are not reduced to a palette here, so an indexed format must have the bitmap's own
  // depth.
  if (f.bits_per_pixel <= 8 && f.bits_per_pixel != px.bits_per_pixel()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  if (f.bits_per_pixel <= 8) {
    // Hand out the bitmap's own colour table.
    auto* q = reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(info) + h.biSize);
    // Writes the bitmap's full table whatever colour count the caller gave, so `info` needs room
    // for it: 256 entries at 8 bits.
    for (size_t i = 0; i < px.palette().size(); ++i) {
      q[i] = RGBQUAD{px.palette()[i].b, px.palette()[i].g, px.palette()[i].r, 0};
    }
    f.palette = px.palette();
  }
  return TransferRows(px, f, bits, start, lines, true);
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  (void)hdc;
  auto b = Find<BitmapObject>(bitmap, Kind::Bitmap);
  DibFormat f;
  // The DC plays no part here, so a null one is accepted, as CreateDIBitmap may pass.
  if (!b || b->stock || bits == nullptr || !ParseDibInfo(info, usage, &f)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return TransferRows(*b->pixels, f, const_cast<void*>(bits), start, lines, false);
}

namespace {

// A bitmap resource is a BMP file, or a packed DIB (the file without its
// 14-byte header) as resource compilers store it.
std::vector<uint8_t> AsBmpFile(const uint8_t* data, size_t size) {
  // A packed DIB starts with its header size, 28 00 (hex) for 40, so the two letters tell the
  // forms apart.
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return std::vector<uint8_t>(data, data + size);
  std::vector<uint8_t> file(14, 0);
  // Fourteen zero bytes are too short for DecodeBmp, which turns them down.
  if (size < 40) return file;
  uint32_t header = ReadLe32(data);
  uint16_t bpp = ReadLe16(data + 14);
  uint32_t compression = ReadLe32(data + 16);
  uint32_t used = ReadLe32(data + 32);
  uint32_t colors = bpp <= 8 ? (used ? used : (1u << bpp)) : 0;
  uint32_t masks = compression == BI_BITFIELDS && header == 40 ? 12 : 0;
  // Pixels follow the header, masks and colours. An 8-bit DIB with a 40-byte header and no colour
  // count gives 14 + 40 + 0 + 256 * 4 = 1078.
  uint32_t offset = 14 + header + masks + colors * 4;
  file[0] = 'B';
  file[1] = 'M';
  // Signature and pixel offset are the parts of the file header that DecodeBmp reads; the others
  // stay zero.
  for (int i = 0; i < 4; ++i) file[static_cast<size_t>(10 + i)] = static_cast<uint8_t>(offset >> (8 * i));
  file.insert(file.end(), data, data + size);
  return file;
}

}  // namespace

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) { return static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, 0)); }

// File and resource both end up as BMP bytes for DecodeBmp. From there the result either keeps the
// file's own format or is redrawn at 32 bits or monochrome.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags) {
  if (name == nullptr || type != IMAGE_BITMAP) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
  }
  std::vector<uint8_t> file;
  if (flags & LR_LOADFROMFILE) {
    std::string path = platform::ToLinuxPath(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return 0;
    }
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    HRSRC found = FindResourceA(instance, name, RT_BITMAP);
    HGLOBAL loaded = found ? LoadResource(instance, found) : 0;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return 0;
    }
    file = AsBmpFile(static_cast<const uint8_t*>(data), SizeofResource(instance, found));
  }
  // Taken after the bytes have been read, so that slow file access does not hold up other GDI
  // calls.
  std::lock_guard<std::recursive_mutex> lock(Lock());
  DibFormat format;
  auto dib = DecodeBmp(file, &format);
  if (!dib) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  int w = width > 0 ? width : dib->width();
  int h = height > 0 ? height : dib->height();
  bool resized = w != dib->width() || h != dib->height();
  // With no change of size the decoded buffer itself becomes the section, without another copy. A
  // resized one goes through the 32-bit block below and loses the file's format.
  if ((flags & LR_CREATEDIBSECTION) && !resized) {
    auto b = NewBitmap(dib);
    b->dib = true;
    BITMAPINFOHEADER& bih = b->header;
    bih.biSize = 40;
    bih.biWidth = format.width;
    bih.biHeight = format.top_down ? -format.height : format.height;
    bih.biPlanes = 1;
    bih.biBitCount = static_cast<WORD>(format.bits_per_pixel);
    bih.biCompression = BI_RGB;
    bih.biClrUsed = static_cast<DWORD>(format.palette.size());
    return AddObject(b);
  }
  // A bitmap in the screen's format (monochrome on request).
  bool mono = (flags & LR_MONOCHROME) != 0;
  auto px = PixelBuffer::Create(w, h, mono ? 1 : 32, true, DdbStride(w, mono ? 1 : 32));
  if (!px) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  // A monochrome section keeps colours of its own; a plain monochrome bitmap takes those of the DC
  // it is drawn to.
  px->device_mono = mono && !(flags & LR_CREATEDIBSECTION);
  std::vector<uint32_t> block(static_cast<size_t>(w) * static_cast<size_t>(h));
  ResampleNearest(*dib, 0, 0, dib->width(), dib->height(), block.data(), w, h);
  px->Write32(0, 0, w, h, block.data(), w);
  if (flags & LR_CREATEDIBSECTION) {
    auto b = NewBitmap(px);
    b->dib = true;
    // The negative height matches the buffer, which was created top-down.
    b->header = BITMAPINFOHEADER{40, w, -h, 1, static_cast<WORD>(px->bits_per_pixel()), BI_RGB, 0, 0, 0, 0, 0};
    return AddObject(b);
  }
  return AddObject(NewBitmap(px));
}
