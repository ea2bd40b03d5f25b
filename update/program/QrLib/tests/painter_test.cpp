// The painter's skin store: the built-in scheme from the program's "QRBIN"
// resources, and schemes and image sets from files made by the tests.
#include "update/qrlib/Painter/QrResource.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using update::qrlib::QrResource;
namespace fs = std::filesystem;

// A PNG of one colour; `alpha` false writes 24-bit RGB.
void WritePng(const fs::path& path, int width, int height, uint32_t rgba, bool alpha) {
  fs::create_directories(path.parent_path());
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int channels = alpha ? 4 : 3;
  std::vector<png_byte> row(static_cast<size_t>(width * channels));
  for (int x = 0; x < width; ++x) {
    // The first channel is the top byte: 0x102030FF gives 10, 20, 30 and, with four channels, FF.
    // With three channels the shifts stop at 8 and the low byte is ignored.
    for (int c = 0; c < channels; ++c) row[x * channels + c] = static_cast<png_byte>(rgba >> (24 - 8 * c));
  }
  for (int y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // function returns. Binary mode writes the text byte for byte.
  std::ofstream(path, std::ios::binary) << text;
}

// RelativePath="1" makes the picture name count from the folder of the image set file, so a plain
// name means a picture beside it.
std::string ImageSet(const std::string& name, const std::string& picture, const std::string& body) {
  return "<ImageSet Name=\"" + name + "\" Imagefile=\"" + picture + "\" RelativePath=\"1\">" + body + "</ImageSet>";
}

// Each test gets a folder that is removed afterwards, but the store is the process's single one
// and keeps what earlier tests loaded. Tests therefore use set names of their own (dup, rgbset,
// rel), and a new test that reuses one would meet the older entries.
class PainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("update-painter-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

// Builds the list of 50 keys the built-in scheme must supply: 10 written out, 12 button states and
// 28 scroll-bar images, 14 for each direction. Each needs a sheet and a rectangle that does not
// pass its right edge.
TEST(PainterBuiltIn, SchemeFromResourcesHasEveryKeyAndColour) {
  QrResource& store = QrResource::Instance();
  ASSERT_EQ(store.LoadSchemeResource("patchmanager.schema"), 1);
  std::vector<std::string> keys = {"install.watermark", "install.bkg", "install.bar.left", "install.bar.middle",
                                   "install.bar.right", "install.bar.bg", "listctrl_bkg.bkg",
                                   "listctrl_bkg.columnline", "mainframe.bkg", "mainframe.logo"};
  for (const char* button : {"btnclose", "btnminimum", "btncommon"}) {
    for (const char* state : {"normal", "hot", "pushed", "disable"}) {
      keys.push_back(std::string("mainframe.") + button + "." + state);
    }
  }
  for (const char* orient : {"horz", "vert"}) {
    keys.push_back(std::string("scrollbar.") + orient + ".back0");
    keys.push_back(std::string("scrollbar.") + orient + ".back1");
    const bool horz = std::string(orient) == "horz";
    for (const char* part : {horz ? "arrowleft" : "arrowup", horz ? "arrowright" : "arrowdown", "item", "thumb"}) {
      for (int d = 0; d < 3; ++d) {
        const std::string key = std::string("scrollbar.") + orient + "." + part + std::to_string(d);
        keys.push_back(key);
        const auto* image = store.GetImage(key);
        ASSERT_NE(image, nullptr) << key;
        EXPECT_EQ(image->width, 16);
        EXPECT_EQ(image->height, 16);
      }
    }
  }
  for (const std::string& key : keys) {
    const auto* image = store.GetImage(key);
    ASSERT_NE(image, nullptr) << key;
    ASSERT_NE(image->sheet, nullptr) << key;
    EXPECT_GT(image->width, 0) << key;
    EXPECT_LE(image->x + image->width, image->sheet->Width()) << key;
  }
  const std::pair<const char*, COLORREF> colours[] = {
      {"mainframe.ItemSelBgColor", 0xCDAC4E}, {"mainframe.ItemHoverBgColor", 0xE5D8B4},
      {"mainframe.ItemOddRowColor", 0x997B37}, {"mainframe.ListEvenRowColor", 0x735A2A},
      {"mainframe.ListLineColor", 0xF27B11},   {"mainframe.CaptionColor", 0x000000}};
  for (const auto& [key, value] : colours) EXPECT_EQ(store.GetColour(key), value) << key;
  EXPECT_EQ(store.GetImage("mainframe.nothing"), nullptr);
  EXPECT_EQ(store.GetColour("mainframe.nothing"), 0u);
  EXPECT_EQ(store.LoadSchemeResource("no.such.schema"), 0);
  EXPECT_EQ(QrResource::LoadPngResource("patchmanager.schema"), nullptr);  // not a PNG
}

TEST(PainterColour, SixDigitsRedFirst) {
  // Each pair is read on its own: "ZZAC4E" loses just its red and gives 0x00AC4E, and "12" has red
  // alone and gives 0x120000.
  const std::pair<const char*, COLORREF> cases[] = {
      {"CDAC4E", 0xCDAC4E}, {"cdac4e", 0xCDAC4E}, {"ZZAC4E", 0xAC4E}, {"00000G", 0}, {"FFFFFF", 0xFFFFFF},
      {"12", 0x120000},     {"", 0}};
  for (const auto& [text, value] : cases) EXPECT_EQ(QrResource::ParseColour(text), value) << text;
  EXPECT_EQ(QrResource::ParseColour(nullptr), 0u);
}

// a.imageset defines dup.k and dup.c first, so later values for those keys are dropped, while the
// new key dup.j from b.imageset is still added to the same set. Loading returns 1 even for
// c.imageset, whose single key is already taken.
TEST_F(PainterTest, FirstSetOfAKeyWinsAndAPictureIsDecodedOnce) {
  WritePng(dir_ / "twice.png", 4, 4, 0x102030FF, true);
  WritePng(dir_ / "other.png", 8, 8, 0x102030FF, true);
  WriteText(dir_ / "a.imageset", ImageSet("dup", "twice.png", "<Image Name=\"k\" Width=\"1\" Height=\"1\"/>"
                                                              "<Color Name=\"c\" RGB=\"010203\"/>"));
  WriteText(dir_ / "b.imageset", ImageSet("dup", "twice.png", "<Image Name=\"k\" Width=\"2\" Height=\"2\"/>"
                                                              "<Image Name=\"j\" XPos=\"1\" Width=\"3\"/>"
                                                              "<Color Name=\"c\" RGB=\"040506\"/>"));
  WriteText(dir_ / "c.imageset", ImageSet("dup", "other.png", "<Image Name=\"k\" Width=\"5\"/>"));
  QrResource& store = QrResource::Instance();
  const size_t before = store.PictureCount();
  EXPECT_EQ(store.LoadImageSetFile(Path("a.imageset")), 1);
  EXPECT_EQ(store.LoadImageSetFile(Path("b.imageset")), 1);
  EXPECT_EQ(store.PictureCount(), before + 1);
  EXPECT_EQ(store.LoadImageSetFile(Path("c.imageset")), 1);
  // other.png is decoded and counted although its one image is dropped.
  EXPECT_EQ(store.PictureCount(), before + 2);
  ASSERT_NE(store.GetImage("dup.k"), nullptr);
  EXPECT_EQ(store.GetImage("dup.k")->width, 1);
  EXPECT_EQ(store.GetImage("dup.k")->sheet->Width(), 4);
  ASSERT_NE(store.GetImage("dup.j"), nullptr);
  EXPECT_EQ(store.GetImage("dup.j")->x, 1);
  EXPECT_EQ(store.GetImage("dup.j")->height, 0);  // a missing attribute reads 0
  EXPECT_EQ(store.GetColour("dup.c"), 0x010203u);
}

// Four ways for a set to fail with 0: a picture without alpha, XML that breaks off, a picture that
// is not there and a set file that is not there. A well-formed Image element does not help:
// rgbset.k and missing.k stay unknown when their picture fails.
TEST_F(PainterTest, PicturesWithoutAlphaFailTheirSet) {
  WritePng(dir_ / "rgb.png", 4, 4, 0x10203000, false);
  WriteText(dir_ / "rgb.imageset", ImageSet("rgbset", "rgb.png", "<Image Name=\"k\" Width=\"1\"/>"));
  WriteText(dir_ / "broken.imageset", "<ImageSet Name=\"broken\"");
  WriteText(dir_ / "missing.imageset", ImageSet("missing", "none.png", "<Image Name=\"k\"/>"));
  QrResource& store = QrResource::Instance();
  EXPECT_EQ(store.LoadImageSetFile(Path("rgb.imageset")), 0);
  EXPECT_EQ(store.GetImage("rgbset.k"), nullptr);
  EXPECT_EQ(store.LoadImageSetFile(Path("broken.imageset")), 0);
  EXPECT_EQ(store.LoadImageSetFile(Path("missing.imageset")), 0);
  EXPECT_EQ(store.GetImage("missing.k"), nullptr);
  EXPECT_EQ(store.LoadImageSetFile(Path("absent.imageset")), 0);
  EXPECT_EQ(store.LoadSchemeFile(Path("absent.schema")), 0);
}

TEST_F(PainterTest, PixelsArePremultiplied) {
  WritePng(dir_ / "clear.png", 2, 2, 0xFFEEDD00, true);
  WritePng(dir_ / "half.png", 2, 2, 0xFF804080, true);
  std::unique_ptr<update::qrlib::DibSection> clear(QrResource::LoadPngFile(Path("clear.png")));
  std::unique_ptr<update::qrlib::DibSection> half(QrResource::LoadPngFile(Path("half.png")));
  ASSERT_TRUE(clear && half);
  // Alpha 0 clears the colour too, so nothing of FFEEDD survives.
  EXPECT_EQ(clear->Row(1)[1], 0u);
  // The word is alpha, red, green, blue from the top byte. Each colour is multiplied by alpha and
  // shifted down by 8: FF becomes 7F, 80 becomes 40 and 40 becomes 20, so the pixel is 0x807F4020.
  // The shift divides by 256; a division by 255 would give 80 for red and fail here.
  EXPECT_EQ(half->Row(0)[0], 0x80u << 24 | (0xFFu * 0x80 >> 8) << 16 | (0x80u * 0x80 >> 8) << 8 | (0x40u * 0x80 >> 8));
}

// Each relative name counts from the file that holds it: two parts up from scheme/deep reach the
// test folder and then sets/rel.imageset, whose picture is one part up and down into pics. The
// names use backslashes while the folders are made through std::filesystem.
TEST_F(PainterTest, RelativeSchemeFindsSetsThroughParentParts) {
  WritePng(dir_ / "pics" / "rel.png", 6, 3, 0x112233FF, true);
  WriteText(dir_ / "sets" / "rel.imageset", ImageSet("rel", "..\\pics\\rel.png", "<Image Name=\"k\" Width=\"6\"/>"));
  WriteText(dir_ / "scheme" / "deep" / "skin.schema",
            "<GUIScheme Name=\"s\" RelativePath=\"1\"><Imageset Filename=\"..\\..\\sets\\rel.imageset\"/>"
            "<Imageset Filename=\"..\\..\\sets\\none.imageset\"/></GUIScheme>");
  QrResource& store = QrResource::Instance();
  // Still 1, although the scheme also lists none.imageset, which does not exist.
  EXPECT_EQ(store.LoadSchemeFile(Path("scheme/deep/skin.schema")), 1);
  ASSERT_NE(store.GetImage("rel.k"), nullptr);
  EXPECT_EQ(store.GetImage("rel.k")->sheet->Height(), 3);
}

}  // namespace
