/*
 * Checks how paths are joined, made absolute and turned into directories, on both '\' and '/'
 * forms. CombinePath is pure and driven by a table, while SetBaseDirectory changes a base for the
 * whole process, which MakeFullPath and MakeEnginePath then put before relative paths. The
 * BaseDirectory tests therefore set the base first and reset it afterwards. The last test makes
 * real folders under a temporary one.
 */
#include "engine/base/engine_globals.h"
#include "engine/file/paths.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>

namespace engine {
namespace {

struct CombineCase {
  const char* path;
  const char* base;
  const char* expected;
};

// The separator of the result depends on both inputs: one '\' in either text turns every separator
// into '\', otherwise '/' stays. Leading "." and ".." components are resolved against the base,
// later ones are copied as they are.
TEST(CombinePath, Table) {
  const CombineCase cases[] = {
      {"..\\data\\x.ini", "C:\\Games\\Bin", "C:\\Games\\data\\x.ini"},
      {"./a/b", "/usr/lib", "/usr/lib/a/b"},
      {"\\x", "C:\\Games", "C:\\x"},
      {"x.ini", "C:\\Games\\", "C:\\Games\\x.ini"},
      {"a/b.png", "C:\\Games", "C:\\Games\\a\\b.png"},         // '\' in either text wins
      {"../../a", "/usr/lib", "/a"},                           // up to the root
      {"../../../a", "/usr/lib", "/a"},                        // never above the root
      {"../x", "..\\up", "..\\x"},                             // ".." removes "up"
      {"../x", "..\\", "..\\..\\x"},                           // a ".." base grows
      {"a/../b", "/r", "/r/a/../b"},                           // only leading components
      {"name", "", "name"},                                    // empty base: path as it is
      {"\\Skins\\a.skin", "\\work\\Bin", "\\Skins\\a.skin"},   // rooted on a layer path
      {"..\\Skins", "\\work\\Bin", "\\work\\Skins"},
      {"\xD3\xCE\\\xCF\xB7.ini", "/g", "\\g\\\xD3\xCE\\\xCF\xB7.ini"},  // GBK names keep their bytes
      {"\x81\x5C/x", "/g", "/g/\x81\x5C/x"},                   // trail byte 0x5C is no separator
  };
  for (const auto& c : cases) {
    char out[MAX_PATH] = {};
    const char* result = CombinePath(c.path, c.base, out, sizeof out);
    // For paths without a drive the result is the caller's own buffer.
    ASSERT_EQ(result, out) << c.path << " on " << c.base;
    EXPECT_STREQ(out, c.expected) << c.path << " on " << c.base;
  }
}

TEST(CombinePath, DrivePathIsReturnedAsGivenAndNullsRefused) {
  char out[MAX_PATH] = "untouched";
  const char* path = "D:\\other\\x";
  // A drive path comes back as the same pointer and the buffer is not written, so a caller must
  // use the returned pointer and not the buffer.
  EXPECT_EQ(CombinePath(path, "C:\\Games", out, sizeof out), path);
  EXPECT_STREQ(out, "untouched");
  EXPECT_EQ(CombinePath(nullptr, "C:\\", out, sizeof out), nullptr);
  EXPECT_EQ(CombinePath("x", nullptr, out, sizeof out), nullptr);
}

TEST(CombinePath, OutputIsCutToItsCapacity) {
  char out[8];
  CombinePath("abcdefgh", "/r", out, sizeof out);
  // Seven characters and the closing zero fill the 8 bytes; the rest of "/r/abcdefgh" is cut.
  EXPECT_STREQ(out, "/r/abcd");
}

class BaseDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineGlobals::Initialize(0);
    folder_ = test::TempFolder("paths");
  }
  // A null base goes back to the module directory, so the temporary folder does not stay the base
  // for later tests.
  void TearDown() override { SetBaseDirectory(nullptr); }
  std::string folder_;  // system form, '\' separators
};

TEST_F(BaseDirectory, Rows) {
  // The literal adds two backslashes, and both are cut from the stored base.
  ASSERT_TRUE(SetBaseDirectory((folder_ + "\\\\").c_str()));
  EXPECT_EQ(std::string(GetBaseDirectory(nullptr, 0)), folder_);

  std::string with_slashes = folder_;
  for (char& c : with_slashes)
    if (c == '\\') c = '/';
  ASSERT_TRUE(SetBaseDirectory((with_slashes + "/").c_str()));
  EXPECT_EQ(std::string(GetBaseDirectory(nullptr, 0)), folder_);

  // A relative name is refused and the earlier base stays in force, as the next line checks.
  EXPECT_FALSE(SetBaseDirectory("Games"));
  EXPECT_EQ(std::string(GetBaseDirectory(nullptr, 0)), folder_);
  EXPECT_FALSE(SetBaseDirectory((folder_ + "\\missing").c_str()));
  EXPECT_FALSE(SetBaseDirectory("\\"));

  // Empty text is a valid base of its own and differs from null, which selects the module
  // directory.
  ASSERT_TRUE(SetBaseDirectory(""));
  EXPECT_STREQ(GetBaseDirectory(nullptr, 0), "");

  ASSERT_TRUE(SetBaseDirectory(nullptr));
  EXPECT_STREQ(GetBaseDirectory(nullptr, 0), Globals().moduleDirectory);
  EXPECT_NE(Globals().moduleDirectory[0], 0);
}

TEST_F(BaseDirectory, MakeFullPathRows) {
  ASSERT_TRUE(SetBaseDirectory(folder_.c_str()));
  struct Case {
    const char* path;
    std::string expected;
  } cases[] = {
      {"res/a.png", folder_ + "\\res\\a.png"},
      {"/res/a.png", "\\res\\a.png"},
      {"\\res\\a.png", "\\res\\a.png"},
      {"C:/res/a.png", "C:\\res\\a.png"},
  };
  for (const auto& c : cases) {
    char out[MAX_PATH];
    // Unlike CombinePath, MakeFullPath writes a drive path into the buffer too and changes its
    // separators, so the result is always out for these rows.
    ASSERT_EQ(EngineGlobals::MakeFullPath(c.path, out, sizeof out), out);
    EXPECT_EQ(std::string(out), c.expected) << c.path;
  }
  char out[MAX_PATH];
  EXPECT_EQ(EngineGlobals::MakeFullPath(nullptr, out, sizeof out), nullptr);
  EXPECT_EQ(EngineGlobals::MakeFullPath("x", nullptr, 10), nullptr);
}

TEST_F(BaseDirectory, MakeEnginePathUsesTheBase) {
  ASSERT_TRUE(SetBaseDirectory(folder_.c_str()));
  char copy[MAX_PATH];
  // The capacity of 0 does not stop the copy: the whole path still arrives in the buffer. The
  // returned pointer is the shared enginePath, which the next call overwrites.
  const char* result = MakeEnginePath("Skins\\Interface.skin", copy, 0);
  EXPECT_EQ(result, Globals().enginePath);
  EXPECT_EQ(std::string(result), folder_ + "\\Skins\\Interface.skin");
  EXPECT_STREQ(copy, result);
  // A drive path replaces the previous result instead of leaving it behind.
  EXPECT_STREQ(MakeEnginePath("C:\\x.ini", nullptr, 0), "C:\\x.ini");
}

TEST(ToBackslashPath, InPlace) {
  // An array and not a pointer to a literal, because the text is changed in place.
  char text[] = "a/b\\c/";
  EXPECT_STREQ(ToBackslashPath(text), "a\\b\\c\\");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(MakeDirectories, EveryLevelOrFalseAtALevelThatIsAFile) {
  const std::string base = test::TempFolder("levels");
  EXPECT_TRUE(MakeDirectories((base + "\\a\\b").c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(test::LinuxForm(base + "\\a\\b")));
  EXPECT_TRUE(MakeDirectories((base + "\\a\\b\\").c_str())) << "present: nothing to make";
  test::WriteBytes(base + "\\file", "x");
  // "file" exists as a plain file, so no folder can be made below it.
  EXPECT_FALSE(MakeDirectories((base + "\\file\\below").c_str()));
  EXPECT_FALSE(MakeDirectories(""));
  EXPECT_FALSE(MakeDirectories(nullptr));
}

}  // namespace
}  // namespace engine
