// The whole road with MahjongPair (road_mahjong_fixture.h).
#include "road_mahjong_fixture.h"

namespace room_test {
namespace {

TEST_F(RoadMahjongTest, TheSeatedDemoPlayerPlaysTheWholeHandInMahjongPairThroughTheRoom) {
  PlayTheWholeHand("mahjong");
}

}  // namespace
}  // namespace room_test
