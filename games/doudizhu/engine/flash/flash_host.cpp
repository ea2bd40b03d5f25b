#include "doudizhu/engine/flash/flash_host.h"

namespace doudizhu::engine {

bool FlashHost::DrawTo(HDC, int32_t, int32_t, int32_t, int32_t, bool) { return false; }

}  // namespace doudizhu::engine
