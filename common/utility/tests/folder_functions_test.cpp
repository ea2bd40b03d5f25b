// Folder functions on a temporary tree.
#include "utility/FolderFunctions.h"

#include "utility_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

using utility_test::TempTree;

// Covers trailing blanks, separators already there and the empty string. Removal takes off a
// single separator, so of two backslashes one remains.
TEST(FolderText, TrailingSeparators) {
  const struct {
    void (*apply)(std::string&);
    const char* in;
    const char* out;
  } cases[] = {
      {utility::AppendBackslash, "C:\\a ", "C:\\a\\"},
      {utility::AppendBackslash, "C:\\a\\", "C:\\a\\"},
      {utility::AppendBackslash, "C:\\a\\ \t", "C:\\a\\"},
      {utility::AppendBackslash, "", "\\"},
      // A double-byte character whose trail byte is 0x5C is no separator.
      {utility::AppendBackslash, "C:\\\x95\x5c", "C:\\\x95\x5c\\"},
      {utility::RemoveTrailingBackslash, "C:\\a\\", "C:\\a"},
      {utility::RemoveTrailingBackslash, "C:\\a\\\\", "C:\\a\\"},
      {utility::RemoveTrailingBackslash, "C:\\a\\  ", "C:\\a"},
      {utility::RemoveTrailingBackslash, "C:\\a", "C:\\a"},
      {utility::RemoveTrailingBackslash, "C:\\\x95\x5c", "C:\\\x95\x5c"},
      {utility::AppendSlash, "a/b ", "a/b/"},
      {utility::AppendSlash, "a/b/", "a/b/"},
  };
  for (const auto& c : cases) {
    // The functions change their argument in place, so each case works on its own copy.
    std::string path = c.in;
    c.apply(path);
    EXPECT_EQ(path, c.out) << c.in;
  }
  // Applying AppendBackslash again changes nothing.
  std::string path = "C:\\a ";
  utility::AppendBackslash(path);
  utility::AppendBackslash(path);
  EXPECT_EQ(path, "C:\\a\\");
}

using FolderTree = TempTree;

// Only "a" exists at the start, so the call has to create two levels, and the backslash at the end
// must not count as a third.
TEST_F(FolderTree, CreateDirectoriesMakesTheMissingLevels) {
  std::filesystem::create_directory(Linux("a"));
  EXPECT_TRUE(utility::CreateDirectories(System("a") + "\\b\\c\\"));
  EXPECT_TRUE(std::filesystem::is_directory(Linux("a/b/c")));
  EXPECT_TRUE(utility::DirectoryExists(System("a\\b")));
  EXPECT_TRUE(utility::DirectoryExists(System("a") + "\\b\\"));
  // Folders that already exist count as success, so callers need not test first.
  EXPECT_TRUE(utility::CreateDirectories(System("a") + "\\b\\c"));  // all present
}

TEST_F(FolderTree, CreateDirectoriesStopsAtTheFirstFailure) {
  std::filesystem::create_directory(Linux("a"));
  WriteFile("a/file", "x");
  // "file" is a plain file, so nothing can be created below it; the call has to report this
  // instead of going on to the deeper level.
  EXPECT_FALSE(utility::CreateDirectories(System("a") + "\\file\\b\\c"));
  EXPECT_FALSE(std::filesystem::exists(Linux("a/file/b")));
}

TEST_F(FolderTree, CreateDirectoriesStopsUnderAReadOnlyFolder) {
  // Permission bits do not bind root, so the creation would succeed and the test would fail for no
  // good reason.
  if (geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
  std::filesystem::create_directory(Linux("ro"));
  // Mode 0555 still allows listing and entering the folder but not creating anything in it, so the
  // failure comes from the first missing level.
  chmod(Linux("ro").c_str(), 0555);
  EXPECT_FALSE(utility::CreateDirectories(System("ro") + "\\b\\c"));
  EXPECT_FALSE(std::filesystem::exists(Linux("ro/b")));
}

// A plain file with the right name must not pass as a folder, and a missing path must give false
// as well.
TEST_F(FolderTree, DirectoryExistsOnlyForFolders) {
  WriteFile("plain", "x");
  std::filesystem::create_directory(Linux("dir"));
  EXPECT_TRUE(utility::DirectoryExists(System("dir")));
  EXPECT_FALSE(utility::DirectoryExists(System("plain")));
  EXPECT_FALSE(utility::DirectoryExists(System("missing")));
}

// Everything after the last backslash is the file name: "x" and "y" are created, "versions.dat" is
// not.
TEST_F(FolderTree, EnsureFileFolderCreatesTheFolderOfAFile) {
  utility::EnsureFileFolder(System("x") + "\\y\\versions.dat");
  EXPECT_TRUE(std::filesystem::is_directory(Linux("x/y")));
  EXPECT_FALSE(std::filesystem::exists(Linux("x/y/versions.dat")));
}

TEST(ModuleFolder, OfTheTestProgram) {
  const std::string folder = utility::GetModuleFolder(0);
  ASSERT_FALSE(folder.empty());
  // Callers such as the log append a file name directly, so the folder must end with its
  // separator.
  EXPECT_EQ(folder.back(), '\\');
  const std::string linux_folder = platform::ToLinuxPath(folder);
  // On Linux this link points to the running program, which gives an expected folder independent
  // of the tested function.
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  // rfind with position 0 can match only at the start, so this is a prefix test; it tolerates the
  // trailing separator of the folder.
  EXPECT_EQ(std::filesystem::path(linux_folder).lexically_normal().string().rfind(exe, 0), 0u) << linux_folder;
  EXPECT_EQ(utility::GetModulePath("debug.log"), folder + "debug.log");
  // A null name gives the folder alone.
  EXPECT_EQ(utility::GetModulePath(nullptr), folder);
}

}  // namespace
