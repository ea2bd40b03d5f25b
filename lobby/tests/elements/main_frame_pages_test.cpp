// The frame's opening of pages: a template with "$POPUP$" goes to the main
// web view in a new window with the account's values, the log line hides the
// secrets, and the tab bar returns to the lobby tab.
#include "lobby_test_kit.h"
#include "widget_window.h"

#include "engine/log/engine_log.h"
#include "lobby/LabelBar.h"
#include "lobby/MainFrame.h"
#include "lobby/WebViews.h"
#include "platform/page/browser.h"
#include "platform/com/objbase.h"
#include "test_support.h"

#include <unistd.h>

#include <string>

namespace lobby {
namespace {

class MainFramePagesTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(lobby_test::AddLabelBarLooks());
    Open(600, 400);
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    view_ = new WebViewElement;
    ASSERT_TRUE(view_->Create("uiMainView", 400, 300, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(view_, 0, 40));
    bar_ = new LabelBar;
    ASSERT_TRUE(bar_->Create("uiLabelBar", 400, 30, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(bar_, 0, 0));
    frame_.SetMainWebView(view_);
    frame_.SetLabelBar(bar_);
    LoginRecord record;
    record.SetAccountName("ann");
    record.SetPassword("pw1");
    record.sessionId[0] = 0xAB;
    frame_.SetLoginRecord(record);
    if (engine::GetEngineLog() == nullptr || engine::GetEngineLog()->FilePath().empty()) {
      ASSERT_TRUE(engine::OpenEngineLog(("MainFramePages" + std::to_string(getpid())).c_str(), 0, FALSE));
    }
  }
  void TearDown() override {
    for (engine::GUI* element : {static_cast<engine::GUI*>(view_), static_cast<engine::GUI*>(bar_)}) {
      if (element) element->RemoveFromParent(FALSE);
      delete element;
    }
    OleUninitialize();
    WidgetWindow::TearDown();
  }
  platform::com::BrowserEngine* Engine() {
    IWebBrowser2* browser = nullptr;
    if (view_->browser() == nullptr || view_->browser()->QueryBrowser(&browser) != 0) return nullptr;
    platform::com::BrowserEngine* engine = platform::com::EngineOf(browser);
    browser->Release();
    return engine;
  }
  std::string Log() {
    engine::GetEngineLog()->Flush();
    return engine::test::ReadBytes(engine::GetEngineLog()->FilePath());
  }

  MainFrame frame_;
  WebViewElement* view_ = nullptr;
  LabelBar* bar_ = nullptr;
};

TEST_F(MainFramePagesTest, APopUpTemplateOpensANewWindowWithTheAccountsValues) {
  platform::com::BrowserEngine* engine = Engine();
  ASSERT_NE(engine, nullptr);
  const size_t before = engine->Record().navigations.size();
  frame_.ShowWebView("  http://host/p?u={USERNAME}&k={PASSWORD}&m={PASSWORD:MD5}&s={SESSIONID}$POPUP$ ", nullptr, 0);
  ASSERT_EQ(engine->Record().navigations.size(), before + 1);
  const platform::com::NavigationRecord& nav = engine->Record().navigations.back();
  EXPECT_EQ(nav.url.rfind("http://host/p?u=ann&k=pw1&m=", 0), 0u) << nav.url;
  EXPECT_NE(nav.url.find("&s=AB000000000000000000000000000000"), std::string::npos) << nav.url;
  EXPECT_EQ(nav.url.find("$POPUP$"), std::string::npos);
  EXPECT_NE(nav.flags & 1, 0) << "a new window";
  EXPECT_FALSE(nav.has_post);

  const std::string log = Log();
  EXPECT_NE(log.find("Navigate2(URL: http://host/p?u=ann&k=********&m=********&s=********, POSTDATA: , "
                     "OpenNewWindow: TRUE)"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("pw1"), std::string::npos);

  EXPECT_EQ(bar_->currentTab(), bar_->homeTab());
}

TEST_F(MainFramePagesTest, ANavigationReturnsTheTabBarToTheLobbyTab) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "MainFramePagesRoom";
  RegisterClassA(&wc);
  HWND room = CreateWindowExA(0, "MainFramePagesRoom", "room", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(room, 0u);
  ASSERT_TRUE(bar_->AddTab(room, 1, 2, "room", 0));
  ASSERT_TRUE(bar_->SelectTab(room));
  ASSERT_NE(bar_->currentTab(), bar_->homeTab());
  frame_.NavigateMainView("about:blank", nullptr, 0);
  EXPECT_EQ(bar_->currentTab(), bar_->homeTab());
  bar_->DropTab(room);
  DestroyWindow(room);
}

TEST_F(MainFramePagesTest, PostTemplatesAndEmptyAddresses) {
  platform::com::BrowserEngine* engine = Engine();
  ASSERT_NE(engine, nullptr);
  const size_t before = engine->Record().navigations.size();
  frame_.ShowWebView("", nullptr, 0);
  frame_.ShowWebView(nullptr, nullptr, 0);
  frame_.NavigateMainView("   ", nullptr, 0);
  EXPECT_EQ(engine->Record().navigations.size(), before);
  frame_.ShowWebView("$POST$URL=http://host/f%CRLF%POSTDATA=user={USERNAME}&pass={PASSWORD}", "old", 0);
  ASSERT_EQ(engine->Record().navigations.size(), before + 1);
  const platform::com::NavigationRecord& nav = engine->Record().navigations.back();
  EXPECT_EQ(nav.url, "http://host/f");
  EXPECT_TRUE(nav.has_post);
  EXPECT_EQ(nav.post_data, "user=ann&pass=pw1");
  EXPECT_EQ(nav.flags & 1, 0);
  EXPECT_NE(Log().find("POSTDATA: user=ann&pass=********, OpenNewWindow: FALSE"), std::string::npos);
}

}  // namespace
}  // namespace lobby
