// The embedded browser: a window hosts the browser control through
// TLN::IWebShell and hears the control's events through TLN::IWebShellEvents.
// Both are plain abstract classes whose slot order is shared by separately
// built programs and modules. Texts cross them as GBK; results are 0 for
// success, 1 when the shell itself refuses, or the failing control call's
// HRESULT.
#pragma once

#include "platform/com/exdisp.h"
#include "platform/com/mshtml.h"
#include "platform/user/winuser.h"

namespace TLN {

class IWebShell;

// {54C7759D-B35E-4804-A985-D5410552E35F}
inline constexpr IID IID_IWebShell = {0x54C7759D, 0xB35E, 0x4804, {0xA9, 0x85, 0xD5, 0x41, 0x05, 0x52, 0xE3, 0x5F}};
inline constexpr DWORD kWebShellVersion = 0x10002;

// Handler kinds of IWebShell::SetHandler.
enum WebShellHandlerKind : int {
  kHandlerExternal = 0,        // window.external of the page (IDispatch)
  kHandlerClientSite = 1,      // answers IOleClientSite
  kHandlerInPlaceSite = 2,     // answers IOleInPlaceSite
  kHandlerFrame = 3,           // answers IOleInPlaceFrame and the IOleWindow methods
  kHandlerUiHandler = 4,       // answers IDocHostUIHandler
  kHandlerKinds = 5,
};

// The host's event sink. Texts are valid only during the call. `cancel`
// carries the control's Cancel flag in and out.
class IWebShellEvents {
 public:
  virtual void OnBeforeNavigate2(IWebShell* shell, const char* url, int flags, const char* target_frame,
                                 const void* post_data, unsigned post_length, const char* headers, BOOL* cancel) = 0;
  virtual void OnNewWindow2(IWebShell* shell, IDispatch** browser, BOOL* cancel) = 0;
  virtual void OnNavigateComplete2(IWebShell* shell, const char* url) = 0;
  virtual void OnDocumentComplete(IWebShell* shell, const char* url) = 0;
  virtual void OnNavigateError(IWebShell* shell, const char* url, const char* target_frame, int status_code,
                               BOOL* cancel) = 0;
  virtual void OnStatusTextChange(IWebShell* shell, const char* text) = 0;
  virtual void OnDownloadComplete(IWebShell* shell) = 0;
  virtual void OnCommandStateChange(IWebShell* shell, int command, BOOL enable) = 0;
  virtual void OnDownloadBegin(IWebShell* shell) = 0;
  virtual void OnProgressChange(IWebShell* shell, int progress, int progress_max) = 0;
  virtual void OnPropertyChange(IWebShell* shell, const char* property) = 0;
  virtual void OnTitleChange(IWebShell* shell, const char* title) = 0;
  virtual void OnQuit(IWebShell* shell) = 0;
  virtual void OnVisible(IWebShell* shell, BOOL visible) = 0;
  virtual void OnToolBar(IWebShell* shell, BOOL on) = 0;
  virtual void OnMenuBar(IWebShell* shell, BOOL on) = 0;
  virtual void OnStatusBar(IWebShell* shell, BOOL on) = 0;
  virtual void OnFullScreen(IWebShell* shell, BOOL on) = 0;
  virtual void OnTheaterMode(IWebShell* shell, BOOL on) = 0;
  // Nonzero lets the control show its own context menu.
  virtual int OnShowContextMenu(IWebShell* shell, DWORD menu_id, POINT* point) = 0;

 protected:
  ~IWebShellEvents() = default;
};

// A sink that answers every event with nothing; hosts override what they use.
class WebShellEventsBase : public IWebShellEvents {
 public:
  void OnBeforeNavigate2(IWebShell*, const char*, int, const char*, const void*, unsigned, const char*,
                         BOOL*) override {}
  void OnNewWindow2(IWebShell*, IDispatch**, BOOL*) override {}
  void OnNavigateComplete2(IWebShell*, const char*) override {}
  void OnDocumentComplete(IWebShell*, const char*) override {}
  void OnNavigateError(IWebShell*, const char*, const char*, int, BOOL*) override {}
  void OnStatusTextChange(IWebShell*, const char*) override {}
  void OnDownloadComplete(IWebShell*) override {}
  void OnCommandStateChange(IWebShell*, int, BOOL) override {}
  void OnDownloadBegin(IWebShell*) override {}
  void OnProgressChange(IWebShell*, int, int) override {}
  void OnPropertyChange(IWebShell*, const char*) override {}
  void OnTitleChange(IWebShell*, const char*) override {}
  void OnQuit(IWebShell*) override {}
  void OnVisible(IWebShell*, BOOL) override {}
  void OnToolBar(IWebShell*, BOOL) override {}
  void OnMenuBar(IWebShell*, BOOL) override {}
  void OnStatusBar(IWebShell*, BOOL) override {}
  void OnFullScreen(IWebShell*, BOOL) override {}
  void OnTheaterMode(IWebShell*, BOOL) override {}
  int OnShowContextMenu(IWebShell*, DWORD, POINT*) override { return 0; }

 protected:
  ~WebShellEventsBase() = default;
};

// The shell. The host owns it and ends it with Release (never from inside
// a call of its event sink). Control operations before a successful Create
// return 1.
class IWebShell {
 public:
  virtual DWORD GetVersion() = 0;
  virtual void Release() = 0;
  virtual HWND GetHostWindow() = 0;
  virtual HRESULT Create(HWND host, IWebShellEvents* sink) = 0;
  virtual HRESULT Destroy() = 0;
  virtual HRESULT SetHostFlags(DWORD flags) = 0;
  virtual HRESULT GetHostFlags(DWORD* flags) = 0;
  // Options 0 Offline, 1 Silent, 2 MenuBar, 3 ToolBar, 4 StatusBar,
  // 5 AddressBar, 6 FullScreen, 7 Resizable.
  virtual HRESULT SetOption(int option, BOOL on) = 0;
  virtual HRESULT GetOption(int option, BOOL* on) = 0;
  virtual HRESULT Navigate(const char* url) = 0;
  virtual HRESULT WriteDocument(const char* html) = 0;
  virtual HRESULT NavigateEx(const char* url, int flags, const char* target_frame, const char* headers,
                             const void* post_data, int post_length) = 0;
  virtual HRESULT Navigate2(const char* url, int flags, const char* target_frame, const char* headers,
                            const void* post_data, int post_length) = 0;
  // *result: 1 complete, 2 timed out, 3 the host window went away.
  virtual HRESULT WaitReadyState(int* result, DWORD timeout_ms) = 0;
  virtual HRESULT AppendHtml(const char* html) = 0;
  virtual HRESULT ClearDocument() = 0;
  virtual HRESULT CloseDocument() = 0;
  virtual HRESULT Move(int x, int y, int cx, int cy) = 0;
  virtual HRESULT TranslateAccelerator(MSG* msg) = 0;
  // A negative coordinate scrolls to the end in that direction.
  virtual HRESULT ScrollTo(int x, int y) = 0;
  virtual HRESULT GetScrollInfo(int* left, int* top, int* width, int* height) = 0;
  virtual HRESULT SetHandler(int kind, IUnknown* object) = 0;
  // One reference for the caller.
  virtual HRESULT QueryBrowser(IWebBrowser2** out) = 0;
  virtual HRESULT GoBack() = 0;
  virtual HRESULT GoForward() = 0;
  virtual HRESULT GoHome() = 0;
  virtual HRESULT GoSearch() = 0;
  virtual HRESULT Refresh() = 0;
  virtual HRESULT Refresh2(int level) = 0;
  virtual HRESULT Stop() = 0;
  // The object the site asks for the interfaces it does not answer itself
  // (the document host's message boxes, services and the like); null
  // removes it. A control asks when it is created.
  virtual HRESULT SetSiteServices(IUnknown* object) = 0;

 protected:
  ~IWebShell() = default;
};

}  // namespace TLN

// 1 when `out` is null, the id is not IID_IWebShell or nothing can be made
// (`*out` untouched); otherwise a new shell in `*out` and 0.
HRESULT CreateWebShellInstance(const GUID* iid, TLN::IWebShell** out);
HRESULT CreateWebShell(TLN::IWebShell** out);
