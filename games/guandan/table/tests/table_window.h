// A window of the guandan engine profile on the headless desktop with the
// table's looks loaded, on the frozen test clock; controls report to the
// fixture's note taker. Steps run from the profile's update thread.
#pragma once

#include "guandan/table/table_dialogs.h"
#include "guandan/table/table_panels.h"
#include "kernel_window.h"
#include "table_looks.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace guandan::test {

class TableWindow : public engine::test::KernelWindow {
 protected:
  TableWindow() {
    width_ = 640;
    height_ = 480;
  }
  void SetUp() override {
    KernelWindow::SetUp();
    MakeTableLooks();
  }
  void TearDown() override {
    // As the view does when it goes: the pooled controls first.
    ReleaseLookRequestDialogs();
    KernelWindow::TearDown();
    ReleasePropsItemPool();
    ReleaseTablePools();
  }
  // The card pools drained too (card_sprite.h); set by the card tests.
  virtual void ReleaseTablePools() {}
  // A new control of the window at (x, y) reporting to the note taker.
  template <typename T>
  T* Add(int32_t x, int32_t y, const char* name = "control") {
    auto* control = new T;
    EXPECT_TRUE(control->Create(name, 1, 1, &notes_, 0));
    EXPECT_TRUE(kernel_->AddChild(control, x, y));
    return control;
  }
  // The window point at the centre of an element.
  static POINT CentreOf(engine::GUI* element) {
    return {element->GetScreenX() + element->GetWidth() / 2, element->GetScreenY() + element->GetHeight() / 2};
  }
  static std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& part : parts)
      for (const auto& step : part) all.push_back(step);
    return all;
  }
  // Steps of a left click at the element's centre, taken when the click
  // starts (after the element has stopped moving).
  std::vector<Step> ClickOn(engine::GUI* element) {
    auto move = std::make_shared<std::function<bool()>>();
    return {[element] { return !element->IsMoving(); },
            [this, element, move]() mutable {
              if (!*move) {
                const POINT at = CentreOf(element);
                *move = MouseTo(at.x, at.y).run;
              }
              return (*move)();
            },
            LeftButton(true), LeftButton(false)};
  }
};

}  // namespace guandan::test
