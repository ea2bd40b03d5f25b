// The looks the client installs (assets/doudizhu, drawn by
// assets/tools/doudizhu_skin.py): the resource list loads, every look the
// frame and the table ask for is there, and the frame with the table view
// builds from them alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "doudizhu/frame/game_frame.h"
#include "doudizhu/table/table_view.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"
#include "platform/winsock/winsock.h"
#include "card_notation.h"
#include "test_window.h"

namespace doudizhu {
namespace {

// Loads the installed resource list once for the whole suite and checks it in two ways. The first
// test asks the shared resource manager for named textures and animations and compares frame
// counts. The second builds a GameFrame with the landlord table inside it, gives it cards and
// buttons, and saves the drawn scene as a picture. Neither test loads a look of its own, so both
// depend on the suite's set-up. The drawing test starts network, window, scene and frame in that
// order and takes them down in reverse.
const GameGuiClass kTableViewClass{&LandlordTableView::Make};

class InstalledLooksTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The list below is named without a folder, so the program path is set before the manager is
    // asked for it.
    engine::UseProgramFile((platform::ToSystemPath(DOUDIZHU_ASSETS) + "\\LandlordTable").c_str());
    engine::ResourceManager* manager = engine::GetResourceManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->LoadResourceList("resource.xml", 0, nullptr), 1);
    // An empty list would skip the loop below and pass without loading anything.
    ASSERT_GT(manager->PendingCount(), 0);
    // The list's entries load as the client's start loads them, one by one.
    for (int left = manager->PendingCount(); left > 0;) {
      // The result becomes the loop's count: a positive one asks for another call, 0 ends the loop
      // and a negative one stops the set-up.
      left = manager->LoadNext();
      ASSERT_GE(left, 0) << "an entry of the list does not load";
    }
  }
};

TEST_F(InstalledLooksTest, EveryLookTheFrameAndTheTableAskFor) {
  engine::ResourceManager* manager = engine::GetResourceManager();
  for (const char* texture : {"frame.MainWnd", "frame.dlgback", "game.GameImage", "game.GamePanel",
                              "game.GamePanel2", "tool.toolface"}) {
    EXPECT_NE(manager->GetTexture(texture), nullptr) << texture;
  }
  struct Look {
    const char* name;
    int frames;
  };
  // The counts are exact, so an animation with an extra frame fails just as one with a missing
  // frame does.
  const Look looks[] = {
      {"game.cardface", 55},       {"game.clocknumber", 10},     {"game.gamenumber", 10},
      {"game.antenumber", 4},      {"game.buttonstart", 4},      {"game.buttonout", 4},
      {"game.buttonhint", 4},      {"game.buttonantethree", 4},  {"game.dlgbuttonok", 4},
      {"game.dlgpushbutton", 4},   {"game.robsign", 2},          {"game.endsigntop", 2},
      {"game.waitplayer", 5},      {"frame.buttonclose", 4},     {"frame.buttonsendchat", 4},
      {"frame.editscrollmove", 4},
  };
  for (const Look& look : looks) {
    engine::Animation* animation = manager->GetAnimation(look.name);
    ASSERT_NE(animation, nullptr) << look.name;
    EXPECT_EQ(animation->frame_count(), look.frames) << look.name;
  }
  // The height of 96 comes back in the next test, where the own hand is expected to be just as
  // high.
  EXPECT_EQ(manager->GetAnimation("game.cardface")->width, 71);
  EXPECT_EQ(manager->GetAnimation("game.cardface")->height, 96);
}

TEST_F(InstalledLooksTest, TheFrameAndTheTableBuildFromThem) {
  engine::test::UseTestWindowClass("DoudizhuLooksTest");
  ASSERT_EQ(engine::StartNetwork(), 0);
  HWND window = CreateWindowExA(0, "DoudizhuLooksTest", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_EQ(engine::StartScene(window, 800, 600), 1);
  LandlordTableView::UseClientFolder(testing::TempDir());
  // The registered class is what the frame makes its view from, so this comes before
  // CreateGameView, and the cast of game_view() below relies on it.
  RegisterGameGui(FrameConfig{}, &kTableViewClass);
  {
    // The inner block ends the frame's life before the scene, the window and the network are
    // released.
    GameFrame frame;
    frame.UseEventWindow(window);
    ASSERT_TRUE(frame.CreateGameView()) << "the table view's elements";
    EXPECT_TRUE(frame.CreatePanels());
    EXPECT_TRUE(frame.CreateWindowControls());
    EXPECT_TRUE(frame.CreateBackPieces());
    frame.SetSize(800, 600, 0);
    auto* view = static_cast<LandlordTableView*>(frame.game_view());
    EXPECT_EQ(view->hand(1)->GetHeight(), 96);
    EXPECT_EQ(view->button(kButtonPlay)->GetWidth(), 80);
    // A dealt hand, the bottom cards and the play buttons, saved as a picture.
    const std::vector<CardByte> hand = test::Cards("BJ 2 A A K Q J 10 9 9 8 7 6 5 4 3 3");
    // Seventeen cards here and three at the bottom make the twenty a landlord holds.
    view->hand(1)->SetCards(hand.data(), static_cast<int32_t>(hand.size()), true);
    const std::vector<CardByte> bottom = test::Cards("SJ 2h 7d");
    view->bottom()->SetCards(bottom.data(), 3, true);
    for (int b : {kButtonPass, kButtonPlay, kButtonHint}) view->button(b)->Show();
    view->clock()->Show();
    view->clock()->SetSeconds(15);
    frame.SetSize(800, 600, 0);
    engine::SetRootElement(&frame);
    engine::InvalidateScene();
    ASSERT_EQ(engine::BeginScene(nullptr), 1);
    frame.Repaint();
    engine::EndScene(0);
    const std::string picture = std::string(DOUDIZHU_PICTURES) + "/table_with_installed_looks.bmp";
    EXPECT_EQ(engine::SaveSceneShot(platform::ToSystemPath(picture).c_str(), 0), 1);
    // The frame is a local object, so the scene must let go of it as root before the block ends.
    engine::SetRootElement(nullptr);
  }
  engine::ReleaseScene();
  DestroyWindow(window);
  platform::winsock::WSACleanup();
}

}  // namespace
}  // namespace doudizhu
