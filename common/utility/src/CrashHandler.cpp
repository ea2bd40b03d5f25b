/*
 * Gathers at install time what a crash will need, then reports the crash from inside the signal
 * handler. InstallCrashHandler builds the names and paths on the heap and registers CrashFilter,
 * which formats on the stack and uses plain open and write, since the heap may be unusable by
 * then.
 */
#include "utility/CrashHandler.h"

#include "platform/kernel/error.h"
#include "platform/kernel/path.h"
#include "utility/FolderFunctions.h"
#include "utility/LogRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace {

// The closing text; the number is the thread's last error value.
constexpr char kClosingText[] = "程序遇到未知问题即将被关闭, 对此给您带来的不便我们深感抱歉! #[";

// Everything the filter needs, prepared at install time.
struct CrashSetup {
  std::string application_name;
  std::string log_path;  // Linux path of the debug trace file
};
// Doubles as the installed flag. It is not freed after a successful install, as the handler may
// read it until the process ends.
CrashSetup* g_setup = nullptr;

// "<text><number>]" without allocation.
void FormatClosingLine(char* out, size_t size, int64_t number) {
  // Each copy step leaves one byte for the terminator, so a long text is cut but still ended; size
  // must be at least 1.
  size_t n = 0;
  for (const char* p = kClosingText; *p && n + 1 < size; ++p) out[n++] = *p;
  char digits[24];
  int count = 0;
  const bool negative = number < 0;
  // Negating as unsigned keeps the lowest int64_t value from overflowing.
  uint64_t value = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  // Digits come out last first and are copied backwards below; do-while gives zero its one digit.
  do digits[count++] = static_cast<char>('0' + value % 10); while ((value /= 10) && count < 23);
  if (negative && n + 1 < size) out[n++] = '-';
  while (count > 0 && n + 1 < size) out[n++] = digits[--count];
  if (n + 1 < size) out[n++] = ']';
  out[n] = '\0';
}

void AppendToLog(const char* line) {
  if (!g_setup || g_setup->log_path.empty()) return;
  const int fd = open(g_setup->log_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char text[512];
  size_t n = 0;
  // Stops at 509 characters, which leaves room for the line end.
  for (const char* p = line; *p && n + 3 < sizeof(text); ++p) text[n++] = *p;
  text[n++] = '\r';
  text[n++] = '\n';
  (void)!write(fd, text, n);
  close(fd);
}

}  // namespace

std::string CrashDumpName(const std::string& application_name) {
  std::string name = application_name;
  // The cut comes before the suffix, so ".dmp" is never lost. "My App.exe" gives "My_App-exe.dmp".
  if (name.size() > MAX_PATH - 1) name.resize(MAX_PATH - 1);
  for (char& c : name) {
    if (c == '.') c = '-';
    if (c == ' ') c = '_';
  }
  return name + ".dmp";
}

void CrashFilter(platform::CrashReportWriter& out, const platform::CrashInfo& info, void*) {
  // Read first, because the calls below may change the thread's error value.
  const int64_t last_error = static_cast<int32_t>(GetLastError());  // "%d" of the value
  platform::WriteStandardCrashReport(out, info);
  char line[256];
  FormatClosingLine(line, sizeof(line), last_error);
  out.Text(line);
  out.Text("\n");
  out.Flush();
  AppendToLog(line);
  (void)!write(2, line, std::strlen(line));
  (void)!write(2, "\n", 1);
}

bool InstallCrashHandler(const char* application_name, bool show_errors) {
  (void)show_errors;
  if (g_setup) return false;  // installed already: nothing changes
  const std::string name = application_name ? application_name : "";
  auto* setup = new CrashSetup;
  setup->application_name = name;
  std::string log = utility::CurrentLogFileName();
  if (log.empty()) log = utility::GetModuleFolder(0) + "debug.log";
  setup->log_path = platform::ToLinuxPath(log);
  platform::CrashHandlerOptions options;
  options.report_name = CrashDumpName(name);
  options.write_report = CrashFilter;
  options.exit_code = kCrashExitCode;
  // Published before the install: a crash right after it finds the setup.
  g_setup = setup;
  if (!platform::InstallCrashHandler(options)) {
    // Clearing the pointer lets a later call try again.
    g_setup = nullptr;
    delete setup;
    return false;
  }
  return true;
}
