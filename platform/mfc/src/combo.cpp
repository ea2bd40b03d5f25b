// "ComboBox": a selection field (an edit for CBS_DROPDOWN) over a drop list.
#include "listbox.h"

#include <algorithm>
#include <cstring>

namespace platform::mfc::detail {
namespace {

// kButtonWidth is shared by the painting, the edit's width and GetComboBoxInfo, so the three
// agree. A combo 100 wide gets an edit of 100 - 6 - 17 = 77.
constexpr int kEditId = 1001, kButtonWidth = 17;

// Per-window state, attached in WM_NCCREATE and deleted in WM_NCDESTROY. Items and their heights
// are not kept here: they live in the drop list's ListModel, reached through ListOf(list).
struct ComboState : ControlState {
  HWND list = 0;
  HWND edit = 0;
  // The edit's own procedure, which ComboEditProc calls for whatever the combo does not take.
  // While it is null, ComboEditProc falls back to DefWindowProcA.
  WNDPROC edit_proc = nullptr;
  bool dropped = false;
  bool pressed = false;
  // Height asked for at creation or by a resize, counting the field as well as the list;
  // ListHeight takes the field off again.
  int drop_height = 100;
  // Height of the field without its surround: the combo window itself is kept at field_height + 6.
  int field_height = 14;
  DWORD kind = CBS_DROPDOWN;
  int committed = -1;  // the selection the field shows (hovering the list moves the list's own)
};

ComboState* ComboOf(HWND hwnd) { return StateOf<ComboState>(hwnd); }

void Notify(HWND hwnd, WORD code) { SendCommand(hwnd, code); }

// Yields an empty string for a missing list, for -1 (no selection) and for an index past the end,
// so callers can pass the list's selection unchecked.
std::string ItemText(ComboState* s, int index) {
  ListModel* l = ListOf(s->list);
  if (!l || index < 0 || static_cast<size_t>(index) >= l->items.size()) return {};
  return l->items[static_cast<size_t>(index)].text;
}

// Makes the list's current selection the committed one and copies its text to the field. The list
// must already hold the new selection when this runs.
void ShowSelectionText(HWND hwnd, ComboState* s) {
  ListModel* l = ListOf(s->list);
  if (l) s->committed = l->selected;
  std::string text = l ? ItemText(s, l->selected) : std::string();
  if (s->edit) {
    SetWindowTextA(s->edit, text.c_str());
    SendMessageA(s->edit, EM_SETSEL, 0, -1);
  }
  // Goes straight to DefWindowProcA because ComboProc's own WM_SETTEXT would write the edit a
  // second time. The text stored here is what PaintCombo shows when there is no edit.
  DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The drop list's height inside its border: the dropped height asked for
// below the field, no more than the items take, and at least the first
// item whole (a combo placed at its field's height still drops one item).
int ListHeight(const ComboState* s, const ListModel* l, int field_height) {
  // With a drop height of 100 and a field of 20, 80 is wanted: ten items of 12 need 120 and get
  // 80, three need 36 and get 36. If nothing is left below the field, one item's 12 still stands.
  const int wanted = std::max(s->drop_height - field_height, 0);
  const int count = l ? static_cast<int>(l->items.size()) : 0;
  int items_height = 0;
  for (int i = 0; i < count; ++i) items_height += l->ItemHeight(i);
  const int least = count > 0 ? l->ItemHeight(0) : l ? l->item_height : 14;
  return std::max(least, std::min(wanted, items_height));
}

// Opens or closes the list. A request for the state it is already in does nothing, so the focus,
// click and key paths can all call it without sending a notification twice.
void Drop(HWND hwnd, ComboState* s, bool show) {
  if (show == s->dropped || !s->list) return;
  ListModel* l = ListOf(s->list);
  if (show) {
    // Sent before the list is measured, so items the parent adds in its handler count towards the
    // height.
    Notify(hwnd, CBN_DROPDOWN);
    RECT r;
    GetWindowRect(hwnd, &r);
    // The 2 is the border, one pixel above and one below, which ListHeight leaves out.
    const int height = ListHeight(s, l, r.bottom - r.top) + 2;
    SetWindowPos(s->list, HWND_TOPMOST, r.left, r.bottom, r.right - r.left, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The open list's keys (arrows, Enter, Esc) come through the combo: it
    // takes the keyboard when a click elsewhere opened it.
    if (const HWND focus = GetFocus(); focus != hwnd && (!s->edit || focus != s->edit)) SetFocus(s->edit ? s->edit : hwnd);
    s->dropped = true;
    // With no selection (-1) the list opens at its first item.
    if (l) SendMessageA(s->list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(l->selected, 0)), 0);
    SetCapture(s->list);  // a press anywhere else closes it
  } else {
    // Cleared before the capture is released, so a kListDismiss arriving during the close fails
    // ComboProc's `dropped` test and does not start CancelDrop.
    s->dropped = false;
    if (GetCapture() == s->list) ReleaseCapture();
    ShowWindow(s->list, SW_HIDE);
    Notify(hwnd, CBN_CLOSEUP);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The user picked `index` (list click or keyboard).
void Pick(HWND hwnd, ComboState* s, int index, bool close) {
  ListModel* l = ListOf(s->list);
  if (!l) return;
  // Compared with the committed index, not the list's own, which hovering may have moved already.
  // With 2 committed, hovering to 5 and clicking it finds the list at 5, yet the pick still counts
  // as a change.
  bool changed = index != s->committed;
  // Must come before ShowSelectionText, which reads the selection back from the list.
  if (index >= 0) SendMessageA(s->list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  if (changed) ShowSelectionText(hwnd, s);
  if (close) {
    Notify(hwnd, CBN_SELENDOK);
    Drop(hwnd, s, false);
  }
  // A pick that closes the list reports CBN_SELCHANGE even for the same item; a key that moves
  // nowhere reports nothing. On a closing pick the parent sees CBN_SELENDOK, CBN_CLOSEUP, then
  // CBN_SELCHANGE.
  if (changed || close) Notify(hwnd, CBN_SELCHANGE);
}

void PaintCombo(HWND hwnd, ComboState* s, HDC dc, RECT r) {
  bool enabled = IsWindowEnabled(hwnd);
  // Besides returning the brush, this leaves the text colour chosen by the parent in the DC, where
  // GetTextColor picks it up for the field's text below.
  HBRUSH brush = AskCtlColor(hwnd, s->kind == CBS_DROPDOWNLIST ? WM_CTLCOLORLISTBOX : WM_CTLCOLOREDIT, dc);
  FillRect(dc, &r, brush);
  FrameSolid(dc, r, RGB(0x80, 0x80, 0x80));
  RECT button{r.right - kButtonWidth - 1, r.top + 1, r.right - 1, r.bottom - 1};
  DrawRaisedBox(dc, button, s->pressed || s->dropped);
  int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
  // Four one-pixel rows form the arrow, each a pixel shorter at both ends: 7, 5, 3 and 1 wide.
  for (int i = 0; i < 4; ++i) {
    RECT line{cx - 3 + i, cy - 1 + i, cx + 4 - i, cy + i};
    FillSolid(dc, line, enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
  }
  // The other kinds have an edit child that paints its own text, so the frame and button are
  // enough.
  if (s->kind != CBS_DROPDOWNLIST) return;
  ListModel* l = ListOf(s->list);
  RECT field{r.left + 2, r.top + 2, button.left - 1, r.bottom - 2};
  if (l && l->OwnerDraw()) {
    // Without a selection the item ID is -1 cast to UINT and the item data is 0, so the parent's
    // handler has to cope with a field that has no item.
    DRAWITEMSTRUCT dis{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(l->selected),
                       ODA_DRAWENTIRE, ODS_COMBOBOXEDIT, hwnd, dc, field,
                       l->selected >= 0 ? l->items[static_cast<size_t>(l->selected)].data : 0};
    if (GetFocus() == hwnd) dis.itemState |= ODS_FOCUS | ODS_SELECTED;
    if (!enabled) dis.itemState |= ODS_DISABLED;
    SendMessageA(ParentOrOwner(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  bool focused = GetFocus() == hwnd;
  if (focused) FillSolid(dc, field, GetSysColor(COLOR_HIGHLIGHT));
  RECT tr{field.left + 1, field.top, field.right, field.bottom};
  DrawTextLine(dc, WindowText(hwnd), tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
               !enabled ? GetSysColor(COLOR_GRAYTEXT) : focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetTextColor(dc));
  SelectObject(dc, old);
}

// The open list closes without a pick: the field's selection stays.
void CancelDrop(HWND hwnd, ComboState* s) {
  Notify(hwnd, CBN_SELENDCANCEL);
  // Puts back the committed item, because hovering may have moved the list's selection and
  // CB_GETCURSEL is answered from the list.
  SendMessageA(s->list, LB_SETCURSEL, static_cast<WPARAM>(s->committed), 0);
  Drop(hwnd, s, false);
}

// Returns true when the key is used up. ComboEditProc then keeps it from the edit; on false the
// edit gets it as usual.
bool ComboKey(HWND hwnd, ComboState* s, WPARAM key) {
  ListModel* l = ListOf(s->list);
  if (!l) return false;
  int n = static_cast<int>(l->items.size());
  switch (key) {
    case VK_F4:
      Drop(hwnd, s, !s->dropped);
      return true;
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: {
      if (GetKeyState(VK_MENU) < 0 && (key == VK_UP || key == VK_DOWN)) {
        Drop(hwnd, s, !s->dropped);
        return true;
      }
      // An empty list still swallows the key, since there is no index to move to.
      if (n == 0) return true;
      int at = l->selected;
      // Page keys move by 8 and the result is clamped to the list: from 5 of 10 items, Page Down
      // gives min(9, 13) = 9. From no selection (-1), both Up and Down land on item 0.
      if (key == VK_UP || key == VK_PRIOR) at = std::max(0, at - (key == VK_UP ? 1 : 8));
      else if (key == VK_DOWN || key == VK_NEXT) at = std::min(n - 1, at + (key == VK_DOWN ? 1 : 8));
      else at = key == VK_HOME ? 0 : n - 1;
      Pick(hwnd, s, at, false);
      return true;
    }
    case VK_RETURN:
      // With the list closed, Enter is not the combo's and goes back to the caller; Esc below
      // works the same way.
      if (!s->dropped) return false;
      Pick(hwnd, s, l->selected, true);
      return true;
    case VK_ESCAPE:
      if (!s->dropped) return false;
      CancelDrop(hwnd, s);
      return true;
    default:
      return false;
  }
}

// The edit of a drop-down combo hands navigation keys to its combo.
LRESULT CALLBACK ComboEditProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // The state belongs to the combo, not to the edit, so it is looked up through the parent.
  HWND combo = GetParent(hwnd);
  ComboState* s = ComboOf(combo);
  if (!s || !s->edit_proc) return DefWindowProcA(hwnd, msg, wparam, lparam);
  if (msg == WM_KEYDOWN && ComboKey(combo, s, wparam)) return 0;
  LRESULT r = CallWindowProcA(s->edit_proc, hwnd, msg, wparam, lparam);
  // While the list is open, Enter and Esc are the combo's, not the dialog's.
  if (msg == WM_GETDLGCODE && s->dropped) r |= DLGC_WANTALLKEYS;
  return r;
}

// `s` is null until WM_NCCREATE attaches the state and again after WM_NCDESTROY frees it, hence
// the test in the handlers that can run outside that span.
LRESULT CALLBACK ComboProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* s = ComboOf(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      auto* st = new ComboState;
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
      // The low two bits of the style hold the kind; a style that names none is treated as
      // CBS_DROPDOWN.
      st->kind = cs->style & 3;
      if (st->kind == 0) st->kind = CBS_DROPDOWN;
      st->field_height = FontHeight(DefaultFont()) + 4;
      AttachState(hwnd, st);
      // Scroll-bar styles are the drop list's; the field has no bars.
      if (cs->style & (WS_VSCROLL | WS_HSCROLL)) {
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(cs->style & ~(WS_VSCROLL | WS_HSCROLL)));
      }
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
      DWORD list_style = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
      if (cs->style & CBS_OWNERDRAWFIXED) list_style |= LBS_OWNERDRAWFIXED;
      if (cs->style & CBS_OWNERDRAWVARIABLE) list_style |= LBS_OWNERDRAWVARIABLE;
      if (cs->style & CBS_HASSTRINGS) list_style |= LBS_HASSTRINGS;
      if (cs->style & CBS_SORT) list_style |= LBS_SORT;
      // The address of a local goes in as the creation parameter, so the owner's handle can be
      // read through it only while CreateWindowExA is running.
      HWND self = hwnd;
      s->list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, "ComboLBox", "", list_style, 0, 0,
                                10, 10, hwnd, 0, cs->hInstance, &self);
      // -1 from WM_CREATE makes the creation of the combo itself fail.
      if (!s->list) return -1;
      if (cs->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        // The selection field (item -1) and, for fixed items, the item height.
        HWND parent = ParentOrOwner(hwnd);
        UINT id = static_cast<UINT>(GetDlgCtrlID(hwnd));
        MEASUREITEMSTRUCT field{ODT_COMBOBOX, id, static_cast<UINT>(-1), 0, static_cast<UINT>(s->field_height), 0};
        SendMessageA(parent, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&field));
        // The structure goes out filled with the default height, so a parent that leaves it alone
        // keeps the default; a zero is ignored too.
        if (field.itemHeight) s->field_height = static_cast<int>(field.itemHeight);
        MEASUREITEMSTRUCT item{ODT_COMBOBOX, id, 0, 0, static_cast<UINT>(ListOf(s->list)->item_height), 0};
        SendMessageA(parent, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&item));
        if (item.itemHeight) ListOf(s->list)->item_height = static_cast<int>(item.itemHeight);
      }
      if (s->kind != CBS_DROPDOWNLIST) {
        DWORD edit_style = WS_CHILD | WS_VISIBLE | ((cs->style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        s->edit = CreateWindowExA(0, "EDIT", "", edit_style, 3, 3, std::max(cs->cx - 6 - kButtonWidth, 1),
                                  s->field_height, hwnd, static_cast<HMENU>(kEditId), cs->hInstance, nullptr);
        // The swap comes after the edit exists, so the messages sent during its creation go to its
        // own procedure.
        s->edit_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(s->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc)));
      }
      // Stored before the combo shrinks to its field. The SetWindowPos below asks for exactly
      // field_height + 6, which WM_WINDOWPOSCHANGING lets through without touching drop_height.
      s->drop_height = cs->cy;
      SetWindowPos(s->list, 0, 0, 0, cs->cx, std::max(cs->cy - s->field_height - 6, ListOf(s->list)->item_height) + 2,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      SetWindowPos(hwnd, 0, 0, 0, cs->cx, s->field_height + 6, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lparam);
      // A new height is taken as the dropped height and the window stays at its field's. With a
      // field_height of 16, asking for 120 stores 120 and sets cy to 22; asking for 22 changes
      // neither.
      if (s && wp && !(wp->flags & SWP_NOSIZE) && wp->cy != s->field_height + 6) {
        s->drop_height = wp->cy;  // the height asked for is the dropped height
        wp->cy = s->field_height + 6;
      }
      return 0;
    }
    case WM_SIZE:
      if (s && s->edit) MoveWindow(s->edit, 3, 3, std::max(LOWORD(lparam) - 6 - kButtonWidth, 1), s->field_height, TRUE);
      return 0;
    case WM_DESTROY:
      // The list is a popup, not a child, so it is destroyed here while the state that names it is
      // still attached.
      if (s && s->list) DestroyWindow(s->list);
      return 0;
    case WM_NCDESTROY:
      FreeState(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_SETFONT:
      if (!s) return 0;
      s->font = static_cast<HFONT>(wparam);
      if (s->edit) SendMessageA(s->edit, WM_SETFONT, wparam, lparam);
      if (s->list) SendMessageA(s->list, WM_SETFONT, wparam, lparam);
      return 0;
    case WM_GETFONT:
      return s ? static_cast<LRESULT>(s->font) : 0;
    case WM_ERASEBKGND:
      // PaintCombo fills the whole client area, so erasing first would only flicker.
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, wparam);
      if (s) PaintCombo(hwnd, s, paint.dc(), paint.client());
      return 0;
    }
    case WM_SETTEXT:
      // The text goes to the edit and, through DefWindowProcA below, to the window's stored text
      // as well.
      if (s && s->edit) SetWindowTextA(s->edit, lparam ? reinterpret_cast<LPCSTR>(lparam) : "");
      InvalidateRect(hwnd, nullptr, TRUE);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      // What the user typed exists only in the edit, so that is where the text is read from.
      if (s && s->edit) return SendMessageA(s->edit, msg, wparam, lparam);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_ENABLE:
      if (s && s->edit) EnableWindow(s->edit, static_cast<BOOL>(wparam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!s) return 0;
      if (GetFocus() != hwnd && !(s->edit && GetFocus() == s->edit)) SetFocus(s->edit ? s->edit : hwnd);
      Drop(hwnd, s, !s->dropped);
      return 0;
    case WM_SETFOCUS:
      // The focus moves on to the edit, whose EN_SETFOCUS becomes CBN_SETFOCUS further down.
      // Notifying here as well would tell the parent twice.
      if (s && s->edit) {
        SetFocus(s->edit);
        return 0;
      }
      Notify(hwnd, CBN_SETFOCUS);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      // A combo with an edit loses the focus each time it hands it to that edit, which is no
      // reason to close; EN_KILLFOCUS covers that case.
      if (s && !s->edit) {
        Drop(hwnd, s, false);
        Notify(hwnd, CBN_KILLFOCUS);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_KEYDOWN:
      if (s) ComboKey(hwnd, s, wparam);
      return 0;
    case WM_CHAR:
      // Type-to-select for a combo without an edit. Control characters are skipped, and a
      // character that matches nothing leaves the selection alone.
      if (s && s->kind == CBS_DROPDOWNLIST && wparam >= 0x20) {
        ListModel* l = ListOf(s->list);
        int at = l ? l->Find(l->selected, std::string(1, static_cast<char>(wparam)), false) : -1;
        if (at >= 0) Pick(hwnd, s, at, false);
      }
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (s && s->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_COMMAND:
      // From the edit.
      if (s && static_cast<HWND>(lparam) == s->edit) {
        switch (HIWORD(wparam)) {
          case EN_UPDATE: Notify(hwnd, CBN_EDITUPDATE); break;
          case EN_CHANGE: Notify(hwnd, CBN_EDITCHANGE); break;
          case EN_SETFOCUS: Notify(hwnd, CBN_SETFOCUS); break;
          case EN_KILLFOCUS:
            Drop(hwnd, s, false);
            Notify(hwnd, CBN_KILLFOCUS);
            break;
          default: break;
        }
      }
      return 0;
    case kListNotify:
      // A click on an item picks it and closes the list; a negative index, where no item was hit,
      // leaves it open.
      if (s && wparam == kListClick) {
        int at = static_cast<int>(lparam);
        if (at >= 0) Pick(hwnd, s, at, true);
      }
      if (s && wparam == kListDismiss && s->dropped) CancelDrop(hwnd, s);
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
      // The edit and the list have the combo as parent or owner, so their colour and owner-draw
      // requests are relayed to the combo's own parent and its answer is handed back.
      return SendMessageA(ParentOrOwner(hwnd), msg, wparam, lparam);
    case CB_SHOWDROPDOWN:
      if (s) Drop(hwnd, s, wparam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return s && s->dropped;
    case CB_GETDROPPEDCONTROLRECT:
      if (s && lparam) {
        auto* r = reinterpret_cast<RECT*>(lparam);
        GetWindowRect(hwnd, r);
        r->bottom = r->top + s->drop_height;
      }
      return TRUE;
    case CB_GETEDITSEL: {
      if (!s || !s->edit) return CB_ERR;
      DWORD a = 0, b = 0;
      SendMessageA(s->edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
      if (wparam) *reinterpret_cast<DWORD*>(wparam) = a;
      if (lparam) *reinterpret_cast<DWORD*>(lparam) = b;
      // Each position is cut to 16 bits in the return value; the two optional pointers receive
      // them in full.
      return MAKELRESULT(a, b);
    }
    case CB_SETEDITSEL:
      if (!s || !s->edit) return CB_ERR;
      // The casts through SHORT keep the sign: 0xFFFF in the high word becomes -1, which selects
      // to the end of the text.
      SendMessageA(s->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lparam))),
                   static_cast<SHORT>(HIWORD(lparam)));
      return TRUE;
    case CB_LIMITTEXT:
      if (!s || !s->edit) return CB_ERR;
      SendMessageA(s->edit, EM_LIMITTEXT, wparam, 0);
      return TRUE;
    case CB_GETITEMHEIGHT:
      if (!s) return CB_ERR;
      // Index -1 stands for the selection field here and in CB_SETITEMHEIGHT; other indexes are
      // the list's business.
      if (static_cast<int>(wparam) == -1) return s->field_height;
      return SendMessageA(s->list, LB_GETITEMHEIGHT, wparam, 0);
    case CB_SETITEMHEIGHT:
      if (!s) return CB_ERR;
      if (static_cast<int>(wparam) == -1) {
        // Set before the resize, so that WM_WINDOWPOSCHANGING finds the height it expects and
        // leaves drop_height as it was.
        s->field_height = static_cast<int>(lparam);
        RECT r;
        GetWindowRect(hwnd, &r);
        SetWindowPos(hwnd, 0, 0, 0, r.right - r.left, s->field_height + 6, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      return SendMessageA(s->list, LB_SETITEMHEIGHT, wparam, lparam);
    case CB_SETCURSEL: {
      if (!s) return CB_ERR;
      LRESULT r = SendMessageA(s->list, LB_SETCURSEL, wparam, 0);
      ShowSelectionText(hwnd, s);
      return r;
    }
    case CB_SELECTSTRING: {
      if (!s) return CB_ERR;
      LRESULT r = SendMessageA(s->list, LB_SELECTSTRING, wparam, lparam);
      // Without a match the field keeps what it shows.
      if (r >= 0) ShowSelectionText(hwnd, s);
      return r;
    }
    case CB_RESETCONTENT:
      if (!s) return CB_ERR;
      SendMessageA(s->list, LB_RESETCONTENT, 0, 0);
      s->committed = -1;
      if (s->edit) SetWindowTextA(s->edit, "");
      DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
      InvalidateRect(hwnd, nullptr, TRUE);
      return CB_OKAY;
    case CB_DELETESTRING: {
      if (!s) return CB_ERR;
      ListModel* l = ListOf(s->list);
      // Has to be read before the deletion, which can change the list's selection.
      bool was_selected = l && static_cast<int>(wparam) == l->selected;
      LRESULT r = SendMessageA(s->list, LB_DELETESTRING, wparam, 0);
      if (l) s->committed = l->selected;
      if (was_selected && r >= 0) InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    default: {
      // CB_ messages with a list-box twin.
      static constexpr std::pair<UINT, UINT> kTwins[] = {
          {CB_ADDSTRING, LB_ADDSTRING}, {CB_INSERTSTRING, LB_INSERTSTRING}, {CB_GETCOUNT, LB_GETCOUNT},
          {CB_GETCURSEL, LB_GETCURSEL}, {CB_GETLBTEXT, LB_GETTEXT}, {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
          {CB_FINDSTRING, LB_FINDSTRING}, {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT}, {CB_GETITEMDATA, LB_GETITEMDATA},
          {CB_SETITEMDATA, LB_SETITEMDATA}, {CB_GETTOPINDEX, LB_GETTOPINDEX}, {CB_SETTOPINDEX, LB_SETTOPINDEX}};
      // These pass to the list with their parameters unchanged and its result comes back as it is;
      // without state the answer is CB_ERR.
      for (auto [cb, lb] : kTwins) {
        if (msg == cb) return s ? SendMessageA(s->list, lb, wparam, lparam) : CB_ERR;
      }
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
  }
}

}  // namespace

void RegisterListClasses() {
  RegisterListBoxClasses();
  // CS_DBLCLKS turns a quick second press into WM_LBUTTONDBLCLK, which ComboProc handles like a
  // first one. The -1 means no background brush, as the combo paints all of itself.
  RegisterControlClass("ComboBox", ClassEntry<ComboProc>, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, -1);
}

}  // namespace platform::mfc::detail

BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info) {
  using namespace platform::mfc::detail;
  auto* s = IsWindow(combo) ? ComboOf(combo) : nullptr;
  // The caller must have set cbSize; on any mismatch the structure is left untouched.
  if (!s || !info || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
  RECT r;
  GetClientRect(combo, &r);
  // For a client area of 100 by 22 the item is {2, 2, 81, 20} and the button {82, 1, 99, 21}, the
  // same button box PaintCombo draws.
  info->rcItem = RECT{2, 2, r.right - kButtonWidth - 2, r.bottom - 2};
  info->rcButton = RECT{r.right - kButtonWidth - 1, 1, r.right - 1, r.bottom - 1};
  info->stateButton = s->dropped ? 0x8 : 0;
  info->hwndCombo = combo;
  // Zero for CBS_DROPDOWNLIST, which has no edit.
  info->hwndItem = s->edit;
  info->hwndList = s->list;
  return TRUE;
}
