#include "frame/core/media_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol/packet_stream.h"

namespace frame {
namespace {

uint32_t Word(const uint8_t* b) { return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24); }

TEST(MediaMessagesTest, MediaServerInfoAtItsOffsets) {
  MediaServerInfo info;
  std::strcpy(info.address, "10.1.2.3");
  info.port = 8906;
  std::memset(info.user_name, 'u', 50);  // a full field has no terminator on the wire
  std::strcpy(info.password, "secret");
  info.room_id = 0x01020304;
  uint8_t body[kMediaServerInfoSize];
  std::memset(body, 0xAA, sizeof body);
  EncodeMediaServerInfo(info, body);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(body)), "10.1.2.3");
  EXPECT_EQ(body[31], 0);
  EXPECT_EQ(Word(body + 32), 8906u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(body + 36), 50), std::string(50, 'u'));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(body + 86)), "secret");
  EXPECT_EQ(Word(body + 106), 0x01020304u);

  MediaServerInfo back;
  ASSERT_TRUE(ReadMediaServerInfo(body, sizeof body, &back));
  EXPECT_STREQ(back.address, "10.1.2.3");
  EXPECT_EQ(back.port, 8906u);
  EXPECT_EQ(std::string(back.user_name), std::string(50, 'u'));
  EXPECT_STREQ(back.password, "secret");
  EXPECT_EQ(back.room_id, 0x01020304u);
  WipeMediaPassword(&back);
  EXPECT_EQ(std::string(back.password, sizeof back.password), std::string(sizeof back.password, '\0'));

  for (size_t size : {size_t{0}, size_t{109}, size_t{111}}) {
    std::vector<uint8_t> other(size + 1);
    EXPECT_FALSE(ReadMediaServerInfo(other.data(), size, &back)) << size;
  }
}

TEST(MediaMessagesTest, MediaUserIdBody) {
  uint8_t body[kMediaUserIdBodySize];
  std::memset(body, 0xAA, sizeof body);
  EncodeMediaUserId({3, 1001, 77}, body);
  EXPECT_EQ(Word(body), 3u);
  EXPECT_EQ(Word(body + 4), 1001u);
  EXPECT_EQ(Word(body + 8), 77u);
  EXPECT_EQ(body[12], 0);
  MediaUserId back;
  ASSERT_TRUE(ReadMediaUserId(body, 12, &back));
  EXPECT_EQ(back.id_high, 3u);
  EXPECT_EQ(back.id_low, 1001u);
  EXPECT_EQ(back.media_user_id, 77u);
  EXPECT_FALSE(ReadMediaUserId(body, 11, &back));
}

std::vector<uint8_t> FaceBody(uint32_t code, const std::string& text) {
  std::vector<uint8_t> body(20 + PacketStream::StringPrefixSize(text.size()) + text.size());
  PacketStream out = PacketStream::Writer(body.data(), body.size());
  for (uint32_t w : {9u, 8u, 3u, 2002u, code}) out.WriteU32(w);
  out.WriteString(text.data(), text.size());
  return body;
}

TEST(MediaMessagesTest, FaceFrames) {
  const std::string longest(211, 'f');
  FaceFrame frame;
  std::vector<uint8_t> body = FaceBody(8, longest);
  ReadFaceFrame(body.data(), body.size(), &frame);
  EXPECT_EQ(frame.id_high, 3u);
  EXPECT_EQ(frame.id_low, 2002u);
  EXPECT_EQ(frame.size_code, 8u);
  EXPECT_EQ(frame.length, 211u);
  EXPECT_EQ(std::string(frame.text), longest);

  body = FaceBody(4, std::string(212, 'f'));
  EXPECT_THROW(ReadFaceFrame(body.data(), body.size(), &frame), agproexception);
  body = FaceBody(4, "abc");
  EXPECT_THROW(ReadFaceFrame(body.data(), 19, &frame), biosexception);
  EXPECT_THROW(ReadFaceFrame(body.data(), body.size() - 1, &frame), biosexception);
}

}  // namespace
}  // namespace frame
