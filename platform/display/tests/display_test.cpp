// Window DCs, composition, layered windows, regions, pictures and input on
// the headless back end.
#include "demo_windows.h"
#include "platform/display/display.h"
#include "platform/display/layered.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/module.h"
#include "platform/user/input.h"
#include "platform/user/modal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The headless display on the desktop folder the test main gives the
// process (and removes at its end).
const bool desktop_ready = [] {
  // This runs while the program's globals are initialised, before any test can start the display;
  // the final 1 replaces a value inherited from the environment.
  setenv(platform::kEnvDisplay, "headless", 1);
  return true;
}();

// Drops the alpha byte and leaves 0xRRGGBB. A COLORREF has red in its low byte instead, so a fill
// with RGB(200, 0, 0) is read back here as 0xC80000.
uint32_t Rgb(const platform::gdi::PixelBuffer& p, int x, int y) { return p.GetPixel(x, y) & 0xFFFFFF; }

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Claiming the background is erased keeps the default procedure from painting it, so pixels no
  // test has drawn stay 0, which several checks rely on.
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// Shared by all tests here: the display is started once for the suite, while windows belong to one
// test. Whatever is in `made` is destroyed after each test, so a test that destroys a window
// itself must take it out of the list.
struct Display : ::testing::Test {
  static void SetUpTestSuite() {
    ASSERT_TRUE(platform::display::Start());
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "DisplayTestPlain";
    RegisterClassA(&wc);
  }
  void TearDown() override {
    for (HWND h : made) DestroyWindow(h);
    display_demo::Pump();
  }
  // WS_POPUP without a border makes the client area as large as the window, so w and h are also
  // the surface's size and client coordinates equal surface coordinates. Handles are kept in
  // creation order.
  HWND Top(int x, int y, int w, int h, DWORD ex_style = 0) {
    HWND hwnd = CreateWindowExA(ex_style, "DisplayTestPlain", "t", WS_POPUP | WS_VISIBLE, x, y, w, h, 0, 0, 0, nullptr);
    made.push_back(hwnd);
    return hwnd;
  }
  // Not put in `made`: a child is destroyed together with its parent.
  HWND Child(HWND parent, int x, int y, int w, int h, DWORD style = 0) {
    return CreateWindowExA(0, "DisplayTestPlain", "c", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, 0, 0, nullptr);
  }
  // The right and bottom edges are exclusive, as in any RECT: 10 to 20 paints pixels 10 to 19.
  static void Fill(HDC dc, int l, int t, int r, int b, COLORREF c) {
    RECT rect{l, t, r, b};
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  }
  std::vector<HWND> made;
};

TEST_F(Display, WindowDcsDrawIntoTheTopLevelSurface) {
  EXPECT_EQ(platform::display::BackendName(), "headless");
  HWND top = Top(100, 100, 40, 30);
  HWND child = Child(top, 10, 5, 10, 10);
  HDC dc = GetDC(child);
  ASSERT_NE(dc, 0u);
  EXPECT_EQ(WindowFromDC(dc), child);
  Fill(dc, -50, -50, 50, 50, RGB(255, 0, 0));  // the child's DC stays inside the child
  ReleaseDC(child, dc);
  auto surface = platform::display::WindowSurface(top);
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->width(), 40);
  EXPECT_EQ(Rgb(*surface, 10, 5), 0xFF0000u);
  // The child's last pixel: 10 + 10 - 1 = 19 across and 5 + 10 - 1 = 14 down. The two checks after
  // it look just outside its right and left edges.
  EXPECT_EQ(Rgb(*surface, 19, 14), 0xFF0000u);
  EXPECT_EQ(Rgb(*surface, 20, 5), 0u);
  EXPECT_EQ(Rgb(*surface, 9, 5), 0u);
  // The parent draws over its children unless it clips them.
  HDC parent = GetDC(top);
  Fill(parent, 0, 0, 40, 30, RGB(0, 0, 255));
  ReleaseDC(top, parent);
  EXPECT_EQ(Rgb(*surface, 12, 7), 0x0000FFu);
  // The clipping style is set before a new DC is taken. The green fill then has to go round the
  // child, whose area keeps the blue of the fill before.
  SetWindowLongA(top, GWL_STYLE, GetWindowLongA(top, GWL_STYLE) | WS_CLIPCHILDREN);
  parent = GetDC(top);
  Fill(parent, 0, 0, 40, 30, RGB(0, 255, 0));
  ReleaseDC(top, parent);
  EXPECT_EQ(Rgb(*surface, 12, 7), 0x0000FFu);
  EXPECT_EQ(Rgb(*surface, 0, 0), 0x00FF00u);
  // Moving the window keeps the DC right: it asks at every call.
  HDC kept = GetDC(child);
  // SWP_NOMOVE makes the zero position ignored, so only the width changes, from 40 to 60, while
  // `kept` is still held.
  SetWindowPos(top, 0, 0, 0, 60, 30, SWP_NOMOVE | SWP_NOZORDER);
  Fill(kept, 0, 0, 10, 10, RGB(1, 2, 3));
  ReleaseDC(child, kept);
  // The surface is asked for again, because the pointer taken before the resize need not be the
  // one the window has now.
  EXPECT_EQ(platform::display::WindowSurface(top)->width(), 60);
  // Surface pixel (15, 10) is (5, 5) in the child, which sits at (10, 5).
  EXPECT_EQ(Rgb(*platform::display::WindowSurface(top), 15, 10), 0x010203u);
}

// Released window DCs are handed out again; each comes back as a new DC
// would, for its own window and area only, and goes with its window.
TEST_F(Display, ReleasedWindowDcsStartOverAndStayWithTheirWindow) {
  HWND top = Top(100, 100, 40, 30);
  HWND other = Top(200, 100, 40, 30);
  HDC dc = GetDC(top);
  ASSERT_NE(dc, 0u);
  // From here to the release the DC gets a text colour, an origin, a clip and a pen of its own.
  // Each of the four is checked after the DC is handed out again.
  SetTextColor(dc, RGB(1, 2, 3));
  SetViewportOrgEx(dc, 5, 5, nullptr);
  HRGN corner = CreateRectRgn(0, 0, 2, 2);
  SelectClipRgn(dc, corner);
  // SelectClipRgn works with a copy, so the region can be deleted while the clip is in force.
  DeleteObject(corner);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
  SelectObject(dc, pen);
  // Released with the pen still selected, so putting the default pen back is left to the release
  // or the next GetDC.
  EXPECT_EQ(ReleaseDC(top, dc), 1);

  HDC again = GetDC(top);
  EXPECT_EQ(again, dc) << "a released DC of the window is handed out again";
  EXPECT_EQ(GetTextColor(again), RGB(0, 0, 0));
  // Starts at -1 so that a call that fills in nothing cannot pass for an origin of 0.
  POINT origin{-1, -1};
  GetViewportOrgEx(again, &origin);
  EXPECT_EQ(origin.x, 0);
  RECT box{};
  GetClipBox(again, &box);
  // The full client width; the 2 by 2 clip left by the last user would give a far smaller box.
  EXPECT_EQ(box.right, 40) << "no clip from the last user";
  EXPECT_NE(GetCurrentObject(again, OBJ_PEN), static_cast<HGDIOBJ>(pen));
  DeleteObject(pen);
  // `again` is still in use here, so the other window has to get a different handle.
  HDC beside = GetDC(other);
  EXPECT_NE(beside, again);
  HDC whole = GetWindowDC(top);
  EXPECT_NE(whole, again) << "whole-window and client DCs are not mixed";
  // Drawing proves more than the differing handles do: the green must land in the surface of
  // `other` and leave that of `top` untouched.
  Fill(beside, 0, 0, 40, 30, RGB(0, 255, 0));
  EXPECT_EQ(Rgb(*platform::display::WindowSurface(other), 1, 1), 0x00FF00u);
  EXPECT_EQ(Rgb(*platform::display::WindowSurface(top), 1, 1), 0u);
  ReleaseDC(other, beside);
  ReleaseDC(top, whole);
  // Both DCs of `top` are released before it is destroyed, so they are parked at that moment and
  // not held by a caller.
  ReleaseDC(top, again);

  DestroyWindow(top);
  // `top` was made first and is therefore at the front; left in the list, TearDown would destroy
  // the same handle a second time.
  made.erase(made.begin());
  EXPECT_EQ(GetObjectType(again), 0u) << "a window's parked DCs go with it";
  EXPECT_EQ(GetObjectType(whole), 0u);
}

TEST_F(Display, WindowsMadeBeforeTheStartGetSurfaces) {
  // With the display stopped, no back end is told about the creation of `early`, so Start has to
  // find the window and give it a surface itself.
  platform::display::Stop();
  EXPECT_EQ(platform::display::BackendName(), "");
  HWND early = Top(0, 0, 12, 12);
  EXPECT_EQ(GetDC(early), 0u) << "no window DCs without a display";
  // Also needed by the tests that follow, as the suite's own Start runs only once.
  ASSERT_TRUE(platform::display::Start());
  auto surface = platform::display::WindowSurface(early);
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->width(), 12);
  HDC dc = GetDC(early);
  EXPECT_NE(dc, 0u);
  ReleaseDC(early, dc);
}

TEST_F(Display, ComposedScreenFollowsZOrderRegionsAndLayers) {
  // On this screen the back window covers columns 0 to 99, the front one 50 to 149, and the
  // desktop shows from 150 on.
  platform::display::SetScreenSize(200, 100);
  HWND back = Top(0, 0, 100, 100);
  HWND front = Top(50, 0, 100, 100, WS_EX_LAYERED);
  HDC dc = GetWindowDC(back);
  Fill(dc, 0, 0, 100, 100, RGB(200, 0, 0));
  ReleaseDC(back, dc);
  dc = GetWindowDC(front);
  Fill(dc, 0, 0, 100, 100, RGB(0, 0, 200));
  // In window coordinates; with the front window at x = 50 the square covers screen columns 60 to
  // 69 and rows 10 to 19, where (65, 15) is read later.
  Fill(dc, 10, 10, 20, 20, RGB(255, 0, 255));
  ReleaseDC(front, dc);
  SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  auto screen = platform::display::ComposeScreen();
  EXPECT_EQ(Rgb(*screen, 40, 50), 0xC80000u);
  EXPECT_EQ(Rgb(*screen, 60, 50), 0x0000C8u) << "the front window covers the back one";
  EXPECT_EQ(Rgb(*screen, 140, 50), 0x0000C8u);
  EXPECT_EQ(Rgb(*screen, 190, 50), GetSysColor(COLOR_DESKTOP) & 0xFFFFFF);

  ASSERT_TRUE(SetLayeredWindowAttributes(front, RGB(255, 0, 255), 128, LWA_COLORKEY | LWA_ALPHA));
  screen = platform::display::ComposeScreen();
  // The two products are 99.6 and 100.4; to the nearest whole number both are 100, or 0x64.
  EXPECT_EQ(Rgb(*screen, 60, 50), 0x640064u) << "half of each";  // 200 * 127 / 255 and 200 * 128 / 255
  // A pixel of the key colour is left out altogether and not blended at half alpha, so the back
  // window's red comes through at its full 200.
  EXPECT_EQ(Rgb(*screen, 65, 15), 0xC80000u) << "the key colour shows what is below";
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  EXPECT_TRUE(GetLayeredWindowAttributes(front, &key, &alpha, &flags));
  EXPECT_EQ(alpha, 128);
  EXPECT_FALSE(SetLayeredWindowAttributes(back, 0, 1, LWA_ALPHA)) << "not a layered window";

  // A round region cuts the corner of the back window; the desktop shows.
  SetWindowRgn(back, CreateRoundRectRgn(0, 0, 101, 101, 20, 20), FALSE);
  screen = platform::display::ComposeScreen();
  EXPECT_EQ(Rgb(*screen, 0, 0), GetSysColor(COLOR_DESKTOP) & 0xFFFFFF);
  EXPECT_EQ(Rgb(*screen, 10, 50), 0xC80000u);
  // GetWindowRgn copies into a region that must already exist, so an empty one is made for it.
  // This one stays the test's to delete, while the region given to SetWindowRgn belongs to the
  // window from then on.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(back, copy), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(copy, 0, 0));
  // A null region takes the shape away, after which GetWindowRgn has nothing to copy and answers
  // ERROR.
  SetWindowRgn(back, 0, FALSE);
  EXPECT_EQ(GetWindowRgn(back, copy), ERROR);
  DeleteObject(copy);
  // The screen size is not part of the fixture, so it is set back for the tests that come after.
  platform::display::SetScreenSize(1024, 768);
}

TEST_F(Display, UpdateLayeredWindowTakesAPremultipliedPicture) {
  // Looked up the way the shadow code finds it.
  HMODULE user32 = GetModuleHandleA("USER32.DLL");
  ASSERT_NE(user32, 0u);
  EXPECT_NE(GetProcAddress(user32, "UpdateLayeredWindow"), nullptr);

  platform::display::SetScreenSize(100, 100);
  HWND under = Top(0, 0, 100, 100);
  HDC dc = GetWindowDC(under);
  Fill(dc, 0, 0, 100, 100, RGB(0, 200, 0));
  ReleaseDC(under, dc);
  // Made without a size; UpdateLayeredWindow below gives it both place and size.
  HWND shadow = Top(0, 0, 0, 0, WS_EX_LAYERED | WS_EX_TRANSPARENT);
  BITMAPINFO bi{{sizeof(BITMAPINFOHEADER), 10, 10, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
  void* bits = nullptr;
  HDC mem = CreateCompatibleDC(0);
  HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, 0, 0);
  SelectObject(mem, dib);
  // Premultiplied means the colour bytes are already scaled by alpha. For black they are 0 at any
  // alpha, so 0x80 in the top byte is all that is needed.
  for (int i = 0; i < 100; ++i) static_cast<uint32_t*>(bits)[i] = 0x80000000u;  // black at half alpha
  POINT at{20, 20}, from{0, 0};
  SIZE size{10, 10};
  // A constant alpha of 255 leaves the picture's own alpha as the only one that counts.
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(UpdateLayeredWindow(shadow, 0, &at, &size, mem, &from, 0, &bf, ULW_ALPHA));
  RECT r;
  GetWindowRect(shadow, &r);
  EXPECT_EQ(r.left, 20);
  // 20 + 10: the window took the position and size passed with the picture.
  EXPECT_EQ(r.right, 30);
  SetWindowPos(shadow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  auto screen = platform::display::ComposeScreen();
  EXPECT_EQ(Rgb(*screen, 25, 25), 0x006400u);  // 200 * 127 / 255
  // Column 35 is past the shadow's last column, 29, so the green below is unchanged.
  EXPECT_EQ(Rgb(*screen, 35, 25), 0x00C800u);
  EXPECT_FALSE(UpdateLayeredWindow(under, 0, &at, &size, mem, &from, 0, &bf, ULW_ALPHA)) << "not layered";
  // The DC goes first, since a bitmap cannot be deleted while it is selected into one.
  DeleteDC(mem);
  DeleteObject(dib);
  platform::display::SetScreenSize(1024, 768);
}

// The demo windows, compared with pictures checked by eye; a click reaches
// the child under it.
TEST_F(Display, DemoWindowsPicturesAndClicks) {
  const char* font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  struct stat st {};
  if (stat(font, &st) != 0) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  // The pictures are compared pixel by pixel, so the text must be drawn with the same font file on
  // every machine.
  platform::gdi::PinFontFile(font, 1);
  display_demo::Windows w = display_demo::Open(40, 40);
  // Hands the demo's top-level windows to TearDown.
  made = {w.lobby, w.notice};
  for (auto [hwnd, name] : {std::pair{w.lobby, "demo_lobby.png"}, std::pair{w.notice, "demo_notice.png"}}) {
    std::string fixture = std::string(DISPLAY_FIXTURE_DIR) + "/" + name;
    // Only the exact value 1 rewrites the fixture. The new file is then loaded below, so such a
    // run compares the surface with its own picture.
    if (const char* update = std::getenv("GDI_UPDATE_FIXTURES"); update && std::string(update) == "1") {
      platform::display::SaveWindowPng(hwnd, fixture);
    }
    auto expected = platform::gdi::LoadPng(fixture);
    ASSERT_TRUE(expected) << fixture;
    auto actual = platform::display::WindowSurface(hwnd);
    // Sizes are asserted first because the loop reads `expected` at the coordinates of `actual`.
    ASSERT_EQ(actual->width(), expected->width());
    ASSERT_EQ(actual->height(), expected->height());
    int differing = 0;
    for (int y = 0; y < actual->height(); ++y) {
      for (int x = 0; x < actual->width(); ++x) differing += Rgb(*actual, x, y) != Rgb(*expected, x, y);
    }
    if (differing) platform::display::SaveWindowPng(hwnd, std::string("/tmp/") + name);
    EXPECT_EQ(differing, 0) << name << " differs; picture in /tmp/" << name;
  }
  platform::gdi::PinFontFile("");

  RECT r;
  GetWindowRect(w.right, &r);
  platform::user::InjectClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  display_demo::Pump();
  EXPECT_EQ(display_demo::LastClicked(), w.right);
  GetWindowRect(w.button, &r);
  // Two pixels in from the corner, so hit testing is tried near the button's edge and not just at
  // a centre.
  platform::user::InjectClick(r.left + 2, r.top + 2);
  display_demo::Pump();
  EXPECT_EQ(display_demo::LastClicked(), w.button);
  // Outside the notice's rounded corner the click reaches the notice's
  // neighbour, not the notice.
  GetWindowRect(w.notice, &r);
  EXPECT_NE(WindowFromPoint(POINT{r.left, r.top}), w.notice);
  EXPECT_EQ(WindowFromPoint(POINT{r.left + 20, r.top + 20}), w.notice);
}

TEST_F(Display, PicturesOnRequestFromAnyProcess) {
  HWND top = Top(0, 0, 8, 8);
  HWND other = Top(20, 0, 8, 8);
  HDC dc = GetDC(top);
  Fill(dc, 0, 0, 8, 8, RGB(9, 8, 7));
  ReleaseDC(top, dc);
  // The process id keeps runs side by side out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("display-pictures-" + std::to_string(::getpid()));
  const auto picture_of = [&](HWND hwnd) {
    char name[64];
    // Process id, then the window handle as eight hex digits: process 4321 and window 0x1002a give
    // 4321-0001002a.png.
    std::snprintf(name, sizeof(name), "%d-%08x.png", static_cast<int>(::getpid()), hwnd);
    return folder / name;
  };
  const auto await = [](const fs::path& file) {
    // Polls for at most 250 x 20 ms, about 5 seconds, and then looks once more.
    for (int i = 0; i < 250 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return fs::exists(file);
  };
  // Every window, then only the one asked for.
  for (const bool only_top : {false, true}) {
    SCOPED_TRACE(only_top ? "only the top window" : "every window");
    // Pictures of the first round must go; otherwise the second would find the old file at once,
    // and the other window's file would still be there.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // An empty list asks for every window.
    platform::display::RequestWindowPictures(folder.string(), only_top ? std::vector<HWND>{top} : std::vector<HWND>{});
    ASSERT_TRUE(await(picture_of(top)));
    // A file can exist before all of it is written. In the second round the pause also gives an
    // unwanted second picture time to appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto picture = platform::gdi::LoadPng(picture_of(top).string());
    ASSERT_TRUE(picture);
    // Read without the Rgb mask, so this also checks that the saved pixel is opaque.
    EXPECT_EQ(picture->GetPixel(3, 3), 0xFF090807u);
    if (!only_top) { EXPECT_TRUE(await(picture_of(other))); }
    // (a request is answered whole, so the other window's file would be there by now)
    if (only_top) { EXPECT_FALSE(fs::exists(picture_of(other))); }
  }
  fs::remove_all(folder);
}

TEST_F(Display, MessageBoxesTakeScriptedAnswersHeadless) {
  // Starts from an empty log, so the size of 1 checked below counts this box alone.
  platform::user::ClearModalLog();
  // The key is only the beginning of the message shown below; the answer is found without the full
  // text.
  platform::user::AddScriptedAnswer("确定退出", platform::user::ModalAnswer{IDYES, ""});
  EXPECT_EQ(MessageBoxA(0, "确定退出游戏吗?", "提示", MB_YESNO), IDYES);
  auto log = platform::user::ModalLog();
  // Asserted, not expected, because the next line reads the first entry.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, "提示");
  // Keeps the answer from reaching message boxes of later tests.
  platform::user::ClearScriptedAnswers();
}

}  // namespace
