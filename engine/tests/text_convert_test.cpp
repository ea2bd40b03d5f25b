/*
 * Checks URL decoding, hex pairs and the conversion from UTF-8 to the ANSI code page. The cases
 * concentrate on damaged or oversized input.
 */
#include "engine/base/text_convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(TextConvert, UrlDecodeBuffer) {
  struct Case {
    const char* source;
    const char* decoded;
  };
  // A percent sign without two hex digits becomes a question mark and the characters after it are
  // kept, so "%4g" gives "?4g".
  const Case cases[] = {
      {"a+b", "a b"},          {"%41", "A"},        {"%4", "?4"},       {"%", "?"},
      {"%zz!", "?zz!"},        {"%4g", "?4g"},      {"%e4%b8%ad", "\xe4\xb8\xad"},
      {"%2B+%2b", "+ +"},      {"", ""},            {"100%", "100?"},
  };
  for (const Case& c : cases) {
    char out[64];
    // The filler makes a missing terminator show up.
    std::memset(out, 'x', sizeof out);
    const size_t n = engine::UrlDecodeBuffer(c.source, out);
    EXPECT_STREQ(out, c.decoded) << c.source;
    EXPECT_EQ(n, std::strlen(c.decoded)) << c.source;
    EXPECT_EQ(engine::UrlDecode(c.source), c.decoded) << c.source;
  }
}

TEST(TextConvert, HexPairValue) {
  EXPECT_EQ(engine::HexPairValue('4', '1'), 0x41);
  EXPECT_EQ(engine::HexPairValue('f', 'F'), 255);
  EXPECT_EQ(engine::HexPairValue('0', '0'), 0);
  EXPECT_EQ(engine::HexPairValue('g', '0'), -1);
  EXPECT_EQ(engine::HexPairValue('0', ' '), -1);
}

TEST(TextConvert, Utf8ToAnsiConvertsAndCutsWholeCharacters) {
  char out[16];
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(engine::Utf8ToAnsi("\xe4\xb8\xad\xe6\x96\x87" "ab", out, sizeof out), 6u);
  EXPECT_STREQ(out, "中文ab");  // GBK bytes

  // Room for one character and a half: the half is dropped.
  char small[4];
  // Three bytes remain beside the terminator, but two characters need four.
  EXPECT_EQ(engine::Utf8ToAnsi("\xe4\xb8\xad\xe6\x96\x87", small, sizeof small), 2u);
  EXPECT_STREQ(small, "中");

  char untouched[4] = "abc";
  // An empty source writes nothing, not even a terminator.
  EXPECT_EQ(engine::Utf8ToAnsi("", untouched, sizeof untouched), 0u);
  EXPECT_STREQ(untouched, "abc");
}

}  // namespace
