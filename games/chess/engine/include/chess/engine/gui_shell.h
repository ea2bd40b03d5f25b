// The window shell of this generation: the root element that owns one real
// window, its surface, the element roles, the mouse state of the window and
// its own update thread (the core's per-window thread, one tick
// outstanding, blocking until the tick is drawn).
#pragma once

#include "chess/engine/gui.h"
#include "chess/engine/surface.h"
#include "engine/shell/update_thread.h"
#include "platform/wintypes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace chess::engine {

class BaseWnd;

// Messages private to the shell window.
inline constexpr UINT kShellTickMessage = WM_USER + 100;   // 1124
inline constexpr UINT kShellStartMessage = WM_USER + 101;  // 1125

// Creation flags.
enum ShellFlags : uint32_t {
  kShellPopup = 0x0001,
  kShellChild = 0x0002,
  kShellBorder = 0x0010,
  kShellMinimize = 0x0020,
  kShellMaximize = 0x0040,
  kShellCaption = 0x0100,
  kShellSysMenu = 0x0200,
  kShellMinimizeBox = 0x0400,
  kShellMaximizeBox = 0x0800,
  kShellDoubleClicks = 0x1000,
};

// Handed to BaseWnd::PreCreateWindow.
struct ShellWindowInfo {
  char title[256];
  int32_t x;
  int32_t y;
  HICON largeIcon;
  HICON smallIcon;
  HCURSOR cursor;
};

struct ShellMouseMessage {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  DWORD tick;
  int32_t x;
  int32_t y;
};

// The rate clamp of this generation: 0 runs at 30, above 100 at 100.
inline constexpr ::engine::FrameRateClamp kShellRateClamp{30, 100};

class GuiShell : public GUI {
 public:
  GuiShell(BaseWnd* owner, uint32_t user_value);
  ~GuiShell() override;
  const EngineTypeInfo* GetTypeInfo() const override;
  void OnSize(int32_t width, int32_t height) override;
  static const EngineTypeInfo kTypeInfo;

  HWND Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent);
  BOOL Start(uint32_t reserved, uint32_t background, uint32_t frame_rate, uint32_t wait_sleep, uint32_t idle_sleep);
  BOOL StartUpdateThread();
  void Render();
  BOOL IsStarted() const { return started_.load() ? TRUE : FALSE; }
  BOOL IsMouseOutside() const { return mouseState_ != 2; }

  GUI* GetRoleHolder(int32_t role) const { return role >= 0 && role < kRoleCount ? roles_[role] : nullptr; }
  // The role setter of the code (kRoleCallback .. kRoleTopPopup).
  GUI* SetRoleHolder(int32_t role, GUI* element);
  GUI* SetCallbackElement(GUI* element) { return SetRoleHolder(kRoleCallback, element); }
  GUI* SetKeyboardFocus(GUI* element) { return SetRoleHolder(kRoleFocus, element); }
  GUI* SetTooltipHolder(GUI* element) { return SetRoleHolder(kRoleTooltip, element); }
  GUI* SetActiveElement(GUI* element) { return SetRoleHolder(kRoleActive, element); }
  GUI* SetModalElement(GUI* element) { return SetRoleHolder(kRoleModal, element); }
  GUI* SetPopup(GUI* element) { return SetRoleHolder(kRolePopup, element); }
  GUI* SetTopPopup(GUI* element) { return SetRoleHolder(kRoleTopPopup, element); }

  GUI* GetHoverElement() const { return hover_; }
  GUI* GetDraggedElement() const { return dragged_; }
  GUI* GetButtonElement(int index) const { return buttons_[index]; }  // 0 left, 1 right, 2 middle
  GUI* SetLButtonElement(GUI* element, BOOL activate) { return SetButtonElement(0, element, activate); }
  GUI* SetRButtonElement(GUI* element, BOOL activate) { return SetButtonElement(1, element, activate); }
  GUI* SetMButtonElement(GUI* element, BOOL activate) { return SetButtonElement(2, element, activate); }
  GUI* SetHoverElement(GUI* element);
  GUI* SetTooltipTarget(GUI* element);
  GUI* GetTooltipTarget() const { return tooltipTarget_; }
  const ShellMouseMessage* GetLastMouseMessage() const { return &lastMouse_; }

  HCURSOR SetCursor(HCURSOR cursor);
  HCURSOR GetDefaultCursor() const { return defaultCursor_; }
  BOOL EnableSound(BOOL on);
  BOOL IsMuted() const { return muted_; }
  BOOL PostClose();
  BOOL SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, BOOL move, BOOL client_size);
  void ForgetElement(GUI* element);

  HWND GetWindow() const { return window_; }
  ISurface* GetSurface() const { return surface_.get(); }
  BaseWnd* GetOwner() const { return owner_; }
  uint32_t GetUserValue() const { return userValue_; }
  uint32_t GetFrameRate() const { return frameRate_; }
  float GetFrameTime() const { return frameTime_; }
  const ::engine::FrameUpdateThread& updateThread() const { return updateThread_; }
  // Ticks handled since the start (the element tree's updates).
  uint32_t ticksHandled() const { return ticksHandled_; }

  // The message dispatcher of the window procedure.
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // WM_DESTROY: the started flag is cleared and the update thread ends.
  void OnDestroyMessage();
  // Index 0 left, 1 right, 2 middle; the left holder's grab offset is taken.
  GUI* SetButtonElement(int index, GUI* element, BOOL activate);

 private:
  void ReleaseButton(int index);
  void ReleaseButtons();
  void HideTopPopup();
  void CheckMouseState();
  void OnTick();
  // A hidden window's update thread posts no ticks until it shows again.
  void HoldTicksWhileHidden();
  LRESULT OnMouseMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void RouteMouse(UINT message, POINT point);
  void RouteKey(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT RouteIme(UINT message, WPARAM wparam, LPARAM lparam);
  void MarkWholeCanvas();

  BaseWnd* owner_;
  uint32_t userValue_;
  HWND window_ = 0;
  std::unique_ptr<ISurface> surface_;
  int32_t mouseState_ = 0;
  GUI* roles_[kRoleCount] = {};
  GUI* tooltipTarget_ = nullptr;
  GUI* hover_ = nullptr;
  GUI* dragged_ = nullptr;
  GUI* buttons_[3] = {};
  POINT mousePoint_ = {0, 0};
  POINT grabOffset_ = {0, 0};
  BOOL muted_ = FALSE;
  ShellMouseMessage lastMouse_ = {};
  HCURSOR defaultCursor_ = 0;
  HCURSOR currentCursor_ = 0;
  uint32_t background_ = 0;
  uint32_t frameRate_ = 0;
  uint32_t waitSleep_ = 0;
  uint32_t idleSleep_ = 0;
  float frameTime_ = 0;
  uint32_t ticksHandled_ = 0;
  std::atomic<bool> started_{false};
  ::engine::FrameUpdateThread updateThread_;
  std::mutex renderLock_;
};

// The window-to-shell map of this generation.
class WindowMap {
 public:
  static BOOL Add(HWND window, GuiShell* shell);
  static GuiShell* Find(HWND window);
  static void Remove(HWND window);
  static void ForgetShell(GuiShell* shell);
  // Deletes every shell still registered and empties the map.
  static void DeleteAll();
};

GuiShell* FindShellByWindow(HWND window);
LRESULT CALLBACK GuiShellWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace chess::engine
