/*
 * Loads small pages into the browser control and checks the traffic between their scripts and the
 * host in both directions: calls out through window.external, calls in through IDispatch,
 * messages, timers, clicks and errors. A test writes a page, navigates, waits for completion and
 * then looks at what the fixture's site, external object and engine recorded. Those records add up
 * during a test, so some tests clear them or count from the page load on. Settings that reach
 * beyond one page, such as the clock and the script time limit, are put back before the test ends.
 */
#include "browser_support.h"

#include "platform/kernel/clock.h"
#include "platform/user/modal.h"

namespace com_test {
namespace {

using PageScripts = BrowserTest;

TEST_F(PageScripts, ExternalCallsReachTheHostInOrderAndUnknownNamesFail) {
  TestExternal& external = external_;
  site_->external = &external;
  const std::string url = Page("external.html", R"html(<body><script>
    window.external.Record(1, "two", true, 2.5);
    var sum = window.external.Add(20, 22);
    window.external.Record(sum);
    var failed = false;
    try { window.external.NoSuchMethod(1); } catch (e) { failed = true; }
    window.external.Record(failed ? "unknown failed" : "unknown passed");
    window.external.Record(window.external.Add + 1);
  </script></body>)html");
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  // The six are Record, Add, Record(42), Record of the failure text, the read of Add, and the last
  // Record. NoSuchMethod is looked up by name but never becomes a call, so it shows in asked and
  // not in calls.
  ASSERT_EQ(external.calls.size(), 6u);
  EXPECT_EQ(external.calls[0].args, (std::vector<std::string>{"i:1", "s:two", "b:true", "d:2.500000"}));
  EXPECT_EQ(external.calls[1].name, "Add");
  EXPECT_EQ(external.calls[2].args, (std::vector<std::string>{"i:42"}));
  EXPECT_EQ(external.calls[3].args, (std::vector<std::string>{"s:unknown failed"}));
  EXPECT_NE(std::find(external.asked.begin(), external.asked.end(), "NoSuchMethod"), external.asked.end());
  // A call is a method call; a name used as a value is a property read.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(external.calls[i].flags, DISPATCH_METHOD) << i;
  EXPECT_EQ(external.calls[4].name, "Add");
  EXPECT_EQ(external.calls[4].flags, DISPATCH_PROPERTYGET);
  EXPECT_TRUE(external.calls[4].args.empty());
  // The value read from Add counts as zero in the sum, so Add + 1 arrives as the integer 1.
  EXPECT_EQ(external.calls[5].args, (std::vector<std::string>{"i:1"}));
  // The page stays loaded while the host takes its object away, so the script below shows that
  // window.external is looked up afresh and is then null.
  site_->external = nullptr;
  EXPECT_TRUE(engine_->RunScript("if (window.external !== null) throw 'still there';"));
}

TEST_F(PageScripts, HostCallsPageFunctionsByName) {
  const std::string url = Page("functions.html", R"html(<body><div id="log"></div><script>
    function addLine(text, n) {
      document.getElementById("log").insertAdjacentHTML("beforeEnd", "<p>" + text + n + "</p>");
      return "added " + n;
    }
  </script></body>)html");
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  IHTMLDocument2* doc = Document();
  IDispatch* script = nullptr;
  ASSERT_EQ(doc->get_Script(&script), S_OK);
  // GetIDsOfNames takes non-const strings, so the name sits in a writable buffer that must live
  // until the call returns.
  std::u16string name = u"addLine";
  LPOLESTR names[1] = {name.data()};
  DISPID id = 0;
  ASSERT_EQ(script->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id), S_OK);
  VARIANT args[2];  // the last argument first
  VariantInit(&args[0]);
  VariantInit(&args[1]);
  args[0].vt = VT_I4;
  args[0].lVal = 7;
  args[1].vt = VT_BSTR;
  args[1].bstrVal = Bstr("line ");
  DISPPARAMS params{args, nullptr, 2, 0};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(script->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
            S_OK);
  ASSERT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(Utf8(result.bstrVal), "added 7");
  EXPECT_EQ(engine_->ElementHtml("log"), "<p>line 7</p>");
  VariantClear(&result);
  // Only args[1] owns memory, its BSTR; args[0] is a plain integer and needs no clearing.
  VariantClear(&args[1]);

  // The window's own scroll is found by name too, as hosts scroll through it.
  EXPECT_TRUE(engine_->RunScript("document.body.innerHTML += new Array(200).join('<p>x</p>');"));
  std::u16string scroll = u"scroll";
  names[0] = scroll.data();
  ASSERT_EQ(script->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id), S_OK);
  VARIANT to[2];
  VariantInit(&to[0]);
  VariantInit(&to[1]);
  to[0].vt = VT_I4;
  to[0].lVal = 250;  // y
  to[1].vt = VT_I4;
  to[1].lVal = 0;  // x
  DISPPARAMS xy{to, nullptr, 2, 0};
  ASSERT_EQ(script->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &xy, nullptr, nullptr, nullptr), S_OK);
  IHTMLElement* body = nullptr;
  doc->get_body(&body);
  IHTMLElement2* body2 = nullptr;
  body->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(&body2));
  LONG top = 0;
  body2->get_scrollTop(&top);
  // The script above joined 200 empty entries into 199 paragraphs, which makes the page tall
  // enough for an offset of 250 to be reached and not cut short.
  EXPECT_EQ(top, 250);
  body2->Release();
  body->Release();

  std::u16string missing = u"SetChairCount";
  names[0] = missing.data();
  EXPECT_EQ(script->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id), DISP_E_UNKNOWNNAME);
  // id still held the number found for scroll, so this shows that a failed lookup overwrites it
  // and leaves no stale id to invoke.
  EXPECT_EQ(id, DISPID_UNKNOWN);
  script->Release();
  doc->Release();
}

TEST_F(PageScripts, StyleShowsAndHidesAndInnerHtmlReplaces) {
  ASSERT_EQ(Navigate(Page("style.html", R"html(<body><div id="box" style="color: red">x</div></body>)html")), S_OK);
  ASSERT_TRUE(WaitComplete());
  // Each mismatch throws, which makes RunScript return false; the last recorded error then tells
  // which check failed. Hiding the box must leave the color from its style attribute alone.
  EXPECT_TRUE(engine_->RunScript(R"js(
    var box = document.getElementById("box");
    box.style.display = "none";
    if (box.style.display !== "none" || box.style.color !== "red") throw "style";
    box.innerHTML = "<b>bold</b>";
    if (box.innerHTML !== "<b>bold</b>" || box.tagName !== "DIV" || box.id !== "box") throw "html";
    if (document.getElementById("nothing") !== null) throw "missing";
    box.style.display = "";
  )js")) << (engine_->Record().script_errors.empty() ? "" : engine_->Record().script_errors.back());
  EXPECT_EQ(engine_->ElementHtml("box"), "<b>bold</b>");
  EXPECT_FALSE(engine_->RunScript("throw new Error('boom');"));
  // An ASSERT, because back() on an empty list below would be undefined.
  ASSERT_FALSE(engine_->Record().script_errors.empty());
  EXPECT_NE(engine_->Record().script_errors.back().find("boom"), std::string::npos);
  // What the small DOM lacks fails as a script error and changes nothing.
  EXPECT_FALSE(engine_->RunScript("document.createElement('p');"));
}

TEST_F(PageScripts, TimersFollowTheLayerClock) {
  // Set before the page loads, so that its timers are started against the test clock.
  platform::clock::SetTestClock(1000000, 0);
  // Restores the real clock in a destructor, because a failing ASSERT returns from the test early
  // and the later tests would otherwise run on a stopped clock.
  struct RealClockAfter {
    ~RealClockAfter() { platform::clock::UseRealClock(); }
  } real_clock_after;
  ASSERT_EQ(Navigate(Page("timers.html", R"html(<body><div id="t"></div><script>
    var n = 0;
    setTimeout(function () { document.getElementById("t").innerHTML = "later"; }, 5000);
    var every = setInterval(function () { if (++n == 3) clearInterval(every); }, 1000);
    var gone = setTimeout(function () { n = 100; }, 10);
    clearTimeout(gone);
  </script></body>)html")),
            S_OK);
  ASSERT_TRUE(WaitComplete());
  // The clock has not moved yet, so a pump must run no timer and the element stays empty.
  engine_->Pump();
  EXPECT_EQ(engine_->ElementHtml("t"), "");
  // The interval fires at 1000, 2000 and 3000 and then clears itself with n at 3. The timeout
  // fires at 5000. The steps after the third would push n past 3 if the clearing failed, and the
  // cancelled timer would have set it to 100.
  for (int i = 0; i < 6; ++i) {
    platform::clock::Advance(1000);
    engine_->Pump();
  }
  EXPECT_EQ(engine_->ElementHtml("t"), "later");
  EXPECT_TRUE(engine_->RunScript("if (n !== 3) throw 'n=' + n;"))
      << (engine_->Record().script_errors.empty() ? "" : engine_->Record().script_errors.back());
}

TEST_F(PageScripts, MessagesGoToTheHostAndSilentSwallowsThem) {
  ASSERT_EQ(Navigate(Page("alert.html", "<body><script>alert('hello'); var ok = confirm('sure?');</script></body>")),
            S_OK);
  ASSERT_TRUE(WaitComplete());
  EXPECT_EQ(site_->messages, (std::vector<std::string>{"hello", "sure?"}));
  EXPECT_TRUE(engine_->RunScript("if (!ok) throw 'confirm';"));
  browser_->put_Silent(VARIANT_TRUE);
  EXPECT_TRUE(engine_->RunScript("alert('quiet'); if (confirm('x')) throw 'answered';"));
  // Still the two from before: in silent mode the site hears nothing and confirm answers false,
  // while the engine's own record below goes on to list all four.
  EXPECT_EQ(site_->messages.size(), 2u);
  EXPECT_EQ(engine_->Record().messages, (std::vector<std::string>{"hello", "sure?", "quiet", "x"}));
}

TEST_F(PageScripts, MessagesTheHostLeavesGoToTheMessageBox) {
  site_->leave_messages = true;
  platform::user::ClearModalLog();
  // Answers the confirm box with OK, which is why the page's ok is true at the end.
  platform::user::AddScriptedAnswer("sure", platform::user::ModalAnswer{IDOK, {}});
  ASSERT_EQ(Navigate(Page("leave.html", "<body><script>alert('hello'); var ok = confirm('sure?');</script></body>")),
            S_OK);
  ASSERT_TRUE(WaitComplete());
  platform::user::ClearScriptedAnswers();
  const auto shown = platform::user::ModalLog();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "hello");
  EXPECT_EQ(shown[1].text, "sure?");
  // The mask keeps just the bits for the set of buttons, so icon or default button flags do not
  // matter here.
  EXPECT_EQ(shown[1].type & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_TRUE(engine_->RunScript("if (!ok) throw 'confirm';"));
  EXPECT_TRUE(site_->messages.empty());
}

TEST_F(PageScripts, ClickHandlersBubbleAndCanCancelTheLink) {
  TestExternal& external = external_;
  site_->external = &external;
  Page("next.html", "<body>next</body>");
  ASSERT_EQ(Navigate(Page("clicks.html", R"html(<body style="margin: 0">
      <div id="outer" onclick="window.external.Record('outer')">
        <a id="link" href="next.html" style="display: block; height: 40px"
           onclick="window.external.Record('link'); return false;">go</a>
        <a id="plain" href="next.html" style="display: block; height: 40px">plain</a>
      </div><script>
      document.getElementById("link").addEventListener("click", function (e) { window.external.Record("listener"); });
    </script></body>)html")),
            S_OK);
  ASSERT_TRUE(WaitComplete());
  // Drops the events of the page load, so that an empty list after the click means the click
  // started no navigation.
  site_->events.clear();
  // With no body margin the links are stacked 40 high: y 10 falls in the first (0 to 40), y 50
  // further down in the second (40 to 80).
  engine_->ClickAt(20, 10);
  std::vector<std::string> order;
  for (const auto& call : external.calls) order.push_back(call.args.empty() ? "" : call.args[0]);
  // Returning false from the link's handler cancels the navigation but not the bubbling, so outer
  // still hears the click.
  EXPECT_EQ(order, (std::vector<std::string>{"s:listener", "s:link", "s:outer"}));
  EXPECT_TRUE(site_->events.empty());  // cancelled: no navigation

  engine_->ClickAt(20, 50);
  ASSERT_FALSE(site_->events.empty());
  EXPECT_EQ(site_->events[0].name, "BeforeNavigate2");
  EXPECT_EQ(site_->events[0].url, "file://" + folder_ + "/next.html");
  ASSERT_TRUE(WaitComplete());
  EXPECT_EQ(engine_->Url(), "file://" + folder_ + "/next.html");
}

TEST_F(PageScripts, AScriptThatRunsTooLongIsStopped) {
  platform::com::SetScriptTimeLimit(100);
  // The first loop tries to outlive the stop by catching it. The second has no handler, so an
  // error is recorded either way.
  const std::string url = Page("endless.html", R"html(<body><div id="out"></div><script>
    function later() { return "still here"; }
    try { for (;;) {} } catch (e) {}
    for (;;) {}
  </script><script>document.getElementById("out").innerHTML = "next script";</script></body>)html");
  ASSERT_EQ(Navigate(url), S_OK);
  const bool complete = WaitComplete();
  // The limit is reset before the result is asserted, since a failing ASSERT would leave it in
  // force for later tests.
  platform::com::SetScriptTimeLimit(0);
  ASSERT_TRUE(complete);
  ASSERT_FALSE(engine_->Record().script_errors.empty());
  EXPECT_NE(engine_->Record().script_errors[0].find("timeout"), std::string::npos) << engine_->Record().script_errors[0];
  // The page goes on: its next script ran, and the host may call it.
  EXPECT_EQ(engine_->ElementHtml("out"), "next script");
  EXPECT_TRUE(engine_->RunScript("if (later() !== 'still here') throw 'gone';"));
}

TEST_F(PageScripts, HostReplacingThePageFromAnExternalCallIsSafe) {
  site_->external = &external_;
  // The host navigates away while the page's script is still inside its Record call. When the call
  // returns, the script goes on to change an element and start a timer in a page that is being
  // replaced.
  external_.on_call = [this] {
    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = Bstr("about:blank");
    browser_->Navigate2(&url, nullptr, nullptr, nullptr, nullptr);
    VariantClear(&url);
  };
  ASSERT_EQ(Navigate(Page("replace.html", R"html(<body><div id="a"></div><script>
    window.external.Record("first");
    document.getElementById("a").innerHTML = "<p>still running</p>";
    setTimeout(function () { window.external.Record("timer"); }, 0);
  </script></body>)html")),
            S_OK);
  ASSERT_TRUE(WaitComplete());
  // Gives the zero-delay timer its chance to run; had it survived the navigation, a second call
  // would be recorded.
  engine_->Pump();
  EXPECT_EQ(engine_->Url(), "about:blank");
  EXPECT_EQ(engine_->ElementHtml("a"), "");
  ASSERT_EQ(external_.calls.size(), 1u);  // the old page's timer went with it
  external_.on_call = nullptr;
}

}  // namespace
}  // namespace com_test
