#include "engine/file/work_folders.h"

#include "platform/kernel/env.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// Every one of the eight functions as (relative path, out, size) -> result.
using Call = int (*)(const char*, char*, size_t);

int FormatWork(const char* relative, char* out, size_t size) { return FormatWorkDirPath(out, size, "%s", relative); }
int ReadModule(const char*, char* out, size_t size) { return ReadModuleDirVariable(out, size) ? 1 : 0; }

struct FunctionCase {
  const char* name;
  Call call;
  const char* variable;
  bool joins;  // false: the raw value, the relative path unused
};

const FunctionCase kFunctions[] = {
    {"GetWorkDirPath", GetWorkDirPath, "ZK_ENVAR_DIR_WORK", true},
    {"GetAreaDirPath", GetAreaDirPath, "ZK_ENVAR_DIR_AREA", true},
    {"GetUserDirPath", GetUserDirPath, "ZK_ENVAR_DIR_USER", true},
    {"GetGameDirPath", GetGameDirPath, "ZK_ENVAR_DIR_GAME", true},
    {"GetBinaryDirPath", GetBinaryDirPath, "ZK_ENVAR_DIR_BINARY", true},
    {"GetModuleDirPath", GetModuleDirPath, "ZK_ENVAR_DIR_MODULE", true},
    {"FormatWorkDirPath", FormatWork, "ZK_ENVAR_DIR_WORK", true},
    {"ReadModuleDirVariable", ReadModule, "ZK_ENVAR_DIR_MODULE", false},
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

TEST(WorkFolders, EveryFunctionOverItsVariable) {
  struct ValueCase {
    std::optional<std::string> value;
    const char* relative;
    int result;
    const char* joined;  // what a joining function writes; null: untouched
    const char* raw;     // what ReadModuleDirVariable writes; null: untouched
  };
  const ValueCase values[] = {
      {"\\tree\\Folder", "Config\\Config.ini", 1, "\\tree\\Folder\\Config\\Config.ini", "\\tree\\Folder"},
      {"\\tree\\Folder", "Config/Config.ini", 1, "\\tree\\Folder\\Config\\Config.ini", "\\tree\\Folder"},
      {"/tree/Folder/", "Config/Config.ini", 1, "/tree/Folder/Config/Config.ini", "/tree/Folder/"},
      {"\\tree\\Folder", "..\\Skins\\a.png", 1, "\\tree\\Skins\\a.png", "\\tree\\Folder"},
      // A drive path is the result itself, and it is written out.
      {"\\tree\\Folder", "D:\\x.ini", 1, "D:\\x.ini", "\\tree\\Folder"},
      {std::nullopt, "x.ini", 0, nullptr, nullptr},
      // An empty folder would leave the path relative to the current folder.
      {std::string(), "x.ini", 0, nullptr, nullptr},
  };
  for (const auto& f : kFunctions) {
    for (const auto& v : values) {
      ScopedVariable set(f.variable, v.value);
      char out[260] = "untouched";
      const char* expected = f.joins ? v.joined : v.raw;
      EXPECT_EQ(f.call(v.relative, out, sizeof out), v.result) << f.name << " " << v.relative;
      EXPECT_STREQ(out, expected != nullptr ? expected : "untouched") << f.name << " " << v.relative;
    }
  }
}

TEST(WorkFolders, LongTextsAreCutTo259Characters) {
  // The formatted part of FormatWorkDirPath, before the join.
  ScopedVariable work("ZK_ENVAR_DIR_WORK", std::string("/w"));
  char out[600] = {};
  EXPECT_EQ(FormatWorkDirPath(out, sizeof out, "%s\\%d.log", "Log", 3), 1);
  EXPECT_STREQ(out, "\\w\\Log\\3.log");
  const std::string long_name(300, 'a');
  EXPECT_EQ(FormatWorkDirPath(out, sizeof out, "%s", long_name.c_str()), 1);
  EXPECT_EQ(std::string(out), "/w/" + std::string(259, 'a'));

  // A folder value, and a cut that would split a double-byte character.
  const std::string folder = "/" + std::string(257, 'f') + "\xB9\xFA";
  ScopedVariable user("ZK_ENVAR_DIR_USER", folder);
  EXPECT_EQ(GetUserDirPath("x", out, sizeof out), 1);
  EXPECT_EQ(std::string(out), "/" + std::string(257, 'f') + "/x");

  // The join is cut to the caller's capacity.
  char small[8] = {};
  EXPECT_EQ(GetWorkDirPath("abcdef", small, sizeof small), 1);
  EXPECT_STREQ(small, "/w/abcd");
}

}  // namespace
}  // namespace engine
