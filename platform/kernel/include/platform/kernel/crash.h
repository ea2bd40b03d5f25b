// The crash handler primitive: fatal signals (SEGV, BUS, ILL, FPE, ABRT) are
// caught on an alternate stack; the first crash writes a report file next to
// the program and starts the crash-report program the caller named; then
// the process dies of its signal as it would have, or ends with the
// caller's exit code. Everything that runs at crash time is
// async-signal-safe.
#pragma once

#include <signal.h>
#include <ucontext.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct CrashInfo {
  int signal = 0;
  int code = 0;                      // si_code
  const void* fault_address = nullptr;  // si_addr
  const ucontext_t* context = nullptr;
};

// Buffered writes to the report file with no allocation, no locks and no
// stdio, usable in a signal handler.
class CrashReportWriter {
 public:
  explicit CrashReportWriter(int fd) : fd_(fd) {}
  ~CrashReportWriter() { Flush(); }
  CrashReportWriter(const CrashReportWriter&) = delete;
  CrashReportWriter& operator=(const CrashReportWriter&) = delete;

  void Text(const char* text);
  void Bytes(const void* data, size_t size);
  void Hex(uint64_t value, int digits);  // zero-padded, no prefix
  void Dec(int64_t value);
  // Copies the whole content of a file (such as /proc/self/maps).
  void FileContent(const char* path);
  void Flush();

 private:
  int fd_;
  char buffer_[4096];
  size_t used_ = 0;
};

// A caller's report, run in the signal handler: async-signal-safe code only.
using CrashReportFunction = void (*)(CrashReportWriter& out, const CrashInfo& info, void* user);

struct CrashHandlerOptions {
  // File name of the report, created in the program's folder.
  std::string report_name;
  // Program started after the report, given as system code names it (a
  // relative name is taken in the program's folder); empty: none.
  std::string reporter;
  // The reporter's command line (its GetCommandLineA, split into its argv);
  // empty: the quoted program path.
  std::string reporter_command_line;
  // Writes the report; null: the layer's standard report.
  CrashReportFunction write_report = nullptr;
  void* user = nullptr;
  // After the report the process ends with this code; -1: it dies of the
  // signal (its parent sees the crash).
  int exit_code = -1;
};

// Installs the handler once for the process: false (and nothing changes) when
// one is installed already, or when the options cannot be used.
bool InstallCrashHandler(const CrashHandlerOptions& options);

// The standard report: signal, fault address, registers, the 16 bytes at the
// instruction, up to 12 KiB of stack, the memory map, system and memory.
void WriteStandardCrashReport(CrashReportWriter& out, const CrashInfo& info);

// The Windows-style exception code the layer gives a fatal signal
// (SIGSEGV 0xC0000005, SIGBUS 0xC0000006, SIGILL 0xC000001D, SIGFPE
// 0xC0000094), as a process killed by it reports it.
uint32_t SignalExceptionCode(int signal);

// Gives the calling thread its own alternate signal stack, so a stack
// overflow is reported too. The layer's threads call it at their start.
void PrepareThreadForCrashes();

}  // namespace platform
