// The application object and the engine's start and teardown. Every program
// and module library that draws with the engine owns one BaseApp: programs
// call Initialize, Run and Release; a module library calls Initialize from
// its init export and Release from its exit export and never runs a loop
// (the host's one loop dispatches its windows' messages).
#pragma once

#include "engine/app/engine_start_info.h"
#include "engine/app/type_info.h"
#include "platform/user/winuser.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

// Brings the engine context, log, pools, sound, flash hook and random seed
// up; 0 for a version other than kEngineInterfaceVersion (nothing touched)
// and when the object pools cannot be made.
BOOL InitEngine(DWORD version, HINSTANCE instance, EngineStartInfo* info, const char* title);
// Logs `text` (when given), detaches the packs, unloads sound, closes the log.
void ShutdownEngine(const char* text);

class BaseApp {
 public:
  static const EngineTypeInfo kTypeInfo;  // {"BaseApp", base none}

  BaseApp() = default;
  BaseApp(const BaseApp&) = delete;
  BaseApp& operator=(const BaseApp&) = delete;

  // --- virtual operations, in slot order ---
  virtual const EngineTypeInfo* GetTypeInfo() const;  // 0
  virtual ~BaseApp();                                 // 1
  virtual BOOL InitGlobalResources();                 // 2: 1
  virtual BOOL OnIdle(int32_t count);                 // 3: 0, no idle work
  // 4: a thread message WM_DESTROY whose lParam names a live window
  // destroys that window (the second half of GuiShell::Destroy).
  virtual BOOL PreTranslateMessage(MSG* msg);
  // 5: 0 for WM_PAINT, WM_NCMOUSEMOVE, WM_MOUSEMOVE and 0x0118.
  virtual BOOL IsIdleMessage(const MSG* msg);
  virtual void OnRelease();  // 6

  // Title null or empty: "VESK'S GAME ENGINE.". Nothing that succeeded is
  // undone on failure: callers always call Release.
  BOOL Initialize(HINSTANCE instance, EngineStartInfo* info, const char* title);
  // The message loop with idle processing; the quit message's code.
  int Run(HWND window);
  // Text null or empty: "Successful release.".
  void Release(const char* text);
  // 1 when the window is a shell window (it becomes the main window).
  static BOOL SetMainWindow(HWND window);
  static HWND GetMainWindow();
};

}  // namespace engine
