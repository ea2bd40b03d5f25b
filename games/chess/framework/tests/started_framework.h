// A framework root started in-process on the headless desktop with a game
// view that records the framework's offers to it and can be told to take
// them, optionally connected to the game peer on 127.0.0.1.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chess/framework/game_framework.h"
#include "frame/core/launch_data.h"
#include "framework_fixture.h"
#include "peers/game_role.h"
#include "peers/peer_server.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/process.h"
#include "protocol/v10/ids.h"
#include "transport_support.h"

namespace chess::framework::test {

// The game view: each offer is kept; `take*` makes it answer non-zero.
class OfferArea : public GameArea {
 public:
  struct Line {
    uint32_t colour;
    std::string text;
  };
  int OnFrameworkControlEvent(uint32_t code, uint32_t, uint32_t, const char* name) override {
    controlEvents.push_back(std::to_string(code) + " " + name);
    return takeControlEvents ? 1 : 0;
  }
  int OnChatSending(uint32_t colour, const char* text) override {
    sending.push_back({colour, text});
    return takeSending ? 1 : 0;
  }
  int OnSystemText(uint32_t colour, const char* text) override {
    systemTexts.push_back({colour, text});
    return takeSystemTexts ? 1 : 0;
  }
  int OnChatInput(uint32_t* colour, const char* text) override {
    inputs.push_back({*colour, text});
    if (inputColour != 0) *colour = inputColour;
    return takeInput ? 1 : 0;
  }
  int OnChatLine(uint32_t, uint32_t, const char*, const char* text, uint32_t, uint32_t kind) override {
    chatLines.push_back({kind, text});
    return takeChatLines ? 1 : 0;
  }
  int OnSeatButtons(uint32_t flags) override {
    seatFlags.push_back(flags);
    return takeSeatButtons ? 1 : 0;
  }
  int GetMatchTextColour() override { return static_cast<int>(kWarningColour); }
  int GetSeatOfPosition(int32_t position) override { return position; }
  int16_t GetViewPosition(int32_t seat) override { return static_cast<int16_t>(seat); }

  static constexpr uint32_t kWarningColour = 0xFF00AA00u;
  std::vector<std::string> controlEvents;
  std::vector<Line> sending, systemTexts, inputs, chatLines;
  std::vector<uint32_t> seatFlags;
  bool takeControlEvents = false, takeSending = false, takeSystemTexts = false, takeInput = false,
       takeChatLines = false, takeSeatButtons = false;
  uint32_t inputColour = 0;
};

// A hook table whose game view is made by `Make` (null: none).
template <typename Area>
class AreaHooks : public StubHooks {
 public:
  GameArea* CreateGameArea(uint32_t, uint32_t, uint32_t) override {
    if (!makeArea) return nullptr;
    auto* area = new Area;
    if (!area->Create("GameArea", 10, 10, nullptr, 0)) {
      delete area;
      return nullptr;
    }
    return area_ = area;
  }
  Area* area_ = nullptr;
  bool makeArea = true;
};
using OfferHooks = AreaHooks<OfferArea>;

// The frame group: the game view's placeholder and the children given.
inline std::string FrameOf(const std::string& children) {
  return R"(<GUI Key="KW_FRAMEWORK" Type="Gui" Caption="frame" Size="800,600">)"
         R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="gv" Size="500,400" Offset="20,40"/>)" +
         children + "</GUI>";
}
inline constexpr char kGameViewOnly[] =
    R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="game view" Size="500,400">)"
    R"(<GUI Key="KW_GAME_AREA" Type="Gui" Caption="area" Offset="0,0" Size="500,400"/></GUI>)";

// The framework root added to the shell with a hook table of the test's,
// the store and the transport library loaded, a game peer when started.
class FrameworkRun : public FrameworkTest {
 protected:
  explicit FrameworkRun(GameHookTable* hooks) : hookTable_(hooks) {}
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(transport_.loaded());
    ASSERT_TRUE(frame::LoadSharedStore(writer_, Bin()));
    MakeWindow(800, 600);
  }
  void TearDown() override {
    DropFramework();
    writer_.store()->Delete(writer_.store()->Find(key_.c_str()));
    if (server_) server_->Stop();
    platform::clock::UseRealClock();
    FrameworkTest::TearDown();
  }
  static std::string Bin() { return std::string(CHESS_FRAMEWORK_WORK_DIR) + "/Bin"; }
  void DropFramework() {
    delete framework_;
    framework_ = nullptr;
  }
  // The framework added to the shell with the command line's words after
  // the program; whether its start succeeded.
  bool Start(const std::string& words, const std::vector<std::string>& groups) {
    WriteScreens(kFrameworkConfig, groups);
    uiGameFramework::Context context;
    context.hooks = hookTable_;
    context.transport = transport_.factory;
    context.baseDirectory = folder_;
    context.storeDirectory = Bin();
    context.commandLine = "RiverBoard.exe " + words;
    framework_ = new uiGameFramework(std::move(context));
    EXPECT_TRUE(framework_->Create("游戏客户端主框架", 800, 600, nullptr, 0));
    if (shell()->AddChild(framework_, 0, 0)) return true;
    DropFramework();
    return false;
  }

  GameHookTable* hookTable_;
  outside_test::Transport transport_{"Games/Billiards/PacketKit.so"};
  protocol::SharedStoreClient writer_;
  const std::string key_ = "chess-framework-" + std::to_string(GetCurrentProcessId());
  std::unique_ptr<peers::PeerServer> server_;
  uiGameFramework* framework_ = nullptr;
};

class StartedFramework : public FrameworkRun {
 protected:
  StartedFramework() : FrameworkRun(&hooks_) {}

  // Started from the groups without a server (replay mode); whether it was.
  bool StartOffline(const std::vector<std::string>& groups) {
    if (!PublishLaunchRecord(writer_, key_, 1)) return false;
    return Start(key_ + " REPLAYMODE", groups);
  }
  // Started against a game peer, the link accepted.
  bool StartAgainstPeer(const std::vector<std::string>& groups) {
    peers::GamePeerConfig config;
    server_ = StartGamePeer(config);
    if (!PublishLaunchRecord(writer_, key_, server_->port()) || !Start(key_, groups)) return false;
    return Pump([&] { return framework_->link().state() == frame::GameServerLink::kAccepted; });
  }
  // A player at the table (id 3:nid) with the nickname.
  void Seat(uint32_t nid, const std::string& nickname) {
    PlayerDataMessage data;
    data.bid = 3, data.nid = nid;
    std::strncpy(data.nickname, nickname.c_str(), sizeof data.nickname - 1);
    PlayerRecord player;
    player.SetData(data);
    framework_->players()[(uint64_t{3} << 32) | nid] = player;
  }
  // A control notification (3012) from a window.
  int Notify(MainViewWindow* from, const char* name, uint32_t code, uint32_t a = 0, uint32_t b = 0) {
    ControlNotifyRecord record{};
    std::strncpy(record.name, name, sizeof record.name - 1);
    record.code = code, record.a = a, record.b = b;
    return framework_->notify().Notify(from, kNotifyControlEvent, &record, sizeof record);
  }
  // The bodies of the inner messages the peer received (outer 11201).
  std::vector<peers::Bytes> InnerMessagesSent() const {
    std::vector<peers::Bytes> out;
    for (const auto& m : server_->recorder().Snapshot())
      if (m.id == Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER) out.push_back(m.body);
    return out;
  }
  // Lines the chat panel shows (without a chat view they go to the log).
  std::vector<std::string> ChatLines() {
    std::vector<std::string> lines;
    for (const std::string& line : TakeLog())
      if (line.find("<FONT COLOR=") != std::string::npos) lines.push_back(line);
    return lines;
  }
  OfferArea* Area() const { return hooks_.area_; }

  OfferHooks hooks_;
};

}  // namespace chess::framework::test
