// An engine window on the headless desktop for the controls tests.
#pragma once

#include "engine/gui/gui.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "note_taker.h"
#include "shell_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

class ControlsWindow : public EngineWindowTest {
 protected:
  static constexpr int32_t kWidth = 200;
  static constexpr int32_t kHeight = 120;
  static constexpr uint32_t kBackground = 0xFF000000u;

  void SetUp() override;
  void TearDown() override;

  // Runs two frames, so the saved picture shows the tree as it is now.
  void Frames();
  // A new element of the shell with the note taker as its event target.
  template <typename T>
  T* AddElement(const char* name, int32_t x, int32_t y, int32_t width, int32_t height) {
    auto* element = new T;
    EXPECT_TRUE(element->Create(name, width, height, &notes_, 0));
    EXPECT_TRUE(shell_->AddChild(element, x, y));
    return element;
  }
  // A pixel of the window's picture (0x00RRGGBB).
  uint32_t Pixel(int x, int y);
  // Client coordinates.
  void MouseTo(int x, int y);
  void LeftButton(bool down);
  void ClickAt(int x, int y);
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
