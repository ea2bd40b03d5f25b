// The game catalogue's tree control: one renderer per kind of catalogue
// node, its own skinned scroll bar, a one-item context menu, lazy filling of
// games and rooms under a "loading" placeholder, game icons, download hints
// and online counts. It reports to a notify window with message 0x2400.
// Built into each module that shows it (static library modules::gametree), so
// that its paths resolve against that module's engine base directory.
#pragma once

#include "QrLib/Controls/QrScrollBar.h"
#include "QrLib/Controls/QrSkinMenu.h"
#include "QrLib/Controls/QrTreeCtrl.h"
#include "panel/GameCatalogObject.h"

#include <memory>
#include <string>

namespace QrLib {

class QrGameTree;

// Draws one item of one node kind.
class GameTreeRenderer {
 public:
  virtual ~GameTreeRenderer() = default;
  virtual int Draw(SkinDC& dc, HTREEITEM item, QrGameTree& tree, bool odd_row) = 0;
  GameCatalogObject* catalog = nullptr;
};

// One renderer for each of the kinds 1 and 3 to 7, and a default one (the
// row background) for any other kind; kind 2 has none.
struct GameTreeRendererSet {
  GameTreeRendererSet();
  ~GameTreeRendererSet();
  GameTreeRenderer* ForKind(int32_t kind) const;
  void SetCatalog(GameCatalogObject* catalog);

  std::unique_ptr<GameTreeRenderer> byKind[8];
  std::unique_ptr<GameTreeRenderer> fallback;
};

class QrGameTree : public QrTreeCtrl {
 public:
  static constexpr UINT kHelpCommand = 8801;
  static constexpr UINT kScrollBarId = 0xFFFF;

  QrGameTree();
  ~QrGameTree() override;

  void SetNotifyWindow(HWND window) { m_notify = window; }
  void SetCatalog(GameCatalogObject* catalog);
  GameCatalogObject* Catalog() const { return m_catalog; }
  // Puts the scroll bar along the tree's right edge, 17 pixels wide.
  void LayoutScrollBar();
  void SetScrollBarTopOffset(int offset) { m_scrollTop = offset; }
  void DeleteChildren(HTREEITEM item);
  void DrawItem(SkinDC& dc, HTREEITEM item) override;

  CatalogNode* NodeOf(HTREEITEM item) const;
  QrScrollBar& ScrollBar() { return m_scrollBar; }
  QrSkinMenu& Menu() { return m_menu; }
  CatalogNode* MenuNode() const { return m_menuNode; }

  // Whether the program of a game record exists: "Games\<folder>\<folder>.exe"
  // under the engine base directory. A folder name that is not one plain
  // path component never counts as installed.
  static bool GameInstalled(const GameEntry& game);
  // "Games\<folder>\Config\gameico.bmp" under the engine base directory;
  // empty for a folder name that is not one plain path component.
  static std::string GameIconPath(const std::string& folder);

  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 protected:
  int OnCreate(LPCREATESTRUCTA cs) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnRButtonDown(UINT flags, CPoint point) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;

 private:
  void Notify(uint32_t code, CatalogNode* node);
  void ItemExpanded(HTREEITEM item);
  HTREEITEM ShowPlaceholder(HTREEITEM item);
  void LoadLazyList(HTREEITEM item, CatalogNode* node);
  void LoadGameIcon(CatalogNode* game);

  GameCatalogObject* m_catalog = nullptr;
  int m_scrollTop = 0;
  QrScrollBar m_scrollBar;
  QrSkinMenu m_menu;
  HWND m_notify = 0;
  GameTreeRendererSet m_renderers;
  CatalogNode* m_menuNode = nullptr;
};

}  // namespace QrLib
