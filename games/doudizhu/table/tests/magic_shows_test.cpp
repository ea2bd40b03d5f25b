// The magic-show list read from its XML file.
#include "doudizhu/table/magic_shows.h"

#include <gtest/gtest.h>

#include <string>

#include "test_folder.h"

namespace doudizhu {
namespace {

// Writes small XML lists into the test folder, reads them with LoadMagicShows and looks single
// shows up with FindMagicShow.
class MagicShowsTest : public engine::test::TestFolder {};

TEST_F(MagicShowsTest, EveryMovieWithItsCommandAndTexts) {
  WriteFile(Path("list.xml"), R"(<?xml version="1.0" encoding="gb2312"?>
<movies>
  <movie cmdid="3"><file>swf\rose.swf</file><name>rose</name><contents>a rose</contents></movie>
  <movie cmdid="7"><file>swf\egg.swf</file><name>egg</name><contents>)" + std::string(300, 'e') + R"(</contents></movie>
  <movie cmdid="3"><file>swf\other.swf</file><name>second</name><contents>later</contents></movie>
</movies>)");
  const std::vector<MagicShow> shows = LoadMagicShows(Path("list.xml").c_str());
  ASSERT_EQ(shows.size(), 3u);
  EXPECT_EQ(shows[0].command, 3);
  EXPECT_EQ(shows[0].file, "swf\\rose.swf");
  EXPECT_EQ(shows[0].name, "rose");
  EXPECT_EQ(shows[0].contents, "a rose");
  EXPECT_EQ(shows[1].command, 7);
  EXPECT_EQ(shows[1].file, "swf\\egg.swf");
  // The file holds 300 letters and 255 of them come back: a longer text is cut, and the movie is
  // still kept.
  EXPECT_EQ(shows[1].contents, std::string(255, 'e')) << "each text is kept to its field";
  EXPECT_EQ(shows[2].name, "second");
  ASSERT_NE(FindMagicShow(shows, 3), nullptr);
  // Command 3 stands in the list twice, as rose and as second. Both are loaded, and the lookup
  // stops at the earlier one.
  EXPECT_EQ(FindMagicShow(shows, 3)->name, "rose") << "the first with the id";
  EXPECT_EQ(FindMagicShow(shows, 9), nullptr);
  EXPECT_TRUE(LoadMagicShows(Path("missing.xml").c_str()).empty());
  // This file is well formed and has a movie, but under another root element, so the result is
  // empty.
  WriteFile(Path("other.xml"), "<other><movie cmdid=\"1\"/></other>");
  EXPECT_TRUE(LoadMagicShows(Path("other.xml").c_str()).empty()) << "only movies/movie";
}

}  // namespace
}  // namespace doudizhu
