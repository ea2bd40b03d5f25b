// The allow-list of server HTML: a small tokenizer of tags, attributes and
// text that writes back only what the list allows.
#include "contacts/messages/SystemMessages.h"

#include "platform/kernel/shell.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace contacts {

namespace {

// Elements kept with their tags.
const std::set<std::string> kKeptElements = {
    "a",  "b",  "big", "blockquote", "br", "center", "code",  "dd",    "div",   "dl",    "dt", "em",
    "font", "h1", "h2", "h3", "h4", "h5", "h6", "hr", "i", "img", "li", "ol", "p", "pre", "s", "small",
    "span", "strike", "strong", "sub", "sup", "table", "tbody", "td", "tfoot", "th", "thead", "tr", "u", "ul"};
// Elements that go with everything inside them.
const std::set<std::string> kDroppedWithContent = {
    "applet", "button", "embed", "form", "frame", "frameset", "iframe", "noembed", "noframes",
    "noscript", "object", "script", "select", "style", "template", "textarea", "title", "xml"};
// Attributes kept on kept elements (besides href and src, checked apart).
const std::set<std::string> kKeptAttributes = {"align", "alt",    "bgcolor", "border", "color",  "colspan", "face",
                                               "height", "rowspan", "size",   "title",  "valign", "width"};

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

// Characters that may not appear in a kept value: quotes and angles are
// written escaped; control characters are dropped.
std::string EscapeValue(std::string_view value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
  return out;
}

// An address kept only when it is a web address (entities in it are not
// decoded, so "javascript&#58;" never passes as a scheme either).
bool WebAddress(std::string_view value) {
  std::string trimmed(value);
  trimmed.erase(0, trimmed.find_first_not_of(" \t\r\n"));
  return trimmed.find('&') == std::string::npos && platform::CheckWebAddress(trimmed).has_value();
}

struct Attribute {
  std::string name;
  std::string value;
};

// Parses the attributes of a tag body (after the name), up to the end.
std::vector<Attribute> ParseAttributes(std::string_view body) {
  std::vector<Attribute> attributes;
  size_t i = 0;
  while (i < body.size()) {
    while (i < body.size() && (std::isspace(static_cast<unsigned char>(body[i])) || body[i] == '/')) ++i;
    size_t start = i;
    while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '=' && body[i] != '/') ++i;
    if (i == start) {
      ++i;
      continue;
    }
    Attribute attribute{Lower(body.substr(start, i - start)), ""};
    while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    if (i < body.size() && body[i] == '=') {
      ++i;
      while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
      if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
        const char quote = body[i++];
        start = i;
        while (i < body.size() && body[i] != quote) ++i;
        attribute.value = std::string(body.substr(start, i - start));
        if (i < body.size()) ++i;
      } else {
        start = i;
        while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        attribute.value = std::string(body.substr(start, i - start));
      }
    }
    attributes.push_back(std::move(attribute));
  }
  return attributes;
}

bool KeepAttribute(const std::string& element, const Attribute& attribute) {
  const std::string value = Lower(attribute.value);
  if (value.find("javascript:") != std::string::npos || value.find("file:") != std::string::npos ||
      value.find("vbscript:") != std::string::npos) {
    return false;
  }
  if (attribute.name == "href") return element == "a" && WebAddress(attribute.value);
  if (attribute.name == "src") return element == "img" && WebAddress(attribute.value);
  return kKeptAttributes.count(attribute.name) != 0;
}

// The end of a tag that starts at `open` ('<'): the '>' outside quotes, or
// npos when the text ends first.
size_t TagEnd(std::string_view html, size_t open) {
  char quote = 0;
  for (size_t i = open + 1; i < html.size(); ++i) {
    if (quote) {
      if (html[i] == quote) quote = 0;
    } else if (html[i] == '"' || html[i] == '\'') {
      quote = html[i];
    } else if (html[i] == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::string SanitizeMessageHtml(std::string_view html) {
  std::string out;
  std::string dropping;  // the element whose content is being dropped
  size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c != '<') {
      if (dropping.empty()) out += c == '>' ? std::string("&gt;") : std::string(1, c);
      ++i;
      continue;
    }
    if (html.compare(i, 4, "<!--") == 0) {
      const size_t end = html.find("-->", i + 4);
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    const bool closing = i + 1 < html.size() && html[i + 1] == '/';
    const size_t name_at = i + (closing ? 2 : 1);
    const bool markup = name_at < html.size() && (std::isalpha(static_cast<unsigned char>(html[name_at])) ||
                                                  html[name_at] == '!' || html[name_at] == '?');
    if (!markup) {
      if (dropping.empty()) out += "&lt;";
      ++i;
      continue;
    }
    const size_t end = TagEnd(html, i);
    if (end == std::string_view::npos) break;  // an unfinished tag: the rest goes
    size_t name_end = name_at;
    while (name_end < end && IsNameChar(html[name_end])) ++name_end;
    const std::string name = Lower(html.substr(name_at, name_end - name_at));
    i = end + 1;
    if (!dropping.empty()) {
      if (closing && name == dropping) dropping.clear();
      continue;
    }
    if (kDroppedWithContent.count(name)) {
      const bool self_closed = html[end - 1] == '/';
      if (!closing && !self_closed) dropping = name;
      continue;
    }
    if (!kKeptElements.count(name)) continue;  // the tag goes, its text stays
    if (closing) {
      out += "</" + name + ">";
      continue;
    }
    out += "<" + name;
    for (const Attribute& attribute : ParseAttributes(html.substr(name_end, end - name_end))) {
      if (!KeepAttribute(name, attribute)) continue;
      out += " " + attribute.name + "=\"" + EscapeValue(attribute.value) + "\"";
    }
    out += ">";
  }
  return out;
}

}  // namespace contacts
