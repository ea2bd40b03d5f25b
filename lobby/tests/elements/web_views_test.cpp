// The main web view and the advertisement strip in an engine window: the host
// window's place, posted navigations, host flags and silent mode, showing and
// hiding, the context-menu answers, and elements without a browser.
#include "widget_window.h"

#include "lobby/WebViews.h"
#include "platform/page/browser.h"
#include "platform/com/objbase.h"
#include "platform/user/winuser.h"

#include <string>

namespace lobby {
namespace {

// OLE is started by the tests that want a browser and not in SetUp, because the last test needs
// elements made without it. Whatever Attach makes belongs to the fixture and is freed in TearDown.
class WebViewsTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    Open(600, 400);
  }
  void TearDown() override {
    // The order matters: every element leaves the shell before any is deleted, and all of them are
    // gone, with their hold on the browsers, before OLE is closed. The window goes last.
    for (engine::GUI* element : attached_) element->RemoveFromParent(FALSE);
    for (engine::GUI* element : attached_) delete element;
    if (oleStarted_) OleUninitialize();
    WidgetWindow::TearDown();
  }
  void StartOle() {
    // Only S_OK will do; S_FALSE would mean that OLE was already running on this thread. The flag
    // is set after the check, so TearDown closes only what was started here.
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    oleStarted_ = true;
  }
  template <typename T>
  T* Attach(const char* name, int32_t x, int32_t y, int32_t width, int32_t height) {
    // The checks are EXPECT, as ASSERT cannot be used in a function that returns a value. The
    // element is therefore stored even when one of them fails, and still gets freed.
    auto* element = new T;
    EXPECT_TRUE(element->Create(name, width, height, nullptr, 0));
    EXPECT_TRUE(shell_->AddChild(element, x, y));
    attached_.push_back(element);
    return element;
  }
  // Null when the element has no browser. The reference from QueryBrowser is given back here, so
  // the engine may be used only while the element keeps its browser.
  static platform::com::BrowserEngine* EngineOf(WebHostElement* element) {
    IWebBrowser2* browser = nullptr;
    if (element->browser() == nullptr || element->browser()->QueryBrowser(&browser) != 0) return nullptr;
    platform::com::BrowserEngine* engine = platform::com::EngineOf(browser);
    browser->Release();
    return engine;
  }
  static void Loaded(WebHostElement* element) {
    int result = 0;
    ASSERT_EQ(element->browser()->WaitReadyState(&result, 5000), 0);
    ASSERT_EQ(result, 1);
  }
  // The host window's rectangle in the lobby window's client coordinates.
  RECT HostRect(WebHostElement* element) {
    RECT r{};
    GetWindowRect(element->hostWindow(), &r);
    POINT origin{0, 0};
    // GetWindowRect answers in screen coordinates; taking off the client origin makes the result
    // comparable with the element's own position.
    ClientToScreen(window_, &origin);
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
  }
  static int ContextMenusAfterRightClick(WebHostElement* element) {
    // The click goes to the window inside the host if there is one, else to the host itself.
    // SendMessage returns after the message is handled, so the count can be read straight away.
    HWND view = GetWindow(element->hostWindow(), GW_CHILD);
    SendMessageA(view != 0 ? view : element->hostWindow(), WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    return EngineOf(element)->Record().own_context_menus;
  }

  std::vector<engine::GUI*> attached_;
  bool oleStarted_ = false;
};

TEST_F(WebViewsTest, TheMainViewSitsTwoPixelsInsideAndPostsForms) {
  StartOle();
  auto* view = Attach<WebViewElement>("uiMainView", 30, 20, 200, 100);
  ASSERT_NE(view->hostWindow(), 0u);
  ASSERT_NE(view->browser(), nullptr);
  EXPECT_EQ(GetParent(view->hostWindow()), window_);
  DWORD flags = 0;
  view->browser()->GetHostFlags(&flags);
  EXPECT_EQ(flags, 20u);
  // Resized after creation to show that the host window follows: 30 + 2 = 32 and 20 + 2 = 22 for
  // the corner, 400 - 4 = 396 and 300 - 4 = 296 for the size.
  view->SetSize(400, 300);
  const RECT host = HostRect(view);
  EXPECT_EQ(host.left, 32);
  EXPECT_EQ(host.top, 22);
  EXPECT_EQ(host.right - host.left, 396);
  EXPECT_EQ(host.bottom - host.top, 296);

  // An empty or null address is refused.
  EXPECT_FALSE(view->Navigate(""));
  EXPECT_FALSE(view->NavigatePost(nullptr, "x", FALSE, ""));
  ASSERT_TRUE(view->NavigatePost("about:blank", "a=1&b=2345", FALSE, ""));
  const auto& navigations = EngineOf(view)->Record().navigations;
  ASSERT_FALSE(navigations.empty());
  EXPECT_EQ(navigations.back().headers, WebViewElement::kPostHeaders);
  EXPECT_TRUE(navigations.back().has_post);
  // The length of "a=1&b=2345" without its terminating zero.
  EXPECT_EQ(navigations.back().post_data.size(), 10u);
  EXPECT_EQ(navigations.back().flags, 0);
  Loaded(view);
  EXPECT_EQ(ContextMenusAfterRightClick(view), 1) << "the browser's own menu";
}

TEST_F(WebViewsTest, TheStripSetsItsFlagsBeforeEachNavigationAndFollowsItsElement) {
  StartOle();
  auto* strip = Attach<AdStripElement>("顶部广告条", 100, 5, 300, 40);
  ASSERT_NE(strip->browser(), nullptr);
  const RECT host = HostRect(strip);
  EXPECT_EQ(host.left, 100);
  EXPECT_EQ(host.right - host.left, 300);
  // The flags are cleared before each round, so the second one fails if Navigate sets them only
  // the first time.
  for (int i = 0; i < 2; ++i) {
    strip->browser()->SetHostFlags(0);
    ASSERT_TRUE(strip->Navigate("about:blank"));
    DWORD flags = 0;
    strip->browser()->GetHostFlags(&flags);
    EXPECT_EQ(flags, 28u);
    const auto& options = EngineOf(strip)->Record().options;
    ASSERT_FALSE(options.empty());
    EXPECT_EQ(options.back().first, "Silent");
  }
  Loaded(strip);
  // Taken once the page has loaded, so that any navigation counted later could only come from
  // hiding and showing.
  const size_t navigations = EngineOf(strip)->Record().navigations.size();
  strip->Show(FALSE);
  EXPECT_FALSE(IsWindowVisible(strip->hostWindow()));
  strip->Show(TRUE);
  EXPECT_TRUE(IsWindowVisible(strip->hostWindow()));
  EXPECT_EQ(EngineOf(strip)->Record().navigations.size(), navigations) << "showing does not navigate";
  // Unlike the main view, the strip keeps the browser from opening its own menu.
  EXPECT_EQ(ContextMenusAfterRightClick(strip), 0);
}

TEST_F(WebViewsTest, WithoutABrowserTheElementsAreMadeAndNavigateNowhere) {
  // No OLE on this thread: the browser cannot be made.
  auto* view = Attach<WebViewElement>("uiMainView", 0, 0, 200, 100);
  auto* strip = Attach<AdStripElement>("顶部广告条", 0, 120, 200, 40);
  EXPECT_EQ(view->browser(), nullptr);
  EXPECT_EQ(strip->browser(), nullptr);
  // True although there is no browser: the result tells that the address was accepted, not that a
  // page was opened.
  EXPECT_TRUE(view->Navigate("about:blank"));
  EXPECT_TRUE(view->NavigatePost("about:blank", nullptr, TRUE, "x"));
  EXPECT_TRUE(strip->Navigate("about:blank"));
}

}  // namespace
}  // namespace lobby
