// Where in the code a call was made, taken as a defaulted argument
// (`CallSite asked_by = CallSite::Current()`) so that it names the caller.
// Built on the compiler's __builtin_FILE and __builtin_LINE, which gcc and
// clang both have, where std::source_location is missing from some pairs of
// compiler and standard library (clang 14 with libstdc++ 12).
#pragma once

namespace QrLib {

class CallSite {
 public:
  static constexpr CallSite Current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) noexcept {
    return CallSite(file, line);
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr unsigned line() const noexcept { return line_; }

 private:
  constexpr CallSite(const char* file, unsigned line) noexcept : file_(file), line_(line) {}
  const char* file_;
  unsigned line_;
};

}  // namespace QrLib
