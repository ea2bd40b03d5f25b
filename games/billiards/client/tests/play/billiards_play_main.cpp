// Plays the demo player's part of the road's billiards game in the
// Billiards window the room started, as a person does (the aiming driver),
// following the room peer's record of the client's game messages; scripts/run
// --headless --game Billiards uses it after taking a seat. The help shown
// over the table is closed, the cue ball placed after the opponent's break
// and shot; the settlement is pictured once it stands in place, and the
// program waits for the server's close to end the client.
//
//   billiards_play --script FILE --record FILE [--pictures DIR]
//
// Exit status 0 once the client has ended after its settlement.
#include <cstdio>
#include <filesystem>
#include <string>

#include "aiming_driver.h"
#include "peers/mahjong_script.h"
#include "platform/automation/automation.h"
#include "road_turn.h"

namespace {

namespace automation = platform::automation;

int Failed(const std::string& what) {
  std::fprintf(stderr, "billiards_play: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script_file, record_file, pictures;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--script") script_file = argv[i + 1];
    else if (option == "--record") record_file = argv[i + 1];
    else if (option == "--pictures") pictures = argv[i + 1];
    else return std::fprintf(stderr, "billiards_play: unknown option %s\n", option.c_str()), 2;
  }
  if (script_file.empty() || record_file.empty())
    return std::fprintf(stderr, "usage: billiards_play --script FILE --record FILE [--pictures DIR]\n"), 2;
  const auto broken = billiards::test::ScriptBalls(script_file, 1);
  if (!broken) return Failed("no table after the break in " + script_file);
  const auto place = billiards::test::FreePlace(*broken);
  if (!place) return Failed("no free place for the cue ball");

  const auto game = automation::WaitForWindow(automation::WindowTitled("16球"), 30000);
  if (!game) return Failed(game.error());
  const HWND window = game->hwnd;
  peers::MahjongRecord record;
  auto steps_run = [&](size_t steps) {
    return automation::WaitUntil([&] { return record.ReadFile(record_file) && record.StepsRun() >= steps; },
                                 "step " + std::to_string(steps) + " of the game", 60000);
  };
  billiards::test::AimingDriver driver(window);
  // The help, when it shows over the table, is put away by its close.
  if (auto table = automation::WaitForElement(window, automation::ElementNamed("球桌"), 30000); !table)
    return Failed(table.error());
  if (const auto d = automation::Describe(window); d && d->Find(automation::ElementNamed("帮助窗口")) != nullptr) {
    if (auto closed = billiards::test::ClickShown(window, "关闭", "帮助窗口"); !closed) return Failed(closed.error());
  }
  // The own turn with the cue ball in hand once the break's table is in
  // (step 14), then the aim once the turn has come again (18).
  if (auto s = steps_run(14); !s) return Failed(s.error());
  if (auto s = driver.WaitReady("自由球区域"); !s) return Failed(s.error());
  if (auto s = driver.PlaceCueBall(*place); !s) return Failed(s.error());
  if (auto s = steps_run(18); !s) return Failed(s.error());
  if (auto s = driver.WaitReady("时钟"); !s) return Failed(s.error());
  if (auto s = driver.Shoot(POINT{place->x + 250, place->y}, -10); !s) return Failed(s.error());
  // The game over sent (22): the settlement once it has slid in.
  if (auto s = steps_run(22); !s) return Failed(s.error());
  if (auto s = automation::WaitUntil([&] { return billiards::test::SettlementInPlace(window); },
                                     "the settlement shown", 20000, window);
      !s)
    return Failed(s.error());
  if (!pictures.empty()) {
    const auto saved = automation::SavePicture(window, pictures);
    if (!saved) return Failed(saved.error());
    std::error_code error;
    std::filesystem::rename(*saved, pictures + "/settlement.png", error);
    if (error) return Failed("settlement.png: " + error.message());
    std::printf("road: picture of the settlement (settlement.png)\n");
  }
  if (auto gone = automation::WaitForWindowGone(window, 30000); !gone) return Failed("the client did not end");
  std::printf("billiards_play: the game is played and the client ended\n");
  return 0;
}
