// Hot keys, unique on the desktop: a registration holds a lock on the file
// "hotkey-<modifiers>-<vk>" in the desktop folder, which also names the
// window to tell, so a key pressed in any process reaches the owner.
#include "bus.h"
#include "internal.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/unique_fd.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace platform::user::detail {
namespace {

// One registration. A nonzero hwnd gets the message through its window's queue; with hwnd 0 the
// message goes to the queue of thread_id instead. Modifiers and vk are kept as given, so
// comparisons have to mask them first.
struct HotKey {
  HWND hwnd;
  DWORD thread_id;
  int id;
  UINT modifiers;
  UINT vk;
  UniqueFd fd;  // lock on the desktop file, none without a desktop
  std::string path;
};

// Allocated once and never destroyed, so a thread still running during process exit finds it
// intact. Callers hold Lock() while they use it.
std::vector<HotKey>& Table() {
  static auto* table = new std::vector<HotKey>;
  return *table;
}

// Drops flag bits that don't belong to the combination, so registrations differing only in those
// count as the same key.
UINT Mods(UINT modifiers) { return modifiers & (MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN); }

// Ctrl+Shift+A is modifiers 2|4 and vk 0x41, which gives "hotkey-6-65". Every process must build
// the same name for the same key.
std::string FileFor(UINT modifiers, UINT vk) {
  return platform::DesktopPath("hotkey-" + std::to_string(Mods(modifiers)) + "-" + std::to_string(vk & 0xFF));
}

// The name is removed while the lock is still held; closing the descriptor then gives up the lock.
void Release(HotKey& k) {
  if (k.fd) {
    unlink(k.path.c_str());
    k.fd.reset();
  }
}

}  // namespace

// Returns true when the key is used up as a hot key. The caller passes vk already cut to 0..255,
// since it is compared unmasked here.
bool TakeHotKey(UINT modifiers, UINT vk) {
  HWND hwnd = 0;
  int id = 0;
  {
    auto lock = Lock();
    for (auto& k : Table()) {
      if (Mods(k.modifiers) != Mods(modifiers) || (k.vk & 0xFF) != vk) continue;
      // Low word modifiers, high word key: Ctrl+Shift+A gives 0x00410006.
      LPARAM lp = MAKELPARAM(static_cast<WORD>(Mods(modifiers)), static_cast<WORD>(vk));
      if (k.hwnd) {
        if (Window* w = FindLocked(k.hwnd)) PostLocked(w->queue, k.hwnd, WM_HOTKEY, static_cast<WPARAM>(k.id), lp);
      } else {
        auto it = S().queues.find(k.thread_id);
        if (it != S().queues.end()) PostLocked(it->second, 0, WM_HOTKEY, static_cast<WPARAM>(k.id), lp);
      }
      return true;
    }
  }
  // Registered by another process?
  std::string path = FileFor(modifiers, vk);
  if (path.empty()) return false;
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return false;
  // Getting the shared lock means nobody holds the exclusive one, so the file was left behind by
  // an owner that has ended.
  bool owned = flock(fd.get(), LOCK_SH | LOCK_NB) != 0;  // held by a live owner
  char buf[64] = {};
  ssize_t n = owned ? pread(fd.get(), buf, sizeof(buf) - 1, 0) : 0;
  fd.reset();
  unsigned long h = 0;
  if (!owned || n <= 0 || std::sscanf(buf, "%lu %d", &h, &id) != 2) return false;
  hwnd = static_cast<HWND>(h);
  // A thread registration writes 0 as its window, so the key goes on as ordinary input here.
  if (!hwnd || IsLocal(hwnd)) return false;
  bus::CallArgs args;
  args.a = id;
  args.b = MAKELPARAM(static_cast<WORD>(Mods(modifiers)), static_cast<WORD>(vk));
  bus::Notify(hwnd, bus::CallOp::Hotkey, args);
  return true;
}

// Registrations made for a thread have hwnd 0 and stay.
void ForgetWindowHotKeys(HWND hwnd) {
  auto lock = Lock();
  auto& t = Table();
  for (auto it = t.begin(); it != t.end();) {
    if (it->hwnd == hwnd) {
      Release(*it);
      it = t.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::user::detail

using namespace platform::user::detail;

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk) {
  auto lock = Lock();
  if (hwnd) {
    Window* w = FindLocked(hwnd);
    if (!w || w->thread_id != CurrentThreadId()) {
      SetLastError(w ? ERROR_WINDOW_OF_OTHER_THREAD : ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
  }
  for (auto& k : Table()) {
    // Either the same combination or the same window and id pair is refused.
    if ((Mods(k.modifiers) == Mods(modifiers) && (k.vk & 0xFF) == (vk & 0xFF)) || (k.hwnd == hwnd && k.id == id)) {
      SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
      return FALSE;
    }
  }
  HotKey k{hwnd, CurrentThreadId(), id, modifiers, vk, platform::UniqueFd(), FileFor(modifiers, vk)};
  if (!k.path.empty()) {
    // Opened without truncating, because until the lock is won the owner line may belong to
    // another process.
    k.fd.reset(open(k.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (k.fd && flock(k.fd.get(), LOCK_EX | LOCK_NB) != 0) {
      SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);  // another process has it
      return FALSE;
    }
    if (k.fd) {
      std::string owner = std::to_string(hwnd) + " " + std::to_string(id) + "\n";
      if (ftruncate(k.fd.get(), 0) != 0 || pwrite(k.fd.get(), owner.data(), owner.size(), 0) < 0) {
        // the key still works inside this process
      }
    }
  }
  Table().push_back(std::move(k));
  return TRUE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) {
  auto lock = Lock();
  auto& t = Table();
  auto it = std::find_if(t.begin(), t.end(), [&](const HotKey& k) { return k.hwnd == hwnd && k.id == id; });
  if (it == t.end()) {
    SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
    return FALSE;
  }
  Release(*it);
  t.erase(it);
  return TRUE;
}
