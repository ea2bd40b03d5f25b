// The page's window.external of the viewer: six methods by which a page asks
// for the viewer, closes or hides its window, and sends a coded text to the
// program that started it (WM_COPYDATA to the owner window).
#pragma once

#include "platform/com/oleauto.h"
#include "platform/wintypes.h"

#include <string>

namespace webviewer {

enum ExternalDispId : DISPID {
  kDispVersion = 1,
  kDispWindowId = 2,
  kDispParentWindowId = 3,
  kDispWindowClose = 4,
  kDispWindowShow = 5,
  kDispCallback = 6,
};

// Results of the window methods.
enum ExternalResult : UINT {
  kExternalDone = 0,
  kExternalInvalidWindow = 1,   // 0 or not a window
  kExternalUnmatchWindow = 2,   // a window, but not the viewer's
};

// Lives as long as its owner; the reference count never ends it.
class WebViewerExternal final : public IDispatch {
 public:
  // The viewer's top-level window.
  void SetWindow(HWND window) { window_ = window; }
  HWND Window() const { return window_; }
  // Where answers go: the owner window (0: none) and the wParam they carry.
  void SetOwner(HWND owner, DWORD ssid) {
    owner_ = owner;
    ssid_ = ssid;
  }
  HWND Owner() const { return owner_; }
  DWORD Ssid() const { return ssid_; }
  ULONG RefCount() const { return refs_; }

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* arg_error) override;

  // The methods, with the script's arguments already taken apart.
  UINT WindowId() const;
  UINT ParentWindowId(int windowId) const;
  UINT WindowClose(int windowId) const;
  UINT WindowShow(int windowId, int show) const;
  // `text` is GBK.
  UINT Callback(int windowId, int code, const std::string& text) const;

 private:
  // 0 for the viewer's window, else the failure result (nothing logged).
  UINT Check(int windowId) const;

  HWND window_ = 0;
  HWND owner_ = 0;
  DWORD ssid_ = 0;
  ULONG refs_ = 0;
};

}  // namespace webviewer
