#include "platform/kernel/path.h"

#include "platform/kernel/codepage.h"

#include <dirent.h>
#include <sys/stat.h>

#include <time.h>

#include <cerrno>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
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

std::string Child(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A directory's names as one read of it found them, for the look-ups that
// follow: a listing is used while the directory's identity and time are
// unchanged. It is kept only when its time is older than the file system
// clock read before the directory was looked at: a change after that is
// stamped at or after that reading, so it gives the directory another time.
// A time in whole seconds (a file system with a coarse clock) must be two
// seconds older. A write of this layer drops the listing of its folder.
struct Listing {
  dev_t dev = 0;
  ino_t ino = 0;
  int64_t mtime_ns = 0;
  std::unordered_set<std::string> names;
  std::unordered_map<std::string, std::string> by_folded;  // the first in byte order
};

constexpr int64_t kSecondNs = 1'000'000'000;
constexpr size_t kKeptListings = 512;

std::mutex g_listings_lock;

std::unordered_map<std::string, Listing>& Listings() {
  static auto* listings = new std::unordered_map<std::string, Listing>;
  return *listings;
}

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * kSecondNs + t.tv_nsec; }

// The clock file times are taken from (the coarse wall clock).
int64_t FileClockNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return Nanoseconds(now);
}

bool SeesLaterChanges(int64_t mtime_ns, int64_t clock_before_ns) {
  const int64_t step = mtime_ns % kSecondNs == 0 ? 2 * kSecondNs : 1;
  return mtime_ns <= clock_before_ns - step;
}

bool LookupIn(const Listing& listing, const std::string& name, std::string* found) {
  if (listing.names.count(name) != 0) {
    *found = name;
    return true;
  }
  auto match = listing.by_folded.find(Folded(name));
  if (match == listing.by_folded.end()) return false;
  *found = match->second;
  return true;
}

bool ReadListing(const std::string& dir, Listing* out) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    std::string folded = Folded(name);
    auto [at, added] = out->by_folded.emplace(folded, name);
    if (!added && name < at->second) at->second = name;
    out->names.insert(std::move(name));
  }
  closedir(d);
  return true;
}

// The entry of `dir` spelled `name` (UTF-8): the exact name when it exists,
// else the first (in byte order) entry equal to it regardless of case.
bool Lookup(const std::string& dir, const std::string& name, std::string* found) {
  const int64_t clock_before = FileClockNs();
  struct stat st;
  if (stat(dir.empty() ? "." : dir.c_str(), &st) != 0) return false;
  std::lock_guard<std::mutex> guard(g_listings_lock);
  auto& listings = Listings();
  auto kept = listings.find(dir);
  if (kept == listings.end() || kept->second.dev != st.st_dev || kept->second.ino != st.st_ino ||
      kept->second.mtime_ns != Nanoseconds(st.st_mtim)) {
    Listing fresh;
    fresh.dev = st.st_dev;
    fresh.ino = st.st_ino;
    fresh.mtime_ns = Nanoseconds(st.st_mtim);
    if (!ReadListing(dir, &fresh)) {  // a folder that can be passed but not read
      struct stat entry;
      if (lstat(Child(dir, name).c_str(), &entry) != 0) return false;
      *found = name;
      return true;
    }
    if (kept != listings.end()) listings.erase(kept);
    if (!SeesLaterChanges(fresh.mtime_ns, clock_before)) return LookupIn(fresh, name, found);
    if (listings.size() >= kKeptListings) listings.clear();
    kept = listings.emplace(dir, std::move(fresh)).first;
  }
  return LookupIn(kept->second, name, found);
}

// The folder part of a Linux path as the walk of ToLinuxPath spells it.
std::string ListedFolderOf(const std::string& linux_path) {
  const size_t slash = linux_path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : linux_path.substr(0, slash);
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

void NoteLayerWrite(const std::string& linux_path) {
  const int error = errno;  // the caller's failure is still to be reported
  {
    std::lock_guard<std::mutex> guard(g_listings_lock);
    Listings().erase(ListedFolderOf(linux_path));
  }
  errno = error;
}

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
  // Every component spelled exactly as it exists: that is the answer, with
  // one look-up for the whole path (the look-up of each component would
  // take the exact name each time). Module and program names take their
  // deliverable spelling first; any other name its given spelling. Else the
  // walk starts at the longest leading folder spelled exactly as it exists,
  // so the listings of the folders above it (a crowded /tmp) are not read.
  size_t first = 0;
  {
    std::vector<std::string> prefixes;  // prefixes[i]: the first i + 1 components
    std::string exact = cur;
    for (size_t i = 0; i < split.parts.size(); ++i) {
      const std::string_view part = split.parts[i];
      const bool named = part != "." && part != "..";
      const bool last = i + 1 == split.parts.size();
      exact = Child(exact, named && last && kind != PathKind::Any ? GbkToUtf8(DeliverableName(part, kind))
                                                                  : GbkToUtf8(part));
      prefixes.push_back(exact);
    }
    struct stat st;
    if (lstat(exact.empty() ? "." : exact.c_str(), &st) == 0) return exact;
    for (size_t n = split.parts.size() - 1; n > 0; --n) {
      const std::string& folder = prefixes[n - 1];
      if (!folder.empty() && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        cur = folder;
        first = n;
        break;
      }
    }
  }
  bool missing = false;
  for (size_t i = first; i < split.parts.size(); ++i) {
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
