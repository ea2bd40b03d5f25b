// The frame's title bar: a press drags the main window while it has its
// normal size; a double click switches between the normal and the
// maximised window.
#pragma once

#include <functional>

#include "doudizhu/engine/gui/gui.h"

namespace doudizhu {

class uiTitleBar : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;

  // Restored: the client area of the frame size centred on the screen;
  // maximised: the work area at (0, 0). Non-zero.
  int SetRestored(int flag, int32_t width, int32_t height);
  int restored() const { return restored_; }
  // What a double click does (the frame's toggle).
  void OnDoubleClick(std::function<void()> toggle) { toggle_ = std::move(toggle); }

 private:
  int restored_ = 1;
  std::function<void()> toggle_;
};

}  // namespace doudizhu
