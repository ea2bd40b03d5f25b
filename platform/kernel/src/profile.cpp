/*
 * Reads and changes INI-style text files behind the Win32 private profile calls. Nothing is kept
 * between calls: the file is loaded, split into lines by SplitLines and classified by Parse, and
 * FindSection and FindKey then search by line index. The Line and Parsed views point into the
 * loaded string, so that string has to outlive them. Readers copy their answer out through
 * CopyValue or CopyList; the writer checks its arguments, takes the file's lock, rebuilds the text
 * around one replaced range of lines and stores it with WriteAtomic.
 */
#include "platform/kernel/profile.h"

#include "file_internal.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::EqualsNoCase;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// One line of the file: its text without the line ending, and the ending.
struct Line {
  std::string_view text;
  std::string_view eol;
};

enum class LineKind { Other, Section, Key };

struct Parsed {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed
};

// Splits at the first '=' only and strips no trailing comment: " Name = a=b ; x" gives the name
// "Name" and the value "a=b ; x". Blank lines, ';' lines and lines without '=' stay Other.
Parsed Parse(std::string_view text) {
  Parsed p;
  std::string_view t = Trim(text);
  if (t.empty() || t[0] == ';') return p;
  if (t[0] == '[') {
    size_t close = platform::FindFirstChar(t, ']');
    p.kind = LineKind::Section;
    // A header without ']' takes the rest of the line as its name, so "[Main" names the section
    // "Main"; text after the ']' is ignored.
    p.name = Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return p;
  }
  size_t eq = platform::FindFirstChar(t, '=');
  if (eq == std::string_view::npos) return p;
  p.kind = LineKind::Key;
  p.name = Trim(t.substr(0, eq));
  p.value = Trim(t.substr(eq + 1));
  return p;
}

// Joining each text and eol again gives the input byte for byte, which the writer relies on to
// leave other lines untouched. "a\r\nb" becomes {"a", "\r\n"} and {"b", ""}; only the last line
// can have an empty eol.
std::vector<Line> SplitLines(std::string_view data) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    size_t end = nl == std::string_view::npos ? data.size() : nl;
    // "\r\n" ends a line as "\n" does; a bare '\r' at the end of the file
    // is text (trimmed as blank), so a line written after it gets its break.
    size_t text_end = nl != std::string_view::npos && end > pos && data[end - 1] == '\r' ? end - 1 : end;
    size_t next = nl == std::string_view::npos ? data.size() : nl + 1;
    lines.push_back({data.substr(pos, text_end - pos), data.substr(text_end, next - text_end)});
    pos = next;
  }
  return lines;
}

// The range [begin, end) of lines of the first section named `section`
// (begin is the header line), or nullopt. Names are looked up trimmed, as
// they are stored.
struct SectionRange {
  size_t header;
  size_t end;
};

// The range runs to the next header of any name, so a second section with the same name ends the
// first one and its keys are not found.
std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    Parsed p = Parse(lines[i].text);
    if (p.kind != LineKind::Section || !EqualsNoCase(p.name, Trim(section))) continue;
    size_t end = i + 1;
    while (end < lines.size() && Parse(lines[end].text).kind != LineKind::Section) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

// With a repeated key the first line wins, for reading as for writing.
std::optional<size_t> FindKey(const std::vector<Line>& lines, const SectionRange& range, std::string_view key) {
  for (size_t i = range.header + 1; i < range.end; ++i) {
    Parsed p = Parse(lines[i].text);
    if (p.kind == LineKind::Key && EqualsNoCase(p.name, Trim(key))) return i;
  }
  return std::nullopt;
}

// Takes off one matching pair. The size check leaves a lone quote alone, as it would be both front
// and back.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string ReadProfile(LPCSTR file) {
  std::string data;
  if (file && *file) platform::fileutil::ReadAll(platform::ToLinuxPath(file), &data);
  return data;
}

// Copies a NUL-separated list with its final extra NUL (Win32 cut rules).
DWORD CopyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::string list;
  for (const std::string& item : items) {
    list += item;
    list += '\0';
  }
  // The items "a" and "bc" make the 5 bytes a, NUL, b, c, NUL; with the closing NUL they need a
  // buffer of 6, and 5 is returned.
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return static_cast<DWORD>(list.size() ? list.size() : 0);
  }
  // One byte has no room for the two closing NULs, and size - 2 below would wrap around.
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  // Here the list holds at least `size` bytes, so the copy stays inside it. With the list above
  // and size 5, a, NUL, b are kept, two NULs follow and 3 is returned.
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

DWORD CopyValue(std::string_view value, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  // The comparison is strict because the NUL needs a byte too: 4 characters fit a buffer of 5, not
  // one of 4.
  size_t len = value.size() < size ? value.size() : platform::SafeCutLength(value, size - 1);
  std::memcpy(buffer, value.data(), len);
  buffer[len] = '\0';
  return static_cast<DWORD>(len);
}

bool HasLineBreak(std::string_view s) { return s.find('\n') != std::string_view::npos || s.find('\r') != std::string_view::npos; }

// Refuses names that Parse would read back differently. `section` must not be null; a null key or
// value stands for a deletion and skips the checks that need its text.
bool Writable(LPCSTR section, LPCSTR key, LPCSTR value) {
  std::string_view s(section), k(key ? key : ""), v(value ? value : "");
  // A line break would split the entry, and its rest would be read as a line of its own.
  if (HasLineBreak(s) || HasLineBreak(k) || HasLineBreak(v)) return false;
  // A name ending in a lead byte (once trimmed, as it is written) would
  // swallow the ']' or '=' written after it.
  auto swallows = [](std::string_view name, char next) {
    return platform::SafeCutLength(std::string(name) + next, name.size()) != name.size();
  };
  if (swallows(Trim(s), ']') || (key && swallows(Trim(k), '='))) return false;
  if (Trim(s).empty() || platform::FindFirstChar(s, ']') != std::string_view::npos) return false;
  // Parse cuts a key at its first '=' and takes a leading '[' or ';' for a header or a comment, so
  // such a key could not be found again.
  if (key && (Trim(k).empty() || platform::FindFirstChar(k, '=') != std::string_view::npos || Trim(k)[0] == '[' ||
              Trim(k)[0] == ';')) {
    return false;
  }
  return true;
}

}  // namespace

// A null section lists the section names, a null key lists the keys of the section, otherwise one
// value is looked up. A missing section gives an empty key list, while a missing value gives the
// default.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, DWORD size,
                               LPCSTR file) {
  std::string data = ReadProfile(file);
  std::vector<Line> lines = SplitLines(data);
  if (!section) {
    std::vector<std::string> names;
    for (const Line& line : lines) {
      Parsed p = Parse(line.text);
      if (p.kind != LineKind::Section) continue;
      bool seen = false;
      // Names differing only in case count as one, since FindSection reaches just the first of
      // them.
      for (const std::string& n : names) seen = seen || EqualsNoCase(n, p.name);
      if (!seen) names.emplace_back(p.name);
    }
    return CopyList(names, buffer, size);
  }
  std::optional<SectionRange> range = FindSection(lines, section);
  if (!key) {
    std::vector<std::string> keys;
    if (range) {
      for (size_t i = range->header + 1; i < range->end; ++i) {
        Parsed p = Parse(lines[i].text);
        if (p.kind == LineKind::Key) keys.emplace_back(p.name);
      }
    }
    return CopyList(keys, buffer, size);
  }
  if (range) {
    if (std::optional<size_t> at = FindKey(lines, *range, key)) {
      // The last error tells a value that was found from the default, which may have the same
      // text.
      SetLastError(ERROR_SUCCESS);
      return CopyValue(Unquote(Parse(lines[*at].text).value), buffer, size);
    }
  }
  std::string_view fallback = default_value ? default_value : "";
  while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) fallback.remove_suffix(1);
  SetLastError(ERROR_FILE_NOT_FOUND);
  return CopyValue(fallback, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file) {
  if (!section || !key) return static_cast<UINT>(default_value);
  char buffer[64];
  // With "" as the default, a missing key and an empty value both give length 0 and so the
  // caller's default. At most 63 characters of the value are looked at.
  DWORD len = GetPrivateProfileStringA(section, key, "", buffer, sizeof(buffer), file);
  if (len == 0) return static_cast<UINT>(default_value);
  const char* p = buffer;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  uint32_t value = 0;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    value = static_cast<uint32_t>(std::strtoul(p + 2, nullptr, 16));
  } else {
    // Stops at the first other character: "12abc" gives 12 and "abc" gives 0, not the default.
    // Large numbers wrap modulo 2^32.
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + static_cast<uint32_t>(*p - '0');
  }
  // "-5" becomes 0xFFFFFFFB, which reads as -5 once the caller casts it to a signed type.
  return negative ? static_cast<UINT>(0u - value) : value;
}

DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file) {
  if (!section) return CopyList({}, buffer, size);
  std::string data = ReadProfile(file);
  std::vector<Line> lines = SplitLines(data);
  std::vector<std::string> entries;
  if (std::optional<SectionRange> range = FindSection(lines, section)) {
    for (size_t i = range->header + 1; i < range->end; ++i) {
      std::string_view t = Trim(lines[i].text);
      // Lines are returned whole and trimmed: quotes stay, and a line without '=' is listed too.
      if (!t.empty() && t[0] != ';') entries.emplace_back(t);
    }
  }
  return CopyList(entries, buffer, size);
}

DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR file) {
  return GetPrivateProfileStringA(nullptr, nullptr, nullptr, buffer, size, file);
}

// A null key deletes the whole section, a null value deletes the key. Deleting a section or key
// that the file does not have succeeds without writing it.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  if (!file || !*file) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!section) return TRUE;  // "flush the cache": nothing is cached
  if (!Writable(section, key, value)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string linux_path = platform::ToLinuxPath(file);
  bool deleting = !key || !value;
  struct stat st;
  bool exists = stat(linux_path.c_str(), &st) == 0;
  if (deleting && !exists) return TRUE;  // nothing to delete
  if (exists && (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR))) {  // a read-only file stays as it is
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The lock is taken before the file is read, so that a change by another holder of the lock
  // between reading and writing is not lost.
  platform::fileutil::PathLock lock(linux_path, !deleting);
  if (!lock.held()) {
    platform::SetLastErrorFromErrno(errno == ENOENT ? ENOTDIR : errno);
    return FALSE;
  }
  std::string data;
  platform::fileutil::ReadAll(linux_path, &data);
  std::vector<Line> lines = SplitLines(data);
  // New lines follow the file's style: one "\r\n" anywhere selects it, a file with only "\n" keeps
  // that, and a file without breaks gets "\r\n".
  std::string eol = data.find("\r\n") != std::string::npos ? "\r\n"
                    : data.find('\n') != std::string::npos ? "\n"
                                                            : "\r\n";
  std::string key_line = key && value ? std::string(Trim(key)) + "=" + value : "";

  // The new file: lines [0, cut_begin) + insert + lines [cut_end, n).
  std::optional<SectionRange> range = FindSection(lines, section);
  size_t cut_begin = lines.size(), cut_end = lines.size();
  std::string insert;
  if (!key) {
    if (!range) return TRUE;
    // Comments and blank lines up to the next header go with the section.
    cut_begin = range->header;
    cut_end = range->end;
  } else if (!range) {
    if (!value) return TRUE;
    if (!lines.empty() && lines.back().eol.empty()) insert += eol;
    insert += "[" + std::string(Trim(section)) + "]" + eol + key_line + eol;
  } else if (std::optional<size_t> at = FindKey(lines, *range, key)) {
    cut_begin = *at;
    cut_end = *at + 1;
    // The replaced line keeps its own ending, even none at the end of the file.
    if (value) insert = key_line + std::string(lines[*at].eol.empty() ? std::string_view() : lines[*at].eol);
  } else {
    if (!value) return TRUE;
    // The key goes after the section's last line that is not blank, which keeps the gap before the
    // next header. For the lines "[A]", "x=1", "", "[B]" the range ends at 3 and `after` is 2.
    size_t after = range->header + 1;
    for (size_t i = range->header + 1; i < range->end; ++i) {
      if (!Trim(lines[i].text).empty()) after = i + 1;
    }
    cut_begin = cut_end = after;
    // Only the file's last line can lack a break; without one added, the new key would join it.
    if (after > 0 && lines[after - 1].eol.empty()) insert += eol;
    insert += key_line + eol;
  }
  std::string out;
  out.reserve(data.size() + insert.size());
  for (size_t i = 0; i < cut_begin; ++i) {
    out.append(lines[i].text);
    out.append(lines[i].eol);
  }
  out += insert;
  for (size_t i = cut_end; i < lines.size(); ++i) {
    out.append(lines[i].text);
    out.append(lines[i].eol);
  }
  if (!platform::fileutil::WriteAtomic(linux_path, out)) {
    platform::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}
