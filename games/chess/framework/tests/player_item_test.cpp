// The player record's byte layout as message 4 fills it and the user list's
// cells built from it.
#include "chess/framework/player_item.h"

#include <gtest/gtest.h>

#include <cstring>

#include "chess/framework/framework_messages.h"
#include "chess/framework/player_levels.h"
#include "chess/framework/user_list_cells.h"
#include "xml_document.h"

namespace chess::framework {
namespace {

// Builds the message both text tests start from. Its values sit at sign and width limits or differ
// from their neighbours, so a field read from the wrong offset, cut to 32 bits or given the wrong
// sign gives another result.
PlayerDataMessage SampleMessage() {
  PlayerDataMessage m;
  m.bid = 0x01020304;
  // As a signed 32-bit number this is -2, which is the text expected for kind 1.
  m.nid = 0xFFFFFFFE;
  std::strcpy(m.nickname, "Tom");
  std::strcpy(m.numberId, "12345");
  m.sexCode = '1';
  m.vipLevel = 5;
  m.value64 = 0xFFFFFFFFFFFFFFFFull;
  for (uint32_t i = 0; i < 5; ++i) m.values1[i] = 10 + i;  // 149 .. 165
  m.value16 = 0xFFFF;                                       // 169: -1
  m.value32 = 77;                                           // 171
  m.values64[0] = 1;                                        // 175
  m.values64[1] = 150;                                      // 183 wealth
  // 4294967301. Cut to 32 bits it would be 5 and fall under the level bound of 100 instead of the
  // open one.
  m.values64[2] = (1ull << 32) + 5;                         // 191 score
  m.values64[3] = 3;                                        // 199
  m.values2[0] = static_cast<uint32_t>(-20);                // 207 experience
  // 1, 2 and 4 make CounterSum() 7; a counter left out, or the 9 behind them added, changes the
  // sum.
  m.values2[1] = 1;
  m.values2[2] = 2;
  m.values2[3] = 4;
  m.values2[4] = 9;                                         // 223
  m.state = 5;
  m.seat = 2;
  return m;
}

TEST(PlayerItem, MessageFillsTheDataPartByOffset) {
  PlayerItem r;
  r.SetData(SampleMessage());
  const uint8_t* d = r.Data();
  EXPECT_EQ(d[0], 0x04);  // little-endian bid first
  EXPECT_EQ(d[3], 0x01);
  // bid forms the upper 32 bits of the id and nid the lower 32.
  EXPECT_EQ(r.Id(), 0x01020304FFFFFFFEull);
  EXPECT_EQ(r.Nickname(), "Tom");
  EXPECT_EQ(r.NumberText(), "12345");
  EXPECT_EQ(r.SexCode(), '1');
  EXPECT_EQ(r.DiamondLevel(), 5u);
  EXPECT_EQ(r.U32(kOffValue165), 14u);
  EXPECT_EQ(r.I16(kOffValue169), -1);
  EXPECT_EQ(r.Wealth(), 150u);
  EXPECT_EQ(r.Score(), (1ull << 32) + 5);
  EXPECT_EQ(r.Experience(), -20);
  EXPECT_EQ(r.CounterSum(), 7u);
  EXPECT_EQ(r.U32(kOffValue223), 9u);
  EXPECT_EQ(r.State(), 5);
  EXPECT_EQ(r.Seat(), 2);
  // The message fills only the first kPlayerMessageDataSize bytes; the rest of the data part must
  // read as zero. ASSERT ends the test at the first stray byte.
  for (size_t i = kPlayerMessageDataSize; i < kPlayerDataSize; ++i) ASSERT_EQ(d[i], 0) << i;

  // A whole data part is copied as it stands; a full text field stops at its end.
  uint8_t raw[kPlayerDataSize];
  // No byte is zero now, so the nickname has no terminator and only the field's width of 64 can
  // end the read.
  std::memset(raw, 'x', sizeof raw);
  // Cleared by itself so that the two flags differ: Robot() sees 'x' and is true, Anonymous() sees
  // 0.
  raw[kOffAnonymous] = 0;
  r.SetData(raw);
  EXPECT_EQ(r.Nickname(), std::string(64, 'x'));
  EXPECT_TRUE(r.Robot());
  EXPECT_FALSE(r.Anonymous());
}

TEST(UserListCells, TextsByKind) {
  // A max of "+" has no upper bound. The experience bound is negative, so -20 finds E1 only if the
  // comparison is signed.
  XmlPtr xml = ParseXml(
      "<levels><levelname><level max=\"100\" name=\"L1\"/><level max=\"+\" name=\"Ltop\"/></levelname>"
      "<levelrich><level max=\"200\" name=\"R1\"/></levelrich>"
      "<levelexp><level max=\"-5\" name=\"E1\"/></levelexp></levels>");
  PlayerLevels levels;
  levels.Load(xml.get());

  PlayerItem r;
  r.SetData(SampleMessage());
  // Kind 8 and the unknown 255 give an empty text rather than a failure. Kinds 32 to 34 go through
  // the level tables: wealth 150 is within 200 and gives R1.
  struct Case {
    uint8_t kind;
    const char* text;
  } cases[] = {
      {0, "16909060"}, {1, "-2"}, {2, "Tom"}, {5, "-1"}, {6, "10"}, {7, "11"}, {8, ""}, {10, "14"},
      {11, "-1"}, {12, "77"}, {14, "150"}, {15, "4294967301"}, {17, "-20"}, {18, "1"}, {21, "9"},
      {22, "5"}, {23, "2"}, {24, "0"}, {26, ""}, {30, ""}, {31, "认证"}, {32, "R1"}, {33, "Ltop"},
      {34, "E1"}, {35, "7"}, {39, ""}, {255, ""},
  };
  for (const Case& c : cases) {
    UserListCell cell = BuildUserListCell(c.kind, r, levels, false);
    EXPECT_EQ(cell.key, std::to_string(c.kind));
    EXPECT_EQ(cell.text, c.text) << "kind " << int(c.kind);
    EXPECT_EQ(cell.iconGroup, "") << "kind " << int(c.kind);
  }

  uint8_t raw[kPlayerDataSize] = {};
  raw[kOffValue235] = 0xAB;
  // The highest byte of a little-endian word: with 0xAB in the lowest, kind 25 shows C00000AB,
  // eight upper-case hex digits.
  raw[kOffValue235 + 3] = 0xC0;
  // Copied without a terminator; the zeroed array behind it ends the text.
  std::memcpy(raw + kOffText239, "note", 4);
  raw[kOffRobot] = 1;
  raw[kOffAnonymous] = 1;
  r.SetData(raw);
  EXPECT_EQ(BuildUserListCell(25, r, levels, false).text, "C00000AB");
  EXPECT_EQ(BuildUserListCell(26, r, levels, false).text, "note");
  EXPECT_EQ(BuildUserListCell(30, r, levels, false).text, "机器人");
  EXPECT_EQ(BuildUserListCell(31, r, levels, false).text, "匿名");
  EXPECT_EQ(BuildUserListCell(33, r, levels, false).text, "L1");  // score 0
}

TEST(UserListCells, Icons) {
  PlayerLevels levels;
  struct SexVip {
    uint32_t diamond;
    bool answersOne;
    // The last argument of BuildUserListCell changes the choice: diamond level 5 gives icon 5
    // without it and 2 with it. Kinds 3 and 4 must agree.
    int icon;
  } sexVip[] = {{5, false, 5}, {2, false, 5}, {1, false, 4}, {0, true, 0}, {5, true, 2}};
  for (const SexVip& c : sexVip) {
    PlayerDataMessage m;
    m.sexCode = '1';
    m.vipLevel = c.diamond;
    PlayerItem r;
    r.SetData(m);
    for (uint8_t kind : {3, 4}) {
      UserListCell cell = BuildUserListCell(kind, r, levels, c.answersOne);
      EXPECT_EQ(cell.iconGroup, "Icons.SexVip");
      EXPECT_EQ(cell.icon, c.icon) << c.diamond << " " << c.answersOne << " kind " << int(kind);
    }
  }

  struct State {
    uint8_t stateIcon;
    uint16_t state;
    // A stateIcon of 1, 3 or 4 wins over the state. With 0 or 6 the state decides: 5 gives icon 5,
    // while 2 gives 0.
    int icon;
  } states[] = {{0, 5, 5}, {1, 5, 1}, {4, 5, 4}, {5, 5, 5}, {6, 0, 0}, {0, 2, 0}, {3, 0, 3}};
  for (const State& c : states) {
    PlayerDataMessage m;
    m.state = c.state;
    PlayerItem r;
    r.SetData(m);
    r.SetExtra(0, 0, c.stateIcon);
    UserListCell cell = BuildUserListCell(36, r, levels, false);
    EXPECT_EQ(cell.iconGroup, "Icons.State");
    EXPECT_EQ(cell.icon, c.icon) << int(c.stateIcon) << " " << c.state;
  }

  // No data is set here: both relation cells take their icon straight from the record's public
  // fields.
  PlayerItem r;
  r.friendState = 3;
  r.followRelation = 2;
  UserListCell rel = BuildUserListCell(37, r, levels, false);
  UserListCell follow = BuildUserListCell(38, r, levels, false);
  EXPECT_EQ(rel.iconGroup, "Icons.Rel");
  EXPECT_EQ(rel.icon, 3);
  EXPECT_EQ(follow.iconGroup, "Icons.Follow");
  EXPECT_EQ(follow.icon, 2);
}

}  // namespace
}  // namespace chess::framework
