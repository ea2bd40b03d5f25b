// Input: mouse routing, double clicks, keys and text, focus and activation,
// capture, mouse tracking, hit testing, the move and size loops, hot keys.
#include "platform/kernel/clock.h"
#include "platform/user/automation.h"
#include "platform/user/input.h"
#include "support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace usertest;
using platform::user::InjectClick;
using platform::user::InjectKey;
using platform::user::InjectMouseButton;
using platform::user::InjectMouseMove;
using platform::user::InjectMouseWheel;
using platform::user::InjectText;
using platform::user::MouseButton;

namespace {

// Gives every test the same start: a clock that moves only by Advance, an empty queue, an empty
// log and a cursor parked away from the windows the tests create. A test then injects input, calls
// Pump to have it routed and dispatched, and reads what the windows received from the log.
class Input : public ::testing::Test, public KeptWindows {
 protected:
  void SetUp() override {
    platform::clock::SetTestClock(10000, 0);
    Drain();
    // At (1000, 700) the cursor lies outside all windows made below, so a later move onto one
    // really enters it.
    InjectMouseMove(1000, 700);
    Pump();
    ClearLog();
  }
  // Capture is given up here too, so a test that stopped early cannot redirect the next one's
  // mouse input.
  void TearDown() override {
    DestroyKept();
    ReleaseCapture();
    platform::clock::UseRealClock();
  }
  // Hides the base method of the same name to pump and clear the log as well, so the messages of
  // creating and showing a window do not mix with those under test. Called in the middle of a
  // test, it also wipes what was logged up to then.
  HWND Keep(HWND h) {
    KeptWindows::Keep(h);
    Pump();
    ClearLog();
    return h;
  }
};

// The macros sign-extend each half, so a point left of or above the client area comes out
// negative.
POINT PointOf(LPARAM lp) { return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

TEST_F(Input, ClicksArriveInClientCoordinatesWithFocus) {
  HWND top = Keep(Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200));
  HWND child = Keep(Make(WS_CHILD | WS_VISIBLE, 20, 30, 50, 50, top));
  InjectClick(125, 135);
  Pump();
  auto downs = Log({WM_LBUTTONDOWN, WM_LBUTTONUP});
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].hwnd, child);
  // The child's corner is at 100 + 20, 100 + 30 on the screen, so a click at (125, 135) is (5, 5)
  // to the child.
  EXPECT_EQ(PointOf(downs[0].lparam).x, 5);
  EXPECT_EQ(PointOf(downs[0].lparam).y, 5);
  EXPECT_EQ(downs[0].wparam & MK_LBUTTON, MK_LBUTTON);
  // The key flags describe the state after the event, so the release no longer carries its own
  // button.
  EXPECT_EQ(downs[1].wparam & MK_LBUTTON, 0u);
  auto notes = Log({WM_PARENTNOTIFY});
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].hwnd, top);
  EXPECT_EQ(LOWORD(notes[0].wparam), WM_LBUTTONDOWN);
  // WM_PARENTNOTIFY uses the parent's client coordinates: 125 - 100 = 25, not the child's 5.
  EXPECT_EQ(PointOf(notes[0].lparam).x, 25);
  EXPECT_FALSE(Log({WM_SETCURSOR}).empty());
  EXPECT_EQ(GetForegroundWindow(), top);
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAsk) {
  struct Case {
    const char* cls;
    std::vector<UINT> expect;
  };
  Case cases[] = {
      {"UserTestWindow", {WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
      {"UserTestDblClk", {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.cls);
    HWND h = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, c.cls));
    // The clock stands still between the three clicks, so only the class decides. A double click
    // uses up the first two, which makes the third a plain press again.
    for (int i = 0; i < 3; ++i) InjectClick(50, 50);
    Pump();
    EXPECT_EQ(Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), c.expect);
    DestroyWindow(h);
    ClearLog();
  }
  HWND h = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, "UserTestDblClk"));
  InjectClick(50, 50);
  // 600 ms is longer than the double click time, so the same class now gets two plain presses.
  platform::clock::Advance(600);
  InjectClick(50, 50);
  Pump();
  EXPECT_EQ(Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}))
      << "too slow for a double click";
  (void)h;
}

// The desktop automation's clicks come as fast as the test gives them (the
// clock frozen here): a click is one click whatever came just before it,
// and only a double click makes one.
TEST_F(Input, TheAutomationsClickIsNeverTheSecondOfADoubleClick) {
  // Builds a function that carries the kind of action. The inner lambda returns nothing, which
  // ASSERT_TRUE needs, as it leaves by a plain return.
  auto automation = [](platform::user::InputKind kind) {
    return [kind](HWND h) {
      platform::user::InputAction a;
      a.kind = kind;
      a.point = {50, 50};
      ASSERT_TRUE(platform::user::InjectInput(h, a));
    };
  };
  const auto click = automation(platform::user::InputKind::Click);
  const auto double_click = automation(platform::user::InputKind::DoubleClick);
  const auto person = [](HWND) { InjectClick(50, 50); };
  struct Case {
    const char* what;
    std::vector<std::function<void(HWND)>> clicks;
    std::vector<UINT> expect;
  };
  // The rule has one direction: the automation's click never completes a pair, but it can begin
  // one, so a person's click right after it still makes a double click, as the last row shows.
  const Case cases[] = {
      {"two clicks", {click, click}, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
      {"a person's click, then the automation's", {person, click}, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
      {"a double click", {double_click}, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
      {"a click, then a double click", {click, double_click}, {WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
      {"the automation's click, then a person's", {click, person}, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND h = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, "UserTestDblClk"));
    for (const auto& give : c.clicks) give(h);
    Pump();
    EXPECT_EQ(Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), c.expect);
    DestroyWindow(h);
    ClearLog();
  }
}

TEST_F(Input, CaptionDoubleClickNeedsNoClassStyle) {
  HWND h = Keep(Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200));
  // The caption covers y 104 to 122, and x 200 is clear of the icon on the left and the buttons on
  // the right.
  InjectClick(200, 112);
  InjectClick(200, 112);
  Pump();
  EXPECT_EQ(Messages({WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}),
            (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}));
  EXPECT_TRUE(IsZoomed(h)) << "a caption double click maximises";
}

TEST_F(Input, HitTesting) {
  // The window spans x 100..399 and y 100..299. Inside the frame of 4 the right edge is 396, so
  // the buttons of 18 begin at 378 (close), 360 (maximise) and 342 (minimise). The scroll bars
  // begin at x 380 and y 280, and the square where they meet is the grow box.
  HWND h = Keep(Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 100, 100, 300, 200));
  struct Case {
    int x, y;
    LRESULT expect;
  };
  // Frame 4, caption 19 (y 104..122), scroll bars 16, buttons 18 wide.
  Case cases[] = {{250, 200, HTCLIENT},     {200, 110, HTCAPTION},    {390, 110, HTCLOSE},
                  {370, 110, HTMAXBUTTON},  {350, 110, HTMINBUTTON},  {110, 110, HTSYSMENU},
                  {101, 200, HTLEFT},       {398, 200, HTRIGHT},      {250, 101, HTTOP},
                  {250, 298, HTBOTTOM},     {101, 101, HTTOPLEFT},    {398, 298, HTBOTTOMRIGHT},
                  {390, 200, HTVSCROLL},    {250, 290, HTHSCROLL},    {390, 290, HTGROWBOX},
                  {50, 50, HTNOWHERE}};
  for (auto& c : cases) {
    // WM_NCHITTEST takes screen coordinates, so the table's points go in unchanged.
    EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.expect) << c.x << "," << c.y;
  }
}

TEST_F(Input, WheelGoesToTheWindowUnderTheCursorElseTheFocus) {
  HWND top = Keep(Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200));
  HWND child = Keep(Make(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top));
  HWND other = Keep(Make(WS_CHILD | WS_VISIBLE, 100, 100, 50, 50, top));
  // Focus is on child while the first case points at other, so the two possible receivers can be
  // told apart.
  SetFocus(child);
  struct Case {
    POINT cursor;
    HWND first;
  } cases[] = {{{220, 230}, other}, {{5, 5}, child}};  // over the unfocused child; over no window
  for (const Case& c : cases) {
    InjectMouseMove(c.cursor.x, c.cursor.y);
    Pump();
    ClearLog();
    InjectMouseWheel(-120);
    Pump();
    auto wheels = Log({WM_MOUSEWHEEL});
    // One turn of the wheel is logged twice: by the window that got it first, then by top, to
    // which default handling passed it.
    ASSERT_EQ(wheels.size(), 2u) << "the child's default handling hands it to the parent";
    EXPECT_EQ(wheels[0].hwnd, c.first);
    EXPECT_EQ(wheels[1].hwnd, top);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wparam), -120);
    // Wheel messages carry screen coordinates, unlike button messages, so the cursor position is
    // compared as it is.
    EXPECT_EQ(PointOf(wheels[0].lparam).x, c.cursor.x);
    EXPECT_EQ(PointOf(wheels[0].lparam).y, c.cursor.y);
  }
}

TEST_F(Input, KeysTranslateAndKeyStatesFollowRetrieval) {
  HWND h = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100));
  SetFocus(h);
  SHORT shift_in_handler = 0;
  SetHandler(h, [&](HWND, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    // GetKeyState follows the messages this thread has retrieved, not the keys as they are now.
    // When 'A' is handled, the release of Shift is already injected but not yet retrieved, so
    // Shift still reads as down, which is a negative value.
    if (msg == WM_KEYDOWN && wp == 'A') shift_in_handler = GetKeyState(VK_SHIFT);
    return std::nullopt;
  });
  InjectKey(VK_SHIFT, true);
  InjectKey('A', true);
  InjectKey('A', false);
  InjectKey(VK_SHIFT, false);
  InjectKey('B', true);
  InjectKey('B', false);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "not retrieved yet";
  Pump();
  EXPECT_LT(shift_in_handler, 0);
  auto chars = Log({WM_CHAR});
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].wparam, static_cast<WPARAM>('A'));
  // Shift was released before 'B', so the character is the small letter although the key code is
  // the capital one.
  EXPECT_EQ(chars[1].wparam, static_cast<WPARAM>('b'));
  auto downs = Log({WM_KEYDOWN});
  ASSERT_GE(downs.size(), 2u);
  // Entry 0 is the press of Shift itself; 'A' is entry 1. The low 16 bits of lParam hold the
  // repeat count and bits 16 to 23 the scan code.
  EXPECT_EQ(downs[1].lparam & 0xFFFF, 1) << "repeat count";
  EXPECT_EQ((downs[1].lparam >> 16) & 0xFF, 0x1E) << "scan code of A";
  auto ups = Log({WM_KEYUP});
  ASSERT_FALSE(ups.empty());
  EXPECT_TRUE(ups[0].lparam & (1L << 31)) << "transition bit of a release";
}

TEST_F(Input, AltF4ClosesAndSysKeysStayApart) {
  // Made without Keep because the test expects the key to destroy the window; the pump and the
  // clearing of the log are therefore done by hand.
  HWND h = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
  Pump();
  SetFocus(h);
  ClearLog();
  InjectKey(VK_MENU, true);
  InjectKey(VK_F4, true);
  InjectKey(VK_F4, false);
  InjectKey(VK_MENU, false);
  Pump();
  EXPECT_FALSE(Log({WM_SYSKEYDOWN}).empty());
  // With Alt held, both Alt and F4 arrive as system keys, so not one plain WM_KEYDOWN may appear.
  EXPECT_TRUE(Log({WM_KEYDOWN}).empty());
  EXPECT_EQ(Messages({WM_CLOSE}).size(), 1u);
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(Input, GbkTextArrivesAsImeCharAndThenLeadAndTrailBytes) {
  HWND h = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100));
  SetFocus(h);
  InjectText(u8"a游");
  Pump();
  const std::string gbk = "游";
  // Holds only if narrow literals are compiled as GBK; in UTF-8 the character would take three
  // bytes and the comparisons below would mean nothing.
  ASSERT_EQ(gbk.size(), 2u);
  auto ime = Log({WM_IME_CHAR});
  ASSERT_EQ(ime.size(), 1u);
  // Lead byte high, trail byte low: 0xD3 and 0xCE give 0xD3CE. The casts to unsigned char come
  // first, because a byte above 0x7F may be negative as a char and would fill the upper bits.
  EXPECT_EQ(ime[0].wparam, static_cast<WPARAM>((static_cast<unsigned char>(gbk[0]) << 8) |
                                               static_cast<unsigned char>(gbk[1])));
  auto chars = Log({WM_CHAR});
  // One for the plain letter, which makes no WM_IME_CHAR, and two for the halves of the
  // double-byte character.
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].wparam, static_cast<WPARAM>('a'));
  EXPECT_EQ(chars[1].wparam, static_cast<WPARAM>(static_cast<unsigned char>(gbk[0])));
  EXPECT_EQ(chars[2].wparam, static_cast<WPARAM>(static_cast<unsigned char>(gbk[1])));
}

TEST_F(Input, ActivationAndFocusMessages) {
  HWND a = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100));
  HWND b = Keep(Make(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100));
  EXPECT_EQ(GetForegroundWindow(), b) << "showing activates";
  EXPECT_EQ(GetFocus(), b);
  ClearLog();
  SetForegroundWindow(a);
  // Read without a Pump, since activation messages are sent during the call and not queued. The
  // loser hears first, then the winner, whose lParam names the window that lost.
  auto acts = Log({WM_ACTIVATE});
  ASSERT_EQ(acts.size(), 2u);
  EXPECT_EQ(acts[0].hwnd, b);
  EXPECT_EQ(LOWORD(acts[0].wparam), WA_INACTIVE);
  EXPECT_EQ(acts[1].hwnd, a);
  EXPECT_EQ(LOWORD(acts[1].wparam), WA_ACTIVE);
  EXPECT_EQ(static_cast<HWND>(acts[1].lparam), b);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
  auto focus = Log({WM_KILLFOCUS, WM_SETFOCUS});
  ASSERT_EQ(focus.size(), 2u);
  EXPECT_EQ(focus[0].hwnd, b);
  EXPECT_EQ(focus[1].hwnd, a);
  ClearLog();
  InjectClick(250, 50);
  Pump();
  acts = Log({WM_ACTIVATE});
  ASSERT_FALSE(acts.empty());
  EXPECT_EQ(acts.back().hwnd, b);
  // Activation by mouse is told apart from activation by a call, which gave WA_ACTIVE above.
  EXPECT_EQ(LOWORD(acts.back().wparam), WA_CLICKACTIVE);
  EXPECT_EQ(Messages({WM_MOUSEACTIVATE}).size(), 1u);
  ShowWindow(b, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), a) << "hiding the active window activates the next one";
}

// A login dialog owned by its disabled main window: the main window coming
// up (shown, raised, activated) keeps the dialog above it, for the eye and
// the mouse, and its activation goes to the dialog, so typed keys reach it.
TEST_F(Input, AnOwnedWindowStaysAboveItsOwnerAndTakesTheDisabledOwnersActivation) {
  HWND owner = Keep(Make(WS_POPUP, 0, 0, 300, 300));
  // With WS_POPUP the last argument makes owner the owner and not a parent, so the position stays
  // in screen coordinates.
  HWND dialog = Keep(Make(WS_POPUP | WS_VISIBLE, 50, 50, 100, 100, owner));
  EnableWindow(owner, FALSE);
  ShowWindow(owner, SW_SHOW);
  // (60, 60) lies in both windows, so the answer shows which is on top; (200, 200) further down
  // lies in the owner alone.
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), dialog);
  EXPECT_EQ(GetActiveWindow(), dialog) << "the disabled owner's activation";
  EXPECT_EQ(GetFocus(), dialog);
  SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), dialog) << "raised, the owner stays below its window";
  SetForegroundWindow(owner);
  EXPECT_EQ(GetForegroundWindow(), dialog);
  // Enabling the owner changes who is activated but not the stacking: the dialog is still the
  // window found at (60, 60).
  EnableWindow(owner, TRUE);
  SetForegroundWindow(owner);
  EXPECT_EQ(GetActiveWindow(), owner) << "an enabled owner takes its own activation";
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), dialog);
  EXPECT_EQ(WindowFromPoint(POINT{200, 200}), owner);
}

// A dialog shown without activation (the engine shows its windows in place)
// over its active owner: when the owner is disabled for it, the dialog takes
// the activation, so typed keys reach it; over an enabled owner it does not.
TEST_F(Input, AWindowShownWithoutActivationTakesItsDisabledOwnersActivation) {
  const struct {
    bool owner_disabled;
    bool dialog_active;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owner_disabled ? "disabled owner" : "enabled owner");
    HWND owner = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300));
    SetForegroundWindow(owner);
    ASSERT_EQ(GetActiveWindow(), owner);
    HWND dialog = Keep(Make(WS_POPUP, 50, 50, 100, 100, owner));
    if (c.owner_disabled) EnableWindow(owner, FALSE);
    // Neither activation nor a place in the stack is asked for, so what follows comes from the
    // ownership and the owner's disabled state.
    SetWindowPos(dialog, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    EXPECT_EQ(GetActiveWindow() == dialog, c.dialog_active);
    EXPECT_EQ(GetForegroundWindow() == dialog, c.dialog_active);
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), dialog) << "above its owner either way";
    // Both windows go before the next round, so neither can hold the activation or cover the point
    // there.
    DestroyWindow(dialog);
    DestroyWindow(owner);
  }
}

TEST_F(Input, CaptureTakesMouseInputOutsideTheWindow) {
  HWND a = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100));
  HWND b = Keep(Make(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100));
  EXPECT_EQ(SetCapture(a), 0u);
  EXPECT_EQ(GetCapture(), a);
  InjectMouseMove(250, 20);
  Pump();
  auto moves = Log({WM_MOUSEMOVE});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, a);
  // The cursor is over b, but a has the capture and gets the move in its own client coordinates:
  // 250, although a is only 100 wide.
  EXPECT_EQ(PointOf(moves[0].lparam).x, 250);
  InjectMouseMove(-5 + 0, 20);  // left of the screen is clamped to 0
  ClearLog();
  SetCapture(b);
  // WM_CAPTURECHANGED is sent to the loser inside SetCapture, so no Pump is needed; its lParam
  // names the new holder.
  auto changed = Log({WM_CAPTURECHANGED});
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].hwnd, a);
  EXPECT_EQ(static_cast<HWND>(changed[0].lparam), b);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0u);
  EXPECT_EQ(Log({WM_CAPTURECHANGED}).back().hwnd, b);
}

TEST_F(Input, MouseLeaveAndHover) {
  HWND a = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100));
  Keep(Make(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100));
  SetHandler(a, [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_MOUSEMOVE) {
      // Asks again on each move, because a request is used up once it has been reported. The hover
      // time is 10 ms.
      TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE | TME_HOVER, h, 10};
      TrackMouseEvent(&t);
    }
    return std::nullopt;
  });
  InjectMouseMove(50, 50);
  Pump();
  TRACKMOUSEEVENT q{sizeof(q), TME_QUERY, 0, 0};
  ASSERT_TRUE(TrackMouseEvent(&q));
  EXPECT_EQ(q.hwndTrack, a);
  EXPECT_EQ(q.dwFlags, TME_LEAVE | TME_HOVER);
  // 5 ms is short of the 10 ms asked for; the next step brings the total to 15 and the hover is
  // due.
  platform::clock::Advance(5);
  Pump();
  EXPECT_TRUE(Log({WM_MOUSEHOVER}).empty());
  platform::clock::Advance(10);
  Pump();
  auto hover = Log({WM_MOUSEHOVER});
  ASSERT_EQ(hover.size(), 1u);
  EXPECT_EQ(PointOf(hover[0].lparam).x, 50);
  platform::clock::Advance(100);
  Pump();
  EXPECT_EQ(Log({WM_MOUSEHOVER}).size(), 1u) << "hover fires once per request";
  // Removed before the cursor leaves, so that no further move can renew the request.
  SetHandler(a, nullptr);
  InjectMouseMove(250, 50);
  Pump();
  auto leave = Log({WM_MOUSELEAVE});
  ASSERT_EQ(leave.size(), 1u);
  EXPECT_EQ(leave[0].hwnd, a);
  // Tracking while the cursor is elsewhere reports the leave at once.
  ClearLog();
  TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, a, 0};
  TrackMouseEvent(&t);
  Pump();
  EXPECT_EQ(Log({WM_MOUSELEAVE}).size(), 1u);
}

TEST_F(Input, CaptionDragRunsTheMoveLoop) {
  HWND h = Keep(Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200));
  InjectMouseMove(200, 112);
  InjectMouseButton(MouseButton::Left, true);
  InjectMouseMove(250, 142);
  InjectMouseMove(260, 152);
  InjectMouseButton(MouseButton::Left, false);
  // The move loop runs inside the dispatch of the button press, so its moves and the release that
  // ends it must be queued before Pump starts.
  Pump();
  RECT r;
  GetWindowRect(h, &r);
  // Dragged from (200, 112) to (260, 152), that is by 60 and 40, so the corner goes from (100,
  // 100) to (160, 140) and the size stays.
  EXPECT_EQ(r.left, 160);
  EXPECT_EQ(r.top, 140);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(Messages({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
  EXPECT_FALSE(Log({WM_MOVING}).empty());
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(Input, SizeCommandRunsTheSizingLoopWithTheMinimum) {
  HWND h = Keep(Make(WS_POPUP | WS_THICKFRAME | WS_VISIBLE, 0, 0, 500, 400));
  SetHandler(h, [](HWND w, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    if (msg == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = {400, 300};
    if (msg == WM_LBUTTONDOWN) {
      ReleaseCapture();
      // This send returns only when the sizing loop has ended. The capture is released first so
      // that the loop can take the mouse for itself.
      SendMessageA(w, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, 0);
      return 0;
    }
    return std::nullopt;
  });
  InjectMouseMove(450, 350);
  InjectMouseButton(MouseButton::Left, true);
  InjectMouseMove(480, 380);
  InjectMouseButton(MouseButton::Right, true);  // keeps the two moves apart
  InjectMouseMove(100, 100);
  InjectMouseButton(MouseButton::Left, false);
  Pump();
  auto sizing = Log({WM_SIZING});
  ASSERT_GE(sizing.size(), 2u);
  EXPECT_EQ(sizing[0].wparam, WMSZ_BOTTOMRIGHT);
  auto sizes = Log({WM_SIZE});
  ASSERT_GE(sizes.size(), 2u);
  // WM_SIZE reports the client area. From 450 to 480 the width grows by 30 to 530, less a frame of
  // 4 on either side. The entry before the last belongs to this move, the last one to the move to
  // (100, 100).
  EXPECT_EQ(LOWORD(sizes[sizes.size() - 2].lparam), 530 - 8) << "the loop followed the first move";
  RECT r;
  GetWindowRect(h, &r);
  // The second move asks for 500 - 350 = 150 by 400 - 250 = 150, and the minimum from
  // WM_GETMINMAXINFO raises that to 400 by 300.
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.bottom - r.top, 300);
  EXPECT_EQ(Messages({WM_EXITSIZEMOVE}).size(), 1u);
  // The right button was pressed only as a separator; released here, it does not stay down for the
  // next test.
  InjectMouseButton(MouseButton::Right, false);
  Pump();
}

TEST_F(Input, HotKeys) {
  HWND h = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100));
  SetFocus(h);
  ASSERT_TRUE(RegisterHotKey(h, 1000, MOD_ALT, 'L'));
  // A different id does not help: the key combination is what may be registered once.
  EXPECT_FALSE(RegisterHotKey(h, 1001, MOD_ALT, 'L'));
  EXPECT_EQ(GetLastError(), ERROR_HOTKEY_ALREADY_REGISTERED);
  InjectKey(VK_MENU, true);
  InjectKey('L', true);
  InjectKey('L', false);
  InjectKey(VK_MENU, false);
  Pump();
  auto keys = Log({WM_HOTKEY});
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].wparam, 1000u);
  EXPECT_EQ(keys[0].lparam, MAKELPARAM(MOD_ALT, 'L'));
  // The press of Alt may still show up as a system key, so only 'L' is ruled out.
  for (auto& r : Log({WM_SYSKEYDOWN})) EXPECT_NE(r.wparam, static_cast<WPARAM>('L')) << "the hot key is taken";
  EXPECT_TRUE(UnregisterHotKey(h, 1000));
  EXPECT_FALSE(UnregisterHotKey(h, 1000));
  EXPECT_EQ(GetLastError(), ERROR_HOTKEY_NOT_REGISTERED);
}

TEST_F(Input, DisabledWindowsTakeNoClicks) {
  HWND h = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100));
  HWND child = Keep(Make(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, h));
  EnableWindow(child, FALSE);
  InjectClick(10, 10);
  Pump();
  auto downs = Log({WM_LBUTTONDOWN});
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, h) << "a disabled child lets the click reach its parent";
  EnableWindow(h, FALSE);
  ClearLog();
  // (60, 60) is outside the child, so the click meets the disabled top window, which has no parent
  // to pass it on to, and it is dropped.
  InjectClick(60, 60);
  Pump();
  EXPECT_TRUE(Log({WM_LBUTTONDOWN}).empty());
}

}  // namespace
