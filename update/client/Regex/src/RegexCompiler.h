// The one-pass pattern compiler: a lexer feeding a four-token window, a
// recursive-descent grammar, then resolution of named groups, recursions,
// named back-references and named conditions. Every byte sequence compiles
// into some tree.
#pragma once

#include "RegexNodes.h"

#include <array>
#include <string>
#include <vector>

namespace update {

class RegexCompiler {
 public:
  RegexCompiler(Regex& regex, const char* pattern, int length, int flags);
  void Run();

 private:
  struct Token {
    char value = 0;
    bool special = true;
    int position = 0;
    int length = 0;
  };
  struct Group {
    SequenceNode* sequence = nullptr;
    GroupMarkNode* open = nullptr;
    GroupMarkNode* close = nullptr;
  };

  static bool Is(const Token& token, char value) { return token.special && token.value == value; }
  static bool IsEnd(const Token& token) { return Is(token, 0); }

  template <typename T, typename... Args>
  T* Make(Args&&... args);
  const RegexNode* StockNode(int slot);

  bool NextToken();
  bool Escape(Token* token);
  void Advance();

  const RegexNode* ParseAlternation(int flags);
  const RegexNode* ParseSequence(int& flags);
  const RegexNode* ParseRepeat(int& flags);
  const RegexNode* ParseTerm(int& flags);
  const RegexNode* ParseClass(int& flags);
  const RegexNode* ParseAnchor(int& flags);
  const RegexNode* ParseBackref(int& flags);
  const RegexNode* ParseGroup(int& flags);
  const RegexNode* ParseNamedGroup(int& flags);
  const RegexNode* ParseCondition(int& flags);
  const RegexNode* ParseRecursion();
  const RegexNode* ParseOptions(int& flags);
  Group MakeGroup(int number, int& flags, bool right_to_left);
  void Resolve();
  int FindNamedGroup(const std::string& name) const;

  Regex& regex_;
  const char* pattern_;
  int length_;
  int flags_;

  int named_counter_ = 0;
  std::vector<Group> groups_;  // index 0: the top node
  std::vector<RecursionNode*> recursions_;
  std::vector<Group> named_groups_;
  std::vector<BackrefNode*> named_backrefs_;
  std::vector<ConditionNode*> named_conditions_;

  Token prev_, cur_, next_, look_;
  int read_ = 0;
  int class_depth_ = 0;
  bool quoting_ = false;
  int mapping_ = 0;  // 0 none, 1 lower case, 2 upper case
  std::array<const RegexNode*, 17> stock_{};
};

// Reads at most three digits after white space (and the white space after
// them); false when no digit follows. `end` is where reading stopped.
bool ReadDecimal(const std::string& text, size_t at, int* value, size_t* end);

}  // namespace update
