#include "engine/font/font_by_name.h"

#include "engine/pool/object_pools.h"

namespace engine {

// The core's CreateXFont builds exactly this description.
DWORD CreateFontByName(const char* face, int32_t height, DWORD flags, DWORD extra) {
  return CreateXFont(face, height, flags, extra);
}

}  // namespace engine
