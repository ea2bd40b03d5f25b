// The road's work tree: a folder beside the built work tree whose entries
// link to it (its skins among them), with what a person's lobby needs on
// top: BOOT.INI and the area's AppConfig.xml naming the login peer.
#pragma once

#include <string>

namespace room_road {

struct RoadTreeOptions {
  std::string work;     // the built work tree (build/work)
  std::string tree;     // the folder to fill
  int login_port = 0;   // the login peer's port
  // The room game's folder under Games (the catalogue's keyword).
  std::string game_folder = "MahjongPair";
  // The framework's test game, installed as the game folder's program in
  // place of the game's own, its choices file (FrameTest.env) naming its
  // record, kTestGameRecord in the game folder; empty: the game's own.
  std::string test_game = {};
  // The game folder ships PipeChannel.so (the client asks for the pipe
  // channel).
  bool pipe_channel = false;
  // The area's toolbar file has the entry of kUntippedCommand without its
  // "Tips" (the room must leave that button out).
  bool untipped_toolbar_entry = false;
};

// The test game's record, in the game folder.
inline constexpr const char* kTestGameRecord = "test_game_record.txt";

// Fills the tree; false with the reason.
bool WriteRoadTree(const RoadTreeOptions& options, std::string* error);

// The area folder of the road (BOOT.INI's AREAID and AREATYPEID).
inline constexpr const char* kRoadArea = "Area/1/0";

// The command whose toolbar entry the tree's area file has without "Tips"
// (the "找人" button).
inline constexpr int kUntippedCommand = 1030;

}  // namespace room_road
