// The skinned popup menu: a rounded popup window with a coloured band,
// submenus beside their items, keyboard navigation and a drop shadow. A
// chosen item is posted to the owner as WM_COMMAND.
#pragma once

#include "QrLib/Controls/QrShandowCtrl.h"
#include "platform/mfc/afxwin.h"

#include <memory>
#include <string>
#include <vector>

namespace QrLib {

class SkinDC;
struct SkinImage;
class SkinFrame;

class QrSkinMenu;

class QrSkinMenuItem {
 public:
  QrSkinMenuItem(QrSkinMenu* menu, int index) : menu(menu), index(index) {}
  ~QrSkinMenuItem();
  QrSkinMenuItem(const QrSkinMenuItem&) = delete;
  QrSkinMenuItem& operator=(const QrSkinMenuItem&) = delete;

  // The submenu; with `create`, made (window included) when there is none.
  QrSkinMenu* GetSubmenu(BOOL create);
  // Shows the submenu beside this item.
  void OpenSubmenu();
  // Hides the submenu and, down the chain, every submenu opened from it.
  void HideSubmenuChain();
  bool SubmenuVisible() const;
  void Draw(SkinDC& dc, bool hot);

  CRect rect;
  UINT commandId = 0;
  DWORD itemData = 0;
  std::string text;
  int check = -1;  // -1: no box
  bool separator = false;
  bool inactive = false;  // never highlighted
  QrSkinMenu* menu;
  int index;
  QrSkinMenu* submenu = nullptr;  // owned
};

class QrSkinMenu : public CWnd {
 public:
  QrSkinMenu();
  explicit QrSkinMenu(QrSkinMenu* parent);
  ~QrSkinMenu() override;

  // Registers the class, makes the font and the hidden popup window owned by
  // `owner`; non-zero on success.
  BOOL Create(CWnd* owner);
  int AppendItem(UINT id, const char* text, int check, BOOL inactive, DWORD data);
  int AppendSeparator();
  // Deletes the first item with `id`; the number of items left.
  int RemoveItem(UINT id);
  void ClearItems();
  // Places, shows and focuses the menu at the screen point; `owner` plays no part.
  BOOL TrackPopup(int x, int y, CWnd* owner);
  // Hides this menu and every parent menu up the chain.
  void HideAll();

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int ItemCount() const { return static_cast<int>(m_items.size()); }
  QrSkinMenuItem* Item(int index) const { return m_items.at(static_cast<size_t>(index)).get(); }
  QrSkinMenuItem* HotItem() const { return m_hot; }
  QrSkinMenu* ParentMenu() const { return m_parent; }
  HWND CommandOwner() const { return m_owner; }
  // The top-left point the menu takes for a requested one (work-area rules).
  POINT PlaceOnWorkArea(POINT at) const;
  // Drawn over the background when set (not owned; null: none).
  void SetBackgroundFrame(const SkinFrame* frame) { m_frame = frame; }

  // Colours; the owner may change them after construction.
  COLORREF m_hotTop = RGB(241, 167, 44);
  COLORREF m_hotBottom = RGB(227, 150, 23);
  COLORREF m_background = RGB(255, 255, 255);
  COLORREF m_band = RGB(239, 186, 74);
  COLORREF m_hotText = RGB(255, 255, 255);
  COLORREF m_text = RGB(0, 0, 0);
  COLORREF m_border = RGB(242, 191, 84);

 protected:
  int OnCreate(LPCREATESTRUCTA cs) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnKillFocus(CWnd* next) override;
  void OnDestroy() override;

 private:
  friend class QrSkinMenuItem;
  void Layout();
  void Renumber();
  QrSkinMenuItem* ItemAt(POINT p) const;
  void SetHot(QrSkinMenuItem* item);
  void MoveHot(int step);
  void OpenHotSubmenu();
  void PostCommand(WPARAM wparam, LPARAM lparam) const;
  bool InChain(HWND hwnd) const;

  QrSkinMenu* m_parent = nullptr;
  QrShandowCtrl m_shadow;
  int m_width = 120;
  int m_height = 4;
  bool m_tracking = false;
  bool m_switching = false;
  CFont m_font;
  std::vector<std::unique_ptr<QrSkinMenuItem>> m_items;
  POINT m_last{-1, -1};
  HWND m_owner = 0;
  QrSkinMenuItem* m_hot = nullptr;
  const SkinFrame* m_frame = nullptr;
};

}  // namespace QrLib
