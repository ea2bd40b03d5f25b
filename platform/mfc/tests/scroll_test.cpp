#include "support.h"

namespace {

using mfc_test::Desktop;
class ScrollBars : public Desktop {};

SCROLLINFO Info(UINT mask, int lo, int hi, UINT page, int pos) { return SCROLLINFO{sizeof(SCROLLINFO), mask, lo, hi, page, pos, 0}; }

SCROLLINFO Read(HWND h, int bar) {
  SCROLLINFO out{sizeof(SCROLLINFO), SIF_ALL, -1, -1, 99, -1, -1};
  EXPECT_TRUE(GetScrollInfo(h, bar, &out));
  return out;
}

TEST_F(ScrollBars, SetScrollInfoAppliesValuesTheStandardWay) {
  struct Case {
    const char* what;
    SCROLLINFO in;
    int min, max;
    UINT page;
    int pos;
    bool bar_shown;
  } cases[] = {
      {"plain range", Info(SIF_ALL, 0, 99, 10, 45), 0, 99, 10, 45, true},
      {"page cut to the range", Info(SIF_ALL, 0, 9, 50, 0), 0, 9, 10, 0, false},
      {"position past the last page", Info(SIF_ALL, 0, 99, 10, 95), 0, 99, 10, 90, true},
      {"position below the minimum", Info(SIF_ALL, 5, 20, 2, -3), 5, 20, 2, 5, true},
      {"maximum below minimum", Info(SIF_ALL, 10, 3, 0, 7), 10, 10, 0, 10, false},
      {"empty range keeps the bar disabled", Info(SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 1, 0), 0, 0, 1, 0, true},
  };
  HWND host = MakeHost();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND w = CreateWindowExA(0, "AfxWnd", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 116, host, 0, 0, nullptr);
    SetScrollInfo(w, SB_VERT, &c.in, TRUE);
    SCROLLINFO got = Read(w, SB_VERT);
    EXPECT_EQ(got.nMin, c.min);
    EXPECT_EQ(got.nMax, c.max);
    EXPECT_EQ(got.nPage, c.page);
    EXPECT_EQ(got.nPos, c.pos);
    EXPECT_EQ((GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL) != 0, c.bar_shown);
    DestroyWindow(w);
  }
}

TEST_F(ScrollBars, PositionRangeAndVisibilityFunctions) {
  HWND host = MakeHost();
  HWND w = CreateWindowExA(0, "AfxWnd", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL, 0, 0, 200, 100, host, 0, 0, nullptr);
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.bottom, 100 - 16);  // the bar takes 16 pixels
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(w, SB_HORZ, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);  // the default range of a standard bar
  EXPECT_TRUE(SetScrollRange(w, SB_HORZ, 0, 50, FALSE));
  EXPECT_EQ(SetScrollPos(w, SB_HORZ, 20, TRUE), 0);
  EXPECT_EQ(SetScrollPos(w, SB_HORZ, 80, TRUE), 20);
  EXPECT_EQ(GetScrollPos(w, SB_HORZ), 50);
  EXPECT_TRUE(ShowScrollBar(w, SB_HORZ, FALSE));
  EXPECT_EQ(GetWindowLongA(w, GWL_STYLE) & WS_HSCROLL, 0);
  GetClientRect(w, &client);
  EXPECT_EQ(client.bottom, 100);
  SetScrollRange(w, SB_HORZ, 0, 0, TRUE);
  EXPECT_EQ(GetWindowLongA(w, GWL_STYLE) & WS_HSCROLL, 0);
  EXPECT_TRUE(EnableScrollBar(w, SB_BOTH, ESB_DISABLE_BOTH));
  EXPECT_FALSE(EnableScrollBar(w, SB_BOTH, ESB_DISABLE_BOTH));  // nothing changed
}

TEST_F(ScrollBars, ReadingFailsWithoutABar) {
  HWND host = MakeHost();
  HWND w = CreateWindowExA(0, "AfxWnd", "", WS_CHILD, 0, 0, 50, 50, host, 0, 0, nullptr);
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  EXPECT_FALSE(GetScrollInfo(w, SB_VERT, &si));
  si.cbSize = 12;
  EXPECT_FALSE(GetScrollInfo(w, SB_VERT, &si));
  EXPECT_EQ(SetScrollInfo(0x7FFF0000, SB_VERT, &si, TRUE), 0);
}

// Replacements that answer for one window and hand the rest to the layer.
HWND g_skinned = 0;
int g_calls = 0;
int SkinSetInfo(HWND h, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (h != g_skinned) return platform::mfc::SystemScrollBarFunctions().set_scroll_info(h, bar, info, redraw);
  ++g_calls;
  return 77;
}
int SkinGetPos(HWND h, int bar) {
  if (h != g_skinned) return platform::mfc::SystemScrollBarFunctions().get_scroll_pos(h, bar);
  ++g_calls;
  return 42;
}

TEST_F(ScrollBars, OverrideTableIsConsultedFirst) {
  HWND host = MakeHost();
  HWND skinned = CreateWindowExA(0, "AfxWnd", "", WS_CHILD | WS_VSCROLL, 0, 0, 50, 50, host, 0, 0, nullptr);
  HWND plain = CreateWindowExA(0, "AfxWnd", "", WS_CHILD | WS_VSCROLL, 0, 0, 50, 50, host, 0, 0, nullptr);
  g_skinned = skinned;
  g_calls = 0;
  platform::mfc::ScrollBarFunctions table{};
  table.set_scroll_info = SkinSetInfo;
  table.get_scroll_pos = SkinGetPos;
  platform::mfc::SetScrollBarOverrides(&table);
  SCROLLINFO si = Info(SIF_ALL, 0, 30, 5, 12);
  EXPECT_EQ(SetScrollInfo(skinned, SB_VERT, &si, TRUE), 77);
  EXPECT_EQ(GetScrollPos(skinned, SB_VERT), 42);
  EXPECT_EQ(SetScrollInfo(plain, SB_VERT, &si, TRUE), 12);
  EXPECT_EQ(GetScrollPos(plain, SB_VERT), 12);
  EXPECT_EQ(SetScrollPos(plain, SB_VERT, 3, TRUE), 12);  // a null entry stays the layer's own
  EXPECT_EQ(g_calls, 2);
  platform::mfc::SetScrollBarOverrides(nullptr);
  EXPECT_EQ(GetScrollPos(skinned, SB_VERT), 0);
  EXPECT_EQ(g_calls, 2);
}

TEST_F(ScrollBars, ControlRoundTripsAndReportsThumbTracking) {
  HWND host = MakeHost();
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_VERT, CRect(10, 10, 26, 126), CWnd::FromHandle(host), 300));
  SCROLLINFO si = Info(SIF_ALL, 0, 99, 10, 45);
  bar.SetScrollInfo(&si);
  SCROLLINFO got{};
  ASSERT_TRUE(bar.GetScrollInfo(&got));
  EXPECT_EQ(got.nPos, 45);
  EXPECT_EQ(got.nPage, 10u);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 50, TRUE), 45);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
  // Drag the thumb: 116 long, 84 track, thumb MulDiv(10, 84, 100) = 8 at 16 + MulDiv(50, 76, 90).
  auto g = platform::mfc::ComputeBar(116, 16, SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 50, 0});
  ASSERT_EQ(g.thumb_end - g.thumb_start, 8);
  ASSERT_EQ(g.thumb_start, 16 + MulDiv(50, 76, 90));
  POINT p = Screen(bar, 8, g.thumb_start + 2);
  platform::user::InjectMouseMove(p.x, p.y);
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
  platform::user::InjectMouseMove(p.x, p.y + 20);
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
  Pump();
  auto events = Of(WM_VSCROLL);
  ASSERT_GE(events.size(), 3u);
  for (auto& e : events) EXPECT_EQ(static_cast<HWND>(e.lparam), bar.m_hWnd);
  EXPECT_EQ(LOWORD(events[0].wparam), SB_THUMBTRACK);
  EXPECT_EQ(HIWORD(events[0].wparam), MulDiv(MulDiv(50, 76, 90) + 20, 90, 76));
  EXPECT_EQ(LOWORD(events[events.size() - 2].wparam), SB_THUMBPOSITION);
  EXPECT_EQ(LOWORD(events.back().wparam), SB_ENDSCROLL);
  EXPECT_EQ(GetCapture(), 0u);  // capture handed back
}

TEST_F(ScrollBars, ArrowAndTrackClicksSendLineAndPageCodes) {
  struct Case {
    int y;
    int code;
  } cases[] = {{4, SB_LINEUP}, {110, SB_LINEDOWN}, {20, SB_PAGEUP}, {90, SB_PAGEDOWN}};
  HWND host = MakeHost();
  HWND w = CreateWindowExA(0, "AfxWnd", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 116, host, 0, 0, nullptr);
  for (const Case& c : cases) {
    SCROLLINFO si = Info(SIF_ALL, 0, 99, 10, 45);
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    Log().clear();
    // The window itself gets the messages of its own bar, lparam 0.
    struct Recorder : CWnd {
      std::vector<std::pair<UINT, UINT>> got;
      void OnVScroll(UINT code, UINT pos, CWnd*) override { got.emplace_back(code, pos); }
    } rec;
    ASSERT_TRUE(rec.SubclassWindow(w));
    POINT p{0, 0};
    ClientToScreen(w, &p);
    platform::user::InjectClick(p.x + 100 - 16 + 8, p.y + c.y);
    Pump();
    rec.UnsubclassWindow();
    ASSERT_EQ(rec.got.size(), 2u) << c.y;
    EXPECT_EQ(rec.got[0].first, static_cast<UINT>(c.code));
    EXPECT_EQ(rec.got[1].first, static_cast<UINT>(SB_ENDSCROLL));
  }
}

}  // namespace
