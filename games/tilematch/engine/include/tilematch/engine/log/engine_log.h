// The engine's log: a text file beside the program, optionally mirrored to
// the console (standard error), written through two halves of 1 MB and
// continued in a new numbered file after 3600 flushes.
#pragma once

#include "platform/wintypes.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tilematch::engine {

class EngineLog {
 public:
  static constexpr size_t kHalfSize = 1048576;
  static constexpr int kLinesPerFile = 3600;
  static constexpr size_t kTextSize = 8192;

  EngineLog();
  ~EngineLog();
  EngineLog(const EngineLog&) = delete;
  EngineLog& operator=(const EngineLog&) = delete;

  // module 0: the program. An empty name takes the module file's base name.
  // Nonzero when the first file (and the console) opened.
  BOOL Open(HMODULE module, const char* name, BOOL date_in_name, BOOL console, BOOL flush_each_line);
  // Appends "[time] text" and LF CR; level 1 then shows a "Warning" box,
  // any other nonzero level an "Error" box, after the lock is released.
  void Write(int level, const char* text);
  void Flush();
  // The number of the file opened (the next is one higher), or -1. A
  // roll-over file that cannot be made ends the process (exit code -1).
  int OpenNextFile();
  void CloseFile();

 private:
  struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
  };

  void WriteToFile(const std::string& text);
  [[noreturn]] void Fail(const char* text, const char* caption);

  // Flush runs inside Write.
  std::recursive_mutex lock_;
  HWND owner_ = 0;
  std::unique_ptr<FILE, FileCloser> file_;
  int file_number_ = 0;
  int lines_per_file_ = kLinesPerFile;
  std::string directory_;
  std::string name_;
  char time_text_[32] = {};
  std::vector<char> buffer_;
  char* other_half_ = nullptr;
  char* fill_start_ = nullptr;
  char* fill_end_ = nullptr;
  bool date_in_name_ = false;
  bool console_ = false;
  bool flush_each_line_ = false;
};

// Creates and opens the process's log unless it exists (then 1); a failed
// open deletes it again and gives 0.
BOOL OpenEngineLog(const char* name, BOOL date_in_name, BOOL console);
EngineLog* GetEngineLog();
void CloseEngineLog();

// Formats by printf rules into 8192 bytes and writes it to the open log.
void WriteLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace tilematch::engine
