/*
 * Builds, splits and tests GBK paths through the platform layer's file calls. Functions that take
 * a string by value trim their own copy, while the Append and Remove functions change the caller's
 * text.
 */
#include "utility/FolderFunctions.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/owned.h"

#include <cctype>

namespace utility {
namespace {

// The cast matters: GBK bytes are negative where char is signed, and isspace is undefined for such
// values.
void TrimRight(std::string& text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
}

// True when the last character (a whole character, not a trail byte) is `c`.
bool EndsWithChar(const std::string& text, char c) {
  if (text.empty()) return false;
  const size_t last = platform::FindLastChar(text, c);
  return last != std::string::npos && last == text.size() - 1;
}

// The first '\' at or after `from` that is a character of its own.
size_t FindBackslash(const std::string& text, size_t from) {
  // Walks from the start even when from is larger, because only the characters before a byte tell
  // whether it is a trail byte. A step of zero is raised to one so the loop ends.
  for (size_t at = 0; at < text.size();) {
    if (at >= from && text[at] == '\\') return at;
    const size_t step = platform::CharLength(text, at);
    at += step ? step : 1;
  }
  return std::string::npos;
}

}  // namespace

void AppendSlash(std::string& path) {
  TrimRight(path);
  if (!EndsWithChar(path, '/')) path += '/';
}

void AppendBackslash(std::string& path) {
  TrimRight(path);
  if (!EndsWithChar(path, '\\')) path += '\\';
}

void RemoveTrailingBackslash(std::string& path) {
  TrimRight(path);
  if (EndsWithChar(path, '\\')) path.pop_back();
}

bool DirectoryExists(std::string path) {
  // A search for a path that ends in '\' fails even when the folder exists.
  RemoveTrailingBackslash(path);
  WIN32_FIND_DATAA data{};
  platform::OwnedFindHandle find(FindFirstFileA(path.c_str(), &data));
  return find.valid() && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateDirectories(std::string path) {
  RemoveTrailingBackslash(path);
  std::string built;
  std::string rest = path;
  // The root is set apart so that no attempt is made to create it: "C:\a\b" gives "C:\" and "a\b",
  // then the loop makes "C:\a" and "C:\a\b".
  if (const size_t drive = rest.find(":\\"); drive != std::string::npos) {
    built = rest.substr(0, drive + 2);
    rest.erase(0, drive + 2);
  } else {
    for (size_t at = FindBackslash(rest, 0); at != std::string::npos; at = FindBackslash(rest, at + 1)) {
      if (at + 1 < rest.size() && rest[at + 1] == '\\') {
        built = rest.substr(0, at + 2);
        rest.erase(0, at + 2);
        break;
      }
    }
  }
  for (bool last = false; !last;) {
    // After the first round rest begins with '\'. Searching from 1 skips it; from 0 the loop would
    // find it again, cut nothing and never end.
    const size_t next = rest.size() > 1 ? FindBackslash(rest, 1) : std::string::npos;
    if (next != std::string::npos) {
      built += rest.substr(0, next);
      rest.erase(0, next);
    } else {
      built += rest;
      last = true;
    }
    if (GetFileAttributesA(built.c_str()) == INVALID_FILE_ATTRIBUTES && !CreateDirectoryA(built.c_str(), nullptr)) {
      return false;
    }
  }
  return true;
}

std::string GetPathFolder(const std::string& path) {
  const size_t last = platform::FindLastSeparator(path, true);
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

void EnsureFileFolder(const std::string& file_path) {
  const std::string folder = GetPathFolder(file_path);
  // The result is dropped, so a caller notices a failure only when it uses the file.
  if (!DirectoryExists(folder)) CreateDirectories(folder);
}

std::string GetModuleFolder(HMODULE module) {
  char name[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(module, name, MAX_PATH);
  // A length of MAX_PATH means the name was cut, so it is treated as no name and the folder comes
  // back empty.
  const std::string path(name, n < MAX_PATH ? n : 0);
  const size_t last = platform::FindLastChar(path, '\\');
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string GetModulePath(const char* relative) {
  std::string path = GetModuleFolder(0);
  if (relative) path += relative;
  return path;
}

bool PathExists(const std::string& path) {
  return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace utility
