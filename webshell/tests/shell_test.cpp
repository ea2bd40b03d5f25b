/*
 * Drives a web shell through its interface and checks three things: the return codes, the events
 * the sink recorded, and what the engine behind the control logged. The fixture gives each test a
 * new window and shell, but the control exists only after Create, which most tests reach through
 * CreateShell(). Pages load while messages are pumped, so a test waits for completion before it
 * reads the document or goes on to the next page. Operations answer 0 for success and 1 for a
 * refusal; WaitReadyState returns its outcome separately, as 1 for complete, 2 for a time-out and
 * 3 for a lost host.
 */
#include "shell_fixture.h"

#include "held_server.h"
#include "shell.h"

#include <cstring>

namespace webshell_test {
namespace {

using Shell = ShellTest;

TEST_F(Shell, FactoryTakesOnlyItsInterfaceId) {
  EXPECT_EQ(shell_->GetVersion(), 0x10002u);
  EXPECT_STREQ(static_cast<TLN::WebShell*>(shell_)->Description(), "TLN::IWebShell Object.");
  // A marker that is never dereferenced: a refused call must leave the caller's pointer as it was,
  // not set it to null.
  TLN::IWebShell* untouched = reinterpret_cast<TLN::IWebShell*>(0x1234);
  const GUID other = IID_IWebBrowser2;
  EXPECT_EQ(CreateWebShellInstance(&other, &untouched), 1);
  EXPECT_EQ(untouched, reinterpret_cast<TLN::IWebShell*>(0x1234));
  EXPECT_EQ(CreateWebShellInstance(&TLN::IID_IWebShell, nullptr), 1);
  EXPECT_EQ(CreateWebShellInstance(nullptr, &untouched), 1);
  TLN::IWebShell* made = nullptr;
  ASSERT_EQ(CreateWebShellInstance(&TLN::IID_IWebShell, &made), 0);
  ASSERT_NE(made, nullptr);
  made->Release();
}

TEST_F(Shell, ControlOperationsBeforeCreateAreRefused) {
  EXPECT_EQ(shell_->GetHostWindow(), 0u);
  int result = 0;
  BOOL on = FALSE;
  IWebBrowser2* browser = nullptr;
  MSG key{host_, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  // The braces evaluate the calls from left to right and keep the codes, so one loop can check
  // that each of them was refused.
  const std::vector<HRESULT> results = {
      shell_->SetOption(1, TRUE), shell_->GetOption(1, &on), shell_->Navigate("about:blank"),
      shell_->WriteDocument("<p>x</p>"), shell_->WaitReadyState(&result, 0), shell_->AppendHtml("<p>x</p>"),
      shell_->ClearDocument(), shell_->Move(0, 0, 10, 10), shell_->TranslateAccelerator(&key),
      shell_->ScrollTo(0, 0), shell_->QueryBrowser(&browser), shell_->GoBack(), shell_->Refresh2(1), shell_->Stop()};
  for (HRESULT hr : results) EXPECT_EQ(hr, 1);
  EXPECT_EQ(browser, nullptr);
}

TEST_F(Shell, SecondCreateIsRefusedUntilDestroy) {
  // Neither of these refusals may keep a host: the Create with host_ below gets past the check for
  // an earlier one and fails on OLE instead.
  EXPECT_EQ(shell_->Create(0, &sink_), 1);
  EXPECT_EQ(shell_->Create(0x7FFFFF0u, &sink_), 1);  // not a window
  // A first Create that fails (no OLE on the thread) still keeps the host.
  OleUninitialize();
  EXPECT_EQ(shell_->Create(host_, &sink_), CO_E_NOTINITIALIZED);
  // Restores the initialisation taken away above, both for the next Create and to balance the
  // OleUninitialize in TearDown.
  ASSERT_EQ(OleInitialize(nullptr), S_OK);
  EXPECT_EQ(shell_->GetHostWindow(), host_);
  EXPECT_EQ(shell_->Create(host_, &sink_), 1);
  // The shell has a host but no control after the failed Create, so navigation is still refused.
  EXPECT_EQ(shell_->Navigate("about:blank"), 1);
  // Destroy succeeds without a control as well; it forgets the host, which is what lets the next
  // Create through.
  EXPECT_EQ(shell_->Destroy(), 0);
  EXPECT_EQ(shell_->GetHostWindow(), 0u);
  ASSERT_EQ(shell_->Create(host_, &sink_), 0);
  EXPECT_EQ(shell_->Create(host_, &sink_), 1);
  EXPECT_EQ(shell_->Navigate("about:blank"), 0);
  // After Destroy the control stays; a new Create replaces it.
  EXPECT_EQ(shell_->Destroy(), 0);
  EXPECT_EQ(shell_->Navigate("about:blank"), 0);
  sink_.events.clear();
  ASSERT_EQ(shell_->Create(host_, &sink_), 0);
  EXPECT_EQ(shell_->Navigate("about:blank"), 0);
  // The list was emptied before Create, so the first entry also shows that Create itself reported
  // nothing ahead of the navigation. front() needs an entry, so this relies on Navigate reporting
  // before it returns.
  EXPECT_EQ(sink_.Names().front(), "BeforeNavigate2");
}

TEST_F(Shell, EmptyAddressesGiveBlankOrRefusal) {
  CreateShell();
  // The cast gives both elements the type const char*; a bare nullptr beside "" would leave the
  // list without a common type.
  for (const char* url : {static_cast<const char*>(nullptr), ""}) {
    sink_.events.clear();
    EXPECT_EQ(shell_->Navigate(url), 0);
    const ShellEvent* before = sink_.Find("BeforeNavigate2");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->url, "about:blank");
  }
  // Unlike Navigate, these two do not turn a missing address into about:blank.
  EXPECT_EQ(shell_->Navigate2(nullptr, 0, nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(shell_->Navigate2("", 0, nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(shell_->NavigateEx(nullptr, 0, nullptr, nullptr, nullptr, 0), 1);
}

TEST_F(Shell, PostBytesAndHeadersReachBeforeNavigate) {
  CreateShell();
  const std::string url = Page("post.html", "<body>post</body>");
  // The length is given because the data holds a zero byte: six characters up to the second '=',
  // then \0, z and \xFF make 9. Code that treated it as text would stop after 6.
  const std::string post("a=1&b=\0z\xFF", 9);
  const char* headers = "Content-Type: application/x-www-form-urlencoded\r\n";
  // Both navigation calls carry the same arguments.
  for (bool variant_url : {true, false}) {
    SCOPED_TRACE(variant_url ? "Navigate2" : "NavigateEx");
    sink_.events.clear();
    const HRESULT hr = variant_url
                           ? shell_->Navigate2(url.c_str(), 0, nullptr, headers, post.data(), static_cast<int>(post.size()))
                           : shell_->NavigateEx(url.c_str(), 0, nullptr, headers, post.data(), static_cast<int>(post.size()));
    ASSERT_EQ(hr, 0);
    const ShellEvent* before = sink_.Find("BeforeNavigate2");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->url, url);
    EXPECT_EQ(before->post, post);
    EXPECT_EQ(before->headers, headers);
    // Lets this load finish, so that the next round starts from a settled page and an empty event
    // list.
    WaitComplete();
  }
  sink_.events.clear();
  ASSERT_EQ(shell_->Navigate2(url.c_str(), 0, nullptr, nullptr, nullptr, 0), 0);
  const ShellEvent* before = sink_.Find("BeforeNavigate2");
  ASSERT_NE(before, nullptr);
  // This covers the length too: a null pointer with a length other than 0 would have been recorded
  // as the sink's marker text.
  EXPECT_EQ(before->post, std::nullopt);
  const auto& record = engine_->Record().navigations;
  // Two navigations from the loop and the one without post data. The first entry is the Navigate2
  // of the loop.
  ASSERT_GE(record.size(), 3u);
  EXPECT_TRUE(record[0].has_post);
  EXPECT_EQ(record[0].post_data, post);
  EXPECT_FALSE(record.back().has_post);
}

// A delegate for the document host that takes every key.
class KeyTaker final : public IDocHostUIHandler {
 public:
  // The site asks a handler for IID_IDispatch and uses the pointer it gets as the interface of
  // that handler's kind. The answer must therefore be the IDocHostUIHandler pointer, although the
  // id names another interface.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *out = static_cast<IDocHostUIHandler*>(this);
      ++refs;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  // Never deletes: the object lives on the test's stack, and the count is there only to be
  // checked.
  ULONG Release() override { return --refs; }
  HRESULT ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_FALSE; }
  HRESULT GetHostInfo(DOCHOSTUIINFO*) override { return S_OK; }
  HRESULT ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                 IOleInPlaceUIWindow*) override {
    return S_OK;
  }
  HRESULT HideUI() override { return S_OK; }
  HRESULT UpdateUI() override { return S_OK; }
  HRESULT EnableModeless(BOOL) override { return S_OK; }
  HRESULT OnDocWindowActivate(BOOL) override { return S_OK; }
  HRESULT OnFrameWindowActivate(BOOL) override { return S_OK; }
  HRESULT ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  // S_OK tells the caller that the key was used up, so it comes back as the shell's own result.
  HRESULT TranslateAccelerator(LPMSG msg, const GUID*, DWORD) override {
    keys.push_back(msg->message);
    return S_OK;
  }
  HRESULT GetOptionKeyPath(LPOLESTR*, DWORD) override { return S_FALSE; }
  HRESULT GetDropTarget(IDropTarget*, IDropTarget**) override { return E_NOTIMPL; }
  HRESULT GetExternal(IDispatch** out) override {
    *out = nullptr;
    return S_OK;
  }
  HRESULT TranslateUrl(DWORD, LPWSTR, LPWSTR* out) override {
    *out = nullptr;
    ++urls;
    return S_FALSE;
  }
  HRESULT FilterDataObject(IDataObject*, IDataObject** out) override {
    *out = nullptr;
    return S_FALSE;
  }
  std::vector<UINT> keys;
  int urls = 0;
  // Starts at 1 for the test's own hold, so a return to 1 shows that the shell has given back
  // every reference it took.
  ULONG refs = 1;
};

TEST_F(Shell, AcceleratorsAreKeyMessagesOfferedToTheControl) {
  CreateShell();
  MSG mouse{host_, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
  MSG key{host_, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_EQ(shell_->TranslateAccelerator(nullptr), 1);
  EXPECT_EQ(shell_->TranslateAccelerator(&mouse), 1);
  // S_FALSE has the value 1 as well, so by number this answer equals the two refusals above.
  EXPECT_EQ(shell_->TranslateAccelerator(&key), S_FALSE);  // the control did not use it
  KeyTaker taker;
  ASSERT_EQ(shell_->SetHandler(TLN::kHandlerUiHandler, &taker), 0);
  EXPECT_EQ(shell_->TranslateAccelerator(&key), S_OK);
  EXPECT_EQ(taker.keys, std::vector<UINT>{WM_KEYDOWN});
  // Must come before the test ends: taker is destroyed with this scope, while the shell lives on
  // until TearDown.
  ASSERT_EQ(shell_->SetHandler(TLN::kHandlerUiHandler, nullptr), 0);
  EXPECT_EQ(taker.refs, 1u);
}

TEST_F(Shell, ScrollingAndTheScrollSize) {
  CreateShell();
  // Without the margin the scroll size is exactly that of the div, and 1200 by 900 is larger than
  // the 400 by 300 host, so both directions can scroll.
  ASSERT_EQ(shell_->Navigate(Page("wide.html",
                                  "<html><body style=\"margin:0\"><div style=\"width:1200px;height:900px\">wide"
                                  "</div></body></html>")
                                 .c_str()),
            0);
  WaitComplete();
  // The positions start at -1 so that the expected 0 must have been written by the call.
  int left = -1, top = -1, width = 0, height = 0;
  ASSERT_EQ(shell_->GetScrollInfo(&left, &top, &width, &height), 0);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(width, 1200);
  EXPECT_EQ(height, 900);
  ASSERT_EQ(shell_->ScrollTo(50, 60), 0);
  // Each output may be null by itself; the ones given are still filled.
  ASSERT_EQ(shell_->GetScrollInfo(&left, &top, nullptr, nullptr), 0);
  EXPECT_EQ(left, 50);
  EXPECT_EQ(top, 60);
  // -1 scrolls to the end across, as far as the control goes; 0 to the top.
  ASSERT_EQ(shell_->ScrollTo(-1, 0), 0);
  int end_left = 0;
  ASSERT_EQ(shell_->GetScrollInfo(&end_left, &top, nullptr, nullptr), 0);
  EXPECT_EQ(top, 0);
  // The page is 1200 wide and part of that is always in view, so a left edge of 1200 is out of
  // reach and the control stops at its furthest position. -1 must have led to the same place.
  ASSERT_EQ(shell_->ScrollTo(width, 0), 0);
  ASSERT_EQ(shell_->GetScrollInfo(&left, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(end_left, left);
  // 50 was the position before the -1, so this rules out a call that left the page where it stood.
  EXPECT_GT(end_left, 50);
}

TEST_F(Shell, WaitReadyStateTellsCompleteTimeOutAndLostHost) {
  CreateShell();
  // Holds its answer, so the page cannot complete before Release() and the time-outs below do not
  // depend on speed.
  HeldServer server("<body>late</body>");
  ASSERT_EQ(shell_->Navigate(server.Url("/slow").c_str()), 0);
  int result = 0;
  // A time-out is a successful call: the return value stays 0 and only result tells that the page
  // is not ready.
  EXPECT_EQ(shell_->WaitReadyState(&result, 0), 0);
  EXPECT_EQ(result, 2);
  result = 0;
  EXPECT_EQ(shell_->WaitReadyState(&result, 30), 0);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(shell_->WaitReadyState(nullptr, 0), 1);
  server.Release();
  result = 0;
  EXPECT_EQ(shell_->WaitReadyState(&result, 5000), 0);
  EXPECT_EQ(result, 1);

  // A second server is needed because the first one, once released, answers every later request at
  // once.
  HeldServer held("<body>never</body>");
  ASSERT_EQ(shell_->Navigate(held.Url("/held").c_str()), 0);
  // Posted, not sent, so the window is destroyed by the message loop inside WaitReadyState, in the
  // middle of the wait. The 5000 ms are only an upper limit; the lost host ends the wait with 3.
  PostMessageA(host_, kDestroyHost, 0, 0);
  result = 0;
  EXPECT_EQ(shell_->WaitReadyState(&result, 5000), 0);
  EXPECT_EQ(result, 3);
  EXPECT_FALSE(IsWindow(host_));
  // The load is still held, so it is ended here before the server behind it is destroyed.
  shell_->Stop();
}

struct OptionCase {
  int option;
  const char* property;
};

TEST_F(Shell, OptionsAreTheBrowserProperties) {
  CreateShell();
  // Options run from 0 to 7; 8 and -1 are the nearest values outside.
  EXPECT_EQ(shell_->SetOption(8, TRUE), 1);
  EXPECT_EQ(shell_->SetOption(-1, TRUE), 1);
  // 7 is neither TRUE nor FALSE, so finding it unchanged shows that a refused GetOption writes
  // nothing.
  BOOL on = 7;
  EXPECT_EQ(shell_->GetOption(-1, &on), 1);
  EXPECT_EQ(shell_->GetOption(8, &on), 1);
  EXPECT_EQ(on, 7);
  const OptionCase cases[] = {{0, "Offline"},   {1, "Silent"},     {2, "MenuBar"},    {3, "ToolBar"},
                              {4, "StatusBar"}, {5, "AddressBar"}, {6, "FullScreen"}, {7, "Resizable"}};
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.property);
    on = 0;
    ASSERT_EQ(shell_->SetOption(c.option, TRUE), 0);
    ASSERT_EQ(shell_->GetOption(c.option, &on), 0);
    // Exactly 1, although most of the properties hold VARIANT_TRUE, which is -1: the shell turns
    // the value into a BOOL.
    EXPECT_EQ(on, 1);
    const auto& options = engine_->Record().options;
    ASSERT_FALSE(options.empty());
    EXPECT_EQ(options.back().first, c.property);
    // Only checked against zero, because the value that stands for on differs between the
    // properties.
    EXPECT_NE(options.back().second, 0);
    ASSERT_EQ(shell_->SetOption(c.option, FALSE), 0);
    ASSERT_EQ(shell_->GetOption(c.option, &on), 0);
    EXPECT_EQ(on, 0);
  }
  // The ToolBar property takes 1, the others VARIANT_TRUE.
  ASSERT_EQ(shell_->SetOption(3, TRUE), 0);
  EXPECT_EQ(engine_->Record().options.back().second, 1);
  ASSERT_EQ(shell_->SetOption(1, TRUE), 0);
  EXPECT_EQ(engine_->Record().options.back().second, VARIANT_TRUE);
}

TEST_F(Shell, DocumentWritingAppendingAndClearing) {
  CreateShell();
  ASSERT_EQ(shell_->Navigate(Page("first.html", "<html><head><title>First</title></head><body id=\"b\">"
                                                "<p>old</p></body></html>")
                                 .c_str()),
            0);
  WaitComplete();
  EXPECT_EQ(shell_->AppendHtml(""), 1);
  EXPECT_EQ(shell_->AppendHtml(nullptr), 1);
  // The element goes in at the end of the body and what was there stays, unlike WriteDocument
  // below, which replaces the whole page.
  ASSERT_EQ(shell_->AppendHtml("<p id=\"tail\">tail</p>"), 0);
  EXPECT_EQ(engine_->ElementHtml("b"), "<p>old</p><p id=\"tail\">tail</p>");

  sink_.events.clear();
  ASSERT_EQ(shell_->WriteDocument("<html><head><title>写入的页</title></head><body id=\"b\">new</body></html>"), 0);
  EXPECT_EQ(engine_->ElementHtml("b"), "new");
  // The engine gives an empty text for an element that is not in the page, so this shows that the
  // old content is gone.
  EXPECT_EQ(engine_->ElementHtml("tail"), "");
  // Looked up without a wait: the title event must have arrived by the time WriteDocument
  // returned.
  const ShellEvent* title = sink_.Find("TitleChange");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->url, "写入的页");  // GBK, as every literal here

  ASSERT_EQ(shell_->ClearDocument(), 0);
  EXPECT_EQ(engine_->ElementHtml("b"), "");
  EXPECT_EQ(shell_->CloseDocument(), 0);
}

TEST_F(Shell, PlacementAndHistoryGoToTheControl) {
  CreateShell();
  ASSERT_EQ(shell_->Move(10, 20, 300, 200), 0);
  const auto& moves = engine_->Record().moves;
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().left, 10);
  EXPECT_EQ(moves.back().top, 20);
  // Move takes a size but the record holds edges: 10 + 300 = 310, and below it 20 + 200 = 220.
  EXPECT_EQ(moves.back().right, 310);
  EXPECT_EQ(moves.back().bottom, 220);

  // Two pages, so that GoBack and then GoForward each have an entry to go to.
  const std::string a = Page("a.html", "<body>a</body>"), b = Page("b.html", "<body>b</body>");
  ASSERT_EQ(shell_->Navigate(a.c_str()), 0);
  WaitComplete();
  ASSERT_EQ(shell_->Navigate(b.c_str()), 0);
  WaitComplete();
  EXPECT_EQ(shell_->GoBack(), 0);
  WaitComplete();
  EXPECT_EQ(engine_->Url(), a);
  EXPECT_EQ(shell_->GoForward(), 0);
  WaitComplete();
  EXPECT_EQ(engine_->Url(), b);
  // The level must reach the control unchanged; it shows up as Refresh2(3) in the history below,
  // apart from the plain Refresh.
  EXPECT_EQ(shell_->Refresh2(3), 0);
  WaitComplete();
  EXPECT_EQ(shell_->Refresh(), 0);
  WaitComplete();
  EXPECT_EQ(shell_->Stop(), 0);
  EXPECT_EQ(shell_->GoHome(), 0);
  EXPECT_EQ(engine_->Url(), "about:blank");
  // The whole list is compared, so an extra, missing or reordered call fails. Navigate is not part
  // of this record.
  const std::vector<std::string> expected = {"GoBack", "GoForward", "Refresh2(3)", "Refresh", "Stop", "GoHome"};
  EXPECT_EQ(engine_->Record().history, expected);
}

}  // namespace
}  // namespace webshell_test
