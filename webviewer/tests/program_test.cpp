// WebViewer run as a child process on a desktop of the test's own, from a
// work tree of its own; its window is read through the desktop bus, driven
// through desktop automation, and its answers reach a recording window of
// the test.
#include "held_server.h"
#include "web_viewer_app.h"

#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "peers/http_responder.h"
#include "platform/gdi/pixels.h"

#include "platform/display/display.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/unique_fd.h"
#include "platform/testing/resident_memory.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace webviewer {
namespace {

namespace automation = platform::automation;

using Clock = std::chrono::steady_clock;

// One WM_COPYDATA as it arrived. The text is copied because the sender's buffer is valid only
// while the message is being handled.
struct Answer {
  WPARAM ssid;
  ULONG_PTR code;
  DWORD bytes;
  std::string data;
};
// Filled by RecorderProc, which runs on the test's own thread while WaitUntil pumps messages, so
// it needs no lock.
std::vector<Answer> g_answers;

LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    // An empty text may come with a null pointer, so lpData is read only when cbData is not 0.
    g_answers.push_back({wparam, data->dwData, data->cbData,
                         data->cbData ? std::string(static_cast<const char*>(data->lpData), data->cbData)
                                      : std::string()});
    // The viewer logs this value as the result of its callback.
    return 1;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Pumps this thread's messages until `done` holds.
bool WaitUntil(const std::function<bool()>& done, int ms = 15000) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    MSG msg{};
    // The viewer's SendMessage blocks until this thread handles the message. A test that slept
    // without pumping would hold up the page's script at its first callback.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look after the deadline, for a condition that came true during the final sleep.
  return done();
}

// A failed assertion leaves only this function; the caller carries on.
void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// Runs the real program for each test. The work tree is made once, every test gets a fresh owner
// window and answer list, Start launches the viewer with that owner, and WaitForViewer finds its
// window by the application name. TearDown ends the process, so no viewer outlives its test.
class WebViewerProgram : public testing::Test {
 protected:
  // Once a process: suites derived from this one run it again.
  static void SetUpTestSuite() {
    static bool started = false;
    if (started) return;
    started = true;
    // The test program's own desktop (the test main's) is kept: a process
    // stays on the desktop of its first window, and the other suites'
    // viewers must be seen there too.
    setenv(platform::kEnvDisplay, "headless", 1);
    // The process id keeps test programs that run at the same time out of each other's folders.
    Tree() = std::string(WEBVIEWER_TEST_WORK_DIR) + "/Temp/webviewer_tests_" + std::to_string(getpid());
    // A static copy, since a handler for atexit cannot capture anything. It is constructed before
    // the handler is registered, so it is still alive when the handler runs.
    static std::string tree = Tree();
    std::atexit([] { std::system(("rm -rf '" + tree + "'").c_str()); });
    // The program is copied (its folder is its base directory); the
    // platform libraries are reached through a link to the tree's Bin.
    Shell("mkdir -p '" + tree + "/Skins/Interface' '" + tree + "/Pages' && cp '" WEBVIEWER_PROGRAM "' '" + tree +
          "/WebViewer' && ln -s '" WEBVIEWER_TEST_WORK_DIR "/Bin' '" + tree + "/Bin' && cp '" WEBVIEWER_SKIN_SOURCE
          "'/* '" + tree + "/Skins/Interface/'");
    platform::display::Start();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RecorderProc;
    wc.lpszClassName = "WebViewerTestOwner";
    RegisterClassExA(&wc);
  }
  // Empty until SetUpTestSuite fills it through the reference; Page and Start depend on that.
  static std::string& Tree() {
    static std::string tree;
    return tree;
  }

  void SetUp() override {
    g_answers.clear();
    // Created without WS_VISIBLE: the owner only has to receive messages.
    owner_ = CreateWindowExA(0, "WebViewerTestOwner", "owner", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(owner_, 0u);
  }

  void TearDown() override {
    // Makes a second call harmless. Tests with rows call TearDown and SetUp themselves before each
    // row, and the framework calls TearDown once more at the end.
    if (!owner_) return;
    if (process_) {
      DWORD code = 0;
      // A viewer still running is ended by force before the owner window goes, so it has no chance
      // to send to a destroyed window.
      if (GetExitCodeProcess(process_, &code) && code == STILL_ACTIVE) TerminateProcess(process_, 9);
      WaitForSingleObject(process_, 5000);
      CloseHandle(process_);
      process_ = 0;
    }
    DestroyWindow(owner_);
    owner_ = 0;
  }

  std::string Page(const std::string& name, const std::string& html) {
    const std::string path = Tree() + "/Pages/" + name;
    // The temporary stream is closed at the end of this statement, so the page is complete on disk
    // before a viewer is started on it. A page of the same name is overwritten.
    std::ofstream(path, std::ios::binary) << html;
    return "file://" + path;
  }

  // Starts the viewer with these variables (a unique application name is
  // added unless given) and arguments; its debugger output goes to a file.
  void Start(std::vector<std::string> variables, const std::string& arguments = "") {
    // The counter separates the rows of one test. It begins again at 1 in the next test, whose
    // predecessor's viewer is already gone by then.
    app_name_ = "Viewer" + std::to_string(getpid()) + "_" + std::to_string(++runs_);
    bool named = false;
    for (const std::string& v : variables) named |= v.rfind("ZK_ENVAR_WEBVIEWER_APPNAME=", 0) == 0;
    if (!named) variables.push_back("ZK_ENVAR_WEBVIEWER_APPNAME=" + app_name_);
    variables.push_back("ZK_ENVAR_WEBVIEWER_OWNER_HWND=" + std::to_string(owner_));
    // The environment block is a run of NUL-terminated entries closed by one more NUL.
    std::string block;
    for (const std::string& v : variables) block += v + '\0';
    block += '\0';
    // The path is quoted because it may contain blanks. `arguments` is appended as it stands, so a
    // caller has to begin it with a blank.
    std::string command = "\"" + Tree() + "/WebViewer.exe\"" + arguments;
    debug_file_ = Tree() + "/debug-" + std::to_string(runs_) + ".txt";
    const platform::UniqueFd file(open(debug_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    ASSERT_TRUE(file);
    // The child inherits descriptor 2, so it points to the file just for the start. It is restored
    // before the result is asserted; a failed start would otherwise leave the test's own error
    // output in the file.
    const platform::UniqueFd saved(dup(2));
    dup2(file.get(), 2);
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION info{};
    const BOOL made = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, block.data(), nullptr,
                                     &start, &info);
    dup2(saved.get(), 2);
    ASSERT_TRUE(made) << command;
    // Kept for Exited and TearDown, which closes it. The thread handle serves no purpose here and
    // is closed at once.
    process_ = info.hProcess;
    CloseHandle(info.hThread);
  }

  // The viewer's window, once it is there and, unless `shown` is false,
  // visible.
  HWND WaitForViewer(bool shown = true) {
    HWND viewer = 0;
    // The search result is stored by the condition itself, so `viewer` holds the window as soon as
    // the wait succeeds and 0 if it times out.
    EXPECT_TRUE(WaitUntil([&] { return (viewer = FindWindowA(nullptr, app_name_.c_str())) != 0; }))
        << DebugOutput();
    if (viewer && shown) {
      EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(viewer) != FALSE; }));
    }
    return viewer;
  }

  // The outer size, with caption and border, not the size of the page.
  static SIZE SizeOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
  }
  static POINT PlaceOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top};
  }
  static SIZE Screen() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

  // A timeout of 0 asks without waiting, so it can be polled from WaitUntil while messages are
  // still pumped.
  bool Exited() { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }

  std::string DebugOutput() {
    // Opened anew on each call, because the viewer may have added lines since the last one.
    std::ifstream in(debug_file_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  HWND owner_ = 0;
  HANDLE process_ = 0;
  std::string app_name_;
  std::string debug_file_;
  int runs_ = 0;
};

// Without a body margin the document is exactly as large as its div, so the window sizes expected
// by the tests can be computed. The script stands after the div, which therefore exists when it
// runs.
std::string SizedPage(int width, int height, const std::string& script = "") {
  return "<html><head><title>Sized</title></head><body style=\"margin:0\"><div style=\"width:" +
         std::to_string(width) + "px;height:" + std::to_string(height) + "px\">x</div>" +
         (script.empty() ? "" : "<script>" + script + "</script>") + "</body></html>";
}

TEST_F(WebViewerProgram, AutoSizeFollowsThePage) {
  struct Row {
    int page_width, page_height;
    SIZE window;
  };
  // The small page is held at the minimum of 320 x 240. The larger one gets the borders and the
  // caption added: 600 + 2 * 5 = 610 wide and 400 + 25 + 5 = 430 high.
  const Row rows[] = {{100, 100, {320, 240}}, {600, 400, {610, 430}}};
  for (const Row& row : rows) {
    TearDown();
    SetUp();
    Start({"ZK_ENVAR_WEBVIEWER_SCROLL_NO=TRUE",
           "ZK_ENVAR_WEBVIEWER_URL=" + Page("auto.html", SizedPage(row.page_width, row.page_height))});
    const HWND viewer = WaitForViewer();
    ASSERT_NE(viewer, 0u);
    // The window can be visible before the page has been fitted, so the size is waited for and not
    // read once.
    EXPECT_TRUE(WaitUntil([&] {
      const SIZE s = SizeOf(viewer);
      return s.cx == row.window.cx && s.cy == row.window.cy;
    })) << SizeOf(viewer).cx << "x" << SizeOf(viewer).cy;
    const POINT at = PlaceOf(viewer);
    // The fitted window is centred on the screen, not left where it was first created.
    EXPECT_EQ(at.x, (Screen().cx - row.window.cx) / 2);
    EXPECT_EQ(at.y, (Screen().cy - row.window.cy) / 2);
  }
}

// The width of 200 is raised to the minimum of 320, while 900 is above the minimum height and
// stays. The page is 600 x 400, so a window of 610 x 430 would mean that it had been fitted in
// spite of the given size.
TEST_F(WebViewerProgram, GivenSizeIsKeptAboveTheMinimum) {
  Start({"ZK_ENVAR_WEBVIEWER_WINDOW_CX=200", "ZK_ENVAR_WEBVIEWER_WINDOW_CY=900",
         "ZK_ENVAR_WEBVIEWER_URL=" + Page("fixed.html", SizedPage(600, 400, "window.external.WebViewerCallback("
                                                                            "window.external.WebViewerWindowId(), 1, 'loaded');"))});
  const HWND viewer = WaitForViewer();
  ASSERT_NE(viewer, 0u);
  // The answer shows that the page was loaded and its script ran before the size is read.
  ASSERT_TRUE(WaitUntil([] { return !g_answers.empty(); })) << DebugOutput();
  EXPECT_EQ(SizeOf(viewer).cx, 320);
  EXPECT_EQ(SizeOf(viewer).cy, 900);
}

TEST_F(WebViewerProgram, TopmostOnlyForTrue) {
  struct Row {
    const char* value;
    bool topmost;
  };
  // Case doesn't matter, but the word must match in full: a trailing blank is enough to make it
  // count as not set.
  const Row rows[] = {{"true", true}, {"TRUE ", false}};
  for (const Row& row : rows) {
    TearDown();
    SetUp();
    Start({std::string("ZK_ENVAR_WEBVIEWER_WINDOW_TOPMOST=") + row.value, "ZK_ENVAR_WEBVIEWER_WINDOW_CX=400",
           "ZK_ENVAR_WEBVIEWER_WINDOW_CY=300"});
    const HWND viewer = WaitForViewer();
    ASSERT_NE(viewer, 0u);
    // The style is polled, since it may be set a little after the window appears.
    EXPECT_TRUE(WaitUntil([&] { return ((GetWindowLongA(viewer, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) == row.topmost; },
                          row.topmost ? 15000 : 500))
        << row.value;
  }
}

TEST_F(WebViewerProgram, CallbacksReachTheOwner) {
  // Five callbacks, one of them with a made-up window id. The last one joins three probes into one
  // text: reading the property, calling it, and asking for its name in lower case.
  const std::string script =
      "var x = window.external; var id = x.WebViewerWindowId();"
      "x.WebViewerCallback(id, 7, '');"
      "x.WebViewerCallback(id, 8, 'abcde');"
      "x.WebViewerCallback(id, 9, '\\u767b\\u5f55');"  // 登录
      "x.WebViewerCallback(12345678, 10, 'bad');"
      "x.WebViewerCallback(id, 11, (x.WebViewerVersion == true) + ',' + x.WebViewerVersion() + ',' +"
      "  (typeof x.webviewerversion));";
  Start({"ZK_ENVAR_WEBVIEWER_OWNER_SSID=31337", "ZK_ENVAR_WEBVIEWER_URL=" + Page("calls.html", SizedPage(50, 50, script))});
  ASSERT_TRUE(WaitUntil([] { return g_answers.size() >= 4; })) << DebugOutput();
  // Four and not five: the call with code 10 is refused and must not reach the owner.
  ASSERT_EQ(g_answers.size(), 4u);
  // The configured number comes back as the message's wParam, by which an owner can tell its
  // viewers apart.
  for (const Answer& a : g_answers) EXPECT_EQ(a.ssid, 31337u);
  EXPECT_EQ(g_answers[0].code, 7u);
  EXPECT_EQ(g_answers[0].bytes, 0u);
  EXPECT_EQ(g_answers[1].code, 8u);
  EXPECT_EQ(g_answers[1].bytes, 5u);
  EXPECT_EQ(g_answers[1].data, "abcde");
  // Two characters at two bytes each in GBK; in UTF-8 they would take 6. The comparison below
  // needs this file's plain string literals to be GBK as well.
  EXPECT_EQ(g_answers[2].bytes, 4u);
  EXPECT_EQ(g_answers[2].data, "登录");
  EXPECT_EQ(g_answers[3].code, 11u);
  EXPECT_EQ(g_answers[3].data, "true,true,undefined");
  // The refused call leaves this line in the log as its trace. It is polled, because the output is
  // read from a file that another process writes.
  EXPECT_TRUE(WaitUntil([&] {
    return DebugOutput().find("JSWebViewerCallback(12345678, 10, bad) => Invalid WindowId.") != std::string::npos;
  }));
}

TEST_F(WebViewerProgram, ShowHideAndClose) {
  // Each inner call is evaluated before the callback that carries its result, so the owner hears
  // of an action after it has been done. The delays of 300 ms give the test time to look at the
  // window between two steps.
  const std::string script =
      "var x = window.external; var id = x.WebViewerWindowId();"
      "x.WebViewerCallback(id, 1, '' + x.WebViewerWindowShow(id, false));"
      "setTimeout(function() {"
      "  x.WebViewerCallback(id, 2, '' + x.WebViewerWindowShow(id, true));"
      "  x.WebViewerCallback(id, 3, '' + x.WebViewerWindowClose(" +
      std::to_string(owner_) +
      "));"
      "  setTimeout(function() { x.WebViewerCallback(id, 4, '' + x.WebViewerWindowClose(id)); }, 300);"
      "}, 300);";
  // A fixed size: fitting to the page shows the window again.
  Start({"ZK_ENVAR_WEBVIEWER_WINDOW_CX=400", "ZK_ENVAR_WEBVIEWER_WINDOW_CY=300",
         "ZK_ENVAR_WEBVIEWER_URL=" + Page("show.html", SizedPage(50, 50, script))});
  // The page may hide the window before it is seen shown.
  const HWND viewer = WaitForViewer(false);
  ASSERT_NE(viewer, 0u);
  ASSERT_TRUE(WaitUntil([] { return g_answers.size() >= 1; })) << DebugOutput();
  // "0" is kExternalDone, turned into text by the script.
  EXPECT_EQ(g_answers[0].data, "0");
  // The window was hidden before this answer was sent, and the script's first delay keeps it so
  // for a while.
  EXPECT_FALSE(IsWindowVisible(viewer));
  ASSERT_TRUE(WaitUntil([] { return g_answers.size() >= 3; })) << DebugOutput();
  EXPECT_EQ(g_answers[1].data, "0");
  EXPECT_TRUE(IsWindowVisible(viewer));
  // The owner's handle belongs to a real window but not to the viewer's, so the result is 2
  // (kExternalUnmatchWindow) and not 1.
  EXPECT_EQ(g_answers[2].data, "2");
  EXPECT_TRUE(IsWindow(viewer)) << "another window's handle closes nothing";
  ASSERT_TRUE(WaitUntil([] { return g_answers.size() >= 4; })) << DebugOutput();
  // This answer can still arrive because the close request is only posted: the script goes on to
  // its callback before the window handles WM_CLOSE.
  EXPECT_EQ(g_answers[3].data, "0");
  EXPECT_TRUE(WaitUntil([&] { return Exited(); })) << "its own handle closes the viewer";
}

// The other callback tests use local files; here the page comes from a web server, and its
// document has the same scheme, host and port as the configured address.
TEST_F(WebViewerProgram, PagesOfTheConfiguredOriginGetTheExternal) {
  const std::string call = "window.external.WebViewerCallback(window.external.WebViewerWindowId(), 1, 'here');";
  webshell_test::HeldServer server(SizedPage(50, 50, call));
  server.Release();
  Start({"ZK_ENVAR_WEBVIEWER_URL=" + server.Url("/login.html")});
  ASSERT_TRUE(WaitUntil([] { return !g_answers.empty(); })) << DebugOutput();
  EXPECT_EQ(g_answers[0].data, "here");
}

TEST_F(WebViewerProgram, JsonSettingIsCheckedOnlyForTheExactWord) {
  struct Row {
    const char* word;
    size_t errors;
  };
  // The context breaks off after the colon, so parsing it must fail. No error for "json" therefore
  // means that the text was never parsed.
  const Row rows[] = {{"json", 0}, {"JSON", 1}};
  for (const Row& row : rows) {
    TearDown();
    SetUp();
    Start({std::string("ZK_ENVAR_WEBVIEWER_SETTING=") + row.word, "ZK_ENVAR_WEBVIEWER_CONTEXT={\"SHOWWINDOW\":",
           "ZK_ENVAR_WEBVIEWER_URL=" +
               Page("json.html", SizedPage(50, 50, "window.external.WebViewerCallback("
                                                   "window.external.WebViewerWindowId(), 5, 'opened');"))});
    // Broken JSON does not keep the viewer from opening its page.
    ASSERT_TRUE(WaitUntil([] { return !g_answers.empty(); })) << DebugOutput() << " the page still opens";
    // Read once, so the check relies on the error being written before the page's callback
    // arrives.
    const std::string out = DebugOutput();
    size_t count = 0;
    for (size_t at = out.find("Setting => json error: "); at != std::string::npos;
         at = out.find("Setting => json error: ", at + 1))
      ++count;
    EXPECT_EQ(count, row.errors) << out;
  }
}

TEST_F(WebViewerProgram, MissingPackIsBuiltFromTheFolder) {
  const std::string pack = Tree() + "/Skins/Interface.skin";
  // An earlier test in the same tree may have left a pack behind. The result is ignored, as a
  // missing file is just what is wanted.
  std::remove(pack.c_str());
  Start({"ZK_ENVAR_WEBVIEWER_WINDOW_CX=400", "ZK_ENVAR_WEBVIEWER_WINDOW_CY=300"});
  const HWND viewer = WaitForViewer();
  ASSERT_NE(viewer, 0u);
  struct stat info {};
  // By the time the window is visible the pack must exist again and have content, which shows that
  // it was written and not merely skipped.
  EXPECT_EQ(stat(pack.c_str(), &info), 0);
  EXPECT_GT(info.st_size, 0);
  EXPECT_EQ(SizeOf(viewer).cx, 400);
}

TEST_F(WebViewerProgram, CommandLineOptionsWin) {
  // Both sources give a size and they differ, so 640 x 480 can come only from the command line.
  // The arguments begin with a blank because Start joins them directly to the program's path.
  Start({"ZK_ENVAR_WEBVIEWER_WINDOW_CX=700", "ZK_ENVAR_WEBVIEWER_WINDOW_CY=500"}, " -size 640,480 -topmost");
  const HWND viewer = WaitForViewer();
  ASSERT_NE(viewer, 0u);
  EXPECT_EQ(SizeOf(viewer).cx, 640);
  EXPECT_EQ(SizeOf(viewer).cy, 480);
  EXPECT_TRUE(WaitUntil([&] { return (GetWindowLongA(viewer, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }));
}

// The caption as a user sees it: the buttons describe reports are where the
// picture shows them, the page's title is the caption text, and a double
// click in the caption maximises the window to the work area and back.
TEST_F(WebViewerProgram, CaptionButtonsTitleAndDoubleClickAsSeenFromOutside) {
  Start({"ZK_ENVAR_WEBVIEWER_WINDOW_CX=400", "ZK_ENVAR_WEBVIEWER_WINDOW_CY=300",
         "ZK_ENVAR_WEBVIEWER_URL=" + Page("caption.html", SizedPage(50, 50))});
  const HWND viewer = WaitForViewer();
  ASSERT_NE(viewer, 0u);
  // First the element must exist, then its text must change to the page's title, which arrives
  // after the window.
  auto title = automation::WaitForElement(viewer, automation::ElementNamed("标题栏文本"));
  ASSERT_TRUE(title) << title.error();
  EXPECT_DONE(automation::WaitUntil(
      [&] {
        auto now = automation::Describe(viewer);
        // Points into `now`, so it may be used only inside this call; every round takes a new
        // description.
        const automation::Element* e = now ? now->Find(automation::ElementNamed("标题栏文本")) : nullptr;
        return e && e->text == "Sized";
      },
      "the page's title in the caption", 15000, viewer));

  // The element pointers found below point into this description, so it has to live to the end of
  // the comparison.
  auto d = automation::Describe(viewer);
  ASSERT_TRUE(d) << d.error();
  ASSERT_TRUE(d->hooked);
  const automation::Element* close = d->Find(automation::ElementNamed("关闭按钮"));
  const automation::Element* maximize = d->Find(automation::ElementNamed("最大化按钮"));
  const automation::Element* minimize = d->Find(automation::ElementNamed("最小化按钮"));
  ASSERT_TRUE(close && maximize && minimize) << d->Tree();
  EXPECT_FALSE(d->Find(automation::ElementNamed("恢复按钮"))) << "hidden while not maximised";
  EXPECT_EQ(close->kind, "uiButton");
  // Right to left from the border, each as wide as its skin frame.
  const auto window = automation::GetWindow(viewer);
  ASSERT_TRUE(window);
  const int width = window->client.right - window->client.left;
  // Element rectangles are in client coordinates, so the close button must end 5 pixels before the
  // client width; the next two buttons follow to its left without a gap.
  EXPECT_EQ(close->rect.right, width - kBorder);
  EXPECT_EQ(maximize->rect.right, close->rect.left);
  EXPECT_EQ(minimize->rect.right, maximize->rect.left);
  EXPECT_EQ(close->rect.right - close->rect.left, 26);
  EXPECT_EQ(close->rect.bottom - close->rect.top, 20);

  // The picture shows each button's first frame of the skin in its rectangle.
  const auto parts = platform::gdi::LoadPng(WEBVIEWER_SKIN_SOURCE "/Parts.png");
  ASSERT_TRUE(parts);
  struct Row {
    const automation::Element* button;
    int frame_top;  // of frame 0 in Parts.png
  };
  // The position of each button's first frame, looked up from the top of the picture file: the
  // close button at row 0, the maximise button at row 40.
  const Row rows[] = {{close, 0}, {maximize, 40}};
  const std::string folder = Tree() + "/pictures-" + std::to_string(runs_);
  // The picture covers the whole window while the rectangles count from the client area; this
  // offset leads from one to the other.
  const int dx = window->client.left - window->window.left, dy = window->client.top - window->window.top;
  // -1 in a failure message means that no picture was ever compared, as opposed to a count of
  // wrong pixels.
  int mismatched = -1;
  EXPECT_DONE(automation::WaitUntil(
      [&] {
        auto path = automation::SavePicture(viewer, folder);
        auto picture = path ? platform::gdi::LoadPng(*path) : nullptr;
        if (!picture) return false;
        mismatched = 0;
        for (const Row& row : rows) {
          for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 26; ++x) {
              const uint32_t want = parts->GetPixel(x, row.frame_top + y);
              // Pixels that are not fully opaque take on some of the caption's colour, so they
              // have no fixed value to compare.
              if ((want >> 24) != 0xFF) continue;  // blended over the caption
              const uint32_t got = picture->GetPixel(dx + row.button->rect.left + x, dy + row.button->rect.top + y);
              // Alpha is left out: only the colour must agree.
              if ((got & 0xFFFFFF) != (want & 0xFFFFFF)) ++mismatched;
            }
          }
        }
        return mismatched == 0;
      },
      "the caption buttons in the picture", 15000, viewer))
      << mismatched << " pixels differ";

  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // Taken before the first double click, as the place to which the second one must return.
  const RECT restored = window->window;
  struct Step {
    bool zoomed;
    RECT rect;
  };
  // The order matters: the second double click restores only because the first has maximised the
  // window.
  const Step steps[] = {{true, work}, {false, restored}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.zoomed);
    // Left of the caption buttons, above the title text.
    ASSERT_TRUE(automation::DoubleClick(viewer, {150, 3}));
    EXPECT_DONE(automation::WaitUntil(
        [&] {
          auto now = automation::GetWindow(viewer);
          return now && now->window.left == step.rect.left && now->window.top == step.rect.top &&
                 now->window.right == step.rect.right && now->window.bottom == step.rect.bottom;
        },
        step.zoomed ? "the window maximised to the work area" : "the window restored", 15000, viewer));
    auto now = automation::Describe(viewer);
    ASSERT_TRUE(now);
    // The restore button is in the tree exactly while the window is maximised.
    EXPECT_EQ(now->Find(automation::ElementNamed("恢复按钮")) != nullptr, step.zoomed) << now->Tree();
  }
}

TEST_F(WebViewerProgram, PressInTheCaptionDragsTheWindow) {
  Start({"ZK_ENVAR_WEBVIEWER_WINDOW_CX=400", "ZK_ENVAR_WEBVIEWER_WINDOW_CY=300"});
  const HWND viewer = WaitForViewer();
  ASSERT_NE(viewer, 0u);
  // The window can be visible before its view is ready to take a press, so wait for a part of the
  // caption first.
  ASSERT_TRUE(automation::WaitForElement(viewer, automation::ElementNamed("关闭按钮")));
  const auto before = automation::GetWindow(viewer);
  ASSERT_TRUE(before);
  // Ten pixels down is inside the caption, which is 25 high. Screen coordinates are used because
  // client coordinates would shift along with the window during the drag.
  const POINT grab{before->window.left + 150, before->window.top + 10};
  using automation::Coordinates;
  ASSERT_TRUE(automation::ButtonDown(viewer, grab, automation::MouseButton::Left, Coordinates::Screen));
  // A person moves on once the press took: the view holds it.
  ASSERT_DONE(automation::WaitUntil(
      [&] {
        auto d = automation::Describe(viewer);
        if (!d) return false;
        // An empty condition selects every element, so it doesn't matter which one has taken the
        // press.
        for (const automation::Element* e : d->FindAll({})) {
          if (e->pressed) return true;
        }
        return false;
      },
      "the press in the caption taken", 15000, viewer));
  // Two moves measured from the same starting point, so the whole way is (60, 40) and not the sum
  // of both.
  ASSERT_TRUE(automation::MoveMouse(viewer, {grab.x + 30, grab.y + 20}, Coordinates::Screen));
  ASSERT_TRUE(automation::MoveMouse(viewer, {grab.x + 60, grab.y + 40}, Coordinates::Screen));
  ASSERT_TRUE(automation::ButtonUp(viewer, {grab.x + 60, grab.y + 40}, automation::MouseButton::Left,
                                   Coordinates::Screen));
  EXPECT_DONE(automation::WaitUntil(
      [&] {
        // The size is checked along with the place: a drag must move the window, not resize it.
        auto after = automation::GetWindow(viewer);
        return after && after->window.left == before->window.left + 60 &&
               after->window.top == before->window.top + 40 &&
               after->window.right - after->window.left == 400 && after->window.bottom - after->window.top == 300;
      },
      "the window dragged by (60, 40)", 15000, viewer));
  EXPECT_FALSE(IsZoomed(viewer));
}

TEST_F(WebViewerProgram, TheCloseButtonEndsTheViewer) {
  Start({"ZK_ENVAR_WEBVIEWER_WINDOW_CX=400", "ZK_ENVAR_WEBVIEWER_WINDOW_CY=300"});
  const HWND viewer = WaitForViewer();
  ASSERT_NE(viewer, 0u);
  // Waiting for the element also gives the rectangle to click; the click goes through the button
  // and not through a close message.
  auto close = automation::WaitForElement(viewer, automation::ElementNamed("关闭按钮"));
  ASSERT_TRUE(close) << close.error();
  ASSERT_TRUE(automation::Click(*close));
  EXPECT_TRUE(WaitUntil([&] { return Exited(); })) << DebugOutput();
}

// ---- pages as their authors expect, pictured on the first load ----------

// What a picture of a page shows, measured the same way in our picture and
// in a reference: the edges of the page's white sheet in a row, its link
// lines (top and left of each run of rows with link blue) and how many round
// marks (bullets) there are.
struct PageLook {
  // -1 means that no sheet was found; the lists are then empty and there are no marks.
  int sheet_left = -1, sheet_right = -1;
  // Parallel lists, one entry per line. Tops count from the page, lefts from the sheet's left
  // edge, so two pictures can be compared even if their sheets stand a little apart.
  std::vector<int> line_tops, line_lefts;
  int round_marks = 0;
};

// Takes a range, because smoothed letters have few pixels of the pure colour. 0x3366CC passes (51,
// 102, 204); grey 0x808080 fails, as its blue is only 128.
bool LinkBlue(uint32_t p) { return (p & 0xFF) > 150 && ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 110; }
// The sum of the three channels, from 0 for black to 765 for white.
int Lightness(uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); }

// Measures in three passes: the white sheet in one row, then the link lines, then the round marks.
// The later passes look at bands placed relative to the sheet's left edge, so `sheet_row` must
// cross the sheet.
PageLook LookOf(const platform::gdi::PixelBuffer& picture, RECT page, int sheet_row) {
  PageLook look;
  // Coordinates are relative to the page and alpha is dropped, so white compares equal to
  // 0xFFFFFF.
  auto at = [&](int x, int y) { return picture.GetPixel(page.left + x, page.top + y) & 0xFFFFFF; };
  const int w = page.right - page.left, h = page.bottom - page.top;
  for (int x = 0; x < w; ++x) {
    if (at(x, sheet_row) != 0xFFFFFF) continue;
    if (look.sheet_left < 0) look.sheet_left = x;
    // Overwritten by each further white pixel, so it ends at the rightmost one; text that
    // interrupts the row does no harm.
    look.sheet_right = x;
  }
  if (look.sheet_left < 0) return look;
  bool in_line = false;
  for (int y = 0; y < h; ++y) {
    int left = -1;
    // Starts 20 pixels inside the sheet and stops at 500, or at the edge of a narrower page.
    for (int x = look.sheet_left + 20; x < std::min(w, look.sheet_left + 500); ++x) {
      if (LinkBlue(at(x, y))) {
        left = x;
        break;
      }
    }
    // The first blue row after a row without blue begins a new line.
    if (left >= 0 && !in_line) {
      look.line_tops.push_back(y);
      look.line_lefts.push_back(left - look.sheet_left);
    } else if (left >= 0 && left - look.sheet_left < look.line_lefts.back()) {
      look.line_lefts.back() = left - look.sheet_left;
    }
    in_line = left >= 0;
  }
  // Marks left of list text: small dark blobs, alone on their left, whose
  // corners are lighter than their middle.
  for (int y = 1; y + 10 < h; ++y) {
    for (int x = look.sheet_left + 40; x < look.sheet_left + 75; ++x) {
      // Looks for the top of a blob: a dark pixel (at most 200) with a light one (at least 600)
      // right above it.
      if (Lightness(at(x, y)) > 200 || Lightness(at(x, y - 1)) < 600) continue;
      int side = 0;
      while (side < 12 && Lightness(at(x, y + side)) < 600) ++side;
      // Heights from 4 to 10 pixels pass; smaller is a dot or a thin stroke, larger is no list
      // mark.
      if (side < 4 || side > 10) continue;
      // Nothing on its left: a mark before the text, not a letter of it.
      bool alone = true;
      // Checks from two rows above the blob to just below it, and stops two pixels short of x to
      // leave out the blob's own soft edge.
      for (int dy = -2; dy < side + 2 && alone; ++dy) {
        for (int dx = look.sheet_left + 20; dx < x - 2 && alone; ++dx) alone = Lightness(at(dx, y + dy)) > 600;
      }
      if (!alone) continue;
      const int middle = Lightness(at(x, y + side / 2));
      const int left = x - side / 2, right = x + side / 2;
      // A disc leaves the corners of its bounding square light; a square mark fills them as darkly
      // as its middle and fails here. With side = 6 the corners are at x - 3 and x + 3.
      const bool lighter_corners = Lightness(at(left, y)) > middle + 150 && Lightness(at(right, y)) > middle + 150 &&
                                   Lightness(at(left, y + side - 1)) > middle + 150 &&
                                   Lightness(at(right, y + side - 1)) > middle + 150;
      if (lighter_corners) {
        ++look.round_marks;
        // Continues below the mark, so that its lower rows are not counted as another one.
        y += side;
        break;
      }
    }
  }
  return look;
}

// Adds pictures of the viewer's page to the program tests, and counting of pixels in page
// coordinates.
class WebViewerPages : public WebViewerProgram {
 protected:
  // The viewer showing `url` at 1024 x 768, once its caption shows the
  // page's title, `loaded` holds (when given) and its picture stays the same
  // twice after that: the picture, and the page's place in it (without its
  // scroll bar).
  std::shared_ptr<platform::gdi::PixelBuffer> FirstPicture(const std::string& url, const std::string& title,
                                                           const std::string& name, RECT* page,
                                                           const std::function<bool()>& loaded = {}) {
    Start({"ZK_ENVAR_WEBVIEWER_WINDOW_CX=1024", "ZK_ENVAR_WEBVIEWER_WINDOW_CY=768", "ZK_ENVAR_WEBVIEWER_URL=" + url});
    const HWND viewer = WaitForViewer();
    if (!viewer) return nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
          auto now = automation::Describe(viewer);
          const automation::Element* e = now ? now->Find(automation::ElementNamed("标题栏文本")) : nullptr;
          return e && e->text == title;
        },
        30000))
        << "the page's title in the caption";
    EXPECT_TRUE(WaitUntil([&] {
      auto children = automation::ListChildren(viewer);
      auto window = automation::GetWindow(viewer);
      if (!children || !window) return false;
      for (const automation::Window& c : *children) {
        // The page is the visible browser child; its rectangle is taken relative to the window,
        // since the picture shows the whole window. 16 pixels on the right are left out for the
        // scroll bar.
        if (c.class_name != "BrowserControlView" || !c.visible) continue;
        *page = RECT{c.client.left - window->window.left, c.client.top - window->window.top,
                     c.client.right - window->window.left - 16, c.client.bottom - window->window.top};
      }
      // Holds once a child with a width was found. The caller must pass an empty rectangle,
      // otherwise this would be true at once.
      return page->right > page->left;
    }));
    std::shared_ptr<platform::gdi::PixelBuffer> last, picture;
    const std::string folder = Tree() + "/pictures-" + name;
    EXPECT_TRUE(WaitUntil(
        [&] {
          // Until `loaded` holds no picture is taken, so an early state of the page cannot become
          // one of the two equal pictures.
          if (loaded && !loaded()) return false;
          auto path = automation::SavePicture(viewer, folder);
          auto now = path ? platform::gdi::LoadPng(*path) : nullptr;
          if (!now) return false;
          // The sizes are compared first, so that the pixel comparison does not read past a
          // smaller picture.
          const bool same = last && last->width() == now->width() && last->height() == now->height() &&
                            std::equal(last->Row32(0), last->Row32(0) + last->width() * last->height(), now->Row32(0));
          // Each picture becomes the reference for the next round, so two successive ones must
          // agree; one that is still changing starts the comparison anew.
          last = now;
          if (same) picture = now;
          return picture != nullptr;
        },
        30000))
        << DebugOutput();
    // The picture is also kept outside the work tree, which is deleted at exit. If the page never
    // settled there is nothing to save and the caller gets null.
    if (picture) {
      Shell("mkdir -p '" WEBVIEWER_TEST_PICTURES "'");
      platform::gdi::SavePng(*picture, std::string(WEBVIEWER_TEST_PICTURES) + "/" + name + ".png", true);
    }
    return picture;
  }

  // Pixels of a page box that match.
  static int Count(const platform::gdi::PixelBuffer& picture, const RECT& page, const RECT& box,
                   const std::function<bool(uint32_t)>& match) {
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y) {
      // Box coordinates count from the page's corner, and a match adds 1. The box must lie inside
      // the picture.
      for (int x = box.left; x < box.right; ++x) n += match(picture.GetPixel(page.left + x, page.top + y) & 0xFFFFFF);
    }
    return n;
  }
  // Compares exactly: the tests paint flat areas in #00a000, which have no mixed pixels inside.
  static bool Green(uint32_t p) { return p == 0x00A000; }
};

TEST_F(WebViewerPages, WideScreenAndImportedRulesHoldOnTheFirstLoad) {
  peers::HttpResponder server;
  // a imports b beside it, b imports c from its folder, c imports a: a loop.
  server.Answer("/css/a.css", {200, "text/css", "@import url(inner/b.css);\n#a { background: #00a000; }", {}});
  server.Answer("/css/inner/b.css", {200, "text/css", "@import \"c.css\";\n#b { background: #00a000; }", {}});
  server.Answer("/css/inner/c.css", {200, "text/css", "@import '../a.css';\n#c { background: #00a000; }", {}});
  const std::string boxes = "<div id=\"wide\"></div><div id=\"narrow\"></div><div id=\"a\"></div><div id=\"b\"></div>"
                            "<div id=\"c\"></div>";
  server.Answer("/page.html", {200, "text/html", R"html(<html><head><title>first load</title>
    <style>@import "css/a.css";
    div { height: 40px; margin-bottom: 10px; background: #ff0000; }
    @media (max-width: 700px) { #narrow { background: #00a000; } }
    @media screen and (min-width: 701px) { #wide { background: #00a000; } }</style>
    <link rel="stylesheet" href="css/a.css"></head><body style="margin: 0">)html" + boxes + "</body></html>", {}});
  // Empty on purpose: FirstPicture waits until it has been given a width.
  RECT page{};
  auto picture = FirstPicture(server.Url("/page.html"), "first load", "first_load_rules", &page);
  ASSERT_TRUE(picture);
  const int width = page.right - page.left;
  const struct {
    // All boxes start out red. The page is wider than 700 pixels in a window of 1024, so the
    // "wide" rule applies and the "narrow" one does not; a, b and c turn green only if their
    // imported sheets were read.
    const char* box;
    bool green;
  } rows[] = {{"wide", true}, {"narrow", false}, {"a", true}, {"b", true}, {"c", true}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    // A box is 40 high with a margin of 10, so box i begins at 50 * i: "narrow" at 50, "c" at 200.
    const int top = static_cast<int>(i) * 50;
    // A box has 40 rows and must be green in more than 38 of them, which leaves room for a
    // deviation at the edges.
    EXPECT_EQ(Count(*picture, page, RECT{0, top, width, top + 40}, Green) > width * 38, rows[i].green) << rows[i].box;
  }
}

TEST_F(WebViewerPages, APageOfManyPaddedPicturesStaysWithinItsLimitAndKeepsTheRefusedBoxes) {
  // One small green picture padded to 8 MiB, named 200 times.
  const std::string folder = Tree() + "/Pages/padded";
  Shell("mkdir -p '" + folder + "'");
  {
    auto pixels = platform::gdi::PixelBuffer::Create(20, 20, 32, true);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) pixels->SetPixel(x, y, 0xFF00A000);
    ASSERT_TRUE(platform::gdi::SavePng(*pixels, folder + "/small.png", true));
    // Lengthens the file with zero bytes after the picture's own data. It still decodes to 20 x 20
    // pixels, but now counts 8 MiB.
    ASSERT_EQ(truncate((folder + "/small.png").c_str(), 8 << 20), 0);
  }
  std::string html = "<html><head><title>padded</title></head><body style=\"margin: 0; line-height: 0\">";
  for (int i = 0; i < 200; ++i) {
    const std::string name = "p" + std::to_string(i) + ".png";
    // Links give 200 different addresses for one file, so the disk holds it once while the page
    // has to load each name separately.
    Shell("ln -sf small.png '" + folder + "/" + name + "'");
    html += "<img src=\"padded/" + name + "\" width=\"20\" height=\"20\" alt=\"" + std::to_string(i) + "\">";
  }
  RECT page{};
  auto picture = FirstPicture(Page("padded.html", html + "</body></html>"), "padded", "padded_pictures", &page);
  ASSERT_TRUE(picture);
  // 256 MiB a page: 32 of the pictures; the others keep their boxes.
  const int width = page.right - page.left, height = page.bottom - page.top;
  // 256 / 8 = 32 pictures fit, and each covers 20 * 20 pixels: 12800 green ones. With no margin
  // and no line height, no picture hides another.
  EXPECT_EQ(Count(*picture, page, RECT{0, 0, width, height}, Green), 32 * 20 * 20);
  // The 168 refused pictures must still be seen as grey boxes; 4000 pixels are about 24 for each
  // of them.
  EXPECT_GT(Count(*picture, page, RECT{0, 0, width, height}, [](uint32_t p) { return p == 0xA0A0A0; }), 100 * 40);
  // The viewer's peak resident memory stays below the page's limit and what
  // the program itself needs.
  std::ifstream status("/proc/" + std::to_string(GetProcessId(process_)) + "/status");
  std::string line;
  long peak_kib = -1;
  // The kernel states this peak in KiB. Skipping 6 characters passes over "VmHWM:", and atol
  // ignores the blanks that follow. The viewer must still be running, as its entry under /proc
  // goes away with it.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) peak_kib = std::atol(line.c_str() + 6);
  EXPECT_GT(peak_kib, 0);
  // The shift turns KiB into bytes. The bound is built from 416 MiB: 256 for the page's pictures
  // and 160 for the program.
  EXPECT_LT(static_cast<uint64_t>(peak_kib) << 10, platform::testing::SanitizedPeakBound(uint64_t{256 + 160} << 20));
}

// A chapter of a real manual from its Debian package, served on 127.0.0.1,
// beside the same page pictured once by headless Chromium at the same page
// size (webviewer/tests/fixtures): the same sheet edges, link lines and
// round bullets.
TEST_F(WebViewerPages, AManualPageKeepsItsMarginsWidthLimitTocSpacingAndBullets) {
  const std::string manual = "/usr/share/debian-reference";
  // Without the installed manual there is nothing to compare, so the test is skipped and does not
  // fail.
  if (access((manual + "/pr01.en.html").c_str(), R_OK) != 0)
    GTEST_SKIP() << "debian-reference-en is not installed (scripts/setup installs it)";
  peers::HttpResponder server;
  server.ServeFolder(manual);
  // Pictured once its style sheet and pictures are answered: two equal
  // pictures before then can be the page without them.
  const std::set<std::string> parts = {"/debian-reference.css", "/images/home.png", "/images/next.png",
                                       "/images/note.png",       "/images/prev.png", "/images/tip.png",
                                       "/images/warning.png"};
  auto answered = [&] {
    // A set, so that a file requested twice counts once; all seven paths have to be seen.
    std::set<std::string> seen;
    for (const peers::HttpRequest& request : server.Requests())
      if (parts.count(request.path) != 0) seen.insert(request.path);
    return seen.size() == parts.size();
  };
  RECT page{};
  auto picture = FirstPicture(server.Url("/pr01.en.html"), "Preface", "debian_reference_pr01", &page, answered);
  ASSERT_TRUE(picture);
  const auto reference = platform::gdi::LoadPng(WEBVIEWER_TEST_FIXTURES "/debian_reference_pr01_chromium.png");
  ASSERT_TRUE(reference) << "no reference for a page of " << page.right - page.left << " x " << page.bottom - page.top;
  // Line breaks depend on the width, so pictures of different widths could not be compared line by
  // line.
  ASSERT_EQ(page.right - page.left, reference->width()) << "the reference was pictured at another width";
  ASSERT_LE(page.bottom - page.top, reference->height());
  const PageLook ours = LookOf(*picture, page, 300);
  // The reference is cut to the height of our page, so that both are measured over the same rows.
  const PageLook theirs = LookOf(*reference, RECT{0, 0, reference->width(), page.bottom - page.top}, 300);
  EXPECT_NEAR(ours.sheet_left, theirs.sheet_left, 2);
  EXPECT_NEAR(ours.sheet_right, theirs.sheet_right, 2);
  // The table of contents: eleven lines one line height apart, sections
  // indented by 40 pixels.
  ASSERT_GE(ours.line_tops.size(), 11u);
  ASSERT_GE(theirs.line_tops.size(), 11u);
  // Distances between neighbouring lines are compared, not their absolute places, so a heading of
  // another height above the list does not matter. Indents are taken relative to the first line
  // for the same reason.
  for (size_t i = 1; i < 11; ++i) {
    EXPECT_NEAR(ours.line_tops[i] - ours.line_tops[i - 1], theirs.line_tops[i] - theirs.line_tops[i - 1], 1) << i;
    EXPECT_NEAR(ours.line_lefts[i] - ours.line_lefts[0], theirs.line_lefts[i] - theirs.line_lefts[0], 2) << i;
  }
  // The first list's bullets (the sheet's heading stands a little lower
  // here, so fewer of them are in view).
  EXPECT_GE(theirs.round_marks, 1);
  EXPECT_GE(ours.round_marks, 1);
  // Stored beside our own picture, so that both can be looked at together.
  platform::gdi::SavePng(*reference, std::string(WEBVIEWER_TEST_PICTURES) + "/debian_reference_pr01_chromium.png",
                         true);
}

}  // namespace
}  // namespace webviewer
