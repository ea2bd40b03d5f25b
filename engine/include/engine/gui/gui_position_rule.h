// Whether GUI::SetPosition reads kKeepCoordinate as "keep this coordinate"
// (later engine lines may store it as a plain value).
#pragma once

namespace engine {

inline constexpr bool kPositionHasKeepValue = true;

}  // namespace engine
