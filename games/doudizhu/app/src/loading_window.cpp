/*
 * Shows a picture in a small dialog and writes the loading text over it at each progress message.
 * CreateLoadingWindow hands a heap record to the dialog as its creation parameter; WM_INITDIALOG
 * stores it in the window, painting and progress read it from there, and WM_NCDESTROY deletes it.
 * The text is drawn straight onto the window and not by OnPaint, so a repaint covers it until the
 * next progress message.
 */
#include "doudizhu/app/loading_window.h"

#include <memory>
#include <string>

#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/resource.h"
#include "platform/mfc/dialogs.h"
#include "platform/user/winuser.h"

namespace doudizhu {
namespace {

constexpr UINT kProgressMessage = WM_USER + 100;  // 1124, and 1125 after it

// What one loading window owns; kept in its DWLP_USER slot from
// WM_INITDIALOG to WM_NCDESTROY.
struct LoadingLooks {
  HINSTANCE instance = 0;
  std::string picture;
  platform::gdi::OwnedObject font;
  platform::gdi::OwnedObject bitmap;
};

// Null before WM_INITDIALOG has stored the record and after WM_NCDESTROY has cleared it, which is
// why the drawing handlers check for it.
LoadingLooks* LooksOf(HWND window) {
  return reinterpret_cast<LoadingLooks*>(GetWindowLongPtrA(window, DWLP_USER));
}

void OnInit(HWND window, LoadingLooks* looks) {
  SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(looks));
  looks->font.Reset(CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体"));
  const HANDLE file =
      looks->picture.empty() ? 0 : LoadImageA(0, looks->picture.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  // Reached with no file when the path is empty or the picture cannot be loaded; the program's own
  // bitmap then takes its place.
  looks->bitmap.Reset(file != 0 ? file : LoadBitmapA(looks->instance, MAKEINTRESOURCEA(kLoadingBitmapId)));
  // A dialog template is measured in dialog units, so the size in pixels is set here to fit the
  // picture.
  SetWindowPos(window, 0, 0, 0, kLoadingWidth, kLoadingHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnPaint(HWND window, const LoadingLooks* looks) {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run even without a bitmap: they validate the window, which would
  // otherwise keep getting WM_PAINT.
  HDC dc = BeginPaint(window, &paint);
  if (dc != 0 && looks != nullptr && looks->bitmap) {
    platform::gdi::OwnedDC memory(CreateCompatibleDC(dc));
    // Declared after the memory DC and so undone before it: the bitmap is deselected before its DC
    // goes.
    platform::gdi::ScopedSelect picture(memory.get(), looks->bitmap.get());
    BitBlt(dc, 0, 0, kLoadingWidth, kLoadingHeight, memory.get(), 0, 0, SRCCOPY);
  }
  EndPaint(window, &paint);
}

void OnProgress(HWND window, const LoadingLooks* looks) {
  HDC dc = GetDC(window);
  if (dc == 0) return;
  {
    // The inner block ends before ReleaseDC, so the old font is back in the DC by then.
    platform::gdi::ScopedSelect font(dc, looks != nullptr ? looks->font.get() : 0);
    SetBkMode(dc, TRANSPARENT);
    RECT text{0, 107, kLoadingWidth, kLoadingHeight};
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextA(dc, kLoadingText, -1, &text, format);
    // The black text is drawn first and the white one a pixel up and to the left, so black shows
    // at the right and below as the shadow.
    OffsetRect(&text, -1, -1);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextA(dc, kLoadingText, -1, &text, format);
  }
  ReleaseDC(window, dc);
  Sleep(1);
}

}  // namespace

HWND CreateLoadingWindow(HINSTANCE instance, const char* picture) {
  auto looks = std::make_unique<LoadingLooks>();
  looks->instance = instance;
  looks->picture = picture != nullptr ? picture : "";
  // WM_INITDIALOG is sent during this call, so the record is already in the window when it
  // returns.
  HWND window = CreateDialogParamA(instance, MAKEINTRESOURCEA(kLoadingDialogId), 0, LoadingWindowProc,
                                   reinterpret_cast<LPARAM>(looks.get()));
  if (window != 0) looks.release();  // the window's own until WM_NCDESTROY
  return window;
}

INT_PTR CALLBACK LoadingWindowProc(HWND window, UINT message, WPARAM, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(window, reinterpret_cast<LoadingLooks*>(lparam));
      break;
    case WM_PAINT:
      OnPaint(window, LooksOf(window));
      break;
    case kProgressMessage:
    case kProgressMessage + 1:
      OnProgress(window, LooksOf(window));
      break;
    case WM_NCDESTROY:
      // WM_NCDESTROY is the last message a window gets, so nothing reads the record after this.
      delete LooksOf(window);
      SetWindowLongPtrA(window, DWLP_USER, 0);
      break;
    default:
      break;
  }
  // For a dialog procedure 0 means not handled, so the dialog manager goes on with its default
  // processing.
  return 0;
}

}  // namespace doudizhu
