// The favourites: Favorite.xml, the favourites tree and its updates.
#include "catalog_fixture.h"

#include "platform/kernel/clock.h"

#include <filesystem>

namespace catalog_test {
namespace {

// Games 10 to 19 in tree 1 (archive 1); game 30 is known but in no tree.
std::string FavoritesList() {
  // Ids are offset so that a dump tells them apart: game 10 hangs on node 110, whose child is node
  // 210. The child has no contentid and shows up as c0.
  std::string games, nodes;
  for (int id = 10; id < 20; ++id) {
    games += "<g id='" + std::to_string(id) + "' keyword='g" + std::to_string(id) + "' name='G" + std::to_string(id) + "'/>";
    nodes += "<n id='" + std::to_string(id + 100) + "' nodetypeid='4' contentid='" + std::to_string(id) + "' nodename='N" +
             std::to_string(id) + "'><n id='" + std::to_string(id + 200) + "' nodetypeid='6'/></n>";
  }
  games += "<g id='30' keyword='g30' name='G30'/>";
  return "<R><Games>" + games + "</Games><GameTrees><t nodename='all' id='1'><n id='1' nodetypeid='3'>" + nodes +
         "</n></t></GameTrees></R>";
}

// A Favorite.xml of entries {game id, weight}, all from tree 1.
std::string FavoritesFile(std::initializer_list<std::pair<int, int>> entries) {
  // The date follows the weight, so {10, 2} is dated 2026-01-02, a text that a test below looks
  // for in the saved file.
  std::string out = "<Favorites Version='1.0'>";
  for (auto [id, weight] : entries) {
    out += "<Game date='2026-01-0" + std::to_string(weight % 10) + "' id='" + std::to_string(id) + "' treeid='1' weight='" +
           std::to_string(weight) + "' areaid='1'/>";
  }
  return out + "</Favorites>";
}

// Gives "none" when there is no favourites tree, so a missing tree differs from an empty one,
// which dumps as "".
std::string FavoriteTreeDump(GameCatalogObject& catalog) {
  CatalogTree* tree = catalog.FindTreeByKey("Favorite");
  return tree ? Dump(tree->root) : "none";
}

// Loads the game list before each test, since the favourites copy their nodes from its tree 1. A
// test then loads its own Favorite.xml on top.
class CatalogFavorites : public CatalogTest {
 protected:
  void SetUp() override {
    CatalogTest::SetUp();
    WriteList("User/gamecatalog_2.zip", FavoritesList());
    ASSERT_EQ(catalog_->Load(System("User/gamecatalog_2.zip").c_str(), 0), 1);
  }
  void LoadFavorites(const std::string& file) {
    WriteFile("User/Favorite.xml", file);
    ASSERT_EQ(catalog_->LoadFavorites(System("User/Favorite.xml").c_str(), 0), 1);
  }
  // The file Clear writes.
  std::string Saved() {
    // The old file goes first, so whatever is read back was written by Clear. Clear acts on the
    // catalogue under test, so the tests look at the tree before they call this.
    std::filesystem::remove(Linux("User/Favorite.xml"));
    catalog_->Clear();
    return ReadFile("User/Favorite.xml");
  }
};

TEST_F(CatalogFavorites, LoadBuildsCopiesKeepsUnknownEntriesAndStopsAtAGameWithoutWeight) {
  // Each entry has its own purpose: 10 is the plain case, 999 an unknown game, 11 an unknown tree
  // with no date, and 30 has its tag in capitals. Entry 12 lacks a weight and ends the reading, so
  // 13 is not taken although it is complete.
  LoadFavorites(
      "<Favorites Version='1.0'>"
      "<Game date='2026-01-01' id='10' treeid='1' weight='2' areaid='1'/>"
      "<Game date='2026-01-02' id='999' treeid='1' weight='1' areaid='1'/>"
      "<Game id='11' treeid='77' weight='0' areaid='1'/>"
      "<GAME date='2026-01-03' id='30' treeid='1' weight='4' areaid='1'/>"
      "<Game date='x' id='12' treeid='1' areaid='1'/>"
      "<Game date='y' id='13' treeid='1' weight='0' areaid='1'/>"
      "</Favorites>");
  CatalogTree* favorites = catalog_->FindTreeByKey("Favorite");
  ASSERT_NE(favorites, nullptr);
  EXPECT_EQ(favorites->name, "最近玩过的游戏");
  EXPECT_EQ(favorites->id, 2009);
  EXPECT_EQ(favorites->archive, 0);
  EXPECT_EQ(favorites->root->iconsLoaded, 1);
  // Game 10 is a copy of its node in tree 1; game 30 has no node there, so a
  // plain node; 999 names no game and 11 no tree.
  EXPECT_EQ(FavoriteTreeDump(*catalog_),
            "4 110 c10 'N10' G10 copy\n"
            "  6 210 c0 '' - copy\n"
            "4 0 c30 '' G30\n");
  // Copy and source are linked both ways: the copy knows its source node and tree, and the source
  // lists its copies. The copy also takes the archive of tree 1, while the favourites tree itself
  // has archive 0.
  CatalogNode* copy = favorites->root->children[0];
  CatalogNode* source = catalog_->FindTreeById(1)->FindNode(10, catalog_kind::kGame);
  EXPECT_EQ(copy->source, source);
  EXPECT_EQ(copy->sourceTreeId, 1);
  EXPECT_EQ(copy->archive, 1);
  ASSERT_EQ(source->favoriteCopies.size(), 1u);
  EXPECT_EQ(source->favoriteCopies[0], copy);

  // Entries that got no node in the tree, 999 and 11, are still written back in their old places.
  // The missing date comes out as an empty attribute and the capital tag as "Game".
  EXPECT_EQ(Saved(),
            "<?xml version=\"1.0\" encoding=\"gb2312\" ?>\n"
            "<Favorites Version=\"1.0\">\n"
            "    <Game date=\"2026-01-01\" id=\"10\" treeid=\"1\" weight=\"2\" areaid=\"1\" />\n"
            "    <Game date=\"2026-01-02\" id=\"999\" treeid=\"1\" weight=\"1\" areaid=\"1\" />\n"
            "    <Game date=\"\" id=\"11\" treeid=\"77\" weight=\"0\" areaid=\"1\" />\n"
            "    <Game date=\"2026-01-03\" id=\"30\" treeid=\"1\" weight=\"4\" areaid=\"1\" />\n"
            "</Favorites>\n");
}

TEST_F(CatalogFavorites, UpdateRaisesTheWeightOfAKnownGameAndIgnoresTheFavouritesTree) {
  LoadFavorites(FavoritesFile({{10, 2}, {11, 0}}));
  // Game 11 is already listed, so only its weight rises, from 0 to 1. The result 0 goes with an
  // unchanged tree.
  EXPECT_EQ(catalog_->UpdateFavorite(11, 1), 0);
  // 2009 is the id of the favourites tree itself, so a game started from there is not added again.
  EXPECT_EQ(catalog_->UpdateFavorite(12, 2009), 0);
  EXPECT_EQ(catalog_->UpdateFavorite(999, 1), 1) << "an unknown game: nothing to add, the view may refresh";
  // Neither order nor entries have changed after the three calls, although the last one returned
  // 1.
  EXPECT_EQ(FavoriteTreeDump(*catalog_), "4 110 c10 'N10' G10 copy\n  6 210 c0 '' - copy\n4 111 c11 'N11' G11 copy\n  6 211 c0 '' - copy\n");
  std::string saved = Saved();
  EXPECT_NE(saved.find("id=\"11\" treeid=\"1\" weight=\"1\""), std::string::npos) << saved;
  EXPECT_EQ(saved.find("id=\"12\""), std::string::npos) << saved;
}

TEST_F(CatalogFavorites, AFullListMakesRoomOnlyWhenANewEntryGoesIn) {
  // The three loaded entries fill the limit of 3, so a new game has to push one out.
  WriteFile("Area/Config/Config.ini", "[SIGNINPANEL]\nMaxFavorite=3\n");
  // Games 11 and 12 tie at the lowest weight, 0, which puts the choice between them to the test.
  LoadFavorites(FavoritesFile({{10, 2}, {11, 0}, {12, 0}}));
  // An unknown source tree: nothing removed, nothing added.
  EXPECT_EQ(catalog_->UpdateFavorite(13, 77), 0);
  // A size of 3 shows that no entry is dropped before the source tree has been found.
  EXPECT_EQ(catalog_->FindTreeByKey("Favorite")->root->children.size(), 3u);

  // 23:30 UTC on 4 March; the date is UTC whatever the local zone.
  platform::clock::SetTestClock(1000, 0, 1772667000000);
  EXPECT_EQ(catalog_->UpdateFavorite(13, 1), 1);
  // Restored here because this fixture, unlike the one for the centres, does not reset the clock
  // in TearDown.
  platform::clock::UseRealClock();
  // The lowest weight nearest the end (12) goes; the new game comes first,
  // shown by the game's name.
  EXPECT_EQ(FavoriteTreeDump(*catalog_),
            "4 113 c13 '' G13 copy\n  6 213 c0 '' - copy\n"
            "4 110 c10 'N10' G10 copy\n  6 210 c0 '' - copy\n"
            "4 111 c11 'N11' G11 copy\n  6 211 c0 '' - copy\n");
  // The source node in tree 1 outlives its copy. An entry left in its list would point to a node
  // that is no longer in the favourites tree.
  CatalogNode* source12 = catalog_->FindTreeById(1)->FindNode(12, catalog_kind::kGame);
  EXPECT_TRUE(source12->favoriteCopies.empty()) << "the removed copy is unregistered";
  std::string saved = Saved();
  // The text searched for spans two lines, so it checks the order as well: 13 stands directly
  // before 10, with weight 0 and the test clock's date.
  EXPECT_NE(saved.find("<Game date=\"2026-03-04\" id=\"13\" treeid=\"1\" weight=\"0\" areaid=\"1\" />\n"
                       "    <Game date=\"2026-01-02\" id=\"10\""),
            std::string::npos)
      << saved;
  EXPECT_EQ(saved.find("id=\"12\""), std::string::npos) << saved;
}

// Without a configured value the limit is 5, as the first three cases show. The limit does not
// trim what is loaded: in the last case 8 entries stay 8, because adding one removes one, and only
// 5 of them are written.
TEST_F(CatalogFavorites, MaxFavoriteBoundsTheListAndTheFile) {
  struct Case {
    const char* config;  // Config\Config.ini, none when null
    int entries;         // favourites in the file
    size_t after_add;    // entries after adding game 19
    size_t written = 0;  // entries saved; 0: as many as after_add
  } cases[] = {
      {nullptr, 4, 5}, {nullptr, 5, 5}, {"[SIGNINPANEL]\n", 5, 5}, {"[SIGNINPANEL]\nMaxFavorite=8\n", 8, 8},
      {"[SIGNINPANEL]\nMaxFavorite=8\n", 7, 8}, {nullptr, 8, 8, 5},
  };
  for (const Case& c : cases) {
    // Removes the previous case's settings, which would otherwise still apply to a case without a
    // config.
    std::filesystem::remove(Linux("Area/Config/Config.ini"));
    if (c.config) WriteFile("Area/Config/Config.ini", c.config);
    // A new catalogue for each case, so no favourites carry over. The variable may share its name
    // with the namespace, because a name before :: is not looked up among variables.
    auto catalog = catalog::CreateCatalogObject();
    ASSERT_EQ(catalog->Load(System("User/gamecatalog_2.zip").c_str(), 0), 1);
    std::string file = "<Favorites>";
    // Uses at most the ids 10 to 17, so game 19 is new in each case and the update adds an entry
    // instead of raising a weight.
    for (int i = 0; i < c.entries; ++i)
      file += "<Game date='d' id='" + std::to_string(10 + i) + "' treeid='1' weight='1' areaid='1'/>";
    WriteFile("User/Favorite.xml", file + "</Favorites>");
    ASSERT_EQ(catalog->LoadFavorites(System("User/Favorite.xml").c_str(), 0), 1);
    ASSERT_EQ(catalog->UpdateFavorite(19, 1), 1);
    EXPECT_EQ(catalog->FindTreeByKey("Favorite")->root->children.size(), c.after_add) << c.entries;
    catalog->Clear();
    std::string saved = ReadFile("User/Favorite.xml");
    size_t games = 0;
    // The space in the search text makes it match only the start of an entry's tag.
    for (size_t at = saved.find("<Game "); at != std::string::npos; at = saved.find("<Game ", at + 1)) ++games;
    // Only the last case sets a separate count for the file; 0 means that tree and file agree.
    EXPECT_EQ(games, c.written ? c.written : c.after_add) << "every entry up to MaxFavorite is written: " << saved;
  }
}

}  // namespace
}  // namespace catalog_test
