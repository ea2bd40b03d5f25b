/*
 * Pins the parsing and lookup rules of ParamMap, mostly through a table that compares the whole
 * map, so an unwanted extra entry fails as well as a missing one.
 */
#include "update/qrlib/ParamMap.h"

#include <gtest/gtest.h>

#include <map>

namespace update::qrlib {
namespace {

struct ParseCase {
  const char* text;
  std::map<std::string, std::string> expected;
};

// The first of two equal keys wins, only the first '=' splits a piece, and blanks belong to the
// key: "a=1; b=2" gives the key " b".
TEST(ParamMap, ParseTable) {
  const ParseCase cases[] = {
      {"runmode=install;;callprocessid=12;x;hwnd=", {{"runmode", "install"}, {"callprocessid", "12"}}},
      {"a=1;a=2", {{"a", "1"}}},
      {"=5", {{"", "5"}}},
      {"k=a=b", {{"k", "a=b"}}},
      {"a=1; b=2", {{"a", "1"}, {" b", "2"}}},
      {";;;", {}},
      {"=", {{"", ""}}},
  };
  for (const ParseCase& c : cases) {
    ParamMap map;
    map.Parse(c.text);
    EXPECT_EQ(map.values(), c.expected) << c.text;
  }
}

TEST(ParamMap, EmptyKeyWithEmptyValueIsKept) {
  ParamMap map;
  EXPECT_TRUE(map.Insert("", ""));
  EXPECT_TRUE(map.Has(""));
  // With a key present, the same empty value is refused and leaves no entry behind.
  EXPECT_FALSE(map.Insert("k", ""));
  EXPECT_FALSE(map.Has("k"));
}

TEST(ParamMap, GetInt) {
  ParamMap map;
  // Covers trailing text, no number at all, a leading blank and an explicit plus sign.
  map.Parse("a=12abc;b=abc;c= -7;d=+3");
  EXPECT_EQ(map.GetInt("a"), 12);
  EXPECT_EQ(map.GetInt("b"), 0);
  EXPECT_EQ(map.GetInt("absent"), 0);
  EXPECT_EQ(map.GetInt("c"), -7);
  EXPECT_EQ(map.GetInt("d"), 3);
  EXPECT_EQ(map.Get("absent"), "");
}

}  // namespace
}  // namespace update::qrlib
