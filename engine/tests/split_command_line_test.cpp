#include "engine/base/split_command_line.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct SplitCase {
  const char* text;
  std::vector<std::string> keep_quoted;  // TildeBeforeOther::kKeepQuoted
  std::vector<std::string> end_quote;    // TildeBeforeOther::kEndQuote
  std::vector<std::string> stay_escaped = {};  // TildeBeforeOther::kStayEscaped (empty: as end_quote)
};

TEST(SplitCommandLine, QuotesTildesAndBlanks) {
  const SplitCase cases[] = {
      {"", {}, {}},
      {"   ", {}, {}},
      {"Prog", {"Prog"}, {"Prog"}},
      {"Prog \"http://host/a b.html\"", {"Prog", "http://host/a b.html"}, {"Prog", "http://host/a b.html"}},
      {"C:\\Work\\PromoPopup.exe \"\"", {"C:\\Work\\PromoPopup.exe"}, {"C:\\Work\\PromoPopup.exe"}},
      {"Prog  a   b ", {"Prog", "a", "b"}, {"Prog", "a", "b"}},
      {"Prog \"say ~\"hi~\"\"", {"Prog", "say \"hi\""}, {"Prog", "say \"hi\""}},
      {"Prog \"a~~b\"", {"Prog", "a~b"}, {"Prog", "a~b"}},
      // Outside quotes a tilde is plain; the quote opens.
      {"Prog a~b ~\"", {"Prog", "a~b", "~"}, {"Prog", "a~b", "~"}},
      // Another character after a tilde: kept quoted with its tilde, or the
      // tilde dropped and the quoted part ended (the closing quote opens a new one).
      {"Prog \"a~b c\" d", {"Prog", "a~b c", "d"}, {"Prog", "ab", "c d"}, {"Prog", "ab", "c\" d"}},
      {"Prog \"a~ b\"", {"Prog", "a~ b"}, {"Prog", "a b"}, {"Prog", "a", "b\""}},
      {"Prog \"end~", {"Prog", "end~"}, {"Prog", "end"}},
      {"Prog x\"y z\"w", {"Prog", "xy zw"}, {"Prog", "xy zw"}},
      {"Prog \"~~~\"\"", {"Prog", "~\""}, {"Prog", "~\""}},
      {"\"C:\\Game Dir\\Game.exe\" key", {"C:\\Game Dir\\Game.exe", "key"}, {"C:\\Game Dir\\Game.exe", "key"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitCommandLine(c.text, TildeBeforeOther::kKeepQuoted), c.keep_quoted);
    EXPECT_EQ(SplitCommandLine(c.text, TildeBeforeOther::kEndQuote), c.end_quote);
    EXPECT_EQ(SplitCommandLine(c.text, TildeBeforeOther::kStayEscaped),
              c.stay_escaped.empty() ? c.end_quote : c.stay_escaped);
  }
}

}  // namespace
}  // namespace engine
