// What the browser tests embed the control in: a host window with a site
// that answers the control as the system's hosts do (client site, in-place
// site and frame, document host, script messages, events sink), an
// external object with a few methods, and a fixture that makes them.
#pragma once

#include "platform/page/browser.h"
#include "platform/com/exdisp.h"
#include "platform/com/mshtml.h"
#include "platform/display/display.h"
#include "platform/kernel/slowdown.h"
#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace com_test {

// Embeds the browser control in a host window on the headless display and records what it tells
// its host. SetUp creates the window, the site and the control, activates the control in place and
// then subscribes the site to its events; TearDown takes this apart again. Events reach
// TestSite::Invoke and become EventRecords, while script calls on window.external reach
// TestExternal::Invoke. The control works through the thread's message queue, so a test starts
// something and then pumps until the effect shows. Reference counts never delete the site or the
// external object; the fixture decides how long they live.
inline std::string Narrow(const OLECHAR* text) {
  std::string out;
  for (; text && *text; ++text) out += static_cast<char>(*text < 0x80 ? *text : '?');
  return out;
}

// Converts by the stored length, not up to the first zero, so embedded nulls survive. A null BSTR
// gives an empty string.
inline std::string Utf8(BSTR text) {
  std::u16string wide(text ? text : u"", text ? SysStringLen(text) : 0);
  std::string out;
  for (size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    // Joins a surrogate pair into one code point and steps over its second half. D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes carry 5 + 6 bits: U+00E9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Three bytes carry 4 + 6 + 6 bits: U+4E2D becomes E4 B8 AD.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Four bytes carry 3 + 6 + 6 + 6 bits: U+1F600 becomes F0 9F 98 80.
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Widens byte by byte without decoding, so the text must be ASCII. The caller owns the result;
// Navigate frees its strings through VariantClear.
inline BSTR Bstr(const std::string& ascii) {
  std::u16string wide(ascii.begin(), ascii.end());
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// The text of a VARIANT argument of an event, following references.
inline std::string ArgText(const VARIANT& v) {
  // Event arguments may arrive as a reference to another VARIANT, which may be a reference itself,
  // hence the loop and not a single step.
  const VARIANT* p = &v;
  while (p->vt == (VT_BYREF | VT_VARIANT)) p = p->pvarVal;
  // Any type but a string gives empty text, which looks the same in a record as an empty string.
  return p->vt == VT_BSTR ? Utf8(p->bstrVal) : std::string();
}

// Only VT_I4 counts as a number. Any other type gives -9999, so a wrongly typed argument stands
// out in a failed comparison.
inline LONG ArgLong(const VARIANT& v) {
  const VARIANT* p = &v;
  while (p->vt == (VT_BYREF | VT_VARIANT)) p = p->pvarVal;
  return p->vt == VT_I4 ? p->lVal : -9999;
}

// One event flattened to plain values, so it can be read after the event's arguments are gone.
// Fields an event does not carry keep their defaults: top stays true for a TitleChange, for
// example.
struct EventRecord {
  std::string name;
  std::string url;
  bool top = true;
  READYSTATE state = READYSTATE_UNINITIALIZED;
  LONG number = 0;  // flags, status, command
  std::string text;  // frame, headers, title
  std::string post;
};

// window.external of the tests: methods "Record" (keeps its arguments) and
// "Add" (answers the sum).
class TestExternal final : public IDispatch {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The count is kept for tests to read but never deletes, because the object is a member of the
  // fixture. It starts at 1, so anything above that is a reference held elsewhere.
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Names are noted in `asked` before they are matched, so lookups that fail can be checked too.
  // One unknown name makes the whole call fail, but the names after it still get their ids.
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
      const std::string name = Narrow(names[i]);
      asked.push_back(name);
      if (name == "Record") {
        ids[i] = 1;
      } else if (name == "Add") {
        ids[i] = 2;
      } else {
        ids[i] = DISPID_UNKNOWN;
        hr = DISP_E_UNKNOWNNAME;
      }
    }
    return hr;
  }
  // Each argument becomes text with a type tag, so tests check the type a script value arrived as.
  // Add(2, 3) records "i:2" and "i:3" and answers 5. Only VT_I4 enters the sum: 2.5 as VT_R8 is
  // recorded as "d:2.500000" and adds nothing.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    std::vector<std::string> args;
    LONG sum = 0;
    // IDispatch passes arguments last first, so the first one sits at cArgs - 1. Counting from
    // cArgs down to 1 keeps the unsigned index from wrapping below zero.
    for (UINT i = params->cArgs; i > 0; --i) {  // back to the script's order
      const VARIANT& v = params->rgvarg[i - 1];
      switch (v.vt) {
        case VT_BSTR: args.push_back("s:" + Utf8(v.bstrVal)); break;
        case VT_I4: args.push_back("i:" + std::to_string(v.lVal)); sum += v.lVal; break;
        case VT_BOOL: args.push_back(v.boolVal ? "b:true" : "b:false"); break;
        case VT_R8: args.push_back("d:" + std::to_string(v.dblVal)); break;
        default: args.push_back("vt:" + std::to_string(v.vt)); break;
      }
    }
    calls.push_back({id == 1 ? "Record" : "Add", args, flags});
    // Runs after the call is recorded and before the answer is written, so a test can act in the
    // middle of a script's call.
    if (on_call) on_call();
    // A caller that wants no answer may pass a null result.
    if (id == 2 && result) {
      result->vt = VT_I4;
      result->lVal = sum;
    }
    return S_OK;
  }
  struct Call {
    std::string name;
    std::vector<std::string> args;
    WORD flags = 0;
  };
  std::vector<Call> calls;
  std::vector<std::string> asked;
  std::function<void()> on_call;
  ULONG refs = 1;
};

// The host's site.
class TestSite final : public IOleClientSite,
                       public IOleInPlaceSite,
                       public IOleInPlaceFrame,
                       public IDocHostUIHandler,
                       public IDocHostShowUI,
                       public IDispatch {
 public:
  explicit TestSite(HWND host) : host_(host) {}

  IWebBrowser2* browser = nullptr;  // for the ready state at each event
  IDispatch* top = nullptr;         // the control's IDispatch
  std::vector<EventRecord> events;
  // Asked at each BeforeNavigate2; true cancels that navigation. Left empty, everything goes
  // ahead.
  std::function<bool(const std::string& url, bool top)> cancel_before;
  bool cancel_error = false;
  bool cancel_new_window = false;
  IDispatch* external = nullptr;
  DWORD host_flags = DOCHOSTUIFLAG_NO3DBORDER;
  // S_OK tells the control that the host has dealt with the menu; S_FALSE leaves the control to
  // show its own.
  HRESULT context_menu_answer = S_OK;
  int context_menus = 0;
  // Stays 99 until ShowContextMenu is first called.
  DWORD context_menu_kind = 99;
  // When false, QueryInterface denies IDocHostShowUI, as a host without message boxes of its own
  // would. It acts only when the control asks, so set it before that.
  bool show_ui = true;
  std::vector<std::string> messages;
  bool leave_messages = false;  // ShowMessage answers S_FALSE: the control shows them
  bool translate_app = true;
  std::function<void(const EventRecord&)> on_event;

  // The event names in order of arrival, for comparing a whole sequence at once.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const EventRecord& e : events) out.push_back(e.name);
    return out;
  }

  // Each interface is a separate base with its own vtable, so every pointer needs its own cast
  // before it becomes a void pointer. IUnknown always answers with the IOleClientSite base,
  // because COM identity requires one fixed pointer.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (IsEqualIID(iid, IID_IOleInPlaceSite) || IsEqualIID(iid, IID_IOleWindow)) {
      *out = static_cast<IOleInPlaceSite*>(this);
    } else if (IsEqualIID(iid, IID_IOleInPlaceFrame) || IsEqualIID(iid, IID_IOleInPlaceUIWindow)) {
      *out = static_cast<IOleInPlaceFrame*>(this);
    } else if (IsEqualIID(iid, IID_IDocHostUIHandler)) {
      *out = static_cast<IDocHostUIHandler*>(this);
    } else if (IsEqualIID(iid, IID_IDocHostShowUI) && show_ui) {
      *out = static_cast<IDocHostShowUI*>(this);
    } else if (IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
      *out = static_cast<IDispatch*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  // Counts only; TearDown deletes the site.
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override { return --refs_; }

  // IOleClientSite
  HRESULT SaveObject() override { return E_NOTIMPL; }
  HRESULT GetMoniker(DWORD, DWORD, IMoniker** m) override {
    *m = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetContainer(IOleContainer** c) override {
    *c = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT ShowObject() override { return S_OK; }
  HRESULT OnShowWindow(BOOL) override { return E_NOTIMPL; }
  HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }
  // IOleWindow
  HRESULT GetWindow(HWND* hwnd) override {
    *hwnd = host_;
    return S_OK;
  }
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // IOleInPlaceSite
  HRESULT CanInPlaceActivate() override { return S_OK; }
  HRESULT OnInPlaceActivate() override { return S_OK; }
  HRESULT OnUIActivate() override { return S_OK; }
  HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos, LPRECT clip,
                           LPOLEINPLACEFRAMEINFO info) override {
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // The frame pointer handed out is a counted reference that the caller releases.
    AddRef();
    *doc = nullptr;
    // The control gets the whole client area of the host window, for both its position and its
    // clipping.
    GetClientRect(host_, pos);
    *clip = *pos;
    info->fMDIApp = FALSE;
    info->hwndFrame = host_;
    info->haccel = 0;
    info->cAccelEntries = 0;
    return S_OK;
  }
  HRESULT Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT OnInPlaceDeactivate() override { return S_OK; }
  HRESULT DiscardUndoState() override { return S_OK; }
  HRESULT DeactivateAndUndo() override { return S_OK; }
  HRESULT OnPosRectChange(LPCRECT) override { return S_OK; }
  // IOleInPlaceUIWindow, IOleInPlaceFrame
  HRESULT GetBorder(LPRECT) override { return E_NOTIMPL; }
  HRESULT RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT SetBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  HRESULT SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT RemoveMenus(HMENU) override { return E_NOTIMPL; }
  HRESULT SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT EnableModeless(BOOL) override { return S_OK; }
  HRESULT TranslateAccelerator(LPMSG, WORD) override { return E_NOTIMPL; }
  // IDocHostUIHandler
  HRESULT ShowContextMenu(DWORD kind, POINT*, IUnknown*, IDispatch*) override {
    ++context_menus;
    context_menu_kind = kind;
    return context_menu_answer;
  }
  HRESULT GetHostInfo(DOCHOSTUIINFO* info) override {
    info->cbSize = 20;
    info->dwFlags = host_flags;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
  }
  HRESULT ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                 IOleInPlaceUIWindow*) override {
    return S_OK;
  }
  HRESULT HideUI() override { return S_OK; }
  HRESULT UpdateUI() override { return S_OK; }
  HRESULT OnDocWindowActivate(BOOL) override { return S_OK; }
  HRESULT OnFrameWindowActivate(BOOL) override { return S_OK; }
  HRESULT ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  // S_FALSE means the host did not take the key, so the control handles it itself.
  HRESULT TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
  HRESULT GetOptionKeyPath(LPOLESTR*, DWORD) override { return S_FALSE; }
  HRESULT GetDropTarget(IDropTarget*, IDropTarget**) override { return E_NOTIMPL; }
  HRESULT GetExternal(IDispatch** out) override {
    *out = external;
    // The caller receives a reference of its own. Without an external object the answer is still
    // S_OK, with a null pointer.
    if (external) external->AddRef();
    return S_OK;
  }
  // The system's "app:<n>" rule: about:blank instead, and WM_APP to the host.
  HRESULT TranslateUrl(DWORD, LPWSTR url, LPWSTR* out) override {
    *out = nullptr;
    const std::string text = Narrow(url);
    // Text shorter than four characters cannot hold the prefix. S_FALSE with a null result keeps
    // the address as it was.
    if (!translate_app || text.size() < 4) return S_FALSE;
    std::string prefix = text.substr(0, 4);
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (prefix != "app:") return S_FALSE;
    // Blanks after the colon are skipped and reading stops at the first character that is not a
    // digit: "app: 42x" gives 42, and "app:" alone gives 0.
    WPARAM n = 0;
    size_t i = 4;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') n = n * 10 + (text[i++] - '0');
    *out = static_cast<LPWSTR>(CoTaskMemAlloc(24));
    // Eleven characters and the terminator are 12 units of two bytes, exactly the 24 bytes
    // allocated above. A longer address needs a larger allocation.
    const char16_t blank[] = u"about:blank";
    std::memcpy(*out, blank, sizeof(blank));
    // Posted and not sent, so the number reaches HostProc only when the test next pumps messages.
    PostMessageA(host_, WM_APP, n, 0);
    return S_OK;
  }
  HRESULT FilterDataObject(IDataObject*, IDataObject** out) override {
    *out = nullptr;
    return S_FALSE;
  }
  // IDocHostShowUI
  HRESULT ShowMessage(HWND, LPOLESTR text, LPOLESTR, DWORD, LPOLESTR, DWORD, LRESULT* result) override {
    if (leave_messages) return S_FALSE;
    // Stored through Narrow, so each UTF-16 unit outside ASCII appears as a question mark.
    messages.push_back(Narrow(text));
    *result = 1;  // OK
    return S_OK;
  }
  HRESULT ShowHelp(HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch*) override { return E_NOTIMPL; }
  // IDispatch: DWebBrowserEvents2
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
    if (!p) return E_INVALIDARG;
    EventRecord e;
    // Read before anything else happens, so the record holds the control's state at the moment of
    // the event.
    if (browser) browser->get_ReadyState(&e.state);
    // Arguments are stored last first: with seven of them, arg(0) reads rgvarg[6]. The index must
    // be below cArgs, as nothing checks it.
    auto arg = [&](UINT i) -> VARIANT& { return p->rgvarg[p->cArgs - 1 - i]; };  // in event order
    // Events of inner frames carry another object, so comparing with the control's own IDispatch
    // tells the two apart. `top` must be set before events arrive.
    auto is_top = [&](UINT i) { return arg(i).vt == VT_DISPATCH && arg(i).pdispVal == top; };
    switch (id) {
      case DISPID_BEFORENAVIGATE2: {
        e.name = "BeforeNavigate2";
        e.top = is_top(0);
        e.url = ArgText(arg(1));
        e.number = ArgLong(arg(2));
        // Frame name and headers share one field: frame "left" without headers gives "left|".
        e.text = ArgText(arg(3)) + "|" + ArgText(arg(5));
        const VARIANT* post = arg(4).pvarVal;
        // Only a byte array counts as post data; a navigation without one leaves `post` empty.
        if (post && post->vt == (VT_ARRAY | VT_UI1)) {
          void* data = nullptr;
          SafeArrayAccessData(post->parray, &data);
          // Copied by element count, so zero bytes inside the post data are kept.
          e.post.assign(static_cast<char*>(data), post->parray->rgsabound[0].cElements);
          SafeArrayUnaccessData(post->parray);
        }
        // Written through the caller's own flag, which the control reads once this call returns.
        // The event is not in `events` yet while cancel_before runs.
        if (cancel_before && cancel_before(e.url, e.top)) *arg(6).pboolVal = VARIANT_TRUE;
        break;
      }
      case DISPID_NEWWINDOW2:
        e.name = "NewWindow2";
        if (cancel_new_window) *arg(1).pboolVal = VARIANT_TRUE;
        break;
      case DISPID_NAVIGATECOMPLETE2:
        e.name = "NavigateComplete2";
        e.top = is_top(0);
        e.url = ArgText(arg(1));
        break;
      case DISPID_DOCUMENTCOMPLETE:
        e.name = "DocumentComplete";
        e.top = is_top(0);
        e.url = ArgText(arg(1));
        break;
      case DISPID_NAVIGATEERROR:
        e.name = "NavigateError";
        e.top = is_top(0);
        e.url = ArgText(arg(1));
        // The status is argument 3; argument 2, the frame name, is not recorded.
        e.number = ArgLong(arg(3));
        if (cancel_error) *arg(4).pboolVal = VARIANT_TRUE;
        break;
      case DISPID_TITLECHANGE:
        e.name = "TitleChange";
        e.text = Utf8(arg(0).bstrVal);
        break;
      case DISPID_DOWNLOADBEGIN: e.name = "DownloadBegin"; break;
      case DISPID_DOWNLOADCOMPLETE: e.name = "DownloadComplete"; break;
      case DISPID_PROGRESSCHANGE: e.name = "ProgressChange"; break;
      case DISPID_COMMANDSTATECHANGE:
        e.name = "CommandStateChange";
        // Packs command and state into one number: command 2 gives 21 when enabled and 20 when
        // disabled.
        e.number = arg(0).lVal * 10 + (arg(1).boolVal ? 1 : 0);
        break;
      default:
        // Events without a case are still recorded under their number, so an unexpected one shows
        // up in the sequence.
        e.name = "Event" + std::to_string(id);
        break;
    }
    events.push_back(e);
    // Called after the event is stored and with the local copy. If the callback causes further
    // events, `events` may grow and move its elements, but this record stays valid.
    if (on_event) on_event(e);
    return S_OK;
  }

 private:
  HWND host_;
  ULONG refs_ = 1;
};

// A host window with the control in it, on the headless display.
class BrowserTest : public testing::Test {
 protected:
  // The test framework calls this once for each suite, and several suites may share the fixture,
  // so the flag limits the work to once per process.
  static void SetUpTestSuite() {
    static bool started = false;
    if (started) return;
    started = true;
    // Static because mkdtemp fills it in place and the exit handler below still reads it.
    static char desktop[] = "/tmp/com-desktop-XXXXXX";
    setenv("PLATFORM_DESKTOP", mkdtemp(desktop), 1);
    setenv("PLATFORM_COOKIES", (std::string(desktop) + "/cookies.txt").c_str(), 1);
    // File pages load from inside the work tree only; each test process
    // writes its pages into a folder of its own there.
    if (!getenv("WORK_DIR")) setenv("WORK_DIR", COM_TEST_WORK_DIR, 1);
    // The process id keeps test processes that run side by side out of each other's pages.
    static std::string folder = std::string(getenv("WORK_DIR")) + "/Temp/com_tests_" + std::to_string(getpid());
    std::system(("mkdir -p '" + folder + "'").c_str());
    // The handler is a plain function without captures, so it can use only static variables.
    // `folder` is constructed before the handler is registered and is therefore destroyed after it
    // has run.
    std::atexit([] {
      if (!getenv("COM_TEST_KEEP")) std::system(("rm -rf '" + folder + "' '" + desktop + "'").c_str());
    });
    Folder() = folder;
    platform::display::Start();
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "ComTestHost";
    RegisterClassA(&wc);
  }

  void SetUp() override {
    // An earlier initialisation that was never undone would answer S_FALSE here, so this also
    // catches unbalanced tests.
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    // The list is static and would otherwise still hold messages of the test before.
    host_messages().clear();
    host_ = CreateWindowExA(0, "ComTestHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(host_, 0u);
    site_ = new TestSite(host_);
    ASSERT_EQ(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                               IID_IWebBrowser2, reinterpret_cast<void**>(&browser_)),
              S_OK);
    browser_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole_));
    ole_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&top_));
    // Set before the site is connected, because Invoke uses both pointers as soon as events
    // arrive. The site takes no references to them.
    site_->browser = browser_;
    site_->top = top_;
    // The site has to be known before activation, which asks it for the parent window and the
    // position.
    ASSERT_EQ(ole_->SetClientSite(site_), S_OK);
    RECT client;
    GetClientRect(host_, &client);
    ASSERT_EQ(ole_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, host_, &client), S_OK);
    IConnectionPointContainer* container = nullptr;
    browser_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    IConnectionPoint* point = nullptr;
    ASSERT_EQ(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point), S_OK);
    DWORD cookie = 0;
    // The cast picks one base; the site inherits IUnknown several times, so a direct conversion
    // would be ambiguous. Events fired before this point, during activation, are not recorded.
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(site_), &cookie), S_OK);
    point->Release();
    container->Release();
    engine_ = platform::com::EngineOf(browser_);
    ASSERT_NE(engine_, nullptr);
    folder_ = Folder();
  }

  // Runs even when an ASSERT in SetUp failed, hence the null checks. The control is closed and
  // released before its window is destroyed, and the site goes after it because the control may
  // call it until then.
  void TearDown() override {
    if (ole_) {
      ole_->Close(OLECLOSE_NOSAVE);
      ole_->SetClientSite(nullptr);
      ole_->Release();
    }
    if (top_) top_->Release();
    if (browser_) browser_->Release();
    DestroyWindow(host_);
    delete site_;
    OleUninitialize();
  }

  static std::string& Folder() {
    static std::string folder;
    return folder;
  }

  static std::vector<MSG>& host_messages() {
    static std::vector<MSG> messages;
    return messages;
  }

  static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Only WM_APP is kept, which is what TranslateUrl posts; each message still goes on to the
    // default handling.
    if (msg == WM_APP) host_messages().push_back(MSG{hwnd, msg, wparam, lparam, 0, {0, 0}});
    return DefWindowProcA(hwnd, msg, wparam, lparam);
  }

  static void PumpMessages() {
    MSG msg;
    // Returns as soon as the queue is empty and never waits for a message.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  // Pumps until the page is complete (true) or `ms` of real time, times
  // the build's slow-down, pass.
  bool WaitComplete(int ms = 5000) {
    return PumpUntil(
        [&] {
          // Starts out as not complete on every round, so a failed query cannot pass for a
          // finished page.
          READYSTATE state = READYSTATE_UNINITIALIZED;
          browser_->get_ReadyState(&state);
          VARIANT_BOOL busy = VARIANT_FALSE;
          browser_->get_Busy(&busy);
          return state == READYSTATE_COMPLETE && !busy;
        },
        ms);
  }

  // Pumps until `done` (true) or `ms` of real time, times the build's
  // slow-down, pass.
  static bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(platform::testing::Scaled(ms));
    // With `ms` at 0 or below the loop is not entered, and the result is false without `done`
    // being asked.
    while (std::chrono::steady_clock::now() < end) {
      PumpMessages();
      // Checked after pumping, so it sees the effects of the messages just handled.
      if (done()) return true;
      // The short sleep gives other threads time to work and keeps the wait from using a full
      // core.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // Pumps for a while, for effects that have no end to wait for.
  static void PumpFor(int ms) {
    // Plain real time: unlike PumpUntil, this wait is not stretched by the slow-down.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // Gives back the result of Navigate2 only; use WaitComplete to wait for the page. Empty `frame`
  // and `headers` are passed as null strings, and a null `post` as an empty VARIANT.
  HRESULT Navigate(const std::string& url, LONG flags = 0, const std::string& frame = "",
                   const std::string* post = nullptr, const std::string& headers = "") {
    VARIANT u, f, t, p, h;
    // Initialised first so that the clearing at the end is valid for `p` even when no post data
    // was put in it.
    for (VARIANT* v : {&u, &f, &t, &p, &h}) VariantInit(v);
    u.vt = VT_BSTR;
    u.bstrVal = Bstr(url);
    f.vt = VT_I4;
    f.lVal = flags;
    t.vt = VT_BSTR;
    t.bstrVal = frame.empty() ? nullptr : Bstr(frame);
    h.vt = VT_BSTR;
    h.bstrVal = headers.empty() ? nullptr : Bstr(headers);
    if (post) {
      p.vt = VT_ARRAY | VT_UI1;
      // Holds exactly the bytes of `post`; no terminating zero is added.
      p.parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(post->size()));
      void* data = nullptr;
      SafeArrayAccessData(p.parray, &data);
      std::memcpy(data, post->data(), post->size());
      SafeArrayUnaccessData(p.parray);
    }
    const HRESULT hr = browser_->Navigate2(&u, &f, &t, &p, &h);
    // Frees the strings and the array, so it has to wait until Navigate2 has returned.
    for (VARIANT* v : {&u, &f, &t, &p, &h}) VariantClear(v);
    return hr;
  }

  // Writes a page (UTF-8) into the test folder of the work tree; its address.
  std::string Page(const std::string& name, const std::string& html) {
    const std::string path = folder_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the page is fully written
    // before its address is returned.
    std::ofstream(path, std::ios::binary) << html;
    return "file://" + path;
  }

  // The caller must release the result. Null means there is no document, or that it does not offer
  // IHTMLDocument2.
  IHTMLDocument2* Document() {
    IDispatch* d = nullptr;
    if (FAILED(browser_->get_Document(&d)) || !d) return nullptr;
    IHTMLDocument2* doc = nullptr;
    d->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&doc));
    d->Release();
    return doc;
  }

  TestExternal external_;  // outlives the control, which may hold it
  HWND host_ = 0;
  // Owned by the fixture and deleted in TearDown, whatever its reference count says.
  TestSite* site_ = nullptr;
  IWebBrowser2* browser_ = nullptr;
  IOleObject* ole_ = nullptr;
  IDispatch* top_ = nullptr;
  // Borrowed from the control and valid only while browser_ is; TearDown does not release it.
  platform::com::BrowserEngine* engine_ = nullptr;
  std::string folder_;
};

}  // namespace com_test
