#include "platform/kernel/cmdline.h"

#include "startup.h"

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool NeedsQuotes(std::string_view word) {
  return word.empty() || word.find_first_of(" \t\n\v\"") != std::string_view::npos;
}

}  // namespace

std::string QuoteCommandWord(std::string_view word) {
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled and the quote escaped.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  // Backslashes before the closing quote are doubled.
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  if (line.empty()) return words;
  size_t pos = 0;
  const size_t n = line.size();
  // The program: no escapes.
  if (line[0] == '"') {
    size_t close = line.find('"', 1);
    if (close == std::string_view::npos) close = n;
    words.emplace_back(line.substr(1, close - 1));
    pos = close < n ? close + 1 : n;
  } else {
    while (pos < n && !IsBlank(line[pos])) ++pos;
    words.emplace_back(line.substr(0, pos));
  }
  while (true) {
    while (pos < n && IsBlank(line[pos])) ++pos;
    if (pos >= n) break;
    std::string word;
    bool quoted = false;
    while (pos < n) {
      char c = line[pos];
      if (IsBlank(c) && !quoted) break;
      if (c == '\\') {
        size_t run = 0;
        while (pos < n && line[pos] == '\\') ++run, ++pos;
        if (pos < n && line[pos] == '"') {
          word.append(run / 2, '\\');
          if (run % 2 == 1) {
            word += '"';
            ++pos;
          }
        } else {
          word.append(run, '\\');
        }
        continue;
      }
      if (c == '"') {
        if (quoted && pos + 1 < n && line[pos + 1] == '"') {
          word += '"';
          pos += 2;
          continue;
        }
        quoted = !quoted;
        ++pos;
        continue;
      }
      word += c;
      ++pos;
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string JoinCommandLine(const std::vector<std::string>& words) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i) out += ' ';
    const std::string& word = words[i];
    if (!NeedsQuotes(word)) {
      out += word;
    } else if (i == 0) {
      out += '"';
      out += word;
      out += '"';
    } else {
      out += QuoteCommandWord(word);
    }
  }
  return out;
}

}  // namespace platform

LPSTR GetCommandLineA() {
  static std::string text = [] {
    const auto& carried = platform::startup::CarriedCommandLine();
    return carried ? *carried : platform::JoinCommandLine(platform::startup::Argv());
  }();
  return text.data();
}
