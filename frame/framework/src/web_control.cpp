/*
 * Hosts a web shell in a child window of its own and keeps that window over the element. OnCreate
 * makes the window first and the shell inside it, and EndWindow undoes both in reverse order.
 * Size, move and drag notices all end in Move, which places window and shell together. The other
 * methods check for a missing window or shell, so they can be called after a failed creation.
 */
#include "frame/framework/web_control.h"

#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

namespace frame {
namespace {

constexpr DWORD kControlFlagsAtCreate = 28;  // no 3-D border, no scroll bars, no script while inactive
constexpr DWORD kControlFlagsNavigate = 12;
constexpr int kControlOptionSilent = 1;

LRESULT CALLBACK WebWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The begin and end pair marks the window as painted; without it Windows would keep sending
  // WM_PAINT.
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

ATOM RegisterWebWindowClass() {
  // A class name can be registered only once, so the first result is kept for the whole process, a
  // 0 included.
  static const ATOM atom = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = WebWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = kWebWindowClass;
    return RegisterClassA(&wc);
  }();
  return atom;
}

TWBWebControl::~TWBWebControl() { EndWindow(); }

void TWBWebControl::EndWindow() {
  // The shell goes before the window it lives in.
  shell_.reset();
  if (window_) DestroyWindow(window_);
  window_ = 0;
}

BOOL TWBWebControl::OnCreate(int32_t width, int32_t height) {
  adapter::Element::OnCreate(width, height);
  if (!RegisterWebWindowClass()) return FALSE;
  window_ = CreateWindowExA(0, kWebWindowClass, kWebWindowClass, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                            GetShellWindow(), 0, GetModuleHandleA(nullptr), nullptr);
  if (!window_) return FALSE;
  TLN::IWebShell* made = nullptr;
  if (CreateWebShell(&made) != 0 || !made) {
    EndWindow();
    return FALSE;
  }
  shell_.reset(made);
  shell_->SetHostFlags(kControlFlagsAtCreate);
  shell_->SetOption(kControlOptionSilent, TRUE);
  if (shell_->Create(window_, nullptr) != 0) {
    EndWindow();
    return FALSE;
  }
  return TRUE;
}

int TWBWebControl::Navigate(const char* url) {
  if (!url || !*url) return 0;
  if (shell_) {
    shell_->SetHostFlags(kControlFlagsNavigate);
    shell_->Navigate(url);
    shell_->SetOption(kControlOptionSilent, TRUE);
  } else {
    // Without a shell the element shrinks to nothing, yet the call still returns 1; only a null or
    // empty address gives 0.
    SetSize(0, 0);
  }
  return 1;
}

void TWBWebControl::Move(int32_t width, int32_t height) {
  if (!window_) return;
  // Leaves one pixel of the element free on each side: 200 by 100 gives a window of 198 by 98,
  // which the shell fills from its own 0, 0.
  SetWindowPos(window_, 0, GetScreenX() + 1, GetScreenY() + 1, width - 2, height - 2, SWP_NOZORDER | SWP_NOACTIVATE);
  if (shell_) shell_->Move(0, 0, width - 2, height - 2);
}

void TWBWebControl::OnSize(int32_t width, int32_t height) {
  adapter::Element::OnSize(width, height);
  Move(width, height);
}

void TWBWebControl::OnMove(int32_t x, int32_t y) {
  adapter::Element::OnMove(x, y);
  Move(GetWidth(), GetHeight());
}

void TWBWebControl::OnShow(BOOL visible) {
  adapter::Element::OnShow(visible);
  if (window_) ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

void TWBWebControl::ShowHosted(BOOL visible) {
  if (!window_) return;
  // Hiding is unconditional, but showing needs the element itself to be visible.
  if (!visible) ShowWindow(window_, SW_HIDE);
  else if (IsVisible()) ShowWindow(window_, SW_SHOW);
}

void TWBWebControl::OnDragged() {
  adapter::Element::OnDragged();
  Move(GetWidth(), GetHeight());
}

}  // namespace frame
