// The update program's command line from outside (the lobby writes it, any
// process can): the parameter text from "runmode" on, its pairs, the run
// mode and the values the program reads from it.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fuzz/fuzz.h"
#include "update/channel/ParameterText.h"
#include "update/patchmanager/Startup.h"
#include "utility/LogRecord.h"

using namespace update::patchmanager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (utility::SetLogThreshold(utility::LogFatal + 1), true);
  (void)quiet;
  const std::string line(reinterpret_cast<const char*>(data), size);
  Startup startup;
  ParseStartup(line, &startup);
  MutexName(startup);
  update::MaskedParameterText(line);
  startup.parameters.GetInt("callprocessid");
  std::strtol(startup.parameters.Get("hwnd").c_str(), nullptr, 10);
  startup.parameters.Get("callapp");
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "\"C:\\Game\\PatchManager.exe\" runmode=normal;platform=HALCYONWARE.123456;callprocessid=4242;hwnd=65538;"
      "callapp=C:\\Game\\Lobby.exe;",
      "PatchManager.exe runmode=predownload;platform=HALCYONWARE.7;callprocessid=1;",
      "PatchManager.exe runmode=install;;=x;key;callprocessid=-5;callprocessid=6;hwnd=0x10;  \r\n",
      "SelfRenew.exe runmode=preinstall;platform=;",
      "PatchManager.exe runmode=predownload;userid=10001;urlversion=3;numid=88;machineid=0A1B2C3D;callprocessid=9;",
  };
}
