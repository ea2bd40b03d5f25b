// The crash report of the update program, written by a probe that links the
// handler and reads from an address below the first page.
#include "update/patchmanager/CrashReport.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "outside/start_record.h"
#include "platform/kernel/path.h"
#include "platform/kernel/slowdown.h"
#include "test_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

TEST(CrashReportTest, ExceptionNames) {
  struct Row {
    uint32_t code;
    const char* name;
  } rows[] = {
      {0xC0000005, "an Access Violation"},       {0xC00000FD, "a Stack Overflow"},
      {0xC0000094, "an Integer Divide by Zero"}, {0x40010005, "a Control-C"},
      {0xC0000008, "an Unknown exception type"}, {0, "an Unknown exception type"},
  };
  for (const Row& row : rows) EXPECT_STREQ(update::patchmanager::ExceptionName(row.code), row.name) << row.code;
}

TEST(CrashReportTest, AReadBelowTheFirstPageIsReportedAndCrashStartsFromTheProgramsFolder) {
  update_test::TempRoot root;
  const fs::path folder = root.Linux("a folder with blanks");
  fs::create_directories(folder / "Bin");
  fs::copy_file(CRASH_PROBE, folder / "crash-probe");
  fs::copy_file(CRASH_REPORTER, folder / "Crash");
  for (const auto& entry : fs::directory_iterator(fs::path(CRASH_REPORTER).parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("lib", 0) == 0 && entry.path().extension() == ".so") fs::copy_file(entry.path(), folder / "Bin" / name);
  }
  const std::string program = (folder / "crash-probe").string();
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);

  const std::string report = update_test::ReadFile((folder / "ERRORLOG.TXT").string());
  const std::string systemFolder = platform::ToSystemPath(folder.string());
  const char* lines[] = {
      "crash-probe caused an Access Violation (0xc0000005) \r\nin module crash-probe at 0033:",
      "Exception handler called in 程序异常退出.\r\n",
      "Error occurred at ",
      ", run by ",
      "Operating system:  Linux (",
      "processor(s), type 8664.\r\n",
      "% memory in use.\r\n",
      " MBytes user address space free.\r\n",
      "Read from location 00000010 caused an access violation.\r\n",
      "\r\nContext:\r\nRDI:    0x",
      "RIP:    0x",
      "\r\nBytes at CS:RIP:\r\n",
      "\r\n\r\nStack:\r\n0x",
      "Module 1\r\n",
      "crash-probe\r\nImage Base: 0x",
      "Version Information:\r\n   Company:    \r\n",
      "\r\n===== [end of ERRORLOG.TXT] =====\r\n",
  };
  size_t at = 0;
  for (const char* line : lines) {
    const size_t found = report.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing in order: " << line << "\n" << report.substr(0, 3000);
    at = found;
  }
  EXPECT_NE(report.find(systemFolder + "\\crash-probe.exe, run by "), std::string::npos);
  EXPECT_NE(report.find("libplatform_kernel.so\r\nImage Base:"), std::string::npos);

  // Crash, from the program's folder, with the quoted command line.
  std::vector<outside::StartRecord> mine;
  for (int i = 0; i < 500 * platform::testing::kSlowdown && mine.empty(); ++i) {
    for (const auto& record : outside::ReadStartRecords("Crash")) {
      if (record.folder.find(folder.string()) == 0 || record.command_line.find(systemFolder) != std::string::npos) {
        mine.push_back(record);
      }
    }
    if (mine.empty()) usleep(10000);
  }
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].command_line, "\"" + systemFolder + "\\Crash.exe\" \"crash-probe.exe\"");
}

}  // namespace
