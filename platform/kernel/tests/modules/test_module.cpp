// A module the kernel tests load by "KernelTestModule.dll".
#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"

#include <cstring>

extern "C" __attribute__((visibility("default"))) int KernelTestAdd(int a, int b) { return a + b; }

// The module's own file name, as system code inside a module asks for it.
extern "C" __attribute__((visibility("default"))) DWORD KernelTestOwnFileName(char* buffer, DWORD size) {
  return GetModuleFileNameA(platform::ThisModule(), buffer, size);
}

extern "C" __attribute__((visibility("default"))) HMODULE KernelTestOwnHandle() { return platform::ThisModule(); }

// Reads one of the module's own resources through its own handle.
extern "C" __attribute__((visibility("default"))) DWORD KernelTestOwnResource(char* buffer, DWORD size) {
  HMODULE self = platform::ThisModule();
  HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(7), "QRBIN");
  if (!found) return 0;
  DWORD length = SizeofResource(self, found);
  if (length > size) return 0;
  std::memcpy(buffer, LockResource(LoadResource(self, found)), length);
  return length;
}

#include "platform/kernel/file.h"

// Opens a file with the layer's CreateFileA as seen from inside the module.
extern "C" __attribute__((visibility("default"))) HANDLE KernelTestOpenFile(const char* system_path) {
  return CreateFileA(system_path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, 0);
}
