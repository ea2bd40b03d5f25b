// BMP files through LoadImageA, and PNG pictures of bitmaps and DCs.
#include "gdi_test_support.h"
#include "platform/kernel/resource.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Files live in a directory named after the process id, so test processes running side by side
// keep apart. SetUp must have made it before WriteBmp runs, and TearDown removes it with its
// contents, so the next test in this process can reuse the name.
struct Images : ::testing::Test {
  void SetUp() override {
    dir = fs::temp_directory_path() / ("gdi_images_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A BMP file of `bpp` bits, bottom-up, pixel (x, y) = colours[y * w + x]
  // (0x00RRGGBB); 8-bit files use `colours` as their palette and index = x.
  std::string WriteBmp(const std::string& name, int w, int h, int bpp, const std::vector<uint32_t>& colours,
                       bool truncate = false) {
    // BMP rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 units, so 12 bytes with 3 of padding.
    int stride = ((w * bpp + 31) / 32) * 4;
    // An 8-bit file needs at least one colour, because the index below is taken modulo this count.
    int palette = bpp == 8 ? static_cast<int>(colours.size()) : 0;
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = static_cast<DWORD>(sizeof(fh) + sizeof(ih) + palette * 4);
    // The size counts the whole pixel data even when `truncate` is set, so a cut file's headers
    // promise more than it holds.
    fh.bfSize = fh.bfOffBits + static_cast<DWORD>(stride * h);
    ih = BITMAPINFOHEADER{40, w, h, 1, static_cast<WORD>(bpp), BI_RGB, 0, 3780, 3780, static_cast<DWORD>(palette), 0};
    std::vector<uint8_t> data(static_cast<size_t>(stride * h), 0);
    for (int y = 0; y < h; ++y) {
      // A positive height means the last row is stored first. With h = 2, row y = 0 lands at
      // offset `stride` and row y = 1 at offset 0.
      uint8_t* row = data.data() + static_cast<size_t>((h - 1 - y) * stride);
      for (int x = 0; x < w; ++x) {
        if (bpp == 8) {
          row[x] = static_cast<uint8_t>(x % palette);
        } else {
          uint32_t c = colours[static_cast<size_t>(y * w + x)];
          // Pixels are stored blue, green, red: 0x123456 becomes the bytes 56 34 12.
          row[x * 3] = static_cast<uint8_t>(c);
          row[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
          row[x * 3 + 2] = static_cast<uint8_t>(c >> 16);
        }
      }
    }
    std::string path = (dir / name).string();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&fh), sizeof(fh));
    out.write(reinterpret_cast<const char*>(&ih), sizeof(ih));
    // On a little-endian machine the raw value already has the palette entry's order of blue,
    // green, red, reserved.
    for (int i = 0; i < palette; ++i) out.write(reinterpret_cast<const char*>(&colours[static_cast<size_t>(i)]), 4);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(truncate ? data.size() / 2 : data.size()));
    return path;
  }

  fs::path dir;
};

// The top byte is masked off because its value may differ between bitmaps of the same picture. The
// bitmap must exist, as its pixels are dereferenced directly.
uint32_t PixelOf(HBITMAP b, int x, int y) { return platform::gdi::BitmapPixels(b)->GetPixel(x, y) & 0xFFFFFF; }

TEST_F(Images, TwentyFourBitFileAsDibSectionAndAsScreenBitmap) {
  std::vector<uint32_t> colours = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
  std::string path = WriteBmp("Loading.bmp", 3, 2, 24, colours);
  HBITMAP dib = static_cast<HBITMAP>(LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  ASSERT_NE(dib, 0u);
  DIBSECTION ds{};
  // The returned size proves the kind of bitmap: only a DIB section fills a whole DIBSECTION.
  ASSERT_EQ(GetObjectA(dib, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
  EXPECT_EQ(ds.dsBm.bmWidth, 3);
  EXPECT_EQ(ds.dsBmih.biHeight, 2);
  EXPECT_EQ(PixelOf(dib, 0, 0), 0xFF0000u);
  // Pixel (0, 1) is colours[1 * 3 + 0], the fourth entry, so this also checks that the stored rows
  // are turned the right way up.
  EXPECT_EQ(PixelOf(dib, 0, 1), 0x123456u);
  HBITMAP ddb = static_cast<HBITMAP>(LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  BITMAP bm{};
  GetObjectA(ddb, sizeof(bm), &bm);
  // Without LR_CREATEDIBSECTION the 24-bit file takes the screen's depth of 32 bits.
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(PixelOf(ddb, 2, 0), 0x0000FFu);
  // Asked for another size, the picture is scaled.
  HBITMAP big = static_cast<HBITMAP>(LoadImageA(0, path.c_str(), IMAGE_BITMAP, 6, 4, LR_LOADFROMFILE));
  GetObjectA(big, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 6);
  // Doubling 3 x 2 to 6 x 4 turns each source pixel into a 2 x 2 block: (5, 3) comes from (2, 1),
  // black, and (1, 1) from (0, 0), red.
  EXPECT_EQ(PixelOf(big, 5, 3), 0x000000u);
  EXPECT_EQ(PixelOf(big, 1, 1), 0xFF0000u);
  for (HBITMAP b : {dib, ddb, big}) DeleteObject(b);
}

TEST_F(Images, PaletteFileAndBadFiles) {
  std::string path = WriteBmp("pal.bmp", 4, 1, 8, {0x00FF0000, 0x0000FF00});
  HBITMAP b = static_cast<HBITMAP>(LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(b, 0u);
  EXPECT_EQ(PixelOf(b, 0, 0), 0xFF0000u);
  // Indices run 0, 1, 0, 1 across the row, so x = 3 takes the second palette entry.
  EXPECT_EQ(PixelOf(b, 3, 0), 0x00FF00u);
  DeleteObject(b);

  // 8 pixels of 24 bits make 24-byte rows and 192 bytes in all, of which only 96 are written.
  std::string cut = WriteBmp("cut.bmp", 8, 8, 24, std::vector<uint32_t>(64, 0), true);
  EXPECT_EQ(LoadImageA(0, cut.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
  std::string junk = (dir / "junk.bmp").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // LoadImageA opens the file.
  std::ofstream(junk) << "not a bitmap at all";
  EXPECT_EQ(LoadImageA(0, junk.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
  EXPECT_EQ(LoadImageA(0, (dir / "missing.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The same file loaded as a bitmap above, so here the image type alone causes the failure.
  EXPECT_EQ(LoadImageA(0, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), 0u);
}

TEST_F(Images, BitmapResourcesOfTheProgram) {
  // 3002 is a whole BMP file, 3003 the same picture as a packed DIB.
  for (int id : {3002, 3003}) {
    HBITMAP b = LoadBitmapA(0, MAKEINTRESOURCEA(id));
    ASSERT_NE(b, 0u) << id;
    EXPECT_EQ(PixelOf(b, 0, 0), 0xFF0000u) << id;
    EXPECT_EQ(PixelOf(b, 1, 0), 0x0000FFu) << id;
    EXPECT_EQ(PixelOf(b, 1, 1), 0xFFFFFFu) << id;
    DeleteObject(b);
  }
  EXPECT_EQ(LoadBitmapA(0, MAKEINTRESOURCEA(4444)), 0u);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

TEST_F(Images, PngPicturesRoundTrip) {
  gdi_test::Canvas c(3, 2);
  // The pixel is stored with alpha 0, which lets the two saves below show how each treats alpha.
  platform::gdi::BitmapPixels(c.bitmap())->SetPixel(1, 1, 0x00ABCDEF);
  std::string path = (dir / "c.png").string();
  ASSERT_TRUE(platform::gdi::SaveDCPng(c.dc(), path));
  auto back = platform::gdi::LoadPng(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->GetPixel(1, 1), 0xFFABCDEFu) << "saved opaque";
  ASSERT_TRUE(platform::gdi::SaveBitmapPng(c.bitmap(), path, false));
  // With `false` the stored alpha of 0 survives the round trip, where SaveDCPng gave 0xFF.
  EXPECT_EQ(platform::gdi::LoadPng(path)->GetPixel(1, 1), 0x00ABCDEFu);
  std::ofstream(path) << "broken";
  EXPECT_FALSE(platform::gdi::LoadPng(path));
  // `back` holds its pixels in memory, so overwriting its file does not matter. The save fails
  // because the parent directories do not exist.
  EXPECT_FALSE(platform::gdi::SavePng(*back, (dir / "no" / "such" / "dir.png").string(), true));
}

}  // namespace

TEST(PixelBufferPoints, PointsOutsideReadZeroAndAreNotWritten) {
  auto pixels = platform::gdi::PixelBuffer::Create(4, 3, 32, true);
  ASSERT_TRUE(pixels);
  pixels->SetPixel(1, 1, 0xFF123456u);
  const POINT outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {1000, 1000}};
  for (POINT p : outside) {
    pixels->SetPixel(p.x, p.y, 0xFFFFFFFFu);
    EXPECT_EQ(pixels->GetPixel(p.x, p.y), 0u) << p.x << "," << p.y;
  }
  // An unchecked write could still land inside the buffer: in rows of 4 pixels, (4, 0) has the
  // offset of (0, 1). The sweep therefore checks that only the pixel set on purpose has changed.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels->GetPixel(x, y), x == 1 && y == 1 ? 0xFF123456u : 0u);
}
