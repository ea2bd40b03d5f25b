/*
 * Keeps a text record of how a program was started, one file for each process, and reads such
 * files back. Writing builds the whole record in memory from the command line, argv, current
 * folder and environment, then stores it in one pass. Reading picks files by name, parses them and
 * returns them by file time. Both sides share the folder name and the line format, so a field
 * added to the writer needs its counterpart in the parser. Escaping keeps a value on one line,
 * which the parser relies on.
 */
#include "outside/start_record.h"
#include "platform/kernel/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/kernel/cmdline.h"
#include "platform/kernel/desktop.h"

extern char** environ;

namespace outside {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "OutsideStarts";

// One field per line, "<name> <value>", the value with '\\', CR and LF
// escaped so that any bytes survive.
std::string Escape(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\') {
      // The escape sign itself is doubled, so "C:\new" is stored as "C:\\new" and does not come
      // back with a line feed in place of "\n".
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the very end has nothing to escape and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    // Any other escaped character stands for itself, which also turns a doubled backslash back
    // into one.
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

std::string ProgramName() {
  std::error_code error;
  // The link names the file that really runs, whatever argv[0] says.
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string("unknown") : exe.filename().string();
}

// Unknown names are skipped and repeated "arg" and "env" lines add up in file order. An empty text
// gives false.
bool Parse(const std::string& text, StartRecord* record) {
  std::istringstream in(text);
  std::string line;
  bool any = false;
  while (std::getline(in, line)) {
    const size_t blank = line.find(' ');
    const std::string name = line.substr(0, blank);
    const std::string value = blank == std::string::npos ? std::string() : Unescape(line.substr(blank + 1));
    any = true;
    if (name == "program") {
      record->program = value;
    } else if (name == "pid") {
      record->pid = std::atol(value.c_str());
    } else if (name == "command") {
      record->command_line = value;
    } else if (name == "arg") {
      record->args.push_back(value);
    } else if (name == "folder") {
      record->folder = value;
    } else if (name == "env") {
      record->environment.push_back(value);
    }
  }
  return any;
}

}  // namespace

bool WriteStartRecord(int argc, char** argv) {
  const std::string folder = platform::DesktopPath(kFolder);
  if (folder.empty()) return false;
  // The result is not looked at because the folder usually exists already; a real failure shows
  // when the file is opened.
  mkdir(folder.c_str(), 0700);
  const std::string program = ProgramName();
  std::string text = "program " + Escape(program) + "\n";
  text += "pid " + std::to_string(getpid()) + "\n";
  const char* line = GetCommandLineA();
  text += "command " + Escape(line ? line : "") + "\n";
  for (int i = 0; i < argc; ++i) text += "arg " + Escape(argv[i] ? argv[i] : "") + "\n";
  std::error_code error;
  text += "folder " + Escape(fs::current_path(error).string()) + "\n";
  for (char** e = environ; e && *e; ++e) text += "env " + Escape(*e) + "\n";

  const std::string path = folder + "/" + program + "." + std::to_string(getpid());
  // A reused pid replaces the older record, and a symbolic link at this path makes the open fail.
  platform::UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd) return false;
  size_t done = 0;
  while (done < text.size()) {
    // write may take less than it was given, so the loop goes on from what is done.
    ssize_t n = write(fd.get(), text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return fd.close() == 0 && done == text.size();
}

std::vector<StartRecord> ReadStartRecords(const std::string& program) {
  std::vector<std::pair<fs::file_time_type, StartRecord>> found;
  const std::string folder = platform::DesktopPath(kFolder);
  std::error_code error;
  if (folder.empty()) return {};
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(program + ".", 0) != 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    StartRecord record;
    // The name prefix alone is too wide: "Crash." also fits "Crash.exe.12", so the program stored
    // inside decides.
    if (Parse(text.str(), &record) && record.program == program) {
      found.emplace_back(entry.last_write_time(error), std::move(record));
    }
  }
  // Records with equal file times keep the order in which the folder listed them.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<StartRecord> records;
  for (auto& f : found) records.push_back(std::move(f.second));
  return records;
}

}  // namespace outside
