// The turn clock, the number sprite and the end panel with its "ad" window
// and web shell, in a headless window.
#include "frame/framework/web_view_registry.h"
#include "guandan/table/status_controls.h"
#include "platform/com/objbase.h"
#include "platform/page/browser.h"
#include "platform/user/winuser.h"
#include "table_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guandan {
namespace {

class StatusControls : public test::TableWindow {};

TEST_F(StatusControls, TheClockShowsTwoDigitsWhileVisible) {
  auto* clock = Add<TurnClock>(10, 10);
  EXPECT_EQ(clock->GetSize().cx, test::kClockWidth);
  EXPECT_STREQ(clock->Tens()->GetName(), "数字左");
  // The digits' centres lie 6 to either side of the clock's middle. A position is a left edge, so
  // half a digit's width is taken off.
  EXPECT_EQ(clock->Tens()->GetPosition().x, test::kClockWidth / 2 - 6 - test::kDigitWidth / 2);
  EXPECT_EQ(clock->Units()->GetPosition().x, test::kClockWidth / 2 + 6 - test::kDigitWidth / 2);
  struct Case {
    int32_t seconds;
    bool hidden;
    int32_t tens, units;  // expected afterwards
  };
  // The rows share one clock and depend on their order. 125 keeps only its last two digits, 25,
  // and 7 keeps its leading zero. A negative time, or one set while the clock is hidden, is
  // ignored, so 0 and 7 stay until 30 arrives.
  const Case cases[] = {
      {125, false, 2, 5}, {7, false, 0, 7}, {-3, false, 0, 7}, {58, true, 0, 7}, {30, false, 3, 0},
  };
  for (const Case& c : cases) {
    clock->Show(c.hidden ? FALSE : TRUE);
    clock->SetTime(c.seconds);
    EXPECT_EQ(clock->Tens()->GetFrameIndex(), c.tens) << c.seconds;
    EXPECT_EQ(clock->Units()->GetFrameIndex(), c.units) << c.seconds;
  }
  clock->SetView(2);
  EXPECT_EQ(clock->GetView(), 2);
}

TEST_F(StatusControls, NumberSpritesDropLeadingZerosAndOverlap) {
  auto* number = new NumberSprite;
  number->SetAnimation("MainGame.AniCardNumber_New");
  ASSERT_TRUE(number->Create("牌数", 1, 1, &notes_, 0));
  ASSERT_TRUE(kernel_->AddChild(number, 0, 0));
  constexpr int32_t D = test::kDigitWidth;
  struct Case {
    int32_t value;
    std::vector<int> shown;  // digit frames, most significant first
    int32_t width;
  };
  // Only the last three digits count, so 1005 becomes 005 and shows a single 5. Zeros inside or at
  // the end stay, as in 306 and 40, and 0 itself keeps one digit. Neighbours overlap by 2, so
  // three digits are 3 * D - 4 wide.
  const Case cases[] = {
      {0, {0}, D}, {27, {2, 7}, 2 * D - 2}, {1005, {5}, D}, {306, {3, 0, 6}, 3 * D - 4}, {40, {4, 0}, 2 * D - 2},
  };
  for (const Case& c : cases) {
    number->SetValue(c.value);
    std::vector<int> shown;
    int32_t x = 0;
    for (int i = 0; i < 3; ++i) {
      engine::GUI* digit = number->Digit(i);
      // x advances only for visible digits. The first one shown must therefore sit at 0, with no
      // gap left for dropped leading zeros.
      if (!digit->IsVisible()) continue;
      shown.push_back(digit->GetFrameIndex());
      EXPECT_EQ(digit->GetPosition().x, x) << c.value;
      x += D - 2;
    }
    EXPECT_EQ(shown, c.shown) << c.value;
    EXPECT_EQ(number->GetSize().cx, c.width) << c.value;
    EXPECT_EQ(number->GetSize().cy, test::kDigitHeight);
  }
}

// Reaches the browser behind the banner window through the registered shell, or gives null if a
// link is missing. The browser reference from QueryBrowser is released here, so the caller holds
// none and should use the engine only while the panel exists.
platform::com::BrowserEngine* EngineOfBanner(HWND window) {
  TLN::IWebShell* shell = frame::WebViewRegistry::Find(window);
  IWebBrowser2* browser = nullptr;
  if (!shell || shell->QueryBrowser(&browser) != 0 || !browser) return nullptr;
  platform::com::BrowserEngine* engine = platform::com::EngineOf(browser);
  browser->Release();
  return engine;
}

class EndPanels : public test::TableWindow {
 protected:
  void SetUp() override {
    TableWindow::SetUp();
    // OLE has to be up before a test adds an EndPanel, whose banner hosts a browser object.
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
  }
  void TearDown() override {
    // The window goes first, so that COM objects held by its panels are released while OLE is
    // still initialised.
    TableWindow::TearDown();
    OleUninitialize();
  }
  // The window's own visible style (the test's window itself is not shown
  // before its steps run).
  static bool Shown(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }
  // The rectangle is in screen coordinates, so callers subtract the main window's corner before
  // comparing with panel positions.
  static RECT WindowPlace(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }
};

TEST_F(EndPanels, ShowResultFillsTheRowsAndTheBannerFollowsThePanel) {
  auto* panel = Add<EndPanel>(50, 20);
  ASSERT_NE(panel->BannerWindow(), 0u);
  panel->Show(FALSE);
  EXPECT_FALSE(Shown(panel->BannerWindow()));
  const char* names[4] = {"东家", "南家", "西家", "北家"};
  const int64_t scores[4] = {-40, 40, -40, 40};
  // Five thousand million does not fit in 32 bits, so a total narrowed on its way to the text
  // would show up here.
  const int64_t totals[4] = {-5000000000LL, 5000000000LL, 0, 12};
  const uint8_t marks[4] = {1, 0, 2, 1};
  panel->ShowResult(names, scores, totals, scores[0] >= 0, marks);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_EQ(panel->Back()->GetFrameIndex(), 1) << "the own score is negative";
  EXPECT_TRUE(Shown(panel->BannerWindow()));
  const int32_t xs[3] = {110, 240, 340};
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(panel->RowText(i, c)->GetPosition().x, xs[c]);
      EXPECT_EQ(panel->RowText(i, c)->GetPosition().y, 258 + 33 * i);
    }
  EXPECT_STREQ(panel->RowText(0, 0)->GetText(), "东家");
  EXPECT_STREQ(panel->RowText(0, 1)->GetText(), "-40");
  EXPECT_STREQ(panel->RowText(0, 2)->GetText(), "-5000000000") << "printed whole";
  EXPECT_STREQ(panel->RowText(1, 2)->GetText(), "5000000000");
  // Only a mark of exactly 1 shows the picture; 0 and 2 both hide it.
  const bool shown[4] = {true, false, false, true};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->TaskMark(i)->IsVisible() != 0, shown[i]) << i;
  // The mark picture is 20 wide, so its right edge is at 90, 20 short of the name column at 110.
  EXPECT_EQ(panel->TaskMark(0)->GetPosition().x, 90 - 20);

  // The window sits at the panel + (18, 88), 467 x 114, and follows it.
  RECT client{};
  GetWindowRect(window_, &client);
  RECT ad = WindowPlace(panel->BannerWindow());
  EXPECT_EQ(ad.left - client.left, 50 + 18);
  EXPECT_EQ(ad.top - client.top, 20 + 88);
  EXPECT_EQ(ad.right - ad.left, 467);
  EXPECT_EQ(ad.bottom - ad.top, 114);
  panel->SetPosition(80, 30);
  ad = WindowPlace(panel->BannerWindow());
  EXPECT_EQ(ad.left - client.left, 80 + 18);
  EXPECT_EQ(ad.top - client.top, 30 + 88);
  // A dialog over the panel hides the window; it comes back with the
  // panel still shown, and moved meanwhile it keeps its place.
  panel->CoverBanner(true);
  EXPECT_FALSE(Shown(panel->BannerWindow()));
  panel->SetPosition(50, 20);
  EXPECT_FALSE(Shown(panel->BannerWindow()));
  panel->CoverBanner(false);
  EXPECT_TRUE(Shown(panel->BannerWindow()));
  EXPECT_EQ(WindowPlace(panel->BannerWindow()).left - client.left, 50 + 18);
  panel->SetPosition(80, 30);

  platform::com::BrowserEngine* engine = EngineOfBanner(panel->BannerWindow());
  ASSERT_NE(engine, nullptr);
  panel->NavigateBanner("https://ads.example/banner?t=1");
  ASSERT_FALSE(engine->Record().navigations.empty());
  EXPECT_EQ(engine->Record().navigations.back().url, "https://ads.example/banner?t=1");
  // The count is taken after the accepted address, so any refused one that reached the browser
  // would raise it. Other schemes, an empty string and null must all be dropped.
  const size_t loaded = engine->Record().navigations.size();
  for (const char* refused : {"file:///etc/passwd", "app:close", "", "javascript:alert(1)"}) panel->NavigateBanner(refused);
  panel->NavigateBanner(nullptr);
  EXPECT_EQ(engine->Record().navigations.size(), loaded) << "only web pages";
  // The last rectangle given to the browser matches the banner window's 467 x 114, so the page
  // fills it.
  EXPECT_TRUE(engine->Record().moves.back().right == 467 && engine->Record().moves.back().bottom == 114);

  ASSERT_TRUE(RunSteps(ClickOn(panel->CloseButton())));
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(Shown(panel->BannerWindow()));
  // The size is asserted before the element is read. Closing sends one answer with both parameters
  // 0.
  ASSERT_EQ(notes_.NotesOf(kNotifyDialogAnswer).size(), 1u);
  EXPECT_EQ(notes_.NotesOf(kNotifyDialogAnswer)[0].wparam, 0u);
  EXPECT_EQ(notes_.NotesOf(kNotifyDialogAnswer)[0].lparam, 0);
  // The won deal shows frame 0.
  panel->ShowResult(names, scores, totals, true, marks);
  // scores[0] is still -40 here, so the background follows the flag passed in and is not worked
  // out from the scores.
  EXPECT_EQ(panel->Back()->GetFrameIndex(), 0);
}

}  // namespace
}  // namespace guandan
