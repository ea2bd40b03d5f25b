// The style control of this line draws every piece with the surface's
// current blend mode: frames have no blend mode of their own here.
#pragma once

namespace engine {

inline constexpr bool kStylePiecesBlendPerFrame = false;

}  // namespace engine
