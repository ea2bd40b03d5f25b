/*
 * Parses HTML into a tree of nodes, lets callers search and edit it, and writes it back as HTML
 * either faithfully or in a form meant for layout. Gumbo does the parsing; its result is copied
 * into Node objects and destroyed at once, so nothing in the tree points into it. The tree owns
 * its nodes from parent to child, while an index maps node ids to plain pointers. Edits therefore
 * register nodes they attach, unregister nodes before freeing them, and finish by raising the
 * version. Page bytes are turned into UTF-8 by a separate function before they are parsed.
 */
#include "dom.h"

#include "platform/kernel/codepage.h"
#include "form.h"
#include "platform/com/text.h"

#include <gumbo.h>

#include <algorithm>
#include <functional>

namespace platform::com {

namespace {

// These elements have no content and no end tag. Serialize stops after their start tag, since an
// end tag would be read back as an error or as a further element.
bool IsVoid(std::string_view tag) {
  static const char* const kVoid[] = {"area", "base",  "basefont", "br",   "col",    "embed", "frame", "hr",
                                      "img",  "input", "keygen",   "link", "meta",   "param", "source", "track",
                                      "wbr"};
  for (const char* v : kVoid) {
    if (tag == v) return true;
  }
  return false;
}

// The parser does not decode entities inside these elements, so their text has to be written
// without escaping to survive a round trip.
bool IsRawText(std::string_view tag) { return tag == "script" || tag == "style"; }

// Gumbo has no name for tags it does not know, only the slice of source they came from. The helper
// trims that slice to the bare name, so a start tag written My-Tag with attributes yields
// "my-tag". The slice points into the parsed input, which must still exist here.
std::string TagName(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
  GumboStringPiece original = element.original_tag;
  gumbo_tag_from_original_text(&original);
  return LowerAscii(std::string_view(original.data, original.length));
}

// Copies a gumbo subtree recursively. The caller sets the parent of what it gets back, and ids
// stay 0 until Register runs, so the result cannot be found by id yet.
std::unique_ptr<Node> Convert(const GumboNode* g) {
  auto node = std::make_unique<Node>();
  switch (g->type) {
    case GUMBO_NODE_DOCUMENT:
      node->kind = Node::Kind::Document;
      for (unsigned i = 0; i < g->v.document.children.length; ++i) {
        auto child = Convert(static_cast<const GumboNode*>(g->v.document.children.data[i]));
        if (child) {
          child->parent = node.get();
          node->children.push_back(std::move(child));
        }
      }
      return node;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
      const GumboElement& e = g->v.element;
      node->kind = Node::Kind::Element;
      node->tag = TagName(e);
      for (unsigned i = 0; i < e.attributes.length; ++i) {
        const GumboAttribute* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
        // Lower-case names let Attribute compare exactly.
        node->attributes.emplace_back(LowerAscii(a->name), a->value);
      }
      for (unsigned i = 0; i < e.children.length; ++i) {
        auto child = Convert(static_cast<const GumboNode*>(e.children.data[i]));
        if (child) {
          child->parent = node.get();
          node->children.push_back(std::move(child));
        }
      }
      return node;
    }
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA:
    // Whitespace between tags is kept as text, so serialising a page does not join words that were
    // apart.
    case GUMBO_NODE_WHITESPACE:
      node->kind = Node::Kind::Text;
      node->text = g->v.text.text;
      return node;
    case GUMBO_NODE_COMMENT:
      node->kind = Node::Kind::Comment;
      node->text = g->v.text.text;
      return node;
  }
  // Reached for a node type the switch does not name; callers skip the null child.
  return nullptr;
}

// The defaults give the faithful form that InnerHtml uses; SerializeForLayout turns layout on.
struct SerializeOptions {
  bool layout = false;
  Dom::CssFilter css = nullptr;
  void* context = nullptr;
};

std::string FilteredCss(const SerializeOptions& o, std::string_view css) {
  return o.css ? o.css(o.context, css) : std::string(css);
}

void Serialize(const Node* node, std::string& out, const SerializeOptions& o) {
  switch (node->kind) {
    case Node::Kind::Document:
      for (const auto& c : node->children) Serialize(c.get(), out, o);
      return;
    case Node::Kind::Text: {
      // The parent decides about escaping: "a < b" in a script must stay as it is, but in a
      // paragraph the sign has to become an entity.
      const bool raw = node->parent && node->parent->kind == Node::Kind::Element && IsRawText(node->parent->tag);
      if (raw && o.layout && node->parent->tag == "style") {
        out += FilteredCss(o, node->text);
      } else {
        out += raw ? node->text : EscapeHtml(node->text, false);
      }
      return;
    }
    case Node::Kind::Comment:
      if (!o.layout) out += "<!--" + node->text + "-->";
      return;
    case Node::Kind::Element: {
      if (o.layout && node->tag == "script") return;
      // Controls are special in layout mode only; otherwise they keep their own src and their
      // children.
      const bool control = o.layout && ControlKindOf(*node) != ControlKind::None;
      out += "<" + node->tag;
      for (const auto& [name, value] : node->attributes) {
        // A data-nid from the page itself would come before the generated one, and HTML parsers
        // keep the first of two equal attributes, so the view would read a wrong id. The src of a
        // control is dropped for the same reason.
        if (o.layout && name == "data-nid") continue;
        if (control && name == "src") continue;
        const std::string shown = o.layout && name == "style" ? FilteredCss(o, value) : value;
        out += " " + name + "=\"" + EscapeHtml(shown, true) + "\"";
      }
      if (o.layout) out += " data-nid=\"" + std::to_string(node->id) + "\"";
      if (control) out += " src=\"" + ControlSource(node->id) + "\"";
      out += ">";
      if (IsVoid(node->tag)) return;
      // A control's children are left out because the view draws it, but its end tag is still
      // needed when it is not a void element.
      if (!control) {
        for (const auto& c : node->children) Serialize(c.get(), out, o);
      }
      out += "</" + node->tag + ">";
      return;
    }
  }
}

// Tests a node before its children, left to right, so the result is the first match in document
// order. The predicate also sees texts, comments and the document node.
Node* FindFirst(Node* node, const std::function<bool(Node*)>& match) {
  if (match(node)) return node;
  for (auto& c : node->children) {
    if (Node* found = FindFirst(c.get(), match)) return found;
  }
  return nullptr;
}

void Collect(Node* node, std::string_view tag, std::vector<Node*>& out) {
  if (node->kind == Node::Kind::Element && (tag.empty() || node->tag == tag)) out.push_back(node);
  for (auto& c : node->children) Collect(c.get(), tag, out);
}

// The element has no parent and no id yet; whoever attaches it sets the parent and makes sure it
// is registered.
std::unique_ptr<Node> MakeElement(std::string tag) {
  auto n = std::make_unique<Node>();
  n->kind = Node::Kind::Element;
  n->tag = std::move(tag);
  return n;
}

// Makes sure the document has html, head and body.
void Complete(Node* root) {
  Node* html = nullptr;
  for (auto& c : root->children) {
    if (c->IsElement("html")) html = c.get();
  }
  if (!html) {
    auto made = MakeElement("html");
    made->parent = root;
    html = made.get();
    root->children.push_back(std::move(made));
  }
  bool head = false, body = false;
  for (auto& c : html->children) {
    head = head || c->IsElement("head");
    // A frameset takes the place of the body, so such a page is not given a second one. Dom::Body
    // follows the same rule.
    body = body || c->IsElement("body") || c->IsElement("frameset");
  }
  if (!head) {
    auto made = MakeElement("head");
    made->parent = html;
    // The head goes in front of any existing children, while a missing body is appended after
    // them.
    html->children.insert(html->children.begin(), std::move(made));
  }
  if (!body) {
    auto made = MakeElement("body");
    made->parent = html;
    html->children.push_back(std::move(made));
  }
}

// Works on a Content-Type value as well as on the text of a meta tag. For text/html; charset="GBK"
// it skips the seven letters of the word, then the equals sign and quote, and stops at the closing
// quote, giving "gbk". Without the word the result is empty.
std::string CharsetOf(std::string_view text) {
  const std::string lower = LowerAscii(text);
  const size_t at = lower.find("charset");
  if (at == std::string::npos) return {};
  size_t i = at + 7;
  while (i < lower.size() && (lower[i] == ' ' || lower[i] == '=' || lower[i] == '"' || lower[i] == '\'')) ++i;
  size_t end = i;
  // The cast matters because isalnum is undefined for negative values, which bytes above 0x7F are
  // where char is signed.
  while (end < lower.size() && (std::isalnum(static_cast<unsigned char>(lower[end])) || lower[end] == '-' ||
                                lower[end] == '_'))
    ++end;
  return lower.substr(i, end - i);
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Two bytes are enough for values up to 0xFF: 0xE9 becomes 0xC3 followed by 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

// The name must be given in lower case, as parsed names are stored. Null means absent, which
// differs from an empty value. The pointer goes stale when the attribute list changes.
const std::string* Node::Attribute(std::string_view name) const {
  for (const auto& [n, v] : attributes) {
    if (n == name) return &v;
  }
  return nullptr;
}

// A node does not know its Dom, so the version is not raised here; a caller that wants views to
// notice calls Touch.
void Node::SetAttribute(std::string_view name, std::string value) {
  for (auto& [n, v] : attributes) {
    if (n == name) {
      v = std::move(value);
      return;
    }
  }
  attributes.emplace_back(std::string(name), std::move(value));
}

bool ParseInsertWhere(std::string_view text, InsertWhere* out) {
  const std::string lower = LowerAscii(text);
  if (lower == "beforebegin") {
    *out = InsertWhere::BeforeBegin;
  } else if (lower == "afterbegin") {
    *out = InsertWhere::AfterBegin;
  } else if (lower == "beforeend") {
    *out = InsertWhere::BeforeEnd;
  } else if (lower == "afterend") {
    *out = InsertWhere::AfterEnd;
  } else {
    return false;
  }
  return true;
}

Dom::Dom() { Load(""); }

void Dom::Load(std::string_view html) {
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  std::unique_ptr<Node> root = output ? Convert(output->document) : nullptr;
  // The tree holds copies by now, so the parser's output can go.
  if (output) gumbo_destroy_output(&kGumboDefaultOptions, output);
  if (!root) {
    root = std::make_unique<Node>();
    root->kind = Node::Kind::Document;
  }
  // Runs before Register so that elements added here are numbered along with the parsed ones.
  Complete(root.get());
  // The index is emptied before the old tree is freed on the next line. next_id_ is not reset, so
  // ids held from the previous page do not match nodes of the new one.
  by_id_.clear();
  root_ = std::move(root);
  Register(root_.get());
  Touch();
}

// Numbers a whole subtree, parent first. Run it once per attached subtree: a second run would give
// new ids and leave the old entries behind.
void Dom::Register(Node* node) {
  node->id = next_id_++;
  by_id_[node->id] = node;
  for (auto& c : node->children) Register(c.get());
}

// Has to run while the subtree still exists, since it walks the nodes; skipping it would leave
// ByNodeId returning freed memory.
void Dom::Unregister(Node* node) {
  by_id_.erase(node->id);
  for (auto& c : node->children) Unregister(c.get());
}

Node* Dom::Html() {
  for (auto& c : root_->children) {
    if (c->IsElement("html")) return c.get();
  }
  return nullptr;
}

Node* Dom::Head() {
  Node* html = Html();
  if (!html) return nullptr;
  for (auto& c : html->children) {
    if (c->IsElement("head")) return c.get();
  }
  return nullptr;
}

Node* Dom::Body() {
  Node* html = Html();
  if (!html) return nullptr;
  for (auto& c : html->children) {
    if (c->IsElement("body") || c->IsElement("frameset")) return c.get();
  }
  return nullptr;
}

Node* Dom::ById(std::string_view element_id) {
  // Without this an empty request would match an element whose id attribute is empty.
  if (element_id.empty()) return nullptr;
  return FindFirst(root_.get(), [&](Node* n) {
    const std::string* id = n->kind == Node::Kind::Element ? n->Attribute("id") : nullptr;
    return id && *id == element_id;
  });
}

// Null for an id that was removed or not given out, which is how page objects learn that their
// node is gone.
Node* Dom::ByNodeId(uint32_t id) {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

std::string Dom::TextContent(const Node* node) const {
  if (node->kind == Node::Kind::Text) return node->text;
  std::string out;
  for (const auto& c : node->children) {
    if (c->kind != Node::Kind::Comment) out += TextContent(c.get());
  }
  return out;
}

void Dom::SetTitle(std::string_view text) {
  Node* title = FindFirst(root_.get(), [](Node* n) { return n->IsElement("title"); });
  if (!title) {
    Node* head = Head();
    if (!head) return;
    auto made = MakeElement("title");
    made->parent = head;
    title = made.get();
    // Moving the owning pointer does not move the node, so title stays usable after the next line.
    Register(title);
    head->children.push_back(std::move(made));
  }
  for (auto& c : title->children) Unregister(c.get());
  title->children.clear();
  auto words = std::make_unique<Node>();
  words->kind = Node::Kind::Text;
  // Stored as plain text and escaped on output, so markup characters in a title do not create
  // elements.
  words->text = std::string(text);
  words->parent = title;
  Register(words.get());
  title->children.push_back(std::move(words));
  Touch();
}

std::string Dom::Title() {
  Node* title = FindFirst(root_.get(), [](Node* n) { return n->IsElement("title"); });
  return title ? CollapseSpaces(TextContent(title)) : std::string();
}

std::string CollapseSpaces(std::string_view text) {
  std::string collapsed;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // A blank is merely remembered here and written before the next visible character. Leading
      // blanks are dropped because the output is still empty, trailing ones because nothing
      // follows: "  a \n b " becomes "a b".
      blank = !collapsed.empty();
    } else {
      if (blank) collapsed += ' ';
      blank = false;
      collapsed += c;
    }
  }
  return collapsed;
}

// The context element steers the parser: a table cell is kept when parsed inside a row but loses
// its tag when parsed inside a body.
std::vector<std::unique_ptr<Node>> Dom::ParseFragment(std::string_view html, const Node* context) {
  GumboOptions options = kGumboDefaultOptions;
  GumboTag tag = GUMBO_TAG_BODY;
  if (context && context->kind == Node::Kind::Element) {
    tag = gumbo_tag_enum(context->tag.c_str());
    // An html context would make the parser build a head and body around the fragment, so body is
    // used for it and for unknown tags.
    if (tag == GUMBO_TAG_UNKNOWN || tag == GUMBO_TAG_HTML) tag = GUMBO_TAG_BODY;
  }
  options.fragment_context = tag;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  std::vector<std::unique_ptr<Node>> nodes;
  GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
  if (!output) return nodes;
  std::unique_ptr<Node> root = Convert(output->root);
  gumbo_destroy_output(&options, output);
  if (root) {
    // The moved nodes still point to the temporary root as their parent, and that root dies on
    // return. InsertHtml must set the parent before anything reads it.
    for (auto& c : root->children) nodes.push_back(std::move(c));
  }
  return nodes;
}

bool Dom::InsertHtml(Node* target, InsertWhere where, std::string_view html) {
  if (!target) return false;
  Node* parent = target;
  size_t position = target->children.size();
  if (where == InsertWhere::BeforeBegin || where == InsertWhere::AfterEnd) {
    parent = target->parent;
    if (!parent || parent->kind == Node::Kind::Document) return false;
    auto it = std::find_if(parent->children.begin(), parent->children.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == target; });
    // For a target at index 2, beforeBegin gives 2 and afterEnd gives 3.
    position = static_cast<size_t>(it - parent->children.begin()) + (where == InsertWhere::AfterEnd ? 1 : 0);
  } else if (where == InsertWhere::AfterBegin) {
    position = 0;
  }
  // The context is the element that will hold the nodes, which for the outer two places is the
  // target's parent.
  std::vector<std::unique_ptr<Node>> nodes = ParseFragment(html, parent);
  for (auto& n : nodes) {
    n->parent = parent;
    Register(n.get());
    // Advancing the position keeps source order; inserting at a fixed index would reverse the
    // nodes.
    parent->children.insert(parent->children.begin() + static_cast<ptrdiff_t>(position++), std::move(n));
  }
  Touch();
  return true;
}

void Dom::SetInnerHtml(Node* target, std::string_view html) {
  if (!target) return;
  for (auto& c : target->children) Unregister(c.get());
  target->children.clear();
  // Script and style content is stored as one text node, because parsing it as HTML would turn a
  // "<" in the code into markup.
  if (target->kind == Node::Kind::Element && IsRawText(target->tag)) {
    auto text = std::make_unique<Node>();
    text->kind = Node::Kind::Text;
    text->text = std::string(html);
    text->parent = target;
    Register(text.get());
    target->children.push_back(std::move(text));
    Touch();
    return;
  }
  // The version is raised by InsertHtml, even when the new content is empty.
  InsertHtml(target, InsertWhere::BeforeEnd, html);
}

std::string Dom::InnerHtml(const Node* node) const {
  std::string out;
  for (const auto& c : node->children) Serialize(c.get(), out, SerializeOptions{});
  return out;
}

std::string Dom::SerializeForLayout(CssFilter css, void* context) const {
  std::string out;
  SerializeOptions options;
  options.layout = true;
  options.css = css;
  options.context = context;
  Serialize(root_.get(), out, options);
  return out;
}

// The pointers are borrowed from the tree and hold until the nodes are removed or the page is
// loaded anew.
std::vector<Node*> Dom::Elements(std::string_view tag) {
  std::vector<Node*> out;
  Collect(root_.get(), tag, out);
  return out;
}

std::string EscapeHtml(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      // Inside a quoted attribute value the quote is what could end it, while in text the angle
      // brackets matter. So a<"b" has its bracket replaced as text and its quotes replaced as an
      // attribute.
      case '<': out += attribute ? "<" : "&lt;"; break;
      case '>': out += attribute ? ">" : "&gt;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      // This byte can be the second half of a UTF-8 character, such as C3 A0 for "à", so replacing
      // it with an entity would break the text.
      case '\xA0': out += c; break;
      default: out += c; break;
    }
  }
  return out;
}

// The sources are tried by rank: byte-order mark, content type, meta element, then a look at the
// bytes. The first that gives a known charset decides.
std::string DecodeDocument(const std::string& bytes, const std::string& content_type, std::string* used) {
  std::string ignored;
  std::string& used_charset = used ? *used : ignored;
  used_charset = "utf-8";
  std::string_view body(bytes);
  if (body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF") return std::string(body.substr(3));
  if (body.size() >= 2 && (body.substr(0, 2) == "\xFF\xFE" || body.substr(0, 2) == "\xFE\xFF")) {
    const bool little = body[0] == '\xFF';
    std::u16string wide;
    // The loop starts behind the mark and takes pairs, so an odd last byte is dropped. In
    // little-endian order 41 00 gives 0x0041, the letter A; in big-endian order the same letter is
    // 00 41. The reported charset stays "utf-8".
    for (size_t i = 2; i + 1 < body.size(); i += 2) {
      const unsigned char a = static_cast<unsigned char>(body[i]), b = static_cast<unsigned char>(body[i + 1]);
      wide += static_cast<char16_t>(little ? (a | (b << 8)) : ((a << 8) | b));
    }
    return Utf16ToUtf8(wide);
  }
  std::string charset = CharsetOf(content_type);
  if (charset.empty()) {
    // A meta element near the start: <meta charset=...> or http-equiv.
    const std::string head = LowerAscii(body.substr(0, std::min<size_t>(body.size(), 2048)));
    // Meta elements without a charset, such as a description, are passed over; adding 5 steps past
    // the text just matched. A tag cut off by the 2048-byte limit is searched up to that limit.
    for (size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 5)) {
      const size_t end = head.find('>', meta);
      charset = CharsetOf(head.substr(meta, end == std::string::npos ? std::string::npos : end - meta));
      if (!charset.empty()) break;
    }
  }
  if (charset == "utf-8" || charset == "utf8") return bytes;
  if (charset == "gb18030") {
    used_charset = "gb18030";
    return Gb18030ToUtf8(bytes);
  }
  if (charset == "gbk" || charset == "gb2312" || charset == "x-gbk" || charset == "cp936") {
    used_charset = "gbk";
    return GbkToUtf8(bytes);
  }
  if (charset == "iso-8859-1" || charset == "latin1" || charset == "us-ascii" || charset == "windows-1252") {
    used_charset = "iso-8859-1";
    return Latin1ToUtf8(bytes);
  }
  // Reached when no charset was declared or its name is not one of those above.
  if (IsUtf8(bytes)) return bytes;
  used_charset = "gbk";
  return GbkToUtf8(bytes);
}

}  // namespace platform::com
