/*
 * Finds child and sibling elements by name without regard to case. The public functions pick the
 * first candidate and let FromHere walk along the siblings until a name fits. A null node gives
 * null, so the result of one lookup can be passed straight to the next.
 */
#include "utility/XmlLookup.h"

#include "platform/kernel/codepage.h"

namespace utility {
namespace {

bool NameMatches(const TiXmlElement* element, const char* name) {
  // A null or empty name matches every element.
  return !name || !*name || platform::EqualsNoCase(element->Value(), name);
}

const TiXmlElement* FromHere(const TiXmlElement* element, const char* name) {
  while (element && !NameMatches(element, name)) element = element->NextSiblingElement();
  return element;
}

}  // namespace

const TiXmlElement* FirstChildElementNoCase(const TiXmlNode* parent, const char* name) {
  return parent ? FromHere(parent->FirstChildElement(), name) : nullptr;
}

const TiXmlElement* NextSiblingElementNoCase(const TiXmlNode* node, const char* name) {
  return node ? FromHere(node->NextSiblingElement(), name) : nullptr;
}

TiXmlElement* FirstChildElementNoCase(TiXmlNode* parent, const char* name) {
  // The cast to a const node selects the other overload; without it this function would call
  // itself forever.
  return const_cast<TiXmlElement*>(FirstChildElementNoCase(static_cast<const TiXmlNode*>(parent), name));
}

TiXmlElement* NextSiblingElementNoCase(TiXmlNode* node, const char* name) {
  return const_cast<TiXmlElement*>(NextSiblingElementNoCase(static_cast<const TiXmlNode*>(node), name));
}

}  // namespace utility
