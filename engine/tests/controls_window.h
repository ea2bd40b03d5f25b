// An engine window on the headless desktop for the controls tests and an
// event target that records notifications.
#pragma once

#include "engine/gui/gui.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "shell_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// Records every notification it receives; answers 533 with 1 for digits
// when asked to.
class NoteTaker : public GUI {
 public:
  struct Note {
    GUI* sender;
    uint32_t code;
    WPARAM wparam;
  };
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // The wParams of one code, in order.
  std::vector<WPARAM> Of(uint32_t code) const;
  size_t Count(uint32_t code) const { return Of(code).size(); }

  std::vector<Note> notes;
  bool refuseDigits = false;
};

class ControlsWindow : public EngineWindowTest {
 protected:
  static constexpr int32_t kWidth = 200;
  static constexpr int32_t kHeight = 120;
  static constexpr uint32_t kBackground = 0xFF000000u;

  void SetUp() override;
  void TearDown() override;

  // Runs two frames, so the saved picture shows the tree as it is now.
  void Frames();
  uint32_t Pixel(int x, int y) { return WindowPixel(window_, x, y); }
  // Client coordinates.
  void MouseTo(int x, int y);
  void LeftButton(bool down);
  // The clipboard's text, and a text put on it.
  std::string Clipboard();
  void SetClipboard(const std::string& text);

  BaseWnd wnd_;
  HWND window_ = 0;
  GuiShell* shell_ = nullptr;
  NoteTaker notes_;
  RECT rect_{};
};

}  // namespace engine::test
