// The play-face element of layout files ("PlayFace"): a plain element of
// its own class, which the room's table view finds and fills.
#pragma once

#include "engine/gui/gui.h"

namespace QrLib {

class PlayFace : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
};

}  // namespace QrLib
