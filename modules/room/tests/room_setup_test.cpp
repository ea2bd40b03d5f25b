// The room view's set-up and layout on a room entered at the room peer: the
// element rectangles of the layout, the location text, the room pages and
// what a failed entry leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "QrLib/Painter/SkinImage.h"
#include "panel/GameCatalogObject.h"
#include "controls/room_toolbar.h"
#include "desk.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/resource/resource_manager.h"
#include "info_chat_panel.h"
#include "main_frame.h"
#include "mode_room.h"
#include "notices/message_box_panel.h"
#include "notices/notice_strip.h"
#include "peers/http_responder.h"
#include "platform/page/browser.h"
#include "room_dialogs.h"
#include "room_helpers.h"
#include "table_view.h"
#include "web_catalog.h"

namespace room_test {
namespace {

namespace fs = std::filesystem;
using namespace TableRoomOne;
using outside_test::PumpUntil;

// Position and size rather than edges. The defaulted comparison lets one EXPECT_EQ check all four
// numbers of an element at once.
struct Rect {
  int32_t x, y, w, h;
  bool operator==(const Rect&) const = default;
};
// GoogleTest finds this operator through the namespace of Rect, so a mismatch prints as "(725, 0,
// 275 x 700)" and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
}
// A null element gives the all-zero rectangle, so a missing element shows up as a mismatch with
// the expected numbers and not as a crash.
Rect RectOf(engine::GUI* e) { return e ? Rect{e->GetX(), e->GetY(), e->GetWidth(), e->GetHeight()} : Rect{}; }
// The element must exist, there is no null check here. The halves are cut to whole pixels, edges
// 100 and 301 give 200, so callers compare with a tolerance of 1. The layout test holds these
// points against a corner passed through ScreenToClient, so they count from the client area of the
// shell window.
POINT Centre(engine::GUI* e) {
  RECT r{};
  e->GetScreenRect(&r, nullptr);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Returns a std::string, so that EXPECT_EQ compares the characters and not two pointers.
std::string Title(MainFrame* frame) { return frame->toolbar()->title()->GetText(); }

// Sets the visibility of the side panel and the web view, lays the frame out directly with OnSize
// and compares each element with a table of rectangles. The row decides which of the two optional
// parts take room from the table view.
TEST(RoomLayout, TheElementsTakeTheirPlacesAt1000By700) {
  ModeRoom room(ModeRoomOptions{});
  ASSERT_TRUE(room.Enter());
  MainFrame* frame = room.frame();
  InfoChatPanel* side = frame->side_panel();
  // The layout fixes where the split bar stands, not how wide it is, so the width is read from the
  // element and put into the expected rectangles.
  const int32_t split_width = frame->split_bar()->GetWidth();
  struct Case {
    const char* what;
    bool side_panel, web_view;
    Rect side, split, left, toolbar, web, table, notice;
  };
  // With the side panel: 1000 - 275 = 725 for the panel, 7 less for the split bar at 718, then 718
  // - 2 = 716 for the left frame and 718 - 6 = 712 for the table view. The web view takes the
  // lowest 162, from 538 to 700, which leaves the table 700 - 26 - 162 - 4 = 508, or 670 without
  // it. The last row starts from 993 in the same way: 991 and 987. A hidden web view still gets
  // its rectangle, its width grows to 991 there.
  const Case cases[] = {
      {"side panel and web view", true, true, {725, 0, 275, 700}, {718, 0, split_width, 700}, {2, 2, 716, 699},
       {2, 4, 718, 26}, {2, 538, 716, 162}, {0, 28, 712, 508}, {3, 26, 694, 26}},
      {"no web view: the table view reaches H - 4", true, false, {725, 0, 275, 700}, {718, 0, split_width, 700},
       {2, 2, 716, 699}, {2, 4, 718, 26}, {2, 538, 716, 162}, {0, 28, 712, 670}, {3, 26, 694, 26}},
      {"hidden side panel: the split bar 7 from the edge", false, false, {725, 0, 275, 700},
       {993, 0, split_width, 700}, {2, 2, 991, 699}, {2, 4, 993, 26}, {2, 538, 991, 162}, {0, 28, 987, 670},
       {3, 26, 969, 26}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Visibility has to be set before OnSize, because the expected split bar and table view differ
    // with it.
    side->Show(c.side_panel);
    frame->room_web_view()->Show(c.web_view);
    frame->OnSize(1000, 700);
    EXPECT_EQ(RectOf(side), c.side);
    EXPECT_EQ(RectOf(frame->split_bar()), c.split);
    EXPECT_EQ(RectOf(frame->left_frame()), c.left);
    EXPECT_EQ(RectOf(frame->toolbar()), c.toolbar);
    EXPECT_EQ(RectOf(frame->room_web_view()), c.web);
    EXPECT_EQ(RectOf(frame->table_view()), c.table);
    EXPECT_EQ(RectOf(frame->notice_board()), c.notice);

    // The dialogs and the message box over the table view's centre, the
    // loading panel centred in its rectangle.
    const POINT centre = Centre(frame->table_view());
    // The list names the base type so that the pointers of the different dialog classes all
    // convert to GUI*.
    for (engine::GUI* dialog : std::initializer_list<engine::GUI*>{
             frame->loudspeaker_dialog(), frame->desk_rule_panel(), frame->find_dialog(), frame->password_dialog(),
             frame->message_box()}) {
      SCOPED_TRACE(dialog->GetName());
      const POINT at = Centre(dialog);
      EXPECT_LE(std::abs(at.x - centre.x), 1);
      EXPECT_LE(std::abs(at.y - centre.y), 1);
    }
    // The loading panel is looked up as a child window of the shell window, by its window text
    // with no class given. It has to be found before its rectangle can be read.
    HWND loading = FindWindowExA(frame->GetShellWindow(), 0, nullptr, "LoadingPanel");
    ASSERT_NE(loading, HWND{0});
    RECT panel{};
    GetWindowRect(loading, &panel);
    // GetWindowRect answers in desktop coordinates. Only the corner needs converting, since width
    // and height are the same in both systems; half of each is then added to reach the centre.
    POINT corner{panel.left, panel.top};
    ScreenToClient(frame->GetShellWindow(), &corner);
    EXPECT_LE(std::abs(corner.x + (panel.right - panel.left) / 2 - centre.x), 1);
    EXPECT_LE(std::abs(corner.y + (panel.bottom - panel.top) / 2 - centre.y), 1);
  }
}

// The lobby sizes the panel window only; the room's elements follow it.
TEST(RoomLayout, TheElementsFollowThePanelWindowsSize) {
  ModeRoom room(ModeRoomOptions{});
  ASSERT_TRUE(room.Enter());
  MainFrame* frame = room.frame();
  frame->side_panel()->Show(TRUE);
  frame->room_web_view()->Show(TRUE);
  const int32_t split_width = frame->split_bar()->GetWidth();
  struct Case {
    int32_t x, y, w, h;
    Rect side, split, table, web;
  };
  // The second row repeats the sums at 800 x 600: 800 - 275 = 525, 525 - 7 = 518, 518 - 6 = 512,
  // and in height 600 - 162 = 438 and 600 - 26 - 162 - 4 = 408.
  const Case cases[] = {
      {0, 0, 1000, 700, {725, 0, 275, 700}, {718, 0, split_width, 700}, {0, 28, 712, 508}, {2, 538, 716, 162}},
      {30, 40, 800, 600, {525, 0, 275, 600}, {518, 0, split_width, 600}, {0, 28, 512, 408}, {2, 438, 516, 162}},
  };
  room.panel()->Show(TRUE);  // a hidden panel is not moved
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    // No OnSize call here, unlike the test above: the move of the panel window alone has to bring
    // the new layout about.
    ASSERT_EQ(room.panel()->Move(c.x, c.y, c.w, c.h), 1);
    // The frame stays at 0, 0 even when the panel moves to 30, 40, as its position counts from the
    // panel window; only the size is passed on.
    EXPECT_EQ(RectOf(frame), (Rect{0, 0, c.w, c.h}));
    EXPECT_EQ(RectOf(frame->side_panel()), c.side);
    EXPECT_EQ(RectOf(frame->split_bar()), c.split);
    EXPECT_EQ(RectOf(frame->table_view()), c.table);
    EXPECT_EQ(RectOf(frame->room_web_view()), c.web);
  }
}

TEST(RoomLocation, ThePathRunsFromTheGameDownToTheRoom) {
  qr_test::StandInCatalog catalog;
  RoomEntry named;
  named.name = "新手房一";
  CatalogNode* top = catalog.Node(catalog_kind::kRoot, "游戏中心");
  CatalogNode* game = catalog.Node(catalog_kind::kGame, "象棋", top);
  CatalogNode* branch = catalog.Node(catalog_kind::kBranch, "新手区", game);
  CatalogNode* room = catalog.Node(catalog_kind::kRoom, "", branch, &named);
  // This room has its own text and no record, and its branch hangs straight below the root, so the
  // climb meets no game node.
  CatalogNode* lone = catalog.Node(catalog_kind::kRoom, "散房", catalog.Node(catalog_kind::kBranch, "其他", top));
  struct Case {
    const CatalogNode* node;
    const char* path;
  } cases[] = {
      {room, "象棋 > 新手区 > 新手房一"},  // no display text: the record's name
      {branch, "象棋 > 新手区"},
      {game, "象棋"},                      // the climb stops at the game node
      {lone, "游戏中心 > 其他 > 散房"},    // no game node: up to the top
      {nullptr, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildLocationPath(c.node), c.path);
}

TEST(RoomLocation, TheToolbarTitleShowsTheEnteredRoomOnlyOnceARoomIdIsSet) {
  ModeRoomOptions o;
  RoomEntry named;
  named.name = "新手房一";
  CatalogNode* room_node = nullptr;
  // Captures room_node by reference because the node can only be made once the room and its
  // catalog exist. It is filled in before Enter, so the record gets the real node; a capture by
  // value would hand over null.
  o.adjust_room = [&](RoomRecord& r) { r.room_node = room_node; };
  ModeRoom room(o);
  qr_test::StandInCatalog& catalog = room.host().catalog;
  CatalogNode* game = catalog.Node(catalog_kind::kGame, "象棋", catalog.Node(catalog_kind::kRoot, "游戏中心"));
  room_node = catalog.Node(catalog_kind::kRoom, "", catalog.Node(catalog_kind::kBranch, "新手区", game), &named);

  // A room panel that entered nothing keeps its blank title.
  TableRoomPanelInterface* idle = room.host().Open("idle");
  ASSERT_NE(idle, nullptr);
  MainFrame* idle_frame = FindController(idle->GetWindow());
  idle_frame->UpdateLocationText();
  // The blank title is a single space, not an empty string, and an explicit update leaves it so.
  EXPECT_EQ(Title(idle_frame), " ");

  ASSERT_TRUE(room.Enter());
  // The node has no text of its own, so the last part comes from the record's name, behind the
  // fixed prefix.
  EXPECT_EQ(Title(room.frame()), "您的位置:象棋 > 新手区 > 新手房一");
  EXPECT_EQ(EnteredMark(*room_node), 1);
  EXPECT_EQ(room.frame()->GetEnteredRoomRecord().room_node, room_node);
}

TEST(RoomSetup, AFailedEntryOnlyResetsTheToolbar) {
  ModeRoomOptions o;
  o.bank = 2;
  o.desks = 4;
  ModeRoom room(o);
  ASSERT_TRUE(room.Enter());
  MainFrame* frame = room.frame();
  ASSERT_TRUE(room.ButtonShown(kCommandBank));
  // A copy, not a reference: it keeps the old desk pointers, so the later comparison fails if the
  // desks were made anew.
  const std::vector<Desk*> desks = frame->table_view()->desks();
  ASSERT_EQ(desks.size(), 4u);
  // Seats the player at a table, so that clearing the chairs would be noticed as well as replacing
  // the desks.
  frame->table_view()->SetChairPlayer(2, 1, frame->FindSelf());
  const size_t players = frame->players().Count();

  // The second argument is the result of the entry: 3 is a failure here, while the page test below
  // passes 0 for a successful one.
  frame->SetupRoomView(kRoomId, 3);
  EXPECT_FALSE(room.ButtonShown(kCommandBank));
  EXPECT_EQ(frame->table_view()->desks(), desks);
  // Table numbers count from 1, so desks[0] is table 1 and desks[3] is table 4.
  for (size_t i = 0; i < desks.size(); ++i) EXPECT_EQ(desks[i]->GetTableNumber(), i + 1);
  EXPECT_EQ(frame->table_view()->GetChairPlayer(2, 1), frame->FindSelf());
  EXPECT_EQ(frame->players().Count(), players);
}

TEST(RoomSetup, RoomStyleTwoMakesVideoDesks) {
  ModeRoomOptions o;
  o.desks = 3;
  ModeRoom room(o);
  FixtureTree& tree = room.host().tree();
  // The style file and the layouts must be in place before Enter, since the desks are made during
  // the entry.
  tree.Write("theme/default/style.ini", "[CONFIG]\r\nROOMSTYLE=2\r\n");
  // copy_file does not create folders, so the target folder comes first. The layouts for two,
  // three and four chairs are then taken over from style 0.
  fs::create_directories(tree.Path("theme/default/2"));
  for (int chairs = 2; chairs <= 4; ++chairs) {
    const std::string name = "/chair" + std::to_string(chairs) + ".layout";
    fs::copy_file(tree.Path("Theme/default/0" + name), tree.Path("theme/default/2" + name).c_str(),
                  fs::copy_options::overwrite_existing);
  }
  ASSERT_TRUE(room.Enter());
  const std::vector<Desk*>& desks = room.frame()->table_view()->desks();
  ASSERT_EQ(desks.size(), 3u);
  for (Desk* desk : desks) {
    // Checks the run-time type, as the table view hands out plain Desk pointers.
    EXPECT_TRUE(desk->IsKindOf(&VideoDesk::kTypeInfo));
    EXPECT_EQ(desk->GetWidth(), 150);
  }
}

TEST(RoomSetup, ThePagesGetTheRoomsValuesWithTheAccountFormEncoded) {
  OleInitialize(nullptr);  // as the lobby does: the room's browsers need it
  peers::HttpResponder server;
  server.Answer("/room", peers::HttpAnswer{200, "text/html", "<html><body>room</body></html>", {}});
  server.Answer("/notice", peers::HttpAnswer{200, "text/html", "<html><body>notice</body></html>", {}});
  // Both addresses carry the same placeholders, so one expected query serves for either page.
  const std::string macros = "?u={USERNAME}&a={AREAID}&n={NUMBERID}&g={GAMEID}&r={ROOMID}";
  // Mode 0 loads the room page and the notice page; mode 200 loads the notice page alone and hides
  // the web view.
  struct Case {
    uint16_t mode;
    bool room_page;
  } cases[] = {{0, true}, {200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ModeRoomOptions o;
    o.mode = c.mode;
    ModeRoom room(o);
    ASSERT_TRUE(room.Enter());
    MainFrame* frame = room.frame();
    // Declared after room and therefore destroyed before it, which is why the host's catalog is
    // put back at the end of each pass.
    WebCatalog catalog;
    catalog.entries[21] = server.Url("/room") + macros;
    catalog.entries[23] = server.Url("/notice") + macros;
    frame->SetGameCatalog(&catalog);
    // The account holds a space and an ampersand on purpose. Form encoding turns "a b&c" into
    // "a+b%26c"; a raw ampersand would cut the value short and start another parameter.
    const std::vector<uint8_t> login = LoginImage(3, 1001, "a b&c");
    frame->SetLoginRecord(login.data());
    // The server outlives the cases, so its list still holds the requests of the first one. Only
    // entries from this index on belong to the current case.
    const size_t before = server.Requests().size();

    room.panel()->Show(TRUE);  // the pages load in shown windows
    frame->SetSize(1000, 700);
    // Sets the room up once more, because Enter ran before the catalog and the login record were
    // given to the frame.
    frame->SetupRoomView(kRoomId, 0);
    // Waits for two requests in mode 0 and for one in mode 200. The comparison is "at least", and
    // each request that came in is checked below.
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() >= before + (c.room_page ? 2 : 1); }, 10000));
    const std::string query = "u=a+b%26c&a=3&n=1001&g=7&r=" + std::to_string(kRoomId);
    bool room_asked = false, notice_asked = false;
    const std::vector<peers::HttpRequest> requests = server.Requests();
    for (size_t i = before; i < requests.size(); ++i) {
      const peers::HttpRequest& r = requests[i];
      EXPECT_EQ(r.query, query) << r.path;
      room_asked |= r.path == "/room";
      notice_asked |= r.path == "/notice";
    }
    EXPECT_EQ(room_asked, c.room_page);
    EXPECT_TRUE(notice_asked);
    EXPECT_EQ(frame->room_web_view()->IsVisible() != 0, c.room_page);
    // Gives 700 - 26 - 162 - 4 = 508 with the room page and 670 without it, the same heights as in
    // the layout test.
    EXPECT_EQ(frame->table_view()->GetHeight(), 700 - 26 - (c.room_page ? 162 : 0) - 4);
    frame->SetGameCatalog(&room.host().catalog);
  }
}


// The work tree's own room skin, styles, image lists and area files, in
// place of the fixture's, give the room everything it looks up.
TEST(RoomWorkTree, TheRoomsSkinStylesAndAreaFilesResolve) {
  ModeRoomOptions o;
  o.seats = 4;
  ModeRoom room(o);
  FixtureTree& tree = room.host().tree();
  const fs::path work = BuiltWorkDir();
  // Merges a folder into the fixture tree: files of the same name are replaced, others in the
  // target stay.
  const auto copy = [&](const std::string& from, const std::string& to) {
    fs::create_directories(tree.Path(to));
    fs::copy(work / from, tree.Path(to), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  };
  copy("Skins/TableRoom", "Skins/TableRoom");
  copy("Skins/Interface", "Skins/Interface");
  copy("Theme/default", "Theme/default");
  const fs::path area = work / "Area/1/0";
  // Stops here if the area folder lacks its toolbar definition, rather than letting the button
  // checks further down fail for no visible reason.
  ASSERT_TRUE(fs::exists(area / "RoomToolBar/RoomToolBar.xml"));
  copy("Area/1/0", "Area");
  // Entered only after the copies, so that the room looks its resources up in the replaced files.
  // The log goes into the failure message.
  ASSERT_TRUE(room.Enter()) << TakeLog();
  MainFrame* frame = room.frame();

  static const char* const kLooks[] = {
      "RoomRes.RoomBG", "RoomRes.RoomBGMask", "RoomRes.RoomPanelStyle", "RoomRes.ChatStyle", "RoomRes.NoteBG",
      "RoomRes.SpeakPanel", "RoomRes.DeskRulePanel", "RoomRes.FindPanel", "RoomRes.UnlockBox",
      "RoomRes.DeskRulePanelBtnVip", "RoomRes.RadioButton", "RoomRes.ToolBarBtnJoin", "RoomRes.ToolBarBtnRelink",
      "RoomRes.ToolBarBtnFind", "RoomRes.ToolBarBtnSite", "RoomRes.ToolBarBtnSetup", "RoomRes.ToolBarBtnHelp",
      "RoomRes.ToolBarBtnBank", "RoomRes.ToolBarBtnTools", "RoomRes.ToolBarBtnExit", "RoomRes.ToolBarBtnFastPay",
      "RoomRes.InfoBack", "RoomRes.ChatView", "RoomRes.TabBtnLeft", "RoomRes.TabBtnMid", "RoomRes.TabBtnRight",
      "RoomRes.TabBtnPersonal", "RoomRes.TabBtnPlayer", "RoomRes.TabBtnRoom", "RoomRes.OwnerStyle",
      "RoomRes.SelfInfo", "RoomRes.SelfInfoRecord", "RoomRes.SelfInfoWidget", "RoomRes.ButtonVip",
      "RoomRes.ChatBarBack", "RoomRes.ChatBtnSpeaker", "RoomRes.ChatBtnSend", "RoomRes.SplitBtnHorzL",
      "RoomRes.SplitBtnHorzR", "RoomRes.ContainerBG", "RoomRes.DeskCase", "RoomRes.SeatCase", "RoomRes.Desk",
      "RoomRes.Chair", "RoomRes.Face", "Items.ItemView", "Items.ButtonPrev", "Items.ButtonNext",
      "Items.ButtonUpdate", "Items.ItemCase", "Items.ItemIcon", "Bank.BankBG", "Bank.TabFetch", "Bank.TabDeposit",
      "Bank.TabTransfer", "Bank.TabBtnChangePWD", "Bank.Obtain", "Bank.Fetch", "Bank.Deposit", "Bank.Transfer",
      "Bank.MsgDlg", "Bank.ContinueOp", "Bank.SafeQuit"};
  // EXPECT and not ASSERT, so one run names every look that is missing.
  for (const char* look : kLooks) EXPECT_TRUE(engine::ResourceExists(engine::kResourceAnimation, look)) << look;
  for (const char* texture : {"Templet.RoomTex_c", "Templet.DialogTex", "Templet.BankTex"})
    EXPECT_TRUE(engine::ResourceExists(engine::kResourceTexture, texture)) << texture;

  // The default style's index gives the table view its background; the
  // desks come from its chair layout.
  EXPECT_STREQ(frame->table_view()->GetCreationRecord().lookName, "TableRoom.Background");
  ASSERT_EQ(frame->table_view()->desks().size(), 3u);
  EXPECT_NE(frame->table_view()->desks()[0]->GetChairElement(3), nullptr);

  // The toolbar as its definition file has it: the score reset, shop and
  // fast pay hidden, the others shown.
  for (uint32_t c : {kCommandScoreReset, kCommandShop, kCommandFastPay}) EXPECT_FALSE(room.ButtonShown(c)) << c;
  for (uint32_t c : {kCommandExit, kCommandMore, kCommandFind, kCommandJoin}) EXPECT_TRUE(room.ButtonShown(c)) << c;

  std::string line = "买六合彩";
  // Only the return value is checked, not what the masked line looks like.
  EXPECT_EQ(frame->MaskWords(line, "*", true), 1);

  // These definitions are loaded from the work tree itself, not from the fixture's copy, and into
  // the shared image manager.
  QrLib::SkinImageManager& images = QrLib::SkinImageManager::Instance();
  images.LoadXml((work / "Theme/Mics/Load.xml").string());
  images.LoadXml((work / "Theme/Mics/TipBackground.xml").string());
  for (const char* image : {"LoadPanel.panelBG", "LoadPanel.panelBGL", "LoadPanel.panelBGM", "LoadPanel.panelBGR",
                            "LoadPanel.bgLeft", "LoadPanel.bgMid", "LoadPanel.bgRight", "LoadPanel.bar",
                            "TipBackground.TopLeft", "TipBackground.Center", "TipBackground.BottomRight"})
    EXPECT_NE(images.GetImage(image), nullptr) << image;
  // Checked for existence in the work tree only; nothing here opens them.
  for (const char* file : {"Theme/PreventCheat/index.html", "Theme/Props/301.png", "Theme/default/style.ini",
                           "Theme/default/2/chair4.layout", "Theme/default/2/sinks/index.xml"})
    EXPECT_TRUE(fs::exists(work / file)) << file;
}

}  // namespace
}  // namespace room_test
