#include "lobby/LobbyServices.h"

#include "platform/kernel/env.h"
#include "utility/FolderFunctions.h"
#include "utility/VersionsFile.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

LobbyCommandSink* g_sink = nullptr;

std::vector<std::string> NonEmptyPieces(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t at = 0;
  while (at <= text.size()) {
    size_t next = text.find(separator, at);
    if (next == std::string::npos) next = text.size();
    if (next > at) pieces.push_back(text.substr(at, next - at));
    at = next + 1;
  }
  return pieces;
}

}  // namespace

LobbyCommandSink* SetLobbyCommandSink(LobbyCommandSink* sink) {
  LobbyCommandSink* previous = g_sink;
  g_sink = sink;
  return previous;
}

int32_t SendLobbyCommand(uint32_t code, uintptr_t a, uintptr_t b) {
  return g_sink != nullptr ? g_sink->OnCommand(code, a, b) : 0;
}

lobby::VersionNumber ParseVersionText(const char* text) {
  const std::string s = text != nullptr ? text : "";
  std::vector<std::string> pieces = NonEmptyPieces(s, '.');
  if (pieces.size() <= 3) pieces = NonEmptyPieces(s, ',');
  lobby::VersionNumber version;
  if (pieces.size() <= 3) return version;
  auto part = [&](int i) { return static_cast<uint32_t>(std::atoi(pieces[i].c_str())); };
  version.a = part(0);
  version.b = part(1);
  version.c = part(2);
  version.d = part(3);
  return version;
}

namespace lobby {

uint32_t GetLobbyVersion() {
  char work[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", work, sizeof(work));
  if (n == 0 || n >= sizeof(work)) return 0;
  std::string path = work;
  utility::AppendBackslash(path);
  path += "versions.dat";
  if (!utility::PathExists(path)) return 0;
  std::string version;
  utility::VersionsFile(path).GetVersion("Lobby", &version, nullptr);
  return ParseVersionText(version.c_str()).Packed();
}

}  // namespace lobby
