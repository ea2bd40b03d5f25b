// A browser of the client's host in a native "static" child window "AD" of
// the shell window, as the HTML and rich-text views hold it: the browser
// goes before its window.
#pragma once

#include "chess/browser/web_implement.h"
#include "platform/gdi/owned.h"

#include <memory>

namespace chess::controls {

// A native window destroyed when its owner ends.
using OwnedWindow = platform::gdi::OwnedHandle<&::DestroyWindow>;

// The browser host, released when its owner ends.
struct BrowserRelease {
  void operator()(::chess::WEBImplement* browser) const { browser->Release(); }
};
using OwnedBrowser = std::unique_ptr<::chess::WEBImplement, BrowserRelease>;

// The host window's style: child, visible, clipping siblings and children.
inline constexpr DWORD kBrowserWindowStyle = 0x56000000;

class HostedBrowser {
 public:
  HostedBrowser() = default;
  HostedBrowser(const HostedBrowser&) = delete;
  HostedBrowser& operator=(const HostedBrowser&) = delete;
  ~HostedBrowser() { browser_.reset(); }

  // The window at (0, 0), 100 x 100; false without it. Then the browser in
  // it with `events`; false (the window kept) when it cannot be made.
  bool Make(HWND shell_window, ::chess::WEBImplementEvents* events);
  HWND window() const { return window_.get(); }
  ::chess::WEBImplement* browser() const { return browser_.get(); }
  void ReleaseBrowser() { browser_.reset(); }

  // SetWindowPos of the window; nothing without one.
  void PlaceWindow(int32_t x, int32_t y, int32_t width, int32_t height);
  // The element's show hook.
  void Show(BOOL visible);
  // A parent's: shown again only while the element itself is visible.
  void ParentShown(BOOL visible, BOOL element_visible);

 private:
  OwnedWindow window_;
  OwnedBrowser browser_;
};

}  // namespace chess::controls
