// Fonts of the client engine line by face name.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

// A font handle of the font pool for the face (at most 31 characters) at the
// height, weight 400, default character set, the rest of the description
// zero; 0 for a null face or a failed creation.
DWORD CreateFontByName(const char* face, int32_t height, DWORD flags, DWORD extra);

}  // namespace engine
