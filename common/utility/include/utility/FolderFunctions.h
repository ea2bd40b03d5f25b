// Path and folder functions of the lobby's utility layer. Paths are GBK
// texts in the system's form ('\' separators) of at most 259 characters;
// every search for '\' steps over double-byte characters, so a trail byte
// 0x5C is never taken for a separator.
#pragma once

#include "platform/wintypes.h"

#include <string>

namespace utility {

// Trims trailing white space, then appends '/' unless the text ends in '/'.
void AppendSlash(std::string& path);
// Trims trailing white space, then appends '\' unless the text ends in '\'.
void AppendBackslash(std::string& path);
// Trims trailing white space, then removes one trailing '\'.
void RemoveTrailingBackslash(std::string& path);
// True when the path (without a trailing '\') names a folder.
bool DirectoryExists(std::string path);
// Creates every missing folder along the path; stops at the first one that
// cannot be created. True when every missing folder was created.
bool CreateDirectories(std::string path);
// Creates the folder of a file path when it does not exist.
void EnsureFileFolder(const std::string& file_path);
// The folder part of a path up to and including its last separator ('\' or
// '/'); empty when there is none.
std::string GetPathFolder(const std::string& path);
// The module's file name up to and including its last '\'; empty when it
// has none. Module 0 is the program.
std::string GetModuleFolder(HMODULE module);
// The program's folder followed by `relative` (nothing for null).
std::string GetModulePath(const char* relative);
// True when a file or folder of that path exists.
bool PathExists(const std::string& path);

}  // namespace utility
