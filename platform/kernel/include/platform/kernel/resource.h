// Resources embedded in a program or module by the CMake function
// embed_resources (platform/kernel/cmake/Resources.cmake), looked up per
// module by type and name (number, "#number" or a case-insensitive text).
// The data is not copied: LockResource points into the module's image.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE(i) MAKEINTRESOURCEA(i)

#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_FONT MAKEINTRESOURCEA(8)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(12)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define RT_VERSION MAKEINTRESOURCEA(16)
#define RT_HTML MAKEINTRESOURCEA(23)
#define RT_MANIFEST MAKEINTRESOURCEA(24)

// module 0: the program.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL resource);
// A string of the module's string table, cut to size - 1 bytes without
// splitting a double-byte character; the bytes copied, 0 when missing.
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size);

namespace platform {

// The tables embed_resources generates. Data is followed by a NUL byte that
// `size` does not count. type_name/name are null for numeric ones.
struct EmbeddedResource {
  uint32_t type_id;
  const char* type_name;
  uint32_t id;
  const char* name;
  const unsigned char* data;
  uint32_t size;
};

struct EmbeddedString {
  uint32_t id;
  const char* text;  // GBK, as compiled
};

// A resource of a program or module file, read from the file itself.
struct FileResource {
  uint32_t type_id = 0;  // 0 for a type given as text
  uint32_t id = 0;       // 0 for a name given as text
  std::string data;
};

// The resources a program or module file embeds, in the order they were
// embedded, read from the file without loading it. False when the file
// cannot be read or is not a 64-bit ELF file; true and none when it embeds
// nothing.
bool ReadFileResources(std::string_view system_path, std::vector<FileResource>* out);

}  // namespace platform

// Exported by every program or module that embeds resources.
#define PLATFORM_RESOURCE_TABLE_SYMBOL "platform_embedded_resources_v1"
extern "C" typedef void (*PlatformResourceTableFn)(const platform::EmbeddedResource** resources, size_t* resource_count,
                                                   const platform::EmbeddedString** strings, size_t* string_count);
