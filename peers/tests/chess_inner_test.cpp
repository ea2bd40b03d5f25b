// The chess generation's framework messages 17 and 18 in the script form:
// a u8 of flags; a u8 place and the address as a byte-stream text.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "peers/game_inner.h"

namespace peers {
namespace {

Bytes Parsed(const std::string& spec) {
  Json::Value json;
  EXPECT_TRUE(Json::Reader().parse(spec, json)) << spec;
  Bytes body;
  std::string error;
  EXPECT_TRUE(ParseInnerMessage(json, &body, &error)) << error;
  return body;
}

TEST(ChessInner, SeatButtonsAndAdvertisementsByField) {
  EXPECT_EQ(Parsed(R"({"id": 17, "flags": 3})"), (Bytes{17, 0, 1, 0, 3}));
  EXPECT_EQ(Parsed(R"({"id": 18, "place": 1, "address": "http://a/"})"),
            (Bytes{18, 0, 11, 0, 1, 9, 'h', 't', 't', 'p', ':', '/', '/', 'a', '/'}));
  // An address of 255 bytes or more takes 0xFF and a u16 length.
  const Bytes long_address = AdvertPayload(0, std::string(300, 'x'));
  ASSERT_EQ(long_address.size(), 1u + 3u + 300u);
  EXPECT_EQ(long_address[1], 0xFF);
  EXPECT_EQ(long_address[2] | long_address[3] << 8, 300);
  const Bytes edge = AdvertPayload(0, std::string(254, 'x'));
  EXPECT_EQ(edge[1], 254);
  EXPECT_EQ(edge.size(), 2u + 254u);
  std::string error;
  Json::Value bad;
  Json::Reader().parse(R"({"id": 17, "flags": 256})", bad);
  Bytes body;
  EXPECT_FALSE(ParseInnerMessage(bad, &body, &error));
  EXPECT_EQ(error, "inner.flags is not a number in range");
}

}  // namespace
}  // namespace peers
