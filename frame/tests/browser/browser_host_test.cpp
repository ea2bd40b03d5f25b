/*
 * Tests the browser host against a real window and message queue. SetUp gives each test a fresh
 * host window and an unattached WEBImplement; CreateWeb joins them and fetches the engine behind
 * the browser, whose records show what really reached the page. Browser events collect in the
 * sink, and numbers posted to the host collect in a static list filled by its window procedure.
 * Tests must pump messages to see posted results, through WaitComplete, PumpFor or PumpUntil. The
 * last test leaves that WEBImplement unattached and works on the list of browsers keyed by window.
 */
#include "frame/browser/browser_list.h"
#include "frame/browser/web_implement.h"

#include "peers/http_responder.h"
#include "platform/page/browser.h"
#include "platform/com/mshtml.h"
#include "platform/display/display.h"
#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using frame::WEBImplement;

// Writes the three navigation events into one list, so a test can compare their order, number and
// addresses in a single step.
class RecordingSink final : public frame::BrowserEventSink {
 public:
  std::vector<std::string> events;
  int context_menus = 0;
  WEBImplement* last_owner = nullptr;

  void OnBeforeNavigate2(WEBImplement* owner, const char* url, int, const char*, const void*, unsigned,
                         const char*, int*) override {
    last_owner = owner;
    // Building a std::string from a null pointer is undefined, so a null address is recorded as a
    // visible word.
    events.push_back(std::string("before ") + (url ? url : "(null)"));
  }
  void OnNavigateComplete2(WEBImplement*, const char* url) override {
    events.push_back(std::string("navigated ") + (url ? url : "(null)"));
  }
  void OnDocumentComplete(WEBImplement*, const char* url) override {
    events.push_back(std::string("complete ") + (url ? url : "(null)"));
  }
  int OnContextMenu(DWORD, POINT*) override {
    ++context_menus;
    return 0;
  }
};

class BrowserHost : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Suite set-up runs again when the tests are repeated in one process, while the window class
    // and the exit handler must be registered only once.
    static bool started = false;
    if (started) return;
    started = true;
    // Static because mkdtemp writes the final name into this array and the exit handler reads it
    // much later.
    static char desktop[] = "/tmp/frame-browser-desktop-XXXXXX";
    setenv("PLATFORM_DESKTOP", mkdtemp(desktop), 1);
    setenv("PLATFORM_COOKIES", (std::string(desktop) + "/cookies.txt").c_str(), 1);
    if (!getenv("WORK_DIR")) setenv("WORK_DIR", FRAME_BROWSER_WORK_DIR, 1);
    // The process id keeps test runs that share a work folder apart.
    static std::string folder = std::string(getenv("WORK_DIR")) + "/Temp/frame_browser_tests_" + std::to_string(getpid());
    std::system(("mkdir -p '" + folder + "'").c_str());
    // The handler can use both names without capturing them because they are static. It is
    // registered after `folder` is built, so it runs before that string is destroyed.
    std::atexit([] { std::system(("rm -rf '" + folder + "' '" + desktop + "'").c_str()); });
    Folder() = folder;
    platform::display::Start();
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "FrameBrowserHost";
    RegisterClassA(&wc);
  }

  void SetUp() override {
    // OleInitialize gives S_FALSE on a thread that already has OLE, so asking for S_OK also checks
    // that the previous test balanced its own call.
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    // The list is static and would otherwise carry numbers over from an earlier test.
    AppNumbers().clear();
    host_ = CreateWindowExA(0, "FrameBrowserHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(host_, 0u);
    ASSERT_EQ(frame::CreateWebImplement(&web_), 0);
  }

  // Copes with tests that have already released the browser or destroyed the host. OLE ends last,
  // after the browser has been released.
  void TearDown() override {
    if (web_) web_->Release();
    if (IsWindow(host_)) DestroyWindow(host_);
    OleUninitialize();
  }

  void CreateWeb() {
    // Methods of WEBImplement report success as 1, whereas the factory called in SetUp reports it
    // as 0.
    ASSERT_EQ(web_->Create(host_, &sink_), 1);
    IWebBrowser2* browser = nullptr;
    ASSERT_EQ(web_->QueryBrowser(&browser), 1);
    engine_ = platform::com::EngineOf(browser);
    // Only the reference from QueryBrowser is given back; `engine_` is a plain pointer that holds
    // no reference of its own.
    browser->Release();
    ASSERT_NE(engine_, nullptr);
  }

  void WaitComplete() {
    IWebBrowser2* browser = nullptr;
    ASSERT_EQ(web_->QueryBrowser(&browser), 1);
    // The wait returns 0 once the page is complete; the time-out test below shows its other
    // results, -1 and -2.
    EXPECT_EQ(frame::WaitBrowserReadyState(host_, READYSTATE_COMPLETE, 5000, browser), 0);
    browser->Release();
  }

  // The document body's scrollLeft and scrollTop.
  std::pair<LONG, LONG> BodyScroll() {
    IWebBrowser2* browser = nullptr;
    // A result of -1, -1 means that some step on the way to the body failed, as opposed to a page
    // scrolled to 0, 0.
    LONG left = -1, top = -1;
    if (web_->QueryBrowser(&browser) != 1) return {left, top};
    IDispatch* dispatch = nullptr;
    IHTMLDocument2* document = nullptr;
    IHTMLElement* body = nullptr;
    IHTMLElement2* body2 = nullptr;
    // Each step runs only if the one before it succeeded. The document and the body are also
    // checked for null, since these getters can succeed without returning an object.
    if (SUCCEEDED(browser->get_Document(&dispatch)) && dispatch &&
        SUCCEEDED(dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document))) &&
        SUCCEEDED(document->get_body(&body)) && body &&
        SUCCEEDED(body->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(&body2)))) {
      body2->get_scrollLeft(&left);
      body2->get_scrollTop(&top);
    }
    // Pointers start as null, so a chain that broke off half-way releases just what it obtained,
    // in reverse order.
    for (IUnknown* p : {static_cast<IUnknown*>(body2), static_cast<IUnknown*>(body),
                        static_cast<IUnknown*>(document), static_cast<IUnknown*>(dispatch)})
      if (p) p->Release();
    browser->Release();
    return {left, top};
  }

  std::string Page(const std::string& name, const std::string& html) {
    const std::string path = Folder() + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // address is handed out. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << html;
    return "file://" + path;
  }

  // Runs for the whole time given, even when the queue is empty, so that work on other threads can
  // still post messages. The short sleep keeps the loop from spinning.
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

  // Pumps until `done` holds or five seconds pass.
  template <class Done>
  static bool PumpUntil(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before any pumping, so one that already holds returns true at once.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      PumpFor(2);
    }
    return true;
  }

  static std::string& Folder() {
    static std::string folder;
    return folder;
  }
  // Static because HostProc is a plain callback with no fixture object to store into.
  static std::vector<WPARAM>& AppNumbers() {
    static std::vector<WPARAM> numbers;
    return numbers;
  }
  // Lets a test have the host destroyed from inside whichever call is handling messages at that
  // moment.
  static constexpr UINT kDestroyHost = WM_USER + 7;
  static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_APP) AppNumbers().push_back(wparam);
    if (msg == kDestroyHost) {
      DestroyWindow(hwnd);
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
  }

  HWND host_ = 0;
  WEBImplement* web_ = nullptr;
  RecordingSink sink_;
  platform::com::BrowserEngine* engine_ = nullptr;
};

TEST_F(BrowserHost, FactoryVersionAndCreate) {
  EXPECT_EQ(web_->GetVersion(), 0x10001u);
  // The made-up pointer value shows that a refused interface id leaves the output untouched, not
  // even set to null.
  WEBImplement* untouched = reinterpret_cast<WEBImplement*>(0x1234);
  const IID other = IID_IWebBrowser2;
  EXPECT_EQ(frame::CreateWebImplementInstance(&other, &untouched), 1);
  EXPECT_EQ(untouched, reinterpret_cast<WEBImplement*>(0x1234));
  EXPECT_EQ(frame::CreateWebImplementInstance(&frame::IID_WEBImplement, nullptr), 1);

  // A null host is refused without spoiling the object: CreateWeb succeeds on it a few lines
  // below.
  EXPECT_EQ(web_->Create(0, &sink_), 0);
  EXPECT_EQ(web_->GetHostWindow(), 0u);
  EXPECT_EQ(web_->Navigate("about:blank"), 0);  // nothing to reach yet
  CreateWeb();
  EXPECT_EQ(web_->GetHostWindow(), host_);
  // A second Create is refused and the first host stays in place.
  EXPECT_EQ(web_->Create(host_, &sink_), 0);
  EXPECT_EQ(web_->GetHostWindow(), host_);
  // SetHostFlags returns the flags it replaces: 0 at first, then the 4 set just before.
  EXPECT_EQ(web_->SetHostFlags(4), 0u);
  EXPECT_EQ(web_->SetHostFlags(28), 4u);
  EXPECT_EQ(web_->GetHostFlags(), 28u);
}

TEST_F(BrowserHost, EmptyAddressesShowTheBlankPageWithTheirEvents) {
  CreateWeb();
  for (const char* url : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(url ? "empty" : "null");
    // Drops what creation or the first pass recorded, so the exact comparison below sees one
    // navigation only.
    sink_.events.clear();
    EXPECT_EQ(web_->Navigate(url), 1);
    WaitComplete();
    EXPECT_EQ(sink_.events, (std::vector<std::string>{"before about:blank", "navigated about:blank",
                                                      "complete about:blank"}));
    EXPECT_EQ(sink_.last_owner, web_);
    EXPECT_EQ(engine_->Url(), "about:blank");
  }
}

TEST_F(BrowserHost, DocumentsScrollingAndOptions) {
  CreateWeb();
  EXPECT_EQ(web_->WriteDocument(""), 0);
  EXPECT_EQ(web_->WriteDocument(nullptr), 0);
  ASSERT_EQ(web_->LoadHtml("<p id=first>one</p>"), 1);
  EXPECT_EQ(web_->WriteDocument("<p>two</p>"), 1);
  EXPECT_EQ(web_->WriteDocument("<p>three</p>"), 1);
  const std::string written = engine_->Record().written_html;
  EXPECT_EQ(written, "<p>two</p><p>three</p>");  // the closed first page was replaced, then appended to
  EXPECT_EQ(web_->CloseDocument(), 1);

  std::string lines;
  // Two hundred lines of 900 pixels overflow the 400 by 300 host in both directions, which gives
  // ScrollTo room to move.
  for (int i = 0; i < 200; ++i) lines += "<p style='width:900px'>line " + std::to_string(i) + "</p>";
  ASSERT_EQ(web_->LoadHtml(lines.c_str()), 1);
  int width = 0, height = 0;
  ASSERT_EQ(web_->GetScrollSize(&width, &height), 1);
  EXPECT_GT(height, 300);
  EXPECT_EQ(web_->ScrollTo(50, 40), 1);
  // A vertical position of -1 asks for the end of the page, and the 0 takes back the 50 of the
  // call before.
  EXPECT_EQ(web_->ScrollTo(0, -1), 1);
  const auto [left, top] = BodyScroll();
  EXPECT_EQ(left, 0);
  // The view is at most 300 high: for a page height of 4000 the top must lie beyond 3700.
  EXPECT_GT(top, height - 300);  // the last line is in view

  // Valid options run from 0 to 7, so 8 and -1 are the nearest values outside.
  EXPECT_EQ(web_->SetOption(8, 1), 0);
  EXPECT_EQ(web_->SetOption(-1, 1), 0);
  int on = 7;
  EXPECT_EQ(web_->GetOption(8, &on), 0);
  for (int which = 0; which <= 7; ++which) {
    SCOPED_TRACE(which);
    // Setting 1 and then 0 means an option that ignored the call would fail at least one of the
    // two passes.
    for (int value : {1, 0}) {
      ASSERT_EQ(web_->SetOption(which, value), 1);
      ASSERT_EQ(web_->GetOption(which, &on), 1);
      EXPECT_EQ(on, value);
    }
  }
}

TEST_F(BrowserHost, ARightClickReachesTheSink) {
  CreateWeb();
  ASSERT_EQ(web_->Navigate(Page("menu.html", "<body>menu</body>").c_str()), 1);
  WaitComplete();
  const HWND view = GetWindow(host_, GW_CHILD);
  ASSERT_NE(view, 0u);
  // Posted to the browser's child window rather than the host, as real mouse input would arrive,
  // and handled once the pump runs.
  PostMessageA(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
  PostMessageA(view, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
  EXPECT_TRUE(PumpUntil([&] { return sink_.context_menus == 1; }));
  // The sink was asked, and the engine counted no menu of its own.
  EXPECT_EQ(engine_->Record().own_context_menus, 0);
}

// One link to click; `number` counts only when `posts` is true and is the wparam expected with
// WM_APP.
struct AppLinkCase {
  const char* link;
  bool posts;
  WPARAM number;
};

TEST_F(BrowserHost, AppLinksPostTheirNumberOnlyFromOwnPages) {
  CreateWeb();
  // The scheme ignores case, a blank or tab before the digits is skipped, and no digits at all
  // give 0. The long number keeps its low 32 bits: 0xAB54A98CEB1F0AD2 becomes 0xEB1F0AD2, which is
  // 3944680146.
  const AppLinkCase cases[] = {{"app:12", true, 12},
                               {"APP: 12", true, 12},
                               {"app:\t12", true, 12},
                               {"app:", true, 0},
                               {"app:12345678901234567890", true, 3944680146u},  // wraps at 32 bits
                               {"ap", false, 0}};
  for (const AppLinkCase& c : cases) {
    SCOPED_TRACE(c.link);
    // Each case starts again from a page written by LoadHtml, because the link before it may have
    // led elsewhere.
    ASSERT_EQ(web_->LoadHtml("<body>links</body>"), 1);
    AppNumbers().clear();
    engine_->ClickLink(c.link);
    WaitComplete();
    // The number arrives as a window message, so a little more pumping lets it reach the list.
    PumpFor(5);
    if (c.posts) {
      // A link that posts its number must not navigate, so the address stays as it was.
      EXPECT_EQ(engine_->Url(), "about:blank");
      EXPECT_EQ(AppNumbers(), std::vector<WPARAM>{c.number});
    } else {
      EXPECT_TRUE(AppNumbers().empty());
    }
  }

  peers::HttpResponder server;
  server.Answer("/page", peers::HttpAnswer{200, "text/html", "<body>network</body>", {}, 0});
  ASSERT_EQ(web_->Navigate(server.Url("/page").c_str()), 1);
  WaitComplete();
  ASSERT_NE(engine_->Url().find("/page"), std::string::npos);
  // The same links that posted 12 above must post nothing from a page that came over the network.
  for (const char* link : {"app:12", "APP: 12"}) {
    AppNumbers().clear();
    engine_->ClickLink(link);
    // Nothing can be awaited when no message is expected, so the test allows 20 ms for a wrong one
    // to show up.
    PumpFor(20);
    EXPECT_TRUE(AppNumbers().empty()) << link;
  }
}

TEST_F(BrowserHost, WaitsEndByTimeOutOrAGoneWindow) {
  CreateWeb();
  peers::HttpResponder server;
  server.Answer("/never", peers::HttpAnswer{200, "text/html", "late", {}, -1});
  ASSERT_EQ(web_->Navigate(server.Url("/never").c_str()), 1);
  IWebBrowser2* browser = nullptr;
  ASSERT_EQ(web_->QueryBrowser(&browser), 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(frame::WaitBrowserReadyState(host_, READYSTATE_COMPLETE, 50, browser), -1);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_GE(waited.count(), 50);
  // The upper bound is loose enough for a slow machine, yet shows that the 50 ms passed in ended
  // the wait.
  EXPECT_LT(waited.count(), 1000);
  browser->Release();
  web_->Stop();
  server.Stop();

  // The pump of the wait destroys the host.
  ASSERT_EQ(web_->Navigate(server.Url("/never").c_str()), 1);
  ASSERT_EQ(web_->QueryBrowser(&browser), 1);
  // Posted, not sent, so the window is still alive when the wait begins and goes while the wait
  // pumps. The long limit keeps a time-out, -1, from being mistaken for the -2 of a gone window.
  PostMessageA(host_, kDestroyHost, 0, 0);
  EXPECT_EQ(frame::WaitBrowserReadyState(host_, READYSTATE_COMPLETE, 5000, browser), -2);
  EXPECT_FALSE(IsWindow(host_));
  browser->Release();
}

TEST_F(BrowserHost, LoadHtmlWritesNothingOnceTheHostIsGone) {
  // The blank page completes at once: the host goes with a message handled
  // while LoadHtml navigates.
  struct DestroyingSink : frame::BrowserEventSink {
    HWND host = 0;
    // SendMessageA returns only after the window is destroyed, so the host is already gone when
    // this event returns to the browser.
    void OnDocumentComplete(WEBImplement*, const char*) override { SendMessageA(host, kDestroyHost, 0, 0); }
  } destroying;
  destroying.host = host_;
  // CreateWeb would attach the recording sink, so this test repeats its steps with the destroying
  // one.
  ASSERT_EQ(web_->Create(host_, &destroying), 1);
  IWebBrowser2* browser = nullptr;
  ASSERT_EQ(web_->QueryBrowser(&browser), 1);
  engine_ = platform::com::EngineOf(browser);
  browser->Release();
  EXPECT_EQ(web_->LoadHtml("<p>never written</p>"), 0);
  EXPECT_FALSE(IsWindow(host_));
  EXPECT_EQ(engine_->Record().written_html, "");
}

TEST_F(BrowserHost, CallsFromOtherThreadsRunOnTheOwner) {
  CreateWeb();
  ASSERT_EQ(web_->LoadHtml("<p>page</p>"), 1);
  EXPECT_EQ(web_->WriteDocument("<p>owner</p>"), 1);

  // The calls return 0 or 1, so -1 marks one that has not come back yet.
  std::atomic<int> results[2] = {{-1}, {-1}};
  std::atomic<int> navigated{-1};
  std::thread first([&] { results[0] = web_->WriteDocument("<p>from a</p>"); });
  std::thread second([&] { results[1] = web_->WriteDocument("<p>from b</p>"); });
  // The owner must pump before it joins: the calls are carried out on this thread, and joining
  // first would leave both sides waiting for each other.
  EXPECT_TRUE(PumpUntil([&] { return results[0] != -1 && results[1] != -1; }));
  first.join();
  second.join();
  EXPECT_EQ(results[0], 1);
  EXPECT_EQ(results[1], 1);
  const std::string written = engine_->Record().written_html;
  // The two threads may be served in either order, so each text is looked for by itself.
  EXPECT_NE(written.find("<p>from a</p>"), std::string::npos);
  EXPECT_NE(written.find("<p>from b</p>"), std::string::npos);

  std::thread navigator([&] { navigated = web_->Navigate("about:blank"); });
  EXPECT_TRUE(PumpUntil([&] { return navigated != -1; }));
  navigator.join();
  EXPECT_EQ(navigated, 1);
  EXPECT_EQ(engine_->Url(), "about:blank");

  // After Destroy a call from another thread must still come back, with 0, rather than wait for an
  // owner that no longer serves it.
  web_->Destroy();
  std::atomic<int> after{-1};
  std::thread late([&] { after = web_->Navigate("about:blank"); });
  EXPECT_TRUE(PumpUntil([&] { return after != -1; }));
  late.join();
  EXPECT_EQ(after, 0);
}

TEST_F(BrowserHost, ReleasingDuringALoadLeavesNothingBehind) {
  CreateWeb();
  peers::HttpResponder server;
  server.Answer("/slow", peers::HttpAnswer{200, "text/html", "<body>slow</body>", {}, 100});
  ASSERT_EQ(web_->Navigate(server.Url("/slow").c_str()), 1);
  web_->Release();
  // Keeps TearDown from releasing the browser a second time.
  web_ = nullptr;
  // There is no expectation here: the test passes if messages still under way for the released
  // browser can be handled without a crash.
  PumpFor(300);
}

TEST_F(BrowserHost, TheListFindsBrowsersByWindow) {
  // A real window that was never attached, so the refusals below come from the missing entry and
  // not from a bad handle.
  const HWND unknown = CreateWindowExA(0, "FrameBrowserHost", "other", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  EXPECT_EQ(frame::FindBrowser(unknown), nullptr);
  EXPECT_EQ(frame::DetachBrowser(unknown), 0);
  EXPECT_EQ(frame::NavigateBrowser(unknown, "about:blank", 0, 0), 0);
  EXPECT_EQ(frame::MoveBrowser(unknown, 0, 0, 10, 10), 0);
  EXPECT_EQ(frame::AttachBrowser(0), 0);

  WEBImplement* listed = nullptr;
  ASSERT_EQ(frame::AttachBrowser(host_, nullptr, &listed), 1);
  EXPECT_EQ(frame::FindBrowser(host_), listed);
  // One window holds at most one listed browser.
  EXPECT_EQ(frame::AttachBrowser(host_), 0);
  // Mode 0 gives flags 28 and a last argument of 0 means silent; the second call, with 1 and 1,
  // turns both round to 20 and not silent.
  EXPECT_EQ(frame::NavigateBrowser(host_, "about:blank", 0, 0), 1);
  EXPECT_EQ(listed->GetHostFlags(), 28u);
  int silent = 0;
  ASSERT_EQ(listed->GetOption(frame::kOptionSilent, &silent), 1);
  EXPECT_EQ(silent, 1);
  EXPECT_EQ(frame::NavigateBrowser(host_, "about:blank", 1, 1), 1);
  EXPECT_EQ(listed->GetHostFlags(), 20u);
  ASSERT_EQ(listed->GetOption(frame::kOptionSilent, &silent), 1);
  EXPECT_EQ(silent, 0);
  EXPECT_EQ(frame::MoveBrowser(host_, 0, 0, 100, 50), 1);
  EXPECT_EQ(frame::DetachBrowser(host_), 1);
  EXPECT_EQ(frame::FindBrowser(host_), nullptr);
  DestroyWindow(unknown);
}

}  // namespace
