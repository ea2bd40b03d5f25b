// Key and value pairs of a parameter text "key=value;key=value;": keys and
// values are byte strings compared exactly; the first value of a key stays.
#pragma once

#include <map>
#include <string>

namespace update::qrlib {

class ParamMap {
 public:
  // Adds every piece "key=value" between ';' (cut at the first '='); pieces
  // without '=' and empty pieces are dropped. Nothing is trimmed.
  void Parse(const std::string& text);
  // False for a non-empty key with an empty value, and for a key present
  // already.
  bool Insert(const std::string& key, const std::string& value);
  std::string Get(const std::string& key) const;
  // The value read as a decimal number the way a text stream reads one;
  // 0 when absent or not a number.
  int GetInt(const std::string& key) const;
  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace update::qrlib
