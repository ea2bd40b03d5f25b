// What the update client hands the update program it starts: the parameter
// text (long form for the self-renewal copy, short form for game
// downloads), and the lobby-update flags of Update\Config.ini.
#pragma once

#include "update/channel/ParameterText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace update {

struct UpdaterContext {
  std::string lobbyPath;  // full path of the running lobby program
  int32_t windowNumber = 0;
  std::string userId;
  std::string urlVersion;
  std::string numberId;
  std::string machineId;
  std::string platform;
  uint32_t processId = 0;  // the lobby's
};

// Kind 1: "runmode=normal;" (mode 1) or "runmode=install;callapp=..;"
// (mode 2), then "hwnd=..;"; kind 0: predownload or preinstall, then the
// user id, url version, number id and machine id that are set; always
// "callprocessid=..;" and "platform=..;" last.
std::string LongParameterText(int32_t kind, int32_t mode, const UpdaterContext& context);
// "runmode=normal;callprocessid=..;platform=..;hwnd=..;" for game downloads.
std::string ShortParameterText(const UpdaterContext& context);
// 1 when [VERSION] `key` of "<folder>Update\Config.ini" is 1.
int ReadUpdateFlag(const std::string& programFolder, const char* key);

}  // namespace update
