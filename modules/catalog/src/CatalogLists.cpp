// The compressed game lists: reading the container, the sections, the trees
// and the sub-trees on demand.
#include "CatalogObject.h"

#include "engine/file/paths.h"
#include "engine/file/work_folders.h"
#include "utility/ListContainer.h"
#include "utility/XmlDepth.h"
#include "utility/XmlLookup.h"

namespace catalog {
namespace {

// The child elements of a section, up to the first child that is not one.
template <typename Fn>
void ForEachElement(const TiXmlElement& parent, Fn&& fn) {
  for (const TiXmlNode* child = parent.FirstChild(); child; child = child->NextSibling()) {
    const TiXmlElement* element = child->ToElement();
    // This ends the whole section rather than skipping one child: an XML comment between two games
    // hides the second game and all that follow.
    if (!element) return;
    fn(*element);
  }
}

// A failure gives "", which ReadListFile counts as a failed read, so LoadArchive goes on to its
// next path.
std::string UserListPath(const char* name) {
  char path[MAX_PATH] = {};
  return engine::GetUserDirPath(name, path, sizeof path) ? std::string(path) : std::string();
}

std::string EngineListPath(const char* name) {
  char path[MAX_PATH] = {};
  engine::MakeEnginePath(name, path, sizeof path);
  return path;
}

}  // namespace

bool CatalogObject::ReadListFile(TiXmlDocument& document, const std::string& path) {
  std::string text;
  if (path.empty() || !utility::ReadListContainer(path, &text)) return false;
  // LoadArchive tries several paths with one document, so the content and the error of an earlier
  // attempt must go first, or a good second file would still be reported as broken. If the
  // container itself cannot be read, the document is left as it was.
  document.Clear();
  document.ClearError();
  utility::ParseXmlWithinDepth(&document, text.c_str(), TIXML_ENCODING_LEGACY);
  return !document.Error();
}

// The icons come first because NewTree and ReadNodes copy the default icon handles into the nodes
// they make. They are loaded even if the list then turns out to be unreadable.
int32_t CatalogObject::Load(const char* path, int32_t) {
  LoadBuiltinIcons();
  LoadIconFiles();
  TiXmlDocument document;
  if (!path || !ReadListFile(document, path)) return 0;
  return ReadSections(document);
}

// Games and rooms have to be read before the trees, since ReadNodes looks up each node's content
// at once and a later entry would not be linked. Each section may be missing, and only the first
// one of a name is read. The result says only that there was a root element, not that anything was
// found in it.
int32_t CatalogObject::ReadSections(TiXmlDocument& document) {
  const TiXmlElement* root = document.RootElement();
  if (!root) return 0;
  if (auto* s = utility::FirstChildElementNoCase(root, "WebURL")) ReadWebUrls(*s);
  if (auto* s = utility::FirstChildElementNoCase(root, "DownloadCenters")) ReadDownloadCenters(*s);
  if (auto* s = utility::FirstChildElementNoCase(root, "OnlineCenters")) ReadOnlineCenters(*s);
  if (auto* s = utility::FirstChildElementNoCase(root, "Games")) ReadGames(*s);
  if (auto* s = utility::FirstChildElementNoCase(root, "TableRooms")) ReadRooms(*s);
  if (auto* s = utility::FirstChildElementNoCase(root, "GameTrees")) ReadTrees(*s);
  return 1;
}

// There is one entry per type and the last one wins: a second element of type 4 overwrites id, url
// and config of the first. Games and rooms do the opposite and keep the first.
void CatalogObject::ReadWebUrls(const TiXmlElement& section) {
  ForEachElement(section, [&](const TiXmlElement& e) {
    int32_t type = IntAttribute(e, "type");
    auto [it, added] = webUrls_.try_emplace(type);
    WebUrlEntry& entry = it->second;
    if (added) entry.type = type;
    entry.id = IntAttribute(e, "id");
    entry.url = TextAttribute(e, "url");
    entry.config = TextAttribute(e, "config");
  });
}

// Centres are appended without a check for duplicates, so those of a second list join the ones
// already there, including any set through AddDownloadCenter.
void CatalogObject::ReadDownloadCenters(const TiXmlElement& section) {
  ForEachElement(section, [&](const TiXmlElement& e) {
    downloadCenters_.push_back(
        {IntAttribute(e, "id"), IntAttribute(e, "nettype"), TextAttribute(e, "keyword"), TextAttribute(e, "dir")});
  });
}

void CatalogObject::ReadOnlineCenters(const TiXmlElement& section) {
  ForEachElement(section, [&](const TiXmlElement& e) {
    onlineCenters_.push_back({IntAttribute(e, "id"), IntAttribute(e, "nettype"), TextAttribute(e, "url")});
  });
}

// The first entry of an id stays, also across several lists. Nodes hold plain pointers to these
// entries, so replacing one would leave them pointing to freed memory.
void CatalogObject::ReadGames(const TiXmlElement& section) {
  ContentTable& table = content_[catalog_kind::kGame - catalog_kind::kBranch];
  ForEachElement(section, [&](const TiXmlElement& e) {
    int32_t id = IntAttribute(e, "id");
    if (table.count(id)) return;
    auto game = std::make_unique<GameEntry>();
    game->id = id;
    game->recordSize = 64;
    game->kind = catalog_kind::kGame;
    game->keyword = TextAttribute(e, "keyword");
    game->name = TextAttribute(e, "name");
    game->nodeName = TextAttribute(e, "nodename");
    game->url = TextAttribute(e, "url");
    game->roomModule = TextAttribute(e, "tableroom");
    game->config = TextAttribute(e, "config");
    game->md5 = TextAttribute(e, "md5");
    table.emplace(id, std::move(game));
  });
}

void CatalogObject::ReadRooms(const TiXmlElement& section) {
  // Games and rooms have separate tables, so a game and a room may share an id. As with games, the
  // first entry of an id stays.
  ContentTable& table = content_[catalog_kind::kRoom - catalog_kind::kBranch];
  ForEachElement(section, [&](const TiXmlElement& e) {
    int32_t id = IntAttribute(e, "id");
    if (table.count(id)) return;
    auto room = std::make_unique<RoomEntry>();
    room->id = id;
    room->recordSize = 76;
    room->kind = catalog_kind::kRoom;
    room->name = TextAttribute(e, "name");
    room->nodeName = TextAttribute(e, "nodename");
    room->host = TextAttribute(e, "ip");
    room->port = IntAttribute(e, "port");
    room->maxPlayers = IntAttribute(e, "maxplayers");
    room->tableCount = IntAttribute(e, "tablecnt");
    room->tableChairCount = IntAttribute(e, "tablechaircnt");
    room->tableStyle = IntAttribute(e, "tablestyle");
    room->playType = room->playType2 = IntAttribute(e, "playtype");
    room->serverId = IntAttribute(e, "svrid");
    room->roomModeRule = TextAttribute(e, "roommoderule");
    table.emplace(id, std::move(room));
  });
}

// The tree owns the raw root and deletes it in its destructor. The root's back pointer remains
// valid when the unique_ptr is moved into a map, because the tree itself does not move.
std::unique_ptr<ListTree> CatalogObject::NewTree(std::string name, int32_t id, int32_t archive) {
  auto tree = std::make_unique<ListTree>();
  tree->name = std::move(name);
  tree->id = id;
  tree->archive = archive;
  tree->owner = this;
  auto* root = new ListNode;
  root->kind = catalog_kind::kRoot;
  root->icon = DefaultIcon(catalog_kind::kRoot);
  root->tree = tree.get();
  tree->root = root;
  return tree;
}

void CatalogObject::ReadTrees(const TiXmlElement& section) {
  ForEachElement(section, [&](const TiXmlElement& e) {
    auto tree = NewTree(TextAttribute(e, "nodename"), IntAttribute(e, "id"), 1);
    tree->nodeKind = IntAttribute(e, "nodetypeid");
    tree->contentId = IntAttribute(e, "contentid");
    if (trees_.count(tree->key)) return;
    ReadNodes(e, tree.get(), tree->root);
    // Reading the key beside std::move is fine: the move hands over only the pointer, and the
    // string stays where it is on the heap.
    trees_.emplace(tree->key, std::move(tree));
  });
}

// Turns each child element into a node, whatever its tag, and calls itself for the elements
// inside, so the tree has the shape and order of the XML. A node belongs to its parent as soon as
// it is in children. Content is linked for games and rooms only and is null for an unknown id;
// other nodes rely on their own name.
void CatalogObject::ReadNodes(const TiXmlElement& element, ListTree* tree, CatalogNode* parent) {
  ForEachElement(element, [&](const TiXmlElement& e) {
    auto* node = new ListNode;
    node->tree = tree;
    node->parent = parent;
    node->id = IntAttribute(e, "id");
    node->kind = IntAttribute(e, "nodetypeid");
    node->contentId = IntAttribute(e, "contentid");
    node->expand = IntAttribute(e, "expand");
    node->url = TextAttribute(e, "url");
    node->nodeName = TextAttribute(e, "nodename");
    node->hasSubTree = IntAttribute(e, "havesubtree");
    if (node->kind == catalog_kind::kGame || node->kind == catalog_kind::kRoom)
      node->content = FindContent(node->kind, node->contentId);
    node->icon = DefaultIcon(node->kind);
    parent->children.push_back(node);
    ReadNodes(e, tree, node);
  });
}

// Can be called again at no cost, as a sub-tree already loaded gives 1 without looking at the
// list. The new tree goes into subTrees_, where only FindSubTree looks, so FindTreeById does not
// return it.
int32_t CatalogObject::LoadSubTree(TiXmlDocument* list, int32_t id) {
  if (FindSubTree(id)) return 1;
  const TiXmlElement* root = list ? list->RootElement() : nullptr;
  if (!root) return 0;
  const TiXmlElement* found = utility::FirstChildElementNoCase(root, "SubTree");
  while (found && IntAttribute(*found, "id") != id) found = utility::NextSiblingElementNoCase(found, "SubTree");
  if (!found) return 0;
  auto tree = NewTree("子树", id, 0);
  ReadNodes(*found, tree.get(), tree->root);
  subTrees_.emplace(id, std::move(tree));
  return 1;
}

// Takes the first path that can be read. When none can, loaded stays false and the next call tries
// again. True means that a document was read; loaded becomes true only if it had a root element as
// well.
bool CatalogObject::LoadArchive(std::unique_ptr<TiXmlDocument>& document, bool& loaded,
                                const std::vector<std::string>& paths) {
  if (loaded) return true;
  document = std::make_unique<TiXmlDocument>();
  bool read = false;
  for (const std::string& path : paths) {
    if ((read = ReadListFile(*document, path))) break;
  }
  if (!read) return false;
  loaded = ReadSections(*document) != 0;
  return true;
}

// The main list is needed for any value from 1 up, and it goes first so that nodes of the area
// list can refer to its games and rooms. With 1 the sub-tree is taken from the main list, with 2
// or more from the area list alone. Once the main list is loaded, a change of unattached_ has no
// effect on it until Clear.
int32_t CatalogObject::LoadArchives(int32_t which, int32_t subTreeId) {
  if (which < 1) return 0;
  std::string main = UserListPath(unattached_ ? "unattachedgamecatalog_2.zip" : "gamecatalog_2.zip");
  // The user's own copy is preferred; the list in the engine folder is the fallback.
  if (!LoadArchive(mainList_, mainLoaded_, {main, EngineListPath("gamecatalog_2.zip")})) return 0;
  if (which == 1) return LoadSubTree(mainList_.get(), subTreeId);
  if (!LoadArchive(areaList_, areaLoaded_, {EngineListPath("areagamecatalog_2.zip")})) return 0;
  return LoadSubTree(areaList_.get(), subTreeId);
}

}  // namespace catalog
