// The small outside pieces: the utility libraries the room loads, the
// crash-report program and the trace viewer, and what they record of how
// they were started.
#include <fcntl.h>
#include "platform/kernel/unique_fd.h"
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "outside/start_record.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using outside_test::LoadFromWork;
using outside_test::ReadFile;
using outside_test::RunProgram;
using outside_test::TempFolder;
using outside_test::WriteFile;

// Calls the exports through pointers looked up by name, so a missing or renamed export fails here
// before anything is called through it.
TEST(UtilityLibraries, LoadFromTheProgramFolderWithTheirEntries) {
  HMODULE pack = LoadFromWork("Bin/QrUtilPack.dll");
  HMODULE func = LoadFromWork("Bin/QrFunc.Dll");
  ASSERT_NE(pack, HMODULE(0));
  ASSERT_NE(func, HMODULE(0));
  auto set_file = reinterpret_cast<BOOL (*)(LPCSTR)>(GetProcAddress(pack, "SetFile"));
  auto htoa = reinterpret_cast<int (*)(const BYTE*, int, char*, int)>(GetProcAddress(func, "htoa"));
  ASSERT_NE(set_file, nullptr);
  ASSERT_NE(htoa, nullptr);

  EXPECT_TRUE(set_file("C:\\Games\\x.dat"));
  EXPECT_FALSE(set_file(nullptr));
  EXPECT_FALSE(set_file(""));
  // A name of 260 characters is refused just as null and the empty name are.
  EXPECT_FALSE(set_file(std::string(260, 'a').c_str()));

  const BYTE bytes[] = {0x00, 0x7f, 0xc8, 0xff};
  // Four bytes give eight digits, and the ninth place is for the NUL. That is why a size of 8
  // fails below, while no bytes at all still need a size of 1.
  char out[9];
  EXPECT_EQ(htoa(bytes, 4, out, sizeof out), 8);
  EXPECT_STREQ(out, "007fc8ff");
  EXPECT_EQ(htoa(bytes, 4, out, 8), -1);  // no room for the NUL
  EXPECT_EQ(htoa(bytes, 0, out, 1), 0);
  EXPECT_STREQ(out, "");
  // The function pointers point into these libraries, so the libraries are let go after the last
  // call.
  FreeLibrary(func);
  FreeLibrary(pack);
}

// FaultPost from a copy in a folder of the test, as a program's folder.
class FaultPostTest : public ::testing::Test {
 protected:
  // Both names are copied because the tests start the program under either one, and its reports
  // are expected in the "log" folder beside the copy.
  void SetUp() override {
    for (const char* name : {"FaultPost", "Crash"}) {
      fs::copy_file(outside_test::WorkDir() + "/Bin/" + name, folder_ / name);
    }
  }
  std::vector<std::string> Records() {
    std::vector<std::string> names;
    // With an error code a "log" folder that does not exist yet gives an empty list instead of an
    // exception. The order of the names is whatever the folder yields.
    std::error_code ignored;
    for (const auto& e : fs::directory_iterator(folder_ / "log", ignored)) names.push_back(e.path().string());
    return names;
  }
  TempFolder folder_;
};

TEST_F(FaultPostTest, RecordsTheReportInTheLogFolder) {
  WriteFile(folder_ / "ERRORLOG.TXT", "PatchManager caused an Access Violation\r\nStack:\r\n");
  // The update program starts it as "Crash" with its own file name.
  ASSERT_EQ(RunProgram(folder_ / "Crash", {"PatchManager.exe"}), 0);
  auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  // rfind with position 0 can match at the start alone, so this checks a prefix; the rest of the
  // name is left open.
  EXPECT_EQ(fs::path(records[0]).filename().string().rfind("PatchManager.exe-", 0), 0u) << records[0];
  const std::string text = ReadFile(records[0]);
  EXPECT_NE(text.find("Crash report of PatchManager.exe"), std::string::npos);
  // The CR LF pairs must survive, so the report text is copied byte for byte.
  EXPECT_NE(text.find("PatchManager caused an Access Violation\r\nStack:\r\n"), std::string::npos);
  // The mask leaves just the bits for other users, and none of them may be set.
  EXPECT_EQ(fs::status(records[0]).permissions() & fs::perms::others_all, fs::perms::none);
}

// The newest record of `program` whose command line is `command_line`.
const outside::StartRecord* RecordOf(const std::vector<outside::StartRecord>& records, const std::string& command_line) {
  // ReadStartRecords sorts oldest first, so walking backwards meets the newest match first.
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    // The pointer leads into the caller's vector, which must outlive it and stay unchanged.
    if (it->command_line == command_line) return &*it;
  }
  return nullptr;
}

// Compares whole "NAME=value" items, so a right name with another value does not count.
bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST_F(FaultPostTest, RecordsHowItWasStarted) {
  // As the update program starts it: the quoted path, the quoted program
  // name, an environment block of its own and another current folder.
  TempFolder elsewhere;
  // The same string is later the key for finding the record, so the quotes have to arrive
  // unchanged. It is not const because CreateProcessA takes a writable command line.
  std::string command = "\"" + platform::ToSystemPath(folder_ / "Crash.exe") + "\" \"PatchManager.exe\"";
  // An environment block is a run of NUL-ended strings closed by an empty one. The NULs are added
  // as single characters, since a C string literal would end at the first. The pid ties the mark
  // to this test process.
  const std::string block = std::string("CRASH_MARK=") + std::to_string(getpid()) + '\0' + "LD_PRELOAD=x.so" + '\0' + '\0';
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, const_cast<char*>(block.data()),
                             platform::ToSystemPath(elsewhere.path()).c_str(), &startup, &process));
  // The record is read from a file the child writes, so the child has to finish first.
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);

  const auto records = outside::ReadStartRecords("Crash");
  const outside::StartRecord* record = RecordOf(records, command);
  ASSERT_NE(record, nullptr);
  // The command asks for "Crash.exe" but the file in the folder is "Crash", and the record names
  // the file that ran.
  EXPECT_EQ(record->program, "Crash");
  // The program and one argument, whose quotes are gone after splitting.
  ASSERT_EQ(record->args.size(), 2u);
  EXPECT_EQ(record->args[1], "PatchManager.exe");
  // Both sides are resolved, so that two spellings of the same folder compare equal.
  EXPECT_EQ(fs::canonical(record->folder), fs::canonical(elsewhere.path()));
  EXPECT_TRUE(Has(record->environment, "CRASH_MARK=" + std::to_string(getpid())));
  // This variable was in the block handed over, yet it must not reach the started program.
  EXPECT_FALSE(Has(record->environment, "LD_PRELOAD=x.so"));
}

TEST_F(FaultPostTest, NamedReportsMissingReportsAndUnsafeNames) {
  WriteFile(folder_ / "reports/_crash.txt", "signal 11\n");
  // The report is named with a backslash although the file was written with a slash, so the
  // program has to translate the path.
  ASSERT_EQ(RunProgram(folder_ / "FaultPost", {"Lobby.exe", "reports\\_crash.txt"}), 0);
  // A program name with separators becomes one plain file-name part.
  ASSERT_EQ(RunProgram(folder_ / "FaultPost", {"../../evil/name"}), 0);
  auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  std::string named, missing;
  // The folder gives no fixed order, so the file name decides which report is which.
  for (const auto& r : records) (fs::path(r).filename().string().rfind("Lobby.exe-", 0) == 0 ? named : missing) = r;
  EXPECT_NE(ReadFile(named).find("signal 11\n"), std::string::npos);
  // The "../../" in the name must not lead out of the log folder; just its last part, "name", is
  // used.
  EXPECT_EQ(fs::path(missing).parent_path(), folder_.path() + "/log");
  EXPECT_EQ(fs::path(missing).filename().string().rfind("name-", 0), 0u) << missing;
  // The second run names no report and this folder has no ERRORLOG.TXT, so the record says that
  // nothing was found.
  EXPECT_NE(ReadFile(missing).find("No report at"), std::string::npos);
}

}  // namespace

namespace {

// TraceView is started as the trace library starts it: its path as the
// program, the record's text as the whole command line.
TEST(TraceView, WritesTheTextItWasGivenLineByLine) {
  TempFolder folder;
  const std::string out_path = folder / "out.txt";
  const std::string viewer = platform::ToSystemPath(outside_test::WorkDir() + "/Bin/TraceView.exe");
  std::string text = "[12:00:01:FATAL:lobby.cpp(42)] 无法继续\r\nsecond line";
  // Keeps the test's own standard output while descriptor 1 is lent to the viewer.
  const platform::UniqueFd saved(dup(1));
  const platform::UniqueFd out(open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  ASSERT_TRUE(out);
  // The copy made by dup2 does not carry the close-on-exec flag, so the viewer inherits the file
  // as its standard output and not the extra descriptors.
  dup2(out.get(), 1);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  BOOL started = CreateProcessA(viewer.c_str(), text.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &process);
  // Put back before the start is checked, so that a failure message goes to the real output and
  // not into the file.
  dup2(saved.get(), 1);
  ASSERT_TRUE(started);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  // Starts at 1 so that a failed query cannot pass for a clean exit.
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  // CR LF comes out as a plain line feed, and the last line gets one although the text has none.
  EXPECT_EQ(ReadFile(out_path), "[12:00:01:FATAL:lobby.cpp(42)] 无法继续\nsecond line\n");
  const auto records = outside::ReadStartRecords("TraceView");
  // Finding the record by the full text also shows that the line break and the Chinese characters
  // survive the record file.
  const outside::StartRecord* record = RecordOf(records, text);
  ASSERT_NE(record, nullptr);
  // The viewer's path is passed apart from the command line, so argv comes from splitting the text
  // alone.
  EXPECT_EQ(record->args, platform::SplitCommandLine(text));

}

}  // namespace
