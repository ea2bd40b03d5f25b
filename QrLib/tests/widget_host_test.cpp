// A host window with nested widgets on the headless desktop: mouse routing
// from injected input, keys and wheel, invalidation bursts and painting.
#include "widget_support.h"

#include "QrLib/Widget/Controls/BarWidget.h"
#include "QrLib/Widget/Controls/LabelWidget.h"
#include "platform/user/automation.h"

#include <algorithm>

namespace {

using namespace widget_test;
using platform::user::InjectMouseButton;
using platform::user::InjectMouseMove;
using platform::user::MouseButton;
using QrLib::kWidgetDoubleClick;
using QrLib::kWidgetFromDoubleClick;
using QrLib::kWidgetLButton;
using QrLib::kWidgetRButton;

// Widget bounds, painted pixels and hand-sent mouse moves use client coordinates, while injected
// moves and wheel messages use screen ones. Client (35, 35) is therefore injected at screen (135,
// 115).
constexpr int kLeft = 100, kTop = 80;  // the host's screen position

// root
//   a  {10,10,150,110}        a1 {20,20,60,60} inside a
//   b  {150,10,250,110}       adjacent to a
//   p  {10,120,150,200}       x  {10,10,60,60} inside p, disabled
//   n  {260,10,310,110}       refuses presses
class WidgetHost : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_test::StartDesktop();
    InjectMouseMove(2, 2);  // away from any host
    Pump();
    ASSERT_TRUE(host.Create(RECT{kLeft, kTop, kLeft + 320, kTop + 220}, WS_POPUP | WS_VISIBLE, 0));
    SetForegroundWindow(host.m_hWnd);
    root = host.GetRoot();
    ASSERT_NE(root, nullptr);
    // SetBounds takes left, top, width and height, while the table above gives edges: 10, 10, 140,
    // 100 becomes {10,10,150,110}.
    a.SetBounds(10, 10, 140, 100);
    a1.SetBounds(20, 20, 40, 40);
    b.SetBounds(150, 10, 100, 100);
    p.SetBounds(10, 120, 140, 80);
    x.SetBounds(10, 10, 50, 50);
    x.SetEnabled(0);
    n.SetBounds(260, 10, 50, 100);
    root->AddChild(&a);
    a.AddChild(&a1);
    root->AddChild(&b);
    root->AddChild(&p);
    p.AddChild(&x);
    root->AddChild(&n);
    // Building the tree invalidates and may queue messages. They are drained before the log is
    // cleared, so a test starts with nothing pending.
    Pump();
    log.clear();
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT between press and release would otherwise leave the
    // capture set for the next one.
    ReleaseCapture();
    Pump();
  }

  // Injected mouse input at a client point of the host.
  static void MoveTo(int cx, int cy) {
    InjectMouseMove(kLeft + cx, kTop + cy);
    Pump();
  }
  // Acts wherever the pointer was last moved, so MoveTo has to come first.
  static void Button(MouseButton button, bool down) {
    InjectMouseButton(button, down);
    Pump();
  }
  // Logs hover events as well as the press and release. Two clicks in quick succession at one spot
  // make the second press a double click.
  static void Click(int cx, int cy, MouseButton button = MouseButton::Left) {
    MoveTo(cx, cy);
    Button(button, true);
    Button(button, false);
  }
  // Returns copies, which stay valid after the log is cleared.
  std::vector<Record> Of(int kind) const {
    std::vector<Record> out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out), [&](const Record& r) { return r.event.kind == kind; });
    return out;
  }

  // Members are destroyed in reverse order, so the log outlives the recorders that point to it,
  // and the host outlives the widgets in its tree.
  std::vector<Record> log;
  CountingHost host;
  QrLib::RootWidget* root = nullptr;
  // The 0 makes n log a press and then refuse it, so a refused press still shows up in the log.
  Recorder a{"a", &log}, a1{"a1", &log}, b{"b", &log}, p{"p", &log}, x{"x", &log}, n{"n", &log, 0};
};

TEST_F(WidgetHost, PressDragAndReleaseGoToTheCaptureTargetInItsCoordinates) {
  // The origin of a1 in the client area is 10 + 20 = 30 on both axes, so this point is (5, 5)
  // inside it.
  MoveTo(35, 35);
  Button(MouseButton::Left, true);
  EXPECT_TRUE(host.IsCaptured());
  EXPECT_EQ(GetCapture(), host.m_hWnd);
  EXPECT_EQ(root->GetCaptureTarget(), &a1);
  MoveTo(200, 50);  // over b, still a drag of a1
  Button(MouseButton::Left, false);
  EXPECT_FALSE(host.IsCaptured());
  EXPECT_FALSE(host.IsPressed());
  EXPECT_EQ(GetCapture(), 0u);
  EXPECT_EQ(root->GetCaptureTarget(), nullptr);

  // In order: enter, move, press, drag, release. b gets no event although the pointer ends up over
  // it, because the capture target receives both the drag and the release.
  EXPECT_EQ(Kinds(log), (std::vector<std::string>{"a1:5", "a1:4", "a1:1", "a1:2", "a1:3"}));
  const WidgetEvent& enter = log[0].event;
  EXPECT_EQ(enter.flags, 0u);
  EXPECT_EQ(enter.x, 5);
  const WidgetEvent& press = log[2].event;
  EXPECT_EQ(press.flags, kWidgetLButton);
  EXPECT_EQ(press.x, 5);
  EXPECT_EQ(press.y, 5);
  EXPECT_EQ(log[3].event.x, 170);  // (200, 50) in a1's coordinates
  EXPECT_EQ(log[3].event.y, 20);
  EXPECT_EQ(log[4].event.x, 170);
  EXPECT_EQ(log[4].event.y, 20);
}

TEST_F(WidgetHost, DoubleClicksMatchTheWidgetThatTookThePreviousPress) {
  // a ends before x = 150, where b begins, so the two presses are 2 pixels apart yet fall on
  // different widgets.
  Click(149, 50);  // a
  MoveTo(151, 50);  // b, within the double-click box
  // The system reports a double click here, but a took the previous press. b therefore gets the
  // press with kWidgetFromDoubleClick and without kWidgetDoubleClick.
  Button(MouseButton::Left, true);
  Button(MouseButton::Left, false);
  // A press after a double click starts a new count, so this one is plain. It also makes b the
  // last pressed widget, which the next press needs to be a full double click.
  Click(151, 50);  // a single press on b again
  Button(MouseButton::Left, true);  // double click on the widget that took the press
  Button(MouseButton::Left, false);

  const std::vector<Record> presses = Of(QrLib::kWidgetButtonDown);
  ASSERT_EQ(presses.size(), 4u);
  EXPECT_EQ(presses[0].widget, "a");
  EXPECT_EQ(presses[0].event.flags, kWidgetLButton);
  EXPECT_EQ(presses[1].widget, "b");
  EXPECT_EQ(presses[1].event.flags, kWidgetLButton | kWidgetFromDoubleClick);
  EXPECT_EQ(presses[2].widget, "b");
  EXPECT_EQ(presses[2].event.flags, kWidgetLButton);
  EXPECT_EQ(presses[3].widget, "b");
  EXPECT_EQ(presses[3].event.flags, kWidgetLButton | kWidgetFromDoubleClick | kWidgetDoubleClick);
  EXPECT_EQ(Of(QrLib::kWidgetButtonUp).size(), 4u);
}

TEST_F(WidgetHost, AForeignDoubleClickReachingTheRootIsDroppedAndForgetsTheLastPress) {
  Click(35, 35);
  ASSERT_EQ(root->GetLastPressed(), &a1);
  log.clear();
  // Handed straight to the root, bypassing the host's message handling. Even though a1 lies under
  // the point and took the last press, it sees nothing.
  const WidgetEvent stray = QrLib::MakeWidgetEvent(QrLib::kWidgetButtonDown, kWidgetLButton | kWidgetFromDoubleClick, 35, 35);
  EXPECT_EQ(root->OnButtonDown(stray), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(root->GetLastPressed(), nullptr);
  EXPECT_EQ(root->GetCaptureTarget(), nullptr);
}

TEST_F(WidgetHost, PressesOnDisabledWidgetsAreSwallowedAndHoverPassesToTheEnabledAncestor) {
  // x covers {20,130,70,180} in the client area. The hover goes to its parent p, where the point
  // is (30 - 10, 140 - 120) = (20, 20).
  MoveTo(30, 140);  // over x, which is disabled
  EXPECT_EQ(Kinds(log), (std::vector<std::string>{"p:5", "p:4"}));
  EXPECT_EQ(log[0].event.x, 20);  // in p's coordinates
  EXPECT_EQ(log[0].event.y, 20);
  EXPECT_EQ(root->GetHoverWidget(), &p);
  log.clear();

  // Unlike the hover, a press does not pass on to p: the disabled widget ends the search, and no
  // widget becomes the capture target.
  Button(MouseButton::Left, true);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(host.IsCaptured());  // the host still takes the capture
  EXPECT_EQ(root->GetCaptureTarget(), nullptr);
  Button(MouseButton::Left, false);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(host.IsCaptured());
}

TEST_F(WidgetHost, APressNobodyAcceptsLeavesTheHostWithoutCapture) {
  MoveTo(280, 50);
  Button(MouseButton::Left, true);
  EXPECT_FALSE(host.IsCaptured());
  EXPECT_FALSE(host.IsPressed());
  MoveTo(285, 55);  // button still held: a hover move, not a drag
  Button(MouseButton::Left, false);
  // The second move has kind 4 (hover) and not 2 (drag), and there is no kind 3, because the
  // refused press left no target for the release.
  EXPECT_EQ(Kinds(log), (std::vector<std::string>{"n:5", "n:4", "n:1", "n:4"}));
}

TEST_F(WidgetHost, TwoMovesToOneScreenPositionGiveOneHoverEvent) {
  // Sent directly rather than injected, so both messages certainly reach the window procedure and
  // the queue cannot merge them.
  SendMessageA(host.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(40, 40));
  SendMessageA(host.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(40, 40));
  EXPECT_EQ(Kinds(log), (std::vector<std::string>{"a1:5", "a1:4"}));
  SendMessageA(host.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(41, 40));
  EXPECT_EQ(Kinds(log), (std::vector<std::string>{"a1:5", "a1:4", "a1:4"}));
  // Leave tracking has to be requested for the system to send WM_MOUSELEAVE, which ends the hover.
  EXPECT_EQ(host.GetTrackedEvents(), TME_LEAVE);
  EXPECT_TRUE(host.IsTracking());
}

TEST_F(WidgetHost, HoverMovesBetweenWidgetsWithLeaveAndEnterAndEndsWhenTheMouseLeaves) {
  MoveTo(35, 35);
  MoveTo(160, 35);
  MoveTo(5, 5);  // the root itself: no hover widget
  MoveTo(160, 35);
  // The pointer has not moved; the message alone must end the hover on b and the tracking.
  SendMessageA(host.m_hWnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Kinds(log), (std::vector<std::string>{"a1:5", "a1:4", "a1:6", "b:5", "b:4", "b:6", "b:5", "b:4", "b:6"}));
  EXPECT_EQ(root->GetHoverWidget(), nullptr);
  EXPECT_FALSE(host.IsTracking());
  EXPECT_EQ(host.GetTrackedEvents(), 0u);
}

TEST_F(WidgetHost, ARightDoubleClickProducesNothing) {
  Click(35, 35, MouseButton::Right);
  Click(35, 35, MouseButton::Right);  // the second press is a double click
  const std::vector<Record> presses = Of(QrLib::kWidgetButtonDown);
  // The second right press and its release both vanish, whereas a left double click is delivered
  // with extra flags.
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].event.flags, kWidgetRButton);
  EXPECT_EQ(Of(QrLib::kWidgetButtonUp).size(), 1u);
}

TEST_F(WidgetHost, KeysAndTheWheelGoToTheFocusWidget) {
  // Without a focus widget nothing is delivered and the wheel is not taken.
  EXPECT_EQ(SendMessageA(host.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(kLeft + 5, kTop + 5)), 1);
  SendMessageA(host.m_hWnd, WM_KEYDOWN, 'A', 1);
  EXPECT_TRUE(log.empty());

  // Two separate settings: the root's focus widget chooses the receiver inside the tree, and
  // SetFocus makes the host window receive the injected keys.
  root->SetFocusWidget(&b);
  SetFocus(host.m_hWnd);
  platform::user::InjectKey(VK_SHIFT, true);
  platform::user::InjectKey('A', true);
  platform::user::InjectKey('A', false);
  platform::user::InjectKey(VK_SHIFT, false);
  Pump();
  std::vector<Record> keys;
  for (const Record& r : log) {
    // For key events x holds the virtual key code, so this leaves out the records of the Shift key
    // itself.
    if (r.event.x == 'A') keys.push_back(r);
  }
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].event.kind, QrLib::kWidgetKeyDown);
  EXPECT_EQ(keys[0].event.y, 1);  // repeat count
  EXPECT_EQ(keys[0].event.flags, QrLib::kWidgetShift);
  EXPECT_EQ(keys[1].event.kind, QrLib::kWidgetKeyUp);
  // 0x8000 is KF_UP, the top bit of the high word of lParam, which is set when a key is released.
  EXPECT_NE(keys[1].event.extra & 0x8000, 0);  // the key flags word: released

  log.clear();
  // The point is client (7, 9), outside b, so delivery follows the focus and not the pointer. The
  // result 0 means the wheel was taken, and the delta in the high word must be read as signed to
  // give -120.
  EXPECT_EQ(SendMessageA(host.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -120), MAKELPARAM(kLeft + 7, kTop + 9)), 0);
  ASSERT_EQ(Kinds(log), (std::vector<std::string>{"b:9"}));
  EXPECT_EQ(log[0].event.extra, -120);
  EXPECT_EQ(log[0].event.flags, QrLib::kWidgetCtrl);
  EXPECT_EQ(log[0].event.x, kLeft + 7);  // screen coordinates, as the message gives them
  // A focus widget that declines gives the same result, 1, as having no focus widget at all.
  b.wheel_answer = 0;
  EXPECT_EQ(SendMessageA(host.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(kLeft + 7, kTop + 9)), 1);
}

// ---- invalidation and painting ------------------------------------------------

TEST_F(WidgetHost, TenInvalidationsInOneBurstPostOneFlush) {
  host.flushes = 0;
  // Nothing is pumped inside the loop, so the areas unite into one rectangle. The last one starts
  // at x = 27 in a, which puts the right edge at 10 + 27 + 5 = 42 in the root.
  for (int i = 0; i < 10; ++i) a.InvalidateArea(i * 3, i, 5, 5);
  EXPECT_TRUE(root->IsFlushPosted());
  const RECT dirty = root->GetDirtyRect();
  EXPECT_EQ(dirty.left, 10);
  EXPECT_EQ(dirty.right, 10 + 27 + 5);
  Pump();
  EXPECT_EQ(host.flushes, 1);
  EXPECT_FALSE(root->IsFlushPosted());
  EXPECT_FALSE(root->IsDirty());
  EXPECT_TRUE(IsRectEmpty(&root->GetDirtyRect()));
}

TEST_F(WidgetHost, ADeferredInvalidationPostsNothingUntilTheNextPaint) {
  host.flushes = 0;
  host.paints = 0;
  // The second argument defers the flush. It also holds back the ordinary invalidations that
  // follow, including the one from b.
  a.InvalidateRect(RECT{0, 0, 5, 5}, 1);
  a.Invalidate();
  b.InvalidateArea(1, 1, 2, 2);
  EXPECT_FALSE(root->IsFlushPosted());
  EXPECT_TRUE(root->IsDeferred());
  Pump();
  EXPECT_EQ(host.flushes, 0);
  EXPECT_EQ(host.paints, 0);

  // RDW_UPDATENOW paints before the call returns, so the deferral ends through WM_PAINT without
  // any flush message.
  RedrawWindow(host.m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(host.paints, 1);
  EXPECT_FALSE(root->IsDeferred());
  Pump();
  host.flushes = 0;
  a.Invalidate();
  EXPECT_TRUE(root->IsFlushPosted());
  Pump();
  EXPECT_EQ(host.flushes, 1);
}

TEST_F(WidgetHost, ARepaintChangesNoPixelOutsideTheDamage) {
  a.colour = RGB(200, 0, 0);
  a1.colour = RGB(0, 200, 0);
  b.colour = RGB(0, 0, 200);
  root->Invalidate();
  Pump();
  const std::vector<uint32_t> before = Pixels(host.m_hWnd);
  ASSERT_EQ(before.size(), 320u * 220u);
  // Pixels are stored row by row, so the index is y * 320 + x. This is (20, 60), inside a and to
  // the left of a1.
  EXPECT_EQ(before[60 * 320 + 20], Rgb(a.colour));

  a.colour = RGB(250, 250, 0);  // changed without telling anyone
  a.InvalidateArea(40, 5, 40, 40);
  Pump();
  const std::vector<uint32_t> after = Pixels(host.m_hWnd);
  // The invalidated area moved by a's origin: 40 + 10 = 50 and 5 + 10 = 15, each side 40 long.
  const RECT damage{50, 15, 90, 55};
  int changed = 0;
  for (int y = 0; y < 220; ++y) {
    for (int x = 0; x < 320; ++x) {
      const POINT pt{x, y};
      const uint32_t now = after[y * 320 + x];
      if (!PtInRect(&damage, pt)) {
        // ASSERT ends the test at the first stray pixel instead of reporting up to 70400 of them.
        ASSERT_EQ(now, before[y * 320 + x]) << x << "," << y;
      } else if (x >= 30 && x < 70 && y >= 30) {
        EXPECT_EQ(now, Rgb(a1.colour)) << x << "," << y;  // a1 lies on top
      } else {
        EXPECT_EQ(now, Rgb(a.colour)) << x << "," << y;
        // Of the 1600 damaged pixels, a1 covers x 50 to 69 and y 30 to 54, which is 500, so 1100
        // are counted here.
        ++changed;
      }
    }
  }
  EXPECT_GT(changed, 0);
}

TEST_F(WidgetHost, AHiddenWidgetsInvalidationReachesNobody) {
  // Hiding invalidates the old area once. That flush must be handled before the counter is reset,
  // or it would be counted below.
  a.SetVisible(0);
  Pump();
  host.flushes = 0;
  a.Invalidate();
  // a1 is itself still visible; its hidden parent stops the invalidation.
  a1.Invalidate();
  EXPECT_TRUE(IsRectEmpty(&root->GetDirtyRect()));
  EXPECT_FALSE(root->IsFlushPosted());
  Pump();
  EXPECT_EQ(host.flushes, 0);
}

TEST_F(WidgetHost, HidingAWidgetRepaintsTheAreaItLeft) {
  b.colour = RGB(0, 0, 200);
  b.Invalidate();
  Pump();
  ASSERT_EQ(PixelAt(host.m_hWnd, 200, 60), Rgb(b.colour));
  b.SetVisible(0);
  Pump();
  // Samples a grid of 15 by 15 points over b's old rectangle. White is what the host shows where
  // no widget draws.
  for (int y = 10; y < 110; y += 7) {
    for (int x = 150; x < 250; x += 7) EXPECT_EQ(PixelAt(host.m_hWnd, x, y), 0xFFFFFFu) << x << "," << y;
  }
}

TEST_F(WidgetHost, ASystemRepaintWithNothingDirtyPaintsTheTreeOnWhiteInsideThePaintRectangle) {
  a.colour = RGB(200, 0, 0);
  b.colour = RGB(0, 0, 200);
  root->Invalidate();
  Pump();
  ASSERT_TRUE(IsRectEmpty(&root->GetDirtyRect()));
  HDC dc = GetDC(host.m_hWnd);
  // Black drawn directly on the window, without the widgets knowing, marks the pixels that the
  // repaint leaves alone.
  RECT all{0, 0, 320, 220};
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  FillRect(dc, &all, black);
  DeleteObject(black);
  ReleaseDC(host.m_hWnd, dc);

  RECT uncovered{100, 50, 200, 150};
  // Only the system knows of this area, as the root's dirty rectangle is empty. The paint must
  // therefore take its bounds from the window's update region.
  InvalidateRect(host.m_hWnd, &uncovered, FALSE);
  UpdateWindow(host.m_hWnd);
  struct Case {
    int x, y;
    uint32_t expected;
  };
  // Right and bottom edges are exclusive: (100, 50) and (199, 149) are repainted, while (99, 60),
  // (200, 60) and (160, 150) stay black. (120, 140) lies in p, which has no colour and so shows
  // white.
  const Case cases[] = {
      {120, 60, Rgb(a.colour)}, {160, 60, Rgb(b.colour)}, {120, 140, 0xFFFFFF}, {199, 149, 0xFFFFFF},
      {100, 50, Rgb(a.colour)}, {99, 60, 0},            {200, 60, 0},         {160, 150, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PixelAt(host.m_hWnd, c.x, c.y), c.expected) << c.x << "," << c.y;
}

// A plain child window that counts its paints.
LRESULT CALLBACK CountingChildProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    ++*reinterpret_cast<int*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    PAINTSTRUCT ps;
    // BeginPaint validates the update region; without it WM_PAINT would keep coming back.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

TEST_F(WidgetHost, RedrawRectRepaintsTheChildWindowsItCoversAtOnce) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CountingChildProc;
  wc.lpszClassName = "WidgetTestChild";
  RegisterClassA(&wc);
  int inside = 0, outside = 0;
  HWND covered = CreateWindowExA(0, "WidgetTestChild", "", WS_CHILD | WS_VISIBLE, 20, 20, 30, 30, host.m_hWnd, 0, 0, nullptr);
  HWND apart = CreateWindowExA(0, "WidgetTestChild", "", WS_CHILD | WS_VISIBLE, 250, 150, 30, 30, host.m_hWnd, 0, 0, nullptr);
  // The counters must be attached before the first Pump, because the window procedure writes
  // through this pointer on WM_PAINT.
  SetWindowLongPtrA(covered, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&inside));
  SetWindowLongPtrA(apart, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&outside));
  Pump();
  // Discards the first paints after creation.
  inside = outside = 0;
  // Gives {10,10,60,60} in the client area, which contains the first child at {20,20,50,50} and
  // misses the second at {250,150,280,180}.
  a.InvalidateArea(0, 0, 50, 50);
  host.RedrawRect(root->GetDirtyRect());  // what the flush does, without pumping
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(outside, 0);
  EXPECT_FALSE(root->IsDirty());
  // Both windows hold addresses of local counters, so they must be gone before the test returns.
  DestroyWindow(covered);
  DestroyWindow(apart);
}

// Desktop automation's view of the host: the widget tree with kinds, names,
// client rectangles, flags and label texts.
TEST_F(WidgetHost, DescribeListsTheWidgetTreeInClientCoordinates) {
  QrLib::LabelWidget label;
  label.SetName("caption");
  label.SetText("标题");
  // b starts at (150, 10), so the label is reported at {155,15,215,35}.
  label.SetBounds(5, 5, 60, 20);
  b.AddChild(&label);
  QrLib::BarWidget bar;
  bar.SetName("progress");
  bar.SetBounds(5, 30, 60, 10);
  bar.SetRange(0, 40);
  bar.SetPos(10);
  b.AddChild(&bar);
  MoveTo(30, 30);  // over a1
  std::string json;
  ASSERT_TRUE(platform::user::DescribeWindow(host.m_hWnd, &json));
  // Each fragment is searched for separately, so neither their order nor the output between them
  // is checked. The hex escapes are the label's text in UTF-8, kept outside the raw literals
  // because those do not process escapes.
  const std::string expected[] = {
      R"("class":"QrUI HostWnd")",
      R"("hook":true)",
      R"({"kind":"RootWidget","name":"RootWidget","rect":[0,0,320,220])",
      R"({"kind":"Recorder","name":"a1","rect":[30,30,70,70],"visible":true,"enabled":true,"hovered":true,)",
      R"({"kind":"Recorder","name":"x","rect":[20,130,70,180],"visible":true,"enabled":false,"hovered":false,)",
      R"({"kind":"LabelWidget","name":"caption","rect":[155,15,215,35],"visible":true,"enabled":true,)"
      R"("hovered":false,"pressed":false,"text":")" "\xe6\xa0\x87\xe9\xa2\x98" R"(","children":[]})",
      // A bar reads as its position out of its range.
      R"({"kind":"BarWidget","name":"progress","rect":[155,40,215,50],"visible":true,"enabled":true,)"
      R"("hovered":false,"pressed":false,"text":"10/40","children":[]})",
  };
  for (const std::string& part : expected) EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  // A hidden host shows nothing: its root reads as hidden.
  ShowWindow(host.m_hWnd, SW_HIDE);
  // DescribeWindow is expected to succeed for a hidden window too, with the root reported as not
  // visible although its own flag was never changed here.
  ASSERT_TRUE(platform::user::DescribeWindow(host.m_hWnd, &json));
  EXPECT_NE(json.find(R"({"kind":"RootWidget","name":"RootWidget","rect":[0,0,320,220],"visible":false,)"), std::string::npos)
      << json;
}

}  // namespace
