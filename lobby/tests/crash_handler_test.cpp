// The crash handler in a child process that crashes, and the dump names.
#include "utility/CrashHandler.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(CrashDumpName, PointsAndBlanksAreReplaced) {
  // Each point becomes a hyphen and each blank an underscore before the extension is added, so an
  // empty name leaves just the extension.
  const struct {
    const char* name;
    const char* file;
  } cases[] = {{"_crash", "_crash.dmp"}, {"my app.b", "my_app-b.dmp"}, {"a.b.c", "a-b-c.dmp"}, {"", ".dmp"}};
  for (const auto& c : cases) EXPECT_EQ(CrashDumpName(c.name), c.file) << c.name;
}

TEST(CrashHandler, ACrashWritesTheDumpAndTheClosingTextAndEndsNonZero) {
  outside_test::TempFolder folder;
  // The crash ends its process, so it runs in a child. The program is copied because the dump and
  // the log are looked for beside it.
  fs::copy_file(CRASHER_PATH, folder / "crasher");
  const int code = outside_test::RunProgram(folder / "crasher", {"_crash", "1234"});
  EXPECT_NE(code, 0);
  // Non-zero alone would not prove a crash, since 3 and 4 are non-zero too but report a problem
  // with installing the handler.
  EXPECT_NE(code, 3) << "the first install failed";
  EXPECT_NE(code, 4) << "a second install was taken";
  ASSERT_TRUE(fs::exists(folder / "_crash.dmp"));
  const std::string closing = "程序遇到未知问题即将被关闭, 对此给您带来的不便我们深感抱歉! #[1234]";
  const std::string report = outside_test::ReadFile(folder / "_crash.dmp");
  EXPECT_NE(report.find("SIGSEGV"), std::string::npos);
  EXPECT_NE(report.find(closing), std::string::npos);
  // The log must hold the same closing text as the dump, here ended by CR LF.
  EXPECT_NE(outside_test::ReadFile(folder / "debug.log").find(closing + "\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "other_name.dmp"));
}

TEST(CrashHandler, TheNameGivesTheDumpFile) {
  outside_test::TempFolder folder;
  fs::copy_file(CRASHER_PATH, folder / "crasher");
  EXPECT_NE(outside_test::RunProgram(folder / "crasher", {"my app.b", "0"}), 0);
  EXPECT_TRUE(fs::exists(folder / "my_app-b.dmp"));
  EXPECT_NE(outside_test::ReadFile(folder / "my_app-b.dmp").find("#[0]"), std::string::npos);
}

}  // namespace
