// The effect element: a fade in on eleven frames and its end notice, a hide
// back to a clean state, refused plays, the eased and arc paths by their
// steps, the fling, the zoom anchors and a zoomed picture.
#include "chess/controls/gui_ex.h"
#include "gui_fixture.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace chess::controls {
namespace {

using ::chess::engine::test::Note;
using ::chess::engine::test::Recorder;

class Effects : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Write("face.png", ::engine::test::SolidPng(40, 30, 30, 160, 90));
    ASSERT_TRUE(::chess::engine::LoadResource(1, "face", "face.png", 0));
    const std::string xml = R"(<animation><aniframe texture="face" rectangle="0, 0, 40, 30" alpha="255"/></animation>)";
    ASSERT_TRUE(::chess::engine::LoadResource(2, "Face", xml.data(), static_cast<DWORD>(xml.size())));
    MakeWindow(300, 200);
    target_ = std::make_unique<Recorder>();
    ASSERT_TRUE(target_->Create("target", 1, 1, nullptr, 0));
    ex_ = new GUIEx;
    ASSERT_TRUE(ex_->CreateWithAnimation("ex", "Face", 0, 0, target_.get(), 0));
    ASSERT_TRUE(shell()->AddChild(ex_, 20, 20));
  }
  void TearDown() override {
    owner_.reset();
    target_.reset();
    ShellTest::TearDown();
  }
  int32_t Alpha() const { return ex_->GetAnimationState()->frames[0]->alpha; }
  using Pairs = std::vector<std::pair<int32_t, int32_t>>;
  Pairs Steps() const {
    Pairs out;
    for (const POINT& p : ex_->moveSteps()) out.emplace_back(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
    return out;
  }
  std::unique_ptr<Recorder> target_;
  GUIEx* ex_ = nullptr;
};

TEST_F(Effects, AFadeInOnElevenFramesThenItsNotice) {
  ex_->Show(FALSE);
  ex_->SetEffect(FALSE, TRUE, 0, 20, 20, 10, 10);
  ASSERT_TRUE(ex_->PlayEffect(TRUE));
  EXPECT_TRUE(ex_->IsVisible()) << "shown at once";
  std::vector<int32_t> alphas;
  for (int frame = 1; frame <= 11; ++frame) {
    shell()->UpdateTree(0.01f);
    alphas.push_back(Alpha());
    EXPECT_TRUE(target_->Of(kNotifyEffectEnd).empty()) << frame;
  }
  EXPECT_EQ(alphas, (std::vector<int32_t>{0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255}));
  shell()->UpdateTree(0.01f);
  EXPECT_EQ(target_->Of(kNotifyEffectEnd), (std::vector<Note>{{ex_, kNotifyEffectEnd, 1, 0}}));
  EXPECT_FALSE(ex_->IsEffectRunning());
  EXPECT_FALSE(ex_->PlayEffect(TRUE)) << "a second show is refused";
}

TEST_F(Effects, AHideEndsHiddenOpaqueAndFullSizedWhereTheShowStarted) {
  auto run_out = [&] {
    target_->notes.clear();
    for (int frame = 0; frame < 10 && target_->Of(kNotifyEffectEnd).empty(); ++frame) shell()->UpdateTree(0.01f);
  };
  ex_->SetEffect(TRUE, TRUE, 0, 100, 60, 4, 4);
  EXPECT_FALSE(ex_->PlayEffect(FALSE)) << "the last effect was no show";
  ASSERT_TRUE(ex_->PlayEffect(TRUE));
  run_out();
  EXPECT_EQ(ex_->GetX(), 100) << "shown at the effect's place";
  ex_->SetSize(10, 10);
  ASSERT_TRUE(ex_->PlayEffect(FALSE));
  run_out();
  EXPECT_EQ(target_->Of(kNotifyEffectEnd), (std::vector<Note>{{ex_, kNotifyEffectEnd, 0, 0}}));
  EXPECT_FALSE(ex_->IsVisible());
  EXPECT_EQ(Alpha(), 255);
  EXPECT_EQ(ex_->GetWidth(), 40);
  EXPECT_EQ(ex_->GetHeight(), 30);
  EXPECT_EQ(ex_->GetX(), 20) << "hidden where the show started";
  EXPECT_FALSE(ex_->PlayEffect(FALSE)) << "hiding a hidden element";
}

TEST_F(Effects, PathsByTheirSteps) {
  ASSERT_TRUE(ex_->MoveLinear(20, 20, 5, FALSE));
  EXPECT_EQ(Steps(), (Pairs{{0, 0}})) << "to the current place";
  ASSERT_TRUE(ex_->MoveLinear(30, 20, 2, FALSE));
  ASSERT_TRUE(ex_->MoveLinear(30, 40, 2, TRUE));
  EXPECT_EQ(Steps(), (Pairs{{5, 0}, {5, 0}, {0, 0}, {0, 10}, {0, 10}, {0, 0}})) << "appended from the queued end";
  ASSERT_TRUE(ex_->MoveDecelerated(120, 20, 4, FALSE));
  EXPECT_EQ(Steps(), (Pairs{{44, 0}, {31, 0}, {19, 0}, {6, 0}, {0, 0}}));
  ASSERT_TRUE(ex_->MoveAccelerated(20, 120, 4, FALSE));
  EXPECT_EQ(Steps(), (Pairs{{0, 6}, {0, 19}, {0, 31}, {0, 44}, {0, 0}}));
  ASSERT_TRUE(ex_->MoveArc(60, 60, 4, FALSE));
  EXPECT_EQ(Steps(), (Pairs{{10, 3}, {10, 7}, {10, 13}, {10, 17}, {0, 0}})) << "falling speeds up";
  ASSERT_TRUE(ex_->MoveArc(60, -20, 4, FALSE));
  EXPECT_EQ(Steps(), (Pairs{{10, -18}, {10, -13}, {10, -7}, {10, -2}, {0, 0}})) << "rising slows down";
  EXPECT_FALSE(ex_->MoveLinear(0, 0, 0, FALSE));
  ASSERT_TRUE(ex_->MoveFling(3, 1, 2, 5, 0.0f));
  EXPECT_EQ(Steps(), (Pairs{{8, -1}, {3, -1}, {0, 0}}));
  EXPECT_EQ(std::vector<int32_t>(ex_->alphaSteps().begin(), ex_->alphaSteps().end()), (std::vector<int32_t>{128, 255, 255}));
}

TEST_F(Effects, ZoomAnchors) {
  ex_->SetFullSize(100, 60);
  struct Case {
    int32_t anchor;
    POINT at;  // for a 50 x 31 clip
  };
  const Case cases[] = {{1, {0, 0}},   {2, {0, 15}},  {3, {0, 29}}, {4, {25, 29}}, {5, {50, 29}},
                        {6, {25, 15}}, {7, {50, 0}},  {8, {25, 0}}, {9, {25, 15}}, {10, {0, 0}}};
  for (const Case& c : cases) {
    ex_->SetEffect(FALSE, FALSE, c.anchor, 0, 0, 1, 1);
    const POINT at = ex_->ZoomOffset(ZoomSize{50, 31});
    EXPECT_EQ(at.x, c.at.x) << c.anchor;
    EXPECT_EQ(at.y, c.at.y) << c.anchor << " (each half rounds toward zero)";
  }
  ex_->SetEffect(FALSE, FALSE, 5, 0, 0, 2, 2);
  const POINT at = ex_->ZoomOffset(ZoomSize{50, 30});
  EXPECT_EQ(at.x, 50);
  EXPECT_EQ(at.y, 30);
  ASSERT_TRUE(ex_->RunEffect(FALSE, FALSE, 5, 0, 0, 2, TRUE));
  std::vector<std::pair<int32_t, int32_t>> sizes;
  for (const ZoomSize& z : ex_->zoomSteps()) sizes.emplace_back(z.width, z.height);
  EXPECT_EQ(sizes, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {51, 31}, {100, 60}}));
}

TEST_F(Effects, AZoomStepPaintsAtItsAnchorInsideItsClip) {
  // The element sits at (20, 20); anchor 5 keeps the clip at the bottom right
  // of the full 100 x 60, each paint takes the next size of the list, and the
  // 40 x 30 look keeps its own size inside the clip.
  ex_->SetFullSize(100, 60);
  ASSERT_TRUE(ex_->RunEffect(FALSE, FALSE, 5, 0, 0, 2, TRUE));
  ASSERT_TRUE(ex_->SetZoomSteps(49, 29, 2, TRUE));
  const uint32_t background = ::engine::test::WindowPixel(window_, 5, 5);
  constexpr uint32_t kFace = 0x1EA05A;
  struct Probe {
    int32_t x, y;
    bool face;
  };
  struct Paint {
    const char* picture;
    std::vector<Probe> probes;
  };
  const Paint paints[] = {
      {"zoom_1x1.png", {{119, 79, true}, {118, 79, false}, {119, 78, false}, {120, 79, false}, {20, 20, false}}},
      {"zoom_50x30.png",
       {{70, 50, true}, {109, 79, true}, {69, 50, false}, {70, 49, false}, {110, 60, false}, {20, 20, false}}},
  };
  for (const Paint& paint : paints) {
    SCOPED_TRACE(paint.picture);
    shell()->Render();
    SavePicture(paint.picture);
    for (const Probe& p : paint.probes)
      EXPECT_EQ(::engine::test::WindowPixel(window_, p.x, p.y), p.face ? kFace : background) << p.x << ", " << p.y;
  }
}

}  // namespace
}  // namespace chess::controls
