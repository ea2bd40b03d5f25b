// The room against the room peer on 127.0.0.1: entering, the session's
// failures, reconnection, keep-alive, the senders, the proxy settings file
// and teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panel/GameCatalogObject.h"
#include "peers/loopback.h"
#include "outside/network.h"
#include "panel/ProxySettingsFile.h"
#include "peers/room_role.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/identity.h"
#include "platform/kernel/module.h"
#include "platform/kernel/protect.h"
#include "platform/user/modal.h"
#include "protocol/v10/ids.h"
#include "notices/message_box_panel.h"
#include "room_host.h"
#include "room_peer.h"
#include "room_panel.h"

namespace room_test {
namespace {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;
using outside_test::PumpFor;
using outside_test::PumpUntil;
using TableRoomOne::MainFrame;

// The join request reports whether a capture driver exists, which depends on the machine running
// the test. Asking indexes 0 to 9 here gives the value to expect, 1 at the first driver found and
// 0 without one.
uint32_t ExpectedCameraFlag() {
  for (WORD i = 0; i < 10; ++i) {
    char name[80] = {}, version[80] = {};
    if (capGetDriverDescriptionA(i, name, sizeof name, version, sizeof version)) return 1;
  }
  return 0;
}

// The peer's default answers: two rooms, two tables with four chairs and two players. The tests
// change single fields of the copy they get.
peers::RoomPeerConfig Config() {
  peers::RoomPeerConfig c;
  c.area_id = 3;
  c.number_id = 1001;
  c.rooms = {{kRoomId, "新手房"}, {6, "高手房"}};
  V10::TableRecord t{};
  t.chairs = 4;
  t.table = 0;
  c.tables.push_back(t);
  t.table = 1;
  c.tables.push_back(t);
  V10::PlayerInfoRecord p{};
  p.area_id = 3, p.number_id = 1001, p.table = 0xFFFF, p.seat = 0xFF;
  std::strcpy(p.nickname, "me");
  c.players.push_back(p);
  // The record is reused, so the second player keeps area 3 and the table and seat values. Its
  // empty nickname and its sex of 7 are chosen to make the room replace them, which the entering
  // test checks.
  p.number_id = 1002;
  p.nickname[0] = 0;
  p.sex = 7;
  c.players.push_back(p);
  return c;
}

// Adds the newly taken log to the caller's string before searching, so text that arrived during an
// earlier poll is still found. The caller has to pass the same string each time.
bool LogHas(std::string& log, const std::string& text) {
  log += TakeLog();
  return log.find(text) != std::string::npos;
}

bool BatchesDone(RoomHost& host) {
  // The player batch ends with a hide after its progress.
  const auto& s = host.loading.shown;
  // Written as i + 1 < size because size() - 1 would wrap around on an empty list. A progress
  // entry with no entry after it does not count yet.
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i].text == "正在获取玩家信息" && s[i + 1].text.empty()) return true;
  return false;
}

TEST(RoomSession, EnteringLeadsThroughEveryState) {
  RoomPeer peer(Config());
  ASSERT_TRUE(peer.started());
  RoomHost host;
  Entered e = Enter(host, peer);
  ASSERT_NE(e.frame, nullptr);
  // State 7 alone is too early: the batches and the props request are waited for as well, since
  // the lists compared below must be complete.
  ASSERT_TRUE(PumpUntil([&] { return e.frame->session_state() == 7 && BatchesDone(host) && peer.Count(RC::ReqPlayerPropsData) == 1; }, 10000))
      << e.frame->session_state();

  std::vector<std::string> seen;
  for (auto& m : peer.Of(1)) {
    // Its place among the requests depends on timing, so it would make the comparison of the
    // sequence unstable.
    if (m.id == V10::CheckAct) continue;  // the keep-alive
    seen.push_back(std::to_string(m.id) + " " + m.fields);
  }
  const std::string camera = std::to_string(ExpectedCameraFlag());
  // The whole order matters here, from the encryption version to the requests after the join. In
  // the join request, 5 is the room and the last field is the camera flag worked out above.
  EXPECT_EQ(seen, (std::vector<std::string>{"1 {1}", "11 ", "113 {20081117}", "11001 {0, 3, 1001, player1, digest ok}",
                                            "11003 {0, 0}", "11007 {5, 0, " + camera + "}", "11062 ", "11050 {0}"}));
  // An empty text is a hide. Each batch has two items and so reports 0, 1 and 2 of 2, and is
  // closed by its own hide.
  const std::vector<Shown> expected = {
      {"正在连接服务器", 0, 0},   {"服务器连接成功", 0, 0},   {"正在校验客户端版本", 0, 0}, {"正在连接房间", 0, 0},
      {"正在获取房间信息", 0, 0}, {"正在进入房间", 0, 0},     {"", 0, 0},
      {"正在获取房间信息", 2, 0}, {"正在获取房间信息", 2, 1}, {"正在获取房间信息", 2, 2},   {"", 0, 0},
      {"正在获取玩家信息", 2, 0}, {"正在获取玩家信息", 2, 1}, {"正在获取玩家信息", 2, 2},   {"", 0, 0}};
  EXPECT_EQ(host.loading.shown, expected);

  // The room's picture after the batches.
  EXPECT_EQ(e.frame->GetEnteredRoomRecord().room_id, kRoomId);
  // The area id fills the upper 32 bits and the number id the lower ones, so equal numbers in
  // different areas give different ids.
  EXPECT_EQ(e.frame->GetSelfId(), (uint64_t{3} << 32) | 1001);
  ASSERT_NE(e.frame->FindSelf(), nullptr);
  EXPECT_STREQ(e.frame->FindSelf()->info.nickname, "me");
  const auto* other = e.frame->FindPlayer(1002, 3);
  ASSERT_NE(other, nullptr);
  // The peer sent an empty nickname and a sex of 7. The room stores a substitute name and the
  // character '1', not the number 1.
  EXPECT_STREQ(other->info.nickname, "(none nickname)");
  EXPECT_EQ(other->info.sex, '1');
  EXPECT_EQ(host.tables.records.size(), 2u);
  EXPECT_EQ(host.tables.show_all, 1);
  ASSERT_NE(e.frame->FindRoomInfo(6), nullptr);
  EXPECT_STREQ(e.frame->FindRoomInfo(6)->name, "高手房");
  // The pair is the room id and a result, 0 for a successful entry. The refused join in the
  // failure table reports 3 for the same room.
  EXPECT_EQ(host.hooks.setups, (std::vector<std::pair<uint32_t, int>>{{kRoomId, 0}}));
  EXPECT_STREQ(e.frame->session_text(), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(TableRoomOne::Module().catalog, &host.catalog);

  // The same room again over the open link: nothing to do.
  const RoomRecord same = MakeRoom(peer.port(), kRoomId);
  EXPECT_EQ(e.frame->ConnectRoom(&same, 0, 0), 0);

  // Teardown: the host is told, the peer sees the link close.
  const HWND window = e.panel->GetWindow();
  host.Close(e.panel);
  ASSERT_FALSE(RoomHost::Registrations().empty());
  EXPECT_EQ(RoomHost::Registrations().back().message, 0x18CBu);
  EXPECT_EQ(RoomHost::Registrations().back().room, window);
  // The peer notices the close on its own side, so the count is polled rather than read once.
  EXPECT_TRUE(PumpUntil([&] { return peer.server().sessions_ended() == 1; }, 5000));
}

TEST(RoomSession, ModuleNamedTableRoom2SendsItsOwnVersion) {
  RoomPeer peer(Config());
  ASSERT_TRUE(peer.started());
  RoomHost host;
  const std::string copy = host.tree().Path("TableRoom2.so");
  // The same binary under another file name. Its version request carries 20090420 where the usual
  // name sends 20081117, so the module's name decides the number.
  std::filesystem::copy_file(BuiltWorkDir() + "/Modules/TableRoom.so", copy);
  platform::AddModuleRoot(host.tree().root());
  HMODULE module = 0;
  TableRoomPanelInterface* panel = OpenModulePanel(host, copy, &module);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->HasRoomFrame(0), 1);
  const std::vector<uint8_t> login = LoginImage(3, 1001, "player1");
  panel->SetLoginRecord(login.data());
  const RoomRecord room = MakeRoom(peer.port(), kRoomId);
  panel->EnterRoom(&room);
  ASSERT_TRUE(PumpUntil([&] { return peer.Count(V10::ReqCheckClientVer) == 1; }, 10000));
  EXPECT_EQ(peer.Last(V10::ReqCheckClientVer)->fields, "{20090420}");
  // The panel goes first and the end of its session is awaited before the module exits, so that no
  // panel or link is left when the exit is called.
  panel->Release();
  EXPECT_TRUE(PumpUntil([&] { return peer.server().sessions_ended() == 1; }, 5000));
  EXPECT_EQ(ExitModule(module), 1);
}

// One row per way the session can end or go on.
TEST(RoomSession, FailureTable) {
  // Setup changes the peer before it starts, done is polled until the row's outcome is reached,
  // and check runs once afterwards with the full log.
  struct Row {
    const char* name;
    std::function<void(peers::RoomPeerConfig&, peers::SessionSettings&)> setup;
    std::function<bool(RoomHost&, RoomPeer&, MainFrame*, std::string&)> done;
    std::function<void(RoomHost&, RoomPeer&, MainFrame*, const std::string&)> check;
  };
  const auto in_room = [](RoomHost& h, RoomPeer&, MainFrame* f, std::string&) {
    return f->session_state() == 7 && BatchesDone(h);
  };
  // The helpers return lambdas that hold the text pointer by value. It stays valid because the
  // rows pass string literals.
  const auto log_has = [](const char* text) {
    return [text](RoomHost&, RoomPeer&, MainFrame*, const std::string& log) {
      EXPECT_NE(log.find(text), std::string::npos) << text;
    };
  };
  // Unlike log_has this one is a condition to wait for, so it takes the log by reference and lets
  // it grow.
  const auto logged = [](const char* text) {
    return [text](RoomHost&, RoomPeer&, MainFrame*, std::string& log) { return LogHas(log, text); };
  };
  const auto in_state = [](int state) {
    return [state](RoomHost&, RoomPeer&, MainFrame* f, const std::string&) { EXPECT_EQ(f->session_state(), state); };
  };
  const Row rows[] = {
      {"encryption version 2 resets",
       [](auto&, auto& s) { s.version = 2; },
       [](auto&, RoomPeer& p, MainFrame*, std::string& log) {
         return LogHas(log, "加密版本错误!原因:客户端版本(1)与服务器版本(2)不符,需要升级.") && p.server().sessions_ended() == 1;
       },
       [](RoomHost& h, RoomPeer& p, MainFrame* f, const std::string&) {
         // The session is back at its start: nothing waits to be sent, the key was not asked for,
         // and the last loading entry is a hide.
         EXPECT_EQ(f->session_state(), 0);
         EXPECT_EQ(f->link().PendingCount(), 0u);
         EXPECT_EQ(p.Count(V10::Encrypt::ReqKey), 0u);
         EXPECT_EQ(h.loading.shown.back().text, "");
       }},
      {"a session key of 24 bytes", [](auto&, auto& s) { s.key.assign(24, 0x24); }, in_room, log_has("密钥获取成功!")},
      {"a session key of 32 bytes", [](auto&, auto& s) { s.key.assign(32, 0x32); }, in_room, log_has("密钥获取成功!")},
      {"a key of 20 bytes leaves both ends on the default key", [](auto&, auto& s) { s.key.assign(20, 0x20); },
       in_room, log_has("密钥获取成功!")},
      {"version result 1 goes on like 0", [](auto& c, auto&) { c.version_result = 1; }, in_room,
       log_has("客户端版本通过,有新版本,但是当前版本可以继续使用!")},
      {"version result 2 stops in state 3",
       [](auto& c, auto&) { c.version_result = 2; },
       logged("客户端版本错误,必须升级才能继续!"),
       [](RoomHost&, RoomPeer& p, MainFrame* f, const std::string&) {
         // Gives a request sent by mistake time to arrive. Without the pause a count of 0 could
         // simply mean that it was checked too soon.
         PumpFor(100);
         EXPECT_EQ(f->session_state(), 3);
         EXPECT_EQ(p.Count(RC::PlayerConnect), 0u);
       }},
      {"version result 3 stops in state 3", [](auto& c, auto&) { c.version_result = 3; },
       logged("客户端版本错误,服务器版本低于客户端版本!"), in_state(3)},
      {"version result 4 stops in state 3", [](auto& c, auto&) { c.version_result = 4; }, logged("未知错误!"),
       in_state(3)},
      {"a game client's version answer without a linked client is the room's",
       [](auto& c, auto&) { c.version_answer = 102030405; }, in_room, log_has("客户端版本通过!当前版本:102030405")},
      {"player data 65 stops in state 4",
       [](auto& c, auto&) { c.player_data_result = 65; },
       [](auto&, auto&, MainFrame* f, std::string&) {
         return MessageBoxShows(f, "该帐号已在别处登陆，为确保帐号安全，请重新登陆!(65)");
       },
       [](RoomHost& h, RoomPeer& p, MainFrame* f, const std::string&) {
         // The same pause as above, so that a wrongly sent room request would be counted.
         PumpFor(100);
         EXPECT_EQ(f->session_state(), 4);
         EXPECT_EQ(p.Count(RC::ReqRoomInfo), 0u);
         (void)h;
         // 0x1001: an OK button and the icon's frame 1.
         EXPECT_TRUE(f->message_box()->okButton()->IsVisible());
         // The session stops without a reset, and the message offers nothing to cancel.
         EXPECT_FALSE(f->message_box()->cancelButton()->IsVisible());
         EXPECT_EQ(f->message_box()->icon()->GetFrameIndex(), 1);
       }},
      {"a refused join shows its message and resets",
       [](auto& c, auto&) {
         c.join_result = 1;
         c.popup_message = "房间已满";
       },
       [](auto&, RoomPeer& p, MainFrame* f, std::string&) {
         return MessageBoxShows(f, "房间已满") && p.server().sessions_ended() == 1;
       },
       [](RoomHost& h, RoomPeer&, MainFrame* f, const std::string& log) {
         // A refused join goes back to 0, where the version and player data failures stay in their
         // state. The entered room is cleared with it, so its id reads 0.
         EXPECT_EQ(f->session_state(), 0);
         EXPECT_NE(log.find("加入房间错误!\nMESSAGE => 系统提示:房间已满"), std::string::npos);
         EXPECT_EQ(h.hooks.setups, (std::vector<std::pair<uint32_t, int>>{{kRoomId, 3}}));
         EXPECT_EQ(f->GetEnteredRoomRecord().room_id, 0u);
       }},
      {"a table batch of 0 shows no progress",
       [](auto& c, auto&) { c.tables.clear(); },
       [](RoomHost& h, RoomPeer&, MainFrame* f, std::string&) { return f->session_state() == 7 && BatchesDone(h); },
       [](RoomHost& h, RoomPeer&, MainFrame*, const std::string&) {
         const auto& s = h.loading.shown;
         // The same text without a range occurs twice: first as a step of connecting, then as the
         // start of the table batch. The second search therefore starts one entry behind the first
         // hit.
         const auto at = std::find(s.begin(), s.end(), Shown{"正在获取房间信息", 0, 0});
         ASSERT_NE(at, s.end());
         const auto batch = std::find(at + 1, s.end(), Shown{"正在获取房间信息", 0, 0});
         ASSERT_NE(batch, s.end());  // the batch start, without a range
         // The entry after the batch start exists, since the row waited for the player batch that
         // follows it. It must be the hide, with no 0 of 0 progress in between.
         EXPECT_EQ((batch + 1)->text, "");
         EXPECT_EQ(h.tables.updates, 0);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    peers::RoomPeerConfig config = Config();
    peers::SessionSettings settings;
    row.setup(config, settings);
    // Every row gets its own peer and host, so no state of a failed session reaches the next row.
    // The host is declared later and is therefore destroyed first, while its peer still exists.
    RoomPeer peer(config, settings);
    ASSERT_TRUE(peer.started());
    platform::user::ClearModalLog();
    RoomHost host;
    Entered e = Enter(host, peer);
    ASSERT_NE(e.frame, nullptr);
    std::string log;
    EXPECT_TRUE(PumpUntil([&] { return row.done(host, peer, e.frame, log); }, 10000)) << log;
    // Picks up what was logged after the last poll, because check gets the text as a constant and
    // cannot take more.
    log += TakeLog();
    row.check(host, peer, e.frame, log);
  }
}

TEST(RoomSession, ALinkBrokenInTheRoomReconnectsOnOk) {
  // The peer asks for its settings per session: the first one closes after the join, the second
  // stays open and answers with join mode 2, which the room logs as a re-entry.
  RoomPeer peer([](int session) {
    peers::RoomPeerConfig c = Config();
    c.close_after_join = session == 1;
    c.join_mode = session == 1 ? 0 : 2;
    return c;
  });
  ASSERT_TRUE(peer.started());
  RoomHost host;
  Entered e = Enter(host, peer);
  ASSERT_NE(e.frame, nullptr);
  std::string log;
  ASSERT_TRUE(PumpUntil(
      [&] { return MessageBoxShows(e.frame, "与服务器的连接被中断,请检查网络状况后点击确定进行重连！"); }, 10000));
  TableRoomOne::MessageBoxPanel* box = e.frame->message_box();
  EXPECT_EQ(box->icon()->GetFrameIndex(), 0);  // 0x2001
  EXPECT_FALSE(box->cancelButton()->IsVisible());
  // Calls the box's handler with the OK button as sender, so the click needs no mouse input or
  // window focus.
  box->OnNotify(box->okButton(), engine::kNotifyButtonClick, 1, 0);
  ASSERT_TRUE(PumpUntil([&] { return LogHas(log, "重进5号房间成功!"); }, 10000)) << log;
  EXPECT_NE(log.find("进入5号房间成功!"), std::string::npos);
  // The code is the transport's: a reset when the room's own requests of the
  // set-up were still unread at the peer's close.
  EXPECT_NE(log.find("服务器链接断开!代码:"), std::string::npos);
  EXPECT_TRUE(PumpUntil([&] { return e.frame->session_state() == 7; }, 5000));
  // Exactly two sessions: one click leads to one new link. The new link begins again with the
  // encryption version, so nothing negotiated in the first session is reused.
  EXPECT_EQ(peer.server().sessions_started(), 2);
  const auto second = peer.Of(2);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.front().id, V10::EncryptVer);
  platform::user::ClearScriptedAnswers();
}

TEST(RoomSession, KeepAliveAndKickGuardFollowTheTestClock) {
  // Nearly frozen: a test millisecond takes a real second, so the layer's
  // sleeping threads cannot move it, and only Advance does.
  platform::clock::SetTestClock(5'000'000, 0.001);
  RoomPeer peer(Config());
  ASSERT_TRUE(peer.started());
  RoomHost host;
  Entered e = Enter(host, peer);
  ASSERT_NE(e.frame, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return e.frame->session_state() == 7 && peer.Count(RC::ReqPlayerPropsData) == 1; }, 10000));
  // Runs one frame, waits up to two seconds for the expected count and then another 50 ms, so that
  // a surplus keep-alive is seen too. The clock does not move by itself during these waits.
  auto frame_then_count = [&](size_t expected) {
    e.frame->OnUpdate(0.033f);
    PumpUntil([&] { return peer.Count(V10::CheckAct) >= expected; }, 2000);
    PumpFor(50);
    return peer.Count(V10::CheckAct);
  };
  // The first frame sends at once, and a second frame at the same time sends nothing.
  EXPECT_EQ(frame_then_count(1), 1u);
  EXPECT_EQ(peer.Last(V10::CheckAct)->fields, "{60}");
  EXPECT_EQ(frame_then_count(1), 1u);
  // After 59 seconds nothing is due yet. One more second makes 60, the interval announced in the
  // message, and the second keep-alive goes out.
  platform::clock::Advance(59'000);
  EXPECT_EQ(frame_then_count(1), 1u);
  platform::clock::Advance(1'000);
  EXPECT_EQ(frame_then_count(2), 2u);

  V10::ReqVipKickUserBody kick{};
  kick.area_id = 3, kick.number_id = 1002;
  std::strcpy(kick.text, "bye");
  // The first kick is free. After 9 seconds the next is refused with 0, and after 10 seconds it is
  // allowed, so the limit itself already counts as elapsed.
  EXPECT_EQ(e.frame->RequestVipKick(kick), 1);
  platform::clock::Advance(9'000);
  EXPECT_EQ(e.frame->RequestVipKick(kick), 0);
  platform::clock::Advance(1'000);
  EXPECT_EQ(e.frame->RequestVipKick(kick), 1);
  EXPECT_TRUE(PumpUntil([&] { return peer.Count(RC::ReqVipKickUser) == 2; }, 3000));
  PumpFor(50);
  // Three calls but two requests: the refused one was not queued for later.
  EXPECT_EQ(peer.Count(RC::ReqVipKickUser), 2u);
  EXPECT_EQ(peer.Last(RC::ReqVipKickUser)->fields, "{3, 1002, bye}");
  // The clock is shared by the whole process, so later tests would otherwise run on frozen time.
  platform::clock::UseRealClock();
}

TEST(RoomSession, SendersKeepToTheirCapacities) {
  RoomPeer peer(Config());
  ASSERT_TRUE(peer.started());
  RoomHost host;
  Entered e = Enter(host, peer);
  ASSERT_NE(e.frame, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return e.frame->session_state() == 7; }, 10000));

  auto transfer = std::make_unique<V10::ClientTransferBody>();
  // Clears the fields the test does not set, so that no leftover heap bytes go to the peer.
  std::memset(static_cast<void*>(transfer.get()), 0, sizeof *transfer);
  transfer->length = 2048;
  std::memset(transfer->data, 0x5A, 2048);
  e.frame->SendClientTransfer(*transfer);
  // One byte above the capacity of 2048. The sender must throw instead of cutting the data or
  // reading past the array.
  transfer->length = 2049;
  EXPECT_ANY_THROW(e.frame->SendClientTransfer(*transfer));

  const std::string props(500, 'p');
  EXPECT_GT(e.frame->SendUseProps(304, 1, props.c_str(), 9), 0);
  V10::ChatMsgBody chat{};
  std::memset(chat.text, 'c', 500);
  e.frame->SendChatMessage(chat);
  const uint8_t trust[1] = {1};
  e.frame->SendTrustOption(trust);
  EXPECT_GT(e.frame->SendPlayerAct(1, 3, 2, "pw"), 0);
  e.frame->SendJoinQueue(8);
  e.frame->SendPreventCheatSignup(0, 0, 0, 1);

  // Waits for the request sent last. They share one link that keeps their order, so the earlier
  // ones have arrived by then.
  ASSERT_TRUE(PumpUntil([&] { return peer.Count(RC::ReqPreventCheatSignup) == 1; }, 5000));
  // One and not two: the call that threw sent nothing.
  EXPECT_EQ(peer.Count(RC::ReqClientTransfer), 1u);
  // The body is 2070 bytes, the 2048 of data and 22 others. The fixed array is sent only as far as
  // its length says.
  EXPECT_EQ(peer.Last(RC::ReqClientTransfer)->body.size() + 4, 2074u);
  // The sum is 515 bytes: three fields of 4 bytes, and the 500 characters with 3 bytes in front of
  // them.
  EXPECT_EQ(peer.Last(RC::ReqUseProps)->body.size(), 4u + 4 + 3 + 500 + 4);
  EXPECT_EQ(peer.Last(V10::ChatMsg)->body.size(), 13u + 3 + 500);
  EXPECT_EQ(peer.Last(RC::ReqDoTrustOpt)->body, (peers::Bytes{1}));
  // The sum is 7 bytes. The two characters of the password need 1 byte in front, where the
  // 500-character texts above need 3.
  EXPECT_EQ(peer.Last(RC::ReqPlayerAct)->body.size(), 1u + 2 + 1 + 1 + 2);
  // The number 8 goes out as four bytes with the lowest first.
  EXPECT_EQ(peer.Last(RC::ReqUserJoinQueue)->body, (peers::Bytes{8, 0, 0, 0}));
  EXPECT_EQ(peer.Last(RC::ReqPreventCheatSignup)->body.size(), 10u);
}

ProxySettingsImage ProxyFile(uint16_t kind, uint16_t port, const char* user, const char* password) {
  ProxySettingsFile f;
  // The header is filled before the settings, so a test can spoil single bytes of the finished
  // image afterwards.
  f.FillHeader();
  f.proxyKind = kind;
  f.SetHost("127.0.0.1");
  f.SetPort(std::to_string(port));
  f.SetUser(user);
  f.SetPassword(password);
  return EncodeProxySettings(f);
}

TEST(RoomSession, ProxySettingsFileReachesTheTransport) {
  RoomPeer peer(Config());
  ASSERT_TRUE(peer.started());
  peers::LoopbackProxy proxy(1, "user1", "pw-secret");
  // The same password is put in the credential store, for the step whose file leaves the password
  // field empty.
  platform::protect::SetCredential(kProxyCredentialName, "pw-secret");
  RoomHost host;
  TableRoomPanelInterface* panel = host.Open();
  MainFrame* frame = host.Attach(panel);
  ASSERT_NE(frame, nullptr);
  const std::vector<uint8_t> login = LoginImage(3, 1001, "player1");
  frame->SetLoginRecord(login.data());
  const RoomRecord room = MakeRoom(peer.port(), kRoomId);

  struct Step {
    const char* name;
    std::string file;
    // A running total over the steps, not a count per step. The last step expects 5 like the one
    // before it, which shows that its connection did not use the proxy.
    size_t proxy_requests;  // after the connect
  };
  auto bytes = [](const ProxySettingsImage& image) { return std::string(image.begin(), image.end()); };
  // One byte longer than a valid image, which makes 277.
  std::string longer = bytes(ProxyFile(1, proxy.port(), "user1", "pw-secret")) + "x";
  // The two spoiled images name another kind, port and user. If one were accepted, the expected
  // request at the proxy would not appear.
  ProxySettingsImage magic = ProxyFile(2, 1, "other", "x");
  magic[0] ^= 1;
  ProxySettingsImage version = ProxyFile(2, 1, "other", "x");
  version[4] ^= 1;
  const Step steps[] = {
      {"type 1 with its password", bytes(ProxyFile(1, proxy.port(), "user1", "pw-secret")), 1},
      {"an empty password field: the store's", bytes(ProxyFile(1, proxy.port(), "user1", "")), 2},
      {"277 bytes: the setting stays", longer, 3},
      {"wrong magic: the setting stays", bytes(magic), 4},
      {"wrong version: the setting stays", bytes(version), 5},
      {"type 0: direct", bytes(ProxyFile(0, 0, "", "")), 5},
  };
  int sessions = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    host.tree().Write("lobby.pxy", step.file);
    // The third argument forces the connect. Without it the call would return 0 from the second
    // step on, as the room is already the current one. The settings file is written before it
    // because the connect picks it up.
    ASSERT_EQ(frame->ConnectRoom(&room, 1, 1), 1);
    ++sessions;
    // State 3 is enough, since the link through or past the proxy is up by then. The session total
    // shows that a new link was made and not the old one looked at again.
    EXPECT_TRUE(PumpUntil([&] { return peer.server().sessions_started() == sessions && frame->session_state() >= 3; }, 10000))
        << frame->session_state();
    EXPECT_EQ(proxy.requests().size(), step.proxy_requests);
  }
  // Holds for the step with the empty password field too: the proxy still got the stored one.
  for (const auto& r : proxy.requests()) {
    EXPECT_EQ(r.host, "127.0.0.1");
    EXPECT_EQ(r.port, peer.port());
    EXPECT_EQ(r.user, "user1");
    EXPECT_EQ(r.password, "pw-secret");
  }
  // Connecting through the proxy must not leave the password in the log.
  EXPECT_EQ(TakeLog().find("pw-secret"), std::string::npos);
}

TEST(RoomSession, ARefusedSwitchLeavesTheRoomAsItWas) {
  RoomPeer peer(Config());
  ASSERT_TRUE(peer.started());
  RoomHost host;
  Entered e = Enter(host, peer);
  ASSERT_NE(e.frame, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return e.frame->session_state() == 7 && e.frame->FindSelf(); }, 10000));
  ASSERT_NE(e.frame->FindSelf(), nullptr);
  // Set directly on the room's own record. This state is what makes the unforced switch below be
  // refused.
  e.frame->FindSelf()->info.state = 1;  // seated
  // A file with a single avatar level, so the number of records tells whether the level table was
  // read again.
  host.tree().Write("Theme/defaultlevels.xml", "<levels><levelavatar><level min=\"0\" max=\"1\"/></levelavatar></levels>");
  RoomRecord other = MakeRoom(peer.port(), 6);
  // Another game name, so that a switch would have to replace the levels and the name checked
  // below.
  std::strcpy(other.game_short_name, "Other");
  const size_t levels = e.frame->levels().records(TableRoomOne::LevelTable::kAvatar).size();
  // The refusal has to come before anything is replaced. Otherwise the user would remain in room 5
  // with the other game's record or levels.
  EXPECT_EQ(e.frame->ConnectRoom(&other, 0, 0), 0);
  EXPECT_EQ(e.frame->GetCurrentRoomRecord().room_id, kRoomId);
  EXPECT_STREQ(e.frame->GetCurrentRoomRecord().game_short_name, "RiverBoard");
  EXPECT_EQ(e.frame->levels().records(TableRoomOne::LevelTable::kAvatar).size(), levels);
  // Forced (the reconnect prompt) it goes out while seated.
  EXPECT_EQ(e.frame->ConnectRoom(&other, 1, 1), 1);
  EXPECT_EQ(e.frame->GetCurrentRoomRecord().room_id, 6u);
  // Now the table holds the one level of the file written above, so an accepted switch does reload
  // it.
  EXPECT_EQ(e.frame->levels().records(TableRoomOne::LevelTable::kAvatar).size(), 1u);
}

}  // namespace
}  // namespace room_test

namespace room_test {
namespace {

// Catalogue nodes as the catalogue module keeps them, for the online count.
class TestNode : public CatalogNode {
 public:
  int refreshed = 0;      // summed over its rooms
  int summed_games = 0;   // summed over its games
  // Counts the calls by the kind asked for and adds up no players, so the tests can tell how often
  // a refresh came and from which level.
  void SumPlayerCounts(int32_t leaf_kind) override {
    refreshed += leaf_kind == catalog_kind::kRoom;
    summed_games += leaf_kind == catalog_kind::kGame;
  }
  int32_t HasChildren() override { return 0; }
  HTREEITEM InsertChildren(CTreeCtrl*, HTREEITEM, int32_t, int32_t) override { return 0; }
  void CloneChildrenInto(CatalogNode*) override {}
  void RemoveChild(CatalogNode*) override {}
};

TEST(RoomState, OnlineCountFollowsTheModel) {
  peers::RoomPeerConfig config = Config();
  // The same ids as the second player with a new name, so this must update that player and not
  // count as another entry.
  V10::PlayerInfoRecord again = config.players[1];
  std::strcpy(again.nickname, "renamed");
  V10::UserLeaveRoomBody unknown{0, 3, 4242};
  V10::UserLeaveRoomBody known{0, 3, 1002};
  V10::TableStateBody state{1, 3, 1, 0, 0, 0, {}};
  V10::TableStateBody missing{250, 1, 0, 0, 0, 0, {}};
  peers::Bytes truncated = peers::EncodeBody(config.players[0]);
  // The changed id would make this a new player if the body were accepted, so a wrongly handled
  // short body shows up in the counts.
  truncated[4] = 0x55;  // another number id, then the body ends early
  truncated.resize(20);
  // The order is part of the test. The state for table 250 leaves the log line that the test waits
  // for, and the repeated leave comes after it.
  config.after_join = {{RC::PlayerInfo, truncated}, {RC::PlayerInfo, peers::EncodeBody(again)},   {RC::UserLeaveRoom, peers::EncodeBody(unknown)},
                       {RC::UserLeaveRoom, peers::EncodeBody(known)}, {RC::TableState, peers::EncodeBody(state)},
                       {RC::TableState, peers::EncodeBody(missing)},  {RC::UserLeaveRoom, peers::EncodeBody(known)}};
  RoomPeer peer(config);
  ASSERT_TRUE(peer.started());
  RoomHost host;
  // The game under its group, the root of the game's tree.
  struct TestTree : CatalogTree {
    HTREEITEM InsertInto(CTreeCtrl*, int32_t, int32_t, int32_t) override { return 0; }
    void CloneInto(CatalogNode*) override {}
    CatalogNode* FindNodeFrom(int32_t, int32_t, CatalogNode*) override { return nullptr; }
    CatalogNode* FindNode(int32_t, int32_t) override { return nullptr; }
  } tree;
  // The parents form the chain room, game, group, and the tree's root is the group, so a refresh
  // has a path to climb.
  TestNode group, game, room;
  group.kind = catalog_kind::kBranch;
  tree.root = &group;
  game.kind = catalog_kind::kGame;
  game.parent = &group;
  game.tree = &tree;
  room.kind = catalog_kind::kRoom;
  room.parent = &game;
  room.playerCount = 10;

  TableRoomPanelInterface* panel = host.Open();
  MainFrame* frame = host.Attach(panel);
  ASSERT_NE(frame, nullptr);
  const std::vector<uint8_t> login = LoginImage(3, 1001, "player1");
  panel->SetLoginRecord(login.data());
  RoomRecord record = MakeRoom(peer.port(), kRoomId);
  // The nodes must be in the record before the room is entered, since the count starts changing
  // with the first player batch.
  record.opened_node = &game;
  record.room_node = &room;
  panel->EnterRoom(&record);
  std::string log;
  ASSERT_TRUE(PumpUntil([&] { return LogHas(log, "更新250号桌状态时找不到桌子!"); }, 10000)) << log;
  // The log line belongs to the last message but one, so a little more time is given for the final
  // leave to arrive.
  PumpFor(100);
  // Two entered, a known one came again, an unknown one left, a known one left twice.
  EXPECT_EQ(room.playerCount, 11);
  // Three refreshes for the three real changes, two entries and one leave. The messages without
  // effect cause none.
  EXPECT_EQ(game.refreshed, 3);
  EXPECT_EQ(group.summed_games, 3) << "the group above the game counts its games' players each time";
  // Just the user's own record is left in the room.
  EXPECT_EQ(frame->players().Count(), 1u);
  EXPECT_EQ(frame->FindPlayer(1002, 3), nullptr);
  log += TakeLog();
  EXPECT_NE(log.find("设置第1桌状态:,密码:有"), std::string::npos) << log;
  // The short body was refused before its handler: nobody new, no count.
  EXPECT_NE(log.find("OnPacketException(xyid = 11009"), std::string::npos) << log;
  // Table 1 took the new state and lock. The state for table 250 was logged and dropped.
  EXPECT_EQ(host.tables.records[1].state, 3);
  EXPECT_EQ(host.tables.records[1].lock, 1);

  // One player is still in the room when it closes. Taking that player off a count of 0 would give
  // -1, so the count has to stop at 0.
  room.playerCount = 0;  // the catalogue's own count went down meanwhile
  host.Close(panel);
  EXPECT_EQ(room.playerCount, 0);
}

}  // namespace
}  // namespace room_test
