#include "platform/kernel/sync.h"
#include "platform/kernel/unique_fd.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/error.h"
#include "sync_objects.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace platform {
namespace sync {

pid_t CurrentThreadId() {
  thread_local pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
  return tid;
}

void Log(const std::string& line) { OutputDebugStringA(("[kernel] " + line + "\n").c_str()); }

namespace {

// The condition a thread waits on. Woken after the hub's lock is let go, a
// condition may be touched once its thread left the wait, even ended: they
// live as long as the process, and an ended thread's goes to the next one
// (to which a late wake is a spurious one).
std::condition_variable_any& ThreadWaiter() {
  struct Pool {
    std::mutex lock;
    std::vector<std::condition_variable_any*> spare;
  };
  static Pool* pool = new Pool;  // never destroyed: threads may outlive static destruction
  struct Holder {
    std::condition_variable_any* waiter;
    Holder() {
      std::lock_guard<std::mutex> guard(pool->lock);
      if (pool->spare.empty()) {
        waiter = new std::condition_variable_any;
      } else {
        waiter = pool->spare.back();
        pool->spare.pop_back();
      }
    }
    ~Holder() {
      std::lock_guard<std::mutex> guard(pool->lock);
      pool->spare.push_back(waiter);
    }
  };
  thread_local Holder holder;
  return *holder.waiter;
}

}  // namespace

DWORD WaitObjects(const std::vector<std::shared_ptr<KernelObject>>& objects, bool all, DWORD ms) {
  bool polled = false;
  for (const auto& object : objects) polled = polled || dynamic_cast<PolledObject*>(object.get()) != nullptr;
  DWORD result = WAIT_TIMEOUT;
  auto take = [&]() -> bool {
    if (!all) {
      for (size_t i = 0; i < objects.size(); ++i) {
        WaitTry got = objects[i]->TryWait();
        if (got == WaitTry::Acquired) result = WAIT_OBJECT_0 + static_cast<DWORD>(i);
        if (got == WaitTry::Abandoned) result = WAIT_ABANDONED_0 + static_cast<DWORD>(i);
        if (got != WaitTry::NotSignalled) return true;
      }
      return false;
    }
    for (const auto& object : objects) {
      if (!object->IsSignalled()) return false;
    }
    result = WAIT_OBJECT_0;
    for (size_t i = 0; i < objects.size(); ++i) {
      if (objects[i]->TryWait() == WaitTry::Abandoned && result == WAIT_OBJECT_0) {
        result = WAIT_ABANDONED_0 + static_cast<DWORD>(i);
      }
    }
    return true;
  };
  std::unique_lock<std::mutex> lock(WaitHub::Mutex());
  if (take()) return result;
  if (ms == 0) return WAIT_TIMEOUT;
  // The thread's own condition, listed on every object while it waits (a
  // thread is in one wait at a time).
  std::condition_variable_any& waiter = ThreadWaiter();
  for (const auto& object : objects) WaitHub::Listen(object->NotifiedThrough(), &waiter);
  bool done = clock::WaitFor(waiter, lock, ms, take, polled ? kPollInterval : std::chrono::milliseconds(0));
  for (const auto& object : objects) WaitHub::Unlisten(object->NotifiedThrough(), &waiter);
  return done ? result : WAIT_TIMEOUT;
}

}  // namespace sync

namespace {

// Names shared by events, mutexes and semaphores of this process.
class NamedObject : public KernelObject {
 public:
  std::string name;  // empty: unnamed
  int opens = 0;     // handles given out by name look-ups, under the registry lock
};

struct Registry {
  std::mutex lock;
  std::unordered_map<std::string, std::weak_ptr<NamedObject>> objects;
};

Registry& Names() {
  static Registry* registry = new Registry;
  return *registry;
}

std::string CanonicalName(const char* name) {
  std::string_view n(name);
  for (std::string_view prefix : {"Global\\", "Local\\"}) {
    if (n.substr(0, prefix.size()) == prefix) return std::string(n.substr(prefix.size()));
  }
  return std::string(n);
}

// Looks up a live object of `name` (registry lock held).
std::shared_ptr<NamedObject> FindLocked(const std::string& name) {
  Registry& r = Names();
  auto it = r.objects.find(name);
  if (it == r.objects.end()) return nullptr;
  return it->second.lock();
}

// A handle for `object` given out by name (registry lock held).
HANDLE AddNamedHandleLocked(const std::shared_ptr<NamedObject>& object) {
  HANDLE handle = HandleTable::Add(object);
  if (handle) ++object->opens;
  return handle;
}

// Forgets the name when the last handle goes; true when the caller should
// drop what the name holds.
bool LastNamedHandleClosed(NamedObject* object) {
  if (object->name.empty()) return true;
  Registry& r = Names();
  std::lock_guard<std::mutex> guard(r.lock);
  if (--object->opens > 0) return false;
  auto it = r.objects.find(object->name);
  if (it != r.objects.end() && it->second.lock().get() == object) r.objects.erase(it);
  return true;
}

class EventObject : public NamedObject {
 public:
  EventObject(bool manual, bool signalled) : manual_(manual), signalled_(signalled) {}
  HandleKind Kind() const override { return HandleKind::Event; }
  bool Waitable() const override { return true; }
  bool IsSignalled() const override { return signalled_; }
  WaitTry TryWait() override {
    if (!signalled_) return WaitTry::NotSignalled;
    if (!manual_) signalled_ = false;
    return WaitTry::Acquired;
  }
  void OnHandleClosed(bool last) override {
    if (last) LastNamedHandleClosed(this);
  }
  // Only a reset event that becomes set can end a wait.
  void Set(bool signalled) {
    sync::ChangeState(*this, [&] {
      const bool woke = signalled && !signalled_;
      signalled_ = signalled;
      return woke;
    });
  }

 private:
  const bool manual_;
  bool signalled_;
};

class SemaphoreObject : public NamedObject {
 public:
  SemaphoreObject(LONG count, LONG maximum) : count_(count), maximum_(maximum) {}
  HandleKind Kind() const override { return HandleKind::Semaphore; }
  bool Waitable() const override { return true; }
  bool IsSignalled() const override { return count_ > 0; }
  WaitTry TryWait() override {
    if (count_ == 0) return WaitTry::NotSignalled;
    --count_;
    return WaitTry::Acquired;
  }
  void OnHandleClosed(bool last) override {
    if (last) LastNamedHandleClosed(this);
  }
  bool Release(LONG count, LONG* previous) {
    bool ok = false;
    sync::ChangeState(*this, [&] {
      if (previous) *previous = count_;
      if (count <= 0 || count > maximum_ - count_) return;
      count_ += count;
      ok = true;
    });
    return ok;
  }

 private:
  LONG count_;
  const LONG maximum_;
};

// Lock files of a named mutex in the desktop folder. Every process that has
// the name open holds a shared lock on "<base>.open"; the owning process
// holds an exclusive lock on "<base>.owner", whose content is the owner's
// pid while it is owned. flock locks die with their process, so a crashed
// owner never keeps a name; the pid it leaves behind tells the next owner
// that the mutex was abandoned. "mutex.guard" serialises create and open.
class MutexFiles {
 public:
  // Opens the name; `existed` tells whether another handle (in any process)
  // had it open. With `create` false a name nobody has open is not opened.
  static std::unique_ptr<MutexFiles> Open(const std::string& name, bool create, bool* existed) {
    const std::string base = DesktopPath(FileBase(name));
    const std::string guard_path = DesktopPath("mutex.guard");
    if (base.empty() || guard_path.empty()) return nullptr;
    auto files = std::unique_ptr<MutexFiles>(new MutexFiles);
    files->open_fd_.reset(::open((base + ".open").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    files->owner_fd_.reset(::open((base + ".owner").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    UniqueFd guard(::open(guard_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!files->open_fd_ || !files->owner_fd_ || !guard) return nullptr;
    flock(guard.get(), LOCK_EX);
    *existed = flock(files->open_fd_.get(), LOCK_EX | LOCK_NB) != 0;
    bool keep = *existed || create;
    if (keep) flock(files->open_fd_.get(), LOCK_SH);  // converts our exclusive lock, or joins the holders
    else flock(files->open_fd_.get(), LOCK_UN);
    guard.reset();
    return keep ? std::move(files) : nullptr;
  }

  // Takes process ownership without blocking; `abandoned` when the last
  // owner died holding it.
  bool TryOwn(bool* abandoned) {
    if (flock(owner_fd_.get(), LOCK_EX | LOCK_NB) != 0) return false;
    char pid[32] = {};
    *abandoned = pread(owner_fd_.get(), pid, sizeof(pid) - 1, 0) > 0;
    std::string mine = std::to_string(getpid());
    if (ftruncate(owner_fd_.get(), 0) != 0 || pwrite(owner_fd_.get(), mine.data(), mine.size(), 0) < 0) {
      // The pid only serves the abandoned test; ownership stands.
    }
    return true;
  }

  bool CouldOwn() {
    if (flock(owner_fd_.get(), LOCK_EX | LOCK_NB) != 0) return false;
    flock(owner_fd_.get(), LOCK_UN);
    return true;
  }

  // Gives ownership back; `clean` erases the pid (a release), otherwise it
  // stays and the next owner sees an abandoned mutex.
  void Disown(bool clean) {
    if (clean && ftruncate(owner_fd_.get(), 0) != 0) {
      // An unerased pid only makes the next owner see "abandoned".
    }
    flock(owner_fd_.get(), LOCK_UN);
  }

 private:
  MutexFiles() = default;

  // "mutex-<readable part>-<hash>": names may hold '\', GBK bytes and be long.
  static std::string FileBase(const std::string& name) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    std::string readable;
    for (unsigned char c : name) {
      if (readable.size() >= 40) break;
      readable += (std::isalnum(c) || c == '.' || c == '-' || c == '_') && c < 0x80 ? static_cast<char>(c) : '_';
    }
    char hex[17];
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(hash));
    return "mutex-" + readable + "-" + hex;
  }

  UniqueFd open_fd_;
  UniqueFd owner_fd_;
};

class MutexObject;

// Mutexes a thread owns, abandoned when the thread ends without releasing.
struct OwnedMutexes {
  std::vector<std::weak_ptr<MutexObject>> list;
  ~OwnedMutexes();
};
thread_local OwnedMutexes owned_mutexes;

class MutexObject : public NamedObject, public std::enable_shared_from_this<MutexObject> {
 public:
  explicit MutexObject(std::unique_ptr<MutexFiles> files) : files_(std::move(files)) {}
  HandleKind Kind() const override { return HandleKind::Mutex; }
  bool Waitable() const override { return true; }

  bool IsSignalled() const override {
    if (owner_ == sync::CurrentThreadId()) return true;
    if (owner_ != 0) return false;
    return !files_ || files_->CouldOwn();
  }

  WaitTry TryWait() override {
    const pid_t me = sync::CurrentThreadId();
    if (owner_ == me) {
      ++recursion_;
      return WaitTry::Acquired;
    }
    if (owner_ != 0) return WaitTry::NotSignalled;
    bool abandoned = abandoned_;
    if (files_) {
      bool left_by_dead_process = false;
      if (!files_->TryOwn(&left_by_dead_process)) return WaitTry::NotSignalled;
      abandoned = abandoned || left_by_dead_process;
    }
    owner_ = me;
    recursion_ = 1;
    abandoned_ = false;
    owned_mutexes.list.push_back(weak_from_this());
    return abandoned ? WaitTry::Abandoned : WaitTry::Acquired;
  }

  bool Release() {
    bool ok = false;
    sync::ChangeState(*this, [&] {
      if (owner_ != sync::CurrentThreadId()) return;
      ok = true;
      if (--recursion_ > 0) return;
      owner_ = 0;
      if (files_) files_->Disown(true);
      Forget();
    });
    return ok;
  }

  // The owner thread `tid` ended (hub lock held).
  void AbandonLocked(pid_t tid) {
    if (owner_ != tid) return;
    owner_ = 0;
    recursion_ = 0;
    abandoned_ = true;
    if (files_) files_->Disown(false);
    WaitHub::NotifyLocked(*this);
  }

  void OnHandleClosed(bool last) override {
    if (!last || !LastNamedHandleClosed(this)) return;
    // The mutex goes with its last handle, owned or not.
    sync::ChangeState(*this, [&] {
      if (owner_ != 0 && files_) files_->Disown(true);
      owner_ = 0;
      files_.reset();
    });
  }

 private:
  void Forget() {
    auto& list = owned_mutexes.list;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->lock().get() == this) {
        list.erase(it);
        return;
      }
    }
  }

  std::unique_ptr<MutexFiles> files_;  // null: a mutex of this process only
  pid_t owner_ = 0;
  int recursion_ = 0;
  bool abandoned_ = false;
};

class NamedMutexObject : public MutexObject, public sync::PolledObject {
 public:
  using MutexObject::MutexObject;
};

OwnedMutexes::~OwnedMutexes() {
  const pid_t me = sync::CurrentThreadId();
  std::lock_guard<std::mutex> lock(WaitHub::Mutex());
  for (auto& weak : list) {
    if (auto mutex = weak.lock()) mutex->AbandonLocked(me);
  }
}

template <typename T>
std::shared_ptr<T> Lookup(HANDLE handle, HandleKind kind) {
  auto object = HandleTable::GetAs<T>(handle, kind);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

// The existing object of a name, when there is one of `kind`: sets the
// handle (0 with ERROR_INVALID_HANDLE for another kind). Registry lock held.
bool OpenExistingLocked(const std::string& name, HandleKind kind, HANDLE* handle) {
  std::shared_ptr<NamedObject> existing = FindLocked(name);
  if (!existing) return false;
  if (existing->Kind() != kind) {
    SetLastError(ERROR_INVALID_HANDLE);
    *handle = 0;
    return true;
  }
  *handle = AddNamedHandleLocked(existing);
  SetLastError(ERROR_ALREADY_EXISTS);
  return true;
}

// Creates an object of this process, named or not.
template <typename T>
HANDLE CreateLocal(LPCSTR name, HandleKind kind, const std::function<std::shared_ptr<T>()>& make) {
  if (!name || !*name) {
    HANDLE handle = HandleTable::Add(make());
    SetLastError(handle ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY);
    return handle;
  }
  Registry& r = Names();
  std::lock_guard<std::mutex> guard(r.lock);
  const std::string key = CanonicalName(name);
  HANDLE handle = 0;
  if (OpenExistingLocked(key, kind, &handle)) return handle;
  std::shared_ptr<T> object = make();
  object->name = key;
  r.objects[key] = object;
  handle = AddNamedHandleLocked(object);
  SetLastError(ERROR_SUCCESS);
  return handle;
}

HANDLE OpenLocal(LPCSTR name, HandleKind kind) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Registry& r = Names();
  std::lock_guard<std::mutex> guard(r.lock);
  HANDLE handle = 0;
  if (OpenExistingLocked(CanonicalName(name), kind, &handle)) {
    if (handle) SetLastError(ERROR_SUCCESS);
    return handle;
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return 0;
}

}  // namespace
}  // namespace platform

using namespace platform;

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD ms) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<KernelObject>> objects;
  for (DWORD i = 0; i < count; ++i) {
    std::shared_ptr<KernelObject> object = HandleTable::Get(handles[i]);
    if (!object || !object->Waitable()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    objects.push_back(std::move(object));
  }
  return sync::WaitObjects(objects, wait_all != 0, ms);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD ms) { return WaitForMultipleObjects(1, &handle, FALSE, ms); }

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manual_reset, BOOL initial_state, LPCSTR name) {
  return CreateLocal<EventObject>(name, HandleKind::Event, [&] {
    return std::make_shared<EventObject>(manual_reset != 0, initial_state != 0);
  });
}

HANDLE OpenEventA(DWORD, BOOL, LPCSTR name) { return OpenLocal(name, HandleKind::Event); }

BOOL SetEvent(HANDLE event) {
  auto object = Lookup<EventObject>(event, HandleKind::Event);
  if (!object) return FALSE;
  object->Set(true);
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  auto object = Lookup<EventObject>(event, HandleKind::Event);
  if (!object) return FALSE;
  object->Set(false);
  return TRUE;
}

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES, LONG initial_count, LONG maximum_count, LPCSTR name) {
  if (maximum_count <= 0 || initial_count < 0 || initial_count > maximum_count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return CreateLocal<SemaphoreObject>(name, HandleKind::Semaphore, [&] {
    return std::make_shared<SemaphoreObject>(initial_count, maximum_count);
  });
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG release_count, LONG* previous_count) {
  auto object = Lookup<SemaphoreObject>(semaphore, HandleKind::Semaphore);
  if (!object) return FALSE;
  if (!object->Release(release_count, previous_count)) {
    SetLastError(release_count <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
    return FALSE;
  }
  return TRUE;
}

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initial_owner, LPCSTR name) {
  std::shared_ptr<MutexObject> mutex;
  HANDLE handle = 0;
  bool existed = false;
  if (!name || !*name) {
    mutex = std::make_shared<MutexObject>(nullptr);
    handle = HandleTable::Add(mutex);
  } else {
    Registry& r = Names();
    std::lock_guard<std::mutex> guard(r.lock);
    const std::string key = CanonicalName(name);
    if (OpenExistingLocked(key, HandleKind::Mutex, &handle)) return handle;
    std::unique_ptr<MutexFiles> files = MutexFiles::Open(key, true, &existed);
    if (!files) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
    mutex = std::make_shared<NamedMutexObject>(std::move(files));
    mutex->name = key;
    r.objects[key] = mutex;
    handle = AddNamedHandleLocked(mutex);
  }
  if (!handle) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  if (existed) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return handle;
  }
  if (initial_owner) {
    // Nobody else has the name open, so the owner lock is free.
    std::lock_guard<std::mutex> lock(WaitHub::Mutex());
    mutex->TryWait();
  }
  SetLastError(ERROR_SUCCESS);
  return handle;
}

HANDLE OpenMutexA(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Registry& r = Names();
  std::lock_guard<std::mutex> guard(r.lock);
  const std::string key = CanonicalName(name);
  HANDLE handle = 0;
  if (OpenExistingLocked(key, HandleKind::Mutex, &handle)) {
    if (handle) SetLastError(ERROR_SUCCESS);
    return handle;
  }
  bool existed = false;
  std::unique_ptr<MutexFiles> files = MutexFiles::Open(key, false, &existed);
  if (!files) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  auto mutex = std::make_shared<NamedMutexObject>(std::move(files));
  mutex->name = key;
  r.objects[key] = mutex;
  handle = AddNamedHandleLocked(mutex);
  SetLastError(handle ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

BOOL ReleaseMutex(HANDLE mutex) {
  auto object = Lookup<MutexObject>(mutex, HandleKind::Mutex);
  if (!object) return FALSE;
  if (!object->Release()) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}
