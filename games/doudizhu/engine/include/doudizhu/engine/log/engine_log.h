// The engine's log: one text file per run beside the program, named after
// the program file, one time-stamped line per message, a new numbered file
// after 3600 flushes, optionally the same text on the console (standard
// error). The engine creates one log at start and deletes it at shutdown.
#pragma once

#include "platform/kernel/critsec.h"
#include "platform/wintypes.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace doudizhu::engine {

class EngineLog {
 public:
  static constexpr size_t kBufferSize = 1048576;
  static constexpr size_t kMessageSize = 8192;
  static constexpr int kFlushLimit = 3600;

  EngineLog(HWND owner, BOOL console, BOOL write_through);
  ~EngineLog();
  EngineLog(const EngineLog&) = delete;
  EngineLog& operator=(const EngineLog&) = delete;

  // Number 0 opens the first file once per process (later calls answer 1 and
  // change nothing); a higher number ends the current file and begins that
  // one, ending the process with code -2 when it cannot be made.
  BOOL Open(int file_number, int date_mode);
  // Types 1 and 2 answer the box shown after the line is written ("Warning,"
  // and "Hint"), type 0 the flush result (0 without write-through).
  int WriteLine(int type, const char* format, ...) __attribute__((format(printf, 3, 4)));
  int Flush();
  void SwapBuffers();
  void Close();

 private:
  struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
  };
  using LogFile = std::unique_ptr<FILE, FileCloser>;

  std::string FileName(int number) const;
  LogFile CreateFile(const std::string& path);
  int WriteOut(const char* text, size_t length);
  int WriteLineText(int type, const char* message);
  friend int LogMessage(int level, const char* format, ...);

  CRITICAL_SECTION lock_;
  HWND owner_;
  LogFile file_;
  int file_number_ = 0;
  size_t flush_length_ = 0;
  char time_stamp_[32] = "Initializing";
  std::vector<char> buffer_a_;
  std::vector<char> buffer_b_;
  char* current_ = nullptr;
  char* other_ = nullptr;
  char* write_position_ = nullptr;
  int date_mode_ = 0;
  bool console_;
  bool write_through_;
};

// The engine's one log: created by the engine's start, null before.
EngineLog* CreateEngineLog(HWND owner, BOOL console, BOOL write_through);
EngineLog* GetEngineLog();
// Closes and deletes the log (engine shutdown).
void DeleteEngineLog();

// Formats by printf rules (at most 8191 characters) and writes the text as
// one line of the engine's log; level 1 also shows a "Warning," box, level 2
// a "Hint" box. Without a log nothing happens (0).
int LogMessage(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace doudizhu::engine
