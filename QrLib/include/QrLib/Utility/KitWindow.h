// Window classes of the kit's own controls. A CWnd created on such a class
// is attached from the window's first message, so it sees WM_NCCREATE and
// WM_CREATE like a window of the controls layer's classes.
#pragma once

#include "platform/mfc/afxwin.h"

namespace QrLib {

// Registers a class whose procedure is the default one (once per process;
// later calls do nothing). Returns false only when registration failed.
bool RegisterKitClass(LPCSTR name, UINT style, HCURSOR cursor = 0, HBRUSH background = 0, HINSTANCE instance = 0);
// CWnd::CreateEx for a class registered above.
BOOL CreateKitWindow(CWnd* wnd, DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
                     int cx, int cy, HWND parent, HMENU id_or_menu = 0);

}  // namespace QrLib
