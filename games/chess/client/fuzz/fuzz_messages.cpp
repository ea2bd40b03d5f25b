// The chess framework and game area on outside inner messages, through the
// entry the server link hands them to (0 the match text, 1 to 255 the
// framework's messages, the game's above): the engine with the shipped
// skin and one window made once, then per input a framework started in
// replay mode (no link), the program's hook table making the area, the own
// player (0, 0) on seat 0 and another on seat 1, and the input's records
// delivered one by one. A crash or a read past a body is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_engine.h"
#include "chess/client/game_messages.h"
#include "chess/client/river_board_game_area.h"
#include "chess/client/river_board_hooks.h"
#include "chess/engine/base_app.h"
#include "chess/engine/gui_shell.h"
#include "chess/engine/resource_manager.h"
#include "chess/framework/framework_messages.h"
#include "chess/framework/game_framework.h"
#include "platform/com/objbase.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/records.h"
#include "platform/kernel/path.h"
#include "protocol/testing/memory_transport.h"

namespace chess::client {
namespace {

constexpr int32_t kWidth = 1024, kHeight = 738;
constexpr uint32_t kOtherLow = 2002, kArea = 3;

struct Shared {
  std::string folder;
  ::chess::engine::BaseWnd window;
  RiverBoardHooks hooks;
};

// The engine, the shipped framework and game skin, the screens file in the
// base folder and the window; the window closed at exit before the
// engine's pools go (which leave what is still held to the system).
Shared* Prepare() {
  static Shared* shared = []() -> Shared* {
    // The store library is loaded from the work tree's Bin.
    setenv("WORK_DIR", CHESS_WORK_DIR, 1);
    auto* s = new Shared;
    s->folder = controls::bench::StartBenchEngine("chess-fuzz");
    if (s->folder.empty() || OleInitialize(nullptr) != S_OK) return nullptr;
    for (const char* index : {"/Framework/Framework.xml", "/Game/Game.xml"})
      if (!::chess::engine::LoadResourceIndex(platform::ToSystemPath(std::string(CHESS_SKIN) + index).c_str(), 0,
                                              nullptr, 0))
        return nullptr;
    if (!::chess::engine::BuildResources(0, 0)) return nullptr;
    std::ifstream in(std::string(CHESS_SKIN) + "/FrameworkConfig.xml", std::ios::binary);
    std::stringstream screens;
    screens << in.rdbuf();
    std::ofstream(s->folder + "/FrameworkConfig.xml", std::ios::binary) << screens.str();
    if (s->window.Create("RiverBoard", kWidth, kHeight, ::chess::engine::kShellPopup, 0, 0) == 0) return nullptr;
    std::atexit([] { delete shared; });
    return s;
  }();
  return shared;
}

framework::PlayerRecord Player(uint32_t bid, uint32_t nid, const char* nickname, uint16_t seat) {
  framework::PlayerDataMessage data;
  data.bid = bid;
  data.nid = nid;
  std::snprintf(data.nickname, sizeof data.nickname, "%s", nickname);
  data.seat = seat;
  data.state = 1;
  framework::PlayerRecord player;
  player.SetData(data);
  return player;
}

void Run(const uint8_t* data, size_t size) {
  Shared* shared = Prepare();
  if (shared == nullptr) std::abort();
  framework::uiGameFramework::Context context;
  context.hooks = &shared->hooks;
  context.transport = protocol::testing::MemoryTransport::Interface();
  context.baseDirectory = shared->folder;
  context.storeDirectory = std::string(CHESS_WORK_DIR) + "/Bin";
  context.commandLine = std::string("RiverBoard.exe fuzz ") + framework::kReplayWord;
  auto* frame = new framework::uiGameFramework(std::move(context));
  shared->hooks.game_area = nullptr;
  if (!frame->Create("游戏客户端主框架", kWidth, kHeight, nullptr, 0) ||
      !shared->window.GetShell()->AddChild(frame, 0, 0))
    std::abort();
  auto* area = static_cast<RiverBoardGameArea*>(shared->hooks.game_area);
  if (area == nullptr) std::abort();
  area->OnFrameworkPlaced();
  frame->players()[0] = Player(0, 0, "红方", 0);
  frame->players()[uint64_t{kArea} << 32 | kOtherLow] = Player(kArea, kOtherLow, "黑方", 1);
  fuzz_records::ForEach(data, size, [&](uint16_t id, const std::vector<uint8_t>& body) {
    frame->OnGamePayload(id, body.empty() ? nullptr : body.data(), static_cast<uint16_t>(body.size()));
  });
  delete frame;
  protocol::testing::MemoryTransport::Reset();
}

}  // namespace
}  // namespace chess::client

std::vector<std::string> FuzzSeeds() {
  using namespace chess::client;
  // A game: rules, times, running, red on the own seat, two moves, a draw
  // asked, a snapshot, the end; a chat line and the match text between.
  std::string game;
  GameRules rules;
  rules.ruleValue = {10, 20, 30};
  rules.takeBackPerGame = 3, rules.drawPerGame = 3, rules.checkLimit = 3, rules.chaseLimit = 3;
  fuzz_records::Append(&game, kMsgRules, WriteGameRules(rules));
  fuzz_records::Append(&game, kMsgTimes, WriteTimeSettings({600, 0, 30}));
  fuzz_records::Append(&game, kMsgTableState, WriteTableState(kTableRunning));
  fuzz_records::Append(&game, kMsgStart, WriteGameStartNotice({0, 0}));
  ChessMove move;
  move.seat = 0, move.fromFile = 7, move.fromRank = 2, move.toFile = 4, move.toRank = 2;
  fuzz_records::Append(&game, kMsgMove, WriteChessMove(move));
  fuzz_records::Append(&game, kMsgTurn, WriteTurnNotice({1, 3}));
  move.seat = 1, move.fromFile = 1, move.fromRank = 9, move.toFile = 2, move.toRank = 7;
  fuzz_records::Append(&game, kMsgMove, WriteChessMove(move));
  fuzz_records::Append(&game, kMsgDraw, WriteSeatRequest({kRequestAsk, 1}));
  chess::framework::ChatMessage chat;
  chat.bid = kArea, chat.nid = kOtherLow, chat.colour = 0xFF112233u;
  std::snprintf(chat.speaker, sizeof chat.speaker, "黑方");
  std::snprintf(chat.text, sizeof chat.text, "你好");
  uint8_t out[chess::framework::kInnerBufferSize];
  fuzz_records::Append(&game, chess::framework::kMsgChat, out, chess::framework::WriteChatMessage(chat, out));
  fuzz_records::Append(&game, chess::framework::kMsgMatchText, std::string("比赛开始", sizeof "比赛开始"));
  TableSnapshot snapshot;
  snapshot.used = 2;
  snapshot.moves[0] = {7, 2, 4, 2};
  snapshot.moves[1] = {1, 9, 2, 7};
  snapshot.gameTimeLeft = {500, 480};
  fuzz_records::Append(&game, kMsgSnapshot, WriteTableSnapshot(snapshot));
  GameOverNotice over;
  over.winner = 0, over.endKind = 1, over.scoreChange = {10, -10};
  fuzz_records::Append(&game, kMsgGameOver, WriteGameOverNotice(over));
  // Every game message at its size, zero-filled.
  std::string each;
  for (uint16_t id = kMsgPrepare; id <= kMsgManualRecord; ++id)
    if (const uint16_t size = GameMessageSize(id)) fuzz_records::Append(&each, id, std::string(size, '\0'));
  return {game, each};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  chess::client::Run(data, size);
  return 0;
}
