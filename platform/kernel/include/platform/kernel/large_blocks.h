// Memory for large pixel blocks (decoded pictures, canvases, window
// surfaces). A block of at least kLargeBlockBytes lies on whole 2 MiB spans,
// each advised for transparent huge pages, so writing it first costs one
// fault per 2 MiB instead of one per 4 KiB page; at most 1 MiB is committed
// past its end. Smaller blocks come from malloc as before. Either kind is
// freed with std::free.
#pragma once

#include <cstddef>

namespace platform {

inline constexpr size_t kHugePageBytes = size_t{2} << 20;
inline constexpr size_t kLargeBlockBytes = kHugePageBytes / 2;

// `bytes` of memory (zeroed when `zeroed`) aligned to at least `alignment`
// (a power of two, at most 2 MiB), or null when none is left.
void* AllocatePixelBlock(size_t bytes, bool zeroed, size_t alignment = alignof(std::max_align_t));

}  // namespace platform
