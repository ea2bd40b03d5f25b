#include "table_looks.h"

#include "engine/file/paths.h"
#include "engine/resource/resource_manager.h"
#include "image_fixture.h"
#include "resource_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace guandan::test {
namespace {

// A file that cannot be opened and an empty one both give an empty string, which the caller takes
// as "missing". Binary mode keeps the PNG bytes from being altered by newline translation.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return in ? bytes.str() : std::string();
}

// The skin kit's card faces (assets/guandan/cards), frames 0 to 54 of one
// size; empty when one is missing.
std::vector<std::string> CardFaces(const char* prefix) {
  std::vector<std::string> pngs;
#ifdef GUANDAN_CARD_FACES
  // The names carry two digits, from prefix_00.png to prefix_54.png, and the number becomes the
  // frame index.
  for (int i = 0; i < 55; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "/%s_%02d.png", prefix, i);
    std::string png = ReadFile(std::string(GUANDAN_CARD_FACES) + name);
    // One missing picture discards the whole set. Skipping it would shift every later face to a
    // wrong frame.
    if (png.empty()) return {};
    pngs.push_back(std::move(png));
  }
#else
  (void)prefix;
#endif
  return pngs;
}

// Numbered solid faces when the kit's pictures are not there.
std::vector<std::string> NumberedFaces(int32_t width, int32_t height) {
  std::vector<std::string> pngs;
  // Red runs from 200 to 254 and blue from 0 to 54, so every frame has its own colour and neither
  // value overflows a byte.
  for (int i = 0; i < 55; ++i)
    pngs.push_back(engine::test::SolidPng(width, height, static_cast<uint8_t>(200 + i), 200, static_cast<uint8_t>(i)));
  return pngs;
}

// The highlight texture: 800 x 530, the overlay's region a translucent blue.
void OverlayTexture() {
  constexpr char kName[] = "MainGame.TexCardFace";
  // A texture already loaded under this name is kept, so repeated set-up does not load it twice.
  if (engine::ResourceExists(engine::kResourceTexture, kName)) return;
  engine::test::PngSpec spec;
  spec.width = 800;
  spec.height = 530;
  spec.colour_type = 6;  // RGBA
  // All zero means fully transparent, so only the rectangle filled below is visible.
  spec.pixels.assign(spec.width * spec.height * 4, 0);
  // The region is the bottom right 80 x 106 of the texture: x 720 to 799, y 424 to 529.
  for (uint32_t y = 424; y < 530; ++y)
    for (uint32_t x = 720; x < 800; ++x) {
      // Four bytes a pixel, row by row. The last pixel (799, 529) starts at byte 1695996 of
      // 1696000, so the writes just fit.
      uint8_t* p = &spec.pixels[(y * spec.width + x) * 4];
      p[0] = 40, p[1] = 120, p[2] = 255, p[3] = 110;
    }
  std::string png = engine::test::EncodePng(spec);
  // A failed ASSERT leaves only this helper; the test is marked as failed but MakeTableLooks goes
  // on.
  ASSERT_TRUE(engine::LoadResource(engine::kResourceTexture, kName, png.data(), static_cast<DWORD>(png.size())));
}

}  // namespace

void PictureAnimation(const std::string& name, const std::vector<std::string>& pngs, int32_t width, int32_t height) {
  engine::test::LoadPictureAnimation(name, pngs, width, height);
}

// Red grows by 3 a frame so that frames can be told apart. The cast wraps above 255, so red + 3 *
// (count - 1) should stay within a byte: 15 frames from 200 end at 242.
void SolidAnimation(const std::string& name, int count, int32_t width, int32_t height, uint8_t red, uint8_t green,
                    uint8_t blue) {
  std::vector<std::string> pngs;
  for (int i = 0; i < count; ++i)
    pngs.push_back(engine::test::SolidPng(width, height, static_cast<uint8_t>(red + 3 * i), green, blue));
  PictureAnimation(name, pngs, width, height);
}

void SolidTexture(const char* name, uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b) {
  if (engine::ResourceExists(engine::kResourceTexture, name)) return;
  std::string png = engine::test::SolidPng(width, height, r, g, b);
  ASSERT_TRUE(engine::LoadResource(engine::kResourceTexture, name, png.data(), static_cast<DWORD>(png.size())));
}

void MakeTableLooks() {
  std::string folder = engine::test::TempFolder("guandantable");
  EXPECT_TRUE(engine::SetBaseDirectory(folder.c_str()));
  // Cards.
  std::vector<std::string> big = CardFaces("face"), small = CardFaces("small");
  // Large and small faces fall back separately, so one set can come from the kit while the other
  // is generated.
  PictureAnimation("MainGame.AniCardFace", big.empty() ? NumberedFaces(kFaceWidth, kFaceHeight) : big, kFaceWidth,
                   kFaceHeight);
  PictureAnimation("MainGame.cardfaces", small.empty() ? NumberedFaces(kSmallWidth, kSmallHeight) : small,
                   kSmallWidth, kSmallHeight);
  OverlayTexture();
  // Clock, digits, end panel.
  SolidAnimation("MainGame.AniTimeBack_New", 4, kClockWidth, kClockHeight, 30, 30, 90);
  // Ten frames, one per digit: the tests read a shown digit back as its frame index.
  SolidAnimation("MainGame.AniTimeNumber_New", 10, kDigitWidth, kDigitHeight, 200, 200, 200);
  SolidAnimation("MainGame.AniCardNumber_New", 10, kDigitWidth, kDigitHeight, 220, 180, 40);
  // Frame 0 is the background of a won deal and frame 1 that of a lost one, so both must exist.
  SolidAnimation("MainGame.AniGameEndUIBack_New", 2, 500, 420, 60, 40, 20);
  SolidAnimation("MainGame.AniButtonGameEndUIClose_New", 4, kButtonWidth, kButtonHeight, 160, 40, 40);
  SolidAnimation("MainGame.AniGameEndUITaskUi_New", 1, 20, 20, 250, 200, 0);
  // Dialogs.
  SolidAnimation("MainGame.AniDlgBack_New", 1, kDialogWidth, kDialogHeight, 40, 60, 90);
  for (const char* name : {"MainGame.AniButtonOK_New", "MainGame.AniButtonAccept_New", "MainGame.AniButtonScan_New"})
    SolidAnimation(name, 4, kButtonWidth, kButtonHeight, 30, 160, 30);
  for (const char* name : {"MainGame.AniButtonCancel_New", "MainGame.AniButtonRefusal_New"})
    SolidAnimation(name, 4, kButtonWidth, kButtonHeight, 160, 30, 30);
  for (const char* name : {"MainGame.btnSongmeigui_New", "MainGame.btnSongzhuanshi_New", "MainGame.btnSongjidan_New",
                           "MainGame.btnSongzhuantou_New"})
    SolidAnimation(name, 4, kButtonWidth, kButtonHeight, 200, 120, 160);
  // Settings.
  SolidAnimation("MainGame.AniDlgSetBack_New", 1, 260, 180, 40, 90, 60);
  SolidAnimation("MainGame.AniPushButton_New", 2, kCheckWidth, kCheckHeight, 220, 220, 0);
  // Panels.
  SolidAnimation("MainGame.AniDlgHistoryBack_New", 1, 260, 110, 20, 40, 70);
  SolidAnimation("MainGame.ImagesNew_btn", 9, 8, 8, 90, 90, 120);
  SolidAnimation("Framework.BackItemList", 1, 40, 40, 30, 30, 30);
  SolidAnimation("MainGame.AniConfigBack_New", 1, 250, 300, 90, 70, 40);
  SolidAnimation("MainGame.AniPushButtonPlayerConfig_New", 2, kCheckWidth, kCheckHeight, 220, 220, 0);
  SolidAnimation("MainGame.AniGameLevel_New", 15, 30, 30, 200, 60, 60);
  SolidAnimation("MainGame.AniEditCtrlBack_New", 1, 50, 15, 250, 250, 250);
  SolidAnimation("MainGame.AniButtonListDwon_New", 4, 15, 15, 120, 120, 120);
}

}  // namespace guandan::test
