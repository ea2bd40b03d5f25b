// The player list's columns: the 18 column identifiers with their row texts
// and sort rules, the built-in column definition document and what it gives.
// Element-free, so the list, the tips and the benchmark share
// it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace TableRoomOne {

struct PlayerRecord;

// The column identifiers, numbered in this order.
enum PlayerColumnId : int {
  SI_MEMBER = 0,
  SI_STATE,
  SI_SEX,
  SI_NICKNAME,
  SI_NUMBERID,
  SI_CHARM,
  SI_EXP,
  SI_MONEY,
  SI_SCORE,
  SI_WINCOUNT,
  SI_LOSTCOUNT,
  SI_DRAWCOUNT,
  SI_GAMECOUNT,
  SI_WINRATE,
  SI_ESCAPERATE,
  SI_TABLEID,
  SI_SEATID,
  SI_NETSPEED,
};
inline constexpr int kPlayerColumnIds = 18;

// "SI_MEMBER" ... "SI_NETSPEED"; null outside 0..17.
const char* PlayerColumnKey(int id);

// The built-in column definition document (GBK, encoding "gb2312").
extern const char kPlayerColumnDocument[];

struct ColumnDefinition {
  std::string caption;
  int width = 0;
  std::string flag;
};

class ColumnDefinitions {
 public:
  // Parses a column document: one definition per `column` element in
  // order, the flag map and the index of every identifier (-1 where the
  // document has none). A document that does not parse gives no columns.
  bool Load(const char* document);
  const std::vector<ColumnDefinition>& columns() const { return columns_; }
  // -1 for an identifier outside 0..17 or without a column.
  int ColumnIndexOf(int id) const;
  // The identifier of a column index, -1 when none has it.
  int IdOfColumn(int column) const;

 private:
  std::vector<ColumnDefinition> columns_;
  std::map<std::string, int> by_flag_;
  int index_[kPlayerColumnIds] = {};
};

// 0 for female (the byte 0 or the character '0'), else 1.
int SexValue(const PlayerRecord& record);
uint32_t GameCount(const PlayerRecord& record);
// count / games x 100 in floating point, truncated; 0 games count as 1.
int RatePercent(uint32_t count, uint32_t games);
// WinRate is room_helpers.h's.
int EscapeRate(const PlayerRecord& record);
// The row text of an identifier (3 to 17); "" for the icon columns.
std::string PlayerColumnText(int id, const PlayerRecord& record);
// The ascending sort rule of an identifier: 1, -1 or 0 (0 for the columns
// that do not sort and for any other identifier).
int ComparePlayers(int id, const PlayerRecord& a, const PlayerRecord& b);
// Multibyte string comparison: character by character, a double-byte
// character as one value (lead byte high); -1, 0 or 1.
int CompareMbcs(const char* a, const char* b);
// The record's nickname (its field holds at most 20 bytes and a zero).
std::string Nickname(const PlayerRecord& record);

}  // namespace TableRoomOne
