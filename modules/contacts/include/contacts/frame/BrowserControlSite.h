// What the message view's browser control asks its host for beyond the
// client site: no script message boxes, the second document-host table, and
// a security manager that leaves every decision to the browser's own zones.
// One reference count for all of its tables; freed by its last Release.
#pragma once

#include "platform/com/mshtml.h"
#include "platform/com/oleidl.h"

namespace contacts {

class BrowserControlSite final : public IDocHostShowUI,
                                 public IDocHostUIHandler2,
                                 public IInternetSecurityManager,
                                 public IServiceProvider {
 public:
  // One reference for the caller.
  static BrowserControlSite* Create() { return new BrowserControlSite; }
  BrowserControlSite(const BrowserControlSite&) = delete;
  BrowserControlSite& operator=(const BrowserControlSite&) = delete;

  // IUnknown (shared by every table)
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // IDocHostShowUI: the message counts as shown.
  HRESULT ShowMessage(HWND hwnd, LPOLESTR text, LPOLESTR caption, DWORD type, LPOLESTR help_file,
                      DWORD help_context, LRESULT* result) override;
  HRESULT ShowHelp(HWND hwnd, LPOLESTR help_file, UINT command, DWORD data, POINT mouse,
                   IDispatch* object) override;

  // IDocHostUIHandler2: S_FALSE throughout.
  HRESULT ShowContextMenu(DWORD id, POINT* point, IUnknown* command_target, IDispatch* object) override;
  HRESULT GetHostInfo(DOCHOSTUIINFO* info) override;
  HRESULT ShowUI(DWORD id, IOleInPlaceActiveObject* active, IOleCommandTarget* command_target,
                 IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) override;
  HRESULT HideUI() override;
  HRESULT UpdateUI() override;
  HRESULT EnableModeless(BOOL enable) override;
  HRESULT OnDocWindowActivate(BOOL activate) override;
  HRESULT OnFrameWindowActivate(BOOL activate) override;
  HRESULT ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frame_window) override;
  HRESULT TranslateAccelerator(LPMSG msg, const GUID* group, DWORD command) override;
  HRESULT GetOptionKeyPath(LPOLESTR* key, DWORD reserved) override;
  HRESULT GetDropTarget(IDropTarget* drop_target, IDropTarget** replacement) override;
  HRESULT GetExternal(IDispatch** external) override;
  HRESULT TranslateUrl(DWORD translate, LPWSTR url, LPWSTR* translated) override;
  HRESULT FilterDataObject(IDataObject* object, IDataObject** replacement) override;
  HRESULT GetOverrideKeyPath(LPOLESTR* key, DWORD reserved) override;

  // IInternetSecurityManager: INET_E_DEFAULT_ACTION throughout, nothing written.
  HRESULT SetSecuritySite(IInternetSecurityMgrSite* site) override;
  HRESULT GetSecuritySite(IInternetSecurityMgrSite** site) override;
  HRESULT MapUrlToZone(LPCWSTR url, DWORD* zone, DWORD flags) override;
  HRESULT GetSecurityId(LPCWSTR url, BYTE* id, DWORD* id_size, DWORD_PTR reserved) override;
  HRESULT ProcessUrlAction(LPCWSTR url, DWORD action, BYTE* policy, DWORD policy_size, BYTE* context,
                           DWORD context_size, DWORD flags, DWORD reserved) override;
  HRESULT QueryCustomPolicy(LPCWSTR url, REFGUID key, BYTE** policy, DWORD* policy_size, BYTE* context,
                            DWORD context_size, DWORD reserved) override;
  HRESULT SetZoneMapping(DWORD zone, LPCWSTR pattern, DWORD flags) override;
  HRESULT GetZoneMappings(DWORD zone, IEnumString** patterns, DWORD flags) override;

  // IServiceProvider: the security manager, asked for as itself, only.
  HRESULT QueryService(REFGUID service, REFIID iid, void** out) override;

 private:
  BrowserControlSite() = default;
  ~BrowserControlSite() = default;

  LONG refs_ = 1;
};

}  // namespace contacts
