// The game table of several clients: two players and a spectator joined by
// their player connects, steps to one member or all, a relay from one
// member to the others (also as another message), a record per member.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "peers/frame_client.h"
#include "peers/game_inner.h"
#include "peers/peer_server.h"
#include "peers/script.h"
#include "peers/table_role.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"

namespace peers {
namespace {

namespace V10 = Protocol::V10;
namespace Seat = Protocol::V10::Game::GameSeat;

// Each step covers one form: a send to all, a send to one, a plain relay, a relay with a field
// changed, a relay under another message, and an expect that is meant to fail. The close stands
// last because the clients read until their link ends.
constexpr const char* kTable = R"({"game": {"table": {"game": "billiards",
    "members": [{"name": "A", "number_id": 1001}, {"name": "B", "number_id": 2002}, {"name": "W", "number_id": 3003}],
    "steps": [
      {"send": "BreakStart"},
      {"to": "B", "send": "Turn", "fields": {"seat": 0, "startClock": 1}},
      {"from": "A", "relay": "CueBallPlaced", "fields": {"x": 200}},
      {"from": "A", "relay": "CueBallPlaced", "set": {"y": 5}, "echo": true},
      {"from": "A", "relay": "ShotResult", "as": "BallPositions", "echo": true},
      {"from": "A", "expect": "AimPoint", "fields": {"x": 1}, "timeout_ms": 2000},
      {"close": true}]}}})";

class TableClient {
 public:
  // Returns whether any answer came to the player connect, while accepted tells whether that
  // answer was the expected response with a single zero byte. A refused client therefore gives
  // true here with accepted false, which lets the stranger be checked.
  bool Connect(uint16_t port, uint32_t number_id) {
    std::string error;
    if (!client.Connect(port, &error) || client.Handshake() <= 0) return false;
    V10::GamePlayerConnectBody connect{};
    connect.area_id = 3, connect.number_id = number_id;
    if (!client.Send(Seat::CMDT_REQ_PLAYERCONNECT, EncodeBody(connect))) return false;
    auto answer = client.Receive();
    accepted = answer && answer->id == Seat::CMDT_RESP_PLAYERCONNECT && answer->body == Bytes{0};
    return answer.has_value();
  }
  bool SendGame(uint16_t id, const Bytes& payload) { return client.Send(Seat::CMDT_GAME_TOSERVER, InnerBody(id, payload)); }
  // The inner ids of the game messages received until the link closes.
  std::vector<uint16_t> GameIdsUntilClosed(std::vector<Bytes>* payloads = nullptr) {
    std::vector<uint16_t> ids;
    // The five seconds are passed anew for each message, so they don't limit the whole read. The
    // loop ends as soon as Receive yields nothing.
    while (auto m = client.Receive(std::chrono::seconds(5))) {
      if (m->id != Seat::CMDT_GAME_TOCLIENT) continue;
      const auto inner = ReadInnerBody(m->body);
      if (!inner) continue;
      ids.push_back(inner->id);
      // Frames skipped above add to neither list, so payloads[i] belongs to ids[i].
      if (payloads) payloads->push_back(inner->payload);
    }
    return ids;
  }
  FrameClient client;
  bool accepted = false;
};

// A peer serving a table script.
struct ServedTable {
  // Parse writes into error while script is being initialised. Members are built in declaration
  // order, so error must stay declared ahead of script.
  explicit ServedTable(const char* json) : script(Script::Parse(json, &error)) {
    if (!script) return;
    PeerOptions options;
    // The callback keeps this and reads script on use, so the object must stay in place while the
    // server runs. With server declared after script, the server is destroyed first.
    options.make_role = [this] { return script->MakeRole(); };
    server = std::make_unique<PeerServer>(options);
    ready = server->Start(&error);
  }
  // Dereferences script and its table without a check, so call it after ready has been asserted.
  TableHub& hub() const { return *script->game()->table; }
  std::string error;
  std::optional<Script> script;
  std::unique_ptr<PeerServer> server;
  bool ready = false;
};

// Lays x in bytes 0 to 3 and y in bytes 4 to 7, in the machine's own byte order.
Bytes Point(int32_t x, int32_t y) {
  Bytes b(8);
  std::memcpy(b.data(), &x, 4);
  std::memcpy(b.data() + 4, &y, 4);
  return b;
}

TEST(TableRole, SeatsItsMembersSendsToOneOrAllAndRelaysFromOneToTheOthers) {
  ServedTable table(kTable);
  ASSERT_TRUE(table.ready) << table.error;
  const uint16_t port = table.server->port();

  // Number 4004 is not among the script's members. The answer still arrives, so Connect succeeds
  // and accepted carries the refusal.
  TableClient stranger;
  ASSERT_TRUE(stranger.Connect(port, 4004));
  EXPECT_FALSE(stranger.accepted) << "a connect naming no member is refused";
  TableClient a, b, w;
  ASSERT_TRUE(a.Connect(port, 1001));
  ASSERT_TRUE(b.Connect(port, 2002));
  ASSERT_TRUE(w.Connect(port, 3003));
  EXPECT_TRUE(a.accepted && b.accepted && w.accepted);
  // A's placement (as the steps wait for it), a message no step takes, then
  // the shot's rest, the aim point with another x than expected.
  ASSERT_TRUE(a.SendGame(1070, Point(200, 223)));
  ASSERT_TRUE(a.SendGame(1077, Bytes(4)));
  // The second relay names no wanted fields, so x = 300 passes. Its set then replaces y, turning
  // (300, 223) into (300, 5).
  ASSERT_TRUE(a.SendGame(1070, Point(300, 223)));
  Bytes rest(164);
  // Counting bytes make a shifted or wrongly cut copy visible when the first 144 of the 164 are
  // compared below.
  for (size_t i = 0; i < rest.size(); ++i) rest[i] = static_cast<uint8_t>(i);
  ASSERT_TRUE(a.SendGame(1073, rest));
  ASSERT_TRUE(a.SendGame(1071, Point(526, 223)));

  std::vector<Bytes> relayed, echoed;
  // A gets the opening send, then the two relays marked echo. The first relay has no echo and the
  // turn goes to B, so neither shows here.
  EXPECT_EQ(a.GameIdsUntilClosed(&echoed), (std::vector<uint16_t>{1068, 1070, 1075})) << "a relay skips its sender";
  EXPECT_EQ(b.GameIdsUntilClosed(&relayed), (std::vector<uint16_t>{1068, 1033, 1070, 1070, 1075}));
  EXPECT_EQ(w.GameIdsUntilClosed(), (std::vector<uint16_t>{1068, 1070, 1070, 1075}));
  ASSERT_EQ(relayed.size(), 5u);
  EXPECT_EQ(relayed[2], Point(200, 223)) << "relayed as it came";
  EXPECT_EQ(relayed[3], Point(300, 5)) << "with the field set";
  EXPECT_EQ(relayed[4], Bytes(rest.begin(), rest.begin() + 144)) << "the rest's balls as the ball positions";
  ASSERT_EQ(echoed.size(), 3u);
  EXPECT_EQ(echoed[1], Point(300, 5)) << "echoed to its sender";

  TableHub* hub = &table.hub();
  // The steps run on the peer's side, so wait for their end before reading the count, failures and
  // records.
  ASSERT_TRUE(hub->steps().WaitFinished(std::chrono::seconds(5)));
  // The failed aim point counts as a step run, and the close after it still happens: a failure
  // doesn't stop the script.
  EXPECT_EQ(hub->steps().StepsRun(), 7u);
  const std::vector<std::string> failures = hub->steps().Failures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("expected 1071"), std::string::npos) << failures[0];
  const MahjongRecord* record = hub->Record("A");
  ASSERT_NE(record, nullptr);
  const std::vector<MahjongSentMessage> sent = record->Messages();
  // The record holds A's game messages in sending order, including the one no step took. The
  // player connect is not among them.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].name, "CueBallPlaced");
  EXPECT_TRUE(sent[0].expected);
  EXPECT_FALSE(sent[1].expected) << "no step took the prompt";
  // The last entry is the aim point with x = 526 where the step wanted 1. It counts as expected
  // because a step took it, though its fields failed.
  EXPECT_TRUE(sent[2].expected && sent[3].expected && sent[4].expected);
  EXPECT_TRUE(hub->Record("B")->Messages().empty());
}

TEST(TableRole, AnExpectEndsWhenItsMembersLinkCloses) {
  ServedTable table(R"({"game": {"table": {"game": "billiards",
      "members": [{"name": "A", "number_id": 1001}],
      "steps": [{"from": "A", "expect": "Shot", "timeout_ms": -1}]}}})");
  ASSERT_TRUE(table.ready) << table.error;
  TableClient a;
  ASSERT_TRUE(a.Connect(table.server->port(), 1001));
  a.client.Close();
  const TableHub& hub = table.hub();
  ASSERT_TRUE(hub.steps().WaitFinished(std::chrono::seconds(5)));
  ASSERT_FALSE(hub.steps().Failures().empty());
  EXPECT_NE(hub.steps().Failures()[0].find("before its link closed"), std::string::npos);
}

TEST(TableRole, TableScriptErrorsAreNamed) {
  struct Case {
    const char* table;
    const char* error;
  };
  // Each table is the object under "table" and has one fault, so the wanted fragment can be tied
  // to it. The step number in the message counts from 0.
  const Case cases[] = {
      {R"({"game": "chess?", "members": [{"name": "A", "number_id": 1}], "steps": []})", "no game"},
      {R"({"game": "billiards", "members": [], "steps": []})", "no members"},
      {R"({"game": "billiards", "members": [{"name": "A"}], "steps": []})", "not {\"name\""},
      {R"({"game": "billiards", "members": [{"name": "A", "number_id": 1}], "steps": [{"to": "Z", "send": 1068}]})",
       "names no member"},
      {R"({"game": "billiards", "members": [{"name": "A", "number_id": 1}], "steps": [{"expect": "Shot"}]})",
       "is \"from\""},
      {R"({"game": "billiards", "members": [{"name": "A", "number_id": 1}], "steps": [{"send": "NoSuch"}]})",
       "table step 0: unknown billiards message"},
      {R"({"game": "billiards", "members": [{"name": "A", "number_id": 1}],
           "steps": [{"from": "A", "relay": "Shot", "as": "NoSuch"}]})",
       "\"as\" names no message"},
  };
  for (const Case& c : cases) {
    // Fresh locals per case keep an earlier error text from satisfying a later search.
    Json::Value table;
    std::string error;
    // The text must be valid JSON first, so that the refusal comes from the table's own rules.
    ASSERT_TRUE(ParseJsonText(c.table, &table, &error)) << c.table;
    EXPECT_EQ(TableHub::Parse(table, &error), nullptr) << c.table;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace peers
