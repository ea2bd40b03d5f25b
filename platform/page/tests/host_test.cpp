/*
 * Checks what passes between an embedded browser control and its host: app: links, the limits on
 * pages from the network, cookies, context menus and stored options. Local pages come from Page()
 * and network pages from an HttpResponder. A test navigates, waits for the load, then reads what
 * the fixture gathered: events in site_, posted messages, script calls in external_ and the
 * engine's own record. Events add up across loads, so tests clear them before the step they study.
 */
#include "browser_support.h"
#include "peers/http_responder.h"

#include "platform/com/wininet.h"
#include "platform/user/input.h"

namespace com_test {
namespace {

using HostAnswers = BrowserTest;

TEST_F(HostAnswers, AppLinksOfLocalPagesPostWmAppAndBlankThePage) {
  const std::string url = Page("app.html", R"html(<body><a href="app:7">seven</a></body>)html");
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  // Without this, events[0] below would belong to the load of app.html and not to the click.
  site_->events.clear();
  engine_->ClickLink("app:7");
  ASSERT_TRUE(WaitComplete());
  // The message reaches the host through its queue, so it has to be pumped before host_messages()
  // is read.
  PumpMessages();
  ASSERT_EQ(host_messages().size(), 1u);
  EXPECT_EQ(host_messages()[0].message, WM_APP);
  EXPECT_EQ(host_messages()[0].wParam, 7u);
  EXPECT_EQ(host_messages()[0].lParam, 0);
  EXPECT_EQ(engine_->Url(), "about:blank");
  ASSERT_FALSE(site_->events.empty());
  // The first event after the click already names about:blank, so app:7 is not announced to the
  // host ahead of it.
  EXPECT_EQ(site_->events[0].url, "about:blank");
}

TEST_F(HostAnswers, AppLinksOfNetworkPagesAreNotTranslated) {
  peers::HttpResponder server;
  server.Answer("/page", peers::HttpAnswer{200, "text/html", "<body><a href=\"app:3\">three</a></body>", {}});
  ASSERT_EQ(Navigate(server.Url("/page")), S_OK);
  ASSERT_TRUE(WaitComplete());
  site_->events.clear();
  // The scheme is in capitals here, so its spelling makes no difference to the refusal. The link
  // is treated as an ordinary address and fails for its unknown protocol.
  engine_->ClickLink("APP:3");
  ASSERT_TRUE(WaitComplete());
  PumpMessages();
  EXPECT_TRUE(host_messages().empty());
  bool refused = false;
  for (const EventRecord& e : site_->events) refused = refused || (e.name == "NavigateError" && e.number == INET_E_UNKNOWN_PROTOCOL);
  EXPECT_TRUE(refused);
}

TEST_F(HostAnswers, NetworkPagesCannotOpenFilePages) {
  site_->external = &external_;
  // The page reports itself through external, so if its script ever ran the call would show in
  // external_.calls.
  const std::string local = Page("own.html", "<body><script>window.external.Record('own');</script></body>");
  peers::HttpResponder server;
  server.Answer("/page", peers::HttpAnswer{200, "text/html", "<body><a href=\"" + local + "\">own</a></body>", {}});
  ASSERT_EQ(Navigate(server.Url("/page")), S_OK);
  ASSERT_TRUE(WaitComplete());
  // Three ways for a page to move: a followed link, a navigation by the page itself, and a link
  // into a new window. Each must end without a single event and with the address unchanged, so the
  // host is not even asked.
  for (const auto& open : std::vector<std::function<void()>>{[&] { engine_->ClickLink(local); },
                                                             [&] { engine_->PageNavigate(local, ""); },
                                                             [&] { engine_->ClickLink(local, "_blank"); }}) {
    site_->events.clear();
    open();
    ASSERT_TRUE(WaitComplete());
    EXPECT_TRUE(site_->events.empty());
    EXPECT_EQ(engine_->Url(), server.Url("/page"));
  }
  EXPECT_TRUE(external_.calls.empty());
  ASSERT_FALSE(engine_->Record().ignored.empty());
  EXPECT_NE(engine_->Record().ignored.back().find("own.html"), std::string::npos);
  // The host itself still may.
  ASSERT_EQ(Navigate(local), S_OK);
  ASSERT_TRUE(WaitComplete());
  // The same file does make its call when the host opens it, which gives the empty list above its
  // meaning.
  EXPECT_EQ(external_.calls.size(), 1u);
}

TEST_F(HostAnswers, NetworkPagesOfOtherSitesGetNoExternal) {
  peers::HttpResponder server;
  site_->external = &external_;
  server.Answer("/a", peers::HttpAnswer{200, "text/html", "<body><script>window.external.Record('a');</script></body>", {}});
  // Same responder, port and path, but under the name localhost, so only the host part sets the
  // two origins apart.
  const std::string other = "http://localhost:" + std::to_string(server.port()) + "/a";
  ASSERT_EQ(Navigate(server.Url("/a")), S_OK);  // the host's own site
  ASSERT_TRUE(WaitComplete());
  EXPECT_EQ(external_.calls.size(), 1u);
  engine_->ClickLink(other);  // a link to another origin
  ASSERT_TRUE(WaitComplete());
  EXPECT_EQ(external_.calls.size(), 1u);
  // The script error shows that the second page did run and found no external; the unchanged count
  // is not due to a failed load.
  EXPECT_FALSE(engine_->Record().script_errors.empty());
}

TEST_F(HostAnswers, CookiesSetForASiteAreSentToIt) {
  peers::HttpResponder server;
  server.Answer("/set", peers::HttpAnswer{200, "text/html", "<body>set</body>", {"Set-Cookie: session=abc; Path=/"}});
  server.Answer("/page", peers::HttpAnswer{200, "text/html", "<body>page</body>", {}});
  // The expiry date makes this cookie persistent, while session, set by the server without one,
  // lasts only in memory.
  ASSERT_TRUE(InternetSetCookieA(server.Url("/").c_str(), "Vantor", "installed;expires=Fri, 01 Jan 2100 00:00:00 GMT"));
  // Two refusals: a scheme other than HTTP, and a domain that does not cover the address's host.
  EXPECT_FALSE(InternetSetCookieA("ftp://127.0.0.1/", "x", "y"));
  EXPECT_FALSE(InternetSetCookieA(server.Url("/").c_str(), "x", "y; domain=example.com"));
  ASSERT_EQ(Navigate(server.Url("/set")), S_OK);
  ASSERT_TRUE(WaitComplete());
  ASSERT_EQ(Navigate(server.Url("/page")), S_OK);
  ASSERT_TRUE(WaitComplete());
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // This request went out before the server had answered with session, so it carries only the
  // host's cookie. The count() test keeps at() from throwing when the header is absent.
  EXPECT_EQ(requests[0].headers.count("cookie") ? requests[0].headers.at("cookie") : "", "Vantor=installed");
  const std::string second = requests[1].headers.count("cookie") ? requests[1].headers.at("cookie") : "";
  EXPECT_NE(second.find("Vantor=installed"), std::string::npos);
  EXPECT_NE(second.find("session=abc"), std::string::npos);

  // The persistent one is in the user's jar file; a past date removes it.
  std::ifstream jar(getenv("PLATFORM_COOKIES"));
  const std::string text((std::istreambuf_iterator<char>(jar)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Vantor\tinstalled"), std::string::npos);
  EXPECT_EQ(text.find("session"), std::string::npos);
  // Removal is a successful set with an expiry in the past; the value "gone" must not be sent.
  ASSERT_TRUE(InternetSetCookieA(server.Url("/").c_str(), "Vantor", "gone;expires=Thu, 01 Jan 1970 00:00:01 GMT"));
  ASSERT_EQ(Navigate(server.Url("/page")), S_OK);
  ASSERT_TRUE(WaitComplete());
  const std::string third = server.Requests().back().headers.count("cookie") ? server.Requests().back().headers.at("cookie") : "";
  EXPECT_EQ(third.find("Vantor"), std::string::npos);
}

TEST_F(HostAnswers, ContextMenuAsksTheHost) {
  // With no margin, the link fills y 0 to 20 and the div 20 to 60, so the click at 30,30 lands on
  // plain page and the one at 10,10 on the link.
  ASSERT_EQ(Navigate(Page("menu.html", "<body style=\"margin: 0\"><a href=\"x.html\" style=\"display: block; "
                                      "height: 20px\">link</a><div style=\"height: 40px\">page</div></body>")),
            S_OK);
  ASSERT_TRUE(WaitComplete());
  HWND view = 0;
  IOleInPlaceObject* inplace = nullptr;
  browser_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inplace));
  ASSERT_EQ(inplace->GetWindow(&view), S_OK);
  inplace->Release();
  POINT at{30, 30};
  ClientToScreen(view, &at);
  // The host is asked both times, hence a count of 2; its answer decides who shows the menu.
  for (HRESULT answer : {S_OK, S_FALSE}) {
    site_->context_menu_answer = answer;
    platform::user::InjectClick(at.x, at.y, platform::user::MouseButton::Right);
    PumpFor(30);
  }
  EXPECT_EQ(site_->context_menus, 2);
  EXPECT_EQ(site_->context_menu_kind, CONTEXT_MENU_DEFAULT);
  EXPECT_EQ(engine_->Record().own_context_menus, 1);  // only S_FALSE leaves it to the control
  POINT on_link{10, 10};
  ClientToScreen(view, &on_link);
  platform::user::InjectClick(on_link.x, on_link.y, platform::user::MouseButton::Right);
  PumpFor(30);
  EXPECT_EQ(site_->context_menu_kind, CONTEXT_MENU_ANCHOR);
}

TEST_F(HostAnswers, OptionsAndHostFlagsAreKeptAndRecorded) {
  site_->host_flags = 0x1C;
  ASSERT_EQ(Navigate("about:blank"), S_OK);
  EXPECT_EQ(engine_->Record().host_flags.back(), 0x1Cu);
  browser_->put_Silent(VARIANT_TRUE);
  browser_->put_ToolBar(0);
  browser_->put_Offline(VARIANT_TRUE);
  VARIANT_BOOL silent = VARIANT_FALSE;
  // Starts at -1 so that the 0 checked below must have been written by get_ToolBar.
  int toolbar = -1;
  browser_->get_Silent(&silent);
  browser_->get_ToolBar(&toolbar);
  EXPECT_EQ(silent, VARIANT_TRUE);
  EXPECT_EQ(toolbar, 0);
  const auto& options = engine_->Record().options;
  // Options are recorded in call order, so index 1 is put_ToolBar between Silent and Offline.
  ASSERT_EQ(options.size(), 3u);
  EXPECT_EQ(options[1], (std::pair<std::string, LONG>{"ToolBar", 0}));
  // put_ToolBar tells the sinks, as the control does.
  EXPECT_EQ(site_->events.back().name, "Event" + std::to_string(DISPID_ONTOOLBAR));

  IOleInPlaceObject* inplace = nullptr;
  browser_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inplace));
  // 210 - 10 and 120 - 20 give the client size of 200 by 100; the position shows only in the
  // recorded move.
  RECT place{10, 20, 210, 120};
  ASSERT_EQ(inplace->SetObjectRects(&place, &place), S_OK);
  HWND view = 0;
  inplace->GetWindow(&view);
  RECT client;
  GetClientRect(view, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 100);
  EXPECT_EQ(engine_->Record().moves.back().left, 10);
  inplace->Release();
}

}  // namespace
}  // namespace com_test
