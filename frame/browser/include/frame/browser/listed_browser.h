// The browser of the browser list in one window, as a view holds it.
#pragma once

#include "frame/browser/browser_list.h"

namespace frame {

class ListedBrowser {
 public:
  ListedBrowser() = default;
  ListedBrowser(const ListedBrowser&) = delete;
  ListedBrowser& operator=(const ListedBrowser&) = delete;
  ~ListedBrowser() { Detach(); }

  void Attach(HWND window) {
    window_ = window;
    AttachBrowser(window);
  }
  // Host flags 28, Silent on.
  int Navigate(const char* url) { return window_ ? NavigateBrowser(window_, url, 0, 0) : 0; }
  void Move(int x, int y, int width, int height) {
    if (window_) MoveBrowser(window_, x, y, width, height);
  }
  void Detach() {
    if (window_) DetachBrowser(window_);
    window_ = 0;
  }

 private:
  HWND window_ = 0;
};

}  // namespace frame
