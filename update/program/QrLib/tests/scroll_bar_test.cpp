// The skinned scroll-bar control with the built-in skin: geometry, repeats
// on the test clock, thumb dragging, the parent's notifications, repaints.
#include "kit_support.h"

#include "update/qrlib/Controls/QrScrollBar.h"

#include <memory>

namespace {

using namespace kit_test;
using update::qrlib::QrScrollBar;

class CountingBar : public QrScrollBar {
 public:
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    if (message == WM_PAINT) ++paints;
    return QrScrollBar::OnWndMsg(message, wparam, lparam, result);
  }
  int paints = 0;
};

// Each test gets a test clock that it moves with Tick, and a recording parent window that collects
// the bar's WM_VSCROLL messages. Bars come from MakeBar; the skin they draw with is loaded once
// for the suite.
class ScrollBarControlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartDesktop();
    ASSERT_EQ(update::qrlib::QrResource::Instance().LoadSchemeResource("patchmanager.schema"), 1);
  }
  void SetUp() override {
    clock_ = std::make_unique<FrozenClock>();
    arrow_ = ::GetSystemMetrics(SM_CYVSCROLL);
    parent_ = MakeRecorder("KitScrollParent", WS_POPUP | WS_VISIBLE, 100, 100, 300, 300);
    ::SetForegroundWindow(parent_);
    Records().clear();
  }
  void TearDown() override {
    // The bar goes while its parent window still exists, and the clock outlives both and the last
    // Pump.
    bar_.reset();
    ::DestroyWindow(parent_);
    Pump();
    clock_.reset();
  }
  // A vertical bar of a 100-pixel track (or `track`) at (20, 10).
  CountingBar* MakeBar(int min, int max, UINT page, int pos, int track = 100, DWORD style = SBS_VERT) {
    // This destroys the bar of an earlier call, so a pointer returned by that call must not be
    // used after the next MakeBar.
    bar_ = std::make_unique<CountingBar>();
    const bool vertical = style & SBS_VERT;
    // The length is the track plus an arrow at each end: 100 with 16-pixel arrows gives 132, from
    // 10 to 142. The other side is fixed at 16, which is why the tests point at 8 across.
    const RECT rect = vertical ? RECT{20, 10, 36, 10 + track + 2 * arrow_} : RECT{20, 10, 20 + track + 2 * arrow_, 26};
    EXPECT_TRUE(bar_->Create(WS_CHILD | WS_VISIBLE | style, rect, CWnd::FromHandle(parent_), 100));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, min, max, page, pos, 0};
    bar_->SetScrollInfo(&info, TRUE);
    Pump();
    Records().clear();
    return bar_.get();
  }
  void MoveTo(int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(bar_->m_hWnd, &p);
    platform::user::InjectMouseMove(p.x, p.y);
    Pump();
  }
  static void Button(bool down) {
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, down);
    Pump();
  }
  static std::vector<UINT> Codes() {
    std::vector<UINT> codes;
    for (const Recorded& r : RecordsOf(WM_VSCROLL)) codes.push_back(LOWORD(r.wparam));
    return codes;
  }
  std::unique_ptr<FrozenClock> clock_;
  std::unique_ptr<CountingBar> bar_;
  HWND parent_ = 0;
  int arrow_ = 16;
};

// With range 0 to 99, page 10 and a 100-pixel track, the thumb is 10 long, leaving 90 pixels for
// positions 0 to 90, so position 45 sits at 45. A page of 1 in 1000 would give less than a pixel
// and is raised to 8. That least length does not fit tracks of 6 and 4 pixels, so these have no
// thumb.
TEST_F(ScrollBarControlTest, ThumbGeometry) {
  struct Case {
    const char* name;
    int min, max;
    UINT page;
    int pos, track;
    bool thumb;
    int offset, size;
  } cases[] = {
      {"position 45", 0, 99, 10, 45, 100, true, 45, 10},
      {"position 90", 0, 99, 10, 90, 100, true, 90, 10},
      {"position 0", 0, 99, 10, 0, 100, true, 0, 10},
      {"small page keeps 8 pixels", 0, 999, 1, 0, 100, true, 0, 8},
      {"no page: an arrow long", 0, 99, 0, 0, 100, true, 0, 16},
      // The layer cuts a page to the range: the thumb fills the track.
      {"page larger than the range", 0, 99, 200, 0, 100, true, 0, 100},
      {"thumb longer than the track", 0, 99, 10, 0, 6, false, 0, 0},
      {"track of 4 pixels", 0, 99, 10, 0, 4, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QrScrollBar* bar = MakeBar(c.min, c.max, c.page, c.pos, c.track);
    const QrScrollBar::Geometry g = bar->GetGeometry();
    EXPECT_EQ(g.arrow, arrow_);
    EXPECT_EQ(g.has_thumb, c.thumb);
    POINT mid{8, arrow_ + c.track / 2};
    ::ClientToScreen(bar->m_hWnd, &mid);
    if (c.thumb) {
      EXPECT_EQ(g.thumb.top, arrow_ + c.offset);
      EXPECT_EQ(g.thumb.bottom - g.thumb.top, c.size);
    } else {
      EXPECT_EQ(bar->HitTest(mid), QrScrollBar::kNoThumb);
      // A click there scrolls neither way.
      MoveTo(8, arrow_ + c.track / 2);
      Button(true);
      Button(false);
      EXPECT_EQ(Codes(), (std::vector<UINT>{SB_ENDSCROLL}));
    }
  }
}

// The thumb covers track pixels 45 to 54, so 10 is before it and 80 after. 2 * arrow_ + 97 is 3
// pixels short of the bar's end, inside the second arrow.
TEST_F(ScrollBarControlTest, HitTestAndNotifications) {
  MakeBar(0, 99, 10, 45);
  struct Case {
    const char* name;
    int y;
    int part;
    UINT code;
  } cases[] = {{"first arrow", 3, QrScrollBar::kFirstArrow, SB_LINEUP},
               {"second arrow", 2 * arrow_ + 97, QrScrollBar::kSecondArrow, SB_LINEDOWN},
               {"track before", arrow_ + 10, QrScrollBar::kTrackBefore, SB_PAGEUP},
               {"track after", arrow_ + 80, QrScrollBar::kTrackAfter, SB_PAGEDOWN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrozenClock::Tick(1000);
    Records().clear();
    POINT p{8, c.y};
    ::ClientToScreen(bar_->m_hWnd, &p);
    EXPECT_EQ(bar_->HitTest(p), c.part);
    MoveTo(8, c.y);
    Button(true);
    EXPECT_EQ(bar_->GetPressedPart(), c.part);
    Button(false);
    EXPECT_EQ(Codes(), (std::vector<UINT>{c.code, SB_ENDSCROLL}));
    EXPECT_EQ(RecordsOf(WM_VSCROLL)[0].lparam, static_cast<LPARAM>(bar_->m_hWnd));
  }
  POINT outside{100, 100};
  ::ClientToScreen(bar_->m_hWnd, &outside);
  EXPECT_EQ(bar_->HitTest(outside), QrScrollBar::kNoPart);
}

// One line comes at the press, the first repeat between 490 and 550 ms, then one per 50 ms: 100 ms
// more takes the count from 2 to 4. The 200 ms spent off the arrow add nothing and are not made up
// later, so the next 100 ms give 6.
TEST_F(ScrollBarControlTest, ArrowRepeatsAfterTheDelayWhileThePointerStays) {
  MakeBar(0, 99, 10, 45);
  const int down_y = arrow_ + 100 + arrow_ / 2;
  MoveTo(8, down_y);
  Button(true);
  auto lines = [] {
    int n = 0;
    for (UINT code : Codes()) n += code == SB_LINEDOWN ? 1 : 0;
    return n;
  };
  EXPECT_EQ(lines(), 1);  // at the press
  FrozenClock::Tick(490);
  EXPECT_EQ(lines(), 1);
  FrozenClock::Tick(60);  // 550 ms: the first repeat
  EXPECT_EQ(lines(), 2);
  FrozenClock::Tick(100);
  EXPECT_EQ(lines(), 4);
  MoveTo(8, arrow_ + 80);  // off the arrow: the repeat pauses
  FrozenClock::Tick(200);
  EXPECT_EQ(lines(), 4);
  MoveTo(8, down_y);
  FrozenClock::Tick(100);
  EXPECT_EQ(lines(), 6);
  Button(false);
  EXPECT_EQ(Codes().back(), static_cast<UINT>(SB_ENDSCROLL));
  FrozenClock::Tick(200);
  EXPECT_EQ(lines(), 6);
}

// The free track is 90 pixels for 90 steps, so a pixel moved is one position. The 5 pixels between
// the thumb's top and the grab point must stay out of the result: 30 pixels down gives 30, not 35.
TEST_F(ScrollBarControlTest, ThumbDragTracksAndSnapsBackFarAway) {
  MakeBar(0, 99, 10, 0);
  const int grab_y = arrow_ + 5;
  MoveTo(8, grab_y);
  Button(true);
  ASSERT_TRUE(bar_->IsDragging());
  EXPECT_EQ(bar_->GetTrackingPos(), 0);
  MoveTo(8, grab_y + 30);
  EXPECT_EQ(bar_->GetTrackingPos(), 30);
  EXPECT_EQ(bar_->GetGeometry().thumb.top, arrow_ + 30);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
  bar_->GetScrollInfo(&info, SIF_TRACKPOS | SIF_POS);
  EXPECT_EQ(info.nTrackPos, 30);
  EXPECT_EQ(info.nPos, 0);  // the position changes only when the parent sets it
  MoveTo(8 + 200, grab_y + 30);  // 200 pixels sideways
  // Far off sideways the drag goes on, but position and thumb return to where it began.
  EXPECT_EQ(bar_->GetTrackingPos(), 0);
  EXPECT_EQ(bar_->GetGeometry().thumb.top, arrow_);
  MoveTo(8, grab_y + 500);  // back across the bar, far below: clamped to the end
  // 90 is the last position, 99 - 10 + 1. Distance along the bar clamps and does not snap back.
  EXPECT_EQ(bar_->GetTrackingPos(), 90);
  Button(false);
  EXPECT_FALSE(bar_->IsDragging());
  std::vector<UINT> codes = Codes();
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(codes.front(), static_cast<UINT>(SB_THUMBTRACK));
  EXPECT_EQ(codes.back(), static_cast<UINT>(SB_ENDSCROLL));
  std::vector<int> tracked;
  for (const Recorded& r : RecordsOf(WM_VSCROLL)) {
    if (LOWORD(r.wparam) == SB_THUMBTRACK) tracked.push_back(static_cast<short>(HIWORD(r.wparam)));
  }
  // The leading 0 comes from the press itself, the second from the snap back.
  EXPECT_EQ(tracked, (std::vector<int>{0, 30, 0, 90}));
}

// The cases share one bar and run in order, each starting from the state the last one left.
// Position 25 is set without redraw, so setting it again with redraw finds no change and paints
// nothing.
TEST_F(ScrollBarControlTest, StateMessagesRepaintOnlyVisibleChanges) {
  CountingBar* bar = MakeBar(0, 99, 10, 45);
  struct Case {
    const char* name;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    bool repaint;
  } cases[] = {{"set range", SBM_SETRANGE, 0, 50, false},
               {"set range with redraw", SBM_SETRANGEREDRAW, 0, 60, true},
               {"same range with redraw", SBM_SETRANGEREDRAW, 0, 60, false},
               {"new position", SBM_SETPOS, 20, TRUE, true},
               {"new position without redraw", SBM_SETPOS, 25, FALSE, false},
               {"same position", SBM_SETPOS, 25, TRUE, false},
               {"arrows disabled", SBM_ENABLE_ARROWS, ESB_DISABLE_BOTH, 0, true},
               {"arrows the same", SBM_ENABLE_ARROWS, ESB_DISABLE_BOTH, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->paints = 0;
    ::SendMessageA(bar->m_hWnd, c.message, c.wparam, c.lparam);
    Pump();
    EXPECT_EQ(bar->paints > 0, c.repaint);
  }
  // SIF_PAGE is the one flag set, so the zeros for range and position are ignored and position 25
  // stays.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 5, 0, 0};
  bar->paints = 0;
  bar->SetScrollInfo(&info, TRUE);
  Pump();
  EXPECT_GT(bar->paints, 0);
  EXPECT_EQ(bar->GetScrollPos(), 25);
}

TEST_F(ScrollBarControlTest, PicturesOfBothForms) {
  MakeBar(0, 99, 20, 30);
  // Track offset 30 is the thumb's first row (page 20, position 30), so the pointer makes the
  // thumb hot before its pixel is read.
  MoveTo(8, arrow_ + 30);
  const QrScrollBar::Geometry g = bar_->GetGeometry();
  ASSERT_TRUE(g.has_thumb);
  auto surface = platform::display::WindowSurface(parent_);
  ASSERT_TRUE(surface);
  // The thumb's hot face differs from the track beside it.
  RECT bar_rect{};
  ::GetWindowRect(bar_->m_hWnd, &bar_rect);
  // PixelOf is given the parent, so the bar's screen corner is converted to the parent's client
  // coordinates.
  POINT origin{bar_rect.left, bar_rect.top};
  ::ScreenToClient(parent_, &origin);
  const uint32_t thumb = PixelOf(parent_, origin.x + 8, origin.y + (g.thumb.top + g.thumb.bottom) / 2 + 3);
  const uint32_t track = PixelOf(parent_, origin.x + 8, origin.y + g.thumb.bottom + 10);
  EXPECT_NE(thumb, track);
  platform::display::SaveWindowPng(parent_, PictureFolder() + "/kit_scrollbar_vert.png");
  bar_.reset();
  MakeBar(0, 99, 20, 60, 150, SBS_HORZ);
  platform::display::SaveWindowPng(parent_, PictureFolder() + "/kit_scrollbar_horz.png");
}

}  // namespace
