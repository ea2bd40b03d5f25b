#include "update/core/InstalledVersionsStore.h"

#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "utility/FolderFunctions.h"

namespace update {

std::string InstalledVersionsStore::DefaultPath() {
  const std::string folder = utility::GetModuleFolder(0);
  char value[260] = {};
  const DWORD n = GetEnvironmentVariableA("VERSIONSDATPATH", value, sizeof(value));
  std::string path;
  // The variable is outside input: only a name below the program folder.
  if (n > 0 && n < sizeof(value) && platform::JoinUnder(folder, value, &path)) return path;
  return folder + "config\\versions.dat";
}

}  // namespace update
