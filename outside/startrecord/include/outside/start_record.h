// How an outside program was started: its command line, argv, current
// folder and environment. Each of our outside programs writes one record
// when it starts, as the file "OutsideStarts/<program>.<pid>" of the desktop
// folder (private to the user, 0600), so the tests of a program that starts
// it can see exactly what it was given.
#pragma once

#include <string>
#include <vector>

namespace outside {

struct StartRecord {
  std::string program;                   // file name of the running program ("Crash", "TraceView")
  long pid = 0;
  std::string command_line;              // as GetCommandLineA gives it
  std::vector<std::string> args;         // argv, the program first
  std::string folder;                    // the current folder (Linux path)
  std::vector<std::string> environment;  // "NAME=value", in the process's order
};

// Writes the calling program's record; false when it could not be written
// (the program goes on either way).
bool WriteStartRecord(int argc, char** argv);

// The records of `program` on this desktop, oldest first.
std::vector<StartRecord> ReadStartRecords(const std::string& program);

}  // namespace outside
