// The crash-report program: started after a crash as
//   FaultPost "<program file name>" ["<report file>"]
// it copies the report (by default "ERRORLOG.TXT" of its own folder) into
// "log\<program>-<date>-<time>-<pid>.txt" of its folder and exits.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "outside/start_record.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/path.h"

namespace {

namespace fs = std::filesystem;

// Reports larger than this are cut; the rest is noted in the record.
constexpr std::uintmax_t kReportMax = 4u << 20;

// The program name as a file-name part: letters, digits, '.', '-', '_';
// at most 64 of them.
std::string SafeNamePart(const std::string& name) {
  std::string out;
  for (char c : fs::path(name).filename().string()) {
    if (out.size() == 64) break;
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                 c == '_';
    out += plain ? c : '_';
  }
  return out.empty() ? std::string("unknown") : out;
}

std::string TimeText(const char* format) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  char text[64];
  snprintf(text, sizeof text, format, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  outside::WriteStartRecord(argc, argv);
  std::error_code error;
  const fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
  if (error) return 1;
  const std::string program = argc > 1 ? argv[1] : "";
  fs::path report;
  if (argc > 2) {
    // A report named on the command line, absolute or relative to our folder.
    report = platform::ToLinuxPath(argv[2]);
    if (report.is_relative()) report = folder / report;
  } else {
    report = platform::ToLinuxPath(platform::ToSystemPath((folder / "ERRORLOG.TXT").string()));
  }

  const fs::path log_folder = folder / "log";
  fs::create_directories(log_folder, error);
  const fs::path record = log_folder / (SafeNamePart(program) + TimeText("-%04u%02u%02u-%02u%02u%02u") + "-" +
                                        std::to_string(getpid()) + ".txt");
  umask(077);
  std::ofstream out(record, std::ios::binary | std::ios::trunc);
  if (!out) {
    fprintf(stderr, "FaultPost: cannot write %s\n", record.c_str());
    return 1;
  }
  out << "Crash report of " << (program.empty() ? "(unnamed program)" : program) << "\r\n";
  out << "Recorded " << TimeText("%04u-%02u-%02u %02u:%02u:%02u") << "\r\n";
  std::ifstream in(report, std::ios::binary);
  if (!in) {
    out << "No report at " << report.string() << "\r\n";
  } else {
    const std::uintmax_t size = fs::file_size(report, error);
    out << "Report " << report.string() << "\r\n\r\n";
    std::string block(64 * 1024, '\0');
    std::uintmax_t copied = 0;
    while (copied < kReportMax && in) {
      in.read(block.data(), static_cast<std::streamsize>(std::min<std::uintmax_t>(block.size(), kReportMax - copied)));
      out.write(block.data(), in.gcount());
      copied += static_cast<std::uintmax_t>(in.gcount());
    }
    if (!error && size > copied) out << "\r\n(report cut after " << copied << " of " << size << " bytes)\r\n";
  }
  out.close();
  return out ? 0 : 1;
}
