/*
 * Copies one layout element into a plain description: attributes as text or numbers, properties as
 * text under their names. Odd input is not reported: a missing attribute reads as empty text, a
 * number without digits as 0, and a pair without a comma leaves its two fields as they were.
 * Property values stay text until a caller looks one up and converts it.
 */
#include "QrLib/WidgetBuilder/WidgetDesc.h"

#include <tinyxml.h>

#include <cctype>
#include <climits>
#include <vector>

namespace QrLib {

namespace {

// GetProperty returns a reference to this for missing keys, so it has to outlive the call.
const std::string kEmptyText;

std::string TextAttribute(const TiXmlElement* element, const char* name) {
  const char* value = element->Attribute(name);
  return value ? value : "";
}

}  // namespace

int32_t ReadDecimal(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    // Holding the value at 2147483648 stops overflow on long digit runs and still lets
    // "-2147483648" come out exact; a positive one is cut to 2147483647 below.
    if (value > static_cast<long long>(INT32_MAX) + 1) value = static_cast<long long>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

// Pieces after the second are ignored: "3,4,5" gives 3 and 4, and ",7" gives 0 and 7.
bool ReadDecimalPair(const std::string& text, int32_t* first, int32_t* second) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == ',') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  if (pieces.size() < 2) return false;
  *first = ReadDecimal(pieces[0]);
  *second = ReadDecimal(pieces[1]);
  return true;
}

void WidgetDesc::Read(const TiXmlElement* element) {
  type = TextAttribute(element, "Type");
  name = TextAttribute(element, "Name");
  parentName = TextAttribute(element, "ParentName");
  parentId = ReadDecimal(TextAttribute(element, "ParentID"));
  id = ReadDecimal(TextAttribute(element, "ID"));
  ReadDecimalPair(TextAttribute(element, "Position"), &x, &y);
  ReadDecimalPair(TextAttribute(element, "Size"), &width, &height);
  // The first child named "Property" and every element after it.
  for (const TiXmlElement* p = element->FirstChildElement("Property"); p; p = p->NextSiblingElement()) {
    // A nested UI element after the first Property arrives here too, under its own Name; without a
    // Value attribute its text is empty, which GetProperty's callers cannot tell from a missing
    // key.
    properties.emplace(TextAttribute(p, "Name"), TextAttribute(p, "Value"));
  }
}

const std::string& WidgetDesc::GetProperty(const std::string& key) const {
  auto it = properties.find(key);
  return it == properties.end() ? kEmptyText : it->second;
}

}  // namespace QrLib
