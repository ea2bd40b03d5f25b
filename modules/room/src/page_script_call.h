// A call of a script function of an embedded page: the function's name, its
// arguments in order (each a text, numeric when flagged) and the result text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TableRoomOne {

class PageScriptCall {
 public:
  struct Argument {
    std::string text;
    uint32_t numeric = 0;  // 1: a number written as decimal text
  };

  explicit PageScriptCall(const char* function) : function_(function ? function : "") {}
  // Appends a numeric argument with the value in decimal.
  void AddInteger(int32_t value) { arguments_.push_back({std::to_string(value), 1}); }
  // Appends a text argument.
  void AddText(const std::string& text) { arguments_.push_back({text, 0}); }

  const std::string& function() const { return function_; }
  const std::vector<Argument>& arguments() const { return arguments_; }
  std::string& result() { return result_; }

 private:
  std::string function_;
  std::vector<Argument> arguments_;
  std::string result_;
};

}  // namespace TableRoomOne
