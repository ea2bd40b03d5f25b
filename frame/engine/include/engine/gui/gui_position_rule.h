// Whether GUI::SetPosition reads kKeepCoordinate as "keep this coordinate":
// the profile's rule (a build without it stores 0x80000000 as it is).
#pragma once

#include "engine/client_profile.h"

namespace engine {

inline constexpr bool kPositionHasKeepValue = ClientProfile::kPositionHasKeepValue;

}  // namespace engine
