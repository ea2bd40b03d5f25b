/*
 * Adds the about item to a window's system menu and runs the modal about dialog, whose procedure
 * ends it on OK or cancel.
 */
#include "update/patchmanager/AboutBox.h"

#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"
#include "platform/mfc/dialogs.h"
#include "platform/mfc/menus.h"

namespace update::patchmanager {

namespace {

constexpr UINT kAboutText = 101;

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

bool AddAboutItem(HWND window) {
  char text[256] = {};
  // The text is loaded and the menu fetched before anything is appended, so a failure of either
  // leaves no lone separator behind.
  if (LoadStringA(GetModuleHandleA(nullptr), kAboutText, text, sizeof text) <= 0) return false;
  HMENU menu = GetSystemMenu(window, FALSE);
  if (menu == 0) return false;
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  return AppendMenuA(menu, MF_STRING, kAboutCommand, text) != FALSE;
}

void ShowAboutBox(HWND owner) {
  DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kAboutDialog), owner, &AboutProc, 0);
}

}  // namespace update::patchmanager
