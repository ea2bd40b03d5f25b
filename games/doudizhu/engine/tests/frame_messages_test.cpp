/*
 * Checks the frame's messages in both directions. Requests are built in a connection's send area,
 * enciphered and handed to a recording socket, whose bytes are compared with messages assembled
 * here by hand. Bodies from the server are written the same way and read back through a
 * PacketStream, with lengths at and just past each limit. Failures in reading surface as two
 * exception types, which BiosCode turns into one number so that a test can tell a body that ended
 * too early from a text that is too long for its field.
 */
#include "doudizhu/engine/frame/frame_messages.h"
#include "common/aes_cfb_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Shared by the connection and by Golden; the expected bytes match only when both encipher with
// the same key.
const uint8_t kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The frame's connection as the doudizhu frame keeps it: a codec with the
// session key, the send area behind its lead, and a socket that records
// what it is handed and takes `accept` bytes of it (all when negative).
class RecordingConnection final : public FrameConnection {
 public:
  RecordingConnection() { codec_.SetKey(kKey, sizeof kKey); }
  AesCfbCodec& Codec() override { return codec_; }
  // The area handed out starts behind the lead, and buffer_ is sized for both, so the code under
  // test may use the bytes just before this pointer.
  uint8_t* SendArea() override { return buffer_ + kFrameSendLeadSize; }
  int SendToSocket(const void* data, int size, int flags) override {
    EXPECT_EQ(flags, 0);
    // The bytes are copied because the send area is reused by the next message.
    sent.emplace_back(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    return accept < 0 ? size : accept;
  }
  std::vector<Bytes> sent;
  int accept = -1;

 private:
  AesCfbCodec codec_;
  uint8_t buffer_[kFrameSendLeadSize + kFrameSendAreaSize] = {};
};

// Numbers go out low byte first: 300 is 0x012C and becomes 2C 01. Put32 builds on this and writes
// the low word first.
void Put16(Bytes* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes* out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutText(Bytes* out, const std::string& text) { out->insert(out->end(), text.begin(), text.end()); }

// Two words, then the bytes (made at their size: g++ 12 warns falsely about
// a vector grown by pushes and then an insert).
Bytes Framed(uint16_t first, uint16_t second, const Bytes& rest) {
  Bytes out(4 + rest.size());
  out[0] = static_cast<uint8_t>(first), out[1] = static_cast<uint8_t>(first >> 8);
  out[2] = static_cast<uint8_t>(second), out[3] = static_cast<uint8_t>(second >> 8);
  std::copy(rest.begin(), rest.end(), out.begin() + 4);
  return out;
}

// The golden message: header in the clear, body enciphered with a codec of
// the same key and the protocol's vector.
Bytes Golden(uint16_t id, Bytes body) {
  AesCfbCodec codec;
  codec.SetKey(kKey, sizeof kKey);
  // Only the body is enciphered, in place. Its length does not change, so the header can take the
  // size afterwards.
  codec.EncryptBody(body.data(), body.size());
  return Framed(static_cast<uint16_t>(body.size()), id, body);
}

// Game data carries a second header inside the enciphered body: inner id, then payload size. The
// outer header has these two the other way round, size first and then id.
Bytes InnerBody(uint16_t inner, const Bytes& payload) {
  return Framed(inner, static_cast<uint16_t>(payload.size()), payload);
}

TEST(FrameRequests, GoldenMessages) {
  GameLoginRecord login{};
  login.first = 0x11111111;
  login.second = 0x22222222;
  login.third = 0x33333333;
  std::memcpy(login.text, "session-key", 11);
  // All 32 bytes of the text field are sent, with zeros after the 11 characters of "session-key".
  // The three numbers follow in the order second, third, first, which is not the order of the
  // record's fields.
  Bytes login_body(login.text, login.text + 32);
  Put32(&login_body, 0x22222222);
  Put32(&login_body, 0x33333333);
  Put32(&login_body, 0x11111111);

  ChatRecord chat{};
  chat.kind = 3;
  std::strcpy(chat.speaker, "甲");
  std::strcpy(chat.target, "all");
  std::string text(300, 'w');
  std::memcpy(chat.text, text.data(), text.size());
  chat.flag = 9;
  // The kind byte, then the speaker's length of 2. That holds only when the character takes two
  // bytes in the compiled string, as in GBK; in UTF-8 it takes three and the size check below
  // fails.
  Bytes chat_payload{3, 2};
  PutText(&chat_payload, "甲");
  chat_payload.push_back(3);
  PutText(&chat_payload, "all");
  Put16(&chat_payload, 300);  // the u16 length of a 300-character text
  PutText(&chat_payload, text);
  chat_payload.push_back(9);
  // The 6 stands for the kind, two one-byte lengths, the two-byte text length and the flag, which
  // makes 311 bytes in all.
  ASSERT_EQ(chat_payload.size(), 300u + 2 + 3 + 6);

  Bytes keep_alive, version;
  Put16(&keep_alive, 1);
  // On the wire this is 04 03 02 01, so a swapped byte order would show.
  Put32(&version, 0x01020304);
  const uint8_t raw[3] = {7, 8, 9};
  struct Case {
    const char* name;
    std::function<int(FrameConnection&)> send;
    Bytes expected;
  } cases[] = {
      {"keep-alive", [](FrameConnection& c) { return SendKeepAlive(c, 1); }, Golden(2, keep_alive)},
      {"key request", [](FrameConnection& c) { return SendKeyRequest(c); }, Golden(11, {})},
      {"version", [](FrameConnection& c) { return SendVersionCheck(c, 0x01020304); }, Golden(113, version)},
      {"login", [&](FrameConnection& c) { return SendGameLogin(c, login); }, Golden(11100, login_body)},
      {"leave", [](FrameConnection& c) { return SendLeave(c); }, Golden(11101, {})},
      {"empty game data", [](FrameConnection& c) { return SendGameData(c, 1030, nullptr, 0); },
       Golden(11201, InnerBody(1030, {}))},
      {"game data", [&](FrameConnection& c) { return SendGameData(c, 1031, raw, 3); },
       Golden(11201, InnerBody(1031, {7, 8, 9}))},
      {"chat", [&](FrameConnection& c) { return SendChat(c, chat); }, Golden(11201, InnerBody(11, chat_payload))},
      {"frame byte", [](FrameConnection& c) { return SendFrameByte(c, 5); }, Golden(11201, InnerBody(8, {5}))},
  };
  for (const Case& c : cases) {
    // A fresh connection for each case keeps the messages independent of each other.
    RecordingConnection connection;
    EXPECT_EQ(c.send(connection), 1) << c.name;
    // Header and body must go to the socket in one call.
    ASSERT_EQ(connection.sent.size(), 1u) << c.name;
    EXPECT_EQ(connection.sent[0], c.expected) << c.name;
  }
}

TEST(FrameRequests, RefusedAndShortSends) {
  static uint8_t data[kGameDataLimit + 1] = {};
  RecordingConnection connection;
  EXPECT_EQ(SendGameData(connection, 1, data, kGameDataLimit + 1), 0);
  // The 8 bytes are the outer and the inner header, 4 each. One byte more of payload than the rest
  // of the area is refused even when it is within the game data limit.
  EXPECT_EQ(SendGameData(connection, 1, data, kFrameSendAreaSize - 8 + 1), 0);  // does not fit the area
  // A null pointer is refused only together with a size; null with size 0 is the valid empty
  // message sent above.
  EXPECT_EQ(SendGameData(connection, 1, nullptr, 4), 0);
  EXPECT_TRUE(connection.sent.empty());  // nothing was sent
  // The largest payload that fits fills the area to its last byte.
  EXPECT_EQ(SendGameData(connection, 1, data, kFrameSendAreaSize - 8), 1);
  ASSERT_EQ(connection.sent.size(), 1u);
  EXPECT_EQ(connection.sent[0].size(), kFrameSendAreaSize);
  // A keep-alive is 6 bytes, 4 of header and 2 of body. Taking only 3 of them counts as a failed
  // send.
  connection.accept = 3;
  EXPECT_EQ(SendKeepAlive(connection, 1), 0);  // the socket took fewer bytes
}

void ReadAll(const Bytes& body, const std::function<void(PacketStream&)>& read) {
  PacketStream stream;
  stream.AttachReader(body.data(), body.size());
  read(stream);
}

// Gives 0 when the read succeeds, the plain code for a biosexception, and 100 plus the code for an
// agproexception. A text too long for its field gives 102, for example, and a body that ends too
// early gives 1.
int BiosCode(const Bytes& body, const std::function<void(PacketStream&)>& read) {
  try {
    ReadAll(body, read);
  } catch (const biosexception& error) {
    return static_cast<int>(error.code());
  } catch (const agproexception& error) {
    return 100 + static_cast<int>(error.code());
  }
  return 0;
}

TEST(FrameReaders, KeyReplies) {
  // The braces make a vector of one byte with the value 32, which is the length prefix, and not 32
  // bytes.
  Bytes key{32};
  key.insert(key.end(), 32, 'k');
  ShortText text{};
  ReadAll(key, [&](PacketStream& s) { ReadShortText(s, &text); });
  EXPECT_EQ(text.length, 32);
  // Comparing as a C string also needs a zero after the 32nd character.
  EXPECT_EQ(std::string(text.text), std::string(32, 'k'));
  Bytes too_long{33};
  too_long.insert(too_long.end(), 33, 'k');
  // All 33 announced bytes are present, so this is the field's limit and not the end of the body.
  // It has its own code, 3, unlike the 102 of the longer texts.
  EXPECT_EQ(BiosCode(too_long, [&](PacketStream& s) { ReadShortText(s, &text); }), 3);
  // Announces five bytes but holds one.
  EXPECT_EQ(BiosCode({5, 'a'}, [&](PacketStream& s) { ReadShortText(s, &text); }), 1);
}

// A version answer body with the given result and notice text lengths.
Bytes Answer(uint8_t result, size_t text1, size_t text2, size_t text3) {
  Bytes body{result};
  Put32(&body, 1204);
  body.push_back(4);
  // Lengths below 255 take one byte. From 255 on, a byte of 255 announces a 16-bit length: 250 is
  // written as FA, and 300 as FF 2C 01.
  auto prefixed = [&](size_t length, char c) {
    if (length < 255) {
      body.push_back(static_cast<uint8_t>(length));
    } else {
      body.push_back(255);
      Put16(&body, static_cast<uint16_t>(length));
    }
    body.insert(body.end(), length, static_cast<uint8_t>(c));
  };
  prefixed(text1, 'a');
  prefixed(text2, 'b');
  Put32(&body, 7);
  body.push_back(8);
  Put32(&body, 9);
  prefixed(text3, 'c');
  body.push_back(10);
  return body;
}

TEST(FrameReaders, VersionAnswers) {
  VersionAnswer answer{};
  // Five bytes in all, the result and the server version. For result 0 the reader must stop here
  // and not look for a notice.
  Bytes plain{0};
  Put32(&plain, 1204);
  ReadAll(plain, [&](PacketStream& s) { ReadVersionAnswer(s, &answer); });  // result 0: no notice
  EXPECT_EQ(answer.serverVersion, 1204u);
  for (uint8_t result : {1, 2, 3}) {
    // These are the longest texts the three fields accept; the cases below go one character over
    // each.
    ReadAll(Answer(result, 100, 250, 100), [&](PacketStream& s) { ReadVersionAnswer(s, &answer); });
    EXPECT_EQ(answer.result, result);
    EXPECT_EQ(std::string(answer.notice.text1), std::string(100, 'a'));
    EXPECT_EQ(std::string(answer.notice.text2), std::string(250, 'b'));
    EXPECT_EQ(std::string(answer.notice.text3), std::string(100, 'c'));
    // number2 and byte2 stand behind the texts in the body, so they come out right only when each
    // text was consumed to its exact length.
    EXPECT_EQ(answer.notice.number2, 9u);
    EXPECT_EQ(answer.notice.byte2, 10);
  }
  auto read = [&](PacketStream& s) { ReadVersionAnswer(s, &answer); };
  EXPECT_EQ(BiosCode(Answer(1, 101, 0, 0), read), 102);
  EXPECT_EQ(BiosCode(Answer(2, 0, 251, 0), read), 102);
  EXPECT_EQ(BiosCode(Answer(3, 0, 0, 101), read), 102);
  EXPECT_EQ(BiosCode(Answer(1, 0, 300, 0), read), 102);  // the long form too
  EXPECT_EQ(BiosCode({1, 0, 0, 0, 0}, read), 1);        // the notice is missing
}

TEST(FrameReaders, GameDataAndPrefixedLengths) {
  GameData data{};
  Bytes body;
  Put16(&body, 1030);
  Put16(&body, 3);
  body.insert(body.end(), {1, 2, 3});
  ReadAll(body, [&](PacketStream& s) { ReadGameData(s, &data); });
  EXPECT_EQ(data.id, 1030);
  EXPECT_EQ(data.size, 3);
  EXPECT_EQ(data.payload[2], 3);
  Bytes huge;
  Put16(&huge, 1);
  // One more than the largest payload of 3072. No payload follows, yet the answer is 102 and not
  // 1, so the size is checked before any payload is read.
  Put16(&huge, 3073);
  EXPECT_EQ(BiosCode(huge, [&](PacketStream& s) { ReadGameData(s, &data); }), 102);
  // The size still says 3 but only two bytes are left.
  body.pop_back();
  EXPECT_EQ(BiosCode(body, [&](PacketStream& s) { ReadGameData(s, &data); }), 1);

  Bytes medium{255};
  Put16(&medium, 300);
  medium.insert(medium.end(), 300, 'm');
  std::vector<char> out(400);
  size_t length = 0;
  ReadAll(medium, [&](PacketStream& s) { length = s.ReadPrefixedBytes(out.data(), out.size()); });
  EXPECT_EQ(length, 300u);
  // The longest form: 255, then FFFF in place of the 16-bit length, then a 32-bit length. It is
  // accepted for a length as small as 5.
  Bytes large{255, 0xFF, 0xFF};
  Put32(&large, 5);
  large.insert(large.end(), 5, 'l');
  ReadAll(large, [&](PacketStream& s) { length = s.ReadPrefixedBytes(out.data(), out.size()); });
  EXPECT_EQ(length, 5u);
  Bytes lying{255, 0xFF, 0xFF};
  Put32(&lying, 0xFFFFFFF0u);  // announces more than the body holds: refused before any copy
  // With unlimited room only the check against the remaining bytes can refuse the length. With the
  // real 400 bytes of room the capacity check answers first, hence 102 in the next line.
  EXPECT_EQ(BiosCode(lying, [&](PacketStream& s) { s.ReadPrefixedBytes(out.data(), SIZE_MAX); }), 1);
  EXPECT_EQ(BiosCode(lying, [&](PacketStream& s) { s.ReadPrefixedBytes(out.data(), out.size()); }), 102);
}

TEST(FrameStream, OverrunCodesOfThisGeneration) {
  uint8_t buffer[4] = {};
  // Each step runs on its own stream over the same 4 bytes. Overruns give code 1 when reading and
  // 2 when writing. The second argument of Seek is the origin: 0 start, 1 current position, 2 end.
  // The last row goes to 4 - 2 = 2 and then to 3, which is in range.
  struct Case {
    const char* name;
    std::function<void(PacketStream&)> step;
    bool reader;
    int code;
  } cases[] = {
      {"u8 past the end", [](PacketStream& s) { s.Seek(4, 0), s.ReadU8(); }, true, 1},
      {"u16 past the end", [](PacketStream& s) { s.Seek(3, 0), s.ReadU16(); }, true, 1},
      {"u32 past the end", [](PacketStream& s) { s.Seek(1, 0), s.ReadU32(); }, true, 1},
      {"bytes past the end", [](PacketStream& s) { uint8_t b[5]; s.ReadBytes(b, 5); }, true, 1},
      {"reader seek", [](PacketStream& s) { s.Seek(5, 0); }, true, 1},
      {"reader seek back", [](PacketStream& s) { s.Seek(-1, 1); }, true, 1},
      {"u32 write past the end", [](PacketStream& s) { s.WriteU8(1), s.WriteU32(2); }, false, 2},
      {"bytes write past the end", [](PacketStream& s) { s.WriteBytes("abcde", 5); }, false, 2},
      {"writer seek", [](PacketStream& s) { s.Seek(1, 2); }, false, 2},
      {"in range", [](PacketStream& s) { s.Seek(-2, 2), s.Seek(1, 1); }, true, 0},
  };
  for (const Case& c : cases) {
    PacketStream stream;
    c.reader ? stream.AttachReader(buffer, sizeof buffer) : stream.AttachWriter(buffer, sizeof buffer);
    int code = 0;
    try {
      c.step(stream);
    } catch (const biosexception& error) {
      code = static_cast<int>(error.code());
    }
    EXPECT_EQ(code, c.code) << c.name;
  }
  PacketStream writer;
  writer.AttachWriter(buffer, sizeof buffer);
  writer.WriteU16(0x0201);
  // Size counts what has been written, not the 4 bytes attached.
  EXPECT_EQ(writer.Size(), 2u);
  EXPECT_EQ(writer.Remaining(), 2u);
  EXPECT_EQ(buffer[0], 1);
  EXPECT_EQ(buffer[1], 2);
}

}  // namespace
}  // namespace doudizhu::engine
