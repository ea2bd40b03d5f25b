// The chat panel and the framework's notifications in-process: sending
// against the game peer (limits, speaker texts), the input line, received
// lines by kind (escaped, the speaker checked), the seat buttons, the
// advertisement views and the title-bar buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/browser/web_implement.h"
#include "chess/controls/floating_text.h"
#include "chess/controls/html_view.h"
#include "chess/engine/text_ctrl.h"
#include "platform/com/objbase.h"
#include "platform/kernel/codepage.h"
#include "platform/page/browser.h"
#include "started_framework.h"

namespace chess::framework {
namespace {

using ::chess::engine::GUI;
using peers::Bytes;

constexpr char kChatEdit[] =
    R"(<GUI Key="KW_CHAT_PANEL_EDIT_CTRL" Type="EditCtrl" Caption="e" Size="200,18"/>)";
constexpr char kChatTo[] = R"(<GUI Key="KW_CHAT_PANEL_TEXT_CHAT_TO" Type="TextCtrl" Caption="to" Size="100,18"/>)";

// A sent chat record read back: speaker and text of the inner message 1.
struct SentChat {
  uint8_t kind = 0;
  uint32_t colour = 0;
  std::string speaker, text;
};
// Walks the record by hand. The 4-byte header and 8 further bytes put the kind at offset 12, the
// colour at 12 + 3 + 4 = 19 and the speaker's length byte at 23. The colour is stored low byte
// first.
SentChat ReadSentChat(const Bytes& inner) {
  SentChat chat;
  EXPECT_EQ(inner[0] | inner[1] << 8, 1);
  size_t at = 4 + 8;
  chat.kind = inner[at];
  at += 3 + 4;
  chat.colour = inner[at] | inner[at + 1] << 8 | inner[at + 2] << 16 | static_cast<uint32_t>(inner[at + 3]) << 24;
  at += 4;
  // A length below 255 in one byte, else 0xFF and a u16.
  auto text = [&](std::string* out) {
    // The offset is shared by reference, so the speaker must be read before the text. A text of
    // 255 bytes arrives as FF FF 00 and then its bytes, because a lone FF already marks the long
    // form.
    size_t length = inner[at++];
    if (length == 0xFF) length = inner[at] | inner[at + 1] << 8, at += 2;
    out->assign(inner.begin() + at, inner.begin() + at + length);
    at += length;
  };
  text(&chat.speaker);
  text(&chat.text);
  return chat;
}

// Encodes a record with WriteChatMessage for Receive to hand in. The colour is fixed at
// 0xFF123456, which the received lines show as #123456. Texts longer than their field are cut one
// byte short of its end.
Bytes ChatBody(uint32_t bid, uint32_t nid, uint8_t kind, const std::string& speaker, const std::string& text) {
  ChatMessage chat;
  chat.bid = bid, chat.nid = nid, chat.kind = kind, chat.colour = 0xFF123456u;
  std::strncpy(chat.speaker, speaker.c_str(), sizeof chat.speaker - 1);
  std::strncpy(chat.text, text.c_str(), sizeof chat.text - 1);
  uint8_t body[kInnerBufferSize];
  const size_t size = WriteChatMessage(chat, body);
  return Bytes(body, body + size);
}

// Runs the chat panel inside a started framework, with records checked at the peer on the way out
// and fed straight into the framework on the way in.
class ChatPanelTest : public test::StartedFramework {
 protected:
  // Sent chat records once `count` have arrived.
  std::vector<SentChat> WaitForChats(size_t count) {
    // The count is a total, not an increase since the last call. A failed wait is recorded but
    // whatever arrived is still returned, so callers assert the size before indexing.
    EXPECT_TRUE(Pump([&] { return InnerMessagesSent().size() >= count; }));
    std::vector<SentChat> out;
    for (const Bytes& body : InnerMessagesSent()) out.push_back(ReadSentChat(body));
    return out;
  }
  void Receive(const Bytes& body) { framework_->OnFrameworkMessage(kMsgChat, body.data(), body.size()); }
};

// Nine sends are tried and five answer 1; the wait at the end reads exactly those five back, in
// order.
TEST_F(ChatPanelTest, SendingLimitsAndSpeakers) {
  ASSERT_TRUE(StartAgainstPeer({test::FrameOf(kChatTo), test::kGameViewOnly}));
  EXPECT_EQ(framework_->SendChat(0xFF000000u, "hi"), 0);  // the own player is not known yet
  Seat(1001, "张三");
  Seat(2002, "李四");
  const std::string longest(255, 'x');
  EXPECT_EQ(framework_->SendChat(0xFF0000FFu, longest.c_str()), 1);
  TakeLog();
  EXPECT_EQ(framework_->SendChat(0xFF0000FFu, std::string(256, 'x').c_str()), 0);
  ASSERT_FALSE(Area()->systemTexts.empty());
  EXPECT_EQ(Area()->systemTexts.back().text, "【系统提示】您输入的聊天信息太长了!");
  EXPECT_EQ(Area()->systemTexts.back().colour, test::OfferArea::kWarningColour);
  ASSERT_EQ(ChatLines().size(), 1u);  // shown on the chat panel

  framework_->SetChatTarget(2002, 3);
  auto* to = static_cast<::chess::engine::uiTextCtrl*>(framework_->FindControl("", "KW_CHAT_PANEL_TEXT_CHAT_TO"));
  ASSERT_NE(to, nullptr);
  EXPECT_STREQ(to->GetText(), "To:李四");
  EXPECT_EQ(framework_->SendChat(0xFF000000u, "to the target"), 1);
  // The player map's key has the first id in its upper 32 bits and the number in the lower. With
  // the entry gone the line is still sent, but sent[2] names no target.
  framework_->players().erase((uint64_t{3} << 32) | 2002);  // the target left
  EXPECT_EQ(framework_->SendChat(0xFF000000u, "after"), 1);
  framework_->SetChatTarget(1001, 3);  // the own player is no target
  EXPECT_EQ(framework_->SendChat(0xFF000000u, "self"), 1);
  // Nicknames of 63 bytes: the speaker is cut on a whole character.
  Seat(1001, std::string(62, 'n'));
  // 2002 is seated again because its entry was erased above. The own name fills 62 of 63 bytes;
  // the next character takes two, so the target form is cut right after the name.
  Seat(2002, std::string(61, 'm'));
  framework_->SetChatTarget(2002, 3);
  EXPECT_EQ(framework_->SendChat(0xFF000000u, "long"), 1);
  // The game view that takes the line: nothing is sent, but a long line
  // still warns.
  Area()->takeSending = true;
  EXPECT_EQ(framework_->SendChat(0xFF000000u, "taken"), 0);
  Area()->systemTexts.clear();
  EXPECT_EQ(framework_->SendChat(0xFF000000u, std::string(300, 'y').c_str()), 0);
  EXPECT_EQ(Area()->systemTexts.size(), 1u);

  const std::vector<SentChat> sent = WaitForChats(5);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].text, longest);
  EXPECT_EQ(sent[0].speaker, "张三说");
  EXPECT_EQ(sent[0].kind, 4);
  EXPECT_EQ(sent[0].colour, 0xFF0000FFu);
  EXPECT_EQ(sent[1].speaker, "张三对李四说");
  EXPECT_EQ(sent[2].speaker, "张三说");
  EXPECT_EQ(sent[3].speaker, "张三说");
  EXPECT_EQ(sent[4].speaker, std::string(62, 'n'));  // "对" would not fit whole
}

TEST_F(ChatPanelTest, TheInputLineBySendButtonAndEnter) {
  ASSERT_TRUE(StartAgainstPeer({test::FrameOf(kChatEdit), test::kGameViewOnly}));
  Seat(1001, "张三");
  auto* edit = framework_->GetChatEdit();
  ASSERT_NE(edit, nullptr);
  edit->SetText("one");
  // The record at the peer carries this colour, while inputs[0] holds the 0xFF000000 that the game
  // view was given.
  Area()->inputColour = 0xFF445566u;  // the game view may change the colour
  EXPECT_EQ(Notify(framework_->frameWindow(), "KW_CHAT_PANEL_BTN_SEND", 544), 0);
  EXPECT_STREQ(edit->GetText(), "");
  ASSERT_EQ(Area()->inputs.size(), 1u);
  EXPECT_EQ(Area()->inputs[0].colour, 0xFF000000u);
  // An empty line does not even reach the game view, so the count of inputs stays at 1.
  Notify(framework_->frameWindow(), "", 531);  // enter with an empty line: nothing
  EXPECT_EQ(Area()->inputs.size(), 1u);
  edit->SetText("two");
  // A line the game view takes is cleared from the edit control but not sent, which is why "three"
  // follows "one" at the peer.
  Area()->takeInput = true;
  Notify(framework_->frameWindow(), "KW_CHAT_PANEL_EDIT_CTRL", 531);
  EXPECT_STREQ(edit->GetText(), "");
  Area()->takeInput = false;
  edit->SetText("three");
  EXPECT_EQ(framework_->OnControlEvent(544, 0, 0, 0, 0, "KW_CHAT_PANEL_BTN_SEND"), 1);
  const std::vector<SentChat> sent = WaitForChats(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].text, "one");
  EXPECT_EQ(sent[0].colour, 0xFF445566u);
  EXPECT_EQ(sent[1].text, "three");
}

TEST_F(ChatPanelTest, ReceivedLinesByKindEscapedWithTheSpeakerChecked) {
  ASSERT_TRUE(StartOffline(
      {test::FrameOf(R"(<GUI Key="KW_MATCH_MOVING_TEXT" Type="MovingText" Caption="m" Size="300,20"/>)"),
       test::kGameViewOnly}));
  Seat(2002, "李四");
  auto* moving = static_cast<controls::uiMovingText*>(framework_->FindControl("", "KW_MATCH_MOVING_TEXT"));
  ASSERT_NE(moving, nullptr);
  struct Case {
    const char* name;
    uint32_t bid, nid;
    uint8_t kind;
    std::string speaker, text;
    std::string chat;  // the chat view's line, empty: none
    bool scrolling;
  };
  // Kind 1 goes to the chat view and 2 to the moving text. Kind 4 goes to both only from sender
  // 0:0; from player 3:2002 it is an ordinary line, as is kind 0. An empty speaker drops the
  // colon. A bare ampersand is escaped, but an entity already in the text is kept as it is.
  const Case cases[] = {
      {"chat line", 3, 2002, 1, "李四说", "你好", "李四说:你好", false},
      {"scrolling, the control exists", 3, 2002, 2, "李四说", "滚动", "", true},
      {"server notice", 0, 0, 4, "", "公告", "公告", true},
      {"a player's notice", 3, 2002, 4, "李四说", "x", "李四说:x", false},
      {"no kind bit", 3, 2002, 0, "李四说", "x", "李四说:x", false},
      {"markup shown as text", 3, 2002, 1, "李四说", "<b onclick=\"x\">&</b>",
       "李四说:&lt;b onclick=&quot;x&quot;&gt;&amp;&lt;/b&gt;", false},
      {"the chat edit's entities", 3, 2002, 1, "李四说", "a&lt;b&gt;", "李四说:a&lt;b&gt;", false},
      {"a speaker not his", 3, 2002, 1, "系统管理员说", "x", "李四说:x", false},
      {"a sender not at the table", 3, 9999, 1, "王五说", "x", "王五说:x", false},
      {"the server's speaker", 0, 0, 1, "系统", "x", "系统:x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TakeLog();
    // The queue is not emptied between rows, so each row compares with the count just before it.
    const size_t queued = moving->QueuedCount();
    Receive(ChatBody(c.bid, c.nid, c.kind, c.speaker, c.text));
    const std::vector<std::string> lines = ChatLines();
    if (c.chat.empty()) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("<BR><FONT COLOR=\"#123456\">" + c.chat + "</FONT>"), std::string::npos) << lines[0];
    }
    EXPECT_EQ(moving->QueuedCount(), queued + (c.scrolling ? 1 : 0));
  }
  // The game view that takes the record: nothing shown.
  Area()->takeChatLines = true;
  TakeLog();
  Receive(ChatBody(3, 2002, 1, "李四说", "taken"));
  EXPECT_TRUE(ChatLines().empty());
  ASSERT_FALSE(Area()->chatLines.empty());
  EXPECT_EQ(Area()->chatLines.back().text, "taken");
}

TEST_F(ChatPanelTest, ScrollingLinesWithoutTheControlGoToTheChatView) {
  ASSERT_TRUE(StartOffline({test::FrameOf(""), test::kGameViewOnly}));
  TakeLog();
  // With no moving text on the screen, a kind 2 record falls back to the chat view instead of
  // being lost.
  Receive(ChatBody(0, 0, 2, "", "滚动"));
  EXPECT_EQ(ChatLines().size(), 1u);
  // A system line the game view takes is not shown.
  Area()->takeSystemTexts = true;
  EXPECT_EQ(framework_->ShowSystemText(0xFF000000u, "x"), 0);
  EXPECT_TRUE(ChatLines().empty());
}

TEST_F(ChatPanelTest, SeatButtons) {
  // Both buttons start hidden, so a visible one can only come from the message.
  const std::string buttons =
      R"(<GUI Key="KW_BTN_START_GAME" Type="Button" Caption="s" Res="Skin.Button" Render="0"/>)"
      R"(<GUI Key="KW_BTN_CHANGE_SEAT" Type="Button" Caption="c" Res="Skin.Button" Render="0"/>)";
  struct Case {
    uint8_t flags;
    bool take;
    bool start, change;
  };
  // Bit 0 stands for the start button and bit 1 for the change-seat button, but 3 shows only the
  // start button, so bit 0 wins. In the last row the game view takes the message and both stay
  // hidden.
  const Case cases[] = {{3, false, true, false}, {2, false, false, true}, {0, false, false, false}, {1, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.flags));
    ASSERT_TRUE(StartOffline({test::FrameOf(buttons), test::kGameViewOnly}));
    Area()->takeSeatButtons = c.take;
    const uint8_t body[1] = {c.flags};
    framework_->OnFrameworkMessage(kMsgSeatButtons, body, 1);
    EXPECT_EQ(framework_->FindControl("", "KW_BTN_START_GAME")->IsVisible(), c.start);
    EXPECT_EQ(framework_->FindControl("", "KW_BTN_CHANGE_SEAT")->IsVisible(), c.change);
    // Each row starts its own framework. The pointer is cleared so that nothing later uses or
    // deletes the freed object.
    delete framework_;
    framework_ = nullptr;
  }
}

TEST_F(ChatPanelTest, AdvertisementViewsNavigateWebAddressesOnly) {
  // COM must be up before the screen creates its HtmlView controls, and the framework is deleted
  // before OleUninitialize at the end so that the views release their browsers first.
  ASSERT_EQ(OleInitialize(nullptr), S_OK);
  ASSERT_TRUE(StartOffline(
      {test::FrameOf(R"(<GUI Key="KW_RIGHT_BAR_AD" Type="HtmlView" Caption="r" Size="100,100"/>)"
                     R"(<GUI Key="KW_TITLE_BAR_AD" Type="HtmlView" Caption="t" Size="100,20"/>)"),
       test::kGameViewOnly}));
  // Lists the addresses a view has been sent to, or none when it has no browser. The pointer from
  // QueryBrowser is released once the engine is looked up, so the test holds no reference when the
  // framework goes.
  auto navigations = [&](const char* name) {
    auto* view = static_cast<controls::uiHtmlView*>(framework_->GetFrameworkControl(name));
    EXPECT_NE(view, nullptr);
    IWebBrowser2* control = nullptr;
    if (view == nullptr || view->GetBrowser() == nullptr || !view->GetBrowser()->QueryBrowser(&control)) return std::vector<std::string>{};
    platform::com::BrowserEngine* engine = platform::com::EngineOf(control);
    control->Release();
    std::vector<std::string> urls;
    for (const auto& n : engine->Record().navigations) urls.push_back(n.url);
    return urls;
  };
  // Taken beforehand because a view may already have navigated while starting; the checks below
  // want exactly one more.
  const size_t right = navigations("KW_RIGHT_BAR_AD").size(), title = navigations("KW_TITLE_BAR_AD").size();
  auto advert = [&](uint8_t place, const std::string& address) {
    // Place, a one-byte length and the address without a terminator, so an address here can have
    // at most 255 bytes.
    Bytes body = {place, static_cast<uint8_t>(address.size())};
    body.insert(body.end(), address.begin(), address.end());
    framework_->OnFrameworkMessage(kMsgAdvert, body.data(), body.size());
  };
  advert(0, "http://ads.example/right");
  advert(1, "https://ads.example/title");
  // Places 0 and 1 are the right bar and the title bar; 2 has no view, so neither count may move.
  advert(2, "http://ads.example/nowhere");
  TakeLog();
  advert(0, "javascript:alert(1)");
  EXPECT_TRUE(!TakeLog().empty());
  advert(1, "");
  auto r = navigations("KW_RIGHT_BAR_AD"), t = navigations("KW_TITLE_BAR_AD");
  ASSERT_EQ(r.size(), right + 1);
  EXPECT_EQ(r.back(), "http://ads.example/right");
  ASSERT_EQ(t.size(), title + 1);
  EXPECT_EQ(t.back(), "https://ads.example/title");
  EXPECT_EQ(framework_->NavigateControl("nobody", "http://x/"), 0);
  delete framework_;
  framework_ = nullptr;
  OleUninitialize();
}

// 17, 18 and a server notice as the game peer's script sends them; the
// link hands them over.
TEST_F(ChatPanelTest, SeatButtonsAdvertisementsAndANoticeFromThePeer) {
  ASSERT_EQ(OleInitialize(nullptr), S_OK);
  server_ = test::StartScriptPeer(R"({"game": {"chess_framework": [
      {"id": 17, "flags": 2}, {"id": 18, "place": 1, "address": "https://ads.example/t"},
      {"id": 1, "kind": 4, "colour": 16711680, "speaker": "", "text": "<i>\u516c\u544a</i>"}]}})");
  ASSERT_NE(server_, nullptr);
  // The record must be published before Start, which finds the peer's port through this key.
  ASSERT_TRUE(test::PublishLaunchRecord(writer_, key_, server_->port()));
  ASSERT_TRUE(Start(key_, {test::FrameOf(
                               R"(<GUI Key="KW_BTN_CHANGE_SEAT" Type="Button" Caption="c" Res="Skin.Button" Render="0"/>)"
                               R"(<GUI Key="KW_TITLE_BAR_AD" Type="HtmlView" Caption="t" Size="100,20"/>)"),
                           test::kGameViewOnly}));
  auto* view = static_cast<controls::uiHtmlView*>(framework_->GetFrameworkControl("KW_TITLE_BAR_AD"));
  ASSERT_NE(view, nullptr);
  IWebBrowser2* control = nullptr;
  ASSERT_NE(view->GetBrowser()->QueryBrowser(&control), 0);
  platform::com::BrowserEngine* engine = platform::com::EngineOf(control);
  control->Release();
  auto navigated = [&] {
    for (const auto& n : engine->Record().navigations)
      if (n.url == "https://ads.example/t") return true;
    return false;
  };
  TakeLog();
  ASSERT_TRUE(Pump([&] { return navigated() && framework_->FindControl("", "KW_BTN_CHANGE_SEAT")->IsVisible(); }));
  const std::vector<std::string> lines = ChatLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("<FONT COLOR=\"#ff0000\">&lt;i&gt;公告&lt;/i&gt;</FONT>"), std::string::npos) << lines[0];
  delete framework_;
  framework_ = nullptr;
  OleUninitialize();
}

TEST_F(ChatPanelTest, TitleBarButtonsAndTheGameViewFirst) {
  // The starting state is maximize shown and restore hidden; going to the maximized state must
  // swap the two.
  const std::string bar =
      R"(<GUI Key="KW_TITLE_BAR_BTN_MAXIMIZE" Type="Button" Caption="m" Res="Skin.Button"/>)"
      R"(<GUI Key="KW_TITLE_BAR_BTN_RESTORE" Type="Button" Caption="r" Res="Skin.Button" Render="0"/>)";
  ASSERT_TRUE(StartOffline({test::FrameOf(bar), test::kGameViewOnly}));
  GUI* maximize = framework_->FindControl("", "KW_TITLE_BAR_BTN_MAXIMIZE");
  GUI* restore = framework_->FindControl("", "KW_TITLE_BAR_BTN_RESTORE");
  RECT normal{};
  GetWindowRect(window_, &normal);
  // The game view is asked first and may take the click.
  Area()->takeControlEvents = true;
  Notify(framework_->frameWindow(), "KW_TITLE_BAR_BTN_MAXIMIZE", 544);
  EXPECT_FALSE(framework_->maximized());
  ASSERT_FALSE(Area()->controlEvents.empty());
  EXPECT_EQ(Area()->controlEvents.back(), "544 KW_TITLE_BAR_BTN_MAXIMIZE");
  Area()->takeControlEvents = false;
  Notify(framework_->frameWindow(), "KW_TITLE_BAR_BTN_MAXIMIZE", 544);
  EXPECT_TRUE(framework_->maximized());
  EXPECT_TRUE(restore->IsVisible());
  EXPECT_FALSE(maximize->IsVisible());
  RECT work{}, now{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(window_, &now);
  EXPECT_EQ(now.right - now.left, work.right - work.left);
  // 3011 toggles back; the window returns to its size, centred.
  uint32_t flag = 0;
  EXPECT_EQ(framework_->notify().Notify(nullptr, kNotifyToggleMaximize, &flag, sizeof flag), 0);
  EXPECT_FALSE(framework_->maximized());
  EXPECT_FALSE(restore->IsVisible());
  GetWindowRect(window_, &now);
  EXPECT_EQ(now.right - now.left, normal.right - normal.left);
  // Centred in the work area: with an area 1000 wide and a window of 600, the left edge lies 200
  // from the area's own left.
  EXPECT_EQ(now.left - work.left, (work.right - work.left - (normal.right - normal.left)) / 2);
  // Unlisted codes and names do nothing; the main window's close button
  // closes the client.
  EXPECT_EQ(framework_->OnControlEvent(545, 0, 0, 0, 0, "KW_TITLE_BAR_BTN_CLOSE"), 0);
  EXPECT_EQ(framework_->OnControlEvent(544, 0, 0, 0, 0, "KW_NOBODY"), 0);
  Notify(framework_->frameWindow(), "KW_TITLE_BAR_BTN_CLOSE", 544);
  // Closing takes effect through queued messages, which must be handled before the window is
  // checked.
  Drain();
  EXPECT_FALSE(IsWindow(window_));
}

}  // namespace
}  // namespace chess::framework
