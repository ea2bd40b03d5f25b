/*
 * Makes the pictures and the configuration that the table's tests draw with, all as flat colours
 * of known size, so that layouts can be checked to the pixel. Everything is built on
 * SolidAnimation and SolidTexture, which register a resource under its name and leave an existing
 * one alone. The Make functions can therefore be called by every test of a process.
 * LoadSkinFixture goes further: it writes the configuration into a base directory and has the tile
 * skins loaded from there.
 */
#include "skin_fixture.h"

#include "engine/file/paths.h"
#include "engine/resource/resource_manager.h"
#include "mahjong/table/tile_skins.h"
#include "resource_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace mahjong::test {

void SolidAnimation(const std::string& name, int count, int32_t width, int32_t height, uint8_t red, uint8_t green,
                    uint8_t blue) {
  // The first call for a name decides: a later one with another size or colour changes nothing.
  if (engine::ResourceExists(engine::kResourceAnimation, name.c_str())) return;
  std::vector<std::string> pngs;
  // Each frame has its own red so that frames can be told apart. The value wraps at 256: the four
  // frames of "From" start at 250 and get 250, 253, 0 and 3.
  for (int i = 0; i < count; ++i)
    pngs.push_back(engine::test::SolidPng(width, height, static_cast<uint8_t>(red + 3 * i), green, blue));
  engine::test::LoadPictureAnimation(name, pngs, width, height);
}

// The picture names must match those WriteSkinFolder makes, apart from NoSuchBlock, which nothing
// makes. The offsets centre a face across its block: 5 + 20 + 5 = 30 for the large tiles and 3 +
// 14 + 3 = 20 for the small ones. The XML comment and the Partial element put children among the
// gathers that are not Gather elements.
const char kSkinConfig[] = R"(<?xml version="1.0"?>
<MahjongConfig>
  <Other GroupID="9"/>
  <MahGroup GroupID="257" Keyword="first" ResCombFrom="From" ShadowShowingMahStartX="-4"
            ResCombListTop="ListTop" ResCombListBack="ListBack" ResCombListBottom="ListBottom"
            ResCombListSelect="ListSelect" ResCombListThreeMahCircle="Circle3" ResCombListFourMahCircle="Circle4"
            ResCombListClose="ListClose">
    <Gather GatherID="0" Keyword="stand" ResMahBlock="SkinBlock" ResMahFace="SkinFace" ResJoker="SkinJoker"
            FaceX="5" FaceY="6" JokerX="1" JokerY="2" SetCount="2" PieceCount="4" MahDisWidth="30"
            MahDisHeight="12" MahDisOverlap="8" ShadowEndY="-3" ResSpaceLine="Line" ResShadowHead="ShadowEnd"
            ResShadowBody="ShadowBody" ResShadowTail="ShadowEnd" ShadowStartX="-2" ShadowStartY="36"
            ShadowEndX="2"/>
    <!-- a comment among the gathers -->
    <Gather GatherID="1" ResMahBlock="SkinBlock" ResMahFace="SkinFace" ResJoker="SkinJoker" SetCount="1"/>
    <Partial GatherID="2"/>
    <Gather GatherID="3" ResMahBlock="SmallBlock" ResMahFace="SmallFace" ResJoker="SkinJoker" SetCount="1"
            FaceX="3" FaceY="4" MahDisWidth="20" MahDisHeight="10" MahDisOverlap="6"/>
    <Gather GatherID="14" ResMahBlock="SmallBlock" ResMahFace="SmallFace" ResJoker="SkinJoker" SetCount="1"
            FaceX="3" FaceY="4" MahDisWidth="20" MahDisHeight="10" MahDisOverlap="6"/>
  </MahGroup>
  <MahGroup GroupID="1" Keyword="second">
    <Gather GatherID="7" ResMahBlock="SkinBlock"/>
  </MahGroup>
  <MahGroup GroupID="3">
    <Gather GatherID="0" ResMahBlock="NoSuchBlock"/>
  </MahGroup>
</MahjongConfig>
)";

std::string WriteSkinFolder(const std::string& config) {
  SolidAnimation("SkinBlock", 4, 30, 40, 200, 200, 190);
  // Two frames for every tile face, hence twice the face count.
  SolidAnimation("SkinFace", 2 * kTileFaceCount, 20, 24, 20, 60, 160);
  SolidAnimation("SkinJoker", 2, 8, 8, 250, 40, 40);
  SolidAnimation("SmallBlock", 4, 20, 28, 190, 190, 170);
  SolidAnimation("SmallFace", 2 * kTileFaceCount, 14, 16, 30, 120, 60);
  SolidAnimation("From", 4, 6, 5, 250, 200, 0);
  SolidAnimation("Line", 1, 4, 40, 240, 240, 60);
  SolidAnimation("ShadowEnd", 1, 6, 6, 10, 10, 10);
  SolidAnimation("ShadowBody", 1, 4, 6, 10, 10, 10);
  SolidAnimation("ListTop", 1, 200, 20, 90, 60, 20);
  SolidAnimation("ListBack", 1, 200, 10, 120, 80, 30);
  SolidAnimation("ListBottom", 1, 200, 14, 90, 60, 20);
  SolidAnimation("ListSelect", 1, 30, 30, 250, 250, 0);
  SolidAnimation("Circle3", 1, 64, 32, 0, 200, 200);
  SolidAnimation("Circle4", 1, 84, 32, 200, 0, 200);
  SolidAnimation("ListClose", 4, 12, 12, 200, 30, 30);
  std::string folder = engine::test::TempFolder("tileskins");
  // The base directory belongs to the whole process and is not set back here, so it still points
  // to this folder after the call.
  EXPECT_TRUE(engine::SetBaseDirectory(folder.c_str()));
  engine::test::WriteBytes(folder + "\\MahjongConfig.xml", config);
  return folder;
}

// Buttons 40 x 30, pass 50 x 20; background pieces 10, 4 and 10 wide, 90
// high.
void MakeBarLooks() {
  // The six action buttons share one size and colour; only the cancel button is smaller.
  for (const char* name : {"game.ButtonChow", "game.ButtonPung", "game.ButtonKong", "game.ButtonWait",
                           "game.ButtonMahjong", "game.ButtonFlower"})
    SolidAnimation(name, 4, 40, 30, 60, 160, 60);
  SolidAnimation("game.ButtonCancel", 4, 50, 20, 160, 60, 60);
  SolidAnimation("game.ActionPanelBackLeft", 1, 10, 90, 40, 40, 90);
  SolidAnimation("game.ActionPanelBackCenter", 1, 4, 90, 40, 40, 120);
  SolidAnimation("game.ActionPanelBackRight", 1, 10, 90, 40, 40, 90);
}

void SolidTexture(const char* name, uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b) {
  if (engine::ResourceExists(engine::kResourceTexture, name)) return;
  std::string png = engine::test::SolidPng(width, height, r, g, b);
  // ASSERT_TRUE returns from this function only: the failure is recorded, but the calling Make
  // function carries on with its next picture.
  ASSERT_TRUE(engine::LoadResource(engine::kResourceTexture, name, png.data(), static_cast<DWORD>(png.size())));
}

// Clock case 60 x 50 (4 frames), pointer 16 x 16, digits 12 x 20; trust
// 30 x 20; wind 40 x 40, base 60 x 30, banker 50 x 30; the draw button
// 80 x 30; the result panel 480 x 340.
void MakePanelLooks() {
  // Four frames each for case and pointer and ten for the digits; the 3 i step of red keeps the
  // frames distinct.
  SolidAnimation("game.ClockBack", 4, 60, 50, 30, 30, 90);
  SolidAnimation("game.ClockAspect", 4, 16, 16, 250, 220, 0);
  SolidAnimation("game.ClockNumber", 10, 12, 20, 200, 200, 200);
  SolidAnimation("game.Trust", 1, 30, 20, 0, 200, 0);
  SolidAnimation("game.QuanFeng", 1, 40, 40, 100, 0, 0);
  SolidAnimation("game.BaseBack", 1, 60, 30, 0, 100, 0);
  SolidAnimation("game.LaoZhuangBack", 1, 50, 30, 0, 0, 100);
  SolidAnimation("game.buttonlaoyue", 4, 80, 30, 200, 120, 0);
  SolidTexture("game.haidilaoyue", 500, 200, 20, 60, 60);
  SolidTexture("game.endpanel", 200, 200, 250, 250, 250);
  // The result panel: its 480 x 340 picture and the three it cuts pieces from.
  SolidAnimation("game.endback", 1, 480, 340, 70, 20, 20);
  // These three are much larger than the pieces shown: the result panel's player picture, for one,
  // is only 40 x 15.
  SolidTexture("game.wanjia", 600, 100, 230, 200, 60);
  SolidTexture("game.zimo", 600, 60, 60, 200, 230);
  SolidTexture("game.fanghu", 600, 60, 230, 60, 200);
}

// Corners 20 x 20, edges 10 thick, the centre 10 x 10; message box 240 x
// 150, settings 240 x 160, buttons 50 x 20, close 12 x 12, checks 2
// frames.
void MakeDialogLooks() {
  for (const char* corner : {"game.HelperBack_TL", "game.HelperBack_TR", "game.HelperBack_BL", "game.HelperBack_BR"})
    SolidAnimation(corner, 1, 20, 20, 120, 90, 40);
  // The top and bottom pieces are 10 wide and 20 high, the side pieces 20 wide and 10 high, so
  // each is as deep as the 20-pixel corners it joins.
  for (const char* edge : {"game.HelperBack_TC", "game.HelperBack_BC"}) SolidAnimation(edge, 1, 10, 20, 140, 100, 50);
  for (const char* edge : {"game.HelperBack_CL", "game.HelperBack_CR"}) SolidAnimation(edge, 1, 20, 10, 140, 100, 50);
  SolidAnimation("game.HelperBack_CC", 1, 10, 10, 160, 120, 60);
  SolidAnimation("game.MsgBoxBack", 1, 240, 150, 40, 60, 90);
  SolidAnimation("game.SetUpPanelBack", 1, 240, 160, 40, 90, 60);
  SolidAnimation("game.SubPanelButtonOK", 4, 50, 20, 30, 160, 30);
  SolidAnimation("game.SubPanelButtonCancel", 4, 50, 20, 160, 30, 30);
  SolidAnimation("game.SubPanelButtonClose", 4, 12, 12, 200, 200, 200);
  // The only control here with two frames; the buttons above have four.
  SolidAnimation("game.SetUpPanelPushButton", 2, 16, 15, 220, 220, 0);
}

bool LoadSkinFixture() {
  // The folder and its pictures have to come first, because the loader works from the
  // configuration in the base directory set here. Any result other than 1 counts as a failure.
  WriteSkinFolder(kSkinConfig);
  return LoadTileSkins() == 1;
}

}  // namespace mahjong::test
