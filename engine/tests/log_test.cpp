/*
 * Tests the log file class, the process-wide log functions, the message box helper and the time
 * stamp formatter. The file tests write through a log, close it, then read the bytes back and
 * compare lines. Log, modal record, debug capture and test clock are shared by the whole process,
 * so tests clear or restore what they use; one test even requires that no log is open when it
 * starts.
 */
#include "engine/base/engine_globals.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include "platform/user/modal.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

// Logs lie beside the module file (the test program); each test uses its
// own name and removes its files.
class LogFiles : public ::testing::Test {
 protected:
  // Initialize comes first because PathOf reads the module directory from the globals. Process id
  // and test name make the file name unique, so parallel runs do not collide.
  void SetUp() override {
    EngineGlobals::Initialize(0);
    name_ = std::string("EngineLogTest") + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()
                                                                             ->current_test_info()
                                                                             ->name();
  }
  // Covers file numbers 0 to 2; removing one that does not exist simply fails. A test that rolls
  // over further needs a higher bound.
  void TearDown() override {
    for (int n = 0; n < 3; ++n) std::remove(test::LinuxForm(PathOf(n)).c_str());
  }
  std::string PathOf(int n) const {
    return std::string(Globals().moduleDirectory) + "\\" + name_ + "~" + std::to_string(n) + ".log";
  }
  std::string name_;
};

TEST_F(LogFiles, EveryLineIsStampedAndEndsInOneCrLf) {
  EngineLog log;
  ASSERT_TRUE(log.Open(0, name_.c_str(), 0, true, false));
  EXPECT_EQ(log.FilePath(), PathOf(0));
  log.Write("first");
  log.Write("游戏大厅");
  log.CloseFile();
  std::string content = test::ReadBytes(PathOf(0));
  // A carriage return added twice would show up as this pair.
  EXPECT_EQ(content.find("\r\r"), std::string::npos);
  auto lines = test::SplitCrLf(content);
  ASSERT_EQ(lines.size(), 2u);
  // The pattern works on bytes, so the group also captures the UTF-8 text whole.
  const std::regex stamped(R"(\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\] (.*))");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[0], m, stamped)) << lines[0];
  EXPECT_EQ(m[1], "first");
  ASSERT_TRUE(std::regex_match(lines[1], m, stamped));
  EXPECT_EQ(m[1], "游戏大厅");
  EXPECT_EQ(content.substr(content.size() - 2), "\r\n");
}

TEST_F(LogFiles, Line3501StartsTheNextFile) {
  EngineLog log;
  ASSERT_TRUE(log.Open(0, name_.c_str(), 0, true, false));
  for (int i = 1; i <= 3501; ++i) log.Write(("line " + std::to_string(i)).c_str());
  log.CloseFile();

  auto first = test::SplitCrLf(test::ReadBytes(PathOf(0)));
  ASSERT_EQ(first.size(), 3501u);
  EXPECT_NE(first[3499].find("] line 3500"), std::string::npos);
  std::string next_name = name_ + "~1.log";
  EXPECT_EQ(first[3500], "日志文件已满, 创建新文件 " + next_name + "!");

  auto second = test::SplitCrLf(test::ReadBytes(PathOf(1)));
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0], "创建新文件 " + next_name + ", 上一日志文件已满!");
  EXPECT_NE(second[1].find("] line 3501"), std::string::npos);
}

TEST_F(LogFiles, AHugeTextIsCutToOneHalf) {
  EngineLog log;
  ASSERT_TRUE(log.Open(0, name_.c_str(), 0, true, false));
  log.Write("before");
  std::string huge(EngineLog::kHalfSize + 100, 'x');
  log.Write(huge.c_str());
  log.Write("after");
  log.CloseFile();
  auto lines = test::SplitCrLf(test::ReadBytes(PathOf(0)));
  ASSERT_EQ(lines.size(), 3u);
  // The 2 is the CR LF that SplitCrLf takes off. Stamp included, the cut line may have from
  // kHalfSize - 99 to kHalfSize - 3 characters, so the text is shortened and not dropped.
  EXPECT_LT(lines[1].size() + 2, EngineLog::kHalfSize);
  EXPECT_GT(lines[1].size(), EngineLog::kHalfSize - 100);
  EXPECT_NE(lines[2].find("] after"), std::string::npos);
}

TEST_F(LogFiles, AFullDiskIsReportedOnceThroughTheDebuggerOutput) {
  // The log file is a link to a device that refuses every write.
  const std::string file = test::LinuxForm(PathOf(0));
  // The link must exist before Open, which then succeeds; the writes are what fail. TearDown
  // removes the link, not the device.
  ASSERT_EQ(::symlink("/dev/full", file.c_str()), 0);
  platform::CaptureDebugOutput(true);
  // Discards output captured earlier, since the result is compared as a whole.
  platform::TakeDebugOutput();
  EngineLog log;
  ASSERT_TRUE(log.Open(0, name_.c_str(), 0, true, false));
  log.Write("first");
  log.Write("second");
  log.CloseFile();
  const std::string output = platform::TakeDebugOutput();
  platform::CaptureDebugOutput(false);
  // Two failed writes, yet one message.
  EXPECT_EQ(output, "LOG: Can't write " + PathOf(0) + ", log lines are lost.\r\n");
}

TEST_F(LogFiles, AnUncreatableFileGivesUpAfterBoundedAttempts) {
  EngineLog log;
  // The backslash makes the first part a folder that does not exist, so no file number can help;
  // the test ends only if Open stops trying.
  std::string name = "no-such-folder-" + name_ + "\\X";
  EXPECT_FALSE(log.Open(0, name.c_str(), 0, true, false));
  EXPECT_EQ(log.FilePath(), "");
}

TEST_F(LogFiles, AConsoleThatCannotBeHadFailsTheOpenWithItsBox) {
  // Each call uses a fresh log, which is gone again before the box is checked.
  auto open = [&] {
    EngineLog log;
    return log.Open(0, name_.c_str(), 0, true, true);
  };
  struct Case {
    bool read_only;  // else no descriptor is left for the console's handle
    const char* text;
  };
  const Case cases[] = {{true, "无法创建控制台窗口!"}, {false, "无法获取控制台句柄!"}};
  for (const Case& c : cases) {
    // Cleared for each case so that the count of one below belongs to this open alone.
    platform::user::ClearModalLog();
    BOOL opened;
    if (c.read_only) {
      test::ReadOnlyStandardError standard_error;
      opened = open();
    } else {
      // The log file takes the one descriptor allowed, so the console's handle gets none. The
      // guard lives only in this block.
      test::DescriptorLimit one_more(1);  // the log file's
      opened = open();
    }
    EXPECT_FALSE(opened) << c.text;
    const auto shown = platform::user::ModalLog();
    ASSERT_EQ(shown.size(), 1u) << c.text;
    EXPECT_EQ(shown[0].caption, "控制台");
    EXPECT_EQ(shown[0].text, c.text);
  }
  platform::user::ClearModalLog();
  // The same open without a guard must succeed, which shows that the failures came from the
  // guards. It needs a writable standard error in the test run.
  EXPECT_TRUE(open()) << "a writable standard error is the console";
  EXPECT_TRUE(platform::user::ModalLog().empty());
}

TEST_F(LogFiles, OpenEngineLogKeepsTheFirstLog) {
  ASSERT_TRUE(OpenEngineLog(name_.c_str(), 0, FALSE));
  EngineLog* first = GetEngineLog();
  ASSERT_NE(first, nullptr);
  // A second open reports success but changes nothing: the same object stays, and the later line
  // lands in the first file.
  EXPECT_TRUE(OpenEngineLog("other", 0, FALSE));
  EXPECT_EQ(GetEngineLog(), first);
  WriteLog(0, "value %d", 7);
  CloseEngineLog();
  EXPECT_EQ(GetEngineLog(), nullptr);
  auto lines = test::SplitCrLf(test::ReadBytes(PathOf(0)));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("] value 7"), std::string::npos);
}

TEST(WriteLog, ModesWithoutALogFile) {
  // A log left open by another test would take the mode 0 text and spoil the case.
  ASSERT_EQ(GetEngineLog(), nullptr);
  struct Case {
    int mode;
    const char* debugger;
  } cases[] = {{0, ""}, {1, "LOG: text 5\r\n"}, {2, ""}};
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    // The formatted text is returned in all three modes; only mode 1 also sends it out, with
    // prefix and CR LF: "text 5" becomes "LOG: text 5\r\n".
    const char* text = WriteLog(c.mode, "text %d", 5);
    std::string debugger = ::testing::internal::GetCapturedStderr();
    EXPECT_STREQ(text, "text 5") << c.mode;
    EXPECT_EQ(debugger, c.debugger) << c.mode;
  }
}

TEST(WriteLog, ModeTwoOnlyFormatsEvenWithALog) {
  std::string name = "EngineLogModeTwo" + std::to_string(getpid());
  EngineGlobals::Initialize(0);
  ASSERT_TRUE(OpenEngineLog(name.c_str(), 0, FALSE));
  // Copied now, as GetEngineLog() is null after the close. Without the fixture, this test also
  // removes its file itself.
  std::string path = GetEngineLog()->FilePath();
  WriteLog(2, "formatted only");
  WriteLog(0, "logged");
  CloseEngineLog();
  auto lines = test::SplitCrLf(test::ReadBytes(path));
  std::remove(test::LinuxForm(path).c_str());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("] logged"), std::string::npos);
}

TEST(AlertBox, EmptyCaptionBecomesWarning) {
  // The record of boxes is shared, so earlier ones would break the count.
  platform::user::ClearModalLog();
  const char* text = AlertBox(0, "", "disk %s", "full");
  EXPECT_STREQ(text, "disk full");
  auto shown = platform::user::ModalLog();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, platform::user::ModalKind::MessageBox);
  EXPECT_EQ(shown[0].caption, "Warning");
  EXPECT_EQ(shown[0].text, "disk full");
}

TEST(FormatTimeStamp, EightForms) {
  // Fixes the zone, so the expected hours do not depend on the machine.
  setenv("TZ", "UTC", 1);
  tzset();
  platform::clock::SetTestClock(1000, 0, 1321776545000);  // 2011-11-20 08:09:05, day 324
  struct Case {
    DWORD flags;
    const char* expected;
  } cases[] = {
      {3, "2011/11/20 08:09:05"}, {0x103, "2011-11-20_08-09-05"}, {1, "2011/11/20"},
      {0x101, "2011-11-20"},       {2, "08:09:05"},                {0x102, "08-09-05"},
      {0, "2011/11/20 08:09:05 324"}, {0x100, "2011-11-20_08-09-05_324"},
  };
  for (const auto& c : cases) {
    char buffer[64];
    EXPECT_STREQ(FormatTimeStamp(c.flags, buffer, sizeof buffer), c.expected) << std::hex << c.flags;
  }
  // The test clock would otherwise stay in force for later tests.
  platform::clock::UseRealClock();
}

}  // namespace
}  // namespace engine
