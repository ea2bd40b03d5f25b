/*
 * Starts small helper programs through the Windows-style process calls and checks what arrives in
 * them, how they are found and waited for, and what is left when they end or crash. A test mostly
 * runs in one direction: build a command line and an environment block, start the child, wait on
 * its handle, then read back the text file the child wrote and compare. That file is the only
 * channel from child to test, and its path travels in the PROBE_OUT variable. The tests change
 * this process's own environment and working files, so variables are put back and children ended
 * before a test returns.
 */
#include "platform/kernel/process.h"

#include "platform/kernel/cmdline.h"
#include "platform/kernel/env.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "kernel_fixture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace {

using kernel_test::WaitForFile;

// Gives the Windows-style form of a probe's Linux path, which is what the command lines under test
// carry. Tests that start a probe through posix_spawn or a shell use the plain Linux path instead.
std::string ProbeSystemPath(const std::string& name) {
  return platform::ToSystemPath(std::string(PROBE_DIR) + "/" + name, platform::PathKind::Program);
}

// What a child reported about itself. The arguments keep their order, while the environment is a
// map, so the last of two equal names would win.
struct Dump {
  std::vector<std::string> argv;
  std::map<std::string, std::string> env;
  std::string cwd;
  std::string cmdline;
};

// Parses the child's dump line by line, telling items apart by their prefix. A file that cannot be
// opened yields an empty Dump, so the comparisons in the caller fail rather than this function. An
// item is one line: text after a newline inside a value matches no prefix and is dropped.
Dump ReadDump(const std::string& path) {
  Dump dump;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // Strips the prefix and reports whether it matched; on a mismatch the output is left alone. An
    // empty argument arrives as the bare line "argv:", which still matches and is stored as an
    // empty string, so it counts in the argument list.
    auto take = [&](const char* key, std::string* out) {
      size_t n = std::strlen(key);
      if (line.compare(0, n, key) != 0) return false;
      *out = line.substr(n);
      return true;
    };
    std::string value;
    if (take("argv:", &value)) dump.argv.push_back(value);
    else if (take("env:", &value)) dump.env[value.substr(0, value.find('='))] = value.substr(value.find('=') + 1);
    else if (take("cwd:", &value)) dump.cwd = value;
    else if (take("cmdline:", &value)) dump.cmdline = value;
  }
  return dump;
}

// Builds an environment block: a NUL after each entry and one more to end the list. {"A=1", "B=2"}
// becomes 4 + 4 + 1 = 9 bytes. The NUL is appended as a char, because a "\0" literal would be read
// as an empty C string and add nothing.
std::string Block(const std::vector<std::string>& entries) {
  std::string block;
  for (const auto& e : entries) block += e + '\0';
  return block + '\0';
}

struct ProcessTest : kernel_test::DesktopFixture {
  std::string Out(const std::string& name) { return desktop_ + "/" + name; }

  // Starts `command_line` with an explicit block; returns the process info.
  PROCESS_INFORMATION Start(std::string command_line, const std::vector<std::string>& block,
                            const char* folder = nullptr) {
    // Held in a local so the bytes outlive the call, which gets only a raw pointer. The command
    // line is taken by value for a similar reason: CreateProcessA wants a writable buffer.
    std::string env = Block(block);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one. After a failed start the caller still gets an info, so a test that depends
    // on the child checks the handle itself.
    EXPECT_TRUE(CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, env.data(), folder,
                               &startup, &info))
        << GetLastError();
    return info;
  }

  // Releases both handles of a started child. This does not end the process, so a sleeping probe
  // must be terminated first.
  void Finish(const PROCESS_INFORMATION& info) {
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
  }
};

// Covers the full path of one start: quoting, block, folder and exit code go in, and the dump
// shows what came out. The block deliberately holds names that the layer must drop or override.
TEST_F(ProcessTest, ChildGetsTheCommandLineBlockAndFolder) {
  setenv("PLATFORM_DISPLAY", "headless", 1);
  const char* xauthority = std::getenv("XAUTHORITY");
  // Copied before the setenv below, which may invalidate the pointer that getenv returned.
  const std::string kept_xauthority = xauthority ? xauthority : "";
  setenv("XAUTHORITY", "/tmp/x-server-key", 1);
  const std::string out = Out("dump.txt");
  // Each word tests one splitting rule: quotes keep "two words" together, \" gives a literal quote
  // (tail"q), "" gives an empty argument, and the last word checks that non-ASCII bytes pass
  // through unchanged.
  const std::string command =
      "\"" + ProbeSystemPath("echo_child") + "\" first \"two words\" tail\\\"q \"\" 游戏";
  // The lower-case ld_preload shows that loader variables are filtered whatever their case. PATH
  // and PLATFORM_DESKTOP carry wrong values on purpose, so the checks below can tell the parent's
  // value from the block's.
  PROCESS_INFORMATION info = Start(command,
                                   {"ALPHA=1", "EMPTY=", "LD_LIBRARY_PATH=/nowhere", "ld_preload=/x.so",
                                    "PATH=/from/block", "PLATFORM_DESKTOP=/elsewhere", "PROBE_OUT=" + out,
                                    "PROBE_EXIT=9"},
                                   "/tmp");
  // Put back right after the start and before the first ASSERT, which could leave the test early
  // with the fake key path still set.
  if (xauthority) {
    setenv("XAUTHORITY", kept_xauthority.c_str(), 1);
  } else {
    unsetenv("XAUTHORITY");
  }
  ASSERT_NE(info.hProcess, 0u);
  EXPECT_NE(info.hThread, 0u);
  EXPECT_GT(info.dwProcessId, 0u);
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, 9u);
  // A zero timeout only polls, so the thread handle must already be signalled once the process
  // handle is.
  EXPECT_EQ(WaitForSingleObject(info.hThread, 0), WAIT_OBJECT_0);  // the main thread ended with it
  Finish(info);

  Dump dump = ReadDump(out);
  EXPECT_EQ(dump.cmdline, command);
  const std::vector<std::string> argv = {ProbeSystemPath("echo_child"), "first", "two words", "tail\"q", "",
                                         "游戏"};
  EXPECT_EQ(dump.argv, argv);
  EXPECT_EQ(dump.cwd, "/tmp");
  EXPECT_EQ(dump.env["ALPHA"], "1");
  EXPECT_TRUE(dump.env.count("EMPTY"));
  EXPECT_FALSE(dump.env.count("LD_LIBRARY_PATH"));
  EXPECT_FALSE(dump.env.count("ld_preload"));
  // The layer's own variables come from the parent and win over the block.
  EXPECT_EQ(dump.env["PATH"], std::getenv("PATH"));
  EXPECT_EQ(dump.env["PLATFORM_DESKTOP"], desktop_);
  EXPECT_EQ(dump.env["PLATFORM_DISPLAY"], "headless");
  EXPECT_EQ(dump.env["XAUTHORITY"], "/tmp/x-server-key") << "the display's key file";
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(dump.env["HOME"], home);
  }
  // The carried command line is not left in the child's environment.
  EXPECT_FALSE(dump.env.count("PLATFORM_COMMAND_LINE"));
}

// With an application name given, the command line holds only parameters. The child then sees that
// text as its whole command line, and since it has no blanks, as the single argument argv[0].
TEST_F(ProcessTest, ApplicationNameWithParameterTextAndInheritedEnvironment) {
  const std::string out = Out("inherit.txt");
  // No block is passed below, so these reach the child only by being set in this process first.
  ASSERT_TRUE(SetEnvironmentVariableA("PROBE_OUT", out.c_str()));
  ASSERT_TRUE(SetEnvironmentVariableA("VERSIONSDATPATH", "versions.dat"));
  std::string parameters = "runmode=normal;callprocessid=4000;";
  PROCESS_INFORMATION info{};
  STARTUPINFOA startup{};
  const std::string application = ProbeSystemPath("ECHO_CHILD");  // any case, as on Windows
  // ResumeThread is never called, so the wait below succeeds only if the child runs despite
  // CREATE_SUSPENDED.
  ASSERT_TRUE(CreateProcessA(application.c_str(), parameters.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                             nullptr, nullptr, &startup, &info));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  Finish(info);
  // Cleared so that children started later with an inherited environment do not write to this
  // dump.
  SetEnvironmentVariableA("PROBE_OUT", nullptr);
  SetEnvironmentVariableA("VERSIONSDATPATH", nullptr);
  Dump dump = ReadDump(out);
  EXPECT_EQ(dump.cmdline, parameters);
  EXPECT_EQ(dump.argv, std::vector<std::string>{parameters});
  EXPECT_EQ(dump.env["VERSIONSDATPATH"], "versions.dat");
  char cwd[4096];
  // A null folder means the child starts in this process's current directory.
  EXPECT_EQ(dump.cwd, getcwd(cwd, sizeof(cwd)));
}

// The starter of the child exits before the child reads its command line
// (the child is reparented first): the exact text still reaches it. A text
// whose words are not the child's own is not taken.
TEST_F(ProcessTest, CarriedCommandLineDoesNotDependOnTheParentStayingAlive) {
  const std::string program = std::string(PROBE_DIR) + "/echo_child";
  struct Case {
    std::string carried;
    std::string expected;
  };
  const std::string exact = "\"" + program + "\"  first   \"two words\"";
  // The doubled blanks in the first row would be lost if the text were rebuilt from argv, so
  // getting them back proves the carried text was used. In the second row the carried words differ
  // from the real arguments, and the expected text is argv joined again, with quotes only around
  // the word that has a blank.
  const Case cases[] = {
      {exact, exact},
      {"\"" + program + "\" other words", program + " first \"two words\""},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carried);
    const std::string out = Out("orphan" + std::to_string(row++) + ".txt");
    // With sh -c, the word after the script is $0 (the probe) and the next is $1 (the starter's
    // pid). kill -0 sends nothing and only tests whether the pid exists. A zombie still counts as
    // existing, so the loop ends only after the waitpid below has reaped the starter. exec then
    // keeps the same process for the probe.
    const std::string script = "while kill -0 $1 2>/dev/null; do sleep 0.01; done; exec \"$0\" first \"two words\"";
    std::string out_var = "PROBE_OUT=" + out;
    std::string carried_var = "PLATFORM_COMMAND_LINE=" + c.carried;
    std::string sh = "/bin/sh", dash_c = "-c", script_text = script;
    std::vector<char*> envp = {out_var.data(), carried_var.data(), nullptr};
    std::string program_copy = program;
    // Filled in by the starter after the fork, when its pid is known; argv already points at this
    // buffer, so the text shows up there.
    char own_pid[24] = {};
    char* argv[] = {sh.data(), dash_c.data(), script_text.data(), program_copy.data(), own_pid, nullptr};
    pid_t starter = fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
      // The starter: the child waits until the starter is gone for good, then
      // becomes the probe.
      std::snprintf(own_pid, sizeof(own_pid), "%d", static_cast<int>(getpid()));
      pid_t child = 0;
      // _exit leaves without running the exit handlers or flushing the stdio buffers that the fork
      // copied from the test process.
      _exit(posix_spawn(&child, "/bin/sh", nullptr, nullptr, argv, envp.data()) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(starter, &status, 0), starter);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The probe is a grandchild and cannot be waited for by pid, so its file is the sign that it
    // ran. It is renamed into place when complete, so it can be read at once.
    ASSERT_TRUE(WaitForFile(out, 10000));
    Dump dump = ReadDump(out);
    EXPECT_EQ(dump.cmdline, c.expected);
    EXPECT_EQ(dump.argv, (std::vector<std::string>{program, "first", "two words"}));
    EXPECT_FALSE(dump.env.count("PLATFORM_COMMAND_LINE"));
  }
}

// Each row breaks one input and expects its own error code, with the process handle still zero
// afterwards.
TEST_F(ProcessTest, StartFailuresSetTheLastError) {
  struct Case {
    const char* command;
    const char* folder;
    DWORD error;
  };
  // Both strings are named locals because the table keeps only their c_str() pointers.
  const std::string missing_program = "\"" + ProbeSystemPath("no_such_probe") + "\" x";
  const std::string real = "\"" + ProbeSystemPath("echo_child") + "\"";
  const Case cases[] = {
      {missing_program.c_str(), nullptr, ERROR_FILE_NOT_FOUND},
      {real.c_str(), "/no/such/folder", ERROR_DIRECTORY},
      {"", nullptr, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // A fresh writable copy for the call, as the table holds constant text.
    std::string command = c.command;
    PROCESS_INFORMATION info{};
    EXPECT_FALSE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, c.folder, nullptr,
                                &info));
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(info.hProcess, 0u);
  }
  // A block without its double NUL inside 32767 bytes is refused.
  std::string unterminated(40000, 'A');
  std::string command = real;
  EXPECT_FALSE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, unterminated.data(), nullptr,
                              nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// Without quotes the program's end is ambiguous: the path could stop at "...\my" or go on to
// "...\my games\echo_child.exe". The start has to try the longer reading to find the program.
TEST_F(ProcessTest, UnquotedProgramPathWithBlanksIsFoundAtABlank) {
  const std::string folder = desktop_ + "/my games";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(symlink((std::string(PROBE_DIR) + "/echo_child").c_str(), (folder + "/echo_child").c_str()), 0);
  const std::string out = Out("blank.txt");
  const std::string command = platform::ToSystemPath(folder) + "\\echo_child.exe session-key";
  PROCESS_INFORMATION info = Start(command, {"PROBE_OUT=" + out});
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  Finish(info);
  Dump dump = ReadDump(out);
  EXPECT_EQ(dump.cmdline, command);
  // ASSERT guards the index below. The text splits at both blanks into "...\my",
  // "games\echo_child.exe" and "session-key", so the key is at index 2.
  ASSERT_EQ(dump.argv.size(), 3u);  // the child splits its text itself
  EXPECT_EQ(dump.argv[2], "session-key");
}

// Runs the same program under two desktop folders and checks that a search by name returns only
// the child that belongs to the desktop set at the time of the search.
TEST_F(ProcessTest, ProgramsAreFoundOnlyOnTheCallersDesktop) {
  char other_template[] = "/tmp/process-test-desktop-XXXXXX";
  ASSERT_NE(mkdtemp(other_template), nullptr);
  const std::string own = desktop_, other = other_template;
  // Switches the desktop of this process, which affects both children started afterwards and
  // searches made afterwards. Each switch to the other folder is undone straight after the one
  // call that needs it.
  auto on = [](const std::string& desktop) { setenv("PLATFORM_DESKTOP", desktop.c_str(), 1); };
  const std::string command = "\"" + ProbeSystemPath("echo_child") + "\"";
  // Each child is looked up once it runs (its dump written), not while its
  // exec is still setting it up.
  auto started = [](const std::string& dump) {
    // Polls for at most 1000 rounds of 10 ms, about 10 seconds, and then reports whether the file
    // is there.
    for (int i = 0; i < 1000 && !std::filesystem::exists(dump); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(dump);
  };
  const std::string here_dump = Out("here.txt"), there_dump = Out("there.txt");
  PROCESS_INFORMATION here = Start(command, {"PROBE_SLEEP=1", "PROBE_OUT=" + here_dump});
  on(other);
  PROCESS_INFORMATION there = Start(command, {"PROBE_SLEEP=1", "PROBE_OUT=" + there_dump});
  on(own);
  EXPECT_TRUE(started(here_dump));
  EXPECT_TRUE(started(there_dump));
  auto has = [](const std::vector<DWORD>& ids, DWORD id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  std::vector<DWORD> found = platform::FindProcessesByProgramName("echo_child.exe");
  EXPECT_TRUE(has(found, here.dwProcessId));
  EXPECT_FALSE(has(found, there.dwProcessId));
  on(other);
  found = platform::FindProcessesByProgramName("echo_child.exe");
  on(own);
  EXPECT_FALSE(has(found, here.dwProcessId));
  EXPECT_TRUE(has(found, there.dwProcessId));
  // The probes sleep for good because of PROBE_SLEEP, so they must be killed here or they would
  // outlive the test.
  for (const PROCESS_INFORMATION& info : {here, there}) {
    EXPECT_TRUE(TerminateProcess(info.hProcess, 0));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    Finish(info);
  }
  std::filesystem::remove_all(other);
}

// Uses two handles to one child, the one from the start and one opened by pid, to show that both
// see the same state and exit code.
TEST_F(ProcessTest, RunningChildIsAliveUntilTerminatedWithItsCode) {
  PROCESS_INFORMATION info = Start("\"" + ProbeSystemPath("echo_child") + "\"", {"PROBE_SLEEP=1"});
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(GetProcessId(info.hProcess), info.dwProcessId);

  // Opened while the child still runs, so that the end and the exit code can be read through a
  // handle that did not come from the start.
  HANDLE opened = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, info.dwProcessId);
  ASSERT_NE(opened, 0u);
  std::vector<DWORD> found = platform::FindProcessesByProgramName("echo_child.exe");
  EXPECT_NE(std::find(found.begin(), found.end(), info.dwProcessId), found.end());
  EXPECT_TRUE(platform::FindProcessesByProgramName("Echo_child.exe").empty());  // bytes, not case

  EXPECT_TRUE(TerminateProcess(info.hProcess, 0));
  EXPECT_EQ(WaitForSingleObject(opened, 10000), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeProcess(opened, &code));
  EXPECT_EQ(code, 0u);  // the kick's code, not the signal
  // The process has already ended, so a second terminate must fail.
  EXPECT_FALSE(TerminateProcess(info.hProcess, 1));
  CloseHandle(opened);
  Finish(info);
}

TEST_F(ProcessTest, OtherProcessesAreKnownByPidAndStartTime) {
  EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, 0), 0u);
  // A pid far above what Linux hands out, so no process can have it. The error check below applies
  // to this call, the later of the two.
  EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, 0x7FFFFFF0u), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  HANDLE self = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, GetCurrentProcessId());
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(self, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(self, 0), WAIT_TIMEOUT);
  CloseHandle(self);
  EXPECT_TRUE(GetExitCodeProcess(GetCurrentProcess(), &code));
  EXPECT_EQ(code, STILL_ACTIVE);

  // A process the layer did not start.
  std::string program = std::string(PROBE_DIR) + "/echo_child";
  char* argv[] = {program.data(), nullptr};
  char sleep_var[] = "PROBE_SLEEP=1";
  char* envp[] = {sleep_var, nullptr};
  pid_t pid = 0;
  // Started directly with posix_spawn, so the layer has no record of the child and must learn its
  // state from the pid alone.
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp), 0);
  HANDLE other = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, static_cast<DWORD>(pid));
  ASSERT_NE(other, 0u);
  EXPECT_TRUE(GetExitCodeProcess(other, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(other, 0), WAIT_TIMEOUT);
  kill(pid, SIGKILL);
  EXPECT_EQ(WaitForSingleObject(other, 10000), WAIT_OBJECT_0);  // ended (a zombie counts)
  EXPECT_TRUE(GetExitCodeProcess(other, &code));
  // Only the change away from STILL_ACTIVE is checked; no particular code is demanded for a
  // process killed by a signal.
  EXPECT_NE(code, STILL_ACTIVE);
  int status;
  // Reaped only after the checks. Until then the zombie keeps its pid, so the number cannot pass
  // to another process while the handle is being tested.
  waitpid(pid, &status, 0);
  CloseHandle(other);
}

// Follows one named mutex through its life: held by a child, seen from here, abandoned when the
// child is killed, then gone once the last handle is closed.
TEST_F(ProcessTest, NamedMutexIsSharedWithAnotherProcessAndFreedWhenItIsKilled) {
  const char* name = "Global\\Vantor.PatchManager.Mutex.kproc";
  const std::string ready = Out("ready.txt");
  std::string command = "\"" + ProbeSystemPath("mutex_holder") + "\" \"" + name + "\" \"" + ready + "\"";
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(
      CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  // The holder writes this file after its create call, so once it exists the mutex is already
  // owned and the checks below do not race with the start.
  ASSERT_TRUE(WaitForFile(ready));
  std::ifstream in(ready);
  // Starts at 1 because a file that cannot be opened leaves it untouched, and 0 would then pass
  // for success.
  DWORD holder_error = 1;
  in >> holder_error;
  EXPECT_EQ(holder_error, ERROR_SUCCESS);  // the holder created it

  HANDLE opened = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name);
  ASSERT_NE(opened, 0u);
  // Asks for initial ownership, but that is granted only to the call that creates the mutex. Here
  // the name exists, so the handle comes back without ownership.
  HANDLE created = CreateMutexA(nullptr, TRUE, name);
  ASSERT_NE(created, 0u);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(ReleaseMutex(created));  // no ownership came with it
  EXPECT_EQ(WaitForSingleObject(opened, 0), WAIT_TIMEOUT);

  ASSERT_TRUE(TerminateProcess(info.hProcess, 1));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  Finish(info);
  // The owner died holding it: ours, and we are told so.
  EXPECT_EQ(WaitForSingleObject(opened, 10000), WAIT_ABANDONED);
  // An abandoned wait still hands over ownership, so the release must succeed.
  EXPECT_TRUE(ReleaseMutex(opened));
  CloseHandle(opened);
  // Both handles have to go: the name lives as long as one is open, and the lookup below expects
  // it to be gone.
  CloseHandle(created);

  // Nobody has the name open any more.
  EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The same name now makes a new mutex, owned from the start, which the successful release
  // confirms.
  HANDLE fresh = CreateMutexA(nullptr, TRUE, name);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_TRUE(ReleaseMutex(fresh));
  CloseHandle(fresh);
}

// Checks the whole crash chain: the crasher faults, its handler writes a report beside the program
// and starts the reporter, and the exit code is the one expected. The folder with a blank tests
// the quoting of the paths on the way.
TEST_F(ProcessTest, ForcedCrashWritesTheReportAndStartsTheReporter) {
  // The probes as built, and copies in a folder whose name has a blank.
  const std::string copies = desktop_ + "/my games";
  ASSERT_EQ(mkdir(copies.c_str(), 0700), 0);
  for (const char* probe : {"crasher", "echo_child"}) {
    std::filesystem::copy_file(std::string(PROBE_DIR) + "/" + probe, copies + "/" + probe);
  }
  struct Case {
    std::string folder;
    const char* exit_option;  // null: die of the signal
    DWORD exit_code;
  };
  // Without an exit option the fault itself decides the code, expected as the access violation
  // 0xC0000005. With "0" the crasher passes that number on and must end with 0 even though it
  // crashed.
  const Case cases[] = {{PROBE_DIR, nullptr, 0xC0000005u}, {copies, "0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // The pid keeps runs that share the probe folder from using the same report file.
    const std::string report_name = "kproc_crash_" + std::to_string(getpid()) + ".txt";
    const std::string report = c.folder + "/" + report_name;
    const std::string reporter_out = Out("reporter.txt");
    // Both rows use this path, so a dump left by the first would end the second row's wait at
    // once.
    std::remove(reporter_out.c_str());
    const std::string reporter = platform::ToSystemPath(c.folder + "/echo_child", platform::PathKind::Program);
    const std::string reporter_line = "\"" + reporter + "\" \"crasher.exe\"";
    // The order is the crasher's argv: program, report name, reporter, reporter command line. The
    // last one contains quotes and blanks itself, so JoinCommandLine has to quote it for it to
    // arrive as one argument.
    std::vector<std::string> words = {platform::ToSystemPath(c.folder + "/crasher", platform::PathKind::Program),
                                      report_name, "echo_child.exe", reporter_line};
    if (c.exit_option) words.push_back(c.exit_option);
    // The crasher does not use PROBE_OUT; it is there for the reporter, which gets it from the
    // crasher's environment.
    PROCESS_INFORMATION info = Start(platform::JoinCommandLine(words), {"PROBE_OUT=" + reporter_out});
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    // Starts at 1, which neither row expects, so a failed query cannot pass.
    DWORD code = 1;
    GetExitCodeProcess(info.hProcess, &code);
    EXPECT_EQ(code, c.exit_code);
    Finish(info);

    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("SIGSEGV"), std::string::npos);
    EXPECT_NE(text.str().find("fault address 0x0000000000000000"), std::string::npos);
    EXPECT_NE(text.str().find("RIP: 0x"), std::string::npos);
    EXPECT_NE(text.str().find("crasher"), std::string::npos);  // the memory map names the program
    EXPECT_NE(text.str().find("===== end of report ====="), std::string::npos);
    // The first row writes its report into the build's probe folder, which the test does not
    // otherwise clear.
    std::remove(report.c_str());

    // The reporter is a process of its own that may still be running after the crasher has ended,
    // so its dump needs a separate wait.
    ASSERT_TRUE(WaitForFile(reporter_out));
    Dump dump = ReadDump(reporter_out);
    EXPECT_EQ(dump.cmdline, reporter_line);
    EXPECT_EQ(dump.argv, (std::vector<std::string>{reporter, "crasher.exe"}));
  }
}

TEST(ProcessBasics, IdsAndNoOps) {
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
  // Passing -1 for both sizes is the Windows way to ask for the working set to be trimmed; here
  // the call only has to report success.
  EXPECT_TRUE(SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1)));
  EXPECT_EQ(GetProcessId(GetCurrentProcess()), GetCurrentProcessId());
}

}  // namespace
