/*
 * Checks the folder that GetModuleDirectory reports for the running program, for a null module and
 * for a handle that belongs to no file, and how it copies into a caller's buffer. The expected
 * folder is read from /proc/self/exe, so it does not depend on the function under test. The null
 * module test empties and refills the directory in the engine globals.
 */
#include "engine/module_directory/module_directory.h"

#include "engine/base/engine_globals.h"

#include "platform/kernel/module.h"
#include "platform/kernel/path.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

namespace engine {
namespace {

// readlink writes no terminator, so its result sets the length. /opt/t/run gives /opt/t.
std::string ProgramFolder() {
  char path[PATH_MAX] = "";
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string exe(path, n > 0 ? static_cast<size_t>(n) : 0);
  return exe.substr(0, exe.rfind('/'));
}

TEST(ModuleDirectory, TheFolderOfTheModuleFile) {
  const char* folder = GetModuleDirectory(GetModuleHandleA(nullptr), nullptr, 0);
  ASSERT_NE(folder, nullptr);
  EXPECT_NE(std::strchr(folder, '\\'), nullptr);
  EXPECT_NE(folder[std::strlen(folder) - 1], '\\');
  EXPECT_EQ(platform::ToLinuxPath(folder), ProgramFolder());
}

TEST(ModuleDirectory, NullModuleIsTheEnginesDirectory) {
  // Emptied first, to show that the null module reads this field and that Initialize fills it.
  Globals().moduleDirectory[0] = '\0';
  EXPECT_STREQ(GetModuleDirectory(0, nullptr, 0), "");
  ASSERT_TRUE(EngineGlobals::Initialize(0));
  EXPECT_STREQ(GetModuleDirectory(0, nullptr, 0), Globals().moduleDirectory);
  EXPECT_STRNE(Globals().moduleDirectory, "");
}

TEST(ModuleDirectory, CopiesLikeStrncpy) {
  const std::string folder = GetModuleDirectory(GetModuleHandleA(nullptr), nullptr, 0);
  ASSERT_GT(folder.size(), 4u);
  char small[4];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(GetModuleDirectory(GetModuleHandleA(nullptr), small, 4), folder);
  EXPECT_EQ(std::string(small, 4), folder.substr(0, 4));  // no terminator
  char large[MAX_PATH];
  std::memset(large, 'x', sizeof large);
  // One less than the buffer holds, so the last x would show a write past the size.
  GetModuleDirectory(GetModuleHandleA(nullptr), large, MAX_PATH - 1);
  EXPECT_EQ(std::string(large), folder);
  EXPECT_EQ(large[MAX_PATH - 2], '\0');  // padded with zeros
  EXPECT_EQ(large[MAX_PATH - 1], 'x');   // beyond the size: untouched
  EXPECT_EQ(GetModuleDirectory(GetModuleHandleA(nullptr), large, -1), folder);
}

TEST(ModuleDirectory, AModuleWithoutAFileGivesNothing) {
  EXPECT_STREQ(GetModuleDirectory(static_cast<HMODULE>(0x7654321), nullptr, 0), "");
}

}  // namespace
}  // namespace engine
