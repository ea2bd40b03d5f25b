// The debug trace: one line per LogRecord, written when the record is
// destroyed, to a log file and/or the debugger output. The settings are
// per process and set once at start-up, before other threads log; the
// defaults write every severity to "debug.log" in the program's folder,
// with the time stamp as the only prefix item.
//
//   utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "connect failed";
//   -> [MMDD/HHMMSS:ERROR:Proxy(120)] connect failed\r\n
//
// A FATAL record breaks into an attached debugger and goes on; without one
// it shows its text through TraceView (from the program's folder; a message
// box "Fatal error" when that cannot start) and ends the process with 1.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

namespace utility {

enum LogSeverity : int32_t { LogInfo = 0, LogWarning = 1, LogError = 2, LogFatal = 3 };
enum LogDestination : int32_t { LogToFile = 0, LogToDebugger = 1, LogToFileAndDebugger = 2 };
// Writers of one file exclude each other across processes by a lock on the
// file itself, or only within this process.
enum LogLocking : int32_t { LockAcrossProcesses = 0, LockInProcess = 1 };
enum OldLogFile : int32_t { ReplaceOldLogFile = 0, KeepOldLogFile = 1 };

// Closes the open file (the next record opens it again), keeps locking and
// destination; unless the destination is LogToDebugger also takes the path
// (at most 259 characters) and, with ReplaceOldLogFile, deletes the file.
void ConfigureLogFile(const char* path, LogDestination destination, LogLocking locking, OldLogFile old_file);
void SetLogThreshold(int32_t severity);
void SetLinePrefixItems(bool process_id, bool thread_id, bool time_stamp, bool tick_count);

// The file name in use; empty until the first record needs the file.
std::string CurrentLogFileName();

class LogRecord {
 public:
  LogRecord(const char* file, int line);
  LogRecord(const char* file, int line, LogSeverity severity);
  ~LogRecord();
  LogRecord(const LogRecord&) = delete;
  LogRecord& operator=(const LogRecord&) = delete;

  std::ostream& stream() { return stream_; }

 private:
  void WriteLinePrefix(const char* file, int line);

  int32_t severity_;
  std::ostringstream stream_;
};

// The prefix of a record as it would be written now (for tests and tools).
std::string FormatLinePrefix(const char* file, int line, LogSeverity severity);

}  // namespace utility
