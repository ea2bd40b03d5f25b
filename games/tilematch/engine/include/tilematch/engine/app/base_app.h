// Start-up and release of this engine generation: the start record, the
// application base class with its nine slots, the engine start and its
// shutdown.
#pragma once

#include "platform/wintypes.h"
#include "tilematch/engine/gui/gui.h"

#include <cstdint>

namespace tilematch::engine {

class uiRoot;
struct WindowClassInfo;

inline constexpr uint32_t kEngineVersionWord = 0x020502D9;  // 2.5.729
inline constexpr char kEngineBanner[] = "VESK'S GAME ENGINE.";

// Seven words: log off, reserved, sound on, flash on, log name, sound
// module file name, flash module file name.
struct EngineStartInfo {
  uint32_t logOff = 0;
  uint32_t reserved = 0;
  uint32_t soundOn = 0;
  uint32_t flashOn = 0;
  const char* logName = nullptr;
  const char* soundModule = nullptr;
  const char* flashModule = nullptr;

  void Clear() { *this = EngineStartInfo{}; }
};

class BaseApp {
 public:
  BaseApp() = default;
  BaseApp(const BaseApp&) = delete;
  BaseApp& operator=(const BaseApp&) = delete;

  static const TypeInfo kTypeInfo;
  virtual const TypeInfo* GetTypeInfo();                                      // 0
  virtual ~BaseApp();                                                         // 1
  virtual BOOL InitGlobalResources();                                         // 2
  virtual void OnWindowClass(const char* className, WindowClassInfo* info);  // 3
  virtual void OnLoadProgress(uiRoot* root, int32_t stage, int32_t percent);  // 4
  virtual BOOL OnLoadFrameResources(uiRoot* root);                            // 5
  virtual BOOL OnInitFrame(uiRoot* root);                                     // 6
  virtual BOOL OnShowFrame(uiRoot* root);                                     // 7
  virtual BOOL OnCloseFrame(uiRoot* root);                                    // 8

  BOOL Initialize(HMODULE module, EngineStartInfo* info);
  HWND CreateRootWindow(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent);
  BOOL StartFrame(HWND window, uint32_t mode, uint32_t clearColour, uint32_t fps, uint32_t sleepMs);
  BOOL Release();
};

BOOL EngineStart(uint32_t version, HMODULE module, EngineStartInfo* info, const char* title);
BOOL ShutdownEngine(const char* text);
// Keeps the module handle (the program for 0) and makes its folder the
// engine base directory; 1.
BOOL InitModuleGlobals(HMODULE module);
HMODULE GetEngineInstance();
const char* GetEngineModuleDirectory();
// Whether the flash module was asked for at start.
BOOL EngineFlashEnabled();

}  // namespace tilematch::engine
