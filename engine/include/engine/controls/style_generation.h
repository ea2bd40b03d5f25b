// How the style control blends its pieces. Each engine generation that
// compiles the core's style control supplies its own header of this name.
#pragma once

namespace engine {

// A piece whose frame names a blend method (1 to 5) is drawn in that mode.
inline constexpr bool kStylePiecesBlendPerFrame = true;

}  // namespace engine
