// The sizing grip, the maximized bounds and the browser host procedure on a
// plain pop-up window of the headless desktop.
#include "engine/window/window_helpers.h"
#include "shell_fixture.h"

#include "platform/display/display.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

using platform::user::InjectMouseButton;
using platform::user::InjectMouseMove;
using platform::user::MouseButton;

// A window procedure has no object to work on, so the grip it consults is static and is shared by
// all tests. The grip sees each message first; a nonzero answer means it was handled and its
// result is returned. What remains goes to the minimum and maximum handling or to the default
// procedure.
struct GripWindow {
  static ResizeGrip grip;
  static int paints;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (grip.FilterMessage(window, message, wparam, lparam, &result)) return result;
    // Once the window is maximized, the question goes to the default procedure instead.
    if (message == WM_GETMINMAXINFO && !IsZoomed(window)) {
      return FillMinMaxToWorkArea(window, reinterpret_cast<MINMAXINFO*>(lparam), 320, 240);
    }
    if (message == WM_PAINT) ++paints;
    return DefWindowProcA(window, message, wparam, lparam);
  }
};
ResizeGrip GripWindow::grip;
int GripWindow::paints = 0;

class WindowHelpers : public testing::Test {
 protected:
  void SetUp() override {
    test::StartHeadlessDesktop();
    // A static local, so the class is registered once per process however many tests run SetUp.
    static const bool registered = [] {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = GripWindow::Proc;
      wc.lpszClassName = "GripTestWindow";
      return RegisterClassExA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    // Resets the shared grip to no command and a corner of 10 pixels, since the last test may have
    // left a sizing command in it.
    GripWindow::grip = ResizeGrip{0, 10};
    // A pop-up without a frame at 100,100, so client coordinates are screen coordinates minus 100.
    window_ = CreateWindowExA(0, "GripTestWindow", "grip", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(window_, 0u);
    test::PumpFor(20);
  }
  void TearDown() override {
    // Releases the button in case a test ended with it down, which would carry over into the next
    // one.
    InjectMouseButton(MouseButton::Left, false);
    DestroyWindow(window_);
  }
  RECT Rect() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return r;
  }
  HWND window_ = 0;
};

TEST_F(WindowHelpers, CornerMoveShowsTheSizingCursor) {
  struct Row {
    int x, y;  // client coordinates
    WPARAM command;
  };
  // The client area is 400 by 300, so the corner starts at x 390 and y 290, both included. One
  // pixel less on either axis is outside.
  const Row rows[] = {{395, 295, kSizeBottomRightCommand}, {390, 290, kSizeBottomRightCommand},
                      {389, 295, 0},
                      {395, 289, 0},
                      {200, 150, 0}};
  for (const Row& row : rows) {
    // Starting from the arrow proves that the sizing cursor was set by this move and not by an
    // earlier row.
    SetCursor(LoadCursorA(0, IDC_ARROW));
    InjectMouseMove(100 + row.x, 100 + row.y);
    test::PumpFor(20);
    EXPECT_EQ(GripWindow::grip.sizingCommand, row.command) << row.x << "," << row.y;
    if (row.command != 0) {
      EXPECT_EQ(GetCursor(), LoadCursorA(0, IDC_SIZENWSE));
    }
  }
}

TEST_F(WindowHelpers, PressInTheCornerRunsTheSizingLoop) {
  // Client point 395,295, inside the corner. The move comes before the press so that the grip
  // already holds its command.
  InjectMouseMove(495, 395);
  test::PumpFor(20);
  ASSERT_EQ(GripWindow::grip.sizingCommand, kSizeBottomRightCommand);
  // The loop runs inside the press's handling on this thread; the moves come
  // from another one.
  std::thread mover([] {
    // Gives the press time to be handled and the sizing loop to start before the first move.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    InjectMouseMove(545, 425);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Both moves add up to 100 across and 60 down from the press, so 400 by 300 becomes 500 by 360
    // while the top left corner stays put.
    InjectMouseMove(595, 455);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    InjectMouseButton(MouseButton::Left, false);
  });
  InjectMouseButton(MouseButton::Left, true);
  test::PumpUntil([&] { return Rect().right - Rect().left == 500; }, 3000);
  mover.join();
  test::PumpFor(20);
  const RECT r = Rect();
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right - r.left, 500);
  EXPECT_EQ(r.bottom - r.top, 360);
}

TEST_F(WindowHelpers, SizingStopsAtTheMinimumAndNothingWhenMaximized) {
  InjectMouseMove(495, 395);
  test::PumpFor(20);
  std::thread mover([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // This is 295 left of and 195 above the press, which would leave 105 by 105. The minimum of
    // 320 by 240 holds instead.
    InjectMouseMove(200, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    InjectMouseButton(MouseButton::Left, false);
  });
  InjectMouseButton(MouseButton::Left, true);
  test::PumpUntil([&] { return Rect().right - Rect().left == 320; }, 3000);
  mover.join();
  test::PumpFor(20);
  EXPECT_EQ(Rect().right - Rect().left, 320);
  EXPECT_EQ(Rect().bottom - Rect().top, 240);

  ShowWindow(window_, SW_MAXIMIZE);
  test::PumpFor(20);
  // Cleared by hand so that a command left from the sizing above cannot be taken for a new one.
  GripWindow::grip.sizingCommand = 0;
  const RECT max = Rect();
  InjectMouseMove(max.right - 2, max.bottom - 2);
  test::PumpFor(20);
  EXPECT_EQ(GripWindow::grip.sizingCommand, 0u);
}

TEST_F(WindowHelpers, NoGripHandlesNothing) {
  // A corner size of 0 switches the grip off, even with a sizing command already stored.
  ResizeGrip off{kSizeBottomRightCommand, 0};
  LRESULT result = 7;
  EXPECT_EQ(off.FilterMessage(window_, WM_MOUSEMOVE, 0, MAKELPARAM(399, 299), &result), 0);
  EXPECT_EQ(off.FilterMessage(window_, WM_LBUTTONDOWN, 0, MAKELPARAM(399, 299), &result), 0);
  // A message that is not handled must leave the caller's result alone, so the 7 survives.
  EXPECT_EQ(result, 7);
  // The stored command is not a sizing one, so the press is passed on although the grip has a
  // size.
  ResizeGrip moving{kDragMoveCommand, 10};
  EXPECT_EQ(moving.FilterMessage(window_, WM_LBUTTONDOWN, 0, 0, &result), 0);
  EXPECT_EQ(moving.FilterMessage(window_, WM_KEYDOWN, 0, 0, &result), 0);
}

TEST_F(WindowHelpers, MinMaxFromTheWorkArea) {
  platform::display::SetWorkArea(RECT{0, 0, 1024, 738});
  MINMAXINFO info{};
  EXPECT_EQ(FillMinMaxToWorkArea(window_, &info, 320, 240), 0);
  EXPECT_EQ(info.ptMaxSize.x, 1024);
  EXPECT_EQ(info.ptMaxSize.y, 738);
  EXPECT_EQ(info.ptMaxPosition.x, 0);
  EXPECT_EQ(info.ptMaxPosition.y, 0);
  EXPECT_EQ(info.ptMinTrackSize.x, 320);
  EXPECT_EQ(info.ptMinTrackSize.y, 240);
  EXPECT_EQ(info.ptMaxTrackSize.x, 1024);
  EXPECT_EQ(info.ptMaxTrackSize.y, 738);

  // Goes through the window procedure this time, so the real window has to end up with the size
  // computed above.
  ShowWindow(window_, SW_MAXIMIZE);
  test::PumpFor(20);
  RECT r{};
  GetWindowRect(window_, &r);
  EXPECT_EQ(r.right - r.left, 1024);
  EXPECT_EQ(r.bottom - r.top, 738);
}

TEST_F(WindowHelpers, BrowserHostValidatesPaint) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WebShellWndProc;
  wc.lpszClassName = kWebShellWndClass;
  static const bool registered = RegisterClassExA(&wc) != 0;
  ASSERT_TRUE(registered);
  HWND host = CreateWindowExA(0, kWebShellWndClass, kWebShellWndClass, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, window_,
                              0, 0, nullptr);
  ASSERT_NE(host, 0u);
  InvalidateRect(host, nullptr, FALSE);
  RECT update{};
  // Confirms that there is something to paint, without which the check after pumping would prove
  // nothing.
  EXPECT_TRUE(GetUpdateRect(host, &update, FALSE));
  test::PumpFor(30);
  // An area that was not validated would still be reported here, and would keep producing
  // WM_PAINT.
  EXPECT_FALSE(GetUpdateRect(host, &update, FALSE));
  EXPECT_EQ(SendMessageA(host, WM_APP + 3, 3, 0), 0);
}

}  // namespace
}  // namespace engine
