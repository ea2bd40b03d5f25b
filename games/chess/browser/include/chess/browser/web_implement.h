// The chess client's browser host: one browser in one host window, with
// the few operations its views use and their events passed to a
// WEBImplementEvents sink. A face over frame::WEBImplement; "app:" links
// are not translated (the browser loads what it allows, nothing more).
// Texts are GBK. GUI thread.
#pragma once

#include "platform/com/exdisp.h"
#include "platform/user/winuser.h"

#include <cstdint>
#include <memory>

namespace frame {
class WEBImplement;
}

namespace chess {

// The browser's events; each does nothing unless overridden. Texts live for
// the call only; `cancel` is 0 or 1 in and out.
class WEBImplementEvents {
 public:
  virtual void OnBeforeNavigate(const char* /*url*/, int /*flags*/, const char* /*target_frame*/,
                                const void* /*post_data*/, uint32_t /*post_length*/, const char* /*headers*/,
                                int* /*cancel*/) {}
  virtual void OnNavigateComplete(const char* /*url*/) {}
  virtual void OnDocumentComplete(const char* /*url*/) {}
  virtual void OnDownloadBegin() {}
  virtual void OnDownloadComplete() {}
  virtual void OnProgressChange(int /*progress*/, int /*progress_max*/) {}
  virtual void OnTitleChange(const char* /*title*/) {}

 protected:
  ~WEBImplementEvents() = default;
};

class WEBImplement {
 public:
  WEBImplement(const WEBImplement&) = delete;
  WEBImplement& operator=(const WEBImplement&) = delete;

  // The browser inside `host` with the sink (may be null); nonzero on
  // success, 0 for a null or dead window or a second Create.
  int Create(HWND host, WEBImplementEvents* sink);
  // Places the browser inside its host window.
  int Move(int x, int y, int width, int height);
  // A null or empty address opens "about:blank".
  int Navigate(const char* url);
  // Appends to the open document; an empty text writes nothing (0).
  int WriteHtml(const char* html);
  // A negative coordinate is the far end of that axis.
  int ScrollTo(int x, int y);
  // The host UI flags reported to the browser (4: no 3-D border); the
  // previous flags.
  DWORD SetHostFlags(DWORD flags);
  // The browser control with a reference for the caller; 0 without one.
  int QueryBrowser(IWebBrowser2** out);
  // Destroys the browser and this object.
  void Release();

 private:
  class Events;
  class UiHandler;
  WEBImplement();
  ~WEBImplement();
  friend int CreateWebImplement(WEBImplement** out);

  frame::WEBImplement* inner_ = nullptr;
  std::unique_ptr<Events> events_;
  std::unique_ptr<UiHandler> ui_;
};

// 0 and a new host in *out; any other result means no object.
int CreateWebImplement(WEBImplement** out);

}  // namespace chess
