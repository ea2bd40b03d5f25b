// A 400 x 200 window of the client engine line on the headless desktop with
// the skin fixture loaded, and an event target that records notes with
// their lParam.
#pragma once

#include "kernel_window.h"
#include "mahjong/table/tile_sprite.h"
#include "skin_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace mahjong::test {

class Recorder : public engine::GUI {
 public:
  struct Note {
    engine::GUI* sender;
    uint32_t code;
    WPARAM wparam;
    LPARAM lparam;
  };
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    notes.push_back({sender, code, wparam, lparam});
    if (onNote) onNote(notes.back());
    return 0;
  }
  std::vector<Note> Of(uint32_t code) const {
    std::vector<Note> out;
    for (const Note& note : notes)
      if (note.code == code) out.push_back(note);
    return out;
  }
  std::vector<Note> notes;
  std::function<void(const Note&)> onNote;
};

class TableWindow : public engine::test::KernelWindow {
 protected:
  TableWindow() {
    width_ = 400;
    height_ = 200;
  }
  void SetUp() override {
    KernelWindow::SetUp();
    ASSERT_TRUE(LoadSkinFixture());
  }
  void TearDown() override {
    KernelWindow::TearDown();
    DrainTileSpritePool();
  }
  // A new control of the window at (x, y) reporting to the recorder.
  template <typename T>
  T* Add(int32_t x, int32_t y) {
    auto* control = new T;
    EXPECT_TRUE(control->Create("control", 1, 1, &recorder_, 0));
    EXPECT_TRUE(kernel_->AddChild(control, x, y));
    return control;
  }
  Recorder recorder_;
};

}  // namespace mahjong::test
