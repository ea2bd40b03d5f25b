// Board records, generated kinds and the layout file.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/kernel/crt.h"
#include "tilematch/board/board_record.h"

namespace tilematch {

using platform::rand;
using platform::srand;

// The 11 bytes are ten letters and the zero, so a longer tag that starts the same way does not
// match.
bool BoardRecord::FromServer() const { return std::memcmp(tag, "fromserver", 11) == 0; }

int BoardRecord::FromLayout(const BoardLayout& layout) {
  // Fills only the first 16 of the tag's 32 bytes; the others keep what they held.
  std::memcpy(tag, layout.name, kLayoutNameBytes);
  columns = layout.columns;
  rows = layout.rows;
  return GenerateKinds(layout.mask, kinds);
}

void ShuffleIndices(uint32_t* values, int n) {
  srand(static_cast<unsigned int>(std::time(nullptr)));
  for (int k = 0; k < n; ++k) {
    const int i = rand() % n;
    const int j = rand() % n;
    std::swap(values[i], values[j]);
  }
}

int GenerateKinds(const uint8_t (&mask)[kLayoutMaskBytes], uint8_t (&kinds)[kGridCells]) {
  // Set cells fill this from the front and clear cells from the back, so the two runs meet and
  // every cell appears exactly once.
  uint32_t work[kGridCells];
  int n = 0;
  int back = kGridCells - 1;
  for (int i = 0; i < kGridCells; ++i) {
    if ((mask[i / 8] >> (i % 8)) & 1) {
      work[n++] = static_cast<uint32_t>(i);
    } else {
      work[back--] = static_cast<uint32_t>(i);
    }
  }
  // Shuffles the first n entries only, which keeps the clear cells behind the set ones.
  ShuffleIndices(work, n);
  srand(static_cast<unsigned int>(std::time(nullptr)));
  int j = 0;
  // With n = 5 the pairs are entries 0-1 and 2-3, and j stops at 4; the loop below then blanks
  // entry 4 and the 175 clear cells.
  for (; j + 1 < n; j += 2) {
    const auto kind = static_cast<uint8_t>(rand() % kTileKinds);
    kinds[work[j]] = kind;
    kinds[work[j + 1]] = kind;
  }
  // An odd count leaves one set cell without a partner: it gets no tile,
  // so the board can still be cleared.
  for (int m = j; m < kGridCells; ++m) kinds[work[m]] = static_cast<uint8_t>(kNoTileKind);
  return n;
}

namespace {

// The owning pointer calls this for a non-null file only, so a failed open never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Widens each byte to unsigned before shifting, so a high top byte yields a negative count, which
// Load rejects, without signed overflow.
int32_t ReadLittleEndian32(const uint8_t* bytes) {
  return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                              static_cast<uint32_t>(bytes[2]) << 16 |
                              static_cast<uint32_t>(bytes[3]) << 24);
}

}  // namespace

int LayoutLibrary::Load(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return 1;
  uint8_t head[24] = {};
  const size_t head_read = std::fread(head, 1, sizeof head, file.get());
  // The count sits in bytes 4 to 7 of the 24-byte head; a file shorter than 8 bytes counts as
  // having no entries.
  const int32_t count = head_read >= 8 ? ReadLittleEndian32(head + 4) : 0;
  if (count < 0 || count >= 100) return -1;
  // Cleared only after the count has passed, so a rejected file leaves the earlier lists in place.
  layouts_.clear();
  names_.clear();
  if (head_read < sizeof head) return 0;
  std::vector<uint8_t> entries(static_cast<size_t>(count) * kLayoutEntryBytes);
  const size_t got = std::fread(entries.data(), 1, entries.size(), file.get());
  file.reset();
  // Only entries that arrived whole are used.
  const int whole = std::min({count, kMaxLayouts, static_cast<int>(got / kLayoutEntryBytes)});
  // A count of 3 with 120 bytes read gives 120 / 50 = 2 entries, and the partial third is dropped.
  // Both lists grow together, so a name's position is also its layout's index.
  for (int e = 0; e < whole; ++e) {
    const uint8_t* entry = entries.data() + static_cast<size_t>(e) * kLayoutEntryBytes;
    NameEntry name{};
    std::memcpy(name.name, entry, kLayoutNameBytes);
    name.position = e;
    names_.push_back(name);
    BoardLayout layout;
    std::memcpy(layout.name, entry, kLayoutNameBytes);
    layout.columns = entry[kLayoutNameBytes];
    layout.rows = entry[kLayoutNameBytes + 1];
    std::memcpy(layout.mask, entry + kLayoutNameBytes + 2, kLayoutMaskBytes);
    layouts_.push_back(layout);
  }
  return 0;
}

}  // namespace tilematch
