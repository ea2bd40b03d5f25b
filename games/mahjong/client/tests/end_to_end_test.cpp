// MahjongPair started from a work tree of its own with the key of its start
// record, against the game peer on 127.0.0.1: the peer seats two players and
// plays the opening transcript, the window's picture is saved through the
// desktop automation, and the program ends once the peer closes the link.
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "peers/mahjong_script.h"
#include "platform/automation/automation.h"
#include "program_fixture.h"
#include "protocol/v10/ids.h"
#include "whole_hand_driver.h"

namespace mahjong::test {
namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;
namespace Seat = Protocol::V10::Game::GameSeat;

using MahjongEndToEnd = MahjongProgramTest;

TEST_F(MahjongEndToEnd, TheOpeningIsPlayedAndTheProgramEndsWithTheLink) {
  // Time for the window to show what came, then the peer closes. Once the
  // players are seated the page addresses come, the advertisement a page of
  // the work tree in one colour.
  Json::Value game = TranscriptThenClose("opening_transcript.json", 3000);
  const std::string ad = work_ + "/Temp/ad.html";
  fs::create_directories(work_ + "/Temp");
  std::ofstream(ad, std::ios::binary) << "<html><body style=\"margin:0;background:#c83264\">&nbsp;</body></html>";
  Json::Value pages;
  pages["send"] = "PageAddresses";
  pages["fields"]["hasAddresses"] = 1;
  pages["fields"]["hasAdvertisement"] = 1;
  pages["fields"]["advertisement"] = "file://" + ad;
  Json::Value script(Json::arrayValue);
  for (Json::ArrayIndex i = 0; i < game["mahjong"].size(); ++i) {
    script.append(game["mahjong"][i]);
    if (i == 0) script.append(pages);
  }
  game["mahjong"] = script;
  StartPeer(game);
  Start();

  auto main = automation::WaitForWindow(automation::WindowTitled("二人麻将", process_.dwProcessId), 20000);
  ASSERT_TRUE(main) << main.error();
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERCONNECT, std::chrono::seconds(20)));
  {
    // The shipped Layout.ini gives no help address: the help button is
    // disabled, the settings button beside it is not.
    auto d = automation::Describe(main->hwnd);
    ASSERT_TRUE(d) << d.error();
    const automation::Element* bar = d->Find(automation::ElementNamed("标题栏"));
    const automation::Element* help = WholeHandDriver::Inside(bar, "帮助");
    const automation::Element* setup = WholeHandDriver::Inside(bar, "设置");
    ASSERT_NE(help, nullptr) << d->Tree();
    ASSERT_NE(setup, nullptr) << d->Tree();
    EXPECT_FALSE(help->enabled);
    EXPECT_TRUE(setup->enabled);
  }
  // Once the transcript is out, the picture of the window.
  ASSERT_TRUE(automation::WaitUntil(
      [&] { return config_.mahjong_record->Finished() || server_->recorder().Snapshot().size() > 2; }, "the transcript",
      20000));
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  auto picture = automation::SavePicture(main->hwnd, work_ + "/pictures");
  ASSERT_TRUE(picture) << picture.error();
  fs::create_directories(MAHJONG_PICTURES);
  fs::copy_file(*picture, MAHJONG_PICTURES "/opening.png", fs::copy_options::overwrite_existing);
  // The window maximised from the hooks' size (the screen setting).
  const Rgb shot = ReadPicture(*picture);
  ASSERT_GE(shot.width, 800);
  ASSERT_GE(shot.height, 600);
  const int table_right = shot.width - 220;  // the player list and chat on the right
  // The two seated players' rows in the player list.
  EXPECT_GT(shot.Count(shot.width - 195, 44, shot.width - 20, 80, White), 40);
  // The advertisement's page in its area at the right (200 x 100 less the
  // area's one-pixel edge).
  const auto ad_colour = [](int r, int g, int b) { return r == 0xC8 && g == 0x32 && b == 0x64; };
  EXPECT_GT(shot.Count(shot.width - 220, 0, shot.width, shot.height, ad_colour), 15000) << *picture;
  // The own 13 tiles and the drawn one face up in the lower half, right of
  // the walls; the opposite hand's backs in the top quarter.
  EXPECT_GT(shot.Count(195, shot.height / 2, table_right, shot.height, TileFace), 3000);
  EXPECT_GT(shot.Count(195, 0, table_right, shot.height / 4, TileBack), 1000);

  ASSERT_TRUE(config_.mahjong_record->WaitFinished(std::chrono::seconds(20)));
  EXPECT_EQ(WaitForExit(30000), 0);
  // The client sent nothing the peer's table refuses.
  EXPECT_TRUE(config_.mahjong_record->Failures().empty()) << ::testing::PrintToString(config_.mahjong_record->Failures());
}

// The room starts the client in the lobby's folder: the framework still
// reads its files from the program's folder and links to the peer.
TEST_F(MahjongEndToEnd, StartedFromAnotherFolderTheFrameworkFindsItsFilesAndConnects) {
  StartPeer(TranscriptThenClose("opening_transcript.json"));
  Start(work_);
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERCONNECT, std::chrono::seconds(20)));
  ASSERT_TRUE(config_.mahjong_record->WaitFinished(std::chrono::seconds(20)));
  EXPECT_EQ(WaitForExit(30000), 0);
  EXPECT_TRUE(config_.mahjong_record->Failures().empty()) << ::testing::PrintToString(config_.mahjong_record->Failures());
}

}  // namespace
}  // namespace mahjong::test
