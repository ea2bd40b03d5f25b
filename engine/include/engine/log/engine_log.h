// The engine log: one text log per engine instance, beside the module file,
// written through two alternating 1 MiB halves, a new file after 3500 flushes.
#pragma once

#include "platform/kernel/owned.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class EngineLog {
 public:
  static constexpr size_t kHalfSize = 1048576;
  static constexpr DWORD kFlushesPerFile = 3500;
  static constexpr int kMaxNameAttempts = 64;

  EngineLog() = default;
  ~EngineLog();
  EngineLog(const EngineLog&) = delete;
  EngineLog& operator=(const EngineLog&) = delete;

  // module 0: the program. Date mode 0: "%s~%d.log"; 1 or 3: a date (and
  // time, 3) in front. Returns whether the first file opened.
  BOOL Open(HMODULE module, const char* name, int date_mode, bool flush_each_line, bool console);
  // Appends "[time] text" and CR LF; a text longer than a half is cut.
  void Write(const char* text);
  // What WriteLog does with its mode and formatted text (log_modes.cpp of
  // each engine generation); in the core every mode but 2 logs the text.
  void Write(int mode, const char* text);
  void Flush();
  void CloseFile();

  // Full system path of the current file ("" when none).
  const std::string& FilePath() const { return path_; }

 private:
  BOOL OpenNextFile();
  BOOL OpenFileNamed(const std::string& path);
  void WriteRaw(const std::string& text);
  // Writes to the file; the first failed write (a full disk) is reported
  // once through the debugger output.
  void WriteToFile(const char* data, size_t length);

  HANDLE console_ = INVALID_HANDLE_VALUE;
  HWND owner_ = 0;
  platform::OwnedHandle file_;
  int date_mode_ = 0;
  int file_number_ = 0;
  DWORD flush_count_ = 0;
  DWORD flushes_per_file_ = kFlushesPerFile;
  std::string directory_;
  std::string name_;
  std::string path_;
  char time_text_[32] = {};
  std::unique_ptr<char[]> buffer_;  // two halves, not zeroed: only what was written is read
  char* spare_ = nullptr;
  char* fill_start_ = nullptr;
  char* fill_position_ = nullptr;
  bool flush_each_line_ = false;
  bool console_on_ = false;
  bool write_failure_reported_ = false;
  std::recursive_mutex lock_;
};

// Creates and opens the module's log unless one exists (then 1 and nothing
// changes). A failed open destroys the object again and gives 0.
BOOL OpenEngineLog(const char* name, int date_mode, BOOL console);
// The module's log, or null.
EngineLog* GetEngineLog();
// Closes the file and destroys the log (engine shutdown).
void CloseEngineLog();

// Formats with printf rules into the calling thread's text buffer and
// returns it. Mode 2: format only; otherwise the text also goes to the log;
// mode 1 also sends "LOG: ", the text and CR LF to the debugger output.
const char* WriteLog(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Formats like WriteLog, logs the text and shows it in a system-modal
// warning box over `owner` (caption null or empty: "Warning").
const char* AlertBox(HWND owner, const char* caption, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Local time by strftime rules: flags & 3 picks date and time (3), date (1),
// time (2) or date, time and day of year (0); 0x100 gives the file-name form.
const char* FormatTimeStamp(DWORD flags, char* buffer, size_t size);

}  // namespace engine
