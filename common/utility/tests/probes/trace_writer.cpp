// A program that logs through the debug trace, for the tests:
//   trace_writer lines <log path> <count> <tag>   count INFO lines to the path
//   trace_writer fatal <message>                  one FATAL record, default file
//   trace_writer default <message>                one INFO record, default file
#include "utility/LogRecord.h"

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  if (mode == "lines" && argc == 5) {
    utility::ConfigureLogFile(argv[2], utility::LogToFile, utility::LockAcrossProcesses, utility::KeepOldLogFile);
    const int count = std::atoi(argv[3]);
    // Long lines, so a torn write would show.
    const std::string filler(300, argv[4][0]);
    for (int i = 0; i < count; ++i) {
      utility::LogRecord(__FILE__, __LINE__).stream() << argv[4] << " " << i << " " << filler << " end";
    }
    return 0;
  }
  if (mode == "fatal") {
    utility::LogRecord("C:\\src\\probe\\TraceWriter", 77, utility::LogFatal).stream() << argv[2];
    return 0;  // not reached without a debugger
  }
  if (mode == "default") {
    utility::LogRecord(__FILE__, __LINE__).stream() << argv[2];
    return 0;
  }
  return 2;
}
