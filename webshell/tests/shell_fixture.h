// The shell tests' host: a window on the headless display with a web shell
// in it, a sink that records every event, and pages written into the work
// tree (where file pages may load from).
#pragma once

#include "webshell/web_shell.h"

#include "platform/page/browser.h"
#include "platform/display/display.h"
#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace webshell_test {

// Copies the bytes unchanged: a u8 literal has char8_t elements and does not convert to
// std::string by itself.
inline std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// One recorded callback. The optional texts keep a null pointer (nullopt) apart from an empty
// string, which the tests compare separately.
struct ShellEvent {
  std::string name;
  std::optional<std::string> url;  // or the text of text events
  int number = 0;                  // flags, status, command, progress
  std::optional<std::string> frame;
  std::optional<std::string> post;
  std::optional<std::string> headers;
  bool cancel_in = false;
};

// Copies the arguments of each callback into events in the order of arrival, so tests can look at
// them after the pointers passed in are gone. Context menus are only counted.
class RecordingSink final : public TLN::IWebShellEvents {
 public:
  std::vector<ShellEvent> events;
  // Asked with the address of each navigation that has one; true cancels it. While it is empty,
  // the sink leaves the cancel flag as it came.
  std::function<bool(const std::string& url)> cancel_before;
  int context_menu_answer = 0;
  int context_menus = 0;

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const ShellEvent& e : events) out.push_back(e.name);
    return out;
  }
  // The first event of that name, or null. The pointer goes into events, so it is good only until
  // the next event is recorded or the list is cleared.
  const ShellEvent* Find(const std::string& name) const {
    for (const ShellEvent& e : events)
      if (e.name == name) return &e;
    return nullptr;
  }

  void OnBeforeNavigate2(TLN::IWebShell*, const char* url, int flags, const char* frame, const void* post,
                         unsigned post_length, const char* headers, BOOL* cancel) override {
    ShellEvent e = Text("BeforeNavigate2", url);
    e.number = flags;
    e.frame = Maybe(frame);
    // Built with the length because post data may hold zero bytes. A null pointer that comes with
    // a length gets a marker text, so a test that expects no post data fails on it.
    if (post) e.post = std::string(static_cast<const char*>(post), post_length);
    else if (post_length != 0) e.post = "<null with a length>";
    e.headers = Maybe(headers);
    // Taken before cancel_before can change the flag, so it shows what the shell passed in.
    e.cancel_in = *cancel != 0;
    if (cancel_before && url && cancel_before(url)) *cancel = TRUE;
    events.push_back(e);
  }
  void OnNewWindow2(TLN::IWebShell*, IDispatch** browser, BOOL* cancel) override {
    // The number tells whether a place for the new browser was passed: 1 for a non-null pointer, 0
    // for null.
    events.push_back(ShellEvent{"NewWindow2", {}, browser != nullptr, {}, {}, {}, *cancel != 0});
  }
  void OnNavigateComplete2(TLN::IWebShell*, const char* url) override { events.push_back(Text("NavigateComplete2", url)); }
  void OnDocumentComplete(TLN::IWebShell*, const char* url) override { events.push_back(Text("DocumentComplete", url)); }
  void OnNavigateError(TLN::IWebShell*, const char* url, const char* frame, int status, BOOL*) override {
    ShellEvent e = Text("NavigateError", url);
    e.frame = Maybe(frame);
    e.number = status;
    events.push_back(e);
  }
  void OnStatusTextChange(TLN::IWebShell*, const char* text) override { events.push_back(Text("StatusTextChange", text)); }
  void OnDownloadComplete(TLN::IWebShell*) override { events.push_back(Text("DownloadComplete", nullptr)); }
  void OnCommandStateChange(TLN::IWebShell*, int command, BOOL enable) override {
    // Packs both arguments into one number: command 2 enabled gives 21, command 2 disabled gives
    // 20.
    events.push_back(ShellEvent{"CommandStateChange", {}, command * 10 + (enable ? 1 : 0), {}, {}, {}, false});
  }
  void OnDownloadBegin(TLN::IWebShell*) override { events.push_back(Text("DownloadBegin", nullptr)); }
  void OnProgressChange(TLN::IWebShell*, int progress, int) override {
    events.push_back(ShellEvent{"ProgressChange", {}, progress, {}, {}, {}, false});
  }
  void OnPropertyChange(TLN::IWebShell*, const char* property) override {
    events.push_back(Text("PropertyChange", property));
  }
  void OnTitleChange(TLN::IWebShell*, const char* title) override { events.push_back(Text("TitleChange", title)); }
  void OnQuit(TLN::IWebShell*) override { events.push_back(Text("Quit", nullptr)); }
  void OnVisible(TLN::IWebShell*, BOOL on) override { Flag("Visible", on); }
  void OnToolBar(TLN::IWebShell*, BOOL on) override { Flag("ToolBar", on); }
  void OnMenuBar(TLN::IWebShell*, BOOL on) override { Flag("MenuBar", on); }
  void OnStatusBar(TLN::IWebShell*, BOOL on) override { Flag("StatusBar", on); }
  void OnFullScreen(TLN::IWebShell*, BOOL on) override { Flag("FullScreen", on); }
  void OnTheaterMode(TLN::IWebShell*, BOOL on) override { Flag("TheaterMode", on); }
  int OnShowContextMenu(TLN::IWebShell*, DWORD, POINT*) override {
    ++context_menus;
    return context_menu_answer;
  }

 private:
  static std::optional<std::string> Maybe(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
  }
  static ShellEvent Text(const char* name, const char* text) { return ShellEvent{name, Maybe(text), 0, {}, {}, {}, false}; }
  void Flag(const char* name, BOOL on) { events.push_back(ShellEvent{name, {}, on ? 1 : 0, {}, {}, {}, false}); }
};

class ShellTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The window class, the display and the environment belong to the process, so a repeated run
    // of the suite must not set them up again.
    static bool started = false;
    if (started) return;
    started = true;
    // Static because mkdtemp writes the final name into this array and the exit handler still
    // reads it when the process ends.
    static char desktop[] = "/tmp/webshell-desktop-XXXXXX";
    setenv("PLATFORM_DESKTOP", mkdtemp(desktop), 1);
    setenv("PLATFORM_COOKIES", (std::string(desktop) + "/cookies.txt").c_str(), 1);
    // A WORK_DIR from the caller's environment wins over the built-in one.
    if (!getenv("WORK_DIR")) setenv("WORK_DIR", WEBSHELL_TEST_WORK_DIR, 1);
    // The process id keeps test processes that run side by side out of each other's pages.
    static std::string folder = std::string(getenv("WORK_DIR")) + "/Temp/webshell_tests_" + std::to_string(getpid());
    std::system(("mkdir -p '" + folder + "'").c_str());
    // atexit takes a plain function pointer, so the lambda may capture nothing; it reaches folder
    // and desktop because both are static.
    std::atexit([] { std::system(("rm -rf '" + folder + "' '" + desktop + "'").c_str()); });
    Folder() = folder;
    platform::display::Start();
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "WebShellTestHost";
    RegisterClassA(&wc);
  }

  void SetUp() override {
    // S_OK exactly: S_FALSE would mean that OLE was already initialised on this thread, so an
    // earlier test had left its initialisation open.
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    HostMessages().clear();
    host_ = CreateWindowExA(0, "WebShellTestHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(host_, 0u);
    ASSERT_EQ(CreateWebShell(&shell_), 0);
  }

  // Undoes SetUp in reverse: the shell goes while its window and OLE are still there. The window
  // is checked first because a test may have had the host destroy itself.
  void TearDown() override {
    if (shell_) shell_->Release();
    if (IsWindow(host_)) DestroyWindow(host_);
    OleUninitialize();
  }

  // Create with the recording sink; the engine behind the control.
  void CreateShell() {
    // A failed ASSERT in a helper leaves only the helper; the test that called it runs on.
    ASSERT_EQ(shell_->Create(host_, &sink_), 0);
    IWebBrowser2* browser = nullptr;
    ASSERT_EQ(shell_->QueryBrowser(&browser), 0);
    // engine_ holds no reference of its own. The one from QueryBrowser is given back on the next
    // line, so the pointer must not be used once the control is gone.
    engine_ = platform::com::EngineOf(browser);
    browser->Release();
    ASSERT_NE(engine_, nullptr);
  }

  // Waits for the page through the shell itself.
  void WaitComplete() {
    int result = 0;
    ASSERT_EQ(shell_->WaitReadyState(&result, 5000), 0);
    // 1 is a completed page; a time-out would also return 0 from the call but give 2 here.
    ASSERT_EQ(result, 1);
  }

  // Writes a page (UTF-8) into the test folder; its address.
  std::string Page(const std::string& name, const std::string& html) {
    const std::string path = Folder() + "/" + name;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its address is returned.
    std::ofstream(path, std::ios::binary) << html;
    return "file://" + path;
  }

  // Dispatches what is queued, sleeps 2 ms and looks again until the time is up. It has no early
  // exit, so it takes at least ms milliseconds.
  static void PumpFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      MSG msg;
      while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // Created on first use, so it is ready for the static setup and for every test after it.
  static std::string& Folder() {
    static std::string folder;
    return folder;
  }

  // WM_APP messages the host received; kDestroyHost makes it destroy itself.
  static constexpr UINT kDestroyHost = WM_USER + 7;
  static std::vector<MSG>& HostMessages() {
    static std::vector<MSG> messages;
    return messages;
  }
  static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Only recorded: the message still goes on to DefWindowProcA. SetUp empties the list, so a
    // test sees just its own messages.
    if (msg == WM_APP) HostMessages().push_back(MSG{hwnd, msg, wparam, lparam, 0, {0, 0}});
    if (msg == kDestroyHost) {
      DestroyWindow(hwnd);
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
  }

  HWND host_ = 0;
  TLN::IWebShell* shell_ = nullptr;
  // A member of the fixture, so it outlives the shell, which TearDown releases before the members
  // are destroyed.
  RecordingSink sink_;
  // Null until CreateShell() has succeeded.
  platform::com::BrowserEngine* engine_ = nullptr;
};

}  // namespace webshell_test
