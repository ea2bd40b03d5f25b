// The start-record store between two processes: the room's record is
// published by a process of its own (the probe "store_publisher", alive
// while the test asks) and fetched here with the frame's holder.
#include "protocol/shared_store_client.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell_fixture.h"

namespace doudizhu::engine {
namespace {

const std::string kStore = std::string(DOUDIZHU_WORK_DIR) + "/Shared.so";

// The publisher with a pipe each way.
class Publisher {
 public:
  explicit Publisher(const std::string& key) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      const std::string program = std::string(DOUDIZHU_PROBE_DIR) + "/store_publisher";
      execl(program.c_str(), program.c_str(), kStore.c_str(), key.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~Publisher() {
    if (to_ != nullptr) fclose(to_);
    if (from_ != nullptr) fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  std::string Line() {
    char buffer[256];
    if (from_ == nullptr || fgets(buffer, sizeof buffer, from_) == nullptr) return "<ended>";
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
  std::string Find(const std::string& key) {
    fprintf(to_, "find %s\n", key.c_str());
    fflush(to_);
    return Line();
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

TEST(LaunchStoreAcrossProcesses, TheRecordPublishedElsewhereIsFetchedAndCopied) {
  ::engine::test::StartHeadlessDesktop();  // the desktop folder both processes share
  setenv("WORK_DIR", DOUDIZHU_WORK_DIR, 0);  // modules load from the work tree only, in both
  const std::string key = "launch-" + std::to_string(getpid());
  Publisher room(key);
  ASSERT_EQ(room.Line(), "ready");

  protocol::SharedStoreClient frame;
  ASSERT_EQ(frame.Load(kStore.c_str()), 1);
  ASSERT_EQ(frame.FetchLaunchBlock(key.c_str()), 1);
  protocol::LaunchBlock copy;
  EXPECT_EQ(frame.CopyLaunchBlock(&copy), 1);
  EXPECT_EQ(copy.size, 660u);
  EXPECT_STREQ(copy.host, "127.0.0.1");
  EXPECT_STREQ(copy.port, "40123");
  EXPECT_EQ(copy.number_id, 4242u);
  EXPECT_STREQ(copy.session, "fedcba9876543210fedcba9876543210");
  EXPECT_STREQ(copy.game_title, "斗地主");
  EXPECT_STREQ(copy.room_title, "新手房");

  // An unknown key, and entries one byte short or long: refused, the held
  // record stays.
  for (const std::string& other : {key + ".unknown", key + ".659", key + ".661"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(frame.FetchLaunchBlock(other.c_str()), 0);
    frame.CopyLaunchBlock(&copy);
    EXPECT_STREQ(copy.session, "fedcba9876543210fedcba9876543210");
  }
  for (const std::string& other : {key + ".659", key + ".661"}) {
    EXPECT_EQ(frame.PublishLaunchBlock(other.c_str()), 0);
    EXPECT_EQ(room.Find(other), other.substr(other.size() - 3));  // its size, untouched
  }

  // A new key: a 660-byte entry made here, seen there.
  const std::string fresh = key + ".answer";
  std::strcpy(copy.session, "00112233445566778899aabbccddeeff");
  copy.size = 0;
  frame.SetLaunchBlock(copy);
  EXPECT_EQ(room.Find(fresh), "none");
  ASSERT_EQ(frame.PublishLaunchBlock(fresh.c_str()), 1);
  EXPECT_EQ(room.Find(fresh), "660 660 00112233445566778899aabbccddeeff");

  frame.Unload();
  frame.Unload();
  EXPECT_FALSE(frame.loaded());
  EXPECT_EQ(frame.FetchLaunchBlock(key.c_str()), 0);
}

}  // namespace
}  // namespace doudizhu::engine
