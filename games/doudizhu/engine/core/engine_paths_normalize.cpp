/*
 * Joins a relative path to a base folder and gives the result one kind of separator. NormalizePath
 * does the work on strings; ResolvePath feeds it the engine's base directory and can copy the
 * result out. The returned pointer refers to one static string, so it holds only until the next
 * call.
 */
#include "doudizhu/engine/core/engine_core.h"

#include "doudizhu/engine/path/engine_paths.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace doudizhu::engine {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Drops the last component of a base that ends in a separator; a base
// ending in ".." gets one more.
void DropLastComponent(std::string* base, char separator) {
  std::string stripped = base->substr(0, base->size() - 1);
  size_t cut = stripped.find_last_of("\\/");
  std::string last = cut == std::string::npos ? stripped : stripped.substr(cut + 1);
  if (last == "..") {
    *base += "..";
    *base += separator;
  } else if (!stripped.empty()) {
    *base = cut == std::string::npos ? std::string() : stripped.substr(0, cut + 1);
  }
}

}  // namespace

const char* NormalizePath(const char* path, const char* base_text) {
  static std::string result;
  if (path == nullptr) return nullptr;
  // A path with a drive is returned as it stands, separators included.
  if (path[0] != '\0' && path[1] == ':') {
    result = path;
    return result.c_str();
  }
  std::string base = base_text != nullptr ? base_text : "";
  std::string rest = path;
  const bool backslash = rest.find('\\') != std::string::npos || base.find('\\') != std::string::npos;
  const char separator = backslash ? '\\' : '/';
  std::string drive;
  // The drive is set aside so that ".." cannot remove it.
  if (base.size() >= 2 && base[1] == ':' && std::isalpha(static_cast<unsigned char>(base[0]))) {
    drive = base.substr(0, 2);
    base.erase(0, 2);
  }
  if (!base.empty() && !IsSeparator(base.back())) base += separator;
  // Only leading "." and ".." parts are resolved; the first real name ends the loop. With base
  // "C:\game\bin", "..\data\x.txt" cuts the base to "\game\", adds "data\" and yields
  // "C:\game\data\x.txt".
  while (!base.empty()) {
    size_t cut = rest.find_first_of("\\/");
    if (cut == std::string::npos) break;
    std::string component = rest.substr(0, cut);
    rest.erase(0, cut + 1);
    if (component == ".") continue;
    if (component == "..") {
      DropLastComponent(&base, separator);
      continue;
    }
    // An empty component is a leading separator: the path restarts at the root of the base's
    // drive.
    if (component.empty()) {
      base = std::string(1, separator);
    } else {
      base += component;
      base += separator;
    }
    break;
  }
  result = drive + base + rest;
  std::replace(result.begin(), result.end(), backslash ? '/' : '\\', separator);
  return result.c_str();
}

const char* GetModuleFolder() { return EngineBaseDirectory().c_str(); }

const char* ResolvePath(const char* path, char* out) {
  const char* resolved = NormalizePath(path, GetModuleFolder());
  if (resolved != nullptr && out != nullptr) {
    // The buffer must hold MAX_PATH bytes; a longer path is cut there, but the returned pointer
    // still gives it whole.
    size_t length = std::min<size_t>(std::strlen(resolved), MAX_PATH - 1);
    std::memcpy(out, resolved, length);
    out[length] = '\0';
  }
  return resolved;
}

}  // namespace doudizhu::engine
