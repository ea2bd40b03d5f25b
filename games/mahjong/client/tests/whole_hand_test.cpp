// A whole hand: MahjongPair started from its start record against the game
// peer on 127.0.0.1 playing tests/whole_hand_transcript.json. The test plays
// the own seat as a person would (whole_hand_driver.h): through the desktop
// automation it finds the table's elements in the window's description and
// clicks or hovers at their centres; the peer's record must then hold the
// client's messages in the order of the hand, each taken by its expect
// (which compared its fields).
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "peers/mahjong_script.h"
#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "program_fixture.h"
#include "whole_hand_driver.h"

namespace mahjong::test {
namespace {

namespace automation = platform::automation;

using MahjongWholeHand = MahjongProgramTest;

TEST_F(MahjongWholeHand, IsPlayedThroughToTheReadyOfTheNextHand) {
  StartPeer(TranscriptThenClose("whole_hand_transcript.json"));
  Start();
  auto main = automation::WaitForWindow(automation::WindowTitled("二人麻将", process_.dwProcessId), 20000);
  ASSERT_DONE(main);

  std::filesystem::create_directories(MAHJONG_PICTURES);
  WholeHandDriver driver(main->hwnd, config_, MAHJONG_PICTURES);
  for (size_t i = 0; i < driver.MoveCount(); ++i) {
    ASSERT_DONE(automation::WaitUntil([&] { return driver.Poll(i); }, driver.What(i), 30000, main->hwnd))
        << "the client sent " << ::testing::PrintToString(SentNames(*config_.mahjong_record)) << ", the peer found "
        << ::testing::PrintToString(config_.mahjong_record->Failures()) << "; the table at the last look:\n"
        << driver.LastTree();
  }
  ASSERT_TRUE(config_.mahjong_record->WaitFinished(std::chrono::seconds(20)));
  EXPECT_EQ(WaitForExit(30000), 0);
  EXPECT_EQ(driver.Pictures().size(), 3u);

  // The dealt hands: the own tiles face up in the lower half, the opposite
  // hand's backs in the top quarter.
  ASSERT_GE(driver.Pictures().size(), 2u);
  const Rgb dealt = ReadPicture(driver.Pictures()[0]);
  ASSERT_GE(dealt.width, 800);
  const int table_right = dealt.width - 220;
  EXPECT_GT(dealt.Count(195, dealt.height / 2, table_right, dealt.height, TileFace), 3000);
  EXPECT_GT(dealt.Count(195, 0, table_right, dealt.height / 4, TileBack), 1000);

  EXPECT_EQ(SentNames(*config_.mahjong_record), WholeHandMessages());
  EXPECT_TRUE(config_.mahjong_record->Failures().empty()) << ::testing::PrintToString(config_.mahjong_record->Failures());
}

}  // namespace
}  // namespace mahjong::test
