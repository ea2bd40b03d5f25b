// Where the work tree's settings file is. Apart from the settings in force,
// so that a binary that only looks for the file (the engine's own settings)
// does not carry a copy of the snapshot's global.
#include "common/settings.h"

#include <SimpleIni.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace common {
namespace {

std::string ProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

std::string SettingsFilePath() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const char* work = std::getenv("ZK_ENVAR_DIR_WORK"); work && *work) {
    fs::path p = fs::path(work) / kSettingsFileName;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  std::string folder = ProgramFolder();
  if (folder.empty()) return std::string();
  fs::path dir(folder);
  for (int up = 0; up < 3 && !dir.empty(); ++up) {
    fs::path p = dir / kSettingsFileName;
    if (fs::is_regular_file(p, ec)) return p.string();
    dir = dir.parent_path();
  }
  return std::string();
}

long SettingsFilePositiveNumber(const char* section, const char* key, long fallback) {
  const std::string path = SettingsFilePath();
  CSimpleIniA ini;
  if (path.empty() || ini.LoadFile(path.c_str()) < 0) return fallback;
  const char* text = ini.GetValue(section, key, nullptr);
  if (text == nullptr) return fallback;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  while (end != text && (*end == ' ' || *end == '\t')) ++end;
  return end != text && *end == 0 && errno == 0 && value > 0 ? value : fallback;
}

}  // namespace common
