// The document tree the engine keeps for a page: elements, texts and
// comments parsed from HTML (UTF-8), changed by the host and by page
// scripts, and serialised again for layout.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::com {

struct Node {
  enum class Kind { Document, Element, Text, Comment };
  Kind kind = Kind::Element;
  std::string tag;  // lower case
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // of texts and comments
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  uint32_t id = 0;  // unique within its document
  // What the user or a script made of a form control; unset parts follow
  // the markup (value attribute, checked, selected options).
  struct FormState {
    std::optional<std::string> value;
    std::optional<bool> checked;
    std::optional<int> selected;
  } form;

  bool IsElement(std::string_view name) const { return kind == Kind::Element && tag == name; }
  const std::string* Attribute(std::string_view name) const;
  void SetAttribute(std::string_view name, std::string value);
};

enum class InsertWhere { BeforeBegin, AfterBegin, BeforeEnd, AfterEnd };
// "beforeBegin", "afterBegin", "beforeEnd", "afterEnd" in any case.
bool ParseInsertWhere(std::string_view text, InsertWhere* out);

class Dom {
 public:
  Dom();  // an empty document: html, head and body
  Dom(const Dom&) = delete;
  Dom& operator=(const Dom&) = delete;

  // Replaces the whole tree by the parsed page.
  void Load(std::string_view html);

  Node* Root() { return root_.get(); }
  Node* Html();
  Node* Head();
  Node* Body();
  Node* ById(std::string_view element_id);  // first in document order
  Node* ByNodeId(uint32_t id);

  std::string Title();
  std::string TextContent(const Node* node) const;

  // Parses `html` as a fragment and puts it at `where` of `target`. False
  // when the place does not exist (before or after the root).
  bool InsertHtml(Node* target, InsertWhere where, std::string_view html);
  void SetInnerHtml(Node* target, std::string_view html);
  std::string InnerHtml(const Node* node) const;

  // The whole page for layout: every element carries data-nid="<id>";
  // scripts are left out. Style sheets and style attributes pass through
  // `css` when given; form controls come without content, named by a
  // src="control:<id>" that the view draws.
  using CssFilter = std::string (*)(void* context, std::string_view css);
  std::string SerializeForLayout(CssFilter css = nullptr, void* context = nullptr) const;

  // Sets the title element's text (one is made in the head when missing).
  void SetTitle(std::string_view text);

  // Elements in document order, optionally only those of one tag.
  std::vector<Node*> Elements(std::string_view tag = {});

  // Bumped on every change, so views know when to lay out again.
  uint64_t version() const { return version_; }
  void Touch() { ++version_; }

 private:
  void Register(Node* node);
  void Unregister(Node* node);
  std::vector<std::unique_ptr<Node>> ParseFragment(std::string_view html, const Node* context);

  std::unique_ptr<Node> root_;
  std::unordered_map<uint32_t, Node*> by_id_;
  uint32_t next_id_ = 1;
  uint64_t version_ = 1;
};

// The text of a page in UTF-8, from the charset of its content type, its
// byte-order mark or meta element, else UTF-8 when it is valid UTF-8 and
// GBK otherwise. `charset` receives the one used: "utf-8", "gbk",
// "gb18030" or "iso-8859-1".
std::string DecodeDocument(const std::string& bytes, const std::string& content_type,
                           std::string* charset = nullptr);

// Runs of spaces, tabs and line ends as one space, none at either end.
std::string CollapseSpaces(std::string_view text);

// HTML escaping of text and of attribute values.
std::string EscapeHtml(std::string_view text, bool attribute);

}  // namespace platform::com
