// Files, folders, find searches, attributes and file times. Every path goes
// through ToLinuxPath (path.h); paths handed back are the system's view
// (ToSystemPath). File and find handles live in the handle table (handle.h).
#pragma once

#include "platform/kernel/handle.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Access rights, sharing (advisory only), dispositions, attributes, flags.
constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD GENERIC_EXECUTE = 0x20000000u;
constexpr DWORD GENERIC_ALL = 0x10000000u;
constexpr DWORD FILE_READ_DATA = 0x0001;
constexpr DWORD FILE_WRITE_DATA = 0x0002;
constexpr DWORD FILE_APPEND_DATA = 0x0004;  // alone: every write appends whole

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x100;
// Added to what the target has when the name is a symbolic link.
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// Hints only, apart from FILE_FLAG_OVERLAPPED which is accepted as a hint too
// (file I/O completes at once).
constexpr DWORD FILE_FLAG_WRITE_THROUGH = 0x80000000u;
constexpr DWORD FILE_FLAG_OVERLAPPED = 0x40000000u;
constexpr DWORD FILE_FLAG_NO_BUFFERING = 0x20000000u;
constexpr DWORD FILE_FLAG_RANDOM_ACCESS = 0x10000000u;
constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000u;
constexpr DWORD FILE_FLAG_BACKUP_SEMANTICS = 0x02000000u;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;

constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_WRITE_PROTECT = 19;
constexpr DWORD ERROR_HANDLE_DISK_FULL = 39;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_NOT_LOCKED = 158;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_DIRECTORY = 267;

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATAA;

// Handles are inheritable only when `security` says so; sharing is advisory.
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags, HANDLE template_file);
// On any stream of the handle table (files, pipes). For a file, an
// OVERLAPPED gives the offset and the call completes at once.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD done, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD done, LPOVERLAPPED overlapped);
BOOL FlushFileBuffers(HANDLE file);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distance_high, DWORD method);
BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* new_position, DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD size_high);
BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
BOOL SetEndOfFile(HANDLE file);
// Byte-range locks over fcntl (open file description locks: handles of one
// process exclude each other too). Unlocking needs the exact locked range.
BOOL LockFile(HANDLE file, DWORD offset_low, DWORD offset_high, DWORD length_low, DWORD length_high);
BOOL UnlockFile(HANDLE file, DWORD offset_low, DWORD offset_high, DWORD length_low, DWORD length_high);
// Creation times are not kept: SetFileTime ignores one, GetFileTime gives
// the modification time for it.
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* access, FILETIME* write);
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* access, const FILETIME* write);

// '*' and '?' match regardless of case ('?' is one character, a double-byte
// character counting as one); "*.*" matches every name. Entries come in
// case-insensitive name order, "." and ".." first.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data);
BOOL FindClose(HANDLE find);

// Directories; read-only for a file without its owner's write permission;
// HIDDEN for dot names; NORMAL for a file without other attributes.
DWORD GetFileAttributesA(LPCSTR path);
// Only FILE_ATTRIBUTE_READONLY has an effect (owner write bit).
BOOL SetFileAttributesA(LPCSTR path, DWORD attributes);
BOOL PathFileExistsA(LPCSTR path);
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectoryA(LPCSTR path);
BOOL DeleteFileA(LPCSTR path);
// Fails when the target exists (Win32); MOVEFILE_REPLACE_EXISTING replaces.
BOOL MoveFileA(LPCSTR from, LPCSTR to);
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
// Copies to a temporary name beside the target, then renames it over the
// target, so a reader never sees half a file. Keeps the modification time.
BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL fail_if_exists);

// The system's view of the current folder, full paths and the temp folder.
// Buffer rules of Win32: the length without NUL when it fits, else the size
// needed including the NUL.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);
DWORD GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* file_part);
// $TMPDIR or /tmp, ending in '\'.
DWORD GetTempPathA(DWORD size, LPSTR buffer);

// FILETIME (100 ns since 1601, UTC) conversions.
BOOL FileTimeToSystemTime(const FILETIME* file_time, SYSTEMTIME* system_time);
BOOL SystemTimeToFileTime(const SYSTEMTIME* system_time, FILETIME* file_time);
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc);
// DOS date (bits 9-15 year-1980, 5-8 month, 0-4 day) and time (11-15 hour,
// 5-10 minute, 0-4 seconds/2); the FILETIME is as local as the DOS time.
BOOL DosDateTimeToFileTime(WORD dos_date, WORD dos_time, FILETIME* file_time);
BOOL FileTimeToDosDateTime(const FILETIME* file_time, WORD* dos_date, WORD* dos_time);
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);

namespace platform {

// Win32 error for an errno value, and SetLastError of it.
DWORD Win32ErrorFromErrno(int error);
void SetLastErrorFromErrno(int error);

// FILETIME <-> Unix time in nanoseconds.
int64_t FileTimeToUnixNs(const FILETIME& file_time);
FILETIME UnixNsToFileTime(int64_t unix_ns);

// Creates every missing folder of a path; an existing folder is no error.
bool CreateDirectoryTree(std::string_view system_path);

// A whole file mapped read-only into memory (shared read, sequential).
class MappedFile {
 public:
  // Null for a missing or unreadable file; an empty file maps to size 0.
  static std::unique_ptr<MappedFile> Open(std::string_view system_path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  const unsigned char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  MappedFile(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  const unsigned char* data_;
  size_t size_;
};

// Reads or replaces a whole file (system path). WriteFileAtomic writes a
// temporary file beside it, syncs it and renames it over the target.
bool ReadWholeFile(std::string_view system_path, std::string* out);
bool WriteFileAtomic(std::string_view system_path, std::string_view contents);

// fopen for a system path. Without 'b' in the mode the stream is in text
// mode, as the C runtime of the system's platform has it: reading turns
// "\r\n" into "\n", writing turns "\n" into "\r\n". Seeks take raw file
// offsets. 't' is accepted and means text. Null (errno set) on failure.
FILE* OpenStdioFile(std::string_view system_path, const char* mode);

}  // namespace platform
