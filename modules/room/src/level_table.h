// The level table of a room: the avatar levels and the name levels, each a
// list of ranges read from a levels file.
#pragma once

#include <cstdint>
#include <vector>

class TiXmlElement;

namespace TableRoomOne {

struct LevelRecord {
  int32_t level;  // position in its list, from 0
  int64_t lower;
  int64_t upper;
  char name[260];
};

// "-" and "+" are the open bounds; any other text is its decimal value.
int64_t ParseLevelBound(const char* text);

class LevelTable {
 public:
  enum List { kAvatar = 0, kName = 1 };

  // Empties both lists and reads the file; a file that does not parse, or a
  // root without "levelavatar", leaves both empty.
  void Load(const char* path);
  // The level of the first record whose range holds the value; 0 when none.
  int32_t Find(List list, int64_t value) const;
  const std::vector<LevelRecord>& records(List list) const { return list == kAvatar ? avatar_ : name_; }
  void Clear();
  // Levels follow the player's wealth (else the score).
  bool follows_wealth() const { return follows_wealth_; }
  void set_follows_wealth(bool on) { follows_wealth_ = on; }

 private:
  static void ReadList(const TiXmlElement* parent, std::vector<LevelRecord>& out);
  std::vector<LevelRecord> avatar_;
  std::vector<LevelRecord> name_;
  bool follows_wealth_ = false;
};

}  // namespace TableRoomOne
