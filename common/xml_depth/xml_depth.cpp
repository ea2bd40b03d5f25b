#include "common/xml_depth.h"

#include "common/settings.h"

#include <atomic>
#include <climits>

namespace common {
namespace {

// 0 until the setting is read.
std::atomic<int>& Limit() {
  static std::atomic<int> limit{0};
  return limit;
}

int ClampedLimit(long limit) { return limit < 1 ? 1 : limit > INT_MAX ? INT_MAX : static_cast<int>(limit); }

int SettingsLimit() {
  return ClampedLimit(SettingsFilePositiveNumber(kXmlDepthSection, kMaxXmlDepthKey, kDefaultXmlDepthLimit));
}

// The position after `end` at or after `from`, or the end of the text.
size_t After(std::string_view text, size_t from, std::string_view end) {
  const size_t found = text.find(end, from);
  return found == std::string_view::npos ? text.size() : found + end.size();
}

// The position after the '>' that closes the tag opened at `from`, quoted
// attribute values skipped; sets `self_closed` for "/>".
size_t AfterTag(std::string_view text, size_t from, bool* self_closed) {
  char quote = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      *self_closed = i > from && text[i - 1] == '/';
      return i + 1;
    }
  }
  *self_closed = true;
  return text.size();
}

// The position after a declaration opened at `from` ("<!DOCTYPE ..."): its
// '>' outside quotes and outside an internal subset in brackets.
size_t AfterDeclaration(std::string_view text, size_t from) {
  char quote = 0;
  int brackets = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++brackets;
    } else if (c == ']') {
      if (brackets > 0) --brackets;
    } else if (c == '>' && brackets == 0) {
      return i + 1;
    }
  }
  return text.size();
}

}  // namespace

int XmlDepthLimit() {
  int limit = Limit().load();
  if (limit != 0) return limit;
  int unset = 0;
  limit = SettingsLimit();
  return Limit().compare_exchange_strong(unset, limit) ? limit : unset;
}

void SetXmlDepthLimit(int limit) { Limit().store(ClampedLimit(limit)); }

void ReloadXmlDepthLimit() { Limit().store(SettingsLimit()); }

std::string XmlDepthError(std::string_view text, int limit) {
  int depth = 0;
  size_t i = 0;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    const std::string_view rest = text.substr(i);
    if (rest.substr(0, 4) == "<!--") {
      i = After(text, i + 4, "-->");
    } else if (rest.substr(0, 9) == "<![CDATA[") {
      i = After(text, i + 9, "]]>");
    } else if (rest.substr(0, 2) == "<?") {
      // The parser ends a declaration or an unknown "<?" part at its first
      // '>', "?>" or not: what follows is counted.
      i = After(text, i + 2, ">");
    } else if (rest.substr(0, 2) == "<!") {
      i = AfterDeclaration(text, i + 2);
    } else if (rest.substr(0, 2) == "</") {
      if (depth > 0) --depth;
      i = After(text, i + 2, ">");
    } else {
      bool self_closed = false;
      const size_t next = AfterTag(text, i + 1, &self_closed);
      if (depth + 1 > limit) {
        size_t line = 1;
        for (size_t k = 0; k < i; ++k) line += text[k] == '\n';
        return "XML nested deeper than " + std::to_string(limit) + " levels (line " + std::to_string(line) + ")";
      }
      if (!self_closed) ++depth;
      i = next;
    }
  }
  return "";
}

}  // namespace common
