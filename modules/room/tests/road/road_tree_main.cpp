// road_tree --work DIR --tree DIR --login-port N [--game-folder NAME]
// [--test-game PROGRAM] [--pipe-channel 1]: fills the road's work tree
// (see road_tree.h) for scripts/run.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "road_tree.h"

// Exit status 2 means a bad command line, 1 a tree that could not be filled, 0 a filled one.
int main(int argc, char** argv) {
  room_road::RoadTreeOptions options;
  // Options go in pairs, so a last name without its value is not read: with "--work DIR --tree",
  // argc is 4, the loop ends after i = 1 and the empty tree gives the usage text.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--work") {
      options.work = v;
    } else if (a == "--tree") {
      options.tree = v;
    } else if (a == "--login-port") {
      // Text that is no number gives 0, which the check below refuses just as it does a port left
      // out.
      options.login_port = std::atoi(v.c_str());
    } else if (a == "--game-folder") {
      options.game_folder = v;
    } else if (a == "--test-game") {
      options.test_game = v;
    } else if (a == "--pipe-channel") {
      options.pipe_channel = v == "1";
    } else {
      std::fprintf(stderr, "road_tree: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  if (options.work.empty() || options.tree.empty() || options.login_port <= 0) {
    std::fprintf(stderr, "usage: road_tree --work DIR --tree DIR --login-port N [--game-folder NAME] [--test-game PROGRAM] "
                         "[--pipe-channel 1]\n");
    return 2;
  }
  std::string error;
  if (!room_road::WriteRoadTree(options, &error)) {
    std::fprintf(stderr, "road_tree: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
