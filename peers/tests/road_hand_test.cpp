// The road's scripted hand (road/mahjong_hand.json) against the rules
// library: the table the script leaves at its end of hand, scored by the
// fan checks, gives the fans, points and totals its HandResult reports.
#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hand_builder.h"
#include "mahjong/game_state.h"
#include "peers/script.h"

namespace peers {
namespace {

using Fans = std::vector<std::pair<int, int>>;

// The fixture loads the script once per test: steps_ holds its steps, kept_ the values they keep
// by name, and result_ the HandResult with those values filled in. DescribeTable then replays
// steps_ into a game state.
class RoadHandTest : public ::testing::Test {
 protected:
  // An ASSERT that fails here ends SetUp and the test body is not run, so the test can rely on a
  // steps_ array and a result_ object.
  void SetUp() override {
    const std::string path = std::string(PEERS_ROAD_DIR) + "/mahjong_hand.json";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json::Value script;
    std::string error;
    ASSERT_TRUE(ParseJsonText(text, &script, &error)) << error;
    steps_ = script["game"]["mahjong"];
    ASSERT_TRUE(steps_.isArray());
    // What the expects keep, by name, as the peer keeps it while playing.
    for (const Json::Value& step : steps_) {
      if (!step.isMember("expect") || !step.isMember("keep")) continue;
      for (const std::string& name : step["keep"].getMemberNames())
        kept_[name] = FieldAt(step["fields"], step["keep"][name].asString());
    }
    // This needs kept_ to be full, as Resolve looks the names up there. Should the script send
    // several HandResults, the last one counts.
    for (const Json::Value& step : steps_)
      if (step["send"].asString() == "HandResult") result_ = Resolve(step["fields"]);
    ASSERT_TRUE(result_.isObject()) << "the script sends no HandResult";
  }

  // "meld.0" style paths into the expected fields.
  static Json::Value FieldAt(const Json::Value& fields, const std::string& path) {
    // This is a copy because the non-const operator[] adds a null for a missing member, which must
    // not end up in the script. For "meld.0" the first round takes "meld" and moves start to 5,
    // the second takes "0" as an array index and finds no further dot.
    Json::Value at = fields;
    size_t start = 0;
    while (start <= path.size()) {
      const size_t dot = path.find('.', start);
      const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      at = !part.empty() && part.find_first_not_of("0123456789") == std::string::npos
               ? at[static_cast<Json::ArrayIndex>(std::stoul(part))]
               : at[part];
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return at;
  }

  // The kept values put in for their "$name".
  Json::Value Resolve(const Json::Value& v) const {
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test;
    // a '$' further inside a string leaves it as it is.
    if (v.isString() && v.asString().rfind('$', 0) == 0) {
      auto it = kept_.find(v.asString().substr(1));
      // An unknown name becomes null rather than an error, and null later reads as 0 or as an
      // empty string.
      return it == kept_.end() ? Json::Value() : it->second;
    }
    if (!v.isArray() && !v.isObject()) return v;
    // Starting from a copy keeps the size and the member names; the loops then replace each
    // element by its resolved form, to any depth.
    Json::Value out = v;
    if (v.isArray()) {
      for (Json::ArrayIndex i = 0; i < v.size(); ++i) out[i] = Resolve(v[i]);
    } else {
      for (const std::string& name : v.getMemberNames()) out[name] = Resolve(v[name]);
    }
    return out;
  }

  // Takes a meld in the script's JSON form. At most four tiles are copied, and a shorter list
  // leaves the remaining places as MeldEntry sets them up.
  static mahjong::MeldEntry Meld(const Json::Value& m) {
    mahjong::MeldEntry meld;
    meld.kind = static_cast<uint8_t>(m["kind"].asUInt());
    meld.tileCount = static_cast<uint8_t>(m["count"].asUInt());
    for (Json::ArrayIndex i = 0; i < 4 && i < m["tiles"].size(); ++i)
      meld.tiles[i] = static_cast<mahjong::MahjongTile>(m["tiles"][i].asUInt());
    meld.seat = static_cast<int16_t>(m["seat"].asInt());
    return meld;
  }

  // The table record at the script's HandResult, seen from server seat 0:
  // the winner's melds and concealed tiles, the winning tile, the jokers,
  // each seat's discards (a claimed tile leaves its discarder's) and the
  // number of tiles drawn from the wall.
  void DescribeTable(mahjong::MahjongGameState& state) const {
    mahjong::MahjongRuleOptions options;
    state.SetRuleOptions(options);
    mahjong::MahjongTableRecord& record = state.tableRecord;
    record.Reset();
    std::vector<mahjong::MahjongTile> discards[2];
    // The order of the steps matters: a claim is matched against the newest discard of its seat,
    // so the discards before it must already be in the list.
    for (const Json::Value& raw : steps_) {
      const Json::Value step = Resolve(raw);
      // A step without "send" gives an empty string here, matches none of the send branches and
      // falls through to the test for an expected ClaimMeld.
      const std::string send = step["send"].asString();
      const Json::Value& f = step["fields"];
      if (send == "JokerTiles") {
        std::vector<mahjong::MahjongTile> jokers;
        for (const Json::Value& t : f["jokerTiles"]) jokers.push_back(static_cast<mahjong::MahjongTile>(t.asUInt()));
        record.SetJokers(jokers.data(), static_cast<uint8_t>(jokers.size()));
      } else if (send == "TileDiscard") {
        discards[f["seat"].asUInt() & 1].push_back(static_cast<mahjong::MahjongTile>(f["tile"].asUInt()));
      } else if (send == "DrawTile") {
        ++record.drawCount;
      } else if (step["expect"].asString() == "ClaimMeld") {
        // The meld's seat picks the discard list to take from, and its tiles[3] is compared as the
        // claimed tile. If seat 1's list ends in 12 and tiles[3] is 12, that 12 goes; if the two
        // differ, the list stays whole.
        const mahjong::MeldEntry claim = Meld(f["meld"][0]);
        auto& from = discards[claim.seat & 1];
        if (!from.empty() && from.back() == claim.tiles[3]) from.pop_back();
      }
    }
    for (int16_t seat = 0; seat < 2; ++seat)
      record.SetDiscards(seat, discards[seat].data(), static_cast<uint8_t>(discards[seat].size()));
    const int16_t winner = static_cast<int16_t>(result_["winnerSeat"].asInt());
    std::vector<mahjong::MeldEntry> melds;
    for (Json::ArrayIndex i = 0; i < result_["meldCount"].asUInt(); ++i) melds.push_back(Meld(result_["melds"][i]));
    record.SetMelds(winner, melds.data(), static_cast<uint8_t>(melds.size()));
    std::vector<mahjong::MahjongTile> concealed;
    for (Json::ArrayIndex i = 0; i < result_["concealedCount"].asUInt(); ++i)
      concealed.push_back(static_cast<mahjong::MahjongTile>(result_["concealed"][i].asUInt()));
    record.SetHand(winner, concealed.data(), static_cast<uint8_t>(concealed.size()));
    const auto winning = static_cast<mahjong::MahjongTile>(result_["winningTiles"][0].asUInt());
    // Kind 1 is a win on the winner's own draw. Otherwise the tile came from the other seat, which
    // is 1 - winner because the seats are just 0 and 1.
    if (result_["kind"].asInt() == 1) {
      record.action = mahjong::kActionDraw;
      record.lastDrawnTile = winning;
      record.drawSeat = winner;
    } else {
      record.action = mahjong::kActionDiscard;
      record.discardTile = winning;
      record.discardSeat = static_cast<int16_t>(1 - winner);
    }
  }

  Json::Value steps_;
  // Filled by SetUp before the first call of Resolve.
  std::map<std::string, Json::Value> kept_;
  Json::Value result_;
};

// The table is described first, since the fan checks score what its record holds. The fans
// computed there, not the reported ones, are the base for the expected points and totals.
TEST_F(RoadHandTest, ResultGivesTheFansPointsAndTotalsOfItsHand) {
  mahjong::MahjongGameState state;
  DescribeTable(state);
  const int16_t winner = static_cast<int16_t>(result_["winnerSeat"].asInt());
  const Fans computed = mahjong::test::EvaluateFans(state.fanTable, winner);
  ASSERT_FALSE(computed.empty()) << "the script's hand scores no fan: is it complete?";

  Fans reported;
  for (Json::ArrayIndex i = 0; i < result_["fanCount"].asUInt(); ++i)
    reported.emplace_back(result_["fans"][i]["id"].asInt(), result_["fans"][i]["count"].asInt());
  // This compares lists of id and count pairs, so the order of the reported fans has to match as
  // well.
  EXPECT_EQ(reported, computed) << "computed: " << mahjong::test::FiredText(computed);

  // The winner's points are the fans' points, each counting fan times its
  // count; the loser pays them; the totals are the points times the base.
  int points = 0;
  // For example, a fan of 8 points counted once and one of 1 point counted twice give 8 + 2 = 10.
  // With a base of 100 the totals are then 1000 and -1000.
  for (const auto& [id, count] : computed) points += state.fanTable.GetFanPoints(id) * count;
  // The last BaseScore the script sends holds; without one the base is 0 and both totals must be
  // 0.
  int base = 0;
  for (const Json::Value& step : steps_)
    if (step["send"].asString() == "BaseScore") base = step["fields"]["score"].asInt();
  const int loser = 1 - winner;
  EXPECT_EQ(result_["points"][winner].asInt(), points);
  EXPECT_EQ(result_["points"][loser].asInt(), -points);
  // Widening before the multiplication keeps a large product from overflowing int.
  EXPECT_EQ(result_["totals"][winner].asInt64(), int64_t{points} * base);
  EXPECT_EQ(result_["totals"][loser].asInt64(), -int64_t{points} * base);
}

}  // namespace
}  // namespace peers
