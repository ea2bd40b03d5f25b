#include "doudizhu/engine/xml/xml_document.h"

#include "engine/file/file_stream.h"

#include <cstring>
#include <new>

namespace doudizhu::engine {

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

void XmlDocument::Free() {
  nodes_.clear();
  root_ = nullptr;
  fileText_.clear();
  fileText_.shrink_to_fit();
  stop_ = nullptr;
}

XmlNode* XmlDocument::NewNode(XmlNode* parent, XmlNodeKind kind) {
  XmlNode& node = nodes_.emplace_back();
  node.kind = kind;
  node.parent = parent != nullptr ? parent : &node;
  if (parent != nullptr) {
    GrowByStep(parent->children, growthStep_);
    node.index = parent->children.size();
    parent->children.push_back(&node);
  }
  return &node;
}

XmlNodeRef XmlDocument::GetRoot() const { return XmlNodeRef(root_); }

BOOL XmlDocument::LoadFile(const char* path, uint32_t options) {
  Free();
  std::vector<uint8_t> content;
  if (path == nullptr || !::engine::ReadWholeFile(path, &content) || content.empty()) return FALSE;
  try {
    fileText_.assign(content.begin(), content.end());
    fileText_.push_back(0);
    Parse(fileText_.data(), fileText_.data() + content.size(), options);
  } catch (const std::bad_alloc&) {
    Free();
    return FALSE;
  }
  return TRUE;
}

char* XmlDocument::LoadText(char* text, uint32_t options) {
  return LoadText(text, text != nullptr ? std::strlen(text) : 0, options);
}

char* XmlDocument::LoadText(char* text, size_t length, uint32_t options) {
  Free();
  if (text == nullptr) return nullptr;
  try {
    return Parse(text, text + length, options);
  } catch (const std::bad_alloc&) {
    Free();
    return nullptr;
  }
}

}  // namespace doudizhu::engine
