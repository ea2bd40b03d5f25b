// Read-only XML documents. Node handles are checked against the set handed
// out since the last load, so a stale or foreign handle never reaches a node.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

namespace engine {

struct XmlNodeHandle;
using XmlNode = XmlNodeHandle*;

class XmlParser {
 public:
  // The operations in slot order (xml_interface.h: each engine generation
  // supplies its own).
#include "engine/config/xml_interface.h"
};

// A new empty parser, or null.
XmlParser* CreateXmlParser();

}  // namespace engine
