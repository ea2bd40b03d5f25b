// WEBImplement: one embedded browser in one host window, for the game client
// framework's chat view and HTML views. The browser's events go to a
// BrowserEventSink; "app:<n>" links in the host's own pages post WM_APP with
// n to the host window and show "about:blank". Calls from threads other
// than the one that called Create run on that thread (it must pump
// messages meanwhile) and fail after Destroy. Texts are GBK. Results: 1
// success, 0 failure, unless said otherwise.
#pragma once

#include "platform/com/exdisp.h"
#include "platform/user/winuser.h"

namespace frame {

class WEBImplement;

// The browser's events. Texts live for the call only; cancel flags are 1 or
// 0 in and out. Every event is ignored unless overridden.
class BrowserEventSink {
 public:
  virtual void OnBeforeNavigate2(WEBImplement*, const char* /*url*/, int /*flags*/, const char* /*target_frame*/,
                                 const void* /*post_data*/, unsigned /*post_length*/, const char* /*headers*/,
                                 int* /*cancel*/) {}
  virtual void OnNewWindow2(WEBImplement*, IDispatch** /*window*/, int* /*cancel*/) {}
  virtual void OnNavigateComplete2(WEBImplement*, const char* /*url*/) {}
  virtual void OnDocumentComplete(WEBImplement*, const char* /*url*/) {}
  virtual void OnNavigateError(WEBImplement*, const char* /*url*/, const char* /*target_frame*/, int /*status*/,
                               int* /*cancel*/) {}
  virtual void OnStatusTextChange(WEBImplement*, const char* /*text*/) {}
  virtual void OnDownloadComplete(WEBImplement*) {}
  virtual void OnCommandStateChange(WEBImplement*, int /*command*/, int /*enabled*/) {}
  virtual void OnDownloadBegin(WEBImplement*) {}
  virtual void OnProgressChange(WEBImplement*, int /*progress*/, int /*progress_max*/) {}
  virtual void OnPropertyChange(WEBImplement*, const char* /*property*/) {}
  virtual void OnTitleChange(WEBImplement*, const char* /*title*/) {}
  virtual void OnQuit(WEBImplement*) {}
  virtual void OnVisible(WEBImplement*, int /*on*/) {}
  virtual void OnToolBar(WEBImplement*, int /*on*/) {}
  virtual void OnMenuBar(WEBImplement*, int /*on*/) {}
  virtual void OnStatusBar(WEBImplement*, int /*on*/) {}
  virtual void OnFullScreen(WEBImplement*, int /*on*/) {}
  virtual void OnTheaterMode(WEBImplement*, int /*on*/) {}
  // Nonzero lets the browser show its own menu.
  virtual int OnContextMenu(DWORD /*menu_id*/, POINT* /*point*/) { return 0; }

 protected:
  ~BrowserEventSink() = default;
};

inline constexpr DWORD kWebImplementVersion = 0x10001;

// Browser options of SetOption and GetOption.
enum BrowserOption : int {
  kOptionOffline = 0,
  kOptionSilent = 1,
  kOptionMenuBar = 2,
  kOptionToolBar = 3,
  kOptionStatusBar = 4,
  kOptionAddressBar = 5,
  kOptionFullScreen = 6,
  kOptionResizable = 7,
};

class WEBImplement {
 public:
  virtual DWORD GetVersion() = 0;
  // Ends the object (on the thread that created the browser).
  virtual void Release() = 0;
  // Refused for a null or dead window and once a host is set.
  virtual int Create(HWND host, BrowserEventSink* sink) = 0;
  // Forgets the host and the sink; the browser stays until Release.
  virtual void Destroy() = 0;
  virtual int Move(int x, int y, int width, int height) = 0;
  virtual int NavigateEx(const char* url, int flags, const char* target_frame, const void* post_data,
                         int post_length, const char* headers) = 0;
  virtual int Navigate2(const char* url, int flags, const char* target_frame, const void* post_data,
                        int post_length, const char* headers) = 0;
  // A null or empty url is "about:blank".
  virtual int Navigate(const char* url) = 0;
  // A blank page with `html` written into it and closed.
  virtual int LoadHtml(const char* html) = 0;
  // Appends to the open document (a closed one is replaced).
  virtual int WriteDocument(const char* html) = 0;
  virtual int CloseDocument() = 0;
  virtual int ClearDocument() = 0;
  virtual int TranslateAccelerator(MSG* message) = 0;
  // A negative coordinate is the document's full width or height.
  virtual int ScrollTo(int x, int y) = 0;
  virtual int GetScrollSize(int* width, int* height) = 0;
  virtual int SetOption(int which, int on) = 0;
  virtual int GetOption(int which, int* on) = 0;
  // The previous flags.
  virtual DWORD SetHostFlags(DWORD flags) = 0;
  virtual DWORD GetHostFlags() = 0;
  virtual HWND GetHostWindow() = 0;
  // One reference for the caller.
  virtual int QueryBrowser(IWebBrowser2** out) = 0;
  // An object whose IOleClientSite, IOleInPlaceSite, IOleInPlaceFrame and
  // IDocHostUIHandler answer in place of the site's; held with a reference
  // until replaced, cleared (null) or the object ends.
  virtual int SetHandler(IUnknown* object) = 0;
  // The handler without a reference of its own.
  virtual int GetHandler(IUnknown** out) = 0;
  virtual int GoBack() = 0;
  virtual int GoForward() = 0;
  virtual int GoHome() = 0;
  virtual int GoSearch() = 0;
  virtual int Refresh() = 0;
  virtual int Refresh2(int level) = 0;
  virtual int Stop() = 0;

 protected:
  ~WEBImplement() = default;
};

// {54C7759D-B35E-4804-A985-D5410552E35F}
inline constexpr IID IID_WEBImplement = {0x54C7759D, 0xB35E, 0x4804, {0xA9, 0x85, 0xD5, 0x41, 0x05, 0x52, 0xE3, 0x5F}};

// 0 and a new object in *out for IID_WEBImplement; otherwise 1 and *out
// untouched.
int CreateWebImplementInstance(const IID* iid, WEBImplement** out);
int CreateWebImplement(WEBImplement** out);

// Pumps `window`'s messages until the browser's ready state reaches
// `wanted`: 0 reached, -1 after `timeout_ms` (0: no limit), -2 when the
// window is gone.
int WaitBrowserReadyState(HWND window, int wanted, DWORD timeout_ms, IWebBrowser2* browser);

}  // namespace frame
