// Modules: shared objects loaded with dlopen under the naming rule
// ("X.dll"/".ocx"/".ax" -> "X.so"), by absolute path, only from inside the
// work tree. HMODULE values are ids of this service (the program is one of
// them), never pointers. Names of system libraries ("USER32.DLL",
// "dwmapi.dll", "DBGHELP.DLL", "icmp.dll", ...) give a handle to the layer
// itself, whose GetProcAddress finds only the functions the layer has
// registered.
#pragma once

#include "platform/wintypes.h"

#include <map>
#include <string>
#include <string_view>

// void (*)() converts to any function type without -Wcast-function-type.
typedef void (*FARPROC)();

#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)

// A bare name is looked for in the program's folder, then the current
// folder; a name with a folder is taken relative to the current folder.
HMODULE LoadLibraryA(LPCSTR name);
// Ordinals (IS_INTRESOURCE names) are never found.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// null: the program. A loaded module by base name (any case, naming rule)
// or path; never loads anything.
HMODULE GetModuleHandleA(LPCSTR name);
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_PIN = 0x1;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;
BOOL GetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module);
// The system's view: "\...\Bin\Lobby.exe" for the program (null or its
// handle), "\...\Modules\Network.dll" for a module. A short buffer gets the
// cut text with a NUL, returns `size` and sets ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

namespace platform {

// The module (program or shared object) holding `address`.
HMODULE ModuleFromAddress(const void* address);

// The module this code is compiled into: a module's own HINSTANCE. Internal
// linkage, so each program and shared object gets its own copy.
[[maybe_unused]] static inline HMODULE ThisModule() {
  static const char marker = 0;
  return ModuleFromAddress(&marker);
}

// Linux path of a module's file ("" for unknown handles and the layer).
std::string ModuleLinuxPath(HMODULE module);
// dlopen handle of a module (the program's for the program), or null.
void* ModuleDlHandle(HMODULE module);

// Functions of the layer that GetProcAddress finds on a system library
// handle (for example "UpdateLayeredWindow"). Layers register them when they
// start; everything else stays absent.
void RegisterSystemFunction(const std::string& name, FARPROC function);
bool IsSystemLibraryName(std::string_view name);

// Folders besides the work tree from which modules may be loaded. The work
// tree is the nearest folder above the program holding "Bin" and "Modules"
// (else the program's folder), and $WORK_DIR when set.
void AddModuleRoot(const std::string& linux_folder);

// Test hooks. A stand-in answers LoadLibraryA/GetModuleHandleA for a name
// (any case, naming rule) with the given exports; a missing module fails to
// load; a redirect loads another file for the name.
void RegisterModuleStandIn(const std::string& name, std::map<std::string, FARPROC> exports);
void RegisterMissingModule(const std::string& name);
void RegisterModuleRedirect(const std::string& name, const std::string& linux_path);
void ClearModuleStandIns();

}  // namespace platform
