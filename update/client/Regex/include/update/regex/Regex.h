// A compact backtracking regular-expression engine over 8-bit text. A
// pattern compiles into a tree of nodes owned by a Regex; a search walks the
// tree with every node's first attempt and later alternatives, keeping all
// resumption data on the integer stacks of a MatchState. After compilation
// one Regex may serve concurrent searches, each with its own state.
//
//   update::Regex ip("(\\d+)\\.(\\d+)", 0);
//   update::SearchResult r = ip.Search("host 10.2 x", -1, nullptr);
//   r.IsMatched(); r.GroupStart(1);  // 5
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace update {

// Flags of compilation (and of inline options).
enum RegexFlags : int {
  DotAll = 1,          // "." also matches line feed
  MultiLine = 2,       // "^" and "$" at line starts and ends
  ContinueAnchor = 4,  // \G anchors at the search's begin position
  IgnoreCase = 8,      // ASCII letters only
  RightToLeft = 16,    // matched from right to left, searched from the end
  FreeSpacing = 32,    // white space ignored, "#" starts a comment
};

// The growable array under the engine's lists and stacks: pushes double the
// capacity (at least 8 elements); popping an empty stack yields a zero value.
template <typename T>
class RegexBuffer {
 public:
  void Push(const T& value) {
    if (items_.size() == items_.capacity()) items_.reserve(items_.capacity() < 4 ? 8 : items_.capacity() * 2);
    items_.push_back(value);
  }
  T Pop() {
    if (items_.empty()) return T{};
    T value = items_.back();
    items_.pop_back();
    return value;
  }
  // Makes index `index` valid; new elements take `fill`.
  void GrowTo(size_t index, const T& fill) {
    if (index < items_.size()) return;
    if (index >= items_.capacity()) {
      size_t capacity = items_.capacity() < 8 ? 8 : items_.capacity();
      capacity = capacity * 2 > index ? capacity * 2 : ((index + 12) / 8) * 8;
      if (capacity <= index) capacity = index + 1;
      items_.reserve(capacity);
    }
    items_.resize(index + 1, fill);
  }
  // Cuts the buffer back to `size` elements (never grows it).
  void Cut(size_t size) {
    if (size < items_.size()) items_.resize(size);
  }
  void Clear() { items_.clear(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T& operator[](size_t i) { return items_[i]; }
  const T& operator[](size_t i) const { return items_[i]; }
  const T* data() const { return items_.data(); }

 private:
  std::vector<T> items_;
};

// The state of one search (or of a sequence of searches over one text).
struct MatchState {
  RegexBuffer<int> backtrack;
  // Entries of four: group number, start, end (-1 while open), tag.
  RegexBuffer<int> captures;
  // Per group number: the capture entry of its newest live capture, or < 0.
  RegexBuffer<int> capture_index;
  int position = 0;
  // Where the present search started; after a match, where the next
  // search on this state continues.
  int begin = 0;
  int closing_counter = 0;
  const char* text = nullptr;
  int length = 0;

  // Bounds of our own: a search that exceeds them reports no match.
  int64_t steps = 0;
  int64_t step_limit = 50'000'000;
  int recursion_depth = 0;
  bool aborted = false;
};

// Element 0 is 1 for a match, element 1 the highest group number G, then a
// start and end per group 0..G (-1, -1 for a group that took no part).
// Empty for no match.
class SearchResult {
 public:
  bool IsMatched() const { return values_.size() >= 1 && values_[0] > 0; }
  int MaxGroupNumber() const { return values_.size() >= 2 ? values_[1] : -1; }
  int GroupStart(int group) const { return Value(group, 0); }
  int GroupEnd(int group) const { return Value(group, 1); }
  RegexBuffer<int>& values() { return values_; }
  const RegexBuffer<int>& values() const { return values_; }

 private:
  int Value(int group, int which) const {
    if (group < 0 || group > MaxGroupNumber()) return -1;
    const size_t at = 2 + size_t(group) * 2 + which;
    return at < values_.size() ? values_[at] : -1;
  }
  RegexBuffer<int> values_;
};

// The base of every node: a first attempt and the next alternative.
class RegexNode {
 public:
  virtual int MatchFirst(MatchState& state) const = 0;
  virtual int MatchAgain(MatchState& state) const = 0;
  virtual ~RegexNode() = default;
};

class RegexCompiler;

class Regex {
 public:
  Regex() = default;
  // Compiles a zero-terminated pattern (null: stays empty).
  Regex(const char* pattern, int flags);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // Forgets the old pattern, then compiles this one (null: stays empty).
  void Compile(const char* pattern, int length, int flags);
  void Clear();

  // Null without a compiled pattern; else `state` (or a new one the caller
  // owns) set up for a search from `start` (negative: the natural start).
  MatchState* PrepareSearch(const char* text, int length, int start, MatchState* state) const;
  SearchResult Search(MatchState& state) const;
  SearchResult Search(const char* text, int length, int start, MatchState* state) const;
  SearchResult Search(const char* text, int start, MatchState* state) const;

  int flags() const { return flags_; }
  int MaxGroupNumber() const { return max_group_; }

 private:
  friend class RegexCompiler;

  const RegexNode* top_ = nullptr;
  int flags_ = 0;
  int max_group_ = 0;
  std::vector<std::unique_ptr<RegexNode>> owned_;
};

}  // namespace update
