// TinyXML behind the nesting bound of outside XML (common/xml_depth.h).
#pragma once

#include "common/xml_depth.h"

#include <tinyxml.h>

namespace utility {

// TiXmlDocument::Parse behind the bound: a deeper document is not parsed,
// the error is logged and the document reports an error.
void ParseXmlWithinDepth(TiXmlDocument* document, const char* text, TiXmlEncoding encoding);
// The same for a file read by TinyXML itself (a system path is not taken:
// `path` is what LoadFile gets); false for a file that does not load or is
// too deep.
bool LoadXmlFileWithinDepth(TiXmlDocument* document, const char* path, TiXmlEncoding encoding);

}  // namespace utility
