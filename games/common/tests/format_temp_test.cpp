// FormatTemp: one shared buffer, results cut to it without splitting a
// double-byte character.
#include "games/common/format_temp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace games {
namespace {

TEST(FormatTemp, EveryCallOverwritesTheOneBuffer) {
  const char* first = FormatTemp("底 :  %d", 8);
  EXPECT_STREQ(first, "底 :  8");
  const char* second = FormatTemp("%s-%d", "赢家", -5);
  EXPECT_EQ(first, second) << "one buffer";
  EXPECT_STREQ(first, "赢家--5") << "the first result is overwritten";
}

TEST(FormatTemp, ALongerResultIsCutWithItsLastCharacterWhole) {
  struct Case {
    const char* what;
    std::string text;
    size_t length;
  };
  const std::string han = "\xBA\xBA";  // one double-byte character
  const Case cases[] = {
      {"exactly the room", std::string(kFormatTempSize - 1, 'a'), kFormatTempSize - 1},
      {"one byte more", std::string(kFormatTempSize, 'a'), kFormatTempSize - 1},
      // 'a' then characters: the cut lands between a lead and its trail byte.
      {"a character at the edge", "a" + [&] {
         std::string s;
         while (s.size() < kFormatTempSize) s += han;
         return s;
       }(), kFormatTempSize - 1},
      {"characters only", [&] {
         std::string s;
         while (s.size() < kFormatTempSize + 10) s += han;
         return s;
       }(), kFormatTempSize - 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const char* result = FormatTemp("%s", c.text.c_str());
    ASSERT_EQ(std::strlen(result), c.length);
    EXPECT_EQ(std::string(result), c.text.substr(0, c.length));
  }
}

}  // namespace
}  // namespace games
