// The catalogue object, its trees and nodes. One class; its slots are
// spread over the files of this folder by concern (lists, icons,
// favourites, online texts, centres).
#pragma once

#include "catalog/CatalogObjectFactory.h"
#include "panel/GameCatalogObject.h"
#include "panel/GameServerEntry.h"
#include "platform/gdi/owned.h"

#include <tinyxml.h>

#include <array>
#include <climits>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace catalog {

class ListNode final : public CatalogNode {
 public:
  ~ListNode() override;
  void SumPlayerCounts(int32_t leafKind) override;
  int32_t HasChildren() override;
  HTREEITEM InsertChildren(CTreeCtrl* tree, HTREEITEM parent, int32_t stopKind, int32_t insert) override;
  void CloneChildrenInto(CatalogNode* target) override;
  void RemoveChild(CatalogNode* child) override;

  // Makes this node a favourite copy of `from` (registered among its copies).
  void BecomeCopyOf(CatalogNode* from);
};

class ListTree final : public CatalogTree {
 public:
  ~ListTree() override;
  HTREEITEM InsertInto(CTreeCtrl* tree, int32_t stopKind, int32_t withRoot, int32_t insert) override;
  void CloneInto(CatalogNode* node) override;
  CatalogNode* FindNodeFrom(int32_t contentId, int32_t contentKind, CatalogNode* start) override;
  CatalogNode* FindNode(int32_t contentId, int32_t contentKind) override;
};

struct FavoriteEntry {
  int32_t gameId = 0;
  int32_t treeId = 0;
  int32_t archive = 0;  // written as `areaid`
  int32_t weight = 0;
  std::string date;
};

// The texts of online counts, configured by the area's Config\online.xml.
class OnlineCountTexts {
 public:
  struct Level {
    int32_t min = 0;
    int32_t max = 0;
    std::string name;  // at most 19 bytes
    uint32_t colour = 0;
  };
  struct Group {
    bool show = false;
    std::vector<Level> levels;
  };

  // Reads the file once (missing or broken: mode 0, nothing shown).
  void Format(int32_t count, int32_t kind, std::string& text);
  // Replaces the configuration by that of an XML text; false when it has no
  // root element (the configuration is then mode 0 with every flag off).
  bool Configure(const std::string& xml);

 private:
  Group* GroupOf(int32_t kind);

  bool loaded_ = false;
  int32_t mode_ = 0;
  Group total_, games_, rooms_;
};

class CatalogObject final : public GameCatalogObject {
 public:
  CatalogObject();
  ~CatalogObject() override;

  int32_t Load(const char* path, int32_t reserved) override;
  void Clear() override;
  void SetUserValue(int32_t value) override { userValue_ = value; }
  int32_t GetUserValue() override { return userValue_; }
  void SetUnattached(int32_t unattached) override { unattached_ = unattached; }
  int32_t IsUnattached() override { return unattached_; }
  CatalogTree* FindTreeByArchive(int32_t archive) override;
  CatalogTree* FindTreeByKey(const char* key) override;
  CatalogTree* FindTreeById(int32_t id) override;
  CatalogTree* FindSubTree(int32_t id) override;
  int32_t LoadSubTree(TiXmlDocument* list, int32_t id) override;
  int32_t LoadArchives(int32_t which, int32_t subTreeId) override;
  HICON GetGameExeIcon(const char* keyword) override;
  HBITMAP LoadGameBitmap(const char* keyword) override;
  int32_t RefreshGameIcon(CatalogNode* node) override;
  HBITMAP GetIcon(int32_t id, int32_t kind, int32_t useDefault) override;
  void LoadBuiltinIcons() override;
  void LoadIconFiles() override;
  HBITMAP ResolveNodeIcon(CatalogNode* node) override;
  HBITMAP GetGameIcon(const char* keyword, int32_t gameId) override;
  void ResolvePendingIcons() override;
  void WaitForWorker() override {}
  void SetIcon(int32_t id, HBITMAP bitmap, int32_t kind) override;
  void ClearIcons() override;
  void AddDownloadCenter(const char* address, int32_t networkType) override;
  void ClearDownloadCenters() override { downloadCenters_.clear(); }
  std::vector<DownloadCenter>& GetDownloadCenters() override { return downloadCenters_; }
  int32_t PickDownloadCenter(int32_t networkType, char* buffer, int32_t size) override;
  std::vector<OnlineCenter>& GetOnlineCenters() override { return onlineCenters_; }
  int32_t PickOnlineCenter(std::string& url, int32_t networkType) override;
  void ClearTestedServers() override { testedServers_.clear(); }
  void AddTestedServer(const GameServerEntry& server) override { testedServers_.push_back(server); }
  std::list<GameServerEntry>& GetTestedServers() override { return testedServers_; }
  void ClearServerList() override { serverList_.clear(); }
  void AddServer(const GameServerEntry& server) override { serverList_.push_back(server); }
  std::list<GameServerEntry>& GetServerList() override { return serverList_; }
  int32_t GetWebUrlEntry(int32_t type, WebUrlEntry& out) override;
  int32_t GetWebUrl(int32_t type, char* buffer, int32_t size) override;
  int32_t LoadFavorites(const char* path, int32_t reserved) override;
  int32_t UpdateFavorite(int32_t gameId, int32_t treeId) override;
  void FormatOnlineCount(int32_t count, int32_t kind, std::string& text, int32_t* reserved) override;

  // Content lookup: kinds 3 to 7, null otherwise or for an unknown id.
  CatalogEntry* FindContent(int32_t kind, int32_t id);

 private:
  using ContentTable = std::map<int32_t, std::unique_ptr<CatalogEntry>>;

  // Lists (CatalogLists.cpp).
  bool ReadListFile(TiXmlDocument& document, const std::string& path);
  int32_t ReadSections(TiXmlDocument& document);
  void ReadWebUrls(const TiXmlElement& section);
  void ReadDownloadCenters(const TiXmlElement& section);
  void ReadOnlineCenters(const TiXmlElement& section);
  void ReadGames(const TiXmlElement& section);
  void ReadRooms(const TiXmlElement& section);
  void ReadTrees(const TiXmlElement& section);
  std::unique_ptr<ListTree> NewTree(std::string name, int32_t id, int32_t archive);
  void ReadNodes(const TiXmlElement& element, ListTree* tree, CatalogNode* parent);
  bool LoadArchive(std::unique_ptr<TiXmlDocument>& document, bool& loaded, const std::vector<std::string>& paths);

  // Favourites (Favorites.cpp).
  ListNode* NewFavoriteNode(const GameEntry& game);
  int32_t MaxFavorite();
  bool SaveFavorites(const std::string& path);

  HBITMAP DefaultIcon(int32_t kind);

  std::array<ContentTable, 5> content_;  // kinds 3 to 7
  std::map<int32_t, WebUrlEntry> webUrls_;
  std::vector<DownloadCenter> downloadCenters_;
  std::vector<OnlineCenter> onlineCenters_;
  std::list<GameServerEntry> testedServers_;
  std::list<GameServerEntry> serverList_;
  std::map<std::string, std::unique_ptr<CatalogTree>> trees_;
  std::map<int32_t, std::unique_ptr<CatalogTree>> subTrees_;
  std::array<std::map<int32_t, platform::gdi::OwnedObject>, 15> icons_;
  // Bitmaps replaced in a map or handed to favourite nodes: nodes and callers
  // may still draw them, so they go with the object.
  std::vector<platform::gdi::OwnedObject> looseBitmaps_;
  std::list<FavoriteEntry> favorites_;
  std::vector<CatalogNode*> pendingIcons_;
  std::unique_ptr<TiXmlDocument> mainList_;
  bool mainLoaded_ = false;
  std::unique_ptr<TiXmlDocument> areaList_;
  bool areaLoaded_ = false;
  int32_t userValue_ = 0;
  int32_t unattached_ = 0;
  std::string favoritesPath_;
  OnlineCountTexts onlineTexts_;
};

// Attribute readers of the lists: atoi of the text (0 when missing) and the
// text itself (empty when missing).
int32_t IntAttribute(const TiXmlElement& element, const char* name);
std::string TextAttribute(const TiXmlElement& element, const char* name);

}  // namespace catalog
