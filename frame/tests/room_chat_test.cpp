// The chat of the 1.0.928.0 build in its test game against the game peer,
// four players seated: lines and popups of outer 107 and 101 shown with
// their texts escaped, the chat line sent as 107 to the target or to
// everybody, the props use of this build, and the lost link's hook.
#include "game_client_fixture.h"

#include <algorithm>

#include "emotion_looks.h"

#ifndef FRAME_TEST_GAME_PLAIN_LOOP
#error FRAME_TEST_GAME_PLAIN_LOOP names the test game of the 1.0.928.0 build
#endif

namespace frame_test {
namespace {

// GBK at run time.
const char kOwn[] = "甲方";
const char kSecond[] = "乙方";

std::string FaceBytes(int n) {
  std::ifstream in(std::string(FRAME_EMOTION_FACES) + "/" + std::to_string(n) + ".gif", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class RoomChatTest : public GameClientTest {
 protected:
  RoomChatTest() { program_ = FRAME_TEST_GAME_PLAIN_LOOP; }

  // The game accepted with four players: 1001 (the own player), 2002 to 4004;
  // the emotion pack holds the faces 5, 12 and 37.
  void StartSeated(bool face_button = false) {
    // This build's rows are red and black: the backdrop under the list is light.
    std::string layout = kPanelFrameworkConfig;
    Replace(&layout, "Res=\"FW.Back\"", "Res=\"FW.BackTable\"");
    if (face_button) {
      // The panels with the face button beside the send button, and the
      // emotion panel's looks in the game's own pack.
      // The chat view beside the emotion panel's place, not over it.
      Replace(&layout, "Offset=\"400,190\" Size=\"230,200\"", "Offset=\"412,190\" Size=\"218,200\"");
      const std::string send = "Keyword=\"KW_CHAT_PANEL_BTN_SEND\"";
      const size_t line_end = layout.find('\n', layout.find(send));
      layout.insert(line_end + 1, "    <GUI Type=\"Button\" ID=\"545\" Caption=\"表情\" Keyword=\"KW_CHAT_PANEL_BTN_FACE\" "
                                  "Res=\"FW.BtnFace\" Offset=\"590,415\" Size=\"40,16\"/>\n");
      std::string index;
      engine::test::Entries looks;
      for (auto& file : frame_test_looks::EmotionPanelLooks(&index)) looks.push_back(std::move(file));
      engine::test::BuildPack(platform::ToSystemPath(game_ + "/Emotion.Dat"), "", looks);
      WriteFile("Emotion.xml", index);
    }
    layout_ = layout;
    engine::test::Entries faces;
    for (int n : {5, 12, 37}) faces.emplace_back(std::to_string(n) + ".gif", FaceBytes(n));
    engine::test::BuildPack(platform::ToSystemPath(game_ + "/Emotion.Ani"), "", faces);
    StartAccepted({}, layout_);
    Join(1001, kOwn, 0);
    Join(2002, kSecond, 1);
    Join(3003, "丙方", 2);
    Join(4004, "丁方", 3);
    ASSERT_FALSE(Ask("players", "players").empty());
  }
  std::string layout_;  // the panels of StartSeated
  static void Replace(std::string* text, const std::string& what, const std::string& with) {
    const size_t at = text->find(what);
    ASSERT_NE(at, std::string::npos) << what;
    text->replace(at, what.size(), with);
  }

  void PushChat(uint8_t kind, uint32_t colour, uint32_t low, const std::string& text) {
    V10::ChatMsgBody chat{};
    chat.kind = kind;
    chat.a = colour;
    chat.b = 3;
    chat.c = low;
    text.copy(chat.text, sizeof chat.text - 1);
    cues_->PushBody(V10::ChatMsg, chat);
  }
  // The chat lines the peer received, read by the shared record.
  std::vector<V10::ChatMsgBody> ChatsAtPeer() const {
    std::vector<V10::ChatMsgBody> chats;
    for (const peers::Message& m : server_->recorder().Snapshot()) {
      if (m.id != V10::ChatMsg) continue;
      V10::ChatMsgBody chat{};
      V10::ReadBody(m.body.data(), m.body.size(), &chat);
      chats.push_back(chat);
    }
    return chats;
  }
  V10::ChatMsgBody NextChatAtPeer(size_t before) {
    EXPECT_TRUE(automation::WaitUntil([&] { return ChatsAtPeer().size() > before; }, "a chat line at the peer", 10000));
    std::vector<V10::ChatMsgBody> chats = ChatsAtPeer();
    return chats.size() > before ? chats[before] : V10::ChatMsgBody{};
  }
  std::vector<peers::Message> MessagesOf(uint16_t id) const {
    std::vector<peers::Message> found;
    for (const peers::Message& m : server_->recorder().Snapshot())
      if (m.id == id) found.push_back(m);
    return found;
  }
};

TEST_F(RoomChatTest, ReceivedLinesAndPopupsAreShownEscaped) {
  StartSeated();
  // Dropped: kind 2, and a sender not at the table; then a marker line.
  PushChat(2, 0xFF111111u, 2002, "kind two");
  PushChat(1, 0xFF222222u, 9999, "stranger");
  struct Case {
    uint8_t kind;
    uint32_t colour;
    std::string text;
    std::string shown;
  };
  const std::string long_text(250, 'w');  // one length byte on the wire
  const Case cases[] = {
      {1, 0xFF0000FFu, "hi", "system ff0000ff 乙方说:hi"},
      {0, 0xFF00FF00u, "psst", "system ff00ff00 乙方对你说:psst"},
      {1, 0xFF123456u, "<b>x</b>", "system ff123456 乙方说:&lt;b&gt;x&lt;/b&gt;"},
      {1, 0xFF654321u, long_text, "system ff654321 乙方说:" + long_text},
  };
  for (const Case& c : cases) {
    PushChat(c.kind, c.colour, 2002, c.text);
    EXPECT_EQ(WaitForRecord("system " + c.shown.substr(7, 8)), c.shown);
  }
  for (const std::string& line : RecordLines()) {
    EXPECT_EQ(line.find("kind two"), std::string::npos) << line;
    EXPECT_EQ(line.find("stranger"), std::string::npos) << line;
  }

  // Popups: the room's writer (one tail byte), title and text joined in the
  // game's props colour (0xFF00FF00 in the test game).
  V10::PopupRecord popup{};
  std::strcpy(popup.title, "甲");
  std::strcpy(popup.message, "乙<i>");
  cues_->PushBody(V10::PopupMsgBox, popup);
  EXPECT_EQ(WaitForRecord("system ff00ff00 甲"), "system ff00ff00 甲乙&lt;i&gt;");
  // A title above its 100 bytes drops the message; the link stays.
  peers::Bytes bad{0, 150};
  bad.insert(bad.end(), 150, 'T');
  cues_->Push(V10::PopupMsgBox, bad);
  PushChat(1, 0xFF000001u, 2002, "after the bad popup");
  EXPECT_EQ(WaitForRecord("system ff000001"), "system ff000001 乙方说:after the bad popup");
  for (const std::string& line : RecordLines()) EXPECT_EQ(line.find("TTTT"), std::string::npos) << line;
}

TEST_F(RoomChatTest, TheChatLineGoesToTheTargetOrToEverybody) {
  StartSeated();
  struct Case {
    const char* target;  // "" keeps the last
    std::string text;
    uint8_t kind;
    uint32_t low;
    std::string sent;
    const char* local;  // the line shown here, or null
    int hook = 0;       // game hook 4's answer; negative: nothing goes out
  };
  const std::string hanzi = "中";
  std::string wide = "x";
  for (int i = 0; i < 300; ++i) wide += hanzi;  // 601 bytes: cut to 499, between characters
  const Case cases[] = {
      {"", "hello", 1, 1001, "hello", nullptr},
      {"2002 3", "to you", 0, 2002, "to you", "system ff000000 你对乙方说:to you"},
      {"1001 3", "myself", 1, 1001, "myself", nullptr},  // the own player: everybody
      {"9999 3", "nobody", 1, 1001, "nobody", nullptr},  // not at the table
      {"", std::string(600, 'L'), 1, 1001, std::string(500, 'L'), nullptr},
      {"", wide, 1, 1001, wide.substr(0, 499), nullptr},
      {"2002 3", "held back", 0, 0, "", nullptr, -1},
      {"", "let through", 0, 2002, "let through", "system ff000000 你对乙方说:let through", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 16));
    if (*c.target) Ask(std::string("target ") + c.target, "target");
    EXPECT_EQ(Ask("chathook " + std::to_string(c.hook), "chathook"), "chathook " + std::to_string(c.hook));
    const size_t before = ChatsAtPeer().size();
    EXPECT_EQ(Ask("chatto ff000000 " + c.text, "chatto"), c.hook < 0 ? "chatto 0" : "chatto 1");
    if (c.hook < 0) {
      // The next line at the peer is the marker sent after it.
      Ask("chathook 0", "chathook");
      Ask("chatto ff000000 marker", "chatto");
      EXPECT_EQ(std::string(NextChatAtPeer(before).text), "marker");
      EXPECT_TRUE(WaitForRecord("system ff000000 你对乙方说:held", 500).empty()) << "not shown either";
      continue;
    }
    const V10::ChatMsgBody chat = NextChatAtPeer(before);
    EXPECT_EQ(chat.kind, c.kind);
    EXPECT_EQ(chat.a, 0xFF000000u);
    EXPECT_EQ(chat.b, 3u);
    EXPECT_EQ(chat.c, c.low);
    EXPECT_EQ(std::string(chat.text), c.sent);
    if (c.local) {
      EXPECT_EQ(WaitForRecord(c.local), c.local);
    }
  }
}

TEST_F(RoomChatTest, TheChatBoxColoursByMembershipAndRefusesAWatcher) {
  StartSeated();
  struct Case {
    const char* what;
    uint32_t member;
    uint16_t state;  // 5: watching
    bool sent;
    uint32_t colour;
  };
  const Case cases[] = {
      {"player", 0, 1, true, 0xFF000000u},
      {"member", 1, 1, true, 0xFFFF0000u},
      {"watching member", 2, 5, true, 0xFFFF0000u},
      {"watcher without membership", 0, 5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Join(1001, kOwn, 0, c.member, c.state);
    ASSERT_FALSE(Ask("players", "players").empty());
    const size_t before = ChatsAtPeer().size();
    const std::string text = std::string("box ") + c.what;
    EXPECT_EQ(Ask("chatbox " + text, "chatbox"), "chatbox 1");
    EXPECT_EQ(Ask("edit", "edit"), "edit []") << "emptied either way";
    if (!c.sent) {
      EXPECT_EQ(WaitForRecord("system ffff0000 旁观"), "system ffff0000 旁观非VIP玩家不能聊天!");
      Ask("chatto ff000000 marker", "chatto");
      EXPECT_EQ(std::string(NextChatAtPeer(before).text), "marker") << "the refused line went out";
      continue;
    }
    const V10::ChatMsgBody chat = NextChatAtPeer(before);
    EXPECT_EQ(std::string(chat.text), text);
    EXPECT_EQ(chat.a, c.colour);
    EXPECT_EQ(chat.kind, 1);
  }
}

TEST_F(RoomChatTest, EnterInTheChatEditSendsInBlack) {
  StartSeated();
  const HWND main = MainWindow();
  auto edit = automation::WaitForElement(main, automation::ElementNamed("聊天输入"), 10000);
  ASSERT_TRUE(edit) << edit.error();
  bool typed = false;
  for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
    ASSERT_TRUE(automation::Click(*edit));
    ASSERT_TRUE(automation::Type(main, "a<b"));
    typed = static_cast<bool>(automation::WaitUntil([&] { return Ask("edit", "edit") == "edit [a&lt;b]"; },
                                                    "the typed text in the edit", 5000, main));
    if (!typed) Ask("clearedit", "edit");
  }
  ASSERT_TRUE(typed);
  const size_t before = ChatsAtPeer().size();
  bool sent = false;
  for (int attempt = 0; attempt < 3 && !sent; ++attempt) {
    ASSERT_TRUE(automation::PressKey(main, VK_RETURN));
    sent = static_cast<bool>(
        automation::WaitUntil([&] { return ChatsAtPeer().size() > before; }, "the typed line at the peer", 5000, main));
  }
  ASSERT_TRUE(sent);
  const V10::ChatMsgBody chat = ChatsAtPeer()[before];
  EXPECT_EQ(chat.kind, 1);
  EXPECT_EQ(chat.a, 0xFF000000u) << "black: the own player is no member";
  EXPECT_EQ(chat.c, 1001u);
  EXPECT_EQ(std::string(chat.text), "a<b") << "as typed; the receivers escape it";
}

TEST_F(RoomChatTest, UsePropsSendsTheKickOrThePlainRequest) {
  StartSeated();
  EXPECT_EQ(Ask("useprops 1024 1", "useprops"), "useprops 1");
  ASSERT_TRUE(automation::WaitUntil([&] { return !MessagesOf(11039).empty(); }, "the kick request", 10000));
  V10::ReqVipKickUserBody kick{};
  const peers::Message kick_message = MessagesOf(11039).front();
  V10::ReadBody(kick_message.body.data(), kick_message.body.size(), &kick);
  EXPECT_EQ(kick.area_id, 3u);
  EXPECT_EQ(kick.number_id, 1001u);
  EXPECT_STREQ(kick.text, "");

  struct Case {
    std::string command;
    uint32_t props, count;
    std::string text;
  };
  const Case cases[] = {
      {"useprops 50 1", 50, 1, "areaid=3;numid=1001;"},
      {"useprops 51 7 " + std::string(600, 'p'), 51, 7, std::string(503, 'p')},
  };
  for (const Case& c : cases) {
    const size_t before = MessagesOf(V10::Game::RoomClient::ReqUseProps).size();
    EXPECT_EQ(Ask(c.command, "useprops"), "useprops 1") << c.command.substr(0, 16);
    ASSERT_TRUE(automation::WaitUntil(
        [&] { return MessagesOf(V10::Game::RoomClient::ReqUseProps).size() > before; }, "the use request", 10000));
    const peers::Message m = MessagesOf(V10::Game::RoomClient::ReqUseProps)[before];
    V10::ReqUsePropsBody use{};
    V10::ReadBody(m.body.data(), m.body.size(), &use);
    EXPECT_EQ(use.props_id, c.props);
    EXPECT_EQ(use.count, c.count) << "not lowered to the gold";
    EXPECT_EQ(std::string(use.text), c.text);
    EXPECT_EQ(use.server_number, 0u);
  }
}

TEST_F(RoomChatTest, TheLostLinkTellsTheGameOnceAndCountsTheClientDown) {
  // Without a chat view the framework's lines go to the engine log.
  StartAccepted({}, kFrameworkConfig);
  Join(1001, kOwn, 0);
  Join(2002, kSecond, 1);
  ASSERT_FALSE(Ask("players", "players").empty());
  cues_->Push(peers::kCueClose, {});
  EXPECT_EQ(WaitForRecord("linklost"), "linklost 0");
  ASSERT_TRUE(Ended(30000)) << "the ten-second auto-close";
  int lost = 0;
  for (const std::string& line : RecordLines()) lost += line == "linklost 0";
  EXPECT_EQ(lost, 1);
  EXPECT_TRUE(Recorded("exit"));
  std::vector<std::string> expected{"<FONT COLOR=\"#ff0000\">【系统提示】与游戏服务器连接断开！</FONT>"};
  for (int left = 10; left >= 1; --left)
    expected.push_back("<FONT COLOR=\"#ff0000\">自动关闭倒计时,剩余" + std::to_string(left) + "秒</FONT>");
  std::vector<std::string> shown;
  for (const std::string& line : LogLines())
    if (line.find("【系统提示】") != std::string::npos || line.find("自动关闭倒计时") != std::string::npos)
      shown.push_back(line);
  EXPECT_EQ(shown, expected);
}

TEST_F(RoomChatTest, TheSkinSettingChoosesTheLooksOfThePanel) {
  // The send button (590, 395) at (3, 8) of its face: "_New" or configured.
  const long skinned_face = LookPixel(FRAME_TABLE_SKIN, "BtnSend_New", 3, 8);
  const long configured_face = LookPixel(FRAME_FIXTURE_LOOKS, "BtnSend", 3, 8);
  ASSERT_NE(skinned_face, -1);
  ASSERT_NE(configured_face, -1);
  ASSERT_NE(skinned_face, configured_face);
  const struct {
    const char* config_ini;  // null: no Config.ini
    bool skinned;
  } cases[] = {{nullptr, true}, {"[GAME]\r\nSKIN=0\r\n", false}, {"[GAME]\r\nSKIN=2\r\n", true},
               {"[GAME]\r\nSOUND=0\r\n", true}};
  const std::string pictures = FRAME_TEST_PICTURES;
  fs::create_directories(pictures);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config_ini ? c.config_ini : "no Config.ini");
    if (c.config_ini) WriteFile("Config.ini", c.config_ini);
    StartAccepted();
    const HWND main = MainWindow();
    EXPECT_TRUE(automation::WaitUntil(
        [&] {
          auto seen = automation::SavePicture(main, pictures);
          const long face = seen ? PicturePixel(*seen, 593, 403) : -1;
          if (seen) fs::remove(*seen);
          return face == (c.skinned ? skinned_face : configured_face);
        },
        "the looks", 5000));
    EndProgram();
    server_->Stop();
  }
}

TEST_F(RoomChatTest, SwitchingToTheCurrentGroupRebuildsThePanel) {
  UsePanelLayout();
  StartPeer();
  Publish();
  Start(key_, {"FRAME_TEST_SWITCH_GROUP=0"});
  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20)));
  EXPECT_EQ(WaitForRecord("switch "), "switch 0 1");
  EXPECT_EQ(WaitForRecord("layout changed"), "layout changed") << "carried out on the next frame";
}

TEST_F(RoomChatTest, RebuildingThePanelDropsTheNewLooksAndRefillsTheRows) {
  StartSeated();
  // The nickname column; 3003 is a member, then 2002 and 4004 are not.
  PushInner(3, peers::ColumnsPayload({{2, 80}}));
  Join(4004, "丁方", 3);
  Join(3003, "丙方", 2, 1);
  Join(2002, kSecond, 1);
  Join(1001, kOwn, 0);
  EXPECT_EQ(Ask("rows", "rows"), "rows [丁方] [丙方] [乙方] [甲方]") << "in the order they came";
  const HWND main = MainWindow();
  const std::string pictures = FRAME_TEST_PICTURES;
  fs::create_directories(pictures);
  // The send button (590, 395, 40 x 16) in the skin's "_New" look, then in
  // the configured one, then "_New" again (at (3, 8) of its face).
  const long skinned_face = LookPixel(FRAME_TABLE_SKIN, "BtnSend_New", 3, 8);
  const long configured_face = LookPixel(FRAME_FIXTURE_LOOKS, "BtnSend", 3, 8);
  ASSERT_NE(skinned_face, -1);
  ASSERT_NE(configured_face, -1);
  auto skinned = automation::SavePicture(main, pictures);
  ASSERT_TRUE(skinned) << skinned.error();
  const std::string seen = pictures + "/table_panel_new_looks.png";
  fs::copy_file(*skinned, seen, fs::copy_options::overwrite_existing);
  fs::remove(*skinned);
  EXPECT_EQ(PicturePixel(seen, 593, 403), skinned_face);
  auto face_shown = [&](long face, const char* name) {
    return automation::WaitUntil(
        [&] {
          auto now = automation::SavePicture(main, pictures);
          const bool shown = now && PicturePixel(*now, 593, 403) == face;
          if (now) fs::remove(*now);
          return shown;
        },
        name, 5000);
  };
  EXPECT_EQ(Ask("skin 0", "skin"), "skin 1");
  EXPECT_EQ(Ask("rows", "rows"), "rows [甲方] [丙方] [乙方] [丁方]") << "own, members, then the map's order";
  ASSERT_TRUE(face_shown(configured_face, "the configured look"));
  EXPECT_EQ(Ask("skin 1", "skin"), "skin 1");
  EXPECT_TRUE(face_shown(skinned_face, "the \"_New\" look again"));
  EXPECT_EQ(Ask("players", "players").rfind("players 1001:甲方 2002:乙方 3003:丙方 | rows 4", 0), 0u);
}

TEST_F(RoomChatTest, TheHideModeMasksTheOtherRows) {
  StartAccepted();
  // Nickname, number id, bank (never masked).
  PushInner(3, peers::ColumnsPayload({{2, 80}, {1, 60}, {5, 50}}));
  EXPECT_EQ(Ask("hide 1", "hide"), "hide 1");
  Join(1001, kOwn, 0);
  Join(2002, kSecond, 1);
  EXPECT_EQ(Ask("cells 1001", "cells"), "cells 1001 [甲方] [1001] [0]");
  EXPECT_EQ(Ask("cells 2002", "cells"), "cells 2002 [******] [*] [0]");
  // Off again: the rows written from now on show everybody.
  EXPECT_EQ(Ask("hide 0", "hide"), "hide 1");
  Join(2002, kSecond, 1);
  EXPECT_EQ(Ask("cells 2002", "cells"), "cells 2002 [乙方] [2002] [0]");
}

TEST_F(RoomChatTest, HooksOfTheTableBuild) {
  StartSeated();
  // Re-layouts are framed by hooks 30 and 31.
  std::vector<std::string> relayouts;
  for (const std::string& line : RecordLines())
    if (line.rfind("relayout ", 0) == 0) relayouts.push_back(line);
  ASSERT_GE(relayouts.size(), 2u);
  for (size_t i = 0; i + 1 < relayouts.size(); i += 2) {
    EXPECT_EQ(relayouts[i], "relayout before") << i;
    EXPECT_EQ(relayouts[i + 1], "relayout after") << i;
  }
  // The player menu: no gift for 3 and 4, nothing for a stranger.
  const struct {
    const char* command;
    const char* answer;
  } menus[] = {{"menu 3 2002", "menu 1"}, {"menu 4 2002", "menu 1"}, {"menu 9 2002", "menu 0"}, {"menu 3 9999", "menu 0"}};
  for (const auto& m : menus) EXPECT_EQ(Ask(m.command, "menu "), m.answer) << m.command;
  EXPECT_TRUE(Recorded("menuhook 3 2002"));
  EXPECT_FALSE(Recorded("menuhook 3 9999")) << "a stranger is not offered";
  EXPECT_TRUE(MessagesOf(V10::Game::RoomClient::ReqUseProps).empty()) << "no gift sent";

  // The chat page's menu, asked through the chat view: hook 32 decides the
  // selection menu (4) of a member (its 0 shows the menu); no menu else.
  const struct {
    uint32_t member;
    const char* kind;
    const char* answer;
    bool asked;
  } page_menus[] = {{0, "4", "pagemenu 0", false}, {1, "4", "pagemenu 1", true}, {1, "2", "pagemenu 0", false}};
  auto asked = [&] {
    const std::vector<std::string> lines = RecordLines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), "pagemenuhook"));
  };
  for (const auto& m : page_menus) {
    Join(1001, kOwn, 0, m.member);
    ASSERT_FALSE(Ask("players", "players").empty());
    const size_t hooks_before = asked();
    EXPECT_EQ(Ask(std::string("pagemenu ") + m.kind, "pagemenu "), m.answer) << m.member << " " << m.kind;
    EXPECT_EQ(asked() - hooks_before, m.asked ? 1u : 0u) << m.member << " " << m.kind;
  }

  // Window messages reach the game view first: a held WM_CLOSE closes nothing.
  const HWND main = MainWindow();
  EXPECT_EQ(Ask("holdclose 1", "holdclose"), "holdclose 1");
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForRecord("close held"), "close held");
  EXPECT_EQ(Ask("players", "players").rfind("players", 0), 0u) << "still running";
  EXPECT_TRUE(MessagesOf(Seat::CMDT_REQ_PLAYERLEAVE).empty());
  EXPECT_EQ(Ask("holdclose 0", "holdclose"), "holdclose 0");
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERLEAVE, std::chrono::seconds(10)));
  EXPECT_TRUE(Ended());
}

TEST_F(RoomChatTest, EmotionCodesBecomePicturesInTheChatView) {
  StartSeated();
  // The body of the chat page as the browser control holds it: each line's
  // texts and pictures, then its break.
  const std::string image_end = "\" alt=\"\" border=\"0\">";
  const std::string green = "<font color=\"#00ff00\">";
  const struct {
    const char* text;
    std::vector<std::string> shown;  // pieces of the document, in order
  } cases[] = {
      {"Hi/em005there", {green + "乙方说:Hi</font><img src=\"", "\\Faces\\5.gif" + image_end + green + "there</font><br>"}},
      {"/EM012", {green + "乙方说:</font><img src=\"", "\\Faces\\12.gif" + image_end + "<br>"}},
      {"x/em096y", {green + "乙方说:x</font>" + green + "em096y</font><br>"}},  // the slash goes
      // Not in the pack: nothing between the texts.
      {"gone/em007!", {green + "乙方说:gone</font>" + green + "!</font><br>"}},
  };
  for (const auto& c : cases) {
    PushChat(1, 0xFF00FF00u, 2002, c.text);
    const std::string line = std::string("system ff00ff00 乙方说:") + c.text;
    EXPECT_EQ(WaitForRecord(line), line);
  }
  // A chat message of the game: the name in its colour, then the text with
  // its codes, offered to the game view as (text colour, text) first.
  EXPECT_EQ(Ask("chatmsg ff00ff00 ff0000ff 丙方 hey/em012", "chatmsg"), "chatmsg 1");
  EXPECT_TRUE(Recorded("system ff00ff00 hey/em012"));
  const std::string doc = Ask("chatdoc", "chatdoc");
  const std::string message = "<br><font color=\"#0000ff\">丙方</font>" + green + "hey</font><img src=\"";
  ASSERT_NE(doc.find(message), std::string::npos) << doc;
  EXPECT_NE(doc.find("\\Faces\\12.gif" + image_end + "<br>", doc.find(message)), std::string::npos) << "a line of its own";
  for (const auto& c : cases) {
    size_t at = 0;
    for (const std::string& piece : c.shown) {
      at = doc.find(piece, at);
      ASSERT_NE(at, std::string::npos) << c.text << ": " << piece << "\n" << doc;
      at += piece.size();
    }
  }
  EXPECT_EQ(ReadText(game_ + "/Faces/5.gif"), FaceBytes(5)) << "written from the pack";
  EXPECT_TRUE(fs::exists(game_ + "/Faces/12.gif"));
  EXPECT_FALSE(fs::exists(game_ + "/Faces/7.gif"));
}

TEST_F(RoomChatTest, AWebAreaOfTheLayoutKeepsItsNameAndNavigates) {
  StartSeated();
  const struct {
    const char* command;
    const char* answer;  // the result and the web control's last address
  } cases[] = {
      {"webarea 2 KW_HTML_VIEW_AD http://127.0.0.1:9/d.html 560", "webarea 1 http://127.0.0.1:9/d.html"},
      {"webarea 3 KW_HTML_VIEW_AD http://127.0.0.1:9/e.html 560", "webarea 1 http://127.0.0.1:9/e.html"},
      {"webarea 4 KW_HTML_VIEW_AD http://127.0.0.1:9/g.html 560", "webarea 0 http://127.0.0.1:9/e.html"},
      {"webarea 2 Ad http://127.0.0.1:9/f.html 560", "webarea 0 none"},
  };
  for (const auto& c : cases) EXPECT_EQ(Ask(c.command, "webarea"), c.answer) << c.command;
}

TEST_F(RoomChatTest, TheFaceButtonsPanelPutsAFaceAtTheCaret) {
  StartSeated(true);
  EXPECT_FALSE(Recorded("emotion looks refused"));
  // The user list's columns: nickname and win rate.
  PushInner(3, peers::ColumnsPayload({{2, 80}, {37, 50}}));
  const std::pair<uint32_t, const char*> players[] = {{1001, kOwn}, {2002, kSecond}, {3003, "丙方"}, {4004, "丁方"}};
  for (const auto& [low, name] : players) Join(low, name, 0);
  EXPECT_EQ(Ask("cells 2002", "cells"), "cells 2002 [乙方] [0%]");
  PushChat(1, 0xFF0000FFu, 2002, "Hi/em005there");
  EXPECT_FALSE(WaitForRecord("system ff0000ff").empty());
  const HWND main = MainWindow();
  auto face = automation::WaitForElement(main, automation::ElementNamed("表情"), 10000);
  ASSERT_TRUE(face) << face.error();
  // A first click the X server dropped is given again.
  automation::Result<automation::Element> panel = automation::WaitForElement(main, automation::ElementNamed("表情面板"), 0);
  for (int attempt = 0; attempt < 3 && !panel; ++attempt) {
    ASSERT_TRUE(automation::Click(*face));
    panel = automation::WaitForElement(main, automation::ElementNamed("表情面板"), 4000);
  }
  ASSERT_TRUE(panel) << panel.error();
  EXPECT_EQ(panel->rect.right - panel->rect.left, 212);
  // Title bar, the four user rows, the emotion line and the open panel.
  const std::string pictures = FRAME_TEST_PICTURES;
  fs::create_directories(pictures);
  auto picture = automation::SavePicture(main, pictures);
  ASSERT_TRUE(picture) << picture.error();
  fs::copy_file(*picture, pictures + "/table_chat_with_emotions.png", fs::copy_options::overwrite_existing);
  // Cell 37: column 7, row 3.
  const POINT cell{panel->rect.left + 6 + 7 * 20 + 10, panel->rect.top + 6 + 3 * 20 + 10};
  ASSERT_TRUE(automation::Click(main, cell));
  EXPECT_TRUE(automation::WaitUntil([&] { return Ask("edit", "edit") == "edit [/em037]"; }, "the face at the caret",
                                    10000, main));
  EXPECT_FALSE(automation::WaitForElement(main, automation::ElementNamed("表情面板"), 500)) << "hidden again";
}

}  // namespace
}  // namespace frame_test
