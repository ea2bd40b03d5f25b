/*
 * Embeds the WebBrowser control in a host window and answers it as its OLE container. Create makes
 * the control, gives it this object as its site, activates it in the window and connects the
 * events; later operations take a fresh interface pointer through Browser, Document or Body and
 * release it on return. In the other direction the control calls the site interfaces, which ask an
 * object set by the host first and otherwise give a default, and Invoke, which turns browser
 * events into sink calls. Destroy cuts the host off but keeps the control, which ReleaseControl
 * lets go.
 */
#include "web_shell_site.h"

#include "com_ptr.h"
#include "webshell/event_arguments.h"
#include "webshell/text.h"
#include "shell.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/interlocked.h"

#include <cstring>
#include <string>

namespace TLN {
namespace {

// Has the value of S_FALSE, so SUCCEEDED accepts it. Code that calls Browser, Document or Body
// therefore tests the returned pointer and not the HRESULT.
constexpr HRESULT kRefused = 1;
// Options run from 0 to 7, and 7 is the default branch in both switches; a larger count needs its
// own cases there, or option 8 would act on Resizable.
constexpr int kOptionCount = 8;

// An owned BSTR.
class Bstr {
 public:
  // Takes ownership, so the caller must not free the string as well. A constant literal goes to
  // the overload below, which makes its own copy.
  explicit Bstr(BSTR adopted) : b_(adopted) {}
  explicit Bstr(const char16_t* text) : b_(SysAllocString(text)) {}
  ~Bstr() { SysFreeString(b_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR get() const { return b_; }
  // Hands the text over (to a VARIANT that frees it).
  BSTR Take() {
    BSTR b = b_;
    b_ = nullptr;
    return b;
  }

 private:
  BSTR b_;
};

// A VARIANT freed when it goes.
struct Variant : VARIANT {
  // Starts as VT_EMPTY, which is how an optional argument that is left alone reaches the browser,
  // and which the destructor can clear without a value having been set.
  Variant() { VariantInit(this); }
  ~Variant() { VariantClear(this); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;

  static void Long(Variant* v, LONG value) {
    v->vt = VT_I4;
    v->lVal = value;
  }
  // A null text yields VT_BSTR with a null pointer, which COM reads as an empty string.
  static void Text(Variant* v, const char* text) {
    v->vt = VT_BSTR;
    v->bstrVal = AnsiToBstr(text);
  }
};

// Handles the messages already queued for hwnd and its children and returns when none is left.
// Dispatching can run host code, including a Destroy of this site.
bool PumpWindowMessages(HWND hwnd) {
  MSG msg;
  while (PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

}  // namespace

WebShellSite::WebShellSite(WebShell* owner) : owner_(owner) {}

WebShellSite::~WebShellSite() {
  ClearHandlers();
  ReleaseControl();
}

// ---- control access -------------------------------------------------------------------

IWebBrowser2* WebShellSite::Browser(HRESULT* hr) {
  // created_ is set towards the end of Create, so a control whose setup broke off halfway is
  // refused here although control_ is set. On success the caller owns the returned reference.
  if (!created_ || !control_) {
    *hr = kRefused;
    return nullptr;
  }
  IWebBrowser2* browser = nullptr;
  *hr = control_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser));
  if (SUCCEEDED(*hr) && !browser) *hr = E_NOINTERFACE;
  return SUCCEEDED(*hr) ? browser : nullptr;
}

// Goes from the browser through the IDispatch of its document to IHTMLDocument2. A document that
// is missing or is not HTML ends in an error. *out starts as null so that callers can test it
// alone.
HRESULT WebShellSite::Document(IHTMLDocument2** out) {
  *out = nullptr;
  HRESULT hr;
  ComRef<IWebBrowser2> browser(Browser(&hr));
  if (!browser) return hr;
  ComRef<IDispatch> dispatch;
  hr = browser->get_Document(dispatch.OutTyped());
  if (FAILED(hr)) return hr;
  if (!dispatch) return E_FAIL;
  hr = dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(out));
  return SUCCEEDED(hr) && !*out ? E_NOINTERFACE : hr;
}

HRESULT WebShellSite::Body(IHTMLElement2** out) {
  *out = nullptr;
  ComRef<IHTMLDocument2> document;
  HRESULT hr = Document(document.OutTyped());
  if (!document) return hr;
  ComRef<IHTMLElement> body;
  hr = document->get_body(body.OutTyped());
  if (FAILED(hr)) return hr;
  if (!body) return E_FAIL;
  hr = body->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(out));
  return SUCCEEDED(hr) && !*out ? E_NOINTERFACE : hr;
}

void WebShellSite::ReleaseControl() {
  if (control_) {
    // A reference the host still holds must not call back into a site that
    // is gone: take the site and the event sink away from the control.
    ComRef<IOleObject> ole;
    if (SUCCEEDED(QueryInto(control_, IID_IOleObject, &ole))) ole->SetClientSite(nullptr);
    ComRef<IConnectionPointContainer> container;
    ComRef<IConnectionPoint> point;
    if (event_cookie_ && SUCCEEDED(QueryInto(control_, IID_IConnectionPointContainer, &container)) &&
        SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, point.OutTyped())) && point)
      point->Unadvise(event_cookie_);
  }
  // Tested apart from control_ and reset to null with it, so a half-finished Create can be cleaned
  // up and a second call does nothing.
  if (control_dispatch_) control_dispatch_->Release();
  if (control_) control_->Release();
  control_dispatch_ = nullptr;
  control_ = nullptr;
  event_cookie_ = 0;
  created_ = false;
}

// ---- life ---------------------------------------------------------------------------------

HRESULT WebShellSite::Create(HWND host, IWebShellEvents* sink) {
  // A set host_ marks the site as taken: a second Create is refused until Destroy clears it. This
  // also holds after a Create that failed further down.
  if (!host || !IsWindow(host) || host_) return kRefused;
  host_ = host;
  sink_ = sink;
  ReleaseControl();  // a control kept from before Destroy
  HRESULT hr = CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                                IID_IWebBrowser2, reinterpret_cast<void**>(&control_));
  if (FAILED(hr)) {
    control_ = nullptr;
    return hr;
  }
  if (!control_) return E_NOINTERFACE;
  ComRef<IOleObject> ole;
  ComRef<IOleInPlaceObject> in_place;
  if (FAILED(hr = QueryInto(control_, IID_IOleObject, &ole))) return hr;
  if (FAILED(hr = QueryInto(ole.get(), IID_IOleInPlaceObject, &in_place))) return hr;
  // Kept for IsTopLevel, which needs it to tell events of the main document from those of frames.
  hr = ole->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&control_dispatch_));
  if (FAILED(hr)) return hr;
  // The site has to be set before DoVerb, because activation calls back into CanInPlaceActivate,
  // GetWindow and GetWindowContext.
  if (FAILED(hr = ole->SetClientSite(static_cast<IOleClientSite*>(this)))) return hr;
  RECT client{0, 0, 0, 0};
  GetClientRect(host, &client);
  hr = ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(this), 0, host, &client);
  if (FAILED(hr)) return hr;
  ComRef<IConnectionPointContainer> container;
  ComRef<IConnectionPoint> point;
  if (FAILED(hr = QueryInto(control_, IID_IConnectionPointContainer, &container))) return hr;
  if (FAILED(hr = container->FindConnectionPoint(DIID_DWebBrowserEvents2, point.OutTyped()))) return hr;
  if (!point) return E_FAIL;
  if (FAILED(hr = point->Advise(static_cast<IDispatch*>(this), &event_cookie_))) return hr;
  control_->put_Left(client.left);
  control_->put_Top(client.top);
  control_->put_Width(client.right - client.left);
  control_->put_Height(client.bottom - client.top);
  created_ = true;
  // Other threads reach the browser through this thread's queue.
  owner_thread_.store(GetCurrentThreadId());
  if (!owner_registered_) owner_registered_ = platform::com::RegisterOwnerThread();
  if (!owner_registered_) return E_FAIL;
  // Set last, after owner_thread_, so a thread that sees true also finds the thread id in place.
  reachable_.store(true);
  return S_OK;
}

void WebShellSite::ClearHandlers() {
  for (void*& handler : handlers_) {
    if (handler) static_cast<IUnknown*>(handler)->Release();
    handler = nullptr;
  }
  SetSiteServices(nullptr);
}

// Cuts the ties to the host but leaves control_ and created_ alone, so the control lives on until
// the next Create, or the end of the shell, calls ReleaseControl. With host_ cleared, Create is
// accepted again.
HRESULT WebShellSite::Destroy() {
  reachable_.store(false);
  if (owner_registered_ && GetCurrentThreadId() == owner_thread_.load()) {
    platform::com::UnregisterOwnerThread();
    owner_registered_ = false;
  }
  ClearHandlers();
  sink_ = nullptr;
  host_ = 0;
  app_pending_ = false;
  return S_OK;
}

HRESULT WebShellSite::SetHostFlags(DWORD flags) {
  host_flags_ = flags;
  return S_OK;
}

HRESULT WebShellSite::GetHostFlags(DWORD* flags) {
  if (!flags) return kRefused;
  *flags = host_flags_;
  return S_OK;
}

// ---- options ----------------------------------------------------------------------------

HRESULT WebShellSite::SetOption(int option, BOOL on) {
  if (option < 0 || option >= kOptionCount) return kRefused;
  HRESULT hr;
  ComRef<IWebBrowser2> b(Browser(&hr));
  if (!b) return hr;
  // VARIANT_TRUE is -1, so a BOOL of 1 cannot be passed on as it is. The tool bar property alone
  // takes an int.
  const VARIANT_BOOL value = on ? VARIANT_TRUE : VARIANT_FALSE;
  switch (option) {
    case 0: return b->put_Offline(value);
    case 1: return b->put_Silent(value);
    case 2: return b->put_MenuBar(value);
    case 3: return b->put_ToolBar(on ? 1 : 0);
    case 4: return b->put_StatusBar(value);
    case 5: return b->put_AddressBar(value);
    case 6: return b->put_FullScreen(value);
    default: return b->put_Resizable(value);
  }
}

HRESULT WebShellSite::GetOption(int option, BOOL* on) {
  if (option < 0 || option >= kOptionCount || !on) return kRefused;
  HRESULT hr;
  ComRef<IWebBrowser2> b(Browser(&hr));
  if (!b) return hr;
  VARIANT_BOOL value = VARIANT_FALSE;
  int tool_bar = 0;
  switch (option) {
    case 0: hr = b->get_Offline(&value); break;
    case 1: hr = b->get_Silent(&value); break;
    case 2: hr = b->get_MenuBar(&value); break;
    case 3: hr = b->get_ToolBar(&tool_bar); value = tool_bar ? VARIANT_TRUE : VARIANT_FALSE; break;
    case 4: hr = b->get_StatusBar(&value); break;
    case 5: hr = b->get_AddressBar(&value); break;
    case 6: hr = b->get_FullScreen(&value); break;
    default: hr = b->get_Resizable(&value); break;
  }
  // Turns VARIANT_TRUE, which is -1, into 1. After a failed read *on keeps its old value.
  if (SUCCEEDED(hr)) *on = value != VARIANT_FALSE ? 1 : 0;
  return hr;
}

// ---- navigation --------------------------------------------------------------------------

HRESULT WebShellSite::Navigate(const char* url) {
  // Null and empty addresses become about:blank here, because Navigate2 refuses them.
  return Navigate2(url && *url ? url : "about:blank", 0, nullptr, nullptr, nullptr, 0);
}

// Shared by both navigation calls: variant_url picks the browser's Navigate2, which takes the
// address as a VARIANT, over Navigate, which takes a BSTR. The other arguments are built the same
// way for both, and the Variant and Bstr objects free them on return.
HRESULT WebShellSite::NavigateWith(bool variant_url, const char* url, int flags, const char* target_frame,
                                   const char* headers, const void* post_data, int post_length) {
  HRESULT hr;
  ComRef<IWebBrowser2> b(Browser(&hr));
  if (!b) return hr;
  Bstr url_text(AnsiToBstr(url));
  if (!url_text.get()) return kRefused;
  Variant flags_v, frame_v, headers_v, post_v, url_v;
  Variant::Long(&flags_v, flags);
  Variant::Text(&frame_v, target_frame);
  Variant::Text(&headers_v, headers);
  // A non-null pointer with length 0 sends an empty byte array, while a null pointer or a negative
  // length leaves post_v as VT_EMPTY, meaning no post data. Five bytes become a VT_UI1 vector with
  // indexes 0 to 4.
  if (post_data && post_length >= 0) {
    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(post_length));
    void* data = nullptr;
    if (bytes && SUCCEEDED(SafeArrayAccessData(bytes, &data))) {
      if (post_length > 0) std::memcpy(data, post_data, static_cast<size_t>(post_length));
      SafeArrayUnaccessData(bytes);
      // From here post_v owns the array and its destructor frees it, so SafeArrayDestroy is for
      // the failed path below.
      post_v.vt = VT_ARRAY | VT_UI1;
      post_v.parray = bytes;
    } else if (bytes) {
      SafeArrayDestroy(bytes);
    }
  }
  if (!variant_url) return b->Navigate(url_text.get(), &flags_v, &frame_v, &post_v, &headers_v);
  url_v.vt = VT_BSTR;
  // Take moves the string into url_v; with two owners it would be freed twice.
  url_v.bstrVal = url_text.Take();
  return b->Navigate2(&url_v, &flags_v, &frame_v, &post_v, &headers_v);
}

HRESULT WebShellSite::NavigateEx(const char* url, int flags, const char* target_frame, const char* headers,
                                 const void* post_data, int post_length) {
  if (!url) return kRefused;
  return NavigateWith(false, url, flags, target_frame, headers, post_data, post_length);
}

HRESULT WebShellSite::Navigate2(const char* url, int flags, const char* target_frame, const char* headers,
                                const void* post_data, int post_length) {
  if (!url || !*url) return kRefused;
  return NavigateWith(true, url, flags, target_frame, headers, post_data, post_length);
}

// Polls the ready state while pumping the host's messages, so the page can go on loading on this
// thread. *result becomes 1 when the document is complete, 2 when time runs out and 3 when the
// host window is gone; all three return S_OK. A timeout of 0 checks once without pumping.
HRESULT WebShellSite::WaitReadyState(int* result, DWORD timeout_ms) {
  if (!result) return kRefused;
  HRESULT hr;
  ComRef<IWebBrowser2> b(Browser(&hr));
  if (!b) return hr;
  READYSTATE state = READYSTATE_UNINITIALIZED;
  if (FAILED(hr = b->get_ReadyState(&state))) return hr;
  if (state >= READYSTATE_COMPLETE) {
    *result = 1;
    return S_OK;
  }
  if (timeout_ms == 0) {
    *result = 2;
    return S_OK;
  }
  // May wrap past 32 bits, which the signed difference in the loop allows for. Started at tick
  // 0xFFFFFFF0 with 100 ms, the deadline is 0x54; at tick 0xFFFFFFFA the difference is -90, so 90
  // ms remain. This holds for timeouts below 2^31 ms.
  const DWORD deadline = GetTickCount() + timeout_ms;
  // A copy, because a message handled in the loop can call Destroy and clear host_. In the same
  // way b keeps its own reference to the browser if the control is released meanwhile.
  const HWND host = host_;
  for (;;) {
    if (static_cast<int32_t>(GetTickCount() - deadline) > 0) {
      *result = 2;
      break;
    }
    PumpWindowMessages(host);
    if (!host || !IsWindow(host)) {
      *result = 3;
      break;
    }
    if (FAILED(hr = b->get_ReadyState(&state))) return hr;
    if (state > READYSTATE_INTERACTIVE) {
      *result = 1;
      break;
    }
    Sleep(10);
  }
  return S_OK;
}

// ---- the document -------------------------------------------------------------------------

HRESULT WebShellSite::OpenDocument(IHTMLDocument2* document) {
  // Opens the document for writing in its own window, with the features and replace arguments left
  // empty. The variants go by value, which copies the struct but not the string, so name still
  // frees its text here. The returned window is released unused.
  Bstr type(u"text/html");
  Variant name, features, replace;
  name.vt = VT_BSTR;
  name.bstrVal = SysAllocString(u"_self");
  ComRef<IDispatch> window;
  return document->open(type.get(), name, features, replace, window.OutTyped());
}

HRESULT WebShellSite::WriteDocument(const char* html) {
  ComRef<IHTMLDocument2> document;
  HRESULT hr = Document(document.OutTyped());
  if (!document) return hr;
  if (FAILED(hr = document->close())) return hr;
  hr = OpenDocument(document.get());
  if (FAILED(hr)) return hr;
  // write takes a SAFEARRAY of variants; the whole text goes in as its one element.
  if (SAFEARRAY* texts = SafeArrayCreateVector(VT_VARIANT, 0, 1)) {
    VARIANT* element = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(texts, reinterpret_cast<void**>(&element)))) {
      BSTR text = AnsiToBstr(html);
      if (text) {
        element->vt = VT_BSTR;
        // The array element owns the text now, and SafeArrayDestroy frees it together with the
        // array.
        element->bstrVal = text;
      }
      SafeArrayUnaccessData(texts);
      if (text) hr = document->write(texts);
    }
    SafeArrayDestroy(texts);
  }
  if (SUCCEEDED(hr)) hr = document->close();
  return hr;
}

HRESULT WebShellSite::ClearDocument() {
  ComRef<IHTMLDocument2> document;
  HRESULT hr = Document(document.OutTyped());
  if (!document) return hr;
  if (FAILED(hr = document->close())) return hr;
  if (FAILED(hr = OpenDocument(document.get()))) return hr;
  return document->close();
}

HRESULT WebShellSite::CloseDocument() {
  ComRef<IHTMLDocument2> document;
  HRESULT hr = Document(document.OutTyped());
  if (!document) return hr;
  return document->close();
}

HRESULT WebShellSite::AppendHtml(const char* html) {
  if (!html || !*html) return kRefused;
  ComRef<IHTMLDocument2> document;
  HRESULT hr = Document(document.OutTyped());
  if (!document) return hr;
  ComRef<IHTMLElement> body;
  if (FAILED(hr = document->get_body(body.OutTyped()))) return hr;
  if (!body) return E_FAIL;
  Bstr text(AnsiToBstr(html));
  if (!text.get()) return S_OK;
  // Inserts inside the body after its last child, so what is already on the page stays, unlike
  // WriteDocument, which replaces it.
  Bstr where(u"beforeEnd");
  return body->insertAdjacentHTML(where.get(), text.get());
}

HRESULT WebShellSite::ScrollTo(int x, int y) {
  ComRef<IHTMLElement2> body;
  const HRESULT hr = Body(body.OutTyped());
  if (!body) return hr;
  // A negative coordinate stands for the far end. ScrollTo(0, -1) on a body 3000 high sets
  // scrollTop to 3000, which the browser limits to the largest possible offset.
  if (x < 0 || y < 0) {
    LONG width = 0, height = 0;
    body->get_scrollWidth(&width);
    body->get_scrollHeight(&height);
    if (x < 0) x = width;
    if (y < 0) y = height;
  }
  body->put_scrollLeft(x);
  body->put_scrollTop(y);
  return S_OK;
}

HRESULT WebShellSite::GetScrollInfo(int* left, int* top, int* width, int* height) {
  ComRef<IHTMLElement2> body;
  const HRESULT hr = Body(body.OutTyped());
  if (!body) return hr;
  // A null out pointer is skipped and a failed getter gives 0, so one value that cannot be read
  // does not spoil the others.
  auto read = [&](int* out, HRESULT (IHTMLElement2::*get)(LONG*)) {
    LONG value = 0;
    if (FAILED((body.get()->*get)(&value))) value = 0;
    if (out) *out = value;
  };
  read(left, &IHTMLElement2::get_scrollLeft);
  read(top, &IHTMLElement2::get_scrollTop);
  read(width, &IHTMLElement2::get_scrollWidth);
  read(height, &IHTMLElement2::get_scrollHeight);
  return S_OK;
}

// ---- placement and keys ------------------------------------------------------------------

HRESULT WebShellSite::Move(int x, int y, int cx, int cy) {
  HRESULT hr;
  ComRef<IWebBrowser2> b(Browser(&hr));
  if (!b) return hr;
  ComRef<IOleObject> ole;
  ComRef<IOleInPlaceObject> in_place;
  if (FAILED(hr = QueryInto(b.get(), IID_IOleObject, &ole))) return hr;
  if (FAILED(hr = QueryInto(ole.get(), IID_IOleInPlaceObject, &in_place))) return hr;
  // Turns the size into edges: Move(10, 20, 300, 200) gives left 10, top 20, right 310, bottom
  // 220. The same rectangle serves as the clip, so nothing is cut off.
  const RECT place{x, y, x + cx, y + cy};
  if (FAILED(hr = in_place->SetObjectRects(&place, &place))) return hr;
  SIZEL extent{cx, cy};
  if (FAILED(hr = ole->SetExtent(DVASPECT_CONTENT, &extent))) return hr;
  return ole->Update();
}

HRESULT WebShellSite::TranslateAccelerator(MSG* msg) {
  // Messages other than keys are refused with 1, the value of S_FALSE, so a message loop can treat
  // them like a key the browser did not use.
  if (!msg || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return kRefused;
  HRESULT hr;
  ComRef<IWebBrowser2> b(Browser(&hr));
  if (!b) return hr;
  ComRef<IOleObject> ole;
  ComRef<IOleInPlaceObject> in_place;
  ComRef<IOleInPlaceActiveObject> active;
  if (FAILED(hr = QueryInto(b.get(), IID_IOleObject, &ole))) return hr;
  if (FAILED(hr = QueryInto(ole.get(), IID_IOleInPlaceObject, &in_place))) return hr;
  if (FAILED(hr = QueryInto(in_place.get(), IID_IOleInPlaceActiveObject, &active))) return hr;
  return active->TranslateAccelerator(msg);
}

// ---- handlers and the browser pointer --------------------------------------------------

HRESULT WebShellSite::SetHandler(int kind, IUnknown* object) {
  if (kind < 0 || kind >= kHandlerKinds) return E_INVALIDARG;
  void* replacement = nullptr;
  if (object) {
    // Queried before the old handler is released, so an object without IDispatch leaves the old
    // one in place. A null object skips this and just empties the slot.
    const HRESULT hr = object->QueryInterface(IID_IDispatch, &replacement);
    if (FAILED(hr)) return hr;
    if (!replacement) return E_NOINTERFACE;
  }
  if (handlers_[kind]) static_cast<IUnknown*>(handlers_[kind])->Release();
  handlers_[kind] = replacement;
  return S_OK;
}

HRESULT WebShellSite::SetSiteServices(IUnknown* object) {
  // AddRef comes before Release so that setting the object already held cannot free it.
  if (object) object->AddRef();
  if (services_) services_->Release();
  services_ = object;
  return S_OK;
}

HRESULT WebShellSite::QueryBrowser(IWebBrowser2** out) {
  if (!out) return kRefused;
  if (!created_ || !control_) return kRefused;
  return control_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(out));
}

// ---- history ------------------------------------------------------------------------------

#define WEBSHELL_BROWSER_CALL(call) \
  HRESULT hr;                       \
  ComRef<IWebBrowser2> b(Browser(&hr)); \
  if (!b) return hr;                \
  return b->call

// Each of these declares hr and b through the macro, so the macro has to be the whole body.
// Without a live control they return Browser's refusal, otherwise the browser's own result.
HRESULT WebShellSite::GoBack() { WEBSHELL_BROWSER_CALL(GoBack()); }
HRESULT WebShellSite::GoForward() { WEBSHELL_BROWSER_CALL(GoForward()); }
HRESULT WebShellSite::GoHome() { WEBSHELL_BROWSER_CALL(GoHome()); }
HRESULT WebShellSite::GoSearch() { WEBSHELL_BROWSER_CALL(GoSearch()); }
HRESULT WebShellSite::Refresh() { WEBSHELL_BROWSER_CALL(Refresh()); }
HRESULT WebShellSite::Stop() { WEBSHELL_BROWSER_CALL(Stop()); }

#undef WEBSHELL_BROWSER_CALL

HRESULT WebShellSite::Refresh2(int level) {
  HRESULT hr;
  ComRef<IWebBrowser2> b(Browser(&hr));
  if (!b) return hr;
  Variant level_v;
  Variant::Long(&level_v, level);
  return b->Refresh2(&level_v);
}

// ---- IUnknown -----------------------------------------------------------------------------

HRESULT WebShellSite::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // Several bases bring in IUnknown, so it is always answered through IDispatch: COM needs one
  // fixed pointer as an object's identity. The event interface gets the same pointer, because
  // events arrive through Invoke.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
    *out = static_cast<IDispatch*>(this);
  } else if (IsEqualIID(iid, IID_IOleClientSite)) {
    *out = static_cast<IOleClientSite*>(this);
  } else if (IsEqualIID(iid, IID_IOleInPlaceSite)) {
    *out = static_cast<IOleInPlaceSite*>(this);
  } else if (IsEqualIID(iid, IID_IOleInPlaceFrame) || IsEqualIID(iid, IID_IOleInPlaceUIWindow)) {
    *out = static_cast<IOleInPlaceFrame*>(this);
  } else if (IsEqualIID(iid, IID_IDocHostUIHandler)) {
    *out = static_cast<IDocHostUIHandler*>(this);
  } else {
    *out = nullptr;
    // An interface the site lacks may come from the host's services object, which counts that
    // reference itself; hence no AddRef on this path.
    return services_ ? services_->QueryInterface(iid, out) : E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

// The count never ends the site: it lives as long as its shell.
ULONG WebShellSite::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
ULONG WebShellSite::Release() { return static_cast<ULONG>(InterlockedDecrement(&refs_)); }

// ---- IOleClientSite -------------------------------------------------------------------------

HRESULT WebShellSite::SaveObject() {
  if (auto* d = Delegate<IOleClientSite>(kHandlerClientSite)) return d->SaveObject();
  return E_NOTIMPL;
}

HRESULT WebShellSite::GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) {
  if (!moniker) return E_POINTER;
  *moniker = nullptr;
  if (auto* d = Delegate<IOleClientSite>(kHandlerClientSite)) return d->GetMoniker(assign, which, moniker);
  return E_NOTIMPL;
}

HRESULT WebShellSite::GetContainer(IOleContainer** container) {
  if (!container) return E_POINTER;
  *container = nullptr;
  if (auto* d = Delegate<IOleClientSite>(kHandlerClientSite)) return d->GetContainer(container);
  return E_NOINTERFACE;
}

HRESULT WebShellSite::ShowObject() {
  if (auto* d = Delegate<IOleClientSite>(kHandlerClientSite)) return d->ShowObject();
  return S_OK;
}

HRESULT WebShellSite::OnShowWindow(BOOL show) {
  if (auto* d = Delegate<IOleClientSite>(kHandlerClientSite)) return d->OnShowWindow(show);
  return E_NOTIMPL;
}

HRESULT WebShellSite::RequestNewObjectLayout() {
  if (auto* d = Delegate<IOleClientSite>(kHandlerClientSite)) return d->RequestNewObjectLayout();
  return E_NOTIMPL;
}

// ---- IOleWindow -------------------------------------------------------------------------------

HRESULT WebShellSite::GetWindow(HWND* hwnd) {
  // One body serves both the in-place site and the frame, as both derive from IOleWindow. host_ is
  // filled in first and stays the answer unless a frame delegate replaces it.
  if (!hwnd) return E_POINTER;
  *hwnd = host_;
  if (auto* d = FrameDelegate()) return d->GetWindow(hwnd);
  return S_OK;
}

HRESULT WebShellSite::ContextSensitiveHelp(BOOL enter) {
  if (auto* d = FrameDelegate()) return d->ContextSensitiveHelp(enter);
  return E_NOTIMPL;
}

// ---- IOleInPlaceSite ----------------------------------------------------------------------------

#define WEBSHELL_IN_PLACE(call, otherwise)                                        \
  if (auto* d = Delegate<IOleInPlaceSite>(kHandlerInPlaceSite)) return d->call; \
  return otherwise

// S_OK as the default matters here: a refusal would stop the in-place activation that Create asks
// for.
HRESULT WebShellSite::CanInPlaceActivate() { WEBSHELL_IN_PLACE(CanInPlaceActivate(), S_OK); }
HRESULT WebShellSite::OnInPlaceActivate() { WEBSHELL_IN_PLACE(OnInPlaceActivate(), S_OK); }
HRESULT WebShellSite::OnUIActivate() { WEBSHELL_IN_PLACE(OnUIActivate(), S_OK); }
HRESULT WebShellSite::Scroll(SIZE extent) { WEBSHELL_IN_PLACE(Scroll(extent), E_NOTIMPL); }
HRESULT WebShellSite::OnUIDeactivate(BOOL undoable) { WEBSHELL_IN_PLACE(OnUIDeactivate(undoable), S_OK); }
HRESULT WebShellSite::OnInPlaceDeactivate() { WEBSHELL_IN_PLACE(OnInPlaceDeactivate(), S_OK); }
HRESULT WebShellSite::DiscardUndoState() { WEBSHELL_IN_PLACE(DiscardUndoState(), S_OK); }
HRESULT WebShellSite::DeactivateAndUndo() { WEBSHELL_IN_PLACE(DeactivateAndUndo(), S_OK); }
HRESULT WebShellSite::OnPosRectChange(LPCRECT position) { WEBSHELL_IN_PLACE(OnPosRectChange(position), S_OK); }

HRESULT WebShellSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                       LPRECT clip, LPOLEINPLACEFRAMEINFO frame_info) {
  if (frame) {
    *frame = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
  }
  if (document) *document = nullptr;
  // Position and clip are the full client area, so the control fills the host window. After
  // Destroy host_ is 0 and both are empty rectangles.
  RECT client{0, 0, 0, 0};
  if (host_) GetClientRect(host_, &client);
  if (position) *position = client;
  if (clip) *clip = client;
  if (frame_info) {
    frame_info->cb = sizeof(OLEINPLACEFRAMEINFO);
    frame_info->fMDIApp = FALSE;
    frame_info->hwndFrame = host_;
    frame_info->haccel = 0;
    frame_info->cAccelEntries = 0;
  }
  WEBSHELL_IN_PLACE(GetWindowContext(frame, document, position, clip, frame_info), S_OK);
}

#undef WEBSHELL_IN_PLACE

// ---- IOleInPlaceUIWindow, IOleInPlaceFrame -----------------------------------------------------

#define WEBSHELL_FRAME(call, otherwise)              \
  if (auto* d = FrameDelegate()) return d->call; \
  return otherwise

// Without a frame delegate there is no border space or menu merging to offer, hence E_NOTIMPL,
// while calls that just inform the frame, such as SetStatusText, are accepted and ignored.
HRESULT WebShellSite::GetBorder(LPRECT border) { WEBSHELL_FRAME(GetBorder(border), E_NOTIMPL); }
HRESULT WebShellSite::RequestBorderSpace(LPCBORDERWIDTHS widths) {
  WEBSHELL_FRAME(RequestBorderSpace(widths), E_NOTIMPL);
}
HRESULT WebShellSite::SetBorderSpace(LPCBORDERWIDTHS widths) { WEBSHELL_FRAME(SetBorderSpace(widths), E_NOTIMPL); }
HRESULT WebShellSite::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) {
  WEBSHELL_FRAME(SetActiveObject(object, name), S_OK);
}
HRESULT WebShellSite::InsertMenus(HMENU shared, LPOLEMENUGROUPWIDTHS widths) {
  WEBSHELL_FRAME(InsertMenus(shared, widths), E_NOTIMPL);
}
HRESULT WebShellSite::SetMenu(HMENU shared, HOLEMENU ole_menu, HWND active_object) {
  WEBSHELL_FRAME(SetMenu(shared, ole_menu, active_object), S_OK);
}
HRESULT WebShellSite::RemoveMenus(HMENU shared) { WEBSHELL_FRAME(RemoveMenus(shared), E_NOTIMPL); }
HRESULT WebShellSite::SetStatusText(LPCOLESTR text) { WEBSHELL_FRAME(SetStatusText(text), S_OK); }
HRESULT WebShellSite::EnableModeless(BOOL enable) { WEBSHELL_FRAME(EnableModeless(enable), S_OK); }
HRESULT WebShellSite::TranslateAccelerator(LPMSG msg, WORD id) {
  WEBSHELL_FRAME(TranslateAccelerator(msg, id), E_NOTIMPL);
}

#undef WEBSHELL_FRAME

// ---- IDocHostUIHandler ----------------------------------------------------------------------------

#define WEBSHELL_UI(call, otherwise)              \
  if (auto* d = UiDelegate()) return d->call; \
  return otherwise

HRESULT WebShellSite::ShowContextMenu(DWORD id, POINT* point, IUnknown* command_target, IDispatch* object) {
  if (auto* d = UiDelegate()) return d->ShowContextMenu(id, point, command_target, object);
  // S_OK tells the browser that the host dealt with the menu, S_FALSE lets it show its own. A
  // nonzero sink answer thus allows the browser's menu, and with neither delegate nor sink no menu
  // appears.
  if (sink_) return sink_->OnShowContextMenu(owner_, id, point) ? S_FALSE : S_OK;
  return S_OK;
}

HRESULT WebShellSite::GetHostInfo(DOCHOSTUIINFO* info) {
  if (!info) return E_POINTER;
  // Filled in before the delegate is asked, so it can change single fields. The flags are those
  // last given to SetHostFlags.
  info->cbSize = sizeof(DOCHOSTUIINFO);
  info->dwFlags = host_flags_;
  info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
  WEBSHELL_UI(GetHostInfo(info), S_OK);
}

HRESULT WebShellSite::ShowUI(DWORD id, IOleInPlaceActiveObject* active, IOleCommandTarget* command_target,
                             IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) {
  WEBSHELL_UI(ShowUI(id, active, command_target, frame, document), S_OK);
}
HRESULT WebShellSite::HideUI() { WEBSHELL_UI(HideUI(), S_OK); }
HRESULT WebShellSite::UpdateUI() { WEBSHELL_UI(UpdateUI(), S_OK); }
HRESULT WebShellSite::OnDocWindowActivate(BOOL activate) { WEBSHELL_UI(OnDocWindowActivate(activate), S_OK); }
HRESULT WebShellSite::OnFrameWindowActivate(BOOL activate) { WEBSHELL_UI(OnFrameWindowActivate(activate), S_OK); }
HRESULT WebShellSite::ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frame_window) {
  WEBSHELL_UI(ResizeBorder(border, window, frame_window), S_OK);
}
HRESULT WebShellSite::TranslateAccelerator(LPMSG msg, const GUID* group, DWORD command) {
  // S_FALSE says the key was not used, so the browser handles it itself.
  WEBSHELL_UI(TranslateAccelerator(msg, group, command), S_FALSE);
}
HRESULT WebShellSite::GetOptionKeyPath(LPOLESTR* key, DWORD reserved) {
  WEBSHELL_UI(GetOptionKeyPath(key, reserved), S_FALSE);
}
HRESULT WebShellSite::GetDropTarget(IDropTarget* drop_target, IDropTarget** replacement) {
  WEBSHELL_UI(GetDropTarget(drop_target, replacement), E_NOTIMPL);
}

HRESULT WebShellSite::GetExternal(IDispatch** external) {
  if (!external) return E_POINTER;
  *external = static_cast<IDispatch*>(handlers_[kHandlerExternal]);
  if (*external) (*external)->AddRef();
  WEBSHELL_UI(GetExternal(external), S_OK);
}

HRESULT WebShellSite::TranslateUrl(DWORD translate, LPWSTR url, LPWSTR* translated) {
  if (auto* d = UiDelegate()) return d->TranslateUrl(translate, url, translated);
  if (!translated) return E_POINTER;
  *translated = nullptr;
  // Forgets a link whose navigation never came, so that its number is not posted for this one.
  app_pending_ = false;
  uint32_t number = 0;
  // S_FALSE leaves the address as it is. For an app link the browser is sent to a blank address
  // instead, and the number waits in app_number_ until BeforeNavigate2 posts it to the host as
  // WM_APP.
  if (!ReadAppLink(url, &number)) return S_FALSE;
  *translated = AllocateBlankAddress();
  if (!*translated) return S_FALSE;
  // Posted once BeforeNavigate2 shows the navigation to be the top-level
  // document's: a frame's "app:" link never reaches the host.
  app_pending_ = true;
  app_number_ = number;
  return S_OK;
}

HRESULT WebShellSite::FilterDataObject(IDataObject* object, IDataObject** replacement) {
  if (replacement) *replacement = nullptr;
  WEBSHELL_UI(FilterDataObject(object, replacement), S_FALSE);
}

#undef WEBSHELL_UI

// ---- IDispatch: events -------------------------------------------------------------------------------

HRESULT WebShellSite::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }
HRESULT WebShellSite::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT WebShellSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

bool WebShellSite::IsTopLevel(const VARIANT& frame) const { return IsTopLevelBrowser(frame, control_dispatch_); }

HRESULT WebShellSite::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  if (!params) return E_INVALIDARG;
  // Dispatch arguments are stored last to first; the index here counts in the event's declared
  // order. For BeforeNavigate2, arg(0) is the browser or frame and arg(6) the cancel flag.
  auto arg = [params](UINT i) -> const VARIANT& { return Argument(params, i); };
  std::string text, other;
  switch (id) {
    case DISPID_STATUSTEXTCHANGE:
      // Each event tests sink_, because Destroy clears it while the control may live on and keep
      // sending events.
      if (sink_ && ArgumentText(arg(0), &text)) sink_->OnStatusTextChange(owner_, text.c_str());
      break;
    case DISPID_DOWNLOADCOMPLETE:
      if (sink_) sink_->OnDownloadComplete(owner_);
      break;
    case DISPID_COMMANDSTATECHANGE:
      if (sink_) sink_->OnCommandStateChange(owner_, ArgumentLong(arg(0)), ArgumentTrue(arg(1)));
      break;
    case DISPID_DOWNLOADBEGIN:
      if (sink_) sink_->OnDownloadBegin(owner_);
      break;
    case DISPID_PROGRESSCHANGE:
      if (sink_) sink_->OnProgressChange(owner_, ArgumentLong(arg(0)), ArgumentLong(arg(1)));
      break;
    case DISPID_PROPERTYCHANGE:
      if (sink_ && ArgumentText(arg(0), &text)) sink_->OnPropertyChange(owner_, text.c_str());
      break;
    case DISPID_TITLECHANGE:
      if (sink_ && ArgumentText(arg(0), &text)) sink_->OnTitleChange(owner_, text.c_str());
      break;
    case DISPID_BEFORENAVIGATE2: {
      const bool top = IsTopLevel(arg(0));
      if (app_pending_) {
        // The mark is used up by the next navigation, whether or not it is the top-level one.
        // PostMessageA queues the number, so the host does not act on it inside this event.
        app_pending_ = false;
        if (top && host_) PostMessageA(host_, WM_APP, app_number_, 0);
      }
      if (!sink_ || !top) break;
      std::string frame, headers, post;
      const bool has_url = ArgumentText(arg(1), &text);
      const bool has_frame = ArgumentText(arg(3), &frame);
      const bool has_post = PostBytes(arg(4), &post);
      const bool has_headers = ArgumentText(arg(5), &headers);
      // The sink decides through cancel.get(); WriteBack must follow the call to carry the
      // decision to the browser's own argument.
      CancelFlag cancel(arg(6));
      sink_->OnBeforeNavigate2(owner_, TextOrNull(has_url, text), ArgumentLong(arg(2)), TextOrNull(has_frame, frame),
                               has_post ? post.data() : nullptr, has_post ? static_cast<unsigned>(post.size()) : 0,
                               TextOrNull(has_headers, headers), cancel.get());
      cancel.WriteBack();
      break;
    }
    case DISPID_NEWWINDOW2: {
      // A link opened in a new window is not passed to the host as an app message.
      app_pending_ = false;
      if (!sink_) break;
      const VARIANT& browser = arg(0);
      CancelFlag cancel(arg(1));
      // The slot lets the sink supply a browser for the new window. It is null when the argument
      // has another type, so the sink has to test it.
      sink_->OnNewWindow2(owner_, browser.vt == (VT_BYREF | VT_DISPATCH) ? browser.ppdispVal : nullptr,
                          cancel.get());
      cancel.WriteBack();
      break;
    }
    case DISPID_NAVIGATECOMPLETE2:
      // Frames send this event as well; those are left out, so the sink hears of the main document
      // alone.
      if (sink_ && IsTopLevel(arg(0)) && ArgumentText(arg(1), &text)) sink_->OnNavigateComplete2(owner_, text.c_str());
      break;
    case DISPID_DOCUMENTCOMPLETE:
      if (sink_ && IsTopLevel(arg(0)) && ArgumentText(arg(1), &text)) sink_->OnDocumentComplete(owner_, text.c_str());
      break;
    case DISPID_NAVIGATEERROR: {
      if (!sink_ || !IsTopLevel(arg(0))) break;
      const bool has_url = ArgumentText(arg(1), &text);
      const bool has_frame = ArgumentText(arg(2), &other);
      CancelFlag cancel(arg(4));
      sink_->OnNavigateError(owner_, TextOrNull(has_url, text), TextOrNull(has_frame, other),
                             ArgumentLong(arg(3)), cancel.get());
      cancel.WriteBack();
      break;
    }
    case DISPID_ONQUIT:
      if (sink_) sink_->OnQuit(owner_);
      break;
    case DISPID_ONVISIBLE:
      if (sink_) sink_->OnVisible(owner_, ArgumentTrue(arg(0)));
      break;
    case DISPID_ONTOOLBAR:
      if (sink_) sink_->OnToolBar(owner_, ArgumentTrue(arg(0)));
      break;
    case DISPID_ONMENUBAR:
      if (sink_) sink_->OnMenuBar(owner_, ArgumentTrue(arg(0)));
      break;
    case DISPID_ONSTATUSBAR:
      if (sink_) sink_->OnStatusBar(owner_, ArgumentTrue(arg(0)));
      break;
    case DISPID_ONFULLSCREEN:
      if (sink_) sink_->OnFullScreen(owner_, ArgumentTrue(arg(0)));
      break;
    case DISPID_ONTHEATERMODE:
      if (sink_) sink_->OnTheaterMode(owner_, ArgumentTrue(arg(0)));
      break;
    default:
      return E_NOTIMPL;
  }
  return S_OK;
}

}  // namespace TLN
