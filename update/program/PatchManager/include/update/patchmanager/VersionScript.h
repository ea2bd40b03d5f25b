// The version-information script of the predownload run: a Lua chunk from
// the lobby's update server, run in the sandbox (the shared core's limits),
// that names the lobby version on offer, its folders, a speed limit, the
// download servers and a filter of players.
#pragma once

#include "update/core/ServerQueue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace update::patchmanager {

struct VersionInfo {
  std::string version;
  std::string installPath;
  std::string netPath;
  std::string localPath;   // "update\predownload\lobby\" when the script names none
  int32_t speedLimit = 0;  // KB per second; 0 or less: none
  bool filtered = false;   // the player is not to be updated now
  std::vector<DownloadServer> servers;
};

// Runs the script and reads it (every step logged as the program does).
// False for a script error: an empty or oversized text, a chunk that fails
// or is stopped by the limits, a folder that is not plain and relative, or
// a server address that is not http or https.
bool ReadVersionScript(const std::string& text, const std::string& userId, const std::string& numberId,
                       const std::string& machineId, VersionInfo* out);

}  // namespace update::patchmanager
