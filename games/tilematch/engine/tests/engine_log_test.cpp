/*
 * Drives the engine log as EngineLog objects and through the process-wide OpenEngineLog, WriteLog
 * and CloseEngineLog, and compares the files left beside the test program. The fixture pins time
 * zone and clock, so stamps are constant text, and empties the list of recorded message boxes
 * before a test starts. Names a test expects to create go through Made, whose list TearDown
 * removes. The roll-over tests fill a file inside a death-test child and judge it by its exit code
 * and the files it leaves.
 */
#include "tilematch/engine/log/engine_log.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/user/modal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace tilematch::engine {
namespace {

// Milliseconds since 1970. The moment shows as "[26-12-14 04.31.20]" in dated file names and as
// "[04:31:20]" at the head of a line.
constexpr int64_t k14December2026At043120 = 1797222680000;  // UTC

// Logs go beside the program (this test binary); each test uses names of
// its own and removes what it made.
class EngineLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    // The C library takes up the changed TZ here; without it the stamps could follow the machine's
    // own time zone.
    tzset();
    platform::clock::SetTestClock(1000, 0, k14December2026At043120);
    char program[MAX_PATH];
    GetModuleFileNameA(0, program, sizeof program);
    std::string system(program);
    system_directory_ = system.substr(0, system.rfind('\\') + 1);
    // "C:\dir\prog.exe" gives the folder "C:\dir\" and the name "prog". A name without a dot stays
    // whole, because substr up to npos keeps everything.
    program_name_ = system.substr(system.rfind('\\') + 1);
    program_name_ = program_name_.substr(0, program_name_.rfind('.'));
    platform::user::ClearModalLog();
  }
  void TearDown() override {
    std::error_code ignored;
    // remove_all takes the log files as well as the folders some tests put in their place, and the
    // error code keeps a failed removal from throwing.
    for (const std::string& name : made_) std::filesystem::remove_all(LinuxPath(name), ignored);
    platform::clock::UseRealClock();
  }
  std::string LinuxPath(const std::string& name) const { return platform::ToLinuxPath(system_directory_ + name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(LinuxPath(name)); }
  // The text the log wrote, read back in text mode as it was written.
  std::string Text(const std::string& name) const {
    std::string text;
    FILE* file = platform::OpenStdioFile(system_directory_ + name, "r");
    // A marker rather than an empty string, so that a check for "" passes only when the file
    // exists and is empty.
    if (file == nullptr) return "<missing>";
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
  }
  std::string Made(const std::string& name) {
    made_.push_back(name);
    return name;
  }

  std::string system_directory_;
  std::string program_name_;
  std::vector<std::string> made_;
};

TEST_F(EngineLogTest, FileNamesWithAndWithoutTheDate) {
  std::string dated = Made("[26-12-14 04.31.20]tmlog_names~0.log");
  std::string plain = Made("tmlog_names~0.log");
  {
    EngineLog log;
    ASSERT_TRUE(log.Open(0, "tmlog_names", TRUE, FALSE, TRUE));
    EngineLog undated;
    ASSERT_TRUE(undated.Open(0, "tmlog_names", FALSE, FALSE, TRUE));
  }
  EXPECT_TRUE(Exists(dated));
  EXPECT_TRUE(Exists(plain));
}

TEST_F(EngineLogTest, EmptyNameTakesTheProgramsBaseName) {
  std::string name = Made(program_name_ + "~0.log");
  EngineLog log;
  ASSERT_TRUE(log.Open(0, "", FALSE, FALSE, TRUE));
  // The last argument of Open was TRUE, so the line is in the file without a Flush. The long-text
  // test passes FALSE and finds its file empty at this point.
  log.Write(0, "line");
  EXPECT_EQ(Text(name), "[04:31:20] line\n\r");
}

// The waiting line is 18 bytes: a text of 1048538 bytes reaches the half
// with the 20 bytes of frame, one byte less does not.
TEST_F(EngineLogTest, LongTextFlushesTheWaitingTextFirst) {
  const std::string waiting = "[04:31:20] first\n\r";
  for (size_t length : {EngineLog::kHalfSize - 39, EngineLog::kHalfSize - 38}) {
    std::string name = Made("tmlog_long" + std::to_string(length) + "~0.log");
    EngineLog log;
    ASSERT_TRUE(log.Open(0, ("tmlog_long" + std::to_string(length)).c_str(), FALSE, FALSE, FALSE));
    log.Write(0, "first");
    EXPECT_EQ(Text(name), "");
    std::string long_text(length, 'x');
    log.Write(0, long_text.c_str());
    // At the shorter length both lines still wait in memory and the file is empty. At the longer
    // one only the first line has been written out; the long line itself waits for the Flush
    // below.
    EXPECT_EQ(Text(name), length == EngineLog::kHalfSize - 38 ? waiting : "") << length;
    log.Flush();
    EXPECT_EQ(Text(name), waiting + "[04:31:20] " + long_text + "\n\r") << length;
  }
}

TEST_F(EngineLogTest, LevelsPickTheBox) {
  Made("tmlog_levels~0.log");
  EngineLog log;
  ASSERT_TRUE(log.Open(0, "tmlog_levels", FALSE, FALSE, TRUE));
  struct Case {
    int level;
    std::vector<std::string> captions;
  };
  // Level 7 stands for the levels above 2 and gets the same box as 2.
  const Case cases[] = {{0, {}}, {1, {"Warning"}}, {2, {"Error"}}, {7, {"Error"}}};
  for (const Case& c : cases) {
    // The record of boxes grows across writes, so it is emptied for each case; otherwise the
    // "Warning" of level 1 would turn up again under level 2.
    platform::user::ClearModalLog();
    log.Write(c.level, "message");
    std::vector<std::string> captions;
    for (const platform::user::ModalRequest& r : platform::user::ModalLog()) captions.push_back(r.caption);
    EXPECT_EQ(captions, c.captions) << c.level;
  }
}

TEST_F(EngineLogTest, WriteLogGoesToTheOpenLog) {
  std::string name = Made("tmlog_front~0.log");
  // No log is open yet, so this line must vanish: the final text holds "value 42" alone.
  WriteLog(0, "before %d", 1);
  ASSERT_TRUE(OpenEngineLog("tmlog_front", FALSE, FALSE));
  // A second open reports success but changes nothing. The next line still goes to tmlog_front,
  // and no file called "other" appears.
  EXPECT_TRUE(OpenEngineLog("other", FALSE, FALSE));
  WriteLog(0, "value %d", 42);
  CloseEngineLog();
  EXPECT_EQ(Text(name), "[04:31:20] value 42\n\r");
  EXPECT_FALSE(Exists("other~0.log"));
}

// A process of its own, so the process-wide flush count starts at 0.
TEST_F(EngineLogTest, RollsOverAfter3600Flushes) {
  // The threadsafe style starts the test binary anew for the child instead of continuing in a
  // forked copy. The child runs this test from its beginning, SetUp included.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string first = Made("tmlog_roll~0.log");
  std::string second = Made("tmlog_roll~1.log");
  EXPECT_EXIT(
      {
        // The log ends before the exit, so its file is closed, not leaked.
        const int code = [&] {
          EngineLog log;
          if (!log.Open(0, "tmlog_roll", FALSE, FALSE, TRUE)) return 1;
          for (int i = 0; i < EngineLog::kLinesPerFile; ++i) log.Write(0, "line");
          // The file is exactly full here and the second must not exist yet; only the next write
          // makes it. Exit codes 1 and 2 tell a failed open from a roll-over that came too early.
          if (Exists(second)) return 2;
          log.Write(0, "next");
          return 0;
        }();
        std::exit(code);
      },
      ::testing::ExitedWithCode(0), "");
  std::string old_text = Text(first);
  const std::string full = "日志文件已满,创建新文件 tmlog_roll~1.log!\n\r";
  ASSERT_GE(old_text.size(), full.size());
  EXPECT_EQ(old_text.substr(old_text.size() - full.size()), full);
  // Before the closing notice the old file holds exactly kLinesPerFile lines of 17 bytes: 11 for
  // the stamp, 4 for "line", 2 for the line end.
  EXPECT_EQ(old_text.size() - full.size(), EngineLog::kLinesPerFile * std::string("[04:31:20] line\n\r").size());
  EXPECT_EQ(Text(second), "创建新文件 tmlog_roll~1.log,上一日志文件已满！\n\r[04:31:20] next\n\r");
}

TEST_F(EngineLogTest, RollOverFileThatCannotBeMadeEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Made("tmlog_fail~0.log");
  // A folder where the second file should go.
  std::filesystem::create_directory(LinuxPath(Made("tmlog_fail~1.log")));
  // The loop writes one line more than a file takes, so the last write meets the folder. Code 255
  // can only come from the log, since the statements here exit with 1 or 0, and the pattern is
  // matched against the child's stderr.
  EXPECT_EXIT(
      {
        EngineLog log;
        if (!log.Open(0, "tmlog_fail", FALSE, FALSE, TRUE)) std::exit(1);
        for (int i = 0; i <= EngineLog::kLinesPerFile; ++i) log.Write(0, "line");
        std::exit(0);
      },
      ::testing::ExitedWithCode(255), "\\[modal\\] MessageBox");
}

TEST_F(EngineLogTest, FirstFileThatCannotBeMadeFailsTheOpen) {
  // A folder of that name makes opening the file fail, which must end in one message box and a
  // FALSE result, not in the end of the process.
  std::filesystem::create_directory(LinuxPath(Made("tmlog_none~0.log")));
  EngineLog log;
  EXPECT_FALSE(log.Open(0, "tmlog_none", FALSE, FALSE, TRUE));
  ASSERT_EQ(platform::user::ModalLog().size(), 1u);
  EXPECT_EQ(platform::user::ModalLog()[0].caption, "日志系统");
}

}  // namespace
}  // namespace tilematch::engine
