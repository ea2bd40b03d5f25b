// Main-view windows: reference-counted window objects, each with its own
// window shell (started at 50 frames a second) and one root element, the
// main view "主视图", which fills the window, hosts a view binder, passes
// every window message to its caller and answers the framework's requests
// (7 load a resource pack, 8 build the controls, 9 find a control; any other
// code goes to the binder).
#pragma once

#include <cstdint>
#include <memory>

#include "chess/engine/base_app.h"
#include "chess/engine/gui.h"
#include "chess/framework/view_binder.h"
#include "platform/com/objbase.h"

namespace chess::framework {

// {13EBD52E-A927-4381-9EF3-C058D7109CB8}: the window object and the
// framework's notification interface both answer it.
inline constexpr GUID kIidMainViewWindow = {0x13EBD52E, 0xA927, 0x4381, {0x9E, 0xF3, 0xC0, 0x58, 0xD7, 0x10, 0x9C, 0xB8}};
// {1006D2A9-8852-422C-9B2E-99F181A83F38}
inline constexpr GUID kIidMainViewWindow2 = {0x1006D2A9, 0x8852, 0x422C, {0x9B, 0x2E, 0x99, 0xF1, 0x81, 0xA8, 0x3F, 0x38}};
// {DE5CD46E-516A-4B85-90F0-720F7E25C3C5}: the notification interface a main
// view asks its caller for.
inline constexpr GUID kIidFrameworkNotify = {0xDE5CD46E, 0x516A, 0x4B85, {0x90, 0xF0, 0x72, 0x0F, 0x7E, 0x25, 0xC3, 0xC5}};

// Results of the interface look-ups.
inline constexpr int kNoObject = -2;
inline constexpr int kOtherInterface = -3;
inline constexpr int kNoOutPointer = -4;

// The caller's side of a main view.
class FrameworkNotify {
 public:
  virtual int QueryInterface(const GUID& iid, void** out) = 0;
  virtual int AddRef() = 0;
  virtual int Release() = 0;
  virtual HWND GetWindowHandle() = 0;
  virtual int Notify(void* sender, uint32_t code, void* data, uint32_t size) = 0;

 protected:
  ~FrameworkNotify() = default;
};

// Request records. Texts end with a zero inside their field.
enum WindowRequest : uint32_t { kRequestLoadResources = 7, kRequestBuild = 8, kRequestFind = 9 };
struct ResourceLoadRequest {
  char packPath[256];
  char listName[256];
  char diskList[256];
  char password[64];
};
static_assert(sizeof(ResourceLoadRequest) == 832);
struct BuildRequest {
  char path[256];
  char key[64];
};
static_assert(sizeof(BuildRequest) == 320);
// The found element is an address: the record stays in the process and has
// the platform's size.
struct FindRequest {
  char key[64];
  ::chess::engine::GUI* element;
};
// Window messages to the caller as notification 12.
inline constexpr uint32_t kNotifyWindowMessage = 12;
struct WindowMessageRecord {
  uint8_t zero[64];
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  BOOL handled;
};

class MainViewWindow;

class MainView : public ::chess::engine::GUI {
 public:
  static const ::engine::EngineTypeInfo kTypeInfo;
  const ::engine::EngineTypeInfo* GetTypeInfo() const override { return &kTypeInfo; }

  // 0 success, -1 failure.
  virtual int Request(FrameworkNotify* caller, uint32_t code, void* buffer, uint32_t size);
  virtual int LoadResources(const void* buffer, uint32_t size);
  virtual int Build(FrameworkNotify* caller, const void* buffer);
  virtual int FindElement(void* buffer, uint32_t size);
  // The screen's root binder, or null.
  controls::GuiBinder* GetBuiltRoot() const { return binder_.root(); }
  int SetOwner(MainViewWindow* owner);
  ViewBinder& binder() { return binder_; }
  FrameworkNotify* notify() const { return notify_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnParentSize(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t, int32_t, int32_t) override {}
  void OnRButton(int32_t, int32_t, int32_t) override {}
  void OnMButton(int32_t, int32_t, int32_t) override {}
  LRESULT OnShellMessage(UINT message, WPARAM wparam, LPARAM lparam, BOOL* handled) override;

 private:
  FrameworkNotify* notify_ = nullptr;
  MainViewWindow* owner_ = nullptr;
  ViewBinder binder_;
};

// The window of a main view. The view is a child of the shell and goes
// with it.
class MainViewFrame : public ::chess::engine::BaseWnd {
 public:
  explicit MainViewFrame(MainViewWindow& window) : window_(window) {}
  ~MainViewFrame() override { Close(); }
  BOOL OnInitialize(::chess::engine::GuiShell* shell) override;
  MainView* view() const { return view_; }
  // The shell, its window and the view go.
  void Close();

 private:
  MainViewWindow& window_;
  MainView* view_ = nullptr;  // the shell's child
};

class MainViewWindow {
 public:
  MainViewWindow();
  virtual ~MainViewWindow();
  MainViewWindow(const MainViewWindow&) = delete;
  MainViewWindow& operator=(const MainViewWindow&) = delete;

  virtual int QueryInterface(const GUID& iid, void** out);
  // At 0 the window is destroyed and the object freed; the new count.
  virtual uint32_t Release();
  virtual uint32_t AddRef();
  virtual HWND GetWindowHandle();
  // The window (a second call gives the first one, not started again), or 0.
  virtual HWND Create(const char* caption, int32_t width, int32_t height, uint32_t flags, HWND parent,
                      const char* base_directory);
  virtual void Destroy();
  virtual BOOL SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, BOOL show, BOOL client_size);
  // 0 without a main view; else the view's answer.
  virtual int Request(FrameworkNotify* caller, uint32_t code, void* buffer, uint32_t size);

  MainView* view() const { return frame_.view(); }
  uint32_t references() const { return references_; }
  ::chess::engine::GuiShell* shell() const { return frame_.GetShell(); }

 private:
  uint32_t references_ = 0;
  MainViewFrame frame_;
};

// A new window object (count 1) through `out`: 0, or -4 (null out), -3
// (another identifier), -2 (no memory).
int CreateMainViewWindow(const GUID& iid, MainViewWindow** out);

// Releases through the count.
struct ReleaseMainViewWindow {
  void operator()(MainViewWindow* window) const {
    if (window != nullptr) window->Release();
  }
};
using MainViewWindowPtr = std::unique_ptr<MainViewWindow, ReleaseMainViewWindow>;

}  // namespace chess::framework
