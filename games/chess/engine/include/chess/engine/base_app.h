// Start-up and release of this generation and its two application classes:
// BaseApp (the message loop with idle processing) and BaseWnd (the owner of
// a GuiShell window).
#pragma once

#include "chess/engine/gui_shell.h"
#include "engine/app/engine_start_info.h"
#include "engine/app/type_info.h"
#include "platform/user/winuser.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace chess::engine {

using ::engine::EngineStartInfo;

inline constexpr DWORD kEngineInterfaceVersion = 0x30001;
inline constexpr const char* kEngineBanner = "VESK'S DIRECTUI CLIENT.";

// 0 at once (nothing touched, no line) for another version; the log opens
// unless flag bit 0, then the banner (when not empty) and the version line
// unless flag bit 2.
BOOL InitEngine(DWORD version, HINSTANCE instance, EngineStartInfo* info, const char* banner);
void ShutdownEngine(const char* text);
// Made once: a second call only reports whether the log is open.
BOOL OpenEngineLog(const char* name, int date_mode);

// The process's main window (set by BaseApp::Run or SetMainWindow).
HWND GetMainWindow();

class BaseApp {
 public:
  static const EngineTypeInfo kTypeInfo;

  BaseApp() = default;
  BaseApp(const BaseApp&) = delete;
  BaseApp& operator=(const BaseApp&) = delete;

  virtual const EngineTypeInfo* GetTypeInfo() const;  // 0
  virtual ~BaseApp();                                 // 1
  virtual BOOL InitGlobalResources();                 // 2: 1
  virtual BOOL OnIdle(int32_t count);                 // 3: 0
  virtual BOOL PreTranslateMessage(MSG* msg);         // 4: 0
  // 5: 0 for WM_PAINT, WM_NCMOUSEMOVE, WM_MOUSEMOVE and 0x0118.
  virtual BOOL IsIdleMessage(const MSG* msg);
  virtual void OnRelease();  // 6

  // Title null or empty: the banner.
  BOOL Initialize(HINSTANCE instance, EngineStartInfo* info, const char* title);
  int Run(HWND window);
  // Text null or empty: "Successful release.".
  void Release(const char* text);
  static BOOL SetMainWindow(HWND window);
};

class BaseWnd {
 public:
  static const EngineTypeInfo kTypeInfo;

  BaseWnd() = default;
  BaseWnd(const BaseWnd&) = delete;
  BaseWnd& operator=(const BaseWnd&) = delete;

  virtual const EngineTypeInfo* GetTypeInfo() const;     // 0
  virtual ~BaseWnd();                                    // 1: deletes the shell
  virtual const char* GetWindowClassName();              // 2: null
  virtual void PreCreateWindow(ShellWindowInfo* info);   // 3
  virtual BOOL OnLoadResources(GuiShell* shell);         // 4: 1
  virtual BOOL OnInitialize(GuiShell* shell);            // 5: 1
  virtual BOOL OnShowWindow(GuiShell* shell);            // 6: 1
  virtual BOOL OnClose(GuiShell* shell);                 // 7: 1

  // The same window while it lives with its shell.
  HWND Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent, uint32_t user_data);
  BOOL Start(uint32_t reserved, uint32_t background, uint32_t frame_rate, uint32_t wait_sleep, uint32_t idle_sleep);
  BOOL SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, BOOL show, BOOL client_size);
  // Deletes the shell (which closes its window).
  void Destroy();
  HWND GetWindow() const { return window_; }
  GuiShell* GetShell() const;

 private:
  HWND window_ = 0;
};

}  // namespace chess::engine
