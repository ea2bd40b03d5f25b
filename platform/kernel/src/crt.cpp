#include "platform/kernel/crt.h"

#include <fenv.h>

#include <cstdint>

namespace platform {
namespace {
thread_local uint32_t rand_state = 1;
}

int rand() {
  rand_state = rand_state * 214013u + 2531011u;
  return static_cast<int>((rand_state >> 16) & 0x7FFF);
}

void srand(unsigned int seed) { rand_state = seed; }

}  // namespace platform

unsigned int _control87(unsigned int, unsigned int) {
  fesetround(FE_TONEAREST);
  fedisableexcept(FE_ALL_EXCEPT);
  return _MCW_EM | _RC_NEAR | _PC_53;
}
