#include "engine/file/paths.h"

#include "base/system.h"
#include "engine/base/engine_globals.h"
#include "engine/base/text.h"

#include <cstring>
#include <string>
#include <string_view>

namespace engine {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasBackslash(std::string_view text) {
  for (size_t i = 0; i < text.size(); i += GbkCharLength(text, i))
    if (text[i] == '\\') return true;
  return false;
}

// First separator that is a character of its own, or npos.
size_t FindFirstSeparator(std::string_view text) {
  for (size_t i = 0; i < text.size(); i += GbkCharLength(text, i))
    if (IsSeparator(text[i])) return i;
  return std::string_view::npos;
}

// Length of `text` without its trailing separator characters.
size_t TrimTrailingSeparators(std::string_view text) {
  size_t keep = 0;
  for (size_t i = 0; i < text.size();) {
    size_t n = GbkCharLength(text, i);
    i += n;
    if (!(n == 1 && IsSeparator(text[i - 1]))) keep = i;
  }
  return keep;
}

// Start of the last component of a base that ends with a separator.
size_t LastComponentStart(const std::string& base) {
  std::string_view body(base.data(), base.size() - 1);
  size_t sep = FindLastSeparator(body, true);
  return sep == std::string_view::npos ? 0 : sep + 1;
}

}  // namespace

BOOL SetBaseDirectory(const char* path) {
  EngineGlobals& g = Globals();
  if (path == nullptr) {
    CopyText(g.baseDirectory, sizeof g.baseDirectory, g.moduleDirectory);
    return TRUE;
  }
  if (path[0] == 0) {
    g.baseDirectory[0] = 0;
    return TRUE;
  }
  if (!IsAbsoluteEnginePath(path)) return FALSE;
  std::string_view given(path);
  std::string trimmed(given.substr(0, TrimTrailingSeparators(given)));
  if (trimmed.empty() || trimmed.size() >= sizeof g.baseDirectory) return FALSE;
  if (trimmed.size() == 2 && trimmed[1] == ':') return FALSE;
  if (!sys::IsDirectory(trimmed.c_str())) return FALSE;
  for (char& c : trimmed)
    if (c == '/') c = '\\';
  CopyText(g.baseDirectory, sizeof g.baseDirectory, trimmed);
  return TRUE;
}

const char* GetBaseDirectory(char* buffer, size_t size) {
  const char* base = Globals().baseDirectory;
  if (buffer != nullptr && size != 0) CopyText(buffer, size, base);
  return base;
}

const char* CombinePath(const char* path, const char* base_text, char* out, size_t out_size) {
  if (path == nullptr || base_text == nullptr) return nullptr;
  if (path[0] != 0 && path[1] == ':') return path;
  const char separator = HasBackslash(path) || HasBackslash(base_text) ? '\\' : '/';

  std::string drive;
  std::string base(base_text);
  if (base.size() >= 2 && base[1] == ':') {
    drive = base.substr(0, 2);
    base.erase(0, 2);
  }
  if (!base.empty() && TrimTrailingSeparators(base) == base.size()) base += separator;

  std::string_view rest(path);
  while (!base.empty()) {
    size_t sep = FindFirstSeparator(rest);
    if (sep == std::string_view::npos) break;
    std::string_view component = rest.substr(0, sep);
    rest.remove_prefix(sep + 1);
    if (component == ".") continue;
    if (component == "..") {
      size_t start = LastComponentStart(base);
      std::string_view last(base.data() + start, base.size() - 1 - start);
      if (last == "..") {
        base += "..";
        base += separator;
      } else if (!last.empty()) {
        base.erase(start);
      }
      continue;
    }
    if (component.empty()) {
      base.assign(1, separator);
      break;
    }
    base.append(component);
    base += separator;
    break;
  }

  std::string result = drive + base;
  result.append(rest);
  NormaliseSeparators(result, separator);
  if (out != nullptr && out_size != 0) CopyText(out, out_size, result);
  return out;
}

const char* CombinePathTo(const char* path, const char* base, char* out, size_t out_size) {
  return CombinePath(path, base, out, out_size);
}

const char* MakeEnginePath(const char* path, char* destination, size_t size) {
  EngineGlobals& g = Globals();
  const char* result = CombinePath(path, g.baseDirectory, g.enginePath, sizeof g.enginePath);
  if (result == nullptr) {
    g.enginePath[0] = 0;
  } else if (result != g.enginePath) {
    CopyText(g.enginePath, sizeof g.enginePath, result);
  }
  if (destination != nullptr) CopyText(destination, size == 0 ? sizeof g.enginePath : size, g.enginePath);
  return g.enginePath;
}

char* ToBackslashPath(char* text) {
  if (text == nullptr) return nullptr;
  for (char* p = text; *p; ++p)
    if (*p == '/') *p = '\\';
  return text;
}

BOOL MakeDirectories(const char* path) {
  if (path == nullptr || path[0] == 0) return FALSE;
  std::string whole(path);
  while (!whole.empty() && whole.back() == '\\') whole.pop_back();
  size_t root = 0;
  const size_t drive = whole.find(":\\");
  if (drive != std::string::npos)
    root = drive + 2;
  else if (whole.compare(0, 2, "\\\\") == 0)
    root = 2;
  std::string built = whole.substr(0, root);
  size_t start = root;
  while (start < whole.size()) {
    size_t end = whole.find('\\', start);
    if (end == std::string::npos) end = whole.size();
    built.append(whole, start, end - start);
    if (end > start && !sys::IsDirectory(built.c_str()) && !sys::CreateDirectory(built.c_str())) return FALSE;
    built += '\\';
    start = end + 1;
  }
  return TRUE;
}

}  // namespace engine
