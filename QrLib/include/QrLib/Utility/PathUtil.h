// Small path helpers shared by the kit. Paths are GBK texts in the system's
// form; a trail byte of a double-byte character never counts as a separator.
#pragma once

#include <string>

namespace QrLib {

// True when the file or folder exists (the layer's PathFileExists).
bool FileExists(const std::string& path);
// The part up to and including the last '\'; when there is none, up to and
// including the last '/'; empty when there is neither.
std::string GetPathDirectory(const std::string& path);
// The part after the last '\'; when there is none, after the last '/'; the
// whole path when there is neither.
std::string GetPathFileName(const std::string& path);

}  // namespace QrLib
