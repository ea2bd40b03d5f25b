/*
 * Hosts a web browser inside a GUI element by giving it a real child window that follows the
 * element. Creation makes the window, then the browser in it, and only then calls the
 * OnBrowserCreated hook. Sizing asks HostPlace for a rectangle, moves the window there and fits
 * the browser to it. The two views differ in their inset, in when they set the browser's flags and
 * in whether navigating lays the window out again.
 */
#include "lobby/WebViews.h"

#include "platform/user/winuser.h"

#include <cstring>

namespace lobby {
namespace {

bool Empty(const char* text) { return text == nullptr || text[0] == 0; }

}  // namespace

WebHostElement::~WebHostElement() {
  // The browser goes before the window it was created in. IsWindow covers a window that has
  // already been destroyed.
  if (browser_ != nullptr) {
    browser_->Destroy();
    browser_->Release();
  }
  if (hostWindow_ != 0 && IsWindow(hostWindow_)) DestroyWindow(hostWindow_);
}

BOOL WebHostElement::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  hostWindow_ = CreateWindowExA(0, "static", "AD", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, GetShellWindow(), 0, 0,
                                nullptr);
  // From here a failure still returns TRUE: the element exists without a page. browser_ is set
  // only after Create succeeded.
  if (hostWindow_ == 0) return TRUE;
  TLN::IWebShell* browser = nullptr;
  if (CreateWebShell(&browser) != 0 || browser == nullptr) return TRUE;
  if (browser->Create(hostWindow_, &events_) != 0) {
    browser->Release();
    return TRUE;
  }
  browser_ = browser;
  OnBrowserCreated();
  return TRUE;
}

void WebHostElement::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  if (hostWindow_ == 0) return;
  const RECT place = HostPlace(width, height);
  const int cx = place.right - place.left;
  const int cy = place.bottom - place.top;
  SetWindowPos(hostWindow_, 0, place.left, place.top, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  if (browser_ != nullptr) browser_->Move(0, 0, cx, cy);
}

void WebHostElement::OnShow(BOOL visible) {
  uiStyleCtrl::OnShow(visible);
  if (hostWindow_ != 0) ShowWindow(hostWindow_, visible ? SW_SHOW : SW_HIDE);
}

// --- the main view ---

void WebViewElement::OnBrowserCreated() {
  browser()->SetHostFlags(kMainViewFlags);
  browser()->SetOption(kSilentOption, TRUE);
}

RECT WebViewElement::HostPlace(int32_t width, int32_t height) {
  const int32_t x = GetScreenX() + 2;
  const int32_t y = GetScreenY() + 2;
  // A 200 by 100 element at (10, 20) gives (12, 22) to (208, 118), two pixels free on each side.
  return RECT{x, y, x + width - 4, y + height - 4};
}

BOOL WebViewElement::Navigate(const char* address) {
  if (Empty(address)) return FALSE;
  if (HasPage()) browser()->Navigate(address);
  return TRUE;
}

BOOL WebViewElement::NavigatePost(const char* address, const char* post_data, BOOL new_window, const char* frame) {
  if (Empty(address)) return FALSE;
  if (HasPage()) {
    const int length = post_data != nullptr ? static_cast<int>(std::strlen(post_data)) : 0;
    browser()->Navigate2(address, new_window ? 1 : 0, frame, kPostHeaders, post_data, length);
  }
  return TRUE;
}

// --- the strip ---

RECT AdStripElement::HostPlace(int32_t width, int32_t height) {
  const int32_t x = GetScreenX();
  const int32_t y = GetScreenY();
  return RECT{x, y, x + width, y + height};
}

BOOL AdStripElement::Navigate(const char* address) {
  if (Empty(address)) return FALSE;
  if (HasPage()) {
    browser()->SetHostFlags(kStripFlags);
    browser()->SetOption(kSilentOption, TRUE);
    browser()->Navigate(address);
  }
  OnSize(GetWidth(), GetHeight());
  return TRUE;
}

}  // namespace lobby
