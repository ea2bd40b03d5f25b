/*
 * Puts a web browser into a window and passes its download events on to a BrowserEvents target.
 * The free functions work on any window handle, and BrowserWindow adds a child window of its own
 * that it creates, moves and destroys together with the browser. A relay per window, kept in a
 * map, links the browser to its target. As that map has no lock, the calls belong on the UI
 * thread.
 */
#include "doudizhu/engine/browser/browser_window.h"

#include <map>
#include <memory>

#include "frame/browser/browser_list.h"
#include "platform/com/objbase.h"
#include "platform/user/winuser.h"

namespace doudizhu::engine {
namespace {

constexpr DWORD kFlagsWithScrollBars = 4;      // no 3-D border
constexpr DWORD kFlagsWithoutScrollBars = 12;  // no 3-D border, no scroll bars

// Passes the download events of one browser to its event target.
class EventRelay final : public frame::BrowserEventSink {
 public:
  explicit EventRelay(BrowserEvents& target) : target_(target) {}
  void OnDownloadBegin(frame::WEBImplement*) override { target_.OnDownloadBegin(); }
  void OnProgressChange(frame::WEBImplement*, int progress, int maximum) override {
    target_.OnProgressChange(progress, maximum);
  }
  void OnDownloadComplete(frame::WEBImplement*) override { target_.OnDownloadComplete(); }

 private:
  // Not owned: the target has to outlive the browser it listens to.
  BrowserEvents& target_;
};

// The relays of the listed browsers that have an event target (UI thread).
std::map<HWND, std::unique_ptr<EventRelay>>& Relays() {
  static std::map<HWND, std::unique_ptr<EventRelay>> relays;
  return relays;
}

}  // namespace

int CreateBrowserForWindow(HWND window, BrowserEvents* events) {
  if (events == nullptr) return frame::AttachBrowser(window);
  auto relay = std::make_unique<EventRelay>(*events);
  if (frame::AttachBrowser(window, relay.get()) == 0) return 0;
  // Stored after the attach succeeded, so a failure frees the relay at once. Moving the pointer
  // leaves the relay at the address the browser was given.
  Relays()[window] = std::move(relay);
  return 1;
}

int DestroyBrowserForWindow(HWND window) {
  const int result = frame::DetachBrowser(window);
  // The relay goes after the detach, as the browser may use it until then.
  if (result != 0) Relays().erase(window);
  return result;
}

int NavigateBrowserForWindow(HWND window, const char* url, int keep_scroll_bars, int allow_dialogs) {
  frame::WEBImplement* browser = frame::FindBrowser(window);
  if (browser == nullptr) return 0;
  // Flags and the silent option are set before Navigate, so they already hold for the page being
  // loaded.
  browser->SetHostFlags(keep_scroll_bars ? kFlagsWithScrollBars : kFlagsWithoutScrollBars);
  browser->SetOption(frame::kOptionSilent, allow_dialogs ? 0 : 1);
  browser->Navigate(url);
  return 1;
}

int MoveBrowserForWindow(HWND window, int32_t x, int32_t y, int32_t width, int32_t height) {
  return frame::MoveBrowser(window, x, y, width, height);
}

BrowserWindow::~BrowserWindow() {
  if (window_ != 0) {
    // The browser is detached while its host window still exists.
    DestroyBrowserForWindow(window_);
    DestroyWindow(window_);
  }
  // Balances the successful OleInitialize in Create, and comes after the browser is gone.
  if (com_) OleUninitialize();
}

int BrowserWindow::Create(const char* title, const RECT& rect, HWND parent, BrowserEvents* events) {
  // A second call keeps the existing window and ignores its arguments.
  if (window_ != 0) return 1;
  window_ = CreateWindowExA(0, "static", title, WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent, 0, 0, nullptr);
  if (window_ == 0) return 1;
  if (!com_) com_ = SUCCEEDED(OleInitialize(nullptr));
  CreateBrowserForWindow(window_, events);
  return 1;
}

int BrowserWindow::Navigate(const char* url) {
  if (url == nullptr || url[0] == '\0' || window_ == 0) return 0;
  return NavigateBrowserForWindow(window_, url, 0, 0);
}

void BrowserWindow::Move(int32_t x, int32_t y, int32_t width, int32_t height, int repaint) {
  if (window_ == 0) return;
  MoveWindow(window_, x, y, width, height, repaint);
  // The browser sits in the child window's own coordinates, so it stays at (0, 0) and takes just
  // the new size.
  MoveBrowserForWindow(window_, 0, 0, width, height);
}

}  // namespace doudizhu::engine
