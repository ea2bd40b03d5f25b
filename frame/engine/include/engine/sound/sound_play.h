// Sound effects of the client engine line played with their own volume,
// pan, speed and loop.
#pragma once

#include "engine/sound/sound.h"

#include <cstdint>

namespace engine {

// A channel of the sample played from the start with volume 0..100, pan
// -100..100, the sample's rate times `speed` and looping when asked; 0
// without a module or a channel.
HCHANNEL PlaySoundEffect(HSAMPLE sample, int32_t volume, int32_t pan, float speed, BOOL loop);

}  // namespace engine
