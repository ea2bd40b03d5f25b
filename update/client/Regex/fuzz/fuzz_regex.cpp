// Arbitrary bytes as flags, a pattern and a text: the compiler must take
// any pattern and the search must end with a result inside the text.
#include "platform/fuzz/fuzz.h"
#include "update/regex/Regex.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The low six bits cover the RegexFlags values 1 to 32, so one byte reaches all 64 combinations.
  const int flags = data[0] & 63;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  // The first 0x01 byte splits the pattern from the text. Without one, all the rest is the pattern
  // and a fixed text is searched.
  const size_t cut = rest.find('\x01');
  std::string pattern = rest.substr(0, cut);
  std::string text = cut == std::string::npos ? std::string("ab1.2.3.4 AB\n_x") : rest.substr(cut + 1);
  if (pattern.size() > 128) pattern.resize(128);
  if (text.size() > 256) text.resize(256);
  update::Regex regex;
  regex.Compile(pattern.data(), static_cast<int>(pattern.size()), flags);
  update::MatchState state;
  state.step_limit = 200000;
  // One state serves all three searches, so each starts on the stacks the last one left behind.
  for (int start : {-1, 0, static_cast<int>(text.size() / 2)}) {
    const update::SearchResult result = regex.Search(text.data(), static_cast<int>(text.size()), start, &state);
    if (!result.IsMatched()) continue;
    for (int g = 0; g <= result.MaxGroupNumber(); ++g) {
      const int a = result.GroupStart(g), b = result.GroupEnd(g);
      if (a == -1 && b == -1) continue;
      if (a < 0 || b < a || b > static_cast<int>(text.size())) std::abort();
    }
  }
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  // Each seed opens with its flag byte, such as 0x10 for RightToLeft. Some literals are split
  // after the 0x01 escape because it would otherwise swallow following hex digits, like the first
  // letters of aabbAB.
  return {
      std::string("\x00", 1) + "((25[0-5])|(2[0-4]\\d)|(1\\d\\d)|([1-9]\\d)|\\d)(\\.((25[0-5])|(2[0-4]\\d)|(1\\d\\d)|([1-9]\\d)|\\d)){3}\x01host 10.0.0.1",
      std::string("\x08") + "(?<n>a(?R<n>)?b)|\\k<n>\x01" "aabbAB",
      std::string("\x10") + "(?<=ab|c)d(?(1)x|y)\x01" "abd cd",
      std::string("\x20") + "a b # note\n[[:^alpha:]]+\\Qa.b\\E\x01" "ab 12 a.b",
      std::string("\x02") + "^(a*)*$|(?>x+)+?\\1{2,3}\x01" "aaa\nxx",
  };
}
