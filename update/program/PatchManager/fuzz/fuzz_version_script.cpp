// The predownload run's version script from outside (the lobby's update
// server sends it): run in the sandbox under its limits and read.
#include <string>
#include <vector>

#include "platform/fuzz/fuzz.h"
#include "update/patchmanager/VersionScript.h"
#include "utility/LogRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static local is initialised once, so the log threshold goes above LogFatal on the first
  // input and stays there for the rest of the process.
  static const bool quiet = (utility::SetLogThreshold(utility::LogFatal + 1), true);
  (void)quiet;
  update::patchmanager::VersionInfo info;
  // Data and size go in together, so zero bytes inside the input reach the reader. The user
  // "10001" is the one the first seed's filter compares with. The result is dropped because a
  // rejected script is a normal outcome here.
  update::patchmanager::ReadVersionScript(std::string(reinterpret_cast<const char*>(data), size), "10001", "88",
                                          "0A1B2C3D", &info);
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "version = '4.0' installpath = 'Lobby' netpath = 'Update/Lobby/' localpeth = 'update\\\\predownload\\\\lobby\\\\'\n"
      "speedlimit = 200\nfunction filter(user, number, machine) return user == '10001' end\n"
      "dlservers = {{name = 'a', url = 'http://127.0.0.1:8080/', type = 1, ping = 5}, {url = 'https://b/'}}\n",
      "version = '3.9' netpath = 'Update/Lobby/' function filter() return '0' end dlservers = {}\n",
      "local function check() error('bad filter') end\nfunction filter() check() end\nversion = nil .. 'x'\n",
      "os.execute('touch started')\nversion = '4.0'\n",
      "version = '4.1' netpath = '../out' function filter() while true do end end\n"
      "dlservers = {{name = 'f', url = 'file:///etc/'}}\n",
  };
}
