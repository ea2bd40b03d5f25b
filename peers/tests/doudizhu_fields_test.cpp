// The doudizhu frame's inner messages as the game peer writes and reads
// them, and their place in a game script.
#include "peers/doudizhu_fields.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "peers/frame_client.h"
#include "peers/game_inner.h"
#include "peers/game_role.h"
#include "peers/mahjong_script.h"
#include "peers/script.h"
#include "protocol/v10/ids.h"

namespace peers {
namespace {

// A parse error marks the test as failed but does not stop it; the caller goes on with whatever
// value was left in v.
Json::Value ParseScript(const std::string& text) {
  Json::Value v;
  std::string error;
  EXPECT_TRUE(ParseJsonText(text, &v, &error)) << error;
  return v;
}

// Returns the whole inner body, header included: two bytes of id and two of payload length. Tests
// that look at payload offsets therefore start at data() + 4.
Bytes Encode(const std::string& json) {
  Bytes body;
  std::string error;
  EXPECT_TRUE(EncodeDoudizhuInner(ParseScript(json), &body, &error)) << error;
  return body;
}

// Writes one player record by field name and checks the bytes at fixed offsets, so moving a field
// in the layout fails here even if encoder and decoder still agree with each other.
TEST(DoudizhuFields, ThePlayerRecordAtItsOffsets) {
  const Bytes body = Encode(
      R"({"id": 3, "action": 0, "kind": 5, "nickname": "Tom", "seat": 2, "second_flag": 1, "status": 258,
          "game_on": 1, "own": 1, "points": 1200, "wealth": 70000})");
  ASSERT_EQ(body.size(), 4u + kDoudizhuPlayerSize);
  EXPECT_EQ(body[0], 3);
  // The low byte of the payload length; the offsets below run from 0 to 130.
  EXPECT_EQ(body[2], 131);
  const uint8_t* p = body.data() + 4;
  EXPECT_EQ(p[1], 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 53), 3), "Tom");
  EXPECT_EQ(p[112], 2);
  EXPECT_EQ(p[122], 1);
  // 258 is 0x0102, so its two bytes differ and a swapped byte order would show.
  EXPECT_EQ(p[127] | p[128] << 8, 258);
  EXPECT_EQ(p[129], 1);
  EXPECT_EQ(p[130], 1);
  EXPECT_EQ(p[41] | p[42] << 8, 1200);
  // 70000 is 0x011170 and needs a third byte, which shows that the field is wider than 16 bits.
  EXPECT_EQ(p[33] | p[34] << 8 | p[35] << 16, 70000);
  // The decoder takes the id and the bare payload, not the four-byte header.
  const Json::Value back = DecodeDoudizhuInner(3, p, kDoudizhuPlayerSize);
  EXPECT_EQ(back["nickname"].asString(), "Tom");
  EXPECT_EQ(back["seat"].asUInt(), 2u);
  // Every layout's fields lie inside the body.
  for (uint16_t id = 1; id <= 13; ++id) {
    const MahjongMessageLayout* layout = FindDoudizhuLayout(id);
    if (layout == nullptr) continue;
    for (const MahjongField& f : layout->fields) EXPECT_LE(f.offset + MahjongFieldBytes(f), size_t(layout->size)) << id;
  }
}

// Chat has no fixed size, so its fields are written one after another. The test also covers the
// ways a script can send a body that differs from the layout, and what the decoder makes of such a
// body.
TEST(DoudizhuFields, ChatRecordsAndWrongSizes) {
  const Bytes chat = Encode(R"({"id": 11, "kind": 2, "speaker": "甲", "second": "", "text": "hello", "flag": 1})");
  // Kind 2, then the speaker as a length byte and two GBK bytes, an empty second text as a lone 0,
  // the text behind a two-byte length of 5, and the flag.
  EXPECT_EQ(chat, InnerBody(11, Bytes{2, 2, 0xBC, 0xD7, 0, 5, 0, 'h', 'e', 'l', 'l', 'o', 1}));
  // A null flag leaves the last byte off the wire, which is different from a flag of 0.
  const Bytes no_flag = Encode(R"({"id": 11, "kind": 1, "text": "x", "flag": null})");
  EXPECT_EQ(no_flag, InnerBody(11, Bytes{1, 0, 0, 1, 0, 'x'}));
  const Json::Value read = DecodeDoudizhuInner(11, chat.data() + 4, chat.size() - 4);
  EXPECT_EQ(read["text"].asString(), "hello");
  EXPECT_EQ(read["flag"].asUInt(), 1u);
  // Eight bytes end after the 'h': the length says 5 but one character is left, so the decoder
  // reports the size and not the fields.
  const Json::Value cut = DecodeDoudizhuInner(11, chat.data() + 4, 8);  // the text runs past the end
  EXPECT_EQ(cut["size"].asUInt(), 8u);
  // An explicit size of 2 cuts the message's usual four bytes short. Decoding them gives the
  // payload as hex, since the size no longer matches the layout.
  const Bytes wrong = Encode(R"({"id": 13, "flags": 2, "size": 2})");
  EXPECT_EQ(wrong, InnerBody(13, Bytes{2, 0}));
  EXPECT_EQ(DecodeDoudizhuInner(13, wrong.data() + 4, 2)["payload"].asString(), "0200");
  // A hex payload goes out as it is, here two bytes for a message whose layout has 17.
  EXPECT_EQ(Encode(R"({"id": 20, "payload": "0a0b"})"), InnerBody(20, Bytes{10, 11}));
  Bytes body;
  std::string error;
  EXPECT_FALSE(EncodeDoudizhuInner(ParseScript(R"({"id": 3, "no_such_field": 1})"), &body, &error));
  EXPECT_FALSE(EncodeDoudizhuInner(ParseScript(R"({"payload": "00"})"), &body, &error));
}

// Field names come out in alphabetical order with "inner" sorted among them, so the expected
// strings depend on that order. Only the outer id is changed for the last check, and the
// description becomes empty.
TEST(DoudizhuFields, TheRecordShowsTheClientsInnerMessagesByField) {
  Message m;
  m.id = 11201;
  m.body = InnerBody(8, Bytes{1});
  EXPECT_EQ(DescribeDoudizhuMessage(m), R"({"inner":8,"seat":1})");
  m.body = InnerBody(11, Bytes{2, 1, 'A', 0, 2, 0, 'h', 'i', 0});
  EXPECT_EQ(DescribeDoudizhuMessage(m), R"({"flag":0,"inner":11,"kind":2,"second":"","speaker":"A","text":"hi"})");
  m.id = 2;
  EXPECT_EQ(DescribeDoudizhuMessage(m), "");
}

TEST(DoudizhuGameFields, EveryGameMessageWithItsSizeAndFieldsInside) {
  const GameFieldTable* table = FindGameFieldTable("doudizhu");
  ASSERT_EQ(table, &DoudizhuFieldTable());
  // Indexed by id - 15: the first entry, 281, is message 15 and the last, -1, is message 34, which
  // has no fixed size.
  const int sizes[] = {281, 1, 12, 1, 87, 17, 1, 160, 3, 1, 13, 23, 22, 2, 5, 5, 5, 1, 28, -1};
  for (uint16_t id = 15; id <= 34; ++id) {
    const GameMessageLayout* layout = table->Find(id);
    ASSERT_NE(layout, nullptr) << id;
    EXPECT_EQ(layout->size, sizes[id - 15]) << id;
    // For message 34 the size -1 turns into the largest size_t, so this bound says something only
    // about the fixed sizes.
    for (const GameField& f : layout->fields) EXPECT_LE(f.offset + GameFieldBytes(f), size_t(layout->size)) << id;
  }
  EXPECT_EQ(table->Find(14), nullptr);
  EXPECT_EQ(table->Find(35), nullptr);
}

TEST(DoudizhuGameFields, ScriptsWriteGameMessagesByField) {
  // Seat, count and twenty card bytes; the places after the two named cards stay 0.
  Bytes play(22, 0);
  play[0] = 1, play[1] = 2, play[2] = 40, play[3] = 27;
  EXPECT_EQ(Encode(R"({"id": 27, "seat": 1, "count": 2, "cards": [40, 27]})"), InnerBody(27, play));
  EXPECT_EQ(Encode(R"({"id": 29, "seat": 2, "robbed": 1})"), InnerBody(29, Bytes{2, 1, 0, 0, 0}));
  // Seat in one byte, then three four-byte numbers, low byte first: 3584 is 0x0E00 and 1536 is
  // 0x0600, so each has its only non-zero byte in second place.
  EXPECT_EQ(Encode(R"({"id": 25, "seat": 1, "seconds": 15, "visible": 3584, "enabled": 1536})"),
            InnerBody(25, Bytes{1, 15, 0, 0, 0, 0, 0x0E, 0, 0, 0, 0x06, 0, 0}));
  const Bytes snapshot = Encode(
      R"({"id": 22, "landlord": 2, "bid": 3, "doubled": [0, 1, 0], "turnSeat": 1, "leader": 2,
          "bottom": [53, 54, 1], "handCounts": [17, 20, 0], "hands1": [5, 6], "playedCounts": [0, 0, 2],
          "played2": [7, 8]})");
  ASSERT_EQ(snapshot.size(), 4u + 160);
  const uint8_t* p = snapshot.data() + 4;
  EXPECT_EQ(p[1], 2);
  EXPECT_EQ(p[14], 3);  // the bid at +13 of the score state at 1
  EXPECT_EQ(p[27], 1);
  EXPECT_EQ(p[29], 1);
  EXPECT_EQ(p[30], 2);
  // The three bottom cards start at 31 and the three hand counts at 34, so the second count is at
  // 35. Hands of 20 bytes follow from 37, which puts hands1 at 57; the played counts start at 97,
  // and played2 is at 100 + 2 * 20 = 140, ending at 160.
  EXPECT_EQ(p[31], 53);
  EXPECT_EQ(p[35], 20);
  EXPECT_EQ(p[57], 5);
  EXPECT_EQ(p[99], 2);
  EXPECT_EQ(p[140], 7);
  // The wrong size of a play, and a payload as hex, still go out.
  EXPECT_EQ(Encode(R"({"id": 27, "seat": 1, "size": 21})").size(), 4u + 21);
  EXPECT_EQ(Encode(R"({"id": 34, "payload": "0102"})"), InnerBody(34, Bytes{1, 2}));
}

TEST(DoudizhuGameFields, TheRecordShowsTheClientsGameMessagesByField) {
  Message m;
  m.id = 11201;
  m.body = InnerBody(28, Bytes{1, 3});
  EXPECT_EQ(DescribeDoudizhuMessage(m), R"({"bid":3,"inner":28,"seat":1})");
  m.body = InnerBody(30, Bytes{1, 0, 0, 0, 0});
  EXPECT_EQ(DescribeDoudizhuMessage(m), R"({"doubled":0,"inner":30,"seat":1})");
  Bytes play(22, 0);
  play[0] = 1, play[1] = 1, play[2] = 54;
  m.body = InnerBody(27, play);
  const Json::Value read = DecodeDoudizhuInner(27, play.data(), play.size());
  EXPECT_EQ(read["count"].asUInt(), 1u);
  ASSERT_EQ(read["cards"].size(), 20u);
  EXPECT_EQ(read["cards"][0].asUInt(), 54u);
  // All twenty places are returned whatever the count says, so a reader has to use count to tell
  // played cards from padding.
  EXPECT_EQ(read["cards"][1].asUInt(), 0u);
  // Message 32 has one byte in its layout; with two it is shown as size and hex.
  m.body = InnerBody(32, Bytes{1, 0});
  EXPECT_EQ(DescribeDoudizhuMessage(m), R"({"inner":32,"payload":"0100","size":2})");
}

// The raw to_client entry stays first and the doudizhu list is encoded behind it, in order. An
// object in place of the list is refused.
TEST(DoudizhuFields, AGameScriptSendsTheListAfterItsConnectAnswer) {
  GamePeerConfig config;
  std::string error;
  ASSERT_TRUE(ParseGamePeerConfig(
      ParseScript(R"({"to_client": ["01000000"], "doudizhu": [{"id": 10, "flag": 1}, {"id": 13, "flags": 2}]})"), &config,
      &error))
      << error;
  EXPECT_TRUE(config.doudizhu);
  ASSERT_EQ(config.to_client.size(), 3u);
  EXPECT_EQ(config.to_client[1], InnerBody(10, Bytes{1}));
  EXPECT_EQ(config.to_client[2], InnerBody(13, Bytes{2, 0, 0, 0}));
  EXPECT_FALSE(ParseGamePeerConfig(ParseScript(R"({"doudizhu": {"id": 1}})"), &config, &error));
}

// A hand's steps: the frame's player record and the game's messages sent,
// the frame's one-byte ready and the game's bid expected by field.
TEST(DoudizhuSteps, FrameAndGameMessagesSentAndTheClientsExpected) {
  GamePeerConfig config;
  std::string error;
  ASSERT_TRUE(ParseGamePeerConfig(ParseScript(R"({"doudizhu_hand": [
      {"frame": {"id": 3, "nickname": "A", "seat": 1, "own": 1}},
      {"send": "Phase", "fields": {"phase": 1}},
      {"expect": "Ready", "fields": {"seat": 1}},
      {"expect": "Bid", "fields": {"seat": 1}, "keep": {"bid": "bid"}},
      {"send": "Bid", "fields": {"seat": 1, "bid": "$bid"}}]})"),
                                  &config, &error))
      << error;
  ASSERT_EQ(config.steps_table, &DoudizhuFieldTable());
  PeerOptions o;
  // The role works on a copy of config, yet the test reads the results through its own
  // config.mahjong_record, so both copies must go on pointing to one record.
  o.make_role = [config] { return std::make_unique<GameRole>(config); };
  PeerServer server(o);
  ASSERT_TRUE(server.Start(&error)) << error;
  FrameClient client;
  ASSERT_TRUE(ConnectAcceptedGameClient(client, server.port(), &error)) << error;
  namespace Seat = Protocol::V10::Game::GameSeat;
  // Before the ready: a frame message the record leaves out, a bid of a
  // wrong size it keeps as a failure.
  ASSERT_TRUE(client.Send(Seat::CMDT_GAME_TOSERVER, InnerBody(11, Bytes{0, 0, 0, 0, 0})));
  ASSERT_TRUE(client.Send(Seat::CMDT_GAME_TOSERVER, InnerBody(28, Bytes{1})));
  ASSERT_TRUE(client.Send(Seat::CMDT_GAME_TOSERVER, InnerBody(8, Bytes{1})));
  ASSERT_TRUE(client.Send(Seat::CMDT_GAME_TOSERVER, InnerBody(28, Bytes{1, 3})));
  // Three messages are the two sends before the ready and the bid after it; neither the chat
  // message nor the short bid draws an answer.
  const std::vector<InnerMessage> inner = ReceiveInnerMessages(client, 3);
  ASSERT_EQ(inner.size(), 3u);
  EXPECT_EQ(inner[0].id, 3);
  ASSERT_EQ(inner[0].payload.size(), kDoudizhuPlayerSize);
  EXPECT_EQ(inner[0].payload[112], 1);
  EXPECT_EQ(inner[1].id, 24);
  EXPECT_EQ(inner[1].payload, Bytes{1});
  EXPECT_EQ(inner[2].id, 28);
  // The 3 comes from the client: the expect step keeps its bid, and "$bid" writes it into the
  // following send.
  EXPECT_EQ(inner[2].payload, (Bytes{1, 3}));
  // The record is filled while the server handles messages, so wait for the steps to finish before
  // reading it.
  ASSERT_TRUE(config.mahjong_record->WaitFinished(std::chrono::seconds(5)));
  const std::vector<MahjongSentMessage> sent = config.mahjong_record->Messages();
  // Four messages were sent but three are recorded, as the chat message is left out. The short bid
  // comes first, marked as not expected.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].id, 28);
  EXPECT_FALSE(sent[0].expected);
  EXPECT_EQ(sent[1].name, "Ready");
  EXPECT_EQ(sent[1].fields, R"({"seat":1})");
  EXPECT_TRUE(sent[1].expected);
  EXPECT_EQ(sent[2].fields, R"({"bid":3,"seat":1})");
  EXPECT_TRUE(sent[2].expected);
  ASSERT_EQ(config.mahjong_record->Failures().size(), 1u);
  EXPECT_NE(config.mahjong_record->Failures()[0].find("28 of 1 bytes"), std::string::npos);
  client.Close();
  server.Stop();
}

TEST(DoudizhuSteps, StepsThatCannotBeWrittenAreRefused) {
  GamePeerConfig config;
  std::string error;
  // In turn: an unknown field, the client's ready used as a send, an id outside the table, and a
  // frame step in a mahjong script. Each must be refused while the config is parsed, before a
  // server runs.
  for (const char* script : {R"({"doudizhu_hand": [{"frame": {"id": 3, "no_such_field": 1}}]})",
                             R"({"doudizhu_hand": [{"send": 8, "fields": {"seat": 1}}]})",
                             R"({"doudizhu_hand": [{"expect": 1030}]})",
                             R"({"mahjong": [{"frame": {"id": 3}}]})"}) {
    EXPECT_FALSE(ParseGamePeerConfig(ParseScript(script), &config, &error)) << script;
  }
}

}  // namespace
}  // namespace peers
