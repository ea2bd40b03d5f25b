// Test names from the descriptions of a table's rows, for the name
// generators of parameterised suites: letters and digits are kept, every
// other run of characters becomes one '_'.
#pragma once

#include <string>
#include <string_view>

namespace platform::testing {

inline std::string CaseName(std::string_view description) {
  std::string name;
  for (const char c : description) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (word) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "case" : name;
}

}  // namespace platform::testing
