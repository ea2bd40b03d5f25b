// What the room's page elements share: the browser host windows ("WebShellWndClass",
// or a plain "static" window) and owning types for a host window and a web shell.
#pragma once

#include <utility>

#include "webshell/web_shell.h"

namespace TableRoomOne {

// Host flag words the room's browsers use.
inline constexpr DWORD kHostFlagsChat = 20;       // no 3-D border, scripts off while inactive
inline constexpr DWORD kHostFlagsNoScroll = 12;   // no 3-D border, no scroll bars
inline constexpr DWORD kHostFlagsPopup = 28;      // both of the above
inline constexpr int kOptionSilent = 1;

// Registers the host class once per process, when the program has no class
// of that name yet; false when it cannot be registered.
bool RegisterWebShellHostClass();

// A child window of `parent`, at (0, 0) and 100 x 100, child and visible:
// of the host class, or of the system class "static" (text two blanks).
HWND CreateWebShellHost(HWND parent);
HWND CreateStaticHost(HWND parent);

// A window destroyed when its owner ends.
class OwnedWindow {
 public:
  OwnedWindow() = default;
  explicit OwnedWindow(HWND window) : window_(window) {}
  ~OwnedWindow() { Reset(); }
  OwnedWindow(const OwnedWindow&) = delete;
  OwnedWindow& operator=(const OwnedWindow&) = delete;
  HWND get() const { return window_; }
  explicit operator bool() const { return window_ != 0; }
  void Reset(HWND window = 0);

 private:
  HWND window_ = 0;
};

// A web shell: Destroy and Release when its owner ends.
class OwnedWebShell {
 public:
  OwnedWebShell() = default;
  ~OwnedWebShell() { Reset(); }
  OwnedWebShell(const OwnedWebShell&) = delete;
  OwnedWebShell& operator=(const OwnedWebShell&) = delete;
  TLN::IWebShell* get() const { return shell_; }
  TLN::IWebShell* operator->() const { return shell_; }
  explicit operator bool() const { return shell_ != nullptr; }
  // A new shell (CreateWebShell); false when none can be made.
  bool Make();
  void Reset();

 private:
  TLN::IWebShell* shell_ = nullptr;
};

// Makes a shell (with `external` as the pages' window.external when given)
// and creates its control in `host` with `sink`, then sets the host flags
// and the silent option; the shell stays empty when making or creating fails.
bool StartWebShell(OwnedWebShell& shell, HWND host, TLN::IWebShellEvents* sink, DWORD host_flags, BOOL silent,
                   IUnknown* external = nullptr);

// Moves the host window over an element's rectangle in its shell window
// (`rect` in shell coordinates) and tells the browser the size.
void PlaceWebShell(HWND host, TLN::IWebShell* shell, int x, int y, int width, int height);

}  // namespace TableRoomOne
