#include "platform/kernel/debug.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(Debug, OutputIsCapturedForTests) {
  platform::CaptureDebugOutput(true);
  OutputDebugStringA("first line\n");
  OutputDebugStringA(nullptr);
  OutputDebugStringA("游戏\n");
  EXPECT_EQ(platform::TakeDebugOutput(), "first line\n游戏\n");
  EXPECT_EQ(platform::TakeDebugOutput(), "");
  platform::CaptureDebugOutput(false);
}

TEST(Debug, DebuggerPresenceAndBreak) {
  EXPECT_FALSE(IsDebuggerPresent());  // the suite never runs traced
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    DebugBreak();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTRAP);
}

}  // namespace
