/*
 * Opens the process-wide engine log under a name made unique by the process id, works out the path
 * its first file gets beside the program, and reads that file back. TakeLines remembers how many
 * bytes it has seen, so successive calls return only new lines.
 */
#include "engine_log_file.h"

#include "tilematch/engine/log/engine_log.h"

#include "platform/kernel/module.h"
#include "test_support.h"

#include <cstdio>
#include <unistd.h>

namespace tilematch::engine::test {

EngineLogFile::EngineLogFile(const std::string& name) {
  char program[MAX_PATH];
  GetModuleFileNameA(0, program, sizeof program);
  std::string folder(program);
  std::string file = name + std::to_string(getpid());
  // With no backslash, rfind gives npos and npos + 1 wraps to 0, leaving the folder empty. Only
  // the "~0" file is followed, so lines written after a roll-over to "~1" are not seen.
  path_ = folder.substr(0, folder.rfind('\\') + 1) + file + "~0.log";
  opened_ = OpenEngineLog(file.c_str(), FALSE, FALSE) != 0;
}

EngineLogFile::~EngineLogFile() {
  CloseEngineLog();
  std::remove(::engine::test::LinuxForm(path_).c_str());
}

std::string EngineLogFile::Text() const { return ::engine::test::ReadBytes(path_); }

std::vector<std::string> EngineLogFile::TakeLines() {
  std::string text = Text();
  std::vector<std::string> lines;
  // Lines end LF CR, which the text-mode file keeps as CR LF CR.
  for (const std::string& line : ::engine::test::SplitAt(text.substr(seen_), "\r\n\r")) {
    // Cuts through the first "] ": "[04:31:20] value 42" becomes "value 42", and a line without a
    // stamp stays whole.
    size_t at = line.find("] ");
    lines.push_back(at == std::string::npos ? line : line.substr(at + 2));
  }
  seen_ = text.size();
  return lines;
}

}  // namespace tilematch::engine::test
