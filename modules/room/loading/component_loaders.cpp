/*
 * Registers the video filters that the registry does not place in the program's Video folder, and
 * loads two utility libraries with one entry point each. RegisterVideoFilters walks the table,
 * asks IsComponentRegistered about each row and runs the registration entry of those that fail the
 * check. The check compares against the program directory, while the files are loaded from the
 * folder passed in. UtilityLibraries keeps its modules loaded until Unload or its destructor.
 */
#include "component_loaders.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/registry.h"

namespace TableRoomOne {

// The text before the first backslash names the root key; IsComponentRegistered splits it off
// before opening the rest.
const VideoComponent kVideoComponents[8] = {
    {"HKEY_CLASSES_ROOT\\CLSID\\{70D5BFE1-18AC-4425-93ED-6EF6D8F2A25F}\\InprocServer32\\", "brAudioDecoder.ax"},
    {"HKEY_CLASSES_ROOT\\CLSID\\{7C1EE535-553F-4EE6-A5F2-093C827D5C73}\\InprocServer32\\", "brAudioEncoder.ax"},
    {"HKEY_CLASSES_ROOT\\CLSID\\{A7A0342B-A7EB-4AC3-A347-B706E5317080}\\InprocServer32\\", "brAudioSink.ax"},
    {"HKEY_CLASSES_ROOT\\CLSID\\{F255ABCB-7875-4D58-8D39-93084F6E71E8}\\InprocServer32\\", "brAudioSource.ax"},
    {"HKEY_CLASSES_ROOT\\CLSID\\{0F5D5373-1DFC-43A5-920E-B7C7672B52F8}\\InprocServer32\\", "brVideoSink.ax"},
    {"HKEY_CLASSES_ROOT\\CLSID\\{19987BE6-A393-4F3B-8006-CF34F4475838}\\InprocServer32\\", "brVideoSource.ax"},
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{45E88380-8326-4B45-8676-E798DC90729B}\\InprocServer32\\",
     "brVideoDecoder.ax"},
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{E6F0E3E1-F38F-4635-B69B-71D92E3D0CBF}\\InprocServer32\\",
     "brVideoEncoder.ax"},
};

namespace {

// Shared by all calls of GetProgramDirectory and overwritten by each, with no lock.
char g_module_path[MAX_PATH];

// Closes the key at the end of the scope; get() is 0 when the key could not be opened.
class OpenKey {
 public:
  OpenKey(HKEY root, const char* subkey) {
    if (RegOpenKeyExA(root, subkey, 0, KEY_READ, key_.put()) != ERROR_SUCCESS) key_.reset();
  }
  HKEY get() const { return key_.get(); }

 private:
  platform::OwnedKey key_;
};

// "C:\Work" gains a backslash and "C:/Work/" stays as it is. An empty folder stays empty, so that
// joining a file name does not point at the drive's root.
std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

// A loaded library and one of its entries; the library is freed and the
// handle cleared when the entry is missing.
bool LoadWithEntry(const std::string& path, const char* entry, HMODULE* module, FARPROC* proc) {
  *module = LoadLibraryA(path.c_str());
  if (*module == 0) return false;
  *proc = GetProcAddress(*module, entry);
  if (*proc != nullptr) return true;
  FreeLibrary(*module);
  *module = 0;
  return false;
}

}  // namespace

std::string GetProgramDirectory(HMODULE module) {
  DWORD n = GetModuleFileNameA(module, g_module_path, MAX_PATH);
  // A result of MAX_PATH means the path was cut short, so it is treated like a failure and the
  // directory becomes empty.
  if (n == 0 || n >= MAX_PATH) g_module_path[0] = '\0';
  std::string path = g_module_path;
  const size_t cut = path.find_last_of('\\');
  // The backslash is kept: "C:\Room\room.exe" gives "C:\Room\".
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

int IsComponentRegistered(const char* keyPath, const char* fileName) {
  const std::string path = keyPath ? keyPath : "";
  const size_t slash = path.find('\\');
  const std::string rootName = slash == std::string::npos ? std::string() : path.substr(0, slash);
  const std::string subkey = slash == std::string::npos ? path : path.substr(slash + 1);
  // Any root name other than HKEY_LOCAL_MACHINE, even a missing one, is taken as
  // HKEY_CLASSES_ROOT.
  HKEY root = rootName == "HKEY_LOCAL_MACHINE" ? HKEY_LOCAL_MACHINE : HKEY_CLASSES_ROOT;
  const std::string expected = GetProgramDirectory(0) + "Video\\" + (fileName ? fileName : "");

  OpenKey key(root, subkey.c_str());
  if (key.get() == 0) return 0;
  char value[MAX_PATH + 1] = {};
  // One byte less than the buffer, because registry text may come without a terminator and one is
  // written behind it.
  DWORD size = MAX_PATH;
  DWORD type = 0;
  if (RegQueryValueExA(key.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS)
    return 0;
  value[std::min<DWORD>(size, MAX_PATH)] = '\0';
  // The comparison is case-sensitive, so a path that differs only in case counts as not registered
  // and the filter is registered again.
  return expected == value ? 1 : 0;
}

void RegisterVideoFilters(const std::string& folder) {
  char remembered[MAX_PATH + 1] = {};
  const DWORD kept = GetCurrentDirectoryA(MAX_PATH, remembered);
  SetCurrentDirectoryA(folder.c_str());
  const std::string base = WithBackslash(folder);
  for (const VideoComponent& component : kVideoComponents) {
    if (IsComponentRegistered(component.keyPath, component.fileName)) continue;
    // By full path: a file of the current directory is never picked up.
    HMODULE module = LoadLibraryA((base + component.fileName).c_str());
    if (module == 0) continue;
    using RegisterServer = HRESULT (*)();
    if (auto entry = reinterpret_cast<RegisterServer>(GetProcAddress(module, "DllRegisterServer"))) entry();
    FreeLibrary(module);
  }
  // A larger result is the size that would have been needed, and the buffer then holds no
  // directory to return to.
  if (kept > 0 && kept <= MAX_PATH) SetCurrentDirectoryA(remembered);
}

// Forgets the handles without freeing them, so on loaded libraries Unload has to be used.
void UtilityLibraries::Init() {
  utilPack_ = func_ = 0;
  setFile_ = htoa_ = nullptr;
}

int UtilityLibraries::Load(const std::string& directory) {
  const std::string base = WithBackslash(directory);
  if (!LoadWithEntry(base + "QrUtilPack.dll", "SetFile", &utilPack_, &setFile_)) return 0;
  // On failure the first library stays loaded until Unload or the destructor frees it.
  if (!LoadWithEntry(base + "QrFunc.Dll", "htoa", &func_, &htoa_)) return 0;
  return 1;
}

void UtilityLibraries::Unload() {
  if (utilPack_) FreeLibrary(utilPack_);
  if (func_) FreeLibrary(func_);
  // Cleared so that a second Unload, such as the destructor's, frees nothing twice.
  utilPack_ = func_ = 0;
  setFile_ = htoa_ = nullptr;
}

}  // namespace TableRoomOne
