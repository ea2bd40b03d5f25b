/*
 * Rewrites and joins path texts, deletes folder trees, sizes files and drains the message queue.
 * Path scans move by whole characters, since the second byte of a GBK character can equal '\'.
 * RemoveFolder empties a folder through DeleteFolderContents, which calls itself for subfolders,
 * and both test for a symbolic link before they treat a path as a folder.
 */
#include "update/qrlib/FileUtil.h"
#include "utility/FolderFunctions.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/sync.h"
#include "platform/mfc/dialogs.h"
#include "platform/user/winuser.h"
#include "platform/kernel/owned.h"

#include <filesystem>
#include <vector>

namespace update::qrlib {
namespace {

// Replaces every separator `from` (a character of its own) by `to`.
std::string ReplaceSeparator(const std::string& path, char from, char to) {
  // The length never changes, as one byte replaces one byte. In the bytes 81 5C 5C the first 5C
  // belongs to the character begun by 81 and stays; only the last is replaced.
  std::string out = path;
  for (size_t at = 0; at < out.size();) {
    if (out[at] == from) out[at] = to;
    const size_t step = platform::CharLength(out, at);
    // A step of 0 counts as 1, so the scan always ends.
    at += step ? step : 1;
  }
  return out;
}

// The first '\' or '/' that is a character of its own.
size_t FindFirstSeparator(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    if (text[at] == '\\' || text[at] == '/') return at;
    const size_t step = platform::CharLength(text, at);
    at += step ? step : 1;
  }
  return std::string::npos;
}

// symlink_status looks at the link and not at its target; with the error code a missing path gives
// false instead of an exception.
bool IsSymbolicLink(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(platform::ToLinuxPath(path), error));
}

// A timeout of 0 only polls. Outer folder levels test the event again after an inner one stops, so
// it must stay signalled, as a manual-reset event does.
bool Cancelled(HANDLE cancel) { return cancel && WaitForSingleObject(cancel, 0) == WAIT_OBJECT_0; }

}  // namespace

void PumpMessages() {
  MSG msg{};
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.hwnd && IsDialogMessageA(msg.hwnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

double FileSize(const std::string& path) {
  platform::OwnedHandle file(
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0));
  if (!file.valid()) return 0;
  DWORD high = 0;
  // A low half of 0xFFFFFFFF is also a legal size, so only the last error tells it from a failure;
  // it must be cleared first.
  SetLastError(ERROR_SUCCESS);
  const DWORD low = GetFileSize(file.get(), &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return 0;
  // A high half of 1 and a low half of 5 give 4294967301.
  return static_cast<double>(high) * 4294967296.0 + static_cast<double>(low);
}

std::string ToForwardSlashes(const std::string& path) { return ReplaceSeparator(path, '\\', '/'); }

std::string ToBackSlashes(const std::string& path) { return ReplaceSeparator(path, '/', '\\'); }

bool DeleteFolderContents(const std::string& folder, bool recursive, HANDLE cancel, bool pump) {
  if (!utility::DirectoryExists(folder) || Cancelled(cancel)) return false;
  std::string prefix = folder;
  // A final '\' byte may be the second half of a character; only a real separator saves adding
  // one.
  if (prefix.empty() || prefix.back() != '\\' || platform::FindLastChar(prefix, '\\') != prefix.size() - 1) {
    prefix += '\\';
  }
  // The list is complete and the find handle closed before anything is deleted, so deleting cannot
  // disturb the walk and no handle is held during recursion.
  std::vector<WIN32_FIND_DATAA> entries;
  {
    WIN32_FIND_DATAA data{};
    platform::OwnedFindHandle find(FindFirstFileA((prefix + "*.*").c_str(), &data));
    if (!find.valid()) return true;
    do entries.push_back(data);
    while (FindNextFileA(find.get(), &data));
  }
  bool complete = true;
  for (const WIN32_FIND_DATAA& entry : entries) {
    if (pump) PumpMessages();
    if (entry.cFileName[0] != '.') {
      const std::string path = prefix + entry.cFileName;
      // The link test comes first: a link to a folder may carry the folder attribute, and going
      // into it would delete what it points to.
      if (IsSymbolicLink(path) || !(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // A file that cannot be deleted ends the work at once, while a subfolder left incomplete
        // only makes the result false and its neighbours are still handled.
        if (!DeleteFileA(path.c_str())) return false;
      } else if (recursive) {
        if (DeleteFolderContents(path, true, cancel, pump)) {
          // Clears a read-only attribute, which could make the removal fail.
          SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
          if (!RemoveDirectoryA(path.c_str())) return false;
        } else {
          complete = false;
        }
      }
    }
    if (Cancelled(cancel)) return false;
  }
  return complete;
}

bool RemoveFolder(const std::string& folder, HANDLE cancel, bool pump) {
  std::string path = folder;
  // With a trailing separator the link test would look through the link at its target.
  utility::RemoveTrailingBackslash(path);
  if (IsSymbolicLink(path)) return DeleteFileA(path.c_str()) != FALSE;
  if (!utility::DirectoryExists(path)) return true;
  // The result is not needed: if anything is left, the folder cannot be removed and the last test
  // finds it.
  DeleteFolderContents(path, true, cancel, pump);
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryA(path.c_str());
  return !utility::PathExists(path);
}

// Base "C:\a\b" with "..\c.txt": the drive is set aside, work becomes "\a\b\", the ".." cuts it to
// "\a\", and the result is "C:\a\c.txt".
std::string ResolveRelativePath(const std::string& base, const std::string& relative) {
  if (relative.size() >= 2 && relative[1] == ':') return relative;
  // One backslash in either path makes the whole result use backslashes.
  char separator = '/';
  if (platform::FindFirstChar(relative, '\\') != std::string::npos ||
      platform::FindFirstChar(base, '\\') != std::string::npos) {
    separator = '\\';
  }
  std::string drive;
  std::string work = base;
  if (work.size() >= 2 && work[1] == ':') {
    drive = work.substr(0, 2);
    work.erase(0, 2);
  }
  auto ends_with_separator = [](const std::string& text) {
    const size_t last = platform::FindLastSeparator(text, true);
    return last != std::string::npos && last == text.size() - 1;
  };
  if (!work.empty() && !ends_with_separator(work)) work += separator;
  std::string rest = relative;
  while (!work.empty()) {
    const size_t cut = FindFirstSeparator(rest);
    if (cut == std::string::npos) break;
    const std::string part = rest.substr(0, cut);
    rest.erase(0, cut + 1);
    // An empty part means a leading separator, so the path starts again at the root: "C:\a" with
    // "\x" gives "C:\x".
    if (part.empty()) {
      work = std::string(1, separator);
      break;
    }
    if (part == ".") continue;
    if (part == "..") {
      // work ends with a separator: the last folder name stands before it
      const size_t previous = platform::FindLastSeparator(std::string_view(work).substr(0, work.size() - 1), true);
      const size_t name_start = previous == std::string::npos ? 0 : previous + 1;
      // A base that already ends in ".." has no name to remove, so another is added: ".." with
      // "..\x" gives "..\..\x".
      if (work.substr(name_start, work.size() - 1 - name_start) == "..") {
        work += "..";
        work += separator;
      } else {
        work.erase(name_start);
      }
      continue;
    }
    // The first ordinary name ends the resolving; any ".." after it stays in the text, as in
    // "b\..\c".
    work += part;
    work += separator;
    break;
  }
  const std::string joined = drive + work + rest;
  return separator == '/' ? ToForwardSlashes(joined) : ToBackSlashes(joined);
}

}  // namespace update::qrlib
