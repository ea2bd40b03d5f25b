// Whether the sound module also binds BASS_ErrorGetCode (after BASS_Init)
// and asks it on the effect loader's fallback; later engine lines do.
#pragma once

namespace engine {

inline constexpr bool kSoundAsksErrorCode = false;

}  // namespace engine
