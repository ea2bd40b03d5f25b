/*
 * Breaks text such as "a=1;b=2" into key and value pairs and looks them up as text or as a number.
 * Parse hands its pieces to Insert, which alone decides what is stored.
 */
#include "update/qrlib/ParamMap.h"

#include <sstream>

namespace update::qrlib {

void ParamMap::Parse(const std::string& text) {
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(';', at);
    if (end == std::string::npos) end = text.size();
    const std::string piece = text.substr(at, end - at);
    at = end + 1;
    const size_t equals = piece.find('=');
    // A piece without '=' is dropped, which also covers the empty piece after a closing ';'.
    if (piece.empty() || equals == std::string::npos) continue;
    Insert(piece.substr(0, equals), piece.substr(equals + 1));
  }
}

bool ParamMap::Insert(const std::string& key, const std::string& value) {
  // An empty value is refused unless the key is empty too, so "hwnd=" leaves no entry while "="
  // stores one.
  if (!key.empty() && value.empty()) return false;
  // emplace keeps the first value of a repeated key and reports false for the later one.
  return values_.emplace(key, value).second;
}

std::string ParamMap::Get(const std::string& key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? std::string() : found->second;
}

int ParamMap::GetInt(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return 0;
  std::istringstream stream(found->second);
  int value = 0;
  // Reading stops at the first character that is no digit: "12abc" gives 12, and "abc" gives 0.
  stream >> value;
  return value;
}

}  // namespace update::qrlib
