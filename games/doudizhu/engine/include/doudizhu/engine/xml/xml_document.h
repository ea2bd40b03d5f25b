// The older engine's own XML reader: one pass over a text, in place (the
// parser writes terminators into the text and every node points into it),
// into a tree of nodes of twelve kinds. Its quirks are the format the
// engine's files are written for: text nodes only after certain tags, mixed
// content after a child dropped, end tags not compared, no entity expansion,
// unclosed elements kept, malformed markup skipped without an error.
//
// No walk of the tree recurses: parsing, searching and freeing are loops,
// so a deeply nested text cannot exhaust the stack.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace doudizhu::engine {

enum XmlNodeKind : uint8_t {
  kXmlNull = 0,         // the answer of a failed query
  kXmlDocument = 1,     // its parent is itself
  kXmlElement = 2,
  kXmlText = 3,
  kXmlCData = 4,
  kXmlComment = 5,
  kXmlProcessing = 6,   // processing instruction
  kXmlInclude = 7,      // INCLUDE section
  kXmlDoctype = 8,
  kXmlDeclaration = 9,  // ENTITY and any other DTD keyword
  kXmlAttlist = 10,
  kXmlElementDecl = 11,
  kXmlNotation = 12,
};

// Parse options (bit set).
enum XmlOptions : uint32_t {
  kXmlKeepProcessing = 0x0002,
  kXmlKeepDtd = 0x0004,  // DOCTYPE, DTD declarations, INCLUDE sections
  kXmlKeepComments = 0x0008,
  kXmlKeepCData = 0x0010,
  kXmlTrimText = 0x0040,
  kXmlTrimAttributes = 0x0080,
  kXmlTrimCData = 0x0100,  // and INCLUDE contents
  kXmlTrimDeclarations = 0x0200,
  kXmlTrimDoctype = 0x0400,  // the internal subset kept as text
  kXmlTrimComments = 0x0800,
  kXmlCollapseSpace = 0x1000,  // trimming also turns inner runs of white space into one blank
  kXmlParseDoctype = 0x2000,   // the internal subset becomes children of the DOCTYPE node
  kXmlStopAfterDoctype = 0x4000,
  kXmlDefaultOptions = 0xFFFF,
  kXmlKeepCurrentOptions = 0x80000000u,
};

// '*' any run, '?' any one character, '[...]' a set with ranges ("a-c") and
// a leading '!' for negation (a ']' right after '[' or '!' is a member);
// everything else matches itself, case-sensitively; the whole name must be
// consumed. A null pattern or name never matches.
bool XmlMatch(const char* pattern, const char* name);

struct XmlAttribute {
  const char* name = nullptr;
  const char* value = nullptr;
  // Separately allocated copies (attributes added after parsing); null while
  // name and value point into the parsed text.
  std::unique_ptr<char[]> ownedName;
  std::unique_ptr<char[]> ownedValue;
};

// Nodes belong to their document; children and attributes are arrays that
// start with room for one entry and grow by the document's growth step.
struct XmlNode {
  XmlNode* parent = nullptr;
  const char* name = nullptr;
  XmlNodeKind kind = kXmlNull;
  std::vector<XmlNode*> children;        // kinds 1, 2 and 8
  std::vector<XmlAttribute> attributes;  // every kind but 1, 3, 4, 5 and 7
  const char* text = nullptr;            // kinds 3, 4, 5, 7, the subset of 8, the body of 9 to 12
  size_t index = 0;                      // place among the parent's children
  std::unique_ptr<char[]> ownedName;     // a name that could not be cut in place
};

class XmlNodeRef;
using XmlNodeList = std::vector<XmlNodeRef>;

// A handle of a node. A default handle refers to an internal node of kind 0,
// so every query on a failed result is safe and answers "", 0 or the null
// handle.
class XmlNodeRef {
 public:
  XmlNodeRef();
  explicit XmlNodeRef(XmlNode* node);

  XmlNode* node() const { return node_; }
  bool operator==(const XmlNodeRef& other) const { return node_ == other.node_; }

  bool IsNull() const;
  bool IsDocument() const;
  bool HasText() const;
  bool HasName() const;
  XmlNodeKind GetKind() const;
  const char* GetName() const;  // "" without a name
  const char* GetText() const;  // "" without text
  size_t GetChildCount() const;

  XmlNodeRef GetChild(size_t index) const;  // null handle when out of range
  XmlNodeRef GetParent() const;             // null handle for the document
  bool GoToDocument();
  bool GoToParent();  // false at the document
  // Moves to the parent's child `index`; false (unchanged) when there is none.
  bool GoToSibling(size_t index);
  // Moves to the next later sibling whose name matches; false (unchanged) when none.
  bool GoToNextSiblingNamed(const char* pattern);

  size_t GetAttributeCount() const;
  const XmlAttribute* GetAttributeAt(size_t index) const;
  // First attribute whose name matches, null / -1 when none.
  const XmlAttribute* FindAttribute(const char* pattern) const;
  int FindAttributeIndex(const char* pattern) const;
  // The attribute; a missing one is added with an empty value first, so it
  // reads as "". The reference stays valid until the node's attributes grow.
  const XmlAttribute& GetAttribute(const char* name);
  // Appends an attribute holding copies of name and value.
  bool AddAttribute(const char* name, const char* value);

  // The first descendant in document order whose name matches.
  XmlNodeRef FindFirst(const char* pattern) const;
  // Appends every matching descendant, in document order.
  void FindAll(const char* pattern, XmlNodeList* list) const;
  // Selection by a path cut at any of `separators`: ".." is the parent,
  // other pieces starting with '.' are skipped, the rest are patterns; a
  // leading first separator starts at the document. When a piece finds no
  // child, later siblings of the current node's name are tried, then the
  // parent's (resuming one piece back). Reaching the document fails.
  XmlNodeRef Select(const char* path, const char* separators) const;

 private:
  XmlNode* node_;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Reads the whole file and parses it; 0 when it cannot be opened or is
  // empty. Options kXmlKeepCurrentOptions keep the current ones.
  BOOL LoadFile(const char* path, uint32_t options);
  // Parses the caller's writable, NUL-terminated text in place (the caller
  // keeps it alive); returns the position where parsing stopped.
  char* LoadText(char* text, uint32_t options);
  // The same over [text, text + length); text[length] must be writable.
  char* LoadText(char* text, size_t length, uint32_t options);
  XmlNodeRef GetRoot() const;
  void Free();

  uint32_t GetOptions() const { return options_; }
  const char* GetStopPosition() const { return stop_; }
  size_t GetGrowthStep() const { return growthStep_; }

  // Used by the parser: a node of the document, appended to the parent's children.
  XmlNode* NewNode(XmlNode* parent, XmlNodeKind kind);

 private:
  char* Parse(char* begin, char* end, uint32_t options);

  std::deque<XmlNode> nodes_;
  XmlNode* root_ = nullptr;
  std::vector<char> fileText_;
  char* stop_ = nullptr;
  uint32_t options_ = kXmlDefaultOptions;
  size_t growthStep_ = 4;
};

// Grows a full array: the first growth makes room for one entry, later ones
// add at least the growth step (and never less than the array holds, so wide
// lists stay linear to build).
template <class T>
void GrowByStep(std::vector<T>& list, size_t step) {
  if (list.size() < list.capacity()) return;
  size_t capacity = list.capacity();
  list.reserve(capacity == 0 ? 1 : capacity + (capacity > step ? capacity : step));
}

}  // namespace doudizhu::engine
