/*
 * Answers a browser control's questions to its site through one reference-counted COM object with
 * four interfaces. QueryInterface hands out the interfaces, and QueryService is a second way to
 * the security manager. Nearly every callback declines, which leaves the control to its default
 * behaviour; the exception is ShowMessage, whose S_OK tells the control that the host has dealt
 * with the message, so its own message box does not appear.
 */
#include "contacts/frame/BrowserControlSite.h"

#include "platform/kernel/interlocked.h"

namespace contacts {

// Each cast yields the pointer for that interface's own method table, so the casts can't be
// replaced by a plain copy of this. IUnknown shares the IDocHostShowUI pointer because COM needs
// one fixed IUnknown address to compare objects by identity.
HRESULT BrowserControlSite::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDocHostShowUI)) {
    *out = static_cast<IDocHostShowUI*>(this);
  } else if (IsEqualIID(iid, IID_IDocHostUIHandler2)) {
    *out = static_cast<IDocHostUIHandler2*>(this);
  } else if (IsEqualIID(iid, IID_IInternetSecurityManager)) {
    *out = static_cast<IInternetSecurityManager*>(this);
  } else if (IsEqualIID(iid, IID_IServiceProvider)) {
    *out = static_cast<IServiceProvider*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The caller owns the returned reference and must Release it. Reached on success alone, since
  // the last branch has returned.
  AddRef();
  return S_OK;
}

ULONG BrowserControlSite::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG BrowserControlSite::Release() {
  // The count is kept in a local because refs_ is gone once the object has deleted itself. The
  // object must therefore be created with new, and a caller must not touch it after its last
  // Release.
  const LONG left = InterlockedDecrement(&refs_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

// ---- IDocHostShowUI ----

HRESULT BrowserControlSite::ShowMessage(HWND, LPOLESTR, LPOLESTR, DWORD, LPOLESTR, DWORD, LRESULT*) { return S_OK; }
// Unlike ShowMessage this reports no handling, so help requests are left to the control.
HRESULT BrowserControlSite::ShowHelp(HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch*) { return E_NOTIMPL; }

// ---- IDocHostUIHandler2 ----

HRESULT BrowserControlSite::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) { return S_FALSE; }
// For these callbacks S_FALSE means the host did nothing: the control uses its own menus and
// settings, handles the key itself and follows the URL unchanged. Output arguments are left
// unwritten.
HRESULT BrowserControlSite::GetHostInfo(DOCHOSTUIINFO*) { return S_FALSE; }
HRESULT BrowserControlSite::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                   IOleInPlaceUIWindow*) {
  return S_FALSE;
}
HRESULT BrowserControlSite::HideUI() { return S_FALSE; }
HRESULT BrowserControlSite::UpdateUI() { return S_FALSE; }
HRESULT BrowserControlSite::EnableModeless(BOOL) { return S_FALSE; }
HRESULT BrowserControlSite::OnDocWindowActivate(BOOL) { return S_FALSE; }
HRESULT BrowserControlSite::OnFrameWindowActivate(BOOL) { return S_FALSE; }
HRESULT BrowserControlSite::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_FALSE; }
HRESULT BrowserControlSite::TranslateAccelerator(LPMSG, const GUID*, DWORD) { return S_FALSE; }
HRESULT BrowserControlSite::GetOptionKeyPath(LPOLESTR*, DWORD) { return S_FALSE; }
HRESULT BrowserControlSite::GetDropTarget(IDropTarget*, IDropTarget**) { return S_FALSE; }
HRESULT BrowserControlSite::GetExternal(IDispatch**) { return S_FALSE; }
HRESULT BrowserControlSite::TranslateUrl(DWORD, LPWSTR, LPWSTR*) { return S_FALSE; }
HRESULT BrowserControlSite::FilterDataObject(IDataObject*, IDataObject**) { return S_FALSE; }
HRESULT BrowserControlSite::GetOverrideKeyPath(LPOLESTR*, DWORD) { return S_FALSE; }

// ---- IInternetSecurityManager ----

HRESULT BrowserControlSite::SetSecuritySite(IInternetSecurityMgrSite*) { return INET_E_DEFAULT_ACTION; }
HRESULT BrowserControlSite::GetSecuritySite(IInternetSecurityMgrSite**) { return INET_E_DEFAULT_ACTION; }
HRESULT BrowserControlSite::MapUrlToZone(LPCWSTR, DWORD*, DWORD) { return INET_E_DEFAULT_ACTION; }
HRESULT BrowserControlSite::GetSecurityId(LPCWSTR, BYTE*, DWORD*, DWORD_PTR) { return INET_E_DEFAULT_ACTION; }
HRESULT BrowserControlSite::ProcessUrlAction(LPCWSTR, DWORD, BYTE*, DWORD, BYTE*, DWORD, DWORD, DWORD) {
  return INET_E_DEFAULT_ACTION;
}
HRESULT BrowserControlSite::QueryCustomPolicy(LPCWSTR, REFGUID, BYTE**, DWORD*, BYTE*, DWORD, DWORD) {
  return INET_E_DEFAULT_ACTION;
}
HRESULT BrowserControlSite::SetZoneMapping(DWORD, LPCWSTR, DWORD) { return INET_E_DEFAULT_ACTION; }
HRESULT BrowserControlSite::GetZoneMappings(DWORD, IEnumString**, DWORD) { return INET_E_DEFAULT_ACTION; }

// ---- IServiceProvider ----

HRESULT BrowserControlSite::QueryService(REFGUID service, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(service, IID_IInternetSecurityManager) && IsEqualIID(iid, IID_IInternetSecurityManager)) {
    *out = static_cast<IInternetSecurityManager*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

}  // namespace contacts
