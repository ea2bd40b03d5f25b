// The picture the blog editor may attach: the framework window's surface
// saved as JPEG into "BufferImage", emptied before each shot so only the
// newest stays.
#include <cstdio>

#include "chess/engine/surface.h"
#include "chess/framework/game_framework.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/file.h"

namespace chess::framework {

namespace {

constexpr char kPictureFolder[] = "BufferImage";
constexpr uint32_t kJpegType = 36;

std::string InFolder(const std::string& folder, const char* name) {
  std::string path = folder;
  if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
  return path + name;
}

}  // namespace

void uiGameFramework::TakeScreenshot(std::string* out) {
  if (gameArea_ == nullptr || out == nullptr) return;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char time[64];
  std::snprintf(time, sizeof time, "%04u-%02u-%02u-%02u-%02u-%02u.jpg", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  const std::string folder = InFolder(context_.baseDirectory, kPictureFolder);
  *out = InFolder(folder, time);
  if (!EmptyFolder(folder)) ::engine::WriteLog(0, "删除BufferImage失败");
  CreateDirectoryA(folder.c_str(), nullptr);
  ::chess::engine::ISurface* surface = GetShellSurface();
  if (surface == nullptr || !surface->SaveScreenshot(out->c_str(), kJpegType)) out->clear();
}

bool uiGameFramework::EmptyFolder(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  const HANDLE find = FindFirstFileA(InFolder(folder, "*.*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return true;  // nothing to delete
  bool deleted_all = true;
  do {
    const std::string name = entry.cFileName;
    if (name == "." || name == "..") continue;
    const std::string path = InFolder(folder, name.c_str());
    const DWORD attributes = entry.dwFileAttributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      // A link goes itself; what it points to is never looked at.
      if (!DeleteFileA(path.c_str()) && !RemoveDirectoryA(path.c_str())) deleted_all = false;
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      deleted_all = EmptyFolder(path) && deleted_all;
    } else {
      if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (!DeleteFileA(path.c_str())) deleted_all = false;
    }
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return deleted_all;
}

}  // namespace chess::framework
