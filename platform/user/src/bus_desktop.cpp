// Desktop-wide values: this process's slot and its serial numbers, and the
// shared state file every process maps (foreground window, z-order counter,
// cursor position).
#include "bus_link.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace platform::user::detail {
namespace {

// Every process maps these same bytes, so the order and size of the fields are a contract between
// them. A new file is all zeros, which has to be a valid start: no foreground window and no cursor
// position.
struct SharedState {
  uint32_t magic;
  uint32_t version;
  std::atomic<uint64_t> z_counter;
  std::atomic<uint32_t> foreground;
  std::atomic<int32_t> cursor_x;
  std::atomic<int32_t> cursor_y;
  std::atomic<uint32_t> cursor_set;
};
static_assert(sizeof(SharedState) <= 4096);

SharedState* MapSharedState() {
  std::string path = link::FolderNow();
  if (path.empty()) return nullptr;
  path += "/user.state";
  UniqueFd fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!fd) return nullptr;
  struct stat st;
  // Only a short file is grown, which keeps existing values; two processes doing it at once do no
  // harm.
  if (fstat(fd.get(), &st) == 0 && st.st_size < 4096 && ftruncate(fd.get(), 4096) != 0) return nullptr;
  // The mapping stays for the whole process.
  void* p = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
  return p == MAP_FAILED ? nullptr : static_cast<SharedState*>(p);
}

SharedState* Shared() {
  static std::once_flag once;
  static SharedState* shared = nullptr;
  // A failed mapping is not tried again, so a process stays with its local fallbacks for good.
  std::call_once(once, [] { shared = MapSharedState(); });
  return shared;
}

std::atomic<uint32_t> g_local_foreground{0};  // without a desktop state file

}  // namespace

int OwnSlot() { return link::OwnSlot(); }

int ClaimedSlot() { return link::ClaimedSlot(); }

uint32_t NextSerialFloor(int) {
  int fd = link::SlotLockFd();
  if (fd < 0) return 0;
  uint32_t v = 0;
  unsigned char raw[4];
  // Little-endian: bytes 01 02 00 00 give 513. The number sits in the slot's lock file, so the
  // slot's next owner reads what the last one recorded.
  if (pread(fd, raw, 4, 0) == 4) v = raw[0] | (raw[1] << 8) | (raw[2] << 16) | (static_cast<uint32_t>(raw[3]) << 24);
  return v & kSerialMask;
}

void RecordSerial(uint32_t serial) {
  int fd = link::SlotLockFd();
  if (fd < 0) return;
  unsigned char raw[4] = {static_cast<unsigned char>(serial), static_cast<unsigned char>(serial >> 8),
                          static_cast<unsigned char>(serial >> 16), static_cast<unsigned char>(serial >> 24)};
  ssize_t r = pwrite(fd, raw, 4, 0);
  (void)r;
}

uint64_t NextZStamp() {
  // fetch_add returns the old value, so a counter at 0 yields stamp 2, the same sum as in the
  // local branch.
  if (Shared()) return Shared()->z_counter.fetch_add(1) + 2;
  return ++S().local_z + 1;
}

HWND SharedForeground() { return Shared() ? Shared()->foreground.load() : g_local_foreground.load(); }

void SetSharedForeground(HWND hwnd) {
  if (Shared()) {
    Shared()->foreground = hwnd;
  } else {
    g_local_foreground = hwnd;
  }
}

bool SharedCursor(POINT* pt) {
  if (!Shared() || !Shared()->cursor_set.load()) return false;
  pt->x = Shared()->cursor_x.load();
  pt->y = Shared()->cursor_y.load();
  return true;
}

void SetSharedCursor(POINT pt) {
  if (!Shared()) return;
  Shared()->cursor_x = pt.x;
  Shared()->cursor_y = pt.y;
  // Set last, so a reader that sees the flag finds a position already stored.
  Shared()->cursor_set = 1;
}

}  // namespace platform::user::detail
