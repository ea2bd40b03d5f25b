#include "protocol/shared_store_client.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "protocol/launch_block.h"
#include "platform/kernel/process.h"
#include "test_support.h"

namespace {

TEST(SharedStoreClient, LoadsTheStoreAndRefusesOtherLibraries) {
  const std::string bin = outside_test::WorkDir() + "/Bin/";
  protocol::SharedStoreClient client;
  EXPECT_EQ(client.Load((bin + "NoSuchLibrary.so").c_str()), 0);
  EXPECT_EQ(client.Load(nullptr), 0);
  EXPECT_FALSE(client.loaded());
  // A library without RMQInterface is of no use.
  EXPECT_EQ(client.Load((bin + "Network.so").c_str()), 0);
  EXPECT_FALSE(client.loaded());
  ASSERT_EQ(client.Load((bin + "Shared.so").c_str()), 1);
  ASSERT_NE(client.store(), nullptr);
  const int entry = client.store()->Create("shared-store-client-test", 660, 0);
  ASSERT_GE(entry, 0);
  EXPECT_EQ(client.store()->GetSize(entry), 660);
  client.store()->Delete(entry);
  client.Unload();
  EXPECT_FALSE(client.loaded());
  EXPECT_EQ(client.store(), nullptr);
}

protocol::LaunchBlock SampleBlock() {
  protocol::LaunchBlock b;
  b.size = 0;  // the publisher writes 660
  std::strcpy(b.host, "127.0.0.1");
  std::strcpy(b.port, "40123");
  b.room_id = 5, b.area_id = 3, b.number_id = 1001;
  std::strcpy(b.session, "0123456789abcdef0123456789abcdef");
  std::strcpy(b.game_title, "二人麻将");
  std::strcpy(b.room_title, "新手房");
  return b;
}

uint32_t U32At(const uint8_t* image, size_t offset) {
  return image[offset] | image[offset + 1] << 8 | image[offset + 2] << 16 | uint32_t(image[offset + 3]) << 24;
}

TEST(LaunchBlock, FieldsSitAtTheirOffsetsAndReadBack) {
  namespace o = protocol::launch_block;
  protocol::LaunchBlock b = SampleBlock();
  b.size = 660;
  uint8_t image[protocol::kLaunchBlockSize];
  protocol::EncodeLaunchBlock(b, image);
  EXPECT_EQ(U32At(image, o::kSize), 660u);
  EXPECT_EQ(U32At(image, o::kReserved), 0u);
  EXPECT_STREQ(reinterpret_cast<char*>(image + o::kHost), "127.0.0.1");
  EXPECT_STREQ(reinterpret_cast<char*>(image + o::kPort), "40123");
  EXPECT_EQ(U32At(image, o::kRoomId), 5u);
  EXPECT_EQ(U32At(image, o::kAreaId), 3u);
  EXPECT_EQ(U32At(image, o::kNumberId), 1001u);
  EXPECT_STREQ(reinterpret_cast<char*>(image + o::kSession), b.session);
  EXPECT_EQ(image[o::kEmpty1], 0);
  EXPECT_EQ(image[o::kEmpty2], 0);
  EXPECT_STREQ(reinterpret_cast<char*>(image + o::kGameTitle), "二人麻将");
  EXPECT_STREQ(reinterpret_cast<char*>(image + o::kRoomTitle), "新手房");
  for (size_t i = 64; i < 72; ++i) EXPECT_EQ(image[i], 0) << i;

  protocol::LaunchBlock back;
  ASSERT_TRUE(protocol::ReadLaunchBlock(image, sizeof image, &back));
  EXPECT_STREQ(back.host, b.host);
  EXPECT_STREQ(back.port, b.port);
  EXPECT_EQ(back.number_id, 1001u);
  EXPECT_STREQ(back.room_title, b.room_title);
  EXPECT_FALSE(protocol::ReadLaunchBlock(image, 659, &back));
  EXPECT_FALSE(protocol::ReadLaunchBlock(image, 661, &back));
}

TEST(LaunchBlock, LongTextsAreCutWithoutSplittingACharacter) {
  protocol::LaunchBlock b;
  // Sixteen double-byte characters: the sixteenth does not fit in 31 bytes.
  std::string host;
  for (int i = 0; i < 16; ++i) host += "房";
  std::memcpy(b.host, host.data(), sizeof b.host);
  uint8_t image[protocol::kLaunchBlockSize];
  protocol::EncodeLaunchBlock(b, image);
  EXPECT_EQ(strnlen(reinterpret_cast<char*>(image + 8), 32), 30u);
  std::memset(b.host, 'h', sizeof b.host);  // no terminator at all
  protocol::EncodeLaunchBlock(b, image);
  EXPECT_EQ(strnlen(reinterpret_cast<char*>(image + 8), 32), 31u);
}

TEST(SharedStoreClient, PublishesTheStartRecordUnderTheKey) {
  const std::string bin = outside_test::WorkDir() + "/Bin/";
  protocol::SharedStoreClient client;
  EXPECT_EQ(client.PublishLaunchBlock("launch-test"), 0);  // no store yet
  ASSERT_EQ(client.Load((bin + "Shared.so").c_str()), 1);
  EXPECT_EQ(client.SetLaunchBlock(SampleBlock()), 1);
  const std::string key = "launch-" + std::to_string(GetCurrentProcessId());
  ASSERT_EQ(client.PublishLaunchBlock(key.c_str()), 1);
  SharedStore* store = client.store();
  const int entry = store->Find(key.c_str());
  ASSERT_GE(entry, 0);
  ASSERT_EQ(store->GetSize(entry), 660);
  protocol::LaunchBlock back;
  ASSERT_TRUE(protocol::ReadLaunchBlock(store->GetData(entry), 660, &back));
  EXPECT_EQ(back.size, 660u);
  EXPECT_STREQ(back.session, SampleBlock().session);
  // Publishing again rewrites the same entry.
  protocol::LaunchBlock next = SampleBlock();
  std::strcpy(next.port, "1");
  client.SetLaunchBlock(next);
  ASSERT_EQ(client.PublishLaunchBlock(key.c_str()), 1);
  ASSERT_TRUE(protocol::ReadLaunchBlock(store->GetData(entry), 660, &back));
  EXPECT_STREQ(back.port, "1");
  store->Delete(entry);
  // An entry of another size under the key is left alone.
  const std::string other = key + "-small";
  const int small = store->Create(other.c_str(), 100, 0);
  ASSERT_GE(small, 0);
  EXPECT_EQ(client.PublishLaunchBlock(other.c_str()), 0);
  store->Delete(small);
}

TEST(SharedStoreClient, FetchesOnlyAnEntryOfTheRecordSize) {
  const std::string bin = outside_test::WorkDir() + "/Bin/";
  protocol::SharedStoreClient writer, reader;
  const std::string key = "fetch-" + std::to_string(GetCurrentProcessId());
  EXPECT_EQ(reader.FetchLaunchBlock(key.c_str()), 0);  // no store yet
  ASSERT_EQ(writer.Load((bin + "Shared.so").c_str()), 1);
  ASSERT_EQ(reader.Load((bin + "Shared.so").c_str()), 1);
  EXPECT_EQ(reader.FetchLaunchBlock(key.c_str()), 0);  // no entry
  writer.SetLaunchBlock(SampleBlock());
  ASSERT_EQ(writer.PublishLaunchBlock(key.c_str()), 1);
  ASSERT_EQ(reader.FetchLaunchBlock(key.c_str()), 1);
  protocol::LaunchBlock copy;
  EXPECT_EQ(reader.CopyLaunchBlock(&copy), 1);
  EXPECT_STREQ(copy.session, SampleBlock().session);
  EXPECT_STREQ(copy.host, SampleBlock().host);
  EXPECT_EQ(copy.area_id, SampleBlock().area_id);
  reader.store()->Delete(reader.store()->Find(key.c_str()));
  // 659 and 661 bytes are refused; the holder keeps what it had.
  for (int size : {659, 661}) {
    const std::string other = key + "-" + std::to_string(size);
    const int entry = reader.store()->Create(other.c_str(), size, 0);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(reader.FetchLaunchBlock(other.c_str()), 0);
    reader.store()->Delete(entry);
  }
  reader.CopyLaunchBlock(&copy);
  EXPECT_STREQ(copy.session, SampleBlock().session);
  EXPECT_EQ(reader.ClearLaunchBlock(), 1);
  reader.CopyLaunchBlock(&copy);
  EXPECT_EQ(copy.session[0], 0);
  EXPECT_EQ(copy.area_id, 0);
  EXPECT_EQ(copy.size, 0u);
  reader.Unload();
  reader.Unload();
  EXPECT_FALSE(reader.loaded());
}

}  // namespace
