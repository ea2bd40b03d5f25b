/*
 * Implements the Windows process calls on Linux: starting, opening, ending and querying processes,
 * and finding them by program name. CreateProcessA resolves the program, builds the environment
 * and spawns the child, then hands it to a detached watcher thread that reaps it and records how
 * it ended. Handles lead to a ProcessObject whose kind decides how an end is noticed: the watcher
 * for own children, /proc lookups for foreign processes, never for the caller itself. Own children
 * are also kept in a table by pid, so that OpenProcess gives back the object that will hold the
 * real exit code. Process state is read under the WaitHub mutex, the table under its own lock.
 */
#include "platform/kernel/process.h"

#include "platform/kernel/crash.h"
#include "platform/kernel/unique_fd.h"

#include "platform/kernel/cmdline.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/env.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/thread.h"
#include "startup.h"
#include "sync_objects.h"

#include <dirent.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <unordered_map>

namespace platform {
namespace {

// Not an entry of the handle table: LookupProcess tests for it before it asks the table.
constexpr HANDLE kCurrentProcessPseudoHandle = 0xFFFFFFFFu;
constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;

// Raw system calls, so a failure is -1 with errno set.
int PidfdOpen(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }
int PidfdSendSignal(int fd, int sig) { return static_cast<int>(syscall(SYS_pidfd_send_signal, fd, sig, nullptr, 0)); }

// The start time tells two processes apart that had the same pid one after the other.
struct ProcStat {
  char state = 0;
  uint64_t start_time = 0;  // clock ticks after boot
};

std::optional<ProcStat> ReadProcStat(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // Searching from the end copes with such names: in "42 (a) b) S 1" the last ')' is the one after
  // b, and the state S stands two characters further on.
  size_t close = line.rfind(')');  // the program name may hold blanks and ')'
  if (close == std::string::npos || close + 2 >= line.size()) return std::nullopt;
  ProcStat stat;
  stat.state = line[close + 2];
  // Fields after the name start with the state (field 3); the start time is field 22.
  const char* p = line.c_str() + close + 2;
  // Goes 19 blanks forward, from field 3 to field 22. A line with too few fields gives nullopt
  // rather than a wrong start time.
  for (int field = 3; field < 22 && *p; ++field) {
    p = std::strchr(p, ' ');
    if (!p) return std::nullopt;
    ++p;
  }
  stat.start_time = std::strtoull(p, nullptr, 10);
  return stat;
}

// Windows-style exit codes of deaths by signal.
DWORD SignalExitCode(int sig) {
  switch (sig) {
    case SIGSEGV: return 0xC0000005;  // access violation
    case SIGBUS: return 0xC0000006;   // in-page error
    case SIGILL: return 0xC000001D;   // illegal instruction
    case SIGFPE: return 0xC0000094;   // integer division by zero
    case SIGABRT: return 3;           // abort() of the C runtime
    // Also reached for a SIGKILL that did not come through Terminate, and for SIGTERM.
    default: return 1;
  }
}

class ProcessObject : public KernelObject {
 public:
  explicit ProcessObject(pid_t pid) : pid_(pid) {}
  HandleKind Kind() const override { return HandleKind::Process; }
  bool Waitable() const override { return true; }
  // Acquiring changes nothing: an ended process stays signalled, so every later wait on it
  // succeeds too.
  WaitTry TryWait() override { return IsSignalled() ? WaitTry::Acquired : WaitTry::NotSignalled; }
  pid_t Pid() const { return pid_; }
  // Hub lock held.
  virtual DWORD ExitCodeLocked() = 0;
  virtual bool Terminate(UINT code) = 0;

 protected:
  const pid_t pid_;
};

// A child started by CreateProcessA: a pidfd to signal it without pid races,
// and a watcher thread that reaps it and keeps its exit code.
class ChildProcess : public ProcessObject {
 public:
  ChildProcess(pid_t pid, int pidfd) : ProcessObject(pid), pidfd_(pidfd) {}
  ~ChildProcess() override {
  }
  bool IsSignalled() const override { return exited_; }
  // Until the watcher has reaped the child this is STILL_ACTIVE, even if the child is already
  // dead.
  DWORD ExitCodeLocked() override { return exited_ ? exit_code_ : STILL_ACTIVE; }

  // Sends the signal and returns without waiting for the end; the object becomes signalled later,
  // in Watch. The code is stored before the kill so that Watch finds it however fast the child
  // dies. With several calls before the end is recorded, the last code counts.
  bool Terminate(UINT code) override {
    std::lock_guard<std::mutex> lock(WaitHub::Mutex());
    if (exited_) return false;
    terminate_code_ = code;
    // The pidfd keeps naming this child even after its pid is free again; plain kill by number is
    // the fallback when there is no pidfd.
    return pidfd_ ? PidfdSendSignal(pidfd_.get(), SIGKILL) == 0 : kill(pid_, SIGKILL) == 0;
  }

  // Runs on a detached thread. The shared_ptr keeps the object alive until the child is reaped, so
  // closing all handles early neither leaves a zombie nor destroys the object under the waitpid.
  static void Watch(std::shared_ptr<ChildProcess> self) {
    int status = 0;
    pid_t got;
    do got = waitpid(self->pid_, &status, 0);
    while (got < 0 && errno == EINTR);
    // A real exit status wins over a code given to Terminate, which counts only if SIGKILL ended
    // the child. Linux keeps 8 bits of an exit status, so a child that calls exit(300) reports 44,
    // while Terminate(300) reports the full 300. The exit code is set before exited_, and both
    // within one state change, so that a woken waiter finds the final code.
    sync::ChangeState(*self, [&] {
      if (got != self->pid_) self->exit_code_ = 0;  // reaped elsewhere: the code is lost
      else if (WIFEXITED(status)) self->exit_code_ = static_cast<DWORD>(WEXITSTATUS(status));
      else if (self->terminate_code_ && WTERMSIG(status) == SIGKILL) self->exit_code_ = *self->terminate_code_;
      else self->exit_code_ = SignalExitCode(WTERMSIG(status));
      self->exited_ = true;
    });
  }

 private:
  UniqueFd pidfd_;
  bool exited_ = false;
  DWORD exit_code_ = 0;
  // Empty until Terminate is called, which tells a requested SIGKILL from one sent by somebody
  // else.
  std::optional<DWORD> terminate_code_;
};

// Any other process: alive while a process of its pid with the start time
// seen at open exists and is no zombie.
class OtherProcess : public ProcessObject, public sync::PolledObject {
 public:
  OtherProcess(pid_t pid, uint64_t start_time) : ProcessObject(pid), start_time_(start_time) {}
  // Asks /proc anew on each call until the end is seen. A missing entry, another start time (the
  // pid was reused) or a zombie all count as ended.
  bool IsSignalled() const override {
    if (!ended_) {
      std::optional<ProcStat> now = ReadProcStat(pid_);
      ended_ = !now || now->start_time != start_time_ || now->state == 'Z' || now->state == 'X';
    }
    return ended_;
  }
  // Linux gives the exit status to the parent alone, so an ended foreign process reports 0,
  // whatever it returned or was terminated with.
  DWORD ExitCodeLocked() override { return IsSignalled() ? 0 : STILL_ACTIVE; }
  bool Terminate(UINT) override {
    std::lock_guard<std::mutex> lock(WaitHub::Mutex());
    // IsSignalled compares the start time first, so a pid already passed on to a newer process is
    // not signalled.
    return !IsSignalled() && kill(pid_, SIGKILL) == 0;
  }

 private:
  const uint64_t start_time_;
  // Latched: once true it stays true and /proc is not read again, so a reused pid cannot bring the
  // object back to life. Mutable because the const IsSignalled sets it.
  mutable bool ended_ = false;
};

class CurrentProcess : public ProcessObject {
 public:
  CurrentProcess() : ProcessObject(getpid()) {}
  bool IsSignalled() const override { return false; }
  DWORD ExitCodeLocked() override { return STILL_ACTIVE; }
  // Does not return. _exit skips atexit handlers and static destructors, unlike ExitProcess below,
  // which runs them.
  bool Terminate(UINT code) override { _exit(static_cast<int>(code)); }
};

// The thread handle of a started child: it ends with the process.
class ChildMainThread : public sync::ThreadBase {
 public:
  explicit ChildMainThread(std::shared_ptr<ChildProcess> process) : process_(std::move(process)) {}
  bool IsSignalled() const override { return process_->IsSignalled(); }
  DWORD ExitCodeLocked() const override { return process_->ExitCodeLocked(); }
  // On Linux the main thread's id equals the process id.
  DWORD Id() const override { return static_cast<DWORD>(process_->Pid()); }
  // The thread has no state of its own. Watch changes the process object, so waits on the thread
  // have to be notified through that one.
  KernelObject& NotifiedThrough() override { return *process_; }

 private:
  std::shared_ptr<ChildProcess> process_;
};

// Weak pointers: the table finds a child but does not keep it alive. Handles and the running
// watcher do that.
struct Children {
  std::mutex lock;
  std::unordered_map<pid_t, std::weak_ptr<ChildProcess>> by_pid;
};

Children& OurChildren() {
  // Never deleted, so threads still running while static objects are destroyed can go on using it.
  static Children* children = new Children;
  return *children;
}

// Only puts the current folder in front; "..", "." and links stay as they are. An empty path stays
// empty, and if getcwd fails the path comes back unchanged.
std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  if (!getcwd(cwd, sizeof(cwd))) return path;
  return std::string(cwd) + "/" + path;
}

bool IsProgramFile(const std::string& path) {
  struct stat st;
  // Folders usually carry the execute bit too, hence the test for a regular file.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The Linux path of a program named as system code names it; "" when none.
std::string FindProgram(std::string_view name) {
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  if (name.empty()) return {};
  const bool absolute = name[0] == '\\' || name[0] == '/' || (name.size() > 1 && name[1] == ':');
  const bool bare = name.find_first_of("\\/") == std::string_view::npos;
  std::vector<std::string> candidates;
  // A name without any slash is tried in the program folder first and then, through Absolute, in
  // the current folder. PATH is not searched.
  if (bare) candidates.push_back(ToSystemPath(startup::ProgramFolder()) + "\\" + std::string(name));
  candidates.emplace_back(name);
  for (const std::string& candidate : candidates) {
    std::string path = ToLinuxPath(candidate, PathKind::Program);
    // The result must not depend on the current folder, because Spawn may change the child's
    // folder before the program is started.
    if (!absolute) path = Absolute(path);
    if (IsProgramFile(path)) return path;
  }
  return {};
}

// The program of a command line without an application name.
std::string ProgramOfCommandLine(std::string_view line, const std::vector<std::string>& words) {
  if (line.empty()) return {};
  if (line[0] == '"') return FindProgram(words[0]);
  // Unquoted: "C:\Program Files\x.exe a" tries "C:\Program", then
  // "C:\Program Files\x.exe", ...
  for (size_t i = 1; i <= line.size(); ++i) {
    // Tries a prefix only where a word ends: at the first blank after a non-blank, or at the end
    // of the line. In the example above these are the lengths 10, 22 and 24. The shortest prefix
    // that names a program wins.
    if (i < line.size() && !((line[i] == ' ' || line[i] == '\t') && line[i - 1] != ' ' && line[i - 1] != '\t')) {
      continue;
    }
    std::string found = FindProgram(line.substr(0, i));
    if (!found.empty()) return found;
  }
  return {};
}

// Only the text is converted to upper case, so the prefix must be given in upper case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Variables the layer gives every child from its own environment (the
// sanitizers' options too: a child of a sanitizer build checks as its parent).
bool IsLayerVariable(std::string_view name) {
  if (StartsWithIgnoringCase(name, "PLATFORM_")) return true;
  for (std::string_view fixed : {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "HOME", "PATH",
                                 "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    // Equal length makes this a match of the whole name: PATH matches "Path" but not "PATHEXT".
    if (name.size() == fixed.size() && StartsWithIgnoringCase(name, fixed)) return true;
  }
  return false;
}

// Without a block the child gets the parent's entries unchanged. With one, its layer variables are
// replaced by the parent's: a block of FOO=1 and PATH=x gives FOO=1 and the parent's own PATH.
// Names starting with LD_ are dropped from the block, as they would steer the Linux loader.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>* block, const std::string& command_line) {
  std::vector<std::string> out;
  const std::vector<std::string> own = env::Entries();
  if (!block) {
    out = own;
  } else {
    for (const std::string& entry : *block) {
      std::string_view name = env::EntryName(entry);
      if (name.empty() || StartsWithIgnoringCase(name, "LD_") || IsLayerVariable(name)) continue;
      out.push_back(entry);
    }
    for (const std::string& entry : own) {
      if (IsLayerVariable(env::EntryName(entry))) out.push_back(entry);
    }
  }
  // The line is passed on as one unsplit text, because the quotes and blanks of the original
  // cannot be recovered from argv.
  out.push_back(std::string(startup::kEnvCommandLine) + "=" + command_line);
  return out;
}

// The result points into the strings, so they must neither change nor go away while it is in use.
// The closing null is the end mark posix_spawn expects.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

DWORD SpawnError(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_INVALID_PARAMETER;
  }
}

// Returns the pid, or 0 with the cause in *error. posix_spawn returns its error number directly,
// so errno is not consulted.
pid_t Spawn(const std::string& program, std::vector<std::string>& argv, std::vector<std::string>& envp,
            const std::string& folder, int* error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Blocked and ignored signals survive an exec. The child therefore starts with an empty mask and
  // default actions, whatever the calling thread had set. SIGKILL and SIGSTOP are left out because
  // their action cannot be changed.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig = 1; sig < 32; ++sig) {
    if (sig != SIGKILL && sig != SIGSTOP) sigaddset(&defaults, sig);
  }
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args = Pointers(argv);
  std::vector<char*> vars = Pointers(envp);
  pid_t pid = 0;
  *error = posix_spawn(&pid, program.c_str(), &actions, &attributes, args.data(), vars.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return *error == 0 ? pid : 0;
}

// Sets the last error when it returns null, so callers just pass the failure on. The pseudo handle
// gets a fresh object on each call.
std::shared_ptr<ProcessObject> LookupProcess(HANDLE handle) {
  if (handle == kCurrentProcessPseudoHandle) return std::make_shared<CurrentProcess>();
  auto process = HandleTable::GetAs<ProcessObject>(handle, HandleKind::Process);
  if (!process) SetLastError(ERROR_INVALID_HANDLE);
  return process;
}

}  // namespace

namespace {

bool SameFolder(const std::string& a, const std::string& b) {
  // Equal texts match even if the folder does not exist; realpath, which needs an existing path,
  // then covers links and different spellings.
  if (a == b) return true;
  char ra[PATH_MAX], rb[PATH_MAX];
  return realpath(a.c_str(), ra) && realpath(b.c_str(), rb) && std::strcmp(ra, rb) == 0;
}

// Whether a running process belongs to the desktop `own`, by the environment
// it was started with. Another user's process (unreadable) never does. An
// empty environment is one still being set up by its exec (or one started
// with none): the user's own such process counts.
bool OnDesktop(const std::string& pid, const std::string& own) {
  struct stat st;
  if (stat(("/proc/" + pid).c_str(), &st) != 0) return false;
  std::ifstream in("/proc/" + pid + "/environ", std::ios::binary);
  if (!in) return false;
  std::optional<std::string> desktop, runtime;
  const std::string desktop_key = std::string(kEnvDesktop) + "=", runtime_key = "XDG_RUNTIME_DIR=";
  std::string entry;
  bool any = false;
  // The entries are separated by NUL characters. If a variable occurs twice, the last one counts.
  while (std::getline(in, entry, '\0')) {
    any = true;
    if (entry.rfind(desktop_key, 0) == 0) desktop = entry.substr(desktop_key.size());
    if (entry.rfind(runtime_key, 0) == 0) runtime = entry.substr(runtime_key.size());
  }
  if (in.bad()) return false;
  if (!any) return st.st_uid == geteuid();
  return SameFolder(
      ChooseDesktopFolder(desktop ? desktop->c_str() : nullptr, runtime ? runtime->c_str() : nullptr, st.st_uid), own);
}

}  // namespace

// The comparison is exact, including case, against the file name in its system form. The caller's
// own process is not left out. An unreadable /proc gives an empty list.
std::vector<DWORD> FindProcessesByProgramName(std::string_view program_name) {
  std::vector<DWORD> found;
  const std::string own_desktop = DesktopFolder();
  DIR* proc = opendir("/proc");
  if (!proc) return found;
  while (dirent* entry = readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    // Skips entries that are not purely a number, such as "self" or "meminfo".
    if (pid <= 0 || *end) continue;
    char target[4096];
    ssize_t n = readlink(("/proc/" + std::string(entry->d_name) + "/exe").c_str(), target, sizeof(target) - 1);
    // Kernel threads have no program file, and links of other users' processes may be unreadable;
    // both are passed over.
    if (n <= 0) continue;
    std::string path(target, static_cast<size_t>(n));
    // The kernel adds this when the program file was removed or replaced while running: "/opt/x
    // (deleted)" is still the program x.
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0) {
      path.resize(path.size() - deleted.size());
    }
    std::string name = ToSystemPath(path.substr(path.rfind('/') + 1), PathKind::Program);
    if (name != program_name) continue;
    // Tested last, since it reads the environment of the process, which is needed only when the
    // name fits.
    if (OnDesktop(entry->d_name, own_desktop)) found.push_back(static_cast<DWORD>(pid));
  }
  closedir(proc);
  return found;
}

}  // namespace platform

using namespace platform;

// Of the flags only CREATE_UNICODE_ENVIRONMENT is looked at; the security attributes, handle
// inheritance and startup information have no effect.
BOOL CreateProcessA(LPCSTR application, LPSTR command_line, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                    DWORD flags, LPVOID environment, LPCSTR current_directory, LPSTARTUPINFOA,
                    LPPROCESS_INFORMATION process_information) {
  if ((!application || !*application) && (!command_line || !*command_line)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The command line supplies the arguments even when an application is named, so argv[0] is its
  // first word and may differ from the program that runs.
  const std::string text = command_line && *command_line ? command_line : application;
  std::vector<std::string> argv = SplitCommandLine(text);
  const std::string program = application && *application ? FindProgram(application) : ProgramOfCommandLine(text, argv);
  if (program.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::string folder;
  if (current_directory && *current_directory) {
    // Checked here to report ERROR_DIRECTORY. Left to the spawn, a missing folder would come back
    // as ENOENT, just like a missing program.
    folder = Absolute(ToLinuxPath(current_directory));
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      SetLastError(ERROR_DIRECTORY);
      return FALSE;
    }
  }
  std::optional<std::vector<std::string>> block;
  if (environment) {
    // The block is parsed as char strings, so one of wide characters is refused.
    if (flags & CREATE_UNICODE_ENVIRONMENT) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    block = env::ParseBlock(static_cast<const char*>(environment));
    if (!block) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  std::vector<std::string> envp = ChildEnvironment(block ? &*block : nullptr, text);

  Children& children = OurChildren();
  // Held from before the spawn until the child is in the table. Otherwise an OpenProcess on
  // another thread could miss the new pid and make an OtherProcess, which never learns the exit
  // code.
  std::lock_guard<std::mutex> guard(children.lock);
  // Entries of children that nobody holds any more are removed here, at the next start.
  for (auto it = children.by_pid.begin(); it != children.by_pid.end();) {
    it = it->second.expired() ? children.by_pid.erase(it) : std::next(it);
  }
  int error = 0;
  pid_t pid = Spawn(program, argv, envp, folder, &error);
  if (!pid) {
    SetLastError(SpawnError(error));
    return FALSE;
  }
  // The pidfd is opened before the watcher starts: until Watch reaps the child, even one that has
  // already exited keeps its pid.
  auto child = std::make_shared<ChildProcess>(pid, PidfdOpen(pid));
  children.by_pid[pid] = child;
  std::thread(ChildProcess::Watch, child).detach();
  HANDLE process = HandleTable::Add(child);
  HANDLE thread = HandleTable::Add(std::make_shared<ChildMainThread>(child));
  if (process_information) {
    process_information->hProcess = process;
    process_information->hThread = thread;
    process_information->dwProcessId = static_cast<DWORD>(pid);
    process_information->dwThreadId = static_cast<DWORD>(pid);
  } else {
    // Nobody receives the handles, so they are closed at once; the watcher still reaps the child.
    HandleTable::Close(process);
    HandleTable::Close(thread);
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

HANDLE OpenProcess(DWORD, BOOL, DWORD pid) {
  if (pid == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::shared_ptr<ProcessObject> object;
  if (static_cast<pid_t>(pid) == getpid()) {
    object = std::make_shared<CurrentProcess>();
  } else {
    Children& children = OurChildren();
    std::lock_guard<std::mutex> guard(children.lock);
    auto it = children.by_pid.find(static_cast<pid_t>(pid));
    // Gives null if the last owner is gone; the pid is then looked up in /proc like any other.
    if (it != children.by_pid.end()) object = it->second.lock();
  }
  if (!object) {
    std::optional<ProcStat> stat = ReadProcStat(static_cast<pid_t>(pid));
    if (!stat || stat->state == 'Z' || stat->state == 'X') {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    // The start time read now fixes which process the handle means, even if the pid is reused
    // later.
    object = std::make_shared<OtherProcess>(static_cast<pid_t>(pid), stat->start_time);
  }
  HANDLE handle = HandleTable::Add(object);
  SetLastError(handle ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exit_code) {
  auto object = LookupProcess(process);
  if (!object) return FALSE;
  if (!exit_code) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // ExitCodeLocked expects the caller to hold this lock.
  std::lock_guard<std::mutex> lock(WaitHub::Mutex());
  *exit_code = object->ExitCodeLocked();
  return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exit_code) {
  auto object = LookupProcess(process);
  if (!object) return FALSE;
  // Terminate takes the hub lock itself where it needs it, so it must not be held here. A process
  // that has already ended also counts as a failure.
  if (!object->Terminate(exit_code)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

DWORD GetProcessId(HANDLE process) {
  auto object = LookupProcess(process);
  // The pid is stored in the object, so this works after the process has ended too.
  return object ? static_cast<DWORD>(object->Pid()) : 0;
}

namespace {

// getpid is a system call; every sent or posted message asks for it.
std::atomic<DWORD> g_current_pid{0};

// Runs in the child after a fork, where the cached value would still be the parent's pid.
void ForgetCurrentPid() { g_current_pid.store(0, std::memory_order_relaxed); }

}  // namespace

DWORD GetCurrentProcessId() {
  DWORD pid = g_current_pid.load(std::memory_order_relaxed);
  if (pid == 0) {
    // The static registers the handler once, and before the pid is cached, so that no fork can
    // copy a cached value without the handler in place. Relaxed order is enough, as all threads
    // store the same number.
    static const int forgotten_in_children = pthread_atfork(nullptr, nullptr, ForgetCurrentPid);
    (void)forgotten_in_children;
    pid = static_cast<DWORD>(getpid());
    g_current_pid.store(pid, std::memory_order_relaxed);
  }
  return pid;
}
HANDLE GetCurrentProcess() { return kCurrentProcessPseudoHandle; }
// Runs atexit handlers and static destructors. A Linux parent sees the low 8 bits of the code.
void ExitProcess(UINT exit_code) { std::exit(static_cast<int>(exit_code)); }
// This call and the next accept any arguments and report success without changing anything.
BOOL SetProcessWorkingSetSize(HANDLE, SIZE_T, SIZE_T) { return TRUE; }
BOOL SetPriorityClass(HANDLE, DWORD) { return TRUE; }

namespace platform {

// Uses the same table as Watch, so a signal gets one code whether it is seen from inside or by the
// parent: SIGSEGV gives 0xC0000005 both ways.
uint32_t SignalExceptionCode(int signal) { return SignalExitCode(signal); }

}  // namespace platform
