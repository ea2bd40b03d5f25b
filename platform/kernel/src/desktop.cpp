#include "platform/kernel/desktop.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

// A folder of ours that no other user can open (made so when it is ours).
bool IsPrivateFolder(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
  if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return false;
  return true;
}

bool EnsurePrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsPrivateFolder(path);
}

std::string NamedFolder() {
  return ChooseDesktopFolder(std::getenv(kEnvDesktop), std::getenv("XDG_RUNTIME_DIR"), geteuid());
}

}  // namespace

std::string ChooseDesktopFolder(const char* desktop, const char* runtime, unsigned uid) {
  std::string folder;
  if (desktop && *desktop) {
    folder = desktop;
  } else if (runtime && *runtime) {
    folder = std::string(runtime) + "/gameplatform-desktop";
  } else {
    folder = "/tmp/gameplatform-desktop-" + std::to_string(uid);
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string DesktopFolder() {
  // The variable may change between calls in tests; the check is cheap.
  std::string folder = NamedFolder();
  if (!EnsurePrivateFolder(folder)) return {};
  return folder;
}

std::string DesktopPath(const std::string& name) {
  std::string folder = DesktopFolder();
  if (folder.empty()) return {};
  return folder + "/" + name;
}

std::string ExistingDesktopPath(const std::string& name) {
  const std::string folder = NamedFolder();
  if (!IsPrivateFolder(folder)) return {};
  return folder + "/" + name;
}

}  // namespace platform
