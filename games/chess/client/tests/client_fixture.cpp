/*
 * Starts the chess client inside the test process and lets a test both drive it and read back what
 * it did. SetUp loads sounds and looks, then StartClient publishes a launch record, creates the
 * framework against a local game peer and waits until the link is accepted. Server messages are
 * not sent over that link: Feed hands them straight to the game area, so their effects are in
 * place when the call returns. Outgoing data does cross the link and is read from the peer's
 * recorder, while sounds and chat are read from logs. The Take methods consume what they return,
 * so a test calls them once beforehand to drop older output.
 */
#include "client_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "chess/engine/resource_manager.h"
#include "chess/engine/sound.h"
#include "frame/core/launch_data.h"
#include "peers/game_role.h"
#include "platform/com/objbase.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "protocol/v10/ids.h"
#include "resource_fixture.h"
#include "table_fixture.h"
#include "test_support.h"

namespace chess::client::test {

namespace {

// Resource type numbers as the engine's GetResource and LoadResource take them.
constexpr DWORD kTexture = 1, kAnimation = 2, kEffect = 3;
// Used twice: SetUp makes sure each name has an effect, and TakeSounds turns a played sample back
// into its name. A sound left out of this list is reported as "sample" and a number.
const char* const kGameSounds[] = {"Sound.Start", "Sound.sndJiang", "Sound.sndPata", "Sound.sndPa",
                                   "Sound.sndwin", "Sound.sndlost", "Sound.cannot", "Sound.snd_mousedown"};

// A file that can't be opened gives an empty string. TakeSounds relies on this when nothing has
// been played since it removed the log.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The look is spliced in before the closing quote of the caption, so it starts with a quote and
// leaves its own last value open. For a Button with key K the pieces join as Caption="K, then "
// Res="Skin.Button, then " Size="60,20".
std::string Text(const char* key, const char* type = "TextCtrl") {
  const std::string kind = type;
  const std::string look = kind == "Button" || kind == "StyleCtrl" ? "\" Res=\"Skin.Button"
                           : kind == "Clock" ? "\" Res=\"Skin.Button\" ResNum=\"Skin.Button"
                                             : "";
  return std::string("<GUI Key=\"") + key + "\" Type=\"" + type + "\" Caption=\"" + key + look +
         "\" Size=\"60,20\" Offset=\"0,0\"/>";
}

// The game window group: the area and every framework control it uses.
std::string GameViewGroup() {
  // The first element is left open here, so that all that follows becomes its child; the return
  // statement closes it.
  std::string group = R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="game view" Size="800,600">)"
                      R"(<GUI Key="KW_GAME_AREA" Type="Gui" Caption="area" Offset="0,0" Size="800,600"/>)";
  for (const char* button : {"KW_BTN_REPENT", "KW_BTN_GIVEUP", "KW_BTN_PEACE", "KW_BTN_READ_MANUAL",
                             "KW_BTN_LOAD_MANUAL", "KW_BTN_START_GAME"})
    group += std::string("<GUI Key=\"") + button + "\" Type=\"Button\" Caption=\"" + button +
             "\" Res=\"Skin.Button\" Size=\"40,20\" Offset=\"0,0\"/>";
  // The suffix is the side of the view, not the seat: 0 is the top and 1 the bottom, where the own
  // player sits.
  for (int v = 0; v < 2; ++v) {
    const std::string side = std::to_string(v);
    for (const char* text : {"KW_PLAYER_NAME_", "KW_PLAYER_SCORE_", "FaceName_", "FaceRank_", "FaceScore_",
                             "FaceBlog_"})
      group += Text((text + side).c_str());
    for (const char* picture : {"KW_PLAYER_READY_", "JiangShuai_", "Face_", "SelfFace_", "SignZuan_", "SignFriend_"})
      group += Text((picture + side).c_str(), "StyleCtrl");
    group += Text(("BtnFriend_" + side).c_str(), "Button");
    group += Text(("KW_PLAYER_BACK_" + side).c_str(), "Gui");
  }
  group += Text("StartClock", "Clock") + Text("WaitRule", "Gui");
  return group + "</GUI>";
}

constexpr char kFrameGroup[] =
    R"(<GUI Key="KW_FRAMEWORK" Type="Gui" Caption="frame" Size="800,600">)"
    R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="gv" Size="600,500" Offset="0,0"/>)"
    R"(<GUI Key="KW_TITLE_BAR_BTN_CLOSE" Type="Button" Caption="close" Res="Skin.Button" Size="40,20" Offset="700,0"/>)"
    "</GUI>";

}  // namespace

// The callbacks through which the framework reaches the game. Only CreateGameArea does real work;
// the others give the plainest answer.
class ClientTest::Hooks : public chess::framework::GameHookTable {
 public:
  BOOL GetEngineConfig(::engine::EngineStartInfo*) override { return TRUE; }
  BOOL GetAppInfo(chess::framework::GameAppInfo*) override { return TRUE; }
  void OnExit() override {}
  BOOL AttachGameResources() override { return TRUE; }
  const char* GetPacketKitName() override { return nullptr; }
  const char* GetLayoutSource(uint32_t*) override { return nullptr; }
  chess::framework::GameArea* CreateGameArea(uint32_t, uint32_t, uint32_t) override {
    auto* area = new RiverBoardGameArea;
    if (!area->Create("GameArea", 10, 10, nullptr, 0)) {
      delete area;
      return nullptr;
    }
    // The inherited pointer is set only after Create succeeded. StartClient takes the area from
    // it.
    return game_area = area;
  }
};

// The order matters: sounds and looks are loaded before the framework starts, and StartClient
// comes last because it needs the window, the hooks and the files written by BeforeStart.
void ClientTest::SetUp() {
  FrameworkTest::SetUp();
  calls_ = ::engine::test::LinuxForm(folder_) + "/sound-calls.txt";
  // Set before the module is loaded, so the path is there whenever the module looks for it.
  // TakeSounds reads the same file.
  setenv("RECORDING_SOUND_LOG", calls_.c_str(), 1);
  ASSERT_TRUE(chess::engine::LoadSoundModule("RecordingSound.dll", 44100));
  if (Shipped()) {
    // S_OK, not S_FALSE, is required: the thread must not have been initialised before. TearDown
    // makes the matching OleUninitialize call.
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    for (const char* index : {"/Framework/Framework.xml", "/Game/Game.xml"})
      ASSERT_TRUE(chess::engine::LoadResourceIndex(platform::ToSystemPath(CHESS_SKIN + std::string(index)).c_str(),
                                                   0, nullptr, 0));
    ASSERT_TRUE(chess::engine::BuildResources(0, 0));
  } else {
    chess::table::test::LoadChessLooks();
  }
  for (const char* name : kGameSounds) {
    // A sound that the loaded looks already bring is kept. The others get a sample whose bytes
    // contain their own name, so no two are alike.
    if (chess::engine::GetResource(kEffect, name) != nullptr) continue;
    const std::string sample = std::string("SAMP-") + name;
    ASSERT_TRUE(chess::engine::LoadResource(kEffect, name, sample.data(), static_cast<DWORD>(sample.size())));
  }
  // The end flag's seven frames, until the skin has them.
  if (chess::engine::GetResource(kAnimation, "Game.EndFlag") == nullptr) {
    // Seven frames of 10 by 10 pixels lie side by side in the 70 by 10 strip; frame 6 starts at x
    // = 60. The texture is loaded first because the script refers to it.
    const std::string png = ::engine::test::SolidPng(70, 10, 200, 40, 40);
    ASSERT_TRUE(chess::engine::LoadResource(kTexture, "EndFlagStrip", png.data(), static_cast<DWORD>(png.size())));
    std::string script = "<animation>";
    for (int i = 0; i < 7; ++i)
      script += "<aniframe texture=\"_GLOBAL.EndFlagStrip\" rectangle=\"" + std::to_string(i * 10) +
                ", 0, 10, 10\" alpha=\"255\"/>";
    script += "</animation>";
    ASSERT_TRUE(chess::engine::LoadResource(kAnimation, "Game.EndFlag", script.data(),
                                            static_cast<DWORD>(script.size())));
  }
  ASSERT_TRUE(transport_.loaded());
  ASSERT_TRUE(frame::LoadSharedStore(writer_, std::string(CHESS_FRAMEWORK_WORK_DIR) + "/Bin"));
  // Process id and test name keep the launch records of tests running side by side apart in the
  // shared store.
  key_ = "chess-client-" + std::to_string(GetCurrentProcessId()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name();
  MakeWindow(800, 600);
  hooks_ = std::make_unique<Hooks>();
  BeforeStart();
  StartClient();
}

// The framework goes first, while the peer, the store and the base fixture's window are still
// there.
void ClientTest::TearDown() {
  delete framework_;
  framework_ = nullptr;
  // The store is shared beyond this fixture, so the launch record is taken out again.
  writer_.store()->Delete(writer_.store()->Find(key_.c_str()));
  // Still null when SetUp stopped at a failed assertion before the peer was started.
  if (server_) server_->Stop();
  // Undoes SetTestClock for tests that used it; otherwise the next test in this process would run
  // on a stopped clock.
  platform::clock::UseRealClock();
  FrameworkTest::TearDown();
  if (Shipped()) OleUninitialize();
  unsetenv("RECORDING_SOUND_LOG");
}

// The peer is started first because its port goes into the launch record, and the configuration is
// written before the framework is created. An assertion that fails here leaves only this method.
void ClientTest::StartClient() {
  server_ = chess::framework::test::StartGamePeer({});
  ASSERT_TRUE(chess::framework::test::PublishLaunchRecord(writer_, key_, server_->port()));
  if (Shipped())
    Write(chess::framework::kFrameworkConfig, ReadAll(std::string(CHESS_SKIN) + "/FrameworkConfig.xml"));
  else
    WriteScreens(chess::framework::kFrameworkConfig, {kFrameGroup, GameViewGroup()});
  chess::framework::uiGameFramework::Context context;
  context.hooks = hooks_.get();
  context.transport = transport_.factory;
  context.baseDirectory = folder_;
  context.storeDirectory = std::string(CHESS_FRAMEWORK_WORK_DIR) + "/Bin";
  // The program name, then the key of the launch record published above.
  context.commandLine = "RiverBoard.exe " + key_;
  framework_ = new chess::framework::uiGameFramework(std::move(context));
  ASSERT_TRUE(framework_->Create("游戏客户端主框架", 800, 600, nullptr, 0));
  ASSERT_TRUE(shell()->AddChild(framework_, 0, 0)) << ::testing::PrintToString(TakeLog());
  // The cast holds because CreateGameArea makes no other type of area; a null pointer stays null
  // and is caught by the next line.
  area_ = static_cast<RiverBoardGameArea*>(hooks_->game_area);
  ASSERT_NE(area_, nullptr);
  area_->OnFrameworkPlaced();
  ASSERT_TRUE(Pump([&] { return framework_->link().state() == frame::GameServerLink::kAccepted; }));
  AddPlayer(kOwnLow, "红方", 0);
  AddPlayer(kOpponentLow, "黑方", 1);
  // Drops the sounds and log lines of the start, so that a test sees only its own.
  TakeSounds();
  TakeLog();
}

// The map key has the area id in the upper 32 bits and the player's low id in the lower: 3 and
// 1001 give 12884902889. Adding the same low id again replaces the record, which is how tests
// change a player's seat or turn him into a spectator.
chess::framework::PlayerRecord& ClientTest::AddPlayer(uint32_t low, const char* nickname, int16_t seat,
                                                      uint16_t state, uint32_t diamonds, int64_t score) {
  chess::framework::PlayerDataMessage data;
  data.bid = kAreaId;
  data.nid = low;
  // Cuts a nickname that is too long and still ends it with a zero byte.
  std::snprintf(data.nickname, sizeof data.nickname, "%s", nickname);
  data.vipLevel = diamonds;
  // A negative score travels as its two's complement bit pattern.
  data.values64[2] = static_cast<uint64_t>(score);
  data.seat = static_cast<uint16_t>(seat);
  data.state = state;
  chess::framework::PlayerRecord player;
  player.SetData(data);
  return framework_->players()[(uint64_t{kAreaId} << 32) | low] = player;
}

void ClientTest::RemovePlayer(uint32_t low) { framework_->players().erase((uint64_t{kAreaId} << 32) | low); }

// The limits and times are fed before the start notice, as the start takes its counters from them.
// The own seat is 0, so red_seat 1 makes the own player black.
void ClientTest::StartGame(int32_t red_seat) {
  GameRules rules;
  rules.ruleValue = {10, 20, 30};
  rules.takeBackPerGame = 3;
  rules.drawPerGame = 3;
  rules.checkLimit = 3;
  rules.chaseLimit = 3;
  Feed(kMsgRules, WriteGameRules(rules));
  Feed(kMsgTimes, WriteTimeSettings({600, 0, 30}));
  Feed(kMsgTableState, WriteTableState(kTableRunning));
  Feed(kMsgStart, WriteGameStartNotice({red_seat, 0}));
}

void ClientTest::Move(int32_t seat, int32_t ff, int32_t fr, int32_t tf, int32_t tr) {
  ChessMove move;
  move.seat = seat;
  move.fromFile = ff, move.fromRank = fr, move.toFile = tf, move.toRank = tr;
  Feed(kMsgMove, WriteChessMove(move));
}

// Rebuilds the whole list on each call. One body can hold several inner messages, each a
// little-endian id and size of two bytes followed by its data: FF 7F 01 00 FE is id 0x7FFF with
// the single byte FE, and the next message would start at offset 5.
std::vector<Sent> ClientTest::SentSoFar() {
  std::vector<Sent> sent;
  for (const peers::Message& m : server_->recorder().Snapshot()) {
    if (m.id != Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER) continue;
    for (size_t at = 0; at + 4 <= m.body.size();) {
      const uint16_t id = static_cast<uint16_t>(m.body[at] | m.body[at + 1] << 8);
      const uint16_t size = static_cast<uint16_t>(m.body[at + 2] | m.body[at + 3] << 8);
      // A size that reaches past the body is cut at its end, which also ends the loop.
      const size_t end = std::min(m.body.size(), at + 4 + size);
      sent.push_back({id, Bytes(m.body.begin() + static_cast<long>(at) + 4, m.body.begin() + static_cast<long>(end))});
      at = end;
    }
  }
  return sent;
}

std::vector<Sent> ClientTest::TakeSent() {
  // A fence message behind what was sent: the link keeps the order.
  const uint8_t fence[1] = {0xFE};
  EXPECT_EQ(framework_->SendGameData(kFenceId, fence, 1), 1);
  std::vector<Sent> all;
  EXPECT_TRUE(Pump([&] {
    all = SentSoFar();
    // Fences of earlier calls remain in the list, so the wait is for one more than fences_. With
    // nothing sent before it, the fence still arrives and the result is empty without running into
    // a timeout.
    return std::count_if(all.begin(), all.end(), [](const Sent& s) { return s.id == kFenceId; }) > fences_;
  }));
  ++fences_;
  std::vector<Sent> fresh;
  for (size_t i = taken_; i < all.size(); ++i)
    if (all[i].id != kFenceId) fresh.push_back(all[i]);
  // Counts the fence too, so the next call starts right behind it. This holds as long as the
  // recorder only appends.
  taken_ = all.size();
  return fresh;
}

std::vector<std::string> ClientTest::TakeSounds() {
  std::map<uintptr_t, std::string> names;
  for (const char* name : kGameSounds)
    names[reinterpret_cast<uintptr_t>(chess::engine::GetResource(kEffect, name))] = name;
  const std::string text = ReadAll(calls_);
  // With the log removed, the next call sees only later sounds.
  std::remove(calls_.c_str());
  std::vector<std::string> played;
  std::istringstream lines(text);
  const std::string call = "BASS_SampleGetChannel(";
  for (std::string line; std::getline(lines, line);) {
    // One such call counts as one sound played; the other calls in the log are skipped.
    if (line.rfind(call, 0) != 0) continue;
    const uintptr_t sample = std::strtoul(line.c_str() + call.size(), nullptr, 10);
    played.push_back(names.count(sample) ? names[sample] : "sample " + std::to_string(sample));
  }
  return played;
}

// Takes the whole engine log, so lines that are not chat are gone for a later TakeLog.
std::vector<std::string> ClientTest::TakeChat() {
  std::vector<std::string> lines;
  for (const std::string& line : TakeLog()) {
    const size_t open = line.find("\">");
    const size_t close = line.rfind("</FONT>");
    if (line.find("<FONT COLOR=") == std::string::npos || open == std::string::npos || close == std::string::npos)
      continue;
    // The text lies between the first "> and the last </FONT>; the 2 skips the quote and the
    // bracket.
    lines.push_back(line.substr(open + 2, close - open - 2));
  }
  return lines;
}

GUI* ClientTest::Control(const char* key) { return framework_->FindControl("", key); }

}  // namespace chess::client::test
