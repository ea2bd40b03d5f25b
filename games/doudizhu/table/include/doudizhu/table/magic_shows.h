// The magic-show list "swf\list.xml": for every movies/movie its command id
// (attribute "cmdid") and the texts "file", "name" and "contents".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace doudizhu {

struct MagicShow {
  int32_t command = 0;
  std::string file;      // each text at most 255 bytes
  std::string name;
  std::string contents;
};

// The list of the file at `path` (a system path); empty when it is missing
// or no list.
std::vector<MagicShow> LoadMagicShows(const char* path);
// The first show with the command id, null when none.
const MagicShow* FindMagicShow(const std::vector<MagicShow>& shows, int32_t command);

}  // namespace doudizhu
