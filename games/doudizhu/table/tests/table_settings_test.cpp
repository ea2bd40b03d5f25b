// The table's settings in Config.ini: read with defaults, written into
// section GAME with the rest of the file kept.
#include "doudizhu/table/table_settings.h"

#include <gtest/gtest.h>

#include "doudizhu/engine/ini/ini_reader.h"
#include "test_folder.h"

namespace doudizhu {
namespace {

// Takes the settings through load, change, save and load again, and reads the saved file with a
// plain ini reader to see that foreign keys survived.
class TableSettingsTest : public engine::test::TestFolder {};

TEST_F(TableSettingsTest, AMissingFileGivesZerosAndSavingKeepsTheRest) {
  const TableSettings none = LoadTableSettings(Path("Config.ini"));
  EXPECT_EQ(none.FlagWord(), 0u);
  EXPECT_EQ(none.screen, 0);

  WriteFile(Path("Config.ini"), "[WEB]\r\nADURL=http://127.0.0.1/ad\r\n[GAME]\r\nSND=1\r\nWNDFLASH=1\r\nOTHER=7\r\n");
  TableSettings settings = LoadTableSettings(Path("Config.ini"));
  EXPECT_EQ(settings.sound, 1);
  EXPECT_EQ(settings.animation, 0);
  EXPECT_EQ(settings.window_prompt, 1);
  // Sound is bit 0 and the window prompt bit 3, so 1 + 8 gives 9.
  EXPECT_EQ(settings.FlagWord(), 9u);
  // The word replaces all four flags: 6 is 2 + 4, which turns animation and topmost on and the
  // other two off. The screen is not part of the word and is set by itself.
  settings.ApplyFlagWord(6);
  settings.screen = 1;
  ASSERT_TRUE(SaveTableSettings(Path("Config.ini"), settings));

  const TableSettings back = LoadTableSettings(Path("Config.ini"));
  EXPECT_EQ(back.sound, 0);
  EXPECT_EQ(back.animation, 1);
  EXPECT_EQ(back.topmost, 1);
  EXPECT_EQ(back.window_prompt, 0);
  EXPECT_EQ(back.screen, 1);
  engine::IniReader* ini = engine::CreateIniReader();
  ASSERT_TRUE(ini->LoadFile(Path("Config.ini").c_str()));
  EXPECT_STREQ(ini->GetString("WEB", "ADURL", ""), "http://127.0.0.1/ad");
  EXPECT_EQ(ini->GetInt("GAME", "OTHER", 0), 7);
  ini->Release();

  // Written from nothing.
  ASSERT_TRUE(SaveTableSettings(Path("New.ini"), back));
  // Only the flag word is compared: 6, as applied above.
  EXPECT_EQ(LoadTableSettings(Path("New.ini")).FlagWord(), 6u);
}

}  // namespace
}  // namespace doudizhu
