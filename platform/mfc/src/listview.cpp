// "SysListView32" in report mode, with its header.
#include "internal.h"
#include "platform/user/automation.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::mfc::detail {
// Implements a report-mode list control whose columns live in a child header window, while the
// rows and scroll position live in a per-window state object. ListViewProc receives every message:
// item messages edit the rows, then Changed clamps the scroll position, places the header and asks
// for a repaint. Painting, hit testing and automation share the same geometry helpers, so what is
// drawn, clicked and described agrees. Selection and focus changes go through SetState, which lets
// the parent veto them. The state exists from WM_NCCREATE to WM_NCDESTROY, and the window class
// must be registered before a list is created.
void RegisterHeaderClass();
namespace {

// One line of the list. It may hold fewer texts than there are columns; readers treat a missing
// text as empty, and SetItem grows the vector when a later column is written.
struct Row {
  std::vector<std::string> texts;  // per column (sub-item)
  LPARAM param = 0;
  // LVIS_ bits. They change through SetState, which also keeps the focus bit on a single row.
  UINT state = 0;
  int image = 0;
};

// Everything one list window remembers, except its columns: their count, widths and formats are
// asked of the header each time, so there is no second copy to keep in step.
struct ListViewState : ControlState {
  HWND header = 0;
  std::vector<Row> rows;
  // Index of the first row shown. Vertical scrolling goes by whole rows, while scroll_x counts
  // pixels.
  int top = 0;
  int scroll_x = 0;
  int row_height = 0;  // 0: from the font
  // Row last found under the mouse or set by LVM_SETHOTITEM, -1 for none. Paint passes it on as
  // CDIS_HOT.
  int hot = -1;
  DWORD ex_style = 0;
  // CLR_NONE stands for "not set": Paint then takes the system window colours, and text_bk falls
  // back to the list's own background.
  COLORREF bk = CLR_NONE, text = CLR_NONE, text_bk = CLR_NONE;
  HIMAGELIST small_images = nullptr, normal_images = nullptr, state_images = nullptr;
  bool focused = false;
};

ListViewState* ListViewOf(HWND hwnd) { return StateOf<ListViewState>(hwnd); }
DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// Gives 0 until WM_CREATE has made the header, so loops over the columns simply do nothing before
// that.
int Columns(ListViewState* s) { return s->header ? static_cast<int>(SendMessageA(s->header, HDM_GETITEMCOUNT, 0, 0)) : 0; }

// A failed query counts as width 0, so an unknown column takes no room in the sums of TotalWidth
// and SubRect.
int ColumnWidth(ListViewState* s, int col) {
  HDITEMA item{HDI_WIDTH, 0, nullptr, 0, 0, 0, 0, 0, 0};
  return SendMessageA(s->header, HDM_GETITEMA, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&item)) ? item.cxy : 0;
}

// The format starts at 0, which reads as left-aligned if the header does not answer.
int ColumnFormat(ListViewState* s, int col) {
  HDITEMA item{HDI_FORMAT, 0, nullptr, 0, 0, 0, 0, 0, 0};
  SendMessageA(s->header, HDM_GETITEMA, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&item));
  return item.fmt;
}

int TotalWidth(ListViewState* s) {
  int w = 0;
  for (int c = 0; c < Columns(s); ++c) w += ColumnWidth(s, c);
  return w;
}

// Height the rows must leave free at the top. A header that is absent, switched off by style or
// not visible takes none, so row 0 then starts at the client's top edge.
int HeaderHeight(HWND hwnd, ListViewState* s) {
  if (!s->header || (StyleOf(hwnd) & LVS_NOCOLUMNHEADER)) return 0;
  RECT r;
  GetWindowRect(s->header, &r);
  return IsWindowVisible(s->header) ? r.bottom - r.top : 0;
}

// A height answered by the parent in Measure wins; otherwise it follows the font, so a new font
// changes the row height by itself. A font height of 13 gives rows of 18 pixels.
int RowHeight(ListViewState* s) { return s->row_height > 0 ? s->row_height : FontHeight(FontOf(s)) + 5; }

// Counts whole rows only. A client height of 200 with a 20 pixel header and 18 pixel rows gives
// 180 / 18 = 10. The floor of 1 keeps page keys moving in a list too small for one row.
int PageRows(HWND hwnd, ListViewState* s) {
  RECT c;
  GetClientRect(hwnd, &c);
  return std::max(1, static_cast<int>(c.bottom - HeaderHeight(hwnd, s)) / RowHeight(s));
}

void Layout(HWND hwnd, ListViewState* s) {
  if (!s->header) return;
  RECT c;
  GetClientRect(hwnd, &c);
  // The header is shifted left by the scroll offset and widened to cover all columns, so its
  // dividers stay above the cells. With a client width of 200, scroll_x 50 and columns totalling
  // 400, it spans -50 to 350.
  c.left -= s->scroll_x;
  c.right = std::max<int>(c.right, c.left + TotalWidth(s));
  WINDOWPOS pos{};
  HDLAYOUT layout{&c, &pos};
  // The header fills in pos from the rectangle it is offered; the SetWindowPos call below then
  // applies that answer.
  SendMessageA(s->header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
  bool hide = (StyleOf(hwnd) & LVS_NOCOLUMNHEADER) != 0;
  SetWindowPos(s->header, 0, pos.x, pos.y, pos.cx, pos.cy, SWP_NOZORDER | SWP_NOACTIVATE | (hide ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
}

void UpdateScroll(HWND hwnd, ListViewState* s) {
  if (StyleOf(hwnd) & LVS_NOSCROLL) return;
  int n = static_cast<int>(s->rows.size()), page = PageRows(hwnd, s);
  // The last page stays full: 100 rows with 10 per page let top reach 90. The bar gets the range 0
  // to 99 with page 10, whose furthest thumb position is also 90.
  s->top = std::clamp(s->top, 0, std::max(0, n - page));
  SCROLLINFO v{sizeof(SCROLLINFO), SIF_ALL, 0, std::max(n - 1, 0), static_cast<UINT>(page), s->top, 0};
  SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
  RECT c;
  GetClientRect(hwnd, &c);
  int total = TotalWidth(s);
  // Horizontal limits are in pixels: columns totalling 400 in a client 200 wide allow offsets from
  // 0 to 200. When everything fits, the offset returns to 0.
  s->scroll_x = std::clamp(s->scroll_x, 0, std::max(0, total - static_cast<int>(c.right)));
  SCROLLINFO h{sizeof(SCROLLINFO), SIF_ALL, 0, std::max(total - 1, 0), static_cast<UINT>(c.right), s->scroll_x, 0};
  SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
}

// Call this after anything that alters rows, columns or sizes. UpdateScroll comes first because
// Layout places the header by scroll_x, which must already be clamped.
void Changed(HWND hwnd, ListViewState* s) {
  UpdateScroll(hwnd, s);
  Layout(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Client rectangle of a row, computed for rows off screen too. With top 3, a 20 pixel header and
// 18 pixel rows, row 5 spans 56 to 74. Rows above top land behind the header or at negative
// positions, so callers limit the range or clip.
RECT Bounds(HWND hwnd, ListViewState* s, int index) {
  int y = HeaderHeight(hwnd, s) + (index - s->top) * RowHeight(s);
  return RECT{-s->scroll_x, y, TotalWidth(s) - s->scroll_x, y + RowHeight(s)};
}

// Cells follow each other in column index order from the scrolled left edge. With widths 100 and
// 60 and scroll_x 30, column 1 spans 70 to 130.
RECT SubRect(HWND hwnd, ListViewState* s, int index, int col) {
  RECT b = Bounds(hwnd, s, index);
  int x = b.left;
  for (int c = 0; c < col; ++c) x += ColumnWidth(s, c);
  return RECT{x, b.top, x + ColumnWidth(s, col), b.bottom};
}

// Width taken by the small image in column 0, or 0 without an image list. HitTest, Paint and the
// item rectangles use it to separate icon from label.
int IconWidth(ListViewState* s) {
  int cx = 0, cy = 0;
  return s->small_images && ImageList_GetIconSize(s->small_images, &cx, &cy) ? cx : 0;
}

// Turns a client point into a row index, or -1 with the reason in flags. The column goes to sub,
// which is -1 on each miss.
int HitTest(HWND hwnd, ListViewState* s, POINT p, UINT* flags, int* sub) {
  RECT c;
  GetClientRect(hwnd, &c);
  *sub = -1;
  int hh = HeaderHeight(hwnd, s);
  if (p.y < hh) {
    *flags = LVHT_ABOVE;
    return -1;
  }
  // The header test above guarantees p.y >= hh, so the division never sees a negative number. With
  // hh 20, row height 18 and top 3, y = 60 gives 3 + 40 / 18 = row 5.
  int index = s->top + (p.y - hh) / RowHeight(s);
  if (p.y >= c.bottom || index >= static_cast<int>(s->rows.size())) {
    *flags = p.y >= c.bottom ? LVHT_BELOW : LVHT_NOWHERE;
    return -1;
  }
  RECT b = Bounds(hwnd, s, index);
  // Space to the right of the last column belongs to no row, so a click there counts as a miss.
  if (p.x < b.left || p.x >= b.right) {
    *flags = p.x < b.left ? LVHT_TOLEFT : LVHT_NOWHERE;
    return -1;
  }
  for (int col = 0; col < Columns(s); ++col) {
    RECT r = SubRect(hwnd, s, index, col);
    if (p.x >= r.left && p.x < r.right) *sub = col;
  }
  RECT first = SubRect(hwnd, s, index, 0);
  *flags = (p.x < first.left + IconWidth(s)) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
  return index;
}

// Changes item states with the notifications; index -1 means every item.
bool SetState(HWND hwnd, ListViewState* s, int index, UINT state, UINT mask) {
  // For -1 in an empty list, last becomes -1, so the loop does not run and the call still
  // succeeds.
  int first = index < 0 ? 0 : index, last = index < 0 ? static_cast<int>(s->rows.size()) - 1 : index;
  if (index >= static_cast<int>(s->rows.size())) return false;
  for (int i = first; i <= last; ++i) {
    Row& row = s->rows[static_cast<size_t>(i)];
    // Only bits in mask change. A row that is selected and focused, given state 0 with mask
    // LVIS_SELECTED, keeps its focus bit.
    UINT next = (row.state & ~mask) | (state & mask);
    // Rows already in the wanted state are passed over, so the parent hears only of real changes.
    if (next == row.state) continue;
    NMLISTVIEW nm{};
    nm.iItem = i;
    nm.uNewState = next;
    nm.uOldState = row.state;
    nm.uChanged = LVIF_STATE;
    nm.lParam = row.param;
    // A nonzero answer to LVN_ITEMCHANGING vetoes the change for this row alone; the loop goes on
    // with the next.
    if (SendNotify(hwnd, LVN_ITEMCHANGING, &nm.hdr)) continue;
    // The parent may delete rows while handling the notification, so the index is checked again
    // before the row is written.
    if (i >= static_cast<int>(s->rows.size())) break;
    // At most one row has the focus, so it is taken from the others first. They lose it without
    // notifications of their own.
    if ((next & LVIS_FOCUSED) && !(row.state & LVIS_FOCUSED)) {
      for (auto& other : s->rows) other.state &= ~LVIS_FOCUSED;
    }
    s->rows[static_cast<size_t>(i)].state = next;
    RECT b = Bounds(hwnd, s, i);
    InvalidateRect(hwnd, &b, TRUE);
    SendNotify(hwnd, LVN_ITEMCHANGED, &nm.hdr);
  }
  return true;
}

// Old selections are cleared before the new one is set, each through SetState with its
// notifications. Index -1 clears the selection and leaves the focus bit where it was.
void SelectOnly(HWND hwnd, ListViewState* s, int index) {
  for (int i = 0; i < static_cast<int>(s->rows.size()); ++i) {
    if (i != index && (s->rows[static_cast<size_t>(i)].state & LVIS_SELECTED)) SetState(hwnd, s, i, 0, LVIS_SELECTED);
  }
  if (index >= 0) SetState(hwnd, s, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Scrolls no further than needed. With 10 rows per page and top 0, row 12 sets top to 3 and
// becomes the last full row; a row already in view leaves top alone.
void EnsureVisible(HWND hwnd, ListViewState* s, int index) {
  int page = PageRows(hwnd, s);
  if (index < s->top) s->top = index;
  else if (index >= s->top + page) s->top = index - page + 1;
  Changed(hwnd, s);
}

// Asks the parent for the row height, offering the current one as the default. An answer of 0 is
// ignored, which also keeps RowHeight from becoming a zero divisor.
void Measure(HWND hwnd, ListViewState* s) {
  if (!(StyleOf(hwnd) & LVS_OWNERDRAWFIXED)) return;
  MEASUREITEMSTRUCT mis{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, 0, static_cast<UINT>(RowHeight(s)), 0};
  SendMessageA(ParentOrOwner(hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  if (mis.itemHeight > 0) s->row_height = static_cast<int>(mis.itemHeight);
}

// Draws the visible rows, with the parent able to step in through NM_CUSTOMDRAW at list, item and
// cell level. The answer at each level decides whether the next level is asked at all.
void Paint(HWND hwnd, ListViewState* s, HDC dc, RECT client) {
  COLORREF bk = s->bk == CLR_NONE ? GetSysColor(COLOR_WINDOW) : s->bk;
  if (s->bk != CLR_NONE || true) FillSolid(dc, client, bk);
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.dwDrawStage = CDDS_PREPAINT;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = client;
  LRESULT mode = SendNotify(hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
  // Leaves before the font and clip region are touched, so there is nothing to restore on this
  // path.
  if (mode & CDRF_SKIPDEFAULT) return;
  HGDIOBJ old_font = SelectObject(dc, FontOf(s));
  bool owner = (StyleOf(hwnd) & LVS_OWNERDRAWFIXED) != 0;
  bool full_row = (s->ex_style & LVS_EX_FULLROWSELECT) != 0;
  int columns = Columns(s);
  int hh = HeaderHeight(hwnd, s);
  // Keeps rows and their fills out of the header strip until the clip is removed after the loop.
  IntersectClipRect(dc, client.left, client.top + hh, client.right, client.bottom);
  for (int i = s->top; i < static_cast<int>(s->rows.size()); ++i) {
    RECT b = Bounds(hwnd, s, i);
    if (b.top >= client.bottom) break;
    Row& row = s->rows[static_cast<size_t>(i)];
    // Without keyboard focus the selection is shown only under LVS_SHOWSELALWAYS. Owner-drawn rows
    // report the raw selected bit instead and leave that choice to the parent.
    bool selected = (row.state & LVIS_SELECTED) && (s->focused || (StyleOf(hwnd) & LVS_SHOWSELALWAYS));
    if (owner) {
      DRAWITEMSTRUCT dis{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(i), ODA_DRAWENTIRE,
                         0, hwnd, dc, b, static_cast<ULONG_PTR>(row.param)};
      if (row.state & LVIS_SELECTED) dis.itemState |= ODS_SELECTED;
      if ((row.state & LVIS_FOCUSED) && s->focused) dis.itemState |= ODS_FOCUS;
      // An owner-drawn row is left entirely to the parent: no item or cell custom draw stages are
      // sent for it.
      SendMessageA(ParentOrOwner(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      continue;
    }
    COLORREF text = s->text == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : s->text;
    COLORREF text_bk = s->text_bk == CLR_NONE ? bk : s->text_bk;
    LRESULT item_mode = 0;
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
    cd.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | ((row.state & LVIS_FOCUSED) && s->focused ? CDIS_FOCUS : 0) |
                         (i == s->hot ? CDIS_HOT : 0);
    cd.nmcd.lItemlParam = row.param;
    if (mode & CDRF_NOTIFYITEMDRAW) {
      cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
      cd.nmcd.rc = b;
      cd.clrText = text;
      cd.clrTextBk = text_bk;
      cd.iSubItem = 0;
      item_mode = SendNotify(hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
      // The colours the parent left in the structure become the defaults for the cells of this
      // row.
      text = cd.clrText;
      text_bk = cd.clrTextBk;
    }
    if (!(item_mode & CDRF_SKIPDEFAULT)) {
      for (int col = 0; col < columns; ++col) {
        RECT r = SubRect(hwnd, s, i, col);
        COLORREF t = text, tb = text_bk;
        if (item_mode & CDRF_NOTIFYSUBITEMDRAW) {
          cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
          cd.nmcd.rc = r;
          cd.iSubItem = col;
          // Each cell starts again from the row's colours, so a change made for one cell does not
          // carry over to the next.
          cd.clrText = text;
          cd.clrTextBk = text_bk;
          if (SendNotify(hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr) & CDRF_SKIPDEFAULT) continue;
          t = cd.clrText;
          tb = cd.clrTextBk;
        }
        // Selection colours are applied last and override custom ones. Without
        // LVS_EX_FULLROWSELECT only column 0 is highlighted; without focus the text keeps its own
        // colour.
        if (selected && (full_row || col == 0)) {
          tb = GetSysColor(s->focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
          t = s->focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : t;
        }
        // The whole client was already filled with bk, so a cell of the same colour needs no
        // second fill.
        if (tb != bk && tb != CLR_NONE) FillSolid(dc, r, tb);
        RECT tr{r.left + 4, r.top, r.right - 4, r.bottom};
        if (col == 0 && s->small_images) {
          ImageList_Draw(s->small_images, row.image, dc, r.left + 2, r.top + (RowHeight(s) - 16) / 2, ILD_TRANSPARENT);
          // Moves the label past the image. With a 16 pixel image, drawn from 2 to 18, the text
          // starts at 4 + 16 + 2 = 22 from the cell's left edge.
          tr.left += IconWidth(s) + 2;
        }
        int fmt = ColumnFormat(s, col) & LVCFMT_JUSTIFYMASK;
        UINT align = fmt == LVCFMT_RIGHT ? DT_RIGHT : fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
        // The conditional yields a temporary string, which this const reference keeps alive until
        // the end of the loop body.
        const std::string& label = static_cast<size_t>(col) < row.texts.size() ? row.texts[static_cast<size_t>(col)] : std::string();
        DrawTextLine(dc, label, tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | align, t);
      }
      if (s->ex_style & LVS_EX_GRIDLINES) {
        FillSolid(dc, RECT{b.left, b.bottom - 1, b.right, b.bottom}, RGB(0xC0, 0xC0, 0xC0));
      }
    }
    if (item_mode & CDRF_NOTIFYPOSTPAINT) {
      cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
      cd.nmcd.rc = b;
      SendNotify(hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
    }
  }
  // Lifts the header clip, so a parent drawing at the post-paint stage can reach the full client
  // area.
  SelectClipRgn(dc, 0);
  SelectObject(dc, old_font);
  if (mode & CDRF_NOTIFYPOSTPAINT) {
    cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
    cd.nmcd.rc = client;
    SendNotify(hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
  }
}

// Reports a click to the parent. It is also sent for clicks that hit no row, with index -1.
void ItemActivate(HWND hwnd, UINT code, int index, int sub, POINT p) {
  NMITEMACTIVATE nm{};
  nm.iItem = index;
  nm.iSubItem = sub;
  nm.ptAction = p;
  SendNotify(hwnd, code, &nm.hdr);
}

// Copies the fields named in mask to the caller. A sub-item without a stored text yields an empty
// string, not a failure; only a bad row index fails.
bool GetItem(ListViewState* s, LVITEMA* it) {
  if (!it || it->iItem < 0 || it->iItem >= static_cast<int>(s->rows.size())) return false;
  Row& row = s->rows[static_cast<size_t>(it->iItem)];
  // cchTextMax must be positive, since cchTextMax - 1 is converted to an unsigned size below. A
  // buffer of 4 receives "Rep" from "Report", plus the terminator.
  if ((it->mask & LVIF_TEXT) && it->pszText && it->cchTextMax > 0) {
    std::string text = static_cast<size_t>(it->iSubItem) < row.texts.size() && it->iSubItem >= 0 ? row.texts[static_cast<size_t>(it->iSubItem)] : "";
    size_t n = std::min(text.size(), static_cast<size_t>(it->cchTextMax - 1));
    std::memcpy(it->pszText, text.data(), n);
    it->pszText[n] = '\0';
  }
  if (it->mask & LVIF_PARAM) it->lParam = row.param;
  if (it->mask & LVIF_STATE) it->state = row.state & it->stateMask;
  if (it->mask & LVIF_IMAGE) it->iImage = row.image;
  return true;
}

bool SetItem(HWND hwnd, ListViewState* s, const LVITEMA* it) {
  if (!it || it->iItem < 0 || it->iItem >= static_cast<int>(s->rows.size()) || it->iSubItem < 0) return false;
  Row& row = s->rows[static_cast<size_t>(it->iItem)];
  // LPSTR_TEXTCALLBACKA is a marker value, not a pointer to text, so it must never be read; the
  // stored text then stays as it is.
  if ((it->mask & LVIF_TEXT) && it->pszText != LPSTR_TEXTCALLBACKA) {
    // Writing column 3 of a row with one text grows it to four, leaving columns 1 and 2 blank.
    if (row.texts.size() <= static_cast<size_t>(it->iSubItem)) row.texts.resize(static_cast<size_t>(it->iSubItem) + 1);
    row.texts[static_cast<size_t>(it->iSubItem)] = it->pszText ? it->pszText : "";
  }
  // Parameter, image and state belong to the row as a whole, so they are accepted only through
  // sub-item 0.
  if (it->iSubItem == 0) {
    if (it->mask & LVIF_PARAM) row.param = it->lParam;
    if (it->mask & LVIF_IMAGE) row.image = it->iImage;
    if (it->mask & LVIF_STATE) SetState(hwnd, s, it->iItem, it->state, it->stateMask);
  }
  RECT b = Bounds(hwnd, s, it->iItem);
  InvalidateRect(hwnd, &b, TRUE);
  return true;
}

// Callers may pass a top outside the range, because UpdateScroll clamps it; a repaint is asked for
// only if the list really moved.
void Scroll(HWND hwnd, ListViewState* s, int top) {
  int old = s->top;
  s->top = top;
  UpdateScroll(hwnd, s);
  if (old != s->top) InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Fetched before the switch, so it predates the state attached in WM_NCCREATE. Most branches
  // test it for null before use.
  auto* s = ListViewOf(hwnd);
  switch (msg) {
    case WM_NCCREATE:
      AttachState(hwnd, new ListViewState);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
      DWORD hs = WS_CHILD | HDS_HORZ | ((cs->style & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS) |
                 ((cs->style & LVS_NOCOLUMNHEADER) ? HDS_HIDDEN : WS_VISIBLE);
      // The header must exist before Changed runs, since the column count, total width and layout
      // all come from it.
      s->header = CreateWindowExA(0, WC_HEADERA, "", hs, 0, 0, cs->cx, 20, hwnd, 0, cs->hInstance, nullptr);
      // Measured before Changed, because the number of rows per page depends on the row height.
      Measure(hwnd, s);
      Changed(hwnd, s);
      return 0;
    }
    case WM_DESTROY:
      if (s) {
        NMLISTVIEW nm{};
        nm.iItem = -1;
        // Sent while the rows still exist; the state is freed later, in WM_NCDESTROY. The answer
        // is not used here and no notifications for single rows follow.
        SendNotify(hwnd, LVN_DELETEALLITEMS, &nm.hdr);
      }
      return 0;
    case WM_NCDESTROY:
      FreeState(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_SETFONT:
      if (!s) return 0;
      s->font = static_cast<HFONT>(wparam);
      if (s->header) SendMessageA(s->header, WM_SETFONT, wparam, lparam);
      // The row height may follow the font, so scroll range and header position are worked out
      // again.
      Changed(hwnd, s);
      return 0;
    case WM_GETFONT:
      return s ? static_cast<LRESULT>(s->font) : 0;
    case WM_ERASEBKGND:
      // Claims the erase as done, since Paint fills the whole client itself; a separate erase
      // would only add flicker.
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
    case WM_WINDOWPOSCHANGED:
      // The row height is asked again whenever the list is placed.
      if (s) Measure(hwnd, s);
      // The default handling of this message sends WM_SIZE, so Changed then works with the row
      // height just measured.
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_SIZE:
      if (s) Changed(hwnd, s);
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
        // Any number beyond the last row would do, as Scroll clamps it: 100 rows with 10 per page
        // end at top 90.
        case SB_BOTTOM: Scroll(hwnd, s, 1 << 20); break;
        default: break;
      }
      return 0;
    }
    case WM_HSCROLL: {
      if (!s) return 0;
      int old = s->scroll_x;
      switch (LOWORD(wparam)) {
        case SB_LINELEFT: s->scroll_x -= 10; break;
        case SB_LINERIGHT: s->scroll_x += 10; break;
        case SB_PAGELEFT: s->scroll_x -= 100; break;
        case SB_PAGERIGHT: s->scroll_x += 100; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: s->scroll_x = HIWORD(wparam); break;
        default: break;
      }
      // Clamps the new offset, so a step left from 5 ends at 0, and one from 0 changes nothing and
      // skips the relayout below.
      UpdateScroll(hwnd, s);
      if (old != s->scroll_x) Changed(hwnd, s);
      return 0;
    }
    case WM_MOUSEWHEEL:
      // The division comes first: a delta of 120 moves three rows up, -240 six rows down.
      if (s) Scroll(hwnd, s, s->top - GET_WHEEL_DELTA_WPARAM(wparam) / 120 * 3);
      return 0;
    case WM_MOUSEMOVE:
      if (s) {
        UINT flags;
        int sub;
        s->hot = HitTest(hwnd, s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}, &flags, &sub);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
      if (!s) return 0;
      // Comes before the selection change, so WM_SETFOCUS has already set the focused flag when
      // the rows are next painted.
      SetFocus(hwnd);
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      UINT flags;
      int sub;
      int at = HitTest(hwnd, s, p, &flags, &sub);
      // In a single-selection list Ctrl is ignored and the click selects like a plain one.
      bool ctrl = (wparam & MK_CONTROL) && !(StyleOf(hwnd) & LVS_SINGLESEL);
      if (at >= 0) {
        if (ctrl) {
          // Ctrl toggles this row alone. With both bits in the mask, a selected row given just
          // LVIS_FOCUSED loses its selection and keeps the focus.
          SetState(hwnd, s, at, (s->rows[static_cast<size_t>(at)].state & LVIS_SELECTED) ? LVIS_FOCUSED : LVIS_SELECTED | LVIS_FOCUSED,
                   LVIS_SELECTED | LVIS_FOCUSED);
        } else {
          SelectOnly(hwnd, s, at);
        }
      } else if (!ctrl && msg != WM_RBUTTONDOWN) {
        SelectOnly(hwnd, s, -1);
      }
      // Sent after the selection has changed, so a handler that asks for the selected row gets the
      // new one.
      ItemActivate(hwnd, msg == WM_LBUTTONDOWN ? NM_CLICK : msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_RCLICK, at, sub, p);
      return 0;
    }
    case WM_KEYDOWN: {
      if (!s) return 0;
      struct {
        // The NMHDR must stay first: the parent receives a pointer to it and reads the key from
        // the fields behind it.
        NMHDR hdr;
        WORD wVKey;
        UINT flags;
      } key{{}, static_cast<WORD>(wparam), 0};
      SendNotify(hwnd, LVN_KEYDOWN, &key.hdr);
      // Counted after the notification, because the parent may have added or removed rows while
      // handling the key.
      int n = static_cast<int>(s->rows.size());
      if (n == 0) return 0;
      int focus = -1;
      for (int i = 0; i < n; ++i) {
        if (s->rows[static_cast<size_t>(i)].state & LVIS_FOCUSED) focus = i;
      }
      int next = focus;
      switch (wparam) {
        // With no focused row, focus is -1, and both Up and Down end at row 0: max(0, -2) and
        // min(n - 1, 0).
        case VK_UP: next = std::max(0, focus - 1); break;
        case VK_DOWN: next = std::min(n - 1, focus + 1); break;
        case VK_HOME: next = 0; break;
        case VK_END: next = n - 1; break;
        case VK_PRIOR: next = std::max(0, focus - PageRows(hwnd, s)); break;
        // Starts from row 0 if nothing has the focus. From row 3 with 10 rows per page and 8 rows
        // in all, min(7, 13) stops at row 7.
        case VK_NEXT: next = std::min(n - 1, std::max(focus, 0) + PageRows(hwnd, s)); break;
        case VK_RETURN: {
          NMHDR hdr{};
          SendNotify(hwnd, NM_RETURN, &hdr);
          return 0;
        }
        default: return 0;
      }
      // At either end of the list the key moves nothing, so no notifications or scrolling follow.
      if (next != focus || focus < 0) {
        SelectOnly(hwnd, s, std::max(next, 0));
        EnsureVisible(hwnd, s, std::max(next, 0));
      }
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      if (!s) return 0;
      s->focused = msg == WM_SETFOCUS;
      // Selection colours depend on the focus, so the whole list is redrawn.
      InvalidateRect(hwnd, nullptr, TRUE);
      NMHDR hdr{};
      SendNotify(hwnd, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &hdr);
      return 0;
    }
    case WM_GETDLGCODE:
      // Asks a dialog to leave arrow keys and characters to the list instead of using them for
      // moving between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lparam);
      // Only the list's own header is listened to; notifications from other children are dropped.
      if (!s || !hdr || hdr->hwndFrom != s->header) return 0;
      if (hdr->code == HDN_ITEMCLICKA) {
        NMLISTVIEW nm{};
        nm.iItem = -1;
        // The clicked column travels in iSubItem, with iItem at -1 because no row is involved.
        nm.iSubItem = reinterpret_cast<NMHEADERA*>(lparam)->iItem;
        SendNotify(hwnd, LVN_COLUMNCLICK, &nm.hdr);
      } else if (hdr->code == HDN_ITEMCHANGEDA) {
        // A changed column alters the total width, so the horizontal range must be worked out
        // again before repainting.
        UpdateScroll(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    }
    case LVM_GETHEADER:
      return s ? static_cast<LRESULT>(s->header) : 0;
    case LVM_INSERTCOLUMNA: {
      auto* col = reinterpret_cast<const LVCOLUMNA*>(lparam);
      if (!s || !col) return -1;
      HDITEMA item{HDI_FORMAT, 0, nullptr, 0, 0, HDF_STRING | (col->mask & LVCF_FMT ? col->fmt & LVCFMT_JUSTIFYMASK : 0), 0, 0, 0};
      if (col->mask & LVCF_WIDTH) {
        item.mask |= HDI_WIDTH;
        item.cxy = col->cx;
      }
      if ((col->mask & LVCF_TEXT) && col->pszText) {
        item.mask |= HDI_TEXT;
        item.pszText = col->pszText;
      }
      LRESULT at = SendMessageA(s->header, HDM_INSERTITEMA, wparam, reinterpret_cast<LPARAM>(&item));
      if (at >= 0) {
        for (auto& row : s->rows) {
          // Keeps texts under their own columns: a row holding A and B, given a new column 1,
          // becomes A, blank, B. A column added past the stored texts needs no entry, since
          // missing texts read as empty.
          if (row.texts.size() > static_cast<size_t>(at) || at == 0) row.texts.insert(row.texts.begin() + std::min<size_t>(static_cast<size_t>(at), row.texts.size()), std::string());
        }
      }
      Changed(hwnd, s);
      return at;
    }
    case LVM_DELETECOLUMN: {
      // The header decides whether the column exists; row texts are touched only after it has
      // removed the column.
      if (!s || !SendMessageA(s->header, HDM_DELETEITEM, wparam, 0)) return FALSE;
      for (auto& row : s->rows) {
        if (wparam < row.texts.size()) row.texts.erase(row.texts.begin() + static_cast<ptrdiff_t>(wparam));
      }
      Changed(hwnd, s);
      return TRUE;
    }
    case LVM_GETCOLUMNA:
    case LVM_SETCOLUMNA: {
      auto* col = reinterpret_cast<LVCOLUMNA*>(lparam);
      if (!s || !col) return FALSE;
      HDITEMA item{};
      if (col->mask & LVCF_FMT) item.mask |= HDI_FORMAT;
      if (col->mask & LVCF_WIDTH) item.mask |= HDI_WIDTH;
      if (col->mask & LVCF_TEXT) item.mask |= HDI_TEXT;
      // For a query this is the caller's own buffer, so the header writes the title straight into
      // it.
      item.pszText = col->pszText;
      item.cchTextMax = col->cchTextMax;
      item.cxy = col->cx;
      item.fmt = HDF_STRING | (col->fmt & LVCFMT_JUSTIFYMASK);
      if (msg == LVM_SETCOLUMNA) {
        LRESULT ok = SendMessageA(s->header, HDM_SETITEMA, wparam, reinterpret_cast<LPARAM>(&item));
        Changed(hwnd, s);
        return ok;
      }
      if (!SendMessageA(s->header, HDM_GETITEMA, wparam, reinterpret_cast<LPARAM>(&item))) return FALSE;
      if (col->mask & LVCF_WIDTH) col->cx = item.cxy;
      if (col->mask & LVCF_FMT) col->fmt = item.fmt & HDF_JUSTIFYMASK;
      // The header is not asked for this value; the column index itself is the answer.
      if (col->mask & LVCF_SUBITEM) col->iSubItem = static_cast<int>(wparam);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
      return s ? ColumnWidth(s, static_cast<int>(wparam)) : 0;
    case LVM_SETCOLUMNWIDTH: {
      if (!s) return FALSE;
      HDITEMA item{HDI_WIDTH, static_cast<int>(static_cast<SHORT>(LOWORD(lparam))), nullptr, 0, 0, 0, 0, 0, 0};
      LRESULT ok = SendMessageA(s->header, HDM_SETITEMA, wparam, reinterpret_cast<LPARAM>(&item));
      Changed(hwnd, s);
      return ok;
    }
    case LVM_INSERTITEMA: {
      auto* it = reinterpret_cast<const LVITEMA*>(lparam);
      // Only whole rows can be inserted; texts for further columns are set afterwards through
      // SetItem.
      if (!s || !it || it->iSubItem != 0) return -1;
      Row row;
      // At least one text is made even without columns, so texts[0] can be written below.
      row.texts.resize(static_cast<size_t>(std::max(Columns(s), 1)));
      if ((it->mask & LVIF_TEXT) && it->pszText && it->pszText != LPSTR_TEXTCALLBACKA) row.texts[0] = it->pszText;
      if (it->mask & LVIF_PARAM) row.param = it->lParam;
      if (it->mask & LVIF_IMAGE) row.image = it->iImage;
      // An index past the end appends: with 3 rows, 1000 becomes 3. The sender gets the real
      // position back.
      int at = std::clamp(it->iItem, 0, static_cast<int>(s->rows.size()));
      s->rows.insert(s->rows.begin() + at, row);
      // State is set after the row is in the list, because SetState works by index, sends the
      // change notifications and moves the focus bit off other rows.
      if ((it->mask & LVIF_STATE) && it->stateMask) SetState(hwnd, s, at, it->state, it->stateMask);
      NMLISTVIEW nm{};
      nm.iItem = at;
      SendNotify(hwnd, LVN_INSERTITEM, &nm.hdr);
      Changed(hwnd, s);
      return at;
    }
    case LVM_DELETEITEM: {
      if (!s || wparam >= s->rows.size()) return FALSE;
      NMLISTVIEW nm{};
      nm.iItem = static_cast<int>(wparam);
      nm.lParam = s->rows[wparam].param;
      // Sent before the row goes, so the parent can still read it and release what lParam refers
      // to.
      SendNotify(hwnd, LVN_DELETEITEM, &nm.hdr);
      // The parent may have removed rows during the notification, so the index is checked a second
      // time.
      if (wparam < s->rows.size()) s->rows.erase(s->rows.begin() + static_cast<ptrdiff_t>(wparam));
      if (s->hot >= static_cast<int>(s->rows.size())) s->hot = -1;
      Changed(hwnd, s);
      return TRUE;
    }
    case LVM_DELETEALLITEMS: {
      if (!s) return FALSE;
      NMLISTVIEW nm{};
      nm.iItem = -1;
      // A nonzero answer means the parent does not want one notification per row. The rows are
      // cleared in either case.
      if (!SendNotify(hwnd, LVN_DELETEALLITEMS, &nm.hdr)) {
        for (int i = 0; i < static_cast<int>(s->rows.size()); ++i) {
          NMLISTVIEW each{};
          each.iItem = i;
          each.lParam = s->rows[static_cast<size_t>(i)].param;
          SendNotify(hwnd, LVN_DELETEITEM, &each.hdr);
        }
      }
      s->rows.clear();
      s->top = 0;
      s->hot = -1;
      Changed(hwnd, s);
      return TRUE;
    }
    case LVM_GETITEMCOUNT:
      return s ? static_cast<LRESULT>(s->rows.size()) : 0;
    case LVM_GETITEMA:
      return s && GetItem(s, reinterpret_cast<LVITEMA*>(lparam));
    case LVM_SETITEMA:
      return s && SetItem(hwnd, s, reinterpret_cast<const LVITEMA*>(lparam));
    case LVM_GETITEMTEXTA: {
      auto* it = reinterpret_cast<LVITEMA*>(lparam);
      if (!s || !it) return 0;
      it->iItem = static_cast<int>(wparam);
      it->mask = LVIF_TEXT;
      if (!GetItem(s, it)) return 0;
      // Length of the text as copied, so it reflects any cut made to fit the buffer.
      return it->pszText ? static_cast<LRESULT>(std::strlen(it->pszText)) : 0;
    }
    case LVM_SETITEMTEXTA: {
      auto* it = reinterpret_cast<LVITEMA*>(lparam);
      if (!s || !it) return FALSE;
      // Works on a copy because the item index and mask must be replaced, while the sender's
      // structure is const in spirit and stays unchanged.
      LVITEMA copy = *it;
      copy.iItem = static_cast<int>(wparam);
      copy.mask = LVIF_TEXT;
      return SetItem(hwnd, s, &copy);
    }
    case LVM_SETITEMSTATE: {
      auto* it = reinterpret_cast<const LVITEMA*>(lparam);
      if (!s || !it) return FALSE;
      // A wparam of -1 addresses every row, which SetState understands as index -1.
      int index = static_cast<int>(static_cast<intptr_t>(wparam) == -1 ? -1 : static_cast<int>(wparam));
      return SetState(hwnd, s, index, it->state, it->stateMask);
    }
    case LVM_GETITEMSTATE:
      return s && wparam < s->rows.size() ? (s->rows[wparam].state & static_cast<UINT>(lparam)) : 0;
    case LVM_GETNEXTITEM: {
      if (!s) return -1;
      int start = static_cast<int>(wparam);
      UINT flags = static_cast<UINT>(lparam) & 0xFF;
      // The search begins after start, so -1 examines the list from row 0 and passing the last
      // result back in walks all matches. If both flags are given, a row must satisfy both.
      for (int i = start + 1; i < static_cast<int>(s->rows.size()); ++i) {
        UINT st = s->rows[static_cast<size_t>(i)].state;
        if (((flags & LVNI_SELECTED) && !(st & LVIS_SELECTED)) || ((flags & LVNI_FOCUSED) && !(st & LVIS_FOCUSED))) continue;
        return i;
      }
      return -1;
    }
    case LVM_GETSELECTEDCOUNT:
      return s ? std::count_if(s->rows.begin(), s->rows.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; }) : 0;
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lparam);
      if (!s || !r || wparam >= s->rows.size()) return FALSE;
      // The sender puts the wanted part in left, so it must be read before the rectangle is
      // overwritten.
      int code = r->left;
      int index = static_cast<int>(wparam);
      RECT b = Bounds(hwnd, s, index);
      RECT first = SubRect(hwnd, s, index, 0);
      switch (code) {
        case LVIR_ICON: *r = RECT{first.left, b.top, first.left + IconWidth(s), b.bottom}; break;
        case LVIR_LABEL: *r = RECT{first.left + IconWidth(s), b.top, first.right, b.bottom}; break;
        case LVIR_SELECTBOUNDS: *r = (s->ex_style & LVS_EX_FULLROWSELECT) ? b : first; break;
        default: *r = b; break;
      }
      return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lparam);
      if (!s || !r || wparam >= s->rows.size() || r->top < 0 || r->top >= Columns(s)) return FALSE;
      // On entry top holds the column and left the kind of rectangle. Only column 0 with
      // LVIR_BOUNDS yields the whole row; other requests yield the cell.
      int sub = r->top;
      *r = sub == 0 && r->left == LVIR_BOUNDS ? Bounds(hwnd, s, static_cast<int>(wparam)) : SubRect(hwnd, s, static_cast<int>(wparam), sub);
      return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lparam);
      if (!s || !info) return -1;
      int sub;
      info->iItem = HitTest(hwnd, s, info->pt, &info->flags, &sub);
      if (msg == LVM_SUBITEMHITTEST) info->iSubItem = sub;
      return info->iItem;
    }
    case LVM_GETTOPINDEX:
      return s ? s->top : 0;
    case LVM_GETCOUNTPERPAGE:
      return s ? PageRows(hwnd, s) : 0;
    case LVM_ENSUREVISIBLE:
      if (!s || wparam >= s->rows.size()) return FALSE;
      EnsureVisible(hwnd, s, static_cast<int>(wparam));
      return TRUE;
    case LVM_SCROLL:
      if (!s) return FALSE;
      s->scroll_x += static_cast<int>(wparam);
      // The vertical distance comes in pixels and is cut to whole rows: 40 pixels with 18 pixel
      // rows move two rows. This call also clamps scroll_x, and Changed then moves the header
      // along.
      Scroll(hwnd, s, s->top + static_cast<int>(lparam) / RowHeight(s));
      Changed(hwnd, s);
      return TRUE;
    case LVM_REDRAWITEMS:
      if (s) {
        // Both ends are included, and an end beyond the last row is cut off.
        for (int i = static_cast<int>(wparam); i <= static_cast<int>(lparam) && i < static_cast<int>(s->rows.size()); ++i) {
          RECT b = Bounds(hwnd, s, i);
          InvalidateRect(hwnd, &b, TRUE);
        }
      }
      return TRUE;
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX: {
      auto compare = reinterpret_cast<PFNLVCOMPARE>(lparam);
      if (!s || !compare) return FALSE;
      if (msg == LVM_SORTITEMS) {
        // The callback gets the two rows' parameters. Whole rows are moved, so selection, focus
        // and images travel with their texts, and rows that compare equal keep their order.
        std::stable_sort(s->rows.begin(), s->rows.end(),
                         [&](const Row& a, const Row& b) { return compare(a.param, b.param, static_cast<LPARAM>(wparam)) < 0; });
      } else {
        // By index: compare the original positions, then apply the order.
        std::vector<int> order(s->rows.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        // The rows stay in place while the indices are sorted, so a callback that looks up items
        // by index keeps finding the original ones.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b, static_cast<LPARAM>(wparam)) < 0; });
        std::vector<Row> sorted;
        for (int i : order) sorted.push_back(s->rows[static_cast<size_t>(i)]);
        s->rows = std::move(sorted);
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      if (!s) return 0;
      DWORD old = s->ex_style;
      // A mask of 0 means all bits. With style 0x21, mask 0x1 and value 0, the result is 0x20.
      DWORD mask = wparam ? static_cast<DWORD>(wparam) : 0xFFFFFFFF;
      s->ex_style = (s->ex_style & ~mask) | (static_cast<DWORD>(lparam) & mask);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return s ? s->ex_style : 0;
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTCOLOR:
    case LVM_SETTEXTBKCOLOR:
      if (!s) return FALSE;
      (msg == LVM_SETBKCOLOR ? s->bk : msg == LVM_SETTEXTCOLOR ? s->text : s->text_bk) = static_cast<COLORREF>(lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_SETHOTITEM: {
      if (!s) return -1;
      int old = s->hot;
      s->hot = static_cast<int>(wparam);
      return old;
    }
    case LVM_GETHOTITEM:
      return s ? s->hot : -1;
    case LVM_SETIMAGELIST: {
      if (!s) return 0;
      // Picks the slot by reference so one piece of code serves all three lists; any other kind
      // lands in normal_images. The previous list goes back to the sender, and nothing here
      // destroys it.
      HIMAGELIST& slot = wparam == static_cast<WPARAM>(LVSIL_SMALL) ? s->small_images : wparam == static_cast<WPARAM>(LVSIL_STATE) ? s->state_images : s->normal_images;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
      if (!s) return 0;
      return reinterpret_cast<LRESULT>(wparam == static_cast<WPARAM>(LVSIL_SMALL) ? s->small_images : wparam == static_cast<WPARAM>(LVSIL_STATE) ? s->state_images : s->normal_images);
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// Automation sees the rows on screen: kind "ListItem" with the first
// column's text and the full row's rectangle, holding one "ListSubItem"
// per column (its text and cell).
bool DescribeListView(HWND hwnd, std::vector<platform::user::DescribedElement>* out) {
  ListViewState* s = ListViewOf(hwnd);
  if (!s) return false;
  RECT client;
  GetClientRect(hwnd, &client);
  const bool visible = IsWindowVisible(hwnd) != FALSE, enabled = IsWindowEnabled(hwnd) != FALSE;
  // A list without columns still describes one cell per row, which then takes the row's full
  // rectangle.
  const int columns = std::max(Columns(s), 1);
  for (int i = std::max(s->top, 0); i < static_cast<int>(s->rows.size()); ++i) {
    const RECT bounds = Bounds(hwnd, s, i);
    // A row cut off by the bottom edge is still described; the first one wholly below it ends the
    // loop.
    if (bounds.top >= client.bottom) break;
    const Row& row = s->rows[static_cast<size_t>(i)];
    platform::user::DescribedElement e;
    e.kind = "ListItem";
    e.rect = bounds;
    e.visible = visible;
    e.enabled = enabled;
    // Selection is reported through the pressed flag, taken from the row's state whether or not
    // the list has the focus.
    e.pressed = (row.state & LVIS_SELECTED) != 0;
    e.has_text = true;
    e.text = row.texts.empty() ? std::string() : row.texts[0];
    for (int c = 0; c < columns; ++c) {
      platform::user::DescribedElement cell;
      cell.kind = "ListSubItem";
      cell.rect = Columns(s) > 0 ? SubRect(hwnd, s, i, c) : bounds;
      cell.visible = visible;
      cell.enabled = enabled;
      cell.has_text = true;
      cell.text = static_cast<size_t>(c) < row.texts.size() ? row.texts[static_cast<size_t>(c)] : std::string();
      e.children.push_back(std::move(cell));
    }
    out->push_back(std::move(e));
  }
  return true;
}

}  // namespace

void RegisterListViewClasses() {
  // Each list creates a header window in WM_CREATE, so that class has to be known as well.
  RegisterHeaderClass();
  RegisterControlClass(WC_LISTVIEWA, ClassEntry<ListViewProc>, CS_DBLCLKS, IDC_ARROW, -1);
  // A function-level static is initialised once, so calling this function again does not add the
  // hook a second time.
  static const int hook = platform::user::AddDescribeHook(WC_LISTVIEWA, DescribeListView);
  (void)hook;
}

}  // namespace platform::mfc::detail
