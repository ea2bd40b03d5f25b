// The title bar in an engine window: window buttons and the remembered
// maximised state, dragging and double clicks, the message indicator over
// the contacts button, the outlined title and the area logo.
#include "widget_window.h"

#include "engine/image/image_codecs.h"
#include "engine/resource/resource_manager.h"
#include "lobby/TitleBar.h"
#include "lobby_stand_ins.h"
#include "platform/display/display.h"
#include "platform/kernel/env.h"
#include "platform/kernel/profile.h"
#include "platform/user/winuser.h"
#include "test_support.h"

#include <filesystem>
#include <string>

namespace lobby {
namespace {

// Equals the two backgrounds added in SetUp, 20 rows of top and 70 of body, and goes into the
// logo's vertical place in the last test.
constexpr int32_t kBarHeight = 90;
constexpr uint32_t kBody = 0xC0C0C0;

const char* const kButtons = R"(<ToolBar>
  <Button Name="大厅" Animation="Tb.A" Command="20000" ReConfirm="1" Tips="大厅"/>
  <Button Name="商城" Animation="Tb.A" Command="20002" ReConfirm="1" Tips="商城"/>
  <Button Name="好友" Animation="Tb.A" Command="21000" ReConfirm="1" Tips="好友"/>
</ToolBar>)";

// The main frame keeps the bar as wide as the window.
class HostedTitleBar : public TitleBar {
 public:
  // The parent's height is ignored, so the bar stays 90 high. The width has to follow, because the
  // window buttons are placed from the bar's right edge and would stay behind when the window is
  // maximised.
  void OnParentSize(int32_t width, int32_t) override { SetSize(width, kBarHeight); }
};

// The lobby window's class takes double clicks; a class of its own, as the
// first window of a class name decides its style.
class DoubleClickWnd : public engine::BaseWnd {
 public:
  const char* GetClassName() override { return "LobbyTitleBarTest"; }
};

// SetUp only prepares pictures and folders; each test calls Make itself. That leaves room to put a
// Config.ini or a logo in place first, which the bar has to find when it is created.
class TitleBarTest : public widgets::test::WidgetWindow {
 protected:
  engine::BaseWnd& Wnd() override { return doubleClickWnd_; }
  DoubleClickWnd doubleClickWnd_;

  void SetUp() override {
    WidgetWindow::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the rest
    // would run with no window to work on.
    if (IsSkipped()) return;
    using widgets::test::AddAnimation;
    ASSERT_TRUE(AddAnimation("Default.TitleBarTopBack", 800, 20, {0x204060}));
    ASSERT_TRUE(AddAnimation("Default.TitleBarBodyBack", 800, 70, {kBody}));
    // The 20-pixel width of the window buttons is what the positions in the first test are counted
    // from.
    for (const char* style : {"Interface.BtnMinimize", "Interface.BtnMaximize", "Interface.BtnRestore",
                              "Interface.BtnClose", "Tb.A"})
      ASSERT_TRUE(AddAnimation(style, 20, 18, {0x303030, 0x505050, 0x707070, 0x909090}));
    ASSERT_TRUE(AddAnimation("ToolBar.ButtonMore", 12, 18, {0xA0A0A0, 0xB0B0B0, 0xC0C0C0, 0xD0D0D0}));
    ASSERT_TRUE(AddAnimation("ToolBar.Message", 24, 24, {0x00A000, 0x00C000}));
    ASSERT_TRUE(AddAnimation("ToolBar.NumberBack", 14, 14, {0xC00000}));
    std::vector<uint32_t> digits;
    // Eleven frames, 0 to 10, each its own grey: a count of 3 shows frame 3, a count of 25 shows
    // frame 10.
    for (uint32_t i = 0; i <= 10; ++i) digits.push_back(0x101010 * i);
    ASSERT_TRUE(AddAnimation("ToolBar.Number", 10, 10, digits));
    area_ = engine::test::TempFolder("titlebar-area");
    user_ = engine::test::TempFolder("titlebar-user");
    // The folder paths are kept in their backslash form for the platform calls; std::filesystem
    // needs the Linux form of the same folder.
    std::filesystem::create_directories(engine::test::LinuxForm(area_) + "/ToolBar");
    engine::test::WriteBytes(area_ + "\\ToolBar\\ToolBar.xml", kButtons);
    // Both variables are set before any test calls Make, so the bar finds this test's own folders.
    SetEnvironmentVariableA("ZK_ENVAR_DIR_AREA", area_.c_str());
    SetEnvironmentVariableA("ZK_ENVAR_DIR_USER", user_.c_str());
  }
  void TearDown() override {
    // Null when the test was skipped or never got as far as making the bar. Otherwise the bar is
    // detached and deleted while the shell still exists, so the shell keeps no pointer to it.
    if (bar_ != nullptr) {
      bar_->RemoveFromParent(FALSE);
      delete bar_;
    }
    WidgetWindow::TearDown();
  }
  // The window comes first, as the bar is added to its shell. A remembered "1" in Config.ini has
  // the window maximised by the time this returns.
  void Make(int32_t width = 800) {
    Open(width, 200, engine::kShellPopup | engine::kShellDoubleClicks);
    bar_ = new HostedTitleBar;
    ASSERT_TRUE(bar_->Create("标题栏", width, kBarHeight, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(bar_, 0, 0));
    Frames();
  }
  // Reads the file rather than the bar. A missing key gives an empty string, so a result of "0"
  // proves that the state was written and not merely left unset.
  std::string Screen() {
    char value[8] = {};
    GetPrivateProfileStringA("DISPLAY", "SCREEN", "", value, sizeof value, (user_ + "\\Config.ini").c_str());
    return value;
  }
  void ClickOn(engine::GUI* element) {
    GetWindowRect(window_, &rect_);  // the window moves when it is maximised or restored
    ClickAt(element->GetScreenX() + 3, element->GetScreenY() + 3);
  }

  std::string area_;
  std::string user_;
  HostedTitleBar* bar_ = nullptr;
};

TEST_F(TitleBarTest, WindowButtonsFollowAndRememberTheMaximisedState) {
  Make();
  // Counted from the right edge: a margin of 7, then buttons of 20 side by side. At a width of 800
  // close is at 773, maximise at 753 and minimise at 733.
  EXPECT_EQ(bar_->closeButton()->GetX(), 800 - 20 - 7);
  EXPECT_EQ(bar_->maximiseButton()->GetX(), 800 - 20 - 7 - 20);
  EXPECT_EQ(bar_->minimiseButton()->GetX(), 800 - 20 - 7 - 40);
  EXPECT_EQ(bar_->closeButton()->GetY(), 3);
  EXPECT_TRUE(bar_->maximiseButton()->IsVisible());
  EXPECT_FALSE(bar_->restoreButton()->IsVisible());
  EXPECT_EQ(Screen(), "0");

  ClickOn(bar_->maximiseButton());
  // Waits for the window's state and for the bar's answer to it. The result is not used here; the
  // two assertions below tell which half did not come.
  Pump([&] { return IsZoomed(window_) && bar_->restoreButton()->IsVisible(); });
  ASSERT_TRUE(IsZoomed(window_));
  ASSERT_TRUE(bar_->restoreButton()->IsVisible()) << bar_->GetWidth();
  EXPECT_FALSE(bar_->maximiseButton()->IsVisible());
  EXPECT_EQ(bar_->restoreButton()->GetX(), bar_->GetWidth() - 20 - 7 - 20) << "in the maximise button's place";
  EXPECT_EQ(Screen(), "1");

  // A maximised window does not move by its title bar.
  RECT before{};
  GetWindowRect(window_, &before);
  // The mouse positions are counted from this rectangle, so it must hold the maximised window's
  // place before the drag.
  rect_ = before;
  MouseTo(300, 10);
  LeftButton(true);
  MouseTo(350, 40);
  LeftButton(false);
  RECT after{};
  GetWindowRect(window_, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);

  // A double click on the bar restores a maximised window (pressing the
  // bar of a normal window starts the system's move loop instead).
  GetWindowRect(window_, &rect_);
  ClickAt(300, 10);
  ClickAt(300, 10);
  ASSERT_TRUE(Pump([&] { return !IsZoomed(window_) && bar_->maximiseButton()->IsVisible(); }));
  EXPECT_FALSE(bar_->restoreButton()->IsVisible());
  EXPECT_EQ(Screen(), "0");

  // Maximises again so that the restore button is tried as well; the first way back was the double
  // click.
  ClickOn(bar_->maximiseButton());
  ASSERT_TRUE(Pump([&] { return IsZoomed(window_) != 0; }));
  ClickOn(bar_->restoreButton());
  ASSERT_TRUE(Pump([&] { return !IsZoomed(window_) && bar_->maximiseButton()->IsVisible(); }));
  EXPECT_EQ(Screen(), "0");
}

TEST_F(TitleBarTest, ARememberedMaximisedStateOpensMaximised) {
  // Must come before Make: the state is taken up when the bar opens.
  WritePrivateProfileStringA("DISPLAY", "SCREEN", "1", (user_ + "\\Config.ini").c_str());
  Make();
  EXPECT_TRUE(IsZoomed(window_));
}

TEST_F(TitleBarTest, TheIndicatorSitsOnTheVisibleContactsButtonWithItsCount) {
  Make();
  ASSERT_NE(bar_->toolbar(), nullptr);
  MessageIndicator* indicator = bar_->indicator();
  const struct {
    int32_t count;
    bool shown;
    int32_t frame;
  } cases[] = {{0, false, 0}, {3, true, 3}, {25, true, 10}};
  // No messages hide the indicator. Frame 10 stands for 25, so larger counts do not need frames of
  // their own.
  for (const auto& c : cases) {
    bar_->SetMessageCount(c.count);
    EXPECT_EQ(indicator->IsVisible() != 0, c.shown) << c.count;
    EXPECT_EQ(indicator->number()->GetFrameIndex(), c.frame) << c.count;
  }
  engine::uiButton* contacts = bar_->FindToolbarButton(TitleBar::kContactsCommand);
  ASSERT_NE(contacts, nullptr);
  // The indicator's centre lies 12 pixels right of the button's. Halves are kept as fractions, and
  // one pixel is allowed for rounding.
  EXPECT_NEAR(indicator->GetScreenX() + indicator->GetWidth() / 2.0,
              contacts->GetScreenX() + contacts->GetWidth() / 2.0 + 12, 1.0);

  // Too narrow for the contacts button: it goes into the menu, the
  // indicator hides though messages wait.
  bar_->SetSize(340, kBarHeight);
  EXPECT_FALSE(contacts->IsVisible());
  EXPECT_FALSE(indicator->IsVisible());
  // A new count must not bring the indicator back while its button is in the menu.
  bar_->SetMessageCount(5);
  EXPECT_FALSE(indicator->IsVisible());
  // No count is set after widening, so the indicator returns with the 5 it was given while hidden.
  bar_->SetSize(800, kBarHeight);
  EXPECT_TRUE(indicator->IsVisible());
  // Nothing below checks the title; it is there for the saved picture.
  bar_->SetTitle("游戏大厅 标题");
  Frames(3);
  EXPECT_TRUE(platform::display::SaveWindowPng(window_, LOBBY_TEST_PICTURES "/title_bar.png"));
}

TEST_F(TitleBarTest, AnOutlineOfPureBlackIsNotDrawnAndTheLogoTakesTheAreaAnimation) {
  Make();
  EXPECT_EQ(bar_->logo()->GetWidth(), 1) << "no logo animation in the area";
  EXPECT_EQ(bar_->logo()->GetHeight(), 1);
  OutlineLabel* title = bar_->titleLabel();
  title->SetText("WWWW");
  // Counts exact matches in the title's area, x 15 to 79 and y 1 to 26. The frames drawn first let
  // a change of text or colours reach the window.
  auto count = [&](uint32_t colour) {
    Frames(3);
    int found = 0;
    for (int y = 1; y < 27; ++y)
      for (int x = 15; x < 80; ++x) found += Pixel(x, y) == colour ? 1 : 0;
    return found;
  };
  // Text colour first, outline second, both with alpha on top: 0xFF0000FF is the blue that Pixel
  // gives as 0x0000FF.
  title->SetColours(0xFFFF0000u, 0xFF0000FFu);
  EXPECT_GT(count(0x0000FF), 0) << "the outline";
  EXPECT_GT(count(0xFF0000), 0);
  title->SetColours(0xFFFF0000u, 0xFF000000u);
  // The backgrounds are 0x204060 and 0xC0C0C0, so a black pixel here could only come from the
  // outline.
  EXPECT_EQ(count(0x000000), 0) << "black is the transparent colour";
  EXPECT_GT(count(0xFF0000), 0);
}

TEST_F(TitleBarTest, TheAreaLogoSizesTheLogo) {
  std::filesystem::create_directories(engine::test::LinuxForm(area_) + "/LOGO");
  std::vector<uint32_t> pixels(60 * 30, 0xFF00FF00u);
  FILE* png = std::fopen((engine::test::LinuxForm(area_) + "/LOGO/LOGO_LobbyTopAd.png").c_str(), "wb");
  ASSERT_NE(png, nullptr);
  ASSERT_TRUE(engine::WritePngFile(png, pixels.data(), 60, 60, 30, true));
  // Closed before Make, so that the buffered picture is completely on disk when the bar loads it.
  std::fclose(png);
  engine::test::WriteBytes(area_ + "\\LOGO\\LOGO_LobbyTopAd.xml",
                           "<animation><aniframe texture=\"LOGO_LobbyTopAd\" rectangle=\"0,0,60,30\"/></animation>");
  Make();
  EXPECT_EQ(bar_->logo()->GetWidth(), 60);
  EXPECT_EQ(bar_->logo()->GetHeight(), 30);
  EXPECT_EQ(bar_->logo()->GetX(), 1);
  // Centred in the 70 rows under the top strip: (90 - 30 - 20) / 2 + 20 = 40, which leaves 20 rows
  // above and 20 below the logo.
  EXPECT_EQ(bar_->logo()->GetY(), (kBarHeight - 30 - 20) / 2 + 20);
  EXPECT_EQ(bar_->topAd()->GetX(), bar_->logo()->GetRight());
}

}  // namespace
}  // namespace lobby
