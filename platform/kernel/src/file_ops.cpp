// Find searches, attributes, folder and file operations, the current folder.
#include "file_internal.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/env.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {
namespace {

// One GBK character per unit, so '?' stands for a whole double-byte character.
std::vector<std::string_view> Units(std::string_view s) {
  // The units are views into s, so they are valid only while its text lives.
  std::vector<std::string_view> out;
  for (size_t pos = 0; pos < s.size();) {
    size_t len = CharLength(s, pos);
    out.push_back(s.substr(pos, len));
    pos += len;
  }
  return out;
}

bool UnitEquals(std::string_view a, std::string_view b) { return a.size() == b.size() && EqualsNoCase(a, b); }

// Matches greedily from left to right, remembering the latest '*' and the unit where its match
// began. "*.*" is treated as "*", so names without a dot match it as well.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";
  std::vector<std::string_view> p = Units(pattern), n = Units(name);
  size_t pi = 0, ni = 0, star = std::string_view::npos, resume = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == "?" || (p[pi] != "*" && UnitEquals(p[pi], n[ni])))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == "*") {
      star = pi++;
      resume = ni;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest '*' takes in one more unit and matching resumes after it. "*ab"
      // against "aab" first pairs its 'a' with the first 'a', fails on 'b', then restarts at the
      // second 'a' and succeeds. Earlier stars never need another try.
      pi = star + 1;
      ni = ++resume;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == "*") ++pi;
  // Pattern units left over mean the name was too short: "a?" doesn't match "a".
  return pi == p.size();
}

int64_t Ns(const timespec& ts) { return static_cast<int64_t>(ts.tv_sec) * 1000000000ll + ts.tv_nsec; }

// `link`: the name itself is a symbolic link (st describes its target).
DWORD AttributesOf(const struct stat& st, std::string_view name, bool link = false) {
  DWORD attributes = link ? FILE_ATTRIBUTE_REPARSE_POINT : 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // Read-only follows the owner's write bit alone, whoever is asking; SetFileAttributesA sets and
  // clears the same bit.
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  // Dot files count as hidden, but "." and ".." do not.
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  // FILE_ATTRIBUTE_NORMAL is only used when no other attribute is set.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

std::string LastComponent(const std::string& linux_path) {
  size_t slash = linux_path.rfind('/');
  return slash == std::string::npos ? linux_path : linux_path.substr(slash + 1);
}

// "/a/b" gives "/a", "/a" gives "/" and "a" gives ".". Callers that add "/" and a name replace "/"
// with an empty string first, to avoid a doubled slash.
std::string ParentOf(const std::string& linux_path) {
  size_t slash = linux_path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : linux_path.substr(0, slash);
}

bool IsDir(const std::string& linux_path) {
  struct stat st;
  return stat(linux_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ENOENT under a missing folder is ERROR_PATH_NOT_FOUND.
void SetPathError(int error, const std::string& linux_path) {
  // The parent is only looked at after a failure, so the usual path costs no extra stat.
  if (error == ENOENT && !IsDir(ParentOf(linux_path))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return;
  }
  SetLastErrorFromErrno(error);
}

// For a link, st describes the target, or the link itself when the target is missing.
struct FoundEntry {
  std::string name;  // GBK
  struct stat st;
  bool link = false;
};

bool IsLink(const std::string& linux_path) {
  struct stat st;
  return lstat(linux_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void Fill(const FoundEntry& entry, WIN32_FIND_DATAA* data) {
  std::memset(data, 0, sizeof(*data));
  data->dwFileAttributes = AttributesOf(entry.st, entry.name, entry.link);
  data->ftCreationTime = UnixNsToFileTime(Ns(entry.st.st_mtim));
  data->ftLastAccessTime = UnixNsToFileTime(Ns(entry.st.st_atim));
  data->ftLastWriteTime = UnixNsToFileTime(Ns(entry.st.st_mtim));
  // Linux gives folders a size of their own; here they report 0.
  uint64_t size = S_ISDIR(entry.st.st_mode) ? 0 : static_cast<uint64_t>(entry.st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  // The limit leaves the last byte of cFileName as the zero that memset put there.
  size_t len = SafeCutLength(entry.name, MAX_PATH - 1);
  std::memcpy(data->cFileName, entry.name.data(), len);
}

// Holds the whole result of a search, taken when it began, so files added or removed later don't
// change what is returned. The mutex makes threads sharing a handle each get a different entry.
class FindObject : public KernelObject {
 public:
  explicit FindObject(std::vector<FoundEntry> entries) : entries_(std::move(entries)) {}
  HandleKind Kind() const override { return HandleKind::Find; }
  bool Next(WIN32_FIND_DATAA* data) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (next_ >= entries_.size()) return false;
    Fill(entries_[next_++], data);
    return true;
  }

 private:
  std::mutex mutex_;
  std::vector<FoundEntry> entries_;
  size_t next_ = 0;
};

// Copies into a temporary beside the target and gives it the final name only once it is complete,
// so nobody sees a half-written target. Mode and times come from the source. Both CopyFileA and a
// move between file systems end up here.
bool CopyContents(const std::string& from, const std::string& to, bool fail_if_exists) {
  UniqueFd in(open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in) {
    SetPathError(errno, from);
    return false;
  }
  struct stat st;
  if (fstat(in.get(), &st) != 0 || S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // "/d/f" gives "/d/.f.copy.XXXXXX". It shares the target's folder because link and rename work
  // only within one file system.
  std::string temp = (ParentOf(to) == "/" ? "" : ParentOf(to)) + "/." + LastComponent(to) + ".copy.XXXXXX";
  std::vector<char> temp_name(temp.begin(), temp.end());
  temp_name.push_back('\0');
  UniqueFd out(mkostemp(temp_name.data(), O_CLOEXEC));
  if (!out) {
    SetPathError(errno, to);
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(in.get(), buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out.get(), buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        // Leaves only the inner loop; the check of ok after it ends the outer one.
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  // Saved before closing the source, which may overwrite errno.
  int error = ok ? 0 : errno;
  in.reset();
  timespec times[2] = {st.st_atim, st.st_mtim};
  // Times are set after the last write, since writing would change the modification time again.
  if (ok) ok = fchmod(out.get(), st.st_mode & 07777) == 0 && futimens(out.get(), times) == 0 && fsync(out.get()) == 0;
  if (!ok && !error) error = errno;
  ok = out.close() == 0 && ok;
  if (ok) {
    if (fail_if_exists) {
      // link() refuses an existing target, atomically
      ok = link(temp_name.data(), to.c_str()) == 0;
      if (!ok) error = errno;
      // After a successful link the file has two names, and this drops the temporary one. rename
      // in the other branch uses it up by itself.
      unlink(temp_name.data());
    } else {
      ok = rename(temp_name.data(), to.c_str()) == 0;
      if (!ok) error = errno;
    }
  }
  if (!ok) {
    unlink(temp_name.data());
    // The general mapping would turn EEXIST into ERROR_ALREADY_EXISTS, but a refused copy reports
    // ERROR_FILE_EXISTS.
    if (error == EEXIST) SetLastError(ERROR_FILE_EXISTS);
    else SetLastErrorFromErrno(error);
  }
  return ok;
}

// Compares device and inode, so two hard links to one file count as the same. lstat keeps a
// symbolic link distinct from its target.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return lstat(a.c_str(), &sa) == 0 && lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The Linux target of a rename: when the target resolves (regardless of
// case) to the source itself, the new spelling is kept.
std::string RenameTarget(const std::string& from_linux, LPCSTR to) {
  // If "README" resolves to the existing "readme" that is being renamed, the resolved path would
  // make the rename do nothing. The last part is therefore taken from the caller's text, giving
  // ".../README".
  std::string to_linux = ToLinuxPath(to);
  if (SameFile(from_linux, to_linux)) {
    std::string_view given(to);
    size_t sep = FindLastSeparator(given, true);
    std::string last = GbkToUtf8(sep == std::string_view::npos ? given : given.substr(sep + 1));
    if (!last.empty()) return (ParentOf(to_linux) == "/" ? "" : ParentOf(to_linux)) + "/" + last;
  }
  return to_linux;
}

template <typename Fn>
DWORD CopyOut(const std::string& text, DWORD size, LPSTR buffer, Fn&& after_copy) {
  // Returns the length without the terminator on success, but the size needed with it when the
  // buffer is null or too small. For a 5-character text, size 6 returns 5, and size 5 returns 6
  // with the buffer untouched and after_copy not run.
  if (!buffer || size < text.size() + 1) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  after_copy();
  return static_cast<DWORD>(text.size());
}

}  // namespace

// FILETIME counts 100 ns units from 1601. The constant is the distance to 1970 in those units, so
// it is subtracted before scaling to nanoseconds.
int64_t FileTimeToUnixNs(const FILETIME& file_time) {
  uint64_t t = (static_cast<uint64_t>(file_time.dwHighDateTime) << 32) | file_time.dwLowDateTime;
  return (static_cast<int64_t>(t) - 116444736000000000ll) * 100;
}

FILETIME UnixNsToFileTime(int64_t unix_ns) {
  // Unix time 0 becomes 116444736000000000; anything finer than 100 ns is dropped.
  int64_t units = unix_ns / 100 + 116444736000000000ll;
  if (units < 0) units = 0;
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(units));
  ft.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(units) >> 32);
  return ft;
}

}  // namespace platform

using namespace platform;

// Splits the pattern into folder and name, gathers and sorts every match at once, returns the
// first and leaves the rest to FindNextFileA. Wildcards work only in the last component.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (!pattern || !*pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string_view text(pattern);
  size_t sep = FindLastSeparator(text, true);
  std::string_view name_pattern = sep == std::string_view::npos ? text : text.substr(sep + 1);
  std::string dir_part(sep == std::string_view::npos ? std::string_view() : text.substr(0, sep + 1));
  // There is no current folder per drive, so "C:name" is searched for in the drive's root.
  if (dir_part.empty() && text.size() >= 2 && text[1] == ':') {  // "C:name"
    dir_part = std::string(text.substr(0, 2)) + "\\";
    name_pattern = text.substr(2);
  }
  // A pattern that ends in a separator names a folder but nothing in it to look for.
  if (name_pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string dir = dir_part.empty() ? "." : ToLinuxPath(dir_part);
  DIR* d = opendir(dir.c_str());
  if (!d) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::vector<FoundEntry> entries;
  // A name without wildcards is looked up as it is spelled first, as paths
  // are; only when that fails is every entry of the folder compared without
  // case (a folder may hold tens of thousands).
  if (name_pattern.find_first_of("*?") == std::string_view::npos) {
    FoundEntry entry;
    // On a direct hit the caller gets back the spelling it asked for.
    entry.name = std::string(name_pattern);
    std::string full = (dir == "/" ? "" : dir) + "/" + GbkToUtf8(name_pattern);
    // stat fails for a link whose target is missing; lstat then still finds the link itself.
    if (stat(full.c_str(), &entry.st) == 0 || lstat(full.c_str(), &entry.st) == 0) {
      entry.link = IsLink(full);
      entries.push_back(std::move(entry));
    }
  }
  const bool found = !entries.empty();
  while (dirent* e = found ? nullptr : readdir(d)) {
    // The pattern is GBK, so names are converted before matching. The path for stat below uses the
    // raw name from the disk, which need not survive the conversion.
    std::string name = Utf8ToGbk(e->d_name);
    if (!WildcardMatch(name_pattern, name)) continue;
    FoundEntry entry;
    entry.name = name;
    std::string full = (dir == "/" ? "" : dir) + "/" + e->d_name;
    // An entry deleted since readdir returned it is left out.
    if (stat(full.c_str(), &entry.st) != 0 && lstat(full.c_str(), &entry.st) != 0) continue;
    entry.link = IsLink(full);
    entries.push_back(std::move(entry));
  }
  closedir(d);
  if (entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(entries.begin(), entries.end(), [](const FoundEntry& a, const FoundEntry& b) {
    // "." and ".." come first, then names without regard to case. The exact spelling breaks ties,
    // so "A" and "a" keep a fixed order whatever readdir returned.
    auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
    if (rank(a.name) != rank(b.name)) return rank(a.name) < rank(b.name);
    int c = CompareNoCase(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  auto find = std::make_shared<FindObject>(std::move(entries));
  // Can't fail, since entries is not empty here. It moves the object on, so FindNextFileA starts
  // with the second entry.
  find->Next(data);
  HANDLE handle = HandleTable::Add(find);
  if (!handle) {
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  return handle;
}

BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data) {
  auto object = HandleTable::GetAs<FindObject>(find, HandleKind::Find);
  if (!object || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!object->Next(data)) {
    // This code tells a caller's loop that the search ended normally.
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  // The kind is checked first, so that a file handle passed here by mistake isn't closed.
  if (!HandleTable::GetAs<FindObject>(find, HandleKind::Find)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(find);
}

// Attributes come from a link's target, with the reparse flag added for the link itself. A link
// whose target is missing fails as not found.
DWORD GetFileAttributesA(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  std::string linux_path = ToLinuxPath(path);
  struct stat st;
  if (stat(linux_path.c_str(), &st) != 0) {
    SetPathError(errno, linux_path);
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(st, Utf8ToGbk(LastComponent(linux_path)), IsLink(linux_path));
}

BOOL SetFileAttributesA(LPCSTR path, DWORD attributes) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::string linux_path = ToLinuxPath(path);
  struct stat st;
  if (stat(linux_path.c_str(), &st) != 0) {
    SetPathError(errno, linux_path);
    return FALSE;
  }
  mode_t mode = st.st_mode & 07777;
  // Setting read-only clears the write bit for everyone, while clearing it gives the bit back to
  // the owner alone: 0664 becomes 0444, then 0644. Other attributes have no effect.
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
  if (chmod(linux_path.c_str(), mode) != 0) {
    SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL PathFileExistsA(LPCSTR path) {
  if (!path || !*path) return FALSE;
  struct stat st;
  return stat(ToLinuxPath(path).c_str(), &st) == 0 ? TRUE : FALSE;
}

// Creates the last folder only; a missing parent gives ERROR_PATH_NOT_FOUND. CreateDirectoryTree
// makes the whole chain.
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::string linux_path = ToLinuxPath(path);
  const int made = mkdir(linux_path.c_str(), 0777);
  NoteLayerWrite(linux_path);
  if (made != 0) {
    SetPathError(errno, linux_path);
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::string linux_path = ToLinuxPath(path);
  const int removed = rmdir(linux_path.c_str());
  NoteLayerWrite(linux_path);
  if (removed != 0) {
    if (errno == ENOTDIR) SetLastError(ERROR_DIRECTORY);
    else if (errno == EEXIST) SetLastError(ERROR_DIR_NOT_EMPTY);
    else SetPathError(errno, linux_path);
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::string linux_path = ToLinuxPath(path);
  struct stat st;
  // lstat makes the checks apply to the name itself: deleting a link removes the link and leaves
  // its target.
  if (lstat(linux_path.c_str(), &st) != 0) {
    SetPathError(errno, linux_path);
    return FALSE;
  }
  // Win32 refuses folders and read-only files.
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))) {
    // unlink goes by the folder's permissions and would remove a read-only file, so the refusal
    // has to be made here.
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const int unlinked = unlink(linux_path.c_str());
  NoteLayerWrite(linux_path);
  if (unlinked != 0) {
    SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  if (!from || !*from || !to || !*to) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::string from_linux = ToLinuxPath(from);
  struct stat st;
  if (lstat(from_linux.c_str(), &st) != 0) {
    SetPathError(errno, from_linux);
    return FALSE;
  }
  std::string to_linux = RenameTarget(from_linux, to);
  // The kept listings of both folders are read again, however this ends.
  struct NoteBoth {
    // Refer to from_linux and to_linux, which are declared earlier and so outlive note. Its
    // destructor then covers each return below.
    const std::string& from;
    const std::string& to;
    ~NoteBoth() {
      NoteLayerWrite(from);
      NoteLayerWrite(to);
    }
  } note{from_linux, to_linux};
  bool replace = flags & MOVEFILE_REPLACE_EXISTING;
  // A target that is the source itself is no conflict, so moving a file onto its own name succeeds
  // even without the replace flag.
  bool same = SameFile(from_linux, to_linux);
  // rename would silently replace an existing target, so it must be refused beforehand.
  if (!replace && !same && access(to_linux.c_str(), F_OK) == 0) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (rename(from_linux.c_str(), to_linux.c_str()) == 0) return TRUE;
  // Only regular files are copied across; a folder fails with ERROR_NOT_SAME_DEVICE.
  if (errno == EXDEV && S_ISREG(st.st_mode)) {
    // another file system: copy, then remove the source
    if (!CopyContents(from_linux, to_linux, !replace)) return FALSE;
    // Reached only once the copy is synced and in place, so a failed move still has its source.
    unlink(from_linux.c_str());
    return TRUE;
  }
  SetPathError(errno, to_linux);
  return FALSE;
}

// Passes no replace flag, so an existing target makes it fail.
BOOL MoveFileA(LPCSTR from, LPCSTR to) { return MoveFileExA(from, to, MOVEFILE_COPY_ALLOWED); }

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL fail_if_exists) {
  if (!from || !*from || !to || !*to) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::string to_linux = ToLinuxPath(to);
  if (IsDir(to_linux)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return CopyContents(ToLinuxPath(from), to_linux, fail_if_exists) ? TRUE : FALSE;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  // With a null buffer getcwd allocates the string itself, hence the free below.
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  std::string text = ToSystemPath(cwd);
  free(cwd);
  return CopyOut(text, size, buffer, [] {});
}

// The current folder belongs to the process, so this changes how relative paths resolve in every
// thread.
BOOL SetCurrentDirectoryA(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::string linux_path = ToLinuxPath(path);
  if (chdir(linux_path.c_str()) != 0) {
    if (errno == ENOTDIR) SetLastError(ERROR_DIRECTORY);
    else SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

// Works on the text alone and doesn't check that the path exists; only a relative path needs the
// current folder. "C:\x\.\y\..\z.txt" becomes "\x\z.txt", with *file_part pointing at "z.txt".
DWORD GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* file_part) {
  if (file_part) *file_part = nullptr;
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  std::string_view text(path);
  // A drive prefix counts as absolute even without a separator, so "C:name" becomes "\name".
  bool absolute = (text.size() >= 2 && text[1] == ':') || text[0] == '\\' || text[0] == '/';
  std::string combined;
  if (!absolute) {
    char* cwd = getcwd(nullptr, 0);
    if (!cwd) {
      SetLastErrorFromErrno(errno);
      return 0;
    }
    combined = ToSystemPath(cwd) + "\\";
    free(cwd);
  }
  combined += text;
  // Lexical normalisation on the system's form: drive, UNC and "\\?\" go;
  // "." and ".." are resolved; '\' separators.
  if (combined.size() >= 4 && combined.compare(0, 4, "\\\\?\\") == 0) combined.erase(0, 4);
  if (combined.size() >= 2 && combined[1] == ':') combined.erase(0, 2);
  // The last byte may be the second half of a GBK character, which can have the value of '\'.
  // FindLastSeparator confirms that it is a real separator.
  bool trailing = !combined.empty() && (combined.back() == '\\' || combined.back() == '/') &&
                  FindLastSeparator(combined, true) == combined.size() - 1;
  std::vector<std::string> parts;
  std::string current;
  // Ends one component: ".." removes the one before it, or does nothing at the root. Empty ones
  // vanish, so doubled separators and the leading pair of a UNC path shrink to one.
  auto flush = [&] {
    if (current == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!current.empty() && current != ".") {
      parts.push_back(current);
    }
    current.clear();
  };
  for (size_t pos = 0; pos < combined.size();) {
    size_t len = CharLength(combined, pos);
    // Only a one-byte character can be a separator; a '\' byte inside a double-byte character is
    // copied along with it.
    if (len == 1 && (combined[pos] == '\\' || combined[pos] == '/')) flush();
    else current.append(combined, pos, len);
    pos += len;
  }
  // The last component has no separator after it to end it.
  flush();
  std::string result;
  for (const std::string& part : parts) result += "\\" + part;
  if (result.empty() || trailing) result += "\\";
  // A path ending in a separator, and the root, have no file part. For "\x\z.txt" the offset is 8
  // - 5 = 3.
  size_t last = trailing || parts.empty() ? std::string::npos : result.size() - parts.back().size();
  return CopyOut(result, size, buffer, [&] {
    // Runs only when the text fitted, so *file_part stays null if the buffer is too small.
    if (file_part && last != std::string::npos) *file_part = buffer + last;
  });
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  std::optional<std::string> tmp = env::Get("TMPDIR");
  // TMPDIR counts only when it is an absolute path. The result always ends in '\', so callers can
  // append a name directly.
  std::string dir = tmp && !tmp->empty() && (*tmp)[0] == '/' ? *tmp : "/tmp";
  std::string text = ToSystemPath(dir);
  if (text.empty() || text.back() != '\\') text += '\\';
  return CopyOut(text, size, buffer, [] {});
}

BOOL FileTimeToSystemTime(const FILETIME* file_time, SYSTEMTIME* system_time) {
  if (!file_time || !system_time || (file_time->dwHighDateTime & 0x80000000u)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  uint64_t units = (static_cast<uint64_t>(file_time->dwHighDateTime) << 32) | file_time->dwLowDateTime;
  // 10000 units of 100 ns make a millisecond; the rest is dropped.
  int64_t unix_ms = static_cast<int64_t>(units / 10000) - 11644473600000ll;
  // Rounds down so that the milliseconds stay within 0 to 999 before 1970: -1 ms gives second -1
  // and 999 ms, that is 23:59:59.999 on 31 December 1969.
  int64_t secs = unix_ms >= 0 ? unix_ms / 1000 : (unix_ms - 999) / 1000;
  time_t t = static_cast<time_t>(secs);
  tm parts;
  if (!gmtime_r(&t, &parts)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  system_time->wYear = static_cast<WORD>(parts.tm_year + 1900);
  system_time->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  system_time->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  system_time->wDay = static_cast<WORD>(parts.tm_mday);
  system_time->wHour = static_cast<WORD>(parts.tm_hour);
  system_time->wMinute = static_cast<WORD>(parts.tm_min);
  system_time->wSecond = static_cast<WORD>(parts.tm_sec);
  system_time->wMilliseconds = static_cast<WORD>(unix_ms - secs * 1000);
  return TRUE;
}

// Takes the fields as UTC and ignores wDayOfWeek.
BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* file_time) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (!st || !file_time || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
      st->wDay < 1 || st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // 2000 is a leap year, 1900 is not. The day must be checked here because timegm would quietly
  // turn 30 February into a day in March.
  bool leap = (st->wYear % 4 == 0 && st->wYear % 100 != 0) || st->wYear % 400 == 0;
  int days = kDays[st->wMonth - 1] + (st->wMonth == 2 && leap ? 1 : 0);
  if (st->wDay > days) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  tm parts = {};
  parts.tm_year = st->wYear - 1900;
  parts.tm_mon = st->wMonth - 1;
  parts.tm_mday = st->wDay;
  parts.tm_hour = st->wHour;
  parts.tm_min = st->wMinute;
  parts.tm_sec = st->wSecond;
  int64_t secs = timegm(&parts);
  *file_time = UnixNsToFileTime((secs * 1000 + st->wMilliseconds) * 1000000ll);
  return TRUE;
}

// Adds the offset in force at that moment, daylight saving included. For a zone 8 hours ahead of
// UTC, tm_gmtoff is 28800 seconds.
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
  if (!utc || !local) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t ns = FileTimeToUnixNs(*utc);
  time_t secs = static_cast<time_t>(ns / 1000000000ll);
  tm parts;
  localtime_r(&secs, &parts);
  *local = UnixNsToFileTime(ns + static_cast<int64_t>(parts.tm_gmtoff) * 1000000000ll);
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc) {
  if (!local || !utc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t ns = FileTimeToUnixNs(*local);
  // Rounds down, so gmtime_r sees the right second for times before 1970 too.
  int64_t secs = ns >= 0 ? ns / 1000000000ll : (ns - 999999999ll) / 1000000000ll;
  time_t as_utc = static_cast<time_t>(secs);
  tm parts;
  gmtime_r(&as_utc, &parts);  // the local wall-clock fields
  // Lets mktime work out whether daylight saving applied at that local time.
  parts.tm_isdst = -1;
  // mktime reads the same fields as local time, so real - secs is the shift to UTC: -28800 for a
  // zone 8 hours ahead. Adding it to ns keeps the fraction of a second.
  time_t real = mktime(&parts);
  *utc = UnixNsToFileTime(ns + (static_cast<int64_t>(real) - secs) * 1000000000ll);
  return TRUE;
}

// Only unpacks the bits and leaves range checks to SystemTimeToFileTime. Date 0x5821 holds 44, 1
// and 1, which is 1 January 2024; a date of 0 has month 0 and fails.
BOOL DosDateTimeToFileTime(WORD dos_date, WORD dos_time, FILETIME* file_time) {
  SYSTEMTIME st = {};
  st.wYear = static_cast<WORD>(1980 + (dos_date >> 9));
  st.wMonth = static_cast<WORD>((dos_date >> 5) & 0x0F);
  st.wDay = static_cast<WORD>(dos_date & 0x1F);
  st.wHour = static_cast<WORD>(dos_time >> 11);
  st.wMinute = static_cast<WORD>((dos_time >> 5) & 0x3F);
  // Seconds are stored halved in 5 bits; a stored 30 or 31 gives 60 or 62 and is rejected.
  st.wSecond = static_cast<WORD>((dos_time & 0x1F) * 2);
  return SystemTimeToFileTime(&st, file_time);
}

BOOL FileTimeToDosDateTime(const FILETIME* file_time, WORD* dos_date, WORD* dos_time) {
  SYSTEMTIME st;
  if (!dos_date || !dos_time || !FileTimeToSystemTime(file_time, &st)) return FALSE;
  // The year has 7 bits counted from 1980, so 1980 + 127 = 2107 is the last that fits.
  if (st.wYear < 1980 || st.wYear > 2107) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *dos_date = static_cast<WORD>(((st.wYear - 1980) << 9) | (st.wMonth << 5) | st.wDay);
  *dos_time = static_cast<WORD>((st.wHour << 11) | (st.wMinute << 5) | (st.wSecond / 2));
  return TRUE;
}

// Joins both halves first, because comparing the low halves alone would misorder times whose high
// halves differ. Neither pointer may be null.
LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
  uint64_t x = (static_cast<uint64_t>(a->dwHighDateTime) << 32) | a->dwLowDateTime;
  uint64_t y = (static_cast<uint64_t>(b->dwHighDateTime) << 32) | b->dwLowDateTime;
  return x < y ? -1 : x > y ? 1 : 0;
}
