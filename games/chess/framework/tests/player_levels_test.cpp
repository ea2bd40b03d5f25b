// The level tables: bounds in ascending order, the top name, the first of
// repeated bounds and the sections read independently.
#include "chess/framework/player_levels.h"

#include <gtest/gtest.h>


#include "xml_document.h"

namespace chess::framework {
namespace {

constexpr char kLevels[] =
    "<levels>"
    "<levelname><level max=\"1000\" name=\"B\"/><level max=\"100\" name=\"A\"/>"
    "<level max=\"+\" name=\"C\"/><level max=\"100\" name=\"dup\"/></levelname>"
    "<levelrich><level name=\"zero\"/><level max=\"-10\" name=\"neg\"/></levelrich>"
    "</levels>";

TEST(PlayerLevels, NamesByBound) {
  XmlPtr xml = ParseXml(kLevels);
  PlayerLevels levels;
  levels.Load(xml.get());
  struct Case {
    LevelTable table;
    int64_t value;
    const char* name;
  } cases[] = {
      {LevelTable::kLevel, 100, "A"},     // a bound includes its value; a repeated bound keeps the first
      {LevelTable::kLevel, 101, "B"},
      {LevelTable::kLevel, 1000, "B"},
      {LevelTable::kLevel, 5000, "C"},    // above every bound: the top name
      {LevelTable::kLevel, -3, "A"},
      {LevelTable::kLevel, INT64_MIN, "A"},
      {LevelTable::kRich, -11, "neg"},
      {LevelTable::kRich, 0, "zero"},     // no "max" is bound 0
      {LevelTable::kRich, 1, ""},         // no top name
      {LevelTable::kExperience, 7, ""},   // section missing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(levels.NameOf(c.table, c.value), c.name) << static_cast<int>(c.table) << " " << c.value;
  }

  // Loading again starts from empty tables.
  XmlPtr other = ParseXml("<levels><levelexp><level max=\"+\" name=\"top\"/></levelexp></levels>");
  levels.Load(other.get());
  EXPECT_EQ(levels.NameOf(LevelTable::kLevel, 100), "");
  EXPECT_EQ(levels.NameOf(LevelTable::kExperience, 100), "top");
}

TEST(PlayerLevels, MissingDocumentGivesEmptyNames) {
  PlayerLevels levels;
  XmlPtr xml = ParseXml(kLevels);
  levels.Load(xml.get());
  XmlPtr empty(::engine::CreateXmlParser());
  ASSERT_FALSE(empty->LoadFile("/nonexistent/config/Levels.xml", 0));
  levels.Load(empty.get());
  EXPECT_EQ(levels.NameOf(LevelTable::kLevel, 5000), "");
  levels.Load(nullptr);
  EXPECT_EQ(levels.NameOf(LevelTable::kRich, 0), "");
}

}  // namespace
}  // namespace chess::framework
