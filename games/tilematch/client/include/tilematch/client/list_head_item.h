// A column header button of the user list: left, middle (tiled) and right
// pieces of its sort state, with the column title outlined over them.
#pragma once

#include <cstdint>

#include "tilematch/engine/controls/controls.h"

namespace tilematch::client {

class OutlineLabel;

class ListHeadItem : public engine::uiButton {
 public:
  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;

  // Every frame of the look: three pieces for each of the three states.
  BOOL Create(const char* name, const char* animation, GUI* eventTarget);
  // 1 and 2 are sort states; anything else is 0.
  void SetSortState(uint32_t state);
  uint32_t sortState() const { return state_; }
  OutlineLabel* title() const { return title_; }

 private:
  uint32_t state_ = 0;
  OutlineLabel* title_ = nullptr;  // child
};

}  // namespace tilematch::client
