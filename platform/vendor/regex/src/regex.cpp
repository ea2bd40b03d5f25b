#include "platform/vendor/regex.h"

#include <regex>

namespace platform::vendor {

struct Regex::Compiled {
  std::regex expression;
};

Regex::Regex(std::string_view pattern) {
  try {
    compiled_ = std::make_unique<Compiled>(Compiled{std::regex(pattern.begin(), pattern.end(), std::regex::ECMAScript)});
  } catch (const std::regex_error&) {
    compiled_.reset();
  }
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::Matches(std::string_view text) const {
  return compiled_ != nullptr && std::regex_match(text.begin(), text.end(), compiled_->expression);
}

}  // namespace platform::vendor
