// The interface word and version line of a profile that keeps the core's
// start record and start (the profile names both).
#pragma once

#include "engine/client_profile.h"

namespace engine {

inline constexpr DWORD kEngineInterfaceVersion = ClientProfile::kVersionWord;
inline constexpr const int* kEngineVersionLine = ClientProfile::kVersionLine;

}  // namespace engine
