// The about item of the system menu and the about box it opens, driven
// through the desktop automation.
#include "update/patchmanager/AboutBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/automation/automation.h"
#include "platform/display/display.h"
#include "platform/mfc/dialogs.h"
#include "platform/mfc/menus.h"

namespace {

namespace fs = std::filesystem;
using namespace update::patchmanager;

// ShowAboutBox does not return until the box is closed, so the box is read and clicked from timers
// of the owner window, whose procedure runs inside the box's message loop.
TEST(AboutBoxTest, TheSystemMenuItemAndTheBoxItOpens) {
  setenv("PLATFORM_DISPLAY", "headless", 1);
  platform::display::Start();
  // Static because the window procedure is a lambda without captures, the only kind that converts
  // to a function pointer.
  static std::string seenText;
  static bool endedByGuard = false;
  WNDCLASSA type{};
  type.lpfnWndProc = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (message == WM_TIMER) {
      // Timers repeat, so each is stopped on its first tick.
      KillTimer(window, wparam);
      auto box = platform::automation::WaitForWindow(platform::automation::WindowTitled("关于 PatchManager"), 2000);
      if (wparam == 1 && box) {
        char text[64] = {};
        GetDlgItemTextA(box->hwnd, 1000, text, sizeof text);
        seenText = text;
        const fs::path folder = fs::temp_directory_path() / "patchmanager-pictures";
        fs::create_directories(folder);
        // The picture is a by-product; a failed save does not fail the test.
        if (auto saved = platform::automation::SavePicture(box->hwnd, folder.string())) {
          fs::rename(*saved, folder / "about-box.png");
        }
        RECT button{};
        GetWindowRect(GetDlgItem(box->hwnd, IDOK), &button);
        // The button's rectangle is in screen coordinates: edges 100 and 180 give x 140, which is
        // then converted to the box's client area for the click.
        POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        ScreenToClient(box->hwnd, &centre);
        EXPECT_TRUE(platform::automation::Click(box->hwnd, centre));
      } else if (box) {
        // Without this a missed click would leave ShowAboutBox blocked and the test hanging.
        EndDialog(box->hwnd, IDCANCEL);  // the click never came: end it here
        endedByGuard = true;
      }
      return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
  };
  type.lpszClassName = "AboutOwner";
  RegisterClassA(&type);
  const HWND owner = CreateWindowExA(0, "AboutOwner", "owner", WS_POPUP | WS_VISIBLE | WS_SYSMENU, 0, 0, 80, 60, 0, 0,
                                     0, nullptr);
  ASSERT_NE(owner, 0u);

  HMENU system = GetSystemMenu(owner, FALSE);
  // With 7 items before, the separator lands at position 7 and the about item at 8, 9 in all.
  const int before = GetMenuItemCount(system);
  ASSERT_TRUE(AddAboutItem(owner));
  ASSERT_EQ(GetMenuItemCount(system), before + 2);
  EXPECT_TRUE(GetMenuState(system, static_cast<UINT>(before), MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(system, before + 1), kAboutCommand);
  char item[64] = {};
  GetMenuStringA(system, kAboutCommand, item, sizeof item, MF_BYCOMMAND);
  EXPECT_STREQ(item, "关于 PatchManager(&A)...");

  SetTimer(owner, 1, 1, nullptr);     // the box is up: read it and press its button
  // Lies past the 2000 ms that the first timer waits for the box.
  SetTimer(owner, 2, 3000, nullptr);  // a click that never arrives ends it
  ShowAboutBox(owner);
  KillTimer(owner, 2);
  EXPECT_EQ(seenText, "PatchManager Version 1.0");
  EXPECT_FALSE(endedByGuard);
  // A wait of 0 demands that the box is already gone when ShowAboutBox returns.
  EXPECT_FALSE(platform::automation::WaitForWindow(platform::automation::WindowTitled("关于 PatchManager"), 0));
  DestroyWindow(owner);
}

}  // namespace
