#include "common/xml_depth.h"

#include "common/settings.h"

#include <algorithm>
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


std::string DepthError(std::string_view text, size_t at, int limit) {
  size_t line = 1;
  for (size_t k = 0; k < at; ++k) line += text[k] == '\n';
  return "XML nested deeper than " + std::to_string(limit) + " levels (line " + std::to_string(line) + ")";
}

// The nesting as TinyXML reads it: a quote opens a value anywhere in a tag,
// a declaration or an unknown "<?" part ends at its first '>', a "<!"
// declaration at its '>' outside quotes and brackets.
std::string TolerantReadingDepthError(std::string_view text, int limit) {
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
      if (depth + 1 > limit) return DepthError(text, i, limit);
      if (!self_closed) ++depth;
      i = next;
    }
  }
  return "";
}

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsNameChar(char c) { return c && !IsSpace(c) && c != '/' && c != '>' && c != '?'; }
bool IsAttributeNameChar(char c) {
  return IsNameChar(c) && c != '<' && c != '=' && c != '!';
}

// The nesting as rapidxml reads it (no flags): quotes only around attribute
// values, a "<?" part ends at "?>", "<!DOCTYPE " at its '>' outside brackets,
// another "<!" part at its first '>'. Where that parser stops with an error
// the count stops too: nothing after it is read.
std::string StrictReadingDepthError(std::string_view text, int limit) {
  // The parser reads up to the first NUL.
  text = text.substr(0, text.find('\0'));
  const size_t n = text.size();
  const auto at = [&](size_t k) { return k < n ? text[k] : '\0'; };
  const auto starts = [&](size_t k, std::string_view word) { return text.substr(std::min(k, n), word.size()) == word; };
  // The position after `end` at or after `k`, or npos.
  const auto past = [&](size_t k, std::string_view end) {
    const size_t found = text.find(end, std::min(k, n));
    return found == std::string_view::npos ? found : found + end.size();
  };
  int depth = 0;
  size_t i = 0;
  while (i != std::string_view::npos && (i = text.find('<', i)) != std::string_view::npos) {
    const size_t open = i++;
    if (at(i) == '/') {
      i = past(i, ">");
      if (depth > 0) --depth;
    } else if (at(i) == '?') {
      i = past(i + 1, "?>");
    } else if (starts(i, "!--")) {
      i = past(i + 3, "-->");
    } else if (starts(i, "![CDATA[")) {
      i = past(i + 8, "]]>");
    } else if (starts(i, "!DOCTYPE") && IsSpace(at(i + 8))) {
      for (i += 9; i < n && text[i] != '>'; ++i) {
        if (text[i] != '[') continue;
        int brackets = 1;
        for (++i; i < n && brackets > 0; ++i) brackets += text[i] == '[' ? 1 : text[i] == ']' ? -1 : 0;
        --i;
      }
      i = i < n ? i + 1 : std::string_view::npos;
    } else if (at(i) == '!') {
      i = past(i + 1, ">");
    } else {
      const size_t name = i;
      while (IsNameChar(at(i))) ++i;
      if (i == name) return "";
      if (depth + 1 > limit) return DepthError(text, open, limit);
      while (IsSpace(at(i))) ++i;
      while (IsAttributeNameChar(at(i))) {
        while (IsAttributeNameChar(at(i))) ++i;
        while (IsSpace(at(i))) ++i;
        if (at(i) != '=') return "";
        for (++i; IsSpace(at(i));) ++i;
        const char quote = at(i);
        if (quote != '"' && quote != '\'') return "";
        i = past(i + 1, std::string_view(&quote, 1));
        if (i == std::string_view::npos) return "";
        while (IsSpace(at(i))) ++i;
      }
      if (at(i) == '>') {
        ++depth;
        ++i;
      } else if (at(i) == '/' && at(i + 1) == '>') {
        i += 2;
      } else {
        return "";
      }
    }
  }
  return "";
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
  std::string error = TolerantReadingDepthError(text, limit);
  return error.empty() ? StrictReadingDepthError(text, limit) : error;
}

}  // namespace common
