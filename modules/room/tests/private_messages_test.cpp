// Private chat and invitations between two room panels of two games in this
// process, each its own session with the room peer, which relays 11042
// between them: acknowledgements, refusals, masking, escaping, the tracked
// records and the invitation's answer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chat/chat_page_view.h"
#include "private_chat/private_chat_window.h"
#include "chat_window_fixture.h"
#include "platform/com/objbase.h"
#include "platform/user/winuser.h"
#include "private_chat/private_record.h"
#include "protocol/v10/ids.h"
#include "room_peer.h"
#include "transport_support.h"
#include "widget_window.h"

namespace room_test {
namespace {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;
using outside_test::PumpFor;
using outside_test::PumpUntil;
using TableRoomOne::MainFrame;
using TableRoomOne::PrivateChatWindow;

// Runs two MainFrame panels in one process, A and B, each with its own session to one RoomPeer
// whose hub relays between them. A text sent by A stays in A's private outbox until B's
// acknowledgement arrives, and then appears on A's page; a refusal or a failure report ends the
// wait instead. The tests read the HTML of the chat pages and the requests recorded by the peer,
// pumping messages until the expected state appears. Bodies pushed into a session's cues stand for
// records from the server that no real panel would send.
constexpr uint32_t kArea = 3, kA = 1001, kB = 1002, kC = 1003;  // C never joins the peer

// Table 0xFFFF and seat 0xFF describe a player who isn't seated, which the invitation test relies
// on for its refusal.
V10::PlayerInfoRecord Player(uint32_t number, const char* nickname) {
  V10::PlayerInfoRecord p{};
  p.area_id = kArea, p.number_id = number, p.table = 0xFFFF, p.seat = 0xFF;
  std::strcpy(p.nickname, nickname);
  return p;
}

// Holds the wParam of each acceptance message, which is the table number. It is static because
// RecordingProc can't reach the fixture.
std::vector<UINT>& SeenByB() {
  static std::vector<UINT> seen;
  return seen;
}
// The procedure that RecordingProc replaced on B's window. It gets the messages passed on and is
// put back in TearDown.
WNDPROC g_b_proc = nullptr;
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == TableRoomOne::kInvitationAcceptedMessage) SeenByB().push_back(static_cast<UINT>(wparam));
  return CallWindowProcA(g_b_proc, hwnd, message, wparam, lparam);
}

// Members are built in the order written and destroyed in reverse: OLE starts before the panels
// and stops after them, and the hub and the cues exist before the peer whose callback reads them.
class PrivateMessages : public ::testing::Test {
 protected:
  struct Ole {
    Ole() { OleInitialize(nullptr); }
    ~Ole() { OleUninitialize(); }
  } ole_;
  std::shared_ptr<peers::RoomHub> hub_ = std::make_shared<peers::RoomHub>();
  std::shared_ptr<peers::RoomCues> cues_a_ = std::make_shared<peers::RoomCues>();
  std::shared_ptr<peers::RoomCues> cues_b_ = std::make_shared<peers::RoomCues>();
  RoomPeer peer_{[this](int session) {
    peers::RoomPeerConfig c;
    c.area_id = kArea;
    // Players are told apart by the order in which they connect: session 1 is A, session 2 is B.
    c.number_id = session == 1 ? kA : kB;
    c.rooms = {{kRoomId, "新手房"}};
    c.players = {Player(kA, "Alice"), Player(kB, "Bob"), Player(kC, "Carl")};
    c.hub = hub_;
    c.cues = session == 1 ? cues_a_ : cues_b_;
    return c;
  }};
  RoomHost host_;
  MainFrame* a_ = nullptr;
  MainFrame* b_ = nullptr;

  void SetUp() override {
    ASSERT_TRUE(peer_.started());
    InstallMessageTheme(host_.tree());
    // The keyword list has to be in place before the panels open. Its one word is what the first
    // test expects to see as "**".
    host_.tree().Write("Area/Config/keywords.txt", "坏蛋\r\n");
    const struct {
      const char* name;
      int32_t w, h;
      size_t frames;
    } looks[] = {{"Interface.BtnClose", 26, 20, 4},     {"Interface.BtnRestore", 26, 20, 4},
                 {"Interface.BtnMaximize", 26, 20, 4},  {"Interface.BtnMinimize", 26, 20, 4},
                 {"Interface.OnlineState", 12, 12, 4},  {"Interface.BtnSend", 60, 24, 4},
                 {"Interface.StyleView2", 8, 8, 4},     {"Interface.StyleView3", 8, 8, 4},
                 {"ChatSystem.BtnRejectPM", 80, 16, 4}, {"Interface.StyleView1", 4, 4, 9}};
    // The skin stays loaded for the process: added once.
    static const bool added = [&] {
      for (const auto& l : looks)
        if (!widgets::test::AddAnimation(l.name, l.w, l.h, std::vector<uint32_t>(l.frames, 0x336699))) return false;
      return true;
    }();
    ASSERT_TRUE(added);
    // Our own player is the first session, the partner the second.
    a_ = EnterAs(kA, "alice", 7);
    ASSERT_TRUE(a_ && PumpUntil([&] { return a_->session_state() == 7; }, 10000));
    b_ = EnterAs(kB, "bob", 8);
    ASSERT_TRUE(b_ && PumpUntil([&] { return b_->session_state() == 7; }, 10000));
    SeenByB().clear();
    // Replaces the window procedure of B's shell window, to see the acceptance message that B's
    // room window receives.
    g_b_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(b_->GetShellWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
  }
  void TearDown() override {
    // Done while the panels still exist, as host_ is destroyed after TearDown. b_ is null when
    // SetUp stopped early.
    if (b_ && g_b_proc) SetWindowLongPtrA(b_->GetShellWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_b_proc));
  }

  // Opens a panel, gives it the login and the catalogue, and then enters the room. It doesn't wait
  // for the session, so the caller pumps until the state is reached. The game ids differ between A
  // and B, which also gives them different history file names.
  MainFrame* EnterAs(uint32_t number, const char* account, uint32_t game_id) {
    TableRoomPanelInterface* panel = host_.Open(account);
    MainFrame* frame = host_.Attach(panel);
    if (!frame) return nullptr;
    const std::vector<uint8_t> login = LoginImage(kArea, number, account);
    panel->SetLoginRecord(login.data());
    panel->SetGameCatalog(&host_.catalog);
    RoomRecord room = MakeRoom(peer_.port(), kRoomId);
    room.game_id = game_id;
    panel->EnterRoom(&room);
    return frame;
  }

  // Null when there is no conversation with the partner, or none with a window yet. PlayerKey
  // takes the number before the area, the reverse of SendPrivateChat.
  static PrivateChatWindow* Chat(MainFrame* frame, uint32_t partner) {
    TableRoomOne::PrivateChatRecord* r = frame->FindPrivateChat(TableRoomOne::PlayerKey(partner, kArea));
    return r ? r->chat : nullptr;
  }
  // Gives an empty string while no window exists, so that a wait can start before the first
  // message has opened one.
  static std::string Page(MainFrame* frame, uint32_t partner) {
    PrivateChatWindow* chat = Chat(frame, partner);
    return chat ? PageBodyHtml(chat->view()->shell()) : "";
  }
  static bool PageHas(MainFrame* frame, uint32_t partner, const std::string& text, int ms = 10000) {
    return PumpUntil([&] { return Page(frame, partner).find(text) != std::string::npos; }, ms);
  }
  // Counts the requests of both sessions, so an acknowledgement from B adds one just as a message
  // from A does.
  size_t Transfers() const { return peer_.Count(RC::ReqClientTransfer); }
  // A relayed 11042 from `from` to `to`, made by hand.
  static V10::ClientTransferBody Transfer(uint32_t from, uint32_t to, uint32_t kind, uint32_t sequence,
                                          const std::string& text) {
    TableRoomOne::PrivateRecord r;
    r.magic = TableRoomOne::kPrivateMagic, r.version = TableRoomOne::kPrivateVersion;
    r.sender_area = kArea, r.sender_number = from, r.target_area = kArea, r.target_number = to;
    r.sequence = sequence, r.kind = kind, r.length = static_cast<uint16_t>(text.size());
    std::memcpy(r.text, text.data(), text.size());
    const std::vector<uint8_t> wire = TableRoomOne::EncodePrivateRecord(r);
    V10::ClientTransferBody body{};
    body.sender_area = kArea, body.sender_number = from, body.target_area = kArea, body.target_number = to;
    body.sequence = sequence, body.length = static_cast<uint16_t>(wire.size());
    std::memcpy(body.data, wire.data(), wire.size());
    return body;
  }
  // Waits until the session's earlier cues were handled: a marker chat
  // record the partner window must show.
  void Sync(peers::RoomCues& cues, MainFrame* frame, uint32_t from, const std::string& marker) {
    // The marker goes to the player behind `frame`, so `cues` must belong to the same side; with
    // the other side's cues the wait would time out.
    cues.PushBody(RC::ReqClientTransfer, Transfer(from, frame == a_ ? kA : kB, TableRoomOne::kPrivateChat, 0xFFFFFFFF, marker));
    EXPECT_TRUE(PageHas(frame, from, marker)) << marker;
  }
};

TEST_F(PrivateMessages, ChatIsShownMaskedAcknowledgedAndOnlyThenShownToItsSender) {
  ASSERT_EQ(a_->SendPrivateChat(kArea, kB, "你是坏蛋"), 1);
  // Not shown on the sender's side before the acknowledgement.
  EXPECT_EQ(a_->private_outbox().pending(), 1u);
  // No messages have been pumped since the send, so the acknowledgement can't have been handled
  // yet.
  EXPECT_EQ(Page(a_, kB).find("你是"), std::string::npos);
  ASSERT_TRUE(PageHas(b_, kA, "你是**"));
  EXPECT_NE(Page(b_, kA).find("Alice(1001)"), std::string::npos);
  ASSERT_TRUE(PageHas(a_, kB, "你是**"));
  // The same acknowledgement that makes the text appear takes the record out of the outbox.
  EXPECT_EQ(a_->private_outbox().pending(), 0u);
  EXPECT_NE(Page(a_, kB).find("交谈中请勿轻信汇款、中奖信息，勿轻易拨打陌生电话。"), std::string::npos);
  // The acknowledgement went back plain and untracked.
  EXPECT_EQ(b_->private_outbox().pending(), 0u);

  // Markup of another player shows as text.
  ASSERT_EQ(a_->SendPrivateChat(kArea, kB, "<b>x</b>"), 1);
  ASSERT_TRUE(PageHas(b_, kA, "&lt;b&gt;x&lt;/b&gt;"));
  EXPECT_EQ(Page(b_, kA).find("<b>x"), std::string::npos);

  // 600 bytes go out as 510: the 511th byte would split a character.
  std::string long_text;
  // 300 characters of two bytes make the 600. With room for 511 bytes, 255 whole characters fit,
  // which is 510.
  for (int i = 0; i < 300; ++i) long_text += "中";
  // Session 1 is A, so B's acknowledgements stay out of this list. It is read again on each call
  // because the request arrives while messages are pumped.
  const auto sent_by_a = [&] {
    std::vector<peers::Message> sent;
    for (const peers::Message& m : peer_.Of(1))
      if (m.id == RC::ReqClientTransfer) sent.push_back(m);
    return sent;
  };
  const size_t before = sent_by_a().size();
  ASSERT_EQ(a_->SendPrivateChat(kArea, kB, long_text.c_str()), 1);
  ASSERT_TRUE(PumpUntil([&] { return sent_by_a().size() > before; }, 5000));
  const peers::Message sent = sent_by_a().back();
  auto body = std::make_unique<V10::ClientTransferBody>();
  V10::ReadBody(sent.body.data(), sent.body.size(), body.get());
  TableRoomOne::PrivateRecord record;
  ASSERT_TRUE(TableRoomOne::DecodePrivateRecord(body->data, body->length, &record));
  EXPECT_EQ(record.length, 510u);
  EXPECT_EQ(record.kind, TableRoomOne::kPrivateChat);
  // The relay's body and the record inside it carry the same sequence, which is how an answer
  // finds its record.
  EXPECT_EQ(record.sequence, body->sequence);
  ASSERT_TRUE(PageHas(b_, kA, long_text.substr(0, 510)));
}

// A refusal by the partner comes back over the network and appears in grey, whereas one for
// sharing a desk is decided by A's own panel before anything is sent.
TEST_F(PrivateMessages, RefusalsAndTheSameDesk) {
  // B refuses private messages in the history file of his conversation with A.
  host_.tree().Write("Users/3/1002/PM_8_5_3_1001.xml",
                     "<?xml version=\"1.0\" encoding=\"GB2312\" ?><privatemessage><setting>"
                     "<option name=\"reject_pm\" value=\"1\"/></setting></privatemessage>");
  // The history file is written before this first message, because B reads his refusal from it
  // when the conversation opens. In its name 8 is B's game id, and 3 and 1001 are A.
  ASSERT_EQ(a_->SendPrivateChat(kArea, kB, "hello"), 1);
  ASSERT_TRUE(PageHas(a_, kB, "玩家拒绝接收你的聊天消息!"));
  EXPECT_NE(Page(a_, kB).find("#808080"), std::string::npos);
  // That something doesn't appear can't be waited for, so a fixed span gives a late message the
  // chance to show up.
  PumpFor(300);
  EXPECT_EQ(Page(a_, kB).find("hello"), std::string::npos);
  EXPECT_EQ(Page(b_, kA).find("hello"), std::string::npos);
  EXPECT_EQ(a_->private_outbox().pending(), 0u);

  // Both at desk 2.
  a_->FindPlayer(kA, kArea)->info.table = 2;
  // Changed in A's player list alone, which is enough because A's panel makes the decision.
  a_->FindPlayer(kB, kArea)->info.table = 2;
  const size_t before = Transfers();
  EXPECT_EQ(a_->SendPrivateChat(kArea, kB, "same desk"), 0);
  ASSERT_TRUE(PageHas(a_, kB, "禁止与同桌的玩家聊天!"));
  PumpFor(200);
  EXPECT_EQ(Transfers(), before);
}

TEST_F(PrivateMessages, UnknownAcknowledgementsFailuresAndTheTrackedRecordsBound) {
  // C is in the room list but never joined: nothing answers.
  ASSERT_EQ(a_->SendPrivateChat(kArea, kC, "lost"), 1);
  ASSERT_EQ(a_->private_outbox().pending(), 1u);
  // The outbox's latest sequence is that of the message just sent to C.
  const uint32_t sequence = a_->private_outbox().sequence();
  // An acknowledgement of another sequence, and one of C's sequence from B.
  cues_a_->PushBody(RC::ReqClientTransfer, Transfer(kB, kA, TableRoomOne::kPrivateNotice, sequence + 7, ""));
  // The right sequence from the wrong player: an acknowledgement counts only if its sender is the
  // one the record was sent to.
  cues_a_->PushBody(RC::ReqClientTransfer, Transfer(kB, kA, TableRoomOne::kPrivateNotice, sequence, ""));
  Sync(*cues_a_, a_, kB, "marker-one");
  EXPECT_EQ(a_->private_outbox().pending(), 1u);
  EXPECT_EQ(Page(a_, kC).find("lost"), std::string::npos);
  // The server reports the delivery failed: the pop-up's message in red.
  V10::RespClientTransferBody failed{};
  // The report names no partner. The sequence alone leads to C's record, and so to C's page.
  failed.result = 1, failed.sequence = sequence;
  failed.popup = V10::PopupRecord::RoomDefault();
  std::strcpy(failed.popup.message, "对方不在线");
  cues_a_->PushBody(RC::RespClientTransfer, failed);
  ASSERT_TRUE(PageHas(a_, kC, "对方不在线"));
  EXPECT_NE(Page(a_, kC).find("#FF0000"), std::string::npos);
  EXPECT_EQ(a_->private_outbox().pending(), 0u);

  // 300 unanswered records: the newest 256 wait, until C leaves.
  for (int i = 0; i < 300; ++i) ASSERT_EQ(a_->SendPrivateChat(kArea, kC, "again"), 1);
  // The outbox holds at most 256 records and drops the oldest: of 300, the first 44 are gone.
  EXPECT_EQ(a_->private_outbox().pending(), 256u);
  // With S as the newest sequence, S - 255 to S are kept, so S - 256 is the first one missing.
  EXPECT_EQ(a_->private_outbox().Find(a_->private_outbox().sequence() - 256), nullptr);
  // When a player leaves the room, the records waiting for him are dropped.
  cues_a_->PushBody(RC::UserLeaveRoom, V10::UserLeaveRoomBody{0, kArea, kC});
  ASSERT_TRUE(PumpUntil([&] { return a_->private_outbox().pending() == 0; }, 5000));
}

TEST_F(PrivateMessages, InvitationsAreRebuiltAndAnswered) {
  // Oneself, then standing: refused before any text goes out.
  EXPECT_EQ(a_->InvitePlayer(kArea, kA), 0);
  EXPECT_TRUE(MessageBoxShows(a_, "您不能邀请自己游戏！"));
  EXPECT_EQ(a_->InvitePlayer(kArea, kB), 0);
  EXPECT_TRUE(MessageBoxShows(a_, "您未坐在桌子上，无法邀请其他玩家游戏！"));
  // The two refused invitations didn't even open a conversation.
  EXPECT_EQ(Chat(a_, kB), nullptr);

  TableRoomOne::PlayerRecord* self = a_->FindPlayer(kA, kArea);
  // Seats A by changing his own list entry; the invitation takes table 3 and seat 1 from here.
  self->info.table = 3, self->info.seat = 1, self->info.state = 1;
  const size_t before = Transfers();
  ASSERT_EQ(a_->InvitePlayer(kArea, kB), 1);
  ASSERT_TRUE(PageHas(a_, kB, "您已经邀请玩家进入 象棋-新手房-第3桌 游戏，正在等待对方回复。"));
  // The link on B's page carries the table and the seat as arguments, and SitDown below is called
  // with the same pair.
  ASSERT_TRUE(PageHas(b_, kA, "PM_SITDOWN(3,1)"));
  const std::string page = Page(b_, kA);
  EXPECT_NE(page.find(">Alice(1001)</font>邀请您去"), std::string::npos) << page;
  EXPECT_NE(page.find(">象棋-新手房-第3桌</font>"), std::string::npos) << page;
  // The invitation and its acknowledgement.
  EXPECT_TRUE(PumpUntil([&] { return Transfers() == before + 2; }, 5000)) << Transfers() - before;

  // B agrees on the page: A is told, B's room window is asked to seat him.
  ASSERT_EQ(Chat(b_, kA)->SitDown(3, 1), 1);
  ASSERT_TRUE(PageHas(a_, kB, "玩家同意了您的游戏邀请。"));
  ASSERT_TRUE(PumpUntil([&] { return !SeenByB().empty(); }, 5000));
  // B's window receives the table number once.
  EXPECT_EQ(SeenByB(), std::vector<UINT>{3});

  // An invitation of another shape shows as text.
  cues_b_->PushBody(RC::ReqClientTransfer, Transfer(kA, kB, TableRoomOne::kPrivateInvitation, 0xFFFFFFFF,
                                                    "<img src=x onerror=alert(1)>点我"));
  ASSERT_TRUE(PageHas(b_, kA, "&lt;img"));
  // The page writes attributes back with quotes, so an image element that had really been created
  // would show up in this form.
  EXPECT_EQ(Page(b_, kA).find("<img src=\"x\""), std::string::npos);
}

}  // namespace
}  // namespace room_test
