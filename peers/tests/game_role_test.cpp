// The game server role's inner messages: scripted by field, a client's read
// back for the recorder, chat relayed back, extra answers.
#include <gtest/gtest.h>

#include <cstring>

#include "peers/frame_client.h"
#include "peers/game_inner.h"
#include "peers/game_role.h"
#include "peers/script.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"

namespace peers {
namespace {

namespace Seat = Protocol::V10::Game::GameSeat;

uint32_t Word(const Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

std::string TextAt(const Bytes& b, size_t at) { return reinterpret_cast<const char*>(b.data() + at); }

class GameRoleTest : public ::testing::Test {
 protected:
  void StartRole(std::function<std::unique_ptr<PeerRole>()> make) {
    PeerOptions o;
    o.make_role = std::move(make);
    server_ = std::make_unique<PeerServer>(o);
    server_->recorder().SetDescriber(DescribeGameMessage);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    ASSERT_TRUE(ConnectAcceptedGameClient(client_, server_->port(), &error)) << error;
  }
  std::vector<InnerMessage> ReceiveInner(size_t count) {
    size_t unreadable = 0;
    std::vector<InnerMessage> inner = ReceiveInnerMessages(client_, count, &unreadable);
    EXPECT_EQ(unreadable, 0u);
    return inner;
  }
  void TearDown() override {
    client_.Close();
    if (server_) server_->Stop();
  }

  std::unique_ptr<PeerServer> server_;
  FrameClient client_;
};

TEST_F(GameRoleTest, ScriptedInnerMessagesByField) {
  std::string error;
  // UTF-8 in the script; GBK on the wire (the literals below are GBK).
  auto script = Script::Parse(R"({"game": {"to_client": ["0c000000"], "inner": [
      {"id": 4, "area_id": 3, "number_id": 2002, "nickname": "\u4e59\u65b9", "gender": "1", "wealth": -5,
       "state": 2, "seat": 1, "address_text": "1.2.3.4"},
      {"id": 1, "colour": 4278255360, "speaker": "\u4e59\u65b9\u8bf4", "text": "hi"},
      {"id": 3, "columns": [{"kind": 2, "width": 80}, {"kind": 5, "width": 40}]},
      {"id": 3, "columns": [], "size": 320},
      {"id": 5, "area_id": 3, "number_id": 2002, "status": 7},
      {"id": 7, "area_id": 3, "number_id": 2002, "rest": "aabb"},
      {"id": 9, "area_id": 3, "number_id": 2002, "a": 1, "b": 2},
      {"id": 12, "second_area_id": 3, "second_number_id": 2002, "first_area_id": 3, "first_number_id": 1001,
       "x": 5, "y": 6},
      {"id": 15, "address": "127.0.0.1", "port": 8906, "user": "u", "password": "secret", "room_id": 77},
      {"id": 16, "area_id": 3, "number_id": 2002, "media_id": 42},
      {"id": 1025, "payload": "01 02 03"}]}})",
                              &error);
  ASSERT_TRUE(script) << error;
  ASSERT_TRUE(script->IsGame());
  StartRole([&] { return script->MakeRole(); });
  const std::vector<InnerMessage> inner = ReceiveInner(12);
  ASSERT_EQ(inner.size(), 12u);
  struct Expect {
    uint16_t id;
    size_t size;
  };
  const Expect sizes[] = {{12, 0}, {4, 258}, {1, 331}, {3, 321}, {3, 320}, {5, 10},  {7, 10},
                          {9, 16}, {12, 24}, {15, 110}, {16, 13}, {1025, 3}};
  for (size_t i = 0; i < inner.size(); ++i) {
    EXPECT_EQ(inner[i].id, sizes[i].id) << i;
    EXPECT_EQ(inner[i].payload.size(), sizes[i].size) << i;
  }
  const Bytes& player = inner[1].payload;
  EXPECT_EQ(Word(player, 0), 3u);
  EXPECT_EQ(Word(player, 4), 2002u);
  EXPECT_EQ(TextAt(player, 8), "乙方");
  EXPECT_EQ(player[72], '1');
  EXPECT_EQ(Word(player, 119), 0xFFFFFFFBu);
  EXPECT_EQ(Word(player, 123), 0xFFFFFFFFu);
  EXPECT_EQ(player[163] | (player[164] << 8), 2);
  EXPECT_EQ(player[165] | (player[166] << 8), 1);
  EXPECT_EQ(TextAt(player, 175), "1.2.3.4");

  const Bytes& chat = inner[2].payload;
  EXPECT_EQ(chat[0], 4);
  EXPECT_EQ(Word(chat, 7), 4278255360u);
  EXPECT_EQ(TextAt(chat, 11), "乙方说");
  EXPECT_EQ(TextAt(chat, 75), "hi");

  const Bytes& columns = inner[3].payload;
  EXPECT_EQ(columns[0], 2);
  EXPECT_EQ(columns[1], 2);
  EXPECT_EQ(columns[2], 5);
  EXPECT_EQ(Word(columns, 65), 80u);
  EXPECT_EQ(Word(columns, 69), 40u);

  EXPECT_EQ(inner[5].payload[8], 7);
  EXPECT_EQ(inner[6].payload[8], 0xAA);
  EXPECT_EQ(Word(inner[7].payload, 12), 2u);
  EXPECT_EQ(Word(inner[8].payload, 12), 1001u);
  const Bytes& media = inner[9].payload;
  EXPECT_EQ(TextAt(media, 0), "127.0.0.1");
  EXPECT_EQ(Word(media, 32), 8906u);
  EXPECT_EQ(TextAt(media, 36), "u");
  EXPECT_EQ(TextAt(media, 86), "secret");
  EXPECT_EQ(Word(media, 106), 77u);
  EXPECT_EQ(Word(inner[10].payload, 8), 42u);
  EXPECT_EQ(inner[11].payload, (Bytes{1, 2, 3}));
}

TEST_F(GameRoleTest, ScriptedPopupsAndChatLinesFollowTheAccept) {
  std::string error;
  auto script = Script::Parse(R"({"game": {"inner": [{"id": 1025, "payload": "01"}], "outer": [
      {"id": 101, "title": "\u7532", "text": "\u4e59", "colour": 255},
      {"id": 107, "kind": 1, "colour": 4278190080, "area_id": 3, "number_id": 2002, "text": "hi"}]}})",
                              &error);
  ASSERT_TRUE(script) << error;
  StartRole([&] { return script->MakeRole(); });
  ASSERT_EQ(ReceiveInner(1).size(), 1u) << "the inner messages come first";
  std::optional<Message> popup = client_.Receive();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->id, Protocol::V10::PopupMsgBox);
  Protocol::V10::PopupRecord record{};
  Protocol::V10::ReadBody(popup->body.data(), popup->body.size(), &record);
  EXPECT_STREQ(record.title, "甲");
  EXPECT_STREQ(record.message, "乙");
  EXPECT_EQ(record.colour, 255u);
  std::optional<Message> chat = client_.Receive();
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->id, Protocol::V10::ChatMsg);
  Protocol::V10::ChatMsgBody line{};
  Protocol::V10::ReadBody(chat->body.data(), chat->body.size(), &line);
  EXPECT_EQ(line.kind, 1);
  EXPECT_EQ(line.a, 0xFF000000u);
  EXPECT_EQ(line.b, 3u);
  EXPECT_EQ(line.c, 2002u);
  EXPECT_STREQ(line.text, "hi");
}

TEST_F(GameRoleTest, ClientInnerMessagesAreRecordedByFieldAndChatComesBack) {
  GamePeerConfig config;
  config.echo_chat = true;
  // An extra answer: 11050 is answered with 11051.
  config.answers.emplace_back(11050, [](Session& s, const Message&) { s.Send(11051, Bytes{9}); });
  StartRole([config] { return std::make_unique<GameRole>(config); });

  InnerChat chat;
  chat.colour = 0xFFFF0000;
  chat.speaker = "甲说";
  chat.text = "a&lt;b";
  const Bytes chat_body = InnerBody(1, ChatPayload(chat));
  ASSERT_TRUE(client_.Send(Seat::CMDT_GAME_TOSERVER, chat_body));
  auto back = client_.Receive();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->id, Seat::CMDT_GAME_TOCLIENT);
  EXPECT_EQ(back->body, chat_body);

  const struct {
    Bytes body;
    std::string fields;
  } cases[] = {
      {chat_body, "{inner 1, kind 4, colour ffff0000, speaker 甲说, text a&lt;b}"},
      {InnerBody(8, PlayerWordsPayload(3, 1001, {0})), "{inner 8, area 3, number 1001, value 0}"},
      {InnerBody(12, WordsPayload({3, 2002, 3, 1001, 5, 6})),
       "{inner 12, second_area 3, second_number 2002, first_area 3, first_number 1001, x 5, y 6}"},
      {InnerBody(14, WordsPayload({7, 8})), "{inner 14, a 7, b 8}"},
      {InnerBody(16, MediaUserPayload(3, 1001, 42)), "{inner 16, area 3, number 1001, media_id 42, flag 0}"},
      {InnerBody(1025, Bytes{0xAB, 1}), "{inner 1025, size 2, payload ab01}"},
      {InnerBody(1, Bytes(5)), "{inner 1, size 5}"},
      {Bytes{1, 0, 9, 0, 1}, "{short}"},
  };
  for (size_t i = 1; i < std::size(cases); ++i) ASSERT_TRUE(client_.Send(Seat::CMDT_GAME_TOSERVER, cases[i].body));
  ASSERT_TRUE(client_.Send(11050, Bytes(4)));
  // The malformed chat line comes back too (the relay does not read it).
  auto answer = client_.Receive();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->id, Seat::CMDT_GAME_TOCLIENT);
  answer = client_.Receive();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->id, 11051);
  std::vector<std::string> recorded;
  for (const Message& m : server_->recorder().Snapshot()) {
    if (m.id == Seat::CMDT_GAME_TOSERVER) recorded.push_back(m.fields);
  }
  ASSERT_EQ(recorded.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(recorded[i], cases[i].fields) << i;
}

TEST(GameInner, ScriptErrorsAreReported) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {R"({"game": {"inner": [{"id": 70000}]}})", "inner.id is not a 16-bit number"},
      {R"({"game": {"inner": [{"id": 1025, "payload": "0g"}]}})", "inner.payload is not hexadecimal text"},
      {R"({"game": {"inner": [{"id": 4, "nickname": 5}]}})", "inner.nickname is not a string"},
      {R"({"game": {"inner": [{"id": 5, "status": 70000}]}})", "inner.status is not a number in range"},
      {R"({"game": {"inner": [3]}})", "an inner message is not an object"},
      {R"({"game": {"outer": [{"id": 106}]}})", "outer.id is neither 101 nor 107"},
      {R"({"game": {"outer": [{"id": 107, "text": 5}]}})", "outer.text is not a string"},
      {R"({"game": {"outer": [{"id": 101, "colour": -1}]}})", "outer.colour is not a number in range"},
      {R"({"game": {"outer": [7]}})", "an outer message is not an object"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(c.script, &error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
}

}  // namespace
}  // namespace peers
