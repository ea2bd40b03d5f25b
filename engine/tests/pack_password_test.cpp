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
  std::string previous = saved ? saved : "";
  setenv("ZK_ENVAR_DIR_WORK", test::LinuxForm(folder).c_str(), 1);

  ReloadPackPassword();  // no settings file in the work folder
  EXPECT_STREQ(PackPassword(), "plumtree.skin");
  EXPECT_EQ(std::string(DefaultPackPassword()).size(), 13u);

  test::WriteBytes(folder + "\\Settings.ini", "[Engine]\r\nPackPassword = other.skin\r\n");
  ReloadPackPassword();
  EXPECT_STREQ(PackPassword(), "other.skin");

  test::WriteBytes(folder + "\\Settings.ini", "[Protocol]\r\n");
  ReloadPackPassword();
  EXPECT_STREQ(PackPassword(), "plumtree.skin");

  if (saved) setenv("ZK_ENVAR_DIR_WORK", previous.c_str(), 1);
  else unsetenv("ZK_ENVAR_DIR_WORK");
  ReloadPackPassword();
}

}  // namespace
}  // namespace engine
