// The props catalogue ("props.zip" of the user folder): a 288-byte header
// whose u32 at offset 20 announces the XML length, then a zlib stream of the
// XML text. Two tables: props (under "propslist", keyed by "propsid") and
// prop sets (under "propses", keyed by "id").
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace TableRoomOne {

inline constexpr size_t kItemHeaderSize = 288;
inline constexpr size_t kItemLengthOffset = 20;
// Largest XML text accepted from a catalogue.
inline constexpr uint32_t kItemMaxTextLength = 16u * 1024 * 1024;

// The XML text of a props archive; false for any fault of the file (missing,
// shorter than the header, announcing 0 or more than 16 MB, a stream that does
// not give exactly the announced length).
bool UnpackItemArchive(const char* path, std::vector<char>* text);

class ItemLibrary {
 public:
  // Texts of one entry: an empty first text, then "id", "name", "propsid",
  // "pricetype", "price", "awardsr", "awarddou".
  using PropsEntry = std::array<std::string, 8>;
  // An empty first text, then "id", "name", "propsid", "pricetype", "price", "awardsr".
  using SetEntry = std::array<std::string, 7>;

  // 1 loaded, 0 failed (the tables are left empty). A header announcing
  // more than 16 MB, or a stream that does not give exactly the announced
  // length, fails.
  int Load(const char* path);
  void Clear();

  const std::map<uint32_t, PropsEntry>& props() const { return props_; }
  const std::map<uint32_t, SetEntry>& sets() const { return sets_; }
  const PropsEntry* FindProps(uint32_t props_id) const;

 private:
  std::map<uint32_t, PropsEntry> props_;
  std::map<uint32_t, SetEntry> sets_;
};

}  // namespace TableRoomOne
