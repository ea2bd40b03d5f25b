// TinyXML look-ups as the lobby's modules use them: a child or sibling
// element by name, letter case ignored (ASCII), an empty or null name
// matching any element.
#pragma once

#include <tinyxml.h>

namespace utility {

TiXmlElement* FirstChildElementNoCase(TiXmlNode* parent, const char* name);
TiXmlElement* NextSiblingElementNoCase(TiXmlNode* node, const char* name);
const TiXmlElement* FirstChildElementNoCase(const TiXmlNode* parent, const char* name);
const TiXmlElement* NextSiblingElementNoCase(const TiXmlNode* node, const char* name);

}  // namespace utility
