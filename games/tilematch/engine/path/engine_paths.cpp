/*
 * Joins relative paths to a base folder and reads short comma-separated lists of integers.
 * CombinePath takes the base from its caller, while MakeEnginePath uses the directory stored by
 * SetEngineBaseDirectory; both leave a path with a drive as it is and send others through
 * Combined. MakeEnginePath keeps such results in one static buffer, so the next relative path
 * overwrites the last.
 */
#include "tilematch/engine/path/engine_paths.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace tilematch::engine {
namespace {

std::string g_base_directory;
char g_engine_path[kEnginePathSize];

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Removes the last component of `base` (which ends in a separator), keeping
// the separator before it.
void DropLastComponent(std::string& base) {
  // The base must not be empty. "a\b\" becomes "a\", while "a\" and "\" become empty.
  size_t end = base.size() - 1;
  size_t before = base.find_last_of("\\/", end == 0 ? 0 : end - 1);
  base.resize(before == std::string::npos || end == 0 ? 0 : before + 1);
}

// Needs a non-empty base ending in a separator, and returns a view into it that is valid only
// until the base changes.
std::string_view LastComponent(const std::string& base) {
  std::string_view text(base);
  text.remove_suffix(1);
  size_t before = text.find_last_of("\\/");
  return before == std::string_view::npos ? text : text.substr(before + 1);
}

// Splits `text` into `count` fields at commas with "%[^,]," rules: each
// field runs to the next comma (cut to 31 characters), an empty field ends
// the reading, and unread fields stay 0.
template <size_t count>
std::array<int32_t, count> ParseFields(const char* text) {
  std::array<int32_t, count> values{};
  if (text == nullptr) return values;
  std::string_view rest(text);
  for (size_t i = 0; i < count; ++i) {
    size_t comma = rest.find(',');
    std::string_view field = rest.substr(0, comma);
    // "10,20,,40" read into four fields gives 10, 20, 0, 0.
    if (field.empty()) break;
    std::string cut(field.substr(0, 31));
    values[i] = static_cast<int32_t>(std::atol(cut.c_str()));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return values;
}

bool HasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// CombinePath's result for a path without a drive letter.
std::string Combined(std::string_view rest, std::string_view base_text) {
  // One backslash in either part makes the whole result use backslashes.
  char separator = (rest.find('\\') != std::string_view::npos || base_text.find('\\') != std::string_view::npos)
                       ? '\\'
                       : '/';
  std::string drive;
  // The drive is set aside so that ".." cannot remove it.
  if (base_text.size() >= 2 && base_text[1] == ':') {
    drive.assign(base_text.substr(0, 2));
    base_text.remove_prefix(2);
  }
  std::string joined(base_text);
  if (!joined.empty() && !IsSeparator(joined.back())) joined += separator;
  // Resolves leading components only, and only those followed by a separator. Once the base is
  // used up the rest is kept as it is: "a" with "..\..\x" gives "..\x".
  while (!joined.empty()) {
    size_t at = rest.find_first_of("\\/");
    if (at == std::string_view::npos) break;
    std::string_view part = rest.substr(0, at);
    rest.remove_prefix(at + 1);
    if (part == "..") {
      // A base that itself ends in ".." cannot be shortened, so another ".." is added.
      if (LastComponent(joined) == "..") {
        joined += "..";
        joined += separator;
      } else {
        DropLastComponent(joined);
      }
    } else if (part == ".") {
    } else if (part.empty()) {
      // A leading separator means the root, so the base folders are dropped: "C:\Game" with "\x"
      // gives "C:\x".
      joined.assign(1, separator);
      break;
    } else {
      // The first ordinary name ends the loop, so a ".." after it stays in the result.
      joined += part;
      joined += separator;
      break;
    }
  }
  std::string result = drive + joined + std::string(rest);
  for (char& c : result) {
    if (IsSeparator(c)) c = separator;
  }
  return result;
}

}  // namespace

const char* CombinePath(const char* path, const char* base, char* out, size_t out_size) {
  // The path itself is returned and out is left untouched, so callers must use the return value.
  if (HasDrive(path)) return path;
  if (out != nullptr) ::engine::CopyText(out, out_size, Combined(path, base));
  return out;
}

const std::string& EngineBaseDirectory() { return g_base_directory; }

void SetEngineBaseDirectory(const char* directory) { g_base_directory = directory != nullptr ? directory : ""; }

const char* MakeEnginePath(const char* path, char* out) {
  const char* combined = path;
  if (!HasDrive(path)) {
    ::engine::CopyText(g_engine_path, sizeof g_engine_path, Combined(path, g_base_directory));
    combined = g_engine_path;
  }
  // Unlike CombinePath, this fills out for a path with a drive too; the return value is never out
  // itself.
  if (out != nullptr) ::engine::CopyText(out, kEnginePathSize, combined);
  return combined;
}

IntPair ParseIntPair(const char* text) {
  auto v = ParseFields<2>(text);
  return {v[0], v[1]};
}

// Missing fields are 0, so "1,2" gives 1, 2, 0, 0.
IntQuad ParseIntQuad(const char* text) {
  auto v = ParseFields<4>(text);
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace tilematch::engine
