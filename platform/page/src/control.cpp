/*
 * A COM browser control around one Engine: host calls on its interfaces become engine calls,
 * engine events become dispatch calls to the advised sinks, and a child window feeds in painting,
 * mouse, keys and timers. SetClientSite collects the host's interfaces and DoVerb creates the
 * window; from then on the waker's posted message and the window timer both lead to Engine::Pump.
 * Sinks and host callbacks may release the control in the middle of a call, so calls that can
 * reach them take a reference first. Teardown unhooks the waker and the window's pointer to the
 * control before destroying the window.
 */
#include "control.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/user/automation.h"
#include "platform/user/winuser.h"
#include "platform/com/text.h"

#include <algorithm>
#include <mutex>

namespace platform::com {

namespace {

constexpr char kWindowClass[] = "BrowserControlView";
// Posted by the engine's waker to have OnMessage call Pump; being above WM_USER, it is private to
// this window class.
constexpr UINT kWakeMessage = WM_USER + 0x1B0;
constexpr UINT_PTR kTimerId = 1;

// The user data is zero while CreateWindowExA is still sending its first messages, and again once
// the control has begun teardown; those messages take the default path.
LRESULT CALLBACK ViewProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* control = reinterpret_cast<WebBrowserControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (control) return control->OnMessage(hwnd, msg, wparam, lparam);
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// Desktop automation reads the page as a person does: one "TextBlock" per
// block of text (GBK), with its box in the view.
bool DescribeView(HWND hwnd, std::vector<platform::user::DescribedElement>* out) {
  auto* control = reinterpret_cast<WebBrowserControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!control) return false;
  RECT client;
  GetClientRect(hwnd, &client);
  const bool shown = IsWindowVisible(hwnd) != FALSE;
  for (Engine::TextBlock& block : control->engine().TextBlocks()) {
    platform::user::DescribedElement e;
    e.kind = "TextBlock";
    e.rect = block.rect;
    RECT seen;
    // Blocks scrolled out of the view are still reported, with visible false; a block counts as
    // visible when any part of it overlaps the client area of a shown window.
    e.visible = shown && IntersectRect(&seen, &block.rect, &client);
    e.enabled = true;
    e.has_text = true;
    e.text = Utf8ToGbk(block.text);
    out->push_back(std::move(e));
  }
  return true;
}

// Has to run before the first window is created; later calls do nothing. The describe hook is tied
// to the class name, so it serves the windows of all controls.
void RegisterViewClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    static const int hook = platform::user::AddDescribeHook(kWindowClass, DescribeView);
    (void)hook;
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ViewProc;
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    RegisterClassA(&wc);
  });
}

// Strings of VARIANT arguments: VT_BSTR, by reference or not; others empty.
bool ReadText(const VARIANT* v, std::string* out) {
  // Unwraps a VARIANT that points to another VARIANT by calling itself. On false `out` is
  // untouched, so callers keep their empty default for a missing argument.
  if (!v) return false;
  if (v->vt == VT_BSTR) {
    *out = BstrToUtf8(v->bstrVal);
    return true;
  }
  if (v->vt == (VT_BYREF | VT_BSTR) && v->pbstrVal) {
    *out = BstrToUtf8(*v->pbstrVal);
    return true;
  }
  if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal) return ReadText(v->pvarVal, out);
  return false;
}

// Optional arguments may be null, empty or of another type: VariantChangeType turns the string "3"
// into 3, and what cannot be converted counts as 0.
LONG ReadLong(const VARIANT* v) {
  if (!v) return 0;
  VARIANT n;
  VariantInit(&n);
  if (FAILED(VariantChangeType(&n, v, 0, VT_I4))) return 0;
  return n.lVal;
}

// Bytes of a VT_ARRAY | VT_UI1 argument (by reference or not).
bool ReadBytes(const VARIANT* v, std::string* out) {
  if (!v) return false;
  if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal) return ReadBytes(v->pvarVal, out);
  SAFEARRAY* array = nullptr;
  if (v->vt == (VT_ARRAY | VT_UI1)) array = v->parray;
  if (v->vt == (VT_BYREF | VT_ARRAY | VT_UI1) && v->pparray) array = *v->pparray;
  if (!array) return false;
  // The upper bound is inclusive: bounds 0 and 4 give 5 bytes, and the 0 and -1 of an empty array
  // give 0. An empty array still returns true, so a post without data stays different from no
  // post.
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper))) return false;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return false;
  out->assign(static_cast<const char*>(data), static_cast<size_t>(std::max<LONG>(0, upper - lower + 1)));
  SafeArrayUnaccessData(array);
  return true;
}

// The VARIANT owns its string. Passed to Fire directly, it is freed there; passed through
// RefVariant, it must be cleared by the caller after Fire.
VARIANT Text(const std::string& utf8) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = Utf8ToBstr(utf8);
  return v;
}

VARIANT Long(LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

VARIANT Bool(bool value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// Takes no reference on `d`, which is why Fire leaves VT_DISPATCH arguments uncleared. Clearing
// one would drop a reference nobody took.
VARIANT Dispatch(IDispatch* d) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = d;
  return v;
}

// Sinks write straight into `target`, so it has to outlive the Fire call.
VARIANT RefVariant(VARIANT* target) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BYREF | VT_VARIANT;
  v.pvarVal = target;
  return v;
}

VARIANT RefBool(VARIANT_BOOL* target) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BYREF | VT_BOOL;
  v.pboolVal = target;
  return v;
}

// Keeps the control alive while a call into the engine runs: a host may
// release it from an event handler.
class Hold {
 public:
  // Declare it first in a method: it is then destroyed last, and its Release, which may delete the
  // control, comes after the last use of a member.
  explicit Hold(IUnknown* object) : object_(object) { object_->AddRef(); }
  ~Hold() { object_->Release(); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  IUnknown* object_;
};

}  // namespace

// ---- the events connection point ---------------------------------------------------

class WebBrowserControl::Connection final : public IConnectionPoint {
 public:
  // `owner` is a plain pointer without a reference. Since AddRef and Release below count on the
  // control, a host holding this object keeps the control alive, and a counted back reference
  // would be a cycle.
  explicit Connection(WebBrowserControl* owner) : owner_(owner) {}
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPoint)) {
      *out = static_cast<IConnectionPoint*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Lives as long as the control.
  ULONG AddRef() override { return owner_->AddRef(); }
  ULONG Release() override { return owner_->Release(); }
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override {
    if (!sink || !cookie) return E_POINTER;
    IDispatch* dispatch = nullptr;
    // Asks for the events interface first and falls back to plain IDispatch, since Fire only needs
    // Invoke. Either way the reference from QueryInterface is kept in sinks_ until Unadvise or
    // Clear.
    if (FAILED(sink->QueryInterface(DIID_DWebBrowserEvents2, reinterpret_cast<void**>(&dispatch))) || !dispatch) {
      if (FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))) || !dispatch)
        return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = next_++;
    sinks_.emplace_back(*cookie, dispatch);
    return S_OK;
  }
  HRESULT Unadvise(DWORD cookie) override {
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
      if (it->first == cookie) {
        IDispatch* d = it->second;
        // Erased before the Release, because the sink's Release may run host code that advises or
        // unadvises here and would invalidate the iterator.
        sinks_.erase(it);
        d->Release();
        return S_OK;
      }
    }
    return CONNECT_E_NOCONNECTION;
  }
  // A copy with references, so a sink may unadvise while it is called.
  std::vector<IDispatch*> Sinks() {
    // The caller must release each pointer it gets; Fire does so right after calling it.
    std::vector<IDispatch*> out;
    for (auto& [cookie, d] : sinks_) {
      d->AddRef();
      out.push_back(d);
    }
    return out;
  }
  void Clear() {
    for (auto& [cookie, d] : sinks_) d->Release();
    sinks_.clear();
  }

 private:
  WebBrowserControl* owner_;
  std::vector<std::pair<DWORD, IDispatch*>> sinks_;
  // Cookies count up from 1, and Unadvise does not return one for the next sink, so an old cookie
  // does not remove a newer sink.
  DWORD next_ = 1;
};

// What a frame of the page is in events.
class WebBrowserControl::FrameObject final : public Counted<IDispatch> {
 public:
  // Answers only for itself and not for the control, so a host comparing an event's object with
  // the control can tell a frame's event from one of the whole page.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  PLATFORM_COM_NO_AUTOMATION
};

// ---- life ------------------------------------------------------------------------------

WebBrowserControl::WebBrowserControl() : engine_(std::make_unique<Engine>(static_cast<EngineEvents&>(*this))) {
  // Belongs to the control and is deleted by the destructor; its own Release only lowers the
  // control's count.
  connection_ = new Connection(this);
}

WebBrowserControl::~WebBrowserControl() {
  // The waker goes first so that no further wake is posted to the dying window. The user data must
  // be zeroed before DestroyWindow: otherwise WM_DESTROY would reach OnMessage, whose AddRef and
  // Release would move the count from 0 to 1 and back to 0 and delete the control a second time.
  engine_->waker()->Set(nullptr);
  if (hwnd_) {
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  connection_->Clear();
  delete connection_;
  ReleaseSite();
  for (FrameObject* f : frames_) f->Release();
  // The engine holds a reference to this object as its EngineEvents, so it is destroyed here,
  // while the control's other members still exist.
  engine_.reset();
}

HRESULT WebBrowserControl::Create(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  WebBrowserControl* control = new WebBrowserControl;
  const HRESULT hr = control->QueryInterface(iid, out);
  // Gives back the creator's reference. After a successful QueryInterface the caller's own
  // remains; after a refused one this deletes the control.
  control->Release();
  return hr;
}

HRESULT WebBrowserControl::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // IUnknown is answered with the same pointer each time, as COM identity requires.
  // IID_BrowserEngineAccess yields the IWebBrowser2 face because EngineOf casts that pointer back
  // to this class.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IWebBrowser2) ||
      IsEqualIID(iid, IID_BrowserEngineAccess)) {
    *out = static_cast<IWebBrowser2*>(this);
  } else if (IsEqualIID(iid, IID_IOleObject)) {
    *out = static_cast<IOleObject*>(this);
  } else if (IsEqualIID(iid, IID_IOleInPlaceObject) || IsEqualIID(iid, IID_IOleWindow)) {
    *out = static_cast<IOleInPlaceObject*>(this);
  } else if (IsEqualIID(iid, IID_IOleInPlaceActiveObject)) {
    *out = static_cast<IOleInPlaceActiveObject*>(this);
  } else if (IsEqualIID(iid, IID_IConnectionPointContainer)) {
    *out = static_cast<IConnectionPointContainer*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG WebBrowserControl::AddRef() { return ++refs_; }

ULONG WebBrowserControl::Release() {
  // The count is copied first, since refs_ is gone after the delete.
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

// Names get ids in the order they are first asked for: the first is 1000, the second 1001. Entries
// are only appended, so an id once given keeps its meaning; NameOf goes the other way and gives
// null for ids outside the list.
DISPID WebBrowserControl::DispidOf(const std::string& name) {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) it = names_.insert(names_.end(), name);
  return 1000 + static_cast<DISPID>(it - names_.begin());
}

const std::string* WebBrowserControl::NameOf(DISPID id) const {
  const long index = static_cast<long>(id) - 1000;
  if (index < 0 || static_cast<size_t>(index) >= names_.size()) return nullptr;
  return &names_[static_cast<size_t>(index)];
}

// ---- IDispatch: the control has no automation by name ------------------------------------

HRESULT WebBrowserControl::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return S_OK;
}

HRESULT WebBrowserControl::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT WebBrowserControl::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT WebBrowserControl::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return DISP_E_MEMBERNOTFOUND;
}

// ---- IWebBrowser2 --------------------------------------------------------------------------

HRESULT WebBrowserControl::StartNavigation(const std::string& url, VARIANT* flags, VARIANT* target_frame,
                                           VARIANT* post_data, VARIANT* headers) {
  const Hold hold(AsDispatch());
  NavigationRequest request;
  request.url = url;
  request.flags = ReadLong(flags);
  ReadText(target_frame, &request.target_frame);
  ReadText(headers, &request.headers);
  request.has_post = ReadBytes(post_data, &request.post_data);
  // Recorded before the engine acts, so navigations that a sink cancels or that fail are in the
  // record as well.
  engine_->MutableRecord().navigations.push_back(NavigationRecord{
      request.url, request.flags, request.target_frame, request.headers, request.has_post, request.post_data});
  // The host may answer GetHostInfo differently from one page to the next, so its flags are read
  // again before the engine starts.
  ReadHostInfo();
  return engine_->Navigate(request);
}

HRESULT WebBrowserControl::Navigate(BSTR url, VARIANT* flags, VARIANT* target_frame, VARIANT* post_data,
                                    VARIANT* headers) {
  // Refused before StartNavigation, so an empty address leaves no trace in the record and fires no
  // event.
  if (!url || SysStringLen(url) == 0) return E_INVALIDARG;
  return StartNavigation(BstrToUtf8(url), flags, target_frame, post_data, headers);
}

HRESULT WebBrowserControl::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target_frame, VARIANT* post_data,
                                     VARIANT* headers) {
  std::string text;
  if (!ReadText(url, &text) || text.empty()) return E_INVALIDARG;
  return StartNavigation(text, flags, target_frame, post_data, headers);
}

HRESULT WebBrowserControl::GoBack() {
  const Hold hold(AsDispatch());
  return engine_->GoBack();
}
HRESULT WebBrowserControl::GoForward() {
  const Hold hold(AsDispatch());
  return engine_->GoForward();
}
HRESULT WebBrowserControl::GoHome() {
  const Hold hold(AsDispatch());
  return engine_->GoHome();
}
HRESULT WebBrowserControl::GoSearch() {
  const Hold hold(AsDispatch());
  return engine_->GoSearch();
}
HRESULT WebBrowserControl::Refresh() {
  const Hold hold(AsDispatch());
  return engine_->Refresh("Refresh");
}

HRESULT WebBrowserControl::Refresh2(VARIANT* level) {
  const Hold hold(AsDispatch());
  // The level reaches the engine only inside this text; a missing one reads as 0 and gives
  // "Refresh2(0)".
  return engine_->Refresh("Refresh2(" + std::to_string(ReadLong(level)) + ")");
}

HRESULT WebBrowserControl::Stop() {
  const Hold hold(AsDispatch());
  return engine_->Stop();
}

HRESULT WebBrowserControl::get_Document(IDispatch** document) { return MakeDocument(this, document); }

HRESULT WebBrowserControl::put_Left(LONG left) {
  // Moves the right edge along so the width stays: with edges 10 and 110, a new left of 30 gives
  // 130. It must come before rect_.left changes, because the difference needs the old value.
  rect_.right += left - rect_.left;
  rect_.left = left;
  PlaceWindow();
  return S_OK;
}

HRESULT WebBrowserControl::put_Top(LONG top) {
  rect_.bottom += top - rect_.top;
  rect_.top = top;
  PlaceWindow();
  return S_OK;
}

HRESULT WebBrowserControl::put_Width(LONG width) {
  // Zero is accepted and gives an empty view; a negative width would put the right edge before the
  // left.
  if (width < 0) return E_INVALIDARG;
  rect_.right = rect_.left + width;
  PlaceWindow();
  return S_OK;
}

HRESULT WebBrowserControl::put_Height(LONG height) {
  if (height < 0) return E_INVALIDARG;
  rect_.bottom = rect_.top + height;
  PlaceWindow();
  return S_OK;
}

HRESULT WebBrowserControl::get_Busy(VARIANT_BOOL* busy) {
  const Hold hold(AsDispatch());
  if (!busy) return E_POINTER;
  // A host may poll this in a loop without dispatching messages, or before there is a window.
  // Pumping here lets arrived loads finish, so such a loop can end.
  engine_->Pump();
  *busy = engine_->Busy() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT WebBrowserControl::get_ReadyState(READYSTATE* state) {
  const Hold hold(AsDispatch());
  if (!state) return E_POINTER;
  engine_->Pump();
  *state = engine_->ReadyState();
  return S_OK;
}

// `event` 0 means the property has no event. The field is set before firing, so a handler that
// reads the property sees the new value. The record keeps the number as passed while the event
// carries a clean boolean: VARIANT_TRUE is recorded as -1.
HRESULT WebBrowserControl::SetFlag(const char* name, bool* field, VARIANT_BOOL on, DISPID event) {
  const Hold hold(AsDispatch());
  *field = on != VARIANT_FALSE;
  engine_->MutableRecord().options.emplace_back(name, on);
  if (event) {
    std::vector<VARIANT> args{Bool(*field)};
    Fire(event, args);
  }
  return S_OK;
}

namespace {
HRESULT Get(VARIANT_BOOL* out, bool value) {
  if (!out) return E_POINTER;
  *out = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}
}  // namespace

HRESULT WebBrowserControl::get_StatusBar(VARIANT_BOOL* on) { return Get(on, status_bar_); }
HRESULT WebBrowserControl::put_StatusBar(VARIANT_BOOL on) {
  return SetFlag("StatusBar", &status_bar_, on, DISPID_ONSTATUSBAR);
}
HRESULT WebBrowserControl::get_MenuBar(VARIANT_BOOL* on) { return Get(on, menu_bar_); }
HRESULT WebBrowserControl::put_MenuBar(VARIANT_BOOL on) { return SetFlag("MenuBar", &menu_bar_, on, DISPID_ONMENUBAR); }
HRESULT WebBrowserControl::get_FullScreen(VARIANT_BOOL* on) { return Get(on, full_screen_); }
HRESULT WebBrowserControl::put_FullScreen(VARIANT_BOOL on) {
  return SetFlag("FullScreen", &full_screen_, on, DISPID_ONFULLSCREEN);
}
HRESULT WebBrowserControl::get_Offline(VARIANT_BOOL* on) { return Get(on, offline_); }
HRESULT WebBrowserControl::put_Offline(VARIANT_BOOL on) { return SetFlag("Offline", &offline_, on, 0); }
HRESULT WebBrowserControl::get_Silent(VARIANT_BOOL* on) { return Get(on, silent_); }
// ShowMessage reads this flag: while it is set no box appears, and a confirm is answered as
// cancelled.
HRESULT WebBrowserControl::put_Silent(VARIANT_BOOL on) { return SetFlag("Silent", &silent_, on, 0); }
HRESULT WebBrowserControl::get_AddressBar(VARIANT_BOOL* on) { return Get(on, address_bar_); }
HRESULT WebBrowserControl::put_AddressBar(VARIANT_BOOL on) { return SetFlag("AddressBar", &address_bar_, on, 0); }
HRESULT WebBrowserControl::get_Resizable(VARIANT_BOOL* on) { return Get(on, resizable_); }
HRESULT WebBrowserControl::put_Resizable(VARIANT_BOOL on) { return SetFlag("Resizable", &resizable_, on, 0); }

HRESULT WebBrowserControl::get_ToolBar(int* value) {
  if (!value) return E_POINTER;
  *value = tool_bar_;
  return S_OK;
}

// The value is kept and recorded whole, but the event only says on or off: 5 is reported as true.
HRESULT WebBrowserControl::put_ToolBar(int value) {
  const Hold hold(AsDispatch());
  tool_bar_ = value;
  engine_->MutableRecord().options.emplace_back("ToolBar", value);
  std::vector<VARIANT> args{Bool(value != 0)};
  Fire(DISPID_ONTOOLBAR, args);
  return S_OK;
}

// ---- IOleObject and in-place activation ------------------------------------------------

void WebBrowserControl::ReleaseSite() {
  // The casts rely on each of these COM interfaces beginning with IUnknown. Pointers are nulled
  // after release, so a second call, as from the destructor, does nothing.
  for (IUnknown** p : {reinterpret_cast<IUnknown**>(&site_), reinterpret_cast<IUnknown**>(&inplace_site_),
                       reinterpret_cast<IUnknown**>(&ui_handler_), reinterpret_cast<IUnknown**>(&show_ui_),
                       reinterpret_cast<IUnknown**>(&security_)}) {
    if (*p) (*p)->Release();
    *p = nullptr;
  }
}

HRESULT WebBrowserControl::SetClientSite(IOleClientSite* site) {
  const Hold hold(AsDispatch());
  // The new site is referenced before the old one is let go, because both may be the same object
  // and ReleaseSite might drop its last reference.
  if (site) site->AddRef();
  ReleaseSite();
  site_ = site;
  if (!site_) return S_OK;
  // These interfaces are optional for a host. One it lacks stays null after ReleaseSite, and the
  // code using it checks for that.
  site_->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inplace_site_));
  site_->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&ui_handler_));
  site_->QueryInterface(IID_IDocHostShowUI, reinterpret_cast<void**>(&show_ui_));
  IServiceProvider* services = nullptr;
  // The service provider is needed only to fetch the security manager, which carries its own
  // reference, so it is released at once.
  if (SUCCEEDED(site_->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&services))) && services) {
    if (FAILED(services->QueryService(SID_SInternetSecurityManager, IID_IInternetSecurityManager,
                                      reinterpret_cast<void**>(&security_))))
      security_ = nullptr;
    services->Release();
  }
  ReadHostInfo();
  return S_OK;
}

void WebBrowserControl::ReadHostInfo() {
  if (!ui_handler_) return;
  DOCHOSTUIINFO info{};
  // The host checks the structure by its size, so this must be set before the call.
  info.cbSize = sizeof(info);
  if (SUCCEEDED(ui_handler_->GetHostInfo(&info))) engine_->SetHostFlags(info.dwFlags);
  // The host allocates these strings for the caller, so they are freed here although the control
  // does not use them.
  if (info.pchHostCss) CoTaskMemFree(info.pchHostCss);
  if (info.pchHostNS) CoTaskMemFree(info.pchHostNS);
}

HRESULT WebBrowserControl::Close(DWORD) {
  const Hold hold(AsDispatch());
  engine_->Stop();
  // The site is told while the window still exists.
  if (inplace_site_ && hwnd_) inplace_site_->OnInPlaceDeactivate();
  if (hwnd_) {
    // hwnd_ is cleared before the window is destroyed, so a call arriving meanwhile finds no
    // window, and DoVerb can create a new one later. With the user data zeroed, WM_DESTROY does
    // not come back to OnMessage.
    const HWND hwnd = hwnd_;
    hwnd_ = 0;
    engine_->waker()->Set(nullptr);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
  }
  return S_OK;
}

HRESULT WebBrowserControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT position) {
  const Hold hold(AsDispatch());
  // The four showing verbs share the path below; UIACTIVATE only adds a notice to the site at the
  // end. Hiding keeps the window, and hiding without one still succeeds.
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_UIACTIVATE:
    case OLEIVERB_INPLACEACTIVATE:
      break;
    case OLEIVERB_HIDE:
      if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
      return S_OK;
    default:
      return OLEOBJ_E_INVALIDVERB;
  }
  // Setting the same site again would only release and query its interfaces anew, so that is
  // skipped.
  if (site && site != site_) SetClientSite(site);
  ReadHostInfo();
  if (!hwnd_) {
    if (inplace_site_) {
      // S_FALSE is a host's polite refusal and would pass SUCCEEDED, hence the comparison with
      // S_OK.
      if (inplace_site_->CanInPlaceActivate() != S_OK) return E_FAIL;
      inplace_site_->OnInPlaceActivate();
      HWND site_window = 0;
      // The site's own window takes precedence over the `parent` argument, which serves when the
      // site names none or there is no site.
      if (SUCCEEDED(inplace_site_->GetWindow(&site_window)) && site_window) parent = site_window;
      IOleInPlaceFrame* frame = nullptr;
      IOleInPlaceUIWindow* document = nullptr;
      RECT pos{0, 0, 0, 0}, clip{0, 0, 0, 0};
      OLEINPLACEFRAMEINFO info{};
      info.cb = sizeof(info);
      // The caller's position wins over the one the site reports. With neither, rect_ keeps what
      // SetObjectRects or the put_ methods left in it.
      if (SUCCEEDED(inplace_site_->GetWindowContext(&frame, &document, &pos, &clip, &info)) && !position)
        position = &pos;
      if (position) rect_ = *position;
      if (frame) frame->Release();
      if (document) document->Release();
    } else if (position) {
      rect_ = *position;
    }
    if (!parent || !IsWindow(parent)) return E_INVALIDARG;
    parent_ = parent;
    RegisterViewClass();
    hwnd_ = CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                            rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, parent, 0,
                            ThisModule(), nullptr);
    if (!hwnd_) return E_FAIL;
    // Must follow the creation, since ViewProc finds the control through this value; the window's
    // creation messages have already been handled by default.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The waker gets a copy of the handle and not `this`. PostMessageA only queues the message, so
    // Pump runs later on the window's thread whichever thread does the waking.
    const HWND hwnd = hwnd_;
    engine_->waker()->Set([hwnd] { PostMessageA(hwnd, kWakeMessage, 0, 0); });
    engine_->SetViewRect(rect_);
    // Timers the page set before there was a window could not be armed, because TimersChanged
    // returns early without one; this catches up.
    TimersChanged();
  } else {
    // An existing window is only shown again; SetObjectRects and the put_ methods are what move
    // it.
    ShowWindow(hwnd_, SW_SHOW);
  }
  if (verb == OLEIVERB_UIACTIVATE && inplace_site_) inplace_site_->OnUIActivate();
  return S_OK;
}

HRESULT WebBrowserControl::Update() { return S_OK; }

HRESULT WebBrowserControl::SetExtent(DWORD aspect, SIZEL* size) {
  // The size is checked but not kept, since the control's size comes from rect_.
  if (!size) return E_INVALIDARG;
  if (aspect != DVASPECT_CONTENT) return E_FAIL;
  return S_OK;
}

HRESULT WebBrowserControl::GetWindow(HWND* hwnd) {
  if (!hwnd) return E_POINTER;
  *hwnd = hwnd_;
  // Before activation and after Close the handle is 0 and the result a failure.
  return hwnd_ ? S_OK : E_FAIL;
}

HRESULT WebBrowserControl::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

HRESULT WebBrowserControl::SetObjectRects(LPCRECT position, LPCRECT) {
  if (!position) return E_INVALIDARG;
  rect_ = *position;
  PlaceWindow();
  return S_OK;
}

void WebBrowserControl::PlaceWindow() {
  const Hold hold(AsDispatch());
  // Works without a window too: the engine still learns the view's size, and DoVerb later creates
  // the window from rect_.
  if (hwnd_) MoveWindow(hwnd_, rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, TRUE);
  engine_->SetViewRect(rect_);
}

HRESULT WebBrowserControl::TranslateAccelerator(LPMSG msg) {
  if (!msg) return E_INVALIDARG;
  // The host is asked first. S_FALSE tells the caller that the key was not used and that it should
  // translate the message itself.
  if (ui_handler_ && ui_handler_->TranslateAccelerator(msg, nullptr, 0) == S_OK) return S_OK;
  return S_FALSE;
}

HRESULT WebBrowserControl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (!IsEqualIID(iid, DIID_DWebBrowserEvents2)) return CONNECT_E_NOCONNECTION;
  *point = connection_;
  // This counts on the control, as the connection point has no count of its own.
  connection_->AddRef();
  return S_OK;
}

// ---- the window --------------------------------------------------------------------------

LRESULT WebBrowserControl::OnMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Keeps the control alive while a handler runs.
  AddRef();
  LRESULT result = 0;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      RECT client;
      GetClientRect(hwnd, &client);
      // BeginPaint and EndPaint run even if nothing is drawn; without them the area stays invalid
      // and WM_PAINT keeps coming.
      if (dc) engine_->Paint(dc, client);
      EndPaint(hwnd, &paint);
      break;
    }
    case WM_ERASEBKGND:
      // Claims the background is already erased, so it is not filled before Paint draws over it,
      // which would flicker.
      result = 1;
      break;
    case WM_LBUTTONDOWN:
      TakeFocus();  // a click in the page gives it the keyboard
      // With the mouse captured, moves and the release arrive even outside the window, so a scroll
      // bar drag continues there and ends properly.
      SetCapture(hwnd);
      engine_->PressAt(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      break;
    case WM_MOUSEMOVE:
      if (wparam & MK_LBUTTON) engine_->DragTo(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      break;
    case WM_LBUTTONUP: {
      ReleaseCapture();
      if (engine_->EndDrag()) break;  // the end of a scroll bar drag
      RECT client;
      GetClientRect(hwnd, &client);
      const int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
      // A click counts on release and only inside the view. In a client area 200 wide, x = 199
      // clicks and x = 200 does not; the capture can also deliver negative values.
      if (x >= 0 && y >= 0 && x < client.right && y < client.bottom) engine_->ClickAt(x, y);
      break;
    }
    case WM_RBUTTONUP:
      engine_->ContextMenuAt(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      break;
    // Keys and text go to the page's focused form control.
    case WM_KEYDOWN:
      // A key the page does not take goes on to the default handling; the text messages below
      // follow the same rule.
      if (!engine_->KeyDown(static_cast<UINT>(wparam))) result = DefWindowProcA(hwnd, msg, wparam, lparam);
      break;
    case WM_CHAR:
      if (!engine_->TypeByte(static_cast<unsigned char>(wparam))) result = DefWindowProcA(hwnd, msg, wparam, lparam);
      break;
    case WM_IME_CHAR:
      // The low 16 bits hold the whole character, up to two bytes. One the page took must not
      // reach DefWindowProcA, which would send it again as WM_CHAR messages and enter it twice.
      if (!engine_->TypeGbk(static_cast<unsigned>(wparam & 0xFFFF))) result = DefWindowProcA(hwnd, msg, wparam, lparam);
      break;
    case WM_MOUSEWHEEL:
      engine_->Wheel(GET_WHEEL_DELTA_WPARAM(wparam));
      break;
    case WM_TIMER:
      if (wparam == kTimerId) {
        engine_->Pump();
        // Running the due timers changes the next deadline, so the window timer is set again for
        // it.
        TimersChanged();
      }
      break;
    case WM_DESTROY:
      // Reached when something other than the control destroys the window, such as its parent
      // going away. The handle is forgotten so that later calls do not use it, and DoVerb may
      // create another.
      if (hwnd == hwnd_) {
        hwnd_ = 0;
        engine_->waker()->Set(nullptr);
      }
      break;
    default:
      if (msg == kWakeMessage) {
        engine_->Pump();
      } else {
        result = DefWindowProcA(hwnd, msg, wparam, lparam);
      }
      break;
  }
  // May delete the control, so only the local `result` is used after it.
  Release();
  return result;
}

// ---- events to the sinks ---------------------------------------------------------------

void WebBrowserControl::Fire(DISPID id, std::vector<VARIANT>& args) {
  std::reverse(args.begin(), args.end());  // the last argument comes first
  // An event without arguments, such as DownloadBegin, passes a null pointer and a count of 0.
  DISPPARAMS params{args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(args.size()), 0};
  AddRef();
  // Works on a copy of the list, so a sink advised during the event is not called for it. Results
  // are ignored and one failing sink does not stop the rest; they share the by-reference values,
  // so the last one to write decides.
  for (IDispatch* sink : connection_->Sinks()) {
    sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    sink->Release();
  }
  // Frees only what the arguments own. In TitleChange that is the string; in NavigateComplete the
  // object is borrowed and the address is by reference, so both are skipped and the caller clears
  // url_v.
  for (VARIANT& v : args) {
    if (!(v.vt & VT_BYREF) && v.vt != VT_DISPATCH) VariantClear(&v);
  }
  Release();
}

IDispatch* WebBrowserControl::FrameDispatch(int frame) {
  // 0 means the page itself, and frames count from 1: asking for frame 3 first creates objects up
  // to three and returns frames_[2]. A frame number gets the same object each time, so a host can
  // match its events. The pointer is borrowed.
  if (frame <= 0) return AsDispatch();
  while (static_cast<int>(frames_.size()) < frame) frames_.push_back(new FrameObject);
  return frames_[static_cast<size_t>(frame - 1)];
}

bool WebBrowserControl::BeforeNavigate(int frame, const std::string& url, LONG flags, const std::string& target_frame,
                                       const std::string* post_data, const std::string& headers) {
  VARIANT url_v = Text(url), flags_v = Long(flags), frame_v = Text(target_frame), headers_v = Text(headers);
  VARIANT post_v;
  VariantInit(&post_v);
  // Without post data the argument stays VT_EMPTY; empty data still makes an array, of zero bytes.
  if (post_data) {
    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(post_data->size()));
    if (bytes) {
      void* data = nullptr;
      SafeArrayAccessData(bytes, &data);
      if (!post_data->empty()) std::memcpy(data, post_data->data(), post_data->size());
      SafeArrayUnaccessData(bytes);
      post_v.vt = VT_ARRAY | VT_UI1;
      post_v.parray = bytes;
    }
  }
  VARIANT_BOOL cancel = VARIANT_FALSE;
  std::vector<VARIANT> args{Dispatch(FrameDispatch(frame)), RefVariant(&url_v),     RefVariant(&flags_v),
                            RefVariant(&frame_v),           RefVariant(&post_v),    RefVariant(&headers_v),
                            RefBool(&cancel)};
  Fire(DISPID_BEFORENAVIGATE2, args);
  // A sink may have replaced these values through the references, and VariantClear frees whatever
  // is there now. Such changes are dropped: only `cancel` goes back to the engine.
  for (VARIANT* v : {&url_v, &flags_v, &frame_v, &post_v, &headers_v}) VariantClear(v);
  return cancel != VARIANT_FALSE;
}

bool WebBrowserControl::NewWindow(IDispatch** browser) {
  IDispatch* other = nullptr;
  VARIANT_BOOL cancel = VARIANT_FALSE;
  VARIANT ref_disp;
  VariantInit(&ref_disp);
  ref_disp.vt = VT_BYREF | VT_DISPATCH;
  // A sink that offers a browser for the new window stores it here with a reference, which passes
  // to the caller through `browser`. It stays null when no sink answers.
  ref_disp.ppdispVal = &other;
  std::vector<VARIANT> args{ref_disp, RefBool(&cancel)};
  Fire(DISPID_NEWWINDOW2, args);
  *browser = other;
  return cancel != VARIANT_FALSE;
}

void WebBrowserControl::NavigateComplete(int frame, const std::string& url) {
  VARIANT url_v = Text(url);
  std::vector<VARIANT> args{Dispatch(FrameDispatch(frame)), RefVariant(&url_v)};
  Fire(DISPID_NAVIGATECOMPLETE2, args);
  VariantClear(&url_v);
}

void WebBrowserControl::DocumentComplete(int frame, const std::string& url) {
  VARIANT url_v = Text(url);
  std::vector<VARIANT> args{Dispatch(FrameDispatch(frame)), RefVariant(&url_v)};
  Fire(DISPID_DOCUMENTCOMPLETE, args);
  VariantClear(&url_v);
}

bool WebBrowserControl::NavigateError(int frame, const std::string& url, const std::string& target_frame,
                                      LONG status) {
  VARIANT url_v = Text(url), frame_v = Text(target_frame), status_v = Long(status);
  VARIANT_BOOL cancel = VARIANT_FALSE;
  std::vector<VARIANT> args{Dispatch(FrameDispatch(frame)), RefVariant(&url_v), RefVariant(&frame_v),
                            RefVariant(&status_v), RefBool(&cancel)};
  Fire(DISPID_NAVIGATEERROR, args);
  for (VARIANT* v : {&url_v, &frame_v, &status_v}) VariantClear(v);
  // True when a sink set the cancel argument; changes to the address, frame or status are dropped.
  return cancel != VARIANT_FALSE;
}

void WebBrowserControl::DownloadBegin() {
  std::vector<VARIANT> args;
  Fire(DISPID_DOWNLOADBEGIN, args);
}

void WebBrowserControl::DownloadComplete() {
  std::vector<VARIANT> args;
  Fire(DISPID_DOWNLOADCOMPLETE, args);
}

void WebBrowserControl::ProgressChange(LONG progress, LONG maximum) {
  std::vector<VARIANT> args{Long(progress), Long(maximum)};
  Fire(DISPID_PROGRESSCHANGE, args);
}

void WebBrowserControl::CommandStateChange(LONG command, bool enable) {
  std::vector<VARIANT> args{Long(command), Bool(enable)};
  Fire(DISPID_COMMANDSTATECHANGE, args);
}

void WebBrowserControl::TitleChange(const std::string& title) {
  std::vector<VARIANT> args{Text(title)};
  Fire(DISPID_TITLECHANGE, args);
}

void WebBrowserControl::StatusTextChange(const std::string& text) {
  std::vector<VARIANT> args{Text(text)};
  Fire(DISPID_STATUSTEXTCHANGE, args);
}

// ---- questions to the host --------------------------------------------------------------

bool WebBrowserControl::TranslateUrl(const std::string& url, std::string* translated) {
  if (!ui_handler_) return false;
  std::u16string wide = Utf8ToUtf16(url);
  LPWSTR out = nullptr;
  const HRESULT hr = ui_handler_->TranslateUrl(0, wide.data(), &out);
  // S_OK with a string is the only answer that counts as a translation; S_FALSE means the address
  // stays as it is. Memory the host returned is freed on both paths.
  if (hr != S_OK || !out) {
    if (out) CoTaskMemFree(out);
    return false;
  }
  *translated = Utf16ToUtf8(out);
  CoTaskMemFree(out);
  return true;
}

IDispatch* WebBrowserControl::External() {
  if (!ui_handler_) return nullptr;
  IDispatch* external = nullptr;
  if (FAILED(ui_handler_->GetExternal(&external))) {
    // The object is released even when the host returned it along with a failure. On success its
    // reference passes to the caller.
    if (external) external->Release();
    return nullptr;
  }
  return external;
}

bool WebBrowserControl::HostContextMenu(DWORD kind, POINT screen) {
  if (!ui_handler_) return false;
  // True means the host dealt with the menu itself; another result, or no handler, returns false
  // and leaves it to the engine.
  return ui_handler_->ShowContextMenu(kind, &screen, nullptr, nullptr) == S_OK;
}

bool WebBrowserControl::ShowMessage(const std::string& text, bool confirm) {
  // Neither the host nor the user is asked, and false is also what Cancel returns.
  if (silent_) return false;
  const DWORD type = confirm ? 0x21 /* MB_OKCANCEL | MB_ICONQUESTION */ : 0x30 /* MB_OK | MB_ICONWARNING */;
  LRESULT answer = 0;
  std::u16string wide = Utf8ToUtf16(text);
  // The host gets an empty caption and not a null pointer.
  std::u16string caption;
  // A host that does not show it leaves it to the control: the system's
  // message box.
  if (!show_ui_ || show_ui_->ShowMessage(hwnd_, wide.data(), caption.data(), type, nullptr, 0, &answer) != S_OK)
    answer = MessageBoxA(hwnd_ ? GetAncestor(hwnd_, GA_ROOT) : 0, Utf8ToGbk(text).c_str(), "来自网页的消息", type);
  // A host may show its own box with Yes and No, so 6 counts as agreement as well as 1.
  return answer == 1 /* IDOK */ || answer == 6 /* IDYES */;
}

bool WebBrowserControl::ScriptAllowed(const std::string& url) {
  if (!security_) return true;
  std::u16string wide = Utf8ToUtf16(url);
  // Starts as allowed, so a manager that succeeds without writing a policy does not block scripts.
  DWORD policy = URLPOLICY_ALLOW;
  const HRESULT hr = security_->ProcessUrlAction(wide.c_str(), URLACTION_SCRIPT_RUN, reinterpret_cast<BYTE*>(&policy),
                                                 sizeof(policy), nullptr, 0, PUAF_DEFAULT, 0);
  // Only a clear refusal blocks: S_OK with the low four bits equal to URLPOLICY_DISALLOW. A
  // failing manager, or a policy that asks for a prompt, lets the script run.
  return !(hr == S_OK && (policy & 0x0F) == URLPOLICY_DISALLOW);
}

POINT WebBrowserControl::ToScreen(POINT client) {
  // Without a window the point comes back unchanged.
  if (hwnd_) ClientToScreen(hwnd_, &client);
  return client;
}

void WebBrowserControl::Invalidate() {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void WebBrowserControl::TakeFocus() {
  // Setting the focus again would send needless focus messages.
  if (hwnd_ && GetFocus() != hwnd_) SetFocus(hwnd_);
}

void WebBrowserControl::TimersChanged() {
  if (!hwnd_) return;
  // Negative means nothing is waiting. Otherwise the delay is held between USER_TIMER_MINIMUM and
  // a minute: a deadline 120000 ms away fires after 60000, finds nothing due, and WM_TIMER arms
  // the rest. Using the same id replaces the running timer instead of adding one.
  const int64_t next = engine_->NextDeadline();
  if (next < 0) {
    KillTimer(hwnd_, kTimerId);
  } else {
    SetTimer(hwnd_, kTimerId, static_cast<UINT>(std::clamp<int64_t>(next, USER_TIMER_MINIMUM, 60000)), nullptr);
  }
}

// ---- registration and the layer-side view -------------------------------------------------

namespace {

struct Registration {
  // Runs as a static constructor, so the class is registered without any call from the host.
  Registration() { RegisterClassObject(CLSID_WebBrowser, &WebBrowserControl::Create); }
} g_registration;

}  // namespace

BrowserEngine* EngineOf(IUnknown* control) {
  if (!control) return nullptr;
  IWebBrowser2* face = nullptr;
  // Objects that do not know this id refuse it, so success means the pointer is the IWebBrowser2
  // face of a WebBrowserControl and the cast below holds.
  if (FAILED(control->QueryInterface(IID_BrowserEngineAccess, reinterpret_cast<void**>(&face))) || !face)
    return nullptr;
  WebBrowserControl* self = static_cast<WebBrowserControl*>(face);
  // The engine pointer carries no reference: it is valid only as long as the caller keeps the
  // control alive.
  face->Release();
  return &self->engine();
}

void AddPageRoot(const std::string& linux_folder) { AddPageRootFolder(linux_folder); }

}  // namespace platform::com
