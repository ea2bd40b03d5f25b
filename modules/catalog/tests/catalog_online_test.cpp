// Online-count texts under the area's Config\online.xml.
#include "catalog_fixture.h"

#include <filesystem>

namespace catalog_test {
namespace {

using CatalogOnline = CatalogTest;

// The text starts as "stale" so that an empty result proves the call cleared it. The extra pointer
// must leave its target at 42; this is checked on each call, whatever the case expects.
std::string Text(GameCatalogObject& catalog, int32_t count, int32_t kind) {
  std::string text = "stale";
  int32_t untouched = 42;
  catalog.FormatOnlineCount(count, kind, text, &untouched);
  EXPECT_EQ(untouched, 42);
  return text;
}

TEST_F(CatalogOnline, TextsFollowTheModeTheGroupsAndTheLevels) {
  // The two game levels overlap from 50 to 100 so that the order of levels matters: 70 fits both
  // and gets 多, the later one, while 20 fits only 少. A plus is no upper bound and a minus no lower
  // one. The last room level has no max, which reads as 0, so 12 is above its min of 11 and still
  // does not match. The value 7 for show counts as shown.
  const std::string levels =
      "<gamelevel show='1'><l min='0' max='100' name='少' color='FF0000'/><l min='50' max='+' name='多'/></gamelevel>"
      "<roomlevel show='7'><l min='-' max='10' name='冷清'/><l min='11' name='nomax'/></roomlevel>";
  // Kinds 1, 4 and 7 obey the groups for total, games and rooms, while kinds 3 and 6 show the
  // number in mode 0 without any group. In the two cutting cases the ASCII name keeps 19
  // characters, a to s, but the Chinese one only nine, always whole ones.
  struct Case {
    const char* what;
    std::string xml;
    int32_t count, kind;
    const char* text;
  } cases[] = {
      {"numbers for a branch while games are hidden", "<o type='0'><gamelevel show='0'/></o>", 12, 3, "(12人)"},
      {"hidden games", "<o type='0'><gamelevel show='0'/><roomlevel show='1'/><totallevel show='1'/></o>", 12, 4, ""},
      {"hidden rooms", "<o type='0'><gamelevel show='1'/><roomlevel show='0'/><totallevel show='1'/></o>", 12, 7, ""},
      {"hidden total", "<o type='0'><gamelevel show='1'/><roomlevel show='1'/><totallevel show='0'/></o>", 12, 1, ""},
      {"shown games", "<o type='0'><gamelevel show='1'/></o>", 12, 4, "(12人)"},
      {"sites always", "<o type='0'/>", 5, 6, "(5人)"},
      {"names are exact", "<o type='0'><GameLevel show='1'/></o>", 12, 4, ""},
      {"later level wins", "<o type='1'>" + levels + "</o>", 70, 4, "(多)"},
      {"first level", "<o type='1'>" + levels + "</o>", 20, 4, "(少)"},
      {"at a level's minimum", "<o type='1'>" + levels + "</o>", 50, 4, "(多)"},
      {"below every minimum", "<o type='1'>" + levels + "</o>", -5, 4, ""},
      {"'-' is no lower bound", "<o type='1'>" + levels + "</o>", -2000000000, 7, "(冷清)"},
      {"missing max is 0", "<o type='1'>" + levels + "</o>", 12, 7, ""},
      {"levels only for kinds 1, 4, 7", "<o type='1'>" + levels + "</o>", 20, 3, ""},
      {"levels of a hidden group", "<o type='1'>" + levels + "<totallevel show='0'><l min='0' max='+' name='x'/></totallevel></o>", 20, 1, ""},
      {"mode 2", "<o type='2'>" + levels + "</o>", 20, 4, ""},
      {"long names are cut", "<o type='1'><gamelevel show='1'><l min='0' max='+' name='一二三四五六七八九十一二三四五'/></gamelevel></o>", 1, 4, "(一二三四五六七八九)"},
      {"long ASCII names are cut", "<o type='1'><gamelevel show='1'><l min='0' max='+' name='abcdefghijklmnopqrstuvwxyz0123'/></gamelevel></o>", 1, 4, "(abcdefghijklmnopqrs)"},
  };
  for (const Case& c : cases) {
    WriteFile("Area/Config/online.xml", c.xml);
    // The settings stay with the object once read, so each case needs its own; a shared one would
    // answer all cases from the first file.
    auto catalog = catalog::CreateCatalogObject();
    EXPECT_EQ(Text(*catalog, c.count, c.kind), c.text) << c.what;
  }
}

TEST_F(CatalogOnline, AMissingFileIsTriedOnceThenNumbersShowForBranchesAndSitesOnly) {
  // This call makes the one attempt to read the file. It fails, and the text is empty even for a
  // branch.
  EXPECT_EQ(Text(*catalog_, 12, 3), "");
  WriteFile("Area/Config/online.xml", "<o type='1'><gamelevel show='1'/></o>");
  // The number proves that the new file was not read: it sets mode 1, in which kind 3 would give
  // an empty text.
  EXPECT_EQ(Text(*catalog_, 12, 3), "(12人)");
  EXPECT_EQ(Text(*catalog_, 12, 6), "(12人)");
  EXPECT_EQ(Text(*catalog_, 12, 4), "");
  EXPECT_EQ(Text(*catalog_, 12, 7), "");
  EXPECT_EQ(Text(*catalog_, 12, 1), "");
}

TEST_F(CatalogOnline, TheFileIsReadOnce) {
  WriteFile("Area/Config/online.xml", "<o type='0'><gamelevel show='1'/></o>");
  EXPECT_EQ(Text(*catalog_, 3, 4), "(3人)");
  WriteFile("Area/Config/online.xml", "<o type='2'/>");
  // Mode 2 would give an empty text for games, so the unchanged number comes from the first file.
  EXPECT_EQ(Text(*catalog_, 3, 4), "(3人)");
}

}  // namespace
}  // namespace catalog_test
