// A per-user registry kept in files: one file per hive in the registry
// folder ($PLATFORM_REGISTRY, else $XDG_CONFIG_HOME/gameplatform/registry,
// else ~/.config/gameplatform/registry). HKEY_CLASSES_ROOT is a view of
// HKEY_LOCAL_MACHINE\Software\Classes. Key and value names are compared
// regardless of ASCII case and keep the spelling they were created with;
// data is kept as given. Every change rewrites its hive atomically under a
// lock against writers of other processes; readers see whole files.
// Access rights are accepted and not checked. The functions return Win32
// error codes and leave the last error alone, as Win32 does.
#pragma once

#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/wintypes.h"

#include <string>

typedef DWORD REGSAM;
typedef HKEY* PHKEY;

constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr LONG ERROR_BADKEY = 1010;
constexpr LONG ERROR_KEY_DELETED = 1018;

LONG RegCreateKeyExA(HKEY key, LPCSTR subkey, DWORD reserved, LPSTR key_class, DWORD options, REGSAM sam,
                     LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LONG RegCreateKeyA(HKEY key, LPCSTR subkey, PHKEY result);
LONG RegOpenKeyExA(HKEY key, LPCSTR subkey, DWORD options, REGSAM sam, PHKEY result);
LONG RegOpenKeyA(HKEY key, LPCSTR subkey, PHKEY result);
LONG RegCloseKey(HKEY key);
// name null or "": the key's default value.
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// data null: only the size. A short buffer: ERROR_MORE_DATA and the size.
LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// Subkeys in case-insensitive order. name_size: in, the buffer's size
// including the NUL; out, the name's length.
LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD reserved, LPSTR key_class,
                   LPDWORD class_size, FILETIME* last_write);
LONG RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD name_size);
// Values in the order they were first set.
LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD data_size);
// Refuses a key that has subkeys (ERROR_ACCESS_DENIED), as Win32 does.
LONG RegDeleteKeyA(HKEY key, LPCSTR subkey);
LONG RegDeleteValueA(HKEY key, LPCSTR name);
LONG RegFlushKey(HKEY key);

namespace platform {

inline constexpr const char* kEnvRegistry = "PLATFORM_REGISTRY";

// Linux path of the registry folder (created 0700 on first write).
std::string RegistryFolder();

}  // namespace platform
