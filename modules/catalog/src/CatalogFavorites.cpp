// The favourites: the recently played games, their tree and Favorite.xml.
#include "CatalogObject.h"

#include "engine/config/ini_file.h"
#include "engine/file/work_folders.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/file.h"
#include "utility/XmlDepth.h"
#include "utility/XmlLookup.h"

#include <cstdio>

namespace catalog {
namespace {

// SaveFavorites parses this text to get an empty document whose root element then receives the
// games.
constexpr const char* kFavoritesHead = "<?xml version=\"1.0\" encoding=\"gb2312\" ?>\n<Favorites Version=\"1.0\" />\n";

// The day is taken in UTC, not local time, and month and day are padded to two digits, so month 3
// is written as 03.
std::string TodayUtc() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  char text[32];
  std::snprintf(text, sizeof text, "%4d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
  return text;
}

}  // namespace

int32_t CatalogObject::MaxFavorite() { return ReadMaxFavorite(); }

// Each failing step gives 5: no path, no file, no reader, a file that does not load or a missing
// key. The file is read again on each call, so a changed setting counts from the next call on.
int32_t ReadMaxFavorite() {
  char path[MAX_PATH] = {};
  if (!engine::GetAreaDirPath("Config\\Config.ini", path, sizeof path) || !PathFileExistsA(path)) return 5;
  engine::IniFile* ini = engine::CreateIniFile();
  if (!ini) return 5;
  int32_t value = ini->LoadFile(path, FALSE) ? ini->GetLongValue("SIGNINPANEL", "MaxFavorite", 5) : 5;
  ini->Release();
  return value;
}

// The favourites tree must exist already, since its root is used without a test. The caller links
// the node into the root's children. The node only borrows what it shows: content stays with the
// content table, and the bitmap, loaded anew for each node, stays with looseBitmaps_ until the
// object goes.
ListNode* CatalogObject::NewFavoriteNode(const GameEntry& game) {
  CatalogTree* favorites = FindTreeByKey(kFavoriteTreeKey);
  auto* node = new ListNode;
  node->tree = favorites;
  node->parent = favorites->root;
  node->kind = catalog_kind::kGame;
  node->contentId = game.id;
  node->content = const_cast<GameEntry*>(&game);
  node->icon = LoadGameBitmap(game.keyword.c_str());
  if (node->icon) looseBitmaps_.emplace_back(node->icon);
  return node;
}

// The game lists have to be loaded first, because each entry is resolved through the content table
// and its source tree. An entry that cannot be resolved gets no node but stays in favorites_, so
// it is not lost at the next save. A missing or broken file just leaves the list empty, and the
// result is still 1.
int32_t CatalogObject::LoadFavorites(const char* path, int32_t) {
  favorites_.clear();
  std::string text;
  TiXmlDocument document;
  if (path && platform::ReadWholeFile(path, &text)) utility::ParseXmlWithinDepth(&document, text.c_str(), TIXML_ENCODING_LEGACY);
  if (const TiXmlElement* root = document.Error() ? nullptr : document.RootElement()) {
    for (const TiXmlNode* child = utility::FirstChildElementNoCase(root, "Game"); child; child = child->NextSibling()) {
      const TiXmlElement* e = child->ToElement();
      // The first child that is not an element or lacks one of these four attributes ends the
      // reading; the entries before it are kept. The date may be missing.
      if (!e || !e->Attribute("id") || !e->Attribute("treeid") || !e->Attribute("weight") || !e->Attribute("areaid")) break;
      favorites_.push_back({IntAttribute(*e, "id"), IntAttribute(*e, "treeid"), IntAttribute(*e, "areaid"),
                            IntAttribute(*e, "weight"), TextAttribute(*e, "date")});
    }
  }
  // Kept whole: a path cut to the old 259-character buffer would name
  // another file.
  favoritesPath_ = path ? path : "";

  // Made on the first load only. Archive 0 keeps this tree apart from the list trees, which
  // ReadTrees marks with archive 1.
  if (!trees_.count(kFavoriteTreeKey)) {
    auto tree = NewTree("最近玩过的游戏", kFavoriteTreeId, 0);
    tree->key = kFavoriteTreeKey;
    tree->root->iconsLoaded = 1;
    trees_.emplace(tree->key, std::move(tree));
  }
  CatalogTree* favorites = FindTreeByKey(kFavoriteTreeKey);
  for (const FavoriteEntry& entry : favorites_) {
    auto* game = dynamic_cast<GameEntry*>(FindContent(catalog_kind::kGame, entry.gameId));
    if (!game) continue;
    CatalogTree* source = FindTreeById(entry.treeId);
    if (!source) continue;
    ListNode* node = NewFavoriteNode(*game);
    favorites->root->children.push_back(node);
    if (CatalogNode* original = source->FindNode(entry.gameId, catalog_kind::kGame)) {
      node->BecomeCopyOf(original);
      node->nodeName = original->nodeName;
    }
  }
  return 1;
}

// A game already listed only gains weight and gives 0, as does a call from the favourites tree
// itself or from an unknown source tree. The result is 1 after an insertion, but also when the
// favourites tree or the game is not found.
int32_t CatalogObject::UpdateFavorite(int32_t gameId, int32_t treeId) {
  for (FavoriteEntry& entry : favorites_) {
    if (entry.gameId == gameId) {
      ++entry.weight;
      return 0;
    }
  }
  if (treeId == kFavoriteTreeId) return 0;
  CatalogTree* favorites = FindTreeByKey(kFavoriteTreeKey);
  auto* game = dynamic_cast<GameEntry*>(FindContent(catalog_kind::kGame, gameId));
  if (!favorites || !game) return 1;
  int32_t max = MaxFavorite();
  // The source tree first: an entry goes only when a new one comes in.
  CatalogTree* source = FindTreeById(treeId);
  if (!source) return 0;
  // The cast keeps the comparison signed, so a negative configured maximum is not turned into a
  // huge unsigned number.
  if (!favorites_.empty() && static_cast<int64_t>(favorites_.size()) >= max) {
    auto lowest = favorites_.begin();
    for (auto it = favorites_.begin(); it != favorites_.end(); ++it) {
      // With equal weights the later entry wins the search, and as new entries go to the front,
      // that is the one added earlier. Weights 2, 0, 3, 0 give up the last one.
      if (it->weight <= lowest->weight) lowest = it;
    }
    // The node goes before the entry, because lowest->gameId can no longer be read after the
    // erase.
    if (CatalogNode* node = favorites->FindNode(lowest->gameId, catalog_kind::kGame)) node->parent->RemoveChild(node);
    favorites_.erase(lowest);
  }
  // The entry and its node both go to the front, so list and tree show the newest game first.
  favorites_.push_front({gameId, treeId, source->archive, 0, TodayUtc()});
  ListNode* node = NewFavoriteNode(*game);
  favorites->root->children.insert(favorites->root->children.begin(), node);
  if (CatalogNode* original = source->FindNode(gameId, catalog_kind::kGame)) node->BecomeCopyOf(original);
  return 1;
}

bool CatalogObject::SaveFavorites(const std::string& path) {
  TiXmlDocument document;
  document.Parse(kFavoritesHead, nullptr, TIXML_ENCODING_LEGACY);
  TiXmlElement* root = document.RootElement();
  if (!root) return false;
  int32_t max = MaxFavorite();
  int32_t written = 0;
  for (const FavoriteEntry& entry : favorites_) {
    // The test uses the count before the increment: with a maximum of 5, five entries are written
    // and the sixth ends the loop. What is cut off is the tail of the list, and it stays in
    // memory.
    if (written++ >= max) break;
    TiXmlElement game("Game");
    game.SetAttribute("date", entry.date.c_str());
    game.SetAttribute("id", entry.gameId);
    game.SetAttribute("treeid", entry.treeId);
    game.SetAttribute("weight", entry.weight);
    game.SetAttribute("areaid", entry.archive);
    // InsertEndChild stores a clone, so the local element may go out of scope.
    root->InsertEndChild(game);
  }
  TiXmlPrinter printer;
  document.Accept(&printer);
  return platform::WriteFileAtomic(path, printer.Str());
}

}  // namespace catalog
