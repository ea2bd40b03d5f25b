// GuiKernel: the root element of a window of this line. It owns the window,
// the window's drawing surface and the interaction state of the tree
// (roles, hover, button holders, drag), and runs the frame loop that
// updates and draws the tree at a fixed rate; on the calling thread (mode
// 0) the loop is also the thread's message loop. Programs derive from
// BaseWnd and call BaseWnd::Create, Start and Stop.
#pragma once

#include "engine/gui/gui.h"
#include "engine/kernel/frame_loop.h"
#include "engine/shell/shell_window.h"
#include "engine/shell/update_thread.h"
#include "engine/shell/update_timer.h"
#include "platform/wintypes.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace engine {

class BaseWnd;
class ISurface;

// The line's window record, handed to BaseWnd::OnCreateWindow.
using WindowRecord = ShellCreateParams;

// An ISurface started on the window with the size; null when it cannot be
// started. The caller owns it (ReleaseWindowSurface).
ISurface* CreateWindowSurface(HWND window, int32_t width, int32_t height);
void ReleaseWindowSurface(ISurface* surface);

class GuiKernel : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;  // {"GuiKernel", base "GUI"}

  GuiKernel(BaseWnd* owner, uint32_t user_data);
  // Releases the surface and removes the window-map entry.
  ~GuiKernel() override;

  const EngineTypeInfo* GetTypeInfo() const override;
  // The tree takes the size; then the surface is resized under the render
  // lock and, when it accepts the size, one frame is drawn at once.
  void OnSize(int32_t width, int32_t height) override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

  // The window handle, or null (a live window exists already, the window or
  // its surface cannot be made).
  HWND Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent);
  // Starts the frame loop: on a thread of its own in mode 1 (1 when the
  // thread runs), else on the calling thread (1 when the loop has ended).
  // 0 without a live window or while the loop runs.
  BOOL Run(FrameLoopConfig config);
  // The start of profiles with an update thread: the running flag is set
  // first (a second Start gives 0 and calls nothing), then the owner's
  // OnLoadResources and OnInitialize, the tree sized to the client area and
  // one frame drawn, the window shown when OnShowWindow agrees, the record
  // stored (rate clamped) and the start message posted to the window (its
  // result). 0 without a live window, while running or when a callback
  // refuses (logged).
  BOOL Start(FrameLoopConfig config);
  // The start message: the update thread, once.
  void StartUpdateThread();
  // A tick of the update thread: mouse-outside check, update with its time
  // step, one frame drawn, the thread released.
  void OnFrameTick();
  const FrameUpdateThread& updateThread() const { return updateThread_; }
  BOOL IsRunning() const { return running_ != 0 ? TRUE : FALSE; }
  // Destroys a window whose loop still runs, waits for the loop's end,
  // closes the loop thread, leaves the window map and releases the surface.
  // The caller deletes the kernel. 0 when there was nothing to destroy.
  BOOL Destroy();
  // What an element's DestroyShellWindow asks for: the window only (its
  // WM_DESTROY ends the loop).
  BOOL DestroyWindow();

  // Message entry of the window procedure (WM_DESTROY excepted).
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // One frame drawn under the render lock: the scene cleared with `clear`
  // (0: not cleared), the tree drawn, the dirty area presented; true when
  // something was presented.
  bool DrawFrame(uint32_t clear);
  // The frame pass of the loop: frame counter, mouse-outside check, update
  // with the time step, and drawing unless a resize draws; false when the
  // frame changed nothing of the picture.
  bool RunFrame(float seconds);

#include "engine/shell/shell_state.h"

  ISurface* surface() const { return surface_; }
  uint32_t clearColor() const { return clearColor_; }
  uint32_t framesPerSecond() const { return framesPerSecond_; }
  uint32_t sleepMs() const { return sleepMs_; }
  BOOL resizing() const { return resizing_; }

 private:
  friend LRESULT GuiShellWindowProc(HWND, UINT, WPARAM, LPARAM);
  static DWORD LoopThread(void* kernel);
  void FrameLoop();
  void OnKillFocus();
  void OnWindowDestroy();
  void PresentWhole();

  ISurface* surface_ = nullptr;
  uint32_t clearColor_ = 0;
  uint32_t framesPerSecond_ = FrameLoopConfig::kDefaultRate;
  uint32_t sleepMs_ = 1;
  SyncHandle endEvent_;
  SyncHandle renderThread_;
  // Written by the window's thread (WM_DESTROY), read by the loop.
  volatile uint32_t running_ = 0;
  BOOL resizing_ = FALSE;
  std::recursive_mutex renderLock_;
  FrameUpdateThread updateThread_;
};

}  // namespace engine
