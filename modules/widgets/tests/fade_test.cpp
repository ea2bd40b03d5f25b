// The fading button and layer under injected mouse input.
#include "widget_window.h"

#include "widgets/FadeButton.h"

namespace widgets {
namespace {

constexpr uint32_t kNormal = 0xC00000, kHover = 0x00C000, kPressed = 0x0000C0, kDisabled = 0x808080;

class Fading : public test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(test::AddAnimation("Fade.Btn", 40, 20, {kNormal, kHover, kPressed, kDisabled}));
    ASSERT_TRUE(test::AddTexture("Fade.Flat", 40, 20, kNormal));
    Open(200, 100);
    ASSERT_TRUE(parent_.Create("parent", 200, 100, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(&parent_, 0, 0));
    button_ = new FadeButton;
    ASSERT_TRUE(button_->Create("fade", "Fade.Btn", &elsewhere_));
    ASSERT_TRUE(parent_.AddChild(button_, 20, 20));
    ASSERT_NE(button_->layer(), nullptr);
  }
  void TearDown() override {
    if (shell_ != nullptr) parent_.RemoveFromParent(FALSE);
    WidgetWindow::TearDown();
  }
  // Frames until the layer's alpha is `alpha`, recording every value seen.
  bool FadeTo(int32_t alpha, std::vector<int32_t>* seen) {
    return Pump([&] {
      if (seen->empty() || seen->back() != button_->layer()->GetAlpha()) seen->push_back(button_->layer()->GetAlpha());
      return button_->layer()->GetAlpha() == alpha;
    });
  }

  test::NoteTaker parent_;
  test::NoteTaker elsewhere_;
  FadeButton* button_ = nullptr;
};

TEST_F(Fading, HoverFadesTheLayerInAndLeavingFadesItOut) {
  FadeLayer* layer = button_->layer();
  EXPECT_STREQ(layer->GetName(), FadeButton::kLayerName);
  EXPECT_EQ(layer->GetAlpha(), 0) << "starts transparent";
  EXPECT_FALSE(layer->IsEnabled()) << "takes no mouse input";
  Frames();
  EXPECT_EQ(Pixel(30, 30), kNormal);

  MouseTo(30, 30);
  EXPECT_EQ(layer->GetStep(), 30);
  std::vector<int32_t> seen;
  ASSERT_TRUE(FadeTo(255, &seen));
  for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i] % 30, 0) << "steps of 30: " << seen[i];
  EXPECT_EQ(button_->GetFrameIndex(), engine::kButtonLookNormal) << "the button keeps its own look";
  Frames();
  EXPECT_EQ(Pixel(30, 30), kHover);

  MouseTo(150, 80);
  EXPECT_EQ(layer->GetStep(), -30);
  seen.clear();
  ASSERT_TRUE(FadeTo(0, &seen));
  Frames();
  EXPECT_EQ(Pixel(30, 30), kNormal);
}

TEST_F(Fading, APressClearsTheLayerAtOnceAndShowsThePressedLook) {
  MouseTo(30, 30);
  std::vector<int32_t> seen;
  ASSERT_TRUE(FadeTo(255, &seen));
  LeftButton(true);
  EXPECT_EQ(button_->layer()->GetAlpha(), 0);
  EXPECT_EQ(button_->layer()->GetStep(), 0);
  EXPECT_EQ(button_->GetFrameIndex(), engine::kButtonLookPressed);
  Frames();
  EXPECT_EQ(Pixel(30, 30), kPressed);
  LeftButton(false);

  // The click goes to the parent, not to the event target.
  ASSERT_EQ(parent_.Of(engine::kNotifyButtonClick).size(), 1u);
  EXPECT_EQ(parent_.Of(engine::kNotifyButtonClick)[0].sender, button_);
  EXPECT_TRUE(elsewhere_.Of(engine::kNotifyButtonClick).empty());
}

TEST_F(Fading, ASkinThatIsNoAnimationGivesNoLayer) {
  auto* flat = new FadeButton;
  ASSERT_TRUE(flat->CreateWithTexture("flat", "Fade.Flat", 0, 0, 40, 20, nullptr, 0));
  ASSERT_TRUE(parent_.AddChild(flat, 100, 20));
  EXPECT_EQ(flat->layer(), nullptr);
  EXPECT_EQ(flat->GetNextChild(nullptr), nullptr);
}

TEST_F(Fading, AShownLayerFadesInAndAHiddenOneOut) {
  auto* layer = new FadeLayer;
  ASSERT_TRUE(layer->CreateWithAnimation("fading", "Fade.Btn", 0, 0, nullptr, 0));
  ASSERT_TRUE(parent_.AddChild(layer, 100, 50));
  EXPECT_EQ(layer->GetAlpha(), 0);
  EXPECT_TRUE(Pump([&] { return layer->GetAlpha() == 255; }));
  Frames();
  EXPECT_EQ(Pixel(110, 60), kNormal);
  layer->Show(FALSE);
  EXPECT_TRUE(Pump([&] { return layer->GetAlpha() == 0; }));
  layer->SetStep(100);
  layer->OnUpdate(0);
  layer->OnUpdate(0);
  layer->OnUpdate(0);
  EXPECT_EQ(layer->GetAlpha(), 255) << "clamped";
  layer->SetAlpha(-7);
  EXPECT_EQ(layer->GetAlpha(), 0);
}

}  // namespace
}  // namespace widgets
