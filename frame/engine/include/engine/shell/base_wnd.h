// BaseWnd: the owner object of a window of this line. A program derives
// from it, overrides the callbacks it needs (by position: the order of the
// virtual operations is binding) and calls Create, Start and Stop; the
// window's kernel is found through the window map.
#pragma once

#include "engine/app/type_info.h"
#include "engine/kernel/gui_kernel.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

// Stages of BaseWnd::OnLoadProgress.
enum LoadStage : int32_t {
  kLoadStarts = 0,
  kLoadFinished = 1,
  kLoadProgress = 2,
};

class BaseWnd {
 public:
  static const EngineTypeInfo kTypeInfo;  // {"BaseWnd", base none}

  BaseWnd() = default;
  BaseWnd(const BaseWnd&) = delete;
  BaseWnd& operator=(const BaseWnd&) = delete;

  // --- virtual operations, in slot order ---
  virtual const EngineTypeInfo* GetTypeInfo() const;  // 0
  // 1: null or empty gives "VeskGuiWindow".
  virtual const char* GetClassName();
  // 2: the window record before the class is registered; any field may be
  // changed (the title in it is not used for the window).
  virtual void OnCreateWindow(WindowRecord* record);
  // 3: stage kLoadStarts (percent 0), kLoadProgress (0..100), kLoadFinished (0).
  virtual void OnLoadProgress(GuiKernel* kernel, int32_t stage, int32_t percent);
  virtual BOOL OnLoadResources(GuiKernel* kernel);  // 4: 0 stops the start
  virtual BOOL OnInitialize(GuiKernel* kernel);     // 5: 0 stops the start
  virtual BOOL OnShowWindow(GuiKernel* kernel);     // 6: nonzero shows the window
  virtual BOOL OnClose(GuiKernel* kernel);          // 7: nonzero destroys the window
  // 8: stops the kernel, as Stop does.
  virtual ~BaseWnd();

  // Creates the kernel and its window once; the window (also when one
  // exists already), or null.
  HWND Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent);
  // Loads the pending resources one at a time with progress, initialises,
  // shows and runs the frame loop (GuiKernel::Run). 1 on success, in mode 0
  // once the loop has ended, and when WM_QUIT arrives during loading; 0 on
  // failure (logged; the window stays until Stop).
  BOOL Start(FrameLoopConfig config);
  // Forgets the window and destroys the kernel; its result, 0 without one.
  BOOL Stop();

  HWND GetWindow() const { return window_; }
  GuiKernel* GetKernel() const;
  // The core's name of the same.
  GuiKernel* GetShell() const { return GetKernel(); }

 private:
  // Builds the pending resources; 0 on failure, -1 when WM_QUIT arrived.
  int LoadPending(GuiKernel* kernel);

  HWND window_ = 0;
};

}  // namespace engine
