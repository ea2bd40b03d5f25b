// The room's tables: players model, level table, win rate, drag constraint,
// client version and version numbers.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "level_table.h"
#include "main_frame.h"
#include "players_model.h"
#include "room_fixture.h"
#include "room_helpers.h"

namespace TableRoomOne {
namespace {

class RecordingListener : public PlayersListener {
 public:
  std::vector<std::string> calls;
  void PlayerUpdated(PlayerRecord* r, int f) override { Note("updated", r, f); }
  void PlayerRemoved(PlayerRecord* r, int f) override { Note("removed", r, f); }
  void PlayerAdded(PlayerRecord* r, int f) override { Note("added", r, f); }
  void PlayersCleared() override { calls.push_back("cleared"); }

 private:
  void Note(const char* what, PlayerRecord* r, int f) {
    calls.push_back(std::string(what) + " " + std::to_string(r->info.number_id) + " " + std::to_string(f));
  }
};

PlayerRecord* Enter(PlayersModel& model, uint32_t area, uint32_t number) {
  PlayerRecord* r = model.NewRecord();
  r->info.area_id = area;
  r->info.number_id = number;
  model.Add(number, area, r, 0);
  return r;
}

TEST(PlayersModel, UpdateKeepsTheRecordAndTellsUpdated) {
  RecordingListener l;  // outlives the model, which tells it when destroyed
  PlayersModel model;
  model.AddListener(&l);
  PlayerRecord* first = Enter(model, 1, 7);
  model.Update(7, 1, nullptr, 1);
  EXPECT_EQ(model.Find(7, 1), first);
  EXPECT_EQ(model.FindReversed(1, 7), first);
  EXPECT_EQ(model.Count(), 1u);
  EXPECT_EQ(l.calls, (std::vector<std::string>{"added 7 0", "updated 7 1"}));
  model.Update(8, 1, nullptr, 1);  // unknown: nobody told
  EXPECT_EQ(l.calls.size(), 2u);
}

TEST(PlayersModel, LeaverReturnsToThePoolAndComesBackZeroed) {
  RecordingListener l;  // outlives the model, which tells it when destroyed
  PlayersModel model;
  model.AddListener(&l);
  PlayerRecord* leaver = Enter(model, 1, 7);
  std::strcpy(leaver->info.nickname, "old");
  leaver->charm = 55;
  leaver->further = 9;
  EXPECT_EQ(model.Remove(7, 1, 1), 1);
  EXPECT_EQ(model.Find(7, 1), nullptr);
  EXPECT_EQ(model.PoolSize(), 1u);

  PlayerRecord* next = model.NewRecord();
  EXPECT_EQ(next, leaver);  // taken from the pool
  EXPECT_EQ(next->charm, 0);
  EXPECT_EQ(next->further, 0);
  EXPECT_EQ(next->info.nickname[0], '\0');
  EXPECT_EQ(next->info.number_id, 0u);

  l.calls.clear();
  EXPECT_EQ(model.Remove(99, 1, 1), 0);  // unknown key
  EXPECT_TRUE(l.calls.empty());
}

TEST(PlayersModel, ClearTellsFirstAndPoolsEveryRecord) {
  RecordingListener l;  // outlives the model, which tells it when destroyed
  PlayersModel model;
  model.AddListener(&l);
  Enter(model, 1, 7);
  Enter(model, 2, 8);
  model.SetSelfId(8, 2);
  EXPECT_EQ(model.GetSelfId(), (uint64_t{2} << 32) | 8);
  PlayerRecord* named = model.Find(8, 2);
  std::strcpy(named->info.nickname, "Bob");
  EXPECT_EQ(model.FindByNickname("Bob"), named);
  EXPECT_EQ(model.FindByNickname("bob"), nullptr);
  EXPECT_EQ(model.Contains(named), 1);
  model.Clear();
  EXPECT_EQ(l.calls.back(), "cleared");
  EXPECT_EQ(model.Count(), 0u);
  EXPECT_EQ(model.PoolSize(), 2u);
  EXPECT_EQ(model.Contains(named), 0);
}

TEST(LevelTable, BoundsAndLookups) {
  struct Case {
    const char* text;
    int64_t value;
  };
  const Case bounds[] = {{"-", INT64_MIN}, {"+", INT64_MAX}, {"-100", -100}, {"250", 250}, {"+7", 7}, {"", 0}};
  for (const Case& c : bounds) EXPECT_EQ(ParseLevelBound(c.text), c.value) << c.text;

  room_test::FixtureTree tree;
  tree.Write("levels.xml",
             "<levels><levelavatar>"
             "<level min=\"-\" max=\"-100\" name=\"debt\"/>"
             "<level min=\"0\" max=\"99\" name=\"new\"/>"
             "<level max=\"500\" name=\"no min: skipped\"/>"
             "<level min=\"100\" max=\"+\" name=\"rich\"/>"
             "</levelavatar><levelname><level min=\"-\" max=\"+\" name=\"all\"/></levelname></levels>");
  LevelTable table;
  table.Load(tree.Path("levels.xml").c_str());
  ASSERT_EQ(table.records(LevelTable::kAvatar).size(), 3u);
  const Case finds[] = {{"", INT64_MIN}, {"", -100}, {"", -99}, {"", 50}, {"", 100}, {"", INT64_MAX}};
  const int32_t levels[] = {0, 0, 0, 1, 2, 2};  // -99 lies in no range: 0
  for (size_t i = 0; i < std::size(finds); ++i) EXPECT_EQ(table.Find(LevelTable::kAvatar, finds[i].value), levels[i]) << i;
  EXPECT_STREQ(table.records(LevelTable::kAvatar)[2].name, "rich");
  EXPECT_EQ(table.records(LevelTable::kName).size(), 1u);
  EXPECT_EQ(table.Find(LevelTable::kName, -5), 0);

  tree.Write("names_only.xml", "<levels><levelname><level min=\"-\" max=\"+\"/></levelname></levels>");
  table.Load(tree.Path("names_only.xml").c_str());
  EXPECT_TRUE(table.records(LevelTable::kAvatar).empty());
  EXPECT_TRUE(table.records(LevelTable::kName).empty());
  tree.Write("broken.xml", "<levels><levelavatar>");
  table.Load(tree.Path("broken.xml").c_str());
  EXPECT_TRUE(table.records(LevelTable::kAvatar).empty());
}

TEST(RoomHelpers, WinRate) {
  struct Case {
    uint32_t wins, losses, draws;
    int rate;
  };
  const Case cases[] = {{3, 1, 0, 75}, {0, 0, 0, 0}, {1, 0, 0, 100}, {1, 1, 1, 33}, {2, 0, 1, 66}};
  for (const Case& c : cases) {
    PlayerRecord r{};
    r.info.wins = c.wins, r.info.losses = c.losses, r.info.draws = c.draws;
    EXPECT_EQ(WinRate(r), c.rate) << c.wins << "/" << c.losses << "/" << c.draws;
  }
}

TEST(RoomHelpers, DragStaysFivePixelsInsideTheTableView) {
  struct Case {
    POINT in, out;
  };
  // Table view at (10, 20), 200 x 100; the element is 30 x 20.
  const Case cases[] = {{{500, 500}, {175, 95}}, {{0, 0}, {15, 25}}, {{50, 50}, {50, 50}}, {{-40, 400}, {15, 95}}};
  for (const Case& c : cases) {
    POINT p = c.in;
    ConstrainDrag(10, 20, 200, 100, 30, 20, &p);
    EXPECT_EQ(p.x, c.out.x) << c.in.x << "," << c.in.y;
    EXPECT_EQ(p.y, c.out.y) << c.in.x << "," << c.in.y;
  }
}

TEST(RoomSession, ClientVersionByModuleName) {
  struct Case {
    const char* file;
    uint32_t version;
  };
  const Case cases[] = {{"\\work\\Modules\\TableRoom2.dll", 20090420}, {"tableroom2.so", 20090420},
                        {"TableRoom.dll", 20081117},                   {"TableRoomOne.dll", 20081117},
                        {"TableRoom22.dll", 20081117},                 {"", 20081117}};
  for (const Case& c : cases) EXPECT_EQ(ClientVersionForModule(c.file), c.version) << c.file;
}

TEST(RoomSession, VersionNumberPacking) {
  const VersionNumber v = VersionNumber::FromParts(1, 2, 3, 4);
  EXPECT_EQ(v.Packed(), (1u << 22) | (2u << 9) | (3u << 5) | 4u);
  EXPECT_EQ(VersionNumber::FromPacked(v.Packed()).Text(), "1.2.3.4");
  EXPECT_EQ(VersionNumber::FromParts(1024 + 5, 0, 16 + 1, 32 + 2).Text(), "5.0.1.2");  // masked
  EXPECT_EQ(VersionNumber::FromDecimal(102030405).Text(), "1.203.4.5");
  EXPECT_EQ(VersionNumber::FromDecimal(20081117).major, 0u);
}

}  // namespace
}  // namespace TableRoomOne
