// The chat record and the column layout against the game peer's own
// transcription of the bodies.
#include "frame/core/framework_bodies.h"

#include <gtest/gtest.h>

#include <cstring>

#include "peers/game_inner.h"

namespace frame {
namespace {

TEST(ChatRecordCodec, MatchesThePeerByteForByte) {
  ChatRecord record;
  record.colour = 0x80FF0102;
  std::strcpy(record.speaker, "甲方说");
  std::strcpy(record.message, "a&lt;b");
  uint8_t image[kChatRecordSize];
  EncodeChatRecord(record, image);
  peers::InnerChat chat;
  chat.colour = 0x80FF0102;
  chat.speaker = "甲方说";
  chat.text = "a&lt;b";
  EXPECT_EQ(peers::Bytes(image, image + sizeof image), peers::ChatPayload(chat));

  // Full fields come back terminated; a short record reads as zero-filled.
  peers::InnerChat full;
  full.speaker = std::string(70, 's');
  full.text = std::string(300, 't');
  peers::Bytes bytes = peers::ChatPayload(full);
  std::memset(bytes.data() + 11, 's', 64);   // no terminator in the speaker field
  std::memset(bytes.data() + 75, 't', 256);  // nor in the message field
  ChatRecord read;
  ASSERT_TRUE(ReadChatRecord(bytes.data(), bytes.size(), &read));
  EXPECT_EQ(std::string(read.speaker), std::string(63, 's'));
  EXPECT_EQ(std::string(read.message), std::string(255, 't'));
  ASSERT_TRUE(ReadChatRecord(bytes.data(), 12, &read));
  EXPECT_STREQ(read.speaker, "s");
  EXPECT_STREQ(read.message, "");
  bytes.push_back(0);
  EXPECT_FALSE(ReadChatRecord(bytes.data(), bytes.size(), &read));
  EXPECT_FALSE(ReadChatRecord(nullptr, 0, &read));
}

TEST(ColumnLayoutCodec, OnlyTheFullSize) {
  const peers::Bytes layout = peers::ColumnsPayload({{2, 100}, {23, 0x01020304}}, 200);
  ColumnLayout read;
  ASSERT_TRUE(ReadColumnLayout(layout.data(), layout.size(), &read));
  EXPECT_EQ(read.count, 200);
  EXPECT_EQ(read.kinds[0], 2);
  EXPECT_EQ(read.kinds[1], 23);
  EXPECT_EQ(read.widths[0], 100u);
  EXPECT_EQ(read.widths[1], 0x01020304u);
  for (size_t size : {size_t{0}, size_t{320}, size_t{322}}) {
    peers::Bytes other = layout;
    other.resize(size);
    EXPECT_FALSE(ReadColumnLayout(other.data(), other.size(), &read)) << size;
  }
}

}  // namespace
}  // namespace frame
