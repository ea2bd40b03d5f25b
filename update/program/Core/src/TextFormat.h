// printf-style texts of the task engine's events, with one or two texts.
#pragma once

#include <cstdio>
#include <string>

namespace update {

template <typename... Texts>
std::string FormatText(const char* pattern, const Texts&... texts) {
  const int n = std::snprintf(nullptr, 0, pattern, texts.c_str()...);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  std::snprintf(out.data(), out.size() + 1, pattern, texts.c_str()...);
  return out;
}

}  // namespace update
