/*
 * Feeds LoadImageFromMemory with pictures encoded on the spot and compares the visible pixels, as
 * alpha, red, green and blue words from the top row down. The QMX files come from the engine's own
 * WriteQmx and are then damaged at fixed byte offsets; the other formats come from the shared
 * encoders. Damaged, cut or unsupported data must give null and no partial picture. The last test
 * passes length 0, which turns the data pointer into a file name.
 */
#include "tilematch/engine/image/image_decoders.h"

#include "tilematch/engine/pack/resource_packs.h"
#include "tilematch/engine/path/engine_paths.h"

#include "image_fixture.h"
#include "test_support.h"

#include "platform/kernel/file.h"
#include "platform/kernel/handle.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tilematch::engine {
namespace {

using ::engine::test::BmpSpec;
using ::engine::test::PngSpec;

// Takes ownership of the returned bitmap, so tests can drop results freely; a refused image is an
// empty pointer and tests as false. The bytes come by value to give the loader a writable buffer.
std::unique_ptr<Bitmap> Decode(std::string bytes) {
  return std::unique_ptr<Bitmap>(LoadImageFromMemory(bytes.data(), static_cast<DWORD>(bytes.size())));
}

// Rows of the visible pixels, top first.
std::vector<uint32_t> Pixels(const Bitmap& b) {
  std::vector<uint32_t> out;
  // Copies GetWidth pixels of a row and leaves out what follows them, because a stored row can be
  // longer than the visible one.
  for (int32_t y = 0; y < b.GetHeight(); ++y) out.insert(out.end(), b.Row(y), b.Row(y) + b.GetWidth());
  return out;
}

// A 5 x 3 picture of distinct pixels with several alphas.
Bitmap Picture() {
  Bitmap b(5, 3, 0);
  // Alpha runs 0, 50, 100, 150, 200 across a row, red holds y and green holds x, so the pixel at x
  // = 4, y = 2 is 0xC8020409. Mixed-up rows, columns or channels therefore show, as does colour
  // lost under alpha 0.
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 5; ++x) b.Row(y)[x] = uint32_t(x * 50) << 24 | uint32_t(y) << 16 | uint32_t(x) << 8 | 9;
  return b;
}

// A file handle of the layer, closed when the owner ends.
class OwnedFile {
 public:
  explicit OwnedFile(HANDLE file) : file_(file) {}
  ~OwnedFile() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  OwnedFile(const OwnedFile&) = delete;
  OwnedFile& operator=(const OwnedFile&) = delete;
  HANDLE get() const { return file_; }

 private:
  HANDLE file_;
};

std::string WrittenQmx(const Bitmap& b, DWORD compress, const std::string& path) {
  {
    // The inner block closes the handle before the file is read back; it is opened with share mode
    // 0, which admits no second opener on Windows.
    OwnedFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0));
    EXPECT_NE(file.get(), INVALID_HANDLE_VALUE);
    EXPECT_TRUE(b.WriteQmx(file.get(), compress));
  }
  return ::engine::test::ReadBytes(path);
}

void PutWord(std::string* bytes, size_t at, uint32_t value) {
  // Stores the low byte first whatever the host's byte order: 48 becomes the bytes 48, 0, 0, 0.
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<char>(value >> (8 * i));
}

TEST(TileImages, QmxOfTheFrameworkLineRoundTrips) {
  std::string folder = ::engine::test::TempFolder("tm_qmx");
  Bitmap picture = Picture();
  // Only the low byte selects the compression, so 0x101 must be stored as 1 and read back like it.
  for (DWORD compress : {0u, 1u, 0x101u}) {
    SCOPED_TRACE(compress);
    std::string file = WrittenQmx(picture, compress, folder + "\\p.qmx");
    ASSERT_GT(file.size(), 48u);
    uint32_t format = 0, stride = 0;
    std::memcpy(&format, file.data() + 8, 4);
    std::memcpy(&stride, file.data() + 28, 4);
    EXPECT_EQ(format, 1u);
    // Five pixels need 20 bytes, but a stored row takes 48, which makes the raw body 3 * 48 = 144
    // bytes. The refusal cases below build on that size.
    EXPECT_EQ(stride, 48u);
    EXPECT_EQ(static_cast<uint8_t>(file[34]), (compress & 0xFF) == 1 ? 1 : 0);
    auto back = Decode(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(Pixels(*back), Pixels(picture));
  }
}

TEST(TileImages, QmxRefusals) {
  std::string folder = ::engine::test::TempFolder("tm_qmx_bad");
  std::string good = WrittenQmx(Picture(), 0, folder + "\\p.qmx");
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  };
  // Each case overwrites one 32-bit field of a file that otherwise decodes, so the refusal comes
  // from that field. The last one claims 145 body bytes where 144 are there.
  const Case cases[] = {
      {"format word 16 of the core", 8, 16},
      {"another version", 4, 0x020004B9},
      {"header size", 16, 40},
      {"width above the stride field", 20, 49},
      {"width 0", 20, 0},
      {"height 0", 24, 0},
      {"body beyond the data", 36, 48 * 3 + 1},
  };
  for (const Case& c : cases) {
    std::string bad = good;
    PutWord(&bad, c.at, c.value);
    EXPECT_FALSE(Decode(bad)) << c.what;
  }
  // A raw body larger than the pixels is refused, not cut.
  std::string longer = good + std::string(48, '\0');
  // The data really holds these 192 bytes, so a check against the data's length would pass; the
  // refusal has to come from the comparison with the 144 bytes of pixels.
  PutWord(&longer, 36, 48 * 4);
  EXPECT_FALSE(Decode(longer));
  // Compression 2 reads no body: the pixels stay 0.
  std::string empty = good;
  empty[34] = 2;
  auto blank = Decode(empty);
  ASSERT_TRUE(blank);
  // This pixel is 0xC8020409 in the source picture, so 0 proves that the body still present in the
  // file was not copied.
  EXPECT_EQ(blank->Row(2)[4], 0u);
  std::string packed = WrittenQmx(Picture(), 1, folder + "\\c.qmx");
  EXPECT_FALSE(Decode(packed.substr(0, packed.size() - 4))) << "truncated zlib body";
  // The body keeps its full length here and only its content is wrong, unlike the truncated case
  // above.
  packed[60] ^= 0x55;
  EXPECT_FALSE(Decode(packed)) << "broken zlib body";
}

std::string BmpOf(int32_t height_sign, int bits, int64_t image_size = -1) {
  // 3 x 2: top row 1..3, bottom row 4..6 (values in blue).
  BmpSpec spec;
  spec.width = 3;
  spec.height = 2 * height_sign;
  spec.bits = bits;
  spec.image_size = image_size;
  // Rows are padded to 4 bytes. Three pixels of 24 bits take 9 bytes: (72 + 31) / 32 = 3 words, so
  // 12 bytes. At 32 bits the result is 12 as well, without padding.
  size_t row_bytes = ((bits * 3 + 31) / 32) * 4;
  std::vector<uint8_t> top(row_bytes, 0), bottom(row_bytes, 0);
  for (int x = 0; x < 3; ++x) {
    top[x * bits / 8] = static_cast<uint8_t>(1 + x);
    bottom[x * bits / 8] = static_cast<uint8_t>(4 + x);
    if (bits == 32) top[x * 4 + 3] = bottom[x * 4 + 3] = 0x80;
  }
  // A positive height stores the bottom row first, a negative one the top row. Swapping the rows
  // along with the sign makes both files show the same picture.
  const std::vector<uint8_t>& first = height_sign > 0 ? bottom : top;
  const std::vector<uint8_t>& second = height_sign > 0 ? top : bottom;
  spec.rows = first;
  spec.rows.insert(spec.rows.end(), second.begin(), second.end());
  return ::engine::test::EncodeBmp(spec);
}

TEST(TileImages, BmpRowsAndSizeRule) {
  for (int bits : {24, 32}) {
    SCOPED_TRACE(bits);
    auto up = Decode(BmpOf(1, bits));
    auto down = Decode(BmpOf(-1, bits));
    ASSERT_TRUE(up);
    ASSERT_TRUE(down);
    EXPECT_EQ(Pixels(*up), Pixels(*down));
    // 24-bit pixels carry no alpha and come out opaque; 32-bit ones keep their stored 0x80.
    uint32_t alpha = bits == 24 ? 0xFF000000u : 0x80000000u;
    EXPECT_EQ(up->Row(0)[0], alpha | 1u);
    EXPECT_EQ(up->Row(1)[2], alpha | 6u);
  }
  EXPECT_FALSE(Decode(BmpOf(1, 24, 0))) << "image-size field 0";
  EXPECT_FALSE(Decode(BmpOf(1, 24, 20))) << "field differs from the data";
  EXPECT_FALSE(Decode(BmpOf(1, 16))) << "16 bits";
  // A small field that matches the data, with a size the data cannot hold.
  std::string huge = BmpOf(1, 24);
  // Offsets 18 and 22 are width and height. 4000 x 3000 at 24 bits needs 36,000,000 bytes, while
  // the image-size field still matches the 24 bytes present, so that field alone cannot be relied
  // on.
  PutWord(&huge, 18, 4000);
  PutWord(&huge, 22, 3000);
  EXPECT_FALSE(Decode(huge));
  std::string bmp = BmpOf(1, 24);
  EXPECT_FALSE(Decode(bmp.substr(0, bmp.size() - 1)));
  EXPECT_FALSE(Decode(bmp.substr(0, 40)));
}

TEST(TileImages, PngForms) {
  // PNG bytes run red, green, blue, alpha, so 0, 255, 0, 128 becomes 0x8000FF00. The third pixel
  // has alpha 0 and must keep its blue, which rules out premultiplied colours.
  PngSpec rgba{2, 2, PNG_COLOR_TYPE_RGBA, 8, false, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4}};
  auto plain = Decode(::engine::test::EncodePng(rgba));
  ASSERT_TRUE(plain);
  EXPECT_EQ(Pixels(*plain), (std::vector<uint32_t>{0xFFFF0000, 0x8000FF00, 0x000000FF, 0x04010203}));

  PngSpec interlaced = rgba;
  interlaced.interlaced = true;
  EXPECT_FALSE(Decode(::engine::test::EncodePng(interlaced)));

  // Transparency is given for the first palette entry only: index 0 gets alpha 0x40, index 1 has
  // none and becomes opaque.
  PngSpec palette{2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1}, {10, 20, 30, 40, 50, 60}, {0x40}};
  auto keyed = Decode(::engine::test::EncodePng(palette));
  ASSERT_TRUE(keyed);
  EXPECT_EQ(Pixels(*keyed), (std::vector<uint32_t>{0x400A141E, 0xFF28323C}));

  std::string png = ::engine::test::EncodePng(rgba);
  EXPECT_FALSE(Decode(png.substr(0, png.size() / 2)));
  EXPECT_FALSE(Decode(png.substr(0, 8)));
}

TEST(TileImages, JpegGreyIsOpaqueGrey) {
  std::vector<uint8_t> grey(8 * 8, 0x80);
  std::string jpeg = ::engine::test::EncodeJpeg(8, 8, 1, grey, 100);
  auto b = Decode(jpeg);
  ASSERT_TRUE(b);
  for (uint32_t p : Pixels(*b)) {
    EXPECT_EQ(p >> 24, 0xFFu);
    uint32_t g = p & 0xFF;
    // JPEG is lossy, so the grey may be off by 2, but the three colour channels must still agree
    // exactly.
    EXPECT_NEAR(g, 0x80, 2);
    EXPECT_EQ(p & 0x00FFFFFF, g << 16 | g << 8 | g);
  }
  EXPECT_FALSE(Decode(jpeg.substr(0, jpeg.size() / 3)));
  EXPECT_FALSE(Decode(jpeg.substr(0, 2)));
}

TEST(TileImages, TgaOf32BitsOnly) {
  const std::vector<uint32_t> stored{1, 2, 3, 4, 5, 6};  // 3 x 2 as stored
  auto bottom_left = Decode(::engine::test::EncodeTga(3, 2, 0x08, stored));
  ASSERT_TRUE(bottom_left);
  // Descriptor 0x08 means the first stored row is the lowest, so 1, 2, 3 ends up at the bottom;
  // bit 0x20 in the next case marks rows stored from the top.
  EXPECT_EQ(Pixels(*bottom_left), (std::vector<uint32_t>{4, 5, 6, 1, 2, 3}));
  auto top_left = Decode(::engine::test::EncodeTga(3, 2, 0x28, stored));
  ASSERT_TRUE(top_left);
  EXPECT_EQ(Pixels(*top_left), stored);
  EXPECT_FALSE(Decode(::engine::test::EncodeTga(3, 2, 0x08, stored, 2, 24)));
  std::string tga = ::engine::test::EncodeTga(3, 2, 0x08, stored);
  EXPECT_FALSE(Decode(tga.substr(0, tga.size() - 1)));
  // One byte short of the 18-byte TGA header.
  EXPECT_FALSE(Decode(tga.substr(0, 17)));
}

TEST(TileImages, UnknownAndEmptyData) {
  EXPECT_FALSE(Decode("GIF89a......"));
  // Begins like a PNG, but the second byte does not match the signature.
  EXPECT_FALSE(Decode("\x89Q"));
  EXPECT_EQ(LoadImageFromMemory(nullptr, 10), nullptr);
}

TEST(TileImages, ByNameFromDiskOrPacks) {
  std::string folder = ::engine::test::TempFolder("tm_image_file");
  SetEngineBaseDirectory((folder + "\\").c_str());
  ::engine::test::WriteBytes(folder + "\\pic.tga", ::engine::test::EncodeTga(1, 1, 0x28, {0x80112233}));
  char name[] = "pic.tga";
  // Length 0 makes the first argument a file name, looked up under the base directory set above.
  std::unique_ptr<Bitmap> b(LoadImageFromMemory(name, 0));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Row(0)[0], 0x80112233u);
  char missing[] = "none.png";
  EXPECT_EQ(LoadImageFromMemory(missing, 0), nullptr);
  // The base directory is process-wide; left set, it would send later tests to this folder.
  SetEngineBaseDirectory("");
}

}  // namespace
}  // namespace tilematch::engine
