// The game catalogue as every module of the lobby process sees it: the one
// module-wide GameCatalogObject, its trees of nodes and the content entries
// the nodes point at. The catalogue module owns and implements all of it;
// the others read the fields in place and call the operations.
#pragma once

#include "platform/mfc/afxcmn.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class CatalogNode;
class CatalogTree;
class GameCatalogObject;
class TiXmlDocument;
struct GameServerEntry;  // the login module's server record

// Kinds of nodes and entries (`nodetypeid` of the game list).
namespace catalog_kind {
constexpr int32_t kRoot = 1;
constexpr int32_t kBranch = 3;
constexpr int32_t kGame = 4;
constexpr int32_t kWeb = 5;
constexpr int32_t kSite = 6;
constexpr int32_t kRoom = 7;
}  // namespace catalog_kind

// Content record of a node (games and rooms).
class CatalogEntry {
 public:
  virtual ~CatalogEntry() = default;
  int32_t id = 0;
  int32_t recordSize = 0;  // 64 for games, 76 for rooms
  int32_t kind = 0;        // 4 or 7
  std::string keyword;     // a game's folder under "Games"
  std::string name;
  std::string nodeName;
};

class GameEntry : public CatalogEntry {
 public:
  std::string roomModule;  // `tableroom`: a room module, "MMORPG" or "WebTableRoom"
  int32_t unset[4] = {0, 0, 0, 0};
  std::string md5;
  std::string config;
  std::string url;
  int32_t reserved = 0;
};

class RoomEntry : public CatalogEntry {
 public:
  std::string host;
  int32_t port = 0;
  int32_t maxPlayers = 0;
  int32_t reserved = 0;
  int32_t tableCount = 0;
  int32_t tableChairCount = 0;
  int32_t tableStyle = 0;
  int32_t playType = 0;
  int32_t playType2 = 0;
  int32_t serverId = 0;
  std::string spare;
  std::string roomModeRule;
};

// One node of a catalogue tree; owned by its parent (the root by its tree).
class CatalogNode {
 public:
  virtual ~CatalogNode() = default;
  // The player count becomes the sum of the children's (nothing for a node of
  // `leafKind`); children that are not web nodes sum theirs first.
  virtual void SumPlayerCounts(int32_t leafKind) = 0;
  virtual int32_t HasChildren() = 0;
  // Inserts the children as items under `parent` (item data: the child node),
  // descending into children whose kind is not `stopKind`; with `insert` 0
  // only descends. The last item inserted, or null.
  virtual HTREEITEM InsertChildren(CTreeCtrl* tree, HTREEITEM parent, int32_t stopKind, int32_t insert) = 0;
  // Copies the children (deeply) under `target` as favourite copies.
  virtual void CloneChildrenInto(CatalogNode* target) = 0;
  virtual void RemoveChild(CatalogNode* child) = 0;

  int32_t id = 0;
  int32_t kind = 0;
  int32_t contentId = 0;
  int32_t expand = 0;
  CatalogEntry* content = nullptr;  // games and rooms; null otherwise
  HBITMAP icon = 0;
  CatalogTree* tree = nullptr;      // the owning tree
  int32_t reserved0 = 0;
  int32_t archive = -1;             // -1: that of the owning tree
  int32_t playerCount = 0;
  int32_t showsOnlineCount = 1;
  int32_t currentPlayers = 0;
  int32_t hasSubTree = 0;           // the sub-tree is loaded on the first click
  int32_t subTreeLoaded = 0;        // written by the tree control
  int32_t favoriteCopy = 0;         // copied into the favourites tree (rooms draw an arrow)
  int32_t sourceTreeId = 0;
  int32_t iconsLoaded = 0;          // written by the tree control on the first expansion
  std::string url;
  std::string nodeName;
  int32_t reserved1 = 0;
  CatalogNode* parent = nullptr;
  CatalogNode* source = nullptr;    // of a favourite copy
  std::vector<CatalogNode*> children;
  std::vector<CatalogNode*> favoriteCopies;
  int32_t onlineCounted = 0;        // set by the lobby once a game node's own counts came
};

// A named tree of nodes, owned by the catalogue object.
class CatalogTree {
 public:
  virtual HTREEITEM InsertInto(CTreeCtrl* tree, int32_t stopKind, int32_t withRoot, int32_t insert) = 0;
  virtual void CloneInto(CatalogNode* node) = 0;
  virtual CatalogNode* FindNodeFrom(int32_t contentId, int32_t contentKind, CatalogNode* start) = 0;
  virtual CatalogNode* FindNode(int32_t contentId, int32_t contentKind) = 0;
  virtual ~CatalogTree() = default;

  std::string name;
  std::string key;      // "" for game-list trees, "Favorite" for the favourites
  int32_t id = 0;
  int32_t one = 1;
  int32_t archive = 0;  // 1 for trees of `GameTrees`; picks the list file of sub-trees
  int32_t nodeKind = 0;
  int32_t contentId = 0;
  CatalogNode* root = nullptr;
  GameCatalogObject* owner = nullptr;
};

struct WebUrlEntry {
  int32_t id = 0;
  int32_t type = 0;
  std::string keyword;
  std::string url;
  std::string config;
};

struct DownloadCenter {
  int32_t id = 0;
  int32_t networkType = 0;
  std::string keyword;
  std::string address;
};

struct OnlineCenter {
  int32_t id = 0;
  int32_t networkType = 0;
  std::string url;
};

// The catalogue module's one object, in slot order.
class GameCatalogObject {
 public:
  virtual int32_t Load(const char* path, int32_t reserved) = 0;                     // 0
  virtual void Clear() = 0;                                                         // 1
  virtual void SetUserValue(int32_t value) = 0;                                     // 2
  virtual int32_t GetUserValue() = 0;                                               // 3
  virtual void SetUnattached(int32_t unattached) = 0;                               // 4
  virtual int32_t IsUnattached() = 0;                                               // 5
  virtual CatalogTree* FindTreeByArchive(int32_t archive) = 0;                      // 6
  virtual CatalogTree* FindTreeByKey(const char* key) = 0;                          // 7
  virtual CatalogTree* FindTreeById(int32_t id) = 0;                                // 8
  virtual CatalogTree* FindSubTree(int32_t id) = 0;                                 // 9
  virtual int32_t LoadSubTree(TiXmlDocument* list, int32_t id) = 0;                 // 10
  virtual int32_t LoadArchives(int32_t which, int32_t subTreeId) = 0;               // 11
  virtual HICON GetGameExeIcon(const char* keyword) = 0;                            // 12
  virtual HBITMAP LoadGameBitmap(const char* keyword) = 0;                          // 13
  virtual int32_t RefreshGameIcon(CatalogNode* node) = 0;                           // 14
  virtual HBITMAP GetIcon(int32_t id, int32_t kind, int32_t useDefault) = 0;        // 15
  virtual void LoadBuiltinIcons() = 0;                                              // 16
  virtual void LoadIconFiles() = 0;                                                 // 17
  virtual HBITMAP ResolveNodeIcon(CatalogNode* node) = 0;                           // 18
  virtual HBITMAP GetGameIcon(const char* keyword, int32_t gameId) = 0;             // 19
  virtual void ResolvePendingIcons() = 0;                                           // 20
  virtual void WaitForWorker() = 0;                                                 // 21
  virtual void SetIcon(int32_t id, HBITMAP bitmap, int32_t kind) = 0;               // 22
  virtual void ClearIcons() = 0;                                                    // 23
  virtual void AddDownloadCenter(const char* address, int32_t networkType) = 0;     // 24
  virtual void ClearDownloadCenters() = 0;                                          // 25
  virtual std::vector<DownloadCenter>& GetDownloadCenters() = 0;                    // 26
  virtual int32_t PickDownloadCenter(int32_t networkType, char* buffer, int32_t size) = 0;  // 27
  virtual std::vector<OnlineCenter>& GetOnlineCenters() = 0;                        // 28
  virtual int32_t PickOnlineCenter(std::string& url, int32_t networkType) = 0;      // 29
  virtual void ClearTestedServers() = 0;                                            // 30
  virtual void AddTestedServer(const GameServerEntry& server) = 0;                  // 31
  virtual std::list<GameServerEntry>& GetTestedServers() = 0;                       // 32
  virtual void ClearServerList() = 0;                                               // 33
  virtual void AddServer(const GameServerEntry& server) = 0;                        // 34
  virtual std::list<GameServerEntry>& GetServerList() = 0;                          // 35
  virtual int32_t GetWebUrlEntry(int32_t type, WebUrlEntry& out) = 0;               // 36
  virtual int32_t GetWebUrl(int32_t type, char* buffer, int32_t size) = 0;          // 37
  virtual int32_t LoadFavorites(const char* path, int32_t reserved) = 0;            // 38
  virtual int32_t UpdateFavorite(int32_t gameId, int32_t treeId) = 0;               // 39
  // The online text for `count` shown on a node of `kind` (empty when none);
  // `reserved` is not touched.
  virtual void FormatOnlineCount(int32_t count, int32_t kind, std::string& text, int32_t* reserved) = 0;  // 40
  virtual ~GameCatalogObject() = default;                                           // 41
};
