// BrowserWindow: a "static" child window with a browser in it, found by its
// window in the framework's list of browsers. The frame's advertisement
// window: navigated without border, scroll bars or dialogs, and resized to
// the window's whole client area whenever the window moves.
#pragma once

#include "platform/wintypes.h"

namespace doudizhu::engine {

// What a browser reports to its event target: the download's start, its
// progress and its end. The other events stay with the browser host.
class BrowserEvents {
 public:
  virtual void OnDownloadBegin() {}
  virtual void OnProgressChange(int /*progress*/, int /*maximum*/) {}
  virtual void OnDownloadComplete() {}

 protected:
  ~BrowserEvents() = default;
};

// The registry by window (the framework's list): 1 on success, 0 without a
// browser for the window. `events` (may be null) must outlive the browser.
int CreateBrowserForWindow(HWND window, BrowserEvents* events = nullptr);
int DestroyBrowserForWindow(HWND window);
// Host flags 4 with scroll bars, 12 without; silent unless dialogs are
// allowed; then the address.
int NavigateBrowserForWindow(HWND window, const char* url, int keep_scroll_bars, int allow_dialogs);
int MoveBrowserForWindow(HWND window, int32_t x, int32_t y, int32_t width, int32_t height);

class BrowserWindow {
 public:
  BrowserWindow() = default;
  virtual ~BrowserWindow();
  BrowserWindow(const BrowserWindow&) = delete;
  BrowserWindow& operator=(const BrowserWindow&) = delete;

  // The child window and its browser; 1 even when either cannot be made
  // (an empty window, or none).
  virtual int Create(const char* title, const RECT& rect, HWND parent, BrowserEvents* events = nullptr);
  HWND GetWindow() const { return window_; }
  // Nothing for an empty address or without a window; else the
  // navigation's result (0 without a browser).
  int Navigate(const char* url);
  void Move(int32_t x, int32_t y, int32_t width, int32_t height, int repaint);
  void SetOption(int) {}
  void ModifyStyle(DWORD, DWORD, DWORD) {}

 private:
  HWND window_ = 0;
  bool com_ = false;
};

}  // namespace doudizhu::engine
