// Load, LoadArchives and LoadSubTree over list files of a temporary work
// tree; Clear and the look-ups.
#include "catalog_fixture.h"
#include "common/xml_depth.h"
#include "common/xml_depth_testing.h"

#include "panel/GameServerEntry.h"
#include "platform/mfc/afxcmn.h"

#include "utility/ListContainer.h"

#include <cstring>
#include <functional>
#include <filesystem>

namespace catalog_test {
namespace {

// The entries are irregular on purpose, and expected values further down depend on it: game 10 and
// room 20 appear twice, the comment inside Games cuts off game 12, room 21 has a port that is not
// a number, and neither tree has a key. Node 102 therefore points at a game that is never filed,
// and node 301 at room 22, which is not listed. Changing an id here means changing kMainDump and
// the sub-tree dumps too.
const char* const kList = R"(<Root>
<WebURL>
  <u id="1" type="19" url="http://first/" config="c1"/>
  <u id="2" type="19" url="http://second/"/>
  <u id="3" type="11" url="http://abcdefghijklmnopqrstuv/"/>
</WebURL>
<DownloadCenters><c id="1" keyword="k" nettype="2" dir="http://dl/"/></DownloadCenters>
<OnlineCenters><c id="5" nettype="1" url="http://on/"/></OnlineCenters>
<Games>
  <g id="10" keyword="chess" name="象棋" url="u10" tableroom="TableRoom" config="cfg" md5="m5"/>
  <g id="10" keyword="dup" name="Dup"/>
  <g id="11" keyword="cards" name="牌" tableroom="MMORPG" nodename="NN"/>
  <!-- a comment ends the section -->
  <g id="12" keyword="late" name="Late"/>
</Games>
<TableRooms>
  <r id="20" name="一号房" ip="10.0.0.1" port="9000" maxplayers="100" tablecnt="50" tablechaircnt="4" tablestyle="2" playtype="3" roommoderule="rule"/>
  <r id="20" name="dup"/>
  <r id="21" name="二号房" svrid="7" port="x"/>
</TableRooms>
<GameTrees contentid="99">
  <t nodename="全部游戏" id="1" nodetypeid="1" contentid="5">
    <n id="100" nodetypeid="3" nodename="棋牌" expand="1">
      <n id="101" nodetypeid="4" contentid="10" havesubtree="1"/>
      <n id="102" nodetypeid="4" contentid="12"/>
      <n id="103" nodetypeid="6" url="http://site/"/>
    </n>
    <n id="104" nodetypeid="7" contentid="20"/>
  </t>
  <t nodename="second" id="2" nodetypeid="1"><n id="200" nodetypeid="3"/></t>
</GameTrees>
<SubTree id="100"><n id="400" nodetypeid="3"/></SubTree>
<subtree id="101"><n id="300" nodetypeid="7" contentid="21"/><n id="301" nodetypeid="7" contentid="22"/></subtree>
</Root>)";

// One line per node, indented two spaces per level: kind, id, content id after the c, the node's
// own name in quotes, then the name of the linked content or a dash. Node 101 has no name of its
// own but links to game 10, hence '' 象棋; node 102 gets the dash because game 12 stands behind the
// comment. The marks expand and sub and the address come from the node's attributes.
const char* const kMainDump =
    "3 100 c0 '棋牌' - expand\n"
    "  4 101 c10 '' 象棋 sub\n"
    "  4 102 c12 '' -\n"
    "  6 103 c0 '' - http://site/\n"
    "7 104 c20 '' 一号房\n";

// A list with one tree named `name` and a sub-tree `sub`.
std::string NamedList(const std::string& name, int sub = 500) {
  // The text has to begin with exactly <R>, because the depth cases cut those three characters off
  // with substr(3) and put their own root and padding in front. The tree has no key, so in a
  // catalogue that already holds a tree without one it is not filed. The name goes in unescaped
  // and must not contain a quote or markup.
  return "<R><GameTrees><t nodename='" + name + "' id='1'><n id='1' nodetypeid='3'/></t></GameTrees><SubTree id='" +
         std::to_string(sub) + "'><n id='9' nodetypeid='7'/></SubTree></R>";
}

// The word none stands for a missing tree, which lets the archive table write a failed load in the
// same column as a tree name.
std::string MainTreeName(GameCatalogObject& catalog) {
  CatalogTree* tree = catalog.FindTreeByArchive(1);
  return tree ? tree->name : "none";
}

using CatalogLoad = CatalogTest;

TEST_F(CatalogLoad, SectionsBuildEntriesTreesWebAddressesAndCentres) {
  WriteList("User/list.zip", kList);
  ASSERT_EQ(catalog_->Load(System("User/list.zip").c_str(), 0), 1);

  CatalogTree* tree = catalog_->FindTreeByArchive(1);
  ASSERT_NE(tree, nullptr);
  // The tree takes its values from its own t element: contentId is 5, not the 99 written on the
  // surrounding GameTrees.
  EXPECT_EQ(tree->name, "全部游戏");
  EXPECT_EQ(tree->key, "");
  EXPECT_EQ(tree->id, 1);
  EXPECT_EQ(tree->nodeKind, 1);
  EXPECT_EQ(tree->contentId, 5);
  EXPECT_EQ(tree->owner, catalog_.get());
  ASSERT_NE(tree->root, nullptr);
  EXPECT_EQ(tree->root->kind, catalog_kind::kRoot);
  EXPECT_EQ(Dump(tree->root), kMainDump);
  EXPECT_EQ(catalog_->FindTreeById(2), nullptr) << "a second tree with the empty key is dropped";
  EXPECT_EQ(catalog_->FindTreeById(1), tree);
  EXPECT_EQ(catalog_->FindTreeByKey(""), tree);

  // FindNode takes the content id and the kind, not the node's id: game 10 is found through node
  // 101, and room 20 further down through node 104.
  CatalogNode* chess = tree->FindNode(10, catalog_kind::kGame);
  ASSERT_NE(chess, nullptr);
  EXPECT_EQ(chess->parent, tree->root->children[0]);
  EXPECT_EQ(chess->tree, tree);
  EXPECT_EQ(chess->archive, -1);
  auto* game = dynamic_cast<GameEntry*>(chess->content);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->keyword, "chess") << "a second game with the same id is not filed";
  EXPECT_EQ(game->recordSize, 64);
  EXPECT_EQ(game->roomModule, "TableRoom");
  EXPECT_EQ(game->url, "u10");
  EXPECT_EQ(game->config, "cfg");
  EXPECT_EQ(game->md5, "m5");

  CatalogNode* room_node = tree->FindNode(20, catalog_kind::kRoom);
  ASSERT_NE(room_node, nullptr);
  auto* room = dynamic_cast<RoomEntry*>(room_node->content);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->name, "一号房");
  EXPECT_EQ(room->recordSize, 76);
  EXPECT_EQ(room->keyword, "");
  EXPECT_EQ(room->host, "10.0.0.1");
  EXPECT_EQ(room->port, 9000);
  EXPECT_EQ(room->maxPlayers, 100);
  EXPECT_EQ(room->tableCount, 50);
  EXPECT_EQ(room->tableChairCount, 4);
  EXPECT_EQ(room->tableStyle, 2);
  EXPECT_EQ(room->playType, 3);
  // The list has only a playtype attribute, so its value 3 must reach both fields.
  EXPECT_EQ(room->playType2, 3);
  // Room 20 has no svrid, and a missing number reads as 0. Room 21, which has one, is checked
  // through sub-tree 101 in the archive test.
  EXPECT_EQ(room->serverId, 0);
  EXPECT_EQ(room->roomModeRule, "rule");

  WebUrlEntry web;
  // Two entries have type 19, and the later one replaces the earlier as a whole. The id becomes 2,
  // and config c1 of entry 1 does not shine through, although entry 2 says nothing about config.
  ASSERT_EQ(catalog_->GetWebUrlEntry(19, web), 1);
  EXPECT_EQ(web.id, 2);
  EXPECT_EQ(web.type, 19);
  EXPECT_EQ(web.url, "http://second/");
  EXPECT_EQ(web.config, "") << "a later entry without config clears it";
  EXPECT_EQ(catalog_->GetWebUrlEntry(18, web), 0);

  ASSERT_EQ(catalog_->GetDownloadCenters().size(), 1u);
  EXPECT_EQ(catalog_->GetDownloadCenters()[0].keyword, "k");
  EXPECT_EQ(catalog_->GetDownloadCenters()[0].networkType, 2);
  EXPECT_EQ(catalog_->GetDownloadCenters()[0].address, "http://dl/");
  ASSERT_EQ(catalog_->GetOnlineCenters().size(), 1u);
  EXPECT_EQ(catalog_->GetOnlineCenters()[0].id, 5);
  EXPECT_EQ(catalog_->GetOnlineCenters()[0].url, "http://on/");

  // The sub-trees are not read by Load.
  EXPECT_EQ(catalog_->FindSubTree(101), nullptr);
}

TEST_F(CatalogLoad, NodesInsertIntoATreeControlWithTheirTexts) {
  WriteList("User/list.zip", kList);
  ASSERT_EQ(catalog_->Load(System("User/list.zip").c_str(), 0), 1);
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "panel", WS_POPUP, 0, 0, 300, 400, 0, 0));
  CTreeCtrl control;
  ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 280, 380), &parent, 1));
  CatalogTree* tree = catalog_->FindTreeByArchive(1);
  HTREEITEM root = tree->InsertInto(&control, catalog_kind::kSite, 1, 1);
  ASSERT_NE(root, nullptr);
  std::string items;
  // A std::function is used because the lambda calls itself by name. The loop runs along the
  // siblings and the call goes down to the children; a null first child ends the recursion, so a
  // leaf needs no test of its own.
  std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM item, int depth) {
    for (; item; item = control.GetNextSiblingItem(item)) {
      items += std::string(static_cast<size_t>(depth) * 2, ' ') + std::string(control.GetItemText(item));
      if (control.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) items += " +";
      items += "\n";
      walk(control.GetChildItem(item), depth + 1);
    }
  };
  walk(control.GetRootItem(), 0);
  // A node shows its own name, else the name of its content, else the general text 普通树结点. Nodes
  // 102 and 103 both fall through to the last: 102 has no game and 103 only an address. The plus
  // marks an expanded item, here the root and 棋牌, whose node has expand set to 1.
  EXPECT_EQ(items,
            "全部游戏 +\n"
            "  棋牌 +\n"
            "    象棋\n"
            "    普通树结点\n"
            "    普通树结点\n"
            "  一号房\n");
  // The item data is the address of the node itself, not an id, so it can only be used while the
  // tree still exists.
  EXPECT_EQ(reinterpret_cast<CatalogNode*>(control.GetItemData(root)), tree->root);
  parent.DestroyWindow();
}

TEST_F(CatalogLoad, BrokenContainersGiveZeroAndChangeNothing) {
  WriteList("User/good.zip", kList);
  ASSERT_EQ(catalog_->Load(System("User/good.zip").c_str(), 0), 1);
  // One catalogue goes through all the cases after a good load, and this dump is the reference. A
  // load that fails halfway and leaves anything in the main tree shows up as a difference.
  const std::string before = Dump(catalog_->FindTreeByArchive(1)->root);
  const std::string other = utility::EncodeListContainer(NamedList("other"));
  // Writes the length over the four bytes at kListLengthOffset, lowest byte first: 20 becomes 14
  // 00 00 00 in hexadecimal. The file is taken by value, so `other` stays intact for the following
  // cases.
  auto with_length = [](std::string file, uint32_t length) {
    for (size_t i = 0; i < 4; ++i) file[utility::kListLengthOffset + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return file;
  };
  // Each case spoils one stage: the size of the file, the announced length, the packed stream, the
  // XML text, its root element or its depth. The flag exists is needed because an empty string as
  // file content would mean an empty file, not a missing one.
  struct Case {
    const char* what;
    std::string file;  // none: the file is missing
    bool exists;
  } cases[] = {
      {"287 bytes", std::string(287, '\0'), true},
      {"288 bytes announcing 0", std::string(288, '\0'), true},
      {"truncated stream", other.substr(0, other.size() - 4), true},
      {"header length smaller than the data", with_length(other, 20), true},
      {"length above the cap", with_length(other, utility::kMaxListTextLength + 1), true},
      {"plain XML", NamedList("plain"), true},
      {"no root element", utility::EncodeListContainer("<!-- nothing -->"), true},
      {"nested beyond the XML bound",
       utility::EncodeListContainer("<R>" + common::testing::NestedXml(common::kDefaultXmlDepthLimit, "Pad") +
                                    NamedList("other").substr(3)),
       true},
      {"missing file", "", false},
  };
  for (const Case& c : cases) {
    // Without this the last case would find the file of the case before it and never test a
    // missing one.
    std::filesystem::remove(Linux("User/bad.zip"));
    if (c.exists) WriteFile("User/bad.zip", c.file);
    EXPECT_EQ(catalog_->Load(System("User/bad.zip").c_str(), 0), 0) << c.what;
    EXPECT_EQ(Dump(catalog_->FindTreeByArchive(1)->root), before) << c.what;
    // Load adds centres to those already there, so a count of 1 shows that the good list's centre
    // was neither dropped nor entered again.
    EXPECT_EQ(catalog_->GetDownloadCenters().size(), 1u) << c.what;
  }
  // At the XML bound the list loads.
  WriteFile("User/bound.zip", utility::EncodeListContainer(
                                  "<R>" + common::testing::NestedXml(common::kDefaultXmlDepthLimit - 1, "Pad") +
                                  NamedList("bound").substr(3)));
  // The result 1 says that the list was read, not that its tree was filed: the catalogue already
  // holds a tree with the empty key. The padding is one level less than in the failing case,
  // because the root element counts as a level too.
  EXPECT_EQ(catalog_->Load(System("User/bound.zip").c_str(), 0), 1);
}

using CatalogArchives = CatalogTest;

TEST_F(CatalogArchives, MainListComesFromTheUserFolderThenTheBaseCopy) {
  // In the fourth case the user list is present and still not taken: with the flag set, the search
  // goes from the unattached list straight to the base copy.
  struct Case {
    const char* what;
    bool user, unattached_file, base;
    int32_t unattached;
    const char* tree;  // "none": LoadArchives fails
  } cases[] = {
      {"user list", true, true, true, 0, "user"},
      {"base copy without a user list", false, true, true, 0, "base"},
      {"unattached flag", true, true, true, 1, "unattached"},
      {"unattached flag, no unattached list", true, false, true, 1, "base"},
      {"no list at all", false, false, false, 0, "none"},
  };
  for (const Case& c : cases) {
    // All three places are emptied first, since a list left by the previous case could answer for
    // one that this case declares absent.
    for (const char* f : {"User/gamecatalog_2.zip", "User/unattachedgamecatalog_2.zip", "Base/gamecatalog_2.zip"})
      std::filesystem::remove(Linux(f));
    if (c.user) WriteList("User/gamecatalog_2.zip", NamedList("user"));
    if (c.unattached_file) WriteList("User/unattachedgamecatalog_2.zip", NamedList("unattached"));
    if (c.base) WriteList("Base/gamecatalog_2.zip", NamedList("base"));
    // A new object is needed for each case, because a catalogue reads its archive files only once
    // until it is cleared.
    auto catalog = catalog::CreateCatalogObject();
    catalog->SetUnattached(c.unattached);
    EXPECT_EQ(catalog->IsUnattached(), c.unattached);
    // The sub-tree asked for is 500, the default of NamedList, so every list written here could
    // satisfy the call. The 0 therefore comes from the first argument alone. The call with 1 below
    // also shows that this one did not mark the main list as read.
    EXPECT_EQ(catalog->LoadArchives(0, 500), 0) << c.what;
    EXPECT_EQ(catalog->FindTreeByArchive(1), nullptr) << c.what << ": which 0 reads nothing";
    EXPECT_EQ(catalog->LoadArchives(1, 500), std::string(c.tree) == "none" ? 0 : 1) << c.what;
    EXPECT_EQ(MainTreeName(*catalog), c.tree) << c.what;
  }
}

TEST_F(CatalogArchives, EachFileIsReadOnceBetweenTwoClears) {
  WriteList("User/gamecatalog_2.zip", kList);
  // The area list has sub-tree 600, which the main list lacks, so finding 600 proves that the
  // second file was read as well.
  WriteList("Base/areagamecatalog_2.zip", NamedList("area", 600));
  // Which 2 reads the main list first, then the area list.
  ASSERT_EQ(catalog_->LoadArchives(2, 600), 1);
  EXPECT_EQ(MainTreeName(*catalog_), "全部游戏");
  ASSERT_NE(catalog_->FindSubTree(600), nullptr);
  EXPECT_EQ(Dump(catalog_->FindSubTree(600)->root), "7 9 c0 '' -\n");
  // Sub-trees have no name in the list; they all get this fixed one in the two dumps' source
  // lists.
  EXPECT_EQ(catalog_->FindSubTree(600)->name, "子树");
  EXPECT_EQ(catalog_->FindSubTree(600)->archive, 0);
  // The area list adds to the tables but its tree's key is taken.
  EXPECT_EQ(catalog_->FindTreeByArchive(1)->name, "全部游戏");

  // Rewritten files are not read again before a Clear.
  WriteList("User/gamecatalog_2.zip", NamedList("changed", 700));
  WriteList("Base/areagamecatalog_2.zip", NamedList("changed", 800));
  // Sub-tree 101 was not asked for before and is not in the rewritten file. It can only come from
  // the main list that was kept in memory after the first reading.
  EXPECT_EQ(catalog_->LoadArchives(1, 101), 1);
  EXPECT_EQ(catalog_->LoadArchives(1, 700), 0) << "the kept main list has no sub-tree 700";
  EXPECT_EQ(catalog_->LoadArchives(2, 800), 0);
  EXPECT_EQ(MainTreeName(*catalog_), "全部游戏");
  ASSERT_NE(catalog_->FindSubTree(101), nullptr);
  // Node 300 finds room 21, while node 301 names room 22, which no list contains, and so keeps a
  // dash.
  EXPECT_EQ(Dump(catalog_->FindSubTree(101)->root), "7 300 c21 '' 二号房\n7 301 c22 '' -\n");
  auto* room = dynamic_cast<RoomEntry*>(catalog_->FindSubTree(101)->root->children[0]->content);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->serverId, 7);
  // The port attribute is x; text that is not a number reads as 0 and does not make the room
  // invalid.
  EXPECT_EQ(room->port, 0);

  // A loaded sub-tree answers 1 without a list; an unknown id 0.
  EXPECT_EQ(catalog_->LoadSubTree(nullptr, 101), 1);
  EXPECT_EQ(catalog_->LoadSubTree(nullptr, 102), 0);

  catalog_->Clear();
  // Sub-tree 700 was refused before the Clear and exists only in the rewritten file, so the 1
  // shows that the file is read again.
  EXPECT_EQ(catalog_->LoadArchives(1, 700), 1);
  EXPECT_EQ(MainTreeName(*catalog_), "changed");
}

using CatalogClear = CatalogTest;

TEST_F(CatalogClear, DropsTheListsAndKeepsIconsCentresServersAndFavourites) {
  WriteList("User/gamecatalog_2.zip", kList);
  // The same file is read twice, first by Load and then by LoadArchives, which does not count the
  // first reading as its own. This is why two download centres are expected after the Clear.
  ASSERT_EQ(catalog_->Load(System("User/gamecatalog_2.zip").c_str(), 0), 1);
  ASSERT_EQ(catalog_->LoadArchives(1, 101), 1);
  WriteFile("User/Favorite.xml", "<Favorites><Game id='10' treeid='1' weight='0' areaid='1'/></Favorites>");
  ASSERT_EQ(catalog_->LoadFavorites(System("User/Favorite.xml").c_str(), 0), 1);
  ASSERT_NE(catalog_->FindTreeByKey("Favorite"), nullptr);
  GameServerEntry server;
  server.id = 3;
  server.host = "h";
  catalog_->AddServer(server);
  catalog_->AddTestedServer(server);
  // The handle is fetched before the Clear so that the comparison afterwards tells a kept icon
  // from one that was made anew.
  HBITMAP game_icon = catalog_->GetIcon(catalog::kDefaultIconId, catalog_kind::kGame, 0);
  ASSERT_NE(game_icon, 0u);
  // With the file gone, whatever is read from this path after the Clear must have been written by
  // the Clear itself.
  std::filesystem::remove(Linux("User/Favorite.xml"));

  catalog_->Clear();
  EXPECT_EQ(catalog_->FindTreeByArchive(1), nullptr);
  EXPECT_EQ(catalog_->FindTreeByKey("Favorite"), nullptr);
  EXPECT_EQ(catalog_->FindSubTree(101), nullptr);
  char buffer[32];
  EXPECT_EQ(catalog_->GetWebUrl(19, buffer, sizeof buffer), 0);
  EXPECT_EQ(catalog_->GetIcon(catalog::kDefaultIconId, catalog_kind::kGame, 0), game_icon);
  EXPECT_EQ(catalog_->GetDownloadCenters().size(), 2u) << "Load and LoadArchives each added the centre";
  EXPECT_EQ(catalog_->GetServerList().size(), 1u);
  EXPECT_EQ(catalog_->GetTestedServers().size(), 1u);
  // The input file used single quotes and this looks for double ones, so the text found is newly
  // written and not the original.
  EXPECT_NE(ReadFile("User/Favorite.xml").find("id=\"10\""), std::string::npos) << "the favourites are saved first";

  // The favourites list is still there: entering its game only raises the weight.
  ASSERT_EQ(catalog_->Load(System("User/gamecatalog_2.zip").c_str(), 0), 1);
  EXPECT_EQ(catalog_->UpdateFavorite(10, 1), 0);
}

TEST_F(CatalogClear, WebUrlIsCutToTheBuffer) {
  WriteList("User/gamecatalog_2.zip", kList);
  ASSERT_EQ(catalog_->Load(System("User/gamecatalog_2.zip").c_str(), 0), 1);
  char buffer[10];
  std::memset(buffer, 'x', sizeof buffer);
  ASSERT_EQ(catalog_->GetWebUrl(11, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "http://ab");
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(catalog_->GetWebUrl(12, buffer, sizeof buffer), 0);
  EXPECT_EQ(buffer[0], 'x');
}

}  // namespace
}  // namespace catalog_test
