// The advertisement window: a static child with a browser, its navigation
// and its moves as the browser control's record shows them.
#include "doudizhu/engine/browser/browser_window.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/browser/browser_list.h"
#include "peers/loopback.h"
#include "platform/com/objbase.h"
#include "platform/page/browser.h"
#include "platform/user/winuser.h"
#include "test_window.h"

namespace doudizhu::engine {
namespace {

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
    test::UseTestWindowClass("BrowserWindowTest");
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    parent_ = CreateWindowExA(0, "BrowserWindowTest", "frame", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, 0, 0, 0, nullptr);
    ASSERT_NE(parent_, 0u);
  }
  void TearDown() override {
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
  ASSERT_EQ(frame::FindBrowser(window.GetWindow())->GetOption(frame::kOptionSilent, &silent), 1);
  EXPECT_EQ(silent, 1);
  // A move gives the browser the window's whole client area at (0, 0).
  window.Move(589, 25, 210, 250, 1);
  RECT placed{};
  GetWindowRect(window.GetWindow(), &placed);
  EXPECT_EQ(placed.right - placed.left, 210);
  ASSERT_FALSE(record->moves.empty());
  const RECT& last = record->moves.back();
  EXPECT_EQ(last.left, 0);
  EXPECT_EQ(last.top, 0);
  EXPECT_EQ(last.right, 210);
  EXPECT_EQ(last.bottom, 250);
}

TEST_F(BrowserWindowTest, TwoWindowsKeepTwoBrowsers) {
  auto first = std::make_unique<BrowserWindow>();
  BrowserWindow second;
  first->Create("", RECT{0, 0, 10, 10}, parent_);
  second.Create("", RECT{0, 0, 10, 10}, parent_);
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
  EXPECT_EQ(DestroyBrowserForWindow(second.GetWindow()), 0);
  EXPECT_EQ(second.Navigate(Address().c_str()), 0);
  EXPECT_EQ(MoveBrowserForWindow(second.GetWindow(), 0, 0, 5, 5), 0);
}

}  // namespace
}  // namespace doudizhu::engine
