/*
 * Checks what the engine log writes to disk, when it moves on to a further file and how its
 * message boxes behave. The fixture fixes the clock, the time zone and the program path, so file
 * names and time stamps can be compared byte for byte. Scenarios that open a log do so in a child,
 * which inherits those settings and reports through its exit code. The parent then reads the files
 * left in the test folder.
 */
#include "doudizhu/engine/log/engine_log.h"

#include "child_process.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/path.h"
#include "platform/user/modal.h"
#include "platform/user/winuser.h"
#include "test_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

// Milliseconds since the start of 1970. The stamp [13:45:10] and the date 08-12-04 expected below
// both come from this value.
constexpr int64_t k4December2008At134510 = 1228398310000;  // UTC

// Cuts the bytes at each terminator and keeps empty lines. A tail without a terminator is marked,
// so "a", the terminator and "b" give "a" and "b<unterminated>", and a lost line end fails the
// comparison.
std::vector<std::string> SplitLines(const std::string& bytes, const std::string& end) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = bytes.find(end, start)) != std::string::npos; start = at + end.size())
    lines.push_back(bytes.substr(start, at - start));
  if (start < bytes.size()) lines.push_back(bytes.substr(start) + "<unterminated>");
  return lines;
}

// A program file "game" in the test's folder, local time fixed by the test
// clock; every scenario runs in a child (file 0 opens once per process).
class EngineLogTest : public test::TestFolder {
 protected:
  // The base goes first because it provides folder_. tzset makes the C library take up the new TZ
  // value, without which the stamps would depend on the machine's zone.
  void SetUp() override {
    TestFolder::SetUp();
    setenv("TZ", "UTC", 1);
    tzset();
    platform::clock::SetTestClock(1000, 0, k4December2008At134510);
    UseProgramFile((platform::ToSystemPath(folder_) + "\\game").c_str());
  }
  // The program path and the clock are process-wide, so they are put back before the next test can
  // see them.
  void TearDown() override {
    UseProgramFile(nullptr);
    platform::clock::UseRealClock();
    TestFolder::TearDown();
  }
  std::string Log(const std::string& name) const { return ReadFile(Path(name)); }
};

TEST_F(EngineLogTest, FileNamesWithAndWithoutTheDate) {
  for (int date_mode : {0, 1}) {
    int code = test::ExitCodeOfChild([&] {
      EngineLog log(0, 0, 1);
      if (!log.Open(0, date_mode)) return 1;
      log.WriteLine(0, "text %d", date_mode);
      return 0;
    });
    EXPECT_EQ(code, 0);
  }
  EXPECT_EQ(Log("game~0.log"), "[13:45:10] text 0\r\r\n");
  // With date mode 1 the name begins with year, month, day and time. The time has dots because a
  // Windows file name can't hold a colon.
  EXPECT_EQ(Log("[08-12-04 13.45.10]game~0.log"), "[13:45:10] text 1\r\r\n");
}

TEST_F(EngineLogTest, ASecondOpenOfFileZeroChangesNothing) {
  EXPECT_EQ(test::ExitCodeOfChild([&] {
              EngineLog log(0, 0, 1);
              if (!log.Open(0, 0)) return 1;
              log.WriteLine(0, "kept");
              // The second open reports success but its date mode has no effect: the next line
              // still lands in game~0.log.
              if (!log.Open(0, 1)) return 2;
              // The argument contains a format mark of its own, which must reach the file
              // literally and not be formatted a second time.
              log.WriteLine(0, "%s", "still %d here");
              return 0;
            }),
            0);
  EXPECT_EQ(Log("game~0.log"), "[13:45:10] kept\r\r\n[13:45:10] still %d here\r\r\n");
}

TEST_F(EngineLogTest, Line3602BeginsTheNextFile) {
  EXPECT_EQ(test::ExitCodeOfChild([&] {
              EngineLog log(0, 0, 1);
              if (!log.Open(0, 0)) return 1;
              for (int i = 1; i <= 3602; ++i) log.WriteLine(0, "line %d", i);
              return 0;
            }),
            0);
  auto first = SplitLines(Log("game~0.log"), "\r\r\n");
  ASSERT_EQ(first.size(), 3602u);
  EXPECT_EQ(first[3600], "[13:45:10] line 3601");
  EXPECT_EQ(first[3601], "日志文件已满,创建新文件 game~1.log!");
  auto second = SplitLines(Log("game~1.log"), "\r\r\n");
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0], "创建新文件 game~1.log,上一日志文件已满！");
  EXPECT_EQ(second[1], "[13:45:10] line 3602");
}

TEST_F(EngineLogTest, BoxesFollowTheLineInTheFile) {
  struct Case {
    int type;
    const char* caption;
    UINT icon;
  };
  for (const Case& c : {Case{1, "Warning,", MB_ICONWARNING}, Case{2, "Hint", MB_ICONERROR}}) {
    std::string path = Path("game~0.log");
    int code = test::ExitCodeOfChild([&] {
      bool line_was_there = false;
      platform::user::SetModalHandler([&](const platform::user::ModalRequest& request) {
        // The file is read while the box is being shown, which proves that the line was already on
        // disk before the user could answer.
        line_was_there = ReadFile(path).find("] boxed") != std::string::npos;
        // The mask 0xF0 keeps the icon bits of the box type, so the choice of buttons doesn't
        // affect the comparison.
        bool right = request.caption == c.caption && request.text == "boxed" && (request.type & 0xF0) == c.icon;
        return platform::user::ModalAnswer{right ? IDRETRY : IDABORT, ""};
      });
      CreateEngineLog(0, 0, 1);
      if (!GetEngineLog()->Open(0, 0)) return 1;
      // LogMessage hands back the answer of the box. The handler gives IDRETRY for a correct
      // request and IDABORT otherwise, so this one value reports on the request too.
      int answer = LogMessage(c.type, "%s", "boxed");
      DeleteEngineLog();
      return answer == IDRETRY && line_was_there ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << c.caption;
  }
}

TEST_F(EngineLogTest, WithoutALogNothingHappens) {
  EXPECT_EQ(GetEngineLog(), nullptr);
  // Type 2 raises a box when there is a log; without one the call simply returns 0.
  EXPECT_EQ(LogMessage(2, "lost"), 0);
}

TEST_F(EngineLogTest, AFolderWithoutRoomForAFile) {
  // The folder "missing" is not created, so the log file can't be made. Open must then show one
  // box and return false.
  UseProgramFile((platform::ToSystemPath(folder_) + "\\missing\\game").c_str());
  EXPECT_EQ(test::ExitCodeOfChild([&] {
              // Emptied first, so that the count of 1 below covers this open alone.
              platform::user::ClearModalLog();
              EngineLog log(0, 0, 1);
              if (log.Open(0, 0)) return 1;
              auto shown = platform::user::ModalLog();
              return shown.size() == 1 && shown[0].caption == "日志系统" &&
                             shown[0].text == "无法创建日志文件！程序结束！"
                         ? 0
                         : 2;
            }),
            0);
}

TEST_F(EngineLogTest, ARollOverThatCannotMakeItsFileEndsTheProcess) {
  std::string blocker = Path("game~1.log");
  int code = test::ExitCodeOfChild([&] {
    EngineLog log(0, 0, 1);
    if (!log.Open(0, 0)) return 1;
    mkdir(blocker.c_str(), 0700);  // a folder where the next file would go
    for (int i = 1; i <= 3602; ++i) log.WriteLine(0, "line %d", i);
    return 0;
  });
  // An exit status carries 8 bits, so -2 arrives as 254. Had the process gone on, the body would
  // have returned 0.
  EXPECT_EQ(code, static_cast<uint8_t>(-2));
}

TEST_F(EngineLogTest, BufferedTextIsWrittenOutBeforeItWouldOverflow) {
  EXPECT_EQ(test::ExitCodeOfChild([&] {
              // The last argument is 0 here, where the other tests pass 1. The 200 lines come to
              // about 1.6 million characters.
              EngineLog log(0, 0, 0);
              if (!log.Open(0, 0)) return 1;
              std::string long_text(8000, 'x');
              for (int i = 0; i < 200; ++i) log.WriteLine(0, "%d %s", i, long_text.c_str());
              // Closed before the parent reads the file, so that text still held in memory is
              // written too.
              log.Close();
              return 0;
            }),
            0);
  auto lines = SplitLines(Log("game~0.log"), "\r\r\n");
  ASSERT_EQ(lines.size(), 200u);
  // Lines are compared in full, so text lost, repeated or reordered between two writes would show.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(lines[i], "[13:45:10] " + std::to_string(i) + " " + std::string(8000, 'x'));
}

}  // namespace
}  // namespace doudizhu::engine
