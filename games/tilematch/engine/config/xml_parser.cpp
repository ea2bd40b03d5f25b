#include "tilematch/engine/config/xml_parser.h"

#include "tilematch/engine/config/ini_file.h"
#include "platform/kernel/codepage.h"
#include "utility/XmlLookup.h"
#include "utility/XmlDepth.h"

#include <tinyxml.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace tilematch::engine {
namespace {

bool KnownMode(int mode) { return mode == 0 || mode == 1; }

TiXmlEncoding EncodingOf(int mode) { return mode == 1 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_UNKNOWN; }

// An empty name names no element (the lobby's look-ups take it for any).
XmlNode* NoCase(TiXmlElement* found, const char* name) { return name != nullptr && name[0] == 0 ? nullptr : found; }

double AsFloat(const char* value, double default_value) { return value != nullptr ? std::atof(value) : default_value; }
LONG AsLong(const char* value, LONG default_value) {
  return value != nullptr ? static_cast<LONG>(std::atol(value)) : default_value;
}

class XmlDocument final : public XmlParser {
 public:
  void Release() override { delete this; }

  XmlNode* LoadFile(const char* path, int mode) override {
    if (!KnownMode(mode)) return nullptr;
    document_.Clear();
    DWORD size = 0;
    void* data = ReadWholeFile(path, &size);
    if (data == nullptr) return nullptr;
    std::string text(static_cast<const char*>(data), size);
    std::free(data);
    return Parse(text, mode);
  }

  XmlNode* LoadData(const char* text, size_t size, int mode) override {
    if (!KnownMode(mode)) return nullptr;
    document_.Clear();
    if (text == nullptr) return nullptr;
    return Parse(std::string(text, size), mode);
  }

  XmlNode* GetRoot() override { return document_.RootElement(); }

  XmlNode* FirstChild(XmlNode* node, const char* name) override {
    TiXmlNode* parent = Parent(node);
    return name != nullptr ? parent->FirstChildElement(name) : parent->FirstChildElement();
  }

  XmlNode* FindChild(XmlNode* node, const char* name) override {
    return NoCase(utility::FirstChildElementNoCase(Parent(node), name), name);
  }

  XmlNode* NextSibling(XmlNode* node, const char* name) override {
    if (node == nullptr) return nullptr;
    return name != nullptr ? node->NextSiblingElement(name) : node->NextSiblingElement();
  }

  XmlNode* FindNextSibling(XmlNode* node, const char* name) override {
    return NoCase(utility::NextSiblingElementNoCase(node, name), name);
  }

  const char* GetName(XmlNode* node, const char* default_value) override {
    return node != nullptr ? node->Value() : default_value;
  }

  const char* GetText(XmlNode* node, const char* default_value) override {
    const char* text = node != nullptr ? node->GetText() : nullptr;
    return text != nullptr ? text : default_value;
  }

  const char* GetAttributeExact(XmlNode* node, const char* name, const char* default_value) override {
    const char* value = node != nullptr && name != nullptr ? node->Attribute(name) : nullptr;
    return value != nullptr ? value : default_value;
  }

  double GetAttributeExactFloat(XmlNode* node, const char* name, double default_value) override {
    return AsFloat(GetAttributeExact(node, name, nullptr), default_value);
  }

  LONG GetAttributeExactInt(XmlNode* node, const char* name, LONG default_value) override {
    return AsLong(GetAttributeExact(node, name, nullptr), default_value);
  }

  const char* GetAttribute(XmlNode* node, const char* name, const char* default_value) override {
    if (node == nullptr || name == nullptr) return default_value;
    for (const TiXmlAttribute* a = node->FirstAttribute(); a != nullptr; a = a->Next())
      if (platform::EqualsNoCase(a->Name(), name)) return a->Value();
    return default_value;
  }

  double GetAttributeFloat(XmlNode* node, const char* name, double default_value) override {
    return AsFloat(GetAttribute(node, name, nullptr), default_value);
  }

  LONG GetAttributeInt(XmlNode* node, const char* name, LONG default_value) override {
    return AsLong(GetAttribute(node, name, nullptr), default_value);
  }

  // Compares pointers only (a node of another document, or a stale one, is
  // never followed), with an explicit stack instead of recursion.
  BOOL Contains(XmlNode* node) override {
    TiXmlElement* root = document_.RootElement();
    if (node == nullptr || root == nullptr) return FALSE;
    std::vector<TiXmlElement*> pending{root};
    while (!pending.empty()) {
      TiXmlElement* element = pending.back();
      pending.pop_back();
      for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child == node) return TRUE;
        pending.push_back(child);
      }
    }
    return FALSE;
  }

 private:
  ~XmlDocument() override = default;

  TiXmlNode* Parent(XmlNode* node) { return node != nullptr ? static_cast<TiXmlNode*>(node) : &document_; }

  XmlNode* Parse(const std::string& text, int mode) {
    utility::ParseXmlWithinDepth(&document_, text.c_str(), EncodingOf(mode));
    return document_.Error() ? nullptr : document_.RootElement();
  }

  TiXmlDocument document_;
};

}  // namespace

XmlParser* CreateXmlParser() { return new (std::nothrow) XmlDocument; }

}  // namespace tilematch::engine
