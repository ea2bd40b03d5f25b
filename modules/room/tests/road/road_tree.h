// The road's work tree: a folder beside the built work tree whose entries
// link to it, with what a person's lobby needs on top: BOOT.INI, the
// area's AppConfig.xml naming the login peer, and the looks of the lobby,
// the login and the catalogue panels drawn from flat pictures.
#pragma once

#include <string>

namespace room_road {

struct RoadTreeOptions {
  std::string work;     // the built work tree (build/work)
  std::string tree;     // the folder to fill
  int login_port = 0;   // the login peer's port
};

// Fills the tree; false with the reason.
bool WriteRoadTree(const RoadTreeOptions& options, std::string* error);

// The area folder of the road (BOOT.INI's AREAID and AREATYPEID).
inline constexpr const char* kRoadArea = "Area/1/0";

}  // namespace room_road
