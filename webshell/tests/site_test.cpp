#include "shell_fixture.h"

#include "web_shell_site.h"

#include "platform/user/modal.h"

#include <cstring>

namespace webshell_test {
namespace {

using Site = ShellTest;

struct AppLinkCase {
  const char* link;
  WPARAM number;
};

TEST_F(Site, AppLinksBlankThePageAndPostTheirNumber) {
  CreateShell();
  const std::string page = Page("links.html", "<body>links</body>");
  const AppLinkCase cases[] = {{"APP:3", 3}, {"app:3", 3}, {"aPp:12", 12}, {"app:", 0},
                               {"app:x", 0}, {"app: 7x", 7}, {"app:\t42", 42}};
  for (const AppLinkCase& c : cases) {
    SCOPED_TRACE(c.link);
    ASSERT_EQ(shell_->Navigate(page.c_str()), 0);
    WaitComplete();
    HostMessages().clear();
    engine_->ClickLink(c.link);
    WaitComplete();
    PumpFor(5);
    EXPECT_EQ(engine_->Url(), "about:blank");
    ASSERT_EQ(HostMessages().size(), 1u);
    EXPECT_EQ(HostMessages()[0].wParam, c.number);
    EXPECT_EQ(HostMessages()[0].lParam, 0);
  }
  // A script of the page navigating by itself takes the same way.
  ASSERT_EQ(shell_->Navigate(page.c_str()), 0);
  WaitComplete();
  HostMessages().clear();
  engine_->PageNavigate("App:5", "");
  PumpFor(5);
  ASSERT_EQ(HostMessages().size(), 1u);
  EXPECT_EQ(HostMessages()[0].wParam, 5u);
}

TEST_F(Site, OnlyTheTopLevelDocumentPostsAppNumbers) {
  CreateShell();
  Page("inner.html", "<body>inner</body>");
  ASSERT_EQ(shell_->Navigate(Page("outer.html", "<body><iframe name=\"side\" src=\"inner.html\"></iframe></body>")
                                 .c_str()),
            0);
  WaitComplete();
  // The frame's own loading reached the sink only as the top level's events.
  for (const ShellEvent& e : sink_.events) {
    if (e.name == "BeforeNavigate2" || e.name == "NavigateComplete2" || e.name == "DocumentComplete") {
      EXPECT_EQ(e.url->find("inner.html"), std::string::npos) << e.name;
    }
  }
  sink_.events.clear();
  HostMessages().clear();
  engine_->PageNavigate("app:5", "side");
  PumpFor(5);
  EXPECT_TRUE(HostMessages().empty());
  EXPECT_EQ(sink_.Find("BeforeNavigate2"), nullptr);
  // The next top-level "app:" link still posts its own number.
  engine_->PageNavigate("app:6", "");
  PumpFor(5);
  ASSERT_EQ(HostMessages().size(), 1u);
  EXPECT_EQ(HostMessages()[0].wParam, 6u);
}

TEST_F(Site, NewWindowFromAFrameReachesTheSink) {
  CreateShell();
  ASSERT_EQ(shell_->Navigate(Page("opener.html", "<body>opener</body>").c_str()), 0);
  WaitComplete();
  sink_.events.clear();
  engine_->ClickLink("other.html", "_blank");
  const ShellEvent* opened = sink_.Find("NewWindow2");
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->number, 1);  // the browser slot was passed on
  EXPECT_FALSE(opened->cancel_in);
}

TEST_F(Site, ShortAndOtherUrlsAreLeftAsTheyAre) {
  TLN::WebShellSite site(nullptr);
  for (const char16_t* url : {u"app", u"ap:", u"", u"http://app:3/", u"apps:3", u"about:blank"}) {
    LPWSTR out = reinterpret_cast<LPWSTR>(1);
    std::u16string copy(url);
    EXPECT_EQ(site.TranslateUrl(0, copy.data(), &out), S_FALSE);
    EXPECT_EQ(out, nullptr);
  }
  LPWSTR out = nullptr;
  std::u16string app(u"app:9");
  ASSERT_EQ(site.TranslateUrl(0, app.data(), &out), S_OK);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::u16string(out), u"about:blank");
  CoTaskMemFree(out);
}

TEST_F(Site, ContextMenuBelongsToTheSinkOrNobody) {
  // Without a sink and without a delegate, the page shows no menu.
  ASSERT_EQ(shell_->Create(host_, nullptr), 0);
  IWebBrowser2* browser = nullptr;
  ASSERT_EQ(shell_->QueryBrowser(&browser), 0);
  engine_ = platform::com::EngineOf(browser);
  browser->Release();
  ASSERT_EQ(shell_->Navigate(Page("menu.html", "<body>menu</body>").c_str()), 0);
  WaitComplete();
  const HWND view = GetWindow(host_, GW_CHILD);
  ASSERT_NE(view, 0u);
  SendMessageA(view, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(engine_->Record().own_context_menus, 0);

  // A sink answering 1 gets the control's own menu; 0 none.
  shell_->Destroy();
  ASSERT_EQ(shell_->Create(host_, &sink_), 0);
  ASSERT_EQ(shell_->QueryBrowser(&browser), 0);
  engine_ = platform::com::EngineOf(browser);
  browser->Release();
  ASSERT_EQ(shell_->Navigate(Page("menu.html", "<body>menu</body>").c_str()), 0);
  WaitComplete();
  const HWND view2 = GetWindow(host_, GW_CHILD);
  sink_.context_menu_answer = 0;
  SendMessageA(view2, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(engine_->Record().own_context_menus, 0);
  sink_.context_menu_answer = 1;
  SendMessageA(view2, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(engine_->Record().own_context_menus, 1);
  EXPECT_EQ(sink_.context_menus, 2);
}

// window.external of the tests: one method "Note" that keeps its text.
class Notes final : public IDispatch {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *out = static_cast<IDispatch*>(this);
      ++refs;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    const bool known = count == 1 && std::u16string(names[0]) == u"Note";
    ids[0] = known ? 1 : DISPID_UNKNOWN;
    return known ? S_OK : DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    std::string text;
    if (params->cArgs == 1 && params->rgvarg[0].vt == VT_BSTR)
      for (const char16_t* c = params->rgvarg[0].bstrVal; *c; ++c) text += static_cast<char>(*c);
    notes.push_back(text);
    return S_OK;
  }
  std::vector<std::string> notes;
  ULONG refs = 1;
};

// Answers IDispatch with nothing at all.
class Refuser final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return answer;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT answer = E_NOINTERFACE;
};

// Answers IDocHostShowUI for the site: a page's message box counts as shown.
class MessageTaker final : public IDocHostShowUI {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDocHostShowUI)) {
      *out = static_cast<IDocHostShowUI*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT ShowMessage(HWND, LPOLESTR, LPOLESTR, DWORD, LPOLESTR, DWORD, LRESULT*) override {
    ++messages;
    return S_OK;
  }
  HRESULT ShowHelp(HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch*) override { return E_NOTIMPL; }
  ULONG refs = 1;
  int messages = 0;
};

TEST_F(Site, SiteServicesAnswerWhatTheSiteDoesNot) {
  MessageTaker taker;
  ASSERT_EQ(shell_->SetSiteServices(&taker), 0);
  CreateShell();
  platform::user::ClearModalLog();
  ASSERT_EQ(shell_->Navigate(Page("message.html", "<body>message</body>").c_str()), 0);
  WaitComplete();
  EXPECT_TRUE(engine_->RunScript("alert('x');"));
  EXPECT_EQ(taker.messages, 1);
  EXPECT_TRUE(platform::user::ModalLog().empty());
  shell_->Destroy();
  shell_->Release();  // the control kept since Create goes with the shell
  shell_ = nullptr;
  EXPECT_EQ(taker.refs, 1u);
}

TEST_F(Site, HandlersInstallAndClearWindowExternal) {
  CreateShell();
  Notes notes;
  EXPECT_EQ(shell_->SetHandler(5, &notes), E_INVALIDARG);
  EXPECT_EQ(shell_->SetHandler(-1, nullptr), E_INVALIDARG);
  ASSERT_EQ(shell_->SetHandler(TLN::kHandlerExternal, &notes), 0);
  EXPECT_EQ(notes.refs, 2u);
  // A failing object keeps the handler there was.
  Refuser refuser;
  EXPECT_EQ(shell_->SetHandler(TLN::kHandlerExternal, &refuser), E_NOINTERFACE);
  refuser.answer = S_OK;  // success with nothing
  EXPECT_EQ(shell_->SetHandler(TLN::kHandlerExternal, &refuser), E_NOINTERFACE);

  const std::string page = Page("external.html", "<body>external</body>");
  ASSERT_EQ(shell_->Navigate(page.c_str()), 0);
  WaitComplete();
  EXPECT_TRUE(engine_->RunScript("window.external.Note('hello');"));
  EXPECT_EQ(notes.notes, std::vector<std::string>{"hello"});

  ASSERT_EQ(shell_->SetHandler(TLN::kHandlerExternal, nullptr), 0);
  ASSERT_EQ(shell_->Navigate(page.c_str()), 0);
  WaitComplete();
  EXPECT_TRUE(engine_->RunScript("if (window.external != null) throw new Error('still there');"));
  // Destroy lets go of every handler.
  ASSERT_EQ(shell_->SetHandler(TLN::kHandlerExternal, &notes), 0);
  const ULONG held = notes.refs;
  shell_->Destroy();
  EXPECT_EQ(notes.refs, held - 1);
}

TEST_F(Site, ASinkThatCancelsStopsTheNavigation) {
  CreateShell();
  const std::string first = Page("first.html", "<body>first</body>");
  ASSERT_EQ(shell_->Navigate(first.c_str()), 0);
  WaitComplete();
  sink_.cancel_before = [](const std::string& url) { return url.find("second") != std::string::npos; };
  sink_.events.clear();
  ASSERT_EQ(shell_->Navigate(Page("second.html", "<body>second</body>").c_str()), 0);
  PumpFor(30);
  EXPECT_EQ(sink_.Names(), std::vector<std::string>{"BeforeNavigate2"});
  EXPECT_EQ(engine_->Url(), first);
}

TEST_F(Site, ChineseTitlesArriveAsGbk) {
  CreateShell();
  ASSERT_EQ(shell_->Navigate(Page("title.html", Utf8(u8"<html><head><meta charset=\"utf-8\"><title>游戏大厅</title>"
                                                     u8"</head><body>大厅</body></html>"))
                                 .c_str()),
            0);
  WaitComplete();
  const ShellEvent* title = sink_.Find("TitleChange");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->url, "游戏大厅");
  ASSERT_EQ(title->url->size(), 8u);  // four double-byte characters
}

TEST_F(Site, NavigationEventsReachTheSinkInOrder) {
  CreateShell();
  const std::string url = Page("order.html", "<html><head><title>Order</title></head><body>x</body></html>");
  ASSERT_EQ(shell_->Navigate(url.c_str()), 0);
  WaitComplete();
  const std::vector<std::string> expected = {"BeforeNavigate2",    "DownloadBegin",      "NavigateComplete2",
                                             "TitleChange",        "ProgressChange",     "DownloadComplete",
                                             "CommandStateChange", "CommandStateChange", "DocumentComplete"};
  EXPECT_EQ(sink_.Names(), expected);
  EXPECT_EQ(sink_.events.back().url, url);
}

TEST_F(Site, EventDispatchRefusesWhatItCannotRead) {
  TLN::WebShellSite site(nullptr);
  ASSERT_EQ(site.Create(host_, &sink_), S_OK);
  EXPECT_EQ(site.Invoke(DISPID_TITLECHANGE, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
            E_INVALIDARG);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_EQ(site.Invoke(9999, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), E_NOTIMPL);
  // Known events with missing arguments are dropped, not read past the end.
  for (DISPID id : {DISPID_BEFORENAVIGATE2, DISPID_NAVIGATEERROR, DISPID_NEWWINDOW2, DISPID_TITLECHANGE,
                    DISPID_PROGRESSCHANGE})
    EXPECT_EQ(site.Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), S_OK);
  // Without a frame argument nothing counts as the top level; without a
  // text there is no title.
  EXPECT_EQ(sink_.Names(), (std::vector<std::string>{"NewWindow2", "ProgressChange"}));
  EXPECT_EQ(sink_.events[0].number, 0);  // no browser slot
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(site.QueryInterface(IID_IWebBrowser2, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  const IID answered[] = {IID_IUnknown,         IID_IDispatch,     DIID_DWebBrowserEvents2, IID_IOleClientSite,
                          IID_IOleInPlaceSite,  IID_IOleInPlaceFrame, IID_IOleInPlaceUIWindow, IID_IDocHostUIHandler};
  for (const IID& iid : answered) {
    ASSERT_EQ(site.QueryInterface(iid, &out), S_OK);
    static_cast<IUnknown*>(out)->Release();
  }
}

}  // namespace
}  // namespace webshell_test

namespace webshell_test {
namespace {

// A frame delegate that names another window.
class FrameNamer final : public IOleInPlaceFrame {
 public:
  explicit FrameNamer(HWND window) : window_(window) {}
  HRESULT QueryInterface(REFIID iid, void** out) override {
    *out = IsEqualIID(iid, IID_IDispatch) ? static_cast<IOleInPlaceFrame*>(this) : nullptr;
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetWindow(HWND* hwnd) override {
    seen = *hwnd;
    *hwnd = window_;
    return S_OK;
  }
  HRESULT ContextSensitiveHelp(BOOL) override { return S_OK; }
  HRESULT GetBorder(LPRECT) override { return S_OK; }
  HRESULT RequestBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
  HRESULT SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT RemoveMenus(HMENU) override { return S_OK; }
  HRESULT SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT EnableModeless(BOOL) override {
    ++modeless;
    return E_ABORT;
  }
  HRESULT TranslateAccelerator(LPMSG, WORD) override { return S_OK; }
  HWND seen = 0;
  int modeless = 0;
  ULONG refs = 1;

 private:
  HWND window_;
};

TEST_F(Site, HostFlagsAndWindowsAsTheControlSeesThem) {
  CreateShell();
  ASSERT_EQ(shell_->SetHostFlags(28), 0);
  DWORD flags = 0;
  ASSERT_EQ(shell_->GetHostFlags(&flags), 0);
  EXPECT_EQ(flags, 28u);
  ASSERT_EQ(shell_->Navigate("about:blank"), 0);
  ASSERT_FALSE(engine_->Record().host_flags.empty());
  EXPECT_EQ(engine_->Record().host_flags.back(), 28u);

  TLN::WebShellSite site(nullptr);
  ASSERT_EQ(site.Create(host_, nullptr), S_OK);
  IOleInPlaceFrame* frame = nullptr;
  IOleInPlaceUIWindow* document = reinterpret_cast<IOleInPlaceUIWindow*>(1);
  RECT position{}, clip{};
  OLEINPLACEFRAMEINFO info{};
  ASSERT_EQ(site.GetWindowContext(&frame, &document, &position, &clip, &info), S_OK);
  EXPECT_EQ(frame, static_cast<IOleInPlaceFrame*>(&site));
  frame->Release();
  EXPECT_EQ(document, nullptr);
  EXPECT_EQ(position.right, 400);
  EXPECT_EQ(clip.bottom, 300);
  EXPECT_EQ(info.hwndFrame, host_);
  EXPECT_FALSE(info.fMDIApp);
  HWND window = 0;
  ASSERT_EQ(site.GetWindow(&window), S_OK);
  EXPECT_EQ(window, host_);
  // The frame delegate sees the host window first and may name another;
  // it also answers the document host's EnableModeless.
  FrameNamer namer(0x1234);
  ASSERT_EQ(site.SetHandler(TLN::kHandlerFrame, &namer), S_OK);
  ASSERT_EQ(site.GetWindow(&window), S_OK);
  EXPECT_EQ(namer.seen, host_);
  EXPECT_EQ(window, 0x1234u);
  EXPECT_EQ(static_cast<IDocHostUIHandler&>(site).EnableModeless(TRUE), E_ABORT);
  EXPECT_EQ(namer.modeless, 1);
  site.Destroy();
  EXPECT_EQ(namer.refs, 1u);
}

}  // namespace
}  // namespace webshell_test
