#include "frame/core/load_wnd.h"

namespace frame {

namespace {

constexpr int kWidth = 136;
constexpr int kHeight = 130;
constexpr char kClassName[] = "LoadWnd";

}  // namespace

HWND LoadWnd::Create(HINSTANCE instance, const std::string& bitmap_path) {
  Destroy();
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &LoadWnd::Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(0, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(1);
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);
  bitmap_.Reset(static_cast<uint32_t>(LoadImageA(0, bitmap_path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
  if (bitmap_) {
    dc_.Reset(CreateCompatibleDC(0));
    if (dc_) replaced_ = SelectObject(dc_.get(), bitmap_.get());
  }
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // A popup of its own: a child style without a parent would never show.
  window_ = CreateWindowExA(0, kClassName, "LoadWnd", WS_POPUP, (work.right - work.left - kWidth) / 2,
                            (work.bottom - work.top - kHeight) / 2, kWidth, kHeight, 0, 0, instance, nullptr);
  if (window_) SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return window_;
}

void LoadWnd::Show(bool visible) {
  if (!window_) return;
  ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
  if (visible) UpdateWindow(window_);
}

void LoadWnd::Destroy() {
  if (window_) {
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    window_ = 0;
  }
  if (dc_ && replaced_) SelectObject(dc_.get(), replaced_);
  replaced_ = 0;
  dc_.Reset();
  bitmap_.Reset();
}

void LoadWnd::Paint() {
  PAINTSTRUCT ps;
  HDC target = BeginPaint(window_, &ps);
  if (target && dc_) BitBlt(target, 0, 0, kWidth, kHeight, dc_.get(), 0, 0, SRCCOPY);
  EndPaint(window_, &ps);
}

LRESULT CALLBACK LoadWnd::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<LoadWnd*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_PAINT && self) {
    self->Paint();
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace frame
