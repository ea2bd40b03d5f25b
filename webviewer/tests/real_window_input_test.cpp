// WebViewer in a real window, used as a person uses it: X input (xdotool) on
// a virtual screen under the SDL back end. Scrolling by every means shows
// the page as a headless viewer draws it at that position; typed text
// arrives once; the first picture is whole; the real screen's size is used;
// stop signals close the program; an idle viewer sleeps.
#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "platform/gdi/pixels.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/slowdown.h"
#include "virtual_screen.h"

#include <gtest/gtest.h>

#include <cstring>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

namespace automation = platform::automation;
namespace fs = std::filesystem;
using display_test::Reaper;
using display_test::ScreenDump;
using display_test::VirtualScreen;

constexpr int kLines = 150, kLineHeight = 20;  // the long page: 3000 pixels
constexpr int kBorder = 0, kBar = 16;  // the viewer's page has no sunken edge; the scroll bar

// The long page; `shift` draws it moved up by that many pixels (the
// reference of a scrolled view, drawn without scrolling).
std::string LongPage(int shift) {
  std::string html = "<html><head><meta charset=\"gbk\"><title>long</title></head><body style=\"margin:0\">";
  html += "<div style=\"margin-top:-" + std::to_string(shift) + "px\">";
  for (int i = 0; i < kLines; ++i) {
    html += "<div style=\"height:" + std::to_string(kLineHeight) + "px;background:" +
            (i % 2 ? "#e0f0ff" : "#fff0d0") + "\">Line " + std::to_string(i) + " 第" + std::to_string(i) +
            "行</div>";
  }
  return html + "</div></body></html>";
}

// A viewer process and what the test knows of its window.
struct Viewer {
  pid_t pid = 0;
  HWND hwnd = 0;
  RECT window{};  // screen coordinates
  RECT page{};    // the browser control's client area, screen coordinates
  int ViewHeight() const { return page.bottom - page.top - 2 * kBorder; }
};

class WebViewerRealInput : public testing::Test {
 protected:
  void SetUp() override {
    if (!VirtualScreen::Usable()) GTEST_SKIP() << "no Xvfb, xdotool or font";
    folder_ = std::string(WEBVIEWER_TEST_WORK_DIR) + "/Temp/webviewer_x_" + std::to_string(getpid());
    screen_ = std::make_unique<VirtualScreen>(folder_, "1280x800x24");
    ASSERT_TRUE(screen_->ok()) << "Xvfb did not start";
  }

  // A viewer's variables: SDL on the virtual screen, or headless; always
  // on this process's desktop, which it keeps from its first window (an
  // earlier suite's) and where the automation looks.
  std::vector<std::string> ViewerEnv(bool sdl = true) const {
    std::vector<std::string> env = sdl ? screen_->Env() : std::vector<std::string>{"PLATFORM_DISPLAY=headless"};
    std::erase_if(env, [](const std::string& e) { return e.rfind("PLATFORM_DESKTOP=", 0) == 0; });
    env.push_back("PLATFORM_DESKTOP=" + platform::DesktopFolder());
    return env;
  }

  std::string Page(const std::string& name, const std::string& html) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << html;
    return "file://" + path;
  }

  // Starts a viewer (SDL on the virtual screen, or headless) and waits for
  // its window and the browser control in it.
  Viewer Start(const std::vector<std::string>& args, bool sdl = true, bool wait_shown = true) {
    std::vector<std::string> argv{WEBVIEWER_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::vector<std::string> env = ViewerEnv(sdl);
    Viewer v;
    v.pid = display_test::Spawn(argv, env, "", folder_ + "/err" + std::to_string(++runs_) + ".txt");
    reapers_.push_back(std::make_unique<Reaper>(v.pid));
    auto window = automation::WaitForWindow(automation::WindowOfClass("VeskGuiWindow", static_cast<DWORD>(v.pid)));
    EXPECT_TRUE(window) << window.error();
    if (!window) return v;
    v.hwnd = window->hwnd;
    EXPECT_DONE(automation::WaitUntil(
        [&] {
          auto children = automation::ListChildren(v.hwnd);
          if (!children) return false;
          for (const automation::Window& c : *children) {
            if (c.class_name == "BrowserControlView" && c.visible) v.page = c.client;
          }
          auto now = automation::GetWindow(v.hwnd);
          if (now) v.window = now->window;
          return v.page.right > v.page.left;
        },
        "the browser control is placed"));
    if (sdl && wait_shown) {
      ScreenDump dump;
      EXPECT_DONE(automation::WaitUntil([&] { return screen_->Dump(&dump) && Shows(dump, v.window); },
                                        "the window is on the screen"));
    }
    return v;
  }

  // The screen shows a window there: its bottom row (X writes a picture from
  // the top down) is not black.
  static bool Shows(const ScreenDump& dump, const RECT& window) {
    for (int x = window.left; x < window.right; ++x) {
      if (dump.Rgb(x, window.bottom - 1) != 0) return true;
    }
    return false;
  }

  // Pixels of the view (inside the edge, left of the scroll bar) that differ
  // between the screen and a picture of a window placed at `window`.
  static int Differing(const ScreenDump& dump, const Viewer& on_screen, const platform::gdi::PixelBuffer& picture,
                       const Viewer& pictured) {
    const int w = on_screen.page.right - on_screen.page.left - 2 * kBorder - kBar;
    const int h = on_screen.ViewHeight();
    const int sx = on_screen.page.left + kBorder, sy = on_screen.page.top + kBorder;
    const int px = pictured.page.left - pictured.window.left + kBorder, py = pictured.page.top - pictured.window.top + kBorder;
    int differing = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) differing += dump.Rgb(sx + x, sy + y) != (picture.GetPixel(px + x, py + y) & 0xFFFFFF);
    }
    return differing;
  }

  // The headless picture of the long page moved up by `shift`.
  std::shared_ptr<platform::gdi::PixelBuffer> Reference(int shift, Viewer* pictured) {
    *pictured = Start({"-url", Page("ref" + std::to_string(shift) + ".html", LongPage(shift)), "-size", "600,400"}, false);
    std::shared_ptr<platform::gdi::PixelBuffer> picture;
    // Loaded when two pictures in a row agree and show the page's colours.
    std::shared_ptr<platform::gdi::PixelBuffer> last;
    EXPECT_DONE(automation::WaitUntil(
        [&] {
          auto path = automation::SavePicture(pictured->hwnd, folder_);
          auto now = path ? platform::gdi::LoadPng(*path) : nullptr;
          if (!now) return false;
          const int x = pictured->page.right - pictured->window.left - kBorder - kBar - 2;  // right of the text
          const int y = pictured->page.top - pictured->window.top + kBorder + 1;
          const uint32_t corner = now->GetPixel(x, y) & 0xFFFFFF;
          const bool coloured = corner == 0xFFF0D0 || corner == 0xE0F0FF;
          const bool same = last && last->width() == now->width() && last->height() == now->height() &&
                            std::equal(last->Row32(0), last->Row32(0) + last->width() * last->height(), now->Row32(0));
          last = now;
          if (coloured && same) picture = now;
          return picture != nullptr;
        },
        "the reference page is drawn"));
    kill(pictured->pid, SIGKILL);
    return picture;
  }

  // Waits until the screen shows the reference (or the time is up) and
  // gives the pixels that still differ.
  int ShownDiffering(const Viewer& v, int shift) {
    Viewer pictured;
    auto picture = Reference(shift, &pictured);
    if (!picture) return -1;
    int differing = -1;
    ScreenDump dump;
    for (int attempt = 0; attempt < platform::testing::Scaled(200) && differing != 0; ++attempt) {
      if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(25));
      if (screen_->Dump(&dump)) differing = Differing(dump, v, *picture, pictured);
    }
    if (differing != 0) KeepForReport(dump, v, *picture, shift);
    return differing;
  }

  // The screen's window and the reference, kept where a failed test says.
  void KeepForReport(const ScreenDump& dump, const Viewer& v, const platform::gdi::PixelBuffer& picture, int shift) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string kept = std::string(tmp ? tmp : "/tmp") + "/webviewer-x-" + std::to_string(getpid());
    std::error_code ignored;
    fs::create_directories(kept, ignored);
    const int w = v.window.right - v.window.left, h = v.window.bottom - v.window.top;
    auto shown = platform::gdi::PixelBuffer::Create(w, h, 32, true);
    if (dump.data.empty() || !shown) return;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) shown->SetPixel(x, y, 0xFF000000u | dump.Rgb(v.window.left + x, v.window.top + y));
    }
    const std::string name = kept + "/at" + std::to_string(shift);
    platform::gdi::SavePng(*shown, name + "-screen.png", true);
    platform::gdi::SavePng(picture, name + "-reference.png", true);
    ADD_FAILURE() << "the screen and the reference are in " << name << "-*.png";
  }

  void X(const std::vector<std::string>& args) { ASSERT_TRUE(screen_->Input(args)) << "xdotool failed"; }
  void Click(int x, int y) { X({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }

  std::string folder_;
  std::unique_ptr<VirtualScreen> screen_;
  std::vector<std::unique_ptr<Reaper>> reapers_;  // before the screen goes
  int runs_ = 0;
};

TEST_F(WebViewerRealInput, ScrollingByEveryMeansShowsThePageAtItsNewPosition) {
  const Viewer v = Start({"-url", Page("long.html", LongPage(0)), "-size", "600,400"});
  ASSERT_NE(v.hwnd, 0u);
  ASSERT_EQ(ShownDiffering(v, 0), 0) << "the page at the top";
  const int view = v.ViewHeight(), end = kLines * kLineHeight - view;
  const int bar_x = v.page.right - kBorder - kBar / 2;
  const int track_top = v.page.top + kBorder + kBar, track_bottom = v.page.bottom - kBorder - kBar;
  struct Step {
    const char* what;
    std::function<void()> act;
    int position;
  } steps[] = {
      {"a thumb drag past the end",
       [&] { X({"mousemove", std::to_string(bar_x), std::to_string(track_top + 3), "mousedown", "1", "mousemove",
                std::to_string(bar_x), std::to_string(track_top + 60), "mousemove", std::to_string(bar_x), "790",
                "mouseup", "1"}); },
       end},
      {"Home", [&] { X({"key", "Home"}); }, 0},
      {"three arrow clicks", [&] { for (int i = 0; i < 3; ++i) Click(bar_x, track_bottom + kBar / 2); }, 48},
      {"a click on the track", [&] { Click(bar_x, track_bottom - 4); }, 48 + view},
      {"two wheel notches", [&] { X({"mousemove", std::to_string(v.page.left + 100), std::to_string(v.page.top + 100), "click", "5", "click", "5"}); },
       48 + view + 96},
      {"Up", [&] { X({"key", "Up"}); }, 32 + view + 96},
      {"Page Down", [&] { X({"key", "Next"}); }, 32 + 2 * view + 96},
      {"space", [&] { X({"key", "space"}); }, 32 + 3 * view + 96},
      {"Page Up", [&] { X({"key", "Prior"}); }, 32 + 2 * view + 96},
      {"End", [&] { X({"key", "End"}); }, end},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(ShownDiffering(v, step.position), 0) << "after " << step.what << " (at " << step.position << ")";
  }
}

}  // namespace

namespace {

TEST_F(WebViewerRealInput, TypedTextArrivesOnce) {
  Page("typed.html", "<html><body>typed</body></html>");
  const Viewer v = Start({"-url",
                          Page("form.html",
                               "<html><head><meta charset=\"gbk\"><title>loading</title></head>"
                               "<body style=\"margin:0\" onload=\"document.title = 'form'\">"
                               "<form action=\"typed.html\"><input name=\"f\" type=\"text\" size=\"30\"></form>"
                               "</body></html>"),
                          "-size", "600,400"});
  ASSERT_NE(v.hwnd, 0u);
  auto title = automation::WaitForElement(v.hwnd, automation::ElementWithText("form"));
  ASSERT_TRUE(title) << title.error();
  Click(v.page.left + 40, v.page.top + 12);
  // Letters, digits and a space by their keys; Chinese as text from outside
  // the keyboard map, as an input method gives it. Such a character is typed
  // on a key the tool maps for it and maps back after the delay, so a slow
  // reader needs the longer one.
  X({"type", "--delay", "40", "abc 123"});
  X({"type", "--delay", "400", reinterpret_cast<const char*>(u8"游戏")});
  X({"key", "Return"});
  // The submitted address names what the field held (GBK, percent-encoded).
  auto submitted = automation::WaitForElement(v.hwnd, automation::ElementNamed("标题栏文本"));
  ASSERT_TRUE(submitted) << submitted.error();
  std::string shown;
  EXPECT_DONE(automation::WaitUntil(
      [&] {
        auto d = automation::Describe(v.hwnd);
        const automation::Element* e = d ? d->Find(automation::ElementNamed("标题栏文本")) : nullptr;
        shown = e ? e->text : "";
        return shown.find("typed.html") != std::string::npos;
      },
      "the form is submitted"));
  EXPECT_NE(shown.find("f=abc+123%D3%CE%CF%B7"), std::string::npos) << shown;
}

// A form page as a person uses it: the caret moves by click and keys, a
// selection is copied and pasted, a label ticks its box, and the page's
// onsubmit changes the page instead of leaving it.
TEST_F(WebViewerRealInput, AFormPageEditsAsPeopleExpect) {
  Page("left.html", "<html><head><title>left</title></head><body>left</body></html>");
  const Viewer v = Start({"-url",
                          Page("edit.html", R"html(<html><head><title>loading</title></head>
    <body style="margin:0" onload="document.title = 'edit'">
    <form action="left.html" onsubmit="return kept();">
    <input id="t" value="abcdef" style="position:absolute; left:10px; top:10px; width:200px">
    <input id="u" style="position:absolute; left:10px; top:50px; width:200px">
    <input id="c" type="checkbox" style="position:absolute; left:10px; top:90px">
    <label for="c" style="position:absolute; left:40px; top:90px">tick the box</label>
    <input type="submit" value="Send" style="position:absolute; left:10px; top:130px">
    </form><script>
    function kept() {
      var value = function (id) { return document.getElementById(id).value; };
      document.title = "kept " + value("t") + " " + value("u") + " " + document.getElementById("c").checked;
      return false;
    }
    </script></body></html>)html"),
                          "-size", "600,400"});
  ASSERT_NE(v.hwnd, 0u);
  // The page's title once it has loaded: input before then can be lost to
  // the load's own focus change.
  auto title = automation::WaitForElement(v.hwnd, automation::ElementWithText("edit"));
  ASSERT_TRUE(title) << title.error();
  const int x = v.page.left, y = v.page.top;
  Click(x + 13, y + 20);  // before the first letter
  X({"type", "--delay", "40", "X"});
  X({"key", "--delay", "40", "End", "Left", "Left", "shift+Left", "shift+Left"});  // "cd"
  X({"key", "--delay", "40", "ctrl+c", "Delete", "Home", "Right", "Right", "BackSpace"});  // "Xbef"
  Click(x + 40, y + 60);
  X({"key", "--delay", "40", "ctrl+v", "ctrl+v"});
  Click(x + 60, y + 96);  // the label
  ScreenDump dump;
  if (screen_->Dump(&dump)) {
    const int w = v.window.right - v.window.left, h = v.window.bottom - v.window.top;
    if (auto shown = platform::gdi::PixelBuffer::Create(w, h, 32, true)) {
      for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) shown->SetPixel(px, py, 0xFF000000u | dump.Rgb(v.window.left + px, v.window.top + py));
      fs::create_directories(WEBVIEWER_TEST_PICTURES);
      platform::gdi::SavePng(*shown, WEBVIEWER_TEST_PICTURES "/form_edited.png", true);
    }
  }
  Click(x + 25, y + 140);  // Send
  std::string shown;
  EXPECT_DONE(automation::WaitUntil(
      [&] {
        auto d = automation::Describe(v.hwnd);
        const automation::Element* e = d ? d->Find(automation::ElementNamed("标题栏文本")) : nullptr;
        shown = e ? e->text : "";
        return shown.rfind("kept", 0) == 0;
      },
      "the page's onsubmit"));
  EXPECT_EQ(shown, "kept Xbef cdcd true");
  // The page stays: a while later it still holds its form, not the action's page.
  std::this_thread::sleep_for(std::chrono::milliseconds(platform::testing::Scaled(500)));
  auto still = automation::Describe(v.hwnd);
  ASSERT_TRUE(still);
  const automation::Element* caption = still->Find(automation::ElementNamed("标题栏文本"));
  EXPECT_TRUE(caption && caption->text == "kept Xbef cdcd true") << still->Tree();
  EXPECT_FALSE(still->Find(automation::ElementWithText("left"))) << still->Tree();
}

// The first picture of the window on the screen already holds the close
// button, in every start: twenty in all, ten a test (each test has its own
// time limit).
class WebViewerFirstPictures : public WebViewerRealInput, public testing::WithParamInterface<int> {};

TEST_P(WebViewerFirstPictures, EveryStartsFirstPictureIsWhole) {
  const std::string url = Page("plain.html", "<html><body>plain</body></html>");
  // The first start tells where the window and its close button are, and
  // how the button looks once everything is drawn.
  const Viewer v = Start({"-url", url, "-size", "600,400"});
  ASSERT_NE(v.hwnd, 0u);
  auto button = automation::WaitForElement(v.hwnd, automation::ElementNamed("关闭按钮"));
  ASSERT_TRUE(button) << button.error();
  auto facts = automation::GetWindow(v.hwnd);
  ASSERT_TRUE(facts) << facts.error();
  const RECT window = facts->window;
  const RECT close{facts->client.left + button->rect.left, facts->client.top + button->rect.top,
                   facts->client.left + button->rect.right, facts->client.top + button->rect.bottom};
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  ScreenDump settled;
  ASSERT_TRUE(screen_->Dump(&settled));
  auto gone = [&](pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    display_test::WaitFor(pid, 5, &status);
    ScreenDump dump;
    EXPECT_DONE(automation::WaitUntil([&] { return screen_->Dump(&dump) && !Shows(dump, window); }, "the window is gone"));
  };
  gone(v.pid);
  for (int start = 0; start < 10; ++start) {
    const pid_t pid = display_test::Spawn({WEBVIEWER_PROGRAM, "-url", url, "-size", "600,400"}, ViewerEnv(), "");
    reapers_.push_back(std::make_unique<Reaper>(pid));
    // The first dump whose bottom row is on the screen: X writes a picture
    // from the top down. The dump is read from the top down as well, so a
    // read that X overtook has its bottom row and not the top; once the
    // bottom row shows, the screen is read once more, all of it written.
    ScreenDump first;
    bool seen = false;
    for (int attempt = 0; attempt < platform::testing::Scaled(3000) && !seen; ++attempt) {
      seen = screen_->Dump(&first) && Shows(first, window) && screen_->Dump(&first);
      if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(seen) << "start " << start << ": the window never showed";
    int differing = 0, black = 0;
    for (int y = close.top; y < close.bottom; ++y) {
      for (int x = close.left; x < close.right; ++x) {
        differing += first.Rgb(x, y) != settled.Rgb(x, y);
        black += first.Rgb(x, y) == 0;
      }
    }
    EXPECT_EQ(differing, 0) << "start " << start << ": " << black << " black pixels in the close button";
    gone(pid);
  }
}

INSTANTIATE_TEST_SUITE_P(TwentyStarts, WebViewerFirstPictures, testing::Values(1, 2));

// The real screen: a maximised viewer fills the work area (the whole 1280 x
// 800 screen: Xvfb has no panels).
TEST_F(WebViewerRealInput, MaximisedFillsTheRealScreen) {
  const Viewer v = Start({"-url", Page("plain.html", "<html><body>plain</body></html>"), "-size", "600,400"});
  ASSERT_NE(v.hwnd, 0u);
  EXPECT_EQ(v.window.left, (1280 - 600) / 2) << "centred on the real screen";
  EXPECT_EQ(v.window.top, (800 - 400) / 2);
  auto maximize = automation::WaitForElement(v.hwnd, automation::ElementNamed("最大化按钮"));
  ASSERT_TRUE(maximize) << maximize.error();
  auto facts = automation::GetWindow(v.hwnd);
  ASSERT_TRUE(facts);
  const POINT at = maximize->Centre();
  RECT now{};
  auto fills = [&] {
    auto f = automation::GetWindow(v.hwnd);
    if (f) now = f->window;
    return now.left == 0 && now.top == 0 && now.right == 1280 && now.bottom == 800;
  };
  // The X server may drop the very first click on a window it has just
  // mapped; a click the window did not answer in two seconds is given again.
  for (int attempt = 0; attempt < 3 && !fills(); ++attempt) {
    Click(facts->client.left + at.x, facts->client.top + at.y);
    automation::WaitUntil(fills, "the window fills the screen", 2000);
  }
  EXPECT_DONE(automation::WaitUntil(fills, "the window fills the screen"));
  // And the screen shows it there: no black margin near the corners.
  ScreenDump dump;
  EXPECT_DONE(automation::WaitUntil(
      [&] {
        // (the skin's window region rounds the very corners)
        return screen_->Dump(&dump) && dump.Rgb(8, 8) != 0 && dump.Rgb(1271, 8) != 0 && dump.Rgb(8, 791) != 0 &&
               dump.Rgb(1271, 791) != 0;
      },
      "the corners of the screen are drawn"));
}

// A caption drag moves the window with the pointer, and the corner grip
// sizes it with the pointer, step by step as a person drags.
TEST_F(WebViewerRealInput, CaptionDragAndCornerResizeFollowThePointer) {
  const Viewer v = Start({"-url", Page("plain.html", "<html><body>plain</body></html>"), "-size", "600,400"});
  ASSERT_NE(v.hwnd, 0u);
  auto drag = [&](int x, int y, int dx, int dy) {
    std::vector<std::string> args{"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1", "sleep", "0.2"};
    for (int step = 1; step <= 4; ++step) {
      args.insert(args.end(), {"mousemove", std::to_string(x + dx * step / 4), std::to_string(y + dy * step / 4),
                               "sleep", "0.1"});
    }
    args.insert(args.end(), {"sleep", "0.2", "mouseup", "1"});
    X(args);
  };
  auto window_is = [&](const RECT& want, const std::string& what) {
    RECT now{};
    EXPECT_DONE(automation::WaitUntil(
        [&] {
          auto f = automation::GetWindow(v.hwnd);
          if (f) now = f->window;
          return now.left == want.left && now.top == want.top && now.right == want.right && now.bottom == want.bottom;
        },
        what, 5000))
        << "window at " << now.left << "," << now.top << "," << now.right << "," << now.bottom;
  };
  const RECT start = v.window;
  auto at_start = [&] {
    auto f = automation::GetWindow(v.hwnd);
    return f && std::memcmp(&f->window, &start, sizeof start) == 0;
  };
  // A first drag that the just-mapped window never saw is given again.
  for (int attempt = 0; attempt < 3 && at_start(); ++attempt) {
    drag(start.left + 150, start.top + 10, 100, 60);
    automation::WaitUntil([&] { return !at_start(); }, "the window moves", 2000);
  }
  const RECT moved{start.left + 100, start.top + 60, start.right + 100, start.bottom + 60};
  window_is(moved, "the window moved with the pointer");
  drag(moved.right - 2, moved.bottom - 2, 80, 50);
  window_is(RECT{moved.left, moved.top, moved.right + 80, moved.bottom + 50}, "the corner followed the pointer");
}

// SIGTERM and SIGINT close the viewer as its own close does, in a second.
TEST_F(WebViewerRealInput, StopSignalsCloseIt) {
  const std::string url = Page("plain.html", "<html><body>plain</body></html>");
  for (int sig : {SIGTERM, SIGINT}) {
    const Viewer v = Start({"-url", url, "-size", "600,400"});
    ASSERT_NE(v.hwnd, 0u);
    ASSERT_TRUE(automation::WaitForElement(v.hwnd, automation::ElementNamed("关闭按钮")));
    const auto sent = std::chrono::steady_clock::now();
    kill(v.pid, sig);
    int status = 0;
    ASSERT_TRUE(display_test::WaitFor(v.pid, platform::testing::Scaled(5), &status)) << strsignal(sig) << " did not end it";
    const auto took = std::chrono::steady_clock::now() - sent;
    EXPECT_LT(took, platform::testing::Scaled(std::chrono::seconds(1))) << strsignal(sig);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strsignal(sig) << ": status " << status;
  }
}

// CPU time (user and system) the process has used so far, from /proc.
std::chrono::milliseconds CpuTime(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::chrono::milliseconds(-1);
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) utime = std::stoll(field);
    if (n == 15) stime = std::stoll(field);
  }
  return std::chrono::milliseconds((utime + stime) * 1000 / sysconf(_SC_CLK_TCK));
}

// A resource check, not a timing one: the viewer's own CPU time does not
// grow with the machine's load. Idle on a static page, each back end uses
// under 0.5 % of a core over ten seconds (the sanitizer build does the same
// work more slowly, so its budget is scaled).
TEST_F(WebViewerRealInput, AnIdleViewerUsesUnderHalfAPercentOfACore) {
  const std::string url = Page("still.html", "<html><body><h1>Still</h1><p>Nothing here moves.</p></body></html>");
  struct Run {
    const char* name;
    Viewer viewer;
    std::chrono::milliseconds before{};
  } runs[] = {{"sdl", Start({"-url", url, "-size", "600,400"}, true)},
              {"headless", Start({"-url", url, "-size", "600,400"}, false)}};
  for (Run& r : runs) ASSERT_NE(r.viewer.hwnd, 0u) << r.name;
  // The start-up (the page's load, the first pictures) is left out.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (Run& r : runs) r.before = CpuTime(r.viewer.pid);
  constexpr auto kSpan = std::chrono::seconds(10);
  std::this_thread::sleep_for(kSpan);
  const auto budget = platform::testing::Scaled(std::chrono::milliseconds(kSpan) / 200);  // 0.5 %
  for (Run& r : runs) {
    const auto used = CpuTime(r.viewer.pid) - r.before;
    ASSERT_GE(r.before.count(), 0) << r.name;
    EXPECT_LT(used, budget) << r.name << ": " << used.count() << " ms of CPU in " << kSpan.count() << " s";
  }
}

}  // namespace
