/*
 * Turns pattern text into a tree of nodes by recursive descent, in one pass over a small window of
 * tokens, and then ties up references by name or number. Control falls from alternation to
 * sequence to repeat to term, and groups lead back to alternation. Nodes go into the Regex as they
 * are made, so the tree links them by plain pointers. Option flags travel as parameters, while the
 * lexer keeps its own quoting and class state. References to groups wait in lists until Resolve,
 * because a group may stand later in the pattern than its use.
 */
#include "RegexCompiler.h"

#include <cctype>

namespace update {
namespace {

bool IsSpaceByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char MapCase(char c, int mapping) {
  if (mapping == 1 && c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
  if (mapping == 2 && c >= 'a' && c <= 'z') return char(c - 'a' + 'A');
  return c;
}

// Tells a group number from a group name. "12" is a number; "1a" is a name, and so is "1234",
// because ReadDecimal stops after three digits and leaves the 4 unread.
bool ReadsCompletely(const std::string& text, int* value) {
  size_t end = 0;
  return ReadDecimal(text, 0, value, &end) && end == text.size();
}

}  // namespace

// Reads at most three digits, so the value never exceeds 999, and skips white space on both sides.
// On failure neither output is written, and callers rely on the values they set beforehand.
bool ReadDecimal(const std::string& text, size_t at, int* value, size_t* end) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at >= text.size() || !IsDigitByte(text[at])) return false;
  int number = 0;
  for (int digits = 0; digits < 3 && at < text.size() && IsDigitByte(text[at]); ++digits, ++at) {
    number = number * 10 + (text[at] - '0');
  }
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  *value = number;
  *end = at;
  return true;
}

RegexCompiler::RegexCompiler(Regex& regex, const char* pattern, int length, int flags)
    : regex_(regex), pattern_(pattern), length_(length < 0 ? 0 : length), flags_(flags) {}

// The Regex owns the node from here on. The returned pointer stays valid when owned_ grows, since
// only the unique_ptr moves, and until Regex::Clear destroys the nodes.
template <typename T, typename... Args>
T* RegexCompiler::Make(Args&&... args) {
  auto node = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = node.get();
  regex_.owned_.push_back(std::move(node));
  return raw;
}

// Slot 0 is the empty node, 1 to 8 are the forward classes and 9 to 16 the same classes right to
// left: the digit class is slot 7 forward and 15 backward. A slot is built on first use and then
// shared by the whole tree, so a returned node must not be changed for one place in the pattern.
const RegexNode* RegexCompiler::StockNode(int slot) {
  if (slot < 0 || slot > 16) slot = 0;
  if (stock_[slot]) return stock_[slot];
  const RegexNode* node = nullptr;
  if (slot == 0) {
    node = Make<EmptyNode>();
  } else {
    const bool rtl = slot >= 9;
    const int kind = rtl ? slot - 8 : slot;  // 1 any, 2 dot, 3 \w .. 8 \D
    const bool positive = kind == 3 || kind == 5 || kind == 7;
    // The "any" class is a negated class with no members, so it excludes nothing. The dot is the
    // same with line feed as its one excluded member.
    CharClassNode* cls = Make<CharClassNode>(rtl, kind == 1 || kind == 2 ? false : positive);
    switch (kind) {
      case 2:
        cls->AddSingle('\n');
        break;
      case 3:
      case 4:
        cls->AddRange('A', 'Z');
        cls->AddRange('a', 'z');
        cls->AddRange('0', '9');
        cls->AddSingle('_');
        break;
      case 5:
      case 6:
        for (char c : {' ', '\t', '\r', '\n'}) cls->AddSingle(c);
        if (rtl) {
          cls->AddSingle('\f');
          cls->AddSingle('\v');
        }
        break;
      case 7:
      case 8:
        cls->AddRange('0', '9');
        break;
      default:
        break;
    }
    node = cls;
  }
  stock_[slot] = node;
  return node;
}

// The escape at the read position; false when it makes no token.
bool RegexCompiler::Escape(Token* token) {
  const int at = read_;
  token->position = at;
  if (at + 1 >= length_) {
    *token = {'\\', false, at, 1};
    read_ = at + 1;
    return true;
  }
  const char b2 = pattern_[at + 1];
  auto set = [&](char value, bool special, int length) {
    *token = {value, special, at, length};
    read_ = at + length;
    return true;
  };
  // Only the backslash is consumed. The digits follow as ordinary tokens, which ParseBackref then
  // gathers: \12 arrives as a special backslash, then 1, then 2.
  if (IsDigitByte(b2)) return set('\\', true, 1);
  switch (b2) {
    case 0:
      return set(0, false, 2);
    case 'A': case 'B': case 'D': case 'S': case 'W': case 'Z':
    case 'd': case 'g': case 'k': case 's': case 'w': case 'z':
      return set(b2, true, 2);
    case 'G':
      // Inside a class this escape is consumed but yields no token, so the class simply does not
      // contain it.
      if (class_depth_ > 0) {
        read_ = at + 2;
        return false;
      }
      return set('G', true, 2);
    case 'b':
      return class_depth_ > 0 ? set(8, false, 2) : set('b', true, 2);
    case 'a': return set(7, false, 2);
    case 'e': return set(27, false, 2);
    case 'f': return set(12, false, 2);
    case 'n': return set(10, false, 2);
    case 'r': return set(13, false, 2);
    case 't': return set(9, false, 2);
    case 'v': return set(11, false, 2);
    case 'x':
    case 'u': {
      int value = 0;
      int digits = 0;
      // The braced form reads up to eight hex digits, skips on to the closing brace and keeps the
      // low byte, so \x{141} gives 0x41, the letter A. Without a hex digit after the brace the
      // token is a plain x, and the brace is read again as the next token.
      if (b2 == 'x' && at + 2 < length_ && pattern_[at + 2] == '{') {
        int i = at + 3;
        for (; i < length_ && digits < 8 && HexValue(pattern_[i]) >= 0; ++i, ++digits) value = value * 16 + HexValue(pattern_[i]);
        if (digits == 0) return set('x', false, 2);
        while (i < length_ && pattern_[i] != '}') ++i;
        const int end = i < length_ ? i + 1 : length_;
        return set(char(value & 0xFF), false, end - at);
      }
      const int limit = b2 == 'x' ? 2 : 4;
      for (int i = at + 2; i < length_ && digits < limit && HexValue(pattern_[i]) >= 0; ++i, ++digits) {
        value = value * 16 + HexValue(pattern_[i]);
      }
      if (digits == 0) return set(b2, false, 2);
      return set(char(value & 0xFF), false, 2 + digits);
    }
    case 'Q':
      // From here NextToken takes every character literally until \E. The switch itself is no
      // token, so false makes Advance read on. With \L or \U the quoted letters are also mapped to
      // lower or upper case.
      quoting_ = true;
      read_ = at + 2;
      return false;
    case 'L':
    case 'U':
      quoting_ = true;
      if (mapping_ == 0) mapping_ = b2 == 'L' ? 1 : 2;
      read_ = at + 2;
      return false;
    case 'E':
      quoting_ = false;
      mapping_ = 0;
      read_ = at + 2;
      return false;
    default:
      return set(b2, false, 2);
  }
}

// Reads one token into look_. False means that characters were consumed without giving a token, as
// for comments or skipped white space, and the caller must try again. The special flag is what
// parts an operator from the same character taken literally. At the end of the pattern it keeps
// giving the end token, so advancing too far does no harm.
bool RegexCompiler::NextToken() {
  if (read_ >= length_) {
    look_ = {0, true, length_, 0};
    return true;
  }
  const int at = read_;
  const char c = pattern_[at];
  if (quoting_) {
    if (c == '\\' && at + 1 < length_ && pattern_[at + 1] == 'E') {
      quoting_ = false;
      mapping_ = 0;
      read_ = at + 2;
      return false;
    }
    look_ = {MapCase(c, mapping_), false, at, 1};
    read_ = at + 1;
    return true;
  }
  auto ordinary = [&] {
    look_ = {c, false, at, 1};
    read_ = at + 1;
    return true;
  };
  auto special = [&] {
    look_ = {c, true, at, 1};
    read_ = at + 1;
    return true;
  };
  // Taken from the flags of compilation, not from inline options, as ParseOptions has no letter
  // for it. It drops white space inside a class too; an escaped space survives, because Escape
  // makes it an ordinary token.
  const bool free_spacing = (flags_ & FreeSpacing) != 0;
  if (static_cast<unsigned char>(c) >= 126) return ordinary();
  if (IsSpaceByte(c)) {
    if (!free_spacing) return ordinary();
    read_ = at + 1;
    return false;
  }
  switch (c) {
    case '#':
      if (!free_spacing) return ordinary();
      read_ = at + 1;
      while (read_ < length_ && pattern_[read_] != '\n' && pattern_[read_] != '\r') ++read_;
      return false;
    case '$': case ')': case '*': case '+': case '.': case '?': case '{': case '}': case '|':
      return class_depth_ == 0 ? special() : ordinary();
    case '(':
      if (at + 2 < length_ && pattern_[at + 1] == '?' && pattern_[at + 2] == '#') {
        // A comment, up to and including the next ')'; an unclosed one ends
        // the pattern.
        int i = at + 3;
        while (i < length_ && pattern_[i] != ')') ++i;
        read_ = i < length_ ? i + 1 : length_;
        return false;
      }
      return class_depth_ == 0 ? special() : ordinary();
    case '-':
      return class_depth_ > 0 ? special() : ordinary();
    case ':':
      // While look_ is being read, next_ is the token just before it, so this asks whether the
      // colon directly follows an opening bracket.
      return Is(next_, '[') ? special() : ordinary();
    case '[':
      // Within a class a bracket is literal unless a colon follows. For [[:alpha:]] the depth goes
      // 1, 2, 1, 0, so the inner closing bracket does not end the outer class.
      if (class_depth_ == 0 || (at + 1 < length_ && pattern_[at + 1] == ':')) {
        ++class_depth_;
        return special();
      }
      return ordinary();
    case ']':
      if (class_depth_ > 0) {
        --class_depth_;
        return special();
      }
      return ordinary();
    case '^':
      // Inside a class the caret negates only directly after the bracket or after "[:". Elsewhere,
      // as in [a^], it is a member.
      if (class_depth_ == 0 || Is(next_, '[') || (Is(cur_, '[') && Is(next_, ':'))) return special();
      return ordinary();
    case '\\':
      return Escape(&look_);
    default:
      return ordinary();
  }
}

// Shifts the window by one token. The lexer runs two tokens ahead of cur_, so class_depth_ and
// quoting_ describe the place where look_ was read and not the token being parsed.
void RegexCompiler::Advance() {
  prev_ = cur_;
  cur_ = next_;
  next_ = look_;
  while (!NextToken()) {
  }
}

void RegexCompiler::Run() {
  regex_.flags_ = flags_;
  regex_.max_group_ = 0;
  groups_.assign(1, Group{});
  // Three steps fill the window. For the pattern "ab" they leave a in cur_, b in next_ and the end
  // token in look_.
  for (int i = 0; i < 3; ++i) Advance();
  regex_.top_ = ParseAlternation(flags_);
  Resolve();
}

const RegexNode* RegexCompiler::ParseAlternation(int flags) {
  if (IsEnd(cur_)) return StockNode(0);
  // The copy bounds inline options to this group. In (a(?i)b|c)d the option reaches b and, since
  // the alternatives share the copy, c as well, but not d.
  int local = flags;
  const RegexNode* first = ParseSequence(local);
  if (!Is(cur_, '|')) return first;
  AlternationNode* alternation = Make<AlternationNode>();
  alternation->Add(first);
  while (Is(cur_, '|')) {
    Advance();
    alternation->Add(ParseSequence(local));
  }
  return alternation;
}

// Stops before the end, a bar or a closing parenthesis and leaves that token to the caller. The
// flags come by reference so that an option group changes the terms after it.
const RegexNode* RegexCompiler::ParseSequence(int& flags) {
  auto stops = [this] { return IsEnd(cur_) || Is(cur_, '|') || Is(cur_, ')'); };
  if (stops()) return StockNode(0);
  const RegexNode* first = ParseRepeat(flags);
  if (stops()) return first;
  SequenceNode* sequence = Make<SequenceNode>((flags & RightToLeft) != 0);
  sequence->Add(first);
  while (!stops()) sequence->Add(ParseRepeat(flags));
  return sequence;
}

const RegexNode* RegexCompiler::ParseRepeat(int& flags) {
  const RegexNode* term = ParseTerm(flags);
  if (!cur_.special) return term;
  int minimum = 0;
  int maximum = 0;
  switch (cur_.value) {
    case '*':
      minimum = 0, maximum = kUnbounded;
      Advance();
      break;
    case '+':
      minimum = 1, maximum = kUnbounded;
      Advance();
      break;
    case '?':
      minimum = 0, maximum = 1;
      Advance();
      break;
    case '{': {
      Advance();
      std::string count;
      while (!IsEnd(cur_) && !Is(cur_, '}')) {
        count += cur_.value;
        Advance();
      }
      Advance();
      size_t end = 0;
      // {2,5} gives 2 and 5, {2,} has no upper bound, and {3,1} is raised to 3 and 3. Text that
      // does not begin with a number sets both to zero.
      if (ReadDecimal(count, 0, &minimum, &end)) {
        maximum = minimum;
        if (end < count.size() && count[end] == ',') {
          if (!ReadDecimal(count, end + 1, &maximum, &end)) maximum = kUnbounded;
          if (maximum < minimum) maximum = minimum;
        }
      } else {
        minimum = maximum = 0;
      }
      break;
    }
    default:
      return term;
  }
  // The term drops out of the tree, but a group inside it has already been numbered and recorded.
  // In (a){0}(?1) the recursion can therefore still reach group 1.
  if (maximum == 0) return StockNode(0);
  if (minimum == maximum) {
    // An exact count leaves nothing to choose, so a lazy or possessive mark after it is consumed
    // without effect.
    if (Is(cur_, '?') || Is(cur_, '+')) Advance();
    return Make<FixedRepeatNode>(term, minimum);
  }
  if (Is(cur_, '?')) {
    Advance();
    return Make<LazyRepeatNode>(term, minimum, maximum - minimum);
  }
  if (Is(cur_, '+')) {
    Advance();
    return Make<PossessiveRepeatNode>(term, minimum, maximum - minimum);
  }
  // The last argument is the number of optional rounds beyond the minimum: {2,5} passes 2 and 3.
  return Make<GreedyRepeatNode>(term, minimum, maximum - minimum);
}

const RegexNode* RegexCompiler::ParseTerm(int& flags) {
  std::string run;
  while (!IsEnd(cur_)) {
    if (!cur_.special) {
      const bool quantified =
          next_.special && (next_.value == '{' || next_.value == '?' || next_.value == '*' || next_.value == '+');
      // A quantifier binds to one character only, so the run must end before it. For abc* this
      // call returns "ab"; the next one returns "c" alone, and ParseRepeat then finds the star.
      if (quantified) {
        if (run.empty()) {
          run += cur_.value;
          Advance();
        }
        break;
      }
      run += cur_.value;
      Advance();
      continue;
    }
    if (cur_.value == ')' || cur_.value == '|' || !run.empty()) break;
    switch (cur_.value) {
      case '(':
        return ParseGroup(flags);
      case '[': case '.': case 'w': case 'W': case 's': case 'S': case 'd': case 'D':
        return ParseClass(flags);
      case '^': case '$': case 'A': case 'Z': case 'z': case 'b': case 'B': case 'G':
        return ParseAnchor(flags);
      case '\\': case 'k': case 'g':
        return ParseBackref(flags);
      default:
        // An operator with nothing to act on is taken literally, so the pattern *a matches a star
        // and an a. Consuming it also guarantees that the loop in ParseSequence moves on.
        run += cur_.value;
        Advance();
        break;
    }
  }
  if (run.empty()) return StockNode(0);
  return Make<LiteralNode>(run, (flags & RightToLeft) != 0, (flags & IgnoreCase) != 0);
}

const RegexNode* RegexCompiler::ParseClass(int& flags) {
  const Token token = cur_;
  Advance();
  const bool rtl = (flags & RightToLeft) != 0;
  const int shift = rtl ? 8 : 0;
  switch (token.value) {
    case '.':
      return StockNode(((flags & DotAll) ? 1 : 2) + shift);
    case 'w': return StockNode(3 + shift);
    case 'W': return StockNode(4 + shift);
    case 's': return StockNode(5 + shift);
    case 'S': return StockNode(6 + shift);
    case 'd': return StockNode(7 + shift);
    case 'D': return StockNode(8 + shift);
    default:
      break;
  }
  // The collected text keeps its colons: [:^alpha:] inside a class hands ":^alpha:" to the node.
  if (Is(cur_, ':')) {
    std::string text;
    while (!IsEnd(cur_) && !Is(cur_, ']')) {
      text += cur_.value;
      Advance();
    }
    Advance();
    return Make<PosixClassNode>(text, rtl);
  }
  bool negative = false;
  if (Is(cur_, '^')) {
    negative = true;
    Advance();
  }
  CharClassNode* cls = Make<CharClassNode>(rtl, !negative);
  while (!IsEnd(cur_) && !Is(cur_, ']')) {
    const bool shorthand = cur_.special && (cur_.value == 'w' || cur_.value == 'W' || cur_.value == 's' ||
                                            cur_.value == 'S' || cur_.value == 'd' || cur_.value == 'D');
    if (shorthand || (Is(cur_, '[') && Is(next_, ':'))) {
      cls->AddEmbedded(ParseClass(flags));
      continue;
    }
    // A range needs all three tokens in view: for a-z they are a in cur_, the dash in next_ and z
    // in look_, hence three advances. In [a-] look_ is the special closing bracket, so the dash
    // becomes a plain member.
    if (Is(next_, '-') && !look_.special) {
      cls->AddRange(cur_.value, look_.value);
      Advance();
      Advance();
      Advance();
      continue;
    }
    cls->AddSingle(cur_.value);
    Advance();
  }
  Advance();
  // Done once the last member is in, so that case completion sees the whole class.
  if (flags & IgnoreCase) cls->CompleteCase();
  return cls;
}

const RegexNode* RegexCompiler::ParseAnchor(int& flags) {
  const Token token = cur_;
  Advance();
  const bool multi = (flags & MultiLine) != 0;
  switch (token.value) {
    case '^':
      return Make<BoundaryNode>(multi ? BoundaryKind::LineStart : BoundaryKind::TextStart, true);
    case '$':
      return Make<BoundaryNode>(multi ? BoundaryKind::LineEnd : BoundaryKind::TextEnd, true);
    case 'A':
      return Make<BoundaryNode>(BoundaryKind::TextStart, true);
    case 'z':
      return Make<BoundaryNode>(BoundaryKind::TextEnd, true);
    case 'Z':
      return Make<BoundaryNode>(BoundaryKind::TextEndOrFinalBreak, true);
    case 'b':
      return Make<BoundaryNode>(BoundaryKind::WordBoundary, true);
    case 'B':
      return Make<BoundaryNode>(BoundaryKind::WordBoundary, false);
    default:  // 'G'
      // Without the flag, which an inline g can also set, \G turns into the empty node and puts no
      // condition on the position.
      if (flags & ContinueAnchor) return Make<ContinueAnchorNode>();
      return StockNode(0);
  }
}

const RegexNode* RegexCompiler::ParseBackref(int& flags) {
  Advance();
  const bool rtl = (flags & RightToLeft) != 0;
  const bool icase = (flags & IgnoreCase) != 0;
  // In the form without delimiters at most three digits count: \1234 refers to group 123 and
  // leaves a literal 4 behind.
  if (cur_.value != '<' && cur_.value != '\'') {
    int number = 0;
    for (int digits = 0; digits < 3 && !cur_.special && IsDigitByte(cur_.value); ++digits) {
      number = number * 10 + (cur_.value - '0');
      Advance();
    }
    return Make<BackrefNode>(number, rtl, icase);
  }
  const char close = cur_.value == '<' ? '>' : '\'';
  BackrefNode* node = Make<BackrefNode>(-1, rtl, icase);
  Advance();
  while (!IsEnd(cur_) && cur_.value != close) {
    node->name() += cur_.value;
    Advance();
  }
  Advance();
  int number = 0;
  if (ReadsCompletely(node->name(), &number)) {
    node->set_group(number);
    node->name().clear();
  } else {
    // The name may belong to a group further on, so Resolve sets the number after parsing.
    named_backrefs_.push_back(node);
  }
  return node;
}

// The three parts are made but not joined yet, because ParseNamedGroup has to store the name in
// the opening mark before the body is parsed. A number of -1 marks a group still to be numbered.
RegexCompiler::Group RegexCompiler::MakeGroup(int number, int& flags, bool right_to_left) {
  Group group;
  group.sequence = Make<SequenceNode>(right_to_left);
  // The mark matched first holds the opening role.
  group.open = Make<GroupMarkNode>(number, false);
  group.close = Make<GroupMarkNode>(number, true);
  (void)flags;
  return group;
}

void AddGroupParts(SequenceNode* sequence, GroupMarkNode* open, const RegexNode* body, GroupMarkNode* close,
                   bool right_to_left) {
  // Right to left, the opening mark is added last, next to the end of the body where matching
  // begins. Such a capture runs from high to low, and Regex::Search swaps its ends when it reports
  // them.
  sequence->Add(right_to_left ? static_cast<const RegexNode*>(close) : open);
  sequence->Add(body);
  sequence->Add(right_to_left ? static_cast<const RegexNode*>(open) : close);
}

const RegexNode* RegexCompiler::ParseGroup(int& flags) {
  Advance();  // past "("
  const bool rtl = (flags & RightToLeft) != 0;
  if (!Is(cur_, '?')) {
    // The number is taken before the body is parsed, so groups count by their opening parentheses:
    // in ((a)b) the outer group is 1 and the inner 2. The inner group is stored first, which is
    // why the list grows by index and not by appending.
    const int number = ++regex_.max_group_;
    Group group = MakeGroup(number, flags, rtl);
    const RegexNode* body = ParseAlternation(flags);
    AddGroupParts(group.sequence, group.open, body, group.close, rtl);
    if (groups_.size() <= size_t(number)) groups_.resize(size_t(number) + 1);
    groups_[number] = group;
    Advance();
    return group.sequence;
  }
  Advance();  // past "?"
  const char c = cur_.value;
  if (c == '=' || c == '!') {
    Advance();
    // A lookahead reads forward even in a right-to-left pattern, and a lookbehind below reads
    // backward even in a forward one. In (?<=ab|c)d the body is thus matched leftward from the
    // position before d, and its alternatives may differ in length.
    const RegexNode* body = ParseAlternation(flags & ~RightToLeft);
    Advance();
    return Make<LookaroundNode>(body, c == '=');
  }
  // Must come before the test for named groups, which also begin with "<".
  if (c == '<' && (next_.value == '=' || next_.value == '!')) {
    const bool positive = next_.value == '=';
    Advance();
    Advance();
    const RegexNode* body = ParseAlternation(flags | RightToLeft);
    Advance();
    return Make<LookaroundNode>(body, positive);
  }
  if (c == '<' || c == '\'' || c == 'P') return ParseNamedGroup(flags);
  if (c == '>') {
    Advance();
    const RegexNode* body = ParseAlternation(flags);
    Advance();
    return Make<AtomicNode>(body);
  }
  if (c == '(') return ParseCondition(flags);
  if (c == 'R') {
    Advance();
    return ParseRecursion();
  }
  int at = cur_.position;
  while (at < length_ && IsSpaceByte(pattern_[at])) ++at;
  if (at < length_ && IsDigitByte(pattern_[at]) && !IsEnd(cur_)) return ParseRecursion();
  return ParseOptions(flags);
}

const RegexNode* RegexCompiler::ParseNamedGroup(int& flags) {
  if (cur_.value == 'P') Advance();
  const char close = cur_.value == '\'' ? '\'' : '>';
  Advance();
  // Taken before the body is parsed, so an outer named group precedes those inside it and Resolve
  // hands out numbers in the order of opening.
  const int index = named_counter_++;
  const bool rtl = (flags & RightToLeft) != 0;
  Group group = MakeGroup(-1, flags, rtl);
  while (!IsEnd(cur_) && cur_.value != close) {
    group.open->name() += cur_.value;
    Advance();
  }
  Advance();
  int number = 0;
  // A numeric name is the group's number itself: (?<3>a) is group 3, and the cleared name keeps
  // Resolve from looking it up as text.
  if (ReadsCompletely(group.open->name(), &number)) {
    group.open->set_group(number);
    group.close->set_group(number);
    group.open->name().clear();
  }
  const RegexNode* body = ParseAlternation(flags);
  AddGroupParts(group.sequence, group.open, body, group.close, rtl);
  if (named_groups_.size() <= size_t(index)) named_groups_.resize(size_t(index) + 1);
  named_groups_[index] = group;
  Advance();
  return group.sequence;
}

const RegexNode* RegexCompiler::ParseCondition(int& flags) {
  ConditionNode* node = Make<ConditionNode>();
  if (Is(next_, '?')) {
    node->test = ParseGroup(flags);
  } else {
    Advance();  // past the inner "("
    const int from = cur_.position;
    // The content is parsed as a lookahead before it is known whether it is a group reference. Its
    // raw text then decides: (?(1)x|y) gives "1", so group 1 is tested and the lookahead is
    // discarded. Any other text waits for Resolve, which keeps the lookahead if no group has that
    // name.
    node->test = Make<LookaroundNode>(ParseAlternation(flags), true);
    node->name.assign(pattern_ + from, size_t(cur_.position > from ? cur_.position - from : 0));
    int number = 0;
    if (ReadsCompletely(node->name, &number)) {
      node->group = number;
      node->test = nullptr;
    } else {
      named_conditions_.push_back(node);
    }
    Advance();  // past its ")"
  }
  // The copy keeps options set in the first branch out of the second. The first branch is a single
  // sequence, so the first bar divides the two and later bars belong to the second: (?(1)a|b|c)
  // chooses between a and b|c.
  int yes_flags = flags;
  node->yes = ParseSequence(yes_flags);
  if (cur_.value == '|' && !IsEnd(cur_)) {
    Advance();
    node->no = ParseAlternation(flags);
  }
  Advance();
  return node;
}

// After "(?R" or at the digits of "(?n)".
const RegexNode* RegexCompiler::ParseRecursion() {
  while (!IsEnd(cur_) && IsSpaceByte(cur_.value)) Advance();
  RecursionNode* node = Make<RecursionNode>();
  if (cur_.value == '<' || cur_.value == '\'') {
    const char close = cur_.value == '<' ? '>' : '\'';
    Advance();
    while (!IsEnd(cur_) && cur_.value != close) {
      node->name += cur_.value;
      Advance();
    }
    Advance();
    int number = 0;
    if (ReadsCompletely(node->name, &number)) {
      node->group = number;
      node->name.clear();
    }
  } else {
    std::string digits;
    while (!IsEnd(cur_) && cur_.value != ')') {
      digits += cur_.value;
      Advance();
    }
    size_t end = 0;
    int number = 0;
    // Empty text, as in (?R), holds no number and means group 0, the whole pattern.
    node->group = ReadDecimal(digits, 0, &number, &end) ? number : 0;
  }
  // The target is set in Resolve, since a recursion may stand inside the very group it calls,
  // whose parsing is not finished yet.
  recursions_.push_back(node);
  Advance();
  return node;
}

// Letters before a minus set bits and those after it clear them; unknown letters change nothing.
// With DotAll on (1), i-s gives 9 and then 8. After a colon or an opening parenthesis the options
// hold for the body only; otherwise they are written to the caller's flags and hold for the rest
// of the enclosing group.
const RegexNode* RegexCompiler::ParseOptions(int& flags) {
  int options = flags;
  bool set = true;
  while (!IsEnd(cur_) && cur_.value != ':' && cur_.value != ')' && !Is(cur_, '(')) {
    int bit = 0;
    switch (cur_.value) {
      case '-': set = false; break;
      case 'g': case 'G': bit = ContinueAnchor; break;
      case 'i': case 'I': bit = IgnoreCase; break;
      case 'm': case 'M': bit = MultiLine; break;
      case 's': case 'S': bit = DotAll; break;
      default: break;
    }
    options = set ? (options | bit) : (options & ~bit);
    Advance();
  }
  if (!IsEnd(cur_) && cur_.value == ':') {
    Advance();
    const RegexNode* body = ParseAlternation(options);
    Advance();
    return body;
  }
  if (Is(cur_, '(')) {
    const RegexNode* body = ParseAlternation(options);
    Advance();
    return body;
  }
  flags = options;
  Advance();
  return StockNode(0);
}

// Compares without regard to case and takes the first match in pattern order. The result is -3
// both for an unknown name and for a group that has no number yet, which is how Resolve learns
// that it must assign one.
int RegexCompiler::FindNamedGroup(const std::string& name) const {
  for (const Group& group : named_groups_) {
    if (!group.open) continue;
    const std::string& other = group.open->name();
    if (other.size() != name.size()) continue;
    bool equal = true;
    for (size_t i = 0; i < name.size() && equal; ++i) {
      // The casts matter, as std::toupper is undefined for the negative values that a signed char
      // can hold.
      equal = std::toupper(static_cast<unsigned char>(other[i])) == std::toupper(static_cast<unsigned char>(name[i]));
    }
    if (equal) return group.open->group() >= 1 ? group.open->group() : -3;
  }
  return -3;
}

void RegexCompiler::Resolve() {
  groups_[0] = Group{};
  for (const Group& group : named_groups_) {
    if (!group.open) continue;
    groups_.push_back(group);
    if (group.open->group() < 1) {
      int number = FindNamedGroup(group.open->name());
      // Names are numbered after all plain groups: in (?<n>a)(b), b is group 1 and n is group 2. A
      // second group of the same name finds the first one's number and shares it.
      if (number == -3) number = ++regex_.max_group_;
      group.open->set_group(number);
      group.close->set_group(number);
    }
  }
  int highest = 0;
  for (size_t i = 1; i < groups_.size(); ++i) {
    if (groups_[i].open && groups_[i].open->group() > highest) highest = groups_[i].open->group();
  }
  // Explicit numbers count here too. A lone (?<7>a) makes the highest number 7, and a search
  // result then has entries for groups 0 to 7.
  regex_.max_group_ = highest;
  // Must follow the numbering above, as names are looked up by the numbers just assigned. Where
  // several groups share a number, the first in the list becomes the target, and plain groups
  // stand before named ones.
  for (RecursionNode* node : recursions_) {
    if (node->group == -3) node->group = FindNamedGroup(node->name);
    if (node->group == 0) {
      node->target = regex_.top_;
    } else if (node->group >= 1 && node->group <= highest) {
      for (size_t i = 1; i < groups_.size(); ++i) {
        if (groups_[i].open && groups_[i].open->group() == node->group) {
          node->target = groups_[i].sequence;
          break;
        }
      }
    }
  }
  for (BackrefNode* node : named_backrefs_) node->set_group(FindNamedGroup(node->name()));
  for (ConditionNode* node : named_conditions_) {
    const int number = FindNamedGroup(node->name);
    // A known name turns the condition into a group test. An unknown one leaves the lookahead that
    // ParseCondition built from the same text.
    if (number != -3) {
      node->group = number;
      node->test = nullptr;
    }
  }
}

}  // namespace update
