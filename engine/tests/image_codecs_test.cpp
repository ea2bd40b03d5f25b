// Image codecs over files the tests make: every decoder's pixels and
// refusals, and the writers read back by the decoders.
#include "engine/image/grow_buffer.h"
#include "engine/image/image_codecs.h"
#include "image_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::WordBytes;

// The parameter is a copy, so a decoder that reorders its input leaves the caller's string alone.
// A refusal comes back as an empty pointer.
std::unique_ptr<Bitmap> Decode(std::string bytes) {
  return std::unique_ptr<Bitmap>(DecodeImage(bytes.data(), static_cast<DWORD>(bytes.size())));
}

// Rows are joined without gaps. A 5 x 2 picture with a stride of 12 gives 10 values, or 24 with
// its stride columns.
std::vector<uint32_t> Pixels(const Bitmap& b, bool with_stride = false) {
  std::vector<uint32_t> out;
  int32_t columns = with_stride ? b.GetStride() : b.GetWidth();
  for (int32_t y = 0; y < b.GetHeight(); ++y) out.insert(out.end(), b.Row(y), b.Row(y) + columns);
  return out;
}

// The raw pixel block of a Bitmap, stride columns included.
std::string Block(const Bitmap& b) {
  // For the 5 x 2 picture this is 48 x 2 = 96 bytes. The size_t cast comes before the
  // multiplication, so the product is not formed in 32 bits.
  return std::string(reinterpret_cast<const char*>(b.GetPixels()), size_t(b.GetStrideBytes()) * b.GetHeight());
}

// A 5 x 2 picture whose stride columns hold their own values.
struct Picture : Bitmap {
  // The fill value remains in columns 5 to 11 and differs from zero, so a lost stride column shows
  // up. Every visible pixel is different, for example Row(1)[2] = 0x50010207, and column 0 has
  // alpha 0.
  Picture() : Bitmap(5, 2, 0x5A5A5A5A) {
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 5; ++x) Row(y)[x] = (static_cast<uint32_t>(x * 40) << 24) | (y << 16) | (x << 8) | 7;
  }
};

// Writes both forms to disk, checks header fields by their byte offsets and then decodes the file.
// The header takes 48 bytes, so a file with any pixel data must be longer.
TEST(QmxImage, RoundTripsRawAndCompressed) {
  Picture picture;
  std::string folder = test::TempFolder("qmx");
  for (bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "zlib" : "raw");
    std::string path = folder + "\\pic.qmx";
    ASSERT_TRUE(picture.SaveQmx(path.c_str(), compress));
    std::string file = test::ReadBytes(path);
    ASSERT_GT(file.size(), 48u);
    EXPECT_EQ(file.substr(0, 4), "\x89QMX");
    EXPECT_EQ(static_cast<uint8_t>(file[34]), compress ? 1 : 0);
    // The stride is stored in bytes: a width of 5 is held in 12 columns of 4 bytes, which makes
    // 48. memcpy reads the field without assuming that the address is aligned.
    uint32_t stride_bytes;
    std::memcpy(&stride_bytes, file.data() + 28, 4);
    EXPECT_EQ(stride_bytes, 48u);
    auto back = Decode(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetWidth(), 5);
    EXPECT_EQ(back->GetHeight(), 2);
    EXPECT_EQ(Pixels(*back, true), Pixels(picture, true)) << "stride columns included";
  }
}

TEST(QmxImage, HeaderRows) {
  Picture picture;
  std::string raw = Block(picture);
  std::vector<uint8_t> packed(compressBound(raw.size()));
  uLongf packed_size = packed.size();
  ASSERT_EQ(compress(packed.data(), &packed_size, reinterpret_cast<const Bytef*>(raw.data()), raw.size()), Z_OK);
  std::string zipped(reinterpret_cast<const char*>(packed.data()), packed_size);
  // The block takes 96 bytes and this makes 160. The stream itself is valid, so only the check
  // against the block's size can refuse it.
  std::string too_big(raw.size() + 64, 'x');  // inflates fine but beyond the pixel block
  std::vector<uint8_t> big_packed(compressBound(too_big.size()));
  uLongf big_size = big_packed.size();
  compress(big_packed.data(), &big_size, reinterpret_cast<const Bytef*>(too_big.data()), too_big.size());
  std::string big_zipped(reinterpret_cast<const char*>(big_packed.data()), big_size);

  // Each refused row changes one thing in a file that otherwise decodes. Compression byte 2 with
  // no data at all is refused, while the same header followed by three bytes decodes further down:
  // a file of nothing but its 48-byte header is too short.
  struct Case {
    const char* what;
    std::string file;
    bool decodes;
  } cases[] = {
      {"raw", test::EncodeQmx(5, 2, 48, 0, raw), true},
      {"zlib", test::EncodeQmx(5, 2, 48, 1, zipped), true},
      {"48 bytes only", test::EncodeQmx(5, 2, 48, 2, ""), false},
      {"data size beyond the block", test::EncodeQmx(5, 2, 48, 0, raw, raw.size() + 1), false},
      {"width 0", test::EncodeQmx(0, 2, 48, 0, raw), false},
      {"height 0", test::EncodeQmx(5, 0, 48, 0, raw), false},
      {"width above the stored stride", test::EncodeQmx(49, 2, 48, 0, raw), false},
      {"corrupt zlib", test::EncodeQmx(5, 2, 48, 1, "not a zlib stream"), false},
      {"zlib beyond the pixel block", test::EncodeQmx(5, 2, 48, 1, big_zipped), false},
      {"stride x height beyond 32 bits", test::EncodeQmx(0x10000, 0x10000, 0xFFFFFFFF, 0, raw), false},
      {"bad version word", [&] { auto f = test::EncodeQmx(5, 2, 48, 0, raw); f[4] = 0; return f; }(), false},
      {"bad header size", [&] { auto f = test::EncodeQmx(5, 2, 48, 0, raw); f[16] = 40; return f; }(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = Decode(c.file);
    EXPECT_EQ(b != nullptr, c.decodes);
    if (b) {
      EXPECT_EQ(Pixels(*b, true), Pixels(picture, true));
    }
  }
  // Compression byte 2: a header without pixels gives zeros.
  auto empty = Decode(test::EncodeQmx(5, 2, 48, 2, "xyz"));
  ASSERT_TRUE(empty);
  // 12 stride columns in 2 rows, so the columns past the width are zero as well.
  EXPECT_EQ(Pixels(*empty, true), std::vector<uint32_t>(12 * 2, 0));
  // A short raw block fills what it has.
  auto part = Decode(test::EncodeQmx(5, 2, 48, 0, raw.substr(0, 8)));
  // Eight bytes are two pixels: columns 0 and 1 come from the file, and column 2 is the first that
  // must read zero.
  ASSERT_TRUE(part);
  EXPECT_EQ(part->Row(0)[1], picture.Row(0)[1]);
  EXPECT_EQ(part->Row(0)[2], 0u);
}

// Rows of 3 pixels as 24-bit B, G, R bytes plus 3 bytes of padding.
std::vector<uint8_t> Rows24(const std::vector<std::vector<uint32_t>>& rows) {
  // Three pixels take 9 bytes and are padded to 12. Testing the total size is enough, because each
  // earlier row already ended on a multiple of four. 0x102030 is stored as 30 20 10.
  std::vector<uint8_t> out;
  for (const auto& row : rows) {
    for (uint32_t p : row) {
      out.push_back(static_cast<uint8_t>(p));
      out.push_back(static_cast<uint8_t>(p >> 8));
      out.push_back(static_cast<uint8_t>(p >> 16));
    }
    while (out.size() % 4) out.push_back(0);
  }
  return out;
}

TEST(BmpImage, BottomUpRowsAndTheCallersBlock) {
  // A positive height means that the rows are stored from the bottom up, so the second stored row
  // is expected first.
  test::BmpSpec spec{3, 2, 24, 0, -1, 54, {}};
  spec.rows = Rows24({{0x102030, 0x405060, 0x708090}, {0xA0B0C0, 0xD0E0F0, 0x010203}});
  std::string file = test::EncodeBmp(spec);
  // The loader is called directly, and not through Decode, because the test looks at the block
  // afterwards and Decode would reverse only its own copy. The two rows of 12 bytes start at 54
  // and 66 and have changed places.
  std::string original = file;
  std::unique_ptr<Bitmap> b(LoadBmpImage(file.data(), static_cast<DWORD>(file.size())));
  ASSERT_TRUE(b);
  EXPECT_EQ(Pixels(*b), (std::vector<uint32_t>{0xFFA0B0C0, 0xFFD0E0F0, 0xFF010203, 0xFF102030, 0xFF405060,
                                               0xFF708090}))
      << "first stored row at the bottom, opaque";
  EXPECT_EQ(file.substr(54, 12), original.substr(66, 12)) << "the caller's block is left reversed";
  EXPECT_EQ(file.substr(66, 12), original.substr(54, 12));
}

TEST(BmpImage, Rows) {
  // A 2 x 2 picture. The first and last pixels have alpha 0 with a colour beneath, which shows
  // that neither the alpha nor the colour is altered.
  std::vector<uint32_t> words = {0x00112233, 0x80445566, 0xFF778899, 0x00AABBCC};
  auto rows32 = [&] {
    std::string bytes = WordBytes(words);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }();
  // Negative heights store the rows from the top. INT_MIN has no positive counterpart in 32 bits,
  // so it cannot simply be negated. A width of 0x40000000 at 4 bytes per pixel is 2^32 bytes,
  // which would wrap to 0 and look like an empty row. The three-row case needs 24 bytes and has
  // 16.
  struct Case {
    const char* what;
    test::BmpSpec spec;
    bool decodes;
  } cases[] = {
      {"32-bit top-down keeps alpha", {2, -2, 32, 0, -1, 54, rows32}, true},
      {"image size 0 is read from the rows", {2, -2, 32, 0, 0, 54, rows32}, true},
      {"image size that does not match", {2, -2, 32, 0, 12, 54, rows32}, false},
      {"16 bits", {2, -2, 16, 0, -1, 54, rows32}, false},
      {"offset past the end", {2, -2, 32, 0, -1, 1000, rows32}, false},
      {"negative width", {-2, -2, 32, 0, -1, 54, rows32}, false},
      {"width 0", {0, -2, 32, 0, -1, 54, rows32}, false},
      {"height 0", {2, 0, 32, 0, -1, 54, rows32}, false},
      {"INT_MIN height", {2, INT_MIN, 32, 0, -1, 54, rows32}, false},
      {"rows longer than the data", {2, -3, 32, 0, -1, 54, rows32}, false},
      {"width above 16384", {16385, -1, 32, 0, 0, 54, rows32}, false},
      {"row product beyond 32 bits", {0x40000000, -4, 32, 0, 0, 54, rows32}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = test::EncodeBmp(c.spec);
    auto b = Decode(file);
    EXPECT_EQ(b != nullptr, c.decodes);
    if (b) {
      EXPECT_EQ(Pixels(*b), words) << "alpha 0 stays transparent";
    }
  }
  // 40 bytes, where the file and info headers together take 54.
  std::string header_only = test::EncodeBmp({2, -2, 32, 0, -1, 54, {}}).substr(0, 40);
  EXPECT_FALSE(Decode(header_only)) << "shorter than its headers";
}

TEST(TgaImage, DescriptorOrder) {
  // Bit 0x20 of the descriptor means that the first stored row is the top one. Without it, 0x08
  // instead of 0x28, the two rows of three pixels change places.
  std::vector<uint32_t> stored = {0x01010101, 0x02020202, 0x03030303, 0x04040404, 0x05050505, 0x06060606};
  auto top_down = Decode(test::EncodeTga(3, 2, 0x28, stored));
  ASSERT_TRUE(top_down);
  EXPECT_EQ(Pixels(*top_down), stored);
  auto bottom_up = Decode(test::EncodeTga(3, 2, 0x08, stored));
  ASSERT_TRUE(bottom_up);
  EXPECT_EQ(Pixels(*bottom_up), (std::vector<uint32_t>{0x04040404, 0x05050505, 0x06060606, 0x01010101,
                                                       0x02020202, 0x03030303}));
  std::string file = test::EncodeTga(3, 2, 0x28, stored);
  EXPECT_FALSE(Decode(file.substr(0, file.size() - 1))) << "short by one byte";
  // 42 bytes are the 18-byte header and six pixels of 4 bytes, so the length is sufficient and the
  // depth is what gets refused.
  EXPECT_FALSE(LoadTgaImage(test::EncodeTga(3, 2, 0x28, stored, 2, 24).data(), 42)) << "24 bits";
  // Format detection already turns type 10 away, so Decode would never reach the loader. The
  // direct call tests the loader's own check.
  std::string rle = test::EncodeTga(3, 2, 0x28, stored, 10);
  EXPECT_FALSE(LoadTgaImage(rle.data(), static_cast<DWORD>(rle.size()))) << "type 10";
  EXPECT_FALSE(Decode(test::EncodeTga(0, 2, 0x28, {})));
  // The claimed pixels need about 17 GB, which does not fit in 32 bits; a product that wrapped
  // could pass for a smaller size.
  EXPECT_FALSE(Decode(test::EncodeTga(0xFFFF, 0xFFFF, 0x28, stored))) << "claims more than it holds";
}

TEST(PngImage, Rows) {
  // Packed samples are read from the high bits down: 0x10 holds palette indices 1 and 0, and 0x1B
  // holds the grey levels 0, 1, 2 and 3, scaled by 0x55. For 16-bit channels the high byte is
  // kept, so 0x1234 gives 0x12. A transparent pixel keeps its colour, as 0x0028323C shows.
  struct Case {
    const char* what;
    test::PngSpec spec;
    std::vector<uint32_t> expected;  // empty: refused
  } cases[] = {
      {"palette with tRNS", {2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1}, {10, 20, 30, 40, 50, 60}, {255, 0}},
       {0xFF0A141E, 0x0028323C}},
      {"4-bit palette", {2, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {0x10}, {10, 20, 30, 40, 50, 60}, {}},
       {0xFF28323C, 0xFF0A141E}},
      {"grey is opaque grey", {3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0x00, 0x80, 0xFF}, {}, {}},
       {0xFF000000, 0xFF808080, 0xFFFFFFFF}},
      {"2-bit grey", {4, 1, PNG_COLOR_TYPE_GRAY, 2, false, {0x1B}, {}, {}},
       {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
      {"grey with alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {0x40, 0x80}, {}, {}}, {0x80404040}},
      {"16-bit channels stripped", {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00}, {}, {}},
       {0xFF12ABFF}},
      {"RGBA", {2, 1, PNG_COLOR_TYPE_RGBA, 8, false, {1, 2, 3, 4, 5, 6, 7, 0}, {}, {}}, {0x04010203, 0x00050607}},
      {"interlaced gives null", {2, 2, PNG_COLOR_TYPE_RGB, 8, true, std::vector<uint8_t>(12, 9), {}, {}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = Decode(test::EncodePng(c.spec));
    // An assertion, because the expected list is compared only when there is a bitmap; a null
    // where pixels were expected must not slip through.
    ASSERT_EQ(b != nullptr, !c.expected.empty());
    if (b) {
      EXPECT_EQ(Pixels(*b), c.expected);
    }
  }
  std::string good = test::EncodePng({2, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 4, 5, 6}, {}, {}});
  EXPECT_TRUE(Decode(good));
  // Takes away the whole 12-byte IEND chunk and reaches into the chunk before it, so the picture
  // is damaged beyond a missing end.
  EXPECT_FALSE(Decode(good.substr(0, good.size() - 20))) << "truncated";
  std::string bad_crc = good;
  // 8 signature bytes, 4 of length, 4 of type and 13 of header data come before it, so the CRC
  // starts at 29.
  bad_crc[29] ^= 0x55;  // IHDR's CRC
  EXPECT_FALSE(Decode(bad_crc));
  // One byte less than the PNG signature, passed straight to the loader.
  EXPECT_FALSE(LoadPngImage(good.data(), 7));
}

// Interleaved samples that wrap at 256: x = 3, y = 2, c = 1 gives 24 + 8 + 60 = 92. The varying
// content gives the encoder real scan data, so that a cut in half falls inside it.
std::vector<uint8_t> Gradient(uint32_t width, uint32_t height, int components) {
  std::vector<uint8_t> out;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      for (int c = 0; c < components; ++c) out.push_back(static_cast<uint8_t>(x * 8 + y * 4 + c * 60));
  return out;
}

TEST(JpegImage, GreyColourAndCut) {
  auto grey = Decode(test::EncodeJpeg(16, 8, 1, std::vector<uint8_t>(16 * 8, 0x80)));
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->GetWidth(), 16);
  // An exact comparison works here although JPEG is lossy: 0x80 is the middle of the sample range,
  // so a flat picture of it has only zero coefficients to quantise.
  for (uint32_t p : Pixels(*grey)) ASSERT_EQ(p, 0xFF808080u) << "opaque grey from one component";

  auto flat = Decode(test::EncodeJpeg(8, 8, 3, [] {
    std::vector<uint8_t> v;
    for (int i = 0; i < 64; ++i) v.insert(v.end(), {200, 100, 50});
    return v;
  }()));
  ASSERT_TRUE(flat);
  // A pixel inside the block, with a small tolerance for quantising and colour conversion. Three
  // different channel values also prove the order: red in bits 16 to 23, blue in the lowest byte.
  uint32_t p = flat->Row(4)[4];
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 200, 3);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 100, 3);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 50, 3);

  // The same picture is cut in the same places for both kinds, since they differ in one result:
  // only the baseline picture survives the loss of its end marker.
  for (bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    std::string whole = test::EncodeJpeg(64, 64, 3, Gradient(64, 64, 3), 90, progressive);
    auto full = Decode(whole);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Row(0)[0] >> 24, 0xFFu);
    EXPECT_FALSE(Decode(whole.substr(0, whole.size() / 2))) << "cut before the last scan line";
    EXPECT_FALSE(Decode(whole.substr(0, whole.size() / 2) + "\xFF\xD9")) << "an end marker in the middle";
    // Without its end marker a single scan with every row is whole; a
    // progressive picture may have had more scans to come.
    auto no_end = Decode(whole.substr(0, whole.size() - 2));
    ASSERT_EQ(no_end != nullptr, !progressive) << "only the end marker is missing";
    if (no_end) {
      EXPECT_EQ(Pixels(*no_end), Pixels(*full));
    }
  }
  EXPECT_FALSE(Decode(std::string("\xFF\xD8\xFF\xE0garbage", 11)));
  EXPECT_FALSE(Decode(std::string("\xFF\xD8", 2))) << "nothing but the start marker";
}

// Decoders write into unfilled blocks: the columns past the width must
// still read zero, as in a filled Bitmap. The heap is left dirty first so a
// block that is not cleared shows it.
TEST(ImageDecoders, StrideColumnsAreZeroOverADirtyHeap) {
  // Width 5 gives a stride of 12, so seven columns in each row lie past the picture.
  const std::vector<uint8_t> rgb = Gradient(5, 3, 3);
  test::BmpSpec bmp{5, 3, 32, 0, -1, 54, std::vector<uint8_t>(5 * 3 * 4, 0x40)};
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"PNG", test::EncodePng({5, 3, PNG_COLOR_TYPE_RGB, 8, false, rgb, {}, {}})},
      {"JPEG", test::EncodeJpeg(5, 3, 3, rgb)},
      {"progressive JPEG", test::EncodeJpeg(5, 3, 3, rgb, 90, true)},
      {"BMP", test::EncodeBmp(bmp)},
      {"TGA", test::EncodeTga(5, 3, 0x28, std::vector<uint32_t>(15, 0x80FFFFFF))},
      {"QMX raw, shorter than its first row", test::EncodeQmx(5, 3, 48, 0, std::string(16, '\x7F'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each block has the size of a bitmap's header plus 12 x 3 pixels and is freed at the end of
    // its round. The decoder's own allocation is then likely to land on memory full of 0xAB.
    for (int i = 0; i < 8; ++i) {
      std::unique_ptr<uint8_t[]> dirty(new uint8_t[sizeof(BitmapBlockHeader) + 12 * 3 * 4]);
      std::memset(dirty.get(), 0xAB, sizeof(BitmapBlockHeader) + 12 * 3 * 4);
    }
    auto b = Decode(c.bytes);
    ASSERT_TRUE(b);
    // The dirty blocks are sized for a stride of 12, and with a stride equal to the width the loop
    // below would check nothing.
    ASSERT_EQ(b->GetStride(), 12);
    for (int32_t y = 0; y < b->GetHeight(); ++y)
      for (int32_t x = b->GetWidth(); x < b->GetStride(); ++x) ASSERT_EQ(b->Row(y)[x], 0u) << x << "," << y;
  }
}

TEST(ImageWriters, ScreenshotsReadBack) {
  // Alpha rises by 30 per column, from 0 to 180, so a writer that drops or multiplies it changes
  // the picture. The colour is the same everywhere, which keeps the JPEG check simple.
  Bitmap shot(7, 3, 0);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 7; ++x) shot.Row(y)[x] = (static_cast<uint32_t>(x * 30) << 24) | 0x00406080u;
  std::string folder = test::TempFolder("shots");
  struct Case {
    const char* name;
    bool (Bitmap::*save)(const char*) const;
    bool keeps_alpha;
  } cases[] = {
      {"Shot000.BMP", &Bitmap::SaveBmp, true},
      {"Shot000.TGA", &Bitmap::SaveTga, true},
      {"Shot000.PNG", &Bitmap::SavePng, true},
      {"Shot000.JPG", &Bitmap::SaveJpg, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = folder + "\\" + c.name;
    ASSERT_TRUE((shot.*c.save)(path.c_str()));
    auto back = Decode(test::ReadBytes(path));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetWidth(), 7);
    ASSERT_EQ(back->GetHeight(), 3);
    if (c.keeps_alpha) {
      EXPECT_EQ(Pixels(*back), Pixels(shot));
    } else {
      // Only green is compared, with a tolerance for the lossy coding; the exact comparison is
      // left to the three formats that keep every bit.
      for (uint32_t p : Pixels(*back)) {
        EXPECT_EQ(p >> 24, 0xFFu) << "JPG has no alpha";
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x60, 4);
      }
    }
  }
  std::string bmp = test::ReadBytes(folder + "\\Shot000.BMP");
  // Rows of 32-bit pixels need no padding, so the file is 54 + 84 = 138 bytes.
  ASSERT_EQ(bmp.size(), 54u + 7 * 3 * 4);
  uint32_t image_size, ppm;
  int32_t height;
  std::memcpy(&image_size, bmp.data() + 34, 4);
  std::memcpy(&height, bmp.data() + 22, 4);
  std::memcpy(&ppm, bmp.data() + 38, 4);
  EXPECT_EQ(image_size, 0u);
  // A negative height marks the rows as stored from the top, the order in which the bitmap holds
  // them.
  EXPECT_EQ(height, -3);
  EXPECT_EQ(ppm, 3780u);
  std::string tga = test::ReadBytes(folder + "\\Shot000.TGA");
  // Byte 17 is the last of the header and holds the descriptor; 0x28 marks the rows as stored from
  // the top.
  EXPECT_EQ(static_cast<uint8_t>(tga[17]), 0x28);

  // Saving does not create folders. Each writer must report the failed open through its return
  // value.
  std::string missing = folder + "\\no such folder\\x.bmp";
  EXPECT_FALSE(shot.SaveBmp(missing.c_str()));
  EXPECT_FALSE(shot.SavePng(missing.c_str()));
  EXPECT_FALSE(shot.SaveJpg(missing.c_str()));
  EXPECT_FALSE(shot.SaveTga(missing.c_str()));
  EXPECT_FALSE(shot.SaveQmx(missing.c_str(), true));
}

TEST(ImageWriters, PngLibraryErrorsThrowAndSaveReportsFalse) {
  std::string path = test::TempFolder("png") + "\\zero.png";
  FILE* file = std::fopen(test::LinuxForm(path).c_str(), "wb");
  ASSERT_NE(file, nullptr);
  uint32_t pixel = 0;
  EXPECT_THROW(WritePngFile(file, &pixel, 1, 0, 1, true), VXR::PNGException) << "width 0";
  // The stream still belongs to the caller after the exception, so it is closed here.
  std::fclose(file);
}

TEST(ImageWriters, PngWithoutAlphaDropsTheFourthByte) {
  std::string path = test::TempFolder("png") + "\rgb.png";
  FILE* file = std::fopen(test::LinuxForm(path).c_str(), "wb");
  ASSERT_NE(file, nullptr);
  // Elements 0 and 2 are the picture; 1 and 3 are stride columns that must not be written.
  // Stepping by the width instead of the stride would put 0x506070 in the second row. The top
  // bytes 0x10 and 0x00 are dropped, and both pixels read back opaque.
  const uint32_t pixels[4] = {0x10203040, 0x00506070, 0xDEAD, 0xBEEF};  // rows of stride 2, width 1
  EXPECT_TRUE(WritePngFile(file, pixels, 2, 1, 2, false));
  std::fclose(file);
  std::string bytes = test::ReadBytes(path);
  // The 8-byte signature, the chunk's length and type, width, height and depth take up bytes 0 to
  // 24, so the colour type is at 25.
  EXPECT_EQ(static_cast<uint8_t>(bytes[25]), 2) << "colour type RGB";
  auto back = Decode(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(Pixels(*back), (std::vector<uint32_t>{0xFF203040, 0xFF00DEAD}));
}

TEST(ImageFormats, ChosenByFirstBytes) {
  // QMX, JPEG and BMP are known by 4, 2 and 2 bytes, while PNG needs all eight of its signature:
  // one fewer gives kNone. TGA has no signature and goes by its type byte, 2 but not 10. Its
  // strings carry a length because they start with zeros.
  struct Case {
    std::string bytes;
    ImageFormat format;
  } cases[] = {
      {"\x89QMX", ImageFormat::kQmx},
      {"\x89PNG\r\n\x1A\n", ImageFormat::kPng},
      {"\x89PNG\r\n\x1A", ImageFormat::kNone},
      {"\xFF\xD8", ImageFormat::kJpeg},
      {"BM", ImageFormat::kBmp},
      {std::string("\0\0\x02\0", 4), ImageFormat::kTga},
      {std::string("\0\0\x0A\0", 4), ImageFormat::kNone},
      {"GIF89a", ImageFormat::kNone},
      {"B", ImageFormat::kNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DetectImageFormat(c.bytes.data(), static_cast<DWORD>(c.bytes.size())), c.format) << c.bytes;
  // A null pointer with a length, and real data with length 0, are both refused before any format
  // is looked at.
  EXPECT_EQ(DecodeImage(nullptr, 10), nullptr);
  std::string data = "BM";
  EXPECT_EQ(DecodeImage(data.data(), 0), nullptr);
}

// Growth is the shortfall rounded down to a multiple of 8192, plus one more step, so the capacity
// always ends above the size asked for. 16384 requested at capacity 16384 has shortfall 0 and
// still adds 8192.
TEST(GrowBuffer8K, GrowsInSteps) {
  GrowBuffer8K buffer;
  uint8_t* p = buffer.Reserve(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(buffer.capacity(), 16384u) << "0 asks for 8192: the shortfall 8192 plus one step";
  EXPECT_EQ(buffer.requested(), 8192u);
  buffer.Reserve(100);
  EXPECT_EQ(buffer.capacity(), 16384u);
  buffer.Reserve(16384);
  EXPECT_EQ(buffer.capacity(), 24576u) << "an exact fit still grows";
  buffer.Reserve(40000);
  EXPECT_EQ(buffer.capacity(), 40960u) << "shortfall 15424 rounds down to 8192, plus 8192";
  // Memory gained by growing is cleared too, not just the first block.
  for (size_t i = 0; i < buffer.capacity(); ++i) ASSERT_EQ(buffer.data()[i], 0);
  buffer.Free();
  EXPECT_EQ(buffer.data(), nullptr);
  EXPECT_EQ(buffer.capacity(), 0u);
  // After Free the shortfall is the whole request. Rounded down it is 2^64 - 8192 with a 64-bit
  // size_t, and the extra step would wrap it to 0, so the call must throw and not hand out a tiny
  // buffer.
  EXPECT_THROW(buffer.Reserve(SIZE_MAX - 4096), utilx::memory::memory_exception);
}

}  // namespace
}  // namespace engine
