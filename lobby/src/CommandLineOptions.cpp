/*
 * Sorts the program's arguments into options and the values that follow them. Parse fills the
 * table, replacing an earlier result, and Values and Get read from it.
 */
#include "lobby/CommandLineOptions.h"

namespace lobby {

namespace {

bool IsOption(const char* word) {
  // "-x" is an option, while "-" alone and a negative number such as "-5" are values.
  return word != nullptr && word[0] == '-' && word[1] != 0 && !(word[1] >= '0' && word[1] <= '9');
}

}  // namespace

int CommandLineOptions::Parse(int argc, const char* const argv[]) {
  options_.clear();
  std::string current;
  for (int i = 1; i < argc; ++i) {
    const char* word = argv[i] != nullptr ? argv[i] : "";
    if (IsOption(word)) {
      current = word;
      std::vector<std::string> values;
      if (i + 1 < argc && !IsOption(argv[i + 1])) {
        const char* value = argv[++i] != nullptr ? argv[i] : "";
        if (value[0] != 0) values.push_back(value);
      }
      options_.emplace(current, std::move(values));  // an earlier entry stays
      continue;
    }
    // Words ahead of the first option are dropped: current is still empty then, and no option has
    // an empty name.
    const auto it = options_.find(current);
    if (it != options_.end()) it->second.push_back(word);
  }
  return static_cast<int>(options_.size());
}

const std::vector<std::string>* CommandLineOptions::Values(const std::string& option) const {
  const auto it = options_.find(option);
  return it != options_.end() ? &it->second : nullptr;
}

// The reference points into the table, so it lasts only until the next Parse.
const std::string& CommandLineOptions::Get(const std::string& option, size_t index) const {
  const std::vector<std::string>* values = Values(option);
  if (values == nullptr || index >= values->size()) throw Missing{};
  return (*values)[index];
}

}  // namespace lobby
