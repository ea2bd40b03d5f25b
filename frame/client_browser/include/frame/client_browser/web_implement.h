// The 1.0.624.0 framework build's own browser host: one browser control embedded in a
// window of its user, driven on that window's thread, with five of its
// events passed to a WEBImplementEvents sink. Texts are GBK.
#pragma once

#include "platform/com/exdisp.h"
#include "platform/com/mshtml.h"
#include "platform/com/oleidl.h"
#include "platform/user/winuser.h"

#include <cstdint>

#include "platform/com/objbase.h"

namespace frame::client_browser {

// The user's sink; every operation does nothing unless overridden. The host
// calls slots 1, 3, 5, 6 and 9; texts live for the call only.
class WEBImplementEvents {
 public:
  virtual void Reserved0() {}
  virtual void BeforeNavigate(const char* /*url*/, int /*flags*/, const char* /*target_frame*/,
                              const void* /*post_data*/, uint32_t /*post_length*/, const char* /*headers*/,
                              int* /*cancel*/) {}
  virtual void Reserved2() {}
  virtual void ProgressChange(int /*progress*/, int /*progress_max*/) {}
  virtual void Reserved4() {}
  virtual void DownloadBegin() {}
  virtual void DownloadComplete() {}
  virtual void Reserved7() {}
  virtual void Reserved8() {}
  virtual void NavigateComplete(const char* /*url*/) {}

 protected:
  ~WEBImplementEvents() = default;
};

// Options of SetOption and GetOption: Offline, Silent, MenuBar, ToolBar,
// StatusBar, AddressBar, FullScreen, Resizable.
inline constexpr int kWebOptionCount = 8;

// The embedded container: the event, client-site, in-place-site, frame and
// UI-handler faces of one WEBImplement.
class WEBImplementSite final : public IDispatch,
                               public IOleClientSite,
                               public IOleInPlaceSite,
                               public IOleInPlaceFrame,
                               public IDocHostUIHandler {
 public:
  WEBImplementSite() = default;

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* arg_error) override;

  HRESULT SaveObject() override { return E_NOTIMPL; }
  HRESULT GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
  HRESULT GetContainer(IOleContainer** container) override;
  HRESULT ShowObject() override { return S_OK; }
  HRESULT OnShowWindow(BOOL) override { return E_NOTIMPL; }
  HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }

  HRESULT GetWindow(HWND* window) override;
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  HRESULT CanInPlaceActivate() override { return S_OK; }
  HRESULT OnInPlaceActivate() override { return S_OK; }
  HRESULT OnUIActivate() override { return S_OK; }
  HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position, LPRECT clip,
                           LPOLEINPLACEFRAMEINFO info) override;
  HRESULT Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT OnInPlaceDeactivate() override { return S_OK; }
  HRESULT DiscardUndoState() override { return S_OK; }
  HRESULT DeactivateAndUndo() override { return S_OK; }
  HRESULT OnPosRectChange(LPCRECT) override { return S_OK; }

  HRESULT GetBorder(LPRECT) override { return E_NOTIMPL; }
  HRESULT RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT SetBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  HRESULT SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT RemoveMenus(HMENU) override { return E_NOTIMPL; }
  HRESULT SetStatusText(LPCOLESTR) override { return S_OK; }
  // The frame's and the UI handler's.
  HRESULT EnableModeless(BOOL) override { return S_OK; }
  HRESULT TranslateAccelerator(LPMSG, WORD) override { return E_NOTIMPL; }

  HRESULT ShowContextMenu(DWORD id, POINT* point, IUnknown* command_target, IDispatch* object) override;
  HRESULT GetHostInfo(DOCHOSTUIINFO* info) override;
  HRESULT ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                 IOleInPlaceUIWindow*) override {
    return S_OK;
  }
  HRESULT HideUI() override { return S_OK; }
  HRESULT UpdateUI() override { return S_OK; }
  HRESULT OnDocWindowActivate(BOOL) override { return S_OK; }
  HRESULT OnFrameWindowActivate(BOOL) override { return S_OK; }
  HRESULT ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  HRESULT TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
  HRESULT GetOptionKeyPath(LPOLESTR*, DWORD) override { return S_FALSE; }
  HRESULT GetDropTarget(IDropTarget*, IDropTarget**) override { return S_FALSE; }
  HRESULT GetExternal(IDispatch** external) override;
  HRESULT TranslateUrl(DWORD translate, LPWSTR url, LPWSTR* translated) override;
  HRESULT FilterDataObject(IDataObject*, IDataObject** replacement) override;

 private:
  friend class WEBImplement;

  uint32_t host_flags_ = 0;
  HWND host_ = 0;
  LONG refs_ = 0;
  IDispatch* browser_dispatch_ = nullptr;
  IOleObject* ole_ = nullptr;
  IOleInPlaceObject* in_place_ = nullptr;
  WEBImplementEvents* sink_ = nullptr;
};


class WEBImplement {
 public:
  // Destroys the browser and frees the object.
  virtual void Release();
  // 1 with the browser embedded in `host`; 0 for a non-window, while a
  // browser exists, or when the control cannot be made or embedded.
  virtual int Create(HWND host, WEBImplementEvents* sink);
  // Drops the sink, closes the control and forgets the host. 1.
  virtual int Destroy();
  virtual int Move(int x, int y, int width, int height);
  // The browser's answer (0 success), 0 without a browser.
  virtual HRESULT Navigate(const char* url);
  // The page replaced by `html`, written and closed.
  virtual bool LoadHtml(const char* html);
  // `html` written into the current document, closed when asked.
  virtual bool Write(const char* html, bool close);
  virtual int ClearDocument();
  // A negative coordinate is the far end of that axis.
  virtual bool ScrollTo(int x, int y);
  virtual bool GetScrollSize(int* width, int* height);
  virtual bool SetOption(int which, bool on);
  virtual bool GetOption(int which, int* on);
  // The previous flags.
  virtual uint32_t SetHostFlags(uint32_t flags);
  virtual uint32_t GetHostFlags();
  virtual HWND GetHostWindow();
  virtual void GoBack();
  virtual void GoForward();
  virtual void GoHome();
  virtual void GoSearch();
  virtual void Refresh();
  virtual void Stop();

  WEBImplement();
  WEBImplement(const WEBImplement&) = delete;
  WEBImplement& operator=(const WEBImplement&) = delete;

  // The container site the control talks to.
  WEBImplementSite& site() { return site_; }
  // The control's IWebBrowser2 with a reference, or null without a browser.
  IWebBrowser2* Browser();

 protected:
  virtual ~WEBImplement();

 private:
  IHTMLDocument2* Document();
  template <class Action>
  void WithBrowser(Action action);

  WEBImplementSite site_;
};

// A new host, or null when memory is short.
WEBImplement* NewWebImplement();

}  // namespace frame::client_browser
