// The colour scheme chooser over fixture textures: the stored choice at
// creation, recolouring from the templates and back, the Config.ini entry,
// SKIN_INDEX and the tint handed to the main frame.
#include "widget_window.h"

#include "engine/bitmap/bitmap.h"
#include "engine/pool/colour.h"
#include "engine/resource/resource_manager.h"
#include "lobby/SkinChooser.h"
#include "platform/kernel/env.h"
#include "platform/kernel/profile.h"
#include "test_support.h"

#include <string>
#include <vector>

namespace lobby {
namespace {

// A colour of hue 200 on the 0..255 scale.
uint32_t Hue200() {
  // Green and blue stay at 0x40 and 0xBF while red climbs from 0x80 until the engine's own
  // conversion gives hue 200. If none fits the result is 0, which the first test would catch when
  // it checks the hue.
  for (uint32_t r = 0x80; r < 0x100; ++r) {
    uint8_t h = 0, s = 0, l = 0;
    engine::RgbToHsl(static_cast<uint8_t>(r), 0x40, 0xBF, &h, &s, &l);
    if (h == 200) return r << 16 | 0x40BF;
  }
  return 0;
}
// The hue is high enough that the scheme's shift of 123 overruns the scale: 200 + 123 = 323, which
// has to stop at 255.
const uint32_t kPurple = Hue200();
// The targets start in a colour of their own, so one that was never written can be told from a
// tinted or restored one.
constexpr uint32_t kTargetStart = 0x123456;

// Copies row by row, giving 32 values for an 8 by 4 texture. A missing texture gives an empty
// list.
std::vector<uint32_t> PixelsOf(const char* name) {
  const engine::Bitmap* bitmap = engine::GetTextureResourceBitmap(name);
  std::vector<uint32_t> out;
  if (bitmap == nullptr) return out;
  for (int32_t y = 0; y < bitmap->GetHeight(); ++y)
    out.insert(out.end(), bitmap->Row(y), bitmap->Row(y) + bitmap->GetWidth());
  return out;
}

class SkinChooserTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(widgets::test::AddAnimation("Default.SkinIndex", 16, 16, {0x406080, 0x808080}));
    ASSERT_TRUE(widgets::test::AddAnimation("Default.SkinPanel", 50, 26, {0x202020}));
    uint32_t colour = 0x304050;
    for (const TintedPicture& pair : kTintedPictures) {
      // The first template gets the purple, the others a colour that moves on by 0x0A0B0C each
      // round, such as 0x3A4B5C in the second, so that mixed-up pairs would show.
      const bool purple = pair.templ == kTintedPictures[0].templ;
      ASSERT_TRUE(widgets::test::AddTexture(pair.templ, 8, 4, purple ? kPurple : colour));
      ASSERT_TRUE(widgets::test::AddTexture(pair.target, 8, 4, kTargetStart));
      colour += 0x0A0B0C;
    }
    user_ = engine::test::TempFolder("skin-user");
    // The chooser looks for its stored choice when it is created, so the user folder has to be set
    // before MakeChooser runs.
    SetEnvironmentVariableA("ZK_ENVAR_DIR_USER", user_.c_str());
    config_ = user_ + "\\Config.ini";
    Open(300, 200);
  }
  void TearDown() override {
    if (chooser_ != nullptr) {
      chooser_->RemoveFromParent(FALSE);
      delete chooser_;
    }
    // A null value removes the variable, so the index left by one test does not reach the next.
    SetEnvironmentVariableA("SKIN_INDEX", nullptr);
    SetEnvironmentVariableA("ZK_ENVAR_DIR_USER", nullptr);
    WidgetWindow::TearDown();
  }
  // Kept out of SetUp because creation already applies a stored choice; tests first write the
  // setting or swap textures and then call this.
  void MakeChooser() {
    chooser_ = new SkinChooser;
    ASSERT_TRUE(chooser_->CreateWithAnimation("皮肤设置面板", "Default.SkinPanel", 0, 0, &notes_, 0));
    ASSERT_TRUE(shell_->AddChild(chooser_, 20, 20));
  }
  std::string SkinIndex() {
    char value[8] = {};
    return GetEnvironmentVariableA("SKIN_INDEX", value, sizeof value) ? value : "";
  }
  std::string StoredSkin() {
    char value[8] = {};
    // Reads the file itself, so the check covers what was written and not what the chooser
    // remembers.
    GetPrivateProfileStringA("DISPLAY", "SKIN", "", value, sizeof value, config_.c_str());
    return value;
  }
  // The tints handed over with 2024, taken.
  std::vector<std::vector<int32_t>> TakeTints() {
    // The lparam is followed only here, so the tint it points to has to outlive the notice.
    // Clearing the notes makes each call report just the new ones.
    std::vector<std::vector<int32_t>> tints;
    for (const auto& note : notes_.Of(SkinChooser::kTintChanged)) {
      EXPECT_EQ(note.wparam, 0u);
      const auto* t = reinterpret_cast<const SkinTint*>(note.lparam);
      tints.push_back({t->alpha, t->hue, t->saturation, t->lightness, t->applied});
    }
    notes_.notes.clear();
    return tints;
  }

  std::string user_, config_;
  widgets::test::NoteTaker notes_;
  SkinChooser* chooser_ = nullptr;
};

TEST_F(SkinChooserTest, AStoredTintIsAppliedAtCreationAndTheDefaultRestoresTheTemplates) {
  // Must be written before the chooser exists, since the test is about what creation does with it.
  ASSERT_TRUE(WritePrivateProfileStringA("DISPLAY", "SKIN", "1", config_.c_str()));
  MakeChooser();
  EXPECT_EQ(SkinIndex(), "1");
  EXPECT_EQ(TakeTints(), (std::vector<std::vector<int32_t>>{{0, 123, 85, 21, 1}}));
  EXPECT_EQ(shell_->GetRole(engine::kRoleTopPopup), chooser_);

  uint8_t h = 0, s = 0, l = 0;
  engine::RgbToHsl(kPurple >> 16, 0x40, 0xBF, &h, &s, &l);
  ASSERT_EQ(h, 200);
  uint8_t r = 0, g = 0, b = 0;
  // Works out the expected colour by hand: the hue is pinned to 255 instead of wrapping round, and
  // saturation and lightness are raised by 85 and 21 under the same ceiling.
  engine::HslToRgb(255, std::min(255, s + 85), std::min(255, l + 21), &r, &g, &b);
  const uint32_t tinted = 0xFF000000u | r << 16 | g << 8 | b;
  EXPECT_EQ(PixelsOf("Default.LobbyFrame"), std::vector<uint32_t>(32, tinted)) << "the hue is clamped";
  for (const TintedPicture& pair : kTintedPictures)
    EXPECT_NE(PixelsOf(pair.target), PixelsOf(pair.templ)) << pair.target;

  // Button numbers and stored values run opposite ways: button 1 is the default and stores "0",
  // button 0 is the tint and stores "1".
  chooser_->Choose(1);
  // Equality to the pixel shows that the targets are copied from the templates. Undoing the tint
  // by sums could not bring back a hue that was clamped.
  for (const TintedPicture& pair : kTintedPictures) EXPECT_EQ(PixelsOf(pair.target), PixelsOf(pair.templ)) << pair.target;
  EXPECT_EQ(SkinIndex(), "0");
  EXPECT_EQ(StoredSkin(), "0");
  EXPECT_EQ(TakeTints(), (std::vector<std::vector<int32_t>>{{0, 0, 0, 0, 0}}));
}

TEST_F(SkinChooserTest, TheSchemeButtonsChooseOnRelease) {
  MakeChooser();
  EXPECT_EQ(SkinIndex(), "0");
  EXPECT_TRUE(TakeTints().empty()) << "nothing stored, nothing applied";
  // With no stored choice the targets are not even refreshed from the templates; they keep the
  // starting colour.
  EXPECT_EQ(PixelsOf("Default.TreeView"), std::vector<uint32_t>(32, 0xFF000000u | kTargetStart));
  chooser_->SetSize(50, 26);
  // The margins are 5 and the buttons 16 wide with 4 between them, so the second starts at 5 + 16
  // + 4 = 25.
  EXPECT_EQ(chooser_->schemeButton(0)->GetX(), 5);
  EXPECT_EQ(chooser_->schemeButton(0)->GetY(), 5);
  EXPECT_EQ(chooser_->schemeButton(1)->GetX(), 25);
  EXPECT_EQ(chooser_->schemeButton(1)->GetFrameIndex(), 1);
  Frames();

  const struct {
    int32_t button;
    // The third case repeats the first, to show that the tint can be chosen again after the
    // default.
    const char* index;
  } cases[] = {{0, "1"}, {1, "0"}, {0, "1"}};
  for (const auto& c : cases) {
    engine::GUI* button = chooser_->schemeButton(c.button);
    ClickAt(button->GetScreenX() + 4, button->GetScreenY() + 4);
    EXPECT_EQ(SkinIndex(), c.index);
    EXPECT_EQ(StoredSkin(), c.index);
    EXPECT_EQ(TakeTints().size(), 1u) << "one choice per click";
  }
}

TEST_F(SkinChooserTest, AMissingTemplateSkipsItsPairAndASmallerTargetGetsTheCommonArea) {
  // The resources are changed before the chooser is made, so it never sees the full set.
  ASSERT_TRUE(engine::GetResourceManager()->RemoveResource(engine::kResourceTexture, "Templet.Binder"));
  ASSERT_TRUE(engine::GetResourceManager()->RemoveResource(engine::kResourceTexture, "Interface.Parts"));
  // The target is now 4 by 2 against a template of 8 by 4, so copying by the template's size would
  // run past its end.
  ASSERT_TRUE(widgets::test::AddTexture("Interface.Parts", 4, 2, kTargetStart));
  MakeChooser();
  chooser_->Choose(0);
  EXPECT_EQ(PixelsOf("BinderDlg.Binder"), std::vector<uint32_t>(32, 0xFF000000u | kTargetStart));
  // The pair with the missing template is skipped on its own; another pair is still recoloured.
  EXPECT_NE(PixelsOf("MsgDlg.Message"), std::vector<uint32_t>(32, 0xFF000000u | kTargetStart));
  const std::vector<uint32_t> small = PixelsOf("Interface.Parts");
  ASSERT_EQ(small.size(), 8u);
  chooser_->Choose(1);
  // The template has a single colour, so its first pixel can stand for the 8 pixels of the common
  // area.
  EXPECT_EQ(PixelsOf("Interface.Parts"), std::vector<uint32_t>(8, PixelsOf("Templet.Parts")[0]));
}

}  // namespace
}  // namespace lobby
