// One element of a widget layout file: its type, name, ids, position, size
// and named properties.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class TiXmlElement;

namespace QrLib {

struct WidgetDesc {
  std::string type;        // "Type"
  std::string name;        // "Name"
  std::string parentName;  // "ParentName" (kept; placement uses the parent id)
  int32_t parentId = 0;    // "ParentID"
  int32_t id = 0;          // "ID"
  int32_t x = 0, y = 0;    // "Position": "x,y"
  int32_t width = 0, height = 0;  // "Size": "w,h"
  std::map<std::string, std::string> properties;  // "Property" children; the first of a name wins
  std::string source;      // the layout file it was read from; empty for a text

  // Copies the attributes and the properties of an element.
  void Read(const TiXmlElement* element);
  // The value, or an empty text.
  const std::string& GetProperty(const std::string& name) const;
};

// A plain decimal: leading white space, one sign, digits up to the first
// other character; 0 without digits. Values beyond 32 bits are clamped.
int32_t ReadDecimal(const std::string& text);
// The first two of the comma-separated pieces as decimals; false (and the
// outputs untouched) with fewer than two pieces.
bool ReadDecimalPair(const std::string& text, int32_t* first, int32_t* second);

}  // namespace QrLib
