// The debug trace: prefixes, settings, the file across processes and FATAL.
#include "utility/LogRecord.h"

#include "outside/start_record.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"
#include "utility_fixture.h"

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using utility_test::RunChild;
using utility_test::TempTree;

// Every test leaves the process's trace settings as the defaults.
class TraceTest : public TempTree {
 protected:
  void TearDown() override {
    // The flags go in the order process, thread, time, tick, so the time alone stays in the
    // prefix.
    utility::SetLinePrefixItems(false, false, true, false);
    utility::SetLogThreshold(0);
    // KeepOldLogFile matters here: configuring with ReplaceOldLogFile deletes a file already at
    // the path. The path is formed while the folder still exists, and the base class then removes
    // the tree.
    utility::ConfigureLogFile((System("unused.log")).c_str(), utility::LogToFile, utility::LockAcrossProcesses,
                              utility::KeepOldLogFile);
    TempTree::TearDown();
  }
  // A folder holding a copy of the trace writer and, when asked, TraceView.
  std::string ProgramFolder(bool with_viewer) {
    // The writer is copied because its default log and the viewer belong beside the running
    // program; from the temporary folder both stay inside the test's tree. copy_file fails on an
    // existing target, so call this once per test.
    fs::create_directories(Linux("bin"));
    fs::copy_file(TRACE_WRITER_PATH, Linux("bin/trace_writer"));
    if (with_viewer) fs::copy_file(TRACEVIEW_PATH, Linux("bin/TraceView"));
    return Linux("bin");
  }
};

// Checks which items the four flags put in the prefix and how the file name is shortened:
// "C:\src\net\Proxy" becomes "Proxy" since the cut is made at a backslash, while "src/net/Proxy"
// stays whole. With all flags off the severity follows the bracket directly, and a negative line
// number is printed as it is.
TEST_F(TraceTest, PrefixItemsAndShape) {
  const std::string pid = std::to_string(GetCurrentProcessId());
  const struct {
    bool process, thread, time, tick;
    const char* file;
    int line;
    utility::LogSeverity severity;
    std::string pattern;
  } cases[] = {
      {false, false, true, false, "C:\\src\\net\\Proxy", 120, utility::LogError,
       R"(\[(0[1-9]|1[0-2])(0[1-9]|[12]\d|3[01])/([01]\d|2[0-3])[0-5]\d[0-5]\d:ERROR:Proxy\(120\)\] )"},
      {false, false, false, false, "src/net/Proxy", -5, utility::LogWarning, R"(\[WARNING:src/net/Proxy\(-5\)\] )"},
      {true, true, true, true, "a\\b.cpp", 7, utility::LogInfo,
       R"(\[)" + pid + R"(:\d+:\d{4}/\d{6}:\d+:INFO:b\.cpp\(7\)\] )"},
      {false, true, false, false, "x.cpp", 0, utility::LogFatal, R"(\[\d+:FATAL:x\.cpp\(0\)\] )"},
      {false, false, false, true, "", 1, utility::LogInfo, R"(\[\d+:INFO:\(1\)\] )"},
  };
  for (const auto& c : cases) {
    utility::SetLinePrefixItems(c.process, c.thread, c.time, c.tick);
    const std::string prefix = utility::FormatLinePrefix(c.file, c.line, c.severity);
    // regex_match has to cover the whole prefix, so an item too many or a lost space after the
    // bracket fails as well.
    EXPECT_TRUE(std::regex_match(prefix, std::regex(c.pattern))) << prefix << " vs " << c.pattern;
  }
}

TEST_F(TraceTest, ThresholdFourSuppressesEverythingFatalIncluded) {
  utility::ConfigureLogFile(System("t.log").c_str(), utility::LogToFile, utility::LockInProcess,
                            utility::ReplaceOldLogFile);
  utility::SetLogThreshold(4);
  // An ordinary FATAL record ends the process with code 1. Below the threshold it must not, or the
  // test program itself would stop here.
  utility::LogRecord(__FILE__, __LINE__, utility::LogFatal).stream() << "not written";
  utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "not written";
  // Configuring creates no file; the file appears with the first record that is written.
  EXPECT_FALSE(fs::exists(Linux("t.log")));  // and the process goes on
  // A record at the threshold is written: with 2, LogWarning is dropped and LogError passes.
  utility::SetLogThreshold(2);
  utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream() << "below";
  utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "written " << -3 << " " << 4u;
  const std::string text = ReadFile("t.log");
  EXPECT_EQ(text.find("below"), std::string::npos);
  EXPECT_NE(text.find(":ERROR:"), std::string::npos);
  // "written -3 4" has 12 characters and the record adds "\r\n", which makes 14. On an empty text
  // the subtraction wraps and substr throws, so a missing record still fails the test.
  EXPECT_EQ(text.substr(text.size() - 14), "written -3 4\r\n");
}

TEST_F(TraceTest, DebuggerOnlyCreatesNoFileAndKeepsTheName) {
  utility::ConfigureLogFile(System("kept.log").c_str(), utility::LogToFile, utility::LockAcrossProcesses,
                            utility::ReplaceOldLogFile);
  // With LogToDebugger the new name is ignored, so the first one remains the current name.
  utility::ConfigureLogFile(System("other.log").c_str(), utility::LogToDebugger, utility::LockAcrossProcesses,
                            utility::ReplaceOldLogFile);
  EXPECT_EQ(utility::CurrentLogFileName(), System("kept.log"));
  platform::CaptureDebugOutput(true);
  // The result is dropped so that text captured earlier cannot satisfy the search below.
  platform::TakeDebugOutput();
  utility::LogRecord(__FILE__, __LINE__).stream() << "to the debugger";
  const std::string shown = platform::TakeDebugOutput();
  platform::CaptureDebugOutput(false);
  EXPECT_NE(shown.find("to the debugger\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(Linux("kept.log")));
  EXPECT_FALSE(fs::exists(Linux("other.log")));
}

TEST_F(TraceTest, ReplaceOrKeepTheOldFile) {
  WriteFile("old.log", "old line\r\n");
  utility::ConfigureLogFile(System("old.log").c_str(), utility::LogToFile, utility::LockAcrossProcesses,
                            utility::KeepOldLogFile);
  utility::LogRecord(__FILE__, __LINE__).stream() << "new";
  // rfind with position 0 tests the start alone: the old line must come first, followed at once by
  // the bracket of the new prefix.
  EXPECT_EQ(ReadFile("old.log").rfind("old line\r\n[", 0), 0u);
  utility::ConfigureLogFile(System("old.log").c_str(), utility::LogToFileAndDebugger, utility::LockAcrossProcesses,
                            utility::ReplaceOldLogFile);
  // The old file goes when the settings are made, before any record is logged.
  EXPECT_FALSE(fs::exists(Linux("old.log")));
}

TEST_F(TraceTest, DefaultFileIsInTheProgramFolder) {
  const std::string bin = ProgramFolder(false);
  fs::create_directories(Linux("cwd"));
  // The working folder differs from the program's folder, so the two places a default log could
  // land in can be told apart.
  const auto child = RunChild(bin + "/trace_writer", {"default", "hello"}, Linux("cwd"));
  EXPECT_EQ(child.exit_code, 0) << child.error_output;
  EXPECT_TRUE(std::regex_search(ReadFile("bin/debug.log"), std::regex(R"(^\[\d{4}/\d{6}:INFO:.*\] hello\r\n$)")));
  EXPECT_FALSE(fs::exists(Linux("cwd/debug.log")));
}

TEST_F(TraceTest, TwoProcessesOnOnePathWriteWholeLines) {
  const std::string log = System("shared.log");
  // RunChild writes child-stderr.txt into the child's folder and truncates it first, so children
  // running at the same time need separate folders.
  fs::create_directories(Linux("a"));
  fs::create_directories(Linux("b"));
  // Both run at once; each waits for its own end.
  std::thread first([&] { EXPECT_EQ(RunChild(TRACE_WRITER_PATH, {"lines", log, "2000", "A"}, Linux("a")).exit_code, 0); });
  std::thread second([&] { EXPECT_EQ(RunChild(TRACE_WRITER_PATH, {"lines", log, "2000", "B"}, Linux("b")).exit_code, 0); });
  first.join();
  second.join();
  std::istringstream in(ReadFile("shared.log"));
  // getline removes the '\n' but leaves the '\r', which the pattern therefore has to match.
  const std::regex whole(R"(\[\d{4}/\d{6}:INFO:.*\(\d+\)\] ([AB]) (\d+) ([AB]){300} end\r)");
  std::map<std::string, int> counts;
  std::string line;
  int broken = 0;
  while (std::getline(in, line)) {
    std::smatch m;
    // The filler repeats the tag's letter 300 times. A line with the head of A and the filler of B
    // fits the pattern, and comparing the two groups is what exposes it.
    if (std::regex_match(line, m, whole) && m[1] == m[3]) {
      ++counts[m[1]];
    } else {
      ++broken;
    }
  }
  EXPECT_EQ(broken, 0);
  // The totals catch lines lost without a trace, which would leave `broken` at 0.
  EXPECT_EQ(counts["A"], 2000);
  EXPECT_EQ(counts["B"], 2000);
}

TEST_F(TraceTest, FatalShowsItsTextThroughTheViewerAndEndsWithOne) {
  const std::string bin = ProgramFolder(true);
  // Start records may remain from earlier runs of the viewer, so the test counts them first and
  // expects exactly one more.
  const size_t before = outside::ReadStartRecords("TraceView").size();
  const auto child = RunChild(bin + "/trace_writer", {"fatal", "it broke \"badly\" & more"}, bin);
  // The 1 comes from the FATAL record: the writer would return 0 if control came back to it.
  EXPECT_EQ(child.exit_code, 1) << child.error_output;
  const auto records = outside::ReadStartRecords("TraceView");
  ASSERT_EQ(records.size(), before + 1);
  const auto& shown = records.back();
  // The message holds spaces, quotes and an ampersand, and must still reach the viewer as a single
  // argument after the first one.
  ASSERT_EQ(shown.args.size(), 2u) << shown.command_line;
  EXPECT_TRUE(std::regex_match(shown.args[1], std::regex(R"(\[\d{4}/\d{6}:FATAL:TraceWriter\(77\)\] it broke "badly" & more)")))
      << shown.args[1];
  // The record goes to the file as well as to the viewer.
  EXPECT_NE(ReadFile("bin/debug.log").find("FATAL:TraceWriter(77)] it broke"), std::string::npos);
}

// Without TraceView beside the program the text falls back to a message box, which the test reads
// from the child's error output. The exit code is 1 here too.
TEST_F(TraceTest, FatalWithoutTheViewerShowsAMessageBox) {
  const std::string bin = ProgramFolder(false);
  const auto child = RunChild(bin + "/trace_writer", {"fatal", "no viewer"}, bin);
  EXPECT_EQ(child.exit_code, 1);
  EXPECT_NE(child.error_output.find("Fatal error"), std::string::npos) << child.error_output;
}

}  // namespace
