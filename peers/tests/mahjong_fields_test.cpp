/*
 * Checks the table of mahjong message layouts and the two conversions that rest on it, from named
 * JSON fields to a body of fixed size and back. The first test walks the table itself, because an
 * overlap or a field past the end would spoil both conversions in the same way and a round trip
 * could miss it. The second compares chosen bytes with values worked out by hand and then encodes
 * what was decoded. The last feeds both directions input they must refuse and looks for the reason
 * in the error text.
 */
#include "peers/mahjong_fields.h"
#include "peers/script.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace peers {
namespace {

Json::Value Parse(const std::string& text) {
  Json::Value v;
  std::string error;
  // ASSERT_TRUE cannot be used in a function that returns a value, so a bad text is reported here
  // and the caller goes on with whatever value was left.
  EXPECT_TRUE(ParseJsonText(text, &v, &error)) << error;
  return v;
}

TEST(MahjongFields, FieldsLieInsideTheirBodyWithoutOverlapping) {
  uint16_t last_id = 0;
  for (const MahjongMessageLayout& layout : MahjongMessageLayouts()) {
    SCOPED_TRACE(layout.name);
    // Ids must rise strictly through the table, which also rules out duplicates and an id of 0.
    EXPECT_GT(layout.id, last_id);
    last_id = layout.id;
    // A negative size gives no byte range to check, so such a layout must not list fields.
    if (layout.size < 0) {
      EXPECT_TRUE(layout.fields.empty());
      continue;
    }
    // One entry for each byte of the body, -1 while free and then the index of the field that took
    // it. Bytes that stay free are allowed.
    std::vector<int> owner(static_cast<size_t>(layout.size), -1);
    for (size_t i = 0; i < layout.fields.size(); ++i) {
      const MahjongField& f = layout.fields[i];
      size_t end = f.offset + MahjongFieldBytes(f);
      // This has to stop the test, since the loop below would write past the end of the vector.
      ASSERT_LE(end, owner.size()) << f.name;
      for (size_t b = f.offset; b < end; ++b) {
        EXPECT_EQ(owner[b], -1) << f.name << " overlaps at byte " << b;
        owner[b] = static_cast<int>(i);
      }
    }
  }
  EXPECT_EQ(FindMahjongLayout("SeatHand")->id, 1048);
  EXPECT_EQ(FindMahjongLayout(1030), nullptr);
}

TEST(MahjongFields, NamedFieldsBecomeBytesAndBack) {
  struct Case {
    uint16_t id;
    const char* fields;
    std::vector<std::pair<size_t, uint8_t>> bytes;  // offset, value
  };
  // Numbers lie low byte first: startValue3 of 258 is 0x0102, so byte 23 holds 2 and byte 24 holds
  // 1. A seat of -1 fills its whole width with 0xFF, two bytes in a meld of 1048 and four in 1065.
  const Case cases[] = {
      {1035, R"({"dealerSeat": 1, "entrySeats": [0, 1], "startValue3": 258})", {{21, 1}, {46, 1}, {23, 2}, {24, 1}}},
      {1048, R"({"seat": 1, "meldCount": 1, "melds": [{"kind": 2, "count": 3, "tiles": [21, 21, 21], "seat": -1}],
                 "concealedCount": 1, "concealed": [17], "hasDrawn": 1, "drawn": 51})",
       {{1, 1}, {3, 1}, {4, 2}, {5, 3}, {8, 21}, {10, 0xFF}, {11, 0xFF}, {44, 1}, {45, 17}, {67, 1}, {68, 51}}},
      {1054, R"({"hasAddresses": 1, "shop": "http://s"})", {{0, 1}, {514, 'h'}, {521, 's'}, {522, 0}}},
      {1029, R"({"kind": 1, "fanCount": 1, "fans": [{"id": 300, "count": 2}], "totals": [-1, 5]})",
       {{2, 1}, {3, 1}, {7, 0x2C}, {8, 1}, {11, 2}, {737, 0xFF}, {744, 0xFF}, {745, 5}}},
      {1065, R"({"count": 13, "seat": -1})", {{22, 13}, {48, 0xFF}, {51, 0xFF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Bytes body;
    std::string error;
    ASSERT_TRUE(EncodeMahjongFields(c.id, Parse(c.fields), &body, &error)) << error;
    // The body has its full size however few fields the script names.
    ASSERT_EQ(body.size(), static_cast<size_t>(FindMahjongLayout(c.id)->size));
    for (auto [offset, value] : c.bytes) EXPECT_EQ(body[offset], value) << "byte " << offset;
    Json::Value back;
    ASSERT_TRUE(DecodeMahjongFields(c.id, body.data(), body.size(), &back, &error)) << error;
    Bytes again;
    ASSERT_TRUE(EncodeMahjongFields(c.id, back, &again, &error)) << error;
    // Bytes are compared and not JSON, because the decoded object may spell out fields that the
    // case left unset.
    EXPECT_EQ(again, body);
  }
}

TEST(MahjongFields, BadScriptsAndBodiesAreRefusedWithAReason) {
  struct Case {
    uint16_t id;
    std::string fields;
    const char* reason;
  };
  const Case cases[] = {
      {1030, "{}", "unknown mahjong message"},
      {1048, R"({"sit": 1})", "no field sit"},
      {1047, R"({"tiles": [)" "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1" "]}",
       "at most 52"},
      {1054, std::string(R"({"pay": ")") + std::string(256, 'x') + "\"}", "too long"},
      {1040, R"({"phase": "nine"})", "a number"},
      {1028, R"({"x": 1})", "no fields"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Bytes body;
    std::string error;
    EXPECT_FALSE(EncodeMahjongFields(c.id, Parse(c.fields), &body, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  Json::Value fields;
  std::string error;
  // One byte less than the 69 of this layout; a body must match its size exactly.
  Bytes short_body(68);
  EXPECT_FALSE(DecodeMahjongFields(1048, short_body.data(), short_body.size(), &fields, &error));
  EXPECT_NE(error.find("68 bytes, not 69"), std::string::npos) << error;
  // A message without fields decodes from no bytes at all, and the null pointer is fine with a
  // length of 0.
  EXPECT_TRUE(DecodeMahjongFields(1028, nullptr, 0, &fields, &error));
}

}  // namespace
}  // namespace peers
