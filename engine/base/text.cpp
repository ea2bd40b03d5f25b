#include "engine/base/text.h"

#include "engine/base/split_command_line.h"

#include <cstring>

namespace engine {

size_t FindLastSeparator(std::string_view text, bool slash_too) {
  size_t found = std::string_view::npos;
  for (size_t i = 0; i < text.size(); i += GbkCharLength(text, i)) {
    char c = text[i];
    if (c == '\\' || (slash_too && c == '/')) found = i;
  }
  return found;
}

void NormaliseSeparators(std::string& text, char separator) {
  for (size_t i = 0; i < text.size(); i += GbkCharLength(text, i))
    if (text[i] == '\\' || text[i] == '/') text[i] = separator;
}

std::string UpperBackslashKey(std::string_view text) {
  std::string key(text);
  for (size_t i = 0; i < key.size();) {
    size_t n = GbkCharLength(key, i);
    if (n == 1) {
      char& c = key[i];
      if (c == '/') c = '\\';
      else if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    i += n;
  }
  return key;
}

size_t GbkCutLength(std::string_view text, size_t max_bytes) {
  if (text.size() <= max_bytes) return text.size();
  size_t i = 0;
  while (i < text.size()) {
    size_t n = GbkCharLength(text, i);
    if (i + n > max_bytes) break;
    i += n;
  }
  return i;
}

int ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement) {
  if (pattern.empty()) return 0;
  int count = 0;
  for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at)) {
    text.replace(at, pattern.size(), replacement);
    at += replacement.size();
    ++count;
  }
  return count;
}

size_t CopyText(char* out, size_t capacity, std::string_view text) {
  if (out == nullptr || capacity == 0) return 0;
  size_t n = GbkCutLength(text, capacity - 1);
  std::memmove(out, text.data(), n);
  out[n] = 0;
  return n;
}

std::deque<std::string> SplitTokens(const char* text) {
  if (text == nullptr) return {};
  std::vector<std::string> words = SplitCommandLine(text, TildeBeforeOther::kStayEscaped);
  return std::deque<std::string>(std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
}

}  // namespace engine
