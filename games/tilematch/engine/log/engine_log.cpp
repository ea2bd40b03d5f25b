/*
 * Appends timestamped lines to numbered log files beside the module, optionally echoing them to
 * stderr. WriteLog formats its text and passes it to Write, which adds a line to the half of the
 * buffer being filled; Flush swaps the halves and writes out the one it took. The lock is
 * recursive because Write calls Flush while holding it. WriteLog does nothing unless OpenEngineLog
 * has succeeded, and again after CloseEngineLog.
 */
#include "tilematch/engine/log/engine_log.h"

#include "base/system.h"
#include "engine/base/text.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/file.h"
#include "platform/kernel/process.h"
#include "platform/user/winuser.h"

#include <cstdarg>
#include <cstring>

namespace tilematch::engine {
namespace {

// Flushes since the current file opened, shared by every log.
int g_flush_counter = 0;
std::unique_ptr<EngineLog> g_log;

constexpr char kLogCaption[] = "日志系统";
constexpr char kConsoleCaption[] = "控制台";
constexpr char kCannotCreate[] = "无法创建日志文件！程序结束！";

// The modulo keeps each number to two digits, so 2009, 3, 7 with '-' gives "09-03-07", which fits
// the 16 bytes.
std::string TwoDigits(unsigned a, unsigned b, unsigned c, char separator) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u%c%02u%c%02u", a % 100u, separator, b % 100u, separator, c % 100u);
  return text;
}

// The dot is sought after the folder is cut off, so dots in folder names do not count:
// "C:\v1.2\tile.exe" gives "tile".
std::string BaseNameWithoutExtension(const std::string& file) {
  size_t sep = ::engine::FindLastSeparator(file, false);
  std::string base = sep == std::string::npos ? file : file.substr(sep + 1);
  size_t dot = base.rfind('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

}  // namespace

EngineLog::EngineLog() : buffer_(2 * kHalfSize, 0) {}

EngineLog::~EngineLog() { CloseFile(); }

BOOL EngineLog::Open(HMODULE module, const char* name, BOOL date_in_name, BOOL console, BOOL flush_each_line) {
  date_in_name_ = date_in_name != 0;
  console_ = console != 0;
  flush_each_line_ = flush_each_line != 0;
  std::string file = ::engine::sys::ModuleFileName(module != 0 ? module : ::engine::sys::ProgramModule());
  file.resize(::engine::GbkCutLength(file, MAX_PATH));
  if (name != nullptr && name[0] != 0) {
    std::string_view given(name);
    name_.assign(given.substr(0, ::engine::GbkCutLength(given, MAX_PATH - 1)));
  } else {
    name_ = BaseNameWithoutExtension(file);
  }
  size_t sep = ::engine::FindLastSeparator(file, false);
  // The trailing separator is kept because OpenNextFile appends the file name directly.
  directory_ = sep == std::string::npos ? std::string() : file.substr(0, sep + 1);
  std::strcpy(time_text_, "Initializing");
  other_half_ = buffer_.data() + kHalfSize;
  // Write and Flush return early while fill_start_ is null, so this line lets them work.
  fill_start_ = fill_end_ = buffer_.data();
  return OpenNextFile() >= 0;
}

// Does not return: the process ends with exit code -1 once the box is closed.
void EngineLog::Fail(const char* text, const char* caption) {
  MessageBoxA(owner_, text, caption, MB_OK);
  ExitProcess(static_cast<UINT>(-1));
}

void EngineLog::WriteToFile(const std::string& text) {
  if (file_) std::fwrite(text.data(), 1, text.size(), file_.get());
}

int EngineLog::OpenNextFile() {
  if (file_number_ < 0) return file_number_;
  std::string file_name;
  if (date_in_name_) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The time uses dots because Windows file names cannot hold a colon. Name "tile" and number 0
    // give "[09-03-07 14.05.09]tile~0.log".
    file_name = "[" + TwoDigits(now.wYear, now.wMonth, now.wDay, '-') + " " +
                TwoDigits(now.wHour, now.wMinute, now.wSecond, '.') + "]";
  }
  file_name += name_ + "~" + std::to_string(file_number_) + ".log";
  std::string path = directory_ + file_name;
  if (file_number_ == 0) {
    // Failing to create the first file is reported to the caller; failing on a later one ends the
    // process.
    file_.reset(platform::OpenStdioFile(path, "w"));
    if (!file_) {
      MessageBoxA(owner_, kCannotCreate, kLogCaption, MB_OK);
      return -1;
    }
  } else {
    // Goes to the full file, so it must come before the reset that closes it; the new file then
    // gets a matching note.
    WriteToFile("日志文件已满,创建新文件 " + file_name + "!\n\r");
    file_.reset(platform::OpenStdioFile(path, "w"));
    if (!file_) Fail(kCannotCreate, kLogCaption);
    WriteToFile("创建新文件 " + file_name + ",上一日志文件已满！\n\r");
  }
  return file_number_++;
}

void EngineLog::Write(int level, const char* text) {
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (fill_start_ == nullptr) return;
    size_t length = std::strlen(text);
    // The 20 spare bytes cover what is added to the text: 11 for "[hh:mm:ss] ", 2 for the line end
    // and 1 for the terminator.
    if (length + static_cast<size_t>(fill_end_ - fill_start_) + 20 >= kHalfSize) Flush();
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::strcpy(time_text_, TwoDigits(now.wHour, now.wMinute, now.wSecond, ':').c_str());
    size_t room = kHalfSize - static_cast<size_t>(fill_end_ - fill_start_);
    int written = std::snprintf(fill_end_, room, "[%s] %s\n\r", time_text_, text);
    // snprintf returns the length it wanted, not what it stored. With room 100 and 150 wanted, the
    // end moves by 99, onto the terminator, and the next line overwrites it.
    fill_end_ += written < 0 ? 0 : std::min(static_cast<size_t>(written), room - 1);
    if (flush_each_line_) Flush();
  }
  // The box is shown after the lock is released, so other threads can log while it is open. Level
  // 0 shows none.
  if (level == 1) MessageBoxA(owner_, text, "Warning", MB_OK | MB_ICONWARNING);
  else if (level != 0) MessageBoxA(owner_, text, "Error", MB_OK | MB_ICONERROR);
}

void EngineLog::Flush() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (fill_start_ == nullptr) return;
  // The switch comes before the write: with a limit of 3, the fourth flush counted from zero opens
  // the next file and its text lands there.
  if (g_flush_counter++ >= lines_per_file_) {
    OpenNextFile();
    g_flush_counter = 0;
  }
  // Both fill pointers move to the other half, while the taken half stays intact for the writes
  // below.
  char* taken = fill_start_;
  size_t length = static_cast<size_t>(fill_end_ - fill_start_);
  fill_start_ = fill_end_ = other_half_;
  other_half_ = taken;
  if (file_) {
    std::fwrite(taken, 1, length, file_.get());
    std::fflush(file_.get());
  }
  if (console_ && length > 0 && std::fwrite(taken, 1, length, stderr) != length)
    Fail("无法输出控制台信息！", kConsoleCaption);
}

void EngineLog::CloseFile() { file_.reset(); }

BOOL OpenEngineLog(const char* name, BOOL date_in_name, BOOL console) {
  // A second call keeps the open log and ignores its arguments.
  if (g_log) return TRUE;
  g_log = std::make_unique<EngineLog>();
  // The last argument flushes each line, so no text waits in the buffer between calls.
  if (!g_log->Open(0, name, date_in_name, console, TRUE)) {
    g_log.reset();
    return FALSE;
  }
  return TRUE;
}

EngineLog* GetEngineLog() { return g_log.get(); }

void CloseEngineLog() { g_log.reset(); }

void WriteLog(int level, const char* format, ...) {
  if (!g_log) return;
  char text[EngineLog::kTextSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  g_log->Write(level, text);
}

}  // namespace tilematch::engine
