// The menu and blog windows made on first use from the skin's
// configuration, the menu at the cursor, the blog editor placed by its
// opening, and the screenshot folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "chess/controls/blog_edit.h"
#include "chess/controls/menu_ctrl.h"
#include "chess/engine/resource_manager.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/path.h"
#include "started_framework.h"

namespace chess::framework {
namespace {

namespace fs = std::filesystem;
using ::chess::engine::GUI;

// The two pop-up nodes as the skin's configuration has them.
constexpr char kPopupGroups[] =
    R"(<GUI Key="KW_FW_MENU" Type="Gui" Caption="menu">)"
    R"(<GUI Key="KW_FWMENU" Type="MenuCtrl" Caption="player menu" Res="Framework.FwMenuBack" )"
    R"(ItemBackRes="Framework.FwMenuItem" ItemWidth="96" EnableColor="0xFF5A3410" DisableColor="0xFFA89880" )"
    R"(Offset="0,0"/></GUI>)"
    R"(<GUI Key="KW_FW_BLOG_EDIT" Type="Gui" Caption="blog edit">)"
    R"(<GUI Key="BlogEdit" Type="BlogEdit" Caption="blog edit" Offset="0,0"/></GUI>)";
// The two buttons that open the blog editor. Both are placed in the frame's group here, so one
// lookup finds either of them.
constexpr char kBlogButtons[] =
    R"(<GUI Key="KW_TITLE_BAR_BTN_BLOG_EDIT" Type="Button" Caption="b" Res="Skin.Button"/>)"
    R"(<GUI Key="KW_GAME_AREA_BTN_BLOG_EDIT" Type="Button" Caption="g" Res="Skin.Button"/>)";

// Starts the framework with the frame, the game view and the pop-up groups as separate screens.
// The pop-up groups make no window at start, so each test has to open the window it wants before
// it uses menuWindow() or blogWindow().
class PopupWindowsTest : public test::StartedFramework {
 protected:
  // The looks are loaded and built before any test starts the framework, because the pop-up nodes
  // name them in Res and the colours and sizes of the saved pictures come from them.
  void SetUp() override {
    StartedFramework::SetUp();
    const std::string skin = CHESS_SKIN;
    ASSERT_TRUE(::chess::engine::LoadResourceIndex(
        platform::ToSystemPath(skin + "/Framework/Framework.xml").c_str(), 0, nullptr, 0));
    ASSERT_TRUE(::chess::engine::BuildResources(0, 0));
  }
  bool StartWithPopups() {
    return StartOffline({test::FrameOf(kBlogButtons), test::kGameViewOnly, kPopupGroups});
  }
  // Screen coordinates, so the result compares directly with cursor positions and with the numbers
  // given to MoveWindow.
  static RECT RectOf(MainViewWindow* window) {
    RECT r{};
    GetWindowRect(window->GetWindowHandle(), &r);
    return r;
  }
  bool ButtonEnabled(const char* key) {
    return static_cast<::chess::engine::uiButton*>(framework_->FindControl("", key))->IsEnable() != FALSE;
  }
  // The picture is only written out, not compared: the test fails here just when saving fails.
  static void SavePopup(MainViewWindow* window, const std::string& name) {
    const std::string path = std::string(CHESS_ENGINE_PICTURES) + "/" + name;
    EXPECT_TRUE(platform::display::SaveWindowPng(window->GetWindowHandle(), path)) << path;
  }
  // folder_ is a Windows-style path, while std::filesystem needs the Linux one.
  std::string PictureFolder() const { return platform::ToLinuxPath(folder_ + "\\BufferImage"); }
};

TEST_F(PopupWindowsTest, TheMenuAtTheCursorInsideTheFrameworksEdges) {
  ASSERT_TRUE(StartWithPopups());
  // ShowMenu does not create the window by itself; CreateMenuWindow has to come first.
  EXPECT_EQ(framework_->ShowMenu(), 0);  // no menu window yet, and none made
  EXPECT_EQ(framework_->menuWindow(), nullptr);
  ASSERT_EQ(framework_->CreateMenuWindow(), 1);
  MainViewWindow* menu = framework_->menuWindow();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(framework_->CreateMenuWindow(), 1);
  EXPECT_EQ(framework_->menuWindow(), menu);  // made once
  EXPECT_FALSE(IsWindowVisible(menu->GetWindowHandle()));
  GUI* control = framework_->FindControl("MN", "KW_FWMENU");
  ASSERT_NE(control, nullptr);
  // A fixed size makes the flipped positions below predictable, whatever the menu holds.
  control->SetSize(100, 80);
  // The framework window now covers 100 to 900 across and 100 to 700 down.
  MoveWindow(window_, 100, 100, 800, 600, TRUE);
  struct Case {
    const char* name;
    POINT cursor, at;
  };
  // At x 850 the menu would reach 950, past 900, so it opens to the left at 850 - 100 = 750. At y
  // 650 it would reach 730, past 700, so it opens above at 650 - 80 = 570. The two axes are
  // decided separately, which the corner case shows.
  const Case cases[] = {
      {"inside", {300, 300}, {300, 300}},
      {"near the right edge", {850, 300}, {750, 300}},
      {"near the bottom edge", {300, 650}, {300, 570}},
      {"in the corner", {850, 650}, {750, 570}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ShowMenu takes no position and reads the cursor, so the cursor itself is moved. From the
    // second case on the menu is already visible and has to move as well.
    SetCursorPos(c.cursor.x, c.cursor.y);
    ASSERT_EQ(framework_->ShowMenu(), 1);
    const RECT r = RectOf(menu);
    EXPECT_EQ(r.left, c.at.x);
    EXPECT_EQ(r.top, c.at.y);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 80);
    EXPECT_TRUE(IsWindowVisible(menu->GetWindowHandle()));
  }
  // Window messages from the menu window: 8 hides it, others leave it.
  uint8_t record[96] = {};
  // The event code sits at byte 64 of the record and the rest stays zero. The sender is passed
  // separately, so the same code can be tried from different windows.
  auto event = [&](uint32_t code, void* sender) {
    std::memcpy(record + 64, &code, sizeof code);
    return framework_->notify().Notify(sender, kNotifyMenuEvent, record, sizeof record);
  };
  // The result is 0 whether or not the event hides the menu, so visibility is what tells the cases
  // apart.
  EXPECT_EQ(event(7, menu), 0);
  EXPECT_TRUE(IsWindowVisible(menu->GetWindowHandle()));
  EXPECT_EQ(event(8, framework_->frameWindow()), 0);  // not the menu's
  EXPECT_TRUE(IsWindowVisible(menu->GetWindowHandle()));
  EXPECT_EQ(event(8, menu), 0);
  EXPECT_FALSE(IsWindowVisible(menu->GetWindowHandle()));
  // The menu window's close button hides it.
  framework_->ShowMenu();
  Notify(menu, "KW_TITLE_BAR_BTN_CLOSE", 544);
  EXPECT_FALSE(IsWindowVisible(menu->GetWindowHandle()));
  // The close notification came from the menu, so only the menu goes and the client's window lives
  // on.
  EXPECT_TRUE(IsWindow(window_));

  // Items resize the menu, which shows it again at the cursor.
  auto* items = static_cast<controls::uiMenuCtrl*>(control);
  // The menu was hidden by the close button just above, so its being visible after AddItem comes
  // from the items alone. Their two rows also replace the height of 80 set earlier.
  items->Clear();
  items->AddItem(7, 1, "刷新", TRUE);
  items->AddItem(0, 1, "加为好友", FALSE);
  EXPECT_TRUE(IsWindowVisible(menu->GetWindowHandle()));
  EXPECT_EQ(RectOf(menu).bottom - RectOf(menu).top, 2 * controls::uiMenuCtrl::kItemHeight);
  // Waits for a few ticks of the menu's shell, so the picture shows drawn contents.
  ASSERT_TRUE(Pump([&] { return menu->shell()->ticksHandled() > 2; }));
  SavePopup(menu, "player_menu.png");
}

// The framework window covers 100 to 900 across and 100 to 670 down. A blog window 575 wide ends
// at the right edge, at x 900 - 575 = 325, for every opening; only y depends on how it was opened.
TEST_F(PopupWindowsTest, TheBlogEditorPlacedByItsOpening) {
  ASSERT_TRUE(StartWithPopups());
  MoveWindow(window_, 100, 100, 800, 570, TRUE);
  // Forces the height, because the place can depend on it: centred, a height of 300 gives y 100 +
  // (570 - 300) / 2 = 235. SWP_NOMOVE leaves the moving to PlaceBlogWindow. The blog window must
  // exist before this is called.
  auto place_at_height = [&](LONG height) {
    const HWND blog = framework_->blogWindow()->GetWindowHandle();
    SetWindowPos(blog, 0, 0, 0, 575, height, SWP_NOMOVE | SWP_NOZORDER);
    framework_->PlaceBlogWindow();
    const RECT r = RectOf(framework_->blogWindow());
    return POINT{r.left, r.top};
  };
  // Placing before the first opening returns 0 and does not create the window.
  EXPECT_EQ(framework_->PlaceBlogWindow(), 0);  // no blog window yet
  struct Case {
    uint8_t opening;
    POINT at;
  };
  // Opening 0 stands for a direct BlogEdit call. It runs last on purpose: y 235 instead of 270
  // shows that the game area's opening is not remembered from the case before.
  for (const Case& c : {Case{1, {325, 150}}, Case{2, {325, 270}}, Case{0, {325, 235}}}) {
    SCOPED_TRACE(int(c.opening));
    if (c.opening != 0)
      framework_->OnBlogButton(c.opening);
    else
      ASSERT_EQ(framework_->BlogEdit("", FALSE, FALSE), 1);
    ASSERT_NE(framework_->blogWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(framework_->blogWindow()->GetWindowHandle()));
    const POINT at = place_at_height(300);
    EXPECT_EQ(at.x, c.at.x);
    EXPECT_EQ(at.y, c.at.y);
    // Whichever way the editor was opened, both buttons are disabled while it shows.
    EXPECT_FALSE(ButtonEnabled("KW_TITLE_BAR_BTN_BLOG_EDIT"));
    EXPECT_FALSE(ButtonEnabled("KW_GAME_AREA_BTN_BLOG_EDIT"));
  }
  // The editor's own events: 1126 closes it and the buttons come back.
  Notify(framework_->blogWindow(), "BlogEdit", controls::kNotifyComposerDone);
  EXPECT_FALSE(IsWindowVisible(framework_->blogWindow()->GetWindowHandle()));
  EXPECT_TRUE(ButtonEnabled("KW_TITLE_BAR_BTN_BLOG_EDIT"));
  EXPECT_TRUE(ButtonEnabled("KW_GAME_AREA_BTN_BLOG_EDIT"));
  // The blog window's close button hides it; the client stays.
  Notify(framework_->frameWindow(), "KW_TITLE_BAR_BTN_BLOG_EDIT", 544);
  // The frame button's notification opens the editor again, so the close button has something to
  // hide.
  EXPECT_TRUE(IsWindowVisible(framework_->blogWindow()->GetWindowHandle()));
  Notify(framework_->blogWindow(), "KW_TITLE_BAR_BTN_CLOSE", 544);
  EXPECT_FALSE(IsWindowVisible(framework_->blogWindow()->GetWindowHandle()));
  EXPECT_TRUE(IsWindow(window_));
  // The window takes the editor's background without a picture.
  framework_->BlogEdit("", FALSE, TRUE);
  // The height of 300 forced above is gone: opening the editor sizes the window afresh.
  const RECT plain = RectOf(framework_->blogWindow());
  EXPECT_EQ(plain.right - plain.left, 575);
  EXPECT_EQ(plain.bottom - plain.top, 200);
  ASSERT_TRUE(Pump([&] { return framework_->blogWindow()->shell()->ticksHandled() > 2; }));
  SavePopup(framework_->blogWindow(), "blog_editor.png");
}

// OnBlogButton takes the shot as well as opening the editor, and the editor then holds the path of
// the newest file.
TEST_F(PopupWindowsTest, EachClickTakesANewShotIntoTheEmptiedFolder) {
  // The file name is made from the time in whole seconds, so the shot and the expected name below
  // must see the same second.
  platform::clock::SetTestClock(1000000, 0.0, 1299161109000);  // 2011-03-03 14:05:09 UTC
  ASSERT_TRUE(StartWithPopups());
  const fs::path pictures = PictureFolder();
  ASSERT_FALSE(fs::exists(pictures));  // made by the first shot
  framework_->OnBlogButton(1);
  auto* editor = static_cast<controls::uiBlogEdit*>(framework_->FindControl("BE", "BlogEdit"));
  ASSERT_NE(editor, nullptr);
  const std::string first = editor->Screenshot();
  ASSERT_FALSE(first.empty());
  // The expected name is taken from local time rather than written out, so the test passes in any
  // time zone.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char expected[64];
  std::snprintf(expected, sizeof expected, "%04u-%02u-%02u-%02u-%02u-%02u.jpg", now.wYear, now.wMonth, now.wDay,
                now.wHour, now.wMinute, now.wSecond);
  EXPECT_EQ(first, folder_ + "\\BufferImage\\" + expected);
  // Without this step the second shot would fall in the same second and get the first one's name.
  platform::clock::Advance(2000);
  framework_->OnBlogButton(2);
  const std::string second = editor->Screenshot();
  EXPECT_NE(second, first);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(pictures)) names.push_back(entry.path().filename().string());
  ASSERT_EQ(names.size(), 1u);  // only the newest stays
  std::ifstream shot(pictures / names[0], std::ios::binary);
  char magic[2] = {};
  shot.read(magic, 2);
  EXPECT_EQ(static_cast<uint8_t>(magic[0]), 0xFF);  // a JPEG
  EXPECT_EQ(static_cast<uint8_t>(magic[1]), 0xD8);
  // Overwriting is needed because the copy left by an earlier run would otherwise make copy_file
  // throw.
  fs::copy_file(pictures / names[0], fs::path(CHESS_ENGINE_PICTURES) / "blog_screenshot.jpg",
                fs::copy_options::overwrite_existing);
}

// The editor's send button: the post reaches the server as 11261 with the
// text and the picture's file name alone; the editor closes.
TEST_F(PopupWindowsTest, ThePostFromTheEditorsSendButton) {
  // Needs the peer, not the offline start: the post is checked as the server recorded it.
  ASSERT_TRUE(StartAgainstPeer({test::FrameOf(kBlogButtons), test::kGameViewOnly, kPopupGroups}));
  framework_->OnBlogButton(2);
  auto* editor = static_cast<controls::uiBlogEdit*>(framework_->FindControl("BE", "BlogEdit"));
  ASSERT_NE(editor, nullptr);
  const std::string picture = editor->Screenshot();
  ASSERT_FALSE(picture.empty());
  editor->SetScreenshot(picture.c_str(), TRUE, TRUE);  // the box ticked
  editor->Input()->SetText("今天赢了");
  editor->OnNotify(editor->SendButton(), ::chess::engine::kNotifyButtonClick, 0, 0);
  // The editor closes on the click itself, without waiting for the server, so this is checked
  // before the pump.
  EXPECT_FALSE(IsWindowVisible(framework_->blogWindow()->GetWindowHandle()));
  EXPECT_TRUE(ButtonEnabled("KW_TITLE_BAR_BTN_BLOG_EDIT"));
  // The post travels asynchronously, so messages are pumped until the recorder has seen it.
  ASSERT_TRUE(Pump([&] {
    for (const auto& m : server_->recorder().Snapshot())
      if (m.id == 11261) return true;
    return false;
  }));
  peers::Bytes post;
  for (const auto& m : server_->recorder().Snapshot())
    if (m.id == 11261) post = m.body;
  // The server gets no folder: only what follows the last backslash is expected.
  const std::string name = picture.substr(picture.rfind('\\') + 1);
  std::string expected;
  // Each string is preceded by one byte holding its length in bytes, not characters. The four
  // Chinese characters take 12 bytes in UTF-8, so the body starts with 12; a name such as
  // 2011-03-03-14-05-09.jpg takes 23. The whole body is compared, so a terminator or trailing byte
  // would fail the test.
  for (const std::string& text : {std::string("今天赢了"), name}) {
    expected += static_cast<char>(text.size());
    expected += text;
  }
  EXPECT_EQ(std::string(post.begin(), post.end()), expected);
}

// EmptyFolder deletes files at every depth but leaves the folders standing, and must not reach
// through a link.
TEST_F(PopupWindowsTest, EmptyingThePictureFolder) {
  const fs::path pictures = PictureFolder();
  const fs::path outside = platform::ToLinuxPath(folder_ + "\\outside");
  fs::create_directories(pictures / "sub" / "deeper");
  fs::create_directories(outside);
  // "a" and "y" have no extension, so a search that matched only names with a dot would leave them
  // behind.
  for (const fs::path& file : {pictures / "old.jpg", pictures / "a", pictures / "ro.jpg", pictures / "sub" / "x.jpg",
                               pictures / "sub" / "deeper" / "y", outside / "kept.txt"})
    std::ofstream(file) << "x";
  // Windows' DeleteFile refuses a read-only file, so this one shows that the attribute does not
  // stop the emptying.
  fs::permissions(pictures / "ro.jpg", fs::perms::owner_write, fs::perm_options::remove);
  // Treating the link as an ordinary subfolder would delete kept.txt outside the picture folder.
  fs::create_directory_symlink(outside, pictures / "link");
  EXPECT_TRUE(uiGameFramework::EmptyFolder(folder_ + "\\BufferImage"));
  std::vector<std::string> left;
  // The iterator lists a directory link without entering it, so a link left behind would show up
  // as an extra name. Sorting is needed because the order of iteration is unspecified.
  for (const auto& entry : fs::recursive_directory_iterator(pictures)) left.push_back(entry.path().lexically_relative(pictures).string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"sub", "sub/deeper"}));  // folders kept, emptied
  EXPECT_TRUE(fs::exists(outside / "kept.txt"));  // the link went, not what it points to
  EXPECT_TRUE(uiGameFramework::EmptyFolder(folder_ + "\\nothing"));  // a missing folder has nothing to delete

  // Without a game view nothing is done and the folder is not touched.
  std::ofstream(pictures / "still.jpg") << "x";
  // This framework is never started and so has no game view. It is given the same base directory,
  // so a shot that emptied the folder first would delete still.jpg.
  uiGameFramework::Context context;
  context.baseDirectory = folder_;
  uiGameFramework bare(std::move(context));
  std::string path = "kept";
  bare.TakeScreenshot(&path);
  // The caller's string must keep its old value, not be cleared, when no shot is taken.
  EXPECT_EQ(path, "kept");
  EXPECT_TRUE(fs::exists(pictures / "still.jpg"));
}

}  // namespace
}  // namespace chess::framework
