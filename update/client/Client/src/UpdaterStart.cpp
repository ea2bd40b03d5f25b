/*
 * Builds the "key=value;" text that tells the update program how to run and who called it, and
 * reads flags from its settings file. Both text forms append pairs in a fixed order and share one
 * tail for the process id and platform.
 */
#include "update/client/UpdaterStart.h"

#include "platform/kernel/profile.h"

namespace update {

namespace {

void Pair(std::string& text, const char* key, std::string_view value) {
  text.append(key).append("=").append(value).append(";");
}

void Tail(std::string& text, const UpdaterContext& c) {
  Pair(text, "callprocessid", std::to_string(c.processId));
  if (!c.platform.empty()) Pair(text, "platform", c.platform);
}

}  // namespace

std::string LongParameterText(int32_t kind, int32_t mode, const UpdaterContext& c) {
  std::string text;
  if (kind == 1 || kind == 0) {
    const char* modes[2][2] = {{"predownload", "preinstall"}, {"normal", "install"}};
    // The tests on kind and mode keep the table index in range: kind 1 with mode 2 reads [1][1],
    // "install". Other kinds yield only the tail.
    if (mode == 1 || mode == 2) Pair(text, "runmode", modes[kind][mode - 1]);
    if (mode == 2) Pair(text, "callapp", c.lobbyPath);
  }
  if (kind == 1 && c.windowNumber != 0) Pair(text, "hwnd", std::to_string(c.windowNumber));
  if (kind == 0) {
    const std::pair<const char*, const std::string*> optional[] = {
        {"userid", &c.userId}, {"urlversion", &c.urlVersion}, {"numid", &c.numberId}, {"machineid", &c.machineId}};
    for (const auto& [key, value] : optional) {
      if (!value->empty()) Pair(text, key, *value);
    }
  }
  Tail(text, c);
  return text;
}

std::string ShortParameterText(const UpdaterContext& c) {
  std::string text;
  Pair(text, "runmode", "normal");
  Tail(text, c);
  if (c.windowNumber != 0) Pair(text, "hwnd", std::to_string(c.windowNumber));
  return text;
}

int ReadUpdateFlag(const std::string& programFolder, const char* key) {
  const std::string path = programFolder + "Update\\Config.ini";
  // A missing key reads as -1 and so counts as 0. The folder must end in a separator, as none is
  // added.
  return GetPrivateProfileIntA("VERSION", key, -1, path.c_str()) == 1 ? 1 : 0;
}

}  // namespace update
