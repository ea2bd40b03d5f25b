#include "platform/kernel/large_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

// The VmFlags of the mapping of this process that holds `address`, or "".
std::string MappingFlags(const void* address) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    uintptr_t begin = 0, end = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> begin >> dash >> end && dash == '-') {
      inside = begin <= at && at < end;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

bool HugePagesConfigured() {
  struct stat st;
  return stat("/sys/kernel/mm/transparent_hugepage/enabled", &st) == 0;
}

TEST(PixelBlocks, SizesAlignmentAndZeros) {
  constexpr size_t kMiB = size_t{1} << 20;
  const struct {
    size_t bytes;
    size_t alignment;
    size_t expected_alignment;
  } cases[] = {
      {100, alignof(std::max_align_t), alignof(std::max_align_t)},
      {1000, 64, 64},
      {kMiB - 4, 64, 64},
      {kMiB, 64, platform::kHugePageBytes},
      {2 * kMiB, alignof(std::max_align_t), platform::kHugePageBytes},
      {3 * kMiB + 12, alignof(std::max_align_t), platform::kHugePageBytes},
  };
  for (const auto& c : cases) {
    for (bool zeroed : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.bytes << " bytes, zeroed " << zeroed);
      auto* block = static_cast<unsigned char*>(platform::AllocatePixelBlock(c.bytes, zeroed, c.alignment));
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % c.expected_alignment, 0u);
      if (zeroed) {
        size_t first_set = c.bytes;
        for (size_t i = 0; i < c.bytes && first_set == c.bytes; ++i) {
          if (block[i] != 0) first_set = i;
        }
        EXPECT_EQ(first_set, c.bytes);
      }
      std::memset(block, 0x5A, c.bytes);  // every byte is the caller's
      std::free(block);
    }
  }
}

TEST(PixelBlocks, ALargeBlockIsAdvisedForHugePagesOverWholeSpansASmallOneIsNot) {
  if (!HugePagesConfigured()) GTEST_SKIP() << "no transparent huge pages in this kernel";
  for (const size_t bytes : {platform::kLargeBlockBytes, platform::kHugePageBytes + 4096 * 3}) {
    SCOPED_TRACE(bytes);
    auto* block = static_cast<unsigned char*>(platform::AllocatePixelBlock(bytes, false));
    ASSERT_NE(block, nullptr);
    EXPECT_NE(MappingFlags(block).find(" hg"), std::string::npos) << MappingFlags(block);
    // The last span is advised whole, or its huge page could not form.
    const size_t spans_end = (bytes + platform::kHugePageBytes - 1) / platform::kHugePageBytes * platform::kHugePageBytes;
    EXPECT_NE(MappingFlags(block + spans_end - 1).find(" hg"), std::string::npos) << MappingFlags(block + spans_end - 1);
    std::free(block);
  }
  // A small block shares the heap and is left as it is.
  auto* small = static_cast<unsigned char*>(platform::AllocatePixelBlock(platform::kLargeBlockBytes / 4, false));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(MappingFlags(small).find(" hg"), std::string::npos) << MappingFlags(small);
  std::free(small);
}

}  // namespace
