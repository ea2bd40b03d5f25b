#include "chess/framework/game_area.h"

namespace chess::framework {

const ::engine::EngineTypeInfo GameArea::kTypeInfo = {"GameArea", sizeof(GameArea), &::chess::engine::GUI::kTypeInfo};

int GameArea::OnGamePacket(uint16_t, const void*, uint16_t) { return 0; }

int GameArea::GetMaximizedSize(int32_t* width, int32_t* height) {
  if (width != nullptr) *width = 0;
  if (height != nullptr) *height = 0;
  return 0;
}

}  // namespace chess::framework
