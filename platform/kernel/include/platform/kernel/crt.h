// C runtime pieces whose Windows behaviour the system's simulations rely on.
#pragma once

namespace platform {

// The classic Windows C runtime generator: per-thread state starting at 1,
// state = state * 214013 + 2531011, result (state >> 16) & 0x7FFF. System
// code reaches it as rand()/srand() through `using platform::rand;` and
// `using platform::srand;` in its own namespace.
inline constexpr int kRandMax = 0x7FFF;
int rand();
void srand(unsigned int seed);

}  // namespace platform

// Control-word masks of the C runtime's _control87.
constexpr unsigned int _MCW_EM = 0x0008001F;
constexpr unsigned int _MCW_RC = 0x00000300;
constexpr unsigned int _MCW_PC = 0x00030000;
constexpr unsigned int _RC_NEAR = 0x00000000;
constexpr unsigned int _PC_53 = 0x00010000;

// Floating point runs on SSE here: precision bits have no effect. Every call
// sets round-to-nearest with all exceptions masked (the only mode the system
// asks for) and returns that mode's control word.
unsigned int _control87(unsigned int new_word, unsigned int mask);
