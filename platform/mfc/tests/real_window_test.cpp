// The demo dialog as a person sees and uses it: its picture (frame, caption,
// round radio buttons, borders) against a reference checked by eye, and in
// a real window under the SDL back end on a virtual X screen, driven by X
// input (xdotool): the combo box's drop list opens and closes as a drop
// list does and the keyboard still works after it; typed text arrives once.
#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "platform/gdi/pixels.h"
#include "platform/kernel/desktop.h"
#include "virtual_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace automation = platform::automation;
using display_test::Reaper;
using display_test::ScreenDump;
using display_test::VirtualScreen;

constexpr int kCombo = 11, kPassword = 13, kEditInCombo = 1001;

std::string Scratch(const std::string& name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp ? tmp : "/tmp") + "/" + name + "-" + std::to_string(getpid());
}

// Pixels whose colour channels differ by more than `slack` in any channel.
int Differing(const platform::gdi::PixelBuffer& a, const platform::gdi::PixelBuffer& b, int slack) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      uint32_t p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > slack) {
          ++n;
          break;
        }
      }
    }
  }
  return n;
}

TEST(DemoDialog, PictureShowsFrameCaptionRoundRadiosAndBorders) {
  if (!display_test::Exists(display_test::kFont)) GTEST_SKIP() << "no font";
  const std::string folder = Scratch("mfc-demo-picture");
  std::filesystem::create_directories(folder + "/desktop");
  const std::string saved = folder + "/demo.png";
  pid_t pid = display_test::Spawn({MFC_DEMO, "--save", saved},
                                  {"PLATFORM_DISPLAY=headless", "PLATFORM_DESKTOP=" + folder + "/desktop",
                                   std::string("PLATFORM_FONT_FILE=") + display_test::kFont},
                                  "/dev/null");
  int status = 0;
  ASSERT_TRUE(display_test::WaitFor(pid, 30, &status));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto picture = platform::gdi::LoadPng(saved);
  auto reference = platform::gdi::LoadPng(std::string(MFC_FIXTURE_DIR) + "/demo_dialog.png");
  ASSERT_TRUE(picture && reference);
  ASSERT_EQ(picture->width(), reference->width());
  ASSERT_EQ(picture->height(), reference->height());
  const int differing = Differing(*picture, *reference, 8);
  EXPECT_LE(differing, picture->width() * picture->height() / 500) << "the picture is " << saved;
  if (differing <= picture->width() * picture->height() / 500) std::filesystem::remove_all(folder);
}

// The demo in a real window, and what the test knows of it.
class DemoInARealWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!VirtualScreen::Usable()) GTEST_SKIP() << "no Xvfb, xdotool or font";
    screen_ = std::make_unique<VirtualScreen>(Scratch("mfc-demo-x"), "800x600x24");
    ASSERT_TRUE(screen_->ok()) << "Xvfb did not start";
    // The desktop this process already uses, if any, is the demo's too.
    if (!std::getenv(platform::kEnvDesktop)) setenv(platform::kEnvDesktop, screen_->desktop().c_str(), 1);
    std::vector<std::string> env = screen_->Env();
    env.push_back(std::string(platform::kEnvDesktop) + "=" + std::getenv(platform::kEnvDesktop));
    env.push_back(std::string("PLATFORM_FONT_FILE=") + display_test::kFont);
    pid_ = display_test::Spawn({MFC_DEMO, "--seconds", "120"}, env, "", screen_->folder() + "/err.txt");
    reaper_ = std::make_unique<Reaper>(pid_);
    auto dialog = automation::WaitForWindow(automation::WindowOfClass("#32770", static_cast<DWORD>(pid_)));
    ASSERT_TRUE(dialog) << dialog.error();
    dialog_ = *dialog;
    // The dialog exists before its controls do.
    auto found = [&] {
      auto children = automation::ListChildren(dialog_.hwnd);
      if (!children) return false;
      for (const automation::Window& c : *children) {
        if (c.id == kCombo) combo_ = c;
        if (c.id == kPassword) password_ = c;
        if (c.id == kEditInCombo) combo_edit_ = c;
      }
      return combo_.hwnd && password_.hwnd && combo_edit_.hwnd && dialog_.visible;
    };
    ASSERT_DONE(automation::WaitUntil(
        [&] {
          auto now = automation::GetWindow(dialog_.hwnd);
          if (now) dialog_ = *now;
          return found();
        },
        "the dialog's controls"));
    ScreenDump dump;
    ASSERT_DONE(automation::WaitUntil(
        [&] { return screen_->Dump(&dump) && dump.Rgb(dialog_.window.left + 1, dialog_.window.bottom - 2) != 0; },
        "the dialog is on the screen"));
  }

  void X(const std::vector<std::string>& args) { ASSERT_TRUE(screen_->Input(args)) << "xdotool failed"; }
  void ClickAt(int x, int y) { X({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }
  void ClickComboButton() { ClickAt(combo_.window.right - 6, (combo_.window.top + combo_.window.bottom) / 2); }

  // The drop list of the combo box, visible or not.
  bool ListShown() {
    for (const automation::Window& w : automation::ListWindows()) {
      if (w.process_id == static_cast<DWORD>(pid_) && w.class_name == "ComboLBox") return w.visible;
    }
    return false;
  }
  automation::Status WaitList(bool shown, const std::string& what) {
    return automation::WaitUntil([&] { return ListShown() == shown; }, what, 10000, dialog_.hwnd);
  }
  std::string Text(HWND hwnd) {
    auto text = automation::WindowText(hwnd);
    return text ? *text : "<" + text.error() + ">";
  }
  bool DialogOpen() { return static_cast<bool>(automation::GetWindow(dialog_.hwnd)); }

  std::unique_ptr<VirtualScreen> screen_;
  std::unique_ptr<Reaper> reaper_;  // before the screen goes
  pid_t pid_ = 0;
  automation::Window dialog_, combo_, password_, combo_edit_;
};

TEST_F(DemoInARealWindow, DropListClosesOnAClickOutsideAndOnEscapeAndTheKeyboardWorksAfterIt) {
  // The X server may drop the very first click on a window it has just
  // mapped; a click the list did not answer in two seconds is given again.
  for (int attempt = 0; attempt < 3 && !ListShown(); ++attempt) {
    ClickComboButton();
    automation::WaitUntil([&] { return ListShown(); }, "the list opens", 2000, dialog_.hwnd);
  }
  ASSERT_DONE(WaitList(true, "the list opens on a click of the button"));
  // A click on the dialog's background, outside the list.
  ClickAt(dialog_.client.left + 200, dialog_.client.bottom - 20);
  ASSERT_DONE(WaitList(false, "the list closes on a click outside"));
  EXPECT_TRUE(DialogOpen());

  ClickComboButton();
  ASSERT_DONE(WaitList(true, "the list opens again"));
  X({"key", "Escape"});
  ASSERT_DONE(WaitList(false, "Escape closes the list"));
  EXPECT_TRUE(DialogOpen()) << "Escape closed the dialog instead of the list";

  // The second item, picked with the mouse.
  ClickComboButton();
  ASSERT_DONE(WaitList(true, "the list opens a third time"));
  std::vector<automation::Window> windows = automation::ListWindows();
  RECT list{};
  for (const automation::Window& w : windows) {
    if (w.process_id == static_cast<DWORD>(pid_) && w.class_name == "ComboLBox") list = w.client;
  }
  const int row = (combo_.window.bottom - combo_.window.top) - 6 + 2;  // about one item
  ClickAt(list.left + 20, list.top + row + row / 2);
  ASSERT_DONE(WaitList(false, "a picked item closes the list"));
  EXPECT_DONE(automation::WaitUntil([&] { return Text(combo_edit_.hwnd) == "player02"; }, "the pick is shown"));

  // The keyboard: arrows move the selection, then typing reaches the
  // password edit after a click into it.
  X({"key", "Down"});
  EXPECT_DONE(automation::WaitUntil([&] { return Text(combo_edit_.hwnd) == "游客"; }, "Down picks the next item"));
  ClickAt(password_.window.right - 4, (password_.window.top + password_.window.bottom) / 2);
  X({"key", "End"});
  X({"type", "--delay", "30", "abc 123"});
  EXPECT_DONE(automation::WaitUntil([&] { return Text(password_.hwnd) == "secretabc 123"; }, "the typed text, once"));
  EXPECT_EQ(Text(password_.hwnd), "secretabc 123");
  // Escape without a list closes the dialog, as the dialog manager does.
  X({"key", "Escape"});
  EXPECT_DONE(automation::WaitForWindowGone(dialog_.hwnd, 10000));
}

}  // namespace
