/*
 * Builds and tears down the browser part of the room's page elements. A host window comes first,
 * then StartWebShell makes a shell and creates its control inside that window, and PlaceWebShell
 * later keeps the two the same size. The owning types hold one handle or shell each and let go of
 * the old one on Reset.
 */
#include "web_host.h"

#include "engine/window/window_helpers.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

namespace TableRoomOne {

bool RegisterWebShellHostClass() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  // A second registration under the same name would fail, so a class already present counts as
  // success.
  if (GetClassInfoExA(instance, engine::kWebShellWndClass, &existing)) return true;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = engine::WebShellWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(0, IDC_ARROW);
  wc.lpszClassName = engine::kWebShellWndClass;
  return RegisterClassExA(&wc) != 0;
}

HWND CreateWebShellHost(HWND parent) {
  if (!RegisterWebShellHostClass()) return 0;
  return CreateWindowExA(0, engine::kWebShellWndClass, engine::kWebShellWndClass, WS_CHILD | WS_VISIBLE, 0, 0, 100,
                         100, parent, 0, GetModuleHandleA(nullptr), nullptr);
}

HWND CreateStaticHost(HWND parent) {
  return CreateWindowExA(0, "static", "  ", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent, 0,
                         GetModuleHandleA(nullptr), nullptr);
}

void OwnedWindow::Reset(HWND window) {
  // The same handle given again is kept alive. IsWindow covers a host already destroyed along with
  // its parent.
  if (window_ && window_ != window && IsWindow(window_)) DestroyWindow(window_);
  window_ = window;
}

bool OwnedWebShell::Make() {
  Reset();
  TLN::IWebShell* shell = nullptr;
  if (CreateWebShell(&shell) != 0 || !shell) return false;
  shell_ = shell;
  return true;
}

void OwnedWebShell::Reset() {
  if (!shell_) return;
  shell_->Destroy();
  shell_->Release();
  shell_ = nullptr;
}

bool StartWebShell(OwnedWebShell& shell, HWND host, TLN::IWebShellEvents* sink, DWORD host_flags, BOOL silent,
                   IUnknown* external) {
  // A null host leaves an earlier shell as it was; otherwise Make destroys that one first.
  if (!host || !shell.Make()) return false;
  if (external) shell->SetHandler(TLN::kHandlerExternal, external);
  if (shell->Create(host, sink) != 0) {
    shell.Reset();
    return false;
  }
  shell->SetHostFlags(host_flags);
  shell->SetOption(kOptionSilent, silent);
  return true;
}

void PlaceWebShell(HWND host, TLN::IWebShell* shell, int x, int y, int width, int height) {
  if (!host) return;
  MoveWindow(host, x, y, width, height, TRUE);
  if (shell) {
    // The shell moves in the host's client coordinates, hence 0, 0.
    RECT client{};
    GetClientRect(host, &client);
    shell->Move(0, 0, client.right - client.left, client.bottom - client.top);
  }
}

}  // namespace TableRoomOne
