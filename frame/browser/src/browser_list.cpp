/*
 * Keeps a table from native window to browser and routes calls made by window handle to the
 * browser found there. AttachBrowser creates and lists, DetachBrowser unlists and releases; the
 * list owns its browsers, so a pointer given out ends with the detach.
 */
#include "frame/browser/browser_list.h"

#include <algorithm>
#include <vector>

namespace frame {
namespace {

constexpr DWORD kFlagsWithScrollBars = 20;  // no 3-D border, no script while inactive
// The 20 above plus 8, the bit that turns scroll bars off.
constexpr DWORD kFlagsWithoutScrollBars = 28;

struct Listed {
  HWND window;
  WEBImplement* browser;
};

std::vector<Listed>& Browsers() {
  // Never destroyed: views may detach while the process ends.
  static auto* browsers = new std::vector<Listed>;
  return *browsers;
}

std::vector<Listed>::iterator Find(HWND window) {
  auto& all = Browsers();
  // A null window matches no entry, so callers take their not-found path.
  return std::find_if(all.begin(), all.end(), [window](const Listed& l) { return window && l.window == window; });
}

}  // namespace

int AttachBrowser(HWND window, BrowserEventSink* sink, WEBImplement** out) {
  if (!window || Find(window) != Browsers().end()) return 0;
  WEBImplement* browser = nullptr;
  if (CreateWebImplement(&browser) != 0 || !browser) return 0;
  if (!browser->Create(window, sink)) {
    browser->Release();
    return 0;
  }
  Browsers().push_back({window, browser});
  if (out) *out = browser;
  return 1;
}

int DetachBrowser(HWND window) {
  auto it = Find(window);
  if (it == Browsers().end()) return 0;
  WEBImplement* browser = it->browser;
  // Unlisted before Release, so a lookup made during the teardown cannot return the ending
  // browser.
  Browsers().erase(it);
  browser->Release();
  return 1;
}

WEBImplement* FindBrowser(HWND window) {
  auto it = Find(window);
  return it == Browsers().end() ? nullptr : it->browser;
}

int NavigateBrowser(HWND window, const char* url, int scroll_bars, int not_silent) {
  WEBImplement* browser = FindBrowser(window);
  if (!browser) return 0;
  // Set before the address, so the new page loads under these settings.
  browser->SetHostFlags(scroll_bars ? kFlagsWithScrollBars : kFlagsWithoutScrollBars);
  browser->SetOption(kOptionSilent, not_silent == 0);
  browser->Navigate(url);
  return 1;
}

int MoveBrowser(HWND window, int x, int y, int width, int height) {
  WEBImplement* browser = FindBrowser(window);
  return browser ? browser->Move(x, y, width, height) : 0;
}

}  // namespace frame
