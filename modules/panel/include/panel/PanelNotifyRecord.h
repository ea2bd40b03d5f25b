// The notification a panel module sends the lobby's main window.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

// Message 0x2400: wParam is the sender's window, lParam the address of a
// PanelNotifyRecord. The record stays inside the process: a and b carry
// pointers (catalogue nodes), so they are pointer-sized.
constexpr UINT kPanelNotifyMessage = 0x2400;

struct PanelNotifyRecord {
  uint32_t code = 0;
  uintptr_t a = 0;
  uintptr_t b = 0;
};

// Codes of the game-list trees; a is the CatalogNode, b is 0.
namespace panel_notify {
constexpr uint32_t kGameTreeClick = 0x2001;
constexpr uint32_t kGameTreeContextMenu = 0x2002;
constexpr uint32_t kGameTreeDoubleClick = 0x2003;
constexpr uint32_t kGameTreeMenuCommand = 0x2004;
}  // namespace panel_notify
