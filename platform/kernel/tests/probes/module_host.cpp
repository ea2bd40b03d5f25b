// A program that exports the layer, as every deliverable does: a module it
// loads must use the program's handle table, not a copy of its own.
// Usage: module_host <module system path> <file system path>
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  platform::AddModuleRoot(platform::ModuleLinuxPath(0).substr(0, platform::ModuleLinuxPath(0).rfind('/')));
  HMODULE module = LoadLibraryA(argv[1]);
  if (!module) return 3;
  auto open_file = reinterpret_cast<HANDLE (*)(const char*)>(GetProcAddress(module, "KernelTestOpenFile"));
  if (!open_file) return 4;
  HANDLE file = open_file(argv[2]);
  if (file == INVALID_HANDLE_VALUE) return 5;
  DWORD written = 0;
  if (!WriteFile(file, "shared", 6, &written, nullptr) || written != 6) return 6;
  if (!CloseHandle(file)) return 7;
  std::puts("shared");
  return 0;
}
