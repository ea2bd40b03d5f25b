// The engine log's buffers, files and console, shared by the engine
// generations; how each generation names its files, stamps its lines and
// treats the write modes is in log_modes.cpp and engine/log/log_generation.h.
#include "engine/log/engine_log.h"

#include "base/system.h"
#include "engine/log/log_generation.h"
#include "log/log_text.h"
#include "engine/base/engine_globals.h"
#include "engine/base/text.h"
#include "platform/kernel/clock.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

// Formats log lines, stamps them with the local time and passes them through a two-half memory
// buffer to a file and, when asked, a console. Open sets up the names, the buffer and the first
// file; Write appends to the half being filled; Flush swaps the halves, writes out the filled one
// and moves on to a new file after enough flushes. The lock is recursive because Write calls Flush
// while already holding it. OpenEngineLog publishes the one log that GetEngineLog returns.
EngineLog* g_log = nullptr;

// Drops the directory and the last extension: "game.v2.exe" gives "game.v2". A dot in first place
// is kept, so ".cfg" does not become an empty name.
std::string BaseNameWithoutExtension(const std::string& file) {
  size_t sep = FindLastSeparator(file, true);
  std::string name = sep == std::string::npos ? file : file.substr(sep + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot != 0) name.erase(dot);
  return name;
}

}  // namespace

// Measures with a first vsnprintf pass, then writes into the engine's format buffer, grown to fit.
// The result lies in that buffer, so the caller must not free it. A null format counts as a
// formatting error.
const char* FormatLogText(const char* format, va_list args, const char* error_line) {
  MemoryBuffer& buffer = EngineGlobals::FormatBuffer();
  va_list measure;
  // The measuring pass uses up its va_list, so it gets a copy and `args` stays fresh for the
  // second pass.
  va_copy(measure, args);
  int length = format ? std::vsnprintf(nullptr, 0, format, measure) : -1;
  va_end(measure);
  if (length < 0) {
    if (error_line != nullptr) sys::DebugOutput(error_line);
    return nullptr;
  }
  char* out = reinterpret_cast<char*>(buffer.Grow(static_cast<size_t>(length) + 1));
  if (std::vsnprintf(out, static_cast<size_t>(length) + 1, format, args) < 0) {
    if (error_line != nullptr) sys::DebugOutput(error_line);
    return nullptr;
  }
  return out;
}

// The low two bits choose the row, 0x100 the column without slashes and colons, which file names
// can't hold: 0x103 gives "2024-05-06_07-08-09", 2 gives "07:08:09".
const char* FormatTimeStamp(DWORD flags, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return buffer;
  static const char* const kForms[4][2] = {
      {"%Y/%m/%d %H:%M:%S %j", "%Y-%m-%d_%H-%M-%S_%j"},
      {"%Y/%m/%d", "%Y-%m-%d"},
      {"%H:%M:%S", "%H-%M-%S"},
      {"%Y/%m/%d %H:%M:%S", "%Y-%m-%d_%H-%M-%S"},
  };
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::tm tm{};
  tm.tm_year = now.wYear - 1900;
  tm.tm_mon = now.wMonth - 1;
  tm.tm_mday = now.wDay;
  tm.tm_hour = now.wHour;
  tm.tm_min = now.wMinute;
  tm.tm_sec = now.wSecond;
  std::time_t as_utc = timegm(&tm);  // fills the day of the year and week
  gmtime_r(&as_utc, &tm);
  // strftime returns 0 when the text does not fit and leaves the buffer's contents undefined,
  // hence the empty string.
  if (std::strftime(buffer, size, kForms[flags & 3][(flags & 0x100) ? 1 : 0], &tm) == 0) buffer[0] = 0;
  return buffer;
}

EngineLog::~EngineLog() { CloseFile(); }

BOOL EngineLog::Open(HMODULE module, const char* name, int date_mode, bool flush_each_line, bool console) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  std::string file = sys::ModuleFileName(module != 0 ? module : sys::ProgramModule());
  size_t sep = FindLastSeparator(file, false);
  directory_ = sep == std::string::npos ? std::string() : file.substr(0, sep + 1);
  if (name != nullptr && name[0] != 0) {
    std::string_view given(name);
    name_.assign(given.substr(0, GbkCutLength(given, MAX_PATH - 1)));
  } else {
    name_ = BaseNameWithoutExtension(file);
  }
  date_mode_ = date_mode;
  flush_each_line_ = flush_each_line;
  console_on_ = console;
  std::strcpy(time_text_, "Initializing");
  buffer_.reset(new char[2 * kHalfSize]);
  fill_start_ = fill_position_ = buffer_.get();
  spare_ = buffer_.get() + kHalfSize;
  return OpenNextFile();
}

BOOL EngineLog::OpenFileNamed(const std::string& path) {
  file_.reset(sys::CreateFile(path.c_str(), sys::kGenericWrite, sys::kShareRead, false, sys::kCreateAlways,
                              sys::kAttributeNormal));
  if (!file_) return FALSE;
  path_ = path;
  return TRUE;
}

void EngineLog::WriteRaw(const std::string& text) { WriteToFile(text.data(), text.size()); }

void EngineLog::WriteToFile(const char* data, size_t length) {
  if (!file_ || length == 0) return;
  DWORD done = 0;
  // A short write counts as a failure too. The flag lets only the first failure be reported.
  if (sys::WriteFile(file_.get(), data, static_cast<DWORD>(length), &done) && done == length) return;
  if (write_failure_reported_) return;
  write_failure_reported_ = true;
  sys::DebugOutput(("LOG: Can't write " + path_ + ", log lines are lost.\r\n").c_str());
}

void EngineLog::Write(const char* text) {
  if (text == nullptr) text = "";
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (!buffer_) return;
  std::string_view line(text);
  size_t filled = static_cast<size_t>(fill_position_ - fill_start_);
  // Pending lines go out first when the new one does not fit behind them; the cut below handles a
  // line too long even for an empty half. The 1 is for snprintf's terminating zero. With a half of
  // 100 and a frame of 30, a 60-byte line behind 20 pending bytes makes 110 > 99 and flushes.
  if (line.size() + filled + log_generation::kLineFrame > kHalfSize - 1) Flush();
  line = line.substr(0, GbkCutLength(line, kHalfSize - 1 - log_generation::kLineFrame));
  FormatTimeStamp(log_generation::kLineStampFlags, time_text_, sizeof time_text_);
  int n = std::snprintf(fill_position_, kHalfSize - static_cast<size_t>(fill_position_ - fill_start_), "[%s] %.*s%s",
                        time_text_, static_cast<int>(line.size()), line.data(), log_generation::kLineEnd);
  if (n > 0) fill_position_ += n;
  if (flush_each_line_) Flush();
}

void EngineLog::Flush() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (!buffer_) return;
  // Empty flushes count too, and OpenNextFile resets the count: with a limit of 3, the fourth
  // flush starts a new file, and its text lands there.
  if (flush_count_ >= flushes_per_file_) OpenNextFile();
  ++flush_count_;
  char* filled = fill_start_;
  size_t length = static_cast<size_t>(fill_position_ - fill_start_);
  fill_start_ = fill_position_ = spare_;
  spare_ = filled;
  if (length == 0) return;
  WriteToFile(filled, length);
  if (console_on_ && console_ != INVALID_HANDLE_VALUE) {
    // Yes ends the process; any other answer leaves the console on, so the next failing flush asks
    // again.
    if (!sys::WriteConsole(console_, filled, static_cast<DWORD>(length)) &&
        sys::MessageBox(owner_, "无法输出控制台信息, 是否关闭程序!", "控制台",
                        sys::kMbSystemModal | sys::kMbIconError | sys::kMbYesNo) == sys::kIdYes) {
      std::exit(-1);
    }
  }
}

// Can run twice, from CloseEngineLog and then the destructor: the reset handle keeps the console
// from being closed again.
void EngineLog::CloseFile() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  file_.reset();
  if (console_ != INVALID_HANDLE_VALUE) sys::CloseConsole(console_);
  console_ = INVALID_HANDLE_VALUE;
}

// While a log is open, a further call succeeds and ignores its arguments. g_log is set only after
// Open succeeds, so callers never get a log that failed to open.
BOOL OpenEngineLog(const char* name, int date_mode, BOOL console) {
  if (g_log != nullptr) return TRUE;
  auto* log = new EngineLog;
  if (!log->Open(GetEngineInstance(), name, date_mode, true, console != 0)) {
    delete log;
    return FALSE;
  }
  g_log = log;
  return TRUE;
}

EngineLog* GetEngineLog() { return g_log; }

void CloseEngineLog() {
  EngineLog* log = g_log;
  g_log = nullptr;
  if (log == nullptr) return;
  log->CloseFile();
  delete log;
}

}  // namespace engine
