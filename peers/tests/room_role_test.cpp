// The room server role, run from a script as the peer-server program runs it.
#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "peers/frame_client.h"
#include "peers/game_inner.h"
#include "peers/room_role.h"
#include "peers/script.h"
#include "protocol/v10/ids.h"

namespace peers {
namespace {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;

// Nothing ties Body to the message, so check the id before decoding.
template <class Body>
Body Decode(const Message& m) {
  Body b;
  V10::ReadBody(m.body.data(), m.body.size(), &b);
  return b;
}

// Walks one link through the entry in a client's order: version check, connect, room info, join,
// and at last the close by the room. Each answer is read before the next request goes out, so a
// surplus message would show up in the place of a later answer.
TEST(RoomRole, ScriptedRoomAnswersTheEntrySequence) {
  std::string error;
  // Scripts are UTF-8; the literal is compiled to GBK, so its Chinese texts are escapes.
  auto script = Script::Parse(
      R"({"room": {"version_result": 1, "popup_message": "\u65b0\u7248\u672c", "area_id": 9, "number_id": 77,
          "rooms": [{"id": 5, "name": "\u65b0\u624b\u623f"}], "join_mode": 2,
          "tables": [{"table": 3, "state": 1}], "players": [{"area_id": 9, "number_id": 77, "nickname": "me"}],
          "close_after_join": true}})",
      &error);
  ASSERT_TRUE(script) << error;
  ASSERT_TRUE(script->IsRoom());
  PeerOptions o;
  // The lambda refers to script, which is declared before the server and so outlives it.
  o.make_role = [&] { return script->MakeRole(); };
  PeerServer server(o);
  // The describer supplies the field texts compared at the end. It is set before Start so that the
  // first request is described too.
  server.recorder().SetDescriber(DescribeRoomRequest);
  ASSERT_TRUE(server.Start(&error)) << error;
  FrameClient client;
  ASSERT_TRUE(client.Connect(server.port(), &error)) << error;
  ASSERT_GT(client.Handshake(), 0);

  ASSERT_TRUE(client.Send(V10::ReqCheckClientVer, EncodeBody(V10::U32Body{20081117})));
  auto version = client.Receive();
  ASSERT_TRUE(version && version->id == V10::RespCheckClientVer);
  EXPECT_EQ(Decode<V10::RespCheckClientVerBody>(*version).result, 1);
  EXPECT_STREQ(Decode<V10::RespCheckClientVerBody>(*version).popup.message, "新版本");

  const uint8_t session[16] = {1, 2, 3};
  V10::PlayerConnectBody connect = V10::MakePlayerConnect(9, 77, "acct", session);
  ASSERT_TRUE(client.Send(RC::PlayerConnect, EncodeBody(connect)));
  auto data = client.Receive();
  ASSERT_TRUE(data && data->id == RC::PlayerData);
  EXPECT_EQ(Decode<V10::PlayerDataBody>(*data).result, 0);
  EXPECT_EQ(Decode<V10::PlayerDataBody>(*data).number_id, 77u);
  // One flipped bit is enough to spoil the digest. The refusal is an answer and not a hang-up: the
  // same link goes on to ask for the room info.
  connect.digest[0] ^= 1;  // a wrong digest is refused
  ASSERT_TRUE(client.Send(RC::PlayerConnect, EncodeBody(connect)));
  data = client.Receive();
  ASSERT_TRUE(data);
  EXPECT_EQ(Decode<V10::PlayerDataBody>(*data).result, 63);

  ASSERT_TRUE(client.Send(RC::ReqRoomInfo, EncodeBody(V10::ReqRoomInfoBody{0, 0})));
  std::vector<uint16_t> ids;
  for (int i = 0; i < 3; ++i) {
    // With true as its last argument Receive also hands over the BatchProtocol messages. By
    // default it passes over them, which is why the join below goes straight from its answer to
    // the table.
    auto m = client.Receive(std::chrono::seconds(5), true);
    ASSERT_TRUE(m);
    ids.push_back(m->id);
  }
  EXPECT_EQ(ids, (std::vector<uint16_t>{V10::BatchProtocol, RC::RespRoomInfo, V10::BatchProtocol}));

  ASSERT_TRUE(client.Send(RC::ReqJoinRoom, EncodeBody(V10::ReqJoinRoomBody{5, 0, 1})));
  auto join = client.Receive();
  ASSERT_TRUE(join && join->id == RC::RespJoinRoom);
  EXPECT_EQ(Decode<V10::RespJoinRoomBody>(*join).join_mode, 2);
  EXPECT_EQ(Decode<V10::RespJoinRoomBody>(*join).room_id, 5u);
  auto table = client.Receive();
  ASSERT_TRUE(table && table->id == RC::TableInfo);
  EXPECT_EQ(Decode<V10::TableRecord>(*table).table, 3);
  auto player = client.Receive();
  ASSERT_TRUE(player && player->id == RC::PlayerInfo);
  EXPECT_STREQ(Decode<V10::PlayerInfoRecord>(*player).nickname, "me");
  // An empty result can also come from a timeout, so PeerClosed is asked as well to show that
  // close_after_join ended the link.
  EXPECT_FALSE(client.Receive(std::chrono::seconds(2)));
  EXPECT_TRUE(client.PeerClosed());

  std::vector<std::string> fields;
  // The recorder also holds messages without a field text; those are left out, and what remains is
  // the requests in the order they came. The two connects differ just in their digest verdict.
  for (const auto& m : server.recorder().Snapshot())
    if (!m.fields.empty()) fields.push_back(m.fields);
  EXPECT_EQ(fields, (std::vector<std::string>{"{1}", "{20081117}", "{0, 9, 77, acct, digest ok}",
                                              "{0, 9, 77, acct, digest bad}", "{0, 0}", "{5, 0, 1}"}));
  EXPECT_NE(Recorder::JsonLine(server.recorder().Snapshot().back()).find("\"fields\""), std::string::npos);
}

// A room peer running a script's room, and a client past its handshake.
struct ScriptedRoom {
  // Parses, starts the server, connects and shakes hands in one go. A failure does not throw:
  // ready stays false and error says why, so a test must assert ready before it uses the client.
  explicit ScriptedRoom(const std::string& json) : script(Script::Parse(json, &error)) {
    if (!script) return;
    PeerOptions o;
    // The lambda holds this, so the object has to stay where it was built for as long as the
    // server runs.
    o.make_role = [this] { return script->MakeRole(); };
    server = std::make_unique<PeerServer>(o);
    // The chain stops at the first step that fails, so the later steps do not overwrite its error.
    ready = server->Start(&error) && client.Connect(server->port(), &error) && client.Handshake() > 0;
  }
  // This has to stay above script: members are built in the order they are declared, and the parse
  // in the initializer already writes to error.
  std::string error;
  std::optional<Script> script;
  // Declared before client, so on destruction the client's link goes first and the server after
  // it.
  std::unique_ptr<PeerServer> server;
  FrameClient client;
  // True only once the handshake has succeeded.
  bool ready = false;
};

// A desk of two chairs lists no one seated at chair 2 (one standing is
// listed); a room of four chairs lists everyone.
TEST(RoomRole, TheJoinListsThePlayersTheRoomsDesksHaveAChairFor) {
  ScriptedRoom room(
      R"({"room": {"rooms": [{"id": 9, "seats_per_desk": 2}, {"id": 5, "seats_per_desk": 4}],
          "players": [{"area_id": 1, "number_id": 7, "nickname": "standing"},
                      {"area_id": 1, "number_id": 21, "nickname": "east", "table": 1, "seat": 0},
                      {"area_id": 1, "number_id": 22, "nickname": "south", "table": 1, "seat": 2}]}})");
  ASSERT_TRUE(room.ready) << room.error;
  // The room to join and the nicknames expected from it, in the order they arrive.
  struct Case {
    uint32_t room;
    std::vector<std::string> listed;
  };
  // Both joins go over the same link. In room 9 the chairs are 0 and 1, so "south" at seat 2 drops
  // out; in room 5 chair 2 exists and she is listed.
  for (const Case& c : {Case{9, {"standing", "east"}}, Case{5, {"standing", "east", "south"}}}) {
    ASSERT_TRUE(room.client.Send(RC::ReqJoinRoom, EncodeBody(V10::ReqJoinRoomBody{c.room, 0, 1})));
    std::vector<std::string> listed;
    int batch_ends = 0;
    // A join sends two batches, the desks and then the players, and each ends with a BatchProtocol
    // of mode 1. Reading up to the second end, not up to a silence, leaves nothing behind for the
    // next case to trip over.
    while (batch_ends < 2) {
      auto m = room.client.Receive(std::chrono::seconds(5), true);
      ASSERT_TRUE(m);
      if (m->id == RC::PlayerInfo) listed.push_back(Decode<V10::PlayerInfoRecord>(*m).nickname);
      if (m->id == V10::BatchProtocol && Decode<V10::BatchProtocolBody>(*m).mode == 1) ++batch_ends;
    }
    EXPECT_EQ(listed, c.listed) << "room " << c.room;
  }
}

TEST(RoomRole, ScriptedBankAndPropsAnswers) {
  // The wallet of 6000000000 does not fit in 32 bits and the balance is negative, so a field that
  // is too narrow or unsigned on the way would change one of them.
  ScriptedRoom room(
      R"({"room": {"bank_result": 0, "bank_wallet": 6000000000, "bank_balance": -7, "bank_password_state": 1,
          "use_props_result": 4, "use_props_text": "ok"}})");
  ASSERT_TRUE(room.ready) << room.error;
  FrameClient& client = room.client;
  ASSERT_TRUE(client.Send(RC::ReqSR, EncodeBody(V10::ReqSRBody{0})));
  auto balances = client.Receive();
  ASSERT_TRUE(balances && balances->id == RC::RespSR);
  const auto sr = Decode<V10::RespSRBody>(*balances);
  EXPECT_EQ(sr.result, 0);
  EXPECT_EQ(sr.wallet, 6000000000ll);
  EXPECT_EQ(sr.bank, -7);
  EXPECT_EQ(sr.password_state, 1);
  V10::ReqUsePropsBody use{};
  use.props_id = 301, use.count = 1;
  ASSERT_TRUE(client.Send(RC::ReqUseProps, EncodeBody(use)));
  auto used = client.Receive();
  ASSERT_TRUE(used && used->id == RC::RespUseProps);
  EXPECT_EQ(Decode<V10::RespUsePropsBody>(*used).result, 4);
  // The script does not name a props id, so the 301 can only come from the request.
  EXPECT_EQ(Decode<V10::RespUsePropsBody>(*used).props_id, 301u);
  EXPECT_STREQ(Decode<V10::RespUsePropsBody>(*used).text, "ok");
}

// A room with a bank password refuses a fetch, a transfer or a change
// whose password is not its own, as the server does; a change it takes
// makes the new password the one that holds.
TEST(RoomRole, TheBankRefusesAnotherPassword) {
  ScriptedRoom room(R"({"room": {"bank_result": 0, "bank_password": "pin1"}})");
  ASSERT_TRUE(room.ready) << room.error;
  FrameClient& client = room.client;
  // Each of these three helpers returns the request's id with its encoded body, so that one loop
  // can send them all. The bodies start zeroed, which leaves zeros after the password, and strcpy
  // needs passwords that fit the field.
  auto fetch = [](uint8_t kind, const char* password) {
    V10::ReqHZBody b{};
    b.kind = kind, b.amount = 10;
    std::strcpy(b.password, password);
    return std::pair{RC::ReqHZ, EncodeBody(b)};
  };
  auto remit = [](const char* password) {
    V10::ReqRemitBody b{};
    b.target_number = 21, b.amount = 10;
    std::strcpy(b.password, password);
    return std::pair{RC::ReqRemit, EncodeBody(b)};
  };
  auto change = [](const char* old_password, const char* new_password) {
    V10::ReqSetBankPwdBody b{};
    std::strcpy(b.old_password, old_password);
    std::strcpy(b.new_password, new_password);
    return std::pair{RC::ReqSetBankPwd, EncodeBody(b)};
  };
  // The expected result is the first byte of the answer's body, whichever of the three answers it
  // is.
  struct Case {
    const char* what;
    std::pair<uint16_t, Bytes> request;
    uint8_t result;
  };
  // The cases share one link and one password, so their order counts. The refused changes must
  // leave "pin1" in place, or the change that is taken could not name it as the old password.
  // After that change "pin1" gets the wrong-password result 13 and "pin2" gets 0.
  const Case cases[] = {
      {"fetch, wrong password", fetch(1, "wrongpw"), 13},
      {"fetch, no password", fetch(1, ""), 14},
      {"fetch, its password", fetch(1, "pin1"), 0},
      {"deposit, no password asked", fetch(2, ""), 0},
      {"transfer, wrong password", remit("wrongpw"), 7},
      {"transfer, no password", remit(""), 11},
      {"transfer, its password", remit("pin1"), 0},
      {"change, wrong old password", change("wrongpw", "pin2"), 4},
      {"change, empty new password", change("pin1", ""), 6},
      {"change taken", change("pin1", "pin2"), 0},
      {"fetch, the old password", fetch(1, "pin1"), 13},
      {"fetch, the new password", fetch(1, "pin2"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(client.Send(c.request.first, c.request.second));
    auto answer = client.Receive();
    ASSERT_TRUE(answer);
    // For each of the three requests the answer's id is the request's id plus one, so the loop
    // needs no table of answer ids.
    EXPECT_EQ(answer->id, c.request.first + 1);
    ASSERT_FALSE(answer->body.empty());
    EXPECT_EQ(answer->body[0], c.result);
  }
}

// The player joins first, then stands up and sits down. What the server adds after the sit-down's
// answer must come in a fixed order: the player's state, the end of entering the room, the start
// of the game.
TEST(RoomRole, ASitDownIsAnsweredThenTheServerSeatsAndStartsThePlayer) {
  ScriptedRoom room(
      R"({"room": {"area_id": 1, "number_id": 7, "rooms": [{"id": 5}], "player_act_result": 0, "seat_on_sit": true}})");
  ASSERT_TRUE(room.ready) << room.error;
  FrameClient& client = room.client;
  ASSERT_TRUE(client.Send(RC::ReqJoinRoom, EncodeBody(V10::ReqJoinRoomBody{5, 0, 0})));
  // Reads until the link has been silent for 500 ms, so that the next message received is the
  // answer to the action below.
  while (client.Receive(std::chrono::milliseconds(500))) {
  }  // the join's answer, then the desks' and players' batches
  // A stand-up (action 2) is only answered; a sit-down also seats and starts.
  for (const uint8_t action : {2, 1}) {
    // The stand-up goes first on purpose: had it seated the player too, the extra message would
    // arrive where the sit-down's answer is expected and fail the id check.
    V10::ReqPlayerActBody act{};
    act.action = action, act.desk = 2, act.chair = 3;
    ASSERT_TRUE(client.Send(RC::ReqPlayerAct, EncodeBody(act)));
    auto answer = client.Receive();
    ASSERT_TRUE(answer && answer->id == RC::RespPlayerAct);
    EXPECT_EQ(Decode<V10::RespPlayerActBody>(*answer).result, 0);
  }
  auto seated = client.Receive();
  ASSERT_TRUE(seated && seated->id == RC::PlayerStateInfo);
  // The table and seat are the desk 2 and chair 3 of the request, and the number is the one the
  // script gives the room.
  const auto state = Decode<V10::PlayerStateInfoBody>(*seated);
  EXPECT_EQ(state.state, 1);
  EXPECT_EQ(state.table, 2);
  EXPECT_EQ(state.seat, 3);
  EXPECT_EQ(state.number_id, 7u);
  auto finished = client.Receive();
  ASSERT_TRUE(finished && finished->id == RC::EnterRoomFinish);
  // The value is the id of the room joined above.
  EXPECT_EQ(Decode<V10::U32Body>(*finished).value, 5u);
  auto start = client.Receive();
  ASSERT_TRUE(start && start->id == RC::StartGame);
  // The start of the game is the last message; a short silence is taken as proof of that.
  EXPECT_FALSE(client.Receive(std::chrono::milliseconds(300)));
}

// The game client's leave relayed by the room, or the room's word that the
// client's link closed, frees the player's chair: 11027 state 0 off every
// desk on the room's link.
TEST(RoomRole, TheGameClientLeavingStandsThePlayerUp) {
  namespace GS = Protocol::V10::Game::GameSeat;
  // The leave has an empty body, the room's word of a closed link a single byte.
  const struct {
    uint16_t id;
    Bytes body;
  } cases[] = {{GS::CMDT_REQ_PLAYERLEAVE, {}}, {GS::CMDT_GAMECLIENT_GONE, {1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case gets a room of its own, so neither runs on a player the other has already stood
    // up. The empty "game" gives the script a game seat without any settings.
    ScriptedRoom room(R"({"room": {"area_id": 1, "number_id": 7, "rooms": [{"id": 5}]}, "game": {}})");
    ASSERT_TRUE(room.ready) << room.error;
    ASSERT_TRUE(room.client.Send(RC::ReqJoinRoom, EncodeBody(V10::ReqJoinRoomBody{5, 0, 0})));
    // The join's messages have to be gone before the leave is sent, or the next Receive would
    // return one of them.
    while (room.client.Receive(std::chrono::milliseconds(500))) {
    }  // the join's answer and its batches
    ASSERT_TRUE(room.client.Send(c.id, c.body));
    auto standing = room.client.Receive();
    ASSERT_TRUE(standing && standing->id == RC::PlayerStateInfo);
    const auto state = Decode<V10::PlayerStateInfoBody>(*standing);
    EXPECT_EQ(state.state, 0);
    // The highest values of the two fields stand for no table and no seat; 0 would not do, as it
    // is a real seat.
    EXPECT_EQ(state.table, 0xFFFF);
    EXPECT_EQ(state.seat, 0xFF);
    EXPECT_EQ(state.area_id, 1u);
    EXPECT_EQ(state.number_id, 7u);
  }
}

// Builds the chat a client would send. The area defaults to 1, that of the scripted players in the
// chat test; the hub test passes 3, the area of its sessions.
V10::ChatMsgBody ChatLine(uint8_t kind, uint32_t number_id, const char* text, uint32_t area_id = 1) {
  V10::ChatMsgBody chat{};
  chat.kind = kind, chat.a = 0xff008080u, chat.b = area_id, chat.c = number_id;
  // The copy stops at 500 bytes, and the zeroed body above ends a shorter text.
  std::strncpy(chat.text, text, 500);
  return chat;
}

// The room's chat command comes back as public chat with the speaker's
// nickname (or number) in place of the command word; other chat is not
// answered.
TEST(RoomRole, ARoomChatCommandComesBackAsPublicChatOfItsSpeaker) {
  const struct {
    const char* what;
    uint8_t kind;
    uint32_t number_id;
    const char* text;
    const char* shown;  // null: no answer
  } cases[] = {
      {"a listed player's room chat", 2, 7, "CMD:CHAT:ROOM:你好", "Demo说：你好"},
      {"an unlisted player's", 2, 9, "CMD:CHAT:ROOM:hi", "9说：hi"},
      {"a text without the command", 2, 7, "你好", nullptr},
      {"server chat", 2, 7, "CMD:CHAT:SERVER:hi", nullptr},
      {"another kind", 3, 7, "CMD:CHAT:ROOM:hi", nullptr},
  };
  // Player 7 is listed and speaks under the nickname; 9 is not, so the number takes its place.
  ScriptedRoom room(R"({"room": {"area_id": 1, "number_id": 7, "players": [{"area_id": 1, "number_id": 7, "nickname": "Demo"}]}})");
  ASSERT_TRUE(room.ready) << room.error;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(room.client.Send(V10::ChatMsg, EncodeBody(ChatLine(c.kind, c.number_id, c.text))));
    // Where an answer is due the limit is generous, as Receive returns once it comes. Where none
    // is due the whole wait is spent, so it is kept to 300 ms.
    auto answer = room.client.Receive(std::chrono::milliseconds(c.shown ? 5000 : 300));
    if (!c.shown) {
      EXPECT_FALSE(answer);
      continue;
    }
    ASSERT_TRUE(answer && answer->id == V10::ChatMsg);
    const auto line = Decode<V10::ChatMsgBody>(*answer);
    // The line goes out as kind 2 and comes back as kind 3, while the colour and the speaker's
    // number are kept.
    EXPECT_EQ(line.kind, 3);
    EXPECT_EQ(line.a, 0xff008080u) << "the sender's colour";
    EXPECT_EQ(line.c, c.number_id);
    EXPECT_STREQ(line.text, c.shown);
  }
}

// The game traffic the room relays: with the game seat's echo_chat the
// table's chat line comes back to the game client as the table's server
// relays chat; without it nothing comes back.
TEST(RoomRole, TheGameSeatSendsTheTablesChatBackWithEchoChat) {
  // The same line is sent with the setting on and off, each time to a new room, so that the echo
  // is shown to depend on the setting.
  for (const bool echo : {true, false}) {
    SCOPED_TRACE(echo ? "echo_chat" : "no echo_chat");
    ScriptedRoom room(std::string(R"({"room": {"rooms": [{"id": 5}]}, "game": {"echo_chat": )") +
                      (echo ? "true" : "false") + "}}");
    ASSERT_TRUE(room.ready) << room.error;
    InnerChat chat;
    chat.colour = 0xFFFF0000;
    chat.speaker = "Demo说";
    chat.text = "hi";
    const Bytes body = InnerBody(1, ChatPayload(chat));
    ASSERT_TRUE(room.client.Send(Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER, body));
    auto back = room.client.Receive(std::chrono::milliseconds(echo ? 5000 : 300));
    // One check serves both cases: a missing echo and an unwanted one both fail here.
    ASSERT_EQ(static_cast<bool>(back), echo);
    if (!echo) continue;
    EXPECT_EQ(back->id, Protocol::V10::Game::GameSeat::CMDT_GAME_TOCLIENT);
    // The bytes come back as they were sent; it is the message id that turns from TOSERVER to
    // TOCLIENT.
    EXPECT_EQ(back->body, body);
  }
}

// With a game seat, a link that never joined answers the version check by
// the version asked: the room's own gets the room's answer, a game client's
// (linking to the room's address itself) the game seat's.
TEST(RoomRole, AVersionCheckBeforeAnyJoinIsAnsweredByTheVersionAsked) {
  // 20081117 is the version the script gives the room, so the room's result 1 comes back with it.
  // 100000123 is not, so the game seat answers with result 0 and its own version_answer 100000001,
  // not with the number asked.
  const struct {
    uint32_t asked;
    uint8_t result;
    uint32_t version;
  } cases[] = {{20081117, 1, 20081117}, {100000123, 0, 100000001}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    // A new link for each case keeps the check ahead of any join.
    ScriptedRoom room(R"({"room": {"version_result": 1, "version": 20081117, "rooms": [{"id": 5}]},
                          "game": {"version_answer": 100000001}})");
    ASSERT_TRUE(room.ready) << room.error;
    ASSERT_TRUE(room.client.Send(V10::ReqCheckClientVer, EncodeBody(V10::U32Body{c.asked})));
    auto answer = room.client.Receive();
    ASSERT_TRUE(answer && answer->id == V10::RespCheckClientVer);
    EXPECT_EQ(Decode<V10::RespCheckClientVerBody>(*answer).result, c.result);
    EXPECT_EQ(Decode<V10::RespCheckClientVerBody>(*answer).version, c.version);
  }
}

// step_delay_ms holds every answer of the entry: the handshake's key
// reply, the version answer, and the join answer with each message of its
// batches (a lower bound only, so a slow machine passes too).
TEST(RoomRole, AStepDelayHoldsEachAnswerOfTheEntry) {
  std::string error;
  auto script = Script::Parse(
      R"({"room": {"step_delay_ms": 60, "rooms": [{"id": 5, "name": "r"}], "tables": [{"table": 0}, {"table": 1}],
          "players": [{"area_id": 1, "number_id": 7, "nickname": "me"}]}})",
      &error);
  ASSERT_TRUE(script) << error;
  PeerOptions o;
  // The key reply belongs to the session and not to the role, so the script's delay has to be put
  // into the options before the server is built from them.
  o.session = script->Apply(o.session);
  EXPECT_EQ(o.session.key_reply_delay_ms, 60u);
  o.make_role = [&] { return script->MakeRole(); };
  PeerServer server(o);
  ASSERT_TRUE(server.Start(&error)) << error;
  FrameClient client;
  ASSERT_TRUE(client.Connect(server.port(), &error)) << error;
  using Clock = std::chrono::steady_clock;
  // The steady clock does not jump when the system time is set. The cast drops fractions, so 59.9
  // ms counts as 59 and a wait that is too short is not rounded up to pass.
  const auto since = [](Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  };
  auto start = Clock::now();
  ASSERT_GT(client.Handshake(), 0);
  EXPECT_GE(since(start), 60);

  start = Clock::now();
  ASSERT_TRUE(client.Send(V10::ReqCheckClientVer, EncodeBody(V10::U32Body{20081117})));
  ASSERT_TRUE(client.Receive());
  EXPECT_GE(since(start), 60);

  start = Clock::now();
  ASSERT_TRUE(client.Send(RC::ReqJoinRoom, EncodeBody(V10::ReqJoinRoomBody{5, 0, 1})));
  std::vector<uint16_t> ids;
  // The eight messages are the join answer, two batch marks around two tables and two around one
  // player: 1 + 2 + 2 + 2 + 1. Batch marks are received too, as each of them is delayed like the
  // rest.
  while (auto m = client.Receive(std::chrono::seconds(5), true)) {
    ids.push_back(m->id);
    // Stopping at the eighth avoids waiting five seconds for a ninth.
    if (ids.size() == 8) break;
  }
  EXPECT_EQ(ids, (std::vector<uint16_t>{RC::RespJoinRoom, V10::BatchProtocol, RC::TableInfo, RC::TableInfo,
                                        V10::BatchProtocol, V10::BatchProtocol, RC::PlayerInfo, V10::BatchProtocol}));
  // Eight messages held 60 ms each take at least 480 ms; a single delay for the whole batch would
  // fall short of that.
  EXPECT_GE(since(start), 8 * 60);
}

// A game seat's players named as the room names them: the signed-in player
// and the others by number id, wherever the game's steps hold them; a
// number the room does not list is refused, also when a script is parsed.
TEST(RoomRole, TheGameSeatsPlayersTakeTheRoomsNames) {
  Json::Value room;
  ASSERT_TRUE(ParseJsonText(R"({"number_id": 7, "players": [{"area_id": 1, "number_id": 7, "nickname": "Demo"},
      {"area_id": 1, "number_id": 21, "nickname": "east", "table": 1, "seat": 0}]})", &room, nullptr));
  struct Case {
    const char* game;
    const char* named;  // empty: refused
    const char* error;
  };
  // The first case names players in several steps. In the second the object has a member besides
  // room_nickname, so it is not taken as a reference and stays as it is. The last two are refused:
  // number 22 is not in the room, and "east" is a nickname where a number id is needed.
  const Case cases[] = {
      {R"({"steps": [{"frame": {"nickname": {"room_nickname": 7}, "seat": 1}},
                      {"frame": {"nickname": {"room_nickname": 21}, "seat": 0}}]})",
       R"({"steps": [{"frame": {"nickname": "Demo", "seat": 1}}, {"frame": {"nickname": "east", "seat": 0}}]})", ""},
      {R"({"seat": [{"nickname": "kept", "room": {"room_nickname": 21, "other": 1}}]})",
       R"({"seat": [{"nickname": "kept", "room": {"room_nickname": 21, "other": 1}}]})", ""},
      {R"({"steps": [{"frame": {"nickname": {"room_nickname": 22}}}]})", "", "room_nickname 22 is no player"},
      {R"({"nickname": {"room_nickname": "east"}})", "", "not a number id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    Json::Value game, named;
    ASSERT_TRUE(ParseJsonText(c.game, &game, nullptr));
    std::string error;
    const bool done = NameRoomPlayers(room, &game, &error);
    // A refused case is judged by its error text alone; the state of game after a refusal is not
    // checked.
    if (*c.named == 0) {
      EXPECT_FALSE(done);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(done) << error;
    ASSERT_TRUE(ParseJsonText(c.named, &named, nullptr));
    // The whole values are compared, so the parts around a name must come through unchanged too.
    EXPECT_EQ(game, named);
  }
  std::string error;
  // Parsing applies the same naming to the script's own room and game, so number 8, which the room
  // does not list, makes the parse fail.
  EXPECT_FALSE(Script::Parse(R"({"room": {"players": [{"number_id": 7, "nickname": "Demo"}]},
      "game": {"inner": [{"id": 3, "nickname": {"room_nickname": 8}}]}})", &error));
  EXPECT_NE(error.find("room_nickname 8 is no player"), std::string::npos) << error;

  // From a road's room script file, its step delay a placeholder there.
  const std::string file = ::testing::TempDir() + "/named_room_" + std::to_string(getpid()) + ".json";
  // The stream is a temporary and closes at the end of this statement, so the text is on disk
  // before the file is read below.
  std::ofstream(file, std::ios::binary) << R"({"room": {"players": [{"number_id": 21, "nickname": "east"}],
      "step_delay_ms": @STEP_DELAY_MS@}})";
  Json::Value game;
  ASSERT_TRUE(ParseJsonText(R"({"seat": [{"nickname": {"room_nickname": 21}}]})", &game, nullptr));
  // With the bare placeholder the file is not valid JSON, so success here shows that the reader
  // deals with the placeholder before it parses.
  ASSERT_TRUE(NameRoomPlayersOfFile(file, &game, &error)) << error;
  EXPECT_EQ(game["seat"][0]["nickname"].asString(), "east");
  // Removing the file cleans up and also sets up the next check, which reads the same path and
  // must fail.
  std::remove(file.c_str());
  EXPECT_FALSE(NameRoomPlayersOfFile(file, &game, &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// Each script has one bad value: a wrong type, a number past 255 for a result, or a negative
// delay. The error must name the key with its path, so that the author of a script can find it.
TEST(RoomRole, RoomScriptErrorsAreNamed) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {{R"({"room": 3})", "room is not an object"},
                        {R"({"room": {"join_result": 300}})", "room.join_result"},
                        {R"({"room": {"close_after_join": 1}})", "room.close_after_join"},
                        {R"({"room": {"popup_message": 5}})", "room.popup_message"},
                        {R"({"room": {"bank_result": 256}})", "room.bank_result"},
                        {R"({"room": {"bank_wallet": "x"}})", "room.bank_wallet"},
                        {R"({"room": {"step_delay_ms": -1}})", "room.step_delay_ms"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(c.json, &error)) << c.json;
    // Looks for the key within the message, so the wording around it may change.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace peers

namespace peers {
namespace {

// Two joined sessions of one hub: a 11042 reaches its target's session
// unchanged and the sender hears 11043 of the configured result.
TEST(RoomRole, AHubRelaysTransfersBetweenJoinedSessions) {
  // The roles share this hub; it is what lets a message from one session reach another.
  auto hub = std::make_shared<RoomHub>();
  int made = 0;
  PeerOptions o;
  // Runs for each session and counts up, so the first client becomes number 1001 and the second
  // 1002. The transfers below rely on these numbers.
  o.make_role = [&] {
    RoomPeerConfig c;
    c.area_id = 3;
    c.number_id = 1000 + static_cast<uint32_t>(++made);
    c.rooms = {{5, "r"}};
    c.hub = hub;
    c.transfer_result = 2;
    return std::make_unique<RoomRole>(c);
  };
  PeerServer server(o);
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  FrameClient clients[2];
  // Each client finishes its join before the next one connects, which fixes who gets which number.
  // No tables or players are configured, so after the join answer there is nothing left that
  // Receive would return by default.
  for (FrameClient& client : clients) {
    ASSERT_TRUE(client.Connect(server.port(), &error)) << error;
    ASSERT_GT(client.Handshake(), 0);
    ASSERT_TRUE(client.Send(RC::ReqJoinRoom, EncodeBody(V10::ReqJoinRoomBody{5, 0, 0})));
    auto join = client.Receive(std::chrono::seconds(5));
    ASSERT_TRUE(join && join->id == RC::RespJoinRoom);
  }
  auto transfer = std::make_unique<V10::ClientTransferBody>();
  std::memset(static_cast<void*>(transfer.get()), 0, sizeof *transfer);
  // The sender is the first client and the target the second, by the numbers the role factory gave
  // them.
  transfer->sender_area = 3, transfer->sender_number = 1001, transfer->target_area = 3, transfer->target_number = 1002;
  transfer->sequence = 9, transfer->length = 3;
  std::memcpy(transfer->data, "abc", 3);
  const Bytes body = EncodeBody(*transfer);
  ASSERT_TRUE(clients[0].Send(RC::ReqClientTransfer, body));
  auto relayed = clients[1].Receive(std::chrono::seconds(5));
  ASSERT_TRUE(relayed && relayed->id == RC::ReqClientTransfer);
  // The relay passes the body on byte for byte, sender and sequence included.
  EXPECT_EQ(relayed->body, body);
  auto answer = clients[0].Receive(std::chrono::seconds(5));
  ASSERT_TRUE(answer && answer->id == RC::RespClientTransfer);
  // The result is the configured transfer_result; the sequence 9 is copied from the request, so
  // the sender can match the answer to it.
  EXPECT_EQ(Decode<V10::RespClientTransferBody>(*answer).result, 2);
  EXPECT_EQ(Decode<V10::RespClientTransferBody>(*answer).sequence, 9u);
  // A target that never joined gets nothing; the sender is answered all the same.
  transfer->target_number = 1003;
  ASSERT_TRUE(clients[0].Send(RC::ReqClientTransfer, EncodeBody(*transfer)));
  answer = clients[0].Receive(std::chrono::seconds(5));
  ASSERT_TRUE(answer && answer->id == RC::RespClientTransfer);
  // The other session must stay silent: a transfer goes to its target and is not spread to whoever
  // is joined.
  EXPECT_FALSE(clients[1].Receive(std::chrono::milliseconds(300)));
  // Room chat reaches the other joined session as well as the sender's.
  ASSERT_TRUE(clients[1].Send(V10::ChatMsg, EncodeBody(ChatLine(2, 1002, "CMD:CHAT:ROOM:hi", 3))));
  // The sender is checked as well as the other client. The sessions have no player list, so the
  // line shows the number 1002 as the speaker's name.
  for (FrameClient& client : clients) {
    auto line = client.Receive(std::chrono::seconds(5));
    ASSERT_TRUE(line && line->id == V10::ChatMsg);
    EXPECT_STREQ(Decode<V10::ChatMsgBody>(*line).text, "1002说：hi");
  }
}

}  // namespace
}  // namespace peers
