// How the client engine line names its log files and what WriteLog's modes
// do: 0 line, 1 line and "Warning" box, 2 box only, 3 nothing, 4 and above
// "Error" box only. A log file that cannot be created is not retried.
#include "base/system.h"
#include "engine/log/engine_log.h"
#include "engine/log/log_generation.h"
#include "log/log_text.h"
#include "platform/kernel/clock.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

constexpr const char* kLineEnd = log_generation::kLineEnd;

// The local date as YY-MM-DD and time as HH.MM.SS, for file names.
struct FileStamps {
  char date[16];
  char time[16];
};

FileStamps LocalFileStamps() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  FileStamps stamps{};
  std::snprintf(stamps.date, sizeof stamps.date, "%02d-%02d-%02d", now.wYear % 100, now.wMonth % 100, now.wDay % 100);
  std::snprintf(stamps.time, sizeof stamps.time, "%02d.%02d.%02d", now.wHour % 100, now.wMinute % 100,
                now.wSecond % 100);
  return stamps;
}

}  // namespace

BOOL EngineLog::OpenNextFile() {
  flush_count_ = 0;
  unsigned seconds = GetTickCount() / 1000;
  int number = file_number_++;
  char file_name[MAX_PATH * 2];
  FileStamps stamps = LocalFileStamps();
  if (date_mode_ == 0)
    std::snprintf(file_name, sizeof file_name, "%s~%d.log", name_.c_str(), number);
  else if (date_mode_ == 3)
    std::snprintf(file_name, sizeof file_name, "[%s %s]%s~%u.log", stamps.date, stamps.time,
                  name_.c_str(), seconds);
  else
    std::snprintf(file_name, sizeof file_name, "[%s]%s~%u.log", stamps.date, name_.c_str(), seconds);
  std::string path = directory_ + file_name;

  if (file_) {
    WriteRaw(std::string("日志文件已满, 创建新文件 ") + file_name + "!" + kLineEnd);
    file_.reset();
    path_.clear();
    if (!OpenFileNamed(path)) {
      if (sys::MessageBox(owner_, "无法创建日志文件, 是否关闭程序!", "控制台", sys::kMbIconError | sys::kMbYesNo) ==
          sys::kIdYes)
        std::exit(-1);
      return TRUE;  // on without a file: later lines are dropped at their flush
    }
    WriteRaw(std::string("创建新文件 ") + file_name + ", 上一日志文件已满!" + kLineEnd);
    return TRUE;
  }

  if (!OpenFileNamed(path)) {
    sys::MessageBox(owner_, "无法创建日志文件, 程序结束!", "日志系统", sys::kMbOk);
    return FALSE;
  }
  if (console_on_) {
    if (!sys::AllocateConsole()) {
      sys::MessageBox(owner_, "无法创建控制台窗口!", "控制台", sys::kMbOk);
      return FALSE;
    }
    console_ = sys::ConsoleOutput();
    if (console_ == INVALID_HANDLE_VALUE) {
      sys::MessageBox(owner_, "无法获取控制台句柄!", "控制台", sys::kMbOk);
      return FALSE;
    }
  }
  return TRUE;
}

// The warning box comes after the lock is released, so that other threads
// that log do not wait for its click.
void EngineLog::Write(int mode, const char* text) {
  unsigned kind = static_cast<unsigned>(mode);
  if (kind == 3) return;
  if (kind >= 4) {
    sys::MessageBox(owner_, text, "Error", sys::kMbIconError | sys::kMbOk);
    return;
  }
  if (kind <= 1) Write(text);
  if (kind >= 1) sys::MessageBox(owner_, text, "Warning", sys::kMbIconWarning | sys::kMbOk);
}

const char* WriteLog(int mode, const char* format, ...) {
  EngineLog* log = GetEngineLog();
  if (log == nullptr) return "";
  va_list args;
  va_start(args, format);
  const char* text = FormatLogText(format, args, nullptr);
  va_end(args);
  if (text == nullptr) return "";
  log->Write(mode, text);
  return text;
}

}  // namespace engine
