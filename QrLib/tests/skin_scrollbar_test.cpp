/*
 * Checks scroll bars drawn from a skin bitmap, first as plain geometry, then attached to real
 * windows on a headless desktop. The geometry tests feed numbers to LayoutSkinBar and HitSkinBar.
 * The window tests paint a skin with a different colour in each cell, so a pixel read back tells
 * which cell was drawn there. Injected mouse input makes the bars send scroll messages;
 * ScrolledProc logs them and applies them to the window's own position, which in turn moves the
 * thumb. The log is shared by all windows, so it has to be cleared before a fresh count.
 */
#include "skin_support.h"

#include "QrLib/Controls/SkinScrollBar.h"
#include "platform/kernel/error.h"

namespace {

using namespace QrLib;
using skin_test::FrozenClock;
using skin_test::Pump;
using skin_test::Records;

SCROLLINFO Info(int min, int max, UINT page, int pos) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  si.nMin = min;
  si.nMax = max;
  si.nPage = page;
  si.nPos = pos;
  return si;
}

// A bar of 116 has a 16-pixel arrow at each end and a track of 84. The thumb takes the page's
// share of the track, rounded, but no less than 10 while the track has room: page 10 of 100 gives
// 8.4, so 10, and page 40 gives 33.6, so 34. The rest, 74 or 50, is the free length. The
// position's share of it places the thumb: 45 of at most 90 gives 37, and 45 of at most 60 gives
// 37.5, so 38.
TEST(SkinBarLayout, ThumbLengthAndPlace) {
  struct Case {
    const char* what;
    int length;
    SCROLLINFO info;
    bool active;
    int thumb_start, thumb_length, free_length;
  } cases[] = {
      {"116 pixels, page 10 of 100 at 45", 116, Info(0, 99, 10, 45), true, 16 + 37, 10, 74},
      {"the page covers the range", 116, Info(0, 99, 100, 0), true, 16, 84, 0},
      {"a large page", 116, Info(0, 99, 40, 45), true, 16 + 38, 34, 50},
      {"at the end", 116, Info(0, 99, 10, 90), true, 16 + 74, 10, 74},
      {"no page", 116, Info(0, 99, 0, 45), false, 0, 0, 0},
      {"no range", 116, Info(5, 5, 1, 5), false, 0, 0, 0},
      {"a track shorter than the thumb", 37, Info(0, 99, 10, 50), true, 16, 5, 0},
      {"no track at all", 30, Info(0, 99, 10, 50), true, 16, 0, 0},
  };
  for (auto& c : cases) {
    SkinBarLayout L = LayoutSkinBar(c.length, c.info);
    EXPECT_EQ(L.active, c.active) << c.what;
    // Inactive layouts are not checked further; the zeros in those rows are fillers.
    if (!c.active) continue;
    EXPECT_EQ(L.thumb_start, c.thumb_start) << c.what;
    EXPECT_EQ(L.thumb_length, c.thumb_length) << c.what;
    EXPECT_EQ(L.free_length, c.free_length) << c.what;
  }
}

TEST(SkinBarLayout, HitTest) {
  SkinBarLayout L = LayoutSkinBar(116, Info(0, 99, 10, 45));  // thumb 53 .. 63
  // The thumb's far edge still counts as thumb: from 53 with length 10 it answers up to and
  // including 63. Pixel 16 hits nothing unless the thumb begins there.
  const std::pair<int, int> hits[] = {
      {-1, kPartNone},          {0, kPartFirstArrow},  {15, kPartFirstArrow}, {16, kPartNone},
      {17, kPartTrackBefore},   {52, kPartTrackBefore}, {53, kPartThumb},     {63, kPartThumb},
      {64, kPartTrackAfter},    {99, kPartTrackAfter}, {100, kPartSecondArrow}, {115, kPartSecondArrow},
      {116, kPartNone},
  };
  for (auto [p, part] : hits) EXPECT_EQ(HitSkinBar(L, p), part) << "at " << p;
  SkinBarLayout top = LayoutSkinBar(116, Info(0, 99, 10, 0));
  EXPECT_EQ(HitSkinBar(top, 16), kPartThumb) << "the thumb at the track start begins there";
  // A page of 0 makes the bar inactive. The arrows still answer, but the track between them does
  // not.
  SkinBarLayout idle = LayoutSkinBar(116, Info(0, 99, 0, 0));
  EXPECT_EQ(HitSkinBar(idle, 5), kPartFirstArrow);
  EXPECT_EQ(HitSkinBar(idle, 50), kPartNone);
  EXPECT_EQ(HitSkinBar(idle, 110), kPartSecondArrow);
}

// Cell colours of the test skin: one per 16 x 16 cell.
uint32_t CellColour(int x, int y) { return static_cast<uint32_t>((x / 16) * 12 + 10) << 16 | ((y / 16) * 70 + 20) << 8 | 150; }

// Applies the scroll messages it gets to its own bars, as list views do.
LRESULT CALLBACK ScrolledProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
    // Logged before it is applied, so codes that change no position, such as SB_ENDSCROLL, are in
    // the log too.
    Records().push_back({h, msg, w, l});
    const int bar = msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(h, bar, &si);
    switch (LOWORD(w)) {
      case SB_LINEUP: si.nPos -= 1; break;
      case SB_LINEDOWN: si.nPos += 1; break;
      case SB_PAGEUP: si.nPos -= static_cast<int>(si.nPage); break;
      case SB_PAGEDOWN: si.nPos += static_cast<int>(si.nPage); break;
      case SB_THUMBTRACK:
      // The message carries 16 bits of position, enough for the ranges used here, which end at
      // 199.
      case SB_THUMBPOSITION: si.nPos = HIWORD(w); break;
      default: return 0;
    }
    // Writes the position alone and leaves range and page as they are. SetScrollInfo limits it to
    // nMax - nPage + 1, so paging down from 85 by 10 stops at 90 for 0..99.
    si.fMask = SIF_POS;
    SetScrollInfo(h, bar, &si, TRUE);
    return 0;
  }
  return DefWindowProcA(h, msg, w, l);
}

// Owns the skin bitmap and the windows made by Scrolled(). Bars draw from that bitmap while
// attached, so it must outlive the windows.
class SkinnedBars : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { skin_test::StartDesktop(); }
  void SetUp() override {
    Records().clear();
    HDC screen = GetDC(0);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give a
    // skin without colours. The size is 16 columns by 3 rows of cells.
    skin_ = CreateCompatibleBitmap(screen, 256, 48);
    ReleaseDC(0, screen);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, skin_);
    for (int y = 0; y < 48; y += 16) {
      for (int x = 0; x < 256; x += 16) {
        // Red encodes the column and green the row: the cell at (128, 16) gets red 8 * 12 + 10 =
        // 106 and green 70 + 20 = 90.
        uint32_t c = CellColour(x, y);
        HBRUSH brush = CreateSolidBrush(RGB(c >> 16, c >> 8 & 0xFF, c & 0xFF));
        RECT r{x, y, x + 16, y + 16};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
      }
    }
    // A bitmap can be selected into one DC at a time, so it is released here for the bars to use.
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  void TearDown() override {
    for (HWND h : windows_) {
      // A test may have destroyed its window already.
      if (IsWindow(h)) DestroyWindow(h);
    }
    Pump();
    DeleteObject(skin_);
  }
  // A 200 x 132 window at (100, 100) with both bars: vertical 0..99, page
  // 10, at 45; horizontal 0..199, page 50, at 0. Its client area is 184 x 116.
  HWND Scrolled(const char* class_name = "QrTestScrolled", DWORD ex_style = 0) {
    HWND h = skin_test::MakeRecorder(class_name, WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 100, 100, 200, 132, 0,
                                     ex_style, ScrolledProc);
    SCROLLINFO v = Info(0, 99, 10, 45), hz = Info(0, 199, 50, 0);
    SetScrollInfo(h, SB_VERT, &v, TRUE);
    SetScrollInfo(h, SB_HORZ, &hz, TRUE);
    SetForegroundWindow(h);
    windows_.push_back(h);
    return h;
  }
  static int Pos(HWND h, int bar) {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    GetScrollInfo(h, bar, &si);
    return si.nPos;
  }
  // Pairs of scroll code and position; the position is 0 for SB_ENDSCROLL.
  static std::vector<std::pair<int, int>> Codes() {
    std::vector<std::pair<int, int>> out;
    for (auto& r : Records()) out.push_back({LOWORD(r.wparam), HIWORD(r.wparam)});
    return out;
  }
  static int CountOf(int code) {
    int n = 0;
    for (auto& r : Records()) n += LOWORD(r.wparam) == code;
    return n;
  }
  // Takes screen coordinates. The windows stand at (100, 100), so x 292 is the middle of the
  // vertical bar and y is 100 plus the place along it. The button stays down until Release().
  static void Press(int x, int y) {
    platform::user::InjectMouseMove(x, y);
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
    Pump();
  }
  static void Release() {
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
    Pump();
  }
  static void MoveTo(int x, int y) {
    platform::user::InjectMouseMove(x, y);
    Pump();
  }
  HBITMAP skin_ = 0;
  std::vector<HWND> windows_;
};

TEST_F(SkinnedBars, AttachTakesOverTheNonClientArea) {
  HWND h = Scrolled();
  auto original = GetWindowLongPtrA(h, GWLP_WNDPROC);
  AttachSkinScrollBar(h, skin_);
  EXPECT_NE(GetPropPtrA(h, "PROP_SkinSB"), nullptr);
  EXPECT_EQ(GetWindowLongPtrA(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SkinScrollBarWndProc));
  CRect client;
  GetClientRect(h, &client);
  EXPECT_EQ(client, CRect(0, 0, 184, 116));
  struct Hit {
    int x, y;
    LRESULT code;
  } hits[] = {{290, 150, HTVSCROLL}, {150, 220, HTHSCROLL}, {290, 220, HTGROWBOX}, {150, 150, HTCLIENT}};
  // Less the window's corner, (290, 150) is (190, 50) in the vertical bar, (150, 220) is 120 down
  // in the horizontal one, and (290, 220) is the corner where they meet.
  for (auto& hit : hits) EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(hit.x, hit.y)), hit.code) << hit.x;

  // Attaching twice must not save the skin's own procedure as the one to restore. The comparison
  // with the original after detaching depends on that.
  AttachSkinScrollBar(h, skin_);
  EXPECT_EQ(GetWindowLongPtrA(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SkinScrollBarWndProc)) << "once only";

  // Cleared first, so the code read afterwards comes from this call.
  SetLastError(0);
  AttachSkinScrollBar(h, 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  HWND other = Scrolled();
  SetLastError(0);
  AttachSkinScrollBar(other, 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetPropPtrA(other, "PROP_SkinSB"), nullptr);
  SetLastError(0);
  AttachSkinScrollBar(static_cast<HWND>(0x7F00BEEF), skin_);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  EXPECT_TRUE(DetachSkinScrollBar(h));
  EXPECT_EQ(GetWindowLongPtrA(h, GWLP_WNDPROC), original);
  EXPECT_EQ(GetPropPtrA(h, "PROP_SkinSB"), nullptr);
  // Position, range and page survive the detach.
  EXPECT_EQ(Pos(h, SB_VERT), 45);
  SCROLLINFO back{};
  back.cbSize = sizeof(back);
  back.fMask = SIF_ALL;
  GetScrollInfo(h, SB_VERT, &back);
  EXPECT_EQ(back.nMax, 99);
  EXPECT_EQ(back.nPage, 10u);
  EXPECT_FALSE(DetachSkinScrollBar(h));
}

TEST_F(SkinnedBars, BarsAreDrawnFromTheSkinCells) {
  HWND h = Scrolled();
  AttachSkinScrollBar(h, skin_);
  auto px = [&](int x, int y) { return skin_test::PixelOf(h, x, y); };
  // Vertical bar at x 184..199: arrows, track, a 10-pixel thumb at 53 without grip.
  EXPECT_EQ(px(190, 5), CellColour(0, 0));
  EXPECT_EQ(px(190, 110), CellColour(64, 0));
  EXPECT_EQ(px(190, 30), CellColour(224, 0));
  EXPECT_EQ(px(190, 58), CellColour(128, 0));
  EXPECT_EQ(px(190, 53), CellColour(128, 0));
  // One pixel before the thumb's start is still track.
  EXPECT_EQ(px(190, 52), CellColour(224, 0));
  // Horizontal bar at y 116..131: a 38-pixel thumb at 16 with its grip at 27.
  EXPECT_EQ(px(18, 124), CellColour(128, 16));
  EXPECT_EQ(px(35, 124), CellColour(176, 16));
  EXPECT_EQ(px(60, 124), CellColour(224, 16));
  EXPECT_EQ(px(190, 124), CellColour(0, 32)) << "the size box";

  // The window moves and resizes its own thumb: the skin follows.
  SCROLLINFO moved = Info(0, 99, 40, 0);
  // Sent by no scroll message: the window sets its bar itself, and the skinned bar has to notice.
  SetScrollInfo(h, SB_VERT, &moved, TRUE);
  Pump();
  EXPECT_EQ(px(190, 20), CellColour(128, 0));
  // The grip is a 16-pixel cell centred in the thumb: (34 - 16) / 2 = 9 pixels below its start at
  // 16. Adding 8 samples the middle. The 10-pixel thumb was too short for one.
  EXPECT_EQ(px(190, 16 + 9 + 8), CellColour(176, 0)) << "a 34-pixel thumb has its grip";
  EXPECT_EQ(px(190, 58), CellColour(224, 0));
}

TEST_F(SkinnedBars, ALeftScrollBarMovesTheBarAndTheSizeBox) {
  HWND h = Scrolled("QrTestScrolled", WS_EX_LEFTSCROLLBAR);
  AttachSkinScrollBar(h, skin_);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  // The bar now takes the first 16 pixels, so the client area starts at 100 + 16.
  EXPECT_EQ(origin.x, 116);
  EXPECT_EQ(skin_test::PixelOf(h, 8, 124), CellColour(16, 32));
  EXPECT_EQ(skin_test::PixelOf(h, 8, 5), CellColour(0, 0));
  EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(105, 150)), HTVSCROLL);
}

TEST_F(SkinnedBars, HoldingTheTrackPagesUntilTheThumbReachesTheMouse) {
  // Set before the press, so the repeat timing follows Tick and not real time.
  FrozenClock clock;
  HWND h = Scrolled();
  AttachSkinScrollBar(h, skin_);
  Press(292, 100 + 99);  // 99 pixels along the bar: the track's last pixel, below the thumb's end at 63
  EXPECT_EQ(CountOf(SB_PAGEDOWN), 1) << "at once";
  clock.Tick(390);
  EXPECT_EQ(CountOf(SB_PAGEDOWN), 1);
  clock.Tick(10);
  EXPECT_EQ(CountOf(SB_PAGEDOWN), 1) << "the 400 ms delay only starts the repeat";
  std::vector<int> counts;
  // The press moved 45 to 55, and the repeats go to 65, 75, 85 and then 90, the last position. At
  // 55 the thumb ends at 16 + 45 + 10 = 71. Paging goes on while that end is short of 99.
  for (int i = 0; i < 6; ++i) {
    clock.Tick(50);
    counts.push_back(CountOf(SB_PAGEDOWN));
  }
  // Thumb ends after each page: 71, 79, 88, 96, 100 (position 90); then it
  // has reached the mouse at 99.
  EXPECT_EQ(counts, (std::vector<int>{2, 3, 4, 5, 5, 5}));
  EXPECT_EQ(Pos(h, SB_VERT), 90);
  Release();
  EXPECT_EQ(Codes().back(), std::make_pair(static_cast<int>(SB_ENDSCROLL), 0));
  EXPECT_EQ(GetCapture(), 0u);

  Records().clear();
  Press(292, 100 + 20);  // above the thumb, now at 90
  // Leaves time for the first page and twelve repeats, from 450 to 1000 ms. Nine pages are enough
  // to bring 90 down to 0.
  clock.Tick(1000);
  Release();
  EXPECT_GE(CountOf(SB_PAGEUP), 2);
  EXPECT_LE(Pos(h, SB_VERT), 10);
}

TEST_F(SkinnedBars, LeavingAHeldArrowPausesTheRepeat) {
  FrozenClock clock;
  HWND h = Scrolled();
  AttachSkinScrollBar(h, skin_);
  Press(292, 100 + 110);  // the second arrow
  EXPECT_EQ(CountOf(SB_LINEDOWN), 1);
  // 400 ms of delay and one repeat interval of 50.
  clock.Tick(450);
  EXPECT_EQ(CountOf(SB_LINEDOWN), 2);
  EXPECT_EQ(skin_test::PixelOf(h, 190, 110), CellColour(96, 0)) << "pressed look";
  // The button is still held, so the bar keeps following the mouse outside its own area.
  MoveTo(150, 150);
  clock.Tick(200);
  EXPECT_EQ(CountOf(SB_LINEDOWN), 2) << "paused off the arrow";
  EXPECT_EQ(skin_test::PixelOf(h, 190, 110), CellColour(64, 0)) << "normal while off it";
  MoveTo(292, 100 + 110);
  clock.Tick(50);
  EXPECT_EQ(CountOf(SB_LINEDOWN), 3) << "resumed";
  Release();
  EXPECT_EQ(CountOf(SB_ENDSCROLL), 1);
  clock.Tick(200);
  EXPECT_EQ(CountOf(SB_LINEDOWN), 3) << "nothing after the release";
}

TEST_F(SkinnedBars, DraggingTheThumbSendsPositions) {
  struct Case {
    const char* class_name;
    // The window class decides which code is sent during the drag: RichEdit20A gets
    // SB_THUMBPOSITION where the other class gets SB_THUMBTRACK.
    int drag_code;
  } cases[] = {{"QrTestScrolled", SB_THUMBTRACK}, {"RichEdit20A", SB_THUMBPOSITION}};
  for (auto& c : cases) {
    Records().clear();
    HWND h = Scrolled(c.class_name);
    AttachSkinScrollBar(h, skin_);
    Press(292, 100 + 58);  // 5 into the thumb at 53
    EXPECT_TRUE(Records().empty());
    MoveTo(292, 100 + 78);  // 57 into the free track: 57 * 90 / 74 = 69
    // The offset of 5 inside the thumb is kept, so 79 - 5 - 16 = 58, and 58 * 90 / 74 = 70.5
    // rounds to 71.
    MoveTo(292, 100 + 79);  // 58: 71
    Release();
    EXPECT_EQ(Codes(), (std::vector<std::pair<int, int>>{
                           {c.drag_code, 69}, {c.drag_code, 71}, {SB_THUMBPOSITION, 71}, {SB_ENDSCROLL, 0}}))
        << c.class_name;
    EXPECT_EQ(Pos(h, SB_VERT), 71);
    // The next window opens at the same place, so this one must not stay there to take its input.
    DestroyWindow(h);
  }
}

TEST_F(SkinnedBars, AThumbFillingTheTrackDoesNotMove) {
  HWND h = Scrolled();
  SCROLLINFO all = Info(0, 99, 100, 0);
  all.fMask |= SIF_DISABLENOSCROLL;  // keeps the bar although nothing scrolls
  SetScrollInfo(h, SB_VERT, &all, TRUE);
  AttachSkinScrollBar(h, skin_);
  EXPECT_EQ(skin_test::PixelOf(h, 190, 17), CellColour(128, 0)) << "thumb at the track start";
  // The free length is 0 here, and a drag divides by it to get a position, so this case needs its
  // own path. The move sends nothing; the release still reports position 0.
  Press(292, 100 + 50);
  MoveTo(292, 100 + 90);
  Release();
  EXPECT_EQ(Codes(), (std::vector<std::pair<int, int>>{{SB_THUMBPOSITION, 0}, {SB_ENDSCROLL, 0}}));
}

}  // namespace

namespace {

// The shared block: its drawing honours disabled arrows and the thumb's look.
TEST_F(SkinnedBars, TheStateBlockDrawsDisabledArrowsAndThumbLooks) {
  HWND h = Scrolled();
  AttachSkinScrollBar(h, skin_);
  SkinScrollState* state = GetSkinScrollState(h);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->hwnd, h);
  EXPECT_EQ(state->barStyle, static_cast<uint32_t>(WS_VSCROLL | WS_HSCROLL));
  EXPECT_EQ(state->vert.nPos, 45);
  // What was drawn, without a repaint of the frame.
  auto px = [&](int x, int y) {
    auto surface = platform::display::WindowSurface(h);
    // The fallback cannot equal a masked colour, so a missing surface fails the comparison.
    return surface ? surface->GetPixel(x, y) & 0xFFFFFF : 0xFFFFFFFFu;
  };
  // A window DC covers the frame as well, with its origin at the window's corner, so the bars can
  // be drawn through it.
  HDC dc = GetWindowDC(h);
  state->arrowsDisabled = ESB_DISABLE_BOTH << 2;  // the vertical bar's arrows
  DrawSkinScrollBar(state, dc, TRUE);
  EXPECT_EQ(px(190, 5), CellColour(48, 0));
  EXPECT_EQ(px(190, 110), CellColour(112, 0));
  // Disabled arrows do not change the thumb, which keeps its normal cell.
  EXPECT_EQ(px(190, 57), CellColour(128, 0)) << "the thumb at 53 .. 63";
  DrawSkinScrollThumb(state, dc, TRUE, kLookHot);
  EXPECT_EQ(px(190, 57), CellColour(144, 0));
  DrawSkinScrollThumb(state, dc, TRUE, kLookDisabled);
  EXPECT_EQ(px(190, 57), CellColour(224, 0)) << "a disabled thumb leaves the track";
  // The block belongs to the attached window and outlasts this call, so the change is undone; the
  // redraw shows the arrow back in its normal cell.
  state->arrowsDisabled = 0;
  DrawSkinScrollBar(state, dc, TRUE);
  EXPECT_EQ(px(190, 5), CellColour(0, 0));
  ReleaseDC(h, dc);
}

}  // namespace
