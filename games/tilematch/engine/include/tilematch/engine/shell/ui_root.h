// The root shell of this generation: the root element of a tree, the owner
// of one window, its drawing surface and render lock, the frame loop that
// updates and paints the tree, the element roles and the routing of the
// window's mouse, key and input-method messages.
#pragma once

#include "tilematch/engine/gui/gui.h"

#include <array>
#include <deque>
#include <mutex>

namespace tilematch::engine {

class BaseApp;

inline constexpr char kRootClassName[] = "VESK'S GAME ENGINE";

// The window class fields an application may change before registration.
struct WindowClassInfo {
  UINT style = 0;
  HICON icon = 0;
  HICON smallIcon = 0;
  HCURSOR cursor = 0;
};

class uiRoot : public GUI {
 public:
  explicit uiRoot(BaseApp* owner);
  ~uiRoot() override;

  static const TypeInfo kTypeInfo;
  const TypeInfo* GetTypeInfo() override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnSize(int32_t width, int32_t height) override;

  // The window, centred on the screen without a parent, at (0, 0) with one.
  HWND Create(const char* name, int32_t width, int32_t height, uint32_t flags, HWND parent);
  // Mode 1 runs the loop on a thread of its own; any other on this thread.
  BOOL Start(uint32_t mode, uint32_t clearColour, uint32_t fps, uint32_t sleepMs);
  BOOL Run();
  // Destroys the window, waits for the loop and deletes the root.
  void Release();

  HWND window() const { return window_; }
  ISurface* surface() const { return surface_; }
  BaseApp* owner() const { return owner_; }
  uint32_t frameCount() const { return frameCount_; }
  uint32_t fps() const { return fps_; }
  BOOL running() const { return running_; }
  void StopRunning() { running_ = FALSE; }
  HANDLE threadEvent() const { return threadEvent_; }
  POINT mousePosition() const { return {mouseX_, mouseY_}; }

  // Roles.
  GUI* SetActiveElement(GUI* e);
  GUI* SetCallbackElement(GUI* e);
  GUI* SetModalElement(GUI* e);
  GUI* SetPopup(GUI* e);
  GUI* SetTopPopup(GUI* e);
  GUI* SetTooltipHolder(GUI* e);
  GUI* SetKeyboardFocus(GUI* e);
  GUI* SetRole(int32_t role, GUI* e);
  GUI* GetRole(int32_t role) const { return role >= 0 && role < 7 ? roles_[role] : nullptr; }
  GUI* SetLButtonElement(GUI* e);
  GUI* SetRButtonElement(GUI* e);
  GUI* SetMButtonElement(GUI* e);
  // Clear or set a holder without telling anyone (the release dispatch
  // tells the holder itself).
  void SetLButtonElementSilently(GUI* e) { lButton_ = e; }
  void SetRButtonElementSilently(GUI* e) { rButton_ = e; }
  void SetMButtonElementSilently(GUI* e) { mButton_ = e; }
  GUI* lButtonElement() const { return lButton_; }
  GUI* rButtonElement() const { return rButton_; }
  GUI* mButtonElement() const { return mButton_; }
  GUI* SetTooltipTarget(GUI* e);
  GUI* tooltipTarget() const { return tooltipTarget_; }
  GUI* SetHoverElement(GUI* e);
  GUI* hoverElement() const { return hover_; }
  HCURSOR defaultCursor() const { return defaultCursor_; }
  // Drops every role held by e or inside it and queues e for deletion.
  void ReleaseElement(GUI* e);
  void FreeDeferred();
  size_t deferredCount() const { return deferred_.size(); }
  void CheckMouseOutside();
  BOOL IsMouseOutside() const { return mouseOutside_; }

  LRESULT OnMouseMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnKeyMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnImeMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  LRESULT OnParentNotify(UINT event, LPARAM lparam);
  LRESULT OnKillFocus(BOOL flag);

  BOOL IsEffectMuted() const { return effectsMuted_; }
  BOOL IsMusicMuted() const { return musicMuted_; }
  BOOL EnableEffects(BOOL on) {
    effectsMuted_ = !on;
    return on;
  }
  BOOL EnableMusic(BOOL on) {
    musicMuted_ = !on;
    return on;
  }

 private:
  static DWORD ThreadMain(void* self);
  void TellRole(GUI* previous, GUI* next, int32_t role);
  GUI* SetButtonHolder(GUI*& holder, GUI* e, int button);
  void ReleaseButtonHolders();
  void OnWindowSize(UINT type, int32_t width, int32_t height);
  void PaintFrame();

  BaseApp* owner_;
  ISurface* surface_ = nullptr;
  HWND window_ = 0;
  GUI* tooltipTarget_ = nullptr;
  std::array<GUI*, 7> roles_{};
  GUI* hover_ = nullptr;
  GUI* lButton_ = nullptr;
  GUI* rButton_ = nullptr;
  GUI* mButton_ = nullptr;
  uint32_t frameCount_ = 0;
  BOOL mouseOutside_ = FALSE;
  BOOL effectsMuted_ = FALSE;
  BOOL musicMuted_ = FALSE;
  HCURSOR defaultCursor_ = 0;
  std::deque<GUI*> deferred_;
  UINT lastMessage_ = 0;
  WPARAM lastWparam_ = 0;
  LPARAM lastLparam_ = 0;
  DWORD lastTick_ = 0;
  int32_t mouseX_ = 0;
  int32_t mouseY_ = 0;
  uint32_t clearColour_ = 0;
  uint32_t fps_ = 0;
  uint32_t sleepMs_ = 0;
  HANDLE threadEvent_ = 0;
  HANDLE thread_ = 0;
  volatile BOOL running_ = FALSE;
  volatile BOOL resizing_ = FALSE;
  std::mutex renderLock_;
};

// The process's map of root windows.
class WindowMap {
 public:
  // 1 when inserted, 0 when the window has a root already.
  static BOOL Add(HWND window, uiRoot* root);
  static void Remove(HWND window);
  static uiRoot* Find(HWND window);
  // Releases every root, then empties the map; 1.
  static BOOL ReleaseAll();
  static size_t Size();
};

// The window procedure of the root class.
LRESULT GuiShellWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace tilematch::engine
