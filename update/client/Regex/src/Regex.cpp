/*
 * Runs a compiled node tree over a text, trying one start position after another until the tree
 * matches, the positions run out or the state aborts. Compile hands the Regex to a RegexCompiler,
 * which fills in the tree, the flags and the highest group number that searches read.
 * PrepareSearch must set the text and position before the search on a bare MatchState; the
 * overloads that take a text call it themselves.
 */
#include "update/regex/Regex.h"

#include "RegexCompiler.h"

#include <cstring>

namespace update {

Regex::Regex(const char* pattern, int flags) {
  if (pattern) Compile(pattern, static_cast<int>(std::strlen(pattern)), flags);
}

Regex::~Regex() { Clear(); }

void Regex::Clear() {
  owned_.clear();
  top_ = nullptr;
  max_group_ = 0;
}

void Regex::Compile(const char* pattern, int length, int flags) {
  Clear();
  if (!pattern) return;
  RegexCompiler compiler(*this, pattern, length, flags);
  compiler.Run();
}

MatchState* Regex::PrepareSearch(const char* text, int length, int start, MatchState* state) const {
  if (!top_) return nullptr;
  if (!state) state = new MatchState();
  state->text = text;
  state->length = text ? (length < 0 ? 0 : length) : 0;
  state->closing_counter = 0;
  const bool rtl = (flags_ & RightToLeft) != 0;
  if (start < 0) {
    start = rtl ? state->length : 0;
  } else if (start > state->length) {
    // For a forward search, length + 1 equals the stop value in Search, so no attempt is made. A
    // backward search is pulled back to the end of the text.
    start = rtl ? state->length : state->length + 1;
  }
  state->position = start;
  state->begin = start;
  return state;
}

SearchResult Regex::Search(MatchState& state) const {
  SearchResult result;
  if (!top_) return result;
  const bool rtl = (flags_ & RightToLeft) != 0;
  const int step = rtl ? -1 : 1;
  const int stop = rtl ? -1 : state.length + 1;
  state.steps = 0;
  state.aborted = false;
  state.recursion_depth = 0;
  while (state.position != stop && (rtl ? state.position > stop : state.position < stop)) {
    const int start = state.position;
    state.backtrack.Clear();
    state.captures.Clear();
    state.capture_index.Clear();
    state.capture_index.GrowTo(size_t(max_group_), -1);
    state.capture_index[0] = 0;
    for (int value : {0, start, -1, -1}) state.captures.Push(value);
    if (top_->MatchFirst(state)) {
      state.captures[2] = state.position;
      RegexBuffer<int>& values = result.values();
      values.Push(1);
      values.Push(max_group_);
      for (int group = 0; group <= max_group_; ++group) {
        int entry = size_t(group) < state.capture_index.size() ? state.capture_index[group] : -1;
        if (entry >= 0) {
          const int entries = static_cast<int>(state.captures.size() / 4);
          // The index can lie past the present stack or on another group's entry, so it is clamped
          // and then walked down to an entry of this group.
          if (entry >= entries) entry = entries - 1;
          while (entry >= 0 && state.captures[size_t(entry) * 4] != group) --entry;
        }
        if (entry < 0) {
          values.Push(-1);
          values.Push(-1);
          continue;
        }
        int a = state.captures[size_t(entry) * 4 + 1];
        int b = state.captures[size_t(entry) * 4 + 2];
        if (b < 0) b = a;
        // Right-to-left captures can run from high to low: start 5 and end 3 are reported as 3 and
        // 5.
        values.Push(a < b ? a : b);
        values.Push(a < b ? b : a);
      }
      // Without this step, a match ending where the search began would leave the next search on
      // this state at the same place.
      if (state.position == state.begin) state.position += step;
      state.begin = state.position;
      return result;
    }
    if (state.aborted) return SearchResult();
    state.position = start + step;
  }
  return result;
}

SearchResult Regex::Search(const char* text, int length, int start, MatchState* state) const {
  if (!top_) return SearchResult();
  std::unique_ptr<MatchState> temporary;
  if (!state) {
    temporary = std::make_unique<MatchState>();
    state = temporary.get();
  }
  PrepareSearch(text, length, start, state);
  return Search(*state);
}

SearchResult Regex::Search(const char* text, int start, MatchState* state) const {
  return Search(text, text ? static_cast<int>(std::strlen(text)) : 0, start, state);
}

}  // namespace update
