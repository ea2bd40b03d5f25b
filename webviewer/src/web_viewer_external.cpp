/*
 * Answers script calls on window.external by late binding. GetIDsOfNames turns a name into a
 * dispatch id, and Invoke uses that id to unpack the arguments into plain ints and text for the
 * window methods. Methods that take a window id first pass it through Check, which compares it
 * with the window given to SetWindow, so SetWindow and SetOwner must come before a page's first
 * call. Callback is the one that sends to the owner window; the rest report on or act on the
 * viewer's own window.
 */
#include "web_viewer_external.h"

#include "engine/log/engine_log.h"

#include "platform/kernel/codepage.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <string_view>

namespace webviewer {

namespace {

struct Method {
  std::u16string_view name;
  DISPID id;
};
// Script must use exactly this spelling: the lookup compares case, so "webviewerversion" finds
// nothing and reads as undefined in the page.
constexpr Method kMethods[] = {
    {u"WebViewerVersion", kDispVersion},
    {u"WebViewerWindowId", kDispWindowId},
    {u"WebViewerParentWindowId", kDispParentWindowId},
    {u"WebViewerWindowClose", kDispWindowClose},
    {u"WebViewerWindowShow", kDispWindowShow},
    {u"WebViewerCallback", kDispCallback},
};

DISPID FindMethod(LPOLESTR name) {
  if (!name) return DISPID_UNKNOWN;
  const auto* text = reinterpret_cast<const char16_t*>(name);
  const std::u16string_view wanted(text, std::char_traits<char16_t>::length(text));
  for (const Method& m : kMethods) {
    if (m.name == wanted) return m.id;
  }
  return DISPID_UNKNOWN;
}

// Script argument `position` (0 = the first) of `count` given ones.
const VARIANT* Argument(const DISPPARAMS* params, UINT position) {
  // DISPPARAMS holds the arguments last one first. With cArgs = 3, position 0 reads rgvarg[2] and
  // position 2 reads rgvarg[0].
  if (!params || !params->rgvarg || position >= params->cArgs) return nullptr;
  return &params->rgvarg[params->cArgs - 1 - position];
}

UINT ArgCount(const DISPPARAMS* params) { return params && params->rgvarg ? params->cArgs : 0; }

// Goes through VariantChangeType, so numeric strings and booleans work too (script true becomes
// -1). A missing or unconvertible argument counts as 0, which Check then refuses as a window.
int AsInt(const VARIANT* v) {
  if (!v) return 0;
  VARIANT converted;
  VariantInit(&converted);
  int value = 0;
  if (SUCCEEDED(VariantChangeType(&converted, v, 0, VT_I4))) value = V_I4(&converted);
  VariantClear(&converted);
  return value;
}

// A string argument in GBK; "" for anything else.
std::string AsText(const VARIANT* v) {
  if (!v || V_VT(v) != VT_BSTR || !V_BSTR(v)) return std::string();
  const BSTR text = V_BSTR(v);
  const int chars = static_cast<int>(SysStringLen(text));
  if (chars == 0) return std::string();
  // The first call measures, the second fills. The length is passed explicitly, so no terminator
  // is counted: two Chinese characters give 4 bytes.
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, chars, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string();
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, chars, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace

HRESULT WebViewerExternal::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IDispatch) {
    *out = static_cast<IDispatch*>(this);
    // The pointer handed out counts as one reference, which the caller gives back with Release.
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG WebViewerExternal::AddRef() { return ++refs_; }

// Stops at 0, so a surplus Release cannot wrap the unsigned count.
ULONG WebViewerExternal::Release() { return refs_ > 0 ? --refs_ : 0; }

HRESULT WebViewerExternal::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }

HRESULT WebViewerExternal::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT WebViewerExternal::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (count == 0) return S_OK;
  if (!names || !ids) return E_POINTER;
  HRESULT hr = S_OK;
  for (UINT i = 0; i < count; ++i) {
    // An unknown name doesn't end the loop: the remaining ids are still filled in, and the call as
    // a whole reports DISP_E_UNKNOWNNAME.
    ids[i] = FindMethod(names[i]);
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT WebViewerExternal::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO*, UINT*) {
  if (id < kDispVersion || id > kDispCallback) return S_OK;
  // Reading a method's name without calling it gives true, so a page can test for its presence.
  // When the flags also ask for a call, the method's result replaces this value below.
  if ((flags & DISPATCH_PROPERTYGET) && result) {
    VariantClear(result);
    V_VT(result) = VT_BOOL;
    V_BOOL(result) = 1;
  }
  if (!(flags & DISPATCH_METHOD)) return S_OK;
  // Arguments are taken from the end of the list, so leading ones may be left out.
  // WebViewerWindowShow(false) has n = 1: false is the show value and the window becomes 0, which
  // is refused.
  const UINT n = ArgCount(params);
  UINT answer = 0;
  switch (id) {
    case kDispVersion:
      break;
    case kDispWindowId:
      if (n > 0) AsText(Argument(params, n - 1));  // converted, not used
      answer = WindowId();
      break;
    case kDispParentWindowId:
      answer = ParentWindowId(n > 0 ? AsInt(Argument(params, n - 1)) : 0);
      break;
    case kDispWindowClose:
      answer = WindowClose(n > 0 ? AsInt(Argument(params, n - 1)) : 0);
      break;
    case kDispWindowShow: {
      const int window = n >= 2 ? AsInt(Argument(params, 0)) : 0;
      // Keeps the low 16 bits with their sign: true arrives as -1 and stays nonzero (show), while
      // 65536 becomes 0 (hide).
      const int show = n > 0 ? static_cast<int16_t>(AsInt(Argument(params, n - 1)) & 0xFFFF) : 1;
      answer = WindowShow(window, show);
      break;
    }
    case kDispCallback: {
      const int window = n >= 3 ? AsInt(Argument(params, 0)) : 0;
      const int code = n >= 2 ? AsInt(Argument(params, n - 2)) : 0;
      const std::string text = n > 0 ? AsText(Argument(params, n - 1)) : std::string();
      answer = Callback(window, code, text);
      break;
    }
  }
  if (result) {
    VariantClear(result);
    if (id == kDispVersion) {
      V_VT(result) = VT_BOOL;
      V_BOOL(result) = 1;
    } else {
      V_VT(result) = VT_UINT;
      V_UINT(result) = answer;
    }
  }
  return S_OK;
}

UINT WebViewerExternal::Check(int windowId) const {
  // A handle with its top bit set arrives as a negative int; uint32_t restores its unsigned value.
  // Since 0 is refused first, no id matches before SetWindow has been called.
  const HWND window = static_cast<HWND>(static_cast<uint32_t>(windowId));
  if (window == 0 || !IsWindow(window)) return kExternalInvalidWindow;
  if (window != window_) return kExternalUnmatchWindow;
  return kExternalDone;
}

UINT WebViewerExternal::WindowId() const { return static_cast<UINT>(window_); }

// Failures give 0 and not a result code, because the page would take a 1 or 2 for a window handle.
UINT WebViewerExternal::ParentWindowId(int windowId) const {
  switch (Check(windowId)) {
    case kExternalInvalidWindow:
      engine::WriteLog(1, "JSWebViewerParentWindowId(%d) => Invalid WindowId.", windowId);
      return 0;
    case kExternalUnmatchWindow:
      engine::WriteLog(1, "JSWebViewerParentWindowId(%d) => Unmatch WindowId.", windowId);
      return 0;
  }
  return static_cast<UINT>(GetParent(window_));
}

UINT WebViewerExternal::WindowClose(int windowId) const {
  const UINT check = Check(windowId);
  if (check == kExternalInvalidWindow) {
    engine::WriteLog(1, "JSWebViewerWindowClose(%d) => Invalid WindowId.", windowId);
  } else if (check == kExternalUnmatchWindow) {
    engine::WriteLog(1, "JSWebViewerWindowClose(%d) => Unmatch WindowId.", windowId);
  } else {
    // Posted, not sent: the script gets its answer before the window begins to close.
    PostMessageA(window_, WM_CLOSE, 0, 0);
  }
  return check;
}

UINT WebViewerExternal::WindowShow(int windowId, int show) const {
  const UINT check = Check(windowId);
  if (check == kExternalInvalidWindow) {
    engine::WriteLog(1, "JSWebViewerWindowShow(%d, %d) => Invalid WindowId.", windowId, show);
  } else if (check == kExternalUnmatchWindow) {
    engine::WriteLog(1, "JSWebViewerWindowShow(%d, %d) => Unmatch WindowId.", windowId, show);
  } else {
    ShowWindow(window_, show != 0 ? SW_SHOW : SW_HIDE);
  }
  return check;
}

UINT WebViewerExternal::Callback(int windowId, int code, const std::string& text) const {
  const UINT check = Check(windowId);
  if (check == kExternalInvalidWindow) {
    engine::WriteLog(1, "JSWebViewerCallback(%d, %d, %s) => Invalid WindowId.", windowId, code, text.c_str());
    return check;
  }
  if (check == kExternalUnmatchWindow) {
    engine::WriteLog(1, "JSWebViewerCallback(%d, %d, %s) => Unmatch WindowId.", windowId, code, text.c_str());
    return check;
  }
  COPYDATASTRUCT data{};
  data.dwData = static_cast<ULONG_PTR>(static_cast<uint32_t>(code));
  data.cbData = static_cast<DWORD>(text.size());
  // No terminator is counted in cbData, so the receiver must go by the length. Empty text travels
  // as a null pointer with length 0.
  data.lpData = text.empty() ? nullptr : const_cast<char*>(text.data());
  // SendMessage returns after the owner has handled the message, so `text` outlives its use there.
  // The owner's answer goes to the log; the page gets kExternalDone whatever it was.
  const LRESULT sent =
      SendMessageA(owner_, WM_COPYDATA, static_cast<WPARAM>(ssid_), reinterpret_cast<LPARAM>(&data));
  engine::WriteLog(1, "JSWebViewerCallback(%d, %d, %s) => Result %d.", windowId, code, text.c_str(),
                   static_cast<int>(sent));
  return kExternalDone;
}

}  // namespace webviewer
