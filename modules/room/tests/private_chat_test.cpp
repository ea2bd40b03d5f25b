// The private chat window on the headless desktop: sending with its rate
// limit and room setting, the page methods of window.external, the history
// document, the caption, and the window's shape, layout and sizing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "chat/chat_page_view.h"
#include "private_chat/private_chat_window.h"
#include "chat_window_fixture.h"
#include "engine/shell/update_timer.h"
#include "platform/kernel/clock.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"
#include "web_catalog.h"
#include "widgets/FadeButton.h"

namespace room_test {
namespace {

using TableRoomOne::PrivateChatWindow;

// Drives a PrivateChatWindow on a real window while a second, hidden window plays its owner and
// records what the chat posts to it. Make builds and connects the chat; a test then types into its
// input control and calls Send, or runs a script in the page, and reads the result from the
// outgoing queue, the page's HTML or the recorded messages. Sending depends on the time since the
// last send, so the two send tests freeze the clock, after Make has waited for the page. The
// layout test keeps the real clock, because it pumps for timed spans while the mouse drags the
// window.
constexpr UINT kNotify = 0x8B0;


// A static list, because OwnerProc is a plain callback that can't reach the fixture. It outlives a
// test, so SetUp empties it.
std::vector<MSG>& Posted() {
  static std::vector<MSG> posted;
  return posted;
}
// Records messages from 0x400 (WM_USER) up and answers them with 0. System messages below that get
// the default handling and stay out of the list.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message >= 0x400) {
    MSG m{};
    m.hwnd = hwnd, m.message = message, m.wParam = wparam, m.lParam = lparam;
    Posted().push_back(m);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

class PrivateChat : public ChatWindowTest {
 protected:
  void SetUp() override {
    ChatWindowTest::SetUp();
    // A fatal assertion or a skip in the base SetUp returns from that function alone, so it is
    // checked here before anything is built on it.
    if (IsSkipped() || HasFatalFailure()) return;
    // The layout test computes with these sizes: caption buttons 26 wide, the online mark 12, the
    // send button 60 x 24.
    ASSERT_TRUE(AddLooks({"Interface.BtnClose", "Interface.BtnRestore", "Interface.BtnMaximize",
                          "Interface.BtnMinimize"},
                         26, 20));
    ASSERT_TRUE(AddLooks({"Interface.OnlineState"}, 12, 12));
    ASSERT_TRUE(AddLooks({"Interface.BtnSend"}, 60, 24));
    ASSERT_TRUE(AddLooks({"Interface.StyleView2", "Interface.StyleView3"}, 8, 8));
    ASSERT_TRUE(AddLooks({"ChatSystem.BtnRejectPM"}, 80, 16));
    ASSERT_TRUE(AddLooks({"Interface.StyleView1"}, 4, 4, 9));
    // Registering a class name twice in one process fails, so the static does it for the first
    // test and keeps the answer for later ones.
    static const bool registered = [] {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = OwnerProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "PrivateChatOwner";
      return RegisterClassExA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    owner_ = CreateWindowExA(0, "PrivateChatOwner", "room", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, 0, 0,
                             GetModuleHandleA(nullptr), nullptr);
    Posted().clear();
  }
  // GoogleTest runs this even after a failed SetUp, hence the check of owner_. The real clock and
  // the update timer come back whether or not the test froze them, so the next test starts with
  // time running.
  void TearDown() override {
    platform::clock::UseRealClock();
    engine::UpdateTimer::Instance().Start();
    if (owner_) DestroyWindow(owner_);
    ChatWindowTest::TearDown();
  }
  // Uses EXPECT because a fatal assertion can't stand in a function that returns a value. The
  // tests count on the interval of 200 and the notify message set here, and on the page being
  // loaded on return, since they run scripts in it and read its body.
  PrivateChatWindow* Make() {
    Open(400, 300);
    auto* chat = new PrivateChatWindow;
    EXPECT_TRUE(chat->CreateWithAnimation("聊天视图", "Interface.StyleView1", 400, 300, nullptr, 0));
    EXPECT_TRUE(shell_->AddChild(chat, 0, 0));
    EXPECT_EQ(chat->SetOwner(owner_), 1);
    EXPECT_EQ(chat->SetNotifyMessage(kNotify), 1);
    chat->SetSendInterval(200);
    chat->SetGameCatalog(&catalog_);
    EXPECT_NE(chat->view()->shell(), nullptr);
    EXPECT_TRUE(WaitComplete(chat->view()->shell()));
    return chat;
  }
  void Type(PrivateChatWindow* chat, const char* text) { SetWindowTextA(chat->input(), text); }
  static std::string InputText(PrivateChatWindow* chat) {
    char text[256] = {};
    GetWindowTextA(chat->input(), text, sizeof text);
    return text;
  }
  std::string Body(PrivateChatWindow* chat) { return BodyHtml(chat->view()->shell()); }
  // Empties this thread's queue first, so that notifications still waiting reach OwnerProc, then
  // counts over the whole test so far: a later call includes the messages of an earlier one.
  size_t PostedCount(UINT message) {
    // Dispatched by hand: a frozen clock would hold a timed pump forever.
    MSG pending{};
    while (PeekMessageA(&pending, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&pending);
    size_t n = 0;
    for (const MSG& m : Posted()) n += m.message == message;
    return n;
  }
  // Freezes the layer's clock (the update timer's sleeps would move it).
  static void FreezeClock() {
    engine::UpdateTimer::Instance().Stop();
    platform::clock::SetTestClock(5'000'000, 0);
  }

  HWND owner_ = 0;
  // The chat gets a pointer to this catalogue in Make, so entries a test changes afterwards take
  // effect at the next Send.
  WebCatalog catalog_;
};

// The interval must be exceeded, not just reached: with 200 set, a send 200 after the first is
// refused and one at 201 goes out. That second success also shows that a refused attempt doesn't
// restart the interval, or just 1 would have passed.
TEST_F(PrivateChat, ASecondSendWithin200MsIsRefusedAndKeepsItsText) {
  PrivateChatWindow* chat = Make();
  FreezeClock();
  Type(chat, "a<b");
  chat->Send();
  EXPECT_EQ(InputText(chat), "");
  EXPECT_EQ(PostedCount(kNotify), 1u);
  Type(chat, "again");
  platform::clock::Advance(200);
  chat->Send();
  // The refused text stays in the input, which is why the third Send needs no new typing.
  EXPECT_EQ(InputText(chat), "again");
  EXPECT_NE(Body(chat).find("您发送聊天内容的速度过快，请稍候发送！"), std::string::npos) << Body(chat);
  EXPECT_NE(Body(chat).find("color=\"#FF0000\""), std::string::npos);
  platform::clock::Advance(1);
  chat->Send();
  EXPECT_EQ(InputText(chat), "");

  std::string text;
  // Starts at 9 so that the 0 expected below must have been written by PopOutgoing.
  uint32_t notice = 9;
  ASSERT_EQ(chat->PopOutgoing(&text, &notice), 1);
  // The queue hands texts out in the order sent, with markup already escaped: "<" has become
  // "&lt;".
  EXPECT_EQ(text, "a&lt;b");
  EXPECT_EQ(notice, 0u);
  ASSERT_EQ(chat->PopOutgoing(&text, &notice), 1);
  EXPECT_EQ(text, "again");
  EXPECT_EQ(chat->PopOutgoing(&text, &notice), 0);
  for (const MSG& m : Posted()) {
    if (m.message != kNotify) continue;
    EXPECT_EQ(m.wParam, 1u);
    // lParam carries the handle of the chat's window, which tells the owner which chat has
    // something queued.
    EXPECT_EQ(m.lParam, static_cast<LPARAM>(window_));
  }
}

// The setting fails open: a missing entry, text that isn't JSON, or JSON without the key leaves
// private chat allowed.
TEST_F(PrivateChat, TheRoomSettingRefusesOnlyAnExplicitFalse) {
  const struct {
    const char* entry;  // null: no entry
    bool refused;
  } cases[] = {{"{\"open_roomchat\": false}", true}, {"{\"open_roomchat\": true}", false},
               {"{\"other\": false}", false},        {"not json", false},
               {nullptr, false}};
  PrivateChatWindow* chat = Make();
  FreezeClock();
  for (const auto& c : cases) {
    catalog_.entries.clear();
    // The window looks for the room setting under key 17.
    if (c.entry) catalog_.entries[17] = c.entry;
    // 1000 is well past the interval of 200, so a refusal in this loop comes from the setting and
    // not from the rate limit.
    platform::clock::Advance(1000);
    Type(chat, "hello");
    // Nothing is popped in this loop, so the queue keeps growing and each case is judged by its
    // difference: 0 when refused, 1 when sent.
    const size_t before = chat->queued();
    chat->Send();
    EXPECT_EQ(chat->queued() - before, c.refused ? 0u : 1u) << (c.entry ? c.entry : "none");
    EXPECT_EQ(InputText(chat), c.refused ? "hello" : "") << (c.entry ? c.entry : "none");
  }
  EXPECT_NE(Body(chat).find("该房间内不允许私聊！"), std::string::npos);
  Type(chat, "");
  const size_t before = chat->queued();
  chat->Send();
  EXPECT_EQ(chat->queued(), before) << "an empty input sends nothing";
}

// PM_SITDOWN(-1, -1) declines an invitation and other values accept it. Both queue an answer for
// the partner with notice 1, but just the acceptance posts a message to the owner, with the table
// in wParam.
TEST_F(PrivateChat, PageMethodsAnswerInvitationsAndUnknownNamesAreUndefined) {
  PrivateChatWindow* chat = Make();
  platform::com::BrowserEngine* page = Engine(chat->view()->shell());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->RunScript("window.external.PM_SITDOWN(-1, -1);"));
  std::string text;
  uint32_t notice = 0;
  ASSERT_EQ(chat->PopOutgoing(&text, &notice), 1);
  EXPECT_EQ(text, "玩家拒绝了您的游戏邀请。");
  EXPECT_EQ(notice, 1u);
  EXPECT_EQ(PostedCount(TableRoomOne::kInvitationAcceptedMessage), 0u);

  ASSERT_TRUE(page->RunScript("window.external.PM_SITDOWN(3, 1);"));
  ASSERT_EQ(chat->PopOutgoing(&text, &notice), 1);
  EXPECT_EQ(text, "玩家同意了您的游戏邀请。");
  EXPECT_EQ(notice, 1u);
  // Asserted before the loop, which would pass without checking anything if no such message had
  // been recorded.
  ASSERT_EQ(PostedCount(TableRoomOne::kInvitationAcceptedMessage), 1u);
  for (const MSG& m : Posted())
    if (m.message == TableRoomOne::kInvitationAcceptedMessage) { EXPECT_EQ(m.wParam, 3u); }

  ASSERT_TRUE(page->RunScript("window.external.PM_SENDCHAT('hi there');"));
  ASSERT_EQ(chat->PopOutgoing(&text, &notice), 1);
  // Text from PM_SENDCHAT is escaped like typed text, its space becoming "&nbsp;", and is queued
  // with notice 0 as ordinary chat.
  EXPECT_EQ(text, "hi&nbsp;there");
  EXPECT_EQ(notice, 0u);

  // The script leaves its findings in document.title for the test to read. An unknown member
  // evaluates to undefined and raises no script error.
  ASSERT_TRUE(page->RunScript("document.title = (window.external.PM_VERSION == true) + ',' + "
                              "typeof window.external.PM_NOSUCH;"));
  EXPECT_EQ(page->Title(), "true,undefined");
  EXPECT_TRUE(page->Record().script_errors.empty());
}

TEST_F(PrivateChat, OwnerNotifyMessageTitleAndHistoryDocument) {
  PrivateChatWindow* chat = Make();
  // Refused values return 0 and leave the earlier setting in place, as GetOwner shows after two
  // refused owners.
  EXPECT_EQ(chat->SetNotifyMessage(1024), 0);
  EXPECT_EQ(chat->SetOwner(window_), 0) << "its own window";
  EXPECT_EQ(chat->SetOwner(0xFFFFu), 0) << "no window";
  EXPECT_EQ(chat->GetOwner(), owner_);
  // Returns the interval being replaced, here the 200 from Make.
  EXPECT_EQ(chat->SetSendInterval(50), 200u);

  // An empty title falls back to the default caption.
  chat->SetTitle("", 0xFF000000u);
  char caption[64] = {};
  GetWindowTextA(window_, caption, sizeof caption);
  EXPECT_STREQ(caption, "聊天窗口");
  chat->SetTitle("老王", 0xFF112233u);
  GetWindowTextA(window_, caption, sizeof caption);
  EXPECT_STREQ(caption, "老王");

  const std::string folder = tree_.Path("Users/1/history");
  // One call creates several levels, from a path with mixed separators and a trailing backslash.
  TableRoomOne::CreateDirectoryTree((folder + "\\deeper\\").c_str());
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/deeper"));
  const std::string file = folder + "/PM_1_2_3_4.xml";
  chat->OpenLog(file.c_str());
  EXPECT_FALSE(chat->rejectButton()->GetCheck());
  TiXmlElement* root = chat->log().document().RootElement();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->Value(), "privatemessage");
  ASSERT_NE(chat->log().document().FirstChild()->ToDeclaration(), nullptr);
  EXPECT_STREQ(chat->log().document().FirstChild()->ToDeclaration()->Encoding(), "GB2312");
  TiXmlElement* describe = root->FirstChildElement("describe");
  ASSERT_NE(describe, nullptr);
  EXPECT_STREQ(describe->GetText(), "玩家私聊历史记录");
  const std::string updated = describe->Attribute("updated");
  EXPECT_EQ(updated.size(), 17u) << updated;  // MM/DD/YY hh:mm:ss
  // "x" is the fallback for a missing option, so reading "0" proves that the new document holds
  // one.
  EXPECT_STREQ(chat->log().GetOption("REJECT_PM", "x"), "0");

  // The click changes the button and the log's option together. The option is found under either
  // letter case.
  chat->rejectButton()->OnLButton(1, 1, engine::kButtonClick);
  EXPECT_STREQ(chat->log().GetOption("reject_pm", "x"), "1");

  // A file that asks for refusal ticks the button.
  tree_.Write("Users/1/history/ticked.xml",
              "<?xml version=\"1.0\" encoding=\"GB2312\"?><PrivateMessage><setting><option name=\"Reject_PM\" "
              "value=\"1\"/></setting></PrivateMessage>");
  chat->OpenLog((folder + "/ticked.xml").c_str());
  EXPECT_TRUE(chat->rejectButton()->GetCheck());
  EXPECT_EQ(chat->AddMessage("", 0, "body", 0), 0);
  EXPECT_EQ(chat->AddMessage("head", 0, "", 0), 0);
  // The colour's top byte is dropped for the page: 0xFF0000FF becomes #0000FF.
  EXPECT_EQ(chat->AddMessage("head", 0xFF0000FFu, "body", 0), 1);
  EXPECT_NE(Body(chat).find("<font class=\"font_normal\" color=\"#0000FF\">head</font><br>&nbsp;&nbsp;"),
            std::string::npos)
      << Body(chat);
}

TEST_F(PrivateChat, CornersLayoutAndTheSmallestSize) {
  PrivateChatWindow* chat = Make();
  chat->SetTitle("partner", 0xFF000000u);
  chat->SetOnline(1);
  Frames(3);
  // Layout at 400 x 300.
  EXPECT_EQ(chat->closeButton()->GetX(), 400 - 5 - 26);
  // The caption buttons line up leftwards from a right margin of 5, each 26 wide: close at 369,
  // maximize at 343, minimize at 317.
  EXPECT_EQ(chat->maximizeButton()->GetX(), 400 - 5 - 52);
  EXPECT_FALSE(chat->restoreButton()->IsVisible());
  EXPECT_EQ(chat->minimizeButton()->GetX(), 400 - 5 - 78);
  EXPECT_EQ(chat->titleText()->GetX(), 8);
  EXPECT_EQ(chat->statusText()->GetX(), 8 + chat->titleText()->GetWidth());
  EXPECT_EQ(chat->onlineMark()->GetX(), chat->statusText()->GetX() + chat->statusText()->GetWidth() + 5);
  EXPECT_EQ(chat->onlineMark()->GetFrameIndex(), 1);
  EXPECT_STREQ(chat->statusText()->GetText(), " - 在线");
  EXPECT_EQ(chat->view()->GetX(), 5);
  EXPECT_EQ(chat->view()->GetY(), 35);
  EXPECT_EQ(chat->view()->GetWidth(), 390);
  // The heights fill the window: the view runs from 35 to 188, and the input area's 107 below it
  // end at 295, leaving the bottom margin of 5.
  EXPECT_EQ(chat->view()->GetHeight(), 153);
  EXPECT_EQ(chat->inputBackground()->GetY(), 188);
  EXPECT_EQ(chat->sendButton()->GetX(), 5 + 390 - 60 - 2);
  EXPECT_EQ(chat->sendButton()->GetY(), 188 + 107 - 24 - 2);
  EXPECT_EQ(chat->rejectButton()->GetX(), 10);
  EXPECT_EQ(chat->rejectButton()->GetY(), 193);
  EXPECT_EQ(PlaceOf(chat->input()), (Place{11, 218, 390 - 60 - 14, 70}));

  // Corners cut to a radius of 3: the corner pixels are outside the region.
  const uint32_t frame = Pixel(1, 150);
  // The mask drops the top byte of kBackground, so that the comparison covers the colour alone.
  EXPECT_NE(frame, kBackground & 0xFFFFFFu);
  EXPECT_EQ(Pixel(1, 0), frame);
  EXPECT_NE(Pixel(0, 0), frame) << "the corner is cut";
  EXPECT_NE(Pixel(399, 299), frame) << "the corner is cut";

  // The grip sizes the window; below 400 x 300 it stops there.
  auto drag = [&](int from_x, int from_y, int to_x, int to_y) {
    MouseTo(from_x, from_y);
    engine::test::PumpFor(20);
    // The sizing loop runs inside the press's handling; the moves come from another thread.
    std::thread mover([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      platform::user::InjectMouseMove(rect_.left + to_x, rect_.top + to_y);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
    });
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
    engine::test::PumpFor(400);
    mover.join();
    engine::test::PumpFor(20);
    RECT after{};
    GetWindowRect(window_, &after);
    return SIZE{after.right - after.left, after.bottom - after.top};
  };
  // The grip moves by 50 both ways: 400 + 50 = 450 and 300 + 50 = 350.
  const SIZE larger = drag(398, 298, 448, 348);
  EXPECT_EQ(larger.cx, 450);
  EXPECT_EQ(larger.cy, 350);
  Frames(2);
  EXPECT_EQ(chat->GetWidth(), 450);
  // A move of -248 and -198 would give 202 x 152, so both directions stop at the minimum.
  const SIZE smaller = drag(448, 348, 200, 150);
  EXPECT_EQ(smaller.cx, 400);
  EXPECT_EQ(smaller.cy, 300);
}

}  // namespace
}  // namespace room_test
