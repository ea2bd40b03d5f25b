/*
 * Stores bitmaps of 1, 4, 8, 16, 24 or 32 bits per pixel and converts rectangles of them to and
 * from 32-bit words, so drawing code can work in one format. A buffer either owns its memory,
 * through Create, or borrows a caller's block, through Wrap and Rewrap. Read32 and Write32 carry
 * the conversion, using the channel masks at 16 bits and the palette at 8 bits and below. They do
 * not check coordinates; GetPixel and SetPixel do, and then call them for a single pixel.
 */
#include "platform/gdi/pixels.h"

#include "platform/kernel/large_blocks.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform::gdi {

namespace {

// Order is red, green, blue, the order in which Read32 and Write32 take the masks.
constexpr DWORD kMask555[3] = {0x7C00, 0x03E0, 0x001F};

struct Channel {
  DWORD mask;
  int shift;
  uint32_t max;
};

// Derives shift and top value from a mask of adjacent bits: 0x03E0 gives shift 5 and max 31, while
// the 6-bit green 0x07E0 gives shift 5 and max 63. An empty mask keeps max 0, which Expand and
// Pack test before dividing or shifting.
Channel MakeChannel(DWORD mask) {
  Channel c{mask, 0, 0};
  if (mask != 0) {
    c.shift = std::countr_zero(mask);
    c.max = mask >> c.shift;
  }
  return c;
}

// Scales to 0..255 with rounding, so the top value reaches full 255. A 5-bit 16 gives (16 * 255 +
// 15) / 31 = 132, where a plain shift by 3 would give 128.
inline uint32_t Expand(uint32_t pixel, const Channel& c) {
  if (c.max == 0) return 0;
  uint32_t v = (pixel & c.mask) >> c.shift;
  return (v * 255 + c.max / 2) / c.max;
}

// Inverse of Expand, rounding to the nearest level: 132 in five bits gives (132 * 31 + 127) / 255
// = 16 again, so a read followed by a write keeps the pixel.
inline uint32_t Pack(uint32_t value8, const Channel& c) {
  if (c.max == 0) return 0;
  return ((value8 * c.max + 127) / 255) << c.shift;
}

inline uint32_t PaletteArgb(const Rgb& e) {
  return (static_cast<uint32_t>(e.r) << 16) | (static_cast<uint32_t>(e.g) << 8) | e.b;
}

}  // namespace

std::shared_ptr<PixelBuffer> PixelBuffer::Create(int width, int height, int bits_per_pixel, bool top_down,
                                                 int stride) {
  switch (bits_per_pixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return nullptr;
  }
  // Caps both sides at 131072 pixels, which keeps width * bits_per_pixel within int in the stride
  // checks below.
  if (width <= 0 || height <= 0 || width > (1 << 15) * 4 || height > (1 << 15) * 4) return nullptr;
  int min_stride = DibStride(width, bits_per_pixel);
  if (stride == 0) stride = min_stride;
  // A caller's stride may be larger than the row needs but not smaller, or neighbouring rows would
  // overlap. A 1-bit row of 9 pixels needs (9 + 7) / 8 = 2 bytes.
  if (stride < (width * bits_per_pixel + 7) / 8) return nullptr;
  size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  if (bytes > (size_t{1} << 31)) return nullptr;
  // Rounds the size up to a multiple of 64, so 100 bytes become 128.
  size_t alloc = (bytes + 63) / 64 * 64;
  void* memory = platform::AllocatePixelBlock(alloc, true, 64);
  if (memory == nullptr) return nullptr;
  std::shared_ptr<PixelBuffer> p(new PixelBuffer());
  p->width_ = width;
  p->height_ = height;
  p->bpp_ = bits_per_pixel;
  p->stride_ = stride;
  p->top_down_ = top_down;
  p->bits_ = static_cast<uint8_t*>(memory);
  if (bits_per_pixel == 16) std::memcpy(p->masks, kMask555, sizeof(kMask555));
  if (bits_per_pixel <= 8) {
    // Gives the palette one entry per possible index, black to begin with. One-bit buffers start
    // as black and white, so they can be used before a colour table is set.
    p->palette_.assign(size_t{1} << bits_per_pixel, Rgb{0, 0, 0, 0});
    if (bits_per_pixel == 1) p->palette_[1] = Rgb{255, 255, 255, 0};
  }
  return p;
}

std::shared_ptr<PixelBuffer> PixelBuffer::Wrap(void* bits, int width, int height, int bits_per_pixel,
                                               bool top_down, int stride) {
  std::shared_ptr<PixelBuffer> p(new PixelBuffer());
  // Has to come before Rewrap, which refuses a buffer that owns its memory. It also keeps the
  // destructor from freeing the caller's block.
  p->owned_ = false;
  if (!p->Rewrap(bits, width, height, bits_per_pixel, top_down, stride)) return nullptr;
  return p;
}

// Points a borrowed buffer at other memory, or at the same memory in another shape. The checks
// come before the first assignment, so a refused call leaves the buffer as it was. Unlike Create,
// it takes no default for the stride. Masks, palette and device_mono are reset, so a caller with
// its own colours must set them again afterwards.
bool PixelBuffer::Rewrap(void* bits, int width, int height, int bits_per_pixel, bool top_down, int stride) {
  switch (bits_per_pixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (owned_ || bits == nullptr || width <= 0 || height <= 0 || stride < (width * bits_per_pixel + 7) / 8) {
    return false;
  }
  width_ = width;
  height_ = height;
  bpp_ = bits_per_pixel;
  stride_ = stride;
  top_down_ = top_down;
  bits_ = static_cast<uint8_t*>(bits);
  device_mono = false;
  if (bits_per_pixel == 16) {
    std::memcpy(masks, kMask555, sizeof(kMask555));
  } else {
    std::memset(masks, 0, sizeof(masks));
  }
  if (bits_per_pixel <= 8) {
    palette_.assign(size_t{1} << bits_per_pixel, Rgb{0, 0, 0, 0});
    if (bits_per_pixel == 1) palette_[1] = Rgb{255, 255, 255, 0};
  } else {
    palette_.clear();
  }
  return true;
}

PixelBuffer::~PixelBuffer() {
  // A borrowed block stays with its owner, who must keep it valid for as long as the buffer is
  // used.
  if (owned_) std::free(bits_);
}

// Picks the entry with the smallest squared RGB distance, ignoring the top byte. In a black and
// white palette 0x7F7F7F is 127 from black and 128 from white, so it becomes index 0. Among
// equally near entries the lowest index wins, and an empty palette gives 0.
uint8_t PixelBuffer::NearestIndex(uint32_t argb) const {
  uint32_t rgb = argb & 0xFFFFFF;
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (size_t i = 0; i < palette_.size(); ++i) {
    uint32_t e = PaletteArgb(palette_[i]);
    if (e == rgb) return static_cast<uint8_t>(i);
    int dr = static_cast<int>((rgb >> 16) & 0xFF) - palette_[i].r;
    int dg = static_cast<int>((rgb >> 8) & 0xFF) - palette_[i].g;
    int db = static_cast<int>(rgb & 0xFF) - palette_[i].b;
    int d = dr * dr + dg * dg + db * db;
    if (d < best_distance) {
      best_distance = d;
      best = static_cast<int>(i);
    }
  }
  return static_cast<uint8_t>(best);
}

// The pitch counts 32-bit words, not bytes, and may be 0 when a single row is read. Callers must
// clip the rectangle to the buffer first. Just the 32-bit format carries its top byte over; the
// others return 0 there.
void PixelBuffer::Read32(int x, int y, int w, int h, uint32_t* out, ptrdiff_t out_pitch) const {
  for (int j = 0; j < h; ++j) {
    const uint8_t* row = Row(y + j);
    uint32_t* o = out + j * out_pitch;
    switch (bpp_) {
      case 32:
        std::memcpy(o, row + static_cast<size_t>(x) * 4, static_cast<size_t>(w) * 4);
        break;
      case 24:
        for (int i = 0; i < w; ++i) {
          const uint8_t* p = row + static_cast<size_t>(x + i) * 3;
          o[i] = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16);
        }
        break;
      case 16: {
        Channel r = MakeChannel(masks[0]), g = MakeChannel(masks[1]), b = MakeChannel(masks[2]);
        for (int i = 0; i < w; ++i) {
          const uint8_t* p = row + static_cast<size_t>(x + i) * 2;
          uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8);
          o[i] = (Expand(v, r) << 16) | (Expand(v, g) << 8) | Expand(v, b);
        }
        break;
      }
      default: {
        int per_byte = 8 / bpp_;
        uint32_t mask = (1u << bpp_) - 1;
        for (int i = 0; i < w; ++i) {
          int px = x + i;
          uint8_t byte = row[px / per_byte];
          // The leftmost pixel sits in the highest bits. At 1 bit, pixel 10 is in byte 1 with
          // shift 8 - 1 * (2 + 1) = 5; at 4 bits, pixel 3 is in byte 1 with shift 0, the low half.
          int shift = 8 - bpp_ * (px % per_byte + 1);
          uint32_t index = (byte >> shift) & mask;
          o[i] = index < palette_.size() ? PaletteArgb(palette_[index]) : 0;
        }
        break;
      }
    }
  }
}

// Mirror of Read32, with the same demand for a clipped rectangle. Below 32 bits the top byte of
// the input is lost, and colours are rounded to what the format or palette can hold.
void PixelBuffer::Write32(int x, int y, int w, int h, const uint32_t* in, ptrdiff_t in_pitch) {
  for (int j = 0; j < h; ++j) {
    uint8_t* row = Row(y + j);
    const uint32_t* s = in + j * in_pitch;
    switch (bpp_) {
      case 32:
        std::memcpy(row + static_cast<size_t>(x) * 4, s, static_cast<size_t>(w) * 4);
        break;
      case 24:
        for (int i = 0; i < w; ++i) {
          uint8_t* p = row + static_cast<size_t>(x + i) * 3;
          p[0] = static_cast<uint8_t>(s[i]);
          p[1] = static_cast<uint8_t>(s[i] >> 8);
          p[2] = static_cast<uint8_t>(s[i] >> 16);
        }
        break;
      case 16: {
        Channel r = MakeChannel(masks[0]), g = MakeChannel(masks[1]), b = MakeChannel(masks[2]);
        for (int i = 0; i < w; ++i) {
          uint8_t* p = row + static_cast<size_t>(x + i) * 2;
          uint32_t v = Pack((s[i] >> 16) & 0xFF, r) | Pack((s[i] >> 8) & 0xFF, g) | Pack(s[i] & 0xFF, b);
          p[0] = static_cast<uint8_t>(v);
          p[1] = static_cast<uint8_t>(v >> 8);
        }
        break;
      }
      default: {
        int per_byte = 8 / bpp_;
        uint32_t mask = (1u << bpp_) - 1;
        for (int i = 0; i < w; ++i) {
          int px = x + i;
          uint8_t& byte = row[px / per_byte];
          int shift = 8 - bpp_ * (px % per_byte + 1);
          uint32_t index = NearestIndex(s[i]);
          // Changes just this pixel's bits; the others in the same byte may lie outside the
          // rectangle and must survive.
          byte = static_cast<uint8_t>((byte & ~(mask << shift)) | ((index & mask) << shift));
        }
        break;
      }
    }
  }
}

// Outside the buffer this returns 0, the same value as a black pixel.
uint32_t PixelBuffer::GetPixel(int x, int y) const {
  uint32_t v = 0;
  if (Holds(x, y)) Read32(x, y, 1, 1, &v, 1);
  return v;
}

void PixelBuffer::SetPixel(int x, int y, uint32_t argb) {
  if (Holds(x, y)) Write32(x, y, 1, 1, &argb, 1);
}

}  // namespace platform::gdi
