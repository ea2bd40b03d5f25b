#include "platform/kernel/mapping.h"
#include "platform/kernel/unique_fd.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "ipc_names.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/error.h"

namespace platform::ipc {
namespace {

constexpr std::string_view kEntryPrefix = "map.";
constexpr int kOpenAttempts = 8;

bool SameFile(int fd, const std::string& path) {
  struct stat held, current;
  return fstat(fd, &held) == 0 && stat(path.c_str(), &current) == 0 && held.st_ino == current.st_ino &&
         held.st_dev == current.st_dev;
}

std::string_view StripNamespace(std::string_view name) {
  for (std::string_view prefix : {std::string_view("Global\\"), std::string_view("Local\\")}) {
    if (name.substr(0, prefix.size()) == prefix) return name.substr(prefix.size());
  }
  return name;
}

class Section;

// Named sections of this process, so a name opened twice is one section.
struct Registry {
  std::recursive_mutex mutex;  // a section may die while a look-up holds it
  std::map<std::string, std::weak_ptr<Section>> sections;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

// The shared memory: a descriptor with a shared lock while this process
// holds it, and the path of its name in the desktop folder.
class Section {
 public:
  Section(UniqueFd fd, uint64_t size, std::string name, std::string path)
      : fd_(std::move(fd)), size_(size), name_(std::move(name)), path_(std::move(path)) {}

  ~Section() {
    Registry& registry = TheRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    if (!name_.empty()) {
      auto found = registry.sections.find(name_);
      if (found != registry.sections.end() && found->second.expired()) registry.sections.erase(found);
      // The last holder on the desktop removes the name.
      if (flock(fd_.get(), LOCK_EX | LOCK_NB) == 0 && SameFile(fd_.get(), path_)) unlink(path_.c_str());
    }
  }

  int fd() const { return fd_.get(); }
  uint64_t size() const { return size_; }

 private:
  UniqueFd fd_;
  uint64_t size_;
  std::string name_, path_;
};

class MappingHandle : public KernelObject {
 public:
  MappingHandle(std::shared_ptr<Section> section, bool can_write, bool can_copy)
      : section(std::move(section)), can_write(can_write), can_copy(can_copy) {}
  HandleKind Kind() const override { return HandleKind::Mapping; }

  const std::shared_ptr<Section> section;
  const bool can_write;
  const bool can_copy;
};

struct View {
  std::shared_ptr<Section> section;
  size_t length;
};

std::mutex& ViewsMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

std::map<uintptr_t, View>& Views() {
  static auto* views = new std::map<uintptr_t, View>;
  return *views;
}

// Takes a shared hold on the file at `path` when a live holder has it. A
// file no one holds is what a crashed process left: it is removed.
// Returns the descriptor, -1 when there is no live file (errno ENOENT), or
// -2 to try again.
int OpenLive(const std::string& path) {
  UniqueFd fd(open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
  if (!fd) return -1;
  if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
    if (SameFile(fd.get(), path)) unlink(path.c_str());
    return -2;
  }
  while (flock(fd.get(), LOCK_SH) != 0) {
    if (errno != EINTR) {
      const int e = errno;
      fd.reset();
      errno = e;
      return -1;
    }
  }
  if (!SameFile(fd.get(), path)) return -2;
  return fd.release();
}

// Makes the file at `path` with `size` bytes, already held. -1 when it
// cannot, -2 when someone else made it first.
int CreateHeld(const std::string& path, uint64_t size) {
  std::string temp = path + ".XXXXXX";
  UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
  if (!fd) return -1;
  bool ok = fchmod(fd.get(), 0600) == 0 && ftruncate(fd.get(), static_cast<off_t>(size)) == 0 &&
            flock(fd.get(), LOCK_SH) == 0;
  int linked = ok ? link(temp.c_str(), path.c_str()) : -1;
  int link_errno = errno;
  unlink(temp.c_str());
  if (linked == 0) return fd.release();
  return ok && link_errno == EEXIST ? -2 : -1;
}

HANDLE AddHandle(std::shared_ptr<Section> section, bool can_write, bool can_copy) {
  HANDLE handle = HandleTable::Add(std::make_shared<MappingHandle>(std::move(section), can_write, can_copy));
  if (!handle) SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  return handle;
}

// Finds or (with `create_size` > 0) makes the named section.
std::shared_ptr<Section> NamedSection(std::string_view given, uint64_t create_size, bool* existed, DWORD* error) {
  const std::string name(StripNamespace(given));
  *existed = false;
  if (name.empty() || name.find('\\') != std::string::npos) {
    *error = ERROR_INVALID_NAME;
    return nullptr;
  }
  Registry& registry = TheRegistry();
  std::lock_guard<std::recursive_mutex> lock(registry.mutex);
  if (auto found = registry.sections.find(name); found != registry.sections.end()) {
    if (auto section = found->second.lock()) {
      *existed = true;
      return section;
    }
  }
  const std::string folder = DesktopFolder();
  if (folder.empty()) {
    *error = ERROR_PATH_NOT_FOUND;
    return nullptr;
  }
  const std::string path = folder + "/" + EntryName(kEntryPrefix, name, false);
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    int live = OpenLive(path);
    if (live == -2) continue;
    if (live >= 0) {
      UniqueFd fd(live);
      struct stat st;
      if (fstat(fd.get(), &st) != 0) break;
      *existed = true;
      auto section = std::make_shared<Section>(std::move(fd), static_cast<uint64_t>(st.st_size), name, path);
      registry.sections[name] = section;
      return section;
    }
    if (errno != ENOENT) break;
    if (create_size == 0) {
      *error = ERROR_FILE_NOT_FOUND;
      return nullptr;
    }
    int made = CreateHeld(path, create_size);
    if (made == -2) continue;
    if (made < 0) break;
    auto section = std::make_shared<Section>(UniqueFd(made), create_size, name, path);
    registry.sections[name] = section;
    return section;
  }
  *error = ERROR_ACCESS_DENIED;
  return nullptr;
}

}  // namespace
}  // namespace platform::ipc

using platform::HandleKind;
using platform::HandleTable;

HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD maximum_size_high, DWORD maximum_size_low,
                          LPCSTR name) {
  using namespace platform::ipc;
  const uint64_t size = (static_cast<uint64_t>(maximum_size_high) << 32) | maximum_size_low;
  const DWORD page = protect & 0xFF;
  if (file != INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (size == 0 || (page != PAGE_READONLY && page != PAGE_READWRITE && page != PAGE_WRITECOPY)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const bool can_write = page == PAGE_READWRITE;
  const bool can_copy = page == PAGE_WRITECOPY;
  if (!name) {
    platform::UniqueFd fd(memfd_create("mapping", MFD_CLOEXEC));
    if (!fd || ftruncate(fd.get(), static_cast<off_t>(size)) != 0) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    HANDLE handle =
        AddHandle(std::make_shared<Section>(std::move(fd), size, std::string(), std::string()), can_write, can_copy);
    if (handle) SetLastError(ERROR_SUCCESS);
    return handle;
  }
  bool existed = false;
  DWORD error = ERROR_SUCCESS;
  auto section = NamedSection(name, size, &existed, &error);
  if (!section) {
    SetLastError(error);
    return 0;
  }
  HANDLE handle = AddHandle(std::move(section), can_write, can_copy);
  if (handle) SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

HANDLE OpenFileMappingA(DWORD desired_access, BOOL, LPCSTR name) {
  using namespace platform::ipc;
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  bool existed = false;
  DWORD error = ERROR_SUCCESS;
  auto section = NamedSection(name, 0, &existed, &error);
  if (!section) {
    SetLastError(error);
    return 0;
  }
  const bool can_write = (desired_access & FILE_MAP_WRITE) != 0;
  const bool can_copy = (desired_access & FILE_MAP_COPY) != 0;
  HANDLE handle = AddHandle(std::move(section), can_write, can_copy);
  if (handle) SetLastError(ERROR_SUCCESS);
  return handle;
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD desired_access, DWORD offset_high, DWORD offset_low, SIZE_T bytes) {
  using namespace platform::ipc;
  auto object = HandleTable::GetAs<MappingHandle>(mapping, HandleKind::Mapping);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const bool copy = (desired_access & FILE_MAP_COPY) != 0 && desired_access != FILE_MAP_ALL_ACCESS;
  const bool write = !copy && (desired_access & FILE_MAP_WRITE) != 0;
  if ((write && !object->can_write) || (copy && !object->can_copy && !object->can_write)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const uint64_t offset = (static_cast<uint64_t>(offset_high) << 32) | offset_low;
  const uint64_t size = object->section->size();
  const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  if (offset % page != 0 || offset >= size || bytes > size - offset) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const size_t length = bytes ? bytes : static_cast<size_t>(size - offset);
  const int protection = PROT_READ | (write || copy ? PROT_WRITE : 0);
  void* address = mmap(nullptr, length, protection, copy ? MAP_PRIVATE : MAP_SHARED, object->section->fd(),
                       static_cast<off_t>(offset));
  if (address == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(ViewsMutex());
  Views()[reinterpret_cast<uintptr_t>(address)] = View{object->section, length};
  return address;
}

BOOL UnmapViewOfFile(LPCVOID address) {
  using namespace platform::ipc;
  View view;
  {
    std::lock_guard<std::mutex> lock(ViewsMutex());
    auto found = Views().find(reinterpret_cast<uintptr_t>(address));
    if (found == Views().end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    view = std::move(found->second);
    Views().erase(found);
  }
  munmap(const_cast<void*>(address), view.length);
  return TRUE;  // the section goes with `view` when this was its last hold
}
