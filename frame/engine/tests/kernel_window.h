// A window of this line on the headless desktop with the layer's clock
// frozen: a window owner that records its callbacks, and steps that run on
// the frame loop (mode 0, on the test's thread), one every few frames, while
// BaseWnd::Start runs.
#pragma once

#include "engine/kernel/gui_kernel.h"
#include "engine/shell/base_wnd.h"
#include "note_taker.h"
#include "shell_fixture.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::test {

class RecordingWnd : public BaseWnd {
 public:
  void OnLoadProgress(GuiKernel* kernel, int32_t stage, int32_t percent) override;
  BOOL OnLoadResources(GuiKernel*) override { return loadResources; }
  BOOL OnInitialize(GuiKernel* kernel) override;
  BOOL OnShowWindow(GuiKernel* kernel) override {
    if (onShowWindow) onShowWindow(kernel);
    return show;
  }
  // A class is registered once per process with the style of its first
  // window: windows of other shell flags get a class of their own.
  const char* GetClassName() override { return className.empty() ? BaseWnd::GetClassName() : className.c_str(); }

  std::vector<std::pair<int32_t, int32_t>> progress;  // stage, percent
  std::vector<bool> visibleAtProgress;                 // the window shown then
  int initialized = 0;
  BOOL loadResources = TRUE;
  BOOL initialize = TRUE;
  BOOL show = TRUE;
  std::function<void(GuiKernel*)> onInitialize;
  std::function<void(GuiKernel*)> onShowWindow;
  std::string className;
};

class KernelWindow : public EngineWindowTest {
 protected:
  static constexpr int32_t kWidth = 200;
  static constexpr int32_t kHeight = 120;
  static constexpr uint32_t kClear = 0xFF000000u;
  // A step: a void callable runs once; a callable that answers bool runs
  // every frame until it answers true (a real millisecond apart, at most 3 s
  // times the build's slow-down).
  struct Step {
    template <typename F>
    Step(F f) {  // NOLINT: steps are written as lambdas
      if constexpr (std::is_void_v<decltype(f())>)
        run = [f]() mutable {
          f();
          return true;
        };
      else
        run = std::move(f);
    }
    std::function<bool()> run;
  };

  void SetUp() override;
  void TearDown() override;

  // Runs BaseWnd::Start with the configuration (mode 0), one step every
  // `every` frames, after a first that brings the window to the front with
  // the mouse in its bottom-right corner; WM_QUIT is posted after the last step (or after far too
  // many frames, which fails the test). Start's result. With an update
  // thread the steps run from its ticks while the test's thread pumps
  // messages until WM_QUIT.
  BOOL RunSteps(std::vector<Step> steps, FrameLoopConfig config, int every = 2);
  BOOL RunSteps(std::vector<Step> steps) { return RunSteps(std::move(steps), Config()); }
  static FrameLoopConfig Config(uint32_t clear = kClear, uint32_t rate = 30);

  // A new element of the kernel with the note taker as its event target.
  template <typename T>
  T* AddElement(const char* name, int32_t x, int32_t y, int32_t width, int32_t height) {
    auto* element = new T;
    EXPECT_TRUE(element->Create(name, width, height, &notes_, 0));
    EXPECT_TRUE(kernel_->AddChild(element, x, y));
    return element;
  }
  // An engine log of this test, removed at the end; the texts of its lines
  // (time stamps cut off), and whether one of them is `text`.
  void OpenLog();
  std::vector<std::string> LogTexts();
  bool Logged(const std::string& text);
  // A pixel of the window's saved picture (0x00RRGGBB).
  uint32_t Pixel(int x, int y);
  // Steps that inject input (client coordinates) and wait until the kernel
  // has it.
  Step MouseTo(int x, int y);
  Step LeftButton(bool down);

  int32_t width_ = kWidth;  // set before SetUp for another window size
  int32_t height_ = kHeight;
  uint32_t flags_ = kShellPopup;  // set before SetUp for other shell flags
  RecordingWnd wnd_;
  HWND window_ = 0;
  GuiKernel* kernel_ = nullptr;
  NoteTaker notes_;
  std::vector<float> steps_;  // the time step of every frame of RunSteps
  std::string logPath_;
};

}  // namespace engine::test
