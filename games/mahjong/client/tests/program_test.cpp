// MahjongPair as a process started from a game folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/module.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "test_support.h"

#ifndef MAHJONG_PROGRAM
#error MAHJONG_PROGRAM names the program
#endif

namespace {

namespace fs = std::filesystem;

// The folder holds nothing but the program's own file, so no library lies beside it. The word
// "key" merely fills the argument's place: this test publishes no start record and starts no peer.
TEST(MahjongProgram, WithoutTheTransportLibraryItExitsNonzero) {
  const fs::path game = fs::path(engine::test::LinuxForm(engine::test::TempFolder("work"))) / "Games" / "MahjongPair";
  fs::create_directories(game);
  fs::copy_file(MAHJONG_PROGRAM, game / "MahjongPair");
  std::string line = "\"" + (game / "MahjongPair").string() + "\" key";
  std::vector<char> command(line.begin(), line.end());
  command.push_back(0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, game.string().c_str(),
                             &startup, &process));
  // The end must be confirmed before the status is read: a running process reports STILL_ACTIVE
  // (259), which would pass the nonzero check below.
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
  // Starts at 0, the value the test rejects, so an unset status could not pass.
  DWORD status = 0;
  ASSERT_TRUE(GetExitCodeProcess(process.hProcess, &status));
  EXPECT_NE(status, 0u);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
}

}  // namespace
