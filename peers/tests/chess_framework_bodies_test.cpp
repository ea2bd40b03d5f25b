// The chess framework's messages of a script's "chess_framework" list: inner
// messages in 11200 bodies, answers as outer messages, and the refusals.
#include <gtest/gtest.h>

#include <json/json.h>

#include "peers/chess_framework_bodies.h"
#include "peers/script.h"

namespace peers::chess {
namespace {

// Turns the case's text into JSON and hands it to ParseFrameworkScript. Text that is not JSON
// returns false before the script parser runs, so error may come from either stage, and inner and
// outer are then left untouched.
bool Parse(const std::string& text, std::vector<Bytes>* inner, std::vector<std::pair<uint16_t, Bytes>>* outer,
           std::string* error) {
  Json::Value list;
  if (!ParseJsonText(text, &list, error)) return false;
  return ParseFrameworkScript(list, inner, outer, error);
}

// One list feeds two outputs: the small ids become complete inner bodies, while 11264 and 11266
// become id and body pairs. Each output keeps the script's order, so 11266 stays ahead of 11264.
TEST(ChessFrameworkScript, InnerAndOuterEntriesInOrder) {
  std::vector<Bytes> inner;
  std::vector<std::pair<uint16_t, Bytes>> outer;
  std::string error;
  ASSERT_TRUE(Parse(R"([{"id": 10}, {"id": 6, "bid": 3, "nid": 2002, "value": 1}, {"id": 0, "text": "PR=>5"},
                        {"id": 11266, "bid": 3, "nid": 2002, "relation": 1},
                        {"id": 11264, "result": 0, "bid": 3, "nid": 2002, "op": 1, "ptnumid": 502}])",
                    &inner, &outer, &error))
      << error;
  ASSERT_EQ(inner.size(), 3u);
  // Two bytes of id, two of payload length, low byte first, then the payload: the four zeros are
  // there although the script gives only the id.
  EXPECT_EQ(inner[0], (Bytes{10, 0, 4, 0, 0, 0, 0, 0}));
  EXPECT_EQ(inner[1], Inner(6, PlayerByte(3, 2002, 1)));
  // The five characters and their closing zero make the length 6.
  EXPECT_EQ(inner[2], (Bytes{0, 0, 6, 0, 'P', 'R', '=', '>', '5', 0}));
  ASSERT_EQ(outer.size(), 2u);
  EXPECT_EQ(outer[0].first, 11266);
  EXPECT_EQ(outer[0].second, FollowStateAnswer(3, 2002, 1, std::nullopt));  // no ptnumid: none on the wire
  EXPECT_EQ(outer[1].second, FriendOpAnswer(0, 3, 2002, "", 1, uint64_t{502}));
  // Naming ptnumid adds its eight bytes at the end, 22 in all.
  EXPECT_EQ(outer[1].second.size(), 1u + 8 + 1 + 4 + 8);
}

// The whole error text is compared, so rewording a message breaks this test. An entry without an
// id is reported as 65535.
TEST(ChessFrameworkScript, Refusals) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"id": 4})", "\"chess_framework\" is not a list"},
      {R"([{"id": 9}])", "no chess frame message 9"},
      {R"([{"id": 6, "seat": 1}])", "chess frame message 6 has no field seat"},
      {R"([{"id": 11263}])", "\"chess_framework\" holds an unknown id 11263"},
      {R"([{"bid": 3}])", "\"chess_framework\" holds an unknown id 65535"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<Bytes> inner;
    std::vector<std::pair<uint16_t, Bytes>> outer;
    std::string error;
    EXPECT_FALSE(Parse(c.text, &inner, &outer, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace peers::chess
