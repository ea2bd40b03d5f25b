// FRAME_TEST_PROPS=1: the test game's props uses, one step a frame once
// its condition holds (the props test's peer gives 250 gold, then takes
// 100 a granted use):
// 0 (first frame) the players 1001 (own) and 2002 join; uses with no gold,
//   of an unknown props and with a target text of 504 bytes;
// 1 (250 gold) 4 diamonds (51) of which 1 is owned, price 100; 2 horns
//   (52, 5 owned) with a target text of 503 bytes;
// 2 (50 gold) the rose's gift popup for 2002, and two that are refused.
#pragma once

namespace frame {
class GameFramework;
}

namespace test_game {

class PropsMoves {
 public:
  void OnFrame(frame::GameFramework* framework);

 private:
  int step_ = 0;
};

}  // namespace test_game
