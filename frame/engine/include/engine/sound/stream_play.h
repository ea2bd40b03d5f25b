// Music streams and channels of this line's sound module.
#pragma once

#include "engine/sound/sound.h"

#include <cstdint>

namespace engine {

// Plays the stream from its start at its own frequency, the volume and pan
// 0, with the loop flag set or cleared; the stream, or 0 without a module.
HSTREAM PlayStream(HSTREAM stream, BOOL loop, int32_t volume);
// 1 while the library reports the channel as playing.
BOOL IsChannelPlaying(DWORD channel);

}  // namespace engine
