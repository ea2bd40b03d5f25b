// Handle pools, the texture and font handles, and the HSL conversions.
#include "engine/base/engine_globals.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/colour.h"
#include "engine/pool/object_pools.h"
#include "image_fixture.h"
#include "pack_fixture.h"
#include "platform/gdi/fonts.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace engine {
namespace {

// Only the addresses serve, as distinct non-null objects for the pool; 300 entries cover the
// indexes up to 255 used below.
int dummy[300];

TEST(HandlePool, HandsOutAndReusesSlots) {
  HandlePool pool;
  EXPECT_EQ(pool.Add(&dummy[0]), -1) << "no table yet";
  // 255 and 65537 lie one step outside the accepted sizes, 256 to 65536.
  EXPECT_FALSE(pool.Init(255));
  EXPECT_FALSE(pool.Init(65537));
  ASSERT_TRUE(pool.Init(256));
  EXPECT_FALSE(pool.Init(256)) << "a table exists";
  // Handles start at 1. Slot 0 is not given out, which lets 0 stand for "no handle" in the texture
  // and font functions.
  EXPECT_EQ(pool.Add(&dummy[1]), 1);
  EXPECT_EQ(pool.Add(&dummy[2]), 2);
  EXPECT_EQ(pool.Add(&dummy[3]), 3);
  EXPECT_EQ(pool.Add(nullptr), -1);
  EXPECT_TRUE(pool.Remove(2));
  EXPECT_EQ(pool.Get(2), nullptr);
  EXPECT_EQ(pool.Add(&dummy[4]), 2) << "a freed handle is offered first";
  EXPECT_EQ(pool.Add(&dummy[5]), 4) << "occupied slots are walked over";
  EXPECT_EQ(pool.Get(4), &dummy[5]);
  // Slot 0, the first index past the table, one far beyond it, and a valid index that is empty.
  for (uint32_t bad : {0u, 256u, 70000u, 5u}) {
    EXPECT_FALSE(pool.Remove(bad)) << bad;
    EXPECT_EQ(pool.Get(bad), nullptr) << bad;
  }
  // Handles 1 to 4 are taken; the refused adds and removes left the count alone.
  EXPECT_EQ(pool.count(), 4u);
}

// With slot 0 unused, a table of 256 holds 255 objects, at handles 1 to 255.
TEST(HandlePool, HoldsOneLessThanItsSlots) {
  HandlePool pool;
  ASSERT_TRUE(pool.Init(256));
  for (int i = 1; i <= 255; ++i) ASSERT_EQ(pool.Add(&dummy[i]), i);
  EXPECT_EQ(pool.Add(&dummy[0]), -1) << "the 256th add";
  EXPECT_TRUE(pool.Remove(100));
  EXPECT_EQ(pool.Add(&dummy[0]), 100);
  // Both 255 and 1 are free after this. The next add takes 1, freed last, and the one after it has
  // to search over the occupied slots to find 255.
  EXPECT_TRUE(pool.Remove(255));
  EXPECT_TRUE(pool.Remove(1));
  EXPECT_EQ(pool.Add(&dummy[0]), 1);
  EXPECT_EQ(pool.Add(&dummy[0]), 255) << "the search wraps past the end to a free slot";
}

TEST(ObjectPools, InitOrderAndSecondCall) {
  // The process number in the name keeps test processes that run at the same time from writing to
  // one log.
  std::string name = "PoolLog" + std::to_string(getpid());
  EngineGlobals::Initialize(0);
  ASSERT_TRUE(OpenEngineLog(name.c_str(), 0, FALSE));
  std::string path = GetEngineLog()->FilePath();
  {
    ObjectPools pools;
    ASSERT_TRUE(pools.Init());
    EXPECT_EQ(pools.textures.size(), 65536u);
    EXPECT_EQ(pools.scenes.size(), 256u);
    EXPECT_EQ(pools.fonts.size(), 256u);
    EXPECT_EQ(pools.surfaces.size(), 256u);
    // The second Init stops at the texture pool, which already has a table. That is why the log
    // names POOL_TEXTURE and has no line for POOL_SCENE.
    EXPECT_FALSE(pools.Init());
  }
  // The log was opened before the pools so that it catches the failed Init, and is closed here
  // before the file is read and removed.
  CloseEngineLog();
  std::string log = test::ReadBytes(path);
  std::remove(test::LinuxForm(path).c_str());
  EXPECT_NE(log.find("] ERROR: POOL_TEXTURE."), std::string::npos) << log;
  EXPECT_EQ(log.find("POOL_SCENE"), std::string::npos);
}

// The engine instance's pools, made once per process.
class Handles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(test::EnsurePools());
  }
};

TEST_F(Handles, Textures) {
  EXPECT_EQ(CreateTexture(0, 5, 0), 0u);
  EXPECT_EQ(CreateTexture(5, 0, 0), 0u);
  EXPECT_EQ(CreateTexture(-5, 5, 0), 0u);
  DWORD a = CreateTexture(5, 2, 0xFF102030);
  ASSERT_NE(a, 0u);
  EXPECT_EQ(GetTextureWidth(a, 1), 5);
  EXPECT_EQ(GetTextureWidth(a, 0), 12) << "flag 0 gives the stride";
  EXPECT_EQ(GetTextureHeight(a), 2);
  ASSERT_NE(GetTexturePixels(a), nullptr);
  // With a stride of 12 pixels, index 11 is still in the first row but past the width of 5, so the
  // fill colour covers the padding as well. Pixel x, y is at y * 12 + x, not y * 5 + x.
  EXPECT_EQ(GetTexturePixels(a)[11], 0xFF102030u);
  EXPECT_TRUE(TextureFillRect(a, 1, 0, 1, 1, 0x11111111));
  EXPECT_EQ(GetTexturePixels(a)[1], 0x11111111u);
  DWORD b = CreateTexture(2, 2, 0);
  // Copies columns 1 and 2 of a: the pixel just filled and its untouched neighbour.
  EXPECT_TRUE(TextureBlit(b, 0, 0, a, 1, 0, 2, 1));
  EXPECT_EQ(GetTexturePixels(b)[0], 0x11111111u);
  EXPECT_EQ(GetTexturePixels(b)[1], 0xFF102030u);
  // Width and height of 0 do not mean an empty area, as both pixels checked below are changed. The
  // pixel equal to the key keeps its colour and gets alpha 0; the other one goes from alpha 0x11
  // to 0xFF.
  EXPECT_TRUE(TextureColorKey(a, 0, 0, 0, 0, 0x102030, 32, nullptr, 0));
  EXPECT_EQ(GetTexturePixels(a)[0], 0x00102030u);
  EXPECT_EQ(GetTexturePixels(a)[1], 0xFF111111u);
  EXPECT_TRUE(ReleaseTexture(a));
  EXPECT_FALSE(ReleaseTexture(a)) << "already released";

  // Invalid handles are refused everywhere.
  for (DWORD bad : {DWORD{0}, a, DWORD{65536}, DWORD{0xFFFFFFFF}}) {
    EXPECT_EQ(GetTextureWidth(bad, 1), 0) << bad;
    EXPECT_EQ(GetTextureHeight(bad), 0);
    EXPECT_EQ(GetTexturePixels(bad), nullptr);
    EXPECT_FALSE(TextureFillRect(bad, 0, 0, 1, 1, 0));
    // The blits pair the bad handle with the live texture b, once as target and once as source, so
    // each side's check is tried by itself.
    EXPECT_FALSE(TextureBlit(bad, 0, 0, b, 0, 0, 1, 1));
    EXPECT_FALSE(TextureBlit(b, 0, 0, bad, 0, 0, 1, 1));
    EXPECT_FALSE(TextureColorKey(bad, 0, 0, 1, 1, 0, 32, nullptr, 0));
    EXPECT_FALSE(ReleaseTexture(bad));
  }
  EXPECT_TRUE(ReleaseTexture(b));
}

// "BM" data decodes as BMP whether it comes from memory, the disk or a
// pack; other leading bytes give no texture.
TEST_F(Handles, LoadTextureBySignature) {
  std::string folder = test::TempFolder("textures");
  EngineGlobals::Initialize(0);
  ASSERT_TRUE(SetBaseDirectory(folder.c_str()));
  // One pixel of 32 bits, its bytes lowest first: 44 33 22 11 reads back as 0x11223344.
  test::BmpSpec spec{1, -1, 32, 0, -1, 54, {0x44, 0x33, 0x22, 0x11}};
  std::string bmp = test::EncodeBmp(spec);
  test::WriteBytes(folder + "\\plain.bmp", bmp);
  // The name says PNG and the bytes say BMP; it must load, which shows that the extension does not
  // choose the decoder.
  test::WriteBytes(folder + "\\disguised.png", bmp);
  test::WriteBytes(folder + "\\text.bmp", "not an image");
  test::BuildPack(folder + "\\Images.skin", "", {{"Skin\\inside.dat", bmp}});
  // "Images.skin" is found through the base directory set above. No Skin folder is written to the
  // disk, so "Skin\inside.dat" can only come from this pack.
  ASSERT_TRUE(AttachPack("Images.skin", "", FALSE));

  struct Case {
    const char* source;
    bool loads;
  } cases[] = {
      {"plain.bmp", true}, {"disguised.png", true}, {"Skin\\inside.dat", true}, {"text.bmp", false}, {"missing.bmp", false},
  };
  for (const auto& c : cases) {
    DWORD t = LoadTexture(c.source, 0);
    EXPECT_EQ(t != 0, c.loads) << c.source;
    if (t != 0) {
      EXPECT_EQ(GetTexturePixels(t)[0], 0x11223344u) << c.source;
      EXPECT_TRUE(ReleaseTexture(t));
    }
  }
  std::string data = bmp;
  // A length other than 0 means the first argument is image data; with 0, as in the loop, it is a
  // name.
  DWORD t = LoadTexture(data.data(), static_cast<DWORD>(data.size()));
  EXPECT_NE(t, 0u) << "image data in memory";
  ReleaseTexture(t);
  std::string gif = "GIF89a" + std::string(40, '\0');
  EXPECT_EQ(LoadTexture(gif.data(), static_cast<DWORD>(gif.size())), 0u);
  EXPECT_EQ(LoadTexture(nullptr, 10), 0u);
  // Attached packs and the base directory outlive the test, so both are reset here.
  DetachAllPacks();
  SetBaseDirectory(nullptr);
}

TEST_F(Handles, Fonts) {
  // One fixed font file, so that the height checked below does not depend on how a face name is
  // resolved.
  platform::gdi::PinFontFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1);
  EXPECT_EQ(CreateXFont(nullptr, 12, 0, 0), 0u);
  EXPECT_EQ(CreateXFontIndirect(nullptr, 0, 0), 0u);
  DWORD font = CreateXFont("宋体", 16, kFontBold, 0);
  ASSERT_NE(font, 0u);
  const LOGFONTA* logical = GetXFontLogFont(font);
  ASSERT_NE(logical, nullptr);
  EXPECT_STREQ(logical->lfFaceName, "宋体");
  EXPECT_EQ(logical->lfHeight, 16);
  // kFontBold turns into the weight 700 in the LOGFONTA.
  EXPECT_EQ(logical->lfWeight, 700);
  EXPECT_EQ(logical->lfCharSet, 1);
  EXPECT_EQ(GetXFont(font)->GetTextHeight(), 16);
  std::string long_face(40, 'F');
  DWORD clipped = CreateXFont(long_face.c_str(), 12, 0, 0);
  ASSERT_NE(clipped, 0u);
  // lfFaceName has 32 bytes, so 31 characters and the closing zero fit.
  EXPECT_EQ(std::string(GetXFontLogFont(clipped)->lfFaceName), std::string(31, 'F')) << "31 characters kept";
  EXPECT_TRUE(ReleaseXFont(clipped));
  EXPECT_TRUE(ReleaseXFont(font));
  EXPECT_FALSE(ReleaseXFont(font));
  // No handle, the font just released, and the first index past the pool's 256 slots.
  for (DWORD bad : {DWORD{0}, font, DWORD{256}}) {
    EXPECT_EQ(GetXFontLogFont(bad), nullptr);
    EXPECT_EQ(GetXFont(bad), nullptr);
    EXPECT_FALSE(ReleaseXFont(bad));
  }
  platform::gdi::PinFontFile("");
}

// Faces resolve as the layer maps them: "宋体" to the CJK face, "Tahoma" to
// the Latin one.
TEST_F(Handles, FontFaces) {
  // An empty name removes the pinned file; with one pinned, the face would not decide which file
  // is used.
  platform::gdi::PinFontFile("");
  struct Case {
    const char* face;
    const char* file;
  } cases[] = {{"宋体", "wqy-microhei"}, {"Tahoma", "DejaVuSans"}};
  for (const auto& c : cases) {
    DWORD font = CreateXFont(c.face, 12, 0, 0);
    ASSERT_NE(font, 0u) << c.face;
    std::string file = platform::gdi::FontFileOf(*GetXFontLogFont(font));
    if (file.empty()) GTEST_SKIP() << "no font files";
    EXPECT_NE(file.find(c.file), std::string::npos) << c.face << ": " << file;
    ReleaseXFont(font);
  }
}

// Hue is a byte over the whole circle, so 120 degrees gives 85 and 240 degrees gives 170. Greys
// have no hue of their own and report 170 with saturation 0.
TEST(Colours, RgbToHsl) {
  struct Case {
    uint8_t r, g, b, h, s, l;
  } cases[] = {
      {128, 128, 128, 170, 0, 128},
      {255, 0, 0, 0, 255, 128},
      {0, 255, 0, 85, 255, 128},
      {0, 0, 255, 170, 255, 128},
      {0, 0, 0, 170, 0, 0},
      {255, 255, 255, 170, 0, 255},
      {255, 0, 255, 213, 255, 128},  // magenta: 0 - 42 wraps to 213
  };
  for (const auto& c : cases) {
    uint8_t h, s, l;
    RgbToHsl(c.r, c.g, c.b, &h, &s, &l);
    EXPECT_EQ((std::vector<int>{h, s, l}), (std::vector<int>{c.h, c.s, c.l}))
        << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

TEST(Colours, HslToRgb) {
  // With saturation 0 the hue must have no effect: each channel equals the lightness.
  for (int hue : {0, 37, 170, 255}) {
    uint8_t r, g, b;
    HslToRgb(static_cast<uint8_t>(hue), 0, 200, &r, &g, &b);
    EXPECT_EQ(r, 200) << hue;
    EXPECT_EQ(g, 200);
    EXPECT_EQ(b, 200);
  }
  // Round trips come back within the truncation.
  for (auto [r0, g0, b0] : {std::tuple{200, 30, 60}, {10, 120, 240}, {90, 200, 90}}) {
    uint8_t h, s, l, r, g, b;
    RgbToHsl(r0, g0, b0, &h, &s, &l);
    HslToRgb(h, s, l, &r, &g, &b);
    // Both conversions cut to whole bytes, so a channel may come back a few steps off; 4 is the
    // allowed error.
    EXPECT_NEAR(r, r0, 4);
    EXPECT_NEAR(g, g0, 4);
    EXPECT_NEAR(b, b0, 4);
  }
  // The value climbs from low to high over the first 60 degrees, stays high up to 180, falls until
  // 240 and then stays low. At 30 that is 0.2 + 0.6 * 30 / 60 = 0.5, and at 210 it is 0.2 + 0.6 *
  // 30 / 60 again, counted back from 240.
  EXPECT_FLOAT_EQ(HueToRgb(0.2f, 0.8f, 30.0f), 0.5f);
  EXPECT_FLOAT_EQ(HueToRgb(0.2f, 0.8f, 120.0f), 0.8f);
  EXPECT_FLOAT_EQ(HueToRgb(0.2f, 0.8f, 210.0f), 0.5f);
  EXPECT_FLOAT_EQ(HueToRgb(0.2f, 0.8f, 300.0f), 0.2f);
  // 390 counts as 30 and -30 as 330, so callers may shift a hue by 120 either way without wrapping
  // it first.
  EXPECT_FLOAT_EQ(HueToRgb(0.2f, 0.8f, 390.0f), 0.5f) << "above 360 wraps";
  EXPECT_FLOAT_EQ(HueToRgb(0.2f, 0.8f, -30.0f), 0.2f) << "below 0 wraps";
}

}  // namespace
}  // namespace engine
