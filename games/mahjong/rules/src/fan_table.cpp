/*
 * Turns three static tables (names, points and allowed pairs, all indexed by fan id 0 to 80) into
 * the lookups used for scoring. The constructor ties each check object to its id, and Bind then
 * fills the pair matrix, the check registry and the evaluation order. The tile helpers below add
 * no tile logic of their own except the chow and three-of-a-kind tests: they forward to the bound
 * rules, adding the bound table's joker context where it is needed. Until Bind has supplied those
 * objects, they return false or hand the tile back unchanged.
 */
#include "mahjong/fan_table.h"

#include <cstdlib>
#include <cstring>

namespace mahjong {

namespace {

// The position in this list is the fan id, so the order must agree with PointsOfId, the rows of
// kCompatibleRows and the order of the checks in fanChecks. Moving one name shifts the meaning of
// every id after it.
const char* const kFanNames[kFanCount] = {
    "四风会", "大三元", "绿一色", "九莲宝灯", "四杠", "七连对", "十三幺", "清幺九",
    "小四风会", "小三元", "字一色", "四暗刻", "一色双龙会", "一色四同顺", "一色四节高",
    "一色四步高", "三杠", "混幺九", "七对", "七星不靠", "全双刻", "清一色", "一色三同顺",
    "一色三节高", "全大", "全中", "全小", "青龙", "三色双龙会", "一色三步高", "全带五",
    "三色同刻", "三暗刻", "全不靠", "组合龙", "大于五", "小于五", "三风刻", "花龙", "推不倒",
    "三色三同顺", "三色三节高", "无番胡", "妙手回春", "海底捞月", "杠上开花", "抢杠胡",
    "双暗杠", "碰碰胡", "混一色", "三色三步高", "五门齐", "全求人", "双箭刻", "全带幺",
    "不求人", "双明杠", "胡绝张", "箭刻", "圈风刻", "门风刻", "门前清", "平胡", "四归一",
    "双同刻", "双暗刻", "暗杠", "断幺九", "一般高", "喜相逢", "连六", "老少副", "幺九刻",
    "明杠", "缺一门", "无字", "边张", "坎张", "单钓将", "自摸", "花牌",
};

// The points table: each id in order with its points.
struct FanPoints {
  int id;
  int points;
};

// Each bound is the last id of its points tier, which works only because ids are sorted from the
// highest points to the lowest. Id 13 fails the test for 12, passes the one for 14 and yields 48.
// There is no range check: any id above 67 yields 1, even one past the table.
constexpr int PointsOfId(int id) {
  return id <= 6 ? 88 : id <= 12 ? 64 : id <= 14 ? 48 : id <= 17 ? 32 : id <= 26 ? 24
       : id <= 32 ? 16 : id <= 37 ? 12 : id <= 47 ? 8  : id <= 53 ? 6  : id <= 57 ? 4
       : id <= 67 ? 2  : 1;
}

struct PointsTable {
  FanPoints rows[kFanCount];
  // Value-initialising rows is needed for a constexpr constructor before C++20, which must leave
  // no member uninitialised. The loop then makes each row's index equal to its id.
  constexpr PointsTable() : rows() {
    for (int id = 0; id < kFanCount; ++id) rows[id] = {id, PointsOfId(id)};
  }
};
constexpr PointsTable kPoints;

// For each fan a, the fans b > a that may be counted with it.
const char* const kCompatibleRows[kFanCount] = {
    /* 0 */ "4, 10, 11, 16, 17, 32, 43-45, 47, 49, 52, 54-57, 61, 65, 66, 73, 78-80",
    /* 1 */ "4, 10, 11, 16, 17, 32, 43-49, 52, 54-57, 59-61, 63, 65, 66, 73, 74, 76-80",
    /* 2 */ "4, 11, 13, 16, 18, 21-23, 32, 39, 43-49, 52, 55-58, 61, 65-68, 73, 75-80",
    /* 3 */ "27, 43, 44, 55, 57, 63, 80",
    /* 4 */ "7-11, 14, 17, 20, 21, 23-26, 31, 32, 35, 36, 39, 41, 43-47, 49, 51-61, 66, 67, 72-75, 79, 80",
    /* 5 */ "43, 44, 46, 55, 57, 67, 80",
    /* 6 */ "43, 44, 46, 55, 57, 80",
    /* 7 */ "11, 16, 31, 32, 43-45, 47, 52, 55-57, 61, 64-66, 73, 78-80",
    /* 8 */ "10, 11, 16, 17, 32, 43-49, 52, 54-60, 65, 66, 73, 76-80",
    /* 9 */ "10, 11, 16, 17, 32, 43-49, 52, 54-57, 59-61, 63-66, 68-71, 73, 74, 76-80",
    /* 10 */ "11, 16, 18, 32, 37, 43-45, 47, 52, 53, 55, 56, 58-61, 65, 66, 73, 79, 80",
    /* 11 */ "14, 16, 17, 20, 21, 23-26, 31, 35-37, 41, 43-45, 47, 49, 51-55, 58-60, 64, 66, 67, 72, 74, 75, 78-80",
    /* 12 */ "43, 44, 52, 55, 61, 76-80",
    /* 13 */ "21, 35, 36, 43, 44, 49, 52, 54, 55, 61, 62, 67, 74-80",
    /* 14 */ "16, 21, 32, 35, 36, 39, 43-45, 47, 49, 52, 55, 56, 61, 65-67, 72-75, 78-80",
    /* 15 */ "21, 43, 44, 46, 49, 52, 55, 57, 61-63, 67, 74-80",
    /* 16 */ "17, 20, 21, 23-26, 31, 32, 35-37, 39, 41, 43-49, 51-61, 64-67, 72-80",
    /* 17 */ "31, 32, 37, 43-45, 47, 49, 51-53, 55, 56, 58-61, 64-66, 73, 74, 78-80",
    /* 18 */ "21, 24-26, 35, 36, 39, 43, 44, 49, 51, 55, 67, 74, 75, 79, 80",
    /* 19 */ "43, 44, 46, 55, 80",
    /* 20 */ "25, 31, 32, 35, 36, 39, 43-45, 47, 52, 55, 56, 61, 64-66, 73, 74, 78-80",
    /* 21 */ "22, 23, 27, 29, 32, 35, 36, 39, 43-48, 52, 55-57, 61-63, 65-68, 70-73, 76-80",
    /* 22 */ "24-26, 30, 35, 36, 39, 43-46, 49, 52, 54, 55, 57-63, 66-80",
    /* 23 */ "24-26, 32, 35, 36, 39, 43-49, 52, 55, 57-61, 63-67, 72-80",
    /* 24 */ "31, 32, 39-41, 43-48, 52, 54-57, 61-69, 72-74, 76-80",
    /* 25 */ "30-32, 39-41, 43-48, 52, 55-57, 61-66, 68, 69, 73, 74, 77-80",
    /* 26 */ "31, 32, 39-41, 43-48, 52, 54-57, 61-66, 68, 69, 72-74, 76-80",
    /* 27 */ "43-46, 49, 52, 55, 57-63, 66, 68-80",
    /* 28 */ "43, 44, 46, 52, 55, 57, 61, 76-80",
    /* 29 */ "30, 39, 43-46, 49, 52, 55, 57-63, 66-80",
    /* 30 */ "40, 41, 43-47, 50, 52, 55-57, 61-64, 66, 68, 69, 73, 74, 77-80",
    /* 31 */ "32, 35, 36, 43-47, 49, 51, 52, 54-61, 63, 65-67, 72, 73, 75-80",
    /* 32 */ "35-37, 39, 41, 43-49, 51-55, 57-61, 63, 64, 66, 67, 72-80",
    /* 33 */ "34, 43, 44, 46, 55, 57, 80",
    /* 34 */ "43-46, 51, 55, 57-61, 63, 66, 72-80",
    /* 35 */ "39-41, 43-48, 52, 54-57, 61-69, 72-74, 76-80",
    /* 36 */ "39-41, 43-48, 52, 54-57, 61-69, 72-74, 76-80",
    /* 37 */ "43-49, 52, 54-61, 65, 66, 73, 74, 76-80",
    /* 38 */ "43-46, 51, 52, 55, 57-63, 66, 68-73, 75-80",
    /* 39 */ "43-49, 52, 54-58, 62-67, 72, 73, 75-80",
    /* 40 */ "43-46, 49, 51, 52, 54, 55, 57-63, 66, 68-73, 75-80",
    /* 41 */ "43-48, 51, 52, 55-61, 63-67, 72, 73, 75-80",
    /* 42 */ "",
    /* 43 */ "45, 47-51, 53-60, 62-78, 80",
    /* 44 */ "45, 47-54, 56-78, 80",
    /* 45 */ "47-61, 63-78, 80",
    /* 46 */ "47, 49-54, 56, 58-61, 63-78, 80",
    /* 47 */ "48, 49, 51, 53-61, 63, 64, 67-80",
    /* 48 */ "49, 51-56, 58-61, 64-67, 72-75, 78-80",
    /* 49 */ "52-63, 65-68, 70-73, 76-80",
    /* 50 */ "51, 52, 55, 57-63, 66, 68-73, 75-80",
    /* 51 */ "52-60, 62-73, 76-80",
    /* 52 */ "53, 54, 56-60, 62-64, 67-77, 80",
    /* 53 */ "54-57, 59-61, 63-74, 76-80",
    /* 54 */ "55-69, 71-80",
    /* 55 */ "57-60, 62-72, 74-78, 80",
    /* 56 */ "57-60, 64-72, 74-80",
    /* 57 */ "58-80",
    /* 58 */ "59-61, 63-66, 68-74, 76-80",
    /* 59 */ "60, 61, 63-66, 68-71, 73, 74, 76-80",
    /* 60 */ "61, 63-66, 68-71, 73, 74, 76-80",
    /* 61 */ "62-72, 74-78, 80",
    /* 62 */ "63, 67-71, 74, 76-80",
    /* 63 */ "64-80",
    /* 64 */ "65-80",
    /* 65 */ "66-80",
    /* 66 */ "67-80",
    /* 67 */ "68-70, 73, 74, 76-80",
    /* 68 */ "69-80",
    /* 69 */ "70-80",
    /* 70 */ "71-80",
    /* 71 */ "72-80",
    /* 72 */ "73-80",
    /* 73 */ "74-80",
    /* 74 */ "75-80",
    /* 75 */ "76-80",
    /* 76 */ "79, 80",
    /* 77 */ "79, 80",
    /* 78 */ "79, 80",
    /* 79 */ "80",
    /* 80 */ "",
};

// Calls `pair` for every id of a row such as "4, 10-12".
template <typename Pair>
void ForEachListedId(const char* row, Pair pair) {
  // For "4, 10-12" the callback receives 4, 10, 11 and 12. A row may hold only digits, commas,
  // spaces and dashes, because strtol does not advance over other text and the loop would never
  // reach the end of the string.
  const char* p = row;
  // An empty row, such as the one for id 42, ends here without any call.
  while (*p) {
    char* end = nullptr;
    const long first = std::strtol(p, &end, 10);
    long last = first;
    p = end;
    // Parsing resumes one character after the dash; starting on the dash itself would make strtol
    // read the upper bound as a negative number, and the range would be empty.
    if (*p == '-') last = std::strtol(p + 1, &end, 10), p = end;
    for (long id = first; id <= last; ++id) pair(static_cast<int>(id));
    while (*p == ',' || *p == ' ') ++p;
  }
}

}  // namespace

// The comma fold runs from left to right, so the first check in fanChecks gets id 0, the next id 1
// and so on. RegisterChecks later dereferences every slot up to kFanCount, so the list must fill
// them all.
FanTable::FanTable() {
  int id = 0;
  std::apply([&](auto&... check) { ((checkById[id++] = &check), ...); }, fanChecks);
}

FanTable::~FanTable() {
  evaluationOrder.clear();
  compatibility.clear();
  checkers.clear();
}

// Searching the rows rather than calling PointsOfId makes an unknown id worth 0: id 100 matches no
// row here, while the formula would give it 1.
int FanTable::GetFanPoints(int fanId) const {
  for (const FanPoints& row : kPoints.rows) {
    if (row.id == fanId) return row.points;
  }
  return 0;
}

// An id outside the table gives an empty string instead of reading past the array.
std::string FanTable::GetFanName(int fanId) const {
  if (fanId < 0 || fanId >= kFanCount) return std::string();
  return kFanNames[fanId];
}

// Keeps the three pointers without taking ownership, so the objects must stay alive as long as
// this table uses them. Compatibility, checks and order are rebuilt on each call, after the bound
// pointers are set.
void FanTable::Bind(MahjongTableRecord* table, MahjongRuleOptions* options, FanRules* rules) {
  boundTable = table;
  boundOptions = options;
  boundRules = rules;
  BuildCompatibility();
  RegisterChecks();
  BuildOrder();
  checkTable = table;
  checkOptions = options;
  checkRules = rules;
}

// A row names only higher ids, so each pair is stored both ways and a lookup need not sort its two
// ids. Row 3 lists 27, which sets [3][27] and [27][3]. Id 42 has an empty row and appears in no
// other, so it gains no partner here.
void FanTable::BuildCompatibility() {
  FanTableBase::BuildCompatibility();
  for (int a = 0; a < kFanCount; ++a) {
    ForEachListedId(kCompatibleRows[a], [&](int b) {
      compatibility[a][b] = true;
      compatibility[b][a] = true;
    });
  }
}

// Every check receives a pointer back to this object as both owner and table, so the checks are
// tied to this instance's address. The registry and checkById end up referring to the same check
// objects.
void FanTable::RegisterChecks() {
  FanTableBase::RegisterChecks();
  for (int id = 0; id < kFanCount; ++id) {
    checkById[id]->owner = this;
    checkById[id]->table = this;
    checkers[id] = checkById[id];
  }
}

// Ids are appended in ascending order after whatever the base step leaves. Because points fall as
// ids rise, the 88-point fans come first and the 1-point fans last.
void FanTable::BuildOrder() {
  FanTableBase::BuildOrder();
  for (const FanPoints& row : kPoints.rows) evaluationOrder.push_back(row.id);
}

// Returns null for an id outside the table, so callers with an unchecked id must test the result.
FanCheck* FanTable::GetFanCheck(int fanId) {
  return fanId >= 0 && fanId < kFanCount ? checkById[fanId] : nullptr;
}

// Both the rules and the table are required, since the joker context is read from the table at
// each call. While unbound, the tile comes back as it was given.
MahjongTile FanTable::MapJoker(MahjongTile tile) const {
  if (!boundRules || !boundTable) return tile;
  return boundRules->MapJoker(tile, boundTable->GetJokerContext());
}

bool FanTable::SortHand(MahjongTile* tiles, uint8_t count) const {
  if (!boundRules || !boundTable) return false;
  return boundRules->SortHand(tiles, count, boundTable->GetJokerContext());
}

// This and the four list helpers after it take no joker context, so they need only the rules and
// work even when the table pointer is null.
bool FanTable::Contains(const MahjongTile* list, uint8_t count, MahjongTile tile) const {
  return boundRules && boundRules->Contains(list, count, tile);
}

bool FanTable::ContainsAll(const MahjongTile* list, uint8_t count, const MahjongTile* wanted,
                           uint8_t wantedCount) const {
  return boundRules && boundRules->ContainsAll(list, count, wanted, wantedCount);
}

bool FanTable::ContainsAny(const MahjongTile* list, uint8_t count, const MahjongTile* tiles,
                           uint8_t tileCount) const {
  return boundRules && boundRules->ContainsAny(list, count, tiles, tileCount);
}

bool FanTable::RemoveTiles(MahjongTile* list, uint8_t* count, const MahjongTile* tiles,
                           uint8_t tileCount) const {
  return boundRules && boundRules->RemoveTiles(list, count, tiles, tileCount);
}

bool FanTable::AppendTiles(MahjongTile* list, uint8_t* count, int room, const MahjongTile* tiles,
                           uint8_t tileCount) const {
  return boundRules && boundRules->AppendTiles(list, count, room, tiles, tileCount);
}

// Counts must have room for kTileCells bytes. It is zeroed when nothing is bound, so a caller that
// overlooks the false result still reads an empty hand rather than stale memory.
bool FanTable::CountTiles(const MahjongTile* tiles, uint8_t count, uint8_t ignoreJokers,
                          uint8_t ignoreProxies, uint8_t* counts, uint8_t* jokerCount) const {
  if (!boundRules || !boundTable) {
    std::memset(counts, 0, kTileCells);
    *jokerCount = 0;
    return false;
  }
  // The context is a local copy, so setting its counts to 0 hides the jokers or proxies from this
  // one count and leaves the table record alone.
  JokerContext jokers = boundTable->GetJokerContext();
  if (ignoreJokers) jokers.jokerCount = 0;
  if (ignoreProxies) jokers.proxyCount = 0;
  return boundRules->CountTiles(tiles, count, jokers, counts, jokerCount);
}

bool FanTable::IsWinningHand(const MahjongTile* tiles, uint8_t count, uint8_t ignoreJokers,
                             uint8_t ignoreProxies) const {
  uint8_t counts[kTileCells];
  uint8_t jokers = 0;
  if (!CountTiles(tiles, count, ignoreJokers, ignoreProxies, counts, &jokers)) return false;
  // CountTiles returns true only with rules bound, which is why boundRules is used here without
  // another null test.
  return boundRules->IsWinningCounts(counts, jokers);
}

bool FanTable::HoldsChowAt(const MahjongTile* tiles, uint8_t count, MahjongTile tile) const {
  uint8_t counts[kTileCells];
  uint8_t jokers = 0;
  if (!CountTiles(tiles, count, 0, 0, counts, &jokers)) return false;
  // The low four bits are the tile's number. A run starting at 7 needs 8 and 9, whereas one
  // starting at 8 would need a 10, so 7 is the highest start. The joker total is not consulted, so
  // it cannot fill a gap in the run.
  const int number = tile & 0x0F;
  return boundRules->IsNumber(tile) && number >= 1 && number <= 7 && counts[tile] &&
         counts[tile + 1] && counts[tile + 2];
}

bool FanTable::HoldsThreeOf(const MahjongTile* tiles, uint8_t count, MahjongTile tile) const {
  uint8_t counts[kTileCells];
  uint8_t jokers = 0;
  if (!CountTiles(tiles, count, 0, 0, counts, &jokers)) return false;
  const int suit = boundRules->SuitOf(tile);
  // The suit range is tested before the tile is used as an index. Exactly three copies are
  // required, so a hand with all four gives false.
  return suit >= kSuitCharacters && suit <= kSuitDragons && counts[tile] == 3;
}

}  // namespace mahjong
