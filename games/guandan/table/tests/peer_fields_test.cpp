// The client's decoders and encoders against the game peer's own table of
// the guandan messages (peers/guandan_fields.h): the same ids and sizes, and
// bodies the peer builds by field read back field by field, both ways.
#include "guandan/table/game_messages.h"
#include "peers/guandan_fields.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

namespace guandan::messages {
namespace {

// Holds the client's message structs against the peer's table of named fields, so that the two
// descriptions of each body must agree. Server messages start as JSON text, are parsed, encoded by
// the peer into bytes and decoded by the client into a struct. Client messages take the opposite
// path, from EncodeBody through the peer's Decode to JSON values. Because every trip crosses from
// one description to the other, a field with a different offset or width comes back with a wrong
// value.
Json::Value Parse(const char* text) {
  Json::Value v;
  Json::CharReaderBuilder builder;
  std::string errors;
  // newCharReader hands over an object the caller must delete, hence the unique_ptr.
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  // The parser takes a begin and an end pointer. A failed parse is reported but does not stop the
  // test, as the function has to return a value.
  EXPECT_TRUE(reader->parse(text, text + std::strlen(text), &v, &errors)) << errors;
  return v;
}

// The struct's own kId chooses the peer's layout, so a test names just the type and the fields it
// cares about.
template <class Body>
Body FromPeer(const char* fields) {
  peers::Bytes bytes;
  std::string error;
  EXPECT_TRUE(peers::GuandanFieldTable().Encode(Body::kId, Parse(fields), &bytes, &error)) << error;
  // Zeroed first, so that after a failed decode the checks compare zeros and not indeterminate
  // memory.
  Body body{};
  EXPECT_TRUE(DecodeBody(bytes.data(), bytes.size(), &body)) << Body::kId;
  return body;
}

TEST(GuandanPeerFields, TheSameIdsAndSizes) {
  const peers::GameFieldTable& peer = peers::GuandanFieldTable();
  // Equal counts, together with each client id being found at the peer, also rule out a message
  // that the peer alone knows, as long as no id is listed twice.
  ASSERT_EQ(peer.layouts.size(), GameMessageTable().size());
  for (const GameMessageSpec& spec : GameMessageTable()) {
    const peers::GameMessageLayout* layout = peer.Find(spec.id);
    // Fatal, because the next lines read through the pointer.
    ASSERT_NE(layout, nullptr) << spec.id;
    EXPECT_EQ(layout->size, spec.size) << spec.name;
    EXPECT_STREQ(layout->name, spec.name);
  }
}

TEST(GuandanPeerFields, ServerBodiesReadFieldByField) {
  // A digit at the end of a field name is the first index of a two-dimensional array: "hands2"
  // fills hands[2]. A list may be shorter than its array, as with three cards here.
  const auto start = FromPeer<HandStart>(
      R"({"trickOwner": 1, "turnSeat": 2, "phase": 2, "levelCard": 33, "hands2": [5, 6, 7],
          "handCounts": [27, 26, 3, 1], "seatStates": [3, 3, 5, 8], "tributeRoles": [0, 1, 2, 3],
          "receivedCards": [55, 9, 55, 55], "lastScores": [-2, 2, 0, 1], "totalScores": [10, -10, 0, 5],
          "watcherSeesReceived": 1})");
  EXPECT_EQ(start.turnSeat, 2u);
  EXPECT_EQ(start.levelCard, 33);
  // The third card of the third hand: both the step between hands and the step between cards must
  // be right to find the 7.
  EXPECT_EQ(start.hands[2][2], 7);
  EXPECT_EQ(start.handCounts[3], 1u);
  EXPECT_EQ(start.seatStates[3], 8u);
  EXPECT_EQ(start.tributeRoles[3], 3u);
  EXPECT_EQ(start.receivedCards[1], 9);
  // A negative score shows that the field is read as signed on both sides.
  EXPECT_EQ(start.lastScores[0], -2);
  EXPECT_EQ(start.totalScores[3], 5);
  EXPECT_EQ(start.watcherSeesReceived, 1u);

  const auto update = FromPeer<PlayUpdate>(
      R"({"seat": 3, "playType": 2, "strength": 15, "trickOwner": 3, "turnSeat": 0, "outCards3": [20, 33],
          "outCounts": [0, 0, 0, 2], "hands0": [1], "handCounts": [1, 0, 0, 0], "topPlay": [20, 33],
          "topCount": 2, "seatStates": [3, 5, 3, 3]})");
  EXPECT_EQ(update.strength, 15u);
  EXPECT_EQ(update.outCards[3][1], 33);
  // The counts are separate fields, not derived from the lists: outCounts[3] is 2 because the
  // script says so, as it does for the two cards in outCards3.
  EXPECT_EQ(update.outCounts[3], 2u);
  EXPECT_EQ(update.hands[0][0], 1);
  EXPECT_EQ(update.topPlay[1], 33);
  EXPECT_EQ(update.topCount, 2u);
  EXPECT_EQ(update.seatStates[1], 5u);

  const auto snapshot = FromPeer<TableSnapshot>(
      R"({"ownHandLocked": 1, "phase": 1, "levelCard": 7, "autoPlayCount": 2, "secondsLeft": 9,
          "outCards1": [4], "hands3": [8, 9], "handCounts": [0, 0, 0, 2], "topCount": 1,
          "placings": [0, 5, 0, 8], "requiredValues": [-1, 14, -1, -1], "tributeCards": [0, 44, 0, 0],
          "levels": [3, 4, 3, 4], "levelPlayed": 4, "levelPassed": 1, "ownMuted": 1})");
  EXPECT_EQ(snapshot.ownHandLocked, 1u);
  EXPECT_EQ(snapshot.secondsLeft, 9u);
  EXPECT_EQ(snapshot.outCards[1][0], 4);
  EXPECT_EQ(snapshot.hands[3][1], 9);
  EXPECT_EQ(snapshot.placings[3], 8u);
  // The value stands between entries of -1, so reading one place off would show at once.
  EXPECT_EQ(snapshot.requiredValues[1], 14);
  EXPECT_EQ(snapshot.tributeCards[1], 44);
  EXPECT_EQ(snapshot.levelPlayed, 4u);
  EXPECT_EQ(snapshot.ownMuted, 1);

  const auto tribute = FromPeer<TributeStart>(
      R"({"phase": 1, "levelCard": 2, "hands1": [53, 54], "handCounts": [0, 2, 0, 0], "tributeRoles": [1, 2, 0, 0],
          "requiredValues": [17, -1, -1, -1], "bigJokers": [0, 0, 2, 0], "totalScores": [1, 2, 3, 4]})");
  EXPECT_EQ(tribute.hands[1][1], 54);
  EXPECT_EQ(tribute.requiredValues[0], 17);
  EXPECT_EQ(tribute.bigJokers[2], 2u);
  EXPECT_EQ(tribute.totalScores[3], 4);

  // The peer's scripts are UTF-8; the body carries the text in GBK.
  const auto end = FromPeer<HandEnd>(reinterpret_cast<const char*>(
      u8R"({"phase": 3, "endReason": 1, "escapedSeat": -1, "handScores": [3, -3, 3, -3], "nickname2": "丙",
          "hands1": [10], "handCounts": [0, 1, 0, 0], "levels": [5, 2, 5, 2], "levelPlayed": 5, "levelPassed": 1,
          "endPanelValues": [1, 2, 3, 4], "members": [0, 1, 0, 0]})"));
  // Minus one must survive the trip, since 0 would be a real seat.
  EXPECT_EQ(end.escapedSeat, -1);
  EXPECT_EQ(end.handScores[1], -3);
  // The character is three bytes in the UTF-8 script and two in GBK, so equality with the plain
  // literal shows that the text was converted on the way.
  EXPECT_STREQ(end.nicknames[2], "丙");
  EXPECT_EQ(end.hands[1][0], 10);
  EXPECT_EQ(end.levels[0], 5u);
  EXPECT_EQ(end.endPanelValues[3], 4);
  EXPECT_EQ(end.members[1], 1);

  const auto options = FromPeer<TableOptions>(
      R"({"baseScore": 10, "tributeTime": 15, "turnTime": 20, "configTime": 30, "silverTable": 1, "anonymous": 1,
          "memberShareSilver": 50})");
  EXPECT_EQ(options.baseScore, 10u);
  EXPECT_EQ(options.tributeTime, 15u);
  EXPECT_EQ(options.configTime, 30u);
  EXPECT_EQ(options.silverTable, 1u);
  EXPECT_EQ(options.anonymous, 1u);
  EXPECT_EQ(options.memberShareSilver, 50u);

  const auto look = FromPeer<LookCards>(R"({"seat": 1, "count": 2, "hasSecond": 1, "secondSeat": 3,
                                            "secondHand": [0, 7], "secondCount": 2})");
  // The second hand has its own seat, cards and count after the first one's; the 7 is its second
  // card.
  EXPECT_EQ(look.secondSeat, 3u);
  EXPECT_EQ(look.secondHand[1], 7);
  const auto countdown = FromPeer<StartCountdown>(R"({"seconds": 15, "seat": 2})");
  EXPECT_EQ(countdown.seconds, 15u);
  EXPECT_EQ(countdown.seat, 2u);
  const auto proposal = FromPeer<LevelConfigProposal>(R"({"timeChoice": 2, "turnTimes": [10, 20, 30], "level": 9,
                                                          "mode": 2})");
  EXPECT_EQ(proposal.turnTimes[2], 30);
  EXPECT_EQ(proposal.level, 9);
  EXPECT_EQ(proposal.mode, 2u);
}

// The opposite direction: what the client encodes must be readable by the peer under its own field
// names.
TEST(GuandanPeerFields, TheClientsBodiesReadByThePeer) {
  PlayCards play{};
  play.seat = 1;
  // Index 1 is used, not 0, so that the width of an element matters, and 30 against 31 below tells
  // the two card arrays apart.
  play.selected[1] = 30;
  play.recognised[1] = 31;
  play.count = 2;
  play.playType = 2;
  play.strength = 6;
  play.automatic = 1;
  const std::vector<uint8_t> bytes = EncodeBody(play);
  Json::Value fields;
  std::string error;
  ASSERT_TRUE(peers::GuandanFieldTable().Decode(kPlayCards, bytes.data(), bytes.size(), &fields, &error)) << error;
  // A name the peer did not write would read as null, which converts to 0, so the nonzero values
  // here also prove that the fields are present.
  EXPECT_EQ(fields["seat"].asUInt(), 1u);
  EXPECT_EQ(fields["selected"][1].asUInt(), 30u);
  EXPECT_EQ(fields["recognised"][1].asUInt(), 31u);
  EXPECT_EQ(fields["count"].asUInt(), 2u);
  EXPECT_EQ(fields["strength"].asUInt(), 6u);
  EXPECT_EQ(fields["automatic"].asUInt(), 1u);
  // A ready-made answer: agreeing sets the flag and leaves the base choice at 0.
  const std::vector<uint8_t> agree = EncodeBody(LevelConfigAnswer::Agree());
  ASSERT_TRUE(peers::GuandanFieldTable().Decode(kLevelConfigAnswer, agree.data(), agree.size(), &fields, &error));
  EXPECT_EQ(fields["agrees"].asUInt(), 1u);
  EXPECT_EQ(fields["baseChoice"].asUInt(), 0u);
}

}  // namespace
}  // namespace guandan::messages
