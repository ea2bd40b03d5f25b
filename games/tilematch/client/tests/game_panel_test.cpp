// The settings and help panel: switches confirmed into a value, cancel and
// close, and dragging kept inside the game window.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board_fixture.h"
#include "platform/user/winuser.h"
#include "tilematch/client/game_panel.h"
#include "tilematch/client/hit_panel.h"

namespace tilematch::client::test {
namespace {

// Places panels in the 600 x 400 root of BoardFixture and collects what they report.
class GamePanelTest : public BoardFixture {
 protected:
  GamePanel* MakePanel(uint32_t mode) {
    // The receiver is made once per test and shared by its panels. It is passed to the panel at
    // creation, while the panel itself is added to the root, so dragging is measured against the
    // whole window.
    if (reports_ == nullptr) {
      reports_ = new PanelReports;
      EXPECT_TRUE(reports_->Create("reports", 1, 1, nullptr, 0));
      EXPECT_TRUE(root_->AddChild(reports_, 0, 0));
    }
    auto* panel = new GamePanel(mode);
    EXPECT_TRUE(panel->CreateWithAnimation("设置对话框", "Default.GamePanel", 0, 0, reports_, 0));
    if (!root_->AddChild(panel, 100, 80)) {
      ADD_FAILURE() << "panel not added";
      delete panel;
      return nullptr;
    }
    return panel;
  }
  void ClickOn(GUI* element) {
    // Uses screen positions, as the buttons are children of the panel and their own positions are
    // relative to it.
    Click(element->GetScreenX() + element->GetWidth() / 2, element->GetScreenY() + element->GetHeight() / 2);
  }
  PanelReports* reports_ = nullptr;
};

TEST_F(GamePanelTest, ConfirmSendsTheSwitchesAsBits) {
  GamePanel* panel = MakePanel(kSettingsPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->closeButton()->GetX(), 220 - 30);
  EXPECT_FALSE(panel->moreHelpButton()->IsVisible());
  struct Case {
    int sound, music;
    std::vector<GUI*> clicks;
    uint32_t value;
  };
  // Sound is bit 1 and music bit 2. The first case starts with sound on and music off; clicking
  // both swaps them, which leaves 2. The last shows that any nonzero start value, here 5, counts
  // as on: with the sound switched on too, the value is 3.
  const Case cases[] = {
      {1, 0, {panel->soundSwitch(), panel->musicSwitch()}, 2},  // only music left pressed
      {0, 0, {}, 0},
      {1, 1, {}, 3},
      {0, 5, {panel->soundSwitch()}, 3},
  };
  for (const Case& c : cases) {
    reports_->seen.clear();
    panel->Show(c.sound, c.music);
    EXPECT_TRUE(panel->IsVisible());
    for (GUI* click : c.clicks) ClickOn(click);
    ClickOn(panel->okButton());
    // Compares the whole list, so a second report from one click would fail as well.
    EXPECT_EQ(reports_->seen, (std::vector<std::tuple<UINT, uint32_t, int>>{{16, c.value, 0}}));
    EXPECT_FALSE(panel->IsVisible());
  }
  // Both ways out hide the panel without a report, even though the switches were shown as on.
  for (GUI* closer : {static_cast<GUI*>(panel->cancelButton()), static_cast<GUI*>(panel->closeButton())}) {
    reports_->seen.clear();
    panel->Show(1, 1);
    ClickOn(closer);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(reports_->seen.empty());
  }
}

TEST_F(GamePanelTest, HelpModeHasOnlyTheCloseButton) {
  GamePanel* help = MakePanel(kHelpPanel);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->soundSwitch(), nullptr);
  EXPECT_EQ(help->okButton(), nullptr);
  EXPECT_EQ(help->GetChildCount(), 2);
  help->Show(1, 1);
  ClickOn(help->closeButton());
  EXPECT_FALSE(help->IsVisible());
}

TEST_F(GamePanelTest, DraggingStaysInsideTheGameWindow) {
  GamePanel* panel = MakePanel(kSettingsPanel);
  ASSERT_NE(panel, nullptr);
  panel->Show(0, 0);
  std::printf("picture: %s\n", SavePicture("settings-panel").c_str());
  struct Case {
    POINT to;
    POINT expected;
  };
  // Grabbed 10 pixels into its title band; the window is 600 x 400, the panel 220 x 140.
  const Case cases[] = {{{-300, -300}, {0, 0}}, {{900, 900}, {380, 260}}, {{250, 150}, {240, 140}}};
  // The panel follows the mouse less the grab offset of 10, then is held to 0..380 across and
  // 0..260 down. 900 would give 890 and ends at 380; 250 gives 240. Each case starts where the
  // last one left the panel, so the third also shows that it comes back out of the corner.
  for (const Case& c : cases) {
    const POINT grab = {panel->GetX() + 10, panel->GetY() + 10};
    SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(grab.x, grab.y));
    SendMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
    // MAKELPARAM keeps 16 bits of each coordinate. -300 travels as 0xFED4 and has to be read as
    // signed to come out negative.
    SendMessageA(window_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.to.x, c.to.y));
    Frames(1);
    SendMessageA(window_, WM_LBUTTONUP, 0, MAKELPARAM(c.to.x, c.to.y));
    Frames(1);
    EXPECT_EQ(panel->GetX(), c.expected.x) << c.to.x;
    EXPECT_EQ(panel->GetY(), c.expected.y) << c.to.y;
  }
}

}  // namespace
}  // namespace tilematch::client::test
