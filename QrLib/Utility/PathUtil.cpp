#include "QrLib/Utility/PathUtil.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"

namespace QrLib {
namespace {

// Index of the last '\', else of the last '/', else npos.
size_t LastSeparator(const std::string& path) {
  size_t at = platform::FindLastChar(path, '\\');
  if (at == std::string::npos) at = platform::FindLastChar(path, '/');
  return at;
}

}  // namespace

bool FileExists(const std::string& path) { return PathFileExistsA(path.c_str()) != FALSE; }

std::string GetPathDirectory(const std::string& path) {
  size_t at = LastSeparator(path);
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string GetPathFileName(const std::string& path) {
  size_t at = LastSeparator(path);
  return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace QrLib
