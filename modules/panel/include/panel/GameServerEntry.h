// One game server of the catalogue file, kept by the login module and the
// game catalogue object (tested servers, server list). It stays in the
// process; its texts are GBK.
#pragma once

#include <cstdint>
#include <string>

struct GameServerEntry {
  int32_t id = 0;
  int32_t type = 0;
  int32_t networkType = 0;
  int32_t groupId = 0;
  int32_t port = 0;
  std::string host;
  std::string name;
  std::string script;

  bool operator==(const GameServerEntry&) const = default;
};
