/*
 * Maps the player list's column identifiers to document columns, to row texts and to a sort order.
 * ColumnDefinitions::Load turns a column document into an ordered list and records, for each
 * identifier, the position of its column; ColumnIndexOf and IdOfColumn then translate both ways.
 * PlayerColumnText and ComparePlayers switch on the same identifiers and work on a PlayerRecord
 * alone, so they need no loaded document. Load has to run before the two translations, because the
 * index starts as zeros rather than -1.
 */
#include "player_columns.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <tinyxml.h>

#include "players_model.h"
#include "room_helpers.h"
#include "utility/XmlDepth.h"

namespace TableRoomOne {

namespace {

// Indexed by PlayerColumnId, so the order here must match the enum. A new identifier needs its
// entry at the same position, and a missing one would leave a null that Load cannot turn into a
// string.
constexpr const char* kKeys[kPlayerColumnIds] = {
    "SI_MEMBER",    "SI_STATE",     "SI_SEX",       "SI_NICKNAME", "SI_NUMBERID",  "SI_CHARM",
    "SI_EXP",       "SI_MONEY",     "SI_SCORE",     "SI_WINCOUNT", "SI_LOSTCOUNT", "SI_DRAWCOUNT",
    "SI_GAMECOUNT", "SI_WINRATE",   "SI_ESCAPERATE", "SI_TABLEID", "SI_SEATID",    "SI_NETSPEED",
};

// Compares instead of subtracting, so values far apart cannot overflow the result: Order(70, 60)
// is 1, Order(60, 70) is -1.
template <class T>
int Order(T a, T b) {
  return a > b ? 1 : a < b ? -1 : 0;
}

std::string Format(const char* format, long long value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// Column order is independent of identifier order: SI_TABLEID is identifier 15 but column 5 here.
// SI_GAMECOUNT, SI_ESCAPERATE and SI_SEATID have no column in this document, so ColumnIndexOf
// gives -1 for them after loading it.
const char kPlayerColumnDocument[] =
    "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n"
    "<columndef minwidth=\"20\">\n"
    "  <column caption=\"\" flag=\"SI_MEMBER\" width=\"16\"/>\n"
    "  <column caption=\"\" flag=\"SI_STATE\" width=\"16\"/>\n"
    "  <column caption=\"\" flag=\"SI_SEX\" width=\"16\"/>\n"
    "  <column caption=\"玩家昵称\" flag=\"SI_NICKNAME\" width=\"60\"/>\n"
    "  <column caption=\"数字帐号\" flag=\"SI_NUMBERID\" width=\"60\"/>\n"
    "  <column caption=\"桌号\" flag=\"SI_TABLEID\" width=\"35\"/>\n"
    "  <column caption=\"财富\" flag=\"SI_MONEY\" width=\"70\"/>\n"
    "  <column caption=\"积分\" flag=\"SI_SCORE\" width=\"70\"/>\n"
    "  <column caption=\"魅力\" flag=\"SI_CHARM\" width=\"60\"/>\n"
    "  <column caption=\"经验\" flag=\"SI_EXP\" width=\"60\"/>\n"
    "  <column caption=\"赢\" flag=\"SI_WINCOUNT\" width=\"40\"/>\n"
    "  <column caption=\"输\" flag=\"SI_LOSTCOUNT\" width=\"40\"/>\n"
    "  <column caption=\"和\" flag=\"SI_DRAWCOUNT\" width=\"40\"/>\n"
    "  <column caption=\"胜率\" flag=\"SI_WINRATE\" width=\"40\"/>\n"
    "  <column caption=\"网速\" flag=\"SI_NETSPEED\" width=\"40\"/>\n"
    "</columndef>\n";

const char* PlayerColumnKey(int id) { return id >= 0 && id < kPlayerColumnIds ? kKeys[id] : nullptr; }

bool ColumnDefinitions::Load(const char* document) {
  columns_.clear();
  by_flag_.clear();
  // Old results are dropped before parsing, so a failed load leaves each identifier without a
  // column instead of pointing into the previous list.
  for (int& index : index_) index = -1;
  TiXmlDocument xml;
  // The legacy encoding makes TinyXML keep the bytes as they are, so captions stay multibyte text.
  // A null document is parsed as an empty one, which has no root and gives false.
  utility::ParseXmlWithinDepth(&xml, document ? document : "", TIXML_ENCODING_LEGACY);
  const TiXmlElement* root = xml.Error() ? nullptr : xml.RootElement();
  if (!root) return false;
  for (const TiXmlElement* e = root->FirstChildElement("column"); e; e = e->NextSiblingElement("column")) {
    ColumnDefinition column;
    const char* caption = e->Attribute("caption");
    const char* flag = e->Attribute("flag");
    const char* width = e->Attribute("width");
    column.caption = caption ? caption : "";
    column.flag = flag ? flag : "";
    // A missing or non-numeric width becomes 0.
    column.width = width ? std::atoi(width) : 0;
    // The position is taken before the push, so it is the index the column is about to get.
    // emplace keeps the first entry: when a flag occurs twice, the second column stays in the list
    // but no identifier leads to it.
    by_flag_.emplace(column.flag, static_cast<int>(columns_.size()));
    columns_.push_back(std::move(column));
  }
  // Columns whose flag matches none of the keys also stay in the list; IdOfColumn gives -1 for
  // them.
  for (int id = 0; id < kPlayerColumnIds; ++id) {
    auto it = by_flag_.find(kKeys[id]);
    index_[id] = it == by_flag_.end() ? -1 : it->second;
  }
  return true;
}

int ColumnDefinitions::ColumnIndexOf(int id) const { return id >= 0 && id < kPlayerColumnIds ? index_[id] : -1; }

int ColumnDefinitions::IdOfColumn(int column) const {
  // Absent identifiers are stored as -1, so without this test a column of -1 would match the first
  // of them.
  if (column < 0) return -1;
  for (int id = 0; id < kPlayerColumnIds; ++id)
    if (index_[id] == column) return id;
  return -1;
}

int SexValue(const PlayerRecord& record) {
  const uint8_t sex = record.info.sex;
  return sex == 0 || sex == '0' ? 0 : 1;
}

// Escapes are not part of the sum, so EscapeRate divides by finished games and is not bound to
// 100.
uint32_t GameCount(const PlayerRecord& record) {
  return record.info.wins + record.info.losses + record.info.draws;
}

int RatePercent(uint32_t count, uint32_t games) {
  // Avoids dividing by zero: 0 of 0 gives 0. Otherwise 2 of 3 gives 66, as the fraction is cut
  // off.
  const double total = games == 0 ? 1.0 : static_cast<double>(games);
  return static_cast<int>(static_cast<double>(count) / total * 100.0);
}

int EscapeRate(const PlayerRecord& record) { return RatePercent(record.info.escapes, GameCount(record)); }

std::string Nickname(const PlayerRecord& record) {
  // The length is bounded by the field, so a nickname that fills it without a closing zero is not
  // read past its end.
  return std::string(record.info.nickname, strnlen(record.info.nickname, sizeof record.info.nickname));
}

std::string PlayerColumnText(int id, const PlayerRecord& r) {
  const auto& p = r.info;
  switch (id) {
    case SI_NICKNAME: return Nickname(r);
    case SI_NUMBERID: return Format("%d", static_cast<int32_t>(p.number_id));
    case SI_CHARM: return Format("%d", r.charm);
    case SI_EXP: return Format("%d", static_cast<int32_t>(p.experience));
    case SI_MONEY: return Format("%lld", static_cast<long long>(p.money));
    case SI_SCORE: return Format("%lld", static_cast<long long>(p.score));
    case SI_WINCOUNT: return Format("%d", static_cast<int32_t>(p.wins));
    case SI_LOSTCOUNT: return Format("%d", static_cast<int32_t>(p.losses));
    case SI_DRAWCOUNT: return Format("%d", static_cast<int32_t>(p.draws));
    case SI_GAMECOUNT: return Format("%d", static_cast<int32_t>(GameCount(r)));
    case SI_WINRATE: return Format("%d", WinRate(r));
    case SI_ESCAPERATE: return Format("%d", EscapeRate(r));
    // A table of 0xFFFF and a seat of 0xFF are shown as a dash instead of a number.
    case SI_TABLEID: return p.table == 0xFFFF ? "-" : Format("%d", p.table);
    case SI_SEATID: return p.seat == 0xFF ? "-" : Format("%d", p.seat);
    case SI_NETSPEED: return Format("%d", p.net_speed);
    default: return std::string();
  }
}

// Both strings are read one character at a time and the first difference decides. The letter A
// (0x41) sorts before the character 0xB0 0xA1, which counts as 0xB0A1. A lead byte without a valid
// trail byte counts by itself, so a string cut in the middle of a character still ends at its
// zero.
int CompareMbcs(const char* a, const char* b) {
  auto next = [](const unsigned char*& p) -> unsigned {
    const unsigned lead = *p;
    // The pointer is not moved past the terminator, so a finished string keeps giving 0.
    if (lead == 0) return 0;
    ++p;
    // A GBK lead byte with a trail byte after it makes one character.
    if (lead >= 0x81 && lead <= 0xFE && *p >= 0x40 && *p != 0x7F && *p != 0xFF) return lead << 8 | *p++;
    return lead;
  };
  const auto* pa = reinterpret_cast<const unsigned char*>(a ? a : "");
  const auto* pb = reinterpret_cast<const unsigned char*>(b ? b : "");
  for (;;) {
    const unsigned ca = next(pa), cb = next(pb);
    // A shorter string that is a prefix of the other sorts first, because its 0 is below any
    // character.
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

// Sorts by the stored values, not by the row texts, so 9 comes before 10.
int ComparePlayers(int id, const PlayerRecord& a, const PlayerRecord& b) {
  const auto& x = a.info;
  const auto& y = b.info;
  switch (id) {
    case SI_MEMBER: return Order(static_cast<int32_t>(x.member_type), static_cast<int32_t>(y.member_type));
    case SI_STATE: return Order(static_cast<int16_t>(x.state), static_cast<int16_t>(y.state));
    case SI_SEX: return Order(SexValue(a), SexValue(b));
    // The two temporary strings live until the comparison has returned, which keeps their c_str
    // pointers valid.
    case SI_NICKNAME: return CompareMbcs(Nickname(a).c_str(), Nickname(b).c_str());
    case SI_NUMBERID: return Order(x.number_id, y.number_id);
    case SI_CHARM: return Order(a.charm, b.charm);
    // The signed casts match the signed casts in PlayerColumnText, so rows sort the way their
    // numbers read.
    case SI_EXP: return Order(static_cast<int32_t>(x.experience), static_cast<int32_t>(y.experience));
    case SI_MONEY: return Order(x.money, y.money);
    case SI_SCORE: return Order(x.score, y.score);
    case SI_WINCOUNT: return Order(static_cast<int32_t>(x.wins), static_cast<int32_t>(y.wins));
    case SI_LOSTCOUNT: return Order(static_cast<int32_t>(x.losses), static_cast<int32_t>(y.losses));
    case SI_DRAWCOUNT: return Order(static_cast<int32_t>(x.draws), static_cast<int32_t>(y.draws));
    case SI_WINRATE: return Order(WinRate(a), WinRate(b));
    // Compared unsigned, so the tables shown as a dash (0xFFFF) come after the numbered ones.
    case SI_TABLEID: return Order(static_cast<uint16_t>(x.table), static_cast<uint16_t>(y.table));
    case SI_NETSPEED: return Order(static_cast<int16_t>(x.net_speed), static_cast<int16_t>(y.net_speed));
    default: return 0;  // SI_GAMECOUNT, SI_ESCAPERATE, SI_SEATID: all equal
  }
}

}  // namespace TableRoomOne
