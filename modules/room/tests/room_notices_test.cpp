// The controller's ways of telling the player: system lines in the public
// chat view, the notice window for the server's pop-ups, and the private
// chat registry's presence notes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "chat/chat_page_view.h"
#include "private_chat/private_chat_registry.h"
#include "private_chat/private_chat_window.h"
#include "chat_window_fixture.h"
#include "engine/file/paths.h"
#include "engine/resource/resource_manager.h"
#include "notices/message_box_panel.h"
#include "notices/room_notices.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/debug.h"
#include "platform/user/winuser.h"

namespace room_test {
namespace {

using TableRoomOne::ChatPageKind;
using TableRoomOne::ChatPageView;

class SystemLines : public ChatWindowTest {
 protected:
  // The base directory is set first because icon paths are resolved against it. The view is
  // returned only after its page is complete, since the tests read the body's HTML straight away
  // and compare lengths.
  ChatPageView* MakeView() {
    engine::SetBaseDirectory(tree_.root().c_str());
    Open(400, 300);
    auto* view = new ChatPageView(ChatPageKind::kPublic);
    EXPECT_TRUE(view->Create("聊天框", 380, 280, nullptr, 0));
    EXPECT_TRUE(shell_->AddChild(view, 10, 10));
    EXPECT_TRUE(WaitComplete(view->shell()));
    return view;
  }
  // Resolves the file through the engine's own path function, so the expected src attribute has
  // the same form as the one in the page.
  std::string Icon(const char* file) {
    char path[260] = {};
    engine::MakeEnginePath((std::string("Theme\\messages\\") + file).c_str(), path, sizeof path);
    return path;
  }
};

TEST_F(SystemLines, LinesCarryTheKindsIconAndTheLowColourBits) {
  ChatPageView* view = MakeView();
  // Both bracketed markers are removed wherever they stand: the second row loses one at the start
  // and one in the middle, leaving "xy". The colour drops its top byte, so 0xFF123456 becomes
  // #123456. Kind 7 gets the same icon as kind 1.
  const struct Case {
    const char* text;
    uint32_t colour;
    int kind;
    const char* icon;
    const char* shown;
    const char* colour_text;
  } cases[] = {
      {"【系统消息】你好", 0xFFFF0000u, 1, "tag_system.gif", "你好", "#FF0000"},
      {"【系统提示】x【系统消息】y", 0, 1, "tag_system.gif", "xy", "#000000"},
      {"blue", 0xFF0000FFu, 3, "tag_sbugle.gif", "blue", "#0000FF"},
      {"big", 0xFF0000FFu, 2, "tag_bbugle.gif", "big", "#0000FF"},
      {"player", 0xFF123456u, 0, "tag_player.gif", "player", "#123456"},
      {"seven", 0xFFFF0000u, 7, "tag_system.gif", "seven", "#FF0000"},
  };
  for (const Case& c : cases) {
    const std::string before = BodyHtml(view->shell());
    ASSERT_EQ(TableRoomOne::AddSystemMessage(view, c.text, c.colour, c.kind), 1);
    // Lines are appended at the end of the body, so cutting off the earlier length leaves exactly
    // the new line. A change that inserts lines elsewhere would break this comparison.
    const std::string added = BodyHtml(view->shell()).substr(before.size());
    const std::string expected = "<div class=\"div_normal\"><img src=\"" + Icon(c.icon) + "\" alt=\"系统消息\">&nbsp;" +
                                 "<font class=\"font_system\" color=\"" + c.colour_text + "\">" + c.shown +
                                 "</font></div>";
    EXPECT_EQ(added, expected) << c.text;
  }
  // Without a view the call returns 0, against 1 for an added line.
  EXPECT_EQ(TableRoomOne::AddSystemMessage(nullptr, "x", 0, 1), 0);

  // A value of 1100 bytes is cut at 1023, on a character boundary.
  const std::string long_text = std::string(1022, 'a') + "中" + std::string(76, 'b');
  // The text is 1022 + 2 + 76 = 1100 bytes, the Chinese character taking two. A cut at 1023 would
  // fall between its two bytes, so the whole character goes and 1022 letters remain.
  const std::string before = BodyHtml(view->shell());
  TableRoomOne::AddSystemMessage(view, long_text.c_str(), 0, 1);
  const std::string added = BodyHtml(view->shell()).substr(before.size());
  // The closing tag directly after the last "a" shows that neither half a character nor any "b"
  // was kept.
  EXPECT_NE(added.find(">" + std::string(1022, 'a') + "</font>"), std::string::npos);

  // The picture of the view shows the icon (its red disc).
  Frames(3);
  const std::string picture = tree_.Path("chat.png");
  ASSERT_TRUE(Engine(view->shell())->SavePicture(picture));
  EXPECT_GT(CountColour(picture, 0xCC2020), 20);
}

class PopupNotices : public ChatWindowTest {
 protected:
  // The record starts zeroed and each copy stops one byte short of the field, so a longer text is
  // cut and still ends in a null.
  static Protocol::V10::PopupRecord Record(const std::string& title, const std::string& message) {
    Protocol::V10::PopupRecord r{};
    std::strncpy(r.title, title.c_str(), sizeof r.title - 1);
    std::strncpy(r.message, message.c_str(), sizeof r.message - 1);
    return r;
  }
  // Measures the outer window in screen coordinates, frame included, which is what the expected
  // widths and heights refer to.
  static SIZE SizeOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  static std::string Title(HWND window) {
    char text[128] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
};

// One notice window serves all the calls, and the later checks lean on that: the title kept at the
// end was set by the first message that had one.
TEST_F(PopupNotices, TheWindowFollowsTheLongestLineAndKeepsAnEarlierTitle) {
  ASSERT_TRUE(AddMessageBoxLooks());
  Open(200, 100);
  TableRoomOne::NoticeWindow notices;
  // Showing nothing still counts as success, so the return value alone does not tell whether a
  // window exists.
  ASSERT_TRUE(notices.Show(Record("t", ""), window_));
  EXPECT_EQ(notices.window(), 0u) << "an empty message shows nothing";

  ASSERT_TRUE(notices.Show(Record("公告", std::string(30, 'x')), window_));
  ASSERT_NE(notices.window(), 0u);
  EXPECT_EQ(SizeOf(notices.window()).cx, 320);
  EXPECT_EQ(SizeOf(notices.window()).cy, 169);
  EXPECT_TRUE(IsWindowVisible(notices.window()));
  EXPECT_EQ(Title(notices.window()), "公告");
  EXPECT_EQ(notices.box()->text()->GetText(), std::string(30, 'x'));
  EXPECT_TRUE(notices.box()->okButton()->IsVisible());

  ASSERT_TRUE(notices.Show(Record("", std::string(50, 'y')), window_));
  // Twenty more characters than the first message widen the window from 320 to 440.
  EXPECT_EQ(SizeOf(notices.window()).cx, 440);
  EXPECT_EQ(Title(notices.window()), "公告") << "an empty title keeps the last";
  // The width must be taken line by line. Measuring "ab" alone would give a narrower window, and
  // counting all 53 characters as one line a wider one.
  ASSERT_TRUE(notices.Show(Record("", "ab\n" + std::string(50, 'z')), window_));
  EXPECT_EQ(SizeOf(notices.window()).cx, 440) << "the last line is the longest";
  // The panel's own width is read after a short pump, which leaves time for a resize that arrives
  // as a message.
  engine::test::PumpFor(20);
  EXPECT_EQ(notices.box()->GetWidth(), 440);

  // Closing only hides it.
  SendMessageA(notices.window(), WM_CLOSE, 0, 0);
  // SendMessage returns once WM_CLOSE has been handled, so no pump is needed here. The handle
  // stays the same valid window, merely hidden.
  EXPECT_NE(notices.window(), 0u);
  EXPECT_TRUE(IsWindow(notices.window()));
  EXPECT_FALSE(IsWindowVisible(notices.window()));
}

class ChatRegistry : public ChatWindowTest {
 protected:
  void SetUp() override {
    ChatWindowTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it has to be
    // checked here before the looks are added to a fixture that is not ready.
    if (IsSkipped() || HasFatalFailure()) return;
    // These looks must exist before a test calls Open, which creates the chat window and its
    // children.
    ASSERT_TRUE(AddLooks({"Interface.BtnClose", "Interface.BtnRestore", "Interface.BtnMaximize",
                          "Interface.BtnMinimize", "Interface.OnlineState", "Interface.BtnSend",
                          "Interface.StyleView2", "Interface.StyleView3", "ChatSystem.BtnRejectPM"},
                         16, 16));
  }
  // Builds a shell window with a chat in it and hands the record to the registry, returning the
  // registry's entry. It hides the fixture's own Open, which is why the test calls that one with
  // its class name.
  TableRoomOne::PrivateChatRecord* Open(TableRoomOne::PrivateChatRegistry& registry, uint64_t partner, HWND owner) {
    TableRoomOne::PrivateChatRecord record;
    record.window = TableRoomOne::CreateChatWindow(owner);
    EXPECT_NE(record.window, nullptr);
    // EXPECT_NE does not stop the function, so this return keeps the null window from being used
    // below. The caller's ASSERT_TRUE then ends the test.
    if (!record.window) return nullptr;
    auto* chat = new TableRoomOne::PrivateChatWindow;
    EXPECT_TRUE(chat->Create("聊天窗口", 400, 300, nullptr, 0));
    EXPECT_TRUE(record.window->GetShell()->AddChild(chat, 0, 0));
    record.chat = chat;
    return registry.Add(partner, std::move(record));
  }
};

TEST_F(ChatRegistry, PresenceNotesOnlyInVisibleWindowsAndCloseAllLeavesNone) {
  WidgetWindow::Open(200, 100);
  TableRoomOne::PrivateChatRegistry registry;
  // The keys are wider than 32 bits: the upper half is 1 and the lower halves are 7 and 8. A
  // lookup that cut them to 32 bits would not give back the full value compared below.
  const uint64_t shown = (1ull << 32) | 7, hidden = (1ull << 32) | 8;
  TableRoomOne::PrivateChatRecord* a = Open(registry, shown, window_);
  // The first record is still used after this second Add, so the registry must keep its entries at
  // fixed addresses.
  TableRoomOne::PrivateChatRecord* b = Open(registry, hidden, window_);
  ASSERT_TRUE(a && b);
  ShowWindow(a->window->GetWindow(), SW_SHOW);
  ShowWindow(b->window->GetWindow(), SW_HIDE);
  // Both pages have to finish loading, the hidden one too, or a missing note could simply mean
  // that there was no body to write to.
  ASSERT_TRUE(WaitComplete(a->chat->view()->shell()));
  ASSERT_TRUE(WaitComplete(b->chat->view()->shell()));
  EXPECT_EQ(registry.FindPartner(b->window->GetWindow()), hidden);
  // A window that belongs to no record gives 0, so 0 cannot serve as a partner's key.
  EXPECT_EQ(registry.FindPartner(window_), 0u);
  EXPECT_EQ(registry.Find(9), nullptr);

  registry.NotifyPresence(shown, true, true);
  registry.NotifyPresence(hidden, true, true);
  EXPECT_NE(BodyHtml(a->chat->view()->shell()).find("玩家刚刚进入房间."), std::string::npos);
  EXPECT_EQ(BodyHtml(b->chat->view()->shell()).find("玩家刚刚进入房间."), std::string::npos);
  EXPECT_STREQ(a->chat->statusText()->GetText(), " - 在线");
  // The hidden window gets no note, but its status text is still brought up to date.
  EXPECT_STREQ(b->chat->statusText()->GetText(), " - 在线");
  // The last argument decides whether a note is written. With false the status still turns to
  // offline.
  registry.NotifyPresence(shown, false, false);
  // This has to come before the announced departure below, which writes the same sentence into the
  // same page.
  EXPECT_EQ(BodyHtml(a->chat->view()->shell()).find("玩家已经离开房间."), std::string::npos) << "not announced";
  EXPECT_STREQ(a->chat->statusText()->GetText(), " - 离线");
  registry.NotifyPresence(shown, false, true);
  EXPECT_NE(BodyHtml(a->chat->view()->shell()).find("玩家已经离开房间."), std::string::npos);
  registry.NotifyPresence(12345, true, true);  // no window: nothing

  // The handles are saved first because the records behind both pointers are gone once the
  // registry has been emptied.
  const HWND first = a->window->GetWindow(), second = b->window->GetWindow();
  registry.CloseAll();
  EXPECT_EQ(registry.size(), 0u);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(IsWindow(second));
}

// The work tree's own skin holds every look the box and the chat window ask for.
class ShippedSkin : public ChatWindowTest {};

TEST_F(ShippedSkin, HoldsTheMessageBoxAndPrivateChatLooks) {
  namespace fs = std::filesystem;
  // The skin files are copied into the test's own tree, and the index and the resources are then
  // loaded from there.
  fs::create_directories(tree_.Path("Skins/Interface"));
  for (const auto& entry : fs::directory_iterator(ROOM_TEST_ASSETS "/skins/Interface"))
    fs::copy_file(entry.path(), tree_.Path("Skins/Interface/" + entry.path().filename().string()),
                  fs::copy_options::overwrite_existing);
  // Capturing starts before the skin is loaded, so the engine's complaints can be printed with a
  // failed assertion.
  platform::CaptureDebugOutput(true);
  ASSERT_TRUE(engine::LoadSkinIndex(tree_.Path("Skins/Interface.skin").c_str(),
                                    tree_.Path("Skins/Interface/Index.xml").c_str(), "", "global"));
  // The resources are built after the index has been read and before the first control asks for a
  // look.
  ASSERT_TRUE(engine::BuildResources(0, 0)) << platform::TakeDebugOutput();
  WidgetWindow::Open(500, 400);
  auto* box = new TableRoomOne::MessageBoxPanel;
  ASSERT_TRUE(box->Create("消息面板1", 320, 170, nullptr, 0));
  ASSERT_TRUE(shell_->AddChild(box, 0, 0)) << platform::TakeDebugOutput();
  box->ShowMessage("abc", 0x2003, nullptr, 0, 0);
  auto* chat = new TableRoomOne::PrivateChatWindow;
  ASSERT_TRUE(chat->CreateWithAnimation("聊天视图", "Interface.StyleView4", 400, 300, nullptr, 0));
  ASSERT_TRUE(shell_->AddChild(chat, 100, 100)) << "every child of the chat window has its look";
  // The chat covers the area from 100,100 to 500,400 and so overlaps the box, which is 320 by 170
  // at the origin. It is hidden before the frames are drawn so that the pixels read below belong
  // to the box.
  chat->Show(FALSE);
  Frames(3);
  // Colours of the shipped Message.png (assets/tools/lobby_skin.py).
  EXPECT_EQ(box->okButton()->GetWidth(), 70);
  EXPECT_EQ(Pixel(160, 20), 0x245DA2u) << "the box's caption band";
  // The button's position is relative to the box. It can be used as a window position here because
  // the box sits at 0,0.
  EXPECT_EQ(Pixel(box->okButton()->GetX() + 2, box->okButton()->GetY() + 2), 0x84A9D3u) << "the OK button";
}

}  // namespace
}  // namespace room_test
