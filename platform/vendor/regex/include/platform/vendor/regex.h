// Stand-in for the regular-expression kit that the client engine line
// compiles in: a pattern compiled once and matched case-sensitively against
// whole texts (ECMAScript syntax, bytes as they are: a GBK byte above 127
// matches no ASCII class).
#pragma once

#include <memory>
#include <string_view>

namespace platform::vendor {

class Regex {
 public:
  // A pattern that does not compile gives an object that matches nothing
  // (valid() is false).
  explicit Regex(std::string_view pattern);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  bool valid() const { return compiled_ != nullptr; }
  // 1 when the whole text matches.
  bool Matches(std::string_view text) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace platform::vendor
