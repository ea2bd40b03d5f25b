/*
 * Exercises three controls in real windows: a notice box, an image button and a scrolling strip.
 * Tests create a parent that records its messages, put a control on it, and then check rectangles,
 * pixels read from the parent and the messages that arrived. Skin images and message records are
 * shared by the whole process, so the fixture clears them around each test. The timer tests freeze
 * the clock, while the button test waits in real time for its hover.
 */
#include "skin_support.h"

#include "QrLib/Controls/QrMsgWndPlacement.h"
#include "QrLib/Controls/QrScrollText.h"
#include "QrLib/Controls/QrSkinButton.h"

namespace {

using QrLib::QrMsgWnd;
using skin_test::Pump;
using skin_test::Records;
using skin_test::TempFolder;

class KitControls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { skin_test::StartDesktop(); }
  void SetUp() override {
    Records().clear();
    QrLib::SkinImageManager::Instance().Clear();
  }
  void TearDown() override {
    // The parents are plain handles without an owning object, so they are destroyed here; the
    // check skips one that is already gone.
    for (HWND h : windows_) {
      if (IsWindow(h)) DestroyWindow(h);
    }
    Pump();
    QrLib::SkinImageManager::Instance().Clear();
  }
  HWND Parent(int w = 600, int h = 400) {
    // The parent's corner at (20, 20) is the 20 that later tests add or subtract when converting
    // between screen and parent coordinates.
    HWND h_ = skin_test::MakeRecorder("QrTestParent", WS_POPUP | WS_VISIBLE, 20, 20, w, h);
    SetForegroundWindow(h_);
    windows_.push_back(h_);
    return h_;
  }
  std::vector<HWND> windows_;
  TempFolder dir{"controls"};
};

TEST_F(KitControls, NoticeSizeFollowsItsLongestLine) {
  HWND parent = Parent();
  QrMsgWnd notice;
  ASSERT_TRUE(notice.Create(parent));
  char cls[32];
  GetClassNameA(notice, cls, sizeof(cls));
  EXPECT_STREQ(cls, "QrMsgWnd");
  ASSERT_NE(notice.CloseButton().m_hWnd, 0u) << "made on WM_CREATE";
  // The expected sizes fit 6 pixels a byte and 12 a line, plus the extra. Thirty bytes give 30 * 6
  // + 80 = 260; for two lines the longer one counts, 25 * 6 + 80 = 230, with a height of 2 * 12 +
  // 80 = 104. Short texts take the given short width, but never less than 200, and an empty text
  // is still one line high.
  struct Case {
    std::string text;
    int short_width, extra;
    int width, height;
  } cases[] = {
      {std::string(10, 'a'), 200, 80, 200, 92},
      {std::string(30, 'a'), 200, 80, 260, 92},
      {std::string(5, 'a') + "\n" + std::string(25, 'b'), 200, 80, 230, 104},
      {"正在游戏中", 150, 40, 200, 52},  // 10 bytes: the short width, raised to 200
      {std::string(19, 'a'), 240, 0, 240, 12},
      {"", 200, 80, 200, 92},
  };
  for (auto& c : cases) {
    notice.SetMessage(c.text, TRUE, c.short_width, c.extra);
    CRect r;
    notice.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), c.width) << c.text;
    EXPECT_EQ(r.Height(), c.height) << c.text;
    EXPECT_EQ(notice.Message(), c.text);
  }
}

TEST_F(KitControls, NoticeCentresOnAnEngineElement) {
  HWND parent = Parent(800, 600);
  QrMsgWnd notice;
  ASSERT_TRUE(notice.Create(parent));
  notice.SetMessage(std::string(10, 'a'), TRUE, 200, 80);  // 200 x 92
  engine::GUI root, element;
  ASSERT_TRUE(root.Create("root", 800, 600, nullptr, 0));
  ASSERT_TRUE(element.Create("table", 400, 300, nullptr, 0));
  ASSERT_TRUE(root.AddChild(&element, 100, 50));
  // The element's centre is (100 + 200, 50 + 150) = (300, 200). Taking off half of the 200 x 92
  // notice gives (200, 154) in the parent.
  notice.PlaceAtElement(&element);
  CRect r;
  notice.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(20 + 200, 20 + 154, 20 + 400, 20 + 246)) << "(200, 154) in the parent at (20, 20)";
  // Detached while both objects are alive: the element is destroyed before the root, which would
  // otherwise be left with a dangling child.
  root.RemoveChild(&element, FALSE);

  notice.PlaceAtElement(nullptr);
  notice.GetWindowRect(&r);
  EXPECT_EQ(r.TopLeft(), CPoint(220, 174)) << "null leaves it";
  notice.CentreOn(0, 0, 101, 51);
  notice.GetWindowRect(&r);
  // 101 / 2 gives 50 and 51 / 2 gives 25, so the corner is (-30, -1): the notice is not pushed
  // back onto the screen.
  EXPECT_EQ(r.TopLeft(), CPoint(20 + 50 - 100, 20 + 25 - 46)) << "halves truncated";
}

TEST_F(KitControls, NoticeDotsRunOnTheTimerUnlessSteady) {
  skin_test::FrozenClock clock;
  HWND parent = Parent();
  QrMsgWnd notice;
  ASSERT_TRUE(notice.Create(parent));
  // Hidden first, so the visibility check proves that SetMessage itself shows the notice.
  notice.ShowWindow(SW_HIDE);
  notice.SetMessage("请稍候", FALSE, 200, 80);
  EXPECT_TRUE(notice.IsWindowVisible());
  EXPECT_FALSE(notice.CloseButton().IsWindowVisible());
  // The first value is read before any time passes. Each 500 ms adds a dot, up to five, and the
  // sixth step starts again from none.
  std::vector<std::string> seen{notice.Dots()};
  for (int i = 0; i < 7; ++i) {
    clock.Tick(500);
    seen.push_back(notice.Dots());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", ".", "..", "...", "....", ".....", "", "."}));

  notice.SetMessage("好了", TRUE, 200, 80);
  EXPECT_EQ(notice.Dots(), "");
  EXPECT_TRUE(notice.CloseButton().IsWindowVisible());
  // Long enough for three steps if a timer were still running.
  clock.Tick(1500);
  EXPECT_EQ(notice.Dots(), "") << "a steady notice has no timer";
}

TEST_F(KitControls, NoticeCloseButtonHidesAndTellsTheParent) {
  skin_test::RegisterCells(dir, "MsgWnd",
                           {{"OkBtnNormal", 0x2040C0, 30, 16}, {"OkBtnHover", 0x20C040, 30, 16},
                            {"OkBtnPress", 0xC02040, 30, 16}, {"OkBtnDisabe", 0x808080, 30, 16},
                            {"DlgBGL", 0x102030, 4, 8}, {"DlgBGM", 0x405060, 4, 8}, {"DlgBGR", 0x708090, 4, 8}});
  HWND parent = Parent();
  QrMsgWnd notice;
  ASSERT_TRUE(notice.Create(parent));
  notice.SetMessage("正在游戏中", TRUE, 200, 80);
  CRect button;
  notice.CloseButton().GetWindowRect(&button);
  CRect box;
  notice.GetWindowRect(&box);
  EXPECT_EQ(button.Width(), 30) << "sized to its normal image";
  EXPECT_EQ(button.right, box.right - 5);
  EXPECT_EQ(button.top, box.top);
  EXPECT_EQ(notice.CloseButton().GetButtonStyle() & 0x0F, static_cast<UINT>(BS_OWNERDRAW));

  // The strip: left, middle and right images over the whole height.
  POINT origin{box.left - 20, box.top - 20};  // the parent sits at (20, 20)
  // The samples fall in the left image (x = 1), the middle (x = 100) and the last 4 of the 200
  // pixels (x = 198). They lie 50 or more pixels down although the images are 8 high, so the
  // images must have been extended downwards.
  EXPECT_EQ(skin_test::PixelOf(parent, origin.x + 1, origin.y + 50), skin_test::Stored(0x102030));
  EXPECT_EQ(skin_test::PixelOf(parent, origin.x + 100, origin.y + 80), skin_test::Stored(0x405060));
  EXPECT_EQ(skin_test::PixelOf(parent, origin.x + 198, origin.y + 60), skin_test::Stored(0x708090));
  EXPECT_EQ(skin_test::PixelOf(parent, button.left - 20 + 2, button.top - 20 + 2), skin_test::Stored(0x2040C0));

  // Drops what creation and layout produced, so the single WM_COMMAND counted below comes from the
  // click.
  Records().clear();
  platform::user::InjectClick(button.left + 10, button.top + 8);
  Pump();
  auto commands = skin_test::RecordsOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].hwnd, parent);
  EXPECT_EQ(commands[0].wparam, 1029u);
  // A button's own notification carries its window handle here; zero shows that the parent gets a
  // command of the notice's making.
  EXPECT_EQ(commands[0].lparam, 0);
  EXPECT_FALSE(notice.IsWindowVisible());
}

TEST_F(KitControls, SkinButtonDrawsEachLook) {
  skin_test::RegisterCells(dir, "Btn",
                           {{"Normal", 0x3060A0, 24, 12}, {"Hover", 0x30A060, 24, 12}, {"Press", 0xA03060, 24, 12},
                            {"Off", 0x606060, 24, 12}});
  HWND parent = Parent(200, 100);
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, parent, 0));
  QrLib::QrSkinButton button;
  ASSERT_TRUE(button.Create("ok", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 60, 40), &host, 77));
  button.SetImages("Btn.Normal", "Btn.Hover", "Btn.Press", "Btn.Off");
  CRect r;
  // Setting the images shrinks the button from the 50 x 30 it was created with to the size of its
  // normal image.
  button.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 24);
  EXPECT_EQ(r.Height(), 12);
  auto look = [&] { return skin_test::PixelOf(parent, 15, 15); };
  EXPECT_EQ(look(), skin_test::Stored(0x3060A0)) << "normal";

  platform::user::InjectMouseMove(r.left + 5, r.top + 5);
  Pump();
  EXPECT_TRUE(button.IsTracking());
  // Tracking starts with the mouse move, but the hover is reported later, after real time has
  // passed. The loop polls up to 50 times, 2 ms apart, and ends early once it arrives.
  for (int i = 0; i < 50 && !button.IsHover(); ++i) {
    Sleep(2);
    Pump();
  }
  ASSERT_TRUE(button.IsHover());
  EXPECT_EQ(look(), skin_test::Stored(0x30A060)) << "hover";

  platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
  Pump();
  EXPECT_EQ(look(), skin_test::Stored(0xA03060)) << "pressed";
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
  Pump();

  // This point is off the button but still inside the 200 x 100 parent, so the mouse leaves the
  // button alone and not the whole window.
  platform::user::InjectMouseMove(r.left + 150, r.top + 60);
  Pump();
  EXPECT_FALSE(button.IsHover());
  EXPECT_FALSE(button.IsTracking());
  EXPECT_EQ(look(), skin_test::Stored(0x3060A0)) << "normal after leaving";

  button.EnableWindow(FALSE);
  EXPECT_EQ(look(), skin_test::Stored(0x606060)) << "disabled";
  Pump();
}

TEST_F(KitControls, ScrollTextMovesOnlyOnItsTimer) {
  skin_test::FrozenClock clock;
  HWND parent = Parent();
  QrLib::QrScrollText strip;
  ASSERT_TRUE(strip.Create(CWnd::FromHandle(parent)));
  EXPECT_TRUE(strip.GetExStyle() & WS_EX_TOPMOST);
  strip.SetWindowPos(nullptr, 100, 100, 300, 20, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  strip.text = "滚动的公告";
  // Set by hand instead of measured, so that the wrap point does not depend on a font.
  strip.text_width = 50;
  std::vector<int> offsets{strip.offset};
  for (int i = 0; i < 53; ++i) {
    // Each message moves the text one pixel left. After 51 of them the offset is -51, one past the
    // text width of 50; the 52nd restarts at the strip's width, 300, and the 53rd gives 299.
    strip.SendMessage(WM_TIMER, QrLib::QrScrollText::kTimer);
    offsets.push_back(strip.offset);
  }
  std::vector<int> want;
  for (int v = 0; v >= -51; --v) want.push_back(v);
  want.push_back(300);
  want.push_back(299);
  EXPECT_EQ(offsets, want);

  strip.SendMessage(WM_TIMER, 99);
  // Two seconds on the clock change nothing, so creating the strip has not started its timer.
  clock.Tick(2000);
  EXPECT_EQ(strip.offset, 299) << "other timers and plain time move nothing";
}

}  // namespace
