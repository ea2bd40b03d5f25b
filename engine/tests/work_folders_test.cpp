#include "engine/file/work_folders.h"

#include "platform/kernel/env.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

using Accessor = int (*)(const char*, char*, size_t);

struct AccessorCase {
  const char* name;
  Accessor accessor;
  const char* variable;
};

const AccessorCase kAccessors[] = {
    {"work", GetWorkDirPath, "ZK_ENVAR_DIR_WORK"},
    {"area", GetAreaDirPath, "ZK_ENVAR_DIR_AREA"},
    {"user", GetUserDirPath, "ZK_ENVAR_DIR_USER"},
    {"game", GetGameDirPath, "ZK_ENVAR_DIR_GAME"},
    {"binary", GetBinaryDirPath, "ZK_ENVAR_DIR_BINARY"},
    {"module", GetModuleDirPath, "ZK_ENVAR_DIR_MODULE"},
};

// Sets a variable for one test and restores what was there.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value)
      : name_(name), old_(platform::env::Get(name)) {
    platform::env::Set(name_, value);
  }
  ~ScopedVariable() { platform::env::Set(name_, old_); }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

TEST(WorkFolders, EachAccessorJoinsToItsVariable) {
  struct PathCase {
    const char* relative;
    const char* expected;
  };
  const PathCase paths[] = {
      {"Config\\Config.ini", "\\tree\\Folder\\Config\\Config.ini"},
      {"Config/Config.ini", "\\tree\\Folder\\Config\\Config.ini"},
  };
  for (const auto& a : kAccessors) {
    ScopedVariable set(a.variable, std::string("\\tree\\Folder"));
    for (const auto& p : paths) {
      char out[260] = "untouched";
      EXPECT_EQ(a.accessor(p.relative, out, sizeof out), 1) << a.name;
      EXPECT_STREQ(out, p.expected) << a.name << " " << p.relative;
    }
  }
}

TEST(WorkFolders, AnUnsetVariableWritesNothing) {
  for (const auto& a : kAccessors) {
    ScopedVariable unset(a.variable, std::nullopt);
    char out[260] = "untouched";
    EXPECT_EQ(a.accessor("x.ini", out, sizeof out), 0) << a.name;
    EXPECT_STREQ(out, "untouched") << a.name;
  }
  ScopedVariable unset("ZK_ENVAR_DIR_WORK", std::nullopt);
  char out[260] = "untouched";
  EXPECT_EQ(FormatWorkDirPath(out, sizeof out, "%s\\%d.log", "Log", 3), 0);
  EXPECT_STREQ(out, "untouched");
}

TEST(WorkFolders, FormatWorkDirPathFormatsTheRelativePartFirst) {
  ScopedVariable set("ZK_ENVAR_DIR_WORK", std::string("/w"));
  char out[600] = {};
  EXPECT_EQ(FormatWorkDirPath(out, sizeof out, "%s\\%d.log", "Log", 3), 1);
  EXPECT_STREQ(out, "\\w\\Log\\3.log");

  // The formatted part is cut to 259 characters before the join.
  const std::string long_name(300, 'a');
  EXPECT_EQ(FormatWorkDirPath(out, sizeof out, "%s", long_name.c_str()), 1);
  EXPECT_EQ(std::string(out), "/w/" + std::string(259, 'a'));
}

TEST(WorkFolders, ReadModuleDirVariableCopiesTheRawValue) {
  {
    ScopedVariable set("ZK_ENVAR_DIR_MODULE", std::string("/w/Modules/"));
    char out[260] = {};
    EXPECT_TRUE(ReadModuleDirVariable(out, sizeof out));
    EXPECT_STREQ(out, "/w/Modules/");
  }
  {
    ScopedVariable unset("ZK_ENVAR_DIR_MODULE", std::nullopt);
    char out[260] = "untouched";
    EXPECT_FALSE(ReadModuleDirVariable(out, sizeof out));
    EXPECT_STREQ(out, "untouched");
  }
}

}  // namespace
}  // namespace engine
