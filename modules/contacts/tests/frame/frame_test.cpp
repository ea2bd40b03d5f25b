// The contacts frame window on the headless desktop, nested three windows
// deep, with the link to a loopback server that reads and writes frames by
// hand: the companion login, the list page, unread messages and notices,
// the contact questions, the menu and its commands, the reconnect schedule,
// the platform-user record and the selected contact's texts.
#include "contacts/frame/QrFrameWnd.h"

#include "link_support.h"
#include "skin_support.h"

#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "test_support.h"

#include <deque>
#include <map>

namespace {

using namespace link_test;
using contacts::QrFrameWnd;

struct HostMessage {
  HWND window;
  UINT message;
  WPARAM wparam;
  // The content is copied when the message arrives, since the message itself carries only a
  // pointer that need not stay valid after the handler returns.
  std::string data;  // 2540: the JSON text; 20252: the record
};
// One list serves all the host windows of the process, which is why SetUp clears it and each entry
// names the window that received it.
std::vector<HostMessage>& HostMessages() {
  static std::vector<HostMessage> messages;
  return messages;
}

LRESULT CALLBACK HostProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == contacts::kUnreadCountMessage || msg == contacts::kFollowRoomMessage) {
    HostMessages().push_back({h, msg, w, ""});
  } else if (msg == contacts::kSystemMessageMessage) {
    HostMessages().push_back({h, msg, w, reinterpret_cast<const char*>(l)});
  } else if (msg == contacts::kOpenPlatformUserMessage) {
    // The record is binary and may contain zero bytes, so it is copied by its fixed size. The
    // wparam was only the pointer to it and is stored as 0.
    HostMessages().push_back({h, msg, 0, std::string(reinterpret_cast<const char*>(w), contacts::kPlatformUserRecordSize)});
  }
  return DefWindowProcA(h, msg, w, l);
}

// Returns copies in the order of arrival, so a result does not change when more messages come in.
std::vector<HostMessage> MessagesOf(UINT message) {
  std::vector<HostMessage> out;
  for (const HostMessage& m : HostMessages()) {
    if (m.message == message) out.push_back(m);
  }
  return out;
}

// The frame with its companion start and its dialogs answered by the test.
class TestFrame : public QrFrameWnd {
 public:
  // Each start is noted as the program and its parameters joined by one space.
  std::vector<std::string> started;
  bool companion_starts = true;
  std::deque<std::string> texts;  // answers of the input dialog (none left: cancelled)
  std::deque<int> confirmations;  // results of the confirmation (none left: 2)
  std::vector<std::string> asked;

 protected:
  // Nothing is launched: the call is noted and answered with a real handle to this very process,
  // or with 0 to play a failed start.
  HANDLE StartCompanion(const std::string& program, const std::string& parameters) override {
    started.push_back(program + " " + parameters);
    // This process stands for the companion: its messages count as the companion's.
    return companion_starts ? ::OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, ::GetCurrentProcessId())
                            : 0;
  }
  bool AskText(const std::string& title, const std::string& noun, std::string* text) override {
    asked.push_back(title + "|" + noun);
    // With no answer queued the dialog counts as cancelled and *text is left as it was. The
    // question is noted before that, so a test can also prove that nothing was asked.
    if (texts.empty()) return false;
    *text = texts.front();
    texts.pop_front();
    return true;
  }
  int Confirm(const std::string& title, const std::string& text) override {
    asked.push_back(title + "|" + text);
    // An empty queue answers 2, which the frame takes as a refusal; a test that wants consent must
    // queue a 1.
    if (confirmations.empty()) return 2;
    const int result = confirmations.front();
    confirmations.pop_front();
    return result;
  }
};

class ContactsFrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    skin_test::StartDesktop();
    for (const char* list : {"scrollbar", "friendlist", "chatpanel", "ctrl", "gametree", "friendskin", "toolbar",
                             "toolbar_1", "chatpanel_1", "ctrl_1", "friendskin_1"}) {
      QrLib::SkinImageManager::Instance().LoadXml(std::string(CONTACTS_SKIN_DIR) + "/" + list + ".xml");
    }
  }
  void SetUp() override {
    // Without the transport no link can be made, so SetUp stops here before it builds any window.
    ASSERT_TRUE(transport_.loaded());
    HostMessages().clear();
    // A host folder of the test's own (the history file lives there).
    tree_ = std::make_unique<TempFolder>();
    ::SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", platform::ToSystemPath(tree_->path()).c_str());
    // The frame ends up as a child of host_, which lies in middle_, which lies in top_. All of
    // them share one procedure, so a message sent to the wrong level is still recorded, with the
    // wrong window.
    top_ = skin_test::MakeRecorder("ContactsFrameTop", WS_POPUP | WS_VISIBLE, 40, 40, 260, 520, 0, 0, HostProc);
    middle_ = skin_test::MakeRecorder("ContactsFrameMiddle", WS_CHILD | WS_VISIBLE, 0, 0, 260, 520, top_, 0, HostProc);
    host_ = skin_test::MakeRecorder("ContactsFrameHost", WS_CHILD | WS_VISIBLE, 0, 0, 260, 520, middle_, 0, HostProc);
    notify_ = skin_test::MakeRecorder("ContactsFrameNotify", WS_POPUP, 0, 0, 10, 10, 0, 0, HostProc);
    frame_ = std::make_unique<TestFrame>();
    ASSERT_TRUE(frame_->Create(RECT{6, 22, 244, 494}, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, host_));
    // The notify window is a separate popup outside that chain. ReportPort also uses it as the
    // sender of the companion's message.
    frame_->SetNotifyWindow(notify_);
    skin_test::Pump();
  }
  void TearDown() override {
    // The frame goes first, while its parents and the work folder still exist, because its
    // destruction saves the message history into that folder. Destroying top_ takes the middle and
    // host windows with it, and the folder is removed last.
    frame_.reset();
    for (HWND w : {notify_, top_}) ::DestroyWindow(w);
    skin_test::Pump();
    // The reconnect test replaces the clock for the whole process, so the real one is put back for
    // whichever test comes next.
    platform::clock::UseRealClock();
    ::SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", nullptr);
    tree_.reset();
  }

  void ReportPort(const std::string& port) {
    // The length leaves out a terminator, so the receiver has to go by cbData. The message is sent
    // and not posted, so the frame has dealt with the port when this function returns.
    COPYDATASTRUCT data{contacts::kCompanionPortData, static_cast<DWORD>(port.size()), const_cast<char*>(port.data())};
    ::SendMessageA(frame_->m_hWnd, WM_COPYDATA, static_cast<WPARAM>(notify_), reinterpret_cast<LPARAM>(&data));
  }
  // A companion login with the server's answers; what the module sent after
  // its login request.
  std::vector<ReadFrame> LogIn(OneConnectionServer& server) {
    // Starting the companion comes first: the frame accepts a port only once a companion is
    // running, and connects to the server only when it has the port.
    frame_->LoginViaCompanion("127.0.0.1", 2000, 4242, 7, "tester", {11, 22, 33, 44});
    ReportPort(std::to_string(server.port()));
    EXPECT_TRUE(server.Accepted());
    EXPECT_TRUE(PumpUntil([&] { return server.Readable(); }));
    // The login request has to be the first frame on the connection; it is consumed here and not
    // part of the returned list.
    EXPECT_EQ(server.Read().id, 51);
    // The answer names the own contact 7.4242 and the number 5151, which comes back in the
    // module's frame 81.
    std::string answer = Frame(52, U8(0) + Str("7.4242") + Str("s") + U8(0) + U32(5151) + Str(Utf8("我")) + U8(0) +
                                       U8(0) + U32(0) + Str(""));
    // The server supplies only this one group; the other three in the list page are the module's
    // own.
    answer += Frame(53, U16(1) + Str(Utf8("同事")));
    // The six contacts cover each case the tests need: friends present and absent, a member of the
    // server's group, a stranger and a blacklisted one. 7.12345 has an id that is long enough for
    // the buffer test.
    const struct {
      const char* id;
      const char* group;
      const char* name;
      uint8_t presence;
    } contacts[] = {{"7.1", "我的好友", "小明", 5}, {"7.2", "同事", "丽丽", 0}, {"7.3", "我的好友", "阿强", 0},
                    {"7.9", "陌生人", "路人", 5},   {"7.8", "黑名单", "坏人", 0}, {"7.12345", "我的好友", "老王", 3}};
    for (const auto& c : contacts) answer += Frame(54, Str(c.id) + Str(Utf8(c.group)) + Str(Utf8(c.name)) + Str(""));
    // Presence follows in a second round, when every contact it refers to has already been
    // announced.
    for (const auto& c : contacts) answer += Frame(56, Str(c.id) + U8(c.presence));
    // All answers go out in a single write, so the module has to split the stream into frames by
    // itself. The text of frame 58 supplies the room 88 and the description that later tests look
    // for.
    EXPECT_TRUE(server.Write(answer + Frame(58, U32(1) + Str("7.1") + Str(Utf8("desc=打牌中;roomid=88")))));
    std::vector<ReadFrame> sent;
    // Exactly five frames follow a login. Reading them all here lets the next Read in a test
    // return the first frame that its own action caused.
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(PumpUntil([&] { return server.Readable(); }));
      sent.push_back(server.Read());
    }
    return sent;
  }
  // Finds the row through the contact record it points to, looking at the members of each group.
  // The returned item has a usable rectangle only after the list has been laid out, as ExpandAll
  // does.
  contacts::FriendTreeItem* ItemOf(const std::string& id) {
    contacts::ContactRecord* contact = frame_->ContactById(id);
    for (auto* group : frame_->FriendList().GetRootItem()->children()) {
      for (auto* item : group->children()) {
        if (item->data() == contact) return item;
      }
    }
    return nullptr;
  }
  // Opens every group bar with a click, from the last one up.
  void ExpandAll() {
    contacts::QrFriendList& list = frame_->FriendList();
    // Called for its effect and not its result: it lays the rows out, and the rectangles read
    // below depend on that.
    list.GetContentHeight();
    auto& groups = list.GetRootItem()->children();
    // Opening a group pushes down only what lies below it, so going upwards keeps the remaining
    // bars in place. The test before the decrement ends the loop after index 0 and also copes with
    // an empty list.
    for (size_t i = groups.size(); i-- > 0;) {
      // A group that is already open is skipped, since these clicks are meant only to open.
      if (groups[i]->expanded) continue;
      const RECT r = groups[i]->rect;
      const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      ::SendMessageA(list.m_hWnd, WM_MOUSEMOVE, 0, at);
      ::SendMessageA(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
      ::SendMessageA(list.m_hWnd, WM_LBUTTONUP, 0, at);
      // The rows have moved after the click, so they are laid out again before the next rectangle
      // is read.
      list.GetContentHeight();
    }
    skin_test::Pump();
  }
  // Right-clicks a row (or the empty area below the rows).
  void Select(contacts::FriendTreeItem* item) {
    const POINT at = item ? POINT{(item->rect.left + item->rect.right) / 2, (item->rect.top + item->rect.bottom) / 2}
                          : POINT{20, 480};
    ::SendMessageA(frame_->FriendList().m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    ::SendMessageA(frame_->FriendList().m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    ::SendMessageA(frame_->FriendList().m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    // The right click opens the context menu as a side effect; it is closed because the tests fill
    // the menu and run its commands directly.
    frame_->ContextMenu().HideAll();
    skin_test::Pump();
  }
  std::vector<std::string> MenuTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < frame_->ContextMenu().ItemCount(); ++i) texts.push_back(frame_->ContextMenu().Item(i)->text);
    return texts;
  }

  Transport transport_;
  std::unique_ptr<TempFolder> tree_;
  // Only notify_ and top_ are destroyed by the teardown; the other two are children and go with
  // top_.
  HWND top_ = 0, middle_ = 0, host_ = 0, notify_ = 0;
  std::unique_ptr<TestFrame> frame_;
};

TEST_F(ContactsFrameTest, CompanionLoginShowsTheListPage) {
  OneConnectionServer server;
  const std::vector<ReadFrame> sent = LogIn(server);
  // The companion receives the window as a plain decimal number behind "-p".
  char window[16];
  std::snprintf(window, sizeof window, "%d", static_cast<int>(frame_->m_hWnd));
  ASSERT_EQ(frame_->started.size(), 1u);
  EXPECT_EQ(frame_->started[0], contacts::HostFolder() + "Games\\LumioMain\\LumioMain.exe -p " + window);
  std::vector<int> ids;
  for (const ReadFrame& f : sent) ids.push_back(f.id);
  // The order is part of what is checked, and the payload checks below go by position in this
  // list.
  EXPECT_EQ(ids, (std::vector<int>{57, 55, 81, 76, 73}));
  EXPECT_EQ(sent[1].payload, U8(5));
  // The first number was given in the login answer. The second is the last system message shown,
  // which is 0 because the work folder is new and holds no history.
  EXPECT_EQ(sent[2].payload, U32(5151) + U32(0));
  EXPECT_EQ(sent[3].payload, U32(0) + U32(1));
  // The description in frame 58 is picked out of "desc=打牌中;roomid=88" and goes back without the
  // key and without the room.
  EXPECT_EQ(sent[4].payload, U32(1) + Str("7.1") + Str(Utf8("打牌中")) + Str(""));
  EXPECT_EQ(frame_->Controler().GetLoginState(), 1);
  EXPECT_TRUE(::IsWindowVisible(frame_->FriendList().m_hWnd));
  EXPECT_FALSE(::IsWindowVisible(frame_->StatusControl().m_hWnd));
  // The groups in their order: 我的好友, the server's, 陌生人, 黑名单.
  std::vector<std::string> groups;
  for (auto* item : frame_->FriendList().GetRootItem()->children()) {
    auto* group = static_cast<contacts::GroupRecord*>(item->data());
    groups.push_back(group->name + " " + std::to_string(group->OnlineCount()) + "/" +
                     std::to_string(group->MemberCount()));
  }
  // Any presence other than 0 counts as online here: 小明 has 5, 老王 has 3 and 阿强 has 0, which gives
  // 2/3 for the first group.
  EXPECT_EQ(groups, (std::vector<std::string>{"我的好友 2/3", "同事 0/1", "陌生人 1/1", "黑名单 0/1"}));
  ExpandAll();
  ::RedrawWindow(top_, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  platform::display::SaveWindowPng(top_, std::filesystem::temp_directory_path() / "contacts_frame_list.png");
}

TEST_F(ContactsFrameTest, AGuestIsRefusedAndStartsNothing) {
  // An empty user name is what makes this login a guest's.
  frame_->LoginViaCompanion("127.0.0.1", 2000, 4242, 7, "", {});
  skin_test::Pump();
  EXPECT_TRUE(frame_->started.empty());
  EXPECT_EQ(frame_->StatusControl().GetText(), "不支持游客登录");
  EXPECT_TRUE(::IsWindowVisible(frame_->StatusControl().m_hWnd));
  EXPECT_FALSE(frame_->LoginButton().IsVisible());
  // KillTimer fails for a timer that does not exist, so the false result proves that no reconnect
  // was scheduled for a refused guest.
  EXPECT_FALSE(::KillTimer(frame_->m_hWnd, contacts::kReconnectTimer));  // never started
  ::RedrawWindow(top_, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  platform::display::SaveWindowPng(top_, std::filesystem::temp_directory_path() / "contacts_frame_guest.png");
}

TEST_F(ContactsFrameTest, OnlyTheStartedCompanionNamesThePort) {
  OneConnectionServer server;
  const std::string port = std::to_string(server.port());
  // No companion started yet: the report is ignored.
  ReportPort(port);
  EXPECT_EQ(frame_->Controler().Socket(), nullptr);
  frame_->companion_starts = true;
  frame_->LoginViaCompanion("127.0.0.1", 2000, 4242, 7, "tester", {});
  // The refused values are one too small, one just above 65535, digits followed by a letter, an
  // empty text and a negative number. None of them may open a socket or use up the chance to
  // report a good port afterwards.
  for (const char* bad : {"99", "65536", "12a", "", "-5"}) {
    ReportPort(bad);
    EXPECT_EQ(frame_->Controler().Socket(), nullptr) << bad;
  }
  ReportPort(port);
  EXPECT_NE(frame_->Controler().Socket(), nullptr);
  EXPECT_TRUE(server.Accepted());
}

TEST_F(ContactsFrameTest, UnreadMessagesAndNotices) {
  OneConnectionServer server;
  LogIn(server);
  HostMessages().clear();
  // Five frames make three unread entries. The two chats from 7.1 are one, and the notices 30 and
  // 31 share the name "note" and are one as well, kept under the first id; "other" is the third.
  ASSERT_TRUE(server.Write(Frame(60, Str("7.1") + U16(0) + Str("hi")) + Frame(60, Str("7.1") + U16(0) + Str("again")) +
                           Frame(69, U32(30) + Str("note") + U8(0)) + Frame(69, U32(31) + Str("note") + U8(0)) +
                           Frame(69, U32(20) + Str("other") + U8(1))));
  ASSERT_TRUE(PumpUntil([&] { return frame_->UnreadCount() == 3; }));
  std::vector<WPARAM> counts;
  for (const HostMessage& m : MessagesOf(contacts::kUnreadCountMessage)) counts.push_back(m.wparam);
  // The host hears of the count only when it changes, so the second chat and the second "note"
  // cause no message.
  EXPECT_EQ(counts, (std::vector<WPARAM>{1, 2, 3}));
  EXPECT_EQ(ItemOf("7.1")->flash >= 0 || frame_->FriendList().FlashingCount() == 1, true);
  // The lowest notice first, then the chat.
  frame_->OpenNextUnread();
  ReadFrame f = server.Read();
  EXPECT_EQ(f.id, 70);
  EXPECT_EQ(f.payload, U32(20) + U8(1) + U32(300) + U32(500));
  // Two entries are opened before anything is read: the remaining notice 30 and then the chat,
  // whose request 59 therefore arrives second.
  frame_->OpenNextUnread();
  frame_->OpenNextUnread();
  EXPECT_EQ(server.Read().payload, U32(30) + U8(1) + U32(300) + U32(500));
  f = server.Read();
  EXPECT_EQ(f.id, 59);
  EXPECT_EQ(f.payload, U8(1) + U32(4242) + Str("7.1") + U32(300) + U32(500) + Str(Utf8("打牌中")) + Str(""));
  EXPECT_EQ(frame_->FriendList().FlashingCount(), 0u);
  // Opening the last entry must also report the 0, or the host would go on showing unread
  // messages.
  EXPECT_EQ(MessagesOf(contacts::kUnreadCountMessage).back().wparam, 0u);
}

TEST_F(ContactsFrameTest, FriendAndBlacklistQuestions) {
  OneConnectionServer server;
  LogIn(server);
  struct Case {
    int id1, id2;
    // A name that belongs to a contact decides over the ids: 7.1 is a friend, but together with
    // the stranger's name 路人 the answer is no, and 7.12345 with 坏人 counts as blacklisted. With a
    // null or empty name the ids are used.
    const char* name;
    int friend_answer, blacklisted;
  } cases[] = {{7, 12345, "", 1, 0},  {7, 1, nullptr, 1, 0}, {0, 0, "丽丽", 1, 0},   {7, 1, "路人", 0, 0},
               {7, 9, nullptr, 0, 0}, {7, 8, "", 0, 1},      {9, 9, "nobody", 0, 0}, {7, 12345, "坏人", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id1) + "." + std::to_string(c.id2) + " " + (c.name ? c.name : "-"));
    EXPECT_EQ(frame_->IsFriend(c.id1, c.id2, c.name), c.friend_answer);
    EXPECT_EQ(frame_->IsBlacklisted(c.id1, c.id2, c.name), c.blacklisted);
  }
  // A contact of kind 10 is blacklisted whatever its group.
  frame_->ContactById("7.1")->kind = contacts::ContactRecord::kBlacklisted;
  // The kind alone is enough: 7.1 is still in the group 我的好友, yet it is now blacklisted and no
  // longer counted as a friend.
  EXPECT_EQ(frame_->IsBlacklisted(7, 1, nullptr), 1);
  EXPECT_EQ(frame_->IsFriend(7, 1, nullptr), 0);
}

TEST_F(ContactsFrameTest, BlacklistingOneselfIsRefused) {
  OneConnectionServer server;
  LogIn(server);
  // The ids belong to nobody; it is the login name "tester" that identifies the user's own
  // account.
  frame_->MoveToBlacklist(1, 2, "tester");
  ASSERT_NE(frame_->MessageWindow(), nullptr);
  char shown[64] = {};
  ::GetWindowTextA(frame_->MessageWindow()->TextWindow(), shown, sizeof shown);
  EXPECT_STREQ(shown, "无法将自己加入黑名单！");
  EXPECT_TRUE(frame_->asked.empty());
  // A stranger goes at once; a friend after the confirmation.
  frame_->MoveToBlacklist(7, 9, nullptr);
  // This is the first frame after the login, so it also proves that the refused attempt above sent
  // nothing.
  EXPECT_EQ(server.Read().payload, Str("7.9") + Str(Utf8("黑名单")));
  // The answer has to be queued beforehand, because without one the confirmation counts as
  // refused.
  frame_->confirmations = {1};
  frame_->MoveToBlacklist(7, 1, nullptr);
  EXPECT_EQ(frame_->asked, (std::vector<std::string>{"移至黑名单|您确定要将好友 小明 移至黑名单吗？"}));
  EXPECT_EQ(server.Read().payload, Str("7.1") + Str(Utf8("黑名单")));
}

TEST_F(ContactsFrameTest, MenuEntriesFollowWhatWasClicked) {
  OneConnectionServer server;
  LogIn(server);
  contacts::QrFriendList& list = frame_->FriendList();
  ExpandAll();
  // The row is fetched when a case runs and not when the table is built, which is why the cases
  // hold functions instead of items.
  auto group_item = [&](size_t i) { return list.GetRootItem()->children()[i]; };
  struct Case {
    const char* name;
    std::function<contacts::FriendTreeItem*()> item;
    std::vector<std::string> entries;
  } cases[] = {
      {"empty area", [] { return nullptr; }, {"添加好友", "新建分组"}},
      {"built-in group", [&] { return group_item(0); }, {"添加好友", "新建分组"}},
      {"own group", [&] { return group_item(1); }, {"添加好友", "新建分组", "重命名", "删除组"}},
      {"friend in a room", [&] { return ItemOf("7.1"); },
       {"发送即时消息", "备注", "跟随进入游戏", "删除好友", "移至黑名单", "移动联系人至"}},
      {"stranger", [&] { return ItemOf("7.9"); }, {"发送即时消息", "备注", "加为好友", "从该组删除", "移至黑名单"}},
      {"blacklisted", [&] { return ItemOf("7.8"); }, {"备注", "加为好友", "从该组删除"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame_->FillMenu(c.item());
    EXPECT_EQ(MenuTexts(), c.entries);
  }
  // The submenu lists the other groups a contact may move to.
  frame_->FillMenu(ItemOf("7.1"));
  // Entry 5 is "移动联系人至", the last one in the friend's menu above.
  QrLib::QrSkinMenu* sub = frame_->ContextMenu().Item(5)->GetSubmenu(FALSE);
  ASSERT_NE(sub, nullptr);
  // Of the four groups only 同事 is offered: the contact is already in 我的好友, and the stranger and
  // blacklist groups are no targets for a move.
  ASSERT_EQ(sub->ItemCount(), 1);
  EXPECT_EQ(sub->Item(0)->text, "同事");
  // With three groups there is no submenu.
  ASSERT_TRUE(server.Write(Frame(64, U8(1) + Str(Utf8("同事")) + Str(""))));
  // In frame 64 the leading byte names the change; 1 removes the group, which leaves three.
  ASSERT_TRUE(PumpUntil([&] { return frame_->Groups().size() == 3; }));
  // The members of a removed group are not lost: 丽丽 moves to the built-in friends group.
  EXPECT_EQ(frame_->ContactById("7.2")->group->name, "我的好友");
  frame_->FillMenu(ItemOf("7.1"));
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"发送即时消息", "备注", "跟随进入游戏", "删除好友", "移至黑名单"}));
}

TEST_F(ContactsFrameTest, CommandsOnTheSelectedContact) {
  OneConnectionServer server;
  LogIn(server);
  contacts::QrFriendList& list = frame_->FriendList();
  ExpandAll();
  Select(ItemOf("7.1"));
  // The commands take no contact of their own and act on the selected row, so the selection is
  // checked before any of them runs.
  ASSERT_EQ(list.GetSelectedItem(), ItemOf("7.1"));
  // A remark of 60 bytes goes as its first 50.
  frame_->texts = {std::string(60, 'r')};
  frame_->RunCommand(contacts::kMenuRemark, 0);
  ReadFrame f = server.Read();
  EXPECT_EQ(f.id, 78);
  EXPECT_EQ(f.payload, Str("7.1") + Str(std::string(50, 'r')));
  // The remark is changed locally right away, cut to the same 50 bytes, without waiting for an
  // answer from the server.
  EXPECT_EQ(frame_->ContactById("7.1")->remark, std::string(50, 'r'));
  // A confirmed delete sends the request; a refused one nothing.
  frame_->confirmations = {2, 1};
  frame_->RunCommand(contacts::kMenuDelete, 0);
  frame_->RunCommand(contacts::kMenuDelete, 0);
  f = server.Read();
  EXPECT_EQ(f.id, 71);
  EXPECT_EQ(f.payload, Str("7.1"));
  // Following into the contact's room posts its id.
  frame_->RunCommand(contacts::kMenuFollow, 0);
  // The room is sent to the host as a posted message, so it is recorded only once the queue has
  // been pumped. The contact is still there, since the server has not yet answered the delete.
  skin_test::Pump();
  ASSERT_EQ(MessagesOf(contacts::kFollowRoomMessage).size(), 1u);
  // 88 is the roomid from the text that LogIn sent for 7.1.
  EXPECT_EQ(MessagesOf(contacts::kFollowRoomMessage)[0].wparam, 88u);
  // Moving to the group of the chosen entry.
  frame_->RunCommand(contacts::kMenuMoveToGroup, 2);
  EXPECT_EQ(server.Read().payload, Str("7.1") + Str(Utf8(frame_->Groups()[1]->name)));
}

TEST_F(ContactsFrameTest, GroupRequestsWaitForTheServer) {
  OneConnectionServer server;
  LogIn(server);
  contacts::QrFriendList& list = frame_->FriendList();
  list.GetContentHeight();
  Select(list.GetRootItem()->children()[1]);  // 同事
  frame_->texts = {"牌友"};
  frame_->RunCommand(contacts::kMenuRenameGroup, 0);
  ReadFrame f = server.Read();
  EXPECT_EQ(f.id, 63);
  // In a group request the first byte is 2 for a rename, followed by the old and the new name. A
  // new group, further down, uses 0 and leaves the second name empty.
  EXPECT_EQ(f.payload, U8(2) + Str(Utf8("同事")) + Str(Utf8("牌友")));
  // The group keeps its old name for now; the frame changes it only on the server's answer, and
  // until then it holds back further group requests.
  EXPECT_TRUE(frame_->RequestPending());
  // A second rename while the first is pending asks nothing.
  frame_->asked.clear();
  frame_->RunCommand(contacts::kMenuRenameGroup, 0);
  // The refusal has to come before the input dialog, so that nobody types a name that could not be
  // sent.
  EXPECT_TRUE(frame_->asked.empty());
  char shown[64] = {};
  ::GetWindowTextA(frame_->MessageWindow()->TextWindow(), shown, sizeof shown);
  EXPECT_STREQ(shown, "等待服务端请求中...");
  // The server's answer ends the wait and renames the group.
  ASSERT_TRUE(server.Write(Frame(64, U8(2) + Str(Utf8("同事")) + Str(Utf8("牌友")))));
  ASSERT_TRUE(PumpUntil([&] { return !frame_->RequestPending(); }));
  EXPECT_NE(frame_->FindGroup("牌友"), nullptr);
  // A new group with an existing name sends nothing.
  frame_->texts = {"牌友", "新组"};
  frame_->RunCommand(contacts::kMenuNewGroup, 0);
  frame_->RunCommand(contacts::kMenuNewGroup, 0);
  f = server.Read();
  EXPECT_EQ(f.payload, U8(0) + Str(Utf8("新组")) + Str(""));
}

TEST_F(ContactsFrameTest, ReconnectScheduleWhileTheLinkStaysDown) {
  // With the test clock the 2000 seconds below pass through Advance and cost no real waiting.
  platform::clock::SetTestClock(5'000'000, 0.0);
  frame_->companion_starts = false;  // nobody answers
  frame_->LoginViaCompanion("127.0.0.1", 2000, 4242, 7, "tester", {});
  std::vector<std::pair<int, int>> seen;  // (count, delay) after each change, by second
  std::vector<int> at;
  // The starting values are remembered but not recorded, so the lists hold only changes.
  std::pair<int, int> last{frame_->ReconnectCount(), frame_->ReconnectDelay()};
  // The run goes well past 1080 + 300 = 1380, the time at which a further attempt would be due,
  // and so shows that the schedule has ended.
  for (int second = 1; second <= 2000; ++second) {
    platform::clock::Advance(1000);
    // Pumping after each second lets a timer that has come due fire within that same second, which
    // makes the recorded times exact.
    skin_test::Pump();
    const std::pair<int, int> now{frame_->ReconnectCount(), frame_->ReconnectDelay()};
    if (now != last) {
      seen.push_back(now);
      at.push_back(second);
      last = now;
    }
  }
  EXPECT_EQ(at, (std::vector<int>{60, 120, 180, 480, 780, 1080}));
  // Three attempts come 60 seconds apart. At 180 the count is set back to 3 with a delay of 300,
  // and three more follow at 480, 780 and 1080. At a count of 0 nothing more is tried.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 60}, {1, 60}, {3, 300}, {2, 300}, {1, 300}, {0, 300}}));
}

TEST_F(ContactsFrameTest, PlatformUserRecordGoesToTheThirdAncestor) {
  OneConnectionServer server;
  LogIn(server);
  // Only the digits of "pt.12345x" count as the number, so 12345 is expected in the record and the
  // trailing letter is ignored. The title goes out in its narrow form, not as UTF-8.
  ASSERT_TRUE(server.Write(Frame(83, Str("pt.12345x") + Str("用户页"))));
  ASSERT_TRUE(PumpUntil([&] { return !MessagesOf(contacts::kOpenPlatformUserMessage).empty(); }));
  const HostMessage m = MessagesOf(contacts::kOpenPlatformUserMessage)[0];
  // From the frame the parents are host_, middle_ and top_, so the third one up has to receive the
  // record.
  EXPECT_EQ(m.window, top_);
  // The expected record starts as all zeros, so the comparison also covers every byte that the
  // frame should leave at zero.
  std::string expected(contacts::kPlatformUserRecordSize, '\0');
  expected.replace(0, 8, U32(2) + U32(2664));
  expected.replace(280, 4, U32(1));
  // The number takes eight bytes with an upper half of 0, and the title follows directly at 2392 +
  // 8 = 2400, three characters of two bytes each. Each replacement is as long as what it replaces,
  // so the size stays the same.
  expected.replace(2392, 8, U32(12345) + U32(0));
  expected.replace(2400, 6, "用户页");
  EXPECT_EQ(m.data, expected);
}

TEST_F(ContactsFrameTest, SelectedContactTextsNeedRoomForTheTerminator) {
  OneConnectionServer server;
  LogIn(server);
  char buffer[16];
  // The filling shows whether a refused call wrote anything into the buffer.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(frame_->CopySelected(false, buffer, sizeof buffer), S_FALSE);  // nothing selected
  ExpandAll();
  Select(ItemOf("7.12345"));
  // "7.12345" has 7 characters and needs 8 bytes with its terminator. A size of 7 is therefore
  // refused, and nothing is written, not even a shortened text.
  struct Case {
    int size;
    HRESULT result;
    const char* text;
  } cases[] = {{4, E_POINTER, "####"}, {7, E_POINTER, "#######"}, {8, S_OK, "7.12345"}, {16, S_OK, "7.12345"}};
  for (const Case& c : cases) {
    std::memset(buffer, '#', sizeof buffer);
    // The last byte is zeroed so that the buffer ends in a terminator even when the call leaves
    // the rest filled with '#'.
    buffer[sizeof buffer - 1] = 0;
    EXPECT_EQ(frame_->CopySelected(false, buffer, c.size), c.result) << c.size;
    EXPECT_EQ(std::string(buffer, std::strlen(c.text)), c.text);
    if (c.result == S_OK) {
      EXPECT_EQ(buffer[7], '\0');
    }
  }
  // A missing text gives S_FALSE, the same as a missing selection, and not an error.
  EXPECT_EQ(frame_->CopySelected(true, buffer, sizeof buffer), S_FALSE);  // no information text
}

TEST_F(ContactsFrameTest, SystemMessagesThroughTheLink) {
  OneConnectionServer server;
  LogIn(server);
  HostMessages().clear();
  const std::string json = R"({"broadcast":{"display":{"mode":1},"messages":{"text":"x"}}})";
  std::string frames;
  // Of 5, 5, 4 and 6 only 5 and 6 are shown: an id that is not higher than the last one shown is
  // skipped, be it a repeat or an older message.
  for (uint32_t id : {5u, 5u, 4u, 6u}) frames += Frame(82, U32(id) + Str("t") + Str("<b>c</b>") + Str(""));
  frames += Frame(82, U32(9) + Str("TYPE_JSON") + Str(json) + Str(""));
  // A message with broken JSON is not passed to the host but still enters the history, so it does
  // not come back later. As the last one sent, it also tells the wait below that all the others
  // have been handled.
  frames += Frame(82, U32(10) + Str("TYPE_JSON") + Str("{broken") + Str(""));
  ASSERT_TRUE(server.Write(frames));
  ASSERT_TRUE(PumpUntil([&] { return frame_->Messages().LastShownId() == 10; }));
  EXPECT_EQ(frame_->Messages().History().shown, (std::vector<uint32_t>{5, 6, 9, 10}));
  const std::vector<HostMessage> notices = MessagesOf(contacts::kSystemMessageMessage);
  // Only the valid TYPE_JSON message reaches the host, with its text unchanged; the ordinary ones
  // stay within the module.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].data, json);
}

// The history of shown messages lives in the host's folder across runs.
TEST_F(ContactsFrameTest, ShownMessagesAreNotShownAgainAfterARestart) {
  std::vector<std::vector<ReadFrame>> runs;
  for (int run = 0; run < 2; ++run) {
    // The first pass replaces the frame from SetUp. Both passes use the same work folder, which
    // stands for a restart of the program on the same machine.
    frame_ = std::make_unique<TestFrame>();
    ASSERT_TRUE(frame_->Create(RECT{6, 22, 244, 494}, WS_CHILD | WS_VISIBLE, host_));
    OneConnectionServer server;
    runs.push_back(LogIn(server));
    ASSERT_TRUE(server.Write(Frame(82, U32(6) + Str("t") + Str("c") + Str(""))));
    // The wait makes sure that 6 is in the history before the frame is closed and the history
    // saved.
    ASSERT_TRUE(PumpUntil([&] { return frame_->Messages().History().shown == std::vector<uint32_t>{6}; }));
    frame_->DestroyWindow();
    frame_.reset();  // saves the history
  }
  EXPECT_TRUE(std::filesystem::exists(*tree_ / "ChatHis/SysMessage.zip"));
  // The second run tells the server it has seen 6.
  EXPECT_EQ(runs[0][2].payload, U32(5151) + U32(0));
  // Index 2 is the frame 81 of the login, whose second number is the last id shown: 0 in the first
  // run and 6 once the saved history has been read.
  EXPECT_EQ(runs[1][2].payload, U32(5151) + U32(6));
}

}  // namespace
