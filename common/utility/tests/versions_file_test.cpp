// VersionsFile over the layer's private-profile functions.
#include "utility/VersionsFile.h"

#include "utility_fixture.h"

#include <filesystem>

namespace {

using VersionsTree = utility_test::TempTree;

TEST_F(VersionsTree, SetThenGetAndMissingKeys) {
  // The constructor has to create the missing "Update" folder, which the next line checks.
  utility::VersionsFile file(System("Update") + "\\versions.dat");
  EXPECT_TRUE(std::filesystem::is_directory(Linux("Update")));
  EXPECT_EQ(file.SetVersion("Lobby", "1.2.3.4", "abc123"), 1);
  // The filler values show that a missing key overwrites both outputs with empty strings rather
  // than leaving them alone.
  std::string version = "x", checksum = "y";
  EXPECT_EQ(file.GetVersion("Lobby", &version, &checksum), 1);
  EXPECT_EQ(version, "1.2.3.4");
  EXPECT_EQ(checksum, "abc123");
  // A missing key also returns 1, so a caller has to look at the strings to tell that nothing was
  // found.
  EXPECT_EQ(file.GetVersion("Missing", &version, &checksum), 1);
  EXPECT_EQ(version, "");
  EXPECT_EQ(checksum, "");
  const std::string text = ReadFile("Update/versions.dat");
  EXPECT_NE(text.find("[VERSIONS]"), std::string::npos);
  EXPECT_NE(text.find("[CHECKSUM]"), std::string::npos);
  EXPECT_NE(text.find("Lobby=1.2.3.4"), std::string::npos);
}

TEST_F(VersionsTree, LowerCaseKeys) {
  WriteFile("versions.dat", "[VERSIONS]\r\nlobby=2.0.0.1\r\n[CHECKSUM]\r\nlobby=ff\r\n");
  utility::VersionsFile file(System("versions.dat"));
  // From here on names are lowered both for lookup and for writing: "Lobby" finds "lobby", and
  // "GameCatalog" is stored as "gamecatalog".
  file.SetLowerCaseKeys(true);
  std::string version, checksum;
  file.GetVersion("Lobby", &version, &checksum);
  EXPECT_EQ(version, "2.0.0.1");
  EXPECT_EQ(checksum, "ff");
  file.SetVersion("GameCatalog", "3.0.0.0", "");
  EXPECT_NE(ReadFile("versions.dat").find("gamecatalog=3.0.0.0"), std::string::npos);
}

}  // namespace
