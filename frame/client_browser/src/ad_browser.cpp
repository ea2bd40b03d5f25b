#include "frame/client_browser/ad_browser.h"

namespace frame::client_browser {
namespace {

constexpr uint32_t kAdHostFlags = 12;  // no scroll bars, no 3-D border
constexpr int kOptionSilent = 1;

}  // namespace

int AdBrowser::Attach(HWND window) {
  Detach();
  browser_ = NewWebImplement();
  if (!browser_) return 1;
  return browser_->Create(window, nullptr);
}

int AdBrowser::Navigate(const char* url) {
  if (!browser_) return 0;
  browser_->SetHostFlags(kAdHostFlags);
  browser_->Navigate(url);
  browser_->SetOption(kOptionSilent, true);
  return 1;
}

void AdBrowser::Move(int x, int y, int width, int height) {
  if (browser_) browser_->Move(x, y, width, height);
}

void AdBrowser::Detach() {
  if (browser_) browser_->Release();
  browser_ = nullptr;
}

}  // namespace frame::client_browser
