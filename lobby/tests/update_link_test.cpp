// The update client's process check.
#include "lobby/UpdateLink.h"

#include "platform/kernel/handle.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"

#include <gtest/gtest.h>

#include <string>

namespace lobby {
namespace {

TEST(UpdateLinkTest, IsProcessRunningByIdAndByHandle) {
  EXPECT_FALSE(IsProcessRunning(0));
  EXPECT_TRUE(IsProcessRunning(GetCurrentProcessId()));

  std::string command = "\\bin\\sleep 30";
  PROCESS_INFORMATION child{};
  STARTUPINFOA start{};
  start.cb = sizeof start;
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &child));
  EXPECT_TRUE(IsProcessRunning(child.dwProcessId));
  EXPECT_TRUE(IsProcessHandleRunning(child.hProcess));

  ASSERT_TRUE(TerminateProcess(child.hProcess, 0));
  ASSERT_EQ(WaitForSingleObject(child.hProcess, 5000), WAIT_OBJECT_0);
  EXPECT_FALSE(IsProcessRunning(child.dwProcessId));
  EXPECT_FALSE(IsProcessHandleRunning(child.hProcess));
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  EnableDebugPrivilege();  // nothing to raise
}

}  // namespace
}  // namespace lobby
