/*
 * Builds one log line per LogRecord object: the constructor streams the prefix, the caller adds
 * its text, and the destructor compares the severity with the threshold and sends the line to the
 * debugger, the log file or both. The records share one settings object. The log file is opened
 * when the first line is written, and its handle is kept until ConfigureLogFile drops it. A fatal
 * record that passes the threshold breaks into an attached debugger or ends the process.
 */
#include "utility/LogRecord.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/file.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"
#include "utility/FolderFunctions.h"
#include "platform/kernel/owned.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace utility {
namespace {

const char* const kSeverityNames[4] = {"INFO", "WARNING", "ERROR", "FATAL"};

struct LogSettings {
  int32_t threshold = LogInfo;
  LogDestination destination = LogToFile;
  LogLocking locking = LockAcrossProcesses;
  bool process_id = false;
  bool thread_id = false;
  bool time_stamp = true;
  bool tick_count = false;
  std::string file_name;
  platform::OwnedHandle file;
};

LogSettings& Settings() {
  static LogSettings* settings = new LogSettings;  // lives until the process ends
  return *settings;
}

// Serialises opening the file and, in either mode, the writers of this
// process (the file lock does not tell two threads on one handle apart).
std::mutex& FileMutex() {
  // Never destroyed, so a record written by a static destructor during exit can still lock it.
  static std::mutex* m = new std::mutex;
  return *m;
}

bool OpenLogFile(LogSettings& s) {
  if (s.file.valid()) return true;
  // The default name is stored in the settings, so CurrentLogFileName reports it from then on.
  if (s.file_name.empty()) s.file_name = GetModuleFolder(0) + "debug.log";
  // Appending: every line lands whole at the end, also from other processes.
  HANDLE h = CreateFileA(s.file_name.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
  // The handle stays empty after a failed open: this line is dropped, and the next one tries
  // again.
  if (h == INVALID_HANDLE_VALUE) return false;
  s.file.reset(h);
  return true;
}

// The lock across processes: the first byte of the log file, held while a
// line is written. A file system that never grants it would stall every
// record, so after 5 s the line goes out unlocked (appending keeps it whole).
class FileLock {
 public:
  explicit FileLock(HANDLE file) : file_(file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // LockFile returns at once when another process holds the byte, hence the polling with short
    // pauses. The steady clock keeps the limit independent of changes to the system time.
    while (!(held_ = LockFile(file_, 0, 0, 1, 0)) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }
  ~FileLock() {
    // After a timeout the byte may belong to another process, so it is released only if this
    // object got it.
    if (held_) UnlockFile(file_, 0, 0, 1, 0);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  HANDLE file_;
  bool held_ = false;
};

void WriteToFile(const std::string& line) {
  LogSettings& s = Settings();
  // Taken before the file is opened, so two threads with their first lines cannot both open it.
  std::lock_guard<std::mutex> guard(FileMutex());
  if (!OpenLogFile(s)) return;
  DWORD written = 0;
  if (s.locking == LockAcrossProcesses) {
    FileLock lock(s.file.get());
    WriteFile(s.file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  } else {
    WriteFile(s.file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
}

void ShowFatalText(const std::string& text) {
  if (text.empty()) return;
  const std::string viewer = GetModuleFolder(0) + "TraceView.exe";
  std::string command_line = platform::JoinCommandLine({viewer, text});
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (CreateProcessA(viewer.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &info)) {
    platform::OwnedHandle process(info.hProcess);
    platform::OwnedHandle thread(info.hThread);
    // Blocks until the viewer is closed, because the destructor of a fatal record ends the process
    // right after this function returns.
    WaitForSingleObject(process.get(), INFINITE);
    return;
  }
  // Reached only when the viewer could not be started.
  MessageBoxA(0, text.c_str(), "Fatal error", MB_OK | MB_ICONSTOP);
}

}  // namespace

void ConfigureLogFile(const char* path, LogDestination destination, LogLocking locking, OldLogFile old_file) {
  LogSettings& s = Settings();
  std::lock_guard<std::mutex> guard(FileMutex());
  // Closing the handle makes the next line open the new name. It must also come before the
  // deletion below, since the log is opened without delete sharing and Windows would refuse to
  // delete it while open.
  s.file.reset();
  s.locking = locking;
  s.destination = destination;
  // The file name stays as it was in this case, and old_file has no effect.
  if (destination == LogToDebugger) return;
  std::string name = path ? path : "";
  // MAX_PATH counts the terminating zero, so at most 259 characters are kept.
  if (name.size() > MAX_PATH - 1) name.resize(MAX_PATH - 1);
  s.file_name = name;
  if (old_file == ReplaceOldLogFile) DeleteFileA(s.file_name.c_str());
}

void SetLogThreshold(int32_t severity) { Settings().threshold = severity; }

void SetLinePrefixItems(bool process_id, bool thread_id, bool time_stamp, bool tick_count) {
  LogSettings& s = Settings();
  s.process_id = process_id;
  s.thread_id = thread_id;
  s.time_stamp = time_stamp;
  s.tick_count = tick_count;
}

std::string CurrentLogFileName() {
  std::lock_guard<std::mutex> guard(FileMutex());
  return Settings().file_name;
}

std::string FormatLinePrefix(const char* file, int line, LogSeverity severity) {
  const LogSettings& s = Settings();
  // Only '\' separates: the source names of the system are Windows paths.
  const char* name = file ? file : "";
  if (const char* last = std::strrchr(name, '\\')) name = last + 1;
  std::string prefix = "[";
  if (s.process_id) prefix += std::to_string(GetCurrentProcessId()) + ":";
  if (s.thread_id) prefix += std::to_string(GetCurrentThreadId()) + ":";
  if (s.time_stamp) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "%02u%02u/%02u%02u%02u:", now.wMonth, now.wDay, now.wHour, now.wMinute,
                  now.wSecond);
    prefix += stamp;
  }
  if (s.tick_count) prefix += std::to_string(GetTickCount()) + ":";
  // The mask keeps the index within the four names: a severity of 5 is shown as 5 & 3 = 1,
  // WARNING.
  prefix += kSeverityNames[severity & 3];
  prefix += ":";
  prefix += name;
  prefix += "(" + std::to_string(line) + ")] ";
  return prefix;
}

LogRecord::LogRecord(const char* file, int line) : LogRecord(file, line, LogInfo) {}

LogRecord::LogRecord(const char* file, int line, LogSeverity severity) : severity_(severity) {
  WriteLinePrefix(file, line);
}

void LogRecord::WriteLinePrefix(const char* file, int line) {
  stream_ << FormatLinePrefix(file, line, static_cast<LogSeverity>(severity_));
}

LogRecord::~LogRecord() {
  const LogSettings& s = Settings();
  // Applies to fatal records too: with a threshold above LogFatal the process is not ended.
  if (severity_ < s.threshold) return;
  const std::string text = stream_.str();
  const std::string line = text + "\r\n";
  // Both tests exclude the opposite destination, so a value that is neither of the two named ones
  // gets the line in both places.
  if (s.destination != LogToFile) OutputDebugStringA(line.c_str());
  if (s.destination != LogToDebugger) WriteToFile(line);
  if (severity_ == LogFatal) {
    if (IsDebuggerPresent()) {
      DebugBreak();
      // When the debugger lets the program continue, it goes on after the fatal record instead of
      // exiting.
      return;
    }
    ShowFatalText(text);
    ExitProcess(1);
  }
}

}  // namespace utility
