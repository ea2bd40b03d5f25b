// What the sound module keeps, for the engine's own checks.
#pragma once

#include <cstddef>

namespace engine::sound_internal {

// Number of streams whose file bytes are kept until they are freed.
size_t KeptStreamCount();

}  // namespace engine::sound_internal
