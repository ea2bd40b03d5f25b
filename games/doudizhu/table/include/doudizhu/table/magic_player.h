// MagicPlayer: the Flash element a magic show plays in, beside each seat.
// A command the running movie sends is logged ("sCommand=%s,sParram=%s")
// and ends the show; so does a right button press on it.
#pragma once

#include <cstdint>

#include "doudizhu/engine/flash_control/ui_flash_ctrl.h"

namespace doudizhu {

class MagicPlayer : public engine::uiFlashCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  void OnFlashCommand(const char* command, const char* arguments) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;
};

}  // namespace doudizhu
