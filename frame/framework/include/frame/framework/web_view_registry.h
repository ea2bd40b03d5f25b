// The process's web shells, each found by the window that hosts it: the
// pages a game view shows in native windows of its own (an end panel's
// advertisement, ...). The registry owns what it lists: a removed entry's
// shell destroys its browser and is released. GUI thread only (no lock);
// the shells themselves may be called from other threads as webshell/
// allows.
//
//   HWND ad = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, ..., shell_window, ...);
//   WebViewRegistry::Create(ad, nullptr, nullptr);        // 1: listed under `ad`
//   WebViewRegistry::Navigate(ad, "http://...", 0, 0);     // host flags 28, Silent on
//   WebViewRegistry::Move(ad, 0, 0, width, height);       // the browser inside `ad`
//   WebViewRegistry::Register(ad, nullptr);               // destroyed, before `ad` goes
#pragma once

#include <cstdint>
#include <memory>

#include "webshell/web_shell.h"

namespace frame {

// Ends a shell: its browser destroyed, then the shell released.
struct WebShellRelease {
  void operator()(TLN::IWebShell* shell) const;
};
using OwnedWebShell = std::unique_ptr<TLN::IWebShell, WebShellRelease>;

class WebViewRegistry {
 public:
  WebViewRegistry() = delete;

  // A new web shell (CreateWebShell) created in `host` with `events` as its
  // sink (null: none), listed, and given through `out` when that is not
  // null (the registry keeps it). 0 when the shell cannot be made or its
  // Create fails: then nothing is listed and the shell is released.
  static int Create(HWND host, TLN::IWebShellEvents* events, TLN::IWebShell** out);
  // The listed shell whose host window (GetHostWindow) is `host`, the
  // first listed when there are several; null when none (or `host` is 0).
  static TLN::IWebShell* Find(HWND host);
  // The shell of `host`: host flags 20 when `mode` is nonzero (scroll
  // bars), else 28; the Silent option on when `no_silent` is 0, off
  // otherwise; then Navigate(url). 1, or 0 when `host` has no shell.
  static int Navigate(HWND host, const char* url, uint32_t mode, uint32_t no_silent);
  // IWebShell::Move of the shell of `host` (inside its window). 1, or 0
  // when `host` has no shell.
  static int Move(HWND host, int x, int y, int cx, int cy);
  // A non-null shell is appended to the list, which takes it over, under
  // its own host window (`host` is not read); 1. A null shell removes the
  // entry of `host`: its shell destroys its browser and is released, the
  // entry erased; 1, or 0 when `host` has none.
  static int Register(HWND host, TLN::IWebShell* shell);
};

}  // namespace frame
