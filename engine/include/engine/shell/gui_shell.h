// GuiShell: the root element of an engine element tree. It owns a real
// window, the drawing surface of that window and the interaction state of
// the tree (roles, hover, button holders, drag). Programs never create one
// directly: they derive from BaseWnd and call BaseWnd::Create and Start.
#pragma once

#include "engine/gui/gui.h"
#include "engine/shell/idle_frames.h"
#include "engine/shell/shell_frames.h"
#include "engine/shell/shell_window.h"
#include "engine/shell/update_thread.h"
#include "platform/wintypes.h"

#include <atomic>
#include <cstdint>

namespace engine {

class BaseWnd;
class ISurface;

// Frame messages of engine windows.
inline constexpr UINT kFrameMessage = 0x400 + 100;       // 1124: update and draw
inline constexpr UINT kStartFrameMessage = 0x400 + 101;  // 1125: register with the update timer (or start the thread)

class GuiShell : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;  // {"GuiShell", base "GUI"}

  GuiShell(BaseWnd* owner, uint32_t user_data);
  // Releases the surface and removes the window-map entry.
  ~GuiShell() override;

  const EngineTypeInfo* GetTypeInfo() const override;
  void OnSize(int32_t width, int32_t height) override;  // resizes the surface first
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

  // The window handle, or null (a live window exists already, the window or
  // its surface cannot be made).
  HWND Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent);
  // Loads and initialises through the owner, draws once, shows the window
  // and posts 1125. Frame rate 0 is 30, above 100 is 100. With an update
  // thread per shell (kShellOwnUpdateThread) the running flag is set before
  // the callbacks (a second start calls none) and `idle_sleep` is the
  // thread's sleep between its time checks (0 yields); the fourth word (the
  // wait sleep) is not needed: the thread blocks on its frame event.
  BOOL Start(uint32_t first, uint32_t background, uint32_t frame_rate, uint32_t fourth, uint32_t idle_sleep);
  // With an update thread per shell: set by Start, cleared by WM_DESTROY.
  BOOL IsRunning() const { return running_; }
  // Starts the shell's update thread once (1125); whether it runs.
  BOOL StartUpdateThread();
  const FrameUpdateThread& updateThread() const { return updateThread_; }
  // 0 without a live window; a destruction the system refuses falls back to
  // posting WM_DESTROY (lParam = window) to the window's thread.
  BOOL Destroy();
  // What an element's DestroyShellWindow asks for: here the same.
  BOOL DestroyWindow() { return Destroy(); }

  // Message entry for every message of the window (frame messages
  // included); the window procedure calls it.
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Render();

#include "engine/shell/shell_state.h"

  DWORD surfaceHandle() const { return surface_; }
  ISurface* surface() const;
  uint32_t backgroundColor() const { return background_; }
  uint32_t frameRate() const { return frameRate_; }
  float nominalFrameTime() const { return nominalFrameTime_; }
  float lastFrameCost() const { return lastFrameCost_; }
  float frameDelta() const { return frameDelta_; }
  // The update timer's interval: 1000 / frame rate, the idle interval, the
  // earliest frame request of a resting shell, or 0 while the frames sleep.
  DWORD frameInterval() const;
  // On (the default) for a tree whose elements change only through
  // messages, invalidation, geometry and look changes, animations and moves,
  // and whose pollers ask for their frames (RequestFrameWithin): once a
  // second of frames drew nothing, no element animates or moves and the
  // mouse rests on no element, the frames stop until a message comes, an
  // element changes or a requested frame is due. Off: the idle rate.
  void SetSleepWhenIdle(BOOL sleep) { sleepWhenIdle_ = sleep; }

 private:
  // A shell is made by its own Create; an element's is not for it.
  using GUI::Create;
  void OnFrame();
  // One frame's pass over the tree: the mouse check, the update, the drawing.
  void UpdateAndDraw(float delta);
  // The update timer's rate: the frame rate, or kIdleFrameIntervalMs when idle.
  void SetFrameRateIdle(BOOL idle);
  // After a second of frames that drew nothing: the idle rate, or frames
  // only when requested (none at all without a request).
  void RestFrames();
  BOOL OnSetCursor(UINT hit_test);
  void OnKillFocusOrDisable(bool focus_lost);
  void OnClose();
  void PresentWhole();

  DWORD surface_ = 0;
  uint32_t background_ = 0;
  uint32_t frameRate_ = 30;
  float nominalFrameTime_ = 0.0f;
  float lastFrameCost_ = 0.0f;
  float frameDelta_ = 0.0f;
  float ticksPerMs_ = 0.0f;
  int64_t lastFrameTime_ = 0;
  IdleFrames idle_;
  BOOL slowed_ = FALSE;      // the update timer runs at the idle rate (or not at all)
  BOOL sleepWhenIdle_ = TRUE;
  DWORD restInterval_ = 0;  // the timer's interval while slowed (kNoFrameRequest: none)
  int64_t frameDueAt_ = 0;  // performance counter of the frame asked for at a later time, or 0
  bool lastRenderDrew_ = false;  // the last Render changed pixels of the window
  BOOL running_ = FALSE;
  uint32_t idleSleep_ = 0;
  FrameUpdateThread updateThread_;  // with kShellOwnUpdateThread only
};

}  // namespace engine
