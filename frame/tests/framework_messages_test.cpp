// The framework's inner messages and services in the test game run as a
// process with the real panels (title bar, user list, chat panel, props
// view), against the game peer on 127.0.0.1 in link state 5: the routing
// table, the players, the close requests, the services and the chat.
#include "game_client_fixture.h"

namespace {

using namespace frame_test;

// GBK at run time.
const char kOwnName[] = "甲方";
const char kSecondName[] = "乙方";
const char kThirdName[] = "丙方";

class FrameworkMessagesTest : public GameClientTest {
 protected:
  void PushChat(uint32_t colour, const std::string& speaker, const std::string& text) {
    peers::InnerChat chat;
    chat.colour = colour;
    chat.speaker = speaker;
    chat.text = text;
    PushInner(1, peers::ChatPayload(chat));
  }
  std::vector<std::string> Chats() const {
    std::vector<std::string> chats;
    for (const std::string& f : InnerSent()) {
      if (f.rfind("{inner 1,", 0) == 0) chats.push_back(f);
    }
    return chats;
  }
};

TEST_F(FrameworkMessagesTest, RoutingTableAndGameData) {
  StartAccepted();
  PushInner(0, {1, 2});
  PushInner(1024, {1, 2, 3});
  PushInner(14, peers::WordsPayload({1, 2}));
  PushInner(1023, {});
  PushInner(6, peers::PlayerWordsPayload(3, 2002, {7}));
  PushInner(8, peers::PlayerWordsPayload(3, 2002, {9}));
  PushInner(9, peers::PlayerWordsPayload(3, 2002, {1, 2}));          // A 1, B 2
  PushInner(12, peers::WordsPayload({3, 2002, 3, 1001, 5, 6}));       // P2, then P1
  PushInner(13, peers::WordsPayload({3, 1001, 3, 2002, 7, 8}));
  const struct {
    const char* command;
    const char* answer;
  } sends[] = {
      {"send 1024 4", "senddata 1024 4 0"},  // the first id a game can send is 1025
      {"send 16 4", "senddata 16 4 0"},
      {"sendnull 1025 4", "senddata 1025 4 0"},
      {"send 1025 0", "senddata 1025 0 0"},
      {"send 1025 3073", "senddata 1025 3073 0"},
  };
  for (const auto& s : sends) EXPECT_EQ(Ask(s.command, "senddata"), s.answer) << s.command;
  const std::string sent = Ask("send 1025 3", "senddata");
  EXPECT_EQ(sent.rfind("senddata 1025 3 ", 0), 0u) << sent;
  EXPECT_NE(sent, "senddata 1025 3 0");
  EXPECT_NE(sent, "senddata 1025 3 -1");

  for (const char* line : {"packet 0 2", "packet 1024 3", "event6 2002 3 7", "event8 2002 3 9", "event9 2002 3 2 1",
                           "action12 1001 3 2002 3 5 6", "action13 2002 3 1001 3 7 8"}) {
    EXPECT_TRUE(Recorded(line)) << line;
  }
  // Framework ids never reach the game view; 14 and 1023 do nothing.
  for (const std::string& line : RecordLines()) {
    if (line.rfind("packet ", 0) != 0) continue;
    const int id = std::atoi(line.c_str() + 7);
    EXPECT_TRUE(id == 0 || id >= 1024) << line;
  }
  ASSERT_TRUE(automation::WaitUntil([&] { return InnerWasSent("{inner 1025, size 3, payload 5a5a5a}"); },
                                    "the game message at the peer", 10000));
  EXPECT_EQ(InnerSent(), (std::vector<std::string>{"{inner 1025, size 3, payload 5a5a5a}"}));
}

TEST_F(FrameworkMessagesTest, FaceRequestsAndTheHtmlView) {
  StartAccepted();
  EXPECT_EQ(Ask("faces 2002 3", "faces"), "faces 1");
  std::vector<peers::Bytes> faces;
  ASSERT_TRUE(automation::WaitUntil(
      [&] {
        faces.clear();
        for (const peers::Message& m : server_->recorder().Snapshot()) {
          if (m.id == 11258) faces.push_back(m.body);
        }
        return faces.size() >= 4;
      },
      "four face requests", 10000));
  const uint32_t codes[] = {8, 4, 2, 1};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(faces[i], peers::WordsPayload({3, 2002, codes[i]})) << i;
  }
  EXPECT_EQ(Ask("navigate 560 KW_HTML_VIEW_AD http://127.0.0.1:9/ad.html", "navigate"),
            "navigate 1 http://127.0.0.1:9/ad.html");
  // Another id or keyword: nothing navigates (the view keeps its address).
  EXPECT_EQ(Ask("navigate 561 KW_HTML_VIEW_AD http://127.0.0.1:9/b.html", "navigate"),
            "navigate 0 http://127.0.0.1:9/ad.html");
  EXPECT_EQ(Ask("navigate 560 KW_OTHER http://127.0.0.1:9/c.html", "navigate"), "navigate 0 none");
  // A web area is the view named by its keyword, whatever its id; kinds 2 and 3 name one.
  EXPECT_EQ(Ask("webarea 2 KW_HTML_VIEW_AD http://127.0.0.1:9/d.html 560", "webarea"),
            "webarea 1 http://127.0.0.1:9/d.html");
  EXPECT_EQ(Ask("webarea 3 KW_HTML_VIEW_AD http://127.0.0.1:9/e.html 560", "webarea"),
            "webarea 1 http://127.0.0.1:9/e.html");
  EXPECT_EQ(Ask("webarea 4 KW_HTML_VIEW_AD http://127.0.0.1:9/g.html 560", "webarea"),
            "webarea 0 http://127.0.0.1:9/e.html");
  EXPECT_EQ(Ask("webarea 2 Ad http://127.0.0.1:9/f.html 560", "webarea"), "webarea 0 none");
}

TEST_F(FrameworkMessagesTest, PlayersJoinLeaveAndFillTheUserList) {
  StartAccepted();
  // The list takes rows once it has columns.
  PushInner(3, peers::ColumnsPayload({{2, 100}, {23, 60}}));
  Join(1001, kOwnName, 0);
  Join(2002, kSecondName, 1);
  Join(3003, kThirdName, 2);
  EXPECT_EQ(Ask("players", "players"), "players 1001:甲方 2002:乙方 3003:丙方 | rows 3 columns 2");
  EXPECT_TRUE(Recorded("enter 2002 3"));
  EXPECT_TRUE(Recorded("enter 3003 3"));

  // A column layout of another size than 321 bytes is dropped.
  peers::Bytes wrong = peers::ColumnsPayload({{2, 10}, {3, 10}, {4, 10}});
  wrong.resize(320);
  PushInner(3, wrong);
  // Status of a player not in the map: a player whose information is all zero.
  PushInner(5, peers::PlayerStatusPayload(3, 3003, 2));
  // Another player leaves: only that one, row and all.
  PushInner(7, peers::PlayerLeavePayload(3, 3003, {0xAA}));
  EXPECT_EQ(Ask("players", "players"), "players 1001:甲方 2002:乙方 | rows 2 columns 2");
  EXPECT_TRUE(Recorded("leave 3003 3"));
  EXPECT_TRUE(Logged("UserList columns of 320 bytes dropped"));

  // The own id: every player leaves, in id order.
  const size_t before = RecordLines().size();
  PushInner(7, peers::PlayerLeavePayload(3, 1001));
  EXPECT_EQ(Ask("players", "players"), "players | rows 0 columns 2");
  std::vector<std::string> leaves;
  const std::vector<std::string> lines = RecordLines();
  for (size_t i = before; i < lines.size(); ++i) {
    if (lines[i].rfind("leave ", 0) == 0) leaves.push_back(lines[i]);
  }
  EXPECT_EQ(leaves, (std::vector<std::string>{"leave 1001 3", "leave 2002 3"}));
}

TEST_F(FrameworkMessagesTest, CloseRequestsFollowTheLeaveFlag) {
  StartAccepted();
  const HWND main = MainWindow();
  ASSERT_TRUE(main);
  // The title bar's buttons.
  auto maximize = automation::WaitForElement(main, automation::ElementNamed("最大化"), 10000);
  ASSERT_TRUE(maximize) << maximize.error();
  ASSERT_TRUE(automation::Click(*maximize));
  ASSERT_TRUE(automation::WaitUntil([&] { return Ask("flags", "flags") == "flags leave_refused 0 maximized 1 iconic 0"; },
                                    "maximised", 10000, main));
  auto restore = automation::WaitForElement(main, automation::ElementNamed("还原"), 10000);
  ASSERT_TRUE(restore) << restore.error();
  ASSERT_TRUE(automation::Click(*restore));
  ASSERT_TRUE(automation::WaitUntil([&] { return Ask("flags", "flags") == "flags leave_refused 0 maximized 0 iconic 0"; },
                                    "restored", 10000, main));

  auto minimize = automation::WaitForElement(main, automation::ElementNamed("最小化"), 10000);
  ASSERT_TRUE(minimize) << minimize.error();
  ASSERT_TRUE(automation::Click(*minimize));
  ASSERT_TRUE(automation::WaitUntil(
      [&] { return Ask("flags", "flags") == "flags leave_refused 0 maximized 0 iconic 1"; }, "minimised", 10000, main));

  PushInner(10, {});
  EXPECT_EQ(Ask("flags", "flags"), "flags leave_refused 1 maximized 0 iconic 1");
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_FALSE(Ended(1000));
  for (uint16_t id : PeerIds()) EXPECT_NE(id, Seat::CMDT_REQ_PLAYERLEAVE);

  PushInner(11, {});
  EXPECT_EQ(Ask("flags", "flags"), "flags leave_refused 0 maximized 0 iconic 1");
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERLEAVE, std::chrono::seconds(10)));
  EXPECT_TRUE(Ended());
}

TEST_F(FrameworkMessagesTest, ServicesAndChat) {
  peers::GamePeerConfig config;
  config.echo_chat = true;
  StartAccepted(config);
  Join(1001, kOwnName, 0);
  Join(2002, kSecondName, 1);
  EXPECT_EQ(Ask("message12 1001 3 9999 3", "message12"), "message12 0");

  // Received lines: the message alone, "speaker:message", markup as text.
  PushChat(0xFFFF0000, "", "hello");
  EXPECT_EQ(WaitForRecord("system ffff0000 hello"), "system ffff0000 hello");
  PushChat(0xFF0000FF, "乙方说", "hi");
  EXPECT_EQ(WaitForRecord("system ff0000ff "), "system ff0000ff 乙方说:hi");
  PushChat(0xFF123456, "<b>甲</b>", "x");
  EXPECT_EQ(WaitForRecord("system ff123456 "), "system ff123456 &lt;b&gt;甲&lt;/b&gt;:x");
  const std::string doc = Ask("chatdoc", "chatdoc");
  EXPECT_NE(doc.find("<BR><FONT COLOR=\"#ff0000\">hello</FONT>"), std::string::npos) << doc;
  EXPECT_NE(doc.find("<FONT COLOR=\"#0000ff\">乙方说:hi</FONT>"), std::string::npos) << doc;
  EXPECT_NE(doc.find("<FONT COLOR=\"#123456\">&lt;b&gt;甲&lt;/b&gt;:x</FONT>"), std::string::npos) << doc;

  // The speaker text by chat target.
  const struct {
    const char* target;  // "" for none
    const char* speaker;
  } targets[] = {
      {"", "甲方说"},
      {"2002 3", "甲方对乙方说"},
      {"1001 3", "甲方说"},  // the player itself
      {"9999 3", "甲方说"},  // not in the map
  };
  for (const auto& t : targets) {
    if (*t.target) Ask(std::string("target ") + t.target, "target");
    const size_t before = Chats().size();
    EXPECT_EQ(Ask("chat hello", "sendchat"), "sendchat 1");
    ASSERT_TRUE(automation::WaitUntil([&] { return Chats().size() > before; }, "the chat line at the peer", 10000));
    EXPECT_EQ(Chats().back(), std::string("{inner 1, kind 4, colour ff00ff00, speaker ") + t.speaker + ", text hello}");
  }

  // A text longer than the message field is cut, never inside an entity.
  {
    const size_t before = Chats().size();
    EXPECT_EQ(Ask("chat " + std::string(253, 'x') + "&lt;y", "sendchat"), "sendchat 1");
    ASSERT_TRUE(automation::WaitUntil([&] { return Chats().size() > before; }, "the long line at the peer", 10000));
    EXPECT_EQ(Chats().back(), "{inner 1, kind 4, colour ff00ff00, speaker 甲方说, text " + std::string(253, 'x') + "}");
  }

  // Typed into the chat edit: sent with entities, shown back as typed.
  const HWND main = MainWindow();
  auto edit = automation::WaitForElement(main, automation::ElementNamed("聊天输入"), 10000);
  ASSERT_TRUE(edit) << edit.error();
  // The typing lands once the click has given the edit the keys (the edit
  // holds the text with its entities).
  bool typed = false;
  for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
    ASSERT_TRUE(automation::Click(*edit));
    ASSERT_TRUE(automation::Type(main, "a<b"));
    typed = static_cast<bool>(automation::WaitUntil([&] { return Ask("edit", "edit") == "edit [a&lt;b]"; },
                                                    "the typed text in the edit", 5000, main));
    if (!typed) Ask("clearedit", "edit");
  }
  ASSERT_TRUE(typed);
  // Enter sends the edit's line; pressed again only while nothing arrived
  // (an Enter on the emptied edit sends nothing, so a late first one is
  // never doubled).
  auto send_with_enter = [&](size_t before, const char* what) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!automation::PressKey(main, VK_RETURN)) return false;
      if (automation::WaitUntil([&] { return Chats().size() > before; }, what, 5000, main)) return true;
    }
    return false;
  };
  const size_t before = Chats().size();
  ASSERT_TRUE(send_with_enter(before, "the typed line at the peer"));
  EXPECT_EQ(Chats().back(), "{inner 1, kind 4, colour ff00ff00, speaker 甲方说, text a&lt;b}");
  EXPECT_EQ(WaitForRecord("system ff00ff00 甲方说:a"), "system ff00ff00 甲方说:a&lt;b");
  EXPECT_NE(Ask("chatdoc", "chatdoc").find("<FONT COLOR=\"#00ff00\">甲方说:a&lt;b</FONT>"), std::string::npos);
  EXPECT_TRUE(automation::WaitUntil([&] { return Ask("edit", "edit") == "edit []"; }, "the emptied edit", 10000, main));

  // Enter in the empty edit sends nothing and leaves it empty: of an Enter
  // on the empty edit and a line typed after it, only the line is sent
  // (keys arrive in order).
  const size_t chats = Chats().size();
  ASSERT_TRUE(automation::PressKey(main, VK_RETURN));
  // The line goes into the edit as the first one did: clicked first, so the
  // keys reach it whatever the Enter left active.
  typed = false;
  for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
    ASSERT_TRUE(automation::Click(*edit));
    ASSERT_TRUE(automation::Type(main, "q"));
    typed = static_cast<bool>(
        automation::WaitUntil([&] { return Ask("edit", "edit") == "edit [q]"; }, "the second line in the edit", 5000, main));
    if (!typed) Ask("clearedit", "edit");
  }
  ASSERT_TRUE(typed);
  ASSERT_TRUE(send_with_enter(chats, "the line after the empty Enter"));
  EXPECT_TRUE(automation::WaitUntil([&] { return Ask("edit", "edit") == "edit []"; }, "the emptied edit", 10000, main));
  EXPECT_EQ(Chats().size(), chats + 1);
  EXPECT_EQ(Chats().back(), "{inner 1, kind 4, colour ff00ff00, speaker 甲方说, text q}");
}

}  // namespace

namespace {

using namespace frame_test;

class FrameworkPictureTest : public FrameworkMessagesTest {};

TEST_F(FrameworkPictureTest, UserListWithTwoPlayersAndAChatLine) {
  StartAccepted();
  PushInner(3, peers::ColumnsPayload({{2, 120}, {23, 60}}));
  Join(1001, kOwnName, 0);
  Join(2002, kSecondName, 1);
  PushChat(0xFF0000FF, "乙方说", "你好");
  ASSERT_NE(Ask("chatdoc", "chatdoc").find("乙方说:你好"), std::string::npos);
  const HWND main = MainWindow();
  ASSERT_TRUE(main);
  Picture shot;
  // Pixels in a rectangle of the window's client area that pass a test.
  auto count = [&](int left, int top, int right, int bottom, auto test) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) n += test(shot.At(x, y)) ? 1 : 0;
    }
    return n;
  };
  auto light = [](uint32_t p) { return ((p >> 16) & 0xFF) > 0x80 && ((p >> 8) & 0xFF) > 0x80 && (p & 0xFF) > 0x80; };
  auto blue = [](uint32_t p) { return ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) > 0xA0; };
  // The list and the chat view hold their lines by now; the window draws
  // them at its next paint, so the picture is taken until both show.
  auto picture = automation::Result<std::string>::Fail("no picture taken");
  (void)automation::WaitUntil(
      [&] {
        picture = automation::SavePicture(main, work_ + "/pictures");
        if (!picture) return false;
        shot = LoadPicture(*picture);
        return shot.width == 640 && count(402, 66, 520, 84, light) > 10 && count(402, 192, 610, 225, blue) > 20;
      },
      "the user list's rows and the chat line drawn", 10000, main);
  ASSERT_TRUE(picture) << picture.error();
  ASSERT_EQ(shot.width, 640) << *picture;
  fs::create_directories(FRAME_TEST_PICTURES);
  fs::copy_file(*picture, std::string(FRAME_TEST_PICTURES) + "/user_list_and_chat.png", fs::copy_options::overwrite_existing);
  // The user list (400, 30, 230 x 150): two rows of white text under its
  // header, nothing below them.
  EXPECT_GT(count(402, 48, 520, 66, light), 10) << *picture;
  EXPECT_GT(count(402, 66, 520, 84, light), 10) << *picture;
  EXPECT_EQ(count(402, 84, 520, 176, light), 0) << *picture;
  // The chat view (400, 190, 230 x 200): the peer's line in blue at its top.
  EXPECT_GT(count(402, 192, 610, 225, blue), 20) << *picture;
  EXPECT_EQ(count(402, 225, 610, 385, blue), 0) << *picture;
}

}  // namespace
