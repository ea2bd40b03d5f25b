// The record that sets a board, the layouts of "AllMap.map" and the
// generation of a local board from a layout mask.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tilematch/board/link_grid.h"

namespace tilematch {

inline constexpr int kLayoutNameBytes = 16;
inline constexpr int kLayoutMaskBytes = 32;
inline constexpr int kLayoutEntryBytes = kLayoutNameBytes + 2 + kLayoutMaskBytes;  // 50
inline constexpr int kMaxLayouts = 50;

struct BoardLayout {
  char name[kLayoutNameBytes] = {};
  uint8_t columns = 0;
  uint8_t rows = 0;
  uint8_t mask[kLayoutMaskBytes] = {};  // bit i: bit (i mod 8) of byte i div 8
  bool HasTile(int index) const { return (mask[index / 8] >> (index % 8)) & 1; }
};

struct BoardRecord {
  char tag[32] = {};
  uint8_t columns = kGridColumns;
  uint8_t rows = kGridRows;
  uint8_t kinds[kGridCells] = {};

  // Tag "fromserver" with its terminating zero.
  bool FromServer() const;
  // Name, columns and rows of the layout and kinds generated from its mask;
  // returns the number of mask bits set.
  int FromLayout(const BoardLayout& layout);
};

// Seeds the C runtime generator with the time, then swaps n random pairs.
void ShuffleIndices(uint32_t* values, int n);

// Kinds in random pairs on the set cells, 255 elsewhere; returns the number
// of set bits. With an odd count one set cell is left without a tile.
int GenerateKinds(const uint8_t (&mask)[kLayoutMaskBytes], uint8_t (&kinds)[kGridCells]);

class LayoutLibrary {
 public:
  struct NameEntry {
    char name[kLayoutNameBytes];
    int position;
  };
  // 0 loaded, 1 the file cannot be opened, -1 the count is negative or 100
  // or more (lists unchanged). Loads the first 50 entries that were read whole.
  int Load(const std::string& path);
  const std::vector<BoardLayout>& layouts() const { return layouts_; }
  const std::vector<NameEntry>& names() const { return names_; }

 private:
  std::vector<BoardLayout> layouts_;
  std::vector<NameEntry> names_;
};

}  // namespace tilematch
