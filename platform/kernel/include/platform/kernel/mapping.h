// Named file mappings shared by the processes of the desktop: a file in the
// desktop folder mapped into memory. The name lives while some process
// holds a handle or a view of it (each holder keeps a shared lock on the
// file); a name left by a crashed process counts as gone.
#pragma once

#include "platform/kernel/handle.h"
#include "platform/wintypes.h"

constexpr DWORD PAGE_NOACCESS = 0x01;
constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD PAGE_WRITECOPY = 0x08;

constexpr DWORD FILE_MAP_COPY = 0x0001;
constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// With INVALID_HANDLE_VALUE: shared memory of the given size, named or not.
// A name that exists gives a handle to that mapping (with its own size) and
// ERROR_ALREADY_EXISTS; otherwise the last error is 0. Names may begin with
// "Global\" or "Local\" (the same mapping); they are case-sensitive. Only
// INVALID_HANDLE_VALUE is supported as `file` (ERROR_INVALID_HANDLE for
// others). PAGE_READWRITE gives read and write access, PAGE_READONLY read,
// PAGE_WRITECOPY read and copy-on-write. NULL (0) on failure.
HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES security_attributes, DWORD protect, DWORD maximum_size_high,
                          DWORD maximum_size_low, LPCSTR name);
// NULL with ERROR_FILE_NOT_FOUND when no process holds the name.
HANDLE OpenFileMappingA(DWORD desired_access, BOOL inherit_handle, LPCSTR name);
// `bytes` 0 maps from the offset to the end. The offset must be a multiple
// of the page size. NULL on failure.
LPVOID MapViewOfFile(HANDLE mapping, DWORD desired_access, DWORD offset_high, DWORD offset_low, SIZE_T bytes);
// FALSE with ERROR_INVALID_ADDRESS for an address that starts no view.
BOOL UnmapViewOfFile(LPCVOID address);
