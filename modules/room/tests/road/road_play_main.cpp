// Plays the road's game script in the client window the room started, as a
// person does (the mahjong tests' whole-hand driver, the guandan tests'
// whole-match driver or the chess tests' whole-game driver), following the room peer's record of the client's
// messages; scripts/run --headless uses it after taking a seat.
//
//   road_play [--game MahjongPair|TributeCards|RiverBoard] --hand FILE --record FILE [--pictures DIR]
//
// Exit status 0 once the peer has run the script's last step.
#include <cstdio>
#include <string>

#include "platform/automation/automation.h"
#include "road_hand.h"
#include "whole_game_driver.h"
#include "whole_hand_driver.h"
#include "whole_match_driver.h"

namespace {

namespace automation = platform::automation;

// The driver's moves in the window titled `title`; 0 once played.
template <class Driver>
int Play(const char* title, const peers::GamePeerConfig& script, const std::string& record_file,
         const std::string& pictures) {
  const auto game = automation::WaitForWindow(automation::WindowTitled(title), 30000);
  if (!game) return std::fprintf(stderr, "road_play: %s\n", game.error().c_str()), 1;
  Driver driver(game->hwnd, script, pictures);
  const automation::Status played =
      mahjong::test::PlayRecordedHand(driver, *script.mahjong_record, record_file, game->hwnd, 30000);
  if (!played) return std::fprintf(stderr, "road_play: %s\n", played.error().c_str()), 1;
  std::printf("road_play: the game is played (%zu pictures)\n", driver.Pictures().size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string game = "MahjongPair", hand_file, record_file, pictures;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--game") game = argv[i + 1];
    else if (option == "--hand") hand_file = argv[i + 1];
    else if (option == "--record") record_file = argv[i + 1];
    else if (option == "--pictures") pictures = argv[i + 1];
    else return std::fprintf(stderr, "road_play: unknown option %s\n", option.c_str()), 2;
  }
  if (hand_file.empty() || record_file.empty() || (game != "MahjongPair" && game != "TributeCards" && game != "RiverBoard"))
    return std::fprintf(stderr,
                        "usage: road_play [--game MahjongPair|TributeCards|RiverBoard] --hand FILE --record FILE [--pictures DIR]\n"),
           2;
  peers::GamePeerConfig script;
  std::string error;
  if (!room_road::ReadRoadHand(hand_file, &script, &error)) return std::fprintf(stderr, "road_play: %s\n", error.c_str()), 1;
  if (game == "RiverBoard") return Play<chess::test::WholeGameDriver>("中国象棋", script, record_file, pictures);
  if (game == "TributeCards") return Play<guandan::test::WholeMatchDriver>("掼蛋", script, record_file, pictures);
  return Play<mahjong::test::WholeHandDriver>("二人麻将", script, record_file, pictures);
}
