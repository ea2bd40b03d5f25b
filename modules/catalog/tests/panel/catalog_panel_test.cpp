// The GameCatalog module loaded by the host program: the panel's slots,
// its layout, the trees and their notifications from injected input, the
// online label and clearing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "panel_host.h"
#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "platform/display/display.h"
#include "platform/gdi/pixels.h"
#include "platform/kernel/path.h"

namespace catalog_panel_test {
namespace {

namespace automation = platform::automation;

std::vector<std::string> ItemTexts(HWND panel) {
  std::vector<std::string> out;
  auto d = automation::Describe(panel);
  // A panel that cannot be described gives an empty list, the same as a tree without items. Tests
  // that look for a missing text therefore wait for a known item first.
  if (!d) return out;
  for (const automation::Element* e : d->FindAll(automation::ElementOfKind("TreeItem"))) out.push_back(e->text);
  return out;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Waits until the tree shows an item with the text; the element.
automation::Result<automation::Element> WaitForItem(HWND panel, const std::string& text) {
  // Only elements of kind TreeItem count, so a label with the same text does not end the wait.
  automation::ElementQuery query = automation::ElementWithText(text);
  query.kind = "TreeItem";
  return automation::WaitForElement(panel, query, 10000);
}

class CatalogPanelHost : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The desktop is chosen before the display is
  // started.
  static void SetUpTestSuite() {
    UseOwnDesktop();
    platform::display::Start();
  }
  // The host hands this text on to LoadGameCatalog unchanged, so it must already be a system path.
  std::string List() const { return platform::ToSystemPath(host_->Path("Users/gamecatalog_1.zip")); }
  void Start(const TreeOptions& options = {}) {
    host_ = std::make_unique<PanelHost>(options);
    ASSERT_TRUE(host_->started());
  }
  // Created, 300 x 500, shown, the fixture list loaded.
  HWND Loaded(const TreeOptions& options = {}) {
    Start(options);
    if (!host_) return 0;
    const HWND panel = host_->CreateShown();
    // A method that returns a value cannot use the ASSERT macros, so failures here are only noted.
    // The tests check the returned window themselves and stop when it is 0.
    EXPECT_NE(panel, 0u);
    EXPECT_EQ(host_->Command("load " + List()), 1);
    return panel;
  }
  // GoogleTest builds a new fixture object for each test, so a test gets its own host and never
  // sees the record lines of another.
  std::unique_ptr<PanelHost> host_;
};

TEST_F(CatalogPanelHost, CreateTextAndLayout) {
  Start();
  ASSERT_EQ(host_->LinesWith("init ").size(), 1u);
  EXPECT_NE(host_->LinesWith("init ")[0], "init 0");
  // The answer is the length of the text. It is 0 and not -1, so the panel gives an empty string,
  // not null, even before its window is created.
  EXPECT_EQ(host_->Command("gettext"), 0);
  EXPECT_EQ(host_->LinesWith("text ").back(), "text \"\"");
  const HWND panel = static_cast<HWND>(host_->Command("create"));
  ASSERT_NE(panel, 0u);
  EXPECT_TRUE(std::filesystem::exists(host_->Path("Skins/GameCatalog.skin"))) << "BOOT.INI build = 1 builds the pack";
  // The panel makes only one window; a second request is answered with 0.
  EXPECT_EQ(host_->Command("create"), 0);
  EXPECT_EQ(host_->Command("settext "), 0);
  // The call answers 1 although the text does not fit: of 300 characters 255 are kept, as the next
  // two checks show.
  EXPECT_EQ(host_->Command("settext " + std::string(300, 'a')), 1);
  EXPECT_EQ(host_->Command("gettext"), 255);
  EXPECT_EQ(host_->LinesWith("text ").back(), "text \"" + std::string(255, 'a') + "\"");

  ASSERT_NE(host_->Command("move 0 0 300 500"), 0);
  host_->Command("show 1");
  auto tree_panel = automation::WaitForElement(panel, automation::ElementNamed("游戏树"), 10000);
  ASSERT_TRUE(tree_panel) << tree_panel.error();
  // In a panel of 300 x 500 these numbers leave margins of 3 at the left and right (3 + 294 =
  // 297), 27 at the top and 2 at the bottom (27 + 471 = 498).
  EXPECT_EQ(tree_panel->rect.left, 3);
  EXPECT_EQ(tree_panel->rect.top, 27);
  EXPECT_EQ(tree_panel->rect.right - tree_panel->rect.left, 294);
  EXPECT_EQ(tree_panel->rect.bottom - tree_panel->rect.top, 471);
  auto d = automation::Describe(panel);
  ASSERT_TRUE(d) << d.error();
  const automation::Element* first = nullptr;
  for (const automation::Element* e : d->FindAll(automation::ElementQuery{})) {
    if (e->child_window && e->control_id == 1001) first = e;
  }
  ASSERT_NE(first, nullptr) << d->Tree();
  // The control sits 2 pixels inside the tree panel at the left, top and bottom (471 - 4 = 467).
  // Its width of 275 leaves 17 pixels at the right.
  EXPECT_EQ(first->rect.left, 5) << d->Tree();
  EXPECT_EQ(first->rect.top, 29);
  EXPECT_EQ(first->rect.right - first->rect.left, 275);
  EXPECT_EQ(first->rect.bottom - first->rect.top, 467);
}

TEST_F(CatalogPanelHost, LoadShowsTheMainTreeAndTheFavourites) {
  const HWND panel = Loaded();
  ASSERT_NE(panel, 0u);
  // The item is awaited before the texts are collected, because ItemTexts looks only once and does
  // not wait.
  auto game = WaitForItem(panel, "象棋");
  ASSERT_TRUE(game) << game.error();
  const auto texts = ItemTexts(panel);
  for (const char* text : {"全部游戏", "棋牌", "象棋", "麻将", "最近玩过的游戏"}) EXPECT_TRUE(Has(texts, text)) << text;
  const std::string pictures = std::string(CATALOG_TEST_PICTURES) + "/catalog";
  std::filesystem::create_directories(pictures);
  // The panel's frame (the fixture skin's one colour) shows around the tree
  // once the panel's window has drawn.
  auto frame_shown = [&] {
    auto picture = automation::SavePicture(host_->host(), pictures);
    auto pixels = picture ? platform::gdi::LoadPng(*picture) : nullptr;
    if (!pixels) return false;
    for (int y = 0; y < pixels->height(); ++y)
      for (int x = 0; x < pixels->width(); ++x)
        if ((pixels->GetPixel(x, y) & 0xFFFFFF) == 0x203040) return true;
    return false;
  };
  EXPECT_DONE(automation::WaitUntil(frame_shown, "the panel's frame", 3000));
}

TEST_F(CatalogPanelHost, FavouritesFollowMaxFavorite) {
  const HWND panel = Loaded({.config_ini = "[SIGNINPANEL]\r\nMaxFavorite=0\r\n"});
  ASSERT_NE(panel, 0u);
  // The wait matters for the check after it: in a tree that is still empty, the favourites heading
  // would be absent for the wrong reason.
  ASSERT_TRUE(WaitForItem(panel, "象棋"));
  EXPECT_FALSE(Has(ItemTexts(panel), "最近玩过的游戏"));
}

TEST_F(CatalogPanelHost, InputGivesTheNotifications) {
  const HWND panel = Loaded();
  ASSERT_NE(panel, 0u);
  auto game = WaitForItem(panel, "麻将");
  ASSERT_TRUE(game) << game.error();
  ASSERT_DONE(automation::DoubleClick(*game));
  ASSERT_DONE(automation::WaitUntil([&] { return !host_->LinesWith("note 0x2003").empty(); }, "double click noted"));
  // The fields after the code are the sender, then kind, id, name and the found mark of the node,
  // and last the second value of the notification. The 1 means that the address belongs to a node
  // of the main tree.
  EXPECT_EQ(host_->LinesWith("note 0x2003")[0], "note 0x2003 panel 4 102 麻将 1 0");
  EXPECT_FALSE(host_->LinesWith("note 0x2001 panel 4 102").empty());

  // A right press: 0x2002 and the menu; its command gives 0x2004.
  game = WaitForItem(panel, "麻将");
  // The item is looked up again so that the click uses its place as it is after the double click.
  ASSERT_TRUE(game);
  ASSERT_DONE(automation::Click(*game, automation::MouseButton::Right));
  ASSERT_DONE(automation::WaitUntil([&] { return !host_->LinesWith("note 0x2002").empty(); }, "right press noted"));
  EXPECT_EQ(host_->LinesWith("note 0x2002")[0], "note 0x2002 panel 4 102 麻将 1 0");
  // The class and the process id keep out menus of other programs, and the visible flag keeps out
  // a menu window that is not shown.
  automation::WindowQuery shown_menu = automation::WindowOfClass("QrSkinMenu", host_->process_id());
  shown_menu.visible = true;
  auto menu_window = automation::WaitForWindow(shown_menu, 5000);
  ASSERT_TRUE(menu_window) << menu_window.error();
  auto menu_item = automation::WaitForElement(menu_window->hwnd, automation::ElementWithText("查看游戏帮助"), 5000);
  ASSERT_TRUE(menu_item) << menu_item.error();
  ASSERT_DONE(automation::Click(*menu_item));
  ASSERT_DONE(automation::WaitUntil([&] { return !host_->LinesWith("note 0x2004").empty(); }, "menu command noted"));
  EXPECT_EQ(host_->LinesWith("note 0x2004")[0], "note 0x2004 panel 4 102 麻将 1 0");

  // A site node has the menu too.
  auto site = WaitForItem(panel, "官网");
  ASSERT_TRUE(site) << site.error();
  ASSERT_DONE(automation::Click(*site, automation::MouseButton::Right));
  // The record only grows, so the line of the first right press is still there. The site's press
  // is the second one, and waiting for any line would succeed at once.
  ASSERT_DONE(automation::WaitUntil([&] { return host_->LinesWith("note 0x2002").size() == 2; }, "site press noted"));
  // Searching backwards from position 0 can match only at the start, so this is a test of the
  // prefix. The last two fields are left open.
  EXPECT_EQ(host_->LinesWith("note 0x2002")[1].rfind("note 0x2002 panel 6 103 官网 ", 0), 0u);
  menu_window = automation::WaitForWindow(shown_menu, 5000);
  ASSERT_TRUE(menu_window) << menu_window.error();
  EXPECT_TRUE(automation::WaitForElement(menu_window->hwnd, automation::ElementWithText("查看游戏帮助"), 5000));

  // The first click on a game with a sub-tree loads its rooms.
  auto chess = WaitForItem(panel, "象棋");
  ASSERT_TRUE(chess);
  // The room 一号房 is awaited only after this click, because it belongs to the sub-tree of 象棋, which
  // is not loaded with the main tree.
  ASSERT_DONE(automation::Click(*chess));
  auto room = WaitForItem(panel, "一号房");
  EXPECT_TRUE(room) << room.error();
  EXPECT_FALSE(host_->LinesWith("note 0x2001 panel 4 101 象棋").empty());
}

TEST_F(CatalogPanelHost, OnlineLabelSkinNoticeAndClearing) {
  const HWND panel = Loaded();
  ASSERT_NE(panel, 0u);
  ASSERT_TRUE(WaitForItem(panel, "象棋"));
  host_->Command("online 10");
  auto label = automation::WaitForElement(panel, automation::ElementNamed("总在线人数"), 5000);
  ASSERT_TRUE(label) << label.error();
  EXPECT_EQ(label->text, "同时在线人数：(10人)");

  for (int code : {0x2005, 0x2001}) {
    // Both codes are ones the panel knows only as a message sent to its own window here; the
    // answer is 0, and the check after the loop shows that the tree is still filled.
    EXPECT_EQ(host_->Command("notify " + std::to_string(code)), 0) << code;
  }
  EXPECT_TRUE(Has(ItemTexts(panel), "象棋"));

  host_->Command("favorite 10 1");
  host_->Command("favorite 11 1");
  const auto texts = ItemTexts(panel);
  // Two games are entered and the heading must appear once: a change to the favourites must not
  // add a second tree beside the first.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("最近玩过的游戏")), 1);

  host_->Command("clear");
  EXPECT_TRUE(ItemTexts(panel).empty());
  EXPECT_EQ(host_->Command("redraw"), 1);  // no item keeps a cleared node
}

TEST_F(CatalogPanelHost, AHiddenTotalLeavesTheLabelEmpty) {
  // With the total hidden the caption disappears as well; the other test shows that a visible
  // total has the caption in front of the number.
  const HWND panel = Loaded({.online_xml = "<o type='0'><totallevel show='0'/></o>"});
  ASSERT_NE(panel, 0u);
  host_->Command("online 10");
  auto label = automation::WaitForElement(panel, automation::ElementNamed("总在线人数"), 5000);
  ASSERT_TRUE(label) << label.error();
  EXPECT_EQ(label->text, "");
}

}  // namespace
}  // namespace catalog_panel_test

namespace catalog_panel_test {
namespace {

// The host's cell skin: the colour of the cell at (x, y) of the bitmap.
uint32_t CellColour(int x, int y) { return static_cast<uint32_t>((x / 16) * 12 + 10) << 16 | ((y / 16) * 70 + 20) << 8 | 150; }

// Pixels of the vertical bar's column (the list at 320, 10, 300 x 200 in
// the host's client area) that show the thumb's body.
int ThumbPixels(const std::string& picture_path, POINT client_origin) {
  auto picture = platform::gdi::LoadPng(picture_path);
  // A picture that cannot be read gives -1, which differs from a bar without a thumb and fails the
  // callers' test for more than 0.
  if (!picture) return -1;
  // The column is 8 pixels in from the list's right edge, 320 + 300 - 8 = 612 in the client area,
  // and so runs through the vertical bar.
  const int x = client_origin.x + 320 + 300 - 8;
  int count = 0;
  for (int y = client_origin.y + 10; y < client_origin.y + 210; ++y) {
    const uint32_t c = picture->GetPixel(x, y) & 0xFFFFFF;
    // Pixels of either cell count, column 8 with the colour 6A1496 or column 11 with 8E1496. Both
    // are in the top row of the skin.
    if (c == CellColour(128, 0) || c == CellColour(176, 0)) ++count;
  }
  return count;
}

TEST_F(CatalogPanelHost, ASkinnedListKeepsItsBarInStepWithItsRows) {
  Start();
  auto placed = automation::GetWindow(host_->host());
  ASSERT_TRUE(placed) << placed.error();
  // The list's position is given in client coordinates, but the picture starts at the window's
  // corner, so the width of the border and the height of the caption have to be added.
  const POINT origin{placed->client.left - placed->window.left, placed->client.top - placed->window.top};
  const std::string pictures = std::string(CATALOG_TEST_PICTURES) + "/catalog-list";
  std::filesystem::create_directories(pictures);
  ASSERT_NE(host_->Command("list 3"), 0);
  // The window number at the start differs from run to run and is cut off. Three rows have the
  // positions 0 to 2, so max is 2, and the page cannot be larger than the 3 positions of that
  // range.
  EXPECT_EQ(host_->LinesWith("list ").back().substr(host_->LinesWith("list ").back().find(" rows")),
            " rows 3 max 2 page 3 shown 0")
      << "three rows fit: no bar, the page cut to the range";
  host_->Command("list 27");
  auto first = automation::SavePicture(host_->host(), pictures);
  ASSERT_TRUE(first) << first.error();
  // The list now has 30 rows. Its thumb is the measure for the second picture, since the list
  // keeps its height while the number of rows grows tenfold.
  const int thumb_30 = ThumbPixels(*first, origin);
  EXPECT_GT(thumb_30, 0);
  host_->Command("list 270");
  const std::string line = host_->LinesWith("list ").back();
  EXPECT_NE(line.find(" rows 300 max 299 "), std::string::npos) << line;
  EXPECT_NE(line.find(" shown 1"), std::string::npos) << line;
  auto second = automation::SavePicture(host_->host(), pictures);
  ASSERT_TRUE(second) << second.error();
  const int thumb_300 = ThumbPixels(*second, origin);
  EXPECT_GT(thumb_300, 0);
  EXPECT_LT(thumb_300, thumb_30) << "more rows, a shorter thumb";
}

}  // namespace
}  // namespace catalog_panel_test
