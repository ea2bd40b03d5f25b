// The framework's process-wide list of browsers, one per native window that
// shows a page (the HTML views). GUI thread.
#pragma once

#include "frame/browser/web_implement.h"

namespace frame {

// A new browser created in `window` with `sink` (may be null) and listed
// under it; also given through `out` when that is not null. 0 when any step
// fails (nothing is listed) or the window has one already.
int AttachBrowser(HWND window, BrowserEventSink* sink = nullptr, WEBImplement** out = nullptr);
// Releases the window's browser and takes it off the list; 0 when none.
int DetachBrowser(HWND window);
// The window's browser, null when none.
WEBImplement* FindBrowser(HWND window);
// Host flags 20 with scroll bars, 28 without; Silent on when `not_silent`
// is 0; then the address. 0 when the window has no browser.
int NavigateBrowser(HWND window, const char* url, int scroll_bars, int not_silent);
// WEBImplement::Move of the window's browser; 0 when none.
int MoveBrowser(HWND window, int x, int y, int width, int height);

}  // namespace frame
