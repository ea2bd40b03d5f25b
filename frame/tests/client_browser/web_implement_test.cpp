// The 1.0.624.0 build's browser host over the layer's browser control, with the
// control's record of what the host asked of it.
#include "frame/client_browser/web_implement.h"
#include "frame/client_browser/ad_browser.h"

#include "platform/display/display.h"
#include "platform/page/browser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace frame::client_browser {
namespace {

// One call the browser host made on its event sink. The name is "before", "complete", "begin" or
// "done", and the url stays empty for the two download events.
struct SinkEvent {
  std::string name;
  std::string url;
};

// Keeps the sink calls in arrival order and answers BeforeNavigate with cancel_answer, so a test
// can refuse navigations by setting one field. A null address is stored as an empty string,
// because building a std::string from null is undefined.
class RecordingEvents : public WEBImplementEvents {
 public:
  void BeforeNavigate(const char* url, int, const char*, const void*, uint32_t, const char*, int* cancel) override {
    events.push_back({"before", url ? url : ""});
    *cancel = cancel_answer;
  }
  void NavigateComplete(const char* url) override { events.push_back({"complete", url ? url : ""}); }
  void DownloadBegin() override { events.push_back({"begin", ""}); }
  void DownloadComplete() override { events.push_back({"done", ""}); }

  bool Saw(const std::string& name, const std::string& url) const {
    for (const SinkEvent& e : events)
      if (e.name == name && e.url.find(url) != std::string::npos) return true;
    return false;
  }

  std::vector<SinkEvent> events;
  int cancel_answer = 0;
};

class WebImplementTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The guard outlives the suite, so a repeated run in the same process neither registers the
    // window class again nor makes a second folder.
    static bool started = false;
    if (started) return;
    started = true;
    // mkdtemp replaces the X characters in this array, so it must be writable. It is static
    // because the exit handler reads the final path from it.
    static char desktop[] = "/tmp/client-browser-XXXXXX";
    setenv("PLATFORM_DESKTOP", mkdtemp(desktop), 1);
    if (!getenv("WORK_DIR")) setenv("WORK_DIR", FRAME_CLIENT_BROWSER_WORK_DIR, 1);
    // The process id keeps test processes that run at the same time out of each other's folder.
    static std::string folder =
        std::string(getenv("WORK_DIR")) + "/Temp/frame_client_browser_tests_" + std::to_string(getpid());
    std::system(("mkdir -p '" + folder + "'").c_str());
    // Registered after the folder string is built: exit handlers and static destructors run in
    // reverse order, so the string still exists when the handler uses it. Both names are static,
    // which lets the lambda go without captures, as atexit requires.
    std::atexit([] { std::system(("rm -rf '" + folder + "' '" + desktop + "'").c_str()); });
    Folder() = folder;
    platform::display::Start();
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "ClientBrowserHost";
    RegisterClassA(&wc);
  }

  void SetUp() override {
    // S_FALSE would mean that OLE is already initialized on this thread, for example by a test
    // that did not balance its call, so only S_OK is accepted.
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    // The message list is shared by all tests of the process and has to be emptied for each one.
    Posted().clear();
    host_ = CreateWindowExA(0, "ClientBrowserHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(host_, 0u);
    web_ = NewWebImplement();
    ASSERT_NE(web_, nullptr);
  }

  // Also runs when SetUp stopped at a failed assertion, hence the checks on web_ and host_. The
  // browser host goes first, while its window and OLE still exist.
  void TearDown() override {
    if (web_) web_->Release();
    if (IsWindow(host_)) DestroyWindow(host_);
    OleUninitialize();
  }

  // Creates the browser on host_ and fetches the engine whose record the tests read. engine_ is a
  // plain pointer that holds no reference: the one taken from Browser() is released here, so
  // engine_ must not be used after web_->Destroy().
  void CreateBrowser() {
    ASSERT_EQ(web_->Create(host_, &events_), 1);
    IWebBrowser2* browser = web_->Browser();
    ASSERT_NE(browser, nullptr);
    engine_ = platform::com::EngineOf(browser);
    browser->Release();
    ASSERT_NE(engine_, nullptr);
  }

  // The body's scroll offsets, as the page sees them.
  void ReadScroll(LONG* left, LONG* top) {
    // Walks from browser to document to body, releasing each interface once the next has been
    // obtained. If a step fails, the outputs keep the caller's values.
    IWebBrowser2* browser = web_->Browser();
    ASSERT_NE(browser, nullptr);
    IDispatch* dispatch = nullptr;
    browser->get_Document(&dispatch);
    browser->Release();
    ASSERT_NE(dispatch, nullptr);
    IHTMLDocument2* document = nullptr;
    dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document));
    dispatch->Release();
    ASSERT_NE(document, nullptr);
    IHTMLElement* body = nullptr;
    document->get_body(&body);
    document->Release();
    ASSERT_NE(body, nullptr);
    IHTMLElement2* element = nullptr;
    body->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(&element));
    body->Release();
    ASSERT_NE(element, nullptr);
    element->get_scrollLeft(left);
    element->get_scrollTop(top);
    element->Release();
  }

  std::vector<WPARAM> PostedWords(UINT message) const {
    std::vector<WPARAM> words;
    for (const MSG& m : Posted())
      if (m.message == message) words.push_back(m.wParam);
    return words;
  }

  // Writes a page into the test folder and returns its file address. The stream is a temporary, so
  // the file is flushed and closed before the address is built.
  std::string Page(const std::string& name, const std::string& html) {
    const std::string path = Folder() + "/" + name;
    std::ofstream(path, std::ios::binary) << html;
    return "file://" + path;
  }

  // Dispatches messages for the whole time given, without ending early. Posted messages reach
  // HostProc through this loop, so a test pumps before it reads Posted().
  static void Pump(int ms) {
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

  static std::string& Folder() {
    static std::string folder;
    return folder;
  }
  // Static because HostProc is a plain callback with no fixture object to store into.
  static std::vector<MSG>& Posted() {
    static std::vector<MSG> messages;
    return messages;
  }
  static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_APP || msg == WM_CONTEXTMENU) Posted().push_back(MSG{hwnd, msg, wparam, lparam, 0, {0, 0}});
    return DefWindowProcA(hwnd, msg, wparam, lparam);
  }

  HWND host_ = 0;
  WEBImplement* web_ = nullptr;
  RecordingEvents events_;
  platform::com::BrowserEngine* engine_ = nullptr;
};

TEST_F(WebImplementTest, CreateDestroyAndCreateAgain) {
  // Refused calls must leave no host window behind, which the check before CreateBrowser confirms.
  EXPECT_EQ(web_->Create(0, &events_), 0) << "no window";
  EXPECT_EQ(web_->Create(static_cast<HWND>(0x7777), &events_), 0) << "not a window";
  EXPECT_EQ(web_->GetHostWindow(), 0u);
  CreateBrowser();
  EXPECT_EQ(web_->GetHostWindow(), host_);
  EXPECT_EQ(web_->Create(host_, &events_), 0) << "a browser exists";
  EXPECT_EQ(web_->Destroy(), 1);
  EXPECT_EQ(web_->GetHostWindow(), 0u);
  EXPECT_EQ(web_->Browser(), nullptr);
  EXPECT_EQ(web_->Navigate("about:blank"), 0) << "no browser: nothing is done";
  // A destroyed host can be used again. engine_ still belongs to the first browser here, so the
  // rest of the test asks web_ only.
  EXPECT_EQ(web_->Create(host_, &events_), 1);
  EXPECT_EQ(web_->GetHostWindow(), host_);
}

TEST_F(WebImplementTest, DocumentsWrittenAndLoaded) {
  CreateBrowser();
  ASSERT_TRUE(web_->LoadHtml(""));
  EXPECT_EQ(engine_->Url(), "about:blank");
  EXPECT_EQ(engine_->Record().written_html, "");
  ASSERT_TRUE(web_->Write("<p id=a>one</p>", false));
  ASSERT_TRUE(web_->Write("<p id=b>two</p>", false));
  EXPECT_EQ(engine_->Record().written_html, "<p id=a>one</p><p id=b>two</p>") << "one open document";
  // Looking up the element shows that the written markup became part of the page, beyond being
  // recorded as text.
  EXPECT_EQ(engine_->ElementHtml("b"), "two");
}

TEST_F(WebImplementTest, ScrollToTheFarEnd) {
  CreateBrowser();
  // The div is 2000 px tall against a host window of 300, which leaves room to scroll. On a page
  // that fits, the top offset would stay 0 after any ScrollTo.
  std::string tall = "<html><body style='margin:0'><div style='height:2000px'>x</div><p id=out></p></body></html>";
  ASSERT_TRUE(web_->LoadHtml(tall.c_str()));
  int width = 0, height = 0;
  ASSERT_TRUE(web_->GetScrollSize(&width, &height));
  EXPECT_GT(height, 300);
  ASSERT_TRUE(web_->ScrollTo(0, -1));
  // Starting at -1 makes a failed read visible, since neither check below accepts that value.
  LONG left = -1, top = -1;
  ReadScroll(&left, &top);
  EXPECT_EQ(left, 0);
  EXPECT_GT(top, 0) << "y is the scroll height, as far as the page goes";
}

TEST_F(WebImplementTest, OptionsAndHostFlags) {
  // SetHostFlags returns the previous value: 0 on the first call, 12 on the second. The flags are
  // set before a browser exists, so the host itself has to keep them.
  EXPECT_EQ(web_->SetHostFlags(12), 0u) << "0 after construction";
  EXPECT_EQ(web_->SetHostFlags(12), 12u);
  EXPECT_EQ(web_->GetHostFlags(), 12u);
  CreateBrowser();
  struct Case {
    int which;
    bool on;
    bool result;
    const char* property;  // null: nothing recorded
    long value;
  };
  // Numbers 8 and -1 are refused and must record nothing. "Silent" switched on is recorded as -1,
  // the COM value for true, while "ToolBar" is recorded as a plain 1.
  const Case cases[] = {
      {8, true, false, nullptr, 0},      {-1, true, false, nullptr, 0}, {1, true, true, "Silent", -1},
      {3, true, true, "ToolBar", 1},     {3, false, true, "ToolBar", 0}, {7, false, true, "Resizable", 0},
  };
  for (const Case& c : cases) {
    const size_t before = engine_->Record().options.size();
    EXPECT_EQ(web_->SetOption(c.which, c.on), c.result) << c.which;
    const auto& options = engine_->Record().options;
    if (!c.property) {
      EXPECT_EQ(options.size(), before) << c.which;
      continue;
    }
    // An accepted option must reach the control exactly once, so the record grows by one entry.
    ASSERT_EQ(options.size(), before + 1) << c.which;
    EXPECT_EQ(options.back().first, c.property);
    EXPECT_EQ(options.back().second, c.value) << c.property;
  }
  // The 7 is a marker: a refused GetOption must leave the output untouched.
  int on = 7;
  EXPECT_FALSE(web_->GetOption(8, &on));
  EXPECT_EQ(on, 7);
  EXPECT_TRUE(web_->GetOption(1, &on));
  // The table above switched option 1 on. It reads back as 1, although the control was given -1.
  EXPECT_EQ(on, 1);
  DOCHOSTUIINFO info{};
  ASSERT_EQ(web_->site().GetHostInfo(&info), S_OK);
  // Five members of 4 bytes make 20, the size of this structure with 32-bit pointers.
  EXPECT_EQ(info.cbSize, 20u);
  EXPECT_EQ(info.dwFlags, 12u);
  web_->Navigate(Page("flags.html", "<p>flags</p>").c_str());
  Pump(50);
  const auto& asked = engine_->Record().host_flags;
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), 12u) << "the control reads the host's flags";
}

TEST_F(WebImplementTest, AppLinksPostTheirNumber) {
  CreateBrowser();
  struct Case {
    const char16_t* url;
    bool translated;
    WPARAM number;
  };
  // The scheme matches in either case and a blank before the number is skipped, so "APP: 7" posts
  // 7. Text that is no number still counts as an app link and posts 0, but "app" without the colon
  // is left alone.
  const Case cases[] = {
      {u"app:12", true, 12}, {u"APP: 7", true, 7}, {u"app:x", true, 0}, {u"app", false, 0}, {u"http://a/", false, 0},
  };
  for (const Case& c : cases) {
    Posted().clear();
    std::u16string url(c.url);
    // A non-null marker, so that the null check for untranslated addresses proves the site wrote
    // the output.
    LPWSTR translated = reinterpret_cast<LPWSTR>(0x1);
    const HRESULT hr = web_->site().TranslateUrl(0, url.data(), &translated);
    Pump(5);
    if (!c.translated) {
      EXPECT_EQ(hr, S_FALSE);
      EXPECT_EQ(translated, nullptr);
      EXPECT_TRUE(PostedWords(WM_APP).empty());
      continue;
    }
    ASSERT_EQ(hr, S_OK);
    ASSERT_NE(translated, nullptr);
    EXPECT_EQ(std::u16string(translated), u"about:blank");
    // The translated address comes back in COM task memory, which the caller has to free.
    CoTaskMemFree(translated);
    EXPECT_EQ(PostedWords(WM_APP), std::vector<WPARAM>{c.number});
  }
  // Through a click in a page.
  ASSERT_TRUE(web_->LoadHtml("<a href='app:12'>go</a>"));
  Posted().clear();
  engine_->ClickLink("app:12");
  Pump(50);
  EXPECT_EQ(PostedWords(WM_APP), std::vector<WPARAM>{12});
  // The click was translated to about:blank, so the page address does not show the app link.
  EXPECT_EQ(engine_->Url(), "about:blank");
}

TEST_F(WebImplementTest, EventsOfTheTopLevelBrowserOnlyAndCancel) {
  CreateBrowser();
  const std::string page = Page("top.html", "<iframe name=inner src='about:blank'></iframe>");
  web_->Navigate(page.c_str());
  Pump(100);
  EXPECT_TRUE(events_.Saw("before", "top.html"));
  EXPECT_TRUE(events_.Saw("complete", "top.html"));
  // Drops the events of the top-level page, leaving only what the frame's navigation might add.
  events_.events.clear();
  const std::string other = Page("framed.html", "<p>framed</p>");
  engine_->PageNavigate(other, "inner");
  Pump(100);
  EXPECT_FALSE(events_.Saw("before", "framed.html")) << "a frame's navigation reaches no sink";
  EXPECT_FALSE(events_.Saw("complete", "framed.html"));
  // 5 instead of 1 shows that the flag is tested for being nonzero, not compared with one
  // particular true value.
  events_.cancel_answer = 5;
  const std::string refused = Page("refused.html", "<p>no</p>");
  web_->Navigate(refused.c_str());
  Pump(100);
  EXPECT_TRUE(events_.Saw("before", "refused.html"));
  EXPECT_EQ(engine_->Url().find("refused.html"), std::string::npos) << "any nonzero flag cancels";
}

TEST_F(WebImplementTest, RightClickPostsTheContextMenuAtTheCursor) {
  CreateBrowser();
  SetCursorPos(123, 45);
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  ASSERT_EQ(web_->site().ShowContextMenu(0, &cursor, nullptr, nullptr), S_OK);
  Pump(5);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].message, static_cast<UINT>(WM_CONTEXTMENU));
  // The coordinates travel whole, x in wParam and y in lParam: 123 and 45 for this cursor. The
  // system's own WM_CONTEXTMENU carries a window handle in wParam and packs both coordinates into
  // lParam.
  EXPECT_EQ(Posted()[0].wParam, static_cast<WPARAM>(cursor.x));
  EXPECT_EQ(Posted()[0].lParam, static_cast<LPARAM>(cursor.y));
}

TEST_F(WebImplementTest, SiteAnswers) {
  struct Case {
    const IID* iid;
    HRESULT answer;
  };
  // No browser is created in this test: the site answers for its interfaces from construction on.
  // It also serves as the event sink, but does not pass for the browser itself.
  const Case cases[] = {
      {&IID_IUnknown, S_OK},          {&IID_IDispatch, S_OK},        {&DIID_DWebBrowserEvents2, S_OK},
      {&IID_IOleClientSite, S_OK},    {&IID_IOleInPlaceSite, S_OK},  {&IID_IOleInPlaceFrame, S_OK},
      {&IID_IOleInPlaceUIWindow, S_OK}, {&IID_IDocHostUIHandler, S_OK}, {&IID_IWebBrowser2, E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    void* face = nullptr;
    EXPECT_EQ(web_->site().QueryInterface(*c.iid, &face), c.answer);
    // A successful QueryInterface adds a reference, which is given back here to keep the site's
    // count balanced.
    if (face) static_cast<IUnknown*>(face)->Release();
  }
  // Missing parameters are refused even for an event number that is otherwise accepted, as the
  // next call shows.
  EXPECT_EQ(web_->site().Invoke(104, IID_IUnknown, 0, 0, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
  DISPPARAMS none{};
  EXPECT_EQ(web_->site().Invoke(104, IID_IUnknown, 0, 0, &none, nullptr, nullptr, nullptr), S_OK) << "no sink";
  EXPECT_EQ(web_->site().Invoke(999, IID_IUnknown, 0, 0, &none, nullptr, nullptr, nullptr), E_NOTIMPL);
}

// The advertisement window's browser: no sink, flags 12 and Silent when it
// navigates, released by Detach.
TEST_F(WebImplementTest, AdvertisementBrowser) {
  AdBrowser ad;
  EXPECT_EQ(ad.Navigate("about:blank"), 0) << "no host yet";
  const HWND window = CreateWindowExA(0, "static", "AD", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, host_, 0, 0, nullptr);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(ad.Attach(window), 1);
  ASSERT_NE(ad.browser(), nullptr);
  EXPECT_EQ(ad.browser()->GetHostWindow(), window);
  IWebBrowser2* browser = ad.browser()->Browser();
  ASSERT_NE(browser, nullptr);
  // Like engine_, this pointer holds no reference and is good only until Detach.
  platform::com::BrowserEngine* engine = platform::com::EngineOf(browser);
  browser->Release();
  ASSERT_NE(engine, nullptr);
  const std::string page = Page("ad.html", "<p>ad</p>");
  EXPECT_EQ(ad.Navigate(page.c_str()), 1);
  Pump(50);
  EXPECT_EQ(ad.browser()->GetHostFlags(), 12u);
  ASSERT_FALSE(engine->Record().navigations.empty());
  EXPECT_NE(engine->Record().navigations.back().url.find("ad.html"), std::string::npos);
  ASSERT_FALSE(engine->Record().options.empty());
  // Navigate alone sets the flags and the option, as the test calls neither setter itself.
  EXPECT_EQ(engine->Record().options.back(), (std::pair<std::string, LONG>{"Silent", -1}));
  ad.Move(0, 0, 98, 98);
  ASSERT_FALSE(engine->Record().moves.empty());
  // The record keeps the edges of a rectangle. With the left edge at 0, the right edge equals the
  // 98 passed as third argument.
  EXPECT_EQ(engine->Record().moves.back().right, 98);
  // The browser is let go before its window is destroyed, the same order as in TearDown.
  ad.Detach();
  EXPECT_EQ(ad.browser(), nullptr);
  DestroyWindow(window);
}

}  // namespace
}  // namespace frame::client_browser
