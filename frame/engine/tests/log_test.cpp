// The log of the client engine line: file names, stamps and line ends, the
// write modes and their boxes, the first file that cannot be created.
#include "engine/base/engine_globals.h"
#include "engine/log/engine_log.h"
#include "line_log.h"
#include "platform/kernel/clock.h"
#include "platform/user/modal.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

class ClientLog : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineGlobals::Initialize(0);
    name_ = "ClientLog" + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    platform::user::ClearModalLog();
  }
  void TearDown() override {
    for (const std::string& path : made_) std::remove(test::LinuxForm(path).c_str());
    CloseEngineLog();
    platform::clock::UseRealClock();
  }
  std::string Keep(const std::string& path) {
    made_.push_back(path);
    return path;
  }
  static std::string FileName(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

  std::string name_;
  std::vector<std::string> made_;
};

TEST_F(ClientLog, FileNamesOfTheDateModes) {
  // 12345 s since start-up, 14 December 2026 00:52:53 local time.
  platform::clock::SetTestClock(12345000, 0, test::LocalWallMs(2026, 12, 14, 0, 52, 53));
  struct Case {
    int date_mode;
    std::string expected;
  };
  const Case cases[] = {
      {0, name_ + "~0.log"},
      {3, "[26-12-14 00.52.53]" + name_ + "~12345.log"},
      {1, "[26-12-14]" + name_ + "~12345.log"},
  };
  for (const Case& c : cases) {
    EngineLog log;
    ASSERT_TRUE(log.Open(0, name_.c_str(), c.date_mode, true, false)) << c.date_mode;
    EXPECT_EQ(FileName(Keep(log.FilePath())), c.expected);
  }
}

TEST_F(ClientLog, ALineIsTheTimeTheTextAndLfCr) {
  platform::clock::SetTestClock(1000, 0, test::LocalWallMs(2026, 12, 14, 9, 5, 7));
  EngineLog log;
  ASSERT_TRUE(log.Open(0, name_.c_str(), 0, true, false));
  log.Write(0, "text");
  log.Write(0, "游戏");
  log.CloseFile();
  EXPECT_EQ(test::ReadBytes(Keep(log.FilePath())), "[09:05:07] text\x0A\x0D[09:05:07] 游戏\x0A\x0D");
}

TEST_F(ClientLog, WriteModesDecideBetweenLineAndBox) {
  struct Case {
    int mode;
    bool line;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {0, true, {}},
      {1, true, {"Warning|text 1"}},
      {2, false, {"Warning|text 2"}},
      {3, false, {}},
      {4, false, {"Error|text 4"}},
      {7, false, {"Error|text 7"}},
  };
  ASSERT_TRUE(OpenEngineLog(name_.c_str(), 0, FALSE));
  std::string path = Keep(GetEngineLog()->FilePath());
  size_t lines_before = 0;
  for (const Case& c : cases) {
    std::string expected = "text " + std::to_string(c.mode);
    EXPECT_EQ(WriteLog(c.mode, "text %d", c.mode), expected) << "the formatted text is returned in every mode";
    auto lines = test::SplitLfCr(test::ReadBytes(path));
    EXPECT_EQ(lines.size(), lines_before + (c.line ? 1 : 0)) << "mode " << c.mode;
    if (c.line) {
      EXPECT_NE(lines.back().find("] " + expected), std::string::npos);
    }
    lines_before = lines.size();
    EXPECT_EQ(test::TakeBoxes(), c.boxes) << "mode " << c.mode;
  }
}

TEST_F(ClientLog, WithoutALogWriteLogGivesAnEmptyText) {
  CloseEngineLog();
  EXPECT_STREQ(WriteLog(0, "text %d", 1), "");
  EXPECT_STREQ(WriteLog(2, "text %d", 1), "");
  EXPECT_TRUE(test::TakeBoxes().empty());
}

TEST_F(ClientLog, AFirstFileThatCannotBeCreatedIsReportedOnce) {
  std::string missing = "no-such-folder-" + name_ + "\\Game";
  EXPECT_FALSE(OpenEngineLog(missing.c_str(), 0, FALSE));
  EXPECT_EQ(GetEngineLog(), nullptr);
  EXPECT_EQ(test::TakeBoxes(), std::vector<std::string>{"日志系统|无法创建日志文件, 程序结束!"});
}

TEST_F(ClientLog, AConsoleThatCannotBeHadFailsTheOpenWithItsBox) {
  auto open = [&] {
    EngineLog log;
    const BOOL opened = log.Open(0, name_.c_str(), 0, true, true);
    if (!log.FilePath().empty()) Keep(log.FilePath());
    return opened;
  };
  struct Case {
    bool read_only;  // else no descriptor is left for the console's handle
    const char* box;
  };
  const Case cases[] = {{true, "控制台|无法创建控制台窗口!"}, {false, "控制台|无法获取控制台句柄!"}};
  for (const Case& c : cases) {
    BOOL opened;
    if (c.read_only) {
      test::ReadOnlyStandardError standard_error;
      opened = open();
    } else {
      test::DescriptorLimit one_more(1);  // the log file's
      opened = open();
    }
    EXPECT_FALSE(opened) << c.box;
    EXPECT_EQ(test::TakeBoxes(), std::vector<std::string>{c.box});
  }
}

}  // namespace
}  // namespace engine
