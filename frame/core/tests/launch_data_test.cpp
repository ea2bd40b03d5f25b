#include "frame/core/launch_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/kernel/process.h"
#include "test_support.h"

namespace frame {
namespace {

class LaunchDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadSharedStore(writer_, outside_test::WorkDir() + "/Bin"));
    ASSERT_TRUE(LoadSharedStore(reader_, outside_test::WorkDir() + "/Bin"));
    protocol::LaunchBlock b;
    std::strcpy(b.host, "127.0.0.1");
    std::strcpy(b.port, "5001x");
    b.room_id = 12, b.area_id = 3, b.number_id = 1001;
    std::strcpy(b.session, "0123456789abcdef0123456789abcdefXYZ");
    writer_.SetLaunchBlock(b);
    ASSERT_EQ(writer_.PublishLaunchBlock(key_.c_str()), 1);
  }
  void TearDown() override {
    if (writer_.store()) writer_.store()->Delete(writer_.store()->Find(key_.c_str()));
  }
  protocol::SharedStoreClient writer_, reader_;
  const std::string key_ = "frame-launch-" + std::to_string(GetCurrentProcessId());
};

TEST_F(LaunchDataTest, CommandLineRules) {
  const std::string small_key = key_ + "-659";
  const int small = writer_.store()->Create(small_key.c_str(), 659, 0);
  ASSERT_GE(small, 0);
  struct Case {
    std::string line;
    bool ok;
    std::string failure;
  };
  const Case cases[] = {
      {"Game.exe " + key_, true, ""},
      {"\"C:\\Game Dir\\Game.exe\" " + key_, true, ""},  // a quoted path with a blank is one word
      {"Game.exe", false, kTextCommandLineIncomplete},
      {"", false, kTextCommandLineIncomplete},
      {"Game.exe nosuchkey", false, "错误 : 获取动态数据 nosuchkey 失败!"},
      {"Game.exe " + small_key, false, "错误 : 获取动态数据 " + small_key + " 失败!"},
      {"Game.exe replaymode x", false, kTextReplayTesting},
      {"Game.exe REPLAYMODE x", false, kTextReplayTesting},
      {"Game.exe other x", false, kTextReplayNoData},
      {"C:\\Game Dir\\Game.exe " + key_, false, kTextReplayNoData},  // unquoted: three words
      {"Game.exe " + key_ + " a b", false, kTextCommandLineIncomplete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    protocol::LaunchBlock out;
    std::string failure;
    EXPECT_EQ(FetchLaunchRecord(c.line.c_str(), reader_, &out, &failure), c.ok);
    EXPECT_EQ(failure, c.failure);
    if (c.ok) {
      EXPECT_STREQ(out.host, "127.0.0.1");
      EXPECT_EQ(out.area_id, 3u);
      EXPECT_EQ(LaunchPort(out), 5001);  // digits up to the first other character
    }
  }
  writer_.store()->Delete(small);
}

TEST(LaunchData, SharedStoreOfTheBaseDirectoryOrTwoAbove) {
  protocol::SharedStoreClient store;
  // Games/<game>: the store two folders up (the work tree's top) is found.
  EXPECT_TRUE(LoadSharedStore(store, outside_test::WorkDir() + "/Games/Billiards"));
  EXPECT_FALSE(LoadSharedStore(store, "/nonexistent/a/b"));
}

TEST(LaunchData, PortTextByTheAtoiRules) {
  const std::pair<const char*, uint16_t> cases[] = {{"5001", 5001}, {" 42", 42}, {"x1", 0}, {"", 0}, {"+7z", 7}};
  for (const auto& [text, port] : cases) {
    protocol::LaunchBlock b;
    std::strcpy(b.port, text);
    EXPECT_EQ(LaunchPort(b), port) << text;
  }
}

}  // namespace
}  // namespace frame
