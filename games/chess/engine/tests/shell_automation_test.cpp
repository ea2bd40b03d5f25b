// A window of this generation in a child process, found, read and clicked
// through the desktop automation as a player would.
#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace chess::engine {
namespace {

namespace automation = platform::automation;

TEST(ShellAutomation, AButtonOfAChildProcessIsFoundAndClicked) {
  ::engine::test::StartHeadlessDesktop();
  // The quotes keep a path with spaces in one piece, as the command line alone names the program.
  std::string command = std::string("\"") + CHESS_ENGINE_PROBE + "\"";
  STARTUPINFOA start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &info));
  CloseHandle(info.hThread);
  // Ends the child on every way out of the test, a failed ASSERT included, since that returns
  // early. Termination is not immediate, so it waits up to ten seconds before closing the handle.
  struct Ender {
    HANDLE process;
    ~Ender() {
      TerminateProcess(process, 9);
      WaitForSingleObject(process, 10000);
      CloseHandle(process);
    }
  } ender{info.hProcess};

  // The process id keeps windows of the same class in other processes out of the search.
  automation::WindowQuery query = automation::WindowOfClass("DirectUIContainer", info.dwProcessId);
  query.visible = true;
  auto window = automation::WaitForWindow(query);
  ASSERT_TRUE(window) << window.error();
  const HWND hwnd = window->hwnd;
  auto button = automation::WaitForElement(hwnd, automation::ElementNamed("BtnStart"));
  ASSERT_TRUE(button) << button.error();
  EXPECT_EQ(button->kind, "uiButton");
  // The probe adds its button at 20, 60 with pictures 96 wide, so these numbers must change
  // together with the probe.
  EXPECT_EQ(button->rect.left, 20);
  EXPECT_EQ(button->rect.top, 60);
  EXPECT_EQ(button->rect.right - button->rect.left, 96);
  auto status = automation::WaitForElement(hwnd, automation::ElementWithText("等待开局"));
  ASSERT_TRUE(status) << status.error();
  EXPECT_EQ(status->kind, "uiTextCtrl");

  const std::string folder = ::engine::test::LinuxForm(::engine::test::TempFolder("probe"));
  auto before = automation::SavePicture(hwnd, folder);
  ASSERT_TRUE(before) << before.error();
  // The bytes are kept in memory, to be compared with pictures saved later into the same folder.
  const std::string waiting = ::engine::test::ReadBytes(*before);
  ASSERT_DONE(automation::Click(*button));
  // The probe formats the sender's name and its click count, so the first click gives exactly this
  // text.
  auto clicked = automation::WaitForElement(hwnd, automation::ElementWithText("BtnStart 已点击 1 次"));
  ASSERT_TRUE(clicked) << clicked.error();
  // The window shows the new status once a frame has drawn it.
  std::string shown;
  // The element's text can change before its pixels do, so pictures are saved until one differs,
  // for at most 5000 ms. A failed save counts as not yet.
  ASSERT_DONE(automation::WaitUntil(
      [&] {
        auto now = automation::SavePicture(hwnd, folder);
        if (!now) return false;
        shown = *now;
        return ::engine::test::ReadBytes(shown) != waiting;
      },
      "the new status drawn", 5000, hwnd));
  std::filesystem::create_directories(CHESS_ENGINE_PICTURES);
  std::filesystem::copy_file(shown, std::string(CHESS_ENGINE_PICTURES) + "/probe_window.png",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace chess::engine
