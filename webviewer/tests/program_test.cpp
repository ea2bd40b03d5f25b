// WebViewer run as a child process on a desktop of the test's own, from a
// work tree of its own; its window is read through the desktop bus and its
// answers reach a recording window of the test.
#include "held_server.h"

#include "platform/display/display.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace webviewer {
namespace {

using Clock = std::chrono::steady_clock;

struct Answer {
  WPARAM ssid;
  ULONG_PTR code;
  DWORD bytes;
  std::string data;
};
std::vector<Answer> g_answers;

LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    g_answers.push_back({wparam, data->dwData, data->cbData,
                         data->cbData ? std::string(static_cast<const char*>(data->lpData), data->cbData)
                                      : std::string()});
    return 1;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Pumps this thread's messages until `done` holds.
bool WaitUntil(const std::function<bool()>& done, int ms = 15000) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    MSG msg{};
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

class WebViewerProgram : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static char desktop[] = "/tmp/webviewer-desktop-XXXXXX";
    setenv(platform::kEnvDesktop, mkdtemp(desktop), 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    Tree() = std::string(WEBVIEWER_TEST_WORK_DIR) + "/Temp/webviewer_tests_" + std::to_string(getpid());
    static std::string tree = Tree();
    std::atexit([] { std::system(("rm -rf '" + tree + "' '" + std::string(desktop) + "'").c_str()); });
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
  static std::string& Tree() {
    static std::string tree;
    return tree;
  }

  void SetUp() override {
    g_answers.clear();
    owner_ = CreateWindowExA(0, "WebViewerTestOwner", "owner", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(owner_, 0u);
  }

  void TearDown() override {
    if (!owner_) return;
    if (process_) {
      DWORD code = 0;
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
    std::ofstream(path, std::ios::binary) << html;
    return "file://" + path;
  }

  // Starts the viewer with these variables (a unique application name is
  // added unless given) and arguments; its debugger output goes to a file.
  void Start(std::vector<std::string> variables, const std::string& arguments = "") {
    app_name_ = "Viewer" + std::to_string(getpid()) + "_" + std::to_string(++runs_);
    bool named = false;
    for (const std::string& v : variables) named |= v.rfind("ZK_ENVAR_WEBVIEWER_APPNAME=", 0) == 0;
    if (!named) variables.push_back("ZK_ENVAR_WEBVIEWER_APPNAME=" + app_name_);
    variables.push_back("ZK_ENVAR_WEBVIEWER_OWNER_HWND=" + std::to_string(owner_));
    std::string block;
    for (const std::string& v : variables) block += v + '\0';
    block += '\0';
    std::string command = "\"" + Tree() + "/WebViewer.exe\"" + arguments;
    debug_file_ = Tree() + "/debug-" + std::to_string(runs_) + ".txt";
    const int file = open(debug_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    const int saved = dup(2);
    dup2(file, 2);
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION info{};
    const BOOL made = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, block.data(), nullptr,
                                     &start, &info);
    dup2(saved, 2);
    close(saved);
    close(file);
    ASSERT_TRUE(made) << command;
    process_ = info.hProcess;
    CloseHandle(info.hThread);
  }

  HWND WaitForViewer() {
    HWND viewer = 0;
    EXPECT_TRUE(WaitUntil([&] { return (viewer = FindWindowA(nullptr, app_name_.c_str())) != 0; }))
        << DebugOutput();
    if (viewer) {
      EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(viewer) != FALSE; }));
    }
    return viewer;
  }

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

  bool Exited() { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }

  std::string DebugOutput() {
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
  const Row rows[] = {{100, 100, {320, 240}}, {600, 400, {610, 430}}};
  for (const Row& row : rows) {
    TearDown();
    SetUp();
    Start({"ZK_ENVAR_WEBVIEWER_SCROLL_NO=TRUE",
           "ZK_ENVAR_WEBVIEWER_URL=" + Page("auto.html", SizedPage(row.page_width, row.page_height))});
    const HWND viewer = WaitForViewer();
    ASSERT_NE(viewer, 0u);
    EXPECT_TRUE(WaitUntil([&] {
      const SIZE s = SizeOf(viewer);
      return s.cx == row.window.cx && s.cy == row.window.cy;
    })) << SizeOf(viewer).cx << "x" << SizeOf(viewer).cy;
    const POINT at = PlaceOf(viewer);
    EXPECT_EQ(at.x, (Screen().cx - row.window.cx) / 2);
    EXPECT_EQ(at.y, (Screen().cy - row.window.cy) / 2);
  }
}

TEST_F(WebViewerProgram, GivenSizeIsKeptAboveTheMinimum) {
  Start({"ZK_ENVAR_WEBVIEWER_WINDOW_CX=200", "ZK_ENVAR_WEBVIEWER_WINDOW_CY=900",
         "ZK_ENVAR_WEBVIEWER_URL=" + Page("fixed.html", SizedPage(600, 400, "window.external.WebViewerCallback("
                                                                            "window.external.WebViewerWindowId(), 1, 'loaded');"))});
  const HWND viewer = WaitForViewer();
  ASSERT_NE(viewer, 0u);
  ASSERT_TRUE(WaitUntil([] { return !g_answers.empty(); })) << DebugOutput();
  EXPECT_EQ(SizeOf(viewer).cx, 320);
  EXPECT_EQ(SizeOf(viewer).cy, 900);
}

TEST_F(WebViewerProgram, TopmostOnlyForTrue) {
  struct Row {
    const char* value;
    bool topmost;
  };
  const Row rows[] = {{"true", true}, {"TRUE ", false}};
  for (const Row& row : rows) {
    TearDown();
    SetUp();
    Start({std::string("ZK_ENVAR_WEBVIEWER_WINDOW_TOPMOST=") + row.value, "ZK_ENVAR_WEBVIEWER_WINDOW_CX=400",
           "ZK_ENVAR_WEBVIEWER_WINDOW_CY=300"});
    const HWND viewer = WaitForViewer();
    ASSERT_NE(viewer, 0u);
    EXPECT_TRUE(WaitUntil([&] { return ((GetWindowLongA(viewer, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) == row.topmost; },
                          row.topmost ? 15000 : 500))
        << row.value;
  }
}

TEST_F(WebViewerProgram, CallbacksReachTheOwner) {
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
  ASSERT_EQ(g_answers.size(), 4u);
  for (const Answer& a : g_answers) EXPECT_EQ(a.ssid, 31337u);
  EXPECT_EQ(g_answers[0].code, 7u);
  EXPECT_EQ(g_answers[0].bytes, 0u);
  EXPECT_EQ(g_answers[1].code, 8u);
  EXPECT_EQ(g_answers[1].bytes, 5u);
  EXPECT_EQ(g_answers[1].data, "abcde");
  EXPECT_EQ(g_answers[2].bytes, 4u);
  EXPECT_EQ(g_answers[2].data, "登录");
  EXPECT_EQ(g_answers[3].code, 11u);
  EXPECT_EQ(g_answers[3].data, "true,true,undefined");
  EXPECT_TRUE(WaitUntil([&] {
    return DebugOutput().find("JSWebViewerCallback(12345678, 10, bad) => Invalid WindowId.") != std::string::npos;
  }));
}

TEST_F(WebViewerProgram, ShowHideAndClose) {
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
  const HWND viewer = WaitForViewer();
  ASSERT_NE(viewer, 0u);
  ASSERT_TRUE(WaitUntil([] { return g_answers.size() >= 1; })) << DebugOutput();
  EXPECT_EQ(g_answers[0].data, "0");
  EXPECT_FALSE(IsWindowVisible(viewer));
  ASSERT_TRUE(WaitUntil([] { return g_answers.size() >= 3; })) << DebugOutput();
  EXPECT_EQ(g_answers[1].data, "0");
  EXPECT_TRUE(IsWindowVisible(viewer));
  EXPECT_EQ(g_answers[2].data, "2");
  EXPECT_TRUE(IsWindow(viewer)) << "another window's handle closes nothing";
  ASSERT_TRUE(WaitUntil([] { return g_answers.size() >= 4; })) << DebugOutput();
  EXPECT_EQ(g_answers[3].data, "0");
  EXPECT_TRUE(WaitUntil([&] { return Exited(); })) << "its own handle closes the viewer";
}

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
  const Row rows[] = {{"json", 0}, {"JSON", 1}};
  for (const Row& row : rows) {
    TearDown();
    SetUp();
    Start({std::string("ZK_ENVAR_WEBVIEWER_SETTING=") + row.word, "ZK_ENVAR_WEBVIEWER_CONTEXT={\"SHOWWINDOW\":",
           "ZK_ENVAR_WEBVIEWER_URL=" +
               Page("json.html", SizedPage(50, 50, "window.external.WebViewerCallback("
                                                   "window.external.WebViewerWindowId(), 5, 'opened');"))});
    ASSERT_TRUE(WaitUntil([] { return !g_answers.empty(); })) << DebugOutput() << " the page still opens";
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
  std::remove(pack.c_str());
  Start({"ZK_ENVAR_WEBVIEWER_WINDOW_CX=400", "ZK_ENVAR_WEBVIEWER_WINDOW_CY=300"});
  const HWND viewer = WaitForViewer();
  ASSERT_NE(viewer, 0u);
  struct stat info {};
  EXPECT_EQ(stat(pack.c_str(), &info), 0);
  EXPECT_GT(info.st_size, 0);
  EXPECT_EQ(SizeOf(viewer).cx, 400);
}

TEST_F(WebViewerProgram, CommandLineOptionsWin) {
  Start({"ZK_ENVAR_WEBVIEWER_WINDOW_CX=700", "ZK_ENVAR_WEBVIEWER_WINDOW_CY=500"}, " -size 640,480 -topmost");
  const HWND viewer = WaitForViewer();
  ASSERT_NE(viewer, 0u);
  EXPECT_EQ(SizeOf(viewer).cx, 640);
  EXPECT_EQ(SizeOf(viewer).cy, 480);
  EXPECT_TRUE(WaitUntil([&] { return (GetWindowLongA(viewer, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }));
}

}  // namespace
}  // namespace webviewer
