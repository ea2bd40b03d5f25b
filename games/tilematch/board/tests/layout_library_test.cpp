// Loading "AllMap.map": counts, truncated files and missing files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>

#include "tilematch/board/board_record.h"

namespace tilematch {
namespace {

// A layout file: 4 unread bytes, the count, 16 unread bytes, then `entries`
// entries of 50 bytes (entry e named "map<e>", mask byte 0 = e), cut to
// `keep` bytes when given.
std::string WriteMapFile(const std::string& name, int32_t count, int entries, long keep = -1) {
  std::vector<uint8_t> bytes(24, 0xAB);
  for (int b = 0; b < 4; ++b) bytes[4 + b] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * b));
  for (int e = 0; e < entries; ++e) {
    uint8_t entry[kLayoutEntryBytes] = {};
    std::snprintf(reinterpret_cast<char*>(entry), kLayoutNameBytes, "map%d", e);
    entry[16] = 18;
    entry[17] = 10;
    entry[18] = static_cast<uint8_t>(e);
    bytes.insert(bytes.end(), entry, entry + kLayoutEntryBytes);
  }
  if (keep >= 0) bytes.resize(static_cast<size_t>(keep));
  const std::string path = ::testing::TempDir() + "/" + std::to_string(getpid()) + "-" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return path;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

TEST(LayoutLibraryTest, CountsAndFileLengthsDecideWhatLoads) {
  struct Case {
    const char* name;
    int32_t count;
    int entries;
    long keep;
    int result;
    int loaded;  // -1: the earlier layouts stay
  };
  const Case cases[] = {
      {"none", 0, 0, -1, 0, 0},
      {"three", 3, 3, -1, 0, 3},
      {"fifty", 50, 50, -1, 0, 50},
      {"fifty-one", 51, 51, -1, 0, 50},
      {"ninety-nine", 99, 99, -1, 0, 50},
      {"hundred", 100, 100, -1, -1, -1},
      {"negative", -1, 0, -1, -1, -1},
      {"shorter than its count", 5, 5, 24 + 3 * 50 + 20, 0, 3},
      {"only the head", 4, 0, 24, 0, 0},
  };
  for (const Case& c : cases) {
    LayoutLibrary library;
    ASSERT_EQ(library.Load(WriteMapFile("seed.map", 2, 2)), 0);
    const std::string path = WriteMapFile(std::string(c.name) + ".map", c.count, c.entries, c.keep);
    EXPECT_EQ(library.Load(path), c.result) << c.name;
    const size_t expected = c.loaded < 0 ? 2u : static_cast<size_t>(c.loaded);
    ASSERT_EQ(library.layouts().size(), expected) << c.name;
    ASSERT_EQ(library.names().size(), expected) << c.name;
    for (size_t e = 0; e < expected; ++e) {
      const BoardLayout& layout = library.layouts()[e];
      EXPECT_EQ(std::string(layout.name), "map" + std::to_string(e)) << c.name;
      EXPECT_EQ(layout.columns, 18);
      EXPECT_EQ(layout.rows, 10);
      EXPECT_EQ(layout.mask[0], static_cast<uint8_t>(e));
      EXPECT_EQ(library.names()[e].position, static_cast<int>(e));
      EXPECT_EQ(std::string(library.names()[e].name), "map" + std::to_string(e));
    }
  }
}

TEST(LayoutLibraryTest, MissingFileAnswersOneAndKeepsTheLists) {
  LayoutLibrary library;
  ASSERT_EQ(library.Load(WriteMapFile("kept.map", 1, 1)), 0);
  EXPECT_EQ(library.Load(::testing::TempDir() + "/no-such-dir/AllMap.map"), 1);
  EXPECT_EQ(library.layouts().size(), 1u);
}

}  // namespace
}  // namespace tilematch
