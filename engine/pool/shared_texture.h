// What LoadTexture does once its picture is decoded or shared.
#pragma once

#include "engine/image/shared_images.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

// The texture pool's handle of the picture, or 0; a picture over the budget
// is logged with its source ("MEMORY" for data).
DWORD KeepSharedTexture(const SharedImage& image, const char* source, uint64_t pixel_budget);

}  // namespace engine
