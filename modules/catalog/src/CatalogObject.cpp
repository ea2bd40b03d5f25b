/*
 * Creates, empties and searches the catalogue object. The content tables own the games and rooms,
 * while tree nodes only point to them, so both are emptied together in Clear. The lookups return
 * borrowed pointers that end with the next Clear, and null when nothing matches. The web addresses
 * are copied out instead and may be kept.
 */
#include "CatalogObject.h"

#include <cstdlib>
#include <cstring>

namespace catalog {

std::unique_ptr<GameCatalogObject> CreateCatalogObject() { return std::make_unique<CatalogObject>(); }

int32_t IntAttribute(const TiXmlElement& element, const char* name) {
  const char* value = element.Attribute(name);
  // atoi reads leading digits only: "12abc" gives 12 and "abc" gives 0, so 0 does not prove that
  // the attribute was there.
  return value ? std::atoi(value) : 0;
}

std::string TextAttribute(const TiXmlElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

CatalogObject::CatalogObject() = default;

CatalogObject::~CatalogObject() {
  ClearIcons();
  Clear();
  ClearServerList();
  WaitForWorker();
}

void CatalogObject::Clear() {
  if (!favoritesPath_.empty()) {
    // Saving comes first, and the path is then emptied, so that the second Clear made by the
    // destructor does not write the file again.
    SaveFavorites(favoritesPath_);
    favoritesPath_.clear();
  }
  trees_.clear();
  subTrees_.clear();
  webUrls_.clear();
  mainList_.reset();
  // Resetting the flags is what lets LoadArchives read the lists again. Centres, icons and
  // favourite entries are not touched by Clear.
  mainLoaded_ = false;
  areaList_.reset();
  areaLoaded_ = false;
  for (ContentTable& table : content_) table.clear();
}

CatalogEntry* CatalogObject::FindContent(int32_t kind, int32_t id) {
  if (kind < catalog_kind::kBranch || kind > catalog_kind::kRoom) return nullptr;
  // Kind 3 uses table 0 and kind 7 table 4; the test above keeps the index within the five tables.
  ContentTable& table = content_[static_cast<size_t>(kind - catalog_kind::kBranch)];
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second.get();
}

// Several trees can share an archive number; the first in key order is returned, not the first
// loaded.
CatalogTree* CatalogObject::FindTreeByArchive(int32_t archive) {
  for (auto& [key, tree] : trees_) {
    if (tree->archive == archive) return tree.get();
  }
  return nullptr;
}

CatalogTree* CatalogObject::FindTreeByKey(const char* key) {
  auto it = trees_.find(key ? key : "");
  return it == trees_.end() ? nullptr : it->second.get();
}

CatalogTree* CatalogObject::FindTreeById(int32_t id) {
  for (auto& [key, tree] : trees_) {
    if (tree->id == id) return tree.get();
  }
  return nullptr;
}

CatalogTree* CatalogObject::FindSubTree(int32_t id) {
  auto it = subTrees_.find(id);
  return it == subTrees_.end() ? nullptr : it->second.get();
}

int32_t CatalogObject::GetWebUrlEntry(int32_t type, WebUrlEntry& out) {
  auto it = webUrls_.find(type);
  if (it == webUrls_.end()) return 0;
  out = it->second;
  return 1;
}

int32_t CatalogObject::GetWebUrl(int32_t type, char* buffer, int32_t size) {
  auto it = webUrls_.find(type);
  if (it == webUrls_.end()) return 0;
  if (buffer && size > 0) {
    // One byte is kept for the terminator: a size of 8 and a 20-byte address give 7 bytes and the
    // null. The result is 1 even for a cut address, and a null buffer just asks whether the type
    // exists.
    size_t n = std::min(it->second.url.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, it->second.url.data(), n);
    buffer[n] = '\0';
  }
  return 1;
}

void CatalogObject::FormatOnlineCount(int32_t count, int32_t kind, std::string& text, int32_t*) {
  onlineTexts_.Format(count, kind, text);
}

}  // namespace catalog
