#include "kernel_window.h"

#include "engine/log/engine_log.h"
#include "line_log.h"
#include "test_support.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/slowdown.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace engine::test {
namespace {

constexpr uint64_t kFrozenStart = 5000;

// Runs the steps from the update pass and ends the loop after the last.
class StepRunner : public GUI {
 public:
  StepRunner(std::vector<std::function<bool()>> steps, int every, std::vector<float>* seconds)
      : steps_(std::move(steps)), every_(every), seconds_(seconds) {}
  BOOL OnUpdate(float seconds) override {
    seconds_->push_back(seconds);
    ++frames_;
    if (next_ < steps_.size() && frames_ >= due_) {
      if (steps_[next_]()) {
        due_ = frames_ + every_;
        waits_ = 0;
        if (++next_ == steps_.size()) PostQuitMessage(0);
      } else if (++waits_ > kMaxWaits) {
        ADD_FAILURE() << "step " << next_ << " waited in vain";
        next_ = steps_.size();
        PostQuitMessage(0);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    return GUI::OnUpdate(seconds);
  }

 private:
  static constexpr int kMaxWaits = platform::testing::Scaled(3000);
  std::vector<std::function<bool()>> steps_;
  int every_;
  std::vector<float>* seconds_;
  size_t next_ = 0;
  int frames_ = 0;
  int due_ = 0;
  int waits_ = 0;
};

}  // namespace

void RecordingWnd::OnLoadProgress(GuiKernel* kernel, int32_t stage, int32_t percent) {
  progress.emplace_back(stage, percent);
  visibleAtProgress.push_back(IsWindowVisible(kernel->window()) != 0);
}

BOOL RecordingWnd::OnInitialize(GuiKernel* kernel) {
  ++initialized;
  if (onInitialize) onInitialize(kernel);
  return initialize;
}

void KernelWindow::SetUp() {
  EngineWindowTest::SetUp();
  platform::clock::SetTestClock(kFrozenStart, 0);
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
  }
  if (flags_ != kShellPopup) wnd_.className = "KernelWindow" + std::to_string(flags_);
  window_ = wnd_.Create("kernel", width_, height_, flags_, 0);
  ASSERT_NE(window_, 0u);
  kernel_ = wnd_.GetKernel();
  ASSERT_NE(kernel_, nullptr);
}

void KernelWindow::TearDown() {
  wnd_.Stop();
  platform::clock::UseRealClock();
  EngineWindowTest::TearDown();
  if (!logPath_.empty()) std::remove(LinuxForm(logPath_).c_str());
}

void KernelWindow::OpenLog() {
  std::string name = "ClientKernel" + std::to_string(getpid());
  ASSERT_TRUE(OpenEngineLog(name.c_str(), 0, FALSE));
  logPath_ = GetEngineLog()->FilePath();
}

std::vector<std::string> KernelWindow::LogTexts() {
  GetEngineLog()->Flush();
  return LineTexts(logPath_);
}

bool KernelWindow::Logged(const std::string& text) {
  auto texts = LogTexts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

FrameLoopConfig KernelWindow::Config(uint32_t clear, uint32_t rate) {
  FrameLoopConfig config;
  config.mode = 0;
  config.clearColor = clear;
  config.framesPerSecond = rate;
  config.sleepMs = 1;
  return config;
}

BOOL KernelWindow::RunSteps(std::vector<Step> steps, FrameLoopConfig config, int every) {
  std::vector<std::function<bool()>> runs{[this] {
    SetForegroundWindow(window_);
    return true;
  }};
  runs.push_back(MouseTo(width_ - 1, height_ - 1).run);
  for (Step& step : steps) runs.push_back(std::move(step.run));
  auto* runner = new StepRunner(std::move(runs), every, &steps_);
  EXPECT_TRUE(runner->Create("steps", 1, 1, nullptr, 0));
  wnd_.onInitialize = [runner](GuiKernel* kernel) { EXPECT_TRUE(kernel->AddChild(runner, 0, 0)); };
  if constexpr (!ClientProfile::kUpdateThread) return wnd_.Start(config);
  // The start returns at once; the update thread's ticks run the steps
  // while the thread's message loop runs.
  if (!wnd_.Start(config)) return FALSE;
  MSG msg{};
  while (GetMessageA(&msg, 0, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return TRUE;
}

uint32_t KernelWindow::Pixel(int x, int y) {
  auto surface = platform::display::WindowSurface(window_);
  return surface != nullptr ? surface->GetPixel(x, y) & 0xFFFFFFu : 0xDEADu;
}

KernelWindow::Step KernelWindow::MouseTo(int x, int y) {
  return [this, x, y, sent = false]() mutable {
    if (!sent) {
      RECT rect{};
      GetWindowRect(window_, &rect);
      platform::user::InjectMouseMove(rect.left + x, rect.top + y);
      sent = true;
    }
    POINT at = kernel_->lastMousePosition();
    return at.x == x && at.y == y && kernel_->lastMouseMessage().message == WM_MOUSEMOVE;
  };
}

KernelWindow::Step KernelWindow::LeftButton(bool down) {
  return [this, down, sent = false]() mutable {
    if (!sent) {
      platform::user::InjectMouseButton(platform::user::MouseButton::Left, down);
      sent = true;
    }
    return kernel_->lastMouseMessage().message == static_cast<UINT>(down ? WM_LBUTTONDOWN : WM_LBUTTONUP);
  };
}

}  // namespace engine::test
