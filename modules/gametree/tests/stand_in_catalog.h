// A scripted catalogue for the game tree's tests: nodes that insert their
// children the way the catalogue's nodes do, sub-trees that become known
// after a load, and recorded calls.
#pragma once

#include "panel/GameCatalogObject.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qr_test {

class StandInNode : public CatalogNode {
 public:
  void SumPlayerCounts(int32_t) override {}
  int32_t HasChildren() override { return children.empty() ? 0 : 1; }
  HTREEITEM InsertChildren(CTreeCtrl* tree, HTREEITEM parent, int32_t stop, int32_t insert) override {
    ++insert_calls;
    HTREEITEM last = nullptr;
    for (CatalogNode* child : children) {
      if (!insert) {
        if (child->kind != stop) child->InsertChildren(tree, parent, stop, insert);
        continue;
      }
      std::string text = !child->nodeName.empty() ? child->nodeName : child->content ? child->content->name : "普通树结点";
      TVINSERTSTRUCTA ins{};
      ins.hParent = parent;
      ins.hInsertAfter = TVI_LAST;
      ins.item.mask = TVIF_TEXT | TVIF_PARAM;
      ins.item.pszText = text.data();
      ins.item.lParam = reinterpret_cast<LPARAM>(child);
      last = tree->InsertItem(&ins);
      if (child->kind != stop) child->InsertChildren(tree, last, stop, insert);
      if (child->expand) tree->Expand(last, TVE_EXPAND);
    }
    return last;
  }
  void CloneChildrenInto(CatalogNode* target) override;
  void RemoveChild(CatalogNode* child) override { std::erase(children, child); }
  int insert_calls = 0;
  std::vector<std::unique_ptr<StandInNode>>* pool = nullptr;
};

inline void StandInNode::CloneChildrenInto(CatalogNode* target) {
  for (CatalogNode* child : children) {
    auto copy = std::make_unique<StandInNode>();
    copy->pool = pool;
    copy->id = child->id;
    copy->kind = child->kind;
    copy->content = child->content;
    copy->nodeName = child->nodeName;
    copy->playerCount = child->playerCount;
    copy->parent = target;
    copy->tree = target->tree;
    target->children.push_back(copy.get());
    child->CloneChildrenInto(copy.get());
    pool->push_back(std::move(copy));
  }
}

class StandInTree : public CatalogTree {
 public:
  HTREEITEM InsertInto(CTreeCtrl* control, int32_t stop, int32_t with_root, int32_t insert) override {
    HTREEITEM at = TVI_ROOT;
    if (with_root) {
      TVINSERTSTRUCTA ins{};
      ins.hParent = TVI_ROOT;
      ins.hInsertAfter = TVI_LAST;
      ins.item.mask = TVIF_TEXT | TVIF_PARAM;
      ins.item.pszText = name.data();
      ins.item.lParam = reinterpret_cast<LPARAM>(root);
      at = control->InsertItem(&ins);
    }
    HTREEITEM last = root->InsertChildren(control, at, stop, insert);
    if (with_root) control->Expand(at, TVE_EXPAND);
    return with_root ? at : last;
  }
  void CloneInto(CatalogNode* node) override {
    if (root && node) root->CloneChildrenInto(node);
  }
  CatalogNode* FindNodeFrom(int32_t, int32_t, CatalogNode*) override { return nullptr; }
  CatalogNode* FindNode(int32_t, int32_t) override { return nullptr; }
};

class StandInCatalog : public GameCatalogObject {
 public:
  // Nodes, entries and trees live as long as the catalogue.
  StandInNode* Node(int32_t kind, const std::string& name, CatalogNode* parent = nullptr, CatalogEntry* content = nullptr) {
    auto node = std::make_unique<StandInNode>();
    node->pool = &nodes;
    node->id = next_id++;
    node->kind = kind;
    node->nodeName = name;
    node->content = content;
    node->parent = parent;
    node->playerCount = 10 * node->id;
    if (parent) parent->children.push_back(node.get());
    nodes.push_back(std::move(node));
    return nodes.back().get();
  }
  GameEntry* Game(const std::string& folder, const std::string& room_module) {
    auto game = std::make_unique<GameEntry>();
    game->kind = 4;
    game->keyword = folder;
    game->name = folder;
    game->roomModule = room_module;
    games.push_back(std::move(game));
    return games.back().get();
  }
  RoomEntry* Room(const std::string& name) {
    auto room = std::make_unique<RoomEntry>();
    room->kind = 7;
    room->name = name;
    rooms.push_back(std::move(room));
    return rooms.back().get();
  }
  StandInTree* Tree(const std::string& name, StandInNode* root, int32_t archive) {
    auto tree = std::make_unique<StandInTree>();
    tree->name = name;
    tree->root = root;
    tree->archive = archive;
    tree->owner = this;
    trees.push_back(std::move(tree));
    return trees.back().get();
  }

  // The sub-tree that becomes known under `id` once a load for it ran.
  std::map<int32_t, StandInTree*> loadable;
  std::map<int32_t, StandInTree*> known;
  std::vector<std::pair<int32_t, int32_t>> loads;          // (which, id)
  std::vector<std::pair<int32_t, int32_t>> online_asked;   // (kind, count)

  int32_t LoadArchives(int32_t which, int32_t id) override {
    loads.emplace_back(which, id);
    if (auto it = loadable.find(id); it != loadable.end()) known[id] = it->second;
    return 1;
  }
  CatalogTree* FindSubTree(int32_t id) override {
    auto it = known.find(id);
    return it == known.end() ? nullptr : it->second;
  }
  void FormatOnlineCount(int32_t count, int32_t kind, std::string& text, int32_t*) override {
    online_asked.emplace_back(kind, count);
    text = "(" + std::to_string(count) + "人)";
  }

  int32_t Load(const char*, int32_t) override { return 0; }
  void Clear() override {}
  void SetUserValue(int32_t) override {}
  int32_t GetUserValue() override { return 0; }
  void SetUnattached(int32_t) override {}
  int32_t IsUnattached() override { return 0; }
  CatalogTree* FindTreeByArchive(int32_t) override { return nullptr; }
  CatalogTree* FindTreeByKey(const char*) override { return nullptr; }
  CatalogTree* FindTreeById(int32_t) override { return nullptr; }
  int32_t LoadSubTree(TiXmlDocument*, int32_t) override { return 0; }
  HICON GetGameExeIcon(const char*) override { return 0; }
  HBITMAP LoadGameBitmap(const char*) override { return 0; }
  int32_t RefreshGameIcon(CatalogNode*) override { return 0; }
  HBITMAP GetIcon(int32_t, int32_t, int32_t) override { return 0; }
  void LoadBuiltinIcons() override {}
  void LoadIconFiles() override {}
  HBITMAP ResolveNodeIcon(CatalogNode*) override { return 0; }
  HBITMAP GetGameIcon(const char*, int32_t) override { return 0; }
  void ResolvePendingIcons() override {}
  void WaitForWorker() override {}
  void SetIcon(int32_t, HBITMAP, int32_t) override {}
  void ClearIcons() override {}
  void AddDownloadCenter(const char*, int32_t) override {}
  void ClearDownloadCenters() override {}
  std::vector<DownloadCenter>& GetDownloadCenters() override { return centers; }
  int32_t PickDownloadCenter(int32_t, char*, int32_t) override { return 0; }
  std::vector<OnlineCenter>& GetOnlineCenters() override { return online_centers; }
  int32_t PickOnlineCenter(std::string&, int32_t) override { return 0; }
  void ClearTestedServers() override {}
  void AddTestedServer(const GameServerEntry&) override {}
  std::list<GameServerEntry>& GetTestedServers() override { return *servers; }
  void ClearServerList() override {}
  void AddServer(const GameServerEntry&) override {}
  std::list<GameServerEntry>& GetServerList() override { return *servers; }
  int32_t GetWebUrlEntry(int32_t, WebUrlEntry&) override { return 0; }
  int32_t GetWebUrl(int32_t, char*, int32_t) override { return 0; }
  int32_t LoadFavorites(const char*, int32_t) override { return 1; }
  int32_t UpdateFavorite(int32_t, int32_t) override { return 0; }

  std::vector<std::unique_ptr<StandInNode>> nodes;
  std::vector<std::unique_ptr<GameEntry>> games;
  std::vector<std::unique_ptr<RoomEntry>> rooms;
  std::vector<std::unique_ptr<StandInTree>> trees;
  std::vector<DownloadCenter> centers;
  std::vector<OnlineCenter> online_centers;
  std::list<GameServerEntry>* servers = nullptr;  // the tree never asks
  int32_t next_id = 1;
};

}  // namespace qr_test
