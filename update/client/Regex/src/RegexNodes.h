// The node kinds of the engine. Every node keeps one protocol: MatchFirst
// tries the first way at the position and, on success, has pushed exactly
// the records it needs to resume; MatchAgain (called only while the node's
// latest success is the newest thing on the backtracking stack) pops them
// and tries the next way; a failure leaves position, stack and captures as
// they were before MatchFirst.
#pragma once

#include "update/regex/Regex.h"

#include <string>
#include <utility>
#include <vector>

namespace update {

inline constexpr int kUnbounded = 0x7FFFFFFF;

// Succeeds once without moving or pushing a record, so there is nothing to undo.
class EmptyNode : public RegexNode {
 public:
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;
};

// Children are borrowed: the node stores plain pointers and does not delete them. They are matched
// in the order added, or from last to first when `right_to_left_` is set.
class SequenceNode : public RegexNode {
 public:
  explicit SequenceNode(bool right_to_left) : right_to_left_(right_to_left) {}
  void Add(const RegexNode* child) { children_.push_back(child); }
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

 private:
  const RegexNode* Child(int i) const;
  int Walk(MatchState& state, int next) const;
  int StepBack(MatchState& state, int from) const;
  std::vector<const RegexNode*> children_;
  bool right_to_left_;
};

// Order matters: the first alternative that lets the rest of the pattern match wins, even if a
// later one is longer. With no alternatives it matches empty.
class AlternationNode : public RegexNode {
 public:
  void Add(const RegexNode* alternative) { alternatives_.push_back(alternative); }
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

 private:
  int TryFrom(MatchState& state, size_t first) const;
  std::vector<const RegexNode*> alternatives_;
};

// Consumes exactly one byte. A byte is a member if a range, a single or an embedded node accepts
// it, and `positive_` is applied to that combined answer, not to each part.
class CharClassNode : public RegexNode {
 public:
  CharClassNode(bool right_to_left, bool positive) : right_to_left_(right_to_left), positive_(positive) {}
  void AddRange(char lo, char hi) { ranges_.emplace_back(lo, hi); }
  void AddSingle(char c) { singles_.push_back(c); }
  void AddEmbedded(const RegexNode* node) { embedded_.push_back(node); }
  bool Holds(char c) const;  // as a single or inside a range
  // With IgnoreCase: adds the other case of the letters it holds.
  void CompleteCase();
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

 private:
  bool IsMember(MatchState& state, char c) const;
  std::vector<std::pair<char, char>> ranges_;
  // May hold zero bytes, which are found like any other byte.
  std::string singles_;
  std::vector<const RegexNode*> embedded_;
  bool right_to_left_;
  bool positive_;
};

class PosixClassNode : public RegexNode {
 public:
  // `text` is the class text after "[": ":name:" or ":^name:".
  PosixClassNode(const std::string& text, bool right_to_left);
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

 private:
  // Stays null for an unknown name, and the node then fails on every byte, negated or not.
  int (*classifier_)(int) = nullptr;
  bool right_to_left_;
  bool positive_ = true;
};

// Matches a whole run of bytes in one step. The bytes are stored in text order for both
// directions; only the side of the position they are compared on changes.
class LiteralNode : public RegexNode {
 public:
  LiteralNode(std::string bytes, bool right_to_left, bool ignore_case)
      : bytes_(std::move(bytes)), right_to_left_(right_to_left), ignore_case_(ignore_case) {}
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

 private:
  std::string bytes_;
  bool right_to_left_;
  bool ignore_case_;
};

enum class BoundaryKind { TextStart, TextEnd, TextEndOrFinalBreak, LineStart, LineEnd, WordBoundary };

// Looks at the bytes around the position without consuming them. `positive_` set to false inverts
// the result of the test.
class BoundaryNode : public RegexNode {
 public:
  BoundaryNode(BoundaryKind kind, bool positive) : kind_(kind), positive_(positive) {}
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

 private:
  BoundaryKind kind_;
  bool positive_;
};

// Matches only at the position held in the state's `begin`, without consuming anything.
class ContinueAnchorNode : public RegexNode {
 public:
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;
};

// Runs the same child `count_` times in a row. The child keeps its progress in the MatchState, so
// one pointer serves all iterations.
class FixedRepeatNode : public RegexNode {
 public:
  FixedRepeatNode(const RegexNode* child, int count) : child_(child), count_(count) {}
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

 private:
  int RunFrom(MatchState& state, int next) const;
  int StepBack(MatchState& state, int from) const;
  const RegexNode* child_;
  int count_;
};

// Takes `minimum` mandatory iterations and then up to `extra` more, so 2 and 3 allow two to five.
// `extra` is counted on top of the minimum and is not the upper bound itself.
class GreedyRepeatNode : public RegexNode {
 public:
  GreedyRepeatNode(const RegexNode* child, int minimum, int extra)
      : minimum_part_(child, minimum), child_(child), extra_(extra) {}
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

 private:
  // Adds optional iterations from the current position, with `n` already done, and pushes the
  // count it reached.
  void Extend(MatchState& state, int n) const;
  FixedRepeatNode minimum_part_;
  const RegexNode* child_;
  int extra_;
};

// Settles for the mandatory iterations first and adds optional ones, one at a time, only when the
// rest of the pattern fails and resumes it.
class LazyRepeatNode : public RegexNode {
 public:
  LazyRepeatNode(const RegexNode* child, int minimum, int extra)
      : minimum_part_(child, minimum), child_(child), extra_(extra) {}
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

 private:
  FixedRepeatNode minimum_part_;
  const RegexNode* child_;
  int extra_;
};

// Lets the greedy repeat take as much as it can and then gives nothing back. On "aaa", one or more
// a's taken this way leave no a for a following literal.
class PossessiveRepeatNode : public RegexNode {
 public:
  PossessiveRepeatNode(const RegexNode* child, int minimum, int extra) : greedy_(child, minimum, extra) {}
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

 private:
  GreedyRepeatNode greedy_;
};

// One end of a capturing group; the opening and closing marks are separate nodes that meet through
// the capture entry of their shared group number. A negative number makes the mark match without
// recording anything.
class GroupMarkNode : public RegexNode {
 public:
  GroupMarkNode(int group, bool closing) : group_(group), closing_(closing) {}
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;
  int group() const { return group_; }
  void set_group(int group) { group_ = group; }
  std::string& name() { return name_; }
  const std::string& name() const { return name_; }

 private:
  int group_;
  bool closing_;
  std::string name_;
};

// Fails if its group has no capture entry, rather than matching empty.
class BackrefNode : public RegexNode {
 public:
  BackrefNode(int group, bool right_to_left, bool ignore_case)
      : group_(group), right_to_left_(right_to_left), ignore_case_(ignore_case) {}
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;
  void set_group(int group) { group_ = group; }
  std::string& name() { return name_; }

 private:
  int group_;
  bool right_to_left_;
  bool ignore_case_;
  std::string name_;
};

// For a negative lookaround the child's success is the failure case, and captures made by the
// child are then removed.
class LookaroundNode : public RegexNode {
 public:
  LookaroundNode(const RegexNode* child, bool positive) : child_(child), positive_(positive) {}
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

 private:
  const RegexNode* child_;
  bool positive_;
};

class AtomicNode : public RegexNode {
 public:
  explicit AtomicNode(const RegexNode* child) : child_(child) {}
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

 private:
  const RegexNode* child_;
};

// `group` takes precedence when it is zero or more; otherwise `test` decides, and a null `test`
// counts as true. A null `yes` or `no` branch matches empty.
class ConditionNode : public RegexNode {
 public:
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

  int group = -1;
  std::string name;
  const RegexNode* test = nullptr;
  const RegexNode* yes = nullptr;
  const RegexNode* no = nullptr;
};

class RecursionNode : public RegexNode {
 public:
  int MatchFirst(MatchState& state) const override;
  int MatchAgain(MatchState& state) const override;

  // Borrowed, and may point to a node that encloses this one, which is what makes the pattern
  // recursive. While it is null, the node matches empty.
  const RegexNode* target = nullptr;
  int group = -3;
  std::string name;
};

}  // namespace update
