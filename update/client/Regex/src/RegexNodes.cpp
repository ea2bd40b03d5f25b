/*
 * Runs a compiled pattern tree against a byte text by backtracking: a node tries its first way,
 * and a composite node asks its parts for another way when a later part fails. The match methods
 * are const and keep position, captures, backtracking stack and step budget in the MatchState
 * passed down, so one node can be active at several recursion levels at once. Composite nodes push
 * their own record above those of their children, so resuming has to pop in exactly the reverse
 * order. Lookarounds, atomic groups and possessive repeats cut the stack after a match instead,
 * which makes their inner choices final.
 */
#include "RegexNodes.h"

#include <cctype>
#include <cstring>

namespace update {
namespace {

constexpr int kRecursionLimit = 100;

// Counts one node call against the search's budget; false once the search
// is over budget (every later call then fails at once).
bool Spend(MatchState& state) {
  if (state.aborted) return false;
  // With a limit of 3, the first three calls pass and the fourth sets `aborted`, which then stays
  // set for the rest of the search.
  if (++state.steps > state.step_limit) {
    state.aborted = true;
    return false;
  }
  return true;
}

// Folds ASCII letters only and ignores the locale, so bytes from 0x80 match only themselves.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool IsWordByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The byte the position reads next (moving one step), or false at the edge.
bool NextByte(const MatchState& state, bool right_to_left, char* c) {
  const int p = state.position;
  if (right_to_left) {
    if (p <= 0 || p > state.length) return false;
    *c = state.text[p - 1];
  } else {
    if (p < 0 || p >= state.length) return false;
    *c = state.text[p];
  }
  return true;
}

// An entry is four ints: group, start position, end position (-1 while the group is open) and a
// tag. The tag goes below zero while recursions have re-entered the open group, and becomes a
// closing order number once the group closes. Capture sizes saved on the backtracking stack count
// ints, not entries.
int Entries(const MatchState& state) { return static_cast<int>(state.captures.size() / 4); }
int& EntryField(MatchState& state, int entry, int field) { return state.captures[size_t(entry) * 4 + field]; }

// The newest capture entry of a group, or -1.
int FindEntry(MatchState& state, int group) {
  if (group < 0 || size_t(group) >= state.capture_index.size()) return -1;
  int entry = state.capture_index[group];
  if (entry < 0) return -1;
  // The index is only a starting hint, because RestoreCaptures cuts entries without updating it.
  // It may point past the end or at an entry now owned by another group, so it is clamped and
  // walked down: index 5 with 3 entries left starts the walk at entry 2.
  if (entry >= Entries(state)) entry = Entries(state) - 1;
  while (entry >= 0 && EntryField(state, entry, 0) != group) --entry;
  return entry;
}

void RestoreCaptures(MatchState& state, int size) {
  if (size >= 0) state.captures.Cut(size_t(size));
}

void RestorePosition(MatchState& state, int position) {
  if (position >= 0 && position <= state.length) state.position = position;
}

}  // namespace

int EmptyNode::MatchFirst(MatchState& state) const { return Spend(state) ? 1 : 0; }
int EmptyNode::MatchAgain(MatchState&) const { return 0; }

const RegexNode* SequenceNode::Child(int i) const {
  const int n = static_cast<int>(children_.size());
  return right_to_left_ ? children_[n - 1 - i] : children_[i];
}

// Steps back from child `from` (exclusive) asking for alternatives; the
// index after the child that found one, or -1 when none did.
int SequenceNode::StepBack(MatchState& state, int from) const {
  for (int i = from - 1; i >= 0; --i) {
    // A child that finds nothing has undone its own match, which leaves the child before it as the
    // newest thing on the stack.
    if (Child(i)->MatchAgain(state)) return i + 1;
  }
  return -1;
}

int SequenceNode::Walk(MatchState& state, int next) const {
  const int n = static_cast<int>(children_.size());
  while (next < n) {
    if (Child(next)->MatchFirst(state)) {
      ++next;
      continue;
    }
    // With children A, B and C, a failing C asks B and then A for another way. If A finds one,
    // StepBack returns 1 and B starts afresh with MatchFirst from the new position.
    next = StepBack(state, next);
    if (next < 0) return 0;
  }
  return 1;
}

int SequenceNode::MatchFirst(MatchState& state) const {
  if (!Spend(state)) return 0;
  return children_.empty() ? 1 : Walk(state, 0);
}

int SequenceNode::MatchAgain(MatchState& state) const {
  // An empty sequence pushed nothing and has a single way, so it must fail here without touching
  // records that belong to other nodes.
  if (!Spend(state) || children_.empty()) return 0;
  const int next = StepBack(state, static_cast<int>(children_.size()));
  return next < 0 ? 0 : Walk(state, next);
}

int AlternationNode::TryFrom(MatchState& state, size_t first) const {
  for (size_t k = first; k < alternatives_.size(); ++k) {
    if (alternatives_[k]->MatchFirst(state)) {
      // Pushed after the alternative's own records, so MatchAgain pops the index first and then
      // finds those records on top.
      state.backtrack.Push(static_cast<int>(k));
      return 1;
    }
  }
  return 0;
}

int AlternationNode::MatchFirst(MatchState& state) const {
  if (!Spend(state)) return 0;
  return alternatives_.empty() ? 1 : TryFrom(state, 0);
}

int AlternationNode::MatchAgain(MatchState& state) const {
  if (!Spend(state) || alternatives_.empty()) return 0;
  const int k = state.backtrack.Pop();
  if (k < 0 || size_t(k) >= alternatives_.size()) return 0;
  // The alternative that matched last may have further ways of its own; later alternatives get
  // their turn only once it is used up.
  if (alternatives_[k]->MatchAgain(state)) {
    state.backtrack.Push(k);
    return 1;
  }
  return TryFrom(state, size_t(k) + 1);
}

bool CharClassNode::Holds(char c) const {
  for (const auto& [lo, hi] : ranges_) {
    // Bytes compare as signed values, so 0x80 to 0xFF sort below the ASCII letters. A range from
    // 0x80 to 0xFF (-128 to -1) holds bytes, while one from 'a' to 0xFF (97 to -1) holds none.
    if (static_cast<signed char>(lo) <= static_cast<signed char>(c) &&
        static_cast<signed char>(c) <= static_cast<signed char>(hi)) {
      return true;
    }
  }
  return singles_.find(c) != std::string::npos;
}

void CharClassNode::CompleteCase() {
  // Iterates over copies, because the loops below append to the members and would otherwise
  // invalidate their own iterators.
  const auto ranges = ranges_;
  const std::string singles = singles_;
  auto add_overlap = [this](const std::pair<char, char>& range, char from_lo, char from_hi, int shift) {
    const signed char lo = std::max<signed char>(range.first, from_lo);
    const signed char hi = std::min<signed char>(range.second, from_hi);
    if (lo > hi) return;
    const std::pair<char, char> other(char(lo + shift), char(hi + shift));
    // The range X to c overlaps the capitals in X-Z and the small letters in a-c, so x-z and A-C
    // are added. For A to z both shifted parts already lie inside the range, and nothing is added.
    const bool inside = static_cast<signed char>(range.first) <= static_cast<signed char>(other.first) &&
                        static_cast<signed char>(other.second) <= static_cast<signed char>(range.second);
    if (!inside) ranges_.push_back(other);
  };
  for (const auto& range : ranges) {
    add_overlap(range, 'A', 'Z', 'a' - 'A');
    add_overlap(range, 'a', 'z', 'A' - 'a');
  }
  for (char c : singles) {
    char other = c;
    if (c >= 'A' && c <= 'Z') other = char(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') other = char(c - 'a' + 'A');
    if (other != c && !Holds(other)) singles_.push_back(other);
  }
}

bool CharClassNode::IsMember(MatchState& state, char c) const {
  if (Holds(c)) return true;
  for (const RegexNode* node : embedded_) {
    const int position = state.position;
    // Embedded nodes read the byte from the state themselves, not from `c`. Their MatchAgain is
    // not called and the stack is not cut, so only nodes that push no records may be embedded.
    // Restoring the position leaves the single step to the caller.
    const int found = node->MatchFirst(state);
    state.position = position;
    if (found) return true;
  }
  return false;
}

int CharClassNode::MatchFirst(MatchState& state) const {
  if (!Spend(state)) return 0;
  char c;
  // A negated class still has to consume a byte, so it fails at the edge of the text as well.
  if (!NextByte(state, right_to_left_, &c)) return 0;
  if (IsMember(state, c) != positive_) return 0;
  state.position += right_to_left_ ? -1 : 1;
  return 1;
}

int CharClassNode::MatchAgain(MatchState& state) const {
  // The width is always one byte, so the move can be undone without a record on the stack.
  state.position -= right_to_left_ ? -1 : 1;
  return 0;
}

namespace {

int IsAsciiByte(int c) { return c >= 0 && c <= 0x7F; }
int IsBlankByte(int c) { return c == ' ' || c == '\t'; }

struct PosixName {
  const char* name;
  int (*classifier)(int);
};

// The names keep their closing colon, so the prefix comparison in the constructor accepts whole
// names only.
const PosixName kPosixNames[] = {
    {"alnum:", [](int c) { return std::isalnum(c); }}, {"alpha:", [](int c) { return std::isalpha(c); }},
    {"ascii:", IsAsciiByte},                             {"blank:", IsBlankByte},
    {"cntrl:", [](int c) { return std::iscntrl(c); }}, {"digit:", [](int c) { return std::isdigit(c); }},
    {"graph:", [](int c) { return std::isgraph(c); }}, {"lower:", [](int c) { return std::islower(c); }},
    {"print:", [](int c) { return std::isprint(c); }}, {"punct:", [](int c) { return std::ispunct(c); }},
    {"space:", [](int c) { return std::isspace(c); }}, {"upper:", [](int c) { return std::isupper(c); }},
    {"xdigit:", [](int c) { return std::isxdigit(c); }},
};

}  // namespace

PosixClassNode::PosixClassNode(const std::string& text, bool right_to_left) : right_to_left_(right_to_left) {
  std::string rest = text.empty() ? text : text.substr(1);  // after the ':'
  // For ":^alpha:" the leading colon is gone by now, so the caret comes first; removing it leaves
  // "alpha:" for the lookup.
  if (!rest.empty() && rest[0] == '^') {
    positive_ = false;
    rest.erase(0, 1);
  }
  for (const PosixName& entry : kPosixNames) {
    if (rest.compare(0, std::strlen(entry.name), entry.name) == 0) {
      classifier_ = entry.classifier;
      break;
    }
  }
}

int PosixClassNode::MatchFirst(MatchState& state) const {
  if (!Spend(state) || !classifier_) return 0;
  char c;
  if (!NextByte(state, right_to_left_, &c)) return 0;
  // The C locale's classes, of the byte as an unsigned value: bytes from
  // 0x80 belong to none.
  const int value = static_cast<unsigned char>(c);
  // The range test comes first, so the classifier sees ASCII values only. A negated class
  // therefore accepts bytes from 0x80.
  const bool member = value < 0x80 && classifier_(value) != 0;
  if (member != positive_) return 0;
  state.position += right_to_left_ ? -1 : 1;
  return 1;
}

int PosixClassNode::MatchAgain(MatchState& state) const {
  state.position -= right_to_left_ ? -1 : 1;
  return 0;
}

int LiteralNode::MatchFirst(MatchState& state) const {
  if (!Spend(state)) return 0;
  const int n = static_cast<int>(bytes_.size());
  const int p = state.position;
  // At position 5 with three bytes, right-to-left matching compares text[2] to text[4] and ends at
  // 2, while left-to-right matching compares text[5] to text[7] and ends at 8.
  const int from = right_to_left_ ? p - n : p;
  if (from < 0 || from + n > state.length) return 0;
  for (int i = 0; i < n; ++i) {
    const char a = state.text[from + i];
    const char b = bytes_[i];
    if (ignore_case_ ? Upper(a) != Upper(b) : a != b) return 0;
  }
  state.position += right_to_left_ ? -n : n;
  return 1;
}

int LiteralNode::MatchAgain(MatchState& state) const {
  const int n = static_cast<int>(bytes_.size());
  state.position -= right_to_left_ ? -n : n;
  return 0;
}

int BoundaryNode::MatchFirst(MatchState& state) const {
  if (!Spend(state)) return 0;
  const int p = state.position;
  const int length = state.length;
  // Outside the text both neighbours read as 0, which is not a word byte, so a word at either edge
  // of the text has a boundary there.
  const char prev = p > 0 && p <= length ? state.text[p - 1] : 0;
  const char next = p >= 0 && p < length ? state.text[p] : 0;
  bool result = false;
  switch (kind_) {
    case BoundaryKind::TextStart:
      result = p == 0;
      break;
    case BoundaryKind::TextEnd:
      result = p >= length;
      break;
    case BoundaryKind::TextEndOrFinalBreak:
      // In "ab\r\n" this holds at 4, at 3 (before the final \n) and at 2 (before the final \r\n
      // pair).
      result = p >= length || (length >= 1 && state.text[length - 1] == '\n' && p == length - 1) ||
               (length >= 2 && state.text[length - 2] == '\r' && state.text[length - 1] == '\n' && p == length - 2);
      break;
    case BoundaryKind::LineStart:
      // A \r\n pair counts as one break. In "a\r\nb" position 2, between the two bytes, is neither
      // a line start nor a line end; the line ends at 1 and the next one starts at 3.
      result = p == 0 || prev == '\n' || (prev == '\r' && next != '\n');
      break;
    case BoundaryKind::LineEnd:
      result = p >= length || next == '\r' || (next == '\n' && prev != '\r');
      break;
    case BoundaryKind::WordBoundary:
      result = IsWordByte(prev) != IsWordByte(next);
      break;
  }
  return result == positive_ ? 1 : 0;
}

int BoundaryNode::MatchAgain(MatchState&) const { return 0; }

int ContinueAnchorNode::MatchFirst(MatchState& state) const {
  return Spend(state) && state.position == state.begin ? 1 : 0;
}

int ContinueAnchorNode::MatchAgain(MatchState&) const { return 0; }

// Iterations `next` to count - 1 with MatchFirst, stepping back into the
// previous iterations' alternatives when one fails, as a sequence of
// `count` copies of the child does.
int FixedRepeatNode::RunFrom(MatchState& state, int next) const {
  while (next < count_) {
    if (child_->MatchFirst(state)) {
      ++next;
      continue;
    }
    next = StepBack(state, next);
    if (next < 0) return 0;
  }
  return 1;
}

// The index after the iteration (before `from`) that found another way,
// or -1 when none did.
int FixedRepeatNode::StepBack(MatchState& state, int from) const {
  for (int i = from - 1; i >= 0; --i) {
    if (child_->MatchAgain(state)) return i + 1;
  }
  return -1;
}

int FixedRepeatNode::MatchFirst(MatchState& state) const {
  if (!Spend(state)) return 0;
  return RunFrom(state, 0);
}

int FixedRepeatNode::MatchAgain(MatchState& state) const {
  // With a count of zero no iteration ran, so there is nothing to resume.
  if (!Spend(state) || count_ == 0) return 0;
  const int next = StepBack(state, count_);
  return next < 0 ? 0 : RunFrom(state, next);
}

void GreedyRepeatNode::Extend(MatchState& state, int n) const {
  int last = state.position;
  while (n < extra_) {
    if (!child_->MatchFirst(state)) break;
    if (state.position == last) {
      // An empty iteration: look for one that moves, else give it up.
      int moved = 0;
      while (child_->MatchAgain(state)) {
        if (state.position != last) {
          moved = 1;
          break;
        }
      }
      // The last failing MatchAgain has already undone the empty iteration, so it is neither
      // counted nor left on the stack. Stopping here keeps a child that can match nothing from
      // repeating in place until `extra_` is reached.
      if (!moved) break;
    }
    last = state.position;
    ++n;
  }
  state.backtrack.Push(n);
}

int GreedyRepeatNode::MatchFirst(MatchState& state) const {
  if (!Spend(state) || !minimum_part_.MatchFirst(state)) return 0;
  Extend(state, 0);
  return 1;
}

int GreedyRepeatNode::MatchAgain(MatchState& state) const {
  if (!Spend(state)) return 0;
  int n = state.backtrack.Pop();
  if (n > 0) {
    // A failing child has undone its whole iteration, so n - 1 iterations are themselves the next
    // way: a count of 3 becomes 2 and the node reports success. If the child finds another way,
    // the count stays and no further iterations are attempted.
    if (!child_->MatchAgain(state)) --n;
    state.backtrack.Push(n);
    return 1;
  }
  // No optional iterations are left, so the mandatory ones look for another way, and the optional
  // part is then grown again from zero.
  if (!minimum_part_.MatchAgain(state)) return 0;
  Extend(state, 0);
  return 1;
}

int LazyRepeatNode::MatchFirst(MatchState& state) const {
  if (!Spend(state) || !minimum_part_.MatchFirst(state)) return 0;
  state.backtrack.Push(0);
  return 1;
}

// Each optional iteration leaves the child's records with its start position above them, and the
// iteration count sits on top of everything. Growing by one iteration is tried first; only if that
// fails are the existing iterations revisited, newest first.
int LazyRepeatNode::MatchAgain(MatchState& state) const {
  if (!Spend(state)) return 0;
  int n = state.backtrack.Pop();
  if (n < extra_) {
    const int p = state.position;
    if (child_->MatchFirst(state)) {
      // An iteration that ends where it began would add nothing, so the child is asked for other
      // ways until one moves. If none does, it has undone itself and the count is not raised.
      int moved = state.position != p;
      while (!moved && child_->MatchAgain(state)) moved = state.position != p;
      if (moved) {
        state.backtrack.Push(p);
        state.backtrack.Push(n + 1);
        return 1;
      }
    }
  }
  while (n > 0) {
    // The start position belongs to the newest remaining iteration. It is needed to reject ways
    // that do not move, and is pushed back if the iteration survives.
    const int p = state.backtrack.Pop();
    int moved = 0;
    while (child_->MatchAgain(state)) {
      if (state.position != p) {
        moved = 1;
        break;
      }
    }
    if (moved) {
      state.backtrack.Push(p);
      state.backtrack.Push(n);
      return 1;
    }
    --n;
  }
  if (minimum_part_.MatchAgain(state)) {
    state.backtrack.Push(0);
    return 1;
  }
  return 0;
}

namespace {

// Matches `node` once and keeps none of its alternatives: the records it
// pushed are cut away; the saved position and capture size are pushed.
int MatchAtomically(MatchState& state, const RegexNode& node) {
  if (!Spend(state)) return 0;
  const int position = state.position;
  const size_t backtrack = state.backtrack.size();
  const int captures = static_cast<int>(state.captures.size());
  const int found = node.MatchFirst(state);
  // Without its records the node cannot be resumed, so the start position and capture size pushed
  // below are the only means of undoing the match.
  state.backtrack.Cut(backtrack);
  if (!found) return 0;
  state.backtrack.Push(position);
  state.backtrack.Push(captures);
  return 1;
}

// Undoes MatchAtomically; there is no other way to try.
int GiveUpAtomicMatch(MatchState& state) {
  const int captures = state.backtrack.Pop();
  const int position = state.backtrack.Pop();
  RestoreCaptures(state, captures);
  RestorePosition(state, position);
  return 0;
}

}  // namespace

int PossessiveRepeatNode::MatchFirst(MatchState& state) const { return MatchAtomically(state, greedy_); }
int PossessiveRepeatNode::MatchAgain(MatchState& state) const { return GiveUpAtomicMatch(state); }
int AtomicNode::MatchFirst(MatchState& state) const { return MatchAtomically(state, *child_); }
int AtomicNode::MatchAgain(MatchState& state) const { return GiveUpAtomicMatch(state); }

int LookaroundNode::MatchFirst(MatchState& state) const {
  if (!Spend(state)) return 0;
  const size_t backtrack = state.backtrack.size();
  const int captures = static_cast<int>(state.captures.size());
  const int position = state.position;
  const bool found = child_->MatchFirst(state) != 0;
  // Dropping the child's records makes its first answer final, and resetting the position makes
  // the assertion zero-width whatever the child consumed.
  state.backtrack.Cut(backtrack);
  state.position = position;
  if (found != positive_) {
    RestoreCaptures(state, captures);
    return 0;
  }
  // Captures set inside a successful positive lookaround stay visible to later nodes, so their
  // removal has to wait for MatchAgain.
  state.backtrack.Push(captures);
  return 1;
}

int LookaroundNode::MatchAgain(MatchState& state) const {
  RestoreCaptures(state, state.backtrack.Pop());
  return 0;
}

int GroupMarkNode::MatchFirst(MatchState& state) const {
  if (!Spend(state)) return 0;
  if (group_ < 0) return 1;
  const int entry = FindEntry(state, group_);
  if (!closing_) {
    state.capture_index.GrowTo(size_t(group_), -1);
    if (entry >= 0 && EntryField(state, entry, 2) < 0) {
      // When a group recurses into itself, the inner opening takes the tag from 0 to -1 and the
      // inner closing brings it back to 0. Only the outer closing then sees a tag that is not
      // negative and records the end.
      --EntryField(state, entry, 3);  // re-entered through a recursion
      return 1;
    }
    state.capture_index[group_] = Entries(state);
    for (int value : {group_, state.position, -1, 0}) state.captures.Push(value);
    return 1;
  }
  if (entry < 0) return 1;
  int& tag = EntryField(state, entry, 3);
  if (tag < 0) {
    ++tag;
    return 1;
  }
  EntryField(state, entry, 2) = state.position;
  // The counter is not wound back on backtracking, so the tags give the order of closings but may
  // have gaps.
  tag = state.closing_counter++;
  return 1;
}

int GroupMarkNode::MatchAgain(MatchState& state) const {
  const int entry = FindEntry(state, group_);
  if (entry < 0) return 0;
  int& tag = EntryField(state, entry, 3);
  if (!closing_) {
    if (tag < 0) {
      ++tag;
      return 0;
    }
    // The entry this mark pushed is the last one by now, since later nodes have undone theirs. The
    // index then moves to the group's previous entry, or to -1.
    state.captures.Cut(state.captures.size() >= 4 ? state.captures.size() - 4 : 0);
    int older = entry - 1;
    while (older >= 0 && EntryField(state, older, 0) != group_) --older;
    state.capture_index[group_] = older;
    return 0;
  }
  if (EntryField(state, entry, 2) >= 0) {
    EntryField(state, entry, 2) = -1;
    tag = 0;
    return 0;
  }
  // An end still unset means this closing only balanced a re-entry, so the tag is lowered again to
  // undo that.
  --tag;
  return 0;
}

int BackrefNode::MatchFirst(MatchState& state) const {
  if (!Spend(state) || group_ < 0 || size_t(group_) >= state.capture_index.size()) return 0;
  const int entry = FindEntry(state, group_);
  if (entry < 0) return 0;
  int start = EntryField(state, entry, 1);
  int end = EntryField(state, entry, 2);
  // A reference inside its own group, which is still open, compares against the text from the
  // group's start up to the current position.
  if (end < 0) end = state.position;
  // A group matched right to left records its start after its end.
  if (start > end) std::swap(start, end);
  const int n = end - start;
  const int p = state.position;
  const int from = right_to_left_ ? p - n : p;
  if (start < 0 || end > state.length || from < 0 || from + n > state.length) return 0;
  for (int i = 0; i < n; ++i) {
    const char a = state.text[start + i];
    const char b = state.text[from + i];
    if (ignore_case_ ? Upper(a) != Upper(b) : a != b) return 0;
  }
  // The length depends on what was captured, so the old position is saved rather than worked out
  // again on undo.
  state.backtrack.Push(p);
  state.position += right_to_left_ ? -n : n;
  return 1;
}

int BackrefNode::MatchAgain(MatchState& state) const {
  RestorePosition(state, state.backtrack.Pop());
  return 0;
}

int ConditionNode::MatchFirst(MatchState& state) const {
  if (!Spend(state)) return 0;
  const int position = state.position;
  const size_t backtrack = state.backtrack.size();
  const int captures = static_cast<int>(state.captures.size());
  bool condition;
  if (group >= 0) {
    // An entry is enough here, even one whose group is still open.
    condition = size_t(group) < state.capture_index.size() && FindEntry(state, group) >= 0;
  } else {
    condition = test ? test->MatchFirst(state) != 0 : true;
    // The test acts like a lookahead: its alternatives and movement are dropped, while its
    // captures stay until the condition fails or is undone.
    state.backtrack.Cut(backtrack);
    state.position = position;
  }
  const RegexNode* branch = condition ? yes : no;
  if (branch && !branch->MatchFirst(state)) {
    RestoreCaptures(state, captures);
    return 0;
  }
  state.backtrack.Push(captures);
  state.backtrack.Push(condition ? 1 : 0);
  return 1;
}

int ConditionNode::MatchAgain(MatchState& state) const {
  if (!Spend(state)) return 0;
  const int condition = state.backtrack.Pop();
  const int captures = state.backtrack.Pop();
  const RegexNode* branch = condition ? yes : no;
  // The choice of branch is final. Only further ways of that branch are tried, without evaluating
  // the condition again or turning to the other branch.
  if (branch && branch->MatchAgain(state)) {
    state.backtrack.Push(captures);
    state.backtrack.Push(condition);
    return 1;
  }
  RestoreCaptures(state, captures);
  return 0;
}

namespace {

// Bounds the depth of nested recursions (a limit of our own: deeper
// recursion fails instead of exhausting the thread's stack).
struct RecursionDepth {
  // Counts calls currently nested on the thread's stack, not recursions matched so far, because
  // the destructor lowers the count on every return. The 101st nested level is refused.
  explicit RecursionDepth(MatchState& state) : state_(state) { ++state_.recursion_depth; }
  ~RecursionDepth() { --state_.recursion_depth; }
  bool TooDeep() const { return state_.recursion_depth > kRecursionLimit; }
  MatchState& state_;
};

}  // namespace

int RecursionNode::MatchFirst(MatchState& state) const {
  if (!Spend(state)) return 0;
  if (!target) return 1;
  RecursionDepth depth(state);
  if (depth.TooDeep()) return 0;
  return target->MatchFirst(state);
}

int RecursionNode::MatchAgain(MatchState& state) const {
  if (!Spend(state) || !target) return 0;
  // Resuming the target can enter further recursions, so it is counted in the same way as a first
  // match.
  RecursionDepth depth(state);
  if (depth.TooDeep()) return 0;
  return target->MatchAgain(state);
}

}  // namespace update
