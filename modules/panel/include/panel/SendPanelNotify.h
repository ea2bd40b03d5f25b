// Notification from a panel to its host window: message 0x2400 with the
// source window as wParam and the address of a PanelNotifyRecord as lParam,
// delivered synchronously. Every module compiles its own copy (hidden
// visibility) and so has its own record.
#pragma once

#include "panel/PanelNotifyRecord.h"
#include "platform/user/winuser.h"

__attribute__((visibility("hidden"))) inline LRESULT SendPanelNotify(HWND target, HWND source, uint32_t code,
                                                                      uintptr_t a, uintptr_t b) {
  static PanelNotifyRecord record;
  record.code = code;
  record.a = a;
  record.b = b;
  return SendMessageA(target, kPanelNotifyMessage, static_cast<WPARAM>(source), reinterpret_cast<LPARAM>(&record));
}
