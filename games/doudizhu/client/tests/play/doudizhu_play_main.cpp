// Plays the road's doudizhu hand in the LandlordTable window the room
// started, as a person does (the client tests' whole-hand driver), following
// the room peer's record of the client's game messages; scripts/run
// --headless --game LandlordTable uses it after taking a seat.
//
//   doudizhu_play --record FILE [--pictures DIR]
//
// Exit status 0 once the peer has the hand's last message, the ready.
#include <cstdio>
#include <string>

#include "peers/mahjong_script.h"
#include "platform/automation/automation.h"
#include "whole_hand_driver.h"

int main(int argc, char** argv) {
  namespace automation = platform::automation;
  std::string record_file, pictures;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--record") record_file = argv[i + 1];
    else if (option == "--pictures") pictures = argv[i + 1];
    else return std::fprintf(stderr, "doudizhu_play: unknown option %s\n", option.c_str()), 2;
  }
  if (record_file.empty()) return std::fprintf(stderr, "usage: doudizhu_play --record FILE [--pictures DIR]\n"), 2;
  const auto game = automation::WaitForWindow(automation::WindowTitled("斗地主"), 30000);
  if (!game) return std::fprintf(stderr, "doudizhu_play: %s\n", game.error().c_str()), 1;
  auto recorded = [&] {
    peers::MahjongRecord record;
    return record.ReadFile(record_file) ? record.Messages().size() : size_t{0};
  };
  doudizhu::test::WholeHandDriver driver(game->hwnd, recorded, pictures);
  const automation::Status played = driver.Play();
  if (!played) return std::fprintf(stderr, "doudizhu_play: %s\n", played.error().c_str()), 1;
  std::printf("doudizhu_play: the hand is played\n");
  return 0;
}
