// "SysTreeView32".
#include "internal.h"
#include "platform/user/automation.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

// A tree item. The HTREEITEM handed to programs is the address of this struct, so a node must keep
// its address for life. Insert allocates nodes and Delete frees them; parent and kids are plain
// links that both have to agree.
struct _TREEITEM {
  std::string text;
  LPARAM param = 0;
  int image = 0, selected_image = 0;
  UINT state = 0;
  int children = -1;  // I_CHILDRENCALLBACK-free: -1 means "count the children"
  _TREEITEM* parent = nullptr;
  std::vector<_TREEITEM*> kids;
};

namespace platform::mfc::detail {
namespace {

using Node = _TREEITEM;

// Per-window state. The embedded root is a hidden node that holds the top-level items: it has no
// parent and is not in alive, so a test for a null parent is how the code below recognises it.
struct TreeState : ControlState {
  Node root;
  // Each inserted item until its deletion. It validates handles from programs, gives the item
  // count, and is asked again after notifications, because the parent's handler may delete items.
  std::unordered_set<Node*> alive;
  Node* caret = nullptr;
  Node* drop = nullptr;
  int top = 0;  // index of the first visible row
  // 0 means the height follows the font; see ItemHeight.
  int item_height = 0;
  int indent = 19;
  HIMAGELIST images = nullptr;
  // CLR_NONE means no colour was set, and Paint then takes the system window colours.
  COLORREF bk = CLR_NONE, text = CLR_NONE;
  bool focused = false;
};

TreeState* TreeOf(HWND hwnd) { return StateOf<TreeState>(hwnd); }
DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// Turns a program's handle into a node without dereferencing it, so a handle already deleted gives
// null. TVI_ROOT gives null too; callers that accept the root must check for it first.
Node* Resolve(TreeState* s, HTREEITEM item) {
  if (item == TVI_ROOT || item == nullptr) return nullptr;
  return s->alive.count(item) ? item : nullptr;
}

// A positive children value shows a button before any child exists, which lets a program fill the
// branch when it opens. A value of 0 hides the button even if kids are present.
bool HasChildren(const Node* n) { return n->children > 0 || (n->children < 0 && !n->kids.empty()); }
bool Expanded(const Node* n) { return (n->state & TVIS_EXPANDED) != 0; }

// Lists items in display order, parent before children, and skips the inside of collapsed items.
// With A open over A1, followed by B, the result is A, A1, B; the starting parent is not listed.
void Flatten(const Node* parent, std::vector<Node*>* out) {
  for (Node* k : parent->kids) {
    out->push_back(k);
    if (Expanded(k)) Flatten(k, out);
  }
}
std::vector<Node*> Rows(TreeState* s) {
  std::vector<Node*> rows;
  Flatten(&s->root, &rows);
  return rows;
}
// Gives the index in the flattened list, or -1 when an ancestor is collapsed. The list is rebuilt
// on each call, so the cost grows with the number of open rows.
int RowOf(TreeState* s, const Node* n) {
  auto rows = Rows(s);
  auto it = std::find(rows.begin(), rows.end(), n);
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}
// Counts the ancestors below the hidden root: 0 for a top-level item, 1 for its child.
int Level(const Node* n) {
  int level = 0;
  for (const Node* p = n->parent; p && p->parent; p = p->parent) ++level;
  return level;
}

int ItemHeight(HWND, TreeState* s) { return s->item_height > 0 ? s->item_height : FontHeight(FontOf(s)) + 4; }

// Counts whole rows only: a client 100 pixels high with 18-pixel rows gives 5. The minimum of 1
// keeps paging moving in a window lower than one row.
int PageRows(HWND hwnd, TreeState* s) {
  RECT c;
  GetClientRect(hwnd, &c);
  return std::max(1, static_cast<int>(c.bottom) / ItemHeight(hwnd, s));
}

void UpdateScroll(HWND hwnd, TreeState* s) {
  if (StyleOf(hwnd) & TVS_NOSCROLL) return;
  int rows = static_cast<int>(Rows(s).size()), page = PageRows(hwnd, s);
  // The last page stays full: 10 rows with a page of 4 allow top 0 to 6. When everything fits, top
  // returns to 0.
  s->top = std::clamp(s->top, 0, std::max(0, rows - page));
  if (rows > page) {
    // With a maximum of rows - 1 and a page size set, the bar's last reachable position is rows -
    // page, the same limit as the clamp above.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, rows - 1, static_cast<UINT>(page), s->top, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  } else if (StyleOf(hwnd) & WS_VSCROLL) {
    ShowScrollBar(hwnd, SB_VERT, FALSE);  // the bar's record stays as it was
  }
}

// To be called after a change to the rows, their height or the indent. The scroll position is
// corrected first, so that the repaint starts from a valid top row.
void Changed(HWND hwnd, TreeState* s) {
  UpdateScroll(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The x where an item's label begins. TVS_LINESATROOT reserves one more indent for the buttons of
// top-level items. With indent 19, level 1, that style and 16-pixel images: 19 * 2 + 16 + 3 = 57.
int TextLeft(HWND hwnd, TreeState* s, const Node* n) {
  DWORD style = StyleOf(hwnd);
  int x = s->indent * (Level(n) + ((style & TVS_LINESATROOT) ? 1 : 0));
  if (s->images) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(s->images, &cx, &cy);
    x += cx + 3;
  }
  return x;
}

// Measures in a temporary memory DC, since hit testing and rectangle queries run outside painting.
// The old font goes back before the DC is deleted. The 4 extra pixels leave 2 on either side, as
// Paint starts the text 2 pixels in.
int TextWidth(TreeState* s, const Node* n) {
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  int w = TextSize(dc, n->text).cx;
  SelectObject(dc, old);
  DeleteDC(dc);
  return w + 4;
}

// Works in client coordinates and fails only for an item under a collapsed branch. Rows scrolled
// off are not clipped: with top 3 and height 18, row 5 gives y 36 to 54, and row 2 gives -18 to 0.
bool RectOf(HWND hwnd, TreeState* s, const Node* n, bool text_only, RECT* out) {
  int row = RowOf(s, n);
  if (row < 0) return false;
  RECT c;
  GetClientRect(hwnd, &c);
  int h = ItemHeight(hwnd, s), y = (row - s->top) * h;
  if (text_only) {
    int x = TextLeft(hwnd, s, n);
    *out = RECT{x, y, x + TextWidth(s, n), y + h};
  } else {
    *out = RECT{0, y, c.right, y + h};
  }
  return true;
}

// Describes a node for a notification. A null node gives a zeroed record with a null handle, which
// is how "no item" is reported; the text is not passed.
TVITEMA ItemOf(Node* n) {
  TVITEMA item{};
  item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  item.hItem = n;
  item.state = n ? n->state : 0;
  item.lParam = n ? n->param : 0;
  return item;
}

// Returns the parent's answer, which callers of the "-ING" codes read as a veto when nonzero. The
// handler can send messages back to this tree, so node pointers held across the call must be
// looked up in alive before use.
LRESULT NotifyTree(HWND hwnd, UINT code, UINT action, Node* old_item, Node* new_item) {
  NMTREEVIEWA nm{};
  nm.action = action;
  nm.itemOld = ItemOf(old_item);
  nm.itemNew = ItemOf(new_item);
  return SendNotify(hwnd, code, &nm.hdr);
}

// Opens, closes or toggles an item and returns true only when its state changed. A null item, a
// state already reached, an item without children or a veto by the parent gives false.
bool Expand(HWND hwnd, TreeState* s, Node* n, UINT code, bool by_user) {
  if (!n) return false;
  // The low two bits hold the action. Flags above them, such as TVE_COLLAPSERESET, are dropped.
  code &= 3;
  bool now = Expanded(n);
  bool want = code == TVE_EXPAND ? true : code == TVE_COLLAPSE ? false : !now;
  if (want == now) return false;
  // A forced children count passes here with no kids yet. Children that the handler of
  // TVN_ITEMEXPANDING inserts then appear, because rows are computed after the notification.
  if (want && !HasChildren(n)) return false;
  UINT action = want ? TVE_EXPAND : TVE_COLLAPSE;
  // Programs get the notifications the first time an item opens, the user every time.
  bool notify = by_user || !(n->state & TVIS_EXPANDEDONCE);
  if (notify && NotifyTree(hwnd, TVN_ITEMEXPANDINGA, action, nullptr, n)) return false;
  // The handler may have deleted the item, so this lookup has to come before n is touched again.
  if (!s->alive.count(n)) return false;
  if (want) {
    // TVIS_EXPANDEDONCE survives a collapse; it is what silences later expansions made by
    // programs.
    n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    n->state &= ~TVIS_EXPANDED;
    // A caret inside the collapsed branch moves to the branch.
    for (Node* p = s->caret ? s->caret->parent : nullptr; p; p = p->parent) {
      // The search climbs from the caret's parent, so a caret on n itself stays put. A caret
      // deeper down would otherwise sit on a row that is not shown.
      if (p == n) {
        // The TVIS_SELECTED bit and the caret pointer move together. This move sends no selection
        // notifications.
        s->caret->state &= ~TVIS_SELECTED;
        s->caret = n;
        n->state |= TVIS_SELECTED;
        break;
      }
    }
  }
  Changed(hwnd, s);
  if (notify) NotifyTree(hwnd, TVN_ITEMEXPANDEDA, action, nullptr, n);
  return true;
}

// Opens the ancestors, nearest first and stopping before the hidden root, then scrolls by the
// least amount. These expansions count as made by a program, so they notify only the first time
// each item opens.
void EnsureVisible(HWND hwnd, TreeState* s, Node* n) {
  for (Node* p = n->parent; p && p->parent; p = p->parent) {
    if (!Expanded(p)) Expand(hwnd, s, p, TVE_EXPAND, false);
  }
  int row = RowOf(s, n), page = PageRows(hwnd, s);
  // The row is computed after the expansions, which shift it. With top 0 and a page of 5, row 7
  // sets top to 3, so rows 3 to 7 show.
  if (row < s->top) s->top = row;
  else if (row >= s->top + page) s->top = row - page + 1;
  Changed(hwnd, s);
}

// Moves the caret for mouse, keyboard and messages alike. A null item clears the selection.
// Choosing the current caret succeeds without any notification.
bool Select(HWND hwnd, TreeState* s, Node* n, UINT action) {
  if (n == s->caret) return true;
  if (NotifyTree(hwnd, TVN_SELCHANGINGA, action, s->caret, n)) return false;
  // Read after the notification: if the handler deleted the old caret, Delete has already set it
  // to null.
  Node* old = s->caret;
  if (old && s->alive.count(old)) old->state &= ~TVIS_SELECTED;
  s->caret = n;
  if (n) {
    n->state |= TVIS_SELECTED;
    EnsureVisible(hwnd, s, n);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  // EnsureVisible may have notified the parent about expansions, and a handler could have deleted
  // the old item meanwhile; it is then reported as no item.
  NotifyTree(hwnd, TVN_SELCHANGEDA, action, old && s->alive.count(old) ? old : nullptr, n);
  return true;
}

// Frees a whole subtree, children before their parent. It neither updates the scroll bar nor
// repaints, so a caller that keeps the window must call Changed afterwards.
void Delete(HWND hwnd, TreeState* s, Node* n) {
  // Iterates over a copy, because each nested call removes its node from n->kids.
  for (Node* k : std::vector<Node*>(n->kids)) Delete(hwnd, s, k);
  // Sent while the node is still linked and readable, so that the parent can release what it keeps
  // in param.
  NotifyTree(hwnd, TVN_DELETEITEMA, 0, n, nullptr);
  if (n->parent) {
    auto& sib = n->parent->kids;
    sib.erase(std::remove(sib.begin(), sib.end(), n), sib.end());
  }
  // The caret and the drop target must not outlive their node. Losing the caret this way sends no
  // selection notification.
  if (s->caret == n) s->caret = nullptr;
  if (s->drop == n) s->drop = nullptr;
  s->alive.erase(n);
  delete n;
}

// Adds an item under the given parent; null and TVI_ROOT both mean the top level. An unknown
// parent returns null before anything is allocated. Only fields named in the mask are copied, the
// others keep their defaults.
Node* Insert(HWND hwnd, TreeState* s, const TVINSERTSTRUCTA* ins) {
  Node* parent = ins->hParent == TVI_ROOT || !ins->hParent ? &s->root : Resolve(s, ins->hParent);
  if (!parent) return nullptr;
  auto* n = new Node;
  const TVITEMA& it = ins->item;
  // LPSTR_TEXTCALLBACKA is a marker, not a readable string, so it must be tested before the copy.
  // Such an item keeps an empty text.
  if ((it.mask & TVIF_TEXT) && it.pszText && it.pszText != LPSTR_TEXTCALLBACKA) n->text = it.pszText;
  if (it.mask & TVIF_PARAM) n->param = it.lParam;
  if (it.mask & TVIF_IMAGE) n->image = it.iImage;
  if (it.mask & TVIF_SELECTEDIMAGE) n->selected_image = it.iSelectedImage;
  // Selection belongs to the caret, so an item cannot be inserted as selected; the bit is masked
  // out.
  if (it.mask & TVIF_STATE) n->state = it.state & it.stateMask & ~TVIS_SELECTED;
  if (it.mask & TVIF_CHILDREN) n->children = it.cChildren;
  n->parent = parent;
  auto& kids = parent->kids;
  auto pos = kids.end();
  // TVI_FIRST, TVI_SORT and TVI_LAST are marker values rather than nodes, hence they are sorted
  // out before the search for a sibling.
  if (ins->hInsertAfter == TVI_FIRST) {
    pos = kids.begin();
  } else if (ins->hInsertAfter == TVI_SORT) {
    // Goes before the first sibling with a greater text, ignoring case: "b" among "a", "c" lands
    // between them. Equal texts keep insertion order. The siblings are expected to be sorted
    // already.
    pos = std::find_if(kids.begin(), kids.end(), [&](Node* k) { return lstrcmpiA(k->text.c_str(), n->text.c_str()) > 0; });
  } else if (ins->hInsertAfter != TVI_LAST) {
    auto after = std::find(kids.begin(), kids.end(), ins->hInsertAfter);
    // If the named sibling is not under this parent, pos is still the end and the item is
    // appended.
    if (after != kids.end()) pos = after + 1;
  }
  kids.insert(pos, n);
  s->alive.insert(n);
  Changed(hwnd, s);
  return n;
}

// Answers the TVGN_ queries, for messages and for the arrow keys. The first switch holds the codes
// that need no item; the rest return null without one.
Node* Next(TreeState* s, Node* n, UINT code, HWND hwnd) {
  switch (code) {
    case TVGN_ROOT: return s->root.kids.empty() ? nullptr : s->root.kids.front();
    case TVGN_CARET: return s->caret;
    case TVGN_DROPHILITE: return s->drop;
    case TVGN_FIRSTVISIBLE: {
      auto rows = Rows(s);
      return s->top < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(s->top)] : nullptr;
    }
    // The last row of the open tree, even when it is scrolled out of the window. VK_END relies on
    // that.
    case TVGN_LASTVISIBLE: {
      auto rows = Rows(s);
      return rows.empty() ? nullptr : rows.back();
    }
    default: break;
  }
  if (!n) return nullptr;
  switch (code) {
    case TVGN_CHILD: return n->kids.empty() ? nullptr : n->kids.front();
    // A top-level item reports no parent: the hidden root must not reach callers.
    case TVGN_PARENT: return n->parent && n->parent->parent ? n->parent : nullptr;
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
      auto& sib = n->parent->kids;
      auto it = std::find(sib.begin(), sib.end(), n);
      if (code == TVGN_NEXT) return it + 1 < sib.end() ? *(it + 1) : nullptr;
      return it > sib.begin() ? *(it - 1) : nullptr;
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      auto rows = Rows(s);
      auto it = std::find(rows.begin(), rows.end(), n);
      // An item inside a collapsed branch has no row, hence no visible neighbours.
      if (it == rows.end()) return nullptr;
      if (code == TVGN_NEXTVISIBLE) return it + 1 < rows.end() ? *(it + 1) : nullptr;
      return it > rows.begin() ? *(it - 1) : nullptr;
    }
    default:
      (void)hwnd;
      return nullptr;
  }
}

// Finds the row under a client point and which part of it was met. A node is returned for any x
// within its row, so callers that care about the label must look at the flags.
Node* HitTest(HWND hwnd, TreeState* s, POINT p, UINT* flags) {
  RECT c;
  GetClientRect(hwnd, &c);
  UINT f = 0;
  Node* hit = nullptr;
  // Outside the client area no item is hit. A vertical and a horizontal flag can combine, for
  // example above and to the left.
  if (p.y < 0) f = TVHT_ABOVE;
  else if (p.y >= c.bottom) f = TVHT_BELOW;
  if (p.x < 0) f |= TVHT_TOLEFT;
  else if (p.x >= c.right) f |= TVHT_TORIGHT;
  if (!f) {
    auto rows = Rows(s);
    int row = s->top + p.y / ItemHeight(hwnd, s);
    if (row < static_cast<int>(rows.size())) {
      hit = rows[static_cast<size_t>(row)];
      // Layout from left to right is button, icon, label. With indent 19, TVS_LINESATROOT, level 0
      // and no images, the label starts at 19 and the button zone covers 0 to 18.
      int text_left = TextLeft(hwnd, s, hit);
      int button_left = text_left - (s->images ? 0 : 0) - s->indent;
      if (s->images) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(s->images, &cx, &cy);
        button_left -= cx + 3;
      }
      if (p.x >= text_left && p.x < text_left + TextWidth(s, hit)) f = TVHT_ONITEMLABEL;
      else if (s->images && p.x >= text_left - 3 - [&] { int cx = 0, cy = 0; ImageList_GetIconSize(s->images, &cx, &cy); return cx; }() && p.x < text_left) f = TVHT_ONITEMICON;
      else if (p.x >= button_left && p.x < button_left + s->indent && HasChildren(hit)) f = TVHT_ONITEMBUTTON;
      else if (p.x < text_left) f = TVHT_ONITEMINDENT;
      else f = TVHT_ONITEMRIGHT;
    } else {
      // Inside the window but below the last row.
      f = TVHT_NOWHERE;
    }
  }
  if (flags) *flags = f;
  return hit;
}

// Draws the background and the rows from top down, following the custom draw protocol: the
// parent's answer to CDDS_PREPAINT decides whether it is asked about single items and told of the
// end.
void Paint(HWND hwnd, TreeState* s, HDC dc, RECT client) {
  COLORREF bk = s->bk == CLR_NONE ? GetSysColor(COLOR_WINDOW) : s->bk;
  FillSolid(dc, client, bk);
  NMTVCUSTOMDRAW cd{};
  cd.nmcd.dwDrawStage = CDDS_PREPAINT;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = client;
  LRESULT mode = SendNotify(hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
  // Leaves before the font is selected, so there is nothing to restore.
  if (mode & CDRF_SKIPDEFAULT) return;
  HGDIOBJ old_font = SelectObject(dc, FontOf(s));
  DWORD style = StyleOf(hwnd);
  auto rows = Rows(s);
  int h = ItemHeight(hwnd, s);
  for (int row = s->top; row < static_cast<int>(rows.size()); ++row) {
    Node* n = rows[static_cast<size_t>(row)];
    RECT full{0, (row - s->top) * h, client.right, (row - s->top + 1) * h};
    // A row cut by the lower edge is still drawn; the first one wholly below ends the loop.
    if (full.top >= client.bottom) break;
    // Selection follows the caret pointer, not the state bit. Without focus it shows only under
    // TVS_SHOWSELALWAYS, then on the button-face colour.
    bool selected = n == s->caret && (s->focused || (style & TVS_SHOWSELALWAYS));
    COLORREF text = s->text == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : s->text;
    COLORREF text_bk = bk;
    if (selected) {
      text = GetSysColor(COLOR_HIGHLIGHTTEXT);
      text_bk = GetSysColor(s->focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
      if (!s->focused) text = GetSysColor(COLOR_WINDOWTEXT);
    }
    LRESULT item_mode = 0;
    if (mode & CDRF_NOTIFYITEMDRAW) {
      cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
      cd.nmcd.rc = full;
      cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(n);
      cd.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (n == s->caret && s->focused ? CDIS_FOCUS : 0);
      cd.nmcd.lItemlParam = n->param;
      cd.clrText = text;
      cd.clrTextBk = text_bk;
      cd.iLevel = Level(n);
      item_mode = SendNotify(hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
      // The parent may have changed the colours in the structure during the notification, so they
      // are read back before drawing.
      text = cd.clrText;
      text_bk = cd.clrTextBk;
    }
    if (!(item_mode & CDRF_SKIPDEFAULT)) {
      int text_left = TextLeft(hwnd, s, n);
      int x = text_left;
      if (s->images) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(s->images, &cx, &cy);
        // From here x is the left edge of the icon. The button below is placed relative to it, or
        // to the label when there are no images.
        x -= cx + 3;
        ImageList_Draw(s->images, selected ? n->selected_image : n->image, dc, x, full.top + (h - cy) / 2, ILD_TRANSPARENT);
      }
      // Top-level items get a button only with TVS_LINESATROOT, as TextLeft reserves no room for
      // one otherwise.
      if ((style & TVS_HASBUTTONS) && HasChildren(n) && ((style & TVS_LINESATROOT) || Level(n) > 0)) {
        // Centres a 9-pixel box in the indent: with x 19 and indent 19, bx is 19 - 9 - 4 = 6, so
        // the box spans 6 to 15.
        int bx = x - s->indent / 2 - 4, by = full.top + h / 2 - 4;
        RECT box{bx, by, bx + 9, by + 9};
        FillSolid(dc, box, RGB(255, 255, 255));
        FrameSolid(dc, box, RGB(0x80, 0x80, 0x80));
        FillSolid(dc, RECT{bx + 2, by + 4, bx + 7, by + 5}, RGB(0, 0, 0));
        // The horizontal bar alone is a minus; this vertical bar makes it a plus for a collapsed
        // item.
        if (!Expanded(n)) FillSolid(dc, RECT{bx + 4, by + 2, bx + 5, by + 7}, RGB(0, 0, 0));
      }
      RECT tr{text_left, full.top, text_left + TextWidth(s, n), full.bottom};
      if (style & TVS_FULLROWSELECT) tr.right = full.right;
      // The background is already painted, so a fill is needed only for a selected row or a colour
      // the parent changed.
      if (selected || text_bk != bk) FillSolid(dc, (style & TVS_FULLROWSELECT) ? full : tr, text_bk);
      RECT label{tr.left + 2, tr.top, tr.right, tr.bottom};
      DrawTextLine(dc, n->text, label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, text);
    }
    // item_mode is 0 unless the parent asked for item notifications, so this is skipped for
    // others. It runs even when the parent drew the item itself.
    if (item_mode & CDRF_NOTIFYPOSTPAINT) {
      cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
      SendNotify(hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
    }
  }
  SelectObject(dc, old_font);
  if (mode & CDRF_NOTIFYPOSTPAINT) {
    cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
    cd.nmcd.rc = client;
    SendNotify(hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
  }
}

// Callers may pass a top beyond either end. In a tree that scrolls, UpdateScroll brings it into
// range before the comparison, so a scroll at the limit causes no repaint.
void Scroll(HWND hwnd, TreeState* s, int top) {
  int old = s->top;
  s->top = top;
  UpdateScroll(hwnd, s);
  if (s->top != old) InvalidateRect(hwnd, nullptr, TRUE);
}

// Window procedure of the class. The state is attached in WM_NCCREATE and freed in WM_NCDESTROY;
// cases test s because messages can arrive outside that span.
LRESULT CALLBACK TreeProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* s = TreeOf(hwnd);
  switch (msg) {
    case WM_NCCREATE:
      AttachState(hwnd, new TreeState);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_DESTROY:
      if (s) {
        // Items go now, while the state is attached and the parent can still receive
        // TVN_DELETEITEM. TreeState has no destructor that frees nodes.
        for (Node* k : std::vector<Node*>(s->root.kids)) Delete(hwnd, s, k);
      }
      return 0;
    case WM_NCDESTROY:
      FreeState(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_SETFONT:
      if (s) s->font = static_cast<HFONT>(wparam);
      if (s) Changed(hwnd, s);
      return 0;
    case WM_GETFONT:
      return s ? static_cast<LRESULT>(s->font) : 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, because Paint fills the whole client area itself.
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, wparam);
      if (s) Paint(hwnd, s, paint.dc(), paint.client());
      return 0;
    }
    case WM_NCPAINT:
    case WM_NCLBUTTONDOWN: {
      LRESULT r = 0;
      if (HandleWindowScrollBars(hwnd, msg, wparam, lparam, &r)) return r;
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_SIZE:
      if (s) UpdateScroll(hwnd, s);
      return 0;
    case WM_VSCROLL: {
      if (!s) return 0;
      int page = PageRows(hwnd, s);
      switch (LOWORD(wparam)) {
        case SB_LINEUP: Scroll(hwnd, s, s->top - 1); break;
        case SB_LINEDOWN: Scroll(hwnd, s, s->top + 1); break;
        case SB_PAGEUP: Scroll(hwnd, s, s->top - page); break;
        case SB_PAGEDOWN: Scroll(hwnd, s, s->top + page); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: Scroll(hwnd, s, static_cast<int>(HIWORD(wparam))); break;
        case SB_TOP: Scroll(hwnd, s, 0); break;
        // A row number far past the end, which UpdateScroll pulls back to the last page.
        case SB_BOTTOM: Scroll(hwnd, s, 1 << 20); break;
        default: break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // One wheel notch is 120 and moves three rows. Turning forward is positive and lowers top; a
      // delta of -240 adds 6.
      if (s) Scroll(hwnd, s, s->top - GET_WHEEL_DELTA_WPARAM(wparam) / 120 * 3);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      if (!s) return 0;
      s->focused = msg == WM_SETFOCUS;
      // The selection's colours depend on the focus, so both changes need a repaint.
      InvalidateRect(hwnd, nullptr, TRUE);
      NMHDR hdr{};
      SendNotify(hwnd, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &hdr);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
      if (!s) return 0;
      SetFocus(hwnd);
      UINT flags = 0;
      Node* hit = HitTest(hwnd, s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}, &flags);
      NMHDR hdr{};
      // A right click is only reported; it does not move the caret.
      if (msg == WM_RBUTTONDOWN) {
        SendNotify(hwnd, NM_RCLICK, &hdr);
        return 0;
      }
      if (hit && (flags & TVHT_ONITEMBUTTON)) {
        Expand(hwnd, s, hit, TVE_TOGGLE, true);
      } else if (hit && (flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT)) &&
                 ((StyleOf(hwnd) & TVS_FULLROWSELECT) || (flags & TVHT_ONITEM))) {
        // Reached from the icon or label, or from anywhere in the row with TVS_FULLROWSELECT.
        Select(hwnd, s, hit, TVC_BYMOUSE);
        if (msg == WM_LBUTTONDBLCLK) {
          // A nonzero answer to NM_DBLCLK suppresses the default toggle. The order matters: the
          // item is looked up after the handler ran, as it may have deleted it.
          if (SendNotify(hwnd, NM_DBLCLK, &hdr) == 0 && s->alive.count(hit)) Expand(hwnd, s, hit, TVE_TOGGLE, true);
          return 0;
        }
        if ((StyleOf(hwnd) & TVS_SINGLEEXPAND) && s->alive.count(hit)) Expand(hwnd, s, hit, TVE_TOGGLE, true);
      }
      if (msg == WM_LBUTTONDOWN) SendNotify(hwnd, NM_CLICK, &hdr);
      return 0;
    }
    case WM_KEYDOWN: {
      if (!s) return 0;
      Node* c = s->caret;
      Node* target = nullptr;
      switch (wparam) {
        // Without a caret, both up and down start at the first item.
        case VK_UP: target = c ? Next(s, c, TVGN_PREVIOUSVISIBLE, hwnd) : Next(s, nullptr, TVGN_ROOT, hwnd); break;
        case VK_DOWN: target = c ? Next(s, c, TVGN_NEXTVISIBLE, hwnd) : Next(s, nullptr, TVGN_ROOT, hwnd); break;
        case VK_HOME: target = Next(s, nullptr, TVGN_ROOT, hwnd); break;
        case VK_END: target = Next(s, nullptr, TVGN_LASTVISIBLE, hwnd); break;
        // Left closes an open item first and moves to the parent on the next press. Right mirrors
        // this: it opens, then steps to the first child.
        case VK_LEFT:
          if (c && Expanded(c)) Expand(hwnd, s, c, TVE_COLLAPSE, true);
          else if (c) target = Next(s, c, TVGN_PARENT, hwnd);
          break;
        case VK_RIGHT:
          if (c && HasChildren(c) && !Expanded(c)) Expand(hwnd, s, c, TVE_EXPAND, true);
          else if (c) target = Next(s, c, TVGN_CHILD, hwnd);
          break;
        case VK_RETURN: {
          NMHDR hdr{};
          SendNotify(hwnd, NM_RETURN, &hdr);
          break;
        }
        default: break;
      }
      // At either end of the tree target stays null and the caret does not move.
      if (target) Select(hwnd, s, target, TVC_BYKEYBOARD);
      return 0;
    }
    case WM_GETDLGCODE:
      // Keeps a dialog from taking the arrow keys for moving between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case TVM_INSERTITEMA:
      return s && lparam ? reinterpret_cast<LRESULT>(Insert(hwnd, s, reinterpret_cast<const TVINSERTSTRUCTA*>(lparam))) : 0;
    case TVM_DELETEITEM: {
      if (!s) return FALSE;
      auto item = reinterpret_cast<HTREEITEM>(lparam);
      if (item == TVI_ROOT || !item) {
        // Copied because Delete removes each node from root.kids.
        for (Node* k : std::vector<Node*>(s->root.kids)) Delete(hwnd, s, k);
        s->top = 0;
      } else if (Node* n = Resolve(s, item)) {
        Delete(hwnd, s, n);
      } else {
        return FALSE;
      }
      Changed(hwnd, s);
      return TRUE;
    }
    case TVM_EXPAND:
      return s ? Expand(hwnd, s, Resolve(s, reinterpret_cast<HTREEITEM>(lparam)), static_cast<UINT>(wparam), false) : FALSE;
    case TVM_GETITEMRECT: {
      if (!s || !lparam) return FALSE;
      auto* r = reinterpret_cast<RECT*>(lparam);
      HTREEITEM item;
      // The caller puts the item handle in the first bytes of the rectangle that also receives the
      // result. It must be read out before RectOf writes there.
      std::memcpy(&item, r, sizeof(item));
      Node* n = Resolve(s, item);
      return n && RectOf(hwnd, s, n, wparam != 0, r);
    }
    case TVM_GETCOUNT:
      // Counts items in collapsed branches too.
      return s ? static_cast<LRESULT>(s->alive.size()) : 0;
    case TVM_GETINDENT:
      return s ? s->indent : 0;
    case TVM_SETINDENT:
      if (s) s->indent = std::max(static_cast<int>(wparam), 5);
      if (s) Changed(hwnd, s);
      return 0;
    case TVM_GETIMAGELIST:
      return s && wparam == TVSIL_NORMAL ? reinterpret_cast<LRESULT>(s->images) : 0;
    case TVM_SETIMAGELIST: {
      if (!s || wparam != TVSIL_NORMAL) return 0;
      HIMAGELIST old = s->images;
      s->images = reinterpret_cast<HIMAGELIST>(lparam);
      Changed(hwnd, s);
      // The previous list is handed back rather than destroyed, so it stays the caller's to free.
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM:
      return s ? reinterpret_cast<LRESULT>(Next(s, Resolve(s, reinterpret_cast<HTREEITEM>(lparam)), static_cast<UINT>(wparam), hwnd)) : 0;
    case TVM_SELECTITEM: {
      if (!s) return FALSE;
      Node* n = Resolve(s, reinterpret_cast<HTREEITEM>(lparam));
      // A null handle is valid and clears the caret or the drop target; a non-null handle that
      // does not resolve is an error.
      if (lparam && !n) return FALSE;
      switch (wparam & 0xF) {
        case TVGN_CARET: return Select(hwnd, s, n, TVC_UNKNOWN);
        case TVGN_DROPHILITE:
          s->drop = n;
          InvalidateRect(hwnd, nullptr, TRUE);
          return TRUE;
        case TVGN_FIRSTVISIBLE:
          if (n) {
            // Opening the ancestors first gives the item a row; the scroll then puts it at the
            // top, as far as the last page allows.
            EnsureVisible(hwnd, s, n);
            Scroll(hwnd, s, RowOf(s, n));
          }
          return TRUE;
        default: return FALSE;
      }
    }
    case TVM_GETITEMA: {
      auto* it = reinterpret_cast<TVITEMA*>(lparam);
      Node* n = s && it ? Resolve(s, it->hItem) : nullptr;
      if (!n) return FALSE;
      if ((it->mask & TVIF_TEXT) && it->pszText && it->cchTextMax > 0) {
        // cchTextMax counts the terminator: with 4, "alice" is returned as "ali".
        size_t len = std::min(n->text.size(), static_cast<size_t>(it->cchTextMax - 1));
        std::memcpy(it->pszText, n->text.data(), len);
        it->pszText[len] = '\0';
      }
      if (it->mask & TVIF_PARAM) it->lParam = n->param;
      if (it->mask & TVIF_IMAGE) it->iImage = n->image;
      if (it->mask & TVIF_SELECTEDIMAGE) it->iSelectedImage = n->selected_image;
      // A zero stateMask returns all state bits.
      if (it->mask & TVIF_STATE) it->state = n->state & (it->stateMask ? it->stateMask : 0xFFFFFFFF);
      if (it->mask & TVIF_CHILDREN) it->cChildren = HasChildren(n) ? 1 : 0;
      return TRUE;
    }
    case TVM_SETITEMA: {
      auto* it = reinterpret_cast<const TVITEMA*>(lparam);
      Node* n = s && it ? Resolve(s, it->hItem) : nullptr;
      if (!n) return FALSE;
      if ((it->mask & TVIF_TEXT) && it->pszText && it->pszText != LPSTR_TEXTCALLBACKA) n->text = it->pszText;
      if (it->mask & TVIF_PARAM) n->param = it->lParam;
      if (it->mask & TVIF_IMAGE) n->image = it->iImage;
      if (it->mask & TVIF_SELECTEDIMAGE) n->selected_image = it->iSelectedImage;
      if (it->mask & TVIF_CHILDREN) n->children = it->cChildren;
      if (it->mask & TVIF_STATE) {
        // Only bits in the mask change. TVIS_SELECTED is excluded, since setting it here would
        // bypass the caret and its notifications.
        UINT mask = it->stateMask & ~TVIS_SELECTED;
        n->state = (n->state & ~mask) | (it->state & mask);
      }
      Changed(hwnd, s);
      return TRUE;
    }
    case TVM_GETITEMSTATE: {
      Node* n = s ? Resolve(s, reinterpret_cast<HTREEITEM>(wparam)) : nullptr;
      return n ? (n->state & static_cast<UINT>(lparam)) : 0;
    }
    case TVM_GETVISIBLECOUNT:
      return s ? PageRows(hwnd, s) : 0;
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lparam);
      if (!s || !info) return 0;
      info->hItem = HitTest(hwnd, s, info->pt, &info->flags);
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_SORTCHILDREN: {
      // Null and TVI_ROOT sort the top level. Only direct children are reordered, not their own
      // branches.
      Node* n = s ? (lparam == 0 || reinterpret_cast<HTREEITEM>(lparam) == TVI_ROOT ? &s->root : Resolve(s, reinterpret_cast<HTREEITEM>(lparam))) : nullptr;
      if (!n) return FALSE;
      std::stable_sort(n->kids.begin(), n->kids.end(), [](Node* a, Node* b) { return lstrcmpiA(a->text.c_str(), b->text.c_str()) < 0; });
      Changed(hwnd, s);
      return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
      Node* n = s ? Resolve(s, reinterpret_cast<HTREEITEM>(lparam)) : nullptr;
      if (!n) return FALSE;
      EnsureVisible(hwnd, s, n);
      return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
      if (!s) return 0;
      int old = ItemHeight(hwnd, s);
      // -1 restores the font-based height; the cast to SHORT recognises it in a 16-bit value too.
      // Heights below 1 are raised, because PageRows and HitTest divide by it.
      s->item_height = static_cast<int>(static_cast<SHORT>(wparam)) == -1 ? 0 : std::max(1, static_cast<int>(wparam));
      Changed(hwnd, s);
      return old;
    }
    case TVM_GETITEMHEIGHT:
      return s ? ItemHeight(hwnd, s) : 0;
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR: {
      if (!s) return 0;
      COLORREF& slot = msg == TVM_SETBKCOLOR ? s->bk : s->text;
      COLORREF old = slot;
      slot = static_cast<COLORREF>(lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case TVM_GETBKCOLOR:
      return s ? static_cast<LRESULT>(s->bk) : 0;
    case TVM_GETTEXTCOLOR:
      return s ? static_cast<LRESULT>(s->text) : 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

// Automation sees the rows on screen: kind "TreeItem", the item's text and
// its full-row rectangle.
bool DescribeTree(HWND hwnd, std::vector<platform::user::DescribedElement>* out) {
  TreeState* s = TreeOf(hwnd);
  if (!s) return false;
  RECT client;
  GetClientRect(hwnd, &client);
  const std::vector<Node*> rows = Rows(s);
  for (size_t i = static_cast<size_t>(std::max(s->top, 0)); i < rows.size(); ++i) {
    RECT r;
    // Rows come in order from the top one, so the first at or past the lower edge ends the scan.
    if (!RectOf(hwnd, s, rows[i], false, &r) || r.top >= client.bottom) break;
    platform::user::DescribedElement e;
    e.kind = "TreeItem";
    e.rect = r;
    e.visible = IsWindowVisible(hwnd) != FALSE;
    e.enabled = IsWindowEnabled(hwnd) != FALSE;
    e.pressed = (rows[i]->state & TVIS_SELECTED) != 0;
    e.has_text = true;
    e.text = rows[i]->text;
    out->push_back(std::move(e));
  }
  return true;
}

void RegisterTreeClass() {
  // CS_DBLCLKS is required for WM_LBUTTONDBLCLK to reach TreeProc.
  RegisterControlClass(WC_TREEVIEWA, ClassEntry<TreeProc>, CS_DBLCLKS, IDC_ARROW, -1);
  // A function-local static runs its initialiser once, so calling this again does not add a second
  // hook.
  static const int hook = platform::user::AddDescribeHook(WC_TREEVIEWA, DescribeTree);
  (void)hook;
}

}  // namespace platform::mfc::detail
