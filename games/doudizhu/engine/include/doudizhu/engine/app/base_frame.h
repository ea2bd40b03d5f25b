// BaseFrame: the program's application object. It owns the main window
// (class "TARN'S GAME ENGINE"), starts the engine core, the resource manager
// and the root element, runs the paced frame loop and releases everything
// in order. One BaseFrame is active per process; MainWindowProc hands the
// main window's messages to it.
#pragma once

#include "doudizhu/engine/core/engine_core.h"
#include "doudizhu/engine/gui/gui.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace doudizhu::engine {

inline constexpr const char* kMainWindowClass = "TARN'S GAME ENGINE";

// Style flags of BaseFrame::Initialize.
enum FrameStyle : uint32_t {
  kFrameCaption = 1,
  kFrameMinimizeBox = 2,
  kFrameMaximizeBox = 4,
  kFrameDoubleClicks = 8,
};

// Each zero handle takes its default: the application icon, the arrow, the
// stock black brush.
struct FrameWindowClass {
  HICON icon = 0;
  HICON smallIcon = 0;
  HCURSOR cursor = 0;
  HBRUSH background = 0;
};

// The root of the element tree: named after the title, sized to the client.
class uiRoot : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  uiRoot(const char* title, int32_t width, int32_t height);
  ~uiRoot() override = default;
  const EngineTypeInfo* GetTypeInfo() const override;
};

class BaseFrame {
 public:
  static const EngineTypeInfo kTypeInfo;

  BaseFrame() = default;
  BaseFrame(const BaseFrame&) = delete;
  BaseFrame& operator=(const BaseFrame&) = delete;

  virtual const EngineTypeInfo* GetTypeInfo() const;            // 0
  virtual ~BaseFrame();                                         // 1
  virtual void GetConfig(EngineConfig* config) = 0;             // 2
  virtual int LoadResources() = 0;                              // 3
  virtual int CreateFrame(GUI* root) = 0;                       // 4
  virtual int OnStarted() = 0;                                  // 5
  virtual int QueryClose() = 0;                                 // 6
  virtual void OnLoadProgress(int32_t stage, int32_t percent);  // 7
  virtual void OnDestroy();                                     // 8
  virtual LRESULT WindowProc(HWND window, UINT message, WPARAM wparam,
                             LPARAM lparam);  // 9

  // 1 when the window, the core, the resources and the root are up; 0
  // otherwise (also while another BaseFrame is active). A failure leaves
  // the window; Release is still called.
  int Initialize(HINSTANCE instance, const char* title, int32_t width, int32_t height, uint32_t style,
                 const FrameWindowClass* window_class);
  // 1 at WM_QUIT, 0 on failure. Frames per second 0 means 30.
  int Run(uint32_t clear_colour, uint32_t frames_per_second, DWORD sleep_ms);
  void Release();

  LRESULT RouteMouse(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT RouteKey(UINT message, WPARAM wparam, LPARAM lparam);
  int Resize(int32_t width, int32_t height);

  HWND GetWindow() const { return window_; }
  HINSTANCE GetInstance() const { return instance_; }
  GUI* GetRoot() const { return root_; }

 protected:
  int ShowFrame();
  int PrepareResources();

 private:
  HINSTANCE instance_ = 0;
  HWND window_ = 0;
  uiRoot* root_ = nullptr;
};

BaseFrame* GetActiveFrame();
// Desktop automation's describe answer of the window: the element tree
// from `root` (kind, name, client rectangle, flags, the texts of text and
// edit controls). The main window is added by Initialize and removed by
// Release.
void AddWindowDescribe(HWND window, GUI* root);
void RemoveWindowDescribe(HWND window);
LRESULT MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// 1 unless the cursor is over the window's client area and the window
// itself is the one under it.
int IsCursorOutside(HWND window);

// The program's start record: what the entry passes to Initialize and Run.
struct ProgramStart {
  HINSTANCE instance = 0;
  const char* title = "";
  int32_t width = 800;
  int32_t height = 600;
  uint32_t style = kFrameMinimizeBox | kFrameDoubleClicks;
  uint32_t framesPerSecond = 30;
  HICON icon = 0;
  HICON smallIcon = 0;
  HCURSOR cursor = 0;
};

// The entry's steps over a constructed application: Initialize, Run when
// that succeeded (clear colour 0, sleep 1 ms), Release. Always 0.
int RunProgram(BaseFrame& app, const ProgramStart& start);

}  // namespace doudizhu::engine
