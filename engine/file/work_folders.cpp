#include "engine/file/work_folders.h"

#include "base/system.h"
#include "engine/base/text.h"
#include "engine/file/paths.h"

#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>

namespace engine {
namespace {

constexpr size_t kValueChars = 259;

// The variable's value, cut to 259 characters without splitting a GBK
// character. An empty value reads as no value, as the system's variable
// read gives 0 characters for both; joined, it would leave the path
// relative to whatever folder is current.
std::optional<std::string> ReadFolderVariable(const char* name) {
  std::optional<std::string> value = sys::EnvironmentVariable(name);
  if (!value || value->empty()) return std::nullopt;
  char cut[kValueChars + 1];
  CopyText(cut, sizeof cut, *value);
  return std::string(cut);
}

int JoinToFolder(const char* variable, const char* relative, char* out, size_t size) {
  std::optional<std::string> folder = ReadFolderVariable(variable);
  if (!folder || out == nullptr || size == 0) return 0;
  const char* joined = CombinePath(relative != nullptr ? relative : "", folder->c_str(), out, size);
  // A path with a drive letter comes back as it is, without being copied.
  if (joined != out) CopyText(out, size, joined);
  return 1;
}

}  // namespace

int GetWorkDirPath(const char* relative, char* out, size_t size) {
  return JoinToFolder("ZK_ENVAR_DIR_WORK", relative, out, size);
}
int GetAreaDirPath(const char* relative, char* out, size_t size) {
  return JoinToFolder("ZK_ENVAR_DIR_AREA", relative, out, size);
}
int GetUserDirPath(const char* relative, char* out, size_t size) {
  return JoinToFolder("ZK_ENVAR_DIR_USER", relative, out, size);
}
int GetGameDirPath(const char* relative, char* out, size_t size) {
  return JoinToFolder("ZK_ENVAR_DIR_GAME", relative, out, size);
}
int GetBinaryDirPath(const char* relative, char* out, size_t size) {
  return JoinToFolder("ZK_ENVAR_DIR_BINARY", relative, out, size);
}
int GetModuleDirPath(const char* relative, char* out, size_t size) {
  return JoinToFolder("ZK_ENVAR_DIR_MODULE", relative, out, size);
}

int FormatWorkDirPath(char* out, size_t size, const char* format, ...) {
  if (format == nullptr) return 0;
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string formatted(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(formatted.data(), formatted.size() + 1, format, again);
  va_end(again);
  if (length < 0) return 0;
  char relative[kValueChars + 1];
  CopyText(relative, sizeof relative, formatted);
  return GetWorkDirPath(relative, out, size);
}

bool ReadModuleDirVariable(char* out, size_t size) {
  std::optional<std::string> value = sys::EnvironmentVariable("ZK_ENVAR_DIR_MODULE");
  if (!value || value->empty()) return false;
  if (out != nullptr && size != 0) CopyText(out, size, *value);
  return true;
}

}  // namespace engine
