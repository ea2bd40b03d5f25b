// The lobby's parsed command line: option texts (with their "-", compared
// exactly) and the values that followed each.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lobby {

class CommandLineOptions {
 public:
  // Thrown by Get for a missing option or value.
  struct Missing {
    int code = 0;
  };

  // From the second argument on; "-5" and other "-<digit>" words are
  // values. The number of distinct options.
  int Parse(int argc, const char* const argv[]);
  bool Has(const std::string& option) const { return options_.count(option) != 0; }
  // The index-th value; throws Missing.
  const std::string& Get(const std::string& option, size_t index) const;
  const std::vector<std::string>* Values(const std::string& option) const;

 private:
  std::map<std::string, std::vector<std::string>> options_;
};

}  // namespace lobby
