/*
 * Tests where debugger output goes: to stderr, depending on what stderr is and on an environment
 * variable, or to a capture buffer. It also checks that DebugBreak ends an untraced process with
 * SIGTRAP. The helper redirects the stderr of the whole process for a moment, so nothing else
 * should write to it meanwhile.
 */
#include "platform/kernel/debug.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// What debugger output writes to stderr while stderr is the other end of
// a pseudo-terminal (`terminal`) or of a pipe, with PLATFORM_DEBUG_OUTPUT
// set to `wanted` (null: unset).
std::string WrittenToStandardError(bool terminal, const char* wanted) {
  int reader = -1, writer = -1;
  if (terminal) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    reader = posix_openpt(O_RDWR | O_NOCTTY);
    if (reader < 0 || grantpt(reader) != 0 || unlockpt(reader) != 0) return "no terminal";
    writer = open(ptsname(reader), O_RDWR | O_NOCTTY);
  } else {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    reader = ends[0], writer = ends[1];
  }
  if (writer < 0) return "no writer";
  if (wanted) {
    setenv("PLATFORM_DEBUG_OUTPUT", wanted, 1);
  } else {
    unsetenv("PLATFORM_DEBUG_OUTPUT");
  }
  const int saved = dup(STDERR_FILENO);
  dup2(writer, STDERR_FILENO);
  // There is no newline in the text, since a terminal would by default pass it on as "\r\n" and
  // the comparison would differ.
  OutputDebugStringA("trace line");
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(writer);
  unsetenv("PLATFORM_DEBUG_OUTPUT");
  // When nothing was written the read must return at once instead of blocking; the loop below ends
  // on end of file and on error alike.
  fcntl(reader, F_SETFL, O_NONBLOCK);
  std::string got;
  char buffer[256];
  for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
  close(reader);
  return got;
}

TEST(Debug, OutputReachesAFileOrPipeButATerminalOnlyWhenAsked) {
  // "0" and unset behave the same: the variable only lets output through to a terminal and does
  // not silence a pipe.
  const struct {
    bool terminal;
    const char* wanted;
    const char* written;
  } cases[] = {
      {false, nullptr, "trace line"}, {false, "0", "trace line"}, {true, nullptr, ""},
      {true, "0", ""},                {true, "1", "trace line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.terminal ? "terminal" : "pipe") + " " + (c.wanted ? c.wanted : "unset"));
    EXPECT_EQ(WrittenToStandardError(c.terminal, c.wanted), c.written);
  }
}

TEST(Debug, OutputIsCapturedForTests) {
  platform::CaptureDebugOutput(true);
  platform::TakeDebugOutput();  // what an earlier test captured and left
  OutputDebugStringA("first line\n");
  OutputDebugStringA(nullptr);
  OutputDebugStringA("游戏\n");
  EXPECT_EQ(platform::TakeDebugOutput(), "first line\n游戏\n");
  // Taking the output empties the buffer, and the null string above added nothing to it.
  EXPECT_EQ(platform::TakeDebugOutput(), "");
  platform::CaptureDebugOutput(false);
}

TEST(Debug, DebuggerPresenceAndBreak) {
  EXPECT_FALSE(IsDebuggerPresent());  // the suite never runs traced
  // The break would kill the test program itself, so it happens in a child.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child is meant to die from a signal and should leave no core file behind.
    rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    DebugBreak();
    // Reached only if DebugBreak returns; the normal exit then fails the WIFSIGNALED check, and
    // _exit skips the exit handlers copied from the parent.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTRAP);
}

}  // namespace
