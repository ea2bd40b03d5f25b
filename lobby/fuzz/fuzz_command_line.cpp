// The lobby's command line from outside (whoever starts the lobby writes
// it): split into words, read as options and made into the automatic
// login's record, as the main frame does when it is created.
#include <string>
#include <vector>

#include "lobby/CommandLineOptions.h"
#include "lobby/MainFrame.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/cmdline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> words =
      platform::SplitCommandLine(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  lobby::CommandLineOptions options;
  const int count = options.Parse(static_cast<int>(argv.size()), argv.data());
  std::string line;
  lobby::AutoLoginFromOptions(options, count, &line);
  try {
    options.Get("-a", 1);
  } catch (const lobby::CommandLineOptions::Missing&) {
  }
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "\"C:\\Game\\Lobby.exe\" -a 3 -n \"华东 一区\" -u player01 -s secret",
      "Lobby.exe -a -5 -n x -u \"a b\"~\" -s \"p~~w\" -u again -x",
      "Lobby.exe -a 1 2 3 -n -u -s \"\"",
      "Lobby.exe",
  };
}
