// The INI document of this line: a path set beforehand is where a save
// without one goes; loading a file does not set it.
#include "engine/config/ini_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(ClientIni, SaveGoesToTheSetPath) {
  const std::string folder = test::TempFolder("client_ini");
  const std::string first = folder + "\\first.ini", second = folder + "\\second.ini";
  test::WriteBytes(first, "[Game]\r\nSpeed=3\r\n");
  IniFile* ini = CreateIniFile();
  ASSERT_NE(ini, nullptr);
  ASSERT_TRUE(ini->LoadFile(first.c_str(), FALSE));
  EXPECT_FALSE(ini->SaveFile(nullptr)) << "loading a file sets no path";
  EXPECT_FALSE(ini->SetFilePath(nullptr));
  EXPECT_FALSE(ini->SetFilePath(""));
  ASSERT_TRUE(ini->SetFilePath(second.c_str()));
  ASSERT_TRUE(ini->SetLongValue("Game", "Speed", 5, nullptr, FALSE));
  ASSERT_TRUE(ini->SaveFile(nullptr));
  ASSERT_TRUE(ini->SaveFile(""));
  ini->Release();

  IniFile* back = CreateIniFile();
  ASSERT_TRUE(back->LoadFile(second.c_str(), FALSE));
  EXPECT_EQ(back->GetLongValue("Game", "Speed", 0), 5);
  back->Release();
  IniFile* kept = CreateIniFile();
  ASSERT_TRUE(kept->LoadFile(first.c_str(), FALSE));
  EXPECT_EQ(kept->GetLongValue("Game", "Speed", 0), 3) << "the loaded file is not written";
  kept->Release();
}

}  // namespace
}  // namespace engine
