// Images of this generation: the core's tiled blits checked against this
// generation's rules, the type codes, screenshot names and the QMX reader.
#include "chess/engine/images.h"
#include "chess/engine/surface.h"
#include "engine/base/engine_globals.h"
#include "engine/file/paths.h"
#include "engine/pool/object_pools.h"
#include "image_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace chess::engine {
namespace {

TEST(TiledBlit, TilesAreCutByTheDestination) {
  Bitmap tile(10, 10, 0xFF00FF00u);
  // A mark shows only where column 0 of the tile lands, so marks reveal where tiles start and not
  // merely that something was drawn.
  tile.Row(0)[0] = 0xFFFF0000u;  // marks each tile's first pixel
  struct Case {
    const char* name;
    int32_t x, y, width, height;
    std::vector<std::pair<int32_t, int32_t>> marks;  // where a tile starts
    // Exclusive right edge: x 3 with width 6 covers columns 3 to 8, so the value is 9.
    int32_t covered_right;
  } cases[] = {
      {"three columns, the last 5 wide", 0, 0, 25, 10, {{0, 0}, {10, 0}, {20, 0}}, 25},
      {"narrower than the tile: one clipped tile", 3, 0, 6, 10, {{3, 0}}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap target(40, 20, 0u);
    ASSERT_TRUE(target.TileAlphaBlit(c.x, c.y, c.width, c.height, tile, 0, 0, 10, 10, 255));
    int marks = 0;
    for (int32_t x = 0; x < 40; ++x) {
      if (target.Row(0)[x] == 0xFFFF0000u) ++marks;
      // Row 5 holds no marks and the target starts as zeros, so a nonzero pixel means covered. In
      // the first case column 24 is drawn and column 25 is not, which proves the third tile is
      // cut.
      EXPECT_EQ(target.Row(5)[x] != 0, x >= c.x && x < c.covered_right) << x;
    }
    // The count rules out extra tile starts; the loop below then checks that the expected ones are
    // in place.
    EXPECT_EQ(marks, static_cast<int>(c.marks.size()));
    for (auto [mx, my] : c.marks) EXPECT_EQ(target.Row(my)[mx], 0xFFFF0000u) << mx;
  }
  Bitmap target(40, 20, 0x11223344u);
  EXPECT_TRUE(target.TileAlphaBlit(0, 0, 25, 10, tile, 0, 0, 10, 10, 0)) << "opacity 0";
  EXPECT_EQ(target.Row(5)[5], 0x11223344u) << "draws nothing";
  // The blit covers columns 0 to 24 and rows 0 to 9, so this clip misses it entirely. That returns
  // false, while opacity 0 above returns true although it draws nothing either.
  RECT away{30, 15, 40, 20};
  EXPECT_FALSE(target.TileAlphaBlit(0, 0, 25, 10, tile, 0, 0, 10, 10, 255, &away)) << "a clip that leaves nothing";
}

TEST(ImageTypes, CodesMapOntoTheCoreWriters) {
  // Codes 33 to 37 each have their own type; the last three rows show that other codes, below or
  // above that range, fall back to QMX.
  const struct {
    uint32_t code, core;
    const char* extension;
  } cases[] = {{33, ::engine::kImageQmx, "QMX"}, {34, ::engine::kImageBmp, "BMP"}, {35, ::engine::kImagePng, "PNG"},
               {36, ::engine::kImageJpg, "JPG"}, {37, ::engine::kImageTga, "TGA"}, {99, ::engine::kImageQmx, "QMX"},
               {19, ::engine::kImageQmx, "QMX"}, {0, ::engine::kImageQmx, "QMX"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CoreImageType(c.code), c.core) << c.code;
    EXPECT_STREQ(ScreenshotExtension(c.code), c.extension) << c.code;
  }
}

class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(::engine::test::EnsurePools());
    folder_ = ::engine::test::TempFolder("shots");
    ASSERT_TRUE(::engine::SetBaseDirectory(folder_.c_str()));
    ASSERT_TRUE(surface_.Startup(0, 30, 20));
    DWORD texture = ::engine::CreateTexture(30, 20, 0);
    // Each pixel encodes its own position, so swapped axes or shifted rows would show up: x 3, y 2
    // gives 0xFF030207.
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 30; ++x) ::engine::GetTextureBitmap(texture)->Row(y)[x] = 0xFF000000u | x << 16 | y << 8 | 7;
    SceneImageSource source{texture, 0, 0, 30, 20, 255};
    // The texture is released only after the scene has ended, because the source refers to it by
    // handle.
    surface_.BeginScene(0);
    surface_.DrawImage(nullptr, 0, 0, 0, 0, 0, 0, &source);
    surface_.EndScene();
    ::engine::ReleaseTexture(texture);
  }
  void TearDown() override { ::engine::SetBaseDirectory(nullptr); }
  std::string Path(const std::string& name) const { return folder_ + "\\" + name; }
  // Paths are built with backslashes, so they are converted before the standard library looks them
  // up.
  bool Exists(const std::string& name) const {
    return std::filesystem::exists(::engine::test::LinuxForm(Path(name)));
  }
  std::unique_ptr<Bitmap> Decode(const std::string& name) const {
    std::string bytes = ::engine::test::ReadBytes(Path(name));
    return std::unique_ptr<Bitmap>(::engine::DecodeImage(bytes.data(), static_cast<DWORD>(bytes.size())));
  }

  std::string folder_;
  ISurface surface_;
};

TEST_F(Screenshots, AnUnknownTypeWritesTheFirstQmxShot) {
  ASSERT_TRUE(surface_.SaveScreenshot(nullptr, 99));
  std::string bytes = ::engine::test::ReadBytes(Path("Shot000.QMX"));
  // Stops the test before the byte at index 34 is read from a file that is too short.
  ASSERT_GE(bytes.size(), 49u);
  EXPECT_EQ(bytes.substr(0, 4), "\x89QMX");
  EXPECT_EQ(bytes[34], 1) << "compressed";
  auto decoded = Decode("Shot000.QMX");
  ASSERT_NE(decoded, nullptr);
  const Bitmap& canvas = *surface_.ownCanvas()->bitmap();
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 30; ++x) ASSERT_EQ(decoded->Row(y)[x], canvas.Row(y)[x]) << x << "," << y;
}

TEST_F(Screenshots, NumbersCountOnlyShotsOfTheirType) {
  ::engine::test::WriteBytes(Path("Shot000.BMP"), "0");
  ::engine::test::WriteBytes(Path("Shot001.BMP"), "1");
  ::engine::test::WriteBytes(Path("Shot002.PNG"), "other type");
  // A directory with a matching name is not a shot. Counting it or the PNG would take the total
  // past 2, but the next name is still Shot002.BMP.
  std::filesystem::create_directory(::engine::test::LinuxForm(Path("Shot009.BMP")));
  ASSERT_TRUE(surface_.SaveScreenshot("", kImageBmp)) << "an empty name is no name";
  EXPECT_TRUE(Exists("Shot002.BMP"));
  EXPECT_EQ(::engine::test::ReadBytes(Path("Shot001.BMP")), "1");
  // The save above made a third BMP, so a null name now gives number 3.
  ASSERT_TRUE(surface_.SaveScreenshot(nullptr, kImageBmp));
  EXPECT_TRUE(Exists("Shot003.BMP"));
  std::string given = Path("given.png");
  ASSERT_TRUE(surface_.SaveScreenshot(given.c_str(), kImagePng));
  EXPECT_NE(Decode("given.png"), nullptr);
}

TEST(QmxReader, RefusesBrokenHeaders) {
  using ::engine::test::EncodeQmx;
  std::string rows(3 * 2 * 4, '\x7f');  // 2 rows of 3 pixels, stride 12
  // Overwrites four bytes of an otherwise good file, lowest byte first: 0x020004B9 at offset 4
  // becomes B9 04 00 02. Each call encodes afresh, so patches never add up.
  auto patched = [&](size_t offset, uint32_t value) {
    std::string file = EncodeQmx(3, 2, 12, 0, rows);
    for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<char>(value >> (8 * i));
    return file;
  };
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"20 at offset 8", patched(8, 20)},
      {"data offset 52", patched(16, 52)},
      {"zero width", EncodeQmx(0, 2, 12, 0, rows)},
      {"zero height", EncodeQmx(3, 0, 12, 0, rows)},
      {"stride below the width", EncodeQmx(3, 2, 2, 0, rows)},
      {"data beyond the file", EncodeQmx(3, 2, 12, 0, rows, 25)},
      {"48 bytes in all", EncodeQmx(3, 2, 12, 0, rows).substr(0, 48)},
      {"wrong version", patched(4, 0x020004B9)},
  };
  for (const auto& c : cases) {
    std::unique_ptr<Bitmap> image(::engine::LoadQmxImage(c.file.data(), static_cast<DWORD>(c.file.size())));
    EXPECT_EQ(image, nullptr) << c.name;
  }
  // The control case: without it, a reader that refused everything would pass the loop above.
  std::string good = EncodeQmx(3, 2, 12, 0, rows);
  std::unique_ptr<Bitmap> image(::engine::LoadQmxImage(good.data(), static_cast<DWORD>(good.size())));
  EXPECT_NE(image, nullptr) << "the unpatched file reads";
}

TEST(QmxReader, ARawBodyLongerThanTheBitmapFillsItsRowsOnly) {
  // Two rows of stride 8 need 16 bytes, so 4080 of these are surplus. The last pixel must still be
  // filled, and the surplus must not change the bitmap's width.
  std::string body(4096, '\x42');
  std::string file = ::engine::test::EncodeQmx(2, 2, 8, 0, body);
  std::unique_ptr<Bitmap> image(::engine::LoadQmxImage(file.data(), static_cast<DWORD>(file.size())));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Row(1)[1], 0x42424242u);
  EXPECT_EQ(image->GetWidth(), 2);
}

}  // namespace
}  // namespace chess::engine
