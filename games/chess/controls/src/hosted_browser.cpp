/*
 * Keeps a web browser inside a plain child window of the shell. Make has to succeed before there
 * is anything to show; the placing and showing methods do nothing while the window is missing.
 */
#include "chess/controls/hosted_browser.h"

namespace chess::controls {

bool HostedBrowser::Make(HWND shell_window, ::chess::WEBImplementEvents* events) {
  window_.Reset(CreateWindowExA(0, "static", "AD", kBrowserWindowStyle, 0, 0, 100, 100, shell_window, 0, 0, nullptr));
  if (!window_) return false;
  ::chess::WEBImplement* host = nullptr;
  if (::chess::CreateWebImplement(&host) != 0 || host == nullptr) return false;
  browser_.reset(host);
  // Create signals success with a nonzero value, whereas CreateWebImplement signals it with zero.
  if (host->Create(window_.get(), events) != 0) return true;
  browser_.reset();
  return false;
}

void HostedBrowser::PlaceWindow(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (window_) SetWindowPos(window_.get(), 0, x, y, width, height, 0);
}

void HostedBrowser::Show(BOOL visible) {
  if (window_) ShowWindow(window_.get(), visible ? SW_SHOW : SW_HIDE);
}

void HostedBrowser::ParentShown(BOOL visible, BOOL element_visible) {
  if (!window_) return;
  if (!visible) ShowWindow(window_.get(), SW_HIDE);
  else if (element_visible) ShowWindow(window_.get(), SW_SHOW);
}

}  // namespace chess::controls
