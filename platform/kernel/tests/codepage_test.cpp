/*
 * Checks conversion between GBK, UTF-8 and UTF-16, and the string helpers that must treat a
 * two-byte GBK character as one unit. Plain literals stand for GBK bytes here, and U8 supplies the
 * UTF-8 ones. Much of the data uses characters whose trail byte equals an ASCII backslash or
 * letter, which a scan byte by byte would mistake for the real thing. The last two tests cover the
 * Windows conversion calls with their size queries, terminators and error codes.
 */
#include "platform/kernel/codepage.h"

#include "platform/kernel/error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A u8 literal has type char8_t, which does not convert to std::string by itself; the cast keeps
// the bytes as they are.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// 0x81 0x5C is one GBK character whose trail byte is '\'.
const std::string kTrailBackslash = "\x81\x5C";

TEST(CodePage, GbkAndUtf8RoundTrip) {
  struct Case {
    std::string gbk;
    std::string utf8;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"abc 123", "abc 123"},
      {"游戏大厅", U8(u8"游戏大厅")},
      {"QMH系统\\Login", U8(u8"QMH系统\\Login")},
      {kTrailBackslash, U8(u8"乗")},
      {"\x80", U8(u8"€")},
  };
  // Each row is checked in both directions, so the table may hold only pairs that map back to
  // themselves.
  for (const Case& c : cases) {
    EXPECT_EQ(platform::GbkToUtf8(c.gbk), c.utf8) << c.utf8;
    EXPECT_EQ(platform::Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
  }
}

TEST(CodePage, BadInputHasOneFixedOutcome) {
  // A lone lead byte at the end, 0xFF and a lead byte with a bad trail each
  // decode to U+FFFD; the ASCII after them is kept.
  EXPECT_EQ(platform::GbkToUtf8("a\xB0"), U8(u8"a\uFFFD"));
  // The literal is split because the 'b' would otherwise be read as a further hex digit of the
  // escape.
  EXPECT_EQ(platform::GbkToUtf8("\xFF" "b"), U8(u8"\uFFFD" "b"));
  // 0x7F cannot be a trail byte, so only the lead byte is replaced and 0x7F stays as a character
  // of its own.
  EXPECT_EQ(platform::GbkToUtf8("\x81\x7F" "c"), U8(u8"\uFFFD\x7F" "c"));
  // What GBK cannot hold, and broken UTF-8, become '?'.
  EXPECT_EQ(platform::Utf8ToGbk(U8(u8"x😀y")), "x?y");
  // Each of the two broken bytes gives its own '?', while the whole emoji above gives just one.
  EXPECT_EQ(platform::Utf8ToGbk("a\xC0\xAF" "b"), "a??b");  // overlong '/'
}

TEST(CodePage, SafeCutNeverSplitsACharacter) {
  const std::string text = "ab游戏c";  // a b [2] [2] c
  struct Case {
    size_t max;
    size_t expected;
  };
  // Bytes 2 and 3 form the first wide character, so a limit of 3 falls inside it and is cut back
  // to 2, while 4 keeps it whole. A limit beyond the text gives its length, 7.
  const std::vector<Case> cases = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 6}, {7, 7}, {100, 7}};
  for (const Case& c : cases) EXPECT_EQ(platform::SafeCutLength(text, c.max), c.expected) << c.max;
  // A lead byte with nothing after it counts as one byte.
  EXPECT_EQ(platform::SafeCutLength("a\xB0", 2), 2u);
}

TEST(CodePage, ScanningSkipsTrailBytes) {
  const std::string path = "dir\\" + kTrailBackslash + "name";
  // The real separator is at 3; the byte at 5 is also 0x5C but belongs to the character that
  // starts at 4.
  EXPECT_EQ(platform::FindLastSeparator(path), 3u);
  EXPECT_EQ(platform::FindLastChar(kTrailBackslash, '\\'), std::string::npos);
  EXPECT_EQ(platform::FindFirstChar(kTrailBackslash + "\\x", '\\'), 2u);
  // The flag decides whether '/' counts as a separator too: with it the last one is at 5, without
  // it the backslash at 3.
  EXPECT_EQ(platform::FindLastSeparator("a/b\\c/d", true), 5u);
  EXPECT_EQ(platform::FindLastSeparator("a/b\\c/d", false), 3u);

  const char* text = "a游b";
  const char* p = CharNextA(text);
  EXPECT_EQ(p, text + 1);
  p = CharNextA(p);
  // The character takes bytes 1 and 2, so one step goes from 1 to 3.
  EXPECT_EQ(p, text + 3);
  EXPECT_EQ(CharNextA(text + 4), text + 4);  // stays on the terminator
  EXPECT_EQ(CharPrevA(text, text + 3), text + 1);
  EXPECT_EQ(CharPrevA(text, text + 1), text);
  EXPECT_EQ(CharPrevA(text, text), text);
  EXPECT_TRUE(IsDBCSLeadByte(0x81));
  EXPECT_TRUE(IsDBCSLeadByte(0xFE));
  EXPECT_FALSE(IsDBCSLeadByte(0x80));
  EXPECT_FALSE(IsDBCSLeadByte(0xFF));
  EXPECT_FALSE(IsDBCSLeadByte('A'));
}

TEST(CodePage, CaseMappingIsAsciiOnlyAndLeavesTrailBytes) {
  // 0x81 0x41 is a GBK character whose trail byte is 'A'.
  const std::string mixed = "Ab\x81\x41Z";
  EXPECT_EQ(platform::AsciiLower(mixed), "ab\x81\x41z");
  EXPECT_EQ(platform::AsciiUpper("ab\x81\x61z"), "AB\x81\x61Z");
  char buffer[] = "Update\\Lobby\x81\x41";
  EXPECT_STREQ(CharLowerA(buffer), "update\\lobby\x81\x41");
  EXPECT_TRUE(platform::EqualsNoCase("Layout.ini", "layout.INI"));
  // The trail bytes differ as 'A' and 'a' do, but these are two different characters and must not
  // compare equal.
  EXPECT_FALSE(platform::EqualsNoCase("\x81\x41", "\x81\x61"));
  EXPECT_LT(platform::CompareNoCase("abc", "ABD"), 0);
  EXPECT_GT(lstrcmpiA("b", "A"), 0);
}

TEST(CodePage, MultiByteToWideChar) {
  const std::string gbk = "游a";
  // A length of -1 means the input ends at its NUL, which is converted and counted; a null buffer
  // of size 0 only asks for the size.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, gbk.c_str(), -1, nullptr, 0), 3);  // with the NUL
  WCHAR wide[8] = {};
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, gbk.c_str(), -1, wide, 8), 3);
  EXPECT_EQ(wide[0], u'游');
  EXPECT_EQ(wide[1], u'a');
  EXPECT_EQ(wide[2], 0);

  std::string utf8 = U8(u8"😀");
  // With an explicit length no terminator is added. The emoji lies beyond 16 bits and becomes a
  // surrogate pair, hence 2 units.
  ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide, 8), 2);
  EXPECT_EQ(wide[0], 0xD83D);
  EXPECT_EQ(wide[1], 0xDE00);

  // Cleared first so that the codes checked below come from the failing calls.
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, gbk.c_str(), -1, wide, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, "\xFF", 1, wide, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, wide, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CodePage, WideCharToMultiByte) {
  const WCHAR* wide = u"大厅x";
  char out[16] = {};
  // Two bytes for each of the two Chinese characters, one for 'x' and one for the NUL.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr), 6);
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, out, 16, nullptr, nullptr), 6);
  EXPECT_STREQ(out, "大厅x");
  // Three units without the NUL: 3 + 3 + 1 bytes in UTF-8.
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, 3, out, 16, nullptr, nullptr), 7);
  EXPECT_EQ(std::string(out, 7), U8(u8"大厅x"));

  BOOL used = FALSE;
  const WCHAR emoji[] = {0xD83D, 0xDE00, u'k'};
  // The surrogate pair is replaced as one character, so a single '#' comes before the 'k'.
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, emoji, 3, out, 16, "#", &used), 2);
  EXPECT_EQ(std::string(out, 2), "#k");
  EXPECT_TRUE(used);
  const WCHAR lone[] = {0xDC00};
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, 1, out, 16, nullptr, nullptr), 3);
  EXPECT_EQ(std::string(out, 3), U8(u8"\uFFFD"));

  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, 16, nullptr, &used), 0);  // not for UTF-8
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // One byte short of the 6 needed with the NUL.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, out, 5, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

}  // namespace
