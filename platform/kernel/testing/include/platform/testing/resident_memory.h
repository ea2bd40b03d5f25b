// The process's resident memory, for tests that bound what outside input
// may leave allocated.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's call (its header is not shipped with g++).
extern "C" void __sanitizer_purge_allocator();
#endif

namespace platform::testing {

// Gives freed memory the allocator keeps (free heap, the address
// sanitizer's quarantine) back to the system. The quarantine keeps every
// freed block a while instead of reusing it, so a peak over many
// allocations in turn counts them all unless they are given back between.
inline void GiveBackFreedMemory() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_purge_allocator();
#else
  malloc_trim(0);
#endif
}

// A bound on the peak resident size of a process, widened by what the
// address sanitizer holds beside the process's own memory: the quarantine
// of freed blocks (256 MiB by default) and the shadow of what is held (an
// eighth of it).
constexpr uint64_t SanitizedPeakBound(uint64_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
  return bytes + bytes / 8 + (uint64_t{256} << 20);
#else
  return bytes;
#endif
}

// Resident bytes of this process now (/proc/self/statm); 0 when unknown.
// Freed memory is given back first, so what counts is what is still held.
inline uint64_t ResidentBytes() {
  GiveBackFreedMemory();
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace platform::testing
