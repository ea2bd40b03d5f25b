// The chat's text rules without windows: placeholder replacement, HTML
// escaping, command filter, private-message options, the keyword file and
// word masking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/chat_html.h"
#include "chat/chat_rules.h"
#include "chat/word_filter.h"
#include "room_fixture.h"
#include "room_strings.h"

namespace TableRoomOne {
namespace {

// In "aaa" each of the three hits becomes "aa", six letters in all. Searching from the start of
// the inserted text would find the new "a" again and never end. An empty pattern matches nothing,
// so it counts 0 and leaves the text alone.
TEST(RoomStrings, ReplaceAllCountsEveryOccurrenceAndSearchesOnBehindTheReplacement) {
  struct Case {
    std::string text, pattern, replacement, expected;
    int count;
  } cases[] = {
      {"a{X}b{X}", "{X}", "1", "a1b1", 2},
      {"aaa", "a", "aa", "aaaaaa", 3},  // the inserted text is not searched again
      {"abc", "x", "y", "abc", 0},
      {"abc", "", "y", "abc", 0},
      {"{X}{X}", "{X}", "", "", 2},
  };
  // Taken by reference and not const, because the replacement rewrites the text in place.
  for (Case& c : cases) {
    EXPECT_EQ(StringReplaceAll(c.text, c.pattern, c.replacement), c.count) << c.pattern;
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(RoomStrings, ReplaceFormatInsertsPercentSignsLiterallyAndCutsOnACharacter) {
  std::string text = "[{V}] [{V}]";
  // The value passes through the format once. Its own "%s" and "%d" are then plain text;
  // formatting the result a second time would read arguments that don't exist.
  EXPECT_EQ(StringReplaceFormat(text, "{V}", "%s", "100%s%d"), 2);
  EXPECT_EQ(text, "[100%s%d] [100%s%d]");
  text = "#{C}";
  // The width in the format pads 0xFF to six digits, as an HTML colour needs.
  StringReplaceFormat(text, "{C}", "%06X", 0xFFu);
  EXPECT_EQ(text, "#0000FF");
  // 1022 ASCII bytes and a double-byte character: the character would end
  // at byte 1024, so it goes whole.
  const std::string long_value = std::string(1022, 'a') + "中" + "b";
  text = "{V}";
  // Neither half of the double-byte character remains, and the "b" behind it is lost too: the
  // value ends at the cut and does not go on after the character.
  StringReplaceFormat(text, "{V}", "%s", long_value.c_str());
  EXPECT_EQ(text, std::string(1022, 'a'));
}

// The ampersand has to be replaced before the others. Done after "<", it would turn the fresh
// "&lt;" into "&amp;lt;".
TEST(ChatHtml, EscapeReplacesInOrderAndTemplatesTakeTheLow24BitsOfTheColour) {
  std::string text = "a<b c\"&>";
  EscapeHtml(text);
  EXPECT_EQ(text, "a&lt;b&nbsp;c&quot;&amp;&gt;");
  EXPECT_EQ(FillTextTemplate(kPublicLineTemplate, 0xFFFF0000u, "x"), "<font color=\"#FF0000\">x</font><br/>");
  EXPECT_EQ(FillTextTemplate(kSystemTextTemplate, 0, "x"), "<font class=\"font_system\" color=\"#000000\">x</font>");
  // The text holds a format sign on purpose: it must come out as it went in and never serve as a
  // format itself.
  EXPECT_EQ(FillTextTemplate(kPrivateTextTemplate, 0xFF0000FFu, "%d"),
            "<font class=\"font_normal\" color=\"#0000FF\">%d</font>");
  EXPECT_EQ(FillTagTemplate("C:\\t.gif", "alt"), "<img src=\"C:\\t.gif\" alt=\"alt\" />&nbsp;");
}

// A bare prefix with nothing behind it already counts. One missing colon or letter, a leading
// space or a null text gives 0.
TEST(ChatRules, CommandPrefixesCountOnlyInCapitalsAtTheStart) {
  const struct {
    const char* text;
    int command;
  } cases[] = {{"CMD:CHAT:SERVER:x", 1}, {"CMD:CHAT:ROOM:", 1}, {"cmd:chat:server:x", 0},
               {" CMD:CHAT:ROOM:x", 0},  {"CMD:CHAT:ROO", 0},   {"", 0}, {nullptr, 0}};
  // The message swaps null for a word, because a null char pointer must not be streamed.
  for (const auto& c : cases) EXPECT_EQ(IsChatCommand(c.text), c.command) << (c.text ? c.text : "null");
}

// The option is looked up by name, not by position, and the first match wins: 7, not 8. The root
// element's name matters as well, so the same option under "other" gives the default.
TEST(ChatRules, PrivateMessageOptionFallsBackWhereTheDocumentLacksIt) {
  const struct {
    const char* xml;
    const char* expected;
  } cases[] = {
      {"<privatemessage><setting><option name=\"reject_pm\" value=\"1\"/></setting></privatemessage>", "1"},
      {"<privatemessage><setting><option name=\"x\" value=\"1\"/><option name=\"reject_pm\" value=\"7\"/>"
       "<option name=\"reject_pm\" value=\"8\"/></setting></privatemessage>",
       "7"},
      {"<privatemessage><describe/></privatemessage>", "def"},
      {"<privatemessage><setting/></privatemessage>", "def"},
      {"<other><setting><option name=\"reject_pm\" value=\"1\"/></setting></other>", "def"},
      {"", "def"},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so nothing parsed earlier can answer for a document that lacks the
    // option.
    TiXmlDocument document;
    document.Parse(c.xml);
    EXPECT_STREQ(GetPrivateMessageOption(document, "reject_pm", "def"), c.expected) << c.xml;
  }
}

TEST(WordFilter, KeywordFileLinesBecomeWordsOnce) {
  room_test::FixtureTree tree;
  // The long line is cut before the double-byte character, which leaves 509 letters. The rest of
  // the line is dropped: "tail" does not turn up as a word of its own.
  const std::string long_line = std::string(509, 'x') + "中" + "tail";  // 509 + 2 + 4 bytes
  tree.Write("keywords.txt", "坏蛋\r\n\r\nbad\nbad\n" + long_line + "\nlast");
  WordFilter filter;
  const std::string path = tree.Path("keywords.txt");
  filter.Load(path.c_str());
  filter.Load(path.c_str());  // a second load adds nothing new
  // The words come out sorted by code unit: b, l, x, then the Chinese word. The blank line adds
  // none and the repeated "bad" only one.
  std::vector<std::u16string> words(filter.words().begin(), filter.words().end());
  EXPECT_EQ(words, (std::vector<std::u16string>{u"bad", u"last", std::u16string(509, u'x'), u"坏蛋"}));
  filter.Load(tree.Path("missing.txt").c_str());
  // A file that can't be found leaves the words loaded before in place.
  EXPECT_EQ(filter.words().size(), 4u);
}

// With same_length set, a hit becomes one star per character, not per byte: the four-character
// word is eight GBK bytes but gives "****". Without it a hit becomes the replacement once, or a
// single star when the replacement is empty. Bytes that are not valid GBK come back unchanged with
// a count of 0.
TEST(WordFilter, MaskWordsFitsTheReplacementOrKeepsTheTextUntouched) {
  WordFilter filter;
  filter.Add(u"坏蛋");
  filter.Add(u"四个字词");
  filter.Add(u"\U0001F600");  // no GBK character
  struct Case {
    std::string text;
    const char* replacement;
    bool same_length;
    std::string expected;
    int count;
  } cases[] = {
      {"你是坏蛋", "", true, "你是**", 1},
      {"四个字词和坏蛋", "", true, "****和**", 2},
      {"坏蛋坏蛋", "", false, "**", 2},
      {"坏蛋坏蛋", "#", false, "##", 2},
      {"四个字词", "XY", false, "XY", 1},
      {"clean text", "", true, "clean text", 0},
      {std::string("bad \xFF\x30 bytes"), "", true, std::string("bad \xFF\x30 bytes"), 0},
  };
  for (Case& c : cases) {
    EXPECT_EQ(filter.MaskWords(c.text, c.replacement, c.same_length), c.count) << c.expected;
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(WordFilter, OverlappingWordsReplaceInListOrder) {
  WordFilter filter;
  filter.Add(u"ab");
  filter.Add(u"bc");
  std::string text = "abc";
  // The first word uses up the "b" that the second one needs, so only one hit is counted.
  EXPECT_EQ(filter.MaskWords(text, "", false), 1);  // "ab" first leaves "*c"
  EXPECT_EQ(text, "*c");
}

}  // namespace
}  // namespace TableRoomOne
