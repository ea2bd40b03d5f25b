// The lobby's "installed" cookie: with the site address (a setting) naming
// the loopback HTTP responder, a page that the main web view's browser
// loads from it is sent "Vantor=installed".
#include "widget_window.h"

#include "lobby/FrameServices.h"
#include "lobby/WebViews.h"
#include "peers/http_responder.h"
#include "platform/com/objbase.h"
#include "test_support.h"

#include <stdlib.h>

#include <string>

namespace lobby {
namespace {

// A Settings.ini of its own, in force (ZK_ENVAR_DIR_WORK) while it lives.
class SettingsScope {
 public:
  // The file is written through the engine's form of the path, while the variable gets the Linux
  // form of the same folder. The object has to live as long as the settings are read.
  explicit SettingsScope(const std::string& ini) {
    const std::string folder = engine::test::TempFolder("lobby-settings");
    engine::test::WriteBytes(folder + "\\Settings.ini", ini);
    setenv("ZK_ENVAR_DIR_WORK", engine::test::LinuxForm(folder).c_str(), 1);
  }
  // Removes the variable outright; a value set before the scope began is not put back.
  ~SettingsScope() { unsetenv("ZK_ENVAR_DIR_WORK"); }
};

class SiteCookieTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    // Points the cookie store at a fresh folder before the window and the view exist, so cookies
    // of other runs cannot satisfy the test.
    setenv("PLATFORM_COOKIES",
           (engine::test::LinuxForm(engine::test::TempFolder("lobby-cookies")) + "/cookies.txt").c_str(), 1);
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    Open(500, 400);
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    view_ = new WebViewElement;
    ASSERT_TRUE(view_->Create("uiMainView", 400, 300, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(view_, 0, 0));
  }
  void TearDown() override {
    if (view_ != nullptr) {
      // The view is deleted before OLE is shut down below, since it was created after OLE was
      // started.
      view_->RemoveFromParent(FALSE);
      delete view_;
    }
    OleUninitialize();
    WidgetWindow::TearDown();
  }
  WebViewElement* view_ = nullptr;
};

TEST_F(SiteCookieTest, TheSiteIsSentTheInstalledCookie) {
  peers::HttpResponder http;
  http.Answer("/page", {200, "text/html", "<body>site</body>", {}});
  // The responder has to exist first, because its address goes into the setting.
  SettingsScope settings("[Lobby]\nSiteAddress=" + http.Url("/") + "\n");
  EXPECT_EQ(LobbySiteAddress(), http.Url("/"));
  // The cookie must be stored before the page is requested, or that request would go out without
  // it.
  ASSERT_TRUE(SetSiteCookie(LobbySiteAddress().c_str(), "installed"));
  view_->NavigatePost(http.Url("/page").c_str(), nullptr, FALSE, nullptr);
  // Messages are pumped while waiting, with a limit, so a page that never loads fails here and
  // Requests().front() is not reached on an empty list.
  ASSERT_TRUE(Pump([&] { return !http.Requests().empty(); }, 10000));
  const peers::HttpRequest request = http.Requests().front();
  ASSERT_EQ(request.headers.count("cookie"), 1u);
  EXPECT_EQ(request.headers.at("cookie"), "Vantor=installed");
}

TEST(SiteAddressTest, WithoutTheSettingTheDefault) {
  // The section is there but lacks the address entry, so the fallback is tested on a file that is
  // really read.
  SettingsScope settings("[Lobby]\nDefaultTitle=x\n");
  EXPECT_EQ(LobbySiteAddress(), kDefaultSiteAddress);
}

}  // namespace
}  // namespace lobby
