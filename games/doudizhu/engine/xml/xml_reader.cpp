/*
 * An XML reader that keeps one cursor in one loaded document. A successful load puts the cursor at
 * the root, and the Select methods move it from there. Lookups by child index, by pattern or by
 * path start at the cursor, resolve to a node and pass it to shared helpers for its text or
 * attribute. The numeric getters convert what the matching string getter returns. A load has to
 * succeed first, since until then the cursor refers to no node.
 */
#include "doudizhu/engine/xml/xml_reader.h"

#include "doudizhu/engine/base/text_numbers.h"
#include "doudizhu/engine/xml/xml_document.h"
#include "common/xml_depth.h"
#include "engine/file/file_stream.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

// Getters that merely look things up still write joined_ when `joined` is set, so threads sharing
// one reader must hold a lock until they have finished with the returned text.
class DocumentReader final : public XmlReader {
 public:
  // Ends the object itself, so it must have come from new, as in CreateXmlReader. Joined texts
  // handed out earlier end with it.
  void Release() override { delete this; }

  BOOL LoadFile(const char* path) override {
    copy_.clear();
    // Reset before anything can fail, so a failed load leaves a null cursor instead of one into
    // the previous document.
    cursor_ = XmlNodeRef();
    // The document itself nests without recursion; the reader still keeps
    // outside text within the bound of every XML reader.
    std::vector<uint8_t> content;
    // The content is read here for the depth check alone; the document loads the path again
    // itself. A file that cannot be read skips the check, and the document's own load decides the
    // result.
    if (path != nullptr && ::engine::ReadWholeFile(path, &content) &&
        !common::XmlDepthError(std::string_view(reinterpret_cast<const char*>(content.data()), content.size()))
             .empty()) {
      document_.Free();
      return FALSE;
    }
    if (!document_.LoadFile(path, kXmlReaderOptions)) return FALSE;
    cursor_ = document_.GetRoot();
    return TRUE;
  }

  BOOL LoadText(const char* text, size_t length) override {
    // The old document goes before copy_ is refilled, so it does not outlive the buffer it was
    // loaded from.
    document_.Free();
    cursor_ = XmlNodeRef();
    // The null test comes first because the view must not be built from a null pointer.
    if (text == nullptr || !common::XmlDepthError(std::string_view(text, length)).empty()) return FALSE;
    try {
      copy_.assign(text, text + length);
      // The added zero is not part of `length`: for "<a/>" copy_ holds 5 bytes while 4 are passed
      // on.
      copy_.push_back(0);
    } catch (const std::bad_alloc&) {
      return FALSE;
    }
    if (document_.LoadText(copy_.data(), length, kXmlReaderOptions) == nullptr) return FALSE;
    cursor_ = document_.GetRoot();
    return TRUE;
  }

  // The cursor moves only on success, so after FALSE the caller is still where it was.
  BOOL SelectElement(const char* pattern, int index) override {
    XmlNodeRef found = FindElement(pattern, index);
    if (found.IsNull()) return FALSE;
    cursor_ = found;
    return TRUE;
  }

  // A null pattern counts the cursor's direct children, the range of the child getters' index;
  // otherwise the count is the range of SelectElement's index.
  int CountElements(const char* pattern) override {
    if (pattern == nullptr) return static_cast<int>(cursor_.GetChildCount());
    XmlNodeList all;
    cursor_.FindAll(pattern, &all);
    return static_cast<int>(all.size());
  }

  BOOL SelectParent() override {
    XmlNodeRef parent = cursor_.GetParent();
    if (parent.IsNull()) return FALSE;
    cursor_ = parent;
    return TRUE;
  }

  const char* GetChildName(int index) override { return Child(index).GetName(); }

  const char* GetChildText(int index, BOOL joined) override { return TextOf(Child(index), joined); }
  double GetChildTextDouble(int index, BOOL joined) override { return TextToDouble(GetChildText(index, joined)); }
  LONG GetChildTextLong(int index, BOOL joined) override { return TextToLong(GetChildText(index, joined), 0); }
  DWORD GetChildTextULong(int index, BOOL joined) override { return TextToULong(GetChildText(index, joined), 0); }

  const char* GetChildAttribute(const char* name, int index) override { return AttributeOf(Child(index), name); }
  double GetChildAttributeDouble(const char* name, int index) override {
    return TextToDouble(GetChildAttribute(name, index));
  }
  LONG GetChildAttributeLong(const char* name, int index) override {
    return TextToLong(GetChildAttribute(name, index), 0);
  }
  DWORD GetChildAttributeULong(const char* name, int index) override {
    return TextToULong(GetChildAttribute(name, index), 0);
  }

  const char* GetElementText(const char* pattern, int index, BOOL joined) override {
    return TextOf(ElementOrCursor(pattern, index), joined);
  }
  double GetElementTextDouble(const char* pattern, int index, BOOL joined) override {
    return TextToDouble(GetElementText(pattern, index, joined));
  }
  LONG GetElementTextLong(const char* pattern, int index, BOOL joined) override {
    return TextToLong(GetElementText(pattern, index, joined), 0);
  }
  DWORD GetElementTextULong(const char* pattern, int index, BOOL joined) override {
    return TextToULong(GetElementText(pattern, index, joined), 0);
  }

  const char* GetElementAttribute(const char* name, const char* pattern, int index) override {
    return AttributeOf(ElementOrCursor(pattern, index), name);
  }
  double GetElementAttributeDouble(const char* name, const char* pattern, int index) override {
    return TextToDouble(GetElementAttribute(name, pattern, index));
  }
  LONG GetElementAttributeLong(const char* name, const char* pattern, int index) override {
    return TextToLong(GetElementAttribute(name, pattern, index), 0);
  }
  DWORD GetElementAttributeULong(const char* name, const char* pattern, int index) override {
    return TextToULong(GetElementAttribute(name, pattern, index), 0);
  }

  BOOL SelectPath(const char* path, int index) override {
    XmlNodeRef found = FindPath(path, index);
    if (found.IsNull()) return FALSE;
    cursor_ = found;
    return TRUE;
  }

  // Counts the same list FindPath indexes, so a result of 3 means indexes 0 to 2 find a node.
  int CountPath(const char* path) override {
    XmlNodeRef found = cursor_.Select(path, "/");
    if (found.IsNull()) return 0;
    XmlNodeList all;
    cursor_.FindAll(found.GetName(), &all);
    return static_cast<int>(all.size());
  }

  const char* GetPathText(const char* path, int index, BOOL joined) override {
    return TextOf(FindPath(path, index), joined);
  }
  double GetPathTextDouble(const char* path, int index, BOOL joined) override {
    return TextToDouble(GetPathText(path, index, joined));
  }
  LONG GetPathTextLong(const char* path, int index, BOOL joined) override {
    return TextToLong(GetPathText(path, index, joined), 0);
  }
  DWORD GetPathTextULong(const char* path, int index, BOOL joined) override {
    return TextToULong(GetPathText(path, index, joined), 0);
  }

  const char* GetPathAttribute(const char* name, const char* path, int index) override {
    return AttributeOf(FindPath(path, index), name);
  }
  double GetPathAttributeDouble(const char* name, const char* path, int index) override {
    return TextToDouble(GetPathAttribute(name, path, index));
  }
  LONG GetPathAttributeLong(const char* name, const char* path, int index) override {
    return TextToLong(GetPathAttribute(name, path, index), 0);
  }
  DWORD GetPathAttributeULong(const char* name, const char* path, int index) override {
    return TextToULong(GetPathAttribute(name, path, index), 0);
  }

 private:
  // Negative values are caught before the cast, which would turn -1 into a huge index.
  XmlNodeRef Child(int index) const {
    return index < 0 ? XmlNodeRef() : cursor_.GetChild(static_cast<size_t>(index));
  }

  // A negative index takes the first match; others count from 0. With 3 matches, 2 gives the last
  // and 3 a null node.
  XmlNodeRef FindElement(const char* pattern, int index) const {
    if (index < 0) return cursor_.FindFirst(pattern);
    XmlNodeList all;
    cursor_.FindAll(pattern, &all);
    return static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)] : XmlNodeRef();
  }

  // Without a pattern the cursor's own node is meant, and the index is ignored.
  XmlNodeRef ElementOrCursor(const char* pattern, int index) const {
    if (pattern == nullptr || pattern[0] == 0) return cursor_;
    return FindElement(pattern, index);
  }

  // With an index of 0 or more, the path serves to find a name, and the index then counts the
  // cursor's matches for that name. So "a/b" with index 1 takes the second match for "b", whether
  // or not it lies under that "a".
  XmlNodeRef FindPath(const char* path, int index) const {
    XmlNodeRef found = cursor_.Select(path, "/");
    if (found.IsNull() || index < 0) return found;
    XmlNodeList all;
    cursor_.FindAll(found.GetName(), &all);
    return static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)] : XmlNodeRef();
  }

  // Text sits in child nodes: children "12" and "34" give "1234" joined, otherwise "12". A joined
  // result points into joined_ and holds until the next joined call, numeric getters included, so
  // copy it to keep it.
  const char* TextOf(XmlNodeRef node, BOOL joined) {
    if (!joined) return node.GetChild(0).GetText();
    joined_.clear();
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
      XmlNodeRef child = node.GetChild(i);
      if (child.HasText()) joined_ += child.GetText();
    }
    return joined_.c_str();
  }

  static const char* AttributeOf(XmlNodeRef node, const char* name) {
    if (node.IsNull() || name == nullptr) return "";
    return node.GetAttribute(name).value;
  }

  XmlDocument document_;
  XmlNodeRef cursor_;
  std::vector<char> copy_;
  std::string joined_;
};

}  // namespace

// Gives null when memory runs out; otherwise the caller owns the reader and ends it with Release.
XmlReader* CreateXmlReader() { return new (std::nothrow) DocumentReader; }

}  // namespace doudizhu::engine
