// The 2.20.0 build's textured quad, the animation's play requests and the
// picture of a minimised window, on the core's shell this build keeps.
#include "engine/animation/animation.h"
#include "engine/controls/quad_ctrl.h"
#include "engine/pool/object_pools.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "engine/surface/surface.h"
#include "platform/display/display.h"
#include "platform/user/winuser.h"
#include "resource_fixture.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

class BilliardsDrawing : public test::EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    window_ = wnd_.Create("drawing", 80, 60, kShellPopup, 0, 0);
    ASSERT_NE(window_, 0u);
    ASSERT_TRUE(wnd_.Start(0, 0xFF102030u, 30, 0, 1));
  }
  void TearDown() override {
    wnd_.Destroy();
    EngineWindowTest::TearDown();
  }
  BaseWnd wnd_;
  HWND window_ = 0;
};

TEST_F(BilliardsDrawing, TheQuadKeepsItsRecordAgainstBadRectanglesAndClearsToNothing) {
  const DWORD texture = CreateTexture(40, 30, 0xFFC80A0Au);
  ASSERT_NE(texture, 0u);
  auto* quad = new uiQuadCtrl;
  ASSERT_TRUE(quad->Create("quad", 5, 5, nullptr, 0));
  ASSERT_TRUE(wnd_.GetShell()->AddChild(quad, 10, 10));
  ASSERT_TRUE(quad->SetQuad(texture, 10, 5, 20, 15, 255));
  EXPECT_EQ(quad->GetWidth(), 20);
  struct Refused {
    int32_t x, y, width, height;
  };
  for (const Refused& r : {Refused{0, 0, 0, 5}, Refused{0, 0, 5, 0}, Refused{-1, 0, 5, 5}, Refused{0, -1, 5, 5}}) {
    EXPECT_FALSE(quad->SetQuad(texture, r.x, r.y, r.width, r.height, 1)) << r.x << "," << r.y << " " << r.width;
    ASSERT_NE(quad->GetQuad(), nullptr);
    EXPECT_EQ(quad->GetQuad()->width, 20) << "the previous quad stays";
    EXPECT_EQ(quad->GetHeight(), 15);
  }
  wnd_.GetShell()->Render();
  std::filesystem::create_directories(LINE_TEST_PICTURES);
  EXPECT_TRUE(platform::display::SaveWindowPng(window_, std::string(LINE_TEST_PICTURES) + "/billiards_quad.png"));
  EXPECT_EQ(test::WindowPixel(window_, 15, 15), 0xC80A0Au);
  EXPECT_EQ(test::WindowPixel(window_, 35, 15), 0x102030u) << "the quad's own size";
  EXPECT_TRUE(quad->ApplyQuad(nullptr));
  EXPECT_EQ(quad->GetQuad(), nullptr);
  EXPECT_EQ(quad->GetWidth(), 0);
  EXPECT_EQ(quad->GetHeight(), 0);
  ReleaseTexture(texture);
}

TEST_F(BilliardsDrawing, PlayRequestsStopLoopOrCountPasses) {
  const std::string png = test::SolidPng(30, 10);
  ASSERT_TRUE(LoadResource(kResourceTexture, "billiards_play_sheet", png.data(), static_cast<DWORD>(png.size())));
  const std::string script =
      "<animation><aniframe texture=\"billiards_play_sheet\" rectangle=\"0,0,10,10\" alpha=\"255\"/>"
      "<aniframe texture=\"billiards_play_sheet\" rectangle=\"10,0,10,10\" alpha=\"255\"/>"
      "<aniframe texture=\"billiards_play_sheet\" rectangle=\"20,0,10,10\" alpha=\"255\"/></animation>";
  ASSERT_TRUE(LoadResource(kResourceAnimation, "billiards_play", script.data(), static_cast<DWORD>(script.size())));
  struct Case {
    int32_t plays;
    int updates;
    bool playing;  // after the updates
  };
  for (const Case& c : {Case{0, 1, false}, Case{-1, 50, true}, Case{1, 2, true}, Case{1, 3, false}, Case{2, 6, false}}) {
    GUI element;
    ASSERT_TRUE(element.CreateWithAnimation("play", "billiards_play", 0, 0, nullptr, 0));
    AnimationState* state = element.GetAnimationState();
    ASSERT_NE(state, nullptr);
    state->Play(c.plays, 1, TRUE);
    for (int i = 0; i < c.updates; ++i) element.OnUpdate(0.02f);
    EXPECT_EQ(state->IsPlaying() != 0, c.playing) << c.plays << " plays, " << c.updates << " updates";
  }
}

TEST_F(BilliardsDrawing, MinimisedFramesKeepThePictureAndRestoringPresentsTheWholeCanvas) {
  const std::string png = test::SolidPng(10, 10, 200, 20, 20);
  ASSERT_TRUE(LoadResource(kResourceTexture, "billiards_spot_sheet", png.data(), static_cast<DWORD>(png.size())));
  const std::string script =
      "<animation><aniframe texture=\"billiards_spot_sheet\" rectangle=\"0,0,10,10\" alpha=\"255\"/></animation>";
  ASSERT_TRUE(LoadResource(kResourceAnimation, "billiards_spot", script.data(), static_cast<DWORD>(script.size())));
  auto* spot = new GUI;
  ASSERT_TRUE(spot->CreateWithAnimation("spot", "billiards_spot", 0, 0, nullptr, 0));
  ASSERT_TRUE(wnd_.GetShell()->AddChild(spot, 10, 10));
  GuiShell* shell = wnd_.GetShell();
  shell->Render();
  ASSERT_EQ(test::WindowPixel(window_, 12, 12), 0xC81414u);
  ShowWindow(window_, SW_MINIMIZE);
  spot->SetPosition(40, 10);
  for (int i = 0; i < 3; ++i) shell->Render();
  EXPECT_EQ(test::WindowPixel(window_, 12, 12), 0xC81414u) << "the picture stays while minimised";
  EXPECT_EQ(test::WindowPixel(window_, 42, 12), 0x102030u);
  ShowWindow(window_, SW_RESTORE);
  RECT pending{};
  shell->surface()->GetInvalidRect(&pending);
  EXPECT_EQ(pending.left, 0);
  EXPECT_EQ(pending.top, 0);
  EXPECT_EQ(pending.right, shell->surface()->GetWidth()) << "the whole canvas";
  EXPECT_EQ(pending.bottom, shell->surface()->GetHeight());
  shell->Render();
  EXPECT_EQ(test::WindowPixel(window_, 42, 12), 0xC81414u);
  EXPECT_EQ(test::WindowPixel(window_, 12, 12), 0x102030u);
}

}  // namespace
}  // namespace engine
