#include "frame/client_browser/web_implement.h"

#include "frame/browser/web_implement.h"
#include "platform/com/com_ref.h"
#include "platform/kernel/interlocked.h"
#include "webshell/event_arguments.h"
#include "webshell/text.h"

#include <new>
#include <string>

namespace frame::client_browser {
namespace {

using platform::com::ComRef;

constexpr DISPID kDownloadComplete = 104;
constexpr DISPID kDownloadBegin = 106;
constexpr DISPID kProgressChange = 108;
constexpr DISPID kBeforeNavigate2 = 250;
constexpr DISPID kNavigateComplete2 = 252;
constexpr DISPID kDocumentComplete = 259;

// A GBK text of the browser, freed after the sink's call.
class BrowserText {
 public:
  explicit BrowserText(const VARIANT& v) : has_(TLN::ArgumentText(v, &text_)) {}
  const char* get() const { return TLN::TextOrNull(has_, text_); }

 private:
  std::string text_;
  bool has_;
};

// Runs `call` on the browser's property by the option's number.
template <class Call>
HRESULT OnOption(IWebBrowser2* b, int which, Call call) {
  switch (which) {
    case 0: return call(&IWebBrowser2::put_Offline, &IWebBrowser2::get_Offline);
    case 1: return call(&IWebBrowser2::put_Silent, &IWebBrowser2::get_Silent);
    case 2: return call(&IWebBrowser2::put_MenuBar, &IWebBrowser2::get_MenuBar);
    case 4: return call(&IWebBrowser2::put_StatusBar, &IWebBrowser2::get_StatusBar);
    case 5: return call(&IWebBrowser2::put_AddressBar, &IWebBrowser2::get_AddressBar);
    case 6: return call(&IWebBrowser2::put_FullScreen, &IWebBrowser2::get_FullScreen);
    case 7: return call(&IWebBrowser2::put_Resizable, &IWebBrowser2::get_Resizable);
    default: (void)b; return E_INVALIDARG;
  }
}

}  // namespace

// ---- the site ----------------------------------------------------------------------------

HRESULT WEBImplementSite::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IDispatch) || IsEqualGUID(iid, DIID_DWebBrowserEvents2))
    *out = static_cast<IDispatch*>(this);
  else if (IsEqualGUID(iid, IID_IOleClientSite))
    *out = static_cast<IOleClientSite*>(this);
  else if (IsEqualGUID(iid, IID_IOleInPlaceSite))
    *out = static_cast<IOleInPlaceSite*>(this);
  else if (IsEqualGUID(iid, IID_IOleInPlaceFrame) || IsEqualGUID(iid, IID_IOleInPlaceUIWindow))
    *out = static_cast<IOleInPlaceFrame*>(this);
  else if (IsEqualGUID(iid, IID_IDocHostUIHandler))
    *out = static_cast<IDocHostUIHandler*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

// The site lives and dies with its host: the count frees nothing.
ULONG WEBImplementSite::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
ULONG WEBImplementSite::Release() { return static_cast<ULONG>(InterlockedDecrement(&refs_)); }

HRESULT WEBImplementSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT WEBImplementSite::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  return E_NOINTERFACE;
}

HRESULT WEBImplementSite::GetWindow(HWND* window) {
  if (window) *window = host_;
  return S_OK;
}

HRESULT WEBImplementSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                           LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
  if (frame) {
    *frame = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
  }
  if (document) *document = nullptr;
  RECT client{0, 0, 0, 0};
  GetClientRect(host_, &client);
  if (position) *position = client;
  if (clip) *clip = client;
  if (info) {
    info->cb = 20;
    info->fMDIApp = FALSE;
    info->hwndFrame = host_;
    info->haccel = 0;
    info->cAccelEntries = 0;
  }
  return S_OK;
}

HRESULT WEBImplementSite::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  PostMessageA(host_, WM_CONTEXTMENU, static_cast<WPARAM>(cursor.x), static_cast<LPARAM>(cursor.y));
  return S_OK;
}

HRESULT WEBImplementSite::GetHostInfo(DOCHOSTUIINFO* info) {
  if (!info) return E_POINTER;
  info->cbSize = 20;
  info->dwFlags = host_flags_;
  info->dwDoubleClick = 0;
  return S_OK;
}

HRESULT WEBImplementSite::GetExternal(IDispatch** external) {
  if (external) *external = nullptr;
  return S_FALSE;
}

HRESULT WEBImplementSite::FilterDataObject(IDataObject*, IDataObject** replacement) {
  if (replacement) *replacement = nullptr;
  return S_FALSE;
}

HRESULT WEBImplementSite::TranslateUrl(DWORD, LPWSTR url, LPWSTR* translated) {
  if (!translated) return E_POINTER;
  *translated = nullptr;
  uint32_t number = 0;
  if (!TLN::ReadAppLink(url, &number)) return S_FALSE;
  *translated = TLN::AllocateBlankAddress();
  if (!*translated) return S_FALSE;
  PostMessageA(host_, WM_APP, number, 0);
  return S_OK;
}

HRESULT WEBImplementSite::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  if (!params) return E_INVALIDARG;
  auto arg = [params](UINT i) -> const VARIANT& { return TLN::Argument(params, i); };
  switch (id) {
    case kDownloadComplete:
      if (sink_) sink_->DownloadComplete();
      return S_OK;
    case kDownloadBegin:
      if (sink_) sink_->DownloadBegin();
      return S_OK;
    case kProgressChange:
      if (sink_) sink_->ProgressChange(TLN::ArgumentLong(arg(0)), TLN::ArgumentLong(arg(1)));
      return S_OK;
    case kBeforeNavigate2: {
      if (!sink_ || !TLN::IsTopLevelBrowser(arg(0), browser_dispatch_)) return S_OK;
      const BrowserText url(arg(1)), frame(arg(3)), headers(arg(5));
      std::string post;
      const bool has_post = TLN::PostBytes(arg(4), &post) && !post.empty();
      TLN::CancelFlag cancel(arg(6));
      int flag = 0;
      sink_->BeforeNavigate(url.get(), 0, frame.get(), has_post ? post.data() : nullptr,
                            has_post ? static_cast<uint32_t>(post.size()) : 0, headers.get(), &flag);
      *cancel.get() = flag != 0 ? TRUE : FALSE;
      cancel.WriteBack();
      return S_OK;
    }
    case kNavigateComplete2:
    case kDocumentComplete: {
      if (!sink_ || !TLN::IsTopLevelBrowser(arg(0), browser_dispatch_)) return S_OK;
      const BrowserText url(arg(1));
      if (url.get()) sink_->NavigateComplete(url.get());
      return S_OK;
    }
    default:
      return E_NOTIMPL;
  }
}

// ---- the host ----------------------------------------------------------------------------

WEBImplement::WEBImplement() = default;
WEBImplement::~WEBImplement() = default;

WEBImplement* NewWebImplement() { return new (std::nothrow) WEBImplement; }

void WEBImplement::Release() {
  Destroy();
  delete this;
}

int WEBImplement::Create(HWND host, WEBImplementEvents* sink) {
  if (!host || !IsWindow(host) || site_.host_) return 0;
  ComRef<IWebBrowser2> browser;
  if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                              IID_IWebBrowser2, browser.Receive())) ||
      !browser)
    return 0;
  ComRef<IOleObject> ole = browser.Query<IOleObject>(IID_IOleObject);
  if (!ole) return 0;
  site_.host_ = host;
  site_.ole_ = ole.get();
  site_.ole_->AddRef();
  bool ok = SUCCEEDED(ole->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&site_.browser_dispatch_))) &&
            SUCCEEDED(ole->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&site_.in_place_)));
  RECT client{0, 0, 0, 0};
  if (ok) {
    auto* client_site = static_cast<IOleClientSite*>(&site_);
    GetClientRect(host, &client);
    ok = SUCCEEDED(ole->SetClientSite(client_site)) &&
         SUCCEEDED(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, client_site, 0, host, &client));
  }
  if (ok) {
    ok = SUCCEEDED(browser->put_Left(0)) && SUCCEEDED(browser->put_Top(0)) &&
         SUCCEEDED(browser->put_Width(client.right)) && SUCCEEDED(browser->put_Height(client.bottom));
  }
  if (ok) {
    ComRef<IConnectionPointContainer> container =
        browser.Query<IConnectionPointContainer>(IID_IConnectionPointContainer);
    ComRef<IConnectionPoint> point;
    DWORD cookie = 0;
    ok = container && SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2,
                                                               reinterpret_cast<IConnectionPoint**>(point.Receive()))) &&
         point && SUCCEEDED(point->Advise(static_cast<IDispatch*>(&site_), &cookie));
  }
  if (!ok) {
    Destroy();
    return 0;
  }
  site_.sink_ = sink;
  return 1;
}

int WEBImplement::Destroy() {
  site_.sink_ = nullptr;
  if (site_.in_place_) site_.in_place_->Release();
  site_.in_place_ = nullptr;
  if (site_.ole_) {
    site_.ole_->Close(OLECLOSE_NOSAVE);
    site_.ole_->Release();
  }
  site_.ole_ = nullptr;
  if (site_.browser_dispatch_) site_.browser_dispatch_->Release();
  site_.browser_dispatch_ = nullptr;
  site_.host_ = 0;
  return 1;
}

IWebBrowser2* WEBImplement::Browser() {
  IWebBrowser2* browser = nullptr;
  if (!site_.ole_ || FAILED(site_.ole_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser))))
    return nullptr;
  return browser;
}

IHTMLDocument2* WEBImplement::Document() {
  ComRef<IWebBrowser2> browser(Browser());
  if (!browser) return nullptr;
  ComRef<IDispatch> dispatch;
  if (FAILED(browser->get_Document(reinterpret_cast<IDispatch**>(dispatch.Receive()))) || !dispatch) return nullptr;
  IHTMLDocument2* document = nullptr;
  if (FAILED(dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document)))) return nullptr;
  return document;
}

template <class Action>
void WEBImplement::WithBrowser(Action action) {
  ComRef<IWebBrowser2> browser(Browser());
  if (browser) action(browser.get());
}

int WEBImplement::Move(int x, int y, int width, int height) {
  if (site_.in_place_) {
    const RECT place{x, y, x + width, y + height};
    site_.in_place_->SetObjectRects(&place, &place);
  }
  if (site_.ole_) {
    SIZEL extent{width, height};
    site_.ole_->SetExtent(DVASPECT_CONTENT, &extent);
    site_.ole_->Update();
  }
  return 1;
}

HRESULT WEBImplement::Navigate(const char* url) {
  ComRef<IWebBrowser2> browser(Browser());
  if (!browser) return 0;
  BSTR address = TLN::AnsiToBstr(url ? url : "");
  VARIANT none;
  VariantInit(&none);
  const HRESULT result = browser->Navigate(address, &none, &none, &none, &none);
  SysFreeString(address);
  return result;
}

bool WEBImplement::LoadHtml(const char* html) {
  ComRef<IWebBrowser2> browser(Browser());
  if (!browser) return false;
  if (ComRef<IHTMLDocument2> document(Document()); document) document->close();
  Navigate("about:blank");
  if (frame::WaitBrowserReadyState(site_.host_, READYSTATE_COMPLETE, 1000, browser.get()) == -2) return false;
  return Write(html, true);
}

bool WEBImplement::Write(const char* html, bool close) {
  ComRef<IHTMLDocument2> document(Document());
  if (!document) return false;
  SAFEARRAY* texts = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  if (texts) {
    VARIANT* element = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(texts, reinterpret_cast<void**>(&element)))) {
      element->vt = VT_BSTR;
      element->bstrVal = TLN::AnsiToBstr(html ? html : "");
      SafeArrayUnaccessData(texts);
      document->write(texts);
    }
    SafeArrayDestroy(texts);
  }
  if (close) document->close();
  return true;
}

int WEBImplement::ClearDocument() {
  ComRef<IHTMLDocument2> document(Document());
  if (!document) return 1;
  document->close();
  BSTR type = SysAllocString(u"text/html");
  VARIANT name, features, replace;
  VariantInit(&name);
  VariantInit(&features);
  VariantInit(&replace);
  name.vt = VT_BSTR;
  name.bstrVal = SysAllocString(u"_self");
  IDispatch* window = nullptr;
  if (SUCCEEDED(document->open(type, name, features, replace, &window))) {
    if (window) window->Release();
    Refresh();
  }
  VariantClear(&name);
  SysFreeString(type);
  return 1;
}

bool WEBImplement::ScrollTo(int x, int y) {
  if (x < 0 || y < 0) {
    int width = 0, height = 0;
    GetScrollSize(&width, &height);
    if (x < 0) x = width;
    if (y < 0) y = height;
  }
  ComRef<IHTMLDocument2> document(Document());
  if (!document) return false;
  ComRef<IHTMLElement> body;
  if (FAILED(document->get_body(reinterpret_cast<IHTMLElement**>(body.Receive()))) || !body) return false;
  ComRef<IDispatch> script;
  if (FAILED(document->get_Script(reinterpret_cast<IDispatch**>(script.Receive()))) || !script) return false;
  ComRef<IHTMLWindow2> window = script.Query<IHTMLWindow2>(IID_IHTMLWindow2);
  return window && SUCCEEDED(window->scroll(x, y));
}

bool WEBImplement::GetScrollSize(int* width, int* height) {
  ComRef<IHTMLDocument2> document(Document());
  if (!document) return false;
  ComRef<IHTMLElement> body;
  if (FAILED(document->get_body(reinterpret_cast<IHTMLElement**>(body.Receive()))) || !body) return false;
  ComRef<IHTMLElement2> element = body.Query<IHTMLElement2>(IID_IHTMLElement2);
  if (!element) return false;
  LONG w = 0, h = 0;
  element->get_scrollWidth(&w);
  element->get_scrollHeight(&h);
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

bool WEBImplement::SetOption(int which, bool on) {
  if (which < 0 || which >= kWebOptionCount) return false;
  ComRef<IWebBrowser2> browser(Browser());
  if (!browser) return false;
  // The tool bar takes a plain integer, the others a VARIANT_BOOL.
  if (which == 3) return SUCCEEDED(browser->put_ToolBar(on ? 1 : 0));
  const VARIANT_BOOL value = on ? VARIANT_TRUE : VARIANT_FALSE;
  return SUCCEEDED(OnOption(browser.get(), which, [&](auto put, auto) { return (browser.get()->*put)(value); }));
}

bool WEBImplement::GetOption(int which, int* on) {
  if (which < 0 || which >= kWebOptionCount || !on) return false;
  ComRef<IWebBrowser2> browser(Browser());
  if (!browser) return false;
  if (which == 3) {
    int tool_bar = 0;
    if (FAILED(browser->get_ToolBar(&tool_bar))) return false;
    *on = tool_bar != 0 ? 1 : 0;
    return true;
  }
  VARIANT_BOOL value = VARIANT_FALSE;
  if (FAILED(OnOption(browser.get(), which, [&](auto, auto get) { return (browser.get()->*get)(&value); })))
    return false;
  *on = value != 0 ? 1 : 0;
  return true;
}

uint32_t WEBImplement::SetHostFlags(uint32_t flags) {
  const uint32_t previous = site_.host_flags_;
  site_.host_flags_ = flags;
  return previous;
}
uint32_t WEBImplement::GetHostFlags() { return site_.host_flags_; }
HWND WEBImplement::GetHostWindow() { return site_.host_; }

void WEBImplement::GoBack() { WithBrowser([](IWebBrowser2* b) { b->GoBack(); }); }
void WEBImplement::GoForward() { WithBrowser([](IWebBrowser2* b) { b->GoForward(); }); }
void WEBImplement::GoHome() { WithBrowser([](IWebBrowser2* b) { b->GoHome(); }); }
void WEBImplement::GoSearch() { WithBrowser([](IWebBrowser2* b) { b->GoSearch(); }); }
void WEBImplement::Refresh() { WithBrowser([](IWebBrowser2* b) { b->Refresh(); }); }
void WEBImplement::Stop() { WithBrowser([](IWebBrowser2* b) { b->Stop(); }); }

}  // namespace frame::client_browser
