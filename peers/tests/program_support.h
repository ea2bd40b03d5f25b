// The peer-server program in the tests: start it, wait for its port file
// and its end.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>

#include <json/json.h>
#include <string>
#include <vector>

namespace peers_test {

// A folder of this test process below the temporary folder.
std::filesystem::path TempDir(const std::string& name);
// Starts the program (argv[0] is its path); its standard output goes to
// `output` when given. -1 when it could not start.
pid_t Spawn(const std::vector<std::string>& args, const std::string& output = "");
// Its exit code; -1 when a signal ended it, -2 (after killing it) when it
// did not end within 5 s.
int WaitExit(pid_t pid);
// The JSON values of a record file, one per line (lines that do not parse
// are left out).
std::vector<Json::Value> ReadJsonLines(const std::filesystem::path& file);
// The port the program wrote to the file; 0 when none came within 5 s.
uint16_t WaitForPortFile(const std::filesystem::path& port_file);

}  // namespace peers_test
