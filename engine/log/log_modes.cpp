// How the core's log names its files and what WriteLog's modes do.
#include "base/system.h"
#include "engine/log/engine_log.h"
#include "engine/log/log_generation.h"
#include "log/log_text.h"
#include "platform/kernel/clock.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

// Names the log files, moves from a full file to the next and routes formatted messages to the
// log, the debug output or a message box. Open calls OpenNextFile for the first file, Flush for
// the later ones. WriteLog and AlertBox also work without an open log and then skip just the log
// line.
BOOL EngineLog::OpenNextFile() {
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    flush_count_ = 0;
    DWORD ticks = GetTickCount();
    int number = file_number_++;
    char file_name[MAX_PATH * 2];
    // With name "game", mode 0 and number 4 give "game~4.log"; the other modes put a date in front
    // and end in seconds of uptime, 125000 ticks giving "~125".
    if (date_mode_ == 0) {
      std::snprintf(file_name, sizeof file_name, "%s~%d.log", name_.c_str(), number);
    } else {
      char date[32];
      FormatTimeStamp(date_mode_ == 3 ? 0x103 : 0x101, date, sizeof date);
      std::snprintf(file_name, sizeof file_name, "[%s]%s~%u.log", date, name_.c_str(), ticks / 1000);
    }
    std::string path = directory_ + file_name;

    // The old file gets its closing line before its handle is released. If the new file can't be
    // opened, file_ stays empty and the next attempt takes the path below.
    if (file_) {
      WriteRaw(std::string("日志文件已满, 创建新文件 ") + file_name + "!" + log_generation::kLineEnd);
      file_.reset();
      path_.clear();
      if (OpenFileNamed(path)) {
        WriteRaw(std::string("创建新文件 ") + file_name + ", 上一日志文件已满!" + log_generation::kLineEnd);
        return TRUE;
      }
      continue;
    }

    if (!OpenFileNamed(path)) continue;
    if (console_on_) {
      if (!sys::AllocateConsole()) {
        sys::MessageBox(owner_, "无法创建控制台窗口!", "控制台", sys::kMbSystemModal | sys::kMbIconWarning);
        return FALSE;
      }
      console_ = sys::ConsoleOutput();
      if (console_ == INVALID_HANDLE_VALUE) {
        sys::MessageBox(owner_, "无法获取控制台句柄!", "控制台", sys::kMbSystemModal | sys::kMbIconWarning);
        return FALSE;
      }
    }
    return TRUE;
  }
  return FALSE;
}

// Mode 2 stays out of the log, though WriteLog still formats and returns the text.
void EngineLog::Write(int mode, const char* text) {
  if (mode != 2) Write(text);
}

const char* WriteLog(int mode, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const char* text = FormatLogText(format, args, "LOG: WriteLog() IO error.\r\n");
  va_end(args);
  if (text == nullptr) return "";
  if (EngineLog* log = GetEngineLog()) log->Write(mode, text);
  if (mode == 1) {
    sys::DebugOutput("LOG: ");
    sys::DebugOutput(text);
    sys::DebugOutput(log_generation::kLineEnd);
  }
  return text;
}

// Logs before showing the box, since MessageBox blocks until the user answers.
const char* AlertBox(HWND owner, const char* caption, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const char* text = FormatLogText(format, args, "LOG: AlertBox() IO error.\r\n");
  va_end(args);
  if (text == nullptr) return "";
  if (EngineLog* log = GetEngineLog()) log->Write(text);
  sys::MessageBox(owner, text, caption != nullptr && caption[0] != 0 ? caption : "Warning",
                  sys::kMbSystemModal | sys::kMbIconWarning | sys::kMbOk);
  return text;
}

}  // namespace engine
