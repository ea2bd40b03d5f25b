// Elements and shells of this generation on the headless desktop: a
// recording element, a window owner and a fixture with the resource
// manager, the log and one shell window.
#pragma once

#include "chess/engine/base_app.h"
#include "chess/engine/gui_shell.h"
#include "chess/engine/resource_manager.h"
#include "platform/kernel/clock.h"
#include "platform/user/input.h"
#include "resource_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace chess::engine::test {

using ::engine::test::Lines;

struct Note {
  GUI* sender;
  uint32_t code;
  WPARAM wparam;
  LPARAM lparam;
  bool operator==(const Note&) const = default;
};

// Keeps every notification it is sent, and the times its updates see.
class Recorder : public GUI {
 public:
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    notes.push_back({sender, code, wparam, lparam});
    return answerFor ? answerFor(notes.back()) : answer;
  }
  BOOL OnUpdate(float seconds) override {
    times.push_back(seconds);
    clocks.push_back(platform::clock::NowMs());
    if (onUpdate) onUpdate();
    return GUI::OnUpdate(seconds);
  }
  // The notes of one code.
  std::vector<Note> Of(uint32_t code) const {
    std::vector<Note> out;
    for (const Note& n : notes)
      if (n.code == code) out.push_back(n);
    return out;
  }
  std::vector<Note> notes;
  std::vector<float> times;
  std::vector<uint64_t> clocks;  // the layer clock at each update
  std::function<void()> onUpdate;
  LRESULT answer = 0;
  std::function<LRESULT(const Note&)> answerFor;
};

// A plain created element (owned by its parent once added).
inline GUI* NewElement(const char* name, int32_t w, int32_t h, GUI* target) {
  auto* element = new GUI;
  EXPECT_TRUE(element->Create(name, w, h, target, 0));
  return element;
}

class ShellTest : public ::engine::test::ResourceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A 200 x 150 popup shell (double clicks), not started.
  HWND MakeWindow(int32_t width = 200, int32_t height = 150);
  // Started at the rate with the client's sleeps (idle 1 ms, wait 0) and
  // its thread running.
  void StartShell(uint32_t rate);
  // Dispatches messages until `done` (real time, so a frozen layer clock
  // does not move) or 30 s times the slow-down: a frozen clock moves by the
  // thread's 1 ms sleeps, which a loaded machine stretches.
  bool Pump(const std::function<bool()>& done);
  // Dispatches what waits in the queue.
  void Drain();
  // Screen point of a client point.
  POINT Screen(int32_t x, int32_t y) const;
  void MoveTo(int32_t x, int32_t y);  // client point, then pumped
  void Button(platform::user::MouseButton button, bool down);
  // The window's picture under build/test-pictures/chess_engine; its path.
  std::string SavePicture(const std::string& name) const;
  GuiShell* shell() const { return owner_->GetShell(); }

  std::unique_ptr<BaseWnd> owner_;
  HWND window_ = 0;
};

}  // namespace chess::engine::test
