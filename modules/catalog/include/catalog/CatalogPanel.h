// The catalogue module's panel (GameCatalog): the common panel slots 0 to 8
// and the module's own slots 9 to 20, in this order.
#pragma once

#include "panel/GameCatalogObject.h"
#include "panel/PanelInterface.h"

class CatalogPanelInterface : public PanelInterface {
 public:
  virtual int Reserved9(int, int) = 0;                              // 9: 1
  virtual int Reserved10(int) = 0;                                  // 10: 1
  // Loads a compressed game-list file, the favourites and shows the trees;
  // 1 or 0.
  virtual int LoadGameCatalog(const char* path) = 0;                // 11
  // Empties both trees of the view, then the catalogue (saving favourites).
  virtual void ClearCatalog() = 0;                                  // 12
  // One list file into the catalogue, nothing else.
  virtual int LoadCatalogFile(const char* path) = 0;                // 13
  virtual void RedrawTree() = 0;                                    // 14
  // The online label shows the total.
  virtual void ShowOnlineCount(int total) = 0;                      // 15
  virtual void UpdateFavorite(int gameId, int treeId) = 0;          // 16
  virtual int LoadCatalogArchives(int which, int subTreeId) = 0;    // 17
  // The 732-byte login record.
  virtual void SetLoginRecord(const void* record) = 0;              // 18
  virtual int RefreshGameIcon(CatalogNode* node) = 0;               // 19
  // The module-wide object; valid until the module is unloaded.
  virtual GameCatalogObject* GetGameCatalog() = 0;                  // 20

 protected:
  ~CatalogPanelInterface() = default;
};

// Message 0x2400 codes the lobby sends the catalogue panel window.
namespace catalog_panel_code {
// The skin tint changed: the trees place their scroll bars again.
inline constexpr uint32_t kSkinChanged = 0x2005;
}  // namespace catalog_panel_code
