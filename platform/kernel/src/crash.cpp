#include "platform/kernel/crash.h"
#include "platform/kernel/unique_fd.h"

#include "platform/kernel/cmdline.h"
#include "platform/kernel/path.h"
#include "startup.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/sysinfo.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

extern char** environ;

namespace platform {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kAltStackSize = 64 * 1024;
constexpr size_t kMaxEnv = 1024;

// Everything the handler needs, prepared at install time.
struct CrashSetup {
  std::string program;        // Linux path of the program
  std::string report_path;
  std::string reporter_path;  // Linux path, empty: none
  std::string carried_text;   // command line text for the reporter
  std::vector<std::string> reporter_words;
  std::vector<char*> reporter_argv;
  CrashReportFunction write_report = nullptr;
  void* user = nullptr;
  int exit_code = -1;
};

std::atomic<bool> installed{false};
std::atomic<bool> report_pending{true};
CrashSetup* setup = nullptr;
char* env_storage[kMaxEnv + 2];
char carried_entry[64 * 1024];

bool IsAbsoluteSystemPath(const std::string& name) {
  if (name.empty()) return false;
  if (name[0] == '/' || name[0] == '\\') return true;
  return name.size() > 1 && name[1] == ':';
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (segmentation fault)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGFPE: return "SIGFPE (arithmetic exception)";
    case SIGABRT: return "SIGABRT (abort)";
    default: return "unknown signal";
  }
}

// Reads memory of this process without faulting: false when unreadable.
bool ReadMemory(const void* address, void* out, size_t size) {
  iovec local{out, size};
  iovec remote{const_cast<void*>(address), size};
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

void CopyText(char*& out, char* end, const char* text) {
  while (*text && out < end) *out++ = *text++;
}

// Formats the carried command line's entry, without allocation.
void FormatCarriedEntry() {
  char* out = carried_entry;
  char* end = carried_entry + sizeof(carried_entry) - 1;
  CopyText(out, end, startup::kEnvCommandLine);
  CopyText(out, end, "=");
  CopyText(out, end, setup->carried_text.c_str());
  *out = '\0';
}

void StartReporter() {
  if (setup->reporter_path.empty()) return;
  // A raw fork: no atfork handlers run in the crashed process.
  long child = syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
  if (child != 0) return;
  size_t count = 0;
  for (char** e = environ; e && *e && count < kMaxEnv; ++e) {
    if (std::strncmp(*e, startup::kEnvCommandLine, std::strlen(startup::kEnvCommandLine)) == 0) continue;
    env_storage[count++] = *e;
  }
  FormatCarriedEntry();
  env_storage[count++] = carried_entry;
  env_storage[count] = nullptr;
  execve(setup->reporter_path.c_str(), setup->reporter_argv.data(), env_storage);
  _exit(127);
}

void OnFatalSignal(int sig, siginfo_t* info, void* context) {
  if (report_pending.exchange(false)) {
    UniqueFd fd(open(setup->report_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd) {
      CrashInfo crash;
      crash.signal = sig;
      crash.code = info ? info->si_code : 0;
      crash.fault_address = info ? info->si_addr : nullptr;
      crash.context = static_cast<const ucontext_t*>(context);
      {
        CrashReportWriter out(fd.get());
        if (setup->write_report) setup->write_report(out, crash, setup->user);
        else WriteStandardCrashReport(out, crash);
      }
      fsync(fd.get());
      fd.reset();
      StartReporter();
      if (setup->exit_code >= 0) _exit(setup->exit_code);
    } else {
      static const char failed[] = "Error creating exception report\n";
      (void)!write(2, failed, sizeof(failed) - 1);
    }
  }
  // Die of the signal as without a handler: it is blocked in here, so the
  // raise is delivered on return, with the default action.
  signal(sig, SIG_DFL);
  raise(sig);
}

void WriteRegisters(CrashReportWriter& out, const ucontext_t* uc) {
#if defined(__x86_64__)
  const greg_t* r = uc->uc_mcontext.gregs;
  struct Named {
    const char* name;
    int index;
  };
  static const Named regs[] = {{"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX},
                               {"RSI", REG_RSI}, {"RDI", REG_RDI}, {"RBP", REG_RBP}, {"RSP", REG_RSP},
                               {"R8 ", REG_R8},  {"R9 ", REG_R9},  {"R10", REG_R10}, {"R11", REG_R11},
                               {"R12", REG_R12}, {"R13", REG_R13}, {"R14", REG_R14}, {"R15", REG_R15},
                               {"RIP", REG_RIP}, {"EFL", REG_EFL}};
  int column = 0;
  for (const Named& reg : regs) {
    out.Text(reg.name);
    out.Text(": 0x");
    out.Hex(static_cast<uint64_t>(r[reg.index]), 16);
    out.Text(++column % 3 == 0 ? "\n" : "  ");
  }
  if (column % 3) out.Text("\n");
#else
  (void)uc;
  out.Text("(registers not decoded on this machine)\n");
#endif
}

const void* InstructionPointer(const ucontext_t* uc) {
#if defined(__x86_64__)
  return reinterpret_cast<const void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return reinterpret_cast<const void*>(uc->uc_mcontext.pc);
#else
  (void)uc;
  return nullptr;
#endif
}

const void* StackPointer(const ucontext_t* uc) {
#if defined(__x86_64__)
  return reinterpret_cast<const void*>(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
  return reinterpret_cast<const void*>(uc->uc_mcontext.sp);
#else
  (void)uc;
  return nullptr;
#endif
}

void WriteBytesAt(CrashReportWriter& out, const void* pc) {
  out.Text("\nBytes at the instruction:\n");
  for (int i = 0; i < 16; ++i) {
    unsigned char byte;
    if (pc && ReadMemory(static_cast<const unsigned char*>(pc) + i, &byte, 1)) {
      out.Hex(byte, 2);
      out.Text(" ");
    } else {
      out.Text("?? ");
    }
  }
  out.Text("\n");
}

void WriteStack(CrashReportWriter& out, const void* sp) {
  out.Text("\nStack:\n");
  constexpr size_t kWordsPerLine = 4;
  constexpr size_t kMaxLines = 12 * 1024 / (kWordsPerLine * sizeof(uint32_t));
  const auto* at = static_cast<const unsigned char*>(sp);
  for (size_t line = 0; at && line < kMaxLines; ++line, at += kWordsPerLine * sizeof(uint32_t)) {
    uint32_t words[kWordsPerLine];
    if (!ReadMemory(at, words, sizeof(words))) break;
    out.Text("0x");
    out.Hex(reinterpret_cast<uintptr_t>(at), 16);
    out.Text(": ");
    for (uint32_t w : words) {
      out.Hex(w, 8);
      out.Text(" ");
    }
    char chars[sizeof(words)];
    std::memcpy(chars, words, sizeof(words));
    for (char& c : chars) {
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) c = '.';
    }
    out.Bytes(chars, sizeof(chars));
    out.Text("\n");
  }
}

void WriteSystem(CrashReportWriter& out) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  out.Text("\nTime (unix seconds): ");
  out.Dec(now.tv_sec);
  utsname name;
  if (uname(&name) == 0) {
    out.Text("\nSystem: ");
    out.Text(name.sysname);
    out.Text(" ");
    out.Text(name.release);
    out.Text(" ");
    out.Text(name.version);
    out.Text(" ");
    out.Text(name.machine);
  }
  out.Text("\nProcessors: ");
  out.Dec(get_nprocs());
  struct sysinfo info;
  if (sysinfo(&info) == 0) {
    const uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    const uint64_t mib = 1024 * 1024;
    out.Text("\nMemory: ");
    out.Dec(static_cast<int64_t>((info.totalram * unit + mib - 1) / mib));
    out.Text(" MiB physical, ");
    out.Dec(static_cast<int64_t>((info.freeram * unit + mib - 1) / mib));
    out.Text(" MiB free, ");
    out.Dec(static_cast<int64_t>((info.totalswap * unit + mib - 1) / mib));
    out.Text(" MiB swap, ");
    out.Dec(static_cast<int64_t>((info.freeswap * unit + mib - 1) / mib));
    out.Text(" MiB swap free");
  }
  out.Text("\nUser id: ");
  out.Dec(getuid());
  out.Text("\n");
}

}  // namespace

void CrashReportWriter::Flush() {
  size_t done = 0;
  while (done < used_) {
    ssize_t n = write(fd_, buffer_ + done, used_ - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  used_ = 0;
}

void CrashReportWriter::Bytes(const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    if (used_ == sizeof(buffer_)) Flush();
    size_t take = sizeof(buffer_) - used_;
    if (take > size) take = size;
    std::memcpy(buffer_ + used_, p, take);
    used_ += take;
    p += take;
    size -= take;
  }
}

void CrashReportWriter::Text(const char* text) { Bytes(text, std::strlen(text)); }

void CrashReportWriter::Hex(uint64_t value, int digits) {
  char out[16];
  if (digits > 16) digits = 16;
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[i] = "0123456789abcdef"[value & 0xF];
  Bytes(out, static_cast<size_t>(digits));
}

void CrashReportWriter::Dec(int64_t value) {
  char out[24];
  int n = 0;
  bool negative = value < 0;
  uint64_t v = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do out[sizeof(out) - 1 - n++] = static_cast<char>('0' + v % 10); while (v /= 10);
  if (negative) out[sizeof(out) - 1 - n++] = '-';
  Bytes(out + sizeof(out) - n, static_cast<size_t>(n));
}

void CrashReportWriter::FileContent(const char* path) {
  UniqueFd fd(open(path, O_RDONLY | O_CLOEXEC));
  if (!fd) return;
  char chunk[1024];
  ssize_t n;
  while ((n = read(fd.get(), chunk, sizeof(chunk))) > 0) Bytes(chunk, static_cast<size_t>(n));
}

void WriteStandardCrashReport(CrashReportWriter& out, const CrashInfo& info) {
  out.Text(setup ? setup->program.c_str() : "program");
  out.Text(" caused ");
  out.Text(SignalName(info.signal));
  out.Text(", code ");
  out.Dec(info.code);
  out.Text(", fault address 0x");
  out.Hex(reinterpret_cast<uintptr_t>(info.fault_address), 16);
  out.Text("\nProcess ");
  out.Dec(getpid());
  out.Text(", thread ");
  out.Dec(static_cast<int64_t>(syscall(SYS_gettid)));
  out.Text("\n\nRegisters:\n");
  if (info.context) {
    WriteRegisters(out, info.context);
    WriteBytesAt(out, InstructionPointer(info.context));
    WriteStack(out, StackPointer(info.context));
  }
  WriteSystem(out);
  out.Text("\nModules:\n");
  out.FileContent("/proc/self/maps");
  out.Text("\n===== end of report =====\n");
}

// The signal stack of a thread, kept for the thread's life: at its end the
// stack is switched off and freed.
struct ThreadAltStack {
  std::unique_ptr<char[]> memory;
  ~ThreadAltStack() {
    if (!memory) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
  }
};
thread_local ThreadAltStack t_alt_stack;

void PrepareThreadForCrashes() {
  if (!installed.load()) return;
  stack_t current;
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  t_alt_stack.memory.reset(new char[kAltStackSize]);
  stack_t alt;
  alt.ss_sp = t_alt_stack.memory.get();
  alt.ss_size = kAltStackSize;
  alt.ss_flags = 0;
  if (sigaltstack(&alt, nullptr) != 0) t_alt_stack.memory.reset();
}

bool InstallCrashHandler(const CrashHandlerOptions& options) {
  static std::mutex install_lock;
  std::lock_guard<std::mutex> guard(install_lock);
  if (installed.load() || options.report_name.empty() || options.report_name.find('/') != std::string::npos) {
    return false;
  }
  auto* s = new CrashSetup;
  s->program = startup::ProgramPath();
  const std::string folder = startup::ProgramFolder();
  s->report_path = folder + "/" + options.report_name;
  s->write_report = options.write_report;
  s->user = options.user;
  s->exit_code = options.exit_code;
  if (!options.reporter.empty()) {
    std::string system_name = options.reporter;
    if (!IsAbsoluteSystemPath(system_name)) system_name = ToSystemPath(folder) + "\\" + system_name;
    s->reporter_path = ToLinuxPath(system_name, PathKind::Program);
    s->carried_text = options.reporter_command_line.empty()
                          ? "\"" + ToSystemPath(s->reporter_path, PathKind::Program) + "\""
                          : options.reporter_command_line;
    s->reporter_words = SplitCommandLine(s->carried_text);
    if (s->reporter_words.empty()) s->reporter_words.push_back(s->reporter_path);
    for (auto& word : s->reporter_words) s->reporter_argv.push_back(word.data());
    s->reporter_argv.push_back(nullptr);
  }
  setup = s;
  installed.store(true);
  PrepareThreadForCrashes();
  struct sigaction action;
  std::memset(&action, 0, sizeof(action));
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int sig : kFatalSignals) sigaction(sig, &action, nullptr);
  return true;
}

}  // namespace platform
