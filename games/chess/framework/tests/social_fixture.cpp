/*
 * Builds the scene the social tests run in: screen markup, a game peer, a framework added to the
 * shell, and helpers that feed it messages and read back what it did. Connect or ConnectScript
 * must store server_ first, because StartFramework publishes that server's port and then waits for
 * the link to be accepted. Deliver and Answer hand bodies straight to the framework without the
 * socket, so a test can check the result as soon as they return. Requests made by the framework do
 * travel to the peer, so SocialMessages pumps until the peer's recorder holds enough of them.
 */
#include "social_fixture.h"

#include <gtest/gtest.h>

#include "chess/controls/list_view.h"
#include "frame/core/launch_data.h"
#include "looks.h"
#include "peers/script.h"
#include "platform/kernel/process.h"
#include "protocol/v10/ids.h"

namespace chess::framework::test {

using peers::Bytes;

// Copies the record's friend byte at the moment of the call, which lets a test prove that the
// framework updated the record before asking the game view. With no framework set or no such
// player, friendStateSeen keeps its earlier value, -1 at first. The call is noted either way:
// result 0 for player 2002 with op 1 becomes "friend 0 2002 1".
int SocialArea::OnRespFriendOp(uint8_t result, uint32_t, uint32_t low, uint32_t high, Text, uint32_t op, Text, Text,
                               Text) {
  PlayerRecord* player = nullptr;
  // The id is passed low part first: low is the nid and high the bid, so 3:2002 is looked up as
  // (2002, 3).
  if (framework != nullptr && const_cast<uiGameFramework*>(framework)->GetPlayer(low, high, &player))
    friendStateSeen = player->friendState;
  return Note("friend " + std::to_string(result) + " " + std::to_string(low) + " " + std::to_string(op));
}

void SocialTest::SetUp() {
  FrameworkTest::SetUp();
  ASSERT_TRUE(transport_.loaded());
  ASSERT_TRUE(frame::LoadSharedStore(writer_, std::string(CHESS_FRAMEWORK_WORK_DIR) + "/Bin"));
  MakeWindow(800, 600);
  if (UsesTestLooks()) controls::test::LoadNodeLooks();
}

// The framework goes first, while the peer and the base fixture's shell still exist. Deleting null
// does nothing and server_ is tested, so a test that never connected can also pass through here.
void SocialTest::TearDown() {
  delete framework_;
  framework_ = nullptr;
  // Removes the record StartFramework published. key_ contains the process id, so test processes
  // running side by side don't delete each other's records.
  writer_.store()->Delete(writer_.store()->Find(key_.c_str()));
  if (server_) server_->Stop();
  FrameworkTest::TearDown();
}

std::vector<std::string> SocialTest::Screens() {
  const std::string button = R"(Type="Button" Res="Skin.Button" Render="0")";
  std::string faces;
  // SocialArea maps a position to the seat of the same number, so two panels cover seats 0 and 1.
  // The index is part of the outer keys only; the children of both panels share their keys and
  // have to be told apart by parent.
  for (int position = 0; position < 2; ++position) {
    const std::string n = std::to_string(position);
    faces += R"(<GUI Key="KW_PLAYER_FACE_)" + n + R"(" Type="PlayerFace" Caption="face" Size="120,90" Offset=")" +
             std::to_string(10 + 200 * position) + R"(,10" Render="0">)"
             R"(<GUI Key="KW_PF_DEFFACE" Type="Gui" Caption="d" Res="Skin.Button"/>)"
             R"(<GUI Key="KW_PF_FACE" Type="ZoomBack" Caption="f" Size="32,32"/>)"
             R"(<GUI Key="KW_PF_TEXT_NAME" Type="TextCtrl" Caption="KW_PF_TEXT_NAME" Offset="0,34"/>)"
             R"(<GUI Key="KW_PF_TEXT_SCORE" Type="TextCtrl" Caption="KW_PF_TEXT_SCORE" Offset="0,48"/>)"
             R"(<GUI Key="KW_PF_TEXT_RANK" Type="TextCtrl" Caption="KW_PF_TEXT_RANK" Offset="0,62"/>)"
             R"(<GUI Key="KW_PF_TEXT_BLOG" Type="TextCtrl" Caption="KW_PF_TEXT_BLOG" Offset="0,76"/></GUI>)"
             R"(<GUI Key="KW_SIGN_ZUAN_)" + n + R"(" Type="StyleCtrl" Caption="z" Res="Skin.Button" Render="0"/>)"
             R"(<GUI Key="KW_BTN_FRIEND_)" + n + R"(" )" + button + R"( Caption="fb"/>)"
             R"(<GUI Key="KW_SIGN_FRIEND_)" + n + R"(" Type="StyleCtrl" Caption="fs" Res="Skin.Button" Render="0"/>)";
  }
  const std::string frame =
      R"(<GUI Key="KW_FRAMEWORK" Type="Gui" Caption="frame" Size="800,600">)"
      R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="gv" Size="500,400" Offset="0,0"/>)"
      R"(<GUI Key="KW_USER_LIST" Type="ListView" Caption="users" Size="280,120" Offset="510,0" HeadCols="x'X'10"/>)"
      R"(<GUI Key="KW_MATCH_USER_LIST" Type="ListView" Caption="match" Size="280,120" Offset="510,130" HeadCols="PM'PM'40,NC'NC'100,SR'SR'40"/>)"
      R"(<GUI Key="KW_MATCH_TIME" Type="TextClock" Caption="t" Offset="510,260" Asc="0"/>)"
      R"(<GUI Key="KW_MATCH_PLAYER_COUNT" Type="TextCtrl" Caption="c" Offset="510,280"/>)"
      R"(<GUI Key="KW_MATCH_PROM_COUNT" Type="TextCtrl" Caption="p" Offset="510,300"/>)"
      R"(<GUI Key="KW_MATCH_SCORE_COUNT" Type="TextCtrl" Caption="u" Offset="510,320"/>)"
      R"(<GUI Key="KW_MATCH_INFO_3" Type="TextCtrl" Caption="i" Offset="510,340"/>)"
      R"(<GUI Key="KW_MATCH_MOVING_TEXT" Type="MovingText" Caption="m" Offset="510,360"/>)"
      R"(<GUI Key="KW_MATCH_REST_TIME" Type="TextClock" Caption="r" Offset="510,380" Asc="0"/>)"
      R"(<GUI Key="KW_MATCH_BTN_JI_XU" )" + button + R"( Caption="j" Offset="510,400"/>)"
      R"(<GUI Key="KW_MATCH_BTN_BU_CHONG" )" + button + R"( Caption="b" Offset="560,400"/>)"
      R"(<GUI Key="KW_MATCH_BTN_LI_KAI" )" + button + R"( Caption="l" Offset="610,400"/>)"
      R"(<GUI Key="KW_MATCH_BTN_CHONG_ZHI" )" + button + R"( Caption="c" Offset="660,400"/>)"
      R"(<GUI Key="KW_BTN_START_GAME" )" + button + R"( Caption="s" Offset="510,430"/>)"
      "</GUI>";
  std::string cases;
  // The number of cases made here must agree with CaseCnt="2" in the view below. They are 40 wide
  // and start at x 0 and 44.
  for (int i = 0; i < 2; ++i)
    cases += R"(<GUI Key="KW_PROP_CASE_)" + std::to_string(i) + R"(" Type="PropCase" Caption="c" Size="40,40" Offset=")" +
             std::to_string(44 * i) + R"(,0"><GUI Key="KW_PROP_CASE_IMG" Type="Gui" Caption="i" Size="40,40"/>)"
             R"(<GUI Key="KW_PROP_CASE_COUNT" Type="TextCtrl" Caption="n"/></GUI>)";
  const std::string props = R"(<GUI Key="KW_PROP_VIEW" Type="PropView" Caption="props" Size="90,80" Offset="10,300" CaseCnt="2">)" +
                            cases + R"(<GUI Key="KW_PROP_VIEW_TEXT" Type="TextCtrl" Caption="KW_PROP_VIEW_TEXT" Offset="0,44"/></GUI>)";
  // The faces and the prop view are nested in this group, not in the frame, whose KW_GAME_VIEW
  // entry has no children.
  const std::string view = R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="game view" Size="500,400">)"
                           R"(<GUI Key="KW_GAME_AREA" Type="Gui" Caption="area" Size="500,400"/>)" +
                           faces + props + "</GUI>";
  const std::string menu = R"(<GUI Key="KW_FW_MENU" Type="Gui" Caption="menu" Size="120,200">)"
                           R"(<GUI Key="KW_FWMENU" Type="MenuCtrl" Caption="m" Res="Menu.Back"/></GUI>)";
  return {frame, view, menu};
}

bool SocialTest::Connect(const std::vector<Bytes>& to_client) {
  peers::GamePeerConfig config;
  config.to_client = to_client;
  server_ = StartGamePeer(config);
  return StartFramework();
}

bool SocialTest::ConnectScript(const std::string& json) {
  server_ = StartScriptPeer(json);
  // The null test has to come first, since StartFramework reads the port from server_.
  return server_ != nullptr && StartFramework();
}

// Returns true only once the link is accepted. Messages the peer sends after the accept may still
// be on their way then, so a test relying on them has to pump for their effect.
bool SocialTest::StartFramework() {
  // The command line below carries key_ but no port, so the record has to be in the store before
  // the framework starts.
  if (!PublishLaunchRecord(writer_, key_, server_->port())) return false;
  WriteScreens(kFrameworkConfig, screens_);
  uiGameFramework::Context context;
  context.hooks = &hooks_;
  context.transport = transport_.factory;
  context.baseDirectory = folder_;
  context.storeDirectory = std::string(CHESS_FRAMEWORK_WORK_DIR) + "/Bin";
  context.commandLine = "RiverBoard.exe " + key_;
  framework_ = new uiGameFramework(std::move(context));
  EXPECT_TRUE(framework_->Create("游戏客户端主框架", 800, 600, nullptr, 0));
  if (!shell()->AddChild(framework_, 0, 0)) {
    // The engine log is turned into test failures, so a refused start shows its reason.
    for (const std::string& line : TakeLog()) ADD_FAILURE() << line;
    delete framework_;
    // Cleared so that TearDown doesn't delete the framework a second time.
    framework_ = nullptr;
    return false;
  }
  // The view learns of the framework only after AddChild; until then OnRespFriendOp has to cope
  // with a null pointer.
  if (Area() != nullptr) Area()->framework = framework_;
  return Pump([&] { return framework_->link().state() == frame::GameServerLink::kAccepted; });
}

peers::chess::PlayerFields SocialTest::Own() {
  peers::chess::PlayerFields p;
  p.bid = 3, p.nid = 1001, p.nickname = "自己", p.numberText = "501", p.sexCode = '1', p.seat = 1, p.state = 1;
  return p;
}

// Seat 0 puts the opponent on the panels and signs ending in _0. Number 502 and nid 2002 differ,
// so a test can choose which of the two an answer is matched by.
peers::chess::PlayerFields SocialTest::Opponent() {
  peers::chess::PlayerFields p;
  p.bid = 3, p.nid = 2002, p.nickname = "对手", p.numberText = "502", p.sexCode = '0', p.seat = 0, p.state = 1;
  return p;
}

void SocialTest::Deliver(uint16_t inner_id, const Bytes& body) {
  framework_->OnGamePayload(inner_id, body.data(), static_cast<uint16_t>(body.size()));
}

void SocialTest::Answer(uint16_t outer_id, const Bytes& body) {
  static_cast<LinkHandler&>(*framework_).OnStreamMessage(outer_id, body.data(), static_cast<uint16_t>(body.size()));
}

// The order matters: the opponent comes second and so lands in row 1 of the user list, where the
// wiring tests look for the relation icon.
void SocialTest::SeatPlayers() {
  Deliver(kMsgPlayerData, peers::chess::PlayerData(Own()));
  Deliver(kMsgPlayerData, peers::chess::PlayerData(Opponent()));
}

// The result of Pump is dropped, so after a timeout the list may be shorter than count, and it may
// also be longer. Callers must check the size before indexing.
std::vector<peers::Message> SocialTest::SocialMessages(size_t count) {
  std::vector<peers::Message> social;
  Pump([&] {
    // Each turn takes a whole new snapshot, so without this the earlier messages would be added
    // again.
    social.clear();
    for (const peers::Message& m : server_->recorder().Snapshot())
      if (m.id >= 11258 && m.id <= 11272) social.push_back(m);
    return social.size() >= count;
  });
  return social;
}

std::vector<uint16_t> SocialTest::SocialSent(size_t count) {
  std::vector<uint16_t> ids;
  for (const peers::Message& m : SocialMessages(count)) ids.push_back(m.id);
  return ids;
}

bool SocialTest::Logged(const std::string& text) {
  // TakeLog empties the engine log. Keeping the lines in log_ lets several calls in a row search
  // the same output for different texts.
  for (std::string& line : TakeLog()) log_.push_back(std::move(line));
  for (const std::string& line : log_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// A missing key or a control of another type gives no rows, just as an empty list does. A null
// cell becomes "", so each row has as many entries as the grid has columns.
std::vector<std::vector<std::string>> SocialTest::Rows(const char* key) {
  std::vector<std::vector<std::string>> rows;
  auto* list = dynamic_cast<controls::uiListView*>(Control(key));
  if (list == nullptr || list->GetGrid() == nullptr) return rows;
  ::chess::engine::uiListCtrl* grid = list->GetGrid();
  for (int32_t i = 0; i < grid->RowCount(); ++i) {
    std::vector<std::string> cells;
    for (int32_t c = 0; c < grid->GetColumnCount(); ++c) {
      const char* text = grid->GetCellText(grid->GetRowAt(i), c);
      cells.push_back(text != nullptr ? text : "");
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace chess::framework::test
