#include "QrLib/Utility/KitWindow.h"

#include <mutex>
#include <set>
#include <string>

namespace QrLib {
namespace {

thread_local CWnd* t_pending = nullptr;

// The class procedure: hands the window to the CWnd being created at its
// first message, then behaves as DefWindowProc.
LRESULT CALLBACK KitClassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (CWnd* wnd = t_pending; wnd && !CWnd::FromHandlePermanent(hwnd)) {
    t_pending = nullptr;
    if (wnd->SubclassWindow(hwnd)) {
      auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
      return CallWindowProcA(proc, hwnd, msg, wparam, lparam);
    }
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

}  // namespace

bool RegisterKitClass(LPCSTR name, UINT style, HCURSOR cursor, HBRUSH background, HINSTANCE instance) {
  static std::mutex lock;
  static std::set<std::string> registered;
  std::lock_guard guard(lock);
  if (registered.count(name)) return true;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = KitClassProc;
  wc.hInstance = instance;
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  if (!RegisterClassExA(&wc)) return false;
  registered.insert(name);
  return true;
}

BOOL CreateKitWindow(CWnd* wnd, DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
                     int cx, int cy, HWND parent, HMENU id_or_menu) {
  CWnd* outer = t_pending;
  t_pending = wnd;
  BOOL ok = wnd->CreateEx(ex_style, class_name, window_name, style, x, y, cx, cy, parent, id_or_menu);
  t_pending = outer;
  return ok;
}

}  // namespace QrLib
