/*
 * Follows navigations of the embedded control from request to final event: order and ready states,
 * cancelling, failures, posted data, history, frames and the control's lifetime. The fixture's
 * Navigate starts a load, WaitComplete pumps until it ends, and site_ holds each event with the
 * address, state and number seen at that moment. Some tests leave out the wait on purpose, because
 * they check what has already happened when the call returns or what a bare message loop achieves.
 * Flags and callbacks on site_ let the test play a host that cancels.
 */
#include "browser_support.h"
#include "peers/http_responder.h"

namespace com_test {
namespace {

using Navigation = BrowserTest;

TEST_F(Navigation, LocalPageGivesEventsInOrderWithReadyStates) {
  const std::string url = Page("order.html", "<html><head><title>Order</title></head><body>hello</body></html>");
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  // The indexes used below come from this order: 0 is BeforeNavigate2, 2 NavigateComplete2, 3
  // TitleChange and 8 DocumentComplete. CommandStateChange comes twice, once for back and once for
  // forward.
  const std::vector<std::string> expected = {"BeforeNavigate2",   "DownloadBegin",      "NavigateComplete2",
                                             "TitleChange",       "ProgressChange",     "DownloadComplete",
                                             "CommandStateChange", "CommandStateChange", "DocumentComplete"};
  EXPECT_EQ(site_->Names(), expected);
  const auto& e = site_->events;
  // Stops the test when the count is off, since the lines below index up to e[8].
  ASSERT_EQ(e.size(), expected.size());
  EXPECT_EQ(e[0].url, url);
  EXPECT_EQ(e[0].state, READYSTATE_UNINITIALIZED);
  EXPECT_TRUE(e[0].top);
  EXPECT_EQ(e[2].state, READYSTATE_INTERACTIVE);
  EXPECT_EQ(e[2].url, url);
  EXPECT_EQ(e[3].text, "Order");
  EXPECT_EQ(e[8].state, READYSTATE_COMPLETE);
  EXPECT_EQ(e[8].url, url);
  EXPECT_EQ(engine_->Url(), url);
}

// Uses neither WaitComplete nor PumpFor: a host with only a plain Peek and Dispatch loop must
// still see the load finish.
TEST_F(Navigation, TheMessageLoopAloneFinishesLoads) {
  ASSERT_EQ(Navigate(Page("loop.html", "<body>loop</body>")), S_OK);
  // The deadline turns a load that never finishes into a failed check instead of a hang.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end &&
         (site_->events.empty() || site_->events.back().name != "DocumentComplete")) {
    MSG msg;
    if (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
    } else {
      // Gives up the processor briefly when the queue is empty, leaving time for the load to go
      // on.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ASSERT_FALSE(site_->events.empty());
  EXPECT_EQ(site_->events.back().name, "DocumentComplete");
}

TEST_F(Navigation, AboutBlankCompletesAtOnce) {
  ASSERT_EQ(Navigate("about:blank"), S_OK);
  // Nothing is pumped between Navigate and these checks, so about:blank has to complete inside the
  // call itself.
  READYSTATE state = READYSTATE_UNINITIALIZED;
  browser_->get_ReadyState(&state);
  EXPECT_EQ(state, READYSTATE_COMPLETE);
  ASSERT_FALSE(site_->events.empty());
  EXPECT_EQ(site_->events.back().name, "DocumentComplete");
  EXPECT_EQ(site_->events.back().url, "about:blank");
}

TEST_F(Navigation, CancelledBeforeNavigateStopsTheLoad) {
  const std::string first = Page("first.html", "<body>first</body>");
  ASSERT_EQ(Navigate(first), S_OK);
  ASSERT_TRUE(WaitComplete());
  site_->events.clear();
  // Only addresses containing "second" are cancelled, whichever browser object asks.
  site_->cancel_before = [](const std::string& url, bool) { return url.find("second") != std::string::npos; };
  // A cancelled navigation still returns S_OK; the caller learns of it only by the missing events.
  ASSERT_EQ(Navigate(Page("second.html", "<body>second</body>")), S_OK);
  // Pumps for a fixed time so that a late event from a load that was not stopped would be caught.
  PumpFor(50);
  EXPECT_EQ(site_->Names(), std::vector<std::string>{"BeforeNavigate2"});
  EXPECT_EQ(engine_->Url(), first);
  READYSTATE state;
  browser_->get_ReadyState(&state);
  // The cancelled attempt must leave the first page's complete state in place, not a loading one.
  EXPECT_EQ(state, READYSTATE_COMPLETE);
}

TEST_F(Navigation, ClosedLoopbackPortIsANavigationError) {
  const std::string url = "http://127.0.0.1:" + std::to_string(peers::RefusedPort()) + "/page.html";
  // In the first pass the host lets the error page load, which ends with DocumentComplete. In the
  // second it cancels the error, and that event must not come.
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "shown");
    site_->events.clear();
    site_->cancel_error = cancel;
    ASSERT_EQ(Navigate(url), S_OK);
    ASSERT_TRUE(WaitComplete());
    const auto names = site_->Names();
    auto error = std::find(names.begin(), names.end(), "NavigateError");
    ASSERT_NE(error, names.end());
    // Names() lists the events in order, so a position in names is also the index into
    // site_->events.
    const EventRecord& e = site_->events[static_cast<size_t>(error - names.begin())];
    EXPECT_EQ(e.url, url);
    EXPECT_EQ(e.number, INET_E_CANNOT_CONNECT);
    const bool completed = std::find(names.begin(), names.end(), "DocumentComplete") != names.end();
    EXPECT_EQ(completed, !cancel);
  }
}

// The status holds an INET_E code when no answer was obtained, but the plain HTTP status, such as
// 404, when the server did answer.
struct RefusedCase {
  std::string url;
  HRESULT status;
  const char8_t* reason;  // what the error page says
};

TEST_F(Navigation, AddressesThatDoNotLoadAreReported) {
  // No answers are registered, so its /missing.html comes back as 404.
  peers::HttpResponder server;
  const RefusedCase cases[] = {
      {"ftp://127.0.0.1/x.html", INET_E_UNKNOWN_PROTOCOL, u8"不支持此地址的协议"},
      {"mailto:someone@example.com", INET_E_UNKNOWN_PROTOCOL, u8"不支持此地址的协议"},
      {"file:///etc/hostname", INET_E_SECURITY_PROBLEM, u8"出于安全原因"},  // outside the work tree
      {"file://" + folder_ + "/missing.html", INET_E_RESOURCE_NOT_FOUND, u8"找不到该网页或文件"},
      {server.Url("/missing.html"), 404, u8"HTTP 404"},
      {"http://127.0.0.1:" + std::to_string(peers::RefusedPort()) + "/", INET_E_CANNOT_CONNECT,
       u8"无法连接到服务器"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.url);
    site_->events.clear();
    ASSERT_EQ(Navigate(c.url), S_OK);
    ASSERT_TRUE(WaitComplete());
    // Without this flag, a load that raised no NavigateError would pass the loop unchecked.
    bool found = false;
    for (const EventRecord& e : site_->events) {
      if (e.name == "NavigateError") {
        found = true;
        EXPECT_EQ(e.number, c.status);
      }
    }
    EXPECT_TRUE(found);
    // The page shown says so.
    EXPECT_NE(engine_->ElementHtml("reason").find(reinterpret_cast<const char*>(c.reason)), std::string::npos)
        << engine_->ElementHtml("reason");
  }
}

TEST_F(Navigation, PostDataAndHeadersReachTheServer) {
  peers::HttpResponder server;
  server.Answer("/form", peers::HttpAnswer{200, "text/html", "<body>posted</body>", {}});
  // The explicit length of 17 keeps the zero byte and the z after it: 15 characters, then \0, then
  // z. Posted data is bytes with a length, and code that treated it as a C string would cut it at
  // 15.
  const std::string post("a=1&b=%E4%B8%AD\0z", 17);
  ASSERT_EQ(Navigate(server.Url("/form"), 0, "", &post,
                     "Content-Type: application/x-www-form-urlencoded\r\nX-Test: yes\r\n"),
            S_OK);
  ASSERT_TRUE(WaitComplete());
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, post);
  // The responder's header map is looked up by lower-case names, though the header was sent as
  // X-Test.
  EXPECT_EQ(requests[0].headers.at("x-test"), "yes");
  EXPECT_EQ(requests[0].headers.at("content-type"), "application/x-www-form-urlencoded");
  ASSERT_FALSE(site_->events.empty());
  // The host sees the same bytes in BeforeNavigate2 as the server receives.
  EXPECT_EQ(site_->events[0].post, post);
  const auto& record = engine_->Record().navigations;
  ASSERT_EQ(record.size(), 1u);
  EXPECT_TRUE(record[0].has_post);
  EXPECT_EQ(record[0].post_data, post);
}

TEST_F(Navigation, HistoryMovesBackAndForward) {
  const std::string a = Page("a.html", "<body>a</body>"), b = Page("b.html", "<body>b</body>");
  // With no page visited there is nowhere to go back to; GoForward fails likewise on the newest
  // page.
  EXPECT_EQ(browser_->GoBack(), E_FAIL);
  Navigate(a);
  ASSERT_TRUE(WaitComplete());
  Navigate(b);
  ASSERT_TRUE(WaitComplete());
  EXPECT_EQ(browser_->GoForward(), E_FAIL);
  site_->events.clear();
  ASSERT_EQ(browser_->GoBack(), S_OK);
  ASSERT_TRUE(WaitComplete());
  EXPECT_EQ(engine_->Url(), a);
  EXPECT_EQ(site_->events.front().name, "BeforeNavigate2");
  // Back is off and forward on at the first page.
  std::vector<LONG> commands;
  for (const EventRecord& e : site_->events) {
    if (e.name == "CommandStateChange") commands.push_back(e.number);
  }
  // Each number is the command times ten plus its enabled flag: back is command 2 and off, giving
  // 20; forward is command 1 and on, giving 11.
  EXPECT_EQ(commands, (std::vector<LONG>{CSC_NAVIGATEBACK * 10, CSC_NAVIGATEFORWARD * 10 + 1}));
  ASSERT_EQ(browser_->GoForward(), S_OK);
  ASSERT_TRUE(WaitComplete());
  EXPECT_EQ(engine_->Url(), b);
  VARIANT level;
  VariantInit(&level);
  level.vt = VT_I4;
  // REFRESH_COMPLETELY is 3, which is the number shown in the record as Refresh2(3).
  level.lVal = REFRESH_COMPLETELY;
  browser_->Refresh2(&level);
  ASSERT_TRUE(WaitComplete());
  browser_->Stop();
  // The record lists calls, not successes: the first GoBack and GoForward are in it although both
  // returned E_FAIL.
  EXPECT_EQ(engine_->Record().history,
            (std::vector<std::string>{"GoBack", "GoForward", "GoBack", "GoForward", "Refresh2(3)", "Stop"}));
  EXPECT_EQ(engine_->Url(), b);
}

TEST_F(Navigation, FramesReportWithTheirOwnObject) {
  // Written to the same folder as outer.html, where the relative src will look for it.
  Page("inner.html", "<body>inner</body>");
  const std::string outer = Page("outer.html", "<body><iframe name=\"side\" src=\"inner.html\"></iframe></body>");
  Navigate(outer);
  ASSERT_TRUE(WaitComplete());
  std::vector<std::string> frame_events;
  for (const EventRecord& e : site_->events) {
    // top is false for events raised with the frame's own object, so this keeps just the frame's
    // share; the outer page completes last.
    if ((e.name == "BeforeNavigate2" || e.name == "DocumentComplete") && !e.top) frame_events.push_back(e.name);
  }
  EXPECT_EQ(frame_events, (std::vector<std::string>{"BeforeNavigate2", "DocumentComplete"}));
  EXPECT_EQ(site_->events.back().name, "DocumentComplete");
  EXPECT_TRUE(site_->events.back().top);

  // A navigation aimed at the frame stays in it; one at a new window asks first.
  site_->events.clear();
  // No wait is needed: the frame's first event is raised before Navigate returns.
  Navigate(Page("third.html", "<body>3</body>"), 0, "side");
  ASSERT_FALSE(site_->events.empty());
  EXPECT_FALSE(site_->events[0].top);
  EXPECT_EQ(engine_->Url(), outer);
  site_->events.clear();
  engine_->PageNavigate("third.html", "SIDE");  // frame names ignore case
  ASSERT_FALSE(site_->events.empty());
  EXPECT_FALSE(site_->events[0].top);
  site_->events.clear();
  site_->cancel_new_window = true;
  engine_->ClickLink("third.html", "_blank");
  // Once the host refuses the window, nothing else follows, not even a BeforeNavigate2.
  EXPECT_EQ(site_->Names(), std::vector<std::string>{"NewWindow2"});
  EXPECT_EQ(engine_->Url(), outer);
}

TEST_F(Navigation, HostMayReleaseTheControlFromAnEvent) {
  // A second control with its own site is used, because the test gives up its last reference and
  // the fixture still needs browser_.
  TestSite other(host_);
  IWebBrowser2* browser = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IWebBrowser2,
                             reinterpret_cast<void**>(&browser)),
            S_OK);
  IOleObject* ole = nullptr;
  browser->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole));
  ole->SetClientSite(&other);
  RECT place{0, 0, 100, 100};
  ASSERT_EQ(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &other, 0, host_, &place), S_OK);
  IConnectionPointContainer* container = nullptr;
  browser->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  IConnectionPoint* point = nullptr;
  container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point);
  DWORD cookie = 0;
  // Must come before Navigate2, or the event that triggers the release would not reach the site.
  point->Advise(static_cast<IDispatch*>(&other), &cookie);
  point->Release();
  container->Release();
  // All helper interfaces are released by now, leaving browser as the only reference the test
  // holds.
  ole->Release();
  bool released = false;
  other.on_event = [&](const EventRecord& e) {
    // The flag stops a second DocumentComplete from releasing the pointer again.
    if (e.name != "DocumentComplete" || released) return;
    released = true;
    browser->Release();  // the last reference, from inside the event
  };
  VARIANT url;
  VariantInit(&url);
  url.vt = VT_BSTR;
  url.bstrVal = Bstr("about:blank");
  // A plain pointer copy that adds no reference. The event arrives during Navigate2, so the call
  // has to finish and return S_OK after the host's reference is gone.
  IWebBrowser2* keep = browser;
  EXPECT_EQ(keep->Navigate2(&url, nullptr, nullptr, nullptr, nullptr), S_OK);
  VariantClear(&url);
  EXPECT_TRUE(released);
}

TEST_F(Navigation, NoDocumentBeforeTheFirstNavigation) {
  // A non-null start value proves that get_Document clears the pointer itself when it fails.
  IDispatch* document = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(browser_->get_Document(&document), E_FAIL);
  EXPECT_EQ(document, nullptr);
  VARIANT empty;
  VariantInit(&empty);
  empty.vt = VT_BSTR;
  empty.bstrVal = SysAllocString(u"");
  EXPECT_EQ(browser_->Navigate2(&empty, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(browser_->Navigate(nullptr, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
  VariantClear(&empty);
}

}  // namespace
}  // namespace com_test
