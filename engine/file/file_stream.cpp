#include "engine/file/file_stream.h"

#include "base/system.h"
#include "engine/base/engine_globals.h"
#include "platform/kernel/owned.h"

#include <cstring>
#include <string>

namespace engine {

Win32File::~Win32File() {
  if (owns_ && IsOpen()) sys::CloseHandle(handle_);
}

void Win32File::Release() { delete this; }

BOOL Win32File::Open(const char* path, DWORD flags) {
  if (IsOpen() || (flags & kFileText) || path == nullptr || std::strlen(path) >= MAX_PATH) return FALSE;
  handle_ = INVALID_HANDLE_VALUE;
  owns_ = false;

  DWORD access = 0;
  switch (flags & kFileAccessMask) {
    case kFileRead: access = sys::kGenericRead; break;
    case kFileWrite: access = sys::kGenericWrite; break;
    case kFileReadWrite: access = sys::kGenericRead | sys::kGenericWrite; break;
    default: return FALSE;
  }
  DWORD share = 0;
  switch (flags & kFileShareMask) {
    case 0:
    case kFileShareExclusive: share = 0; break;
    case kFileShareDenyWrite: share = sys::kShareRead; break;
    case kFileShareDenyRead: share = sys::kShareWrite; break;
    case kFileShareDenyNone: share = sys::kShareRead | sys::kShareWrite; break;
    default: return FALSE;
  }
  DWORD disposition = sys::kOpenExisting;
  if (flags & kFileCreate) disposition = (flags & kFileNoTruncate) ? sys::kOpenAlways : sys::kCreateAlways;

  if ((flags & kFileRandomAccess) && (flags & kFileSequentialScan)) return FALSE;
  DWORD attributes = sys::kAttributeNormal;
  if (flags & kFileNoBuffering) attributes |= sys::kFlagNoBuffering;
  if (flags & kFileWriteThrough) attributes |= sys::kFlagWriteThrough;
  if (flags & kFileRandomAccess) attributes |= sys::kFlagRandomAccess;
  if (flags & kFileSequentialScan) attributes |= sys::kFlagSequentialScan;

  HANDLE h = sys::CreateFile(path, access, share, (flags & kFileNoInherit) == 0, disposition, attributes);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  handle_ = h;
  owns_ = true;
  return TRUE;
}

BOOL Win32File::Flush() { return IsOpen() && sys::FlushFileBuffers(handle_); }

BOOL Win32File::Wrap(HANDLE handle) {
  if (IsOpen() || handle == INVALID_HANDLE_VALUE || handle == 0) return FALSE;
  handle_ = handle;
  owns_ = false;
  return TRUE;
}

BOOL Win32File::Close() {
  if (!IsOpen()) return FALSE;
  bool ok = owns_ ? sys::CloseHandle(handle_) : true;
  handle_ = INVALID_HANDLE_VALUE;
  owns_ = false;
  return ok;
}

DWORD Win32File::Read(void* buffer, DWORD count) {
  DWORD done = 0;
  if (!IsOpen() || buffer == nullptr || count == 0 || !sys::ReadFile(handle_, buffer, count, &done)) return 0;
  return done;
}

DWORD Win32File::Write(const void* buffer, DWORD count) {
  DWORD done = 0;
  if (!IsOpen() || buffer == nullptr || count == 0 || !sys::WriteFile(handle_, buffer, count, &done)) return 0;
  return done;
}

int64_t Win32File::Seek(int64_t distance, DWORD origin) {
  int64_t position = 0;
  if (!IsOpen() || origin > 2 || !sys::SetFilePointer(handle_, distance, origin, &position)) return 0;
  return position;
}

int64_t Win32File::GetPosition() { return Seek(0, 1); }

BOOL Win32File::SetLength(int64_t length) {
  if (!IsOpen() || !sys::SetFilePointer(handle_, length, 0, nullptr)) return FALSE;
  return sys::SetEndOfFile(handle_);
}

int64_t Win32File::GetLength() {
  int64_t size = 0;
  if (!IsOpen() || !sys::GetFileSize(handle_, &size)) return 0;
  return size;
}

BOOL Win32File::LockRange(int64_t offset, int64_t count) {
  return IsOpen() && sys::LockFile(handle_, static_cast<uint64_t>(offset), static_cast<uint64_t>(count));
}

BOOL Win32File::UnlockRange(int64_t offset, int64_t count) {
  return IsOpen() && sys::UnlockFile(handle_, static_cast<uint64_t>(offset), static_cast<uint64_t>(count));
}

const char* Win32File::GetFileName() { return ""; }

FileStream* OpenFileStream(const char* path, DWORD flags) {
  auto* file = new Win32File;
  if (!file->Open(path, flags)) {
    delete file;
    return nullptr;
  }
  return file;
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>* out) {
  Win32File file;
  if (!file.Open(path, kFileRead | kFileShareDenyWrite | kFileRandomAccess)) return false;
  int64_t length = file.GetLength();
  if (length < 0 || length > 0x7FFFFFFF) return false;
  out->assign(static_cast<size_t>(length), 0);
  return length == 0 || file.Read(out->data(), static_cast<DWORD>(length)) == static_cast<DWORD>(length);
}

namespace {

struct SearchState {
  platform::OwnedFindHandle handle;
  sys::FindData found;
};

SearchState& Search() {
  static SearchState state;
  return state;
}

}  // namespace

const char* EnumerateSystemFiles(const char* full_pattern) {
  SearchState& s = Search();
  bool have = false;
  if (full_pattern != nullptr) {
    s.handle.reset();
    s.handle.reset(full_pattern[0] != 0 ? sys::FindFirstFile(full_pattern, &s.found) : INVALID_HANDLE_VALUE);
    have = static_cast<bool>(s.handle);
  } else if (s.handle) {
    have = sys::FindNextFile(s.handle.get(), &s.found);
  }
  while (have && s.found.directory) have = sys::FindNextFile(s.handle.get(), &s.found);
  if (!have) {
    s.handle.reset();
    return nullptr;
  }
  return s.found.name.c_str();
}

const char* EnumerateFiles(const char* pattern) {
  if (pattern == nullptr) return EnumerateSystemFiles(nullptr);
  char full[MAX_PATH];
  // A pattern that cannot be made full ends the running search.
  if (EngineGlobals::MakeFullPath(pattern, full, sizeof full) == nullptr) full[0] = 0;
  return EnumerateSystemFiles(full);
}

}  // namespace engine
