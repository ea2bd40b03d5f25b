#include "doudizhu/engine/xml/xml_document.h"

#include <cstring>
#include <string_view>

namespace doudizhu::engine {
namespace {

XmlNode& NullNode() {
  static XmlNode null_node;
  return null_node;
}

const XmlAttribute& EmptyAttribute() {
  static const XmlAttribute empty{"", "", nullptr, nullptr};
  return empty;
}

bool Usable(const XmlNode* node) { return node != nullptr && node->kind != kXmlNull; }

bool TakesAttributes(XmlNodeKind kind) {
  return kind != kXmlNull && kind != kXmlDocument && kind != kXmlText && kind != kXmlCData && kind != kXmlComment &&
         kind != kXmlInclude;
}

std::unique_ptr<char[]> CopyText(const char* text) {
  size_t length = std::strlen(text);
  auto copy = std::make_unique<char[]>(length + 1);
  std::memcpy(copy.get(), text, length + 1);
  return copy;
}

// The node after `node` in document order within the subtree of `root`.
XmlNode* NextInSubtree(XmlNode* node, const XmlNode* root) {
  if (!node->children.empty()) return node->children.front();
  while (node != root) {
    XmlNode* parent = node->parent;
    if (node->index + 1 < parent->children.size()) return parent->children[node->index + 1];
    node = parent;
  }
  return nullptr;
}

XmlNode* NextSiblingNamed(XmlNode* node, const char* pattern) {
  if (!Usable(node) || node->kind == kXmlDocument) return nullptr;
  const auto& siblings = node->parent->children;
  for (size_t i = node->index + 1; i < siblings.size(); ++i)
    if (XmlMatch(pattern, siblings[i]->name)) return siblings[i];
  return nullptr;
}

XmlNode* FirstChildNamed(XmlNode* node, std::string_view pattern_piece, std::string* scratch) {
  scratch->assign(pattern_piece);
  for (XmlNode* child : node->children)
    if (XmlMatch(scratch->c_str(), child->name)) return child;
  return nullptr;
}

}  // namespace

XmlNodeRef::XmlNodeRef() : node_(&NullNode()) {}
XmlNodeRef::XmlNodeRef(XmlNode* node) : node_(node != nullptr ? node : &NullNode()) {}

bool XmlNodeRef::IsNull() const { return !Usable(node_); }
bool XmlNodeRef::IsDocument() const { return node_->kind == kXmlDocument; }
bool XmlNodeRef::HasText() const { return node_->text != nullptr; }
bool XmlNodeRef::HasName() const { return node_->name != nullptr; }
XmlNodeKind XmlNodeRef::GetKind() const { return node_->kind; }
const char* XmlNodeRef::GetName() const { return node_->name != nullptr ? node_->name : ""; }
const char* XmlNodeRef::GetText() const { return node_->text != nullptr ? node_->text : ""; }
size_t XmlNodeRef::GetChildCount() const { return node_->children.size(); }

XmlNodeRef XmlNodeRef::GetChild(size_t index) const {
  return index < node_->children.size() ? XmlNodeRef(node_->children[index]) : XmlNodeRef();
}

XmlNodeRef XmlNodeRef::GetParent() const {
  if (!Usable(node_) || node_->kind == kXmlDocument) return XmlNodeRef();
  return XmlNodeRef(node_->parent);
}

bool XmlNodeRef::GoToDocument() {
  if (!Usable(node_)) return false;
  while (node_->kind != kXmlDocument) node_ = node_->parent;
  return true;
}

bool XmlNodeRef::GoToParent() {
  if (!Usable(node_) || node_->kind == kXmlDocument) return false;
  node_ = node_->parent;
  return true;
}

bool XmlNodeRef::GoToSibling(size_t index) {
  if (!Usable(node_) || node_->kind == kXmlDocument || index >= node_->parent->children.size()) return false;
  node_ = node_->parent->children[index];
  return true;
}

bool XmlNodeRef::GoToNextSiblingNamed(const char* pattern) {
  XmlNode* next = NextSiblingNamed(node_, pattern);
  if (next == nullptr) return false;
  node_ = next;
  return true;
}

size_t XmlNodeRef::GetAttributeCount() const { return node_->attributes.size(); }

const XmlAttribute* XmlNodeRef::GetAttributeAt(size_t index) const {
  return index < node_->attributes.size() ? &node_->attributes[index] : nullptr;
}

int XmlNodeRef::FindAttributeIndex(const char* pattern) const {
  for (size_t i = 0; i < node_->attributes.size(); ++i)
    if (XmlMatch(pattern, node_->attributes[i].name)) return static_cast<int>(i);
  return -1;
}

const XmlAttribute* XmlNodeRef::FindAttribute(const char* pattern) const {
  int index = FindAttributeIndex(pattern);
  return index < 0 ? nullptr : &node_->attributes[static_cast<size_t>(index)];
}

const XmlAttribute& XmlNodeRef::GetAttribute(const char* name) {
  if (const XmlAttribute* found = FindAttribute(name)) return *found;
  if (name == nullptr || !AddAttribute(name, "")) return EmptyAttribute();
  return node_->attributes.back();
}

bool XmlNodeRef::AddAttribute(const char* name, const char* value) {
  if (!TakesAttributes(node_->kind) || name == nullptr) return false;
  XmlAttribute attribute;
  attribute.ownedName = CopyText(name);
  attribute.ownedValue = CopyText(value != nullptr ? value : "");
  attribute.name = attribute.ownedName.get();
  attribute.value = attribute.ownedValue.get();
  GrowByStep(node_->attributes, 4);
  node_->attributes.push_back(std::move(attribute));
  return true;
}

XmlNodeRef XmlNodeRef::FindFirst(const char* pattern) const {
  if (!Usable(node_) || pattern == nullptr) return XmlNodeRef();
  for (XmlNode* n = NextInSubtree(node_, node_); n != nullptr; n = NextInSubtree(n, node_))
    if (XmlMatch(pattern, n->name)) return XmlNodeRef(n);
  return XmlNodeRef();
}

void XmlNodeRef::FindAll(const char* pattern, XmlNodeList* list) const {
  if (!Usable(node_) || pattern == nullptr || list == nullptr) return;
  for (XmlNode* n = NextInSubtree(node_, node_); n != nullptr; n = NextInSubtree(n, node_))
    if (XmlMatch(pattern, n->name)) list->push_back(XmlNodeRef(n));
}

XmlNodeRef XmlNodeRef::Select(const char* path, const char* separators) const {
  if (path == nullptr || !Usable(node_)) return XmlNodeRef();
  std::string_view seps = separators != nullptr ? separators : "";
  std::vector<std::string_view> pieces;
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t cut = rest.find_first_of(seps);
    std::string_view piece = rest.substr(0, cut);
    if (!piece.empty()) pieces.push_back(piece);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  if (pieces.empty()) return XmlNodeRef();

  XmlNode* current = node_;
  if (!seps.empty() && path[0] == seps[0])
    while (current->kind != kXmlDocument) current = current->parent;
  std::string pattern;
  size_t i = 0;
  while (i < pieces.size()) {
    std::string_view piece = pieces[i];
    if (piece == "..") {
      current = current->kind == kXmlDocument ? current : current->parent;
      if (current->kind == kXmlDocument) return XmlNodeRef();
      ++i;
      continue;
    }
    if (piece.front() == '.') {
      ++i;
      continue;
    }
    if (XmlNode* child = FirstChildNamed(current, piece, &pattern)) {
      current = child;
      ++i;
      continue;
    }
    // No child matches: a later sibling of the same name, else the parent's
    // later sibling of its name (one piece back), else the parent itself.
    if (current->kind == kXmlDocument) return XmlNodeRef();
    if (XmlNode* sibling = NextSiblingNamed(current, current->name)) {
      current = sibling;
      continue;
    }
    XmlNode* parent = current->parent;
    if (parent->kind == kXmlDocument) return XmlNodeRef();
    if (XmlNode* uncle = NextSiblingNamed(parent, parent->name)) {
      current = uncle;
      if (i > 0) --i;
      continue;
    }
    current = parent;
  }
  return XmlNodeRef(current);
}

}  // namespace doudizhu::engine
