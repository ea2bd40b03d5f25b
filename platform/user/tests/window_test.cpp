// Windows: creation, classes, the tree, words and properties, geometry,
// show states, subclassing and painting.
#include "platform/user/automation.h"
#include "platform/user/hooks.h"
#include "support.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace usertest;

namespace {

// Windows passed to Keep are destroyed after the test. DestroyKept skips handles that are no
// longer windows, so a test may also destroy a kept window itself.
class Windows : public ::testing::Test, public KeptWindows {
 protected:
  void SetUp() override {
    // Throws away what an earlier test left in the queue, a quit message included, without
    // dispatching it. The log is cleared afterwards.
    Drain();
    ClearLog();
  }
  void TearDown() override { DestroyKept(); }
};

RECT WindowRect(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

RECT ClientRect(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r;
}

TEST_F(Windows, CreationSendsItsMessagesInOrder) {
  HWND h = Keep(Make(WS_OVERLAPPEDWINDOW, 10, 20, 300, 200));
  ASSERT_NE(h, 0u);
  // WM_SHOWWINDOW is in the filter but not in the expected list: the window is created without
  // WS_VISIBLE, so that message must not come.
  EXPECT_EQ(Messages({WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
            (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  auto sizes = Log({WM_SIZE});
  EXPECT_EQ(sizes[0].wparam, SIZE_RESTORED);
  // The lparam holds the client size. The frame takes 4 on each side and the caption 19 more: 300
  // - 8 = 292 and 200 - 27 = 173.
  EXPECT_EQ(LOWORD(sizes[0].lparam), 292);
  EXPECT_EQ(HIWORD(sizes[0].lparam), 173);
  char title[16];
  // The result counts the characters without the terminator.
  EXPECT_EQ(GetWindowTextA(h, title, sizeof(title)), 4);
  EXPECT_STREQ(title, "test");
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_FALSE(IsWindowUnicode(h));
}

TEST_F(Windows, CreationFailures) {
  struct Case {
    const char* name;
    const char* cls;
    DWORD style;
    HWND parent;
    DWORD error;
  };
  Case cases[] = {
      {"unknown class", "NoSuchClass", WS_POPUP, 0, ERROR_CANNOT_FIND_WND_CLASS},
      {"child without parent", "UserTestWindow", WS_CHILD, 0, ERROR_TLW_WITH_WSCHILD},
      {"child of no window", "UserTestWindow", WS_CHILD, 0x00812345, ERROR_INVALID_WINDOW_HANDLE},
  };
  // The rows call CreateWindowExA directly, which does not register the test class. Without this
  // line the child rows could fail for the unknown class instead.
  Make(WS_POPUP, 0, 0, 1, 1);  // registers the class
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the last error so that a code left by the previous row cannot satisfy the check.
    SetLastError(0);
    EXPECT_EQ(CreateWindowExA(0, c.cls, "", c.style, 0, 0, 10, 10, c.parent, 0, 0, nullptr), 0u);
    EXPECT_EQ(GetLastError(), c.error);
  }
  HWND popup = Keep(Make(WS_POPUP | WS_CHILD, 0, 0, 10, 10));
  ASSERT_NE(popup, 0u) << "a popup-child without parent is a plain popup";
  // WS_POPUP wins over WS_CHILD: the child bit is removed from the style instead of the call
  // failing for want of a parent.
  EXPECT_FALSE(GetWindowLongA(popup, GWL_STYLE) & WS_CHILD);
}

// Returning -1 from WM_CREATE refuses the window, which makes the creating call return 0.
LRESULT CALLBACK RefusingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CREATE) return -1;
  return DefWindowProcA(h, msg, wp, lp);
}

TEST_F(Windows, CreateReturningMinusOneDestroysTheWindow) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RefusingProc;
  wc.lpszClassName = "UserTestRefusing";
  RegisterClassA(&wc);
  EXPECT_EQ(CreateWindowExA(0, "UserTestRefusing", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0u);
}

TEST_F(Windows, RepeatRegistrationIsRefusedAndTheFirstClassStays) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcA;
  static int run = 0;  // a fresh class name each time the test runs in this process
  std::string cls = "UserTestIcons" + std::to_string(run++);
  wc.lpszClassName = cls.c_str();
  wc.hIcon = 11;
  // The extra bytes have offsets 0 to 15. An 8-byte value fits at 8 and ends exactly at 16; at 9
  // it would end at 17, so that read fails with ERROR_INVALID_INDEX.
  wc.cbWndExtra = 16;
  ASSERT_NE(RegisterClassExA(&wc), 0);
  wc.hIcon = 22;
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  // "UserTestIcons" has 13 letters. They are lowered by hand and the run number is appended
  // unchanged.
  std::string lower = "usertesticons" + cls.substr(13);
  HWND h = Keep(CreateWindowExA(0, lower.c_str(), "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr));
  ASSERT_NE(h, 0u) << "class names ignore case";
  // The refused second registration carried icon 22, so 11 shows that the first class was left as
  // it was.
  EXPECT_EQ(GetClassLongPtrA(h, GCLP_HICON), 11u);
  char name[32];
  EXPECT_EQ(GetClassNameA(h, name, sizeof(name)), static_cast<int>(cls.size()));
  EXPECT_EQ(std::string(name), cls);
  // A buffer of 5 holds four letters and the terminator.
  EXPECT_EQ(GetClassNameA(h, name, 5), 4) << "truncated to the buffer";
  EXPECT_STREQ(name, "User");
  // Extra window bytes
  EXPECT_EQ(SetWindowLongPtrA(h, 8, 0x1234), 0);
  EXPECT_EQ(GetWindowLongPtrA(h, 8), 0x1234);
  // Reads the upper half of the 8-byte value stored at 8. 0x1234 fits in the lower half, so this
  // is 0, and the 4-byte read still ends within the 16 bytes.
  EXPECT_EQ(GetWindowLongA(h, 12), 0);
  EXPECT_EQ(GetWindowLongPtrA(h, 9), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  // The kept window lives until TearDown, so the class cannot go yet and its name remains taken
  // for a repeat of the test.
  EXPECT_FALSE(UnregisterClassA(cls.c_str(), 0)) << "a class with windows stays";
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
}

TEST_F(Windows, SystemClassesExist) {
  for (const char* cls : {"static", "STATIC", "Edit", "tooltips_class32", "Button"}) {
    SCOPED_TRACE(cls);
    // Only the parent is kept, because destroying it destroys the control too.
    HWND parent = Keep(Make(WS_POPUP, 0, 0, 100, 100));
    HWND h = CreateWindowExA(0, cls, "AD", 0x50000000, 0, 0, 10, 10, parent, 0, 0, nullptr);
    ASSERT_NE(h, 0u);
    char text[8];
    GetWindowTextA(h, text, sizeof(text));
    EXPECT_STREQ(text, "AD");
  }
}

TEST_F(Windows, AdjustWindowRectEx) {
  struct Case {
    const char* name;
    DWORD style, ex;
    BOOL menu;
    RECT expect;
  };
  // The numbers add up from the parts. The sizing frame is 4 wide and the caption 19, so the top
  // is -23, and a menu adds 19 for -42. A dialog frame is 3 wide, giving -22, or -18 with the
  // 15-high tool caption. A plain border is 1 and a client edge 2.
  Case cases[] = {
      {"overlapped window", WS_OVERLAPPEDWINDOW, 0, FALSE, {-4, -23, 104, 104}},
      {"with a menu", WS_OVERLAPPEDWINDOW, 0, TRUE, {-4, -42, 104, 104}},
      {"plain popup", WS_POPUP, 0, FALSE, {0, 0, 100, 100}},
      {"bordered popup", WS_POPUP | WS_BORDER, 0, FALSE, {-1, -1, 101, 101}},
      {"dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, FALSE, {-3, -22, 103, 103}},
      {"tool window caption", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, FALSE, {-3, -18, 103, 103}},
      {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, FALSE, {-2, -2, 102, 102}},
      {"scroll bars do not count", WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, FALSE, {-1, -1, 101, 101}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The call grows the rectangle in place, so each row needs a fresh one.
    RECT r{0, 0, 100, 100};
    ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, c.menu, c.ex));
    EXPECT_EQ(r, c.expect);
  }
}

TEST_F(Windows, ClientAreasAndCoordinates) {
  HWND top = Keep(Make(WS_OVERLAPPEDWINDOW, 10, 10, 200, 150));
  HWND child = Make(WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 5, 7, 100, 100, top);
  // 200 - 8 = 192 and 150 - 27 = 123: frame on both sides, caption at the top.
  EXPECT_EQ(ClientRect(top), (RECT{0, 0, 192, 123}));
  // The border takes 1 on each side and a scroll bar 16, so 100 - 2 - 16 = 82 both ways.
  EXPECT_EQ(ClientRect(child), (RECT{0, 0, 82, 82}));
  // The parent's client area starts at 10 + 4, 10 + 23 = 14,33 on the screen. Adding the child's
  // 5,7 gives 19,40.
  EXPECT_EQ(WindowRect(child), (RECT{19, 40, 119, 140}));
  POINT p{0, 0};
  ClientToScreen(child, &p);
  // Client coordinates start inside the 1-pixel border, hence 20,41. Taking off the parent's 14,33
  // leaves 6,8.
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 41);
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 6);
  EXPECT_EQ(p.y, 8);
  POINT pts[2] = {{0, 0}, {1, 1}};
  int delta = MapWindowPoints(child, top, pts, 2);
  // The offset comes back packed, x in the low word and y in the high one. The halves are signed,
  // so they go through SHORT.
  EXPECT_EQ(static_cast<SHORT>(LOWORD(delta)), 6);
  EXPECT_EQ(static_cast<SHORT>(HIWORD(delta)), 8);
  EXPECT_EQ(pts[1].x, 7);
  EXPECT_EQ(pts[1].y, 9);
  // With a count of 0 no point is touched, but the offset between the two windows is still
  // returned.
  EXPECT_EQ(MapWindowPoints(top, HWND_DESKTOP, pts, 0), MAKELONG(14, 33));
  RECT desktop = WindowRect(GetDesktopWindow());
  EXPECT_EQ(desktop, (RECT{0, 0, 1024, 768}));
}

TEST_F(Windows, SetWindowPosFlags) {
  struct Case {
    const char* name;
    UINT flags;
    int cx;
    bool visible_after;
    bool sized;
    bool moved;
  };
  Case cases[] = {
      {"0x43 shows without moving", 0x43, 0, true, false, false},
      {"0x83 hides", 0x83, 0, false, false, false},
      {"0x37 redraws the frame only", 0x37, 0, true, false, false},
      {"0x216 sizes without moving", 0x216, 150, true, true, false},
      {"plain move and size", SWP_NOZORDER | SWP_NOACTIVATE, 120, true, true, true},
  };
  // One window serves all the rows, so its size carries over: 100 wide, 150 after the 0x216 row,
  // 120 after the last. That is why before is read again each time.
  HWND h = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100));
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    RECT before = WindowRect(h);
    ClearLog();
    // The position 30,40 is passed in each row. Only the last row lacks SWP_NOMOVE, so only there
    // does it take effect.
    ASSERT_TRUE(SetWindowPos(h, HWND_TOP, 30, 40, c.cx, 60, c.flags));
    EXPECT_EQ(IsWindowVisible(h) != FALSE, c.visible_after);
    RECT after = WindowRect(h);
    EXPECT_EQ(after.right - after.left != before.right - before.left, c.sized);
    EXPECT_EQ(after.left != before.left, c.moved);
    auto changed = Log({WM_WINDOWPOSCHANGED});
    // The message comes once per call, even for a row that changes neither position nor size.
    ASSERT_EQ(changed.size(), 1u);
    auto* wp = reinterpret_cast<WINDOWPOS*>(changed[0].lparam);
    (void)wp;  // only valid during the call; the flags are checked through WM_SIZE below
    EXPECT_EQ(!Log({WM_SIZE}).empty(), c.sized);
    EXPECT_EQ(!Log({WM_MOVE}).empty(), c.moved);
    // Only 0x37 contains SWP_FRAMECHANGED. It must make the window recompute its frame although
    // the size stays the same.
    if (c.flags & SWP_FRAMECHANGED) {
      EXPECT_FALSE(Log({WM_NCCALCSIZE}).empty());
    }
    // Shows the window again after the row that hides it, so that the next row starts from a
    // visible one. Position and size are kept.
    SetWindowPos(h, 0, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
  }
}

TEST_F(Windows, WindowPosChangedCarriesShowAndHide) {
  HWND h = Keep(Make(WS_POPUP, 0, 0, 100, 100));
  UINT seen = 0;
  SetHandler(h, [&](HWND, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    // The WINDOWPOS behind lparam is valid only while the message is handled, so the flags are
    // picked up here and not from the log afterwards.
    if (msg == WM_WINDOWPOSCHANGED) seen |= reinterpret_cast<WINDOWPOS*>(lp)->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW);
    return std::nullopt;
  });
  ShowWindow(h, SW_SHOW);
  EXPECT_EQ(seen, SWP_SHOWWINDOW);
  seen = 0;
  ShowWindow(h, SW_HIDE);
  EXPECT_EQ(seen, SWP_HIDEWINDOW);
}

TEST_F(Windows, ShowStates) {
  struct Case {
    const char* name;
    std::vector<int> commands;
    bool iconic, zoomed, visible;
    WPARAM last_size_type;
    RECT rect;
  };
  // Left and top 50,60 plus the size 300 by 200.
  const RECT normal{50, 60, 350, 260};
  const RECT maximized{-4, -4, 1028, 732};  // work area 1024 x 728 and the frame outside it
  // A minimised window is parked at -32000,-32000 and measures 160 by 24 there, hence -31840 and
  // -31976.
  Case cases[] = {
      {"minimise", {SW_MINIMIZE}, true, false, true, SIZE_MINIMIZED, {-32000, -32000, -31840, -31976}},
      {"maximise", {SW_SHOWMAXIMIZED}, false, true, true, SIZE_MAXIMIZED, maximized},
      {"restore from maximised", {SW_MAXIMIZE, SW_RESTORE}, false, false, true, SIZE_RESTORED, normal},
      {"restore from minimised", {SW_MINIMIZE, SW_RESTORE}, false, false, true, SIZE_RESTORED, normal},
      {"minimised from maximised restores maximised", {SW_MAXIMIZE, SW_MINIMIZE, SW_RESTORE}, false, true, true,
       SIZE_MAXIMIZED, maximized},
      {"show normal restores", {SW_MAXIMIZE, SW_SHOWNORMAL}, false, false, true, SIZE_RESTORED, normal},
      {"hide keeps the state", {SW_MAXIMIZE, SW_HIDE}, false, true, false, SIZE_MAXIMIZED, maximized},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each row, because the state to restore depends on the earlier commands. The
    // log is cleared next to leave out the WM_SIZE of creation.
    HWND h = Keep(Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 60, 300, 200));
    ClearLog();
    for (int cmd : c.commands) ShowWindow(h, cmd);
    EXPECT_EQ(IsIconic(h) != FALSE, c.iconic);
    EXPECT_EQ(IsZoomed(h) != FALSE, c.zoomed);
    EXPECT_EQ(IsWindowVisible(h) != FALSE, c.visible);
    auto sizes = Log({WM_SIZE});
    ASSERT_FALSE(sizes.empty());
    // Sequences send several WM_SIZE messages and only the last tells the final state. In the hide
    // row it is still the one from maximising, since hiding does not resize.
    EXPECT_EQ(sizes.back().wparam, c.last_size_type);
    EXPECT_EQ(WindowRect(h), c.rect);
    if (c.iconic) {
      EXPECT_EQ(sizes.back().lparam, 0) << "a minimised window has no client area";
    }
    // The length has to be filled in before the call.
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    GetWindowPlacement(h, &wp);
    // The normal rectangle must survive minimising and maximising, as it is what a restore goes
    // back to.
    EXPECT_EQ(wp.rcNormalPosition, normal);
    DestroyWindow(h);
  }
}

TEST_F(Windows, ShowWindowAnswersThePreviousVisibility) {
  HWND h = Keep(Make(WS_POPUP, 0, 0, 10, 10));
  EXPECT_FALSE(ShowWindow(h, SW_SHOWNA));
  EXPECT_TRUE(ShowWindow(h, SW_SHOW));
  EXPECT_TRUE(ShowWindow(h, SW_HIDE));
  EXPECT_FALSE(ShowWindow(h, SW_HIDE));
  // Of the four calls only the first and the third change the visibility.
  EXPECT_EQ(Messages({WM_SHOWWINDOW}).size(), 2u) << "only visibility changes tell the window";
}

// A window is painted once it is shown and has handled its paint; an
// invalidation or hiding takes that back.
TEST_F(Windows, PaintedMeansShownWithNothingLeftToPaint) {
  HWND h = Keep(Make(WS_POPUP, 0, 0, 40, 30));
  auto painted = [h] {
    // Facts are queried afresh at each call, so the lambda shows the state at that moment.
    platform::user::WindowFacts facts;
    EXPECT_TRUE(platform::user::QueryWindowFacts(h, &facts));
    return facts.painted;
  };
  Drain();
  EXPECT_FALSE(painted()) << "hidden";
  ShowWindow(h, SW_SHOW);
  EXPECT_FALSE(painted()) << "shown, its paint not handled yet";
  // Drain takes the WM_PAINT off the queue and validates the window without dispatching it. That
  // is enough for the paint to count as handled.
  Drain();
  EXPECT_TRUE(painted());
  InvalidateRect(h, nullptr, FALSE);
  EXPECT_FALSE(painted()) << "invalidated";
  Drain();
  EXPECT_TRUE(painted());
  ShowWindow(h, SW_HIDE);
  EXPECT_FALSE(painted()) << "hidden again";
}

TEST_F(Windows, MinimumTrackSizeLimitsSizing) {
  HWND h = Keep(Make(WS_OVERLAPPEDWINDOW, 0, 0, 500, 400));
  // Installed after creation, so the window still starts at 500 by 400 and only the move below
  // meets the limit.
  SetHandler(h, [](HWND, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    // Changes the structure and still returns nullopt, so the default procedure runs as well.
    if (msg == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = {400, 300};
    return std::nullopt;
  });
  // Asks for 100 by 100 and gets the minimum, 400 by 300.
  MoveWindow(h, 0, 0, 100, 100, TRUE);
  RECT r = WindowRect(h);
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.bottom - r.top, 300);
}

LRESULT CALLBACK SubA(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SubB(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// The procedure each subclass replaced, which it must call to pass a message on. They have to be
// filled before a message reaches the subclass, as SubA and SubB call them without a check.
WNDPROC g_before_a = nullptr, g_before_b = nullptr;
std::string g_chain;

LRESULT CALLBACK SubA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // The letter is added before the message is passed on, so g_chain reads from the outermost
  // procedure inwards.
  if (msg == WM_USER) g_chain += "A";
  return CallWindowProcA(g_before_a, h, msg, wp, lp);
}

LRESULT CALLBACK SubB(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER) g_chain += "B";
  return CallWindowProcA(g_before_b, h, msg, wp, lp);
}

TEST_F(Windows, SubclassingChains) {
  HWND h = Keep(Make(WS_POPUP, 0, 0, 10, 10));
  SetHandler(h, [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_USER) {
      // The handler runs inside TestProc, the innermost link. Its 7 travels back through SubA and
      // SubB to the sender.
      g_chain += "C";
      return 7;
    }
    return std::nullopt;
  });
  // The class procedure is kept so that the window can get it back at the end.
  WNDPROC cls = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC));
  g_before_a = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubA)));
  EXPECT_EQ(g_before_a, cls);
  g_before_b = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubB)));
  EXPECT_EQ(g_before_b, SubA);
  g_chain.clear();
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 7);
  // SubB was installed last and runs first. It calls SubA, which calls TestProc: "BAC".
  EXPECT_EQ(g_chain, "BAC");
  PostMessageA(h, WM_USER, 0, 0);
  // Cleared after the post, since posting alone calls no procedure. What is collected next comes
  // from Pump.
  g_chain.clear();
  Pump();
  EXPECT_EQ(g_chain, "BAC") << "dispatch goes through the chain too";
  // g_before_b is SubA, so this takes SubB out of the chain and leaves "AC".
  SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_before_b));
  g_chain.clear();
  SendMessageA(h, WM_USER, 0, 0);
  EXPECT_EQ(g_chain, "AC");
  // The 32-bit call cannot return a 64-bit pointer, so it fails instead of giving a truncated one.
  EXPECT_EQ(GetWindowLongA(h, GWL_WNDPROC), 0) << "a procedure does not fit 32 bits";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  // Takes SubA off again, so the window is destroyed through its class procedure alone.
  SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(cls));
}

TEST_F(Windows, DestroyOrder) {
  HWND parent = Make(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  HWND child = Make(WS_CHILD, 0, 0, 10, 10, parent);
  HWND grandchild = Make(WS_CHILD, 0, 0, 5, 5, child);
  // For a popup the parent argument names the owner. The window is not a child of it, but it is
  // destroyed along with it.
  HWND owned = Make(WS_POPUP, 0, 0, 10, 10, parent);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), parent);
  ClearLog();
  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> got;
  for (auto& r : Log({WM_DESTROY, WM_NCDESTROY})) got.push_back({r.hwnd, r.msg});
  // The owned window goes first and completely. Then WM_DESTROY runs from the parent down, and
  // WM_NCDESTROY from the grandchild back up, so a parent is still a window while its children
  // finish.
  std::vector<std::pair<HWND, UINT>> want = {
      {owned, WM_DESTROY},     {owned, WM_NCDESTROY},      {parent, WM_DESTROY},    {child, WM_DESTROY},
      {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
  EXPECT_EQ(got, want);
  for (HWND h : {parent, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(Windows, ParentNotifyOnChildCreateAndDestroy) {
  HWND parent = Keep(Make(WS_POPUP, 0, 0, 100, 100));
  HWND child = CreateWindowExA(0, "UserTestWindow", "", WS_CHILD, 0, 0, 10, 10, parent,
                               0, 0, nullptr);
  // The id is set after creation, so the 42 in the destroy note shows that the current id is
  // reported.
  SetWindowLongPtrA(child, GWLP_ID, 42);
  DestroyWindow(child);
  auto notes = Log({WM_PARENTNOTIFY});
  ASSERT_EQ(notes.size(), 2u);
  // The low word of wparam names the event and the high word the child's id; lparam is the child.
  EXPECT_EQ(LOWORD(notes[0].wparam), WM_CREATE);
  EXPECT_EQ(LOWORD(notes[1].wparam), WM_DESTROY);
  EXPECT_EQ(HIWORD(notes[1].wparam), 42);
  EXPECT_EQ(static_cast<HWND>(notes[1].lparam), child);
  HWND quiet = Make(WS_CHILD, 0, 0, 10, 10, parent, WS_EX_NOPARENTNOTIFY);
  // Cleared after creation, so this checks the notice on destruction only.
  ClearLog();
  DestroyWindow(quiet);
  EXPECT_TRUE(Log({WM_PARENTNOTIFY}).empty());
}

TEST_F(Windows, TreeAndRelations) {
  // The tree: top holds a and b, and a holds c. Popup and owned stand outside it and are only
  // owned by top.
  HWND top = Keep(Make(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100));
  HWND a = Make(WS_CHILD, 0, 0, 10, 10, top);
  HWND b = Make(WS_CHILD, 0, 0, 10, 10, top);
  HWND c = Make(WS_CHILD, 0, 0, 10, 10, a);
  HWND popup = Keep(Make(WS_POPUP, 0, 0, 10, 10, c));
  HWND owned = Keep(Make(WS_OVERLAPPED, 0, 0, 10, 10, top));
  EXPECT_EQ(GetParent(c), a);
  // Climbs from c to a to top. A top-level window without an owner has no parent, so the next step
  // gives 0.
  EXPECT_EQ(GetParent(GetParent(GetParent(c))), 0u);
  EXPECT_EQ(GetParent(popup), top) << "a popup's parent is its owner, the root of the given window";
  EXPECT_EQ(GetParent(owned), 0u) << "an owned overlapped window has no parent";
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  EXPECT_EQ(GetAncestor(c, GA_ROOT), top);
  EXPECT_EQ(GetAncestor(c, GA_PARENT), a);
  EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetWindow(top, GW_CHILD), a) << "children keep creation order";
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  EXPECT_TRUE(IsChild(top, c));
  // Ownership does not make a window a descendant.
  EXPECT_FALSE(IsChild(top, popup));
  std::vector<HWND> seen;
  EnumChildWindows(
      top,
      [](HWND h, LPARAM lp) {
        // The lambda captures nothing, so that it converts to a plain callback; the vector comes
        // in through lparam. Returning TRUE keeps the enumeration going.
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  // Depth first: c follows its parent a before the sibling b is reached.
  EXPECT_EQ(seen, (std::vector<HWND>{a, c, b}));
  BringWindowToTop(b);
  EXPECT_EQ(GetWindow(top, GW_CHILD), b);
  // The result is the former parent. With b moved away, a is again the first child of top.
  EXPECT_EQ(SetParent(b, a), top);
  EXPECT_EQ(GetParent(b), a);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  // The moved window is placed in front of the children a already had. A search that starts after
  // b therefore finds c.
  EXPECT_EQ(FindWindowExA(a, 0, "UserTestWindow", nullptr), b);
  EXPECT_EQ(FindWindowExA(a, b, "UserTestWindow", nullptr), c);
}

TEST_F(Windows, FindAndEnumerateTopLevelWindows) {
  HWND first = Keep(Make(WS_POPUP, 0, 0, 10, 10, 0, 0, "UserTestWindow", "First"));
  HWND second = Keep(Make(WS_POPUP, 0, 0, 10, 10, 0, 0, "UserTestWindow", "Second"));
  // A window under HWND_MESSAGE is in neither the normal search nor the z-order; it is found only
  // when that parent is named.
  HWND message = Keep(CreateWindowExA(0, "UserTestWindow", "Hidden", 0, 0, 0, 0, 0, HWND_MESSAGE, 0, 0, nullptr));
  EXPECT_EQ(FindWindowA("UserTestWindow", "First"), first);
  EXPECT_EQ(FindWindowA("usertestwindow", "second"), second);
  EXPECT_EQ(FindWindowA(nullptr, "Second"), second);
  EXPECT_EQ(FindWindowA("UserTestWindow", nullptr), second) << "the top of the z-order comes first";
  EXPECT_EQ(FindWindowA("UserTestWindow", "Hidden"), 0u) << "message-only windows are not found";
  EXPECT_EQ(FindWindowExA(HWND_MESSAGE, 0, nullptr, "Hidden"), message);
  EXPECT_EQ(FindWindowA("NoSuchClass", nullptr), 0u);
  std::vector<HWND> seen;
  EnumWindows(
      [](HWND h, LPARAM lp) {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  // At least two, as other top-level windows may exist. Only the first two places are compared.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], second);
  EXPECT_EQ(seen[1], first);
  // Moves the window above the ordinary ones and sets WS_EX_TOPMOST in its style.
  SetWindowPos(first, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(GetWindowLongA(first, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(FindWindowA("UserTestWindow", nullptr), first);
  // HWND_TOP raises second only among the windows that are not topmost, so first is still found
  // first.
  SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(FindWindowA("UserTestWindow", nullptr), first) << "topmost windows stay above";
}

TEST_F(Windows, WordsPropertiesAndText) {
  HWND h = Keep(Make(WS_POPUP, 0, 0, 10, 10));
  int object = 5;
  // The result is the previous value, which is 0 for a new window.
  EXPECT_EQ(SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&object)), 0);
  EXPECT_EQ(reinterpret_cast<int*>(GetWindowLongPtrA(h, GWLP_USERDATA)), &object);
  EXPECT_TRUE(SetPropA(h, "PROP_SkinSB", 77));
  EXPECT_EQ(GetPropA(h, "prop_skinsb"), 77u) << "property names ignore case";
  // Keeps a full pointer as a property. Removing it hands the pointer back and does not touch the
  // object.
  EXPECT_TRUE(SetPropPtrA(h, "MsgDispatchPtr", &object));
  EXPECT_EQ(GetPropPtrA(h, "MsgDispatchPtr"), &object);
  EXPECT_EQ(RemovePropPtrA(h, "MsgDispatchPtr"), &object);
  EXPECT_EQ(GetPropPtrA(h, "MsgDispatchPtr"), nullptr);
  ClearLog();
  SetWindowLongA(h, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_BORDER));
  // The window hears of the new style both before and after it is stored.
  EXPECT_EQ(Messages({WM_STYLECHANGING, WM_STYLECHANGED}), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)), WS_POPUP | WS_BORDER);
  SetWindowLongA(h, GWL_EXSTYLE, WS_EX_TOPMOST | WS_EX_LAYERED);
  // The topmost bit is dropped from the value, because setting it here would not move the window
  // in the z-order.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(h, GWL_EXSTYLE)), static_cast<DWORD>(WS_EX_LAYERED))
      << "topmost only through SetWindowPos";
  // "游戏大厅" is 8 GBK bytes; a 6-byte buffer takes two whole characters.
  SetWindowTextA(h, "游戏大厅");
  EXPECT_EQ(GetWindowTextLengthA(h), 8);
  char buf[6];
  // One byte goes to the terminator and five are left. Two characters use four, and half of a
  // third must not be stored.
  EXPECT_EQ(GetWindowTextA(h, buf, sizeof(buf)), 4);
  EXPECT_EQ(std::string(buf), std::string("游戏"));
}

TEST_F(Windows, EnableSendsWmEnable) {
  HWND h = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10));
  ClearLog();
  // The result tells whether the window was disabled before, so FALSE here is not a failure.
  EXPECT_FALSE(EnableWindow(h, FALSE)) << "was enabled";
  EXPECT_TRUE(EnableWindow(h, FALSE)) << "was disabled";
  EXPECT_FALSE(IsWindowEnabled(h));
  EXPECT_TRUE(EnableWindow(h, TRUE));
  auto enables = Log({WM_ENABLE});
  // Three calls, but the second changes nothing and sends no message.
  ASSERT_EQ(enables.size(), 2u);
  EXPECT_EQ(enables[0].wparam, 0u);
  EXPECT_EQ(enables[1].wparam, 1u);
  // Only disabling cancels a mode in progress, so enabling adds no second message.
  EXPECT_EQ(Messages({WM_CANCELMODE}).size(), 1u);
}

TEST(MulDivTest, RoundsToNearestAndReportsFailures) {
  struct Case {
    int a, b, c, expect;
  };
  // Halves round away from zero: -7 * 3 / 2 = -10.5 gives -11. A zero divisor or a result beyond
  // int gives -1, which can also be a true result, as for -1 * 1 / 2. INT_MAX * INT_MAX / INT_MAX
  // passes only if the product is kept in 64 bits.
  Case cases[] = {{10, 3, 2, 15},  {1, 1, 2, 1},          {-1, 1, 2, -1},  {-7, 3, 2, -11}, {7, -3, 2, -11},
                  {2, 3, -4, -2},  {5, 2, 0, -1},         {0, 0, 0, -1},   {INT_MAX, 2, 1, -1},
                  {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {300, 96, 72, 400}, {1, 2, 3, 1}, {1, 1, 3, 0}};
  for (auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expect) << c.a << "*" << c.b << "/" << c.c;
}

// ---- painting ----

HDC g_dc = 0;
// The rectangles passed to FillRectHook, copied so that they outlast the call.
std::vector<RECT> g_fills;
// Hands out whatever g_dc holds, so a test chooses the context by setting that variable first.
HDC ProvideDc(HWND, bool, const RECT*) { return g_dc; }
int ReleaseDc(HWND, HDC) { return 1; }
BOOL FillRectHook(HDC, const RECT* r, HBRUSH) {
  g_fills.push_back(*r);
  return TRUE;
}
// Has static lifetime because SetDcProvider is given its address. The last three entries are left
// null.
const platform::user::DcProvider kProvider{ProvideDc, ReleaseDc, FillRectHook, nullptr, nullptr, nullptr};

TEST_F(Windows, PaintingUpdateRegions) {
  HWND h = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 80));
  // Handles the paint from showing the window, so that what follows comes from the invalidations
  // of the test.
  Pump();
  RECT r1{10, 10, 20, 20}, r2{30, 5, 40, 15};
  RECT got{};
  SetHandler(h, [&](HWND w, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    // BeginPaint clears the update region. Without it the window would stay invalid, and Pump
    // would keep getting WM_PAINT.
    BeginPaint(w, &ps);
    got = ps.rcPaint;
    EndPaint(w, &ps);
    return 0;
  });
  InvalidateRect(h, &r1, FALSE);
  InvalidateRect(h, &r2, FALSE);
  ClearLog();
  Pump();
  EXPECT_EQ(Messages({WM_PAINT}).size(), 1u) << "invalidations coalesce";
  // The smallest rectangle around both: left 10, top 5 from r2, right 40, bottom 20 from r1.
  EXPECT_EQ(got, (RECT{10, 5, 40, 20}));
  EXPECT_EQ(Pump(), 0) << "painting validated the window";
  InvalidateRect(h, nullptr, TRUE);
  // Validating before the queue is read withdraws the paint.
  ValidateRect(h, nullptr);
  EXPECT_EQ(Pump(), 0);
  // Lies wholly outside the client area of 100 by 80, so the update region stays empty.
  RECT outside{200, 200, 300, 300};
  InvalidateRect(h, &outside, FALSE);
  EXPECT_EQ(Pump(), 0) << "nothing of the client area";
  ShowWindow(h, SW_HIDE);
  InvalidateRect(h, nullptr, FALSE);
  EXPECT_EQ(Pump(), 0) << "hidden windows do not paint";
}

TEST_F(Windows, ChildInvalidationFollowsClipChildren) {
  struct Case {
    const char* name;
    DWORD parent_style;
    UINT flags;
    bool child_paints;
  };
  Case cases[] = {
      {"without clip children", 0, RDW_INVALIDATE, true},
      {"with clip children", WS_CLIPCHILDREN, RDW_INVALIDATE, false},
      {"all children", WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN, true},
      {"no children", 0, RDW_INVALIDATE | RDW_NOCHILDREN, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND parent = Keep(Make(WS_POPUP | WS_VISIBLE | c.parent_style, 0, 0, 100, 100));
    HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent);
    Pump();
    ClearLog();
    RedrawWindow(parent, nullptr, 0, c.flags);
    Pump();
    bool painted = false;
    // The parent paints too, so the messages are told apart by window.
    for (auto& r : Log({WM_PAINT})) painted |= r.hwnd == child;
    EXPECT_EQ(painted, c.child_paints);
    // Removed before the next row, so that its windows cannot add paints there.
    DestroyWindow(parent);
  }
}

TEST_F(Windows, UpdateNowPaintsSynchronously) {
  HWND h = Keep(Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100));
  Pump();
  ClearLog();
  RedrawWindow(h, nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW);
  // There is no Pump in between, so the paint must have been sent straight to the window during
  // the call.
  EXPECT_EQ(Messages({WM_PAINT}).size(), 1u);
  // This alone only marks the window; UpdateWindow then sends the paint.
  InvalidateRect(h, nullptr, FALSE);
  UpdateWindow(h);
  EXPECT_EQ(Messages({WM_PAINT}).size(), 2u);
  UpdateWindow(h);
  EXPECT_EQ(Messages({WM_PAINT}).size(), 2u) << "nothing left to paint";
}

TEST_F(Windows, BeginPaintUsesTheDrawingLayersContexts) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "UserTestBrush";
  wc.hbrBackground = 6;  // COLOR_WINDOW + 1
  RegisterClassA(&wc);
  HWND h = Keep(CreateWindowExA(0, "UserTestBrush", "", WS_POPUP | WS_VISIBLE, 0, 0, 30, 20, 0, 0, 0, nullptr));
  PAINTSTRUCT ps;
  // No provider is set yet. The paint cycle still has to be closed with EndPaint.
  EXPECT_EQ(BeginPaint(h, &ps), 0u) << "no provider: a null context";
  EndPaint(h, &ps);
  // Set before the provider goes in, so that ProvideDc already has a context to hand out.
  g_dc = 0x444;
  g_fills.clear();
  platform::user::SetDcProvider(&kProvider);
  // TRUE asks for the background to be erased. BeginPaint does so with the class brush through
  // FillRectHook, and fErase is then FALSE because nothing is left to erase.
  InvalidateRect(h, nullptr, TRUE);
  EXPECT_EQ(BeginPaint(h, &ps), 0x444u);
  EXPECT_FALSE(ps.fErase) << "the class brush erased the background";
  ASSERT_EQ(g_fills.size(), 1u);
  // The popup has no frame, so the whole 30 by 20 window is client area and is filled once.
  EXPECT_EQ(g_fills[0], (RECT{0, 0, 30, 20}));
  EndPaint(h, &ps);
  EXPECT_EQ(GetDC(h), 0x444u);
  // The provider is shared by the whole process, so later tests must not find it still set.
  platform::user::SetDcProvider(nullptr);
}

}  // namespace
