#include "platform/kernel/large_blocks.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

namespace platform {

void* AllocatePixelBlock(size_t bytes, bool zeroed, size_t alignment) {
  if (bytes == 0) bytes = 1;
  if (bytes < kLargeBlockBytes && alignment <= alignof(std::max_align_t)) {
    return zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
  }
  size_t length = bytes;
  if (bytes >= kLargeBlockBytes) {
    alignment = kHugePageBytes;
    length = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  }
  void* memory = nullptr;
  if (posix_memalign(&memory, alignment, length) != 0) return nullptr;
  // Only advice: without huge pages the block works as it is.
  if (bytes >= kLargeBlockBytes) madvise(memory, length, MADV_HUGEPAGE);
  if (zeroed) std::memset(memory, 0, bytes);
  return memory;
}

}  // namespace platform
