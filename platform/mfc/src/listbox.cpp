// "ListBox" and the drop list of combo boxes ("ComboLBox").
#include "listbox.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform::mfc::detail {
namespace {

// Runs both the plain list box and the drop list of a combo box with one window procedure; a set
// `combo` in the ListModel marks a drop list and redirects its notifications and owner-draw
// requests. ListBoxProc handles window, mouse and keyboard messages and passes messages it has no
// case for to ListMessage, which carries out the LB_ ones. Painting, hit testing and scrolling
// share the model's items, its selection and the index of the first shown item. SelectIndex
// changes the selection without telling the owner; user input handlers call NotifyOwner
// themselves.
DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// Whether `text` starts with `prefix`, ignoring the case of single-byte letters.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(prefix[i]);
    // A lead byte in this range forms one character with the byte after it. That second byte can
    // look like a letter, so both must match exactly: C4 41 and C4 61 differ, although 41 and 61
    // are "A" and "a". A prefix that ends after the lead byte does not match.
    if (a >= 0x81 && a <= 0xFE && i + 1 < text.size()) {
      if (a != b || i + 1 >= prefix.size() || text[i + 1] != prefix[i + 1]) return false;
      // Steps over the second byte, which must not be read as a character of its own.
      ++i;
      continue;
    }
    if (std::tolower(a) != std::tolower(b)) return false;
  }
  return true;
}

}  // namespace

bool ListModel::OwnerDraw() const { return owner_draw_fixed || owner_draw_variable; }

// Items have their own height only with variable owner drawing. In other cases the common height
// applies, also for an index with no item, such as 0 in an empty list.
int ListModel::ItemHeight(int index) const {
  if (owner_draw_variable && index >= 0 && static_cast<size_t>(index) < items.size()) return items[static_cast<size_t>(index)].height;
  return item_height;
}

// Searches the items after `start`, wraps round and looks at `start` itself last: with 5 items and
// start 3 the order is 4, 0, 1, 2, 3. Repeating a search from the last hit thus steps through all
// matches.
int ListModel::Find(int start, const std::string& text, bool exact) const {
  int n = static_cast<int>(items.size());
  if (n == 0) return -1;
  // A start out of range becomes -1, which makes the search begin at item 0.
  int from = (start < -1 || start >= n) ? -1 : start;
  for (int k = 1; k <= n; ++k) {
    int i = (from + k) % n;
    const std::string& t = items[static_cast<size_t>(i)].text;
    // "Exact" means the whole text must match; upper and lower case are still equal.
    if (exact ? lstrcmpiA(t.c_str(), text.c_str()) == 0
              : StartsWithNoCase(t, text)) {
      return i;
    }
  }
  return -1;
}

ListModel* ListOf(HWND hwnd) { return StateOf<ListModel>(hwnd); }

// The window that receives the list's requests: the combo box for a drop list, otherwise the
// parent or owner.
HWND ListOwner(HWND hwnd) {
  auto* s = ListOf(hwnd);
  return s && s->combo ? s->combo : ParentOrOwner(hwnd);
}

// Positions count from the first shown item, so items above it get negative ones. With top 2 and
// height 16, item 4 spans 32 to 48 and item 0 spans -32 to -16.
RECT ItemRect(HWND hwnd, ListModel* s, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  int y = 0;
  if (index >= s->top) {
    for (int i = s->top; i < index; ++i) y += s->ItemHeight(i);
  } else {
    for (int i = index; i < s->top; ++i) y -= s->ItemHeight(i);
  }
  return RECT{0, y, client.right, y + s->ItemHeight(index)};
}

// Adds up heights from the first shown item, since they may differ. Returns -1 outside the client
// area and in the empty space below the last item.
int ItemFromPoint(HWND hwnd, ListModel* s, POINT p) {
  RECT client;
  GetClientRect(hwnd, &client);
  if (!PtInRect(&client, p)) return -1;
  int y = 0;
  for (int i = s->top; i < static_cast<int>(s->items.size()); ++i) {
    int h = s->ItemHeight(i);
    if (p.y >= y && p.y < y + h) return i;
    y += h;
    if (y > client.bottom) break;
  }
  return -1;
}

// Counts rows of the common height, so for items of varying height it is an estimate. A client
// area 100 high with rows of 16 gives 6. The result is at least 1, so paging always moves.
int VisibleRows(HWND hwnd, ListModel* s) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max(1, static_cast<int>(client.bottom / std::max(1, s->item_height)));
}

void UpdateScroll(HWND hwnd, ListModel* s) {
  // A plain list without WS_VSCROLL has no bar to update; a drop list is updated whatever its
  // style.
  if (!(StyleOf(hwnd) & WS_VSCROLL) && !s->combo) return;
  // The range ends at the last item and the page is the visible row count, so the bar stops at
  // range end - page + 1. For 20 items and 6 rows that is 14, the same limit SetTop uses.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, static_cast<int>(s->items.size()) - 1,
                static_cast<UINT>(VisibleRows(hwnd, s)), s->top, 0};
  // An empty list would otherwise give a range end of -1.
  if (si.nMax < 0) si.nMax = 0;
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

// Callers may pass any value, since it is clamped so that the last page stays filled where
// possible.
void SetTop(HWND hwnd, ListModel* s, int top) {
  int n = static_cast<int>(s->items.size());
  top = std::clamp(top, 0, std::max(0, n - VisibleRows(hwnd, s)));
  if (top != s->top) {
    s->top = top;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  // Done even when the top did not move, because the item count may have changed, as after a
  // deletion.
  UpdateScroll(hwnd, s);
}

// Scrolls only as far as needed: with 6 rows and top 0, item 8 gives top 3 and becomes the last
// row. An index of -1 does nothing.
void EnsureVisible(HWND hwnd, ListModel* s, int index) {
  if (index < 0) return;
  int rows = VisibleRows(hwnd, s);
  if (index < s->top) SetTop(hwnd, s, index);
  else if (index >= s->top + rows) SetTop(hwnd, s, index - rows + 1);
}

// Tells the owner of an owner-drawn list that an item is going away, so it can release what the
// item data refers to. Call it before the item is erased, as it reads that data.
void DeleteNotify(HWND hwnd, ListModel* s, int index) {
  if (!s->OwnerDraw()) return;
  DELETEITEMSTRUCT dis{s->combo ? ODT_COMBOBOX : ODT_LISTBOX,
                       static_cast<UINT>(GetDlgCtrlID(s->combo ? s->combo : hwnd)), static_cast<UINT>(index),
                       s->combo ? s->combo : hwnd, s->items[static_cast<size_t>(index)].data};
  SendMessageA(ListOwner(hwnd) == s->combo ? s->combo : ParentOrOwner(hwnd), WM_DELETEITEM, dis.CtlID,
               reinterpret_cast<LPARAM>(&dis));
}

// The request starts out with the common height, so an owner that does not answer leaves the item
// at that height.
int Measure(HWND hwnd, ListModel* s, int index, ULONG_PTR data) {
  if (!s->owner_draw_variable) return s->item_height;
  HWND who = s->combo ? s->combo : hwnd;
  MEASUREITEMSTRUCT mis{s->combo ? ODT_COMBOBOX : ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(who)),
                        static_cast<UINT>(index), 0, static_cast<UINT>(s->item_height), data};
  SendMessageA(s->combo ? s->combo : ParentOrOwner(hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  return static_cast<int>(mis.itemHeight);
}

int Insert(HWND hwnd, ListModel* s, int index, LPARAM lparam) {
  ListItem item;
  // Without stored strings the lparam is the item's data value itself and must not be read as a
  // text pointer.
  if (!s->OwnerDraw() || s->has_strings) {
    item.text = lparam ? reinterpret_cast<LPCSTR>(lparam) : "";
  } else {
    item.data = static_cast<ULONG_PTR>(lparam);
  }
  int n = static_cast<int>(s->items.size());
  if (index < 0 || index > n) index = n;
  // Sorting applies only to an item headed for the end; an explicit position before the end is
  // obeyed. The scan passes equal texts, so duplicates stay in the order they were added.
  if (s->sorted && index == n) {
    index = 0;
    while (index < n && lstrcmpiA(s->items[static_cast<size_t>(index)].text.c_str(), item.text.c_str()) <= 0) ++index;
  }
  // Measured once its place is known, because the owner is told the index the item will have.
  item.height = Measure(hwnd, s, index, item.data);
  s->items.insert(s->items.begin() + index, item);
  // Keeps the same item selected: with item 2 selected, an insert at 1 makes it item 3. A
  // selection of -1 stays -1.
  if (s->selected >= index) ++s->selected;
  UpdateScroll(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  return index;
}

void SelectIndex(HWND hwnd, ListModel* s, int index) {
  if (index != s->selected) {
    s->selected = index;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  EnsureVisible(hwnd, s, index);
}

// A combo box hears every code from its drop list; a plain list reports only when it has
// LBS_NOTIFY.
void NotifyOwner(HWND hwnd, ListModel* s, WORD code) {
  if (s->combo) {
    SendMessageA(s->combo, kListNotify, code, static_cast<LPARAM>(hwnd));
  } else if (StyleOf(hwnd) & LBS_NOTIFY) {
    SendCommand(hwnd, code);
  }
}

void PaintList(HWND hwnd, ListModel* s, HDC dc, RECT client) {
  HWND owner = s->combo ? s->combo : hwnd;
  // A drop list asks its combo box, which passes the request on.
  HBRUSH brush = AskCtlColor(hwnd, WM_CTLCOLORLISTBOX, dc, ListOwner(hwnd));
  FillRect(dc, &client, brush);
  // A drop list is drawn in the font of its combo box, not its own.
  HGDIOBJ old_font = SelectObject(dc, FontOf(s->combo ? StateOf<ControlState>(s->combo) : s));
  // Read after the colour request above, which may have set another text colour in the DC.
  COLORREF text = GetTextColor(dc);
  for (int i = s->top; i < static_cast<int>(s->items.size()); ++i) {
    RECT r = ItemRect(hwnd, s, i);
    if (r.top >= client.bottom) break;
    bool selected = i == s->selected;
    // The owner draws the whole item, including its selected look, so the highlight and text below
    // are skipped.
    if (s->OwnerDraw()) {
      DRAWITEMSTRUCT dis{s->combo ? ODT_COMBOBOX : ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(owner)),
                         static_cast<UINT>(i), ODA_DRAWENTIRE, selected ? ODS_SELECTED : 0u, owner, dc, r,
                         s->items[static_cast<size_t>(i)].data};
      if (!IsWindowEnabled(owner)) dis.itemState |= ODS_DISABLED;
      SendMessageA(s->combo ? s->combo : ParentOrOwner(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      continue;
    }
    if (selected) FillSolid(dc, r, GetSysColor(COLOR_HIGHLIGHT));
    RECT tr{r.left + 2, r.top, r.right - 2, r.bottom};
    // DT_NOPREFIX shows an ampersand in the text as it is instead of underlining the next letter.
    DrawTextLine(dc, s->items[static_cast<size_t>(i)].text, tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
                 selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
  }
  SelectObject(dc, old_font);
}

// A press while the drop list holds the mouse (`p` in client coordinates):
// on an item it picks it, on the list's scroll bar it scrolls, anywhere
// else it closes the list.
void DropListPress(HWND hwnd, ListModel* s, POINT p) {
  RECT client, window;
  GetClientRect(hwnd, &client);
  if (PtInRect(&client, p)) {
    // The index is -1 when the press lands in the empty space below the last item.
    SendMessageA(s->combo, kListNotify, kListClick, static_cast<LPARAM>(ItemFromPoint(hwnd, s, p)));
    return;
  }
  POINT screen = p;
  // The window rectangle is in screen coordinates and includes the scroll bar, so the press is
  // converted before the two are compared.
  ClientToScreen(hwnd, &screen);
  GetWindowRect(hwnd, &window);
  if (!PtInRect(&window, screen)) {
    SendMessageA(s->combo, kListNotify, kListDismiss, 0);
    return;
  }
  LPARAM at = MAKELPARAM(screen.x, screen.y);
  WPARAM hit = static_cast<WPARAM>(SendMessageA(hwnd, WM_NCHITTEST, 0, at));
  // On the window but neither on an item nor on a bar, for example on the border: the list stays
  // open.
  if (hit != HTVSCROLL && hit != HTHSCROLL) return;
  // Tells WM_CAPTURECHANGED that a change of mouse capture during this call belongs to the scroll
  // bar and must not close the list.
  s->tracking_bar = true;
  LRESULT ignored = 0;
  HandleWindowScrollBars(hwnd, WM_NCLBUTTONDOWN, hit, at, &ignored);
  s->tracking_bar = false;
  // Takes the mouse again for the open list, so that a later press outside it still arrives here.
  // A list that was closed meanwhile must not do so.
  if (IsWindowVisible(hwnd)) SetCapture(hwnd);
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* s = ListOf(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      auto* st = new ListModel;
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
      st->owner_draw_fixed = (cs->style & LBS_OWNERDRAWFIXED) != 0;
      st->owner_draw_variable = (cs->style & LBS_OWNERDRAWVARIABLE) != 0;
      st->has_strings = (cs->style & LBS_HASSTRINGS) != 0;
      st->sorted = (cs->style & LBS_SORT) != 0;
      st->item_height = FontHeight(DefaultFont()) + 2;
      // A combo box passes a pointer to its own window handle as the creation parameter; a null
      // parameter means a plain list.
      if (cs->lpCreateParams) st->combo = *static_cast<HWND*>(cs->lpCreateParams);
      // Attached before the owner is asked for a height, so messages sent from its handler already
      // find the state.
      AttachState(hwnd, st);
      // Fixed owner drawing asks for one height here, at creation; variable heights are asked for
      // item by item in Measure. An answer of 0 keeps the height taken from the font.
      if (st->owner_draw_fixed && !st->combo) {
        MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(cs->hMenu), 0, 0,
                              static_cast<UINT>(st->item_height), 0};
        if (cs->hwndParent) SendMessageA(cs->hwndParent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        if (mis.itemHeight) st->item_height = static_cast<int>(mis.itemHeight);
      }
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_NCDESTROY:
      if (s) {
        // The owner hears about each remaining item while the model still exists; FreeState below
        // ends it.
        for (int i = 0; i < static_cast<int>(s->items.size()); ++i) DeleteNotify(hwnd, s, i);
      }
      FreeState(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_SETFONT:
      if (s) {
        s->font = static_cast<HFONT>(wparam);
        // With owner drawing the height is the owner's choice, so a new font does not alter it.
        if (!s->OwnerDraw()) s->item_height = FontHeight(FontOf(s)) + 2;
      }
      if (lparam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return s ? static_cast<LRESULT>(s->font) : 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, wparam);
      if (s) PaintList(hwnd, s, paint.dc(), paint.client());
      return 0;
    }
    case WM_NCPAINT:
    case WM_NCLBUTTONDOWN: {
      LRESULT r = 0;
      if (HandleWindowScrollBars(hwnd, msg, wparam, lparam, &r)) return r;
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_SIZE:
      // The visible row count depends on the window height, so the bar's page size has to follow.
      if (s) UpdateScroll(hwnd, s);
      return 0;
    case WM_VSCROLL: {
      if (!s) return 0;
      int rows = VisibleRows(hwnd, s);
      switch (LOWORD(wparam)) {
        case SB_LINEUP: SetTop(hwnd, s, s->top - 1); break;
        case SB_LINEDOWN: SetTop(hwnd, s, s->top + 1); break;
        case SB_PAGEUP: SetTop(hwnd, s, s->top - rows); break;
        case SB_PAGEDOWN: SetTop(hwnd, s, s->top + rows); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetTop(hwnd, s, HIWORD(wparam)); break;
        case SB_TOP: SetTop(hwnd, s, 0); break;
        // Passes the item count and relies on SetTop to clamp it to the last full page.
        case SB_BOTTOM: SetTop(hwnd, s, static_cast<int>(s->items.size())); break;
        default: break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // Three rows for each full wheel step of 120: a delta of -240 moves the top down by 6.
      if (s) SetTop(hwnd, s, s->top - GET_WHEEL_DELTA_WPARAM(wparam) / 120 * 3);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!s) return 0;
      if (s->combo) {
        // An open drop list holds the mouse, so the point may lie outside the client area or the
        // whole window.
        DropListPress(hwnd, s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        return 0;
      }
      SetFocus(hwnd);
      int at = ItemFromPoint(hwnd, s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      // Pressing the item already selected sends no LBN_SELCHANGE.
      if (at >= 0 && at != s->selected) {
        SelectIndex(hwnd, s, at);
        NotifyOwner(hwnd, s, LBN_SELCHANGE);
      }
      if (msg == WM_LBUTTONDBLCLK && at >= 0) NotifyOwner(hwnd, s, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s && s->combo) {
        POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        RECT client;
        GetClientRect(hwnd, &client);
        int at = PtInRect(&client, p) ? ItemFromPoint(hwnd, s, p) : -1;
        // In a drop list the selection follows the mouse without a notification; the choice is
        // made by a press.
        if (at >= 0) SelectIndex(hwnd, s, at);
      }
      return 0;
    case WM_KEYDOWN: {
      if (!s || s->items.empty()) return 0;
      // With nothing selected `next` starts at -1, and both Up and Down then lead to item 0.
      int n = static_cast<int>(s->items.size()), next = s->selected;
      switch (wparam) {
        case VK_UP: next = std::max(0, s->selected - 1); break;
        case VK_DOWN: next = std::min(n - 1, s->selected + 1); break;
        case VK_HOME: next = 0; break;
        case VK_END: next = n - 1; break;
        case VK_PRIOR: next = std::max(0, s->selected - VisibleRows(hwnd, s)); break;
        // No selection counts as item 0, so with 6 visible rows and 20 items the first Page Down
        // selects item 6.
        case VK_NEXT: next = std::min(n - 1, std::max(0, s->selected) + VisibleRows(hwnd, s)); break;
        default: return 0;
      }
      if (next != s->selected) {
        SelectIndex(hwnd, s, next);
        NotifyOwner(hwnd, s, LBN_SELCHANGE);
      }
      return 0;
    }
    case WM_SETFOCUS:
      NotifyOwner(hwnd, s, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyOwner(hwnd, s, LBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSEACTIVATE:
      // The drop list must not take activation from the window its combo box is in.
      return s && s->combo ? MA_NOACTIVATE : DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_CAPTURECHANGED:
      // An open drop list holds the mouse; losing it closes the list.
      if (s && s->combo && !s->tracking_bar && static_cast<HWND>(lparam) != hwnd && IsWindowVisible(hwnd)) {
        // Skipped while the scroll bar is tracked, when the list itself is the new holder of the
        // mouse, and when it is already hidden.
        SendMessageA(s->combo, kListNotify, kListDismiss, 0);
      }
      return 0;
    default:
      if (s) {
        LRESULT r;
        if (ListMessage(hwnd, s, msg, wparam, lparam, &r)) return r;
      }
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace platform::mfc::detail

namespace platform::mfc::detail {

// Carries out one LB_ message: true means it was handled and `r` holds the answer, false leaves it
// to the default procedure. The model must not be null.
bool ListMessage(HWND hwnd, ListModel* s, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* r) {
  int n = static_cast<int>(s->items.size());
  // The cast to int turns a wparam of -1 into a negative index, which is rejected.
  auto valid = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < n; };
  switch (msg) {
    case LB_ADDSTRING: *r = Insert(hwnd, s, -1, lparam); return true;
    // A negative index means the end, where Insert may still move the item to its sorted place.
    case LB_INSERTSTRING: *r = Insert(hwnd, s, static_cast<int>(wparam) < 0 ? n : static_cast<int>(wparam), lparam); return true;
    case LB_DELETESTRING: {
      if (!valid(wparam)) {
        *r = LB_ERR;
        return true;
      }
      int i = static_cast<int>(wparam);
      DeleteNotify(hwnd, s, i);
      s->items.erase(s->items.begin() + i);
      // Deleting the selected item leaves nothing selected; deleting one before it moves the index
      // down so that the same item stays selected.
      if (s->selected == i) s->selected = -1;
      else if (s->selected > i) --s->selected;
      // Passing the current top again clamps it to the shorter list and refreshes the scroll bar.
      SetTop(hwnd, s, s->top);
      InvalidateRect(hwnd, nullptr, TRUE);
      *r = static_cast<LRESULT>(s->items.size());
      return true;
    }
    case LB_RESETCONTENT:
      // The owner is told about all items before clear() discards their data.
      for (int i = 0; i < n; ++i) DeleteNotify(hwnd, s, i);
      s->items.clear();
      s->selected = -1;
      s->top = 0;
      UpdateScroll(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      *r = 0;
      return true;
    case LB_GETCOUNT: *r = n; return true;
    case LB_GETCURSEL: *r = s->selected; return true;
    case LB_SETCURSEL:
      // Clearing the selection with -1 also answers LB_ERR, so that result does not always mean a
      // failure.
      if (static_cast<int>(wparam) == -1 || !valid(wparam)) {
        SelectIndex(hwnd, s, -1);
        *r = LB_ERR;
      } else {
        SelectIndex(hwnd, s, static_cast<int>(wparam));
        *r = s->selected;
      }
      return true;
    case LB_GETSEL: *r = valid(wparam) ? (static_cast<int>(wparam) == s->selected) : LB_ERR; return true;
    case LB_GETTEXT:
      if (!valid(wparam) || !lparam) {
        *r = LB_ERR;
        return true;
      }
      if (s->OwnerDraw() && !s->has_strings) {
        // An owner-drawn list without strings has no text to give, so the caller receives the
        // item's data value instead.
        std::memcpy(reinterpret_cast<void*>(lparam), &s->items[wparam].data, sizeof(ULONG_PTR));
        *r = sizeof(ULONG_PTR);
        return true;
      }
      // Nothing limits the copy: the caller's buffer must hold the length from LB_GETTEXTLEN plus
      // one byte for the terminator.
      std::memcpy(reinterpret_cast<char*>(lparam), s->items[wparam].text.c_str(), s->items[wparam].text.size() + 1);
      *r = static_cast<LRESULT>(s->items[wparam].text.size());
      return true;
    case LB_GETTEXTLEN: *r = valid(wparam) ? static_cast<LRESULT>(s->items[wparam].text.size()) : LB_ERR; return true;
    case LB_GETITEMDATA: *r = valid(wparam) ? static_cast<LRESULT>(s->items[wparam].data) : LB_ERR; return true;
    case LB_SETITEMDATA:
      if (!valid(wparam)) {
        *r = LB_ERR;
        return true;
      }
      s->items[wparam].data = static_cast<ULONG_PTR>(lparam);
      *r = 0;
      return true;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
      std::string text = lparam ? reinterpret_cast<LPCSTR>(lparam) : "";
      int found = s->Find(static_cast<int>(wparam), text, msg == LB_FINDSTRINGEXACT);
      // Without a match the selection stays as it was, and the answer is -1.
      if (msg == LB_SELECTSTRING && found >= 0) SelectIndex(hwnd, s, found);
      *r = found;
      return true;
    }
    case LB_GETTOPINDEX: *r = s->top; return true;
    case LB_SETTOPINDEX:
      // An empty list accepts any index here, and SetTop turns it into 0.
      if (!valid(wparam) && n) {
        *r = LB_ERR;
        return true;
      }
      SetTop(hwnd, s, static_cast<int>(wparam));
      *r = 0;
      return true;
    case LB_GETITEMRECT:
      // Item 0 of an empty list is allowed and gives a rectangle of the common height.
      if (!lparam || (!valid(wparam) && !(n == 0 && wparam == 0))) {
        *r = LB_ERR;
        return true;
      }
      *reinterpret_cast<RECT*>(lparam) = ItemRect(hwnd, s, static_cast<int>(wparam));
      *r = 1;
      return true;
    case LB_GETITEMHEIGHT: *r = s->ItemHeight(static_cast<int>(wparam)); return true;
    case LB_SETITEMHEIGHT:
      // Heights from 1 to 255 are accepted; anything else leaves the list unchanged.
      if (LOWORD(lparam) == 0 || LOWORD(lparam) > 255) {
        *r = LB_ERR;
        return true;
      }
      // Only variable owner drawing with an existing index changes a single item; otherwise the
      // common height of the list changes.
      if (s->owner_draw_variable && valid(wparam)) s->items[wparam].height = LOWORD(lparam);
      else s->item_height = LOWORD(lparam);
      UpdateScroll(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      *r = 0;
      return true;
    case LB_ITEMFROMPOINT: {
      // A hit answers with the index; a miss answers with 1 in the high word to mark a point that
      // is on no item.
      int at = ItemFromPoint(hwnd, s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      *r = at >= 0 ? at : MAKELRESULT(0, 1);
      return true;
    }
    default:
      return false;
  }
}

void RegisterListBoxClasses() {
  // Both classes share the procedure; the creation parameter, not the class name, makes a window a
  // drop list.
  RegisterControlClass("ListBox", ClassEntry<ListBoxProc>, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, -1);
  RegisterControlClass("ComboLBox", ClassEntry<ListBoxProc>, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW, -1);
}

}  // namespace platform::mfc::detail
