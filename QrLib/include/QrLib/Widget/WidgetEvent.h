// The event record the host window hands to its widget tree.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace QrLib {

enum WidgetEventKind : int32_t {
  kWidgetButtonDown = 1,  // to the hit widget, then its ancestors until one accepts
  kWidgetDragMove = 2,    // to the capture target
  kWidgetButtonUp = 3,    // to the capture target
  kWidgetMouseMove = 4,   // to the hover widget
  kWidgetMouseEnter = 5,
  kWidgetMouseLeave = 6,
  kWidgetKeyDown = 7,  // to the focus widget
  kWidgetKeyUp = 8,
  kWidgetMouseWheel = 9,
};

enum WidgetEventFlag : uint32_t {
  kWidgetShift = 1,
  kWidgetCtrl = 2,
  kWidgetAlt = 4,
  kWidgetLButton = 8,
  kWidgetMButton = 16,
  kWidgetRButton = 32,
  kWidgetDoubleClick = 0x10000,      // on the widget that took the previous press
  kWidgetFromDoubleClick = 0x20000,  // made from a double-click message
};

struct WidgetEvent {
  int32_t kind = 0;
  uint32_t time = 0;   // GetTickCount when made
  uint32_t flags = 0;  // WidgetEventFlag bits
  int32_t x = 0;       // mouse: position; keys: virtual-key code
  int32_t y = 0;       // mouse: position; keys: repeat count
  int32_t extra = 0;   // keys: key flags word; wheel: signed delta
};
static_assert(sizeof(WidgetEvent) == 24);

// Flags of a mouse message's key-state word (Alt from GetKeyState).
uint32_t WidgetKeyFlagsFromMouse(UINT key_state);
// Modifier flags of the keyboard now (GetKeyState of Alt, Shift and Ctrl).
uint32_t WidgetKeyFlagsFromKeyboard();
// An event stamped with the current tick count.
WidgetEvent MakeWidgetEvent(int32_t kind, uint32_t flags, int32_t x, int32_t y, int32_t extra = 0);

}  // namespace QrLib
