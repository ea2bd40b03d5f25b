// BaseWnd: the owner object of an engine window. A program derives from it,
// overrides the callbacks it needs and calls Create and Start; the window's
// GuiShell is found through the window map.
#pragma once

#include "engine/app/type_info.h"
#include "engine/shell/gui_shell.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

class BaseWnd {
 public:
  static const EngineTypeInfo kTypeInfo;  // {"BaseWnd", base none}

  BaseWnd() = default;
  BaseWnd(const BaseWnd&) = delete;
  BaseWnd& operator=(const BaseWnd&) = delete;

  // --- virtual operations, in slot order ---
  virtual const EngineTypeInfo* GetTypeInfo() const;  // 0
  // 1: null or empty gives "VeskGuiWindow"; asked up to three times during
  // creation and must answer the same each time.
  virtual const char* GetClassName();
  // 2: may change the position, icons and cursor.
  virtual void PreCreateWindow(ShellCreateParams* params);
  virtual BOOL OnLoadResources(GuiShell* shell);  // 3: 0 stops the start
  virtual BOOL OnInitialize(GuiShell* shell);     // 4: 0 stops the start
  virtual BOOL ShowOnStart(GuiShell* shell);      // 5: nonzero shows the window
  virtual BOOL OnClose(GuiShell* shell);          // 6: nonzero destroys the window
  // 7: destroys the window and deletes the shell, as Destroy does.
  virtual ~BaseWnd();

  // The window (also when one exists already), or null.
  HWND Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent, uint32_t user_data);
  // The first, fourth and fifth arguments are not used.
  BOOL Start(uint32_t first, uint32_t background, uint32_t frame_rate, uint32_t fourth, uint32_t fifth);
  // 1 when a window handle was stored: the window is destroyed and its shell deleted.
  BOOL Destroy();
  BOOL SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, BOOL redraw, BOOL client_size);

  HWND GetWindow() const { return window_; }
  GuiShell* GetShell() const;

 private:
  HWND window_ = 0;
};

}  // namespace engine
