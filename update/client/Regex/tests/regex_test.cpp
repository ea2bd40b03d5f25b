#include "update/regex/Regex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace update {
namespace {

constexpr const char* kIpv4 =
    "((25[0-5])|(2[0-4]\\d)|(1\\d\\d)|([1-9]\\d)|\\d)(\\.((25[0-5])|(2[0-4]\\d)|(1\\d\\d)|([1-9]\\d)|\\d)){3}";

struct Case {
  const char* pattern;
  int flags;
  std::string text;
  int start;
  // Empty: no match; else start and end of groups 0, 1, ... (-1 -1: no part).
  std::vector<int> spans;
};

std::string Describe(const Case& c) {
  return std::string("pattern '") + c.pattern + "' flags " + std::to_string(c.flags) + " text '" + c.text + "'";
}

std::vector<int> Spans(const SearchResult& result, size_t groups) {
  std::vector<int> spans;
  if (!result.IsMatched()) return spans;
  for (size_t g = 0; g < groups; ++g) {
    spans.push_back(result.GroupStart(int(g)));
    spans.push_back(result.GroupEnd(int(g)));
  }
  return spans;
}

const std::vector<Case> kCases = {
    // empty pattern, start positions
    {"", 0, "abc", -1, {0, 0}},
    {"", 0, "", -1, {0, 0}},
    {"", 0, "abc", 2, {2, 2}},
    {"a", 0, "abc", 5, {}},
    {"c", RightToLeft, "abcabc", -1, {5, 6}},
    // empty iterations are given up
    {"(a*)*", 0, "b", -1, {0, 0, -1, -1}},
    {"(a|)*", 0, "b", -1, {0, 0, -1, -1}},
    {"(a*)*b", 0, "aab", -1, {0, 3, 0, 2}},
    // literals, quantifiers
    {"a**", 0, "aa*", -1, {0, 3}},
    {"abc*", 0, "abccc", -1, {0, 5}},
    {"abc*", 0, "ab", -1, {0, 2}},
    {"a{2,1}", 0, "aaa", -1, {0, 2}},
    {"a{3}?", 0, "aaaa", -1, {0, 3}},
    {"a{3}+", 0, "aaaa", -1, {0, 3}},
    {"xa{b}", 0, "x", -1, {0, 1}},
    {"a{2,}", 0, "aaaaa", -1, {0, 5}},
    {"a{1000}", 0, std::string(100, 'a'), -1, {0, 100}},
    {"a+?", 0, "aaa", -1, {0, 1}},
    {"a+?b", 0, "aaab", -1, {0, 4}},
    {"a*+a", 0, "aaa", -1, {}},
    {"(?>a*)a", 0, "aaa", -1, {}},
    {"<.*?>", 0, "<a><b>", -1, {0, 3}},
    {"<.*>", 0, "<a><b>", -1, {0, 6}},
    // classes
    {"[a-]", 0, "-", -1, {0, 1}},
    {"[a\\-z]+", 0, "b-az", -1, {1, 4}},
    {"[]a]", 0, "a]", -1, {}},
    {"[:digit:]+", 0, "ab123", -1, {2, 5}},
    {"[[:^alpha:]]+", 0, "ab12;c", -1, {2, 5}},
    {"[[:foo:]]", 0, "abc", -1, {}},
    {"[[:^foo:]]", 0, "abc", -1, {}},
    {"[\\x80-\\xFF]+", 0, "a\x80\xC1\xFF" "b", -1, {1, 4}},
    {"[\\x20-\\xFF]", 0, "a Z\xC1", -1, {}},
    {"[^\\d]+", 0, "12ab3", -1, {2, 4}},
    {"[\\w.]+", 0, "  a.b_c ", -1, {2, 7}},
    {"\\s", RightToLeft, "a\fb", -1, {1, 2}},
    {"\\s", 0, "a\fb", -1, {}},
    {".", 0, "\n", -1, {}},
    {".", DotAll, "\n", -1, {0, 1}},
    // case
    {"A", IgnoreCase, "a", -1, {0, 1}},
    {"\xC1", IgnoreCase, "\xE1", -1, {}},
    {"[a-c]+", IgnoreCase, "xABCa", -1, {1, 5}},
    {"(?i)abc|def", 0, "DEF", -1, {0, 3}},
    {"x(?i)y", 0, "xY", -1, {0, 2}},
    {"x(?i)y", 0, "XY", -1, {}},
    {"(?i:a)b", 0, "Ab", -1, {0, 2}},
    {"(?i:a)b", 0, "AB", -1, {}},
    // free spacing and quoting
    {"a b # note\nc", FreeSpacing, "abc", -1, {0, 3}},
    {"[a b]+", FreeSpacing, "x ab", -1, {2, 4}},
    {"a\\ b", FreeSpacing, "a b", -1, {0, 3}},
    {"\\Qa.b\\E", 0, "axb a.b", -1, {4, 7}},
    {"\\Uab\\E", 0, "ab AB", -1, {3, 5}},
    {"\\LAB\\E", 0, "AB ab", -1, {3, 5}},
    {"a(?#comment)b", 0, "ab", -1, {0, 2}},
    // malformed readings
    {"ab)cd", 0, "xabcd", -1, {1, 3}},
    {"(ab", 0, "ab", -1, {0, 2, 0, 2}},
    {"\\k", 0, "x", -1, {0, 0}},
    // anchors
    {"^b", 0, "a\nb", -1, {}},
    {"^b", MultiLine, "a\nb", -1, {2, 3}},
    {"a$", 0, "a\n", -1, {}},
    {"a$", MultiLine, "a\n", -1, {0, 1}},
    {"a\\Z", 0, "a\n", -1, {0, 1}},
    {"a\\z", 0, "a\n", -1, {}},
    {"\\bcat\\b", 0, "concat cat", -1, {7, 10}},
    {"\\Bcat", 0, "cat concat", -1, {7, 10}},
    {"\\Gb", ContinueAnchor, "ab", -1, {}},
    {"\\Gb", 0, "ab", -1, {1, 2}},
    // groups and back-references
    {"(a)|b", 0, "b", -1, {0, 1, -1, -1}},
    {"(a)\\1", 0, "aa", -1, {0, 2, 0, 1}},
    {"\\1(a)", 0, "aa", -1, {}},
    {"(a\\1)", 0, "aa", -1, {0, 2, 0, 2}},
    {"(a)\\1", IgnoreCase, "aA", -1, {0, 2, 0, 1}},
    {"(?<y>a)(b)", 0, "ab", -1, {0, 2, 1, 2, 0, 1}},
    {"(?<2>x)", 0, "x", -1, {0, 1, -1, -1, 0, 1}},
    {"(?<Tag>a)(?<tag>b)\\k<TAG>", 0, "abb", -1, {0, 3, 1, 2}},
    {"(?'n'a)\\k'n'", 0, "aa", -1, {0, 2, 0, 1}},
    {"(?P<n>a)\\k<n>", 0, "aa", -1, {0, 2, 0, 1}},
    {"(?:a)(b)", 0, "ab", -1, {0, 2, 1, 2}},
    // lookaround
    {"(?=(a))a", 0, "a", -1, {0, 1, 0, 1}},
    {"(?!(b))a", 0, "a", -1, {0, 1, -1, -1}},
    {"(?<=ab|c)d", 0, "abd", -1, {2, 3}},
    {"(?<=ab|c)d", 0, "cd", -1, {1, 2}},
    {"(?<=ab|c)d", 0, "bd", -1, {}},
    {"(?<=\\d{2,})x", 0, "1x 123x", -1, {6, 7}},
    {"(?<!a)b", 0, "ab cb", -1, {4, 5}},
    // conditions
    {"(a)?(?(1)b|c)", 0, "ab", -1, {0, 2, 0, 1}},
    {"(a)?(?(1)b|c)", 0, "c", -1, {0, 1, -1, -1}},
    {"(?(1)a|b|c)", 0, "c", -1, {0, 1}},
    {"(?(foo)fo|y)", 0, "fo", -1, {}},
    {"(?(foo)foo|y)", 0, "foo", -1, {0, 3}},
    {"(?(foo)x|y)", 0, "y", -1, {0, 1}},
    {"(?<foo>a)?(?(foo)b|c)", 0, "ab", -1, {0, 2, 0, 1}},
    {"(?(?=a)ab|cd)", 0, "cd", -1, {0, 2}},
    // recursion
    {"\\((?:[^()]|(?R))*\\)", 0, "x(a(b)c)y", -1, {1, 8}},
    {"a(?0)?b", 0, "aabb", -1, {0, 4}},
    {"(x(?R2)?y)(a(?2)?b)", 0, "xyaabb", -1, {0, 6, 0, 2, 2, 6}},
    {"(x)(a(?2)?b)", 0, "xaabb", -1, {0, 5, 0, 1, 1, 5}},
    {"(?<n>a(?R<n>)?b)", 0, "aabb", -1, {0, 4, 0, 4}},
    {"(?<n>a(?R'n')?b)", 0, "aabb", -1, {0, 4, 0, 4}},
    {"a(?5)b", 0, "ab", -1, {0, 2}},
    // right to left reports ordered spans
    {"(a+)(b)", RightToLeft, "xaab", -1, {1, 4, 1, 3, 3, 4}},
    // the IPv4 pattern
    {kIpv4, 0, "10.0.0.1", -1, {0, 8}},
    {kIpv4, 0, "host 192.168.1.20 x", -1, {5, 17}},
    {kIpv4, 0, "download-server", -1, {}},
    {kIpv4, 0, "1.2.3", -1, {}},
};

TEST(Regex, Table) {
  for (const Case& c : kCases) {
    Regex regex;
    regex.Compile(c.pattern, static_cast<int>(std::strlen(c.pattern)), c.flags);
    const SearchResult result = regex.Search(c.text.data(), static_cast<int>(c.text.size()), c.start, nullptr);
    // A miss is expected as no spans; a match shows at least group 0.
    const size_t groups = c.spans.empty() ? 1 : c.spans.size() / 2;
    EXPECT_EQ(Spans(result, groups), c.spans) << Describe(c);
    if (!c.spans.empty() && c.spans.size() / 2 > 1) {
      EXPECT_EQ(result.MaxGroupNumber() + 1, int(c.spans.size() / 2)) << Describe(c);
    }
  }
}

TEST(Regex, NullAndEmptyStates) {
  Regex empty;
  EXPECT_FALSE(empty.Search("abc", -1, nullptr).IsMatched());
  EXPECT_EQ(empty.PrepareSearch("abc", 3, 0, nullptr), nullptr);
  Regex null_pattern(nullptr, 0);
  EXPECT_FALSE(null_pattern.Search("abc", -1, nullptr).IsMatched());
  const SearchResult none = Regex("x", 0).Search("abc", -1, nullptr);
  EXPECT_EQ(none.values().size(), 0u);
  EXPECT_EQ(none.GroupStart(0), -1);
}

TEST(Regex, SearchesContinueOnOneState) {
  Regex regex("\\d+|(?=x)", 0);
  MatchState state;
  const std::string text = "a12b3x";
  regex.PrepareSearch(text.data(), int(text.size()), -1, &state);
  std::vector<std::pair<int, int>> found;
  for (SearchResult r = regex.Search(state); r.IsMatched(); r = regex.Search(state)) {
    found.emplace_back(r.GroupStart(0), r.GroupEnd(0));
  }
  EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{1, 3}, {4, 5}, {5, 5}}));
}

TEST(Regex, RecompileForgetsOldPattern) {
  Regex regex("(a)(b)", 0);
  EXPECT_TRUE(regex.Search("ab", -1, nullptr).IsMatched());
  regex.Compile("c", 1, 0);
  EXPECT_FALSE(regex.Search("ab", -1, nullptr).IsMatched());
  const SearchResult r = regex.Search("c", -1, nullptr);
  EXPECT_TRUE(r.IsMatched());
  EXPECT_EQ(r.MaxGroupNumber(), 0);
  regex.Clear();
  EXPECT_FALSE(regex.Search("c", -1, nullptr).IsMatched());
}

TEST(Regex, ConcurrentSearchesAgreeWithOneThread) {
  const Regex regex(kIpv4, 0);
  std::vector<std::string> texts;
  for (int i = 0; i < 200; ++i) {
    texts.push_back(i % 3 ? "srv" + std::to_string(i) + ".example" : "10.1." + std::to_string(i) + ".7:80");
  }
  std::vector<std::vector<int>> alone;
  for (const std::string& t : texts) alone.push_back(Spans(regex.Search(t.c_str(), -1, nullptr), 1));
  std::vector<std::thread> threads;
  std::vector<int> mismatches(4, 0);
  for (int k = 0; k < 4; ++k) {
    threads.emplace_back([&, k] {
      MatchState state;
      for (int round = 0; round < 20; ++round) {
        for (size_t i = 0; i < texts.size(); ++i) {
          if (Spans(regex.Search(texts[i].c_str(), -1, &state), 1) != alone[i]) ++mismatches[k];
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

TEST(Regex, RunawaySearchReportsNoMatch) {
  const Regex regex("(a*)*(b)?c", 0);
  MatchState state;
  state.step_limit = 100000;
  const std::string text(40, 'a');
  EXPECT_FALSE(regex.Search(text.data(), int(text.size()), -1, &state).IsMatched());
  const Regex deep("a(?R)", 0);
  EXPECT_FALSE(deep.Search(std::string(2000, 'a').c_str(), -1, nullptr).IsMatched());
}

}  // namespace
}  // namespace update
