// A 400 x 200 window of the client engine line on the headless desktop with
// the skin fixture loaded; controls report to the fixture's note taker.
#pragma once

#include "kernel_window.h"
#include "mahjong/table/tile_sprite.h"
#include "skin_fixture.h"

#include <gtest/gtest.h>


namespace mahjong::test {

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
  // A new control of the window at (x, y) reporting to the note taker.
  template <typename T>
  T* Add(int32_t x, int32_t y) {
    auto* control = new T;
    EXPECT_TRUE(control->Create("control", 1, 1, &notes_, 0));
    EXPECT_TRUE(kernel_->AddChild(control, x, y));
    return control;
  }
};

}  // namespace mahjong::test
