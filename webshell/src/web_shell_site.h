// The container site of a web shell: what the browser control sees as its
// client site, in-place site and frame, document host and event sink. Its
// answers can be replaced by the host's handler objects; events go to the
// host's IWebShellEvents with GBK texts.
#pragma once

#include "webshell/web_shell.h"

#include "platform/com/owner_thread.h"
#include "platform/kernel/thread.h"

#include <atomic>

namespace TLN {

class WebShell;

class WebShellSite final : public IDispatch,
                           public IOleClientSite,
                           public IOleInPlaceSite,
                           public IOleInPlaceFrame,
                           public IDocHostUIHandler {
 public:
  explicit WebShellSite(WebShell* owner);
  virtual ~WebShellSite();
  WebShellSite(const WebShellSite&) = delete;
  WebShellSite& operator=(const WebShellSite&) = delete;

  // Runs an operation that reaches the browser. On the thread that created
  // it (and before any Create) it runs directly. On another thread it runs
  // on the owner thread through its queue while the shell is created
  // (1 otherwise, and nothing reaches the control); the owner must pump
  // messages meanwhile. The caller's COM initialisation for the call is
  // undone on every path.
  template <class Operation>
  HRESULT OnOwnerThread(Operation&& operation) {
    const DWORD owner = owner_thread_.load();
    if (owner == 0 || GetCurrentThreadId() == owner) return operation();
    if (!reachable_.load()) return kNotReachable;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HRESULT result = kNotReachable;
    const bool ran = platform::com::CallOnOwnerThread(owner, [&] {
      // Destroyed before the owner came to the call.
      if (reachable_.load()) result = operation();
    });
    if (SUCCEEDED(com)) CoUninitialize();
    return ran ? result : kNotReachable;
  }

  // ---- the operations of IWebShell -------------------------------------------
  HWND GetHostWindow() const { return host_; }
  HRESULT Create(HWND host, IWebShellEvents* sink);
  HRESULT Destroy();
  HRESULT SetHostFlags(DWORD flags);
  HRESULT GetHostFlags(DWORD* flags);
  HRESULT SetOption(int option, BOOL on);
  HRESULT GetOption(int option, BOOL* on);
  HRESULT Navigate(const char* url);
  HRESULT WriteDocument(const char* html);
  HRESULT NavigateEx(const char* url, int flags, const char* target_frame, const char* headers,
                     const void* post_data, int post_length);
  HRESULT Navigate2(const char* url, int flags, const char* target_frame, const char* headers,
                    const void* post_data, int post_length);
  HRESULT WaitReadyState(int* result, DWORD timeout_ms);
  HRESULT AppendHtml(const char* html);
  HRESULT ClearDocument();
  HRESULT CloseDocument();
  HRESULT Move(int x, int y, int cx, int cy);
  HRESULT TranslateAccelerator(MSG* msg);
  HRESULT ScrollTo(int x, int y);
  HRESULT GetScrollInfo(int* left, int* top, int* width, int* height);
  HRESULT SetHandler(int kind, IUnknown* object);
  HRESULT SetSiteServices(IUnknown* object);
  HRESULT QueryBrowser(IWebBrowser2** out);
  HRESULT GoBack();
  HRESULT GoForward();
  HRESULT GoHome();
  HRESULT GoSearch();
  HRESULT Refresh();
  HRESULT Refresh2(int level);
  HRESULT Stop();
  // Detaches from the control and releases it (the end of the shell).
  void ReleaseControl();

  // ---- IUnknown -------------------------------------------------------------------
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // ---- IDispatch: the control's events ---------------------------------------------
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* arg_error) override;

  // ---- IOleClientSite ---------------------------------------------------------------
  HRESULT SaveObject() override;
  HRESULT GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
  HRESULT GetContainer(IOleContainer** container) override;
  HRESULT ShowObject() override;
  HRESULT OnShowWindow(BOOL show) override;
  HRESULT RequestNewObjectLayout() override;

  // ---- IOleWindow (of the in-place site and of the frame) -------------------------------
  HRESULT GetWindow(HWND* hwnd) override;
  HRESULT ContextSensitiveHelp(BOOL enter) override;

  // ---- IOleInPlaceSite ----------------------------------------------------------------
  HRESULT CanInPlaceActivate() override;
  HRESULT OnInPlaceActivate() override;
  HRESULT OnUIActivate() override;
  HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                           LPRECT clip, LPOLEINPLACEFRAMEINFO frame_info) override;
  HRESULT Scroll(SIZE extent) override;
  HRESULT OnUIDeactivate(BOOL undoable) override;
  HRESULT OnInPlaceDeactivate() override;
  HRESULT DiscardUndoState() override;
  HRESULT DeactivateAndUndo() override;
  HRESULT OnPosRectChange(LPCRECT position) override;

  // ---- IOleInPlaceUIWindow, IOleInPlaceFrame ----------------------------------------------
  HRESULT GetBorder(LPRECT border) override;
  HRESULT RequestBorderSpace(LPCBORDERWIDTHS widths) override;
  HRESULT SetBorderSpace(LPCBORDERWIDTHS widths) override;
  HRESULT SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) override;
  HRESULT InsertMenus(HMENU shared, LPOLEMENUGROUPWIDTHS widths) override;
  HRESULT SetMenu(HMENU shared, HOLEMENU ole_menu, HWND active_object) override;
  HRESULT RemoveMenus(HMENU shared) override;
  HRESULT SetStatusText(LPCOLESTR text) override;
  // Also IDocHostUIHandler::EnableModeless.
  HRESULT EnableModeless(BOOL enable) override;
  HRESULT TranslateAccelerator(LPMSG msg, WORD id) override;

  // ---- IDocHostUIHandler ---------------------------------------------------------------
  HRESULT ShowContextMenu(DWORD id, POINT* point, IUnknown* command_target, IDispatch* object) override;
  HRESULT GetHostInfo(DOCHOSTUIINFO* info) override;
  HRESULT ShowUI(DWORD id, IOleInPlaceActiveObject* active, IOleCommandTarget* command_target,
                 IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) override;
  HRESULT HideUI() override;
  HRESULT UpdateUI() override;
  HRESULT OnDocWindowActivate(BOOL activate) override;
  HRESULT OnFrameWindowActivate(BOOL activate) override;
  HRESULT ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frame_window) override;
  HRESULT TranslateAccelerator(LPMSG msg, const GUID* group, DWORD command) override;
  HRESULT GetOptionKeyPath(LPOLESTR* key, DWORD reserved) override;
  HRESULT GetDropTarget(IDropTarget* drop_target, IDropTarget** replacement) override;
  HRESULT GetExternal(IDispatch** external) override;
  HRESULT TranslateUrl(DWORD translate, LPWSTR url, LPWSTR* translated) override;
  HRESULT FilterDataObject(IDataObject* object, IDataObject** replacement) override;

 private:
  // The control's IWebBrowser2 with a reference of its own (null before a
  // successful Create); the caller releases it.
  IWebBrowser2* Browser(HRESULT* hr);
  // The document as IHTMLDocument2, and its body as IHTMLElement2.
  HRESULT Document(IHTMLDocument2** out);
  HRESULT Body(IHTMLElement2** out);
  HRESULT OpenDocument(IHTMLDocument2* document);
  HRESULT NavigateWith(bool variant_url, const char* url, int flags, const char* target_frame,
                       const char* headers, const void* post_data, int post_length);

  // A handler of kinds 1 to 4 through the layout of the interface it answers.
  template <class T>
  T* Delegate(int kind) const {
    return static_cast<T*>(handlers_[kind]);
  }
  IOleInPlaceFrame* FrameDelegate() const { return Delegate<IOleInPlaceFrame>(kHandlerFrame); }
  IDocHostUIHandler* UiDelegate() const { return Delegate<IDocHostUIHandler>(kHandlerUiHandler); }
  void ClearHandlers();

  bool IsTopLevel(const VARIANT& frame) const;

  WebShell* owner_;
  IWebShellEvents* sink_ = nullptr;
  HWND host_ = 0;
  LONG refs_ = 0;
  DWORD host_flags_ = 0;
  IWebBrowser2* control_ = nullptr;
  IDispatch* control_dispatch_ = nullptr;  // identifies the top-level browser in events
  // As the objects answered IID_IDispatch: kind 0 an IDispatch, kinds 1 to 4
  // the interface their kind names.
  void* handlers_[kHandlerKinds] = {};
  IUnknown* services_ = nullptr;  // asked for what the site does not answer
  bool created_ = false;
  DWORD event_cookie_ = 0;
  static constexpr HRESULT kNotReachable = 1;
  // The thread that created the browser; whether other threads may reach
  // it (from a successful Create to Destroy) through the owner's queue.
  std::atomic<DWORD> owner_thread_{0};
  std::atomic<bool> reachable_{false};
  bool owner_registered_ = false;
  // The number of an "app:<n>" link just turned into about:blank; posted to
  // the host once the navigation shows to be one of the top-level document.
  bool app_pending_ = false;
  WPARAM app_number_ = 0;
};

}  // namespace TLN
