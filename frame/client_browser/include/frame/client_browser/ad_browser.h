// The advertisement window's browser: a WEBImplement without an event sink
// in the window it is given.
#pragma once

#include "frame/client_browser/web_implement.h"

namespace frame::client_browser {

class AdBrowser {
 public:
  AdBrowser() = default;
  AdBrowser(const AdBrowser&) = delete;
  AdBrowser& operator=(const AdBrowser&) = delete;
  ~AdBrowser() { Detach(); }

  // The result of WEBImplement::Create, or 1 when no host could be made.
  int Attach(HWND window);
  // Host flags 12, the address, then Silent on; 1, 0 without a host.
  int Navigate(const char* url);
  void Move(int x, int y, int width, int height);
  // Releases the host.
  void Detach();

  WEBImplement* browser() const { return browser_; }

 private:
  WEBImplement* browser_ = nullptr;
};

}  // namespace frame::client_browser
