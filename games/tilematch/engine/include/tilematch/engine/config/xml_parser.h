// This generation's XML document (over TinyXML): element look-ups by name
// with and without regard to letter case. Node handles are elements of the
// document; null means none or, as a parent, the document itself. Made by
// CreateXmlParser, used through the interface, freed by Release.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

class TiXmlElement;

namespace tilematch::engine {

using XmlNode = TiXmlElement;

class XmlParser {
 public:
  virtual void Release() = 0;
  // Modes 0 (encoding unknown) and 1 (UTF-8); any other mode gives null and
  // leaves the document. The file is read at exactly `path`. Returns the
  // root element, or null.
  virtual XmlNode* LoadFile(const char* path, int mode) = 0;
  virtual XmlNode* LoadData(const char* text, size_t size, int mode) = 0;
  virtual XmlNode* GetRoot() = 0;
  // With case; a null name takes the first child element.
  virtual XmlNode* FirstChild(XmlNode* node, const char* name) = 0;
  // Without case (ASCII letters).
  virtual XmlNode* FindChild(XmlNode* node, const char* name) = 0;
  virtual XmlNode* NextSibling(XmlNode* node, const char* name) = 0;
  virtual XmlNode* FindNextSibling(XmlNode* node, const char* name) = 0;
  virtual const char* GetName(XmlNode* node, const char* default_value) = 0;
  virtual const char* GetText(XmlNode* node, const char* default_value) = 0;
  virtual const char* GetAttributeExact(XmlNode* node, const char* name, const char* default_value) = 0;
  virtual double GetAttributeExactFloat(XmlNode* node, const char* name, double default_value) = 0;
  virtual LONG GetAttributeExactInt(XmlNode* node, const char* name, LONG default_value) = 0;
  // The first attribute in document order whose name matches without case.
  virtual const char* GetAttribute(XmlNode* node, const char* name, const char* default_value) = 0;
  virtual double GetAttributeFloat(XmlNode* node, const char* name, double default_value) = 0;
  virtual LONG GetAttributeInt(XmlNode* node, const char* name, LONG default_value) = 0;
  // 1 when `node` is an element below the root element (not the root).
  virtual BOOL Contains(XmlNode* node) = 0;

 protected:
  virtual ~XmlParser() = default;
};

// A new empty document, or null.
XmlParser* CreateXmlParser();

}  // namespace tilematch::engine
