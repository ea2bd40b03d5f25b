/*
 * Feeds hand-built message bodies to ReadFrameworkMessage and checks which it accepts and which
 * value lands in which field, then checks the byte counts and contents of the writers. Body
 * appends raw fields in call order, and Chat and PlayerData build the two long bodies on top of
 * it. Reads turns the reader's variant into a yes or no for the table of cases. The outgoing test
 * mostly sends a written body back through the reader, so both directions have to agree on the
 * layout.
 */
#include "chess/framework/framework_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol/packet_stream.h"

namespace chess::framework {
namespace {

using Bytes = std::vector<uint8_t>;

// A body written field by field.
class Body {
 public:
  Body& U8(uint8_t v) { return Put(&v, 1); }
  Body& U16(uint16_t v) { return Put(&v, 2); }
  Body& U32(uint32_t v) { return Put(&v, 4); }
  Body& U64(uint64_t v) { return Put(&v, 8); }
  Body& Text(const std::string& text) {
    // The encoded text is built here before it is appended, so the buffer must hold the longest
    // text under test, 256 characters, plus whatever WriteString adds to it.
    uint8_t buffer[600];
    PacketStream out = PacketStream::Writer(buffer, sizeof buffer);
    out.WriteString(text.data(), text.size());
    // The stream's position after the write is the encoded length, so unused buffer bytes do not
    // reach the body.
    return Put(buffer, out.Position());
  }
  Bytes bytes;

 private:
  // Copies the value as it lies in memory, so numbers take the host's byte order and no padding
  // comes between fields.
  Body& Put(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + n);
    return *this;
  }
};

// The speaker's length is the parameter because the table probes its limit: 63 characters are
// read, 64 make the whole message fail.
Body Chat(size_t speaker_length) {
  return std::move(Body().U32(7).U32(1001).U8(2).U8(0).U8(0).U32(0).U32(0xFF112233u).Text(
      std::string(speaker_length, 's')).Text("你好"));
}

Body PlayerData() {
  Body b;
  b.U32(3).U32(1001).Text("棋手").Text("10001").U8('1').U32(4).U64(5);
  // Runs of consecutive numbers let a check tell one slot from its neighbour: this one holds 10 to
  // 14, so values1[4] must read 14.
  for (int i = 0; i < 5; ++i) b.U32(10 + i);
  b.U16(16).U32(17);
  for (int i = 0; i < 4; ++i) b.U64(20 + i);
  for (int i = 0; i < 5; ++i) b.U32(30 + i);
  // State comes first and seat last. The case without its seat depends on this order, as it cuts
  // the final two bytes.
  b.U16(5).U16(1);
  return b;
}

// The reader reports refusal by returning the std::monostate alternative; anything else counts as
// read.
bool Reads(uint16_t id, const Bytes& body) {
  return !std::holds_alternative<std::monostate>(ReadFrameworkMessage(id, body.data(), body.size()));
}

TEST(FrameworkMessages, EachBodyReadsWholeAndFailsShortOrOverlong) {
  const Bytes data = PlayerData().bytes;
  struct Case {
    const char* name;
    uint16_t id;
    Bytes body;
    bool reads;
  };
  // Limits are tested from both sides where it matters: a text that just fits and one a character
  // longer, or a full body and one cut short.
  const std::vector<Case> cases = {
      {"chat, speaker of 63", 1, Chat(63).bytes, true},
      {"chat, speaker of 64 is dropped", 1, Chat(64).bytes, false},
      {"record 2", 2, Body().U32(1).U32(2).U16(3).U16(4).U16(5).U16(6).bytes, true},
      {"record 2 one byte short", 2, Body().U32(1).U32(2).U16(3).U16(4).U16(5).U8(6).bytes, false},
      {"columns", 3, Body().U8(2).Text("a").Text("b").bytes, true},
      {"columns, second text of 64", 3, Body().U8(2).Text("a").Text(std::string(64, 'b')).bytes, false},
      {"player data", 4, PlayerData().bytes, true},
      {"player data without its seat", 4, Bytes(data.begin(), data.end() - 2), false},
      {"player extra", 5, Body().U32(1).U32(2).U8(3).bytes, true},
      {"player event A", 6, Body().U32(1).U32(2).U8(3).bytes, true},
      {"player left", 7, Body().U32(1).U32(2).Text("走了").bytes, true},
      {"player event B", 8, Body().U32(1).U32(2).U32(3).bytes, true},
      {"game values", 9, Body().U32(1).U32(2).U32(3).U32(4).U32(5).bytes, true},
      {"game values without c", 9, Body().U32(1).U32(2).U32(3).U32(4).bytes, false},
      {"rest over", 10, Body().U32(0).bytes, true},
      {"playing over", 11, Body().U32(0).bytes, true},
      {"playing over, empty", 11, {}, false},
      {"player to player 12", 12, Body().U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).bytes, true},
      {"player to player 13", 13, Body().U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).bytes, true},
      {"14 has no body", 14, {}, true},
      {"media", 15, Body().Text(std::string(31, 'a')).U32(1).Text(std::string(49, 'b')).Text("c").bytes, true},
      {"media, first text of 32", 15, Body().Text(std::string(32, 'a')).U32(1).Text("b").Text("c").bytes, false},
      {"media, third text of 20", 15, Body().Text("a").U32(1).Text("b").Text(std::string(20, 'c')).bytes, false},
      {"player lookup", 16, Body().U32(1).U32(2).U32(3).U8(4).bytes, true},
      {"seat buttons", 17, Body().U8(3).bytes, true},
      {"advert", 18, Body().U8(1).Text("http://127.0.0.1/ad").bytes, true},
      {"advert, address of 256", 18, Body().U8(1).Text(std::string(256, 'x')).bytes, false},
      {"19 is not a framework message", 19, Body().U32(0).bytes, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Reads(c.id, c.body), c.reads);
  }
}

TEST(FrameworkMessages, FieldsComeInTheirOrder) {
  // Chat(3) is built twice, once for the pointer and once for the size. Both temporaries live
  // until the statement ends, and equal arguments give equal sizes.
  const FrameworkMessage chat = ReadFrameworkMessage(1, Chat(3).bytes.data(), Chat(3).bytes.size());
  const auto& c = std::get<ChatMessage>(chat);
  EXPECT_EQ(c.bid, 7u);
  EXPECT_EQ(c.nid, 1001u);
  EXPECT_EQ(c.kind, 2);
  EXPECT_EQ(c.colour, 0xFF112233u);
  EXPECT_STREQ(c.speaker, "sss");
  EXPECT_STREQ(c.text, "你好");

  const Bytes data = PlayerData().bytes;
  // std::get throws when the variant holds another type, so a refused body fails the test here.
  const auto player = std::get<PlayerDataMessage>(ReadFrameworkMessage(4, data.data(), data.size()));
  EXPECT_STREQ(player.nickname, "棋手");
  EXPECT_EQ(player.sexCode, '1');
  EXPECT_EQ(player.values1[4], 14u);
  EXPECT_EQ(player.values64[3], 23u);
  EXPECT_EQ(player.values2[0], 30u);
  EXPECT_EQ(player.state, 5);
  EXPECT_EQ(player.seat, 1);
}

TEST(FrameworkMessages, OutgoingBodies) {
  uint8_t out[kMaxInnerBody];
  // The character takes two bytes and the closing zero one, which gives 3.
  ASSERT_EQ(WriteMatchText("赛", out), 3u);
  EXPECT_EQ(out[2], 0);

  const PlayerPairMessage pair{1, 2, 3, 4, 5, 6};
  ASSERT_EQ(WritePlayerPair(pair, out), 24u);
  // Six 32-bit values make 24 bytes. The struct names the second player before the first, so the
  // leading 1 returns as secondBid and the 4 as firstNid.
  const auto back = std::get<PlayerPairMessage>(ReadFrameworkMessage(12, out, 24));
  EXPECT_EQ(back.secondBid, 1u);
  EXPECT_EQ(back.firstNid, 4u);
  EXPECT_EQ(back.value2, 6u);

  // A ready message is read as id 8 with value 0: bid, nid and that zero are 12 bytes.
  ASSERT_EQ(WritePlayerReady(3, 1001, out), 12u);
  const auto ready = std::get<PlayerWordMessage>(ReadFrameworkMessage(8, out, 12));
  EXPECT_EQ(ready.bid, 3u);
  EXPECT_EQ(ready.nid, 1001u);
  EXPECT_EQ(ready.value, 0u);
  EXPECT_EQ(WriteValuePair(8, 9, out), 8u);

  ChatMessage chat;
  chat.bid = 3, chat.nid = 1001, chat.colour = 0xFF0000FFu;
  std::strcpy(chat.speaker, "me");
  std::strcpy(chat.text, "hello");
  const size_t size = WriteChatMessage(chat, out);
  const auto read = std::get<ChatMessage>(ReadFrameworkMessage(1, out, size));
  EXPECT_STREQ(read.text, "hello");
  EXPECT_EQ(read.colour, 0xFF0000FFu);

  // A match text that leaves no room for its zero does not fit the buffer.
  EXPECT_EQ(WriteMatchText(std::string(kMaxInnerBody, 'a').c_str(), out), 0u);
  // One character fewer leaves room for the zero, and the body fills the buffer to its last byte.
  EXPECT_EQ(WriteMatchText(std::string(kMaxInnerBody - 1, 'a').c_str(), out), kMaxInnerBody);
}

}  // namespace
}  // namespace chess::framework
