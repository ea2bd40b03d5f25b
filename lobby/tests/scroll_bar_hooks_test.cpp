// The scroll-bar replacements over the layer's override table: plain
// windows get the layer's answers, skinned windows (PROP_SkinSB) are
// answered from their state block, and removing the hooks gives the layer
// back.
#include "lobby/ScrollBarHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/user/winuser.h"

namespace {

int g_control_messages = 0;  // SBM_* messages a probe window received

LRESULT CALLBACK ProbeProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg >= SBM_SETPOS && msg <= SBM_GETSCROLLINFO) ++g_control_messages;
  return DefWindowProcA(h, msg, w, l);
}

SCROLLINFO Info(UINT mask, int lo, int hi, UINT page, int pos) {
  return SCROLLINFO{sizeof(SCROLLINFO), mask, lo, hi, page, pos, 0};
}

class ScrollBarHooks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("PLATFORM_DESKTOP")) {
      static const std::string folder =
          (std::filesystem::temp_directory_path() / ("lobby-desktop-" + std::to_string(getpid()))).string();
      std::filesystem::create_directories(folder);
      setenv("PLATFORM_DESKTOP", folder.c_str(), 1);
    }
    setenv("PLATFORM_DISPLAY", "headless", 1);
    platform::display::Start();
    WNDCLASSA wc{};
    wc.lpfnWndProc = ProbeProc;
    wc.lpszClassName = "ScrollHookProbe";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    g_control_messages = 0;
    HDC screen = GetDC(0);
    skin_ = CreateCompatibleBitmap(screen, 256, 48);
    ReleaseDC(0, screen);
  }
  void TearDown() override {
    RemoveScrollBarHooks();
    for (HWND h : windows_) {
      if (IsWindow(h)) DestroyWindow(h);
    }
    DeleteObject(skin_);
  }
  HWND Window() {
    HWND h = CreateWindowExA(0, "ScrollHookProbe", "probe", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 10, 10,
                             200, 132, 0, 0, 0, nullptr);
    windows_.push_back(h);
    return h;
  }
  // A window with skinned bars: vertical 0..99, page 10, at 45.
  HWND Skinned() {
    HWND h = Window();
    SCROLLINFO v = Info(SIF_ALL, 0, 99, 10, 45);
    SetScrollInfo(h, SB_VERT, &v, TRUE);
    QrLib::AttachSkinScrollBar(h, skin_);
    return h;
  }
  HBITMAP skin_ = 0;
  std::vector<HWND> windows_;
};

// The eight functions on one window, every result and what they left.
std::vector<long long> Exercise(HWND w) {
  std::vector<long long> out;
  SCROLLINFO set = Info(SIF_ALL, 0, 99, 10, 45);
  out.push_back(SetScrollInfo(w, SB_VERT, &set, TRUE));
  SCROLLINFO got = Info(SIF_ALL, -1, -1, 0, -1);
  out.push_back(GetScrollInfo(w, SB_VERT, &got));
  out.insert(out.end(), {got.nMin, got.nMax, got.nPage, got.nPos});
  got.cbSize = 27;
  out.push_back(GetScrollInfo(w, SB_VERT, &got));
  out.push_back(SetScrollPos(w, SB_VERT, 200, TRUE));
  out.push_back(GetScrollPos(w, SB_VERT));
  out.push_back(SetScrollRange(w, SB_HORZ, 0, 50, FALSE));
  int lo = -1, hi = -1;
  out.push_back(GetScrollRange(w, SB_HORZ, &lo, &hi));
  out.insert(out.end(), {lo, hi});
  out.push_back(ShowScrollBar(w, SB_HORZ, FALSE));
  out.push_back(GetWindowLongA(w, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
  out.push_back(EnableScrollBar(w, SB_VERT, ESB_DISABLE_LTUP));
  out.push_back(EnableScrollBar(w, SB_VERT, ESB_DISABLE_LTUP));
  out.push_back(GetScrollPos(w, SB_CTL));
  return out;
}

TEST_F(ScrollBarHooks, WindowsWithoutTheStateGetTheLayersAnswers) {
  const std::vector<long long> before = Exercise(Window());
  ASSERT_TRUE(InstallScrollBarHooks());
  EXPECT_EQ(Exercise(Window()), before);
}

TEST_F(ScrollBarHooks, SkinnedWindowsAreAnsweredFromTheirState) {
  HWND w = Skinned();
  QrLib::SkinScrollState* state = QrLib::GetSkinScrollState(w);
  ASSERT_NE(state, nullptr);
  ASSERT_TRUE(InstallScrollBarHooks());
  auto style = [&] { return static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE)); };

  SCROLLINFO wrong = Info(SIF_ALL, -1, -1, 7, -1);
  wrong.cbSize = 27;
  EXPECT_EQ(GetScrollInfo(w, SB_VERT, &wrong), 0);
  EXPECT_EQ(wrong.nPos, -1);
  EXPECT_EQ(wrong.nPage, 7u);

  // An out-of-range position is kept as given; the layer's record is not touched.
  EXPECT_EQ(SetScrollPos(w, SB_VERT, 500, FALSE), 45);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 500);
  EXPECT_EQ(state->vert.nPos, 500);
  EXPECT_EQ(platform::mfc::SystemScrollBarFunctions().get_scroll_pos(w, SB_VERT), 45);

  struct Case {
    const char* what;
    SCROLLINFO in;
    int min, max;
    UINT page;
    int pos;
  } cases[] = {
      {"a page larger than the range is cut", Info(SIF_ALL, 0, 9, 50, 0), 0, 9, 10, 0},
      {"the position stops at the last page", Info(SIF_ALL, 0, 99, 20, 95), 0, 99, 20, 80},
      {"below the minimum", Info(SIF_POS, 0, 0, 0, -5), 0, 99, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetScrollInfo(w, SB_VERT, &c.in, FALSE);
    SCROLLINFO got = Info(SIF_ALL, -1, -1, 0, -1);
    ASSERT_NE(GetScrollInfo(w, SB_VERT, &got), 0);
    EXPECT_EQ(got.nMin, c.min);
    EXPECT_EQ(got.nMax, c.max);
    EXPECT_EQ(got.nPage, c.page);
    EXPECT_EQ(got.nPos, c.pos);
  }

  // An empty range hides the bar; with SIF_DISABLENOSCROLL it stays, both
  // arrows disabled.
  RECT with_bar, without_bar;
  GetClientRect(w, &with_bar);
  SCROLLINFO empty = Info(SIF_RANGE, 5, 5, 0, 0);
  SetScrollInfo(w, SB_VERT, &empty, TRUE);
  EXPECT_EQ(style() & WS_VSCROLL, 0u);
  GetClientRect(w, &without_bar);
  EXPECT_EQ(without_bar.right, with_bar.right + 16) << "the frame was recomputed";
  EXPECT_EQ(state->barStyle & WS_VSCROLL, 0u);
  ShowScrollBar(w, SB_VERT, TRUE);
  ASSERT_NE(style() & WS_VSCROLL, 0u);
  SCROLLINFO kept = Info(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 0, 1, 0);
  SetScrollInfo(w, SB_VERT, &kept, TRUE);
  EXPECT_NE(style() & WS_VSCROLL, 0u);
  EXPECT_EQ(state->vert.nPage, 1u);
  EXPECT_EQ(state->arrowsDisabled, static_cast<uint32_t>(ESB_DISABLE_BOTH << 2));

  // Disabling adds up; only 0 enables.
  EXPECT_EQ(EnableScrollBar(w, SB_VERT, ESB_ENABLE_BOTH), 1);
  EXPECT_EQ(EnableScrollBar(w, SB_VERT, ESB_DISABLE_LTUP), 1);
  EXPECT_EQ(EnableScrollBar(w, SB_VERT, ESB_DISABLE_RTDN), 1);
  EXPECT_EQ(state->arrowsDisabled, static_cast<uint32_t>(ESB_DISABLE_BOTH << 2));
  EXPECT_EQ(EnableScrollBar(w, SB_VERT, ESB_DISABLE_LTUP), 0);
  EXPECT_EQ(EnableScrollBar(w, SB_HORZ, ESB_DISABLE_RTDN), 1);
  EXPECT_EQ(state->arrowsDisabled, static_cast<uint32_t>(ESB_DISABLE_BOTH << 2 | ESB_DISABLE_RTDN));
  EXPECT_EQ(EnableScrollBar(w, SB_BOTH, ESB_ENABLE_BOTH), 1);
  EXPECT_EQ(state->arrowsDisabled, 0u);

  // A range of 0 .. 0 hides the bar.
  EXPECT_EQ(SetScrollRange(w, SB_HORZ, 0, 0, FALSE), 1);
  EXPECT_EQ(style() & WS_HSCROLL, 0u);

  // Bar 2 is answered without reaching the layer (which would ask the window).
  SCROLLINFO any = Info(SIF_ALL, 0, 10, 1, 1);
  EXPECT_EQ(SetScrollInfo(w, SB_CTL, &any, TRUE), 0);
  EXPECT_EQ(GetScrollInfo(w, SB_CTL, &any), 0);
  EXPECT_EQ(SetScrollPos(w, SB_CTL, 3, TRUE), 0);
  EXPECT_EQ(GetScrollPos(w, SB_CTL), 0);
  EXPECT_EQ(EnableScrollBar(w, SB_CTL, ESB_DISABLE_BOTH), 0);
  int lo = -1, hi = -1;
  EXPECT_EQ(GetScrollRange(w, SB_CTL, &lo, &hi), 0);
  EXPECT_EQ(g_control_messages, 0);

  // Without the hooks the layer answers again.
  ASSERT_TRUE(RemoveScrollBarHooks());
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 45);
  EXPECT_EQ(GetScrollPos(w, SB_CTL), 0);
  EXPECT_GT(g_control_messages, 0);
}

TEST_F(ScrollBarHooks, TheKitReadsTheRecordTheHooksWrite) {
  ASSERT_TRUE(InstallScrollBarHooks());
  HWND w = Skinned();
  SCROLLINFO moved = Info(SIF_POS, 0, 0, 0, 70);
  SetScrollInfo(w, SB_VERT, &moved, TRUE);
  // A repaint reads the bar through GetScrollInfo: the same record.
  RedrawWindow(w, nullptr, 0, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  EXPECT_EQ(QrLib::GetSkinScrollState(w)->vert.nPos, 70);
  EXPECT_EQ(platform::mfc::SystemScrollBarFunctions().get_scroll_pos(w, SB_VERT), 45);
}

}  // namespace
