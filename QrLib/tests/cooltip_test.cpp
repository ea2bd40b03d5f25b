/*
 * Runs a tooltip window against a frozen clock and an injected cursor, and checks when it appears,
 * where it lands and what takes it away. The fixture makes an owner window, puts it in front as
 * the application's main window and parks the cursor over it at (300, 200). Each test then creates
 * a tip on that owner, activates it for an item's address and moves time on in ticks. The derived
 * tip fixes the content size, so window rectangles can be stated exactly, and counts the
 * callbacks.
 */
#include "skin_support.h"

#include "QrLib/Controls/QrCoolTip.h"
#include "platform/display/layered.h"

#include <memory>

namespace {

using QrLib::QrCoolTip;
using skin_test::FrozenClock;
using skin_test::Pump;

// A tip with 100 x 40 content that counts its shows and hides.
class SizedTip : public QrCoolTip {
 public:
  // Measures before agreeing to show, so the size is known when the window is placed. The count
  // lets a test prove that a disabled tip never got this far.
  BOOL Prepare() override {
    ++prepares;
    RecalcSize();
    return TRUE;
  }
  void CalcSize(CDC*) override {
    content_width = 100;
    content_height = 40;
  }
  void OnShow() override { ++shows; }
  void OnHide() override { ++hides; }
  int prepares = 0, shows = 0, hides = 0;
};

class CoolTips : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { skin_test::StartDesktop(); }
  void SetUp() override {
    ASSERT_TRUE(host_.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 50, 40, 900, 650, 0, 0));
    app_ = AfxGetApp();
    // An application object that already exists is borrowed; otherwise the fixture owns one, which
    // has to last until TearDown has used app_.
    if (!app_) {
      own_app_ = std::make_unique<CWinApp>();
      app_ = own_app_.get();
    }
    app_->m_pMainWnd = &host_;
    host_.SetForegroundWindow();
    MoveCursor(300, 200);
  }
  void TearDown() override {
    // Cleared before the window goes, since a borrowed application object outlives this fixture
    // and would keep a pointer to its window.
    app_->m_pMainWnd = nullptr;
    host_.DestroyWindow();
    Pump();
  }
  static void MoveCursor(int x, int y) {
    platform::user::InjectMouseMove(x, y);
    Pump();
  }
  static CRect RectOf(const CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r;
  }
  CWnd host_;
  CWinApp* app_ = nullptr;
  std::unique_ptr<CWinApp> own_app_;
  FrozenClock clock_;
  // The tests use just the addresses: two distinct objects stand for two items.
  int item1_ = 1, item2_ = 2;
};

TEST_F(CoolTips, PopsUpAtTheFirstTickAfterTheDelayBelowTheCursor) {
  SizedTip tip;
  ASSERT_TRUE(tip.Create(&host_, nullptr));
  struct Case {
    DWORD delay;
    int ticks;  // 100 ms ticks before it shows
  } cases[] = {{300, 3}, {250, 3}, {301, 4}, {0, 0}};
  // A delay is checked on ticks, so it rounds up to the next 100 ms: 250 is not due at 200 and
  // shows at 300, and 301 waits until 400. A delay of 0 shows inside Activate, before any tick.
  for (auto& c : cases) {
    tip.delay = c.delay;
    tip.Activate(&item1_, 0);
    int ticks = 0;
    while (!tip.IsVisible() && ticks < 10) {
      clock_.Tick(100);
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks) << "delay " << c.delay;
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(RectOf(tip), CRect(300, 224, 412, 276)) << "content 100 x 40 plus the margins, 24 below";
    EXPECT_EQ(tip.Item(), &item1_);
    tip.Hide();
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_FALSE(tip.TimerRunning());
  }
  // The layered style is present only while a tip with a lowered alpha is showing; Hide takes it
  // off again.
  EXPECT_FALSE(tip.GetExStyle() & WS_EX_LAYERED);
  tip.alpha = 200;
  tip.delay = 0;
  tip.Activate(&item1_, 0);
  ASSERT_TRUE(tip.IsVisible());
  EXPECT_TRUE(tip.GetExStyle() & WS_EX_LAYERED);
  BYTE alpha = 0;
  GetLayeredWindowAttributes(tip, nullptr, &alpha, nullptr);
  EXPECT_EQ(alpha, 200);
  tip.Hide();
  EXPECT_FALSE(tip.GetExStyle() & WS_EX_LAYERED);
}

TEST_F(CoolTips, FlipsToTheOtherSideNearTheWorkAreaEdges) {
  SizedTip tip;
  ASSERT_TRUE(tip.Create(&host_, nullptr));
  tip.delay = 0;
  tip.x_offset = 8;
  MoveCursor(930, 300);  // 938 + 112 passes the right edge at 1024
  tip.Activate(&item1_, 0);
  // The flip subtracts the content width of 100, not the window's 112: 930 - 8 - 100 = 822, so the
  // right edge is at 934. The vertical flip likewise uses the content height: 680 - 40 - 24 = 616.
  EXPECT_EQ(RectOf(tip), CRect(930 - 8 - 100, 324, 930 - 8 - 100 + 112, 376));
  tip.Hide();
  MoveCursor(400, 680);  // 704 + 52 passes the work area's bottom at 728
  tip.Activate(&item1_, 0);
  EXPECT_EQ(RectOf(tip), CRect(408, 680 - 40 - 24, 520, 680 - 40 - 24 + 52));
}

TEST_F(CoolTips, AMovedCursorSuppressesThePopupUnlessACompanionIsSet) {
  SizedTip tip;
  ASSERT_TRUE(tip.Create(&host_, nullptr));
  tip.Activate(&item1_, 0);
  MoveCursor(305, 200);
  clock_.Tick(300);
  EXPECT_FALSE(tip.IsVisible());
  EXPECT_EQ(tip.Deadline(), 0u) << "the chance is used up";
  // Returning to the starting point does not revive the popup; a new Activate is needed.
  MoveCursor(300, 200);
  clock_.Tick(300);
  EXPECT_FALSE(tip.IsVisible());

  // Each activation while pending starts the delay again.
  tip.Activate(&item1_, 0);
  // The second activation comes at 200 ms, so 400 ms after the first one just 200 have counted,
  // and the tip appears 100 later.
  clock_.Tick(200);
  tip.Activate(&item1_, 0);
  clock_.Tick(200);
  EXPECT_FALSE(tip.IsVisible());
  clock_.Tick(100);
  EXPECT_TRUE(tip.IsVisible());
  tip.Hide();

  tip.Activate(&item2_, host_.m_hWnd);
  MoveCursor(320, 210);
  clock_.Tick(300);
  ASSERT_TRUE(tip.IsVisible()) << "a companion window lets it show";
  EXPECT_EQ(RectOf(tip).TopLeft(), CPoint(320, 234)) << "at the cursor of the moment";
}

TEST_F(CoolTips, SameItemKeepsTheTipAndAnotherReplacesItAtOnce) {
  SizedTip tip;
  ASSERT_TRUE(tip.Create(&host_, nullptr));
  tip.Activate(&item1_, 0);
  clock_.Tick(300);
  ASSERT_TRUE(tip.IsVisible());
  tip.Activate(&item1_, 0);
  clock_.Tick(100);
  EXPECT_EQ(tip.hides, 0);
  EXPECT_EQ(tip.shows, 1);
  MoveCursor(310, 205);
  // No tick follows: with a tip already up, another item skips the delay, and the swap counts as
  // one hide and one more show.
  tip.Activate(&item2_, 0);
  EXPECT_EQ(tip.hides, 1);
  EXPECT_EQ(tip.shows, 2);
  EXPECT_TRUE(tip.IsVisible());
  EXPECT_EQ(tip.Item(), &item2_);
  EXPECT_EQ(RectOf(tip).TopLeft(), CPoint(310, 229));
}

TEST_F(CoolTips, APlainTipNeverShowsAndAClearedFlagStopsActivation) {
  QrCoolTip plain;
  ASSERT_TRUE(plain.Create(&host_, nullptr));
  plain.Activate(&item1_, 0);
  clock_.Tick(500);
  EXPECT_FALSE(plain.IsVisible());
  EXPECT_FALSE(plain.IsWindowVisible());

  BYTE enabled = 0;
  SizedTip tip;
  // The tip keeps the pointer and reads the flag on activation, so setting the byte later is
  // enough. The flag is declared first and therefore outlives the tip.
  ASSERT_TRUE(tip.Create(&host_, &enabled));
  tip.Activate(&item1_, 0);
  clock_.Tick(500);
  EXPECT_EQ(tip.prepares, 0);
  enabled = 1;
  tip.Activate(&item1_, 0);
  clock_.Tick(300);
  EXPECT_TRUE(tip.IsVisible());
  tip.Activate(nullptr, 0);
  EXPECT_EQ(tip.Item(), &item1_) << "a null item does nothing";
}

TEST_F(CoolTips, HidesWhenAnotherWindowComesToFrontOrTheMouseLeaves) {
  SizedTip tip;
  ASSERT_TRUE(tip.Create(&host_, nullptr));
  tip.delay = 0;
  tip.Activate(&item1_, 0);
  ASSERT_TRUE(tip.IsVisible());
  // Placed outside the owner's rectangle (50, 40)-(950, 690) while the cursor stays over the
  // owner, so the change of foreground window is the sole cause of the hide.
  HWND other = skin_test::MakeRecorder("QrTestOther", WS_POPUP | WS_VISIBLE, 960, 700, 40, 20);
  SetForegroundWindow(other);
  clock_.Tick(100);
  EXPECT_FALSE(tip.IsVisible()) << "another application in front";
  EXPECT_EQ(tip.hides, 1);
  DestroyWindow(other);

  host_.SetForegroundWindow();
  tip.Activate(&item1_, 0);
  ASSERT_TRUE(tip.IsVisible());
  MoveCursor(20, 20);  // off the owner
  clock_.Tick(100);
  EXPECT_FALSE(tip.IsVisible());
  EXPECT_FALSE(tip.TimerRunning());
}

}  // namespace
