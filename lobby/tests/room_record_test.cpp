// The room record a room panel is given, the room a site enters, and a
// game without rooms started as its client.
#include "lobby/RoomOpening.h"

#include "catalog/CatalogObjectFactory.h"
#include "catalog_nodes.h"
#include "frame_stand_ins.h"
#include "engine/file/paths.h"
#include "outside/start_record.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/path.h"
#include "test_support.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include <cstring>

namespace lobby {
namespace {

using lobby_test::TestNode;

TEST(RoomRecordTest, EveryFieldOfTheRecord) {
  TestNode game_item(1, catalog_kind::kGame);
  TestNode room_item(2, catalog_kind::kRoom, &game_item);
  auto game = lobby_test::Game(100, std::string(140, 'k'), "unused", "TableRoom");
  auto room = lobby_test::Room(200, "unused", std::string(70, 'h'), 7001, 12, 4);
  room->playType = 5;
  room->playType2 = 6;
  room->tableStyle = 9;
  RoomRecord record =
      BuildRoomRecord(*game, std::string(200, 'G'), *room, "房间一", &game_item, &room_item);
  EXPECT_EQ(std::string(record.host), std::string(63, 'h'));
  EXPECT_EQ(std::string(record.port), "7001");
  EXPECT_EQ(record.unused[0], 0);
  EXPECT_EQ(std::string(record.game_title), std::string(127, 'G'));
  EXPECT_EQ(std::string(record.room_title), "房间一");
  EXPECT_EQ(std::string(record.game_short_name), std::string(127, 'k'));
  EXPECT_EQ(std::string(record.room_module), "TableRoom.dll");
  EXPECT_EQ(record.game_id, 100u);
  EXPECT_EQ(record.room_id, 200u);
  EXPECT_EQ(record.play_type, 5u);
  EXPECT_EQ(record.play_type2, 6u);
  EXPECT_EQ(record.table_count, 12u);
  EXPECT_EQ(record.chairs_per_table, 4u);
  EXPECT_EQ(record.table_style, 9u);
  EXPECT_EQ(record.opened_node, &game_item);
  EXPECT_EQ(record.room_node, &room_item);

  // A double-byte character that does not fit whole is left out.
  const std::string titles = std::string(126, 'a') + "中";
  EXPECT_EQ(std::string(BuildRoomRecord(*game, titles, *room, "", nullptr, nullptr).game_title), std::string(126, 'a'));

  struct Module {
    const char* name;
    const char* written;
  } modules[] = {{"TableRoom", "TableRoom.dll"}, {"TableRoom.dll", "TableRoom.dll"}, {"Room.v2", "Room.v2"},
                 {"", ".dll"}};
  for (const Module& m : modules) {
    game->roomModule = m.name;
    EXPECT_EQ(std::string(BuildRoomRecord(*game, "", *room, "", nullptr, nullptr).room_module), m.written) << m.name;
  }
}

TEST(SiteRoomTest, TheFirstRoomBelowItsCapacityLessTenElseTheLast) {
  TestNode site(1, catalog_kind::kSite);
  TestNode full(2, catalog_kind::kRoom, &site), web(3, catalog_kind::kWeb, &site), open(4, catalog_kind::kRoom, &site),
      last(5, catalog_kind::kRoom, &site);
  auto room = lobby_test::Room(1, "r", "", 1, 10, 4);  // 40 seats: below 30 enters
  for (TestNode* node : {&full, &open, &last}) node->content = room.get();
  full.currentPlayers = 30;
  open.currentPlayers = 29;
  EXPECT_EQ(PickSiteRoom(&site), &open);
  open.currentPlayers = 31;
  last.currentPlayers = 40;
  EXPECT_EQ(PickSiteRoom(&site), &last);
  last.content = nullptr;  // the last one even without an entry
  EXPECT_EQ(PickSiteRoom(&site), &last);
  TestNode empty(9, catalog_kind::kSite);
  EXPECT_EQ(PickSiteRoom(&empty), nullptr);
}

// A game without rooms: its room item starts the client, its site starts
// nothing.
TEST(MmorpgRoomTest, ARoomItemStartsItsClient) {
  outside_test::TempFolder tree;
  std::filesystem::create_directories(tree / "Games/Quest");
  std::filesystem::copy_file(GAME_PROBE, tree / "Games/Quest/Quest");
  engine::SetBaseDirectory(platform::ToSystemPath(tree.path()).c_str());
  const size_t earlier = outside::ReadStartRecords("Quest").size();
  lobby_test::StandInPatchManager patch;
  lobby_test::RecordingFrame frame;
  frame.SetPatchManager(&patch);
  auto game = lobby_test::Game(500, "Quest", "江湖", "MMORPG");
  auto room = lobby_test::Room(1, "r", "", 1, 10, 4);
  TestNode game_item(1, catalog_kind::kGame);
  TestNode site(2, catalog_kind::kSite, &game_item, "一区");
  TestNode room_item(3, catalog_kind::kRoom, &site, "新手村");
  game_item.content = game.get();
  room_item.content = room.get();
  room_item.url = "{GAMENAME}/{SITENAME}/{ROOMNAME}";
  EXPECT_EQ(frame.EnterFromTree(&site), 1);
  EXPECT_EQ(frame.EnterFromTree(&room_item), 1);
  std::vector<outside::StartRecord> records;
  for (int i = 0; i < 500 && records.size() <= earlier; ++i) {
    records = outside::ReadStartRecords("Quest");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(records.size(), earlier + 1) << "one client, for the room";
  ASSERT_EQ(records.back().args.size(), 2u);
  EXPECT_EQ(records.back().args[1], "江湖/一区/新手村");
  EXPECT_EQ(frame.moduleRegistry().size(), 0u);
}

}  // namespace
}  // namespace lobby
