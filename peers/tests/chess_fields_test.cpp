// The chess table of the game peer: its layouts, its framework messages in
// the byte stream, the road's chess script checked against the rules
// library, and the echo of the client's moves.
#include "peers/chess_fields.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chess/board.h"
#include "chess/replay.h"
#include "game_seat_fixture.h"
#include "peers/frame_client.h"
#include "peers/game_inner.h"
#include "peers/game_role.h"
#include "peers/script.h"
#include "platform/kernel/codepage.h"
#include "protocol/packet_stream.h"
#include "protocol/v10/ids.h"

namespace peers {
namespace {

namespace Seat = Protocol::V10::Game::GameSeat;

constexpr uint16_t kMove = 0x40d;
constexpr uint16_t kManualRecord = 0x41b;

Json::Value Parse(const std::string& text) {
  Json::Value v;
  std::string error;
  EXPECT_TRUE(ParseJsonText(text, &v, &error)) << error;
  return v;
}

Json::Value RoadScript() {
  std::ifstream in(std::string(PEERS_ROAD_DIR) + "/chess_game.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

TEST(ChessFields, EveryLayoutHasItsSizeAndFieldsStayInside) {
  const GameFieldTable& table = ChessFieldTable();
  EXPECT_EQ(FindGameFieldTable("chess"), &table);
  EXPECT_EQ(table.first_game_id, 256);
  const struct {
    uint16_t id;
    int size;
  } sizes[] = {{0x402, 1},  {0x403, 4},  {0x406, 8},    {0x40a, 32}, {0x40b, 12}, {0x40c, 8},
               {0x40d, 32}, {0x40e, 40}, {0x410, 8},    {0x411, 8},  {0x413, 32}, {0x415, 1627},
               {0x416, -1}, {0x418, 4},  {0x419, 12},   {0x41b, 115}};
  EXPECT_EQ(table.layouts.size(), std::size(sizes));
  for (const auto& expected : sizes) {
    SCOPED_TRACE(expected.id);
    const GameMessageLayout* layout = table.Find(expected.id);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->size, expected.size);
    if (layout->size < 0) continue;
    std::vector<bool> taken(static_cast<size_t>(layout->size), false);
    for (const GameField& f : layout->fields) {
      const size_t end = f.offset + GameFieldBytes(f);
      ASSERT_LE(end, taken.size()) << f.name;
      for (size_t b = f.offset; b < end; ++b) {
        EXPECT_FALSE(taken[b]) << f.name << " overlaps at " << b;
        taken[b] = true;
      }
    }
  }
}

// Message 4 in the order of the chess framework's reader: ids, two texts
// with their length bytes, then the numbers without gaps; the script's
// refusals.
TEST(ChessFields, FrameworkMessagesAreWrittenInTheByteStream) {
  Bytes body;
  std::string error;
  ASSERT_TRUE(EncodeChessFrame(Parse(R"({"id": 4, "bid": 1, "nid": 21, "nickname": "东风", "number_id": "21",
      "score": 1350, "experience": 4, "state": 3, "seat": 1})"), &body, &error)) << error;
  const std::optional<InnerMessage> inner = ReadInnerBody(body);
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->id, 4);
  const std::string nickname = platform::Utf8ToGbk("东风");
  // 231 bytes of fields less the unused rest of the two 64-byte texts.
  EXPECT_EQ(inner->payload.size(), 231u - 128u + 2u + nickname.size() + 2u);
  PacketStream in = PacketStream::Reader(inner->payload.data(), inner->payload.size());
  EXPECT_EQ(in.ReadU32(), 1u);
  EXPECT_EQ(in.ReadU32(), 21u);
  char text[64] = {};
  in.ReadString(text, sizeof text);
  EXPECT_EQ(std::string(text), nickname);
  in.ReadString(text, sizeof text);
  EXPECT_STREQ(text, "21");
  in.Seek(1 + 4 + 8 + 5 * 4 + 2 + 4 + 8 + 8, PacketStream::kFromCursor);  // sex to wealth
  EXPECT_EQ(in.ReadU64(), 1350u);
  in.Seek(8, PacketStream::kFromCursor);
  EXPECT_EQ(in.ReadU32(), 4u);
  in.Seek(4 * 4, PacketStream::kFromCursor);
  EXPECT_EQ(in.ReadU16(), 3u);
  EXPECT_EQ(in.ReadU16(), 1u);
  EXPECT_EQ(in.Remaining(), 0u);

  ASSERT_TRUE(EncodeChessFrame(Parse(R"({"id": 17, "flags": 1})"), &body, &error)) << error;
  EXPECT_EQ(body, (Bytes{17, 0, 1, 0, 1}));

  const struct {
    const char* spec;
    const char* why;
  } refused[] = {
      {R"({"id": 1})", "no chess frame message 1"},
      {R"({"id": 8, "bid": 1, "seat": 0})", "has no field seat"},
      {R"({"id": 7, "text": "0123456789012345678901234567890123456789012345678901234567890123"})", "too long"},
      {R"({"id": 3, "columns": [{"kind": 2}]})", "a list of"},
      {R"({"id": 6, "value": "one"})", "a number"},
      {R"({"bid": 1})", "{\"id\": N"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.spec);
    error.clear();
    EXPECT_FALSE(EncodeChessFrame(Parse(c.spec), &body, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

// The road's script: every move it sends or confirms is legal on the rules'
// board, each manual record holds the position, squares, notation and side
// of the move before it, and the list of what the client must send reads
// with the table at its sizes.
TEST(ChessFields, TheRoadScriptFollowsTheRules) {
  const Json::Value script = RoadScript();
  GamePeerConfig config;
  std::string error;
  ASSERT_TRUE(ParseGamePeerConfig(script["game"], &config, &error)) << error;
  EXPECT_EQ(config.steps_table, &ChessFieldTable());

  const GameFieldTable& table = ChessFieldTable();
  ::chess::ChessBoard board;
  board.NewGame();
  ::chess::Side mover = ::chess::SideNone;
  int moves = 0, records = 0;
  for (const Json::Value& step : script["game"]["chess"]) {
    const Json::Value& fields = step["fields"];
    const std::string name = step.isMember("send") ? step["send"].asString() : step.get("confirm", "").asString();
    if (name == "Move") {
      SCOPED_TRACE(moves);
      mover = board.SideToMove();
      EXPECT_EQ(fields["seat"].asInt(), mover == ::chess::SideRed ? 0 : 1);
      ASSERT_TRUE(board.PlayMove(fields["fromFile"].asInt(), fields["fromRank"].asInt(), fields["toFile"].asInt(),
                                 fields["toRank"].asInt()));
      ++moves;
    } else if (name == "ManualRecord") {
      SCOPED_TRACE(records);
      Bytes body;
      ASSERT_TRUE(table.Encode(kManualRecord, fields, &body, &error)) << error;
      const ::chess::ReplayRecord record =
          ::chess::DecodeReplayRecord(std::span<const uint8_t, ::chess::kReplayRecordSize>(body.data(), ::chess::kReplayRecordSize));
      for (int f = 0; f < ::chess::kFiles; ++f)
        for (int r = 0; r < ::chess::kRanks; ++r)
          EXPECT_EQ(record.position[f * ::chess::kRanks + r], ::chess::PieceCodeOfCell(*board.CellAt(f, r))) << f << "," << r;
      const auto& last = board.LastMove();
      EXPECT_EQ((std::array<int32_t, 4>{record.fromFile, record.fromRank, record.toFile, record.toRank}), last);
      EXPECT_EQ(::chess::ShownMoveText(record), board.LastNotation());
      EXPECT_EQ(record.side, mover);
      EXPECT_EQ(body[111], 1);  // shown in the mover's label
      ++records;
    }
  }
  EXPECT_EQ(moves, 6);
  EXPECT_EQ(records, 6);
  EXPECT_EQ(board.History().front().notation, "炮二平五");

  ASSERT_TRUE(script["sent"].isArray());
  for (const Json::Value& sent : script["sent"]) {
    const auto id = static_cast<uint16_t>(sent["id"].asUInt());
    SCOPED_TRACE(id);
    if (id == 8) continue;  // the framework's ready
    const GameMessageLayout* layout = table.Find(id);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->size, sent["size"].asInt());
    Bytes body;
    EXPECT_TRUE(table.Encode(id, sent["fields"], &body, &error)) << error;
  }
}

class ChessEchoTest : public GameSeatTest {
 protected:
  void SendMove(int seat, int f1, int r1, int f2, int r2) {
    Bytes body;
    std::string error;
    ASSERT_TRUE(ChessFieldTable().Encode(
        kMove,
        Parse("{\"one\": 1, \"seat\": " + std::to_string(seat) + ", \"fromFile\": " + std::to_string(f1) +
              ", \"fromRank\": " + std::to_string(r1) + ", \"toFile\": " + std::to_string(f2) +
              ", \"toRank\": " + std::to_string(r2) + "}"),
        &body, &error))
        << error;
    sent_.push_back(body);
    ASSERT_TRUE(client_.Send(Seat::CMDT_GAME_TOSERVER, InnerBody(kMove, body)));
  }
  std::vector<Bytes> sent_;
};

// Each confirmed move comes back as the client sent it; a move other than
// the one the step names is still echoed but recorded as a failure, and a
// message the table does not take is never echoed.
TEST_F(ChessEchoTest, ConfirmedMovesComeBackAsSent) {
  Start(R"({"game": {"chess": [
      {"frame": {"id": 17, "flags": 1}},
      {"confirm": "Move", "fields": {"seat": 0, "fromFile": 7, "fromRank": 7, "toFile": 4, "toRank": 7}},
      {"send": "Turn", "fields": {"seat": 1}},
      {"confirm": "Move", "fields": {"seat": 0, "fromFile": 1, "fromRank": 9, "toFile": 2, "toRank": 7}}]}})");
  SendMove(0, 7, 7, 4, 7);
  ASSERT_TRUE(client_.Send(Seat::CMDT_GAME_TOSERVER, InnerBody(0x40c, Bytes(7, 0))));  // one byte short
  SendMove(0, 1, 9, 0, 7);
  const std::vector<InnerMessage> inner = ReceiveInnerMessages(client_, 4);
  ASSERT_EQ(inner.size(), 4u);
  EXPECT_EQ(inner[0].id, 17);
  EXPECT_EQ(inner[1].id, kMove);
  EXPECT_EQ(inner[1].payload, sent_[0]);
  EXPECT_EQ(inner[2].id, 0x406);
  EXPECT_EQ(inner[3].id, kMove);
  EXPECT_EQ(inner[3].payload, sent_[1]);
  ASSERT_TRUE(record_->WaitFinished(std::chrono::seconds(5)));

  const std::vector<MahjongSentMessage> sent = record_->Messages();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[0].name, "Move");
  EXPECT_TRUE(sent[0].expected);
  EXPECT_EQ(sent[1].fields, "");  // 0x40c of 7 bytes
  EXPECT_TRUE(sent[2].expected);
  const std::vector<std::string> failures = record_->Failures();
  ASSERT_EQ(failures.size(), 2u) << ::testing::PrintToString(failures);
  EXPECT_NE(failures[0].find("1036 of 7 bytes"), std::string::npos) << failures[0];
  EXPECT_NE(failures[1].find("expected 1037"), std::string::npos) << failures[1];
}

}  // namespace
}  // namespace peers
