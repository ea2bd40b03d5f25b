/*
 * Collects time-stamped lines in one of two memory buffers and writes them to a numbered log file
 * and, on request, to standard error. WriteLineText appends under the lock; Flush swaps the
 * buffers and hands the filled one to WriteOut, after each line with write-through, otherwise when
 * the next line would not fit. Open must have run with file number 0 before lines are kept, since
 * it sets up the buffers. After enough flushes Flush moves on to the next file. The free functions
 * manage the one shared log and pass formatted messages to it.
 */
#include "doudizhu/engine/log/engine_log.h"

#include "doudizhu/engine/base/bounded_format.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/file.h"
#include "platform/kernel/process.h"
#include "platform/user/winuser.h"

#include <cstdarg>
#include <cstring>
#include <string>

namespace doudizhu::engine {
namespace {

// File number 0 is opened once per process; the flush counter is shared by
// every log (the engine has one).
bool g_opened = false;
int g_flush_counter = 0;
EngineLog* g_log = nullptr;

// Holds the section for one scope. Critical sections can be entered again by the thread that owns
// them, which WriteLineText relies on when it calls Flush with the lock held, and Flush when it
// calls SwapBuffers.
class SectionLock {
 public:
  explicit SectionLock(CRITICAL_SECTION* section) : section_(section) { EnterCriticalSection(section_); }
  ~SectionLock() { LeaveCriticalSection(section_); }
  SectionLock(const SectionLock&) = delete;
  SectionLock& operator=(const SectionLock&) = delete;

 private:
  CRITICAL_SECTION* section_;
};

SYSTEMTIME Now() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now;
}

// The C runtime's _strtime text, HH:MM:SS, with `separator` between.
std::string TimeText(const SYSTEMTIME& t, char separator) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u%c%02u%c%02u", t.wHour % 100u, separator, t.wMinute % 100u, separator,
                t.wSecond % 100u);
  return text;
}

// _strdate's MM/DD/YY reordered as YY-MM-DD.
std::string FileDateText(const SYSTEMTIME& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%02u", t.wYear % 100u, t.wMonth % 100u, t.wDay % 100u);
  return text;
}

constexpr char kSystemCaption[] = "日志系统";
constexpr char kCannotCreate[] = "无法创建日志文件！程序结束！";

}  // namespace

EngineLog::EngineLog(HWND owner, BOOL console, BOOL write_through)
    : owner_(owner), console_(console != 0), write_through_(write_through != 0) {
  InitializeCriticalSection(&lock_);
}

EngineLog::~EngineLog() {
  // Close enters the lock, so it has to run before the section is deleted.
  Close();
  DeleteCriticalSection(&lock_);
}

std::string EngineLog::FileName(int number) const {
  const std::string& base = ProgramBaseName();
  std::string name = EngineBaseDirectory();
  // The name becomes "[YY-MM-DD HH.MM.SS]base~0.log" behind the directory. The dots stand in for
  // colons, which Windows file names cannot contain.
  if (date_mode_ != 0) {
    SYSTEMTIME now = Now();
    name += "[" + FileDateText(now) + " " + TimeText(now, '.') + "]";
  }
  return name + base + "~" + std::to_string(number) + ".log";
}

// Text mode: each "\r\n" of a line reaches the disk as CR CR LF.
EngineLog::LogFile EngineLog::CreateFile(const std::string& path) {
  return LogFile(platform::OpenStdioFile(path, "w"));
}

BOOL EngineLog::Open(int file_number, int date_mode) {
  if (file_number == 0 && g_opened) return TRUE;
  // Set before FileName reads it. Later files follow the mode given for file 0.
  if (file_number == 0) date_mode_ = date_mode;
  std::string path = FileName(file_number);
  file_number_ = file_number;
  const std::string& base = ProgramBaseName();
  if (file_number > 0) {
    if (file_) {
      std::string full = "日志文件已满,创建新文件 " + base + "~" + std::to_string(file_number) + ".log!\r\n";
      // Both notices go straight to the file. Sent through WriteLine they would enter the buffer
      // and could start another Flush from within Flush.
      std::fwrite(full.data(), 1, full.size(), file_.get());
    }
    file_.reset();
    file_ = CreateFile(path);
    if (!file_) {
      MessageBoxA(owner_, kCannotCreate, kSystemCaption, MB_OK);
      // Without a following file the process ends; a failure for file 0 below only returns FALSE.
      ExitProcess(static_cast<UINT>(-2));
    }
    std::string begun = "创建新文件 " + base + "~" + std::to_string(file_number) + ".log,上一日志文件已满！\r\n";
    std::fwrite(begun.data(), 1, begun.size(), file_.get());
    return TRUE;
  }
  {
    SectionLock hold(&lock_);
    buffer_a_.assign(kBufferSize, 0);
    buffer_b_.assign(kBufferSize, 0);
    current_ = buffer_a_.data();
    other_ = buffer_b_.data();
    write_position_ = current_;
  }
  g_opened = true;
  file_ = CreateFile(path);
  if (!file_) {
    MessageBoxA(owner_, kCannotCreate, kSystemCaption, MB_OK);
    return FALSE;
  }
  // The console is standard error, always there.
  return TRUE;
}

int EngineLog::WriteLine(int type, const char* format, ...) {
  char message[kMessageSize];
  va_list arguments;
  va_start(arguments, format);
  FormatBoundedV(message, sizeof message, format, arguments);
  va_end(arguments);
  return WriteLineText(type, message);
}

int EngineLog::WriteLineText(int type, const char* message) {
  {
    SectionLock hold(&lock_);
    std::strcpy(time_stamp_, TimeText(Now(), ':').c_str());
    if (current_ != nullptr) {
      std::string line = std::string("[") + time_stamp_ + "] " + message + "\r\n";
      // Buffered text is written out before a line that would not fit.
      if (!write_through_ && line.size() > kBufferSize - static_cast<size_t>(write_position_ - current_))
        Flush();
      size_t room = kBufferSize - static_cast<size_t>(write_position_ - current_);
      size_t length = line.size() < room ? line.size() : room;
      std::memcpy(write_position_, line.data(), length);
      write_position_ += length;
    }
  }
  int result = write_through_ ? Flush() : 0;
  // The box opens after the lock taken above is released, so other threads can log while it waits;
  // its answer then replaces the flush result.
  if (type == 1) return MessageBoxA(owner_, message, "Warning,", MB_OK | MB_ICONWARNING);
  if (type == 2) return MessageBoxA(owner_, message, "Hint", MB_OK | MB_ICONERROR);
  return result;
}

int EngineLog::Flush() {
  // The old count is compared: with a limit of 3 the counts 0 to 3 pass and the fifth flush opens
  // the next file. This comes before the swap, so the text in hand goes to the new file.
  if (g_flush_counter++ > kFlushLimit) {
    Open(file_number_ + 1, date_mode_);
    g_flush_counter = 0;
  }
  char* written;
  {
    SectionLock hold(&lock_);
    written = current_;
    flush_length_ = written != nullptr ? static_cast<size_t>(write_position_ - written) : 0;
    SwapBuffers();
  }
  return WriteOut(written, flush_length_);
}

int EngineLog::WriteOut(const char* text, size_t length) {
  int result = 0;
  if (file_ && length > 0) {
    result = std::fwrite(text, 1, length, file_.get()) == length && std::fflush(file_.get()) == 0;
  }
  if (console_ && length > 0 && std::fwrite(text, 1, length, stderr) != length) {
    MessageBoxA(owner_, "往控制台输出信息时失败！", "控制台", MB_OK);
    ExitProcess(static_cast<UINT>(-3));
  }
  return result;
}

void EngineLog::SwapBuffers() {
  SectionLock hold(&lock_);
  if (current_ == nullptr) return;
  std::swap(current_, other_);
  // The buffer taken up is not wiped; its old text is overwritten, and the write position alone
  // tells how much of it counts.
  write_position_ = current_;
}

void EngineLog::Close() {
  SectionLock hold(&lock_);
  // Text still buffered (without write-through) is not lost.
  if (current_ != nullptr && write_position_ != current_) {
    WriteOut(current_, static_cast<size_t>(write_position_ - current_));
    write_position_ = current_;
  }
  file_.reset();
}

EngineLog* CreateEngineLog(HWND owner, BOOL console, BOOL write_through) {
  // Once a log exists the arguments are ignored and the same object is returned.
  if (g_log == nullptr) g_log = new EngineLog(owner, console, write_through);
  return g_log;
}

EngineLog* GetEngineLog() { return g_log; }

void DeleteEngineLog() {
  delete g_log;
  g_log = nullptr;
}

int LogMessage(int level, const char* format, ...) {
  if (g_log == nullptr) return 0;
  // Formatted here because a variable argument list cannot be passed on to another `...` function
  // such as WriteLine.
  char message[EngineLog::kMessageSize];
  va_list arguments;
  va_start(arguments, format);
  FormatBoundedV(message, sizeof message, format, arguments);
  va_end(arguments);
  return g_log->WriteLineText(level, message);
}

}  // namespace doudizhu::engine
