// The skinned popup menu.
#include "QrLib/Controls/QrSkinMenu.h"
#include "platform/user/automation.h"
#include "platform/user/window_dc.h"

#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Painter/SkinFrame.h"
#include "QrLib/Utility/KitWindow.h"
#include "platform/gdi/owned.h"

#include "platform/display/layered.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace QrLib {

namespace {

constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 4;
// Draw starts the text 32 pixels from the left, which leaves 19 on the right, where the submenu
// arrow goes.
constexpr int kTextPadding = 51;
constexpr int kMinWidth = 120;
constexpr int kTop = 2;

// The item rectangle the mouse must be in: 4 pixels off left and right,
// 1 off top and bottom.
CRect HitRect(const QrSkinMenuItem& item) {
  // An item of 0 to 120 by 2 to 24 reacts from 4 to 116 and 3 to 23, so there are small gaps
  // between neighbours that hit nothing.
  CRect r = item.rect;
  r.DeflateRect(4, 1);
  return r;
}

}  // namespace

// ---- QrSkinMenuItem ----------------------------------------------------------

QrSkinMenuItem::~QrSkinMenuItem() { delete submenu; }

// The submenu is created on the first request with create set and belongs to the item, which
// deletes it. Without create the result may be null.
QrSkinMenu* QrSkinMenuItem::GetSubmenu(BOOL create) {
  if (create && !submenu) {
    submenu = new QrSkinMenu(menu);
    submenu->Create(menu);
  }
  return submenu;
}

bool QrSkinMenuItem::SubmenuVisible() const { return submenu && submenu->m_hWnd && submenu->IsWindowVisible(); }

void QrSkinMenuItem::OpenSubmenu() {
  if (!menu || !submenu) return;
  CRect owner_rect;
  menu->GetWindowRect(&owner_rect);
  // Opens at the level of the item and overlaps the right edge of the menu by 4 pixels;
  // PlaceOnWorkArea counts on this overlap.
  submenu->TrackPopup(owner_rect.right - 4, owner_rect.top + rect.top, menu);
}

void QrSkinMenuItem::HideSubmenuChain() {
  for (QrSkinMenuItem* item = this; item && item->submenu;) {
    QrSkinMenu* sub = item->submenu;
    // Set before hiding: the submenu loses the focus then, and without the flag its OnKillFocus
    // could close the whole chain.
    sub->m_switching = true;
    if (sub->m_hWnd) sub->ShowWindow(SW_HIDE);
    item = sub->m_hot;
  }
}

// ---- QrSkinMenu ----------------------------------------------------------------

QrSkinMenu::QrSkinMenu() = default;

QrSkinMenu::QrSkinMenu(QrSkinMenu* parent) : m_parent(parent) {
  if (!parent) return;
  // The colours are copied once, so later changes to the parent do not reach a submenu that
  // already exists.
  m_hotTop = parent->m_hotTop;
  m_hotBottom = parent->m_hotBottom;
  m_background = parent->m_background;
  m_band = parent->m_band;
  m_hotText = parent->m_hotText;
  m_text = parent->m_text;
  m_border = parent->m_border;
}

QrSkinMenu::~QrSkinMenu() {
  // Cleared first because it points into m_items. Clearing the items deletes the submenus, whose
  // windows are owned by this one, before this window goes.
  m_hot = nullptr;
  m_items.clear();
  DestroyWindow();
}

namespace {

// Automation sees the items: kind "MenuItem", the text, the rectangle.
bool DescribeMenu(HWND hwnd, std::vector<platform::user::DescribedElement>* out) {
  auto* menu = dynamic_cast<QrSkinMenu*>(CWnd::FromHandlePermanent(hwnd));
  if (!menu) return false;
  for (int i = 0; i < menu->ItemCount(); ++i) {
    const QrSkinMenuItem* item = menu->Item(i);
    if (item->separator) continue;
    platform::user::DescribedElement e;
    e.kind = "MenuItem";
    e.rect = item->rect;
    e.visible = ::IsWindowVisible(hwnd) != FALSE;
    e.enabled = !item->inactive;
    e.hovered = item == menu->HotItem();
    e.has_text = true;
    e.text = item->text;
    out->push_back(std::move(e));
  }
  return true;
}

}  // namespace

BOOL QrSkinMenu::Create(CWnd* owner) {
  static platform::user::ScopedDescribeHook describe("QrSkinMenu", DescribeMenu);
  if (!RegisterKitClass("QrSkinMenu", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursorA(0, IDC_ARROW))) return FALSE;
  if (!m_font.GetSafeHandle()) {
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Tahoma");
    m_font.CreateFontIndirect(&lf);
  }
  HWND owner_hwnd = owner ? owner->m_hWnd : 0;
  // A submenu reports to the owner of the top-level menu, although its window is owned by its
  // parent menu.
  m_owner = m_parent ? m_parent->m_owner : owner_hwnd;
  if (!CreateKitWindow(this, 0, "QrSkinMenu", "SkinMenu", WS_POPUP, 0, 0, 1, 1, owner_hwnd)) return FALSE;
  // Has to follow the window creation, since the text is measured with the window's DC.
  Layout();
  return TRUE;
}

int QrSkinMenu::AppendItem(UINT id, const char* text, int check, BOOL inactive, DWORD data) {
  auto item = std::make_unique<QrSkinMenuItem>(this, ItemCount());
  item->commandId = id;
  item->text = text ? text : "";
  item->check = check;
  item->inactive = inactive != FALSE;
  item->itemData = data;
  m_items.push_back(std::move(item));
  Layout();
  return ItemCount() - 1;
}

int QrSkinMenu::AppendSeparator() {
  auto item = std::make_unique<QrSkinMenuItem>(this, ItemCount());
  item->separator = true;
  m_items.push_back(std::move(item));
  Layout();
  return ItemCount() - 1;
}

// Removes the first item with this id and returns the number of items left, not an index.
int QrSkinMenu::RemoveItem(UINT id) {
  auto it = std::find_if(m_items.begin(), m_items.end(), [&](auto& item) { return item->commandId == id; });
  if (it != m_items.end()) {
    // The hot item must be forgotten before it is deleted, or m_hot would dangle.
    if (m_hot == it->get()) m_hot = nullptr;
    m_items.erase(it);
    Layout();
  }
  Renumber();
  return ItemCount();
}

void QrSkinMenu::ClearItems() {
  m_hot = nullptr;
  m_items.clear();
  Layout();
}

// MoveHot starts from the stored index, so the indices must match the positions again after a
// removal.
void QrSkinMenu::Renumber() {
  for (int i = 0; i < ItemCount(); ++i) m_items[static_cast<size_t>(i)]->index = i;
}

void QrSkinMenu::Layout() {
  // Measured with the DC's default font; the menu font is for drawing only.
  const platform::user::WindowDC dc(m_hWnd);
  int width = 0;
  for (auto& item : m_items) {
    if (item->separator) continue;
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc.get(), item->text.c_str(), static_cast<int>(item->text.size()), &size);
    width = std::max(width, static_cast<int>(size.cx) + kTextPadding);
  }
  // Text 60 pixels wide needs 111 and gets the minimum of 120; text 80 wide gives 131.
  m_width = std::max(width, kMinWidth);
  int y = kTop;
  for (auto& item : m_items) {
    int h = item->separator ? kSeparatorHeight : kItemHeight;
    item->rect = CRect(0, y, m_width, y + h);
    y += h;
  }
  // Two items and a separator occupy 2 to 24, 24 to 46 and 46 to 50, so the height is 52. The
  // window itself takes the new size at the next TrackPopup.
  m_height = m_items.empty() ? 4 : y + 2;
}

POINT QrSkinMenu::PlaceOnWorkArea(POINT at) const {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoA(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &info);
  const RECT& work = info.rcWork;
  POINT p = at;
  // A top-level menu flips to the left of the given point. A submenu goes to the left of its
  // parent, and the 4 takes back the overlap from OpenSubmenu, so its right edge meets the
  // parent's left edge.
  if (p.x + m_width > work.right) p.x = m_parent ? p.x - m_width - m_parent->m_width + 4 : p.x - m_width;
  // A submenu that would run off the bottom is moved up until its lower edge lines up with the
  // item that opened it.
  if (p.y + m_height > work.bottom) p.y = m_parent ? p.y - m_height + kItemHeight : p.y - m_height;
  return p;
}

// Returns as soon as the menu is shown; the choice arrives later as a posted WM_COMMAND.
BOOL QrSkinMenu::TrackPopup(int x, int y, CWnd*) {
  m_hot = nullptr;
  m_tracking = false;
  // A pointer resting where it last was in this menu still finds its item.
  m_last = POINT{-1, -1};
  POINT p = PlaceOnWorkArea(POINT{x, y});
  MoveWindow(p.x, p.y, m_width, m_height, TRUE);
  ShowWindow(SW_SHOW);
  // The focus brings the keys here, and losing it is what closes the menu.
  SetFocus();
  return TRUE;
}

// Hides this menu and its ancestors. Open submenus below are the job of HideSubmenuChain.
void QrSkinMenu::HideAll() {
  for (QrSkinMenu* menu = this; menu; menu = menu->m_parent) {
    if (menu->m_hWnd) menu->ShowWindow(SW_HIDE);
  }
}

QrSkinMenuItem* QrSkinMenu::ItemAt(POINT p) const {
  for (auto& item : m_items) {
    if (!item->separator && HitRect(*item).PtInRect(p)) return item.get();
  }
  return nullptr;
}

void QrSkinMenu::PostCommand(WPARAM wparam, LPARAM lparam) const {
  if (m_owner) ::PostMessageA(m_owner, WM_COMMAND, wparam, lparam);
}

void QrSkinMenu::OpenHotSubmenu() {
  // Opening moves the focus to the submenu. The flag must be set before that, so that OnKillFocus
  // here does not take it for the user leaving the menu.
  m_switching = true;
  m_hot->OpenSubmenu();
}

void QrSkinMenu::OnMouseMove(UINT, CPoint point) {
  if (point == m_last) return;
  if (!(m_hot && HitRect(*m_hot).PtInRect(point))) {
    if (QrSkinMenuItem* item = ItemAt(point)) {
      // The chain starts at the old hot item, so it is hidden before m_hot changes.
      if (m_hot && m_hot->SubmenuVisible()) m_hot->HideSubmenuChain();
      m_hot = item;
      if (item->submenu) OpenHotSubmenu();
      Invalidate(FALSE);
    }
  }
  m_last = point;
  if (!m_tracking) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    m_tracking = TrackMouseEvent(&track) != FALSE;
  }
}

void QrSkinMenu::OnMouseLeave() {
  // The system ends the tracking with this notification.
  m_tracking = false;
  // An item with a submenu stays hot while the pointer is away, so it remains marked when the
  // pointer moves into the submenu.
  if (m_hot && !m_hot->submenu) {
    m_hot = nullptr;
    Invalidate(FALSE);
  }
}

void QrSkinMenu::OnLButtonDown(UINT, CPoint) {
  if (!m_hot) return;
  if (m_hot->submenu) {
    if (!m_hot->SubmenuVisible()) OpenHotSubmenu();
    return;
  }
  QrSkinMenuItem* chosen = m_hot;
  PostCommand(LOWORD(chosen->commandId), static_cast<LPARAM>(chosen->itemData));
  chosen->HideSubmenuChain();
  HideAll();
}

void QrSkinMenu::OnRButtonDown(UINT, CPoint) {
  if (!m_hot) return;
  PostCommand(m_hot->commandId, static_cast<LPARAM>(m_hot->itemData));
  // Only this menu hides: the focus it gives up closes nothing else.
  m_switching = true;
  ShowWindow(SW_HIDE);
}

void QrSkinMenu::MoveHot(int step) {
  int n = ItemCount();
  // Without a hot item the start is chosen so that the first step down reaches item 0 and the
  // first step up the last one.
  int start = m_hot ? m_hot->index : (step > 0 ? n - 1 : 0);
  for (int k = 1; k <= n; ++k) {
    // Wraps at both ends: with 5 items, one step up from 0 gives (-1 + 5) % 5 = 4. Separators are
    // passed over, and a menu with nothing else keeps its hot item.
    int i = ((start + step * k) % n + n) % n;
    QrSkinMenuItem* item = m_items[static_cast<size_t>(i)].get();
    if (item->separator) continue;
    m_hot = item;
    Invalidate(FALSE);
    return;
  }
}

void QrSkinMenu::OnKeyDown(UINT key, UINT, UINT) {
  switch (key) {
    case VK_UP: MoveHot(-1); break;
    case VK_DOWN: MoveHot(1); break;
    case VK_RIGHT:
    case VK_RETURN:
      if (!m_hot) break;
      if (m_hot->submenu && !m_hot->SubmenuVisible()) {
        OpenHotSubmenu();
      } else if (key == VK_RETURN) {
        // Every menu of the chain reports to the top-level menu's owner.
        PostCommand(m_hot->commandId, 0);
        HideAll();
      }
      break;
    case VK_LEFT:
      // Left closes only a submenu and does nothing in the top-level menu, while Escape closes
      // either.
      if (!m_parent) break;
      [[fallthrough]];
    case VK_ESCAPE:
      m_switching = true;
      ShowWindow(SW_HIDE);
      if (m_hot) m_hot->HideSubmenuChain();
      if (m_parent && m_parent->m_hWnd) m_parent->BringWindowToTop();
      break;
    default: break;
  }
}

bool QrSkinMenu::InChain(HWND hwnd) const {
  const QrSkinMenu* top = this;
  while (top->m_parent) top = top->m_parent;
  // The search covers the whole tree from the top-level menu down, not just the open path, with a
  // list in place of recursion.
  std::vector<const QrSkinMenu*> pending{top};
  while (!pending.empty()) {
    const QrSkinMenu* menu = pending.back();
    pending.pop_back();
    // The first test keeps a null handle, as when no window lies under the pointer, from matching
    // a menu that has no window.
    if (menu->m_hWnd && menu->m_hWnd == hwnd) return true;
    for (auto& item : menu->m_items) {
      if (item->submenu) pending.push_back(item->submenu);
    }
  }
  return false;
}

void QrSkinMenu::OnKillFocus(CWnd*) {
  if (!m_switching) {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    // Losing the focus with the pointer over a menu of the same tree, as when a parent menu is
    // clicked, closes nothing.
    if (!InChain(WindowFromPoint(cursor))) {
      if (m_hot && m_hot->SubmenuVisible()) m_hot->HideSubmenuChain();
      HideAll();
    }
  }
  // The flag covers a single loss of focus, so the next one is judged by the pointer again.
  m_switching = false;
}

void QrSkinMenu::OnSize(UINT, int, int) {
  // The system owns the region after this call, so it is not deleted here. The rounding of 5
  // matches the border drawn in OnPaint.
  SetWindowRgn(m_hWnd, CreateRoundRectRgn(0, 0, m_width + 1, m_height + 1, 5, 5), TRUE);
}

BOOL QrSkinMenu::OnEraseBkgnd(CDC*) { return TRUE; }

void QrSkinMenu::OnDestroy() { Default(); }

int QrSkinMenu::OnCreate(LPCREATESTRUCTA cs) {
  int result = CWnd::OnCreate(cs);
  m_shadow.Create(m_hWnd);
  return result;
}

void QrSkinMenu::OnPaint() {
  CPaintDC paint(this);
  SkinDC dc(&paint, TRUE);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_background);
  CPen pen(PS_SOLID, 1, m_border);
  CPen* old_pen = dc.SelectObject(&pen);
  dc.RoundRect(client.left, client.top, client.right, client.bottom, 5, 5);  // the DC's white brush
  // The pen is taken out of the DC before it is destroyed at the end of the method.
  dc.SelectObject(old_pen);
  if (m_frame) m_frame->DrawByMode(&dc, client);
  CRect band(2, 2, 29, m_height - 2);
  dc.FillSolidRect(&band, m_band);
  CFont* old_font = dc.SelectObject(&m_font);
  for (auto& item : m_items) item->Draw(dc, item.get() == m_hot);
  dc.SelectObject(old_font);
}

void QrSkinMenuItem::Draw(SkinDC& dc, bool hot) {
  const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  if (separator) {
    CRect edge(l + 31, t + 1, r - 4, b - 1);
    dc.DrawEdge(&edge, EDGE_RAISED, BF_TOP | BF_BOTTOM);
    return;
  }
  // An inactive item can be hot but is drawn without the highlight.
  const bool lit = hot && !inactive;
  if (lit) {
    // Clip regions are in device units: follow the memory DC's window origin.
    POINT origin{0, 0};
    GetWindowOrgEx(dc.m_hDC, &origin);
    platform::gdi::OwnedObject region(CreateRoundRectRgn(l + 2, t + 1, r - 2, b, 3, 3));
    OffsetRgn(region.get(), -origin.x, -origin.y);
    // Saving and restoring the DC state removes the clip region again, so the text and arrow below
    // are not cut by it.
    int saved = dc.SaveDC();
    ExtSelectClipRgn(dc.m_hDC, region.get(), RGN_AND);
    dc.GradientFill(CRect(l + 2, t + 1, r - 2, b), menu->m_hotTop, menu->m_hotBottom);
    dc.RestoreDC(saved);
  }
  // -1 means the item has no box; any other value draws one of 16 by 16 pixels.
  if (check != -1) dc.Rectangle(l + 5, t + 3, l + 21, t + 19);
  if (submenu) {
    CPen pen(PS_SOLID, 1, lit ? RGB(255, 255, 255) : RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    const int y0 = t + (b - t - 7) / 2, x0 = r - 12;
    // Four vertical lines of 7, 5, 3 and 1 pixels form a triangle pointing right. LineTo leaves
    // out its end point, so the lengths are exact.
    for (int k = 0; k < 4; ++k) {
      dc.MoveTo(x0 + k, y0 + k);
      dc.LineTo(x0 + k, y0 + k + 7 - 2 * k);
    }
    dc.SelectObject(old);
  }
  CSize size = dc.GetTextExtent(text);
  // Centres the text in the row: at a text height of 13, it starts (22 - 13) / 2 = 4 pixels below
  // the item's top.
  CRect box(l + 32, t + (kItemHeight - size.cy) / 2, l + 32 + size.cx, t + (kItemHeight - size.cy) / 2 + size.cy);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(lit ? menu->m_hotText : menu->m_text);
  dc.DrawText(text, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace QrLib
