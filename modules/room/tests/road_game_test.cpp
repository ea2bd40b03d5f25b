// The road with the framework's test game installed as the mahjong room's
// client: the room peer's own game seat (room.json's "game") plays a short
// hand with it. A chair is taken, the room starts the client with the
// session text as its store key, the client links through the room's
// socket server, through the pipe channel when the game folder ships
// PipeChannel.so, or straight to the game server when the room module is
// TableRoom, and plays: two players seated by framework messages 3 and 4,
// a game message each way, the end of the hand and the ready message.
// Leaving the room is refused while the client runs and allowed once it
// closed; the closed room leaves the lobby.
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/room_commands.h"
#include "platform/kernel/slowdown.h"
#include "road_game_fixture.h"

namespace room_test {
namespace {

constexpr char kSession[] = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
constexpr char kGameTitle[] = "FrameTest";  // the test game's window

struct GameRoute {
  const char* name;
  const char* room_module;  // the catalogue's room module
  bool pipe_channel;        // the game folder ships PipeChannel.so
  bool relayed;             // the room relays (else the client links to the game server)
  // The client's process ends without leaving (else the player closes its
  // window, and the client says it leaves: 11101).
  bool ends_unannounced = false;
};

const GameRoute kRoutes[] = {
    {"SocketServer", "TableRoomOne", false, true},
    {"PipeChannel", "TableRoomOne", true, true},
    {"Direct", "TableRoom", false, false},
    {"SocketServerClientEnds", "TableRoomOne", false, true, true},
};

void PrintTo(const GameRoute& route, std::ostream* out) { *out << route.name; }

// The toolbar's exit button of the room panel.
std::optional<automation::Element> ExitButton(HWND panel) {
  auto described = automation::Describe(panel);
  if (!described) return std::nullopt;
  const automation::Element* toolbar = described->Find(automation::ElementQuery{"", "ToolBar", "RoomToolBar", true});
  if (!toolbar) return std::nullopt;
  for (const automation::Element& child : toolbar->children)
    if (child.name == "退出" && child.visible) return child;
  return std::nullopt;
}

// The lobby's tab of the open room: its label reads the game's title.
bool HasRoomTab(HWND lobby) {
  auto described = automation::Describe(lobby);
  if (!described) return false;
  for (const automation::Element* e : described->FindAll(automation::ElementWithText("麻将")))
    if (e->kind != "TreeItem") return true;
  return false;
}

// The game client's process, ended when the test ends before it.
class ClientProcess {
 public:
  ClientProcess() = default;
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;
  ~ClientProcess() {
    if (!process_) return;
    if (!Ended(0)) TerminateProcess(process_, 1);
    CloseHandle(process_);
  }
  bool Open(DWORD pid) { return (process_ = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid)) != 0; }
  bool Ended(DWORD ms) const { return WaitForSingleObject(process_, ms) == WAIT_OBJECT_0; }
  void End() const { TerminateProcess(process_, 1); }

 private:
  HANDLE process_ = 0;
};

class RoadGameTest : public RoadTest, public testing::WithParamInterface<GameRoute> {
 protected:
  // The test game's record lines.
  std::vector<std::string> GameRecord() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(folder_ / "tree/Games/MahjongPair" / room_road::kTestGameRecord));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool GameRecorded(const std::string& line) const {
    for (const std::string& l : GameRecord())
      if (l == line) return true;
    return false;
  }
  // The client's game messages at the room peer (11201 bodies as hex).
  std::vector<std::string> ClientGameMessages(const fs::path& run) const {
    std::vector<std::string> bodies;
    for (const Json::Value& r : PeerRecords(run / "room.jsonl", 11201)) bodies.push_back(r["body"].asString());
    return bodies;
  }

  ClientProcess client_;
};

TEST_P(RoadGameTest, TheTestGamePlaysTheShortHandAndTheRoomClosesOnceItHasGone) {
  const GameRoute& route = GetParam();
  pictures_ += std::string("/game/") + route.name;  // this run's pictures only
  fs::remove_all(pictures_);
  fs::create_directories(pictures_);
  const fs::path run = folder_ / "run";
  Road road(run, std::string("--game-script room --room-module ") + route.room_module);
  ASSERT_TRUE(road.started());
  // The tree with the test game as the mahjong client; the fixture's own
  // writing of the tree keeps the files it finds.
  std::string error;
  ASSERT_TRUE(room_road::WriteRoadTree(
      {BuiltWorkDir(), (folder_ / "tree").string(), road.port("login_port"), "MahjongPair", ROOM_TEST_GAME,
       route.pipe_channel},
      &error))
      << error;
  OpenTheRoom(road);
  if (HasFatalFailure()) return;
  const HWND panel = FindWindowOfClass(lobby_window_, "DirectUIHWND");
  ASSERT_NE(panel, HWND{0});
  EXPECT_TRUE(HasRoomTab(lobby_window_));

  // A chair of the first desk: the peer seats the player and starts the
  // game (11041, 11013); the room starts the client.
  TakeASeat(road, panel, 0, 1);
  if (HasFatalFailure()) return;
  auto game = automation::WaitForWindow(automation::WindowTitled(kGameTitle), 30000);
  ASSERT_DONE(game);
  ASSERT_TRUE(client_.Open(game->process_id));
  EXPECT_DONE(automation::WaitUntil([&] { return ChairTaken(panel, 0, 1); }, "the chair taken", 10000, panel));
  Picture(lobby_window_, "seated.png");

  // The client took its record under the session text and links to the
  // game seat: the player connect carries the session text and the ids
  // (area 1, number 7, room 5), on the room's own link when relayed.
  ASSERT_DONE(automation::WaitUntil([&] { return PeerRecords(run / "room.jsonl", 11100).size() == 1; },
                                    "the player connect at the peer", 20000));
  const Json::Value connect = PeerRecords(run / "room.jsonl", 11100)[0];
  EXPECT_EQ(connect["body"].asString(), Hex(kSession) + "01000000" "07000000" "05000000");
  const std::vector<Json::Value> joins = PeerRecords(run / "room.jsonl", 11007);
  ASSERT_FALSE(joins.empty());
  EXPECT_EQ(connect["session"] == joins[0]["session"], route.relayed);
  // The address the client was given.
  std::string address;
  for (const std::string& line : GameRecord())
    if (line.rfind("address ", 0) == 0) address = line;
  const std::string room_port = std::to_string(road.port("room_port"));
  if (route.pipe_channel) {
    // The pipe channel's window handle, as host and as port.
    const std::string handle = address.substr(address.rfind(' ') + 1);
    EXPECT_EQ(address, "address " + handle + " " + handle);
    EXPECT_NE(handle, "0");
  } else if (route.relayed) {
    EXPECT_EQ(address.rfind("address 127.0.0.1 ", 0), 0u) << address;
    EXPECT_NE(address, "address 127.0.0.1 " + room_port);
  } else {
    EXPECT_EQ(address, "address 127.0.0.1 " + room_port);
  }

  // The hand: the peer's game message reaches the game's view, the client's
  // game message 1025 and its ready message (framework message 8 with its
  // ids) reach the peer.
  ASSERT_DONE(automation::WaitUntil([&] { return ClientGameMessages(run).size() >= 2; }, "the client's game messages",
                                    20000));
  EXPECT_EQ(ClientGameMessages(run),
            (std::vector<std::string>{"010404005a5a5a5a", "08000c00" "01000000" "07000000" "00000000"}));
  // In the game: the two players seated, the peer's game message, the
  // chat line ending the hand.
  EXPECT_TRUE(GameRecorded("enter 7 1"));
  EXPECT_TRUE(GameRecorded("enter 21 1"));
  EXPECT_TRUE(GameRecorded("packet 1024 8"));
  EXPECT_TRUE(GameRecorded("system 00000000 东风:一局结束"));
  EXPECT_TRUE(GameRecorded("senddata 1025 4 12"));
  EXPECT_TRUE(GameRecorded("ready 1"));
  Picture(game->hwnd, "game_window.png");

  // Leaving is refused while the client runs: the room says why, in its
  // box's window over the room, and stays.
  auto exit = ExitButton(panel);
  ASSERT_TRUE(exit);
  ASSERT_DONE(automation::Click(*exit));
  EXPECT_DONE(automation::WaitUntil(
      [&] {
        automation::WindowQuery box = automation::WindowTitled("消息面板");
        box.visible = true;
        for (const automation::Window& w : automation::ListWindows()) {
          if (automation::Matches(w, box) &&
              automation::WaitForElement(w.hwnd, automation::ElementWithText(TableRoomOne::kGameRunningText), 0)) {
            return true;
          }
        }
        return false;
      },
      "the room's box telling that the game runs", 10000));
  EXPECT_TRUE(IsWindow(panel));

  // The client goes: closed by the player it says it leaves (11101); a
  // relayed client whose process ends with its link up makes the room tell
  // the game seat it has gone (11105 {1}).
  const size_t leaves = PeerRecords(run / "room.jsonl", 11101).size();
  if (route.ends_unannounced) {
    client_.End();
  } else {
    PostMessageA(game->hwnd, WM_CLOSE, 0, 0);
  }
  ASSERT_DONE(automation::WaitForWindowGone(game->hwnd, 20000));
  ASSERT_TRUE(client_.Ended(platform::testing::Scaled(DWORD{20000})));
  if (route.ends_unannounced) {
    ASSERT_DONE(automation::WaitUntil([&] { return PeerRecords(run / "room.jsonl", 11105).size() == 1; },
                                      "the client gone at the peer", 20000));
    EXPECT_EQ(PeerRecords(run / "room.jsonl", 11105)[0]["body"].asString(), "01");
  } else {
    EXPECT_DONE(automation::WaitUntil([&] { return PeerRecords(run / "room.jsonl", 11101).size() == leaves + 1; },
                                      "the client's leave at the peer", 20000));
  }
  // The peer stands the player up: the room shows the chair free.
  EXPECT_DONE(automation::WaitUntil([&] { return !ChairTaken(panel, 0, 1); }, "the chair freed", 20000, panel));
  Picture(lobby_window_, "left.png");

  // Now the room closes: it leaves the lobby, which drops its tab. The room
  // learns of its client's end from its own watch of the process, which may
  // come a moment after the test's; until then the exit is refused again,
  // so it is asked again, as a person would.
  for (int attempt = 0; attempt < 10 && IsWindow(panel); ++attempt) {
    ASSERT_TRUE((exit = ExitButton(panel)));
    ASSERT_DONE(automation::Click(*exit));
    automation::WaitForWindowGone(panel, 2000);
  }
  EXPECT_FALSE(IsWindow(panel));
  EXPECT_DONE(automation::WaitUntil([&] { return !HasRoomTab(lobby_window_); }, "the room's tab gone", 10000));
  EXPECT_TRUE(IsWindow(lobby_window_));
  // A client that said it leaves is not reported gone.
  EXPECT_EQ(PeerRecords(run / "room.jsonl", 11105).size(), route.ends_unannounced ? 1u : 0u);
  EXPECT_EQ(PeerRecords(run / "room.jsonl", 11101).size(), route.ends_unannounced ? leaves : leaves + 1);
  PostMessageA(lobby_window_, WM_CLOSE, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(Road, RoadGameTest, testing::ValuesIn(kRoutes),
                         [](const testing::TestParamInfo<GameRoute>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace room_test
