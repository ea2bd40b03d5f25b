// An engine window on the headless desktop for the widget tests, a skin of
// fixture textures and animations made in memory, injected mouse input and
// the window's saved picture.
#pragma once

#include "engine/gui/gui.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace widgets::test {

// A texture of one colour (0xRRGGBB, opaque) under a skin name.
bool AddTexture(const std::string& name, int32_t width, int32_t height, uint32_t rgb);
// An animation of `colours.size()` frames of width x height, each a texture
// of its own colour (named "<name>#<frame>").
bool AddAnimation(const std::string& name, int32_t width, int32_t height, const std::vector<uint32_t>& colours);

// Records notifications.
class NoteTaker : public engine::GUI {
 public:
  struct Note {
    engine::GUI* sender;
    uint32_t code;
    WPARAM wparam;
    LPARAM lparam;
  };
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    notes.push_back({sender, code, wparam, lparam});
    // 533 offers an edit's typed character; nonzero refuses it.
    return code == 533 && refuseNonDigits && (wparam < '0' || wparam > '9') ? 1 : 0;
  }
  std::vector<Note> Of(uint32_t code) const {
    std::vector<Note> out;
    for (const Note& n : notes)
      if (n.code == code) out.push_back(n);
    return out;
  }
  std::vector<Note> notes;
  bool refuseNonDigits = false;
};

// The engine's window test (a started application on the headless
// desktop) with the CJK font pinned.
class WidgetWindow : public engine::test::EngineWindowTest {
 protected:
  static constexpr uint32_t kBackground = 0xFF000000u;

  void SetUp() override;
  void TearDown() override;
  // The window (a popup of the given client size) with its shell.
  void Open(int32_t width, int32_t height, uint32_t flags = engine::kShellPopup);
  // The window object Open uses; a test may give its own (a class of its
  // own name, for example).
  virtual engine::BaseWnd& Wnd() { return wnd_; }

  // Runs `n` frames of the shell.
  void Frames(uint32_t n = 2);
  // A pixel of the window's saved picture (0x00RRGGBB).
  uint32_t Pixel(int x, int y);
  void MouseTo(int x, int y);
  void LeftButton(bool down);
  void ClickAt(int x, int y);
  bool Pump(const std::function<bool()>& done, int ms = 3000) { return engine::test::PumpUntil(done, ms); }

  engine::BaseWnd wnd_;
  HWND window_ = 0;
  engine::GuiShell* shell_ = nullptr;
  RECT rect_{};
  bool fontPinned_ = false;
};

}  // namespace widgets::test
