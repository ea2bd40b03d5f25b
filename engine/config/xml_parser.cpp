/*
 * Parses XML with rapidxml and lets callers walk the tree through opaque node handles. LoadData
 * copies the text into source_, parses it in place and leaves document_ pointing into that buffer,
 * so text, tree and handles live and die together. Nodes given to a caller pass through Hand,
 * which records them, and handles coming back pass through Known, which accepts only recorded
 * ones. Loading new text or calling Clear therefore ends the use of earlier handles and strings.
 */
#include "engine/config/xml_parser.h"

#include "common/xml_depth.h"
#include "engine/file/file_stream.h"

#include <rapidxml.hpp>

#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

using Node = rapidxml::xml_node<char>;
using Attribute = rapidxml::xml_attribute<char>;

bool NameMatches(const char* wanted, const char* name, size_t name_size, bool case_sensitive) {
  // A null name works as a wildcard.
  if (wanted == nullptr) return true;
  size_t wanted_size = std::strlen(wanted);
  if (wanted_size != name_size) return false;
  for (size_t i = 0; i < name_size; ++i) {
    unsigned char a = static_cast<unsigned char>(wanted[i]), b = static_cast<unsigned char>(name[i]);
    if (!case_sensitive) {
      // Only ASCII letters are folded; bytes from 128 up must match exactly.
      if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 'a' + 'A');
      if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 'a' + 'A');
    }
    if (a != b) return false;
  }
  return true;
}

// The search includes `node` itself, so to move on a caller passes the next sibling. Nodes that
// are not elements, such as text, are passed over.
Node* FirstElementFrom(Node* node, const char* name, bool case_sensitive) {
  for (; node != nullptr; node = node->next_sibling())
    if (node->type() == rapidxml::node_element && NameMatches(name, node->name(), node->name_size(), case_sensitive))
      return node;
  return nullptr;
}

class XmlDocument final : public XmlParser {
 public:
  void Release() override { delete this; }

  void Clear() override {
    // The tree is cleared before the text because its nodes point into source_.
    document_.clear();
    handles_.clear();
    source_.clear();
    source_.shrink_to_fit();
    error_text_.clear();
    loaded_ = false;
  }

  BOOL LoadData(const char* text, size_t length, int mode) override {
    // An unsupported mode is refused before Clear, so the document loaded earlier stays usable.
    if (mode < 0 || mode > 1) return FALSE;
    Clear();
    if (text == nullptr && length != 0) return FALSE;
    // Nesting is checked before parsing because rapidxml recurses for nested elements, and deep
    // input could exhaust the stack.
    error_text_ = common::XmlDepthError(std::string_view(text ? text : "", length));
    if (!error_text_.empty()) return FALSE;
    // The parser writes into its input and needs a closing zero, hence a private copy. It must not
    // be changed or resized while the tree is in use.
    source_.assign(text, text + length);
    source_.push_back(0);
    try {
      // Flags of 0 let rapidxml put a zero after names and values in the buffer, which is why
      // GetName and GetValue can return them as C strings.
      document_.parse<0>(source_.data());
    } catch (const rapidxml::parse_error& e) {
      error_text_ = e.what();
      // Nodes built before the error are dropped, and loaded_ is still false from Clear.
      document_.clear();
      return FALSE;
    } catch (const std::bad_alloc&) {
      error_text_ = "out of memory";
      document_.clear();
      return FALSE;
    }
    loaded_ = true;
    return TRUE;
  }

  BOOL LoadFile(const char* path, int mode) override {
    if (mode < 0 || mode > 1) return FALSE;
    std::vector<uint8_t> content;
    // A file that cannot be read changes only the error text; the previous document and its
    // handles remain valid.
    if (path == nullptr || !ReadWholeFile(path, &content)) {
      error_text_ = std::string("cannot open file ") + (path ? path : "");
      return FALSE;
    }
    return LoadData(reinterpret_cast<const char*>(content.data()), content.size(), mode);
  }

  XmlNode FirstElement(const char* name, BOOL case_sensitive) override {
    if (!loaded_) return nullptr;
    return Hand(FirstElementFrom(document_.first_node(), name, case_sensitive != 0));
  }

  XmlNode FirstChildElement(XmlNode node, const char* name, BOOL case_sensitive) override {
    if (!loaded_) return nullptr;
    Node* parent = Known(node);
    // A null or unknown handle means the document itself, so the search covers the top level.
    if (parent == nullptr) parent = &document_;
    return Hand(FirstElementFrom(parent->first_node(), name, case_sensitive != 0));
  }

  XmlNode NextSiblingElement(XmlNode node, const char* name, BOOL case_sensitive) override {
    Node* from = Known(node);
    // The document node can reach callers through GetParent of the root element. It has no parent,
    // and rapidxml does not allow asking such a node for siblings.
    if (from == nullptr || from == &document_) return nullptr;
    return Hand(FirstElementFrom(from->next_sibling(), name, case_sensitive != 0));
  }

  XmlNode GetParent(XmlNode node) override {
    Node* child = Known(node);
    return child == nullptr ? nullptr : Hand(child->parent());
  }

  const char* GetName(XmlNode node) override {
    Node* n = Known(node);
    return n == nullptr ? nullptr : n->name();
  }

  const char* GetValue(XmlNode node) override {
    Node* n = Known(node);
    return n == nullptr ? nullptr : n->value();
  }

  const char* GetAttribute(XmlNode node, const char* name, const char* default_value, BOOL case_sensitive) override {
    Attribute* a = FindAttribute(node, name, case_sensitive != 0);
    return a == nullptr ? default_value : a->value();
  }

  float GetAttributeFloat(XmlNode node, const char* name, float default_value, BOOL case_sensitive) override {
    Attribute* a = FindAttribute(node, name, case_sensitive != 0);
    // The default stands in only for a missing attribute. Text that is not a number gives 0, here
    // and in GetAttributeInt.
    return a == nullptr ? default_value : static_cast<float>(std::atof(a->value()));
  }

  LONG GetAttributeInt(XmlNode node, const char* name, LONG default_value, BOOL case_sensitive) override {
    Attribute* a = FindAttribute(node, name, case_sensitive != 0);
    return a == nullptr ? default_value : static_cast<LONG>(std::atol(a->value()));
  }

  int CountChildElements(XmlNode node, const char* name, BOOL case_sensitive) override {
    if (!loaded_) return 0;
    Node* parent = Known(node);
    // Without a known node, counting starts from the first top-level element that passes the name
    // filter, and the same filter applies to its children. With a null name this counts the root's
    // child elements.
    if (parent == nullptr) parent = FirstElementFrom(document_.first_node(), name, case_sensitive != 0);
    if (parent == nullptr) return 0;
    int count = 0;
    for (Node* child = FirstElementFrom(parent->first_node(), name, case_sensitive != 0); child != nullptr;
         child = FirstElementFrom(child->next_sibling(), name, case_sensitive != 0))
      ++count;
    return count;
  }

  const char* GetErrorText() override { return error_text_.c_str(); }

 private:
  XmlNode Hand(Node* node) {
    if (node == nullptr) return nullptr;
    // A set, so handing out the same node twice leaves one entry.
    handles_.insert(node);
    return reinterpret_cast<XmlNode>(node);
  }

  Node* Known(XmlNode handle) const {
    if (handle == nullptr || !loaded_) return nullptr;
    auto* node = reinterpret_cast<Node*>(handle);
    // The handle is compared as an address and is not dereferenced until it has been found in the
    // set.
    return handles_.count(node) != 0 ? node : nullptr;
  }

  Attribute* FindAttribute(XmlNode handle, const char* name, bool case_sensitive) const {
    Node* node = Known(handle);
    if (node == nullptr) return nullptr;
    // When a name occurs twice the first attribute wins; a null name gives the first attribute of
    // all.
    for (Attribute* a = node->first_attribute(); a != nullptr; a = a->next_attribute())
      if (NameMatches(name, a->name(), a->name_size(), case_sensitive)) return a;
    return nullptr;
  }

  std::string error_text_;
  std::vector<char> source_;
  rapidxml::xml_document<char> document_;
  std::set<const Node*> handles_;
  bool loaded_ = false;
};

}  // namespace

XmlParser* CreateXmlParser() { return new (std::nothrow) XmlDocument; }

}  // namespace engine
