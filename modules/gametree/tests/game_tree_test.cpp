// The game tree over a scripted catalogue: notifications, menus, online
// texts, lazy lists, game icons and the download hint.
#include "gametree/QrGameTree.h"
#include "engine/file/paths.h"
#include "platform/kernel/clock.h"
#include "skin_support.h"
#include "stand_in_catalog.h"
#include "window_test_support.h"

#include <algorithm>
#include <functional>

namespace {

using QrLib::QrGameTree;
using qr_test::StandInCatalog;
using qr_test::StandInNode;
using platform::user::MouseButton;

constexpr UINT kStyle = WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT;

// A 16 x 16 24-bit BMP of one colour.
std::string SolidBmp(uint8_t r, uint8_t g, uint8_t b) {
  // Writes the low n bytes of v, lowest first: le(822, 4) gives 36 03 00 00 in hex.
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
  };
  std::string pixels;
  // A 24-bit BMP stores blue, green, red. A row takes 16 * 3 = 48 bytes, a multiple of 4, so no
  // padding is needed.
  for (int i = 0; i < 256; ++i) pixels += std::string{static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
  // The pixels start at 54, after a 14-byte file header and a 40-byte info header; 16 * 16 * 3 =
  // 768 bytes follow.
  std::string bmp = "BM" + le(54 + 768, 4) + le(0, 4) + le(54, 4);
  bmp += le(40, 4) + le(16, 4) + le(16, 4) + le(1, 2) + le(24, 2) + le(0, 4) + le(768, 4) + le(2835, 4) + le(2835, 4) +
         le(0, 4) + le(0, 4);
  return bmp + pixels;
}

// Runs a real tree in a popup window over a scripted catalogue, with a separate host window
// receiving the notifications. SetUp builds the catalogue but not the tree, so a test can still
// change nodes or write game files before it calls MakeTree.
class GameTreeTest : public qr_test::WindowTest {
 protected:
  void SetUp() override {
    // With a test clock the tests themselves decide whether two presses are close enough to be a
    // double click.
    platform::clock::SetTestClock(5'000'000, 0);
    host_ = MakeHost(500, 40, 200, 200);
    // Game paths resolve under this temporary folder, so the installed programs and icon files are
    // those a test writes.
    ASSERT_TRUE(engine::SetBaseDirectory(work_.System().c_str()));
    BuildCatalog();
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, "panel", WS_POPUP | WS_VISIBLE, 40, 40, 320, 420, 0, 0));
    windows_.push_back(parent_.m_hWnd);
  }
  void TearDown() override {
    // The tree goes first, while its parent window and the catalogue its items point to still
    // exist.
    tree_.DestroyWindow();
    WindowTest::TearDown();
    platform::clock::UseRealClock();
  }
  // The first group mixes an ordinary game, a web game, one with "mmorpg" in lower case, one
  // without a record and a link. The second holds just one "MMORPG" game, so the two groups differ
  // in their online text.
  void BuildCatalog() {
    auto& c = catalog_;
    root_ = c.Node(1, "全部游戏");
    group_ = c.Node(3, "棋牌", root_);
    mahjong_ = c.Node(4, "麻将", group_, c.Game("Mahjong", "TableRoom"));
    mahjong_->hasSubTree = 1;
    site_ = c.Node(6, "官网", mahjong_);
    web_ = c.Node(4, "网页", group_, c.Game("WebGame", "WebTableRoom"));
    legend_ = c.Node(4, "传奇", group_, c.Game("Legend", "mmorpg"));
    plain_ = c.Node(4, "无记录", group_);
    link_ = c.Node(5, "主页", group_);
    mmo_group_ = c.Node(3, "网游", root_);
    big_ = c.Node(4, "大作", mmo_group_, c.Game("Big", "MMORPG"));
    tree_root_ = c.Tree("全部游戏", root_, 1);
    StandInNode* sub_root = c.Node(1, "rooms");
    c.Node(7, "一号房间", sub_root, c.Room("一号房间"));
    c.Node(7, "二号房间", sub_root, c.Room("二号房间"));
    // The rooms are not in the tree at first. The catalogue gives them out under the game's id
    // once a click asks for them.
    c.loadable[mahjong_->id] = c.Tree("rooms", sub_root, 0);
    // This runs after all nodes above are made, so each has a tree to fall back on when it names
    // no archive. Nodes a test adds later are not covered.
    for (auto& n : c.nodes) n->tree = tree_root_;
  }
  // Without a catalogue the tree keeps its null pointer, which is the case that the test without
  // lazy loads needs.
  void MakeTree(bool with_catalog = true) {
    ASSERT_TRUE(tree_.Create(kStyle, CRect(0, 0, 280, 400), &parent_, 1));
    tree_.SetItemHeight(22);
    tree_.SetNotifyWindow(host_);
    if (with_catalog) tree_.SetCatalog(&catalog_);
    tree_root_->InsertInto(&tree_, 6, 1, 1);
    tree_.LayoutScrollBar();
    Pump();
    // Messages from the set-up are dropped, so Notes() starts with what the test itself causes.
    Log().clear();
  }
  // Searches depth first, from the root item or among the children of the given item. Rows under a
  // closed item are found too; null means that the node has no row at all.
  HTREEITEM Find(const CatalogNode* node, HTREEITEM from = TVI_ROOT) {
    for (HTREEITEM it = from == TVI_ROOT ? tree_.GetRootItem() : tree_.GetChildItem(from); it; it = tree_.GetNextSiblingItem(it)) {
      if (tree_.NodeOf(it) == node) return it;
      if (HTREEITEM deeper = Find(node, it)) return deeper;
    }
    return nullptr;
  }
  // A node without a row fails the test and gives an empty rectangle, so the caller goes on
  // without a crash.
  CRect RowOf(const CatalogNode* node) {
    CRect r;
    HTREEITEM item = Find(node);
    EXPECT_NE(item, nullptr);
    if (item) tree_.GetItemRect(item, &r, TRUE);
    return r;
  }
  // Moves onto the node's text (twice, so it becomes the hot item) and presses.
  void PressOn(const CatalogNode* node, MouseButton button = MouseButton::Left) {
    platform::clock::Advance(1000);  // never a double click with the last press
    // The rectangle is asked for at each press, because earlier presses may have opened or closed
    // rows above this one.
    CRect r = RowOf(node);
    MoveTo(tree_.m_hWnd, r.left + 3, r.top + 5);
    MoveTo(tree_.m_hWnd, r.left + 4, r.top + 6);
    platform::user::InjectMouseButton(button, true);
    platform::user::InjectMouseButton(button, false);
    Pump();
  }
  // Returns the code and node of each notification in order. Every call also checks that the
  // WPARAM is the tree's parent and that the second value is 0.
  std::vector<std::pair<uint32_t, uintptr_t>> Notes() {
    std::vector<std::pair<uint32_t, uintptr_t>> out;
    for (auto& m : Of(0x2400)) {
      EXPECT_EQ(m.wparam, static_cast<WPARAM>(parent_.m_hWnd));
      EXPECT_EQ(m.b, 0u);
      out.emplace_back(m.code, m.a);
    }
    return out;
  }
  static uintptr_t A(const CatalogNode* node) { return reinterpret_cast<uintptr_t>(node); }
  void Paint() {
    tree_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
  }
  // Matches by kind and player count, not by node, so two nodes of one kind must differ in their
  // count to be told apart.
  bool Asked(int32_t kind, const CatalogNode* node) {
    auto& asked = catalog_.online_asked;
    return std::find(asked.begin(), asked.end(), std::make_pair(kind, node->playerCount)) != asked.end();
  }
  // Reddish pixels of the top-level window inside a rectangle of the tree.
  int RedPixels(CRect r) {
    parent_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The tree lies at 0, 0 of the borderless parent, so tree coordinates can be used on the
    // parent's surface unchanged.
    auto surface = platform::display::WindowSurface(parent_.m_hWnd);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        uint32_t p = surface->GetPixel(x, y);
        int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
        // The hint colour 233, 13, 13 and the test icon's 200, 10, 10 both pass; the grey row fill
        // 243, 243, 243 fails on green and blue.
        n += red > 150 && green < 110 && blue < 110;
      }
    }
    return n;
  }

  skin_test::TempFolder work_{"gametree"};
  StandInCatalog catalog_;
  StandInNode *root_, *group_, *mahjong_, *site_, *web_, *legend_, *plain_, *link_, *mmo_group_, *big_;
  qr_test::StandInTree* tree_root_;
  HWND host_ = 0;
  CWnd parent_;
  QrGameTree tree_;
};

TEST_F(GameTreeTest, RightPressesNotifyAndOnlyGamesAndSitesOpenTheMenu) {
  MakeTree();
  PressOn(group_);  // opens the group
  PressOn(mahjong_);  // loads its rooms
  // The loaded rooms follow the site that was there from the start, so the last child is a room
  // and the first is the site.
  const CatalogNode* room = mahjong_->children.back();
  ASSERT_EQ(room->kind, 7);
  Log().clear();
  for (const CatalogNode* node : {static_cast<const CatalogNode*>(group_), static_cast<const CatalogNode*>(root_),
                                  static_cast<const CatalogNode*>(link_), room}) {
    PressOn(node, MouseButton::Right);
    EXPECT_FALSE(tree_.Menu().IsWindowVisible()) << node->nodeName;
  }
  // Each right press is reported, also for the kinds that open no menu.
  EXPECT_EQ(Notes(), (std::vector<std::pair<uint32_t, uintptr_t>>{
                         {0x2002, A(group_)}, {0x2002, A(root_)}, {0x2002, A(link_)}, {0x2002, A(room)}}));
  Log().clear();
  PressOn(mahjong_->children.front(), MouseButton::Right);  // a site: its menu acts on the game
  ASSERT_TRUE(tree_.Menu().IsWindowVisible());
  EXPECT_EQ(tree_.MenuNode(), mahjong_);
  ASSERT_EQ(tree_.Menu().ItemCount(), 1);
  EXPECT_EQ(tree_.Menu().Item(0)->text, "查看游戏帮助");
  CPoint p = tree_.Menu().Item(0)->rect.CenterPoint();
  MoveTo(tree_.Menu().m_hWnd, p.x, p.y);
  Press(tree_.Menu().m_hWnd, p.x, p.y);
  Release();
  EXPECT_FALSE(tree_.Menu().IsWindowVisible());
  // The press reports the site itself, while the menu command reports the game above it.
  EXPECT_EQ(Notes(), (std::vector<std::pair<uint32_t, uintptr_t>>{{0x2002, A(mahjong_->children.front())},
                                                                 {0x2004, A(mahjong_)}}));
}

TEST_F(GameTreeTest, MenuColoursFollowTheSkinSet) {
  MakeTree();
  PressOn(group_);
  for (const char* index : {"1", "0"}) {
    // The tree reads the variable at each right press, so one tree can show both colour sets.
    setenv("SKIN_INDEX", index, 1);
    PressOn(web_, MouseButton::Right);
    QrLib::QrSkinMenu& menu = tree_.Menu();
    bool alternate = index[0] == '1';
    EXPECT_EQ(menu.m_hotTop, alternate ? RGB(156, 156, 156) : RGB(241, 167, 44));
    EXPECT_EQ(menu.m_hotBottom, alternate ? RGB(128, 128, 128) : RGB(227, 150, 23));
    EXPECT_EQ(menu.m_band, alternate ? RGB(106, 198, 244) : RGB(240, 187, 75));
    EXPECT_EQ(menu.m_border, alternate ? RGB(128, 128, 128) : RGB(242, 191, 84));
    // The menu is closed so that the next round's press reaches the tree and opens it anew.
    menu.HideAll();
  }
  // The variable belongs to the whole process and would otherwise reach later tests.
  unsetenv("SKIN_INDEX");
}

TEST_F(GameTreeTest, OnlineTextsSkipMmorpgGamesButLowerCaseCountsForTheGroup) {
  MakeTree();
  PressOn(group_);
  PressOn(mmo_group_);
  // The presses above have already painted rows, so their requests are dropped to leave just those
  // of the next paint.
  catalog_.online_asked.clear();
  Paint();
  EXPECT_TRUE(Asked(4, legend_));      // "mmorpg" in lower case is not "MMORPG" for the game itself
  EXPECT_TRUE(Asked(4, mahjong_));
  EXPECT_FALSE(Asked(4, big_));        // "MMORPG"
  EXPECT_FALSE(Asked(4, plain_));      // no record
  // The group has 4 games of which 1 counts as "MMORPG", so its text shows; the other group has 1
  // and 1.
  EXPECT_TRUE(Asked(3, group_));       // some games are not "MMORPG"
  EXPECT_FALSE(Asked(3, mmo_group_));  // all are
  // Lower case counts for the group's test: a group of it alone shows nothing.
  group_->children = {legend_};
  catalog_.online_asked.clear();
  // The rows are still those of the old children, but the count reads the node's list: 1 game and
  // 1 "mmorpg", so no text.
  Paint();
  EXPECT_FALSE(Asked(3, group_));
}

TEST_F(GameTreeTest, DoubleClickNotifiesAndKeepsTheScrollPosition) {
  MakeTree();
  PressOn(group_);
  PressOn(mmo_group_);
  // At 22 pixels a row, 90 pixels hold four full rows, fewer than the open groups need, so the
  // tree can scroll.
  tree_.SetWindowPos(nullptr, 0, 0, 280, 90, SWP_NOMOVE | SWP_NOZORDER);
  tree_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
  ASSERT_EQ(tree_.GetScrollPos(SB_VERT), 2);
  // The lobby may do anything on 0x2003; here it scrolls the tree away.
  OnMessage() = [&](const qr_test::Message& m) {
    // Without the tree restoring its position, this would leave it at 0 and the last check would
    // fail.
    if (m.code == 0x2003) tree_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
  };
  CRect r = RowOf(web_);
  MoveTo(tree_.m_hWnd, r.left + 3, r.top + 5);
  MoveTo(tree_.m_hWnd, r.left + 4, r.top + 6);
  platform::user::InjectClick(0, 0);  // cursor moves away ...
  Log().clear();
  MoveTo(tree_.m_hWnd, r.left + 3, r.top + 5);
  MoveTo(tree_.m_hWnd, r.left + 4, r.top + 6);
  // This separates the next press from the click before. The clock then stands still, so the two
  // presses that follow form one double click.
  platform::clock::Advance(1000);
  platform::user::InjectMouseButton(MouseButton::Left, true);
  platform::user::InjectMouseButton(MouseButton::Left, false);
  platform::user::InjectMouseButton(MouseButton::Left, true);
  platform::user::InjectMouseButton(MouseButton::Left, false);
  Pump();
  auto notes = Notes();
  ASSERT_FALSE(notes.empty());
  // The first press sends a click notification of its own, so just the last entry is compared.
  EXPECT_EQ(notes.back(), std::make_pair(0x2003u, A(web_)));
  EXPECT_EQ(tree_.GetScrollPos(SB_VERT), 2);
}

TEST_F(GameTreeTest, ASecondExpansionNeitherReinsertsGamesNorReloadsIcons) {
  MakeTree();
  PressOn(group_);
  EXPECT_EQ(group_->iconsLoaded, 1);
  int inserts = group_->insert_calls;
  ASSERT_NE(Find(mahjong_), nullptr);
  // The cleared icon serves as a marker: a second load would fill it again from the bitmap
  // resource.
  web_->icon = 0;
  PressOn(group_);  // closes
  PressOn(group_);  // opens again
  EXPECT_TRUE(tree_.GetItemState(Find(group_), TVIS_EXPANDED) & TVIS_EXPANDED);
  // Both checks are needed: the insert count shows that no rows were added again, the empty icon
  // that no picture was loaded.
  EXPECT_EQ(group_->insert_calls, inserts);
  EXPECT_EQ(web_->icon, 0u);
  EXPECT_NE(Find(mahjong_), nullptr);
}

TEST_F(GameTreeTest, WithoutCatalogThereAreNoOnlineTextsAndNoLazyLoads) {
  MakeTree(false);
  PressOn(group_);
  PressOn(mahjong_);
  Paint();
  // The click itself is still reported; a null catalogue stops the loading and the online counts,
  // not the notification.
  EXPECT_TRUE(catalog_.loads.empty());
  EXPECT_TRUE(catalog_.online_asked.empty());
  EXPECT_EQ(mahjong_->subTreeLoaded, 0);
  EXPECT_EQ(Notes().back(), std::make_pair(0x2001u, A(mahjong_)));
}

TEST_F(GameTreeTest, LazyListsLoadOnTheFirstClickThatTheCatalogueKnows) {
  MakeTree();
  PressOn(group_);
  catalog_.loadable.erase(mahjong_->id);  // the archive does not hold the list yet
  mahjong_->children.clear();
  PressOn(mahjong_);
  // The node names no archive of its own, so the 1 comes from its tree.
  ASSERT_EQ(catalog_.loads, (std::vector<std::pair<int32_t, int32_t>>{{1, mahjong_->id}}));
  EXPECT_EQ(mahjong_->subTreeLoaded, 0);
  HTREEITEM item = Find(mahjong_);
  EXPECT_EQ(tree_.GetChildItem(item), nullptr);  // nothing inserted, the placeholder gone
  // The load closes the item again, and without children the click has nothing to toggle.
  EXPECT_FALSE(tree_.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(Notes().back(), std::make_pair(0x2001u, A(mahjong_)));
  // Now the catalogue knows it: the next click loads again and inserts the rooms.
  catalog_.loadable[mahjong_->id] = catalog_.trees[1].get();
  // An archive on the node itself goes before the tree's, so the second request carries 2 and not
  // 1.
  mahjong_->archive = 2;
  PressOn(mahjong_);
  ASSERT_EQ(catalog_.loads.size(), 2u);
  EXPECT_EQ(catalog_.loads[1], std::make_pair(2, mahjong_->id));
  EXPECT_EQ(mahjong_->subTreeLoaded, 1);
  std::vector<std::string> rooms;
  for (HTREEITEM it = tree_.GetChildItem(item); it; it = tree_.GetNextSiblingItem(it)) rooms.push_back(tree_.GetItemText(it));
  EXPECT_EQ(rooms, (std::vector<std::string>{"一号房间", "二号房间"}));
  // Collapsed by the load, then opened by the click's own toggle.
  EXPECT_TRUE(tree_.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED);
  // The list is marked as loaded by now, so this press just toggles the item and the number of
  // loads stays at 2.
  PressOn(mahjong_);
  EXPECT_EQ(catalog_.loads.size(), 2u);
}

TEST_F(GameTreeTest, GameIconsComeFromTheGameFolderOrTheWebRoomResource) {
  work_.Write("Games/Mahjong/Config/gameico.bmp", SolidBmp(200, 10, 10));
  work_.Write("Games/Config/gameico.bmp", SolidBmp(1, 2, 3));
  // This has to be set before the group is first opened, because icons are loaded once, at that
  // moment.
  static_cast<GameEntry*>(legend_->content)->keyword = "..";  // never outside the games folder
  MakeTree();
  PressOn(group_);
  ASSERT_NE(mahjong_->icon, 0u);
  BITMAP bm{};
  // Asking for the bitmap's size shows that the handle is a real picture and not just a value
  // other than 0.
  ASSERT_TRUE(GetObjectA(mahjong_->icon, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 16);
  // No icon file was written for this game, so the picture can't come from its folder.
  ASSERT_NE(web_->icon, 0u);  // bitmap resource 3007
  EXPECT_EQ(legend_->icon, 0u);
  EXPECT_EQ(plain_->icon, 0u);
  // The icon is drawn left of the name.
  CRect r = RowOf(mahjong_);
  // The icon covers at most 16 * 16 = 256 pixels of this strip; the limit of 100 leaves room for
  // differences in drawing.
  EXPECT_GT(RedPixels(CRect(r.left - 19, r.top, r.left - 3, r.bottom)), 100);
}

TEST_F(GameTreeTest, FolderNamesAreOnePlainPathComponent) {
  struct Case {
    const char* folder;
    bool icon_path;
  };
  for (Case c : {Case{"Mahjong", true}, Case{"..", false}, Case{".", false}, Case{"", false},
                 Case{"..\\Bin", false}, Case{"a/b", false}, Case{"C:x", false}}) {
    EXPECT_EQ(!QrGameTree::GameIconPath(c.folder).empty(), c.icon_path) << c.folder;
  }
  // 300 characters exceed MAX_PATH before the base directory is even added.
  EXPECT_EQ(QrGameTree::GameIconPath(std::string(300, 'x')), "");  // too long for a path
  // Just the tail is compared, since the front is the temporary base directory and changes between
  // runs.
  EXPECT_NE(QrGameTree::GameIconPath("Mahjong").find("Games\\Mahjong\\Config\\gameico.bmp"), std::string::npos);
}

TEST_F(GameTreeTest, TheDownloadHintShowsOnTheHotGameWhoseProgramIsMissing) {
  // GameInstalled asks for "WebGame.exe" while the file here has no extension; the file lookup has
  // to match the two.
  work_.Write("Games/WebGame/WebGame", "program");
  MakeTree();
  PressOn(group_);
  GameEntry installed;
  installed.keyword = "WebGame";
  // Checked first, so that the missing hint on this game further down can be put down to its being
  // installed.
  ASSERT_TRUE(QrGameTree::GameInstalled(installed));
  auto hint_area = [&](const CatalogNode* node) {
    CRect r = RowOf(node);
    // The strip starts where the renderer puts the hint, 8 pixels before the text's right edge,
    // and ends at the tree's width of 280 at the latest.
    return CRect(r.right - 8, r.top, std::min<LONG>(r.right + 90, 280), r.bottom);
  };
  auto hover = [&](const CatalogNode* node) {
    CRect r = RowOf(node);
    MoveTo(tree_.m_hWnd, r.left + 3, r.top + 5);
  };
  hover(mahjong_);
  EXPECT_GT(RedPixels(hint_area(mahjong_)), 20);
  std::string shot = (work_.path() / "hint.png").string();
  // The picture goes to the temporary folder; the test checks that it could be saved, not what it
  // shows.
  EXPECT_TRUE(platform::display::SaveWindowPng(parent_.m_hWnd, shot));
  hover(web_);  // installed
  EXPECT_EQ(RedPixels(hint_area(web_)), 0);
  EXPECT_EQ(RedPixels(hint_area(mahjong_)), 0);  // no longer hot
  // Its program can't be looked up without a record, so the renderer leaves the hint out instead
  // of treating the game as missing.
  hover(plain_);  // no record: the name only
  EXPECT_EQ(RedPixels(hint_area(plain_)), 0);
}

}  // namespace

namespace {

// The catalogue's panel window is an engine window, not a window-library one:
// nothing reflects the tree's notifications back to it.
TEST_F(GameTreeTest, ExpansionsAreCaughtUnderAPlainParentWindow) {
  HWND plain = MakeHost(40, 40, 320, 420);
  QrGameTree tree;
  ASSERT_TRUE(tree.Create(kStyle, CRect(0, 0, 280, 400), CWnd::FromHandle(plain), 1));
  tree.SetCatalog(&catalog_);
  tree.SetNotifyWindow(plain);
  tree_root_->InsertInto(&tree, 6, 1, 1);
  ASSERT_NE(tree.ScrollBar().m_hWnd, static_cast<HWND>(0));
  // The bar is a child of the plain window, a sibling of the tree and not its child.
  EXPECT_EQ(::GetParent(tree.ScrollBar().m_hWnd), plain);
  HTREEITEM group = tree.GetChildItem(tree.GetRootItem());
  ASSERT_EQ(tree.NodeOf(group), group_);
  // Expand reaches the tree as TVM_EXPAND, which WindowProc watches, so the parent has no part in
  // it.
  tree.Expand(group, TVE_EXPAND);
  EXPECT_EQ(group_->iconsLoaded, 1);
  EXPECT_NE(web_->icon, 0u);
  // Keys open a group too.
  HTREEITEM mmo = tree.GetNextSiblingItem(group);
  // A key press acts on the selected item, and WindowProc watches that same item, so the group
  // must be selected first.
  tree.SelectItem(mmo);
  tree.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(mmo_group_->iconsLoaded, 1);
  // The tree is a local object, so its window is closed before the object goes out of scope.
  tree.DestroyWindow();
}

}  // namespace

namespace {

TEST_F(GameTreeTest, SitesAndRoomsShowOnlineTextsUnlessTheirGameIsMmorpg) {
  StandInNode* sub_root = catalog_.Node(1, "mmo rooms");
  StandInNode* mmo_room_source = catalog_.Node(7, "三号房间", sub_root, catalog_.Room("三号房间"));
  catalog_.Node(6, "论坛", sub_root);
  // Marks the game as having a list to load, so that the press below fetches the room and site
  // made here.
  big_->hasSubTree = 1;
  catalog_.loadable[big_->id] = catalog_.Tree("mmo rooms", sub_root, 0);
  MakeTree();
  PressOn(group_);
  PressOn(mahjong_);
  PressOn(mmo_group_);
  PressOn(big_);
  // This game had no children before, so exactly the two loaded nodes are expected, in the order
  // they were made.
  ASSERT_EQ(big_->children.size(), 2u);
  CatalogNode* mmo_room = big_->children[0];
  CatalogNode* mmo_site = big_->children[1];
  ASSERT_EQ(mmo_room->nodeName, mmo_room_source->nodeName);
  // A row outside the window is not painted and asks for nothing, so the checks for no request
  // would pass without testing anything.
  ASSERT_LT(RowOf(mmo_site).bottom, 400);  // drawn
  catalog_.online_asked.clear();
  Paint();
  EXPECT_TRUE(Asked(6, site_));
  EXPECT_TRUE(Asked(7, mahjong_->children.back()));
  // Neither node names a game itself; the answer comes from the "MMORPG" game found by going up
  // the parents.
  EXPECT_FALSE(Asked(7, mmo_room));
  EXPECT_FALSE(Asked(6, mmo_site));
}

}  // namespace
