// The outside components the room loads: the eight video chat filters,
// registered from the work tree's video folder when the system does not
// know them there, and the two utility libraries of the program folder.
#pragma once

#include <string>

#include "platform/kernel/module.h"
#include "platform/wintypes.h"

namespace TableRoomOne {

// The module's file path cut after its last backslash (0: the program
// of the process); the full path is kept in a module-wide buffer.
std::string GetProgramDirectory(HMODULE module);

// 1 when the key's default value is the program directory + "Video\" +
// the file, exactly.
int IsComponentRegistered(const char* keyPath, const char* fileName);

// Each filter the system does not know at the video folder is loaded from
// that folder by its full path, its DllRegisterServer run when exported,
// and unloaded. The current directory is the folder meanwhile and restored
// after.
void RegisterVideoFilters(const std::string& folder);

// The key paths and files of the eight filters, in order.
struct VideoComponent {
  const char* keyPath;
  const char* fileName;
};
extern const VideoComponent kVideoComponents[8];

class UtilityLibraries {
 public:
  UtilityLibraries() { Init(); }
  ~UtilityLibraries() { Unload(); }
  UtilityLibraries(const UtilityLibraries&) = delete;
  UtilityLibraries& operator=(const UtilityLibraries&) = delete;

  void Init();
  // "QrUtilPack.dll" with SetFile and "QrFunc.Dll" with htoa, by their full
  // paths in `directory` (ending in a backslash): 1 when all four were found.
  int Load(const std::string& directory);
  void Unload();

  HMODULE utilPack() const { return utilPack_; }
  HMODULE func() const { return func_; }

 private:
  HMODULE utilPack_ = 0;
  HMODULE func_ = 0;
  FARPROC setFile_ = nullptr;
  FARPROC htoa_ = nullptr;
};

}  // namespace TableRoomOne
