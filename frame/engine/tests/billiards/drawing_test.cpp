// The 2.20.0 build's textured quad, the animation's play requests, the
// picture of a minimised window and the canvas zoom, on the core's shell
// this build keeps.
#include "engine/animation/animation.h"
#include "engine/controls/quad_ctrl.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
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

// Gives each test a started 420 x 160 popup whose clear colour, 0x102030, is what the pixel checks
// take as background.
class BilliardsDrawing : public test::EngineWindowTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before the window and taken down after it, so the window lives
    // wholly inside its environment.
    EngineWindowTest::SetUp();
    window_ = wnd_.Create("drawing", 420, 160, kShellPopup, 0, 0);
    ASSERT_NE(window_, 0u);
    ASSERT_TRUE(wnd_.Start(0, 0xFF102030u, 30, 0, 1));
  }
  void TearDown() override {
    wnd_.Destroy();
    EngineWindowTest::TearDown();
  }
  // A 10 x 10 spot of 0xC81414 at (x, y).
  GUI* Spot(int32_t x, int32_t y) {
    // The sheet and animation are loaded on first use and reused while they exist, so a test may
    // ask for several spots.
    if (!ResourceExists(kResourceAnimation, "billiards_spot")) {
      // 200, 20, 20 is the 0xC81414 that the tests look for.
      const std::string png = test::SolidPng(10, 10, 200, 20, 20);
      EXPECT_TRUE(LoadResource(kResourceTexture, "billiards_spot_sheet", png.data(), static_cast<DWORD>(png.size())));
      const std::string script =
          "<animation><aniframe texture=\"billiards_spot_sheet\" rectangle=\"0,0,10,10\" alpha=\"255\"/></animation>";
      EXPECT_TRUE(LoadResource(kResourceAnimation, "billiards_spot", script.data(), static_cast<DWORD>(script.size())));
    }
    auto* spot = new GUI;
    EXPECT_TRUE(spot->CreateWithAnimation("spot", "billiards_spot", 0, 0, nullptr, 0));
    EXPECT_TRUE(wnd_.GetShell()->AddChild(spot, x, y));
    return spot;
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
  // The control was created 5 x 5, so the width of 20 below shows that SetQuad resizes it to the
  // quad.
  ASSERT_TRUE(quad->SetQuad(texture, 10, 5, 20, 15, 255));
  EXPECT_EQ(quad->GetWidth(), 20);
  struct Refused {
    int32_t x, y, width, height;
  };
  // One broken rule per case: zero width, zero height, negative x, negative y.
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
  // The control starts at x 10 and is 20 wide, so it ends before 30. The texture is 40 wide, and
  // drawing it whole would have coloured x 35.
  EXPECT_EQ(test::WindowPixel(window_, 35, 15), 0x102030u) << "the quad's own size";
  // A null record removes the quad and takes the size down to zero with it.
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
  // The animation has three frames, so a pass takes three updates: one play still runs after 2
  // updates and is over after 3, two plays are over after 6. Zero plays stops at once, and -1 is
  // still looping after 50.
  for (const Case& c : {Case{0, 1, false}, Case{-1, 50, true}, Case{1, 2, true}, Case{1, 3, false}, Case{2, 6, false}}) {
    GUI element;
    ASSERT_TRUE(element.CreateWithAnimation("play", "billiards_play", 0, 0, nullptr, 0));
    AnimationState* state = element.GetAnimationState();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->Play(c.plays, 1, TRUE));
    for (int i = 0; i < c.updates; ++i) element.OnUpdate(0.02f);
    EXPECT_EQ(state->IsPlaying() != 0, c.playing) << c.plays << " plays, " << c.updates << " updates";
  }
  GUI looping;
  ASSERT_TRUE(looping.CreateWithAnimation("play", "billiards_play", 0, 0, nullptr, 0));
  AnimationState* state = looping.GetAnimationState();
  state->Play(-1, 1, TRUE);
  // The toggle stands at 1 after Play, so the two stops below must take it to 0 and back to 1; the
  // second flips it although the animation has already stopped.
  EXPECT_EQ(state->stopToggle, 1u);
  EXPECT_TRUE(state->Stop());
  EXPECT_FALSE(state->IsPlaying());
  EXPECT_EQ(state->stopToggle, 0u) << "every stop flips it";
  EXPECT_TRUE(state->Stop());
  EXPECT_EQ(state->stopToggle, 1u);
  // A state without frames refuses both requests; remaining staying 0 shows that the -1 was not
  // stored.
  AnimationState empty;
  EXPECT_FALSE(empty.Stop()) << "no frames";
  EXPECT_FALSE(empty.Play(-1, 1, TRUE)) << "no frames";
  EXPECT_EQ(empty.remaining, 0) << "and no change";
}

TEST_F(BilliardsDrawing, MinimisedFramesKeepThePictureAndRestoringPresentsTheWholeCanvas) {
  GUI* spot = Spot(10, 10);
  GuiShell* shell = wnd_.GetShell();
  shell->Render();
  ASSERT_EQ(test::WindowPixel(window_, 12, 12), 0xC81414u);
  ShowWindow(window_, SW_MINIMIZE);
  // The spot moves from x 10 to x 40 while minimised. The window must go on showing the old place,
  // at (12, 12), and background at the new one, (42, 12).
  spot->SetPosition(40, 10);
  for (int i = 0; i < 3; ++i) shell->Render();
  EXPECT_EQ(test::WindowPixel(window_, 12, 12), 0xC81414u) << "the picture stays while minimised";
  EXPECT_EQ(test::WindowPixel(window_, 42, 12), 0x102030u);
  ShowWindow(window_, SW_RESTORE);
  // Read before the next Render, which would use the pending area up, so the mark is known to come
  // from restoring the window.
  RECT pending{};
  shell->surface()->GetInvalidRect(&pending);
  EXPECT_EQ(pending.left, 0);
  EXPECT_EQ(pending.top, 0);
  EXPECT_EQ(pending.right, shell->surface()->GetWidth()) << "the whole canvas";
  EXPECT_EQ(pending.bottom, shell->surface()->GetHeight());
  shell->Render();
  // The first frame after restoring catches up with the move: the spot is at its new place and the
  // old one is background again.
  EXPECT_EQ(test::WindowPixel(window_, 42, 12), 0xC81414u);
  EXPECT_EQ(test::WindowPixel(window_, 12, 12), 0x102030u);
}

TEST_F(BilliardsDrawing, AZoomSourceAloneLeavesTheZoomOffAndMarksTheWholeCanvas) {
  GuiShell* shell = wnd_.GetShell();
  // A frame first presents what start-up left pending, so the whole-canvas area found below comes
  // from SetZoomSource.
  shell->Render();
  ISurface* surface = shell->surface();
  // FALSE is the zoom flag and no refusal: the rectangle is stored, as the right edge of 10 + 100
  // = 110 read back below shows.
  EXPECT_FALSE(surface->SetZoomSource(10, 10, 100, 50));
  EXPECT_FALSE(surface->IsZoomOn());
  RECT pending{};
  surface->GetInvalidRect(&pending);
  EXPECT_EQ(pending.right - pending.left, surface->GetWidth());
  EXPECT_EQ(pending.bottom - pending.top, surface->GetHeight());
  RECT source{};
  surface->GetZoomSource(&source);
  EXPECT_EQ(source.right, 110);
  EXPECT_FALSE(surface->SetZoomSource(0, 0, 0, 0)) << "a zero size clears it";
  surface->GetZoomSource(&source);
  EXPECT_EQ(source.right, 0);
}

TEST_F(BilliardsDrawing, TheZoomShowsTheSourceAreaOnTheTargetAfterOnePresent) {
  Spot(20, 20);
  GuiShell* shell = wnd_.GetShell();
  shell->Render();
  ISurface* surface = shell->surface();
  EXPECT_FALSE(surface->SetZoomSource(10, 10, 100, 50));
  // A 200 x 100 target for a 100 x 50 source doubles both directions.
  EXPECT_TRUE(surface->SetZoomTarget(200, 10, 200, 100)) << "both set: the zoom is on";
  shell->Render();
  std::filesystem::create_directories(LINE_TEST_PICTURES);
  EXPECT_TRUE(platform::display::SaveWindowPng(window_, std::string(LINE_TEST_PICTURES) + "/billiards_zoom.png"));
  // The spot at source (10, 10) + (10, 10) lands at twice its size.
  struct Probe {
    int x, y;
    uint32_t colour;
  };
  // The spot covers 20 to 29 on both axes, 10 into the source, so it lands at x 200 + 2 * 10 = 220
  // to 239 and y 10 + 2 * 10 = 30 to 49. The first two probes lie just inside those edges, the
  // next two just past the right and bottom ones, and the last checks that the original spot is
  // still there.
  for (const Probe& p : {Probe{221, 31, 0xC81414u}, Probe{239, 49, 0xC81414u}, Probe{241, 35, 0x102030u},
                         Probe{225, 51, 0x102030u}, Probe{25, 25, 0xC81414u}})
    EXPECT_EQ(test::WindowPixel(window_, p.x, p.y), p.colour) << p.x << "," << p.y;
  EXPECT_FALSE(surface->IsZoomOn()) << "once, until the rectangles are set again";
}

TEST_F(BilliardsDrawing, FourBlendModesAndAnAlphaOfZeroDrawsNothing) {
  ISurface* surface = wnd_.GetShell()->surface();
  const uint32_t first = surface->GetBlendMode();
  // Setting a mode answers with the one it replaces.
  EXPECT_EQ(surface->SetBlendMode(2), first);
  // Values on both sides of the range 1 to 4. The answer 0 can't be mistaken for a previous mode,
  // since 0 is no mode itself.
  for (uint32_t refused : {5u, 0u, 6u}) {
    EXPECT_EQ(surface->SetBlendMode(refused), 0u) << refused;
    EXPECT_EQ(surface->GetBlendMode(), 2u) << "the mode stays";
  }
  EXPECT_EQ(surface->SetBlendMode(4), 2u);
  // Back to alpha blending, which the tint check below depends on.
  EXPECT_EQ(surface->SetBlendMode(1), 4u);

  const DWORD texture = CreateTexture(10, 10, 0xFFC80A0Au);
  ASSERT_NE(texture, 0u);
  struct Case {
    uint32_t tint;
    bool drawn;
  };
  // The two tints differ in their top byte alone, the alpha, so that byte decides whether the
  // image shows.
  for (const Case& c : {Case{0x00FFFFFFu, false}, Case{0xFFFFFFFFu, true}}) {
    // A normal frame comes first, so that the probed pixel starts out as background.
    wnd_.GetShell()->Render();
    ASSERT_TRUE(surface->BeginScene(0));
    const SceneImageSource image{texture, 0, 0, 10, 10, 255};
    surface->DrawImage(nullptr, 300, 100, 0, 0, c.tint, 0, &image);
    surface->InvalidateRect(nullptr, nullptr);
    surface->EndScene();
    surface->Present(0, FALSE);
    // (305, 105) is inside the 10 x 10 image drawn at (300, 100).
    EXPECT_EQ(test::WindowPixel(window_, 305, 105) != 0x102030u, c.drawn) << std::hex << c.tint;
  }
  ReleaseTexture(texture);
}

}  // namespace
}  // namespace engine
