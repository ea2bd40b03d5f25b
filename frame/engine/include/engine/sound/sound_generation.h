// Whether the sound module also binds BASS_ErrorGetCode (after BASS_Init)
// and asks it on the effect loader's fallback: the profile's rule.
#pragma once

#include "engine/client_profile.h"

namespace engine {

inline constexpr bool kSoundAsksErrorCode = ClientProfile::kSoundAsksErrorCode;

}  // namespace engine
