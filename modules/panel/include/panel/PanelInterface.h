// The object a panel module hands the lobby from PanelInterfaceCreate. Slots
// 0 to 8 mean the same in every panel module; later slots are the module's
// own (a module's interface derives from this one and appends them).
#pragma once

#include "platform/wintypes.h"

class PanelInterface {
 public:
  virtual void Release() = 0;                                                                   // 0
  // Null when a window exists already.
  virtual HWND Create(const char* name, HWND parent, int reserved, const char* resource_folder) = 0;  // 1
  virtual HWND GetWindow() = 0;                                                                 // 2
  virtual int DestroyWindow(int ignored) = 0;                                                   // 3
  virtual int Move(int x, int y, int width, int height) = 0;                                    // 4
  virtual int Show(BOOL show) = 0;                                                              // 5
  // 0 for a null or empty text.
  virtual int SetText(const char* text) = 0;                                                    // 6
  virtual const char* GetText() = 0;                                                            // 7
  virtual int Reserved8() = 0;                                                                  // 8

 protected:
  ~PanelInterface() = default;
};

// The three exports of a panel module, bound by name.
using PanelModelInitFn = int (*)();
using PanelModelExitFn = int (*)();
using PanelInterfaceCreateFn = PanelInterface* (*)();
