// Image decoders and writers on small good and broken files made here.
#include "doudizhu/engine/image/image_files.h"
#include "image_fixture.h"
#include "test_folder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

using test::TestFolder;

void Put(std::string* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>(value >> (8 * i)));
}

// A QMX file of this engine: header words, then the body.
std::string Qmx(uint32_t width, uint32_t height, uint32_t pitch, uint8_t compression, const std::string& body,
                int64_t data_size = -1, uint32_t version = kQmxVersion) {
  std::string out = "\x89QMX";
  Put(&out, version);
  Put(&out, 1);
  Put(&out, 0);
  Put(&out, 48);
  Put(&out, width);
  Put(&out, height);
  Put(&out, pitch);
  out.push_back(static_cast<char>(pitch / 4));
  out.push_back(4);
  out.push_back(static_cast<char>(compression));
  out.push_back(0);
  Put(&out, static_cast<uint32_t>(data_size < 0 ? body.size() : data_size));
  Put(&out, 0);
  Put(&out, 0);
  return out + body;
}

std::unique_ptr<Surface> Load(std::string bytes) {
  return std::unique_ptr<Surface>(LoadTexture(bytes.data(), static_cast<DWORD>(bytes.size())));
}

TEST(ImageFiles, QmxCompressionsAndRefusals) {
  // 2 x 2 pixels, the stride of a width of 2 is 8 pixels.
  std::vector<uint32_t> words(16, 0);
  words[0] = 0xFF112233, words[1] = 0x80445566, words[8] = 0x01020304, words[9] = 0xFFFFFFFF;
  std::string raw = ::engine::test::WordBytes(words);
  std::vector<uint8_t> packed(compressBound(raw.size()));
  uLongf packed_size = packed.size();
  ASSERT_EQ(compress(packed.data(), &packed_size, reinterpret_cast<const Bytef*>(raw.data()), raw.size()), Z_OK);
  std::string zipped(reinterpret_cast<const char*>(packed.data()), packed_size);
  for (const auto& [name, file] : {std::pair{"raw", Qmx(2, 2, 32, 0, raw)}, std::pair{"zlib", Qmx(2, 2, 32, 1, zipped)}}) {
    auto image = Load(file);
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->Pixel(0, 0), 0xFF112233u) << name;
    EXPECT_EQ(image->Pixel(1, 0), 0x80445566u) << name;
    EXPECT_EQ(image->Pixel(0, 1), 0x01020304u) << name;
    EXPECT_EQ(image->Pixel(1, 1), 0xFFFFFFFFu) << name;
  }
  auto empty = Load(Qmx(2, 2, 32, 2, raw));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->width(), 2);
  EXPECT_EQ(empty->Pixel(0, 0) | empty->Pixel(1, 1), 0u) << "compression 2 carries no pixels";

  struct Refused {
    const char* what;
    std::string file;
  } refused[] = {
      {"declared size beyond the data", Qmx(2, 2, 32, 0, raw, raw.size() + 1)},
      {"the core's generation", ::engine::test::EncodeQmx(2, 2, 32, 0, raw)},
      {"another version", Qmx(2, 2, 32, 0, raw, -1, 0x00010002)},
      {"zero width", Qmx(0, 2, 32, 0, raw)},
      {"pitch below the width", Qmx(9, 2, 8, 0, raw)},
      {"header only", Qmx(2, 2, 32, 0, "").substr(0, 48)},
      {"broken zlib", Qmx(2, 2, 32, 1, "not zlib")},
  };
  for (const Refused& c : refused) EXPECT_FALSE(Load(c.file)) << c.what;
}

TEST(ImageFiles, PngPaletteWithTransparencyAndInterlacedRefused) {
  ::engine::test::PngSpec spec;
  spec.width = 2, spec.height = 1, spec.colour_type = PNG_COLOR_TYPE_PALETTE;
  spec.palette = {255, 0, 0, 0, 0, 255};
  spec.transparency = {0x40, 0xFF};
  spec.pixels = {0, 1};
  auto image = Load(::engine::test::EncodePng(spec));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(0, 0), 0x40FF0000u);
  EXPECT_EQ(image->Pixel(1, 0), 0xFF0000FFu);

  ::engine::test::PngSpec rgb;
  rgb.width = 4, rgb.height = 4, rgb.colour_type = PNG_COLOR_TYPE_RGB, rgb.interlaced = true;
  rgb.pixels.assign(4 * 4 * 3, 0x7F);
  EXPECT_FALSE(Load(::engine::test::EncodePng(rgb)));
  rgb.interlaced = false;
  auto plain = Load(::engine::test::EncodePng(rgb));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Pixel(3, 3), 0xFF7F7F7Fu) << "alpha 255 where the image has none";
  std::string cut = ::engine::test::EncodePng(rgb);
  EXPECT_FALSE(Load(cut.substr(0, cut.size() / 2)));
}

TEST(ImageFiles, BmpRowsAndSizeRules) {
  // Width 3, two rows stored bottom-up: 9 bytes of pixels and 3 of padding.
  ::engine::test::BmpSpec spec;
  spec.width = 3, spec.height = 2, spec.bits = 24;
  spec.rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0,   // bottom row
               10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0};
  auto image = Load(::engine::test::EncodeBmp(spec));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(0, 0), 0xFF0C0B0Au) << "the last stored row is the top";
  EXPECT_EQ(image->Pixel(2, 1), 0xFF090807u);

  struct Refused {
    const char* what;
    ::engine::test::BmpSpec spec;
  } refused[] = {
      {"image size 0", [&] { auto s = spec; s.image_size = 0; return s; }()},
      {"image size other than the data", [&] { auto s = spec; s.image_size = 20; return s; }()},
      {"8 bits", [&] { auto s = spec; s.bits = 8; return s; }()},
      // A small size field that matches the data, with a size far larger.
      {"rows beyond the data", [&] { auto s = spec; s.width = 30000; s.height = 30000; return s; }()},
  };
  for (const Refused& c : refused) EXPECT_FALSE(Load(::engine::test::EncodeBmp(c.spec))) << c.what;
}

TEST(ImageFiles, TgaRowOrderByDescriptor) {
  std::vector<uint32_t> stored = {0xFF000001, 0xFF000002};  // first stored row, second stored row (width 1)
  auto top_first = Load(::engine::test::EncodeTga(1, 2, 0x28, stored));
  ASSERT_TRUE(top_first);
  EXPECT_EQ(top_first->Pixel(0, 0), 0xFF000001u);
  auto bottom_first = Load(::engine::test::EncodeTga(1, 2, 0x08, stored));
  ASSERT_TRUE(bottom_first);
  EXPECT_EQ(bottom_first->Pixel(0, 0), 0xFF000002u);
  EXPECT_FALSE(Load(::engine::test::EncodeTga(1, 2, 0x28, stored, 2, 24)));
  EXPECT_FALSE(Load(::engine::test::EncodeTga(1, 3, 0x28, stored))) << "rows beyond the data";
}

TEST(ImageFiles, GreyJpegAndUnknownBytes) {
  auto image = Load(::engine::test::EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 0x80), 100));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(3, 3), 0xFF808080u);
  EXPECT_FALSE(Load("GIF89a......"));
  EXPECT_FALSE(Load("\xFF\xD8 not a jpeg"));
}

class ImageSaving : public TestFolder {};

TEST_F(ImageSaving, Bmp24OfWidth101AndQmxReadBack) {
  auto surface = Surface::Create(101, 3, 0xFF204060);
  ASSERT_TRUE(surface);
  surface->Row(2)[100] = 0xFFABCDEF;
  std::string bmp = Path("shot.bmp");
  ASSERT_EQ(SaveTexture(surface.get(), kTextureBmp, bmp.c_str(), 0), 1);
  std::string bytes = ReadFile(bmp);
  ASSERT_EQ(bytes.size(), 54u + 304u * 3);
  uint32_t width = 0, bits = 0;
  std::memcpy(&width, bytes.data() + 18, 4);
  std::memcpy(&bits, bytes.data() + 28, 2);
  EXPECT_EQ(width, 101u);
  EXPECT_EQ(bits, 24u);
  // Top-down rows of 304 bytes: the last pixel of the third row.
  EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 2 * 304 + 300]), 0xEF);
  EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 2 * 304 + 302]), 0xAB);
  // The file names its image size 0, which the core's reader takes.
  std::unique_ptr<::engine::Bitmap> back(::engine::LoadBmpImage(bytes.data(), static_cast<DWORD>(bytes.size())));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Row(2)[100], 0xFFABCDEFu);
  EXPECT_EQ(back->Row(0)[0], 0xFF204060u);

  for (int compress : {0, 1}) {
    std::string qmx = Path("shot.qmx");
    ASSERT_EQ(SaveTexture(surface.get(), kTextureQmx, qmx.c_str(), compress), 1);
    std::string file = ReadFile(qmx);
    ASSERT_GT(file.size(), 48u);
    EXPECT_EQ(static_cast<uint8_t>(file[32]), surface->stride_pixels() & 0xFF);
    EXPECT_EQ(file[33], 4);
    EXPECT_EQ(file[34], compress);
    std::unique_ptr<Surface> read(LoadTexture(qmx.c_str(), 0));
    ASSERT_TRUE(read) << compress;
    EXPECT_EQ(read->Pixel(100, 2), 0xFFABCDEFu);
    EXPECT_EQ(read->Pixel(0, 0), 0xFF204060u);
  }
  EXPECT_EQ(SaveTexture(surface.get(), 19, Path("x").c_str(), 0), 0);
  EXPECT_EQ(SaveTexture(nullptr, kTextureQmx, Path("x").c_str(), 0), 0);
  EXPECT_EQ(GetTextureWidth(surface.get(), 1), 101);
  EXPECT_EQ(GetTextureHeight(surface.get()), 3);
  EXPECT_EQ(GetTextureWidth(nullptr, 1), 0);
}

}  // namespace
}  // namespace doudizhu::engine
