// The one-pass parser. Every scan is bounded by the end of the region being
// parsed (the whole text, or a DOCTYPE internal subset); nesting is followed
// through the current node and its parent links, and a subset parsed into
// children is a region on an explicit stack, so nothing recurses. Names,
// values and texts are cut in place: their ends are collected while parsing
// and written as terminators at the end, when no scan needs the bytes there.
#include "doudizhu/engine/xml/xml_document.h"

#include <cstring>
#include <string_view>

namespace doudizhu::engine {
namespace {

bool IsSpace(char c) { return static_cast<unsigned char>(c) >= 1 && static_cast<unsigned char>(c) <= 32; }

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == ':' || c == '_';
}

// What may follow a construct: a text node, or text that is skipped.
enum class After { kText, kSkipText, kEnd, kStop };

class Parser {
 public:
  Parser(XmlDocument& document, uint32_t options, XmlNode* root, char* begin, char* end)
      : document_(document), options_(options), current_(root), p_(begin), end_(end) {}

  char* Run();

 private:
  struct Region {
    char* resume;
    char* end;
    XmlNode* current;
  };

  bool Has(uint32_t option) const { return (options_ & option) != 0; }
  bool StartsWith(const char* at, std::string_view word) const {
    return static_cast<size_t>(end_ - at) >= word.size() && std::memcmp(at, word.data(), word.size()) == 0;
  }
  char* Find(char* from, char c) const {
    void* found = from < end_ ? std::memchr(from, c, static_cast<size_t>(end_ - from)) : nullptr;
    return found != nullptr ? static_cast<char*>(found) : end_;
  }
  char* Find(char* from, std::string_view word) const {
    for (char* at = Find(from, word.front()); at < end_; at = Find(at + 1, word.front()))
      if (StartsWith(at, word)) return at;
    return end_;
  }
  char* SkipSpace(char* at) const {
    while (at < end_ && IsSpace(*at)) ++at;
    return at;
  }
  char* SkipName(char* at) const {
    while (at < end_ && IsNameChar(*at)) ++at;
    return at;
  }
  // Trims [begin, end) when `trim` is set (collapsing inner runs with
  // option 0x1000), records the terminator and returns the start.
  const char* Cut(char* begin, char* end, bool trim);
  After SkipTo(char* from);

  After Markup();
  After Element();
  After Attributes(XmlNode* node, char* at, char closer);
  After ProcessingInstruction();
  After Section(std::string_view opener, XmlNodeKind kind, bool keep, uint32_t trim, std::string_view closer);
  After Include();
  After Doctype(char* keyword_end);
  After Declaration(char* keyword, char* keyword_end);
  void MakeText(char* begin, char* end);

  XmlDocument& document_;
  uint32_t options_;
  XmlNode* current_;
  char* p_;
  char* end_;
  std::vector<Region> regions_;
  std::vector<char*> terminators_;
  bool stop_after_region_ = false;
};

const char* Parser::Cut(char* begin, char* end, bool trim) {
  if (trim) {
    while (begin < end && IsSpace(*begin)) ++begin;
    while (end > begin && IsSpace(end[-1])) --end;
    if (Has(kXmlCollapseSpace)) {
      char* out = begin;
      for (char* in = begin; in < end; ++in) {
        if (IsSpace(*in)) {
          if (out > begin && out[-1] == ' ') continue;
          *out++ = ' ';
        } else {
          *out++ = *in;
        }
      }
      end = out;
    }
  }
  terminators_.push_back(end);
  return begin;
}

After Parser::SkipTo(char* from) {
  char* close = Find(from, '>');
  if (close == end_) {
    p_ = end_;
    return After::kEnd;
  }
  p_ = close + 1;
  return After::kSkipText;
}

void Parser::MakeText(char* begin, char* end) {
  bool blank = true;
  for (char* at = begin; at < end && blank; ++at) blank = IsSpace(*at);
  if (blank) return;
  XmlNode* node = document_.NewNode(current_, kXmlText);
  node->text = Cut(begin, end, Has(kXmlTrimText));
}

char* Parser::Run() {
  After after = After::kSkipText;  // text before the first tag is skipped
  for (;;) {
    char* open = Find(p_, '<');
    if (after == After::kText) MakeText(p_, open);
    if (after == After::kStop) break;
    if (open == end_) {
      p_ = end_;
      if (regions_.empty()) break;
      // End of a parsed internal subset: back to the text after its DOCTYPE.
      Region region = regions_.back();
      regions_.pop_back();
      p_ = region.resume;
      end_ = region.end;
      current_ = region.current;
      if (stop_after_region_ && regions_.empty()) break;
      after = After::kText;
      continue;
    }
    p_ = open;
    after = Markup();
  }
  for (char* end : terminators_) *end = 0;
  return p_;
}

After Parser::Markup() {
  char* next = p_ + 1;
  if (next >= end_) return SkipTo(next);
  if (IsNameChar(*next)) return Element();
  if (*next == '/') {
    current_ = current_->parent;  // end tags are not compared with the open element
    return SkipTo(next);
  }
  if (*next == '?') return ProcessingInstruction();
  if (*next != '!') return SkipTo(next);
  if (StartsWith(p_, "<!--"))
    return Section("<!--", kXmlComment, Has(kXmlKeepComments), kXmlTrimComments, "-->");
  if (StartsWith(p_, "<![CDATA["))
    return Section("<![CDATA[", kXmlCData, Has(kXmlKeepCData), kXmlTrimCData, "]]>");
  if (StartsWith(p_, "<![")) return Include();
  char* keyword = p_ + 2;
  char* keyword_end = SkipName(keyword);
  if (keyword_end == keyword) return SkipTo(keyword);
  if (std::string_view(keyword, static_cast<size_t>(keyword_end - keyword)) == "DOCTYPE") return Doctype(keyword_end);
  return Declaration(keyword, keyword_end);
}

After Parser::Element() {
  XmlNode* node = document_.NewNode(current_, kXmlElement);
  char* name = p_ + 1;
  char* name_end = SkipName(name);
  node->name = Cut(name, name_end, false);
  After after = Attributes(node, name_end, '/');
  if (after == After::kText) {
    current_ = node;  // a start tag that stays open
    return After::kText;
  }
  if (after == After::kSkipText && !node->attributes.empty()) return After::kText;
  return after;
}

// Attributes up to the end of a tag. kText: the tag stays open (">");
// kSkipText: it closed itself ("/>", or "?>" for a processing instruction).
After Parser::Attributes(XmlNode* node, char* at, char closer) {
  for (;;) {
    at = SkipSpace(at);
    if (at >= end_) break;
    if (*at == closer && at + 1 < end_ && at[1] == '>') {
      p_ = at + 2;
      return After::kSkipText;
    }
    if (*at == '>') {
      p_ = at + 1;
      return closer == '/' ? After::kText : After::kSkipText;
    }
    char* name = at;
    char* name_end = SkipName(name);
    char* equals = SkipSpace(name_end);
    char* quote = equals < end_ && *equals == '=' ? SkipSpace(equals + 1) : end_;
    if (name_end == name || quote >= end_ || (*quote != '"' && *quote != '\'')) {
      // Malformed: the rest of the tag is dropped.
      char* close = Find(at, '>');
      if (close == end_) break;
      p_ = close + 1;
      bool closed = close > at && close[-1] == closer;
      return closed || closer != '/' ? After::kSkipText : After::kText;
    }
    char* value = quote + 1;
    char* value_end = Find(value, *quote);
    if (value_end == end_) break;  // unterminated value
    XmlAttribute attribute;
    attribute.name = Cut(name, name_end, false);
    attribute.value = Cut(value, value_end, Has(kXmlTrimAttributes));
    GrowByStep(node->attributes, document_.GetGrowthStep());
    node->attributes.push_back(std::move(attribute));
    at = value_end + 1;
  }
  p_ = end_;
  return After::kEnd;
}

After Parser::ProcessingInstruction() {
  char* name = p_ + 2;
  char* name_end = SkipName(name);
  if (name_end == name || !Has(kXmlKeepProcessing)) return SkipTo(name);
  XmlNode* node = document_.NewNode(current_, kXmlProcessing);
  node->name = Cut(name, name_end, false);
  After after = Attributes(node, name_end, '?');
  if (after == After::kSkipText && !node->attributes.empty()) return After::kText;
  return after;
}

// Comments and CDATA: the text between opener and closer.
After Parser::Section(std::string_view opener, XmlNodeKind kind, bool keep, uint32_t trim, std::string_view closer) {
  char* body = p_ + opener.size();
  char* close = Find(body, closer);
  if (close == end_) {
    p_ = end_;
    return After::kEnd;
  }
  if (keep) {
    XmlNode* node = document_.NewNode(current_, kind);
    node->text = Cut(body, close, Has(trim));
  }
  p_ = close + closer.size();
  return After::kText;
}

After Parser::Include() {
  char* word = SkipSpace(p_ + 3);
  if (!StartsWith(word, "INCLUDE")) return SkipTo(p_ + 2);
  char* bracket = SkipSpace(word + 7);
  if (bracket == word + 7 && bracket < end_ && IsNameChar(*bracket)) return SkipTo(p_ + 2);
  if (bracket >= end_ || *bracket != '[') return SkipTo(p_ + 2);
  char* body = bracket + 1;
  char* close = Find(body, "]]>");
  if (close == end_) {
    p_ = end_;
    return After::kEnd;
  }
  if (Has(kXmlKeepDtd)) {
    XmlNode* node = document_.NewNode(current_, kXmlInclude);
    node->text = Cut(body, close, Has(kXmlTrimCData));
  }
  p_ = close + 3;
  return After::kText;
}

After Parser::Doctype(char* keyword_end) {
  char* name = SkipSpace(keyword_end);
  char* name_end = SkipName(name);
  if (name == keyword_end || name_end == name) return SkipTo(keyword_end);
  bool keep = Has(kXmlKeepDtd);
  XmlNode* node = keep ? document_.NewNode(current_, kXmlDoctype) : nullptr;
  auto add_identifier = [&](char* begin, char* end) {
    if (node == nullptr) return;
    XmlAttribute attribute;
    attribute.name = attribute.value = Cut(begin, end, false);
    GrowByStep(node->attributes, document_.GetGrowthStep());
    node->attributes.push_back(std::move(attribute));
  };
  add_identifier(name, name_end);
  char* subset = nullptr;
  char* subset_end = nullptr;
  char* at = name_end;
  for (;;) {
    at = SkipSpace(at);
    if (at >= end_) {
      p_ = end_;
      return After::kEnd;
    }
    if (*at == '>') break;
    if (*at == '"' || *at == '\'') {
      char* close = Find(at + 1, *at);
      if (close == end_) {
        p_ = end_;
        return After::kEnd;
      }
      add_identifier(at + 1, close);
      at = close + 1;
    } else if (*at == '[' && subset == nullptr) {
      int depth = 1;
      char* scan = at + 1;
      for (; scan < end_; ++scan) {
        if (*scan == '[') ++depth;
        if (*scan == ']' && --depth == 0) break;
      }
      if (scan >= end_) {
        p_ = end_;
        return After::kEnd;
      }
      subset = at + 1;
      subset_end = scan;
      at = scan + 1;
    } else {
      char* word_end = SkipName(at);
      at = word_end > at ? word_end : at + 1;  // PUBLIC, SYSTEM and stray characters
    }
  }
  p_ = at + 1;
  if (node != nullptr && subset != nullptr) {
    if (Has(kXmlParseDoctype)) {
      regions_.push_back({p_, end_, current_});
      current_ = node;
      p_ = subset;
      end_ = subset_end;
      if (regions_.size() == 1) stop_after_region_ = Has(kXmlStopAfterDoctype);
      return After::kSkipText;
    }
    node->text = Cut(subset, subset_end, Has(kXmlTrimDoctype));
  }
  return Has(kXmlStopAfterDoctype) && regions_.empty() ? After::kStop : After::kText;
}

After Parser::Declaration(char* keyword, char* keyword_end) {
  std::string_view word(keyword, static_cast<size_t>(keyword_end - keyword));
  XmlNodeKind kind = word == "ATTLIST"    ? kXmlAttlist
                     : word == "ELEMENT"  ? kXmlElementDecl
                     : word == "NOTATION" ? kXmlNotation
                                          : kXmlDeclaration;
  char* name = SkipSpace(keyword_end);
  char* name_end = name;
  if (name_end < end_ && *name_end == '%') name_end = SkipSpace(name_end + 1);  // a parameter entity keeps its '%'
  name_end = SkipName(name_end);
  if (name == keyword_end || name_end == name || (*name == '%' && !IsNameChar(name_end[-1]))) return SkipTo(keyword);
  char* body = SkipSpace(name_end);
  char* close = body;
  char quote = 0;
  for (; close < end_; ++close) {
    if (quote != 0) {
      if (*close == quote) quote = 0;
    } else if (*close == '>') {
      break;
    } else if (kind == kXmlDeclaration && (*close == '"' || *close == '\'')) {
      quote = *close;
    }
  }
  if (close >= end_) {
    p_ = end_;
    return After::kEnd;
  }
  if (Has(kXmlKeepDtd)) {
    XmlNode* node = document_.NewNode(current_, kind);
    if (body == name_end && body < close) {
      // The body starts right after the name: the name cannot end in place.
      size_t length = static_cast<size_t>(name_end - name);
      node->ownedName = std::make_unique<char[]>(length + 1);
      std::memcpy(node->ownedName.get(), name, length);
      node->ownedName[length] = 0;
      node->name = node->ownedName.get();
    } else {
      node->name = Cut(name, name_end, false);
    }
    node->text = Cut(body, close, Has(kXmlTrimDeclarations));
  }
  p_ = close + 1;
  return After::kText;
}

}  // namespace

char* XmlDocument::Parse(char* begin, char* end, uint32_t options) {
  if ((options & kXmlKeepCurrentOptions) == 0) options_ = options;
  root_ = NewNode(nullptr, kXmlDocument);
  Parser parser(*this, options_, root_, begin, end);
  stop_ = parser.Run();
  return stop_;
}

}  // namespace doudizhu::engine
