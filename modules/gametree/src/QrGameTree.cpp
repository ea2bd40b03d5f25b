// The game tree: notifications, lazy filling, icons, menu and scroll bar.
#include "gametree/QrGameTree.h"

#include "QrLib/Utility/PathUtil.h"
#include "engine/base/engine_globals.h"
#include "engine/file/paths.h"
#include "panel/PanelNotifyRecord.h"

#include <cstdlib>
#include <cstring>

namespace QrLib {
namespace {

constexpr const char* kPlaceholder = "正在加载游戏列表...";
constexpr const char* kHelpText = "查看游戏帮助";
constexpr int kWebRoomBitmap = 3007;

// The module-wide record every notification carries.
PanelNotifyRecord g_record;

// A folder name taken from the game lists: one plain path component.
bool PlainComponent(const std::string& name) {
  // "." and ".." are refused because they would lead out of the game's own folder. The colon below
  // also stops drive forms such as "C:x".
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("\\/:") == std::string::npos;
}

// `relative` under the engine base directory; empty when it does not fit.
std::string EnginePath(const std::string& relative) {
  if (relative.size() >= MAX_PATH) return {};
  char out[MAX_PATH] = {};
  engine::MakeEnginePath(relative.c_str(), out, sizeof out);
  std::string path = out;
  // A result that fills the buffer may have been cut, so it is refused too: with MAX_PATH at 260
  // the longest accepted path has 258 characters.
  return path.size() + 1 >= MAX_PATH ? std::string() : path;
}

// The environment is read at each call, so a change shows at the next right press. Any value but
// "1" means the default colours.
bool AlternateSkin() {
  const char* index = std::getenv("SKIN_INDEX");
  return index && std::strcmp(index, "1") == 0;
}

}  // namespace

QrGameTree::QrGameTree() = default;
QrGameTree::~QrGameTree() = default;

// The tree and its renderers must hold the same pointer. With null, clicks load no lists and rows
// ask for no online counts.
void QrGameTree::SetCatalog(GameCatalogObject* catalog) {
  m_catalog = catalog;
  m_renderers.SetCatalog(catalog);
}

CatalogNode* QrGameTree::NodeOf(HTREEITEM item) const {
  return item ? reinterpret_cast<CatalogNode*>(GetItemData(item)) : nullptr;
}

bool QrGameTree::GameInstalled(const GameEntry& game) {
  if (!PlainComponent(game.keyword)) return false;
  std::string path = EnginePath("Games\\" + game.keyword + "\\" + game.keyword + ".exe");
  return !path.empty() && FileExists(path);
}

std::string QrGameTree::GameIconPath(const std::string& folder) {
  if (!PlainComponent(folder)) return {};
  return EnginePath("Games\\" + folder + "\\Config\\gameico.bmp");
}

// The message carries the address of the one shared record, and the next notification overwrites
// it. A receiver that needs the values later, or that causes another notification, must copy them
// first. The WPARAM is the tree's parent, not the tree.
void QrGameTree::Notify(uint32_t code, CatalogNode* node) {
  g_record.code = code;
  g_record.a = reinterpret_cast<uintptr_t>(node);
  g_record.b = 0;
  if (!m_notify) return;
  HWND parent = ::GetParent(m_hWnd);
  ::SendMessageA(m_notify, kPanelNotifyMessage, static_cast<WPARAM>(parent), reinterpret_cast<LPARAM>(&g_record));
}

void QrGameTree::LayoutScrollBar() {
  if (!m_scrollBar.m_hWnd) return;
  CRect r;
  GetWindowRect(&r);
  // The bar is a child of the tree's parent, so the screen rectangle is converted to that window's
  // coordinates; the 2 points are the rectangle's two corners.
  if (HWND parent = ::GetParent(m_hWnd)) ::MapWindowPoints(0, parent, reinterpret_cast<POINT*>(&r), 2);
  // The bar starts at the tree's right edge and lies outside it: a tree from 0 to 280 gets a bar
  // from 280 to 297. A top offset of 20 moves it down 20 pixels and shortens it by as much.
  m_scrollBar.MoveWindow(r.right, r.top + m_scrollTop, 17, r.Height() - m_scrollTop, TRUE);
  m_scrollBar.Refresh(TRUE);
}

// The first child is asked for again each time, since a deleted item's handle can't be used to
// reach its sibling.
void QrGameTree::DeleteChildren(HTREEITEM item) {
  while (HTREEITEM child = GetChildItem(item)) DeleteItem(child);
}

void QrGameTree::DrawItem(SkinDC& dc, HTREEITEM item) {
  CRect row;
  GetItemRect(item, &row, FALSE);
  int h = static_cast<int>(GetItemHeight());
  // Shading follows the place in the window, not the item: with 22-pixel rows a top of 44 is even
  // and 66 is odd. Rows above the window give -1, hence the test against 0 and not 1.
  bool odd = h > 0 && (row.top / h) % 2 != 0;
  CatalogNode* node = NodeOf(item);
  if (!node) return;
  if (GameTreeRenderer* renderer = m_renderers.ForKind(node->kind)) renderer->Draw(dc, item, *this, odd);
}

int QrGameTree::OnCreate(LPCREATESTRUCTA) {
  int result = static_cast<int>(Default());
  // The bar becomes the tree's sibling, so it doesn't hide or move with the tree; OnShowWindow and
  // LayoutScrollBar do that.
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | WS_GROUP, CRect(), this, GetParent(), 0, kScrollBarId);
  m_menu.Create(this);
  m_menu.AppendItem(kHelpCommand, kHelpText, -1, FALSE, 0);
  return result;
}

void QrGameTree::OnDestroy() {
  m_menu.DestroyWindow();
  Default();
}

void QrGameTree::OnSize(UINT type, int cx, int cy) {
  LayoutScrollBar();
  QrTreeCtrl::OnSize(type, cx, cy);
}

void QrGameTree::OnShowWindow(BOOL show, UINT) {
  Default();
  if (!m_scrollBar.m_hWnd) return;
  m_scrollBar.ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (show) LayoutScrollBar();
}

// The loading that follows blocks painting, so the row is shown at once. Its text is drawn by hand
// because DrawItem skips an item without a node. The caller must delete the returned item.
HTREEITEM QrGameTree::ShowPlaceholder(HTREEITEM item) {
  HTREEITEM placeholder = InsertItem(kPlaceholder, item, TVI_LAST);
  Expand(item, TVE_EXPAND);
  UpdateWindow();
  CClientDC dc(this);
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  CRect r;
  if (placeholder && GetItemRect(placeholder, &r, TRUE)) {
    int text_height = dc.GetTextExtent(kPlaceholder).cy;
    r.left -= 20;
    r.top += (r.Height() - text_height) / 2;
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(kPlaceholder, &r, DT_CENTER);
  }
  if (old) dc.SelectObject(old);
  return placeholder;
}

void QrGameTree::LoadGameIcon(CatalogNode* game) {
  auto* entry = dynamic_cast<GameEntry*>(game->content);
  if (!entry) return;
  HBITMAP icon = 0;
  if (entry->roomModule == "WebTableRoom") {
    icon = static_cast<HBITMAP>(LoadImageA(engine::ThisModuleHandle(), MAKEINTRESOURCEA(kWebRoomBitmap), IMAGE_BITMAP, 0, 0, 0));
  } else {
    std::string path = GameIconPath(entry->keyword);
    if (!path.empty() && FileExists(path)) {
      icon = static_cast<HBITMAP>(LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    }
  }
  // A failed load leaves the node's icon as it was.
  if (icon) game->icon = icon;
}

void QrGameTree::ItemExpanded(HTREEITEM item) {
  CatalogNode* node = NodeOf(item);
  if (!node || (node->kind != catalog_kind::kRoot && node->kind != catalog_kind::kBranch) || node->iconsLoaded) return;
  bool has_game = false;
  for (CatalogNode* child : node->children) has_game = has_game || (child && child->kind == catalog_kind::kGame);
  // iconsLoaded stays 0 here, so a node without direct game children is looked at again at its
  // next expansion.
  if (!has_game) return;
  // This must be set before ShowPlaceholder, whose Expand comes back through WindowProc and would
  // otherwise enter this method again.
  node->iconsLoaded = 1;
  DeleteChildren(item);
  HTREEITEM placeholder = ShowPlaceholder(item);
  for (CatalogNode* child : node->children) {
    if (child && child->kind == catalog_kind::kGame && child->content) LoadGameIcon(child);
  }
  if (placeholder) DeleteItem(placeholder);
  node->InsertChildren(this, item, catalog_kind::kGame, 1);
}

// The caller must have checked that m_catalog is set and that the list is not yet loaded.
void QrGameTree::LoadLazyList(HTREEITEM item, CatalogNode* node) {
  HCURSOR old = ::SetCursor(LoadCursorA(0, IDC_WAIT));
  HTREEITEM placeholder = ShowPlaceholder(item);
  // The node's own archive comes first, then its tree's, then -1.
  int32_t which = node->archive != -1 ? node->archive : (node->tree ? node->tree->archive : -1);
  m_catalog->LoadArchives(which, node->id);
  if (placeholder) DeleteItem(placeholder);
  if (CatalogTree* sub = m_catalog->FindSubTree(node->id)) {
    sub->CloneInto(node);
    node->InsertChildren(this, item, catalog_kind::kRoom, 1);
    // When the catalogue doesn't find the list this stays 0, and the next click tries again.
    node->subTreeLoaded = 1;
  }
  // ShowPlaceholder left the item open. It is closed here so that the toggle in OnLButtonDown
  // opens it; without this the first click would shut the new list.
  Expand(item, TVE_COLLAPSE);
  ::SetCursor(old);
}

void QrGameTree::OnLButtonDown(UINT, CPoint) {
  SelectItem(m_hot);
  if (!m_hot) return;
  HTREEITEM item = m_hot;
  CatalogNode* node = NodeOf(item);
  // Loading comes before the notification, so the receiver already sees the new children.
  if (m_catalog && node && node->hasSubTree && !node->subTreeLoaded) LoadLazyList(item, node);
  Notify(panel_notify::kGameTreeClick, node);
  if (ItemHasChildren(item)) {
    Expand(item, TVE_TOGGLE);
    Invalidate(TRUE);
  }
  SetFocus();
  m_scrollBar.Refresh(TRUE);
}

void QrGameTree::OnLButtonUp(UINT, CPoint) {
  Default();
  m_scrollBar.Refresh(TRUE);
}

void QrGameTree::OnLButtonDblClk(UINT, CPoint) {
  if (m_hot) {
    // The receiver may scroll the tree, so the position is taken before the notification and set
    // again after it.
    int pos = GetScrollPos(SB_VERT);
    Notify(panel_notify::kGameTreeDoubleClick, NodeOf(m_hot));
    SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, pos), 0);
    m_scrollBar.Refresh(TRUE);
  }
  Default();
}

void QrGameTree::OnRButtonDown(UINT, CPoint point) {
  if (!m_hot) return;
  CatalogNode* node = NodeOf(m_hot);
  Notify(panel_notify::kGameTreeContextMenu, node);
  m_scrollBar.Refresh(TRUE);
  if (!node || (node->kind != catalog_kind::kGame && node->kind != catalog_kind::kSite)) return;
  Default();
  ClientToScreen(&point);
  m_menu.ClearItems();
  m_menu.AppendItem(kHelpCommand, kHelpText, -1, FALSE, 0);
  // For a site the menu acts on the node above it. The node is kept until OnCommand reports it.
  m_menuNode = node->kind == catalog_kind::kGame ? node : node->parent;
  if (AlternateSkin()) {
    m_menu.m_hotTop = RGB(156, 156, 156);
    m_menu.m_hotBottom = RGB(128, 128, 128);
    m_menu.m_band = RGB(106, 198, 244);
    m_menu.m_border = RGB(128, 128, 128);
  } else {
    m_menu.m_hotTop = RGB(241, 167, 44);
    m_menu.m_hotBottom = RGB(227, 150, 23);
    m_menu.m_band = RGB(240, 187, 75);
    m_menu.m_border = RGB(242, 191, 84);
  }
  m_menu.TrackPopup(point.x, point.y, this);
}

BOOL QrGameTree::OnCommand(WPARAM wparam, LPARAM) {
  if (LOWORD(wparam) != kHelpCommand) return FALSE;
  if (m_menuNode) Notify(panel_notify::kGameTreeMenuCommand, m_menuNode);
  return TRUE;
}

BOOL QrGameTree::OnMouseWheel(UINT, short, CPoint) {
  Default();
  // Shading depends on the place in the window, so after a scroll by an odd number of rows each
  // row still in view needs its other shade.
  Invalidate(TRUE);
  m_scrollBar.Refresh(TRUE);
  return TRUE;
}

LRESULT QrGameTree::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // Expansions are caught here whatever the parent window is (it may not be
  // a window-library window that reflects TVN_ITEMEXPANDED back).
  HTREEITEM watched = nullptr;
  // TVM_EXPAND also covers the Expand calls made by this class, such as the toggle on a click.
  if (message == TVM_EXPAND) watched = reinterpret_cast<HTREEITEM>(lparam);
  else if (message == WM_KEYDOWN) watched = GetSelectedItem();
  else if (message == WM_LBUTTONDBLCLK) watched = HitTest(CPoint(lparam));
  // Only a change from closed to open counts, so the state is taken before the message is handled.
  bool was_expanded = watched && (GetItemState(watched, TVIS_EXPANDED) & TVIS_EXPANDED);
  LRESULT result = QrTreeCtrl::WindowProc(message, wparam, lparam);
  // Handling the message may have destroyed the window, so m_hWnd is tested before the item is
  // asked again.
  if (watched && !was_expanded && m_hWnd && (GetItemState(watched, TVIS_EXPANDED) & TVIS_EXPANDED)) ItemExpanded(watched);
  return result;
}

}  // namespace QrLib
