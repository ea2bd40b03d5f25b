// The line classifier, written with explicit bounds: it answers what the
// scan patterns "[%[^]]", "%[^=] = \"%[^\"]\"", "%[^=] = '%[^']'",
// "%[^=] = %[^;#]", "%[^=] = %[;#]" and "%[^=] %[=]" would, tried in that
// order, on a line of at most kIniLineBuffer characters.
#include "doudizhu/engine/ini/ini_reader.h"

namespace doudizhu::engine {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool IsValidIniName(const char* name) {
  if (name == nullptr || !(IsAsciiLetter(name[0]) || name[0] == '_')) return false;
  for (const char* p = name + 1; *p != 0; ++p)
    if (!(IsAsciiLetter(*p) || (*p >= '0' && *p <= '9') || *p == '_' || *p == '.')) return false;
  return true;
}

IniLineClass ClassifyIniLine(std::string_view line, std::string* name, std::string* value) {
  line = Trim(line.substr(0, kIniLineBuffer));
  name->clear();
  value->clear();
  if (line.empty()) return IniLineClass::kBlank;
  if (line.front() == '#') return IniLineClass::kComment;
  if (line.front() == '[' && line.back() == ']') {
    std::string_view inside = line.substr(1);
    name->assign(Trim(inside.substr(0, inside.find(']'))));
    return IniLineClass::kSection;
  }
  if (line.front() == ';') return IniLineClass::kMalformed;
  // "%[^=]" needs one character before the first '='.
  size_t equals = line.find('=');
  if (equals == 0 || equals == std::string_view::npos) return IniLineClass::kMalformed;
  name->assign(Trim(line.substr(0, equals)));
  std::string_view rest = line.substr(equals + 1);
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  // A quoted value needs one character inside; its closing quote may be missing.
  for (char quote : {'"', '\''}) {
    if (rest.size() >= 2 && rest[0] == quote && rest[1] != quote) {
      std::string_view inside = rest.substr(1);
      value->assign(Trim(inside.substr(0, inside.find(quote))));
      return IniLineClass::kKeyValue;
    }
  }
  // Unquoted: up to the first ';' or '#'; nothing before it is an empty value.
  std::string_view plain = Trim(rest.substr(0, rest.find_first_of(";#")));
  if (!plain.empty() && rest.find_first_of(";#") != 0) {
    if (plain != "\"\"" && plain != "''") value->assign(plain);
  }
  return IniLineClass::kKeyValue;
}

}  // namespace doudizhu::engine
