#include "doudizhu/engine/xml/xml_document.h"

namespace doudizhu::engine {
namespace {

// Matches one character against the set that starts after '['. On success
// *after is set past the closing ']'. A set without a closing ']' is no set.
bool MatchSet(const unsigned char* set, unsigned char c, const unsigned char** after, bool* matched) {
  const unsigned char* p = set;
  bool negate = false;
  if (*p == '!') {
    negate = true;
    ++p;
  }
  bool member = false;
  bool first = true;
  for (;; first = false) {
    if (*p == 0) return false;
    if (*p == ']' && !first) break;
    unsigned char low = *p, high = *p;
    if (p[1] == '-' && p[2] != 0 && p[2] != ']') {
      high = p[2];
      p += 3;
    } else {
      p += 1;
    }
    if (c >= low && c <= high) member = true;
  }
  *after = p + 1;
  *matched = member != negate;
  return true;
}

}  // namespace

bool XmlMatch(const char* pattern, const char* name) {
  if (pattern == nullptr || name == nullptr) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(pattern);
  const auto* n = reinterpret_cast<const unsigned char*>(name);
  // Backtracking point of the last '*': the pattern after it and the name
  // position it currently swallows up to.
  const unsigned char* star_pattern = nullptr;
  const unsigned char* star_name = nullptr;
  while (*n != 0) {
    bool step = false;
    const unsigned char* next = p + 1;
    if (*p == '*') {
      star_pattern = ++p;
      star_name = n;
      continue;
    }
    if (*p == '?') {
      step = true;
    } else if (*p == '[') {
      bool matched = false;
      if (MatchSet(p + 1, *n, &next, &matched)) {
        step = matched;
      } else {
        step = *n == '[';
      }
    } else if (*p != 0) {
      step = *p == *n;
    }
    if (step) {
      p = next;
      ++n;
    } else if (star_pattern != nullptr) {
      p = star_pattern;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == 0;
}

}  // namespace doudizhu::engine
