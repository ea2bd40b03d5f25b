// GuiShell: the root element of an engine element tree. It owns a real
// window, the drawing surface of that window and the interaction state of
// the tree (roles, hover, button holders, drag). Programs never create one
// directly: they derive from BaseWnd and call BaseWnd::Create and Start.
#pragma once

#include "engine/gui/gui.h"
#include "platform/wintypes.h"

#include <atomic>
#include <cstdint>

namespace engine {

class BaseWnd;
class ISurface;

// Frame messages of engine windows.
inline constexpr UINT kFrameMessage = 0x400 + 100;       // 1124: update and draw
inline constexpr UINT kStartFrameMessage = 0x400 + 101;  // 1125: register with the update timer

// Style flags of BaseWnd::Create / GuiShell::Create.
enum ShellFlags : uint32_t {
  kShellPopup = 0x001,
  kShellChild = 0x002,
  kShellBorder = 0x004,
  kShellMinimize = 0x008,
  kShellCaption = 0x010,
  kShellSysMenu = 0x020,
  kShellMinimizeBox = 0x040,
  kShellMaximizeBox = 0x080,
  kShellDoubleClicks = 0x100,  // class style CS_DBLCLKS
};

// Handed to BaseWnd::PreCreateWindow before the class is registered.
struct ShellCreateParams {
  char title[256];  // informational copy (255 characters)
  int32_t x;
  int32_t y;
  HICON largeIcon;
  HICON smallIcon;
  HCURSOR cursor;
};

// The last mouse message a shell received.
struct ShellMouseMessage {
  UINT message = 0;
  WPARAM wparam = 0;
  LPARAM lparam = 0;
  DWORD tick = 0;
  POINT point{};  // signed 16-bit halves of lParam
};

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
  // and posts 1125. Frame rate 0 is 30, above 100 is 100.
  BOOL Start(uint32_t first, uint32_t background, uint32_t frame_rate, uint32_t fourth, uint32_t fifth);
  // 0 without a live window; a destruction the system refuses falls back to
  // posting WM_DESTROY (lParam = window) to the window's thread.
  BOOL Destroy();
  BOOL SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, BOOL redraw, BOOL client_size);

  // Message entry for every message of the window (frame messages
  // included); the window procedure calls it.
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Render();

  // Roles: each setter returns the previous holder.
  GUI* SetActiveElement(GUI* element);
  GUI* SetCallbackElement(GUI* element);
  GUI* SetKeyboardFocus(GUI* element);
  GUI* SetTooltipHolder(GUI* element);
  GUI* SetModalElement(GUI* element);
  GUI* SetPopup(GUI* element);
  GUI* SetTopPopup(GUI* element);
  // Any role by number (0 to 6); null for other numbers.
  GUI* SetRole(int32_t role, GUI* element);
  GUI* GetRole(int32_t role) const;
  GUI* SetHoverElement(GUI* element);
  GUI* SetLButtonElement(GUI* element, BOOL also_active);
  GUI* SetRButtonElement(GUI* element, BOOL also_active);
  GUI* SetMButtonElement(GUI* element, BOOL also_active);
  GUI* SetTooltipTarget(GUI* element);
  // Clears every role, hover, holder and drag that the element or its
  // subtree holds (an element leaving the tree).
  void ForgetElement(GUI* element);
  // Null means the default cursor; remembered as current and set.
  void SetCursor(HCURSOR cursor);

  BaseWnd* owner() const { return owner_; }
  uint32_t userData() const { return userData_; }
  HWND window() const { return window_; }
  DWORD surfaceHandle() const { return surface_; }
  ISurface* surface() const;
  GUI* hover() const { return hover_; }
  GUI* dragElement() const { return drag_; }
  GUI* lButtonElement() const { return lButton_; }
  GUI* rButtonElement() const { return rButton_; }
  GUI* mButtonElement() const { return mButton_; }
  GUI* tooltipTarget() const { return tooltipTarget_; }
  POINT lastMousePosition() const { return lastMouse_; }
  const ShellMouseMessage& lastMouseMessage() const { return mouseMessage_; }
  BOOL mouseOutside() const { return mouseOutside_; }
  BOOL muted() const { return muted_; }
  // Of the client engine line only (defined in frame/engine): mutes the
  // elements' sounds when the flag is 0; returns the previous mute flag.
  BOOL EnableSound(BOOL enable);
  uint32_t frameCounter() const { return frameCounter_.load(); }
  uint32_t backgroundColor() const { return background_; }
  uint32_t frameRate() const { return frameRate_; }
  float nominalFrameTime() const { return nominalFrameTime_; }
  float lastFrameCost() const { return lastFrameCost_; }
  float frameDelta() const { return frameDelta_; }
  HCURSOR defaultCursor() const { return defaultCursor_; }
  HCURSOR currentCursor() const { return currentCursor_; }

  // Every frame and on mouse messages: notices the mouse leaving the window
  // (or another window covering the point).
  void CheckMouseOutside();

 private:
  GUI* SetActivatingRole(int32_t role, GUI* element);
  GUI* SetButtonHolder(int button, GUI* element, BOOL also_active);
  void OnFrame();
  // The update timer's rate: the frame rate, or kIdleFrameIntervalMs when idle.
  void SetFrameRateIdle(BOOL idle);
  void RouteMouseMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void RouteKeyMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void RouteImeMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnParentNotify(UINT event, LPARAM lparam);
  BOOL OnSetCursor(UINT hit_test);
  void OnKillFocusOrDisable(bool focus_lost);
  void OnWindowSize(UINT type, int32_t width, int32_t height);
  void OnClose();
  void OnNcLButtonDown();
  void PresentWhole();

  BaseWnd* owner_;
  uint32_t userData_;
  HWND window_ = 0;
  DWORD surface_ = 0;
  GUI* roles_[kRoleCount] = {};
  GUI* tooltipTarget_ = nullptr;
  GUI* hover_ = nullptr;
  GUI* drag_ = nullptr;
  GUI* lButton_ = nullptr;
  GUI* rButton_ = nullptr;
  GUI* mButton_ = nullptr;
  POINT grabOffset_{};
  POINT lastMouse_{};
  BOOL mouseOutside_ = FALSE;
  BOOL muted_ = FALSE;
  std::atomic<uint32_t> frameCounter_{0};
  ShellMouseMessage mouseMessage_;
  HCURSOR defaultCursor_ = 0;
  HCURSOR currentCursor_ = 0;
  uint32_t background_ = 0;
  uint32_t frameRate_ = 30;
  float nominalFrameTime_ = 0.0f;
  float lastFrameCost_ = 0.0f;
  float frameDelta_ = 0.0f;
  float ticksPerMs_ = 0.0f;
  int64_t lastFrameTime_ = 0;
  uint32_t idleFrames_ = 0;  // frames in a row that changed nothing
  BOOL slowed_ = FALSE;      // the update timer runs at the idle rate
};

}  // namespace engine
