// The advertisement window: a static child with a browser, its navigation
// and its moves as the browser control's record shows them.
#include "doudizhu/engine/browser/browser_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/browser/browser_list.h"
#include "peers/loopback.h"
#include "platform/com/objbase.h"
#include "platform/page/browser.h"
#include "platform/user/winuser.h"
#include "test_window.h"

namespace doudizhu::engine {
namespace {

// Creates browser windows under a popup parent made for each test, drives them, and reads the
// platform's record of the control to see which calls arrived. RecordOf goes from window handle to
// browser object to engine, and answers null when the window has no browser or the query fails. It
// releases the queried reference before using the engine, so the record is borrowed and good only
// while the window still holds its browser. The pointer leads to the engine's own record, not a
// copy, so one lookup also shows later navigations and moves.
const platform::com::BrowserRecord* RecordOf(HWND window) {
  frame::WEBImplement* web = frame::FindBrowser(window);
  if (web == nullptr) return nullptr;
  IWebBrowser2* browser = nullptr;
  if (web->QueryBrowser(&browser) != 1) return nullptr;
  platform::com::BrowserEngine* engine = platform::com::EngineOf(browser);
  browser->Release();
  return engine != nullptr ? &engine->Record() : nullptr;
}

class BrowserWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The class has to exist before CreateWindowExA names it, and OLE has to be up on this thread
    // before a test creates a control.
    test::UseTestWindowClass("BrowserWindowTest");
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    parent_ = CreateWindowExA(0, "BrowserWindowTest", "frame", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, 0, 0, 0, nullptr);
    ASSERT_NE(parent_, 0u);
  }
  void TearDown() override {
    // Windows declared in a test body are destroyed before this runs, so the parent goes after its
    // children and OLE closes last.
    DestroyWindow(parent_);
    OleUninitialize();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(peers::RefusedPort()) + "/ad"; }
  HWND parent_ = 0;
};

TEST_F(BrowserWindowTest, TheAdvertisementShowsWithoutBorderScrollBarsOrDialogs) {
  BrowserWindow window;
  EXPECT_EQ(window.Create("", RECT{0, 0, 0, 0}, parent_), 1);
  ASSERT_NE(window.GetWindow(), 0u);
  const platform::com::BrowserRecord* record = RecordOf(window.GetWindow());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(window.Navigate(""), 0);
  EXPECT_TRUE(record->navigations.empty());
  const std::string address = Address();
  EXPECT_EQ(window.Navigate(address.c_str()), 1);
  ASSERT_EQ(record->navigations.size(), 1u);
  EXPECT_EQ(record->navigations[0].url, address);
  EXPECT_EQ(frame::FindBrowser(window.GetWindow())->GetHostFlags(), 12u);
  int silent = 0;
  // The return value tells whether the option could be read; its value arrives through the
  // pointer, hence two checks.
  ASSERT_EQ(frame::FindBrowser(window.GetWindow())->GetOption(frame::kOptionSilent, &silent), 1);
  EXPECT_EQ(silent, 1);
  // A move gives the browser the window's whole client area at (0, 0).
  window.Move(589, 25, 210, 250, 1);
  RECT placed{};
  GetWindowRect(window.GetWindow(), &placed);
  // Move takes a position and a size. In the parent the right edge lies at 589 + 210 = 799, but
  // the browser is placed in the window's own coordinates, so its rectangle ends at 210 and 250.
  EXPECT_EQ(placed.right - placed.left, 210);
  ASSERT_FALSE(record->moves.empty());
  const RECT& last = record->moves.back();
  EXPECT_EQ(last.left, 0);
  EXPECT_EQ(last.top, 0);
  EXPECT_EQ(last.right, 210);
  EXPECT_EQ(last.bottom, 250);
}

TEST_F(BrowserWindowTest, TwoWindowsKeepTwoBrowsers) {
  // Held by pointer so that it can be destroyed in mid-test while the second window lives on.
  auto first = std::make_unique<BrowserWindow>();
  BrowserWindow second;
  first->Create("", RECT{0, 0, 10, 10}, parent_);
  second.Create("", RECT{0, 0, 10, 10}, parent_);
  // Copied because the handle is still needed after reset() has destroyed its owner.
  const HWND first_window = first->GetWindow();
  ASSERT_NE(frame::FindBrowser(first_window), nullptr);
  ASSERT_NE(frame::FindBrowser(second.GetWindow()), nullptr);
  EXPECT_NE(frame::FindBrowser(first_window), frame::FindBrowser(second.GetWindow()));
  first.reset();
  EXPECT_FALSE(IsWindow(first_window));
  EXPECT_EQ(frame::FindBrowser(first_window), nullptr);
  EXPECT_EQ(second.Navigate(Address().c_str()), 1);
  // Without its browser a window navigates to nothing.
  EXPECT_EQ(DestroyBrowserForWindow(second.GetWindow()), 1);
  // The first call removed the browser and answered 1; this one finds none and answers 0, as
  // navigation and moves do from here on.
  EXPECT_EQ(DestroyBrowserForWindow(second.GetWindow()), 0);
  EXPECT_EQ(second.Navigate(Address().c_str()), 0);
  EXPECT_EQ(MoveBrowserForWindow(second.GetWindow(), 0, 0, 5, 5), 0);
}

// Records what the browser reports to its event target.
class RecordedEvents final : public BrowserEvents {
 public:
  void OnDownloadBegin() override { seen.push_back("begin"); }
  void OnProgressChange(int progress, int maximum) override {
    seen.push_back("progress " + std::to_string(progress) + "/" + std::to_string(maximum));
  }
  void OnDownloadComplete() override { seen.push_back("complete"); }
  std::vector<std::string> seen;
};

TEST_F(BrowserWindowTest, DownloadEventsReachTheTargetAndAppLinksPostTheirNumber) {
  // Declared before the window and so destroyed after it, which keeps the target alive for as long
  // as the window may report to it.
  RecordedEvents events;
  BrowserWindow window;
  window.Create("", RECT{0, 0, 210, 250}, parent_, &events);
  ASSERT_EQ(window.Navigate("about:blank"), 1);
  // The number of progress reports is left open; only the first, second and last entries are
  // fixed.
  ASSERT_GE(events.seen.size(), 3u);
  EXPECT_EQ(events.seen.front(), "begin");
  EXPECT_EQ(events.seen[1].rfind("progress ", 0), 0u) << events.seen[1];
  EXPECT_EQ(events.seen.back(), "complete");

  IWebBrowser2* browser = nullptr;
  ASSERT_EQ(frame::FindBrowser(window.GetWindow())->QueryBrowser(&browser), 1);
  platform::com::BrowserEngine* engine = platform::com::EngineOf(browser);
  browser->Release();
  ASSERT_NE(engine, nullptr);
  struct Link {
    const char* url;
    bool posts;
    WPARAM number;
  };
  // The prefix matches in either case, a missing number is posted as 0, and a different scheme
  // posts nothing.
  const Link links[] = {{"app:7", true, 7}, {"APP:12", true, 12}, {"app:", true, 0}, {"apx:5", false, 0}};
  for (const Link& link : links) {
    engine->ClickLink(link.url);
    MSG message{};
    // The filter passes only WM_APP for this window, and removing the message keeps one link's
    // post from being counted for the next.
    const BOOL posted = PeekMessageA(&message, window.GetWindow(), WM_APP, WM_APP, PM_REMOVE);
    EXPECT_EQ(posted != 0, link.posts) << link.url;
    if (posted) {
      EXPECT_EQ(message.wParam, link.number) << link.url;
    }
    if (link.posts) {
      // A link that posts its number must not navigate as well, so the page stays where it was.
      EXPECT_EQ(engine->Url(), "about:blank") << link.url;
    }
  }
}

// Stands in for the browser control's class while a test needs it to fail.
class BrowserClassRefused {
 public:
  BrowserClassRefused() {
    // The working factory has to be fetched before the class is revoked, since it is looked up
    // through that same registration.
    if (FAILED(CoGetClassObject(CLSID_WebBrowser, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                reinterpret_cast<void**>(&saved_)))) {
      saved_ = nullptr;
    }
    platform::com::RevokeClassObject(CLSID_WebBrowser);
    platform::com::RegisterClassObject(CLSID_WebBrowser, &Refuse);
  }
  ~BrowserClassRefused() {
    platform::com::RevokeClassObject(CLSID_WebBrowser);
    if (saved_ != nullptr) platform::com::RegisterClassObject(CLSID_WebBrowser, &Restored);
  }
  bool Saved() const { return saved_ != nullptr; }

 private:
  static HRESULT Refuse(REFIID, void** out) {
    *out = nullptr;
    return E_OUTOFMEMORY;
  }
  // Stays registered after the guard object is gone, so it can use no member of it: the factory is
  // kept in a static, with its reference still held.
  static HRESULT Restored(REFIID iid, void** out) { return saved_->CreateInstance(nullptr, iid, out); }
  static inline IClassFactory* saved_ = nullptr;
};

TEST_F(BrowserWindowTest, ABrowserThatCannotBeMadeLeavesAnEmptyWindow) {
  BrowserWindow window;
  {
    BrowserClassRefused refused;
    ASSERT_TRUE(refused.Saved());
    // Create reports success for the window alone; the missing browser shows only in the lookup
    // and in Navigate's 0.
    EXPECT_EQ(window.Create("", RECT{0, 0, 210, 250}, parent_), 1);
  }
  ASSERT_TRUE(IsWindow(window.GetWindow()));
  EXPECT_EQ(frame::FindBrowser(window.GetWindow()), nullptr);
  EXPECT_EQ(window.Navigate(Address().c_str()), 0);
  window.Move(589, 25, 210, 250, 1);
  RECT placed{};
  GetWindowRect(window.GetWindow(), &placed);
  EXPECT_EQ(placed.bottom - placed.top, 250);
  // The class is back for the next window.
  BrowserWindow next;
  next.Create("", RECT{0, 0, 10, 10}, parent_);
  EXPECT_EQ(next.Navigate(Address().c_str()), 1);
}

}  // namespace
}  // namespace doudizhu::engine
