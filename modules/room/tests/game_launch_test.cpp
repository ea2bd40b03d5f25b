// The room starting its game client (the stand-in program of tests/stub)
// against the room peer: the start record, the environment, the relay over
// the socket channel server, the guards and the kick.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "outside/start_record.h"
#include "panel/PanelInterface.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/module.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "protocol/launch_block.h"
#include "protocol/shared_store_client.h"
#include "protocol/v10/ids.h"
#include "platform/user/winuser.h"
#include "game_room.h"
#include "peers/game_role.h"
#include "room_host.h"

namespace room_test {
namespace {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;
namespace GS = Protocol::V10::Game::GameSeat;
using outside_test::PumpFor;
using outside_test::PumpUntil;


uint16_t BoundPort(TableRoomOne::MainFrame* frame) {
  return static_cast<uint16_t>(frame->socket_server().GetServerPort());
}

TEST(GameLaunch, PublishesTheRecordAndStartsTheClientWithItsEnvironment) {
  GameRoom room("StubGame", {"exit"});
  ASSERT_TRUE(room.peer().started());
  ASSERT_TRUE(room.EnterAndStart());
  ASSERT_NE(room.pid(), 0u);
  ASSERT_TRUE(room.WaitStub("exit"));
  const std::string port = std::to_string(BoundPort(room.frame()));

  // The store entry, read with the shared reader.
  protocol::SharedStoreClient store;
  ASSERT_EQ(store.Load((BuiltWorkDir() + "/Bin/Shared.so").c_str()), 1);
  const int entry = store.store()->Find(kSession);
  ASSERT_GE(entry, 0);
  ASSERT_EQ(store.store()->GetSize(entry), 660);
  protocol::LaunchBlock block;
  ASSERT_TRUE(protocol::ReadLaunchBlock(store.store()->GetData(entry), 660, &block));
  EXPECT_EQ(block.size, 660u);
  EXPECT_STREQ(block.host, "127.0.0.1");
  EXPECT_EQ(block.port, port);
  EXPECT_EQ(block.room_id, kRoomId);
  EXPECT_EQ(block.area_id, 3u);
  EXPECT_EQ(block.number_id, 1001u);
  EXPECT_STREQ(block.session, kSession);
  EXPECT_STREQ(block.game_title, "象棋");
  EXPECT_STREQ(block.room_title, "新手房");
  EXPECT_EQ(room.StubLine("block"), "block 127.0.0.1 " + port);

  // How the client was started.
  std::vector<outside::StartRecord> starts = outside::ReadStartRecords("StubGame");
  std::erase_if(starts, [&](const outside::StartRecord& r) { return r.pid != static_cast<long>(room.pid()); });
  ASSERT_EQ(starts.size(), 1u);
  const outside::StartRecord& start = starts[0];
  ASSERT_EQ(start.args.size(), 2u) << start.command_line;
  EXPECT_EQ(start.args[1], kSession);
  std::vector<std::string> game_variables;
  for (const std::string& v : start.environment)
    if (v.rfind("ZK_ENVAR_", 0) == 0) game_variables.push_back(v);
  // The system's view of the path: '\' separators.
  std::string keywords = room.host().tree().Path("Area") + "\\Config\\keywords.txt";
  std::replace(keywords.begin(), keywords.end(), '/', '\\');
  const std::vector<std::string> expected = {
      "ZK_ENVAR_AREAID=3", "ZK_ENVAR_NUMBERID=1001", std::string("ZK_ENVAR_SESSIONID=") + kSession,
      "ZK_ENVAR_NICKNAME=meZK_ENVAR_X=1", "ZK_ENVAR_GAMENAME=象棋", "ZK_ENVAR_ROOMNAME=新手房",
      "ZK_ENVAR_GAMEKEYS=StubGame", "ZK_ENVAR_ROOMKEYS=TableRoom.dll", "ZK_ENVAR_GAMEID=7", "ZK_ENVAR_ROOMID=5",
      "ZK_ENVAR_GS_HOST=127.0.0.1", "ZK_ENVAR_GS_PORT=" + port, "ZK_ENVAR_GC_RECONNECT_COUNT=3",
      "ZK_ENVAR_GC_RECONNECT_TIMER=15", "ZK_ENVAR_WORDSFILTER_TYPE=", "ZK_ENVAR_WORDSFILTER_FILE=" + keywords,
      "ZK_ENVAR_WORDSFILTER_TEXT="};
  EXPECT_EQ(game_variables, expected);

  // The log shows the command line and the environment, the session masked.
  const std::string& log = room.log();
  EXPECT_NE(log.find("_ENVARS:"), std::string::npos);
  EXPECT_NE(log.find("ZK_ENVAR_SESSIONID=********"), std::string::npos);
  EXPECT_NE(log.find("StubGame.exe\" ********"), std::string::npos) << log;
  EXPECT_EQ(log.find(kSession), std::string::npos);
}

class Relay : public ::testing::TestWithParam<bool> {};

// Over TCP, and over the window-message channel when the game ships its library.
TEST_P(Relay, AnswersTheHandshakeAndRelaysBothWays) {
  const bool pipe = GetParam();
  GameRoom room("StubGame", {"wait 11200", "send 11201 0004020001ff", "send 11050 00000000", "wait 101"}, {}, true, pipe);
  ASSERT_TRUE(room.EnterAndStart());
  ASSERT_TRUE(room.WaitStub("101 "));
  if (pipe) {
    const std::string window = std::to_string(static_cast<unsigned>(room.frame()->ipc_server().GetServerPort()));
    EXPECT_EQ(room.frame()->current_channel_server(), &room.frame()->ipc_server());
    EXPECT_EQ(room.StubLine("block "), "block " + window + " " + window);
  } else {
    EXPECT_EQ(room.StubLine("block "), "block 127.0.0.1 " + std::to_string(BoundPort(room.frame())));
  }
  // Handshake answered by the room itself: 1 {7}, then 12 with the room's session key.
  EXPECT_EQ(room.StubLine("1 "), "1 07000000");
  const peers::SessionSettings settings;
  EXPECT_EQ(room.StubLine("12 "), "12 10" + Hex(settings.key));
  // 113 and 11100 reach the peer readable (the room's key), 114 and 11103 come back.
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(GS::CMDT_GAME_TOSERVER) == 1; }, 5000));
  std::vector<std::string> versions;
  for (const auto& m : room.peer().Of(1))
    if (m.id == V10::ReqCheckClientVer) versions.push_back(m.fields);
  EXPECT_EQ(versions, (std::vector<std::string>{"{20081117}", "{1}"}));
  const peers::Message* connect = room.peer().Last(GS::CMDT_REQ_PLAYERCONNECT);
  ASSERT_NE(connect, nullptr);
  V10::GamePlayerConnectBody body{};
  V10::ReadBody(connect->body.data(), connect->body.size(), &body);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(body.session), 32), kSession);
  EXPECT_EQ(body.area_id, 3u);
  EXPECT_EQ(body.number_id, 1001u);
  EXPECT_EQ(body.room_id, kRoomId);
  EXPECT_NE(room.StubLine("114 "), "");
  EXPECT_EQ(room.StubLine("11103 "), "11103 00");
  EXPECT_EQ(Hex(room.peer().Last(GS::CMDT_GAME_TOSERVER)->body), "0004020001ff");
  // Both 11200 frames arrive whole, the 6000-byte one too.
  PumpUntil([&] { return room.StubCount("11200 ") >= 2; }, 5000);
  std::vector<std::string> games;
  for (const std::string& line : room.StubRecord())
    if (line.rfind("11200 ", 0) == 0) games.push_back(line.substr(6));
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0], Hex(GameToClient(1024, 8)));
  EXPECT_EQ(games[1], Hex(GameToClient(1025, 5996)));
  // 11050 without a props record of the room: the notice.
  const std::string notice = room.StubLine("101 ");
  V10::PopupRecord popup{};
  std::vector<uint8_t> bytes;
  for (size_t i = 4; i + 1 < notice.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoul(notice.substr(i, 2), nullptr, 16)));
  V10::ReadBody(bytes.data(), bytes.size(), &popup);
  EXPECT_STREQ(popup.title, "【系统提示】");
  EXPECT_STREQ(popup.message, "无法获取道具信息，请重新登录游戏。");
  EXPECT_EQ(popup.value_c, 3);
  EXPECT_EQ(room.peer().Count(RC::ReqPlayerPropsData), 1u);  // only the room's own

  // Closing after relayed traffic: the server hears 11105 {1}.
  HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, room.pid());
  ASSERT_TRUE(p != 0);
  TerminateProcess(p, 0);
  CloseHandle(p);
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(GS::CMDT_GAMECLIENT_GONE) == 1; }, 5000));
  EXPECT_EQ(Hex(room.peer().Last(GS::CMDT_GAMECLIENT_GONE)->body), "01");
}

INSTANTIATE_TEST_SUITE_P(GameLaunch, Relay, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PipeChannel" : "Tcp"; });

void EndProcess(DWORD pid, UINT code) {
  HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, pid);
  ASSERT_TRUE(p != 0);
  TerminateProcess(p, code);
  WaitForSingleObject(p, 5000);
  CloseHandle(p);
}

TEST(GameLaunch, LeavingIsRefusedWhileTheGameRuns) {
  // 259 is an exit code like any other: the process has ended all the same.
  for (const UINT exit_code : {0u, 259u}) {
    GameRoom room;
    ASSERT_TRUE(room.EnterAndStart());
    ASSERT_TRUE(room.WaitStub("11103 "));
    EXPECT_EQ(room.panel()->QueryLeave(), 0);
    EXPECT_TRUE(MessageBoxShows(room.frame(), "你目前正在游戏中，请先关闭游戏再退出房间！"));
    ExpectOkBox(room.frame(), 0);  // 0x2001
    EXPECT_EQ(room.panel()->OnHostNotify(0, room_host_code::kMayClose, 0, nullptr), -1);  // state 7, own state 3
    EndProcess(room.pid(), exit_code);
    EXPECT_EQ(room.panel()->QueryLeave(), 1) << exit_code;
    EXPECT_EQ(room.panel()->OnHostNotify(0, room_host_code::kMayClose, 0, nullptr), 0) << exit_code;
  }
}

TEST(GameLaunch, ASecondStartLeavesTheFirstGameRunning) {
  GameRoom room;
  ASSERT_TRUE(room.EnterAndStart());
  const DWORD first = room.pid();
  room.cues().PushBody(RC::StartGame, V10::U8Body{0});
  ASSERT_TRUE(PumpUntil([&] { return room.frame()->game_process().dwProcessId != first; }, 10000));
  const DWORD second = room.frame()->game_process().dwProcessId;
  HANDLE old = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, first);
  ASSERT_TRUE(old != 0);
  EXPECT_EQ(WaitForSingleObject(old, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(old);
  EndProcess(first, 0);
  EndProcess(second, 0);
}

TEST(GameLaunch, StartsWithoutRoomInformationOrEntryAreHandled) {
  {
    // The entered room has no room information: nothing starts.
    GameRoom room("StubGame", {}, [](peers::RoomPeerConfig& c) { c.rooms = {{6, "高手房"}}; });
    ASSERT_TRUE(room.frame() != nullptr);
    ASSERT_TRUE(PumpUntil([&] { return room.frame()->session_state() == 7; }, 10000));
    room.cues().PushBody(RC::EnterRoomFinish, V10::U32Body{kRoomId});
    room.cues().PushBody(RC::StartGame, V10::U8Body{0});
    PumpFor(1000);
    EXPECT_EQ(room.frame()->game_process().dwProcessId, 0u);
    EXPECT_FALSE(room.LogHas("启动游戏"));
  }
  {
    // 11013 before 11041: no current channel server, the room server's address.
    GameRoom room("StubGame", {"exit"});
    ASSERT_TRUE(room.EnterAndStart(false));
    ASSERT_TRUE(room.WaitStub("block "));
    EXPECT_EQ(room.StubLine("block "), "block 127.0.0.1 " + std::to_string(room.peer().port()));
  }
}

TEST(GameLaunch, UnsafeGameFolderNamesStartNothing) {
  for (const char* name : {"../x", "a b", ""}) {
    GameRoom room(name);
    ASSERT_TRUE(room.EnterAndStart()) << name;
    EXPECT_EQ(room.frame()->game_process().dwProcessId, 0u) << name;
    EXPECT_TRUE(room.LogHas("启动游戏程序失败:游戏目录名")) << name;
    EXPECT_FALSE(room.LogHas("启动游戏客户端")) << name;
  }
}

TEST(GameLaunch, AKickEndsTheGameOnlyWhenAMemberKicked) {
  struct Case {
    const char* message;
    bool ends;
  } cases[] = {{"您已被会员踢出房间", true}, {"您已被请出房间", false}};
  for (const Case& c : cases) {
    GameRoom room;
    ASSERT_TRUE(room.EnterAndStart());
    ASSERT_TRUE(room.WaitStub("11103 "));
    V10::PopupRecord kick = V10::PopupRecord::RoomDefault();
    std::strcpy(kick.message, c.message);
    room.cues().PushBody(GS::PlayerLeaveEx_ToClient, kick);
    // The notice and the record reach the client before it is let go.
    ASSERT_TRUE(PumpUntil([&] { return room.frame()->game_process().hProcess == 0; }, 5000)) << c.message;
    EXPECT_EQ(room.ProcessEnded(c.ends ? 5000 : 1000), c.ends) << c.message;
    if (!c.ends) {
      EXPECT_NE(room.StubLine("101 "), "");
      EXPECT_NE(room.StubLine("11104 "), "");
      EXPECT_EQ(room.panel()->QueryLeave(), 1);  // the room forgot the game
    }
  }
}

TEST(GameLaunch, PropsRequestsAreAnsweredFromTheRoomsRecord) {
  GameRoom room("StubGame", {"wait 11051", "send 11050 00000000"});
  ASSERT_TRUE(room.EnterAndStart());
  ASSERT_TRUE(room.WaitStub("11103 "));
  V10::PlayerPropsRecord props{};
  props.gold = 12, props.charm = 34, props.contribution = 56;
  props.props_count = 1, props.props_ids[0] = 101, props.props_counts[0] = 2;
  room.cues().PushBody(RC::RespPlayerPropsData, props);
  // Relayed once when it arrives, then the answer to the client's 11050.
  ASSERT_TRUE(PumpUntil([&] { return room.StubCount("11051 ") == 2; }, 5000));
  EXPECT_EQ(room.StubCount("101 "), 0u);
  EXPECT_EQ(room.frame()->props().owned_ids(), (std::vector<uint32_t>{101}));
  EXPECT_TRUE(room.LogHas("元宝: 12, 魅力: 34, 贡献: 56"));
}

// Over both channels: the leave is relayed even when the link closes right
// after it, and the client is not reported gone.
TEST(GameLaunch, TheClientLeavingFirstIsNotReportedGone) {
  for (const bool pipe : {false, true}) {
    GameRoom room("StubGame", {"send 11201 00040000", "send 11101", "close"}, {}, true, pipe);
    ASSERT_TRUE(room.EnterAndStart()) << pipe;
    ASSERT_TRUE(room.WaitStub("closed-by-stub")) << pipe;
    ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(GS::CMDT_REQ_PLAYERLEAVE) == 1; }, 5000)) << pipe;
    ASSERT_TRUE(PumpUntil([&] { return room.frame()->current_channel_server()->link_state() == 0; }, 5000)) << pipe;
    PumpFor(500);
    EXPECT_EQ(room.peer().Count(GS::CMDT_GAME_TOSERVER), 1u) << pipe;
    EXPECT_EQ(room.peer().Count(GS::CMDT_GAMECLIENT_GONE), 0u) << pipe;
  }
}

// A client whose process ends before it links, over both channels: the
// game seat hears it has gone (and frees the seat), the player is told,
// and the room may be left.
TEST(GameLaunch, AClientThatEndsBeforeItLinksIsNoticed) {
  for (const bool pipe : {false, true}) {
    GameRoom room("StubGame", {"unlinked"}, {}, true, pipe);
    ASSERT_TRUE(room.EnterAndStart()) << pipe;
    ASSERT_TRUE(room.WaitStub("unlinked")) << pipe;
    EXPECT_EQ(room.panel()->QueryLeave(), 0) << pipe;
    EndProcess(room.pid(), 9);
    ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(GS::CMDT_GAMECLIENT_GONE) == 1; }, 5000)) << pipe;
    EXPECT_EQ(Hex(room.peer().Last(GS::CMDT_GAMECLIENT_GONE)->body), "01") << pipe;
    EXPECT_TRUE(MessageBoxShows(room.frame(), "登录游戏服务器失败")) << pipe;
    EXPECT_EQ(room.peer().Count(GS::CMDT_REQ_PLAYERCONNECT), 0u) << pipe;
    EXPECT_EQ(room.panel()->QueryLeave(), 1) << pipe;
    PumpFor(300);
    EXPECT_EQ(room.peer().Count(GS::CMDT_GAMECLIENT_GONE), 1u) << pipe << " once";
  }
}

// Every way the room's own link ends asks the reconnect question once, and
// the game client's link goes with it.
TEST(GameLaunch, ARoomLinkThatEndsIsNoticedAndTheClientTold) {
  const struct {
    const char* name;
    uint16_t cue;
    peers::Bytes bytes;
  } cases[] = {
      {"a frame announcing 20000 bytes", peers::kCueRaw, {0x20, 0x4e, 0x5b, 0x2b}},
      {"closed by the server", peers::kCueClose, {}},
  };
  for (const auto& c : cases) {
    GameRoom room;
    ASSERT_TRUE(room.EnterAndStart()) << c.name;
    ASSERT_TRUE(room.WaitStub("11103 ")) << c.name;
    room.cues().Push(c.cue, c.bytes);
    EXPECT_TRUE(PumpUntil(
        [&] { return MessageBoxShows(room.frame(), "与服务器的连接被中断,请检查网络状况后点击确定进行重连！"); }, 10000))
        << c.name;
    EXPECT_TRUE(room.WaitStub("closed ", 5000)) << c.name;
    // Later sends go nowhere and ask nothing again.
    room.frame()->SendChatMessage(V10::ChatMsgBody{});
    room.frame()->SendJoinQueue(1);
    PumpFor(300);
    const std::string& log = room.log();
    size_t told = 0;
    for (size_t at = log.find("服务器链接断开!代码:"); at != std::string::npos; at = log.find("服务器链接断开!代码:", at + 1))
      ++told;
    EXPECT_EQ(told, 1u) << c.name << "\n" << log;
  }
}

// A client that links and then ends is the channel's to report, once.
TEST(GameLaunch, ALinkedClientsEndIsReportedOnceByItsChannel) {
  GameRoom room("StubGame", {"send 11201 00040000"});
  ASSERT_TRUE(room.EnterAndStart());
  ASSERT_TRUE(room.WaitStub("11103 "));
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(GS::CMDT_GAME_TOSERVER) == 1; }, 5000));
  EndProcess(room.pid(), 0);
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(GS::CMDT_GAMECLIENT_GONE) == 1; }, 5000));
  PumpFor(500);
  EXPECT_EQ(room.peer().Count(GS::CMDT_GAMECLIENT_GONE), 1u);
  EXPECT_FALSE(MessageBoxShows(room.frame(), "登录游戏服务器失败"));
}

// Safety rows: what the channel server refuses.
TEST(GameLaunch, OnlyTheStartedClientsGameMessagesAreRelayed) {
  struct Case {
    const char* name;
    std::vector<std::string> script;
    const char* stub_sees;  // a record line prefix the stub must show
  } cases[] = {
      {"other messages dropped", {"send 11060 00", "send 11042 00", "send 11016 00", "send 11201 01", "wait 0"}, ""},
      {"a second link of the client", {"second", "wait 0"}, "second-closed"},
      {"a frame announcing 20000 bytes", {"raw 204e5b2b"}, "closed "},
      {"a 1 with a 2-byte body", {"raw 020001000000"}, "closed "},
  };
  for (const Case& c : cases) {
    GameRoom room("StubGame", c.script);
    ASSERT_TRUE(room.EnterAndStart()) << c.name;
    ASSERT_TRUE(room.WaitStub("11103 ")) << c.name;
    if (*c.stub_sees) {
      EXPECT_TRUE(room.WaitStub(c.stub_sees, 5000)) << c.name;
      EXPECT_EQ(room.StubLine("second-received"), "") << c.name;
      // The room goes on.
      PumpFor(200);
      EXPECT_EQ(room.frame()->session_state(), 7) << c.name;
    } else {
      ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(GS::CMDT_GAME_TOSERVER) == 1; }, 5000)) << c.name;
      for (uint16_t id : {RC::ReqHZ, RC::ReqClientTransfer, RC::ReqPlayerAct})
        EXPECT_EQ(room.peer().Count(id), 0u) << c.name << " " << id;
      EXPECT_TRUE(room.LogHas("message 11060 of the game client dropped")) << c.name;
    }
  }
}

TEST(GameLaunch, OtherProcessesCannotLink) {
  GameRoom room;
  ASSERT_TRUE(room.EnterAndStart());
  ASSERT_TRUE(room.WaitStub("11103 "));
  char host[32] = {};
  uint16_t port = 0;
  ASSERT_TRUE(room.frame()->socket_server().GetServerAddr(host, sizeof host));
  port = BoundPort(room.frame());
  EXPECT_STREQ(host, "127.0.0.1");
  // This test process is not the game client: closed unanswered.
  outside_test::Transport network;
  ASSERT_TRUE(network.loaded());
  TransportSocket* other = network.Socket();
  outside_test::RecordingSink sink;
  other->SetSink(&sink);
  ASSERT_TRUE(other->Connect(port, "127.0.0.1"));
  ASSERT_TRUE(PumpUntil([&] { return sink.Count(outside_test::Event::kConnect) == 1; }, 5000));
  const uint8_t version[] = {4, 0, 1, 0, 1, 2, 3, 4};
  other->Send(version, sizeof version);
  ASSERT_TRUE(PumpUntil([&] { return sink.Count(outside_test::Event::kClose) == 1; }, 5000));
  EXPECT_EQ(sink.received, "");
  other->Release();
}

TEST(GameLaunch, UnderTheModuleNameTableRoomTheClientConnectsToTheRoomServer) {
  GameRoom room("StubGame", {"exit"}, {}, false);
  HMODULE module = 0;
  TableRoomPanelInterface* panel = OpenModulePanel(room.host(), BuiltWorkDir() + "/Modules/TableRoom.so", &module);
  ASSERT_NE(panel, nullptr);
  const std::vector<uint8_t> login = LoginImage(3, 1001, "player1");
  panel->SetLoginRecord(login.data());
  const RoomRecord record = room.Room();
  panel->EnterRoom(&record);
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(RC::ReqPlayerPropsData) == 1; }, 10000));
  room.cues().PushBody(RC::EnterRoomFinish, V10::U32Body{kRoomId});
  room.cues().PushBody(RC::StartGame, V10::U8Body{0});
  ASSERT_TRUE(room.WaitStub("exit"));
  const std::string port = std::to_string(room.peer().port());
  EXPECT_EQ(room.StubLine("block "), "block 127.0.0.1 " + port);
  bool seen = false;
  for (const outside::StartRecord& r : outside::ReadStartRecords("StubGame")) {
    const auto& env = r.environment;
    if (std::find(env.begin(), env.end(), "ZK_ENVAR_GS_PORT=" + port) != env.end()) seen = true;
  }
  EXPECT_TRUE(seen);
  panel->Release();
  EXPECT_EQ(ExitModule(module), 1);
}

TEST(GameLaunch, KickRequestsGoThroughTheRoomsKick) {
  // 11039 twice within the kick interval: the second is refused with a notice.
  const std::string kick = "03000000ea030000" "00";  // area 3, number 1002, empty text
  GameRoom room("StubGame", {"send 11039 " + kick, "send 11039 " + kick, "wait 101"});
  ASSERT_TRUE(room.EnterAndStart());
  ASSERT_TRUE(room.WaitStub("101 "));
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(RC::ReqVipKickUser) == 1; }, 5000));
  EXPECT_EQ(room.peer().Last(RC::ReqVipKickUser)->fields, "{3, 1002, }");
  EXPECT_EQ(room.StubCount("101 "), 1u);
}

// The popup message of a stand-in line "101 <hex>".
std::string PopupMessageOf(const std::string& line) {
  std::vector<uint8_t> bytes;
  for (size_t i = 4; i + 1 < line.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoul(line.substr(i, 2), nullptr, 16)));
  V10::PopupRecord popup{};
  V10::ReadBody(bytes.data(), bytes.size(), &popup);
  return popup.message;
}

// The client's own 11052 over the window-message channel goes through the
// room's props use: its catalogue, stock and count rules, its server number
// in place of the client's, and its notices back to the client.
TEST(GameLaunch, TheClientsPropsUseIsDecidedByTheRoom) {
  struct Case {
    uint32_t props_id, count;
    const char* text;
    const char* sent;    // the request at the server, "" for none
    const char* notice;  // the notice at the client, "" for none
  };
  const Case cases[] = {
      {50, 1, "areaid=3;numid=1002;", "{50, 1, areaid=3;numid=1002;, 50}", ""},
      {50, 101, "areaid=3;numid=1002;", "", "您已经没有玫瑰道具了，请到商城购买后使用！"},
      {51, 1, "areaid=3;numid=1002;", "", "您已经没有道具道具了，请到商城购买后使用！"},
      {50, 0, "areaid=3;numid=1002;", "", ""},
      {70, 1, "areaid=3;numid=1002;", "", "您选择的功能或道具暂时还无法使用！"},
      {301, 1, "", "{301, 1, areaid=3;numid=1001;, 301}", ""},  // no text: the own player
  };
  // Each case is followed by an 11050, whose answer 11051 ends its lines.
  std::vector<std::string> script;
  for (const Case& c : cases) {
    V10::ReqUsePropsBody use{};
    use.props_id = c.props_id, use.count = c.count, use.server_number = 7;
    std::strcpy(use.text, c.text);
    script.push_back("send 11052 " + Hex(peers::EncodeBody(use)));
    script.push_back("send 11050 00000000");
  }
  GameRoom room("StubGame", script, {}, true, true);
  ASSERT_TRUE(PumpUntil([&] { return room.frame() && room.frame()->session_state() == 7; }, 10000));
  const std::string archive =
      "<root><propslist>"
      "<props id=\"1\" name=\"玫瑰\" propsid=\"50\"/>"
      "<props id=\"2\" name=\"\" propsid=\"51\"/>"
      "<props id=\"4\" name=\"小喇叭\" propsid=\"301\"/>"
      "</propslist></root>";
  room.host().tree().Write("Users/props.zip", CatalogueFile(archive, static_cast<uint32_t>(archive.size())));
  ASSERT_EQ(room.frame()->props().library().Load(room.host().tree().Path("Users/props.zip").c_str()), 1);
  V10::PlayerPropsRecord owned{};
  owned.props_count = 3;
  owned.props_ids[0] = 50, owned.props_counts[0] = 100;
  owned.props_ids[1] = 51, owned.props_counts[1] = 0;
  owned.props_ids[2] = 301, owned.props_counts[2] = 2;
  room.frame()->props().SetRecord(owned);
  *room.frame()->props_store().Add(3, 1001) = owned;

  ASSERT_TRUE(room.EnterAndStart());
  EXPECT_EQ(room.frame()->current_channel_server(), &room.frame()->ipc_server());
  const size_t rows = std::size(cases);
  ASSERT_TRUE(PumpUntil([&] { return room.StubCount("11051 ") == rows; }, 10000));
  // The stand-in's lines after the handshake, cut at each 11051.
  std::vector<std::vector<std::string>> notices(1);
  for (const std::string& line : room.StubRecord()) {
    if (line.rfind("11051 ", 0) == 0) notices.emplace_back();
    else if (line.rfind("101 ", 0) == 0) notices.back().push_back(PopupMessageOf(line));
  }
  std::vector<std::string> expected_sent;
  for (const Case& c : cases)
    if (c.sent[0]) expected_sent.push_back(c.sent);
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(RC::ReqUseProps) >= expected_sent.size(); }, 5000));
  for (size_t i = 0; i < rows; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("props " + std::to_string(c.props_id) + " count " + std::to_string(c.count));
    EXPECT_EQ(notices[i], c.notice[0] ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
  }
  std::vector<std::string> sent;
  for (const peers::Message& m : room.peer().server().recorder().Snapshot())
    if (m.id == RC::ReqUseProps) sent.push_back(m.fields);
  EXPECT_EQ(sent, expected_sent);
}

// Records on the channel that do not come from the linked client's process.
TEST(GameLaunch, ForgedChannelRecordsAreIgnored) {
  GameRoom room("StubGame", {}, {}, true, true);
  ASSERT_TRUE(room.EnterAndStart());
  ASSERT_TRUE(room.WaitStub("11103 "));
  const HWND server = static_cast<HWND>(room.frame()->ipc_server().GetServerPort());
  const HWND stub = room.frame()->ipc_server().peer_window();
  ASSERT_NE(stub, 0u);
  // A data record with a whole 11201 frame (empty body), claimed to come
  // from the stub's window by this process.
  uint8_t record[24] = {};
  record[8] = static_cast<uint8_t>(stub), record[9] = static_cast<uint8_t>(stub >> 8);
  record[10] = static_cast<uint8_t>(stub >> 16), record[11] = static_cast<uint8_t>(stub >> 24);
  record[16] = 4;
  record[22] = 0xC1, record[23] = 0x2B;
  COPYDATASTRUCT data{};
  data.dwData = 5000;
  data.cbData = sizeof record;
  data.lpData = record;
  SendMessageA(server, WM_COPYDATA, static_cast<WPARAM>(stub), reinterpret_cast<LPARAM>(&data));
  PumpFor(500);
  EXPECT_EQ(room.peer().Count(GS::CMDT_GAME_TOSERVER), 0u);
  EXPECT_EQ(room.frame()->ipc_server().link_state(), TableRoomOne::kLinkRelaying);

  // A stray connect record to the linked client, from a window of this
  // process: the client keeps its link, told nothing.
  uint8_t connect[16] = {};
  const HWND own = room.host().window();
  for (int i = 0; i < 4; ++i) connect[8 + i] = static_cast<uint8_t>(own >> (8 * i));
  COPYDATASTRUCT stray{};
  stray.dwData = 1000;
  stray.cbData = sizeof connect;
  stray.lpData = connect;
  SendMessageA(stub, WM_COPYDATA, static_cast<WPARAM>(own), reinterpret_cast<LPARAM>(&stray));
  PumpFor(500);
  EXPECT_EQ(room.StubCount("connected "), 1u);
  EXPECT_EQ(room.StubCount("closed "), 0u);
  EXPECT_EQ(room.frame()->ipc_server().link_state(), TableRoomOne::kLinkRelaying);
  // One to the room's channel server drops its client, and says so on
  // both sides: the client is closed, the game seat hears it has gone.
  SendMessageA(server, WM_COPYDATA, static_cast<WPARAM>(own), reinterpret_cast<LPARAM>(&stray));
  EXPECT_TRUE(room.WaitStub("closed ", 5000));
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(GS::CMDT_GAMECLIENT_GONE) == 1; }, 5000));
}

TEST(GameLaunch, AGameClientThatMustUpdateIsLetGo) {
  GameRoom room("StubGame", {}, [](peers::RoomPeerConfig& c) { c.game.version_result = 2; });
  ASSERT_TRUE(room.EnterAndStart());
  // The room tells the game server (11100 of zeros) and lets the client go.
  ASSERT_TRUE(PumpUntil([&] { return room.frame()->game_process().hProcess == 0; }, 10000));
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(GS::CMDT_REQ_PLAYERCONNECT) >= 1; }, 5000));
  const peers::Message* zero = room.peer().Last(GS::CMDT_REQ_PLAYERCONNECT);
  EXPECT_EQ(Hex(zero->body), std::string(88, '0'));
  ASSERT_TRUE(room.WaitStub("11104 "));
  EXPECT_EQ(room.StubLine("114 "), "");  // the refusal itself is not relayed
  EXPECT_FALSE(room.ProcessEnded(300));  // not a member's kick: it keeps running
}

}  // namespace
}  // namespace room_test
