/*
 * Checks that pack passwords come from the [Engine] section of Settings.ini in the folder named by
 * ZK_ENVAR_DIR_WORK, with built-in defaults when the file or the section is absent. Each change of
 * folder or file is followed by ReloadPackPassword before the getters are read. The passwords are
 * read both through their own getters and by key, and the two ways must agree. The variable is put
 * back at the end, with a last reload.
 */
#include "engine/pack/pack_password.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

TEST(PackPassword, DefaultAndSetting) {
  std::string folder = test::TempFolder("settings");
  const char* saved = std::getenv("ZK_ENVAR_DIR_WORK");
  // Copied into a string, since setenv may invalidate the pointer that getenv returned.
  std::string previous = saved ? saved : "";
  setenv("ZK_ENVAR_DIR_WORK", test::LinuxForm(folder).c_str(), 1);

  ReloadPackPassword();  // no settings file in the work folder
  EXPECT_STREQ(PackPassword(), "plumtree.skin");
  EXPECT_EQ(std::string(DefaultPackPassword()).size(), 13u);
  EXPECT_STREQ(CatalogPackPassword(), DefaultCatalogPackPassword());
  const std::string catalog = DefaultCatalogPackPassword();
  EXPECT_EQ(catalog.size(), 12u);
  EXPECT_EQ(catalog.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);

  EXPECT_STREQ(PackPasswordOf(kMahjongPackPasswordKey), DefaultPackPasswordOf(kMahjongPackPasswordKey));
  EXPECT_EQ(PackPasswordOf("NoSuchPassword"), nullptr);
  EXPECT_EQ(DefaultPackPasswordOf("NoSuchPassword"), nullptr);

  test::WriteBytes(folder + "\\Settings.ini",
                   "[Engine]\r\nPackPassword = other.skin\r\nCatalogPackPassword = listskin\r\n"
                   "MahjongPackPassword = tilepack\r\n");
  ReloadPackPassword();
  EXPECT_STREQ(PackPassword(), "other.skin");
  EXPECT_STREQ(CatalogPackPassword(), "listskin");
  EXPECT_STREQ(PackPasswordOf(kCatalogPackPasswordKey), "listskin");
  EXPECT_STREQ(PackPasswordOf(kMahjongPackPasswordKey), "tilepack");

  // Without an [Engine] section the defaults return, so a reload must drop the values taken from
  // the file before.
  test::WriteBytes(folder + "\\Settings.ini", "[Protocol]\r\n");
  ReloadPackPassword();
  EXPECT_STREQ(PackPassword(), "plumtree.skin");
  EXPECT_STREQ(CatalogPackPassword(), "quincebranch");

  if (saved) setenv("ZK_ENVAR_DIR_WORK", previous.c_str(), 1);
  else unsetenv("ZK_ENVAR_DIR_WORK");
  ReloadPackPassword();
}

}  // namespace
}  // namespace engine
