// Packs a resource index and the files it lists, for the game folder:
//   mahjong-pack <pack> <index> game|plain
// "game" packs with the game pack's password (the work tree's setting),
// "plain" without one. The password is never printed.
#include <cstdio>
#include <cstring>

#include "engine/resource/resource_manager.h"
#include "mahjong/client/mahjong_hooks.h"
#include "platform/kernel/path.h"

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[3], "game") != 0 && std::strcmp(argv[3], "plain") != 0)) {
    std::fprintf(stderr, "usage: mahjong-pack <pack> <index> game|plain\n");
    return 2;
  }
  const bool game = std::strcmp(argv[3], "game") == 0;
  const std::string pack = platform::ToSystemPath(argv[1]);
  const std::string index = platform::ToSystemPath(argv[2]);
  if (!engine::BuildResourcePack(pack.c_str(), game ? mahjong::GamePackPassword() : nullptr, index.c_str())) {
    std::fprintf(stderr, "mahjong-pack: %s could not be made from %s\n", argv[1], argv[2]);
    return 1;
  }
  return 0;
}
