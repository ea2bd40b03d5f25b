// Plays the road's mahjong hand in the MahjongPair window the room started,
// as a person does (the mahjong tests' whole-hand driver), following the
// room peer's record of the client's messages; scripts/run --headless uses
// it after taking a seat.
//
//   road_play --hand FILE --record FILE [--pictures DIR]
//
// Exit status 0 once the peer has run the hand's last step.
#include <cstdio>
#include <string>

#include "platform/automation/automation.h"
#include "road_hand.h"
#include "whole_hand_driver.h"

int main(int argc, char** argv) {
  namespace automation = platform::automation;
  std::string hand_file, record_file, pictures;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--hand") hand_file = argv[i + 1];
    else if (option == "--record") record_file = argv[i + 1];
    else if (option == "--pictures") pictures = argv[i + 1];
    else return std::fprintf(stderr, "road_play: unknown option %s\n", option.c_str()), 2;
  }
  if (hand_file.empty() || record_file.empty())
    return std::fprintf(stderr, "usage: road_play --hand FILE --record FILE [--pictures DIR]\n"), 2;
  peers::GamePeerConfig hand;
  std::string error;
  if (!room_road::ReadRoadHand(hand_file, &hand, &error)) return std::fprintf(stderr, "road_play: %s\n", error.c_str()), 1;
  const auto game = automation::WaitForWindow(automation::WindowTitled("二人麻将"), 30000);
  if (!game) return std::fprintf(stderr, "road_play: %s\n", game.error().c_str()), 1;
  mahjong::test::WholeHandDriver driver(game->hwnd, hand, pictures);
  const automation::Status played =
      mahjong::test::PlayRecordedHand(driver, *hand.mahjong_record, record_file, game->hwnd, 30000);
  if (!played) return std::fprintf(stderr, "road_play: %s\n", played.error().c_str()), 1;
  std::printf("road_play: the hand is played (%zu pictures)\n", driver.Pictures().size());
  return 0;
}
