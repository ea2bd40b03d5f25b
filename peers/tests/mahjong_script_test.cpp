// The game peer's mahjong steps against a client of plain sockets: players
// seated through framework messages 3 and 4, game messages sent by field,
// the client's messages expected by field and kept in the record.
#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "peers/frame_client.h"
#include "peers/game_inner.h"
#include "peers/game_role.h"
#include "peers/mahjong_script.h"
#include "peers/script.h"
#include "game_seat_fixture.h"
#include "program_support.h"
#include "protocol/v10/ids.h"

namespace peers {
namespace {

namespace Seat = Protocol::V10::Game::GameSeat;

// Polls every 10 ms for up to five seconds. The condition is tried before the clock is looked at,
// so it runs at least once, and it may run many times, so it must bear being repeated.
bool WaitUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

Json::Value Parse(const std::string& text) {
  Json::Value v;
  std::string error;
  EXPECT_TRUE(ParseJsonText(text, &v, &error)) << error;
  return v;
}

// Adds game messages to the seat fixture, whose connected client and record the tests below use.
// Start takes the script as JSON text.
class MahjongScriptTest : public GameSeatTest {
 protected:
  std::vector<InnerMessage> ReceiveInner(size_t count) { return ReceiveInnerMessages(client_, count); }
  // Wraps the game's id and payload into the body of one framework message. A failed ASSERT leaves
  // only this helper and not the test that called it.
  void SendGame(uint16_t id, const Bytes& payload) {
    ASSERT_TRUE(client_.Send(Seat::CMDT_GAME_TOSERVER, InnerBody(id, payload)));
  }
};

TEST_F(MahjongScriptTest, SeatsSendsAndExpectsByField) {
  Start(R"({"game": {"mahjong": [
      {"seat": [{"area_id": 3, "number_id": 1001, "nickname": "A", "seat": 0, "state": 2},
                {"area_id": 3, "number_id": 2002, "nickname": "B", "seat": 1, "state": 2}]},
      {"send": "BaseScore", "fields": {"score": 7}},
      {"send": 1028, "payload": "0102"},
      {"expect": "DiceShown", "fields": {"seat": 1}},
      {"expect": 1052, "fields": {"tile": 33}},
      {"expect": "DealShown"}]}})");
  // Five messages from three steps: seating gives one message 3 and then a message 4 for each of
  // the two players, and each send gives one more.
  const std::vector<InnerMessage> inner = ReceiveInner(5);
  ASSERT_EQ(inner.size(), 5u);
  EXPECT_EQ(inner[0].id, 3);
  EXPECT_EQ(inner[0].payload.size(), kInnerColumnsSize);
  EXPECT_EQ(inner[1].id, 4);
  EXPECT_EQ(inner[1].payload.size(), kInnerPlayerInfoSize);
  EXPECT_EQ(inner[2].id, 4);
  EXPECT_EQ(inner[3].id, 1038);
  // The score is a 4-byte number, low byte first. BaseScore is given by name in the script and
  // travels as 1038.
  EXPECT_EQ(inner[3].payload, (Bytes{7, 0, 0, 0}));
  EXPECT_EQ(inner[4].id, 1028);
  // A "payload" is hexadecimal text sent as it stands, without going through named fields.
  EXPECT_EQ(inner[4].payload, (Bytes{1, 2}));

  // The script now waits for DiceShown. The first two messages do not satisfy it: both are kept
  // and each adds a failure, and the step goes on waiting for the well-formed one.
  SendGame(1100, {1});        // an id the game has not
  SendGame(1044, {1, 0, 0});  // DiceShown one byte too long
  SendGame(1044, {1, 0});
  // The id is right and the tile is 34 instead of 33. The step counts as met all the same, with a
  // failure noted, so one wrong value does not hold up the rest of the script.
  SendGame(1052, {0, 0, 34, 0});  // another tile than expected
  SendGame(1045, {0, 0});
  // The record is filled while messages arrive, so it is read only after the last step has run.
  ASSERT_TRUE(record_->WaitFinished(std::chrono::seconds(5)));

  const std::vector<MahjongSentMessage> sent = record_->Messages();
  ASSERT_EQ(sent.size(), 5u);
  // An id the game does not know is kept with an empty name, and a body that does not decode, like
  // the next one, is kept with empty fields.
  EXPECT_EQ(sent[0].name, "");
  EXPECT_FALSE(sent[0].expected);
  EXPECT_EQ(sent[1].fields, "");
  EXPECT_EQ(sent[2].name, "DiceShown");
  EXPECT_TRUE(sent[2].expected);
  EXPECT_NE(sent[2].fields.find("\"seat\":1"), std::string::npos) << sent[2].fields;
  // Marked as expected although its tile differed; the difference shows only among the failures.
  EXPECT_TRUE(sent[3].expected);
  EXPECT_TRUE(sent[4].expected);
  const std::vector<std::string> failures = record_->Failures();
  // One failure each for the unknown id, the overlong body and the other tile. They stand in the
  // order in which the messages came.
  ASSERT_EQ(failures.size(), 3u) << ::testing::PrintToString(failures);
  EXPECT_NE(failures[0].find("1100"), std::string::npos);
  EXPECT_NE(failures[1].find("1044 of 3 bytes"), std::string::npos);
  EXPECT_NE(failures[2].find("expected 1052"), std::string::npos);
}

// A client that connects again once the steps have run (the player sat
// down for another game on the same link) gets them again from the start;
// a connect while they run changes nothing.
TEST_F(MahjongScriptTest, ASecondConnectAfterTheStepsPlaysThemAgain) {
  Start(R"({"game": {"mahjong": [
      {"send": "BaseScore", "fields": {"score": 7}},
      {"expect": "DiceShown", "fields": {"seat": 1}}]}})");
  // The first round connects twice more, once while the steps run and once after they end. The
  // second round starts with the BaseScore that only a restart can bring.
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE(game);
    const std::vector<InnerMessage> sent = ReceiveInner(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 1038);
    if (game == 0) {
      // Mid-game: answered, the steps go on where they are.
      ASSERT_TRUE(client_.Send(Seat::CMDT_REQ_PLAYERCONNECT, Bytes(44)));
      auto accepted = client_.Receive();
      ASSERT_TRUE(accepted);
      EXPECT_EQ(accepted->id, Seat::CMDT_RESP_PLAYERCONNECT);
    }
    SendGame(1044, {1, 0});
    // Both steps must be over before the next connect is sent, since one that arrives earlier
    // counts as mid-game and would not start them again.
    ASSERT_TRUE(WaitUntil([&] { return record_->StepsRun() == 2; }));
    if (game == 0) {
      ASSERT_TRUE(client_.Send(Seat::CMDT_REQ_PLAYERCONNECT, Bytes(44)));
      auto accepted = client_.Receive();
      ASSERT_TRUE(accepted);
      EXPECT_EQ(accepted->id, Seat::CMDT_RESP_PLAYERCONNECT);
      // The count falling below 2 shows the restart. It is not compared with 0, as the first send
      // may already have run again by the time of the look.
      ASSERT_TRUE(WaitUntil([&] { return record_->StepsRun() < 2; }));
    }
  }
  EXPECT_TRUE(record_->Failures().empty()) << ::testing::PrintToString(record_->Failures());
}

TEST_F(MahjongScriptTest, AnExpectTimesOutAndCloseEndsTheLink) {
  Start(R"({"game": {"mahjong": [
      {"expect": "DiceShown", "timeout_ms": 50},
      {"wait": 20},
      {"close": true}]}})");
  ASSERT_TRUE(record_->WaitFinished(std::chrono::seconds(5)));
  // Takes whatever was sent before the close off the link, until a receive brings nothing more.
  while (client_.Receive(std::chrono::milliseconds(500))) {
  }
  EXPECT_TRUE(client_.PeerClosed());
  // The step is written by name but the failure gives the id. Running out of time does not stop
  // the script: the wait and the close after it still run.
  EXPECT_EQ(record_->Failures(), std::vector<std::string>{"expected 1044 within 50 ms"});
}

TEST_F(MahjongScriptTest, AnswersFollowWhatTheClientChose) {
  // "keep" stores parts of the message that came under names of the script's own, and "$name" puts
  // them into a later step. A path such as "meld.0.seat" walks into list entries by index, and a
  // timeout of -1 waits without end.
  Start(R"({"game": {"mahjong": [
      {"expect": "TileDiscard", "fields": {"seat": 0}, "keep": {"tile": "tile"}, "timeout_ms": -1},
      {"send": "TileDiscard", "fields": {"seat": 0, "tile": "$tile"}},
      {"expect": "ClaimMeld", "keep": {"chow": "meld.0", "from": "meld.0.seat", "none": "meld.3"}},
      {"send": "SeatHand", "fields": {"seat": 0, "meldCount": 1, "melds": ["$chow"], "hasDrawn": 1, "drawn": "$from"}},
      {"expect": "DiceShown", "fields": {"seat": "$tile"}},
      {"send": "BaseScore", "fields": {"score": "$none"}},
      {"expect": "Ready", "fields": {"area_id": 3, "number_id": 1001}},
      {"send": "BaseScore", "fields": {"score": 1}}]}})");
  // The tile is 0x14, kept as $tile. The send that follows builds the same message from it, so the
  // client gets back exactly the bytes it sent.
  SendGame(1052, {0, 0, 0x14, 0});
  std::vector<InnerMessage> echo = ReceiveInner(1);
  ASSERT_EQ(echo.size(), 1u);
  EXPECT_EQ(echo[0].id, 1052);
  EXPECT_EQ(echo[0].payload, (Bytes{0, 0, 0x14, 0}));

  // After two leading bytes comes one meld of 8 bytes: kind 1, count 3, four tile bytes and the
  // seat 1 in two bytes. As there is just this one, "meld.3" finds nothing and $none is never
  // kept.
  SendGame(1055, {0, 0, 1, 3, 0x13, 0x14, 0x15, 0x14, 1, 0});
  echo = ReceiveInner(1);
  ASSERT_EQ(echo.size(), 1u);
  ASSERT_EQ(echo[0].id, 1048);
  ASSERT_EQ(echo[0].payload.size(), 69u);
  // The kept meld goes in whole as the first entry of "melds", which starts at byte 4 of SeatHand.
  EXPECT_EQ(Bytes(echo[0].payload.begin() + 4, echo[0].payload.begin() + 12),
            (Bytes{1, 3, 0x13, 0x14, 0x15, 0x14, 1, 0}));
  // Byte 67 is hasDrawn and byte 68 is drawn, filled from $from.
  EXPECT_EQ(echo[0].payload[67], 1);
  EXPECT_EQ(echo[0].payload[68], 1) << "the claimed tile's seat";

  // The seat is 0x14 because the step expects "$tile": kept values work in what is expected as
  // well as in what is sent.
  SendGame(1044, {0x14, 0});
  // Ready is framework message 8 and not one of the game's. Its numbers are 4 bytes, low byte
  // first, so E9 03 00 00 is 0x3E9, or 1001.
  SendGame(8, {3, 0, 0, 0, 0xE9, 3, 0, 0, 0, 0, 0, 0});
  echo = ReceiveInner(1);
  ASSERT_EQ(echo.size(), 1u);
  EXPECT_EQ(echo[0].payload, (Bytes{1, 0, 0, 0})) << "a send naming a value nothing kept is left out";
  ASSERT_TRUE(record_->WaitFinished(std::chrono::seconds(5)));

  // The send that was left out still counts as a step that has run, so the count reaches the
  // script's full length.
  EXPECT_EQ(record_->StepsRun(), 8u);
  const std::vector<MahjongSentMessage> sent = record_->Messages();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[3].name, "Ready");
  EXPECT_TRUE(sent[3].expected);
  EXPECT_NE(sent[3].fields.find("\"number_id\":1001"), std::string::npos) << sent[3].fields;
  const std::vector<std::string> failures = record_->Failures();
  // The value that was not there is reported twice, once where it should have been kept and once
  // where a send names it.
  ASSERT_EQ(failures.size(), 2u) << ::testing::PrintToString(failures);
  EXPECT_NE(failures[0].find("meld.3 to keep as $none"), std::string::npos) << failures[0];
  EXPECT_NE(failures[1].find("names $none"), std::string::npos) << failures[1];
}

// A room script whose game seat comes from a file of its own plays the
// steps on the room's link once the relayed client connects; a link that
// never carried the game leaves the record alone, and the record's file
// follows the hand as it goes.
TEST(MahjongStepsBehindTheRoom, RunOnTheRoomsLinkAndTheRecordFileFollowsThem) {
  // The process id keeps two runs of the tests at the same time out of each other's folder.
  const std::string folder = ::testing::TempDir() + "/mahjong_room_" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string record_file = folder + "/record.jsonl";
  // The stream closes at the end of the statement, so the file is complete when write returns.
  auto write = [](const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; };
  // The room script brings a game of its own, which must give way to the one in hand.json. If it
  // did not, the client would see the "not this seat" text instead of the first score.
  write(folder + "/room.json", R"({"room": {"area_id": 1, "number_id": 7, "rooms": [{"id": 5, "name": "r"}]},
      "game": {"inner": [{"id": 1, "kind": 4, "speaker": "x", "text": "not this seat"}]}})");
  write(folder + "/hand.json", R"({"game": {"mahjong_record": ")" + record_file + R"(", "mahjong": [
      {"send": "BaseScore", "fields": {"score": 7}},
      {"expect": "DiceShown", "fields": {"seat": 1}, "timeout_ms": -1},
      {"send": "BaseScore", "fields": {"score": 8}},
      {"expect": "DealShown", "timeout_ms": -1}]}})");
  std::string error;
  std::optional<Script> script = Script::Load(folder + "/room.json", folder + "/hand.json", &error);
  ASSERT_TRUE(script) << error;
  ASSERT_TRUE(script->IsRoom());
  PeerOptions o;
  // The lambda holds a reference to script, so script must outlive the server. It does, being
  // declared first and therefore destroyed last.
  o.make_role = [&script] { return script->MakeRole(); };
  PeerServer server(o);
  ASSERT_TRUE(server.Start(&error)) << error;

  // The room's own link, closed without the game.
  FrameClient room;
  ASSERT_TRUE(room.Connect(server.port(), &error)) << error;
  ASSERT_GT(room.Handshake(), 0);
  room.Close();
  MahjongRecord read;
  // The end of a session is seen by the server a little after the client closes, so the file is
  // looked at only once the session has been counted as over.
  ASSERT_TRUE(WaitUntil([&] { return server.sessions_ended() == 1; }));
  // The file can be read before any step has run, and then shows a record that is neither finished
  // nor failed.
  ASSERT_TRUE(read.ReadFile(record_file));
  EXPECT_FALSE(read.Finished());
  EXPECT_TRUE(read.Failures().empty()) << ::testing::PrintToString(read.Failures());

  // The relayed game client: the steps of the other file, not the room
  // script's own game.
  FrameClient client;
  ASSERT_TRUE(ConnectAcceptedGameClient(client, server.port(), &error)) << error;
  std::vector<InnerMessage> inner = ReceiveInnerMessages(client, 1);
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0].id, 1038);
  ASSERT_TRUE(client.Send(Seat::CMDT_GAME_TOSERVER, InnerBody(1044, {1, 0})));
  inner = ReceiveInnerMessages(client, 1);
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0].payload, (Bytes{8, 0, 0, 0}));
  // Before the hand's end the file holds what came so far.
  ASSERT_TRUE(WaitUntil([&] { return read.ReadFile(record_file) && read.StepsRun() == 3; }));
  // The two sends and the first expect have run. The last step waits without a timeout, so the
  // hand cannot finish before the client sends 1045.
  EXPECT_FALSE(read.Finished());
  ASSERT_EQ(read.Messages().size(), 1u);
  EXPECT_EQ(read.Messages()[0].name, "DiceShown");
  EXPECT_TRUE(read.Messages()[0].expected);
  EXPECT_EQ(read.Messages()[0].fields, R"({"seat":1})");

  ASSERT_TRUE(client.Send(Seat::CMDT_GAME_TOSERVER, InnerBody(1099, {})));  // not the game's
  ASSERT_TRUE(client.Send(Seat::CMDT_GAME_TOSERVER, InnerBody(1045, {0, 0})));
  ASSERT_TRUE(WaitUntil([&] { return read.ReadFile(record_file) && read.Finished(); }));
  EXPECT_EQ(read.StepsRun(), 4u);
  // All messages that came during the hand are kept in order: 1044, the unknown 1099 and 1045. The
  // unknown one is noted as a failure and did not use up the waiting step.
  ASSERT_EQ(read.Messages().size(), 3u);
  EXPECT_EQ(read.Messages()[1].fields, "");
  EXPECT_FALSE(read.Messages()[1].expected);
  EXPECT_EQ(read.Messages()[2].name, "DealShown");
  ASSERT_EQ(read.Failures().size(), 1u);
  EXPECT_NE(read.Failures()[0].find("1099"), std::string::npos) << read.Failures()[0];
  // The link goes on as the room's once the hand is over.
  EXPECT_FALSE(client.PeerClosed());
  client.Close();
  server.Stop();

  // A file that is not a record leaves the record as it was.
  write(folder + "/broken.jsonl", "{\"id\": 1044}\n");
  EXPECT_FALSE(read.ReadFile(folder + "/broken.jsonl"));
  EXPECT_FALSE(read.ReadFile(folder + "/missing.jsonl"));
  // A failed read must not clear what was loaded before, so the three messages are still there.
  EXPECT_EQ(read.Messages().size(), 3u);

  // A game seat file that is missing or holds no game is named.
  const struct {
    const char* file;
    const char* reason;
  } refused[] = {{"missing.json", "cannot read"}, {"broken.jsonl", "no \"game\" object"}};
  // broken.jsonl is valid JSON without a game, so loading gets past the parser and fails on the
  // missing object, while the other file already fails to open.
  for (const auto& c : refused) {
    EXPECT_FALSE(Script::Load(folder + "/room.json", folder + "/" + c.file, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // The program takes a game seat file only beside a script.
  EXPECT_EQ(peers_test::WaitExit(peers_test::Spawn({PEER_SERVER_PATH, "--game", folder + "/hand.json"})), 2);
  std::filesystem::remove_all(folder);
}

TEST(MahjongSteps, ScriptsThatCannotBeRunAreRefused) {
  // These are refused while parsing, before anything is sent. Ready may be expected but not sent,
  // and a step that uses "$t" still has its other field names checked, although the value of $t is
  // not known yet.
  const struct {
    const char* steps;
    const char* reason;
  } cases[] = {
      {R"([{"send": "NoSuchMessage"}])", "unknown mahjong message"},
      {R"([{"send": "BaseScore", "fields": {"nope": 1}}])", "nope"},
      {R"([{"send": 1038, "payload": "xyz"}])", "hexadecimal"},
      {R"([{"expect": 1038, "fields": 3}])", "not an object"},
      {R"([{"seat": 5}])", "not a list of players"},
      {R"([{"jump": 1}])", "none of"},
      {R"([{"send": "Ready"}])", "unknown mahjong message"},
      {R"([{"send": "TileDiscard", "fields": {"tile": "$t", "nope": 1}}])", "nope"},
      {R"([{"expect": "TileDiscard", "keep": ["tile"]}])", "\"keep\""},
      {R"([{"expect": "TileDiscard", "keep": {"t": 2}}])", "by a text"},
      {R"([{"expect": "TileDiscard", "timeout_ms": "long"}])", "milliseconds"},
      {R"({"send": 1038})", "not a list of steps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    const Json::Value steps = Parse(c.steps);
    std::vector<MahjongStep> out;
    std::string error;
    EXPECT_FALSE(ParseMahjongSteps(steps, &out, &error));
    // Only a part of the message is compared, enough to show that the right check refused the
    // steps.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace peers
