#include "platform/kernel/path.h"

#include "platform/kernel/codepage.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct SplitPath {
  bool absolute = false;
  bool prefixed = false;  // had a drive, UNC or "\\?\" prefix
  std::vector<std::string_view> parts;
};

// Splits a GBK path on either separator, skipping trail bytes; empty parts
// (doubled separators) are dropped.
SplitPath Split(std::string_view path) {
  SplitPath out;
  if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && (path[2] == '?' || path[2] == '.') &&
      IsSeparator(path[3])) {
    path.remove_prefix(4);
    out.absolute = out.prefixed = true;
  } else if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    out.prefixed = true;
  }
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
    path.remove_prefix(2);
    out.absolute = out.prefixed = true;
  }
  if (!path.empty() && IsSeparator(path[0])) out.absolute = true;
  size_t start = 0;
  size_t pos = 0;
  while (pos <= path.size()) {
    if (pos == path.size() || (CharLength(path, pos) == 1 && IsSeparator(path[pos]))) {
      if (pos > start) out.parts.push_back(path.substr(start, pos - start));
      start = pos + 1;
      if (pos == path.size()) break;
      ++pos;
    } else {
      pos += CharLength(path, pos);
    }
  }
  return out;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char ca = a[i], cb = b[i];
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<char>(cb - 'A' + 'a');
    if (ca != cb) return false;
  }
  return true;
}

std::string Child(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The entry of `dir` spelled `name` (UTF-8): the exact name when it exists,
// else the first (in byte order) entry equal to it regardless of case.
bool Lookup(const std::string& dir, const std::string& name, std::string* found) {
  if (Exists(Child(dir, name))) {
    *found = name;
    return true;
  }
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  std::vector<std::string> matches;
  while (dirent* e = readdir(d)) {
    if (SameNoCase(e->d_name, name)) matches.emplace_back(e->d_name);
  }
  closedir(d);
  if (matches.empty()) return false;
  *found = *std::min_element(matches.begin(), matches.end());
  return true;
}

bool HasExtension(std::string_view name, std::string_view ext) {
  return name.size() > ext.size() && EqualsNoCase(name.substr(name.size() - ext.size()), ext);
}

// Position of the extension's '.' in the last component, or npos.
size_t ExtensionDot(std::string_view name) {
  size_t dot = FindLastChar(name, '.');
  size_t sep = FindLastSeparator(name, true);
  if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return std::string_view::npos;
  return dot;
}

}  // namespace

std::string DeliverableName(std::string_view name, PathKind kind) {
  std::string out(name);
  bool module_ext = HasExtension(name, ".dll") || HasExtension(name, ".ocx") || HasExtension(name, ".ax");
  bool program_ext = HasExtension(name, ".exe");
  size_t dot = ExtensionDot(name);
  switch (kind) {
    case PathKind::Module:
      if (module_ext) return out.substr(0, dot) + ".so";
      if (dot == std::string_view::npos) return out + ".so";
      if (dot + 1 == out.size()) return out.substr(0, dot) + ".so";  // "X." means no extension
      return out;
    case PathKind::Program:
      return program_ext ? out.substr(0, dot) : out;
    case PathKind::Any:
      if (module_ext) return out.substr(0, dot) + ".so";
      if (program_ext) return out.substr(0, dot);
      return out;
  }
  return out;
}

std::string ToLinuxPath(std::string_view system_path, PathKind kind) {
  SplitPath split = Split(system_path);
  std::string cur = split.absolute || split.prefixed ? "/" : "";
  if (split.parts.empty()) return cur.empty() && !system_path.empty() ? "." : cur;
  bool missing = false;
  for (size_t i = 0; i < split.parts.size(); ++i) {
    std::string_view part = split.parts[i];
    if (part == "." || part == "..") {
      cur = Child(cur, std::string(part));
      continue;
    }
    bool last = i + 1 == split.parts.size();
    std::string given = GbkToUtf8(part);
    std::string deliverable = last ? GbkToUtf8(DeliverableName(part, kind)) : given;
    std::string found;
    if (kind == PathKind::Any && last && deliverable != given) {
      // the name as given first, then the deliverable spelling
      if (!missing && (Lookup(cur, given, &found) || Lookup(cur, deliverable, &found))) {
        cur = Child(cur, found);
      } else {
        cur = Child(cur, deliverable);
      }
      continue;
    }
    if (!missing && Lookup(cur, deliverable, &found)) {
      cur = Child(cur, found);
    } else {
      missing = true;
      cur = Child(cur, deliverable);
    }
  }
  return cur;
}

std::string ToSystemPath(std::string_view linux_path, PathKind kind) {
  std::string out = Utf8ToGbk(linux_path);
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  if (out.empty() || out.back() == '\\') return out;
  size_t dot = ExtensionDot(out);
  switch (kind) {
    case PathKind::Program:
      if (!HasExtension(out, ".exe")) out += ".exe";
      break;
    case PathKind::Module:
      if (HasExtension(out, ".so")) out = out.substr(0, dot) + ".dll";
      else if (dot == std::string::npos) out += ".dll";
      break;
    case PathKind::Any:
      break;
  }
  return out;
}

bool JoinUnder(std::string_view folder, std::string_view outside_name, std::string* out) {
  if (outside_name.empty() || outside_name.find('\0') != std::string_view::npos) return false;
  if (IsSeparator(outside_name[0])) return false;  // absolute or UNC
  if (FindFirstChar(outside_name, ':') != std::string_view::npos) return false;  // drive or stream
  SplitPath split = Split(outside_name);
  if (split.absolute || split.prefixed) return false;
  std::string joined(folder);
  bool any = false;
  for (std::string_view part : split.parts) {
    if (part == "..") return false;
    if (part == ".") continue;
    if (!joined.empty() && FindLastSeparator(joined, true) != joined.size() - 1) joined += '\\';
    joined.append(part);
    any = true;
  }
  if (!any) return false;
  for (char& c : joined) {
    if (c == '/') c = '\\';
  }
  *out = joined;
  return true;
}

}  // namespace platform
