// The link's text conversions: GBK to UTF-8 (whole characters, a byte that
// starts none as '?'), URL decoding and cutting UTF-8 on whole characters.
#include "contacts/link/ContactsText.h"

#include <gtest/gtest.h>

namespace {

TEST(ContactsText, AnsiToUtf8) {
  struct Case {
    const char* name;
    std::string gbk;
    std::string utf8;
  } cases[] = {
      {"ascii", "abc", "abc"},
      {"one Chinese character", "\xC4\xE3", "\xE4\xBD\xA0"},            // 你
      {"multiplication sign", "\xA1\xC1", "\xC3\x97"},                  // ×
      {"lone lead byte at the end", "ab\xC4", "ab?"},
      {"lead byte before a blank", "\xC4 a", "? a"},
      {"mixed", "x\xC4\xE3y", "x\xE4\xBD\xA0y"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(contacts::AnsiToUtf8String(c.gbk), c.utf8);
    std::string out = "old";
    contacts::AnsiToUtf8(out, c.gbk.data(), c.gbk.size());
    EXPECT_EQ(out, c.utf8);
  }
}

TEST(ContactsText, Utf8ToAnsiAndBack) {
  EXPECT_EQ(contacts::Utf8ToAnsiString("\xE4\xBD\xA0" "a"), "\xC4\xE3" "a");
  EXPECT_EQ(contacts::Utf8ToAnsiString(""), "");
  // Long texts are cut to 4047 bytes on whole characters.
  std::string long_text;
  for (int i = 0; i < 3000; ++i) long_text += "\xE4\xBD\xA0";
  EXPECT_EQ(contacts::Utf8ToAnsiString(long_text).size(), 4046u);
}

TEST(ContactsText, UrlDecodeString) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"a+b%41%4", "a bA?4"}, {"%e4%bd%a0", "\xE4\xBD\xA0"}, {"%zz1", "?zz1"}, {"", ""}, {"100%", "100?"}};
  for (const Case& c : cases) EXPECT_EQ(contacts::UrlDecodeString(c.in), c.out) << c.in;
}

TEST(ContactsText, CutUtf8KeepsWholeCharacters) {
  const std::string text = "ab\xE4\xBD\xA0\xC3\x97";  // a b 你 ×
  struct Case {
    size_t limit;
    std::string cut;
  } cases[] = {{100, text}, {7, text}, {6, "ab\xE4\xBD\xA0"}, {5, "ab\xE4\xBD\xA0"}, {4, "ab"}, {2, "ab"}, {1, "a"}, {0, ""}};
  for (const Case& c : cases) EXPECT_EQ(contacts::CutUtf8(text, c.limit), c.cut) << c.limit;
}

}  // namespace
