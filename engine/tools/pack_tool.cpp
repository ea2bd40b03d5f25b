// Packs a resource index and the files it lists:
//   pack_tool <pack> <index> [<password setting>]
// With a setting (a key of Settings.ini [Engine], engine/pack/pack_password.h)
// the pack is made with that password of the work tree, else without one.
// The password is never printed.
#include <cstdio>
#include <string>

#include "engine/pack/pack_password.h"
#include "engine/resource/resource_manager.h"
#include "platform/kernel/path.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: pack_tool <pack> <index> [<password setting>]\n");
    return 2;
  }
  const char* password = nullptr;
  if (argc == 4) {
    password = engine::PackPasswordOf(argv[3]);
    if (password == nullptr) {
      std::fprintf(stderr, "pack_tool: %s is no pack password setting\n", argv[3]);
      return 2;
    }
  }
  const std::string pack = platform::ToSystemPath(argv[1]);
  const std::string index = platform::ToSystemPath(argv[2]);
  if (!engine::BuildResourcePack(pack.c_str(), password, index.c_str())) {
    std::fprintf(stderr, "pack_tool: %s could not be made from %s\n", argv[1], argv[2]);
    return 1;
  }
  return 0;
}
