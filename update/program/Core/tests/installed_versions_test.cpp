#include "update/core/InstalledVersionsStore.h"

#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include <unistd.h>
#include "utility/FolderFunctions.h"
#include "utility/VersionsFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

namespace update {
namespace {

class InstalledVersionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/versions-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    root_ = folder;
    SetEnvironmentVariableA("VERSIONSDATPATH", nullptr);
  }
  void TearDown() override {
    SetEnvironmentVariableA("VERSIONSDATPATH", nullptr);
    std::filesystem::remove_all(root_);
    if (!made_.empty()) std::filesystem::remove_all(made_);
  }
  std::string System(const std::string& name) const { return platform::ToSystemPath(root_ + "/" + name); }
  std::string root_;
  std::string made_;  // a folder made below the program folder
};

TEST_F(InstalledVersionsTest, SetThenGetAndMissingKeys) {
  InstalledVersionsStore store(System("config\\versions.dat"));
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "/config"));
  store.Set("Lobby", "1.2.3", "0123456789abcdef0123456789abcdef");
  std::string version, checksum;
  store.Get("Lobby", &version, &checksum);
  EXPECT_EQ(version, "1.2.3");
  EXPECT_EQ(checksum, "0123456789abcdef0123456789abcdef");
  // A key missing from one section reads "" for that value only.
  WritePrivateProfileStringA("VERSIONS", "Game", "7", store.path().c_str());
  store.Get("Game", &version, &checksum);
  EXPECT_EQ(version, "7");
  EXPECT_EQ(checksum, "");
  store.Get("Absent", &version, &checksum);
  EXPECT_EQ(version + checksum, "");
  // Read back through the lobby's accessor of the same file.
  utility::VersionsFile lobby(store.path());
  lobby.GetVersion("Lobby", &version, &checksum);
  EXPECT_EQ(version, "1.2.3");
}

TEST_F(InstalledVersionsTest, LongValuesAreCutAt259) {
  InstalledVersionsStore store(System("v.dat"));
  store.Set("Lobby", std::string(300, 'v'), std::string(259, 'c'));
  std::string version, checksum;
  store.Get("Lobby", &version, &checksum);
  EXPECT_EQ(version, std::string(259, 'v'));
  EXPECT_EQ(checksum, std::string(259, 'c'));
}

TEST_F(InstalledVersionsTest, FoldedKeys) {
  InstalledVersionsStore store(System("v.dat"));
  store.SetFoldKeys(true);
  store.Set("LoBBy", "2", "x");
  utility::VersionsFile raw(store.path());
  std::string version, checksum;
  raw.GetVersion("lobby", &version, &checksum);
  EXPECT_EQ(version, "2");
}

TEST_F(InstalledVersionsTest, LocationFromTheEnvironment) {
  const std::string folder = utility::GetModuleFolder(0);
  EXPECT_EQ(InstalledVersionsStore::DefaultPath(), folder + "config\\versions.dat");
  const std::string sub = "versions-sub-" + std::to_string(getpid());
  made_ = platform::ToLinuxPath(folder + sub);
  SetEnvironmentVariableA("VERSIONSDATPATH", (sub + "\\deep\\v.dat").c_str());
  EXPECT_EQ(InstalledVersionsStore::DefaultPath(), folder + sub + "\\deep\\v.dat");
  InstalledVersionsStore store;
  EXPECT_TRUE(std::filesystem::is_directory(made_ + "/deep"));
  // Outside values fall back to the default.
  for (const char* hostile : {"..\\v.dat", "\\tmp\\v.dat", "C:\\v.dat", "a\\..\\..\\v.dat", ""}) {
    SetEnvironmentVariableA("VERSIONSDATPATH", hostile);
    EXPECT_EQ(InstalledVersionsStore::DefaultPath(), folder + "config\\versions.dat") << hostile;
  }
  SetEnvironmentVariableA("VERSIONSDATPATH", std::string(300, 'x').c_str());
  EXPECT_EQ(InstalledVersionsStore::DefaultPath(), folder + "config\\versions.dat");
}

}  // namespace
}  // namespace update
