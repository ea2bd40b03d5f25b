// "BUTTON" and "static".
#include "internal.h"

#include "platform/gdi/owned.h"

namespace platform::mfc::detail {
namespace {

// Per-window state of a button. pushed is how it looks now, while tracking means that a mouse
// press is in progress; the two differ when the pointer is dragged off the button, and during a
// press with the space bar. BM_SETIMAGE returns the former bitmap to its sender and does not
// delete it.
struct ButtonState : ControlState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  bool tracking = false;
  HBITMAP image = 0;
};

// The type is a number in the low style bits, not a set of flags, so it has to be masked out and
// compared for equality. Reading it anew each time means a BM_SETSTYLE takes effect at once.
DWORD Type(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & BS_TYPEMASK; }
bool IsCheck(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

// A round radio mark in the square `b`: a white disc in a grey ring, with
// a black dot when checked.
void DrawRadioMark(HDC dc, const RECT& b, bool checked) {
  // The objects are declared before the selections that use them. Locals go in reverse order, so
  // each selection is undone before its pen or brush is deleted.
  gdi::OwnedObject ring(CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80)));
  gdi::OwnedObject disc(CreateSolidBrush(RGB(255, 255, 255)));
  gdi::ScopedSelect pen(dc, ring.get());
  gdi::ScopedSelect brush(dc, disc.get());
  Ellipse(dc, b.left, b.top, b.right, b.bottom);
  if (!checked) return;
  gdi::OwnedObject dot(CreateSolidBrush(RGB(0, 0, 0)));
  gdi::ScopedSelect dot_brush(dc, dot.get());
  gdi::ScopedSelect no_pen(dc, GetStockObject(NULL_PEN));
  // The inset is 3 at the left and top but 2 at the right and bottom, because a shape drawn with
  // the null pen comes out one pixel smaller. In a 13-pixel mark the dot covers pixels 3 to 9,
  // with 3 free on each side.
  Ellipse(dc, b.left + 3, b.top + 3, b.right - 2, b.bottom - 2);
}

// Draws the whole button for its current state and type: owner-drawn, check or radio mark, group
// box or push button. The window style and the state are read afresh, so callers that change
// either need just to invalidate the window.
void PaintButton(HWND hwnd, HDC dc, RECT r) {
  auto* s = StateOf<ButtonState>(hwnd);
  if (!s) return;
  DWORD type = Type(hwnd);
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  bool enabled = IsWindowEnabled(hwnd);
  // An owner-drawn button leaves everything, background included, to its parent or owner, which
  // learns the state from the ODS flags.
  if (type == BS_OWNERDRAW) {
    DRAWITEMSTRUCT dis{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, ODA_DRAWENTIRE, 0, hwnd, dc, r, 0};
    if (s->pushed) dis.itemState |= ODS_SELECTED;
    if (!enabled) dis.itemState |= ODS_DISABLED;
    if (s->focused) dis.itemState |= ODS_FOCUS;
    SendMessageA(ParentOrOwner(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  // Must precede the GetTextColor call below: the parent may set the text colour in this DC while
  // it answers, besides choosing the brush. Marks and group boxes ask as static text because they
  // sit on the dialog's background.
  HBRUSH brush = AskCtlColor(hwnd, IsCheck(type) || IsRadio(type) || type == BS_GROUPBOX ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN, dc);
  FillRect(dc, &r, brush);
  HGDIOBJ old_font = SelectObject(dc, FontOf(s));
  std::string text = WindowText(hwnd);
  COLORREF text_colour = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
  if (IsCheck(type) || IsRadio(type)) {
    // The mark is 13 pixels square and centred vertically: in a button 20 high, top is (0 + 20 -
    // 13) / 2 = 3. The label starts 4 pixels after it, at x = 17.
    int box = 13, top = (r.top + r.bottom - box) / 2;
    RECT b{r.left, top, r.left + box, top + box};
    if (IsRadio(type)) {
      DrawRadioMark(dc, b, s->check == BST_CHECKED);
    } else {
      FillSolid(dc, b, RGB(255, 255, 255));
      FrameSolid(dc, b, RGB(0x80, 0x80, 0x80));
      // An inset of 3 leaves a 7-pixel square in the box, filled black for checked and grey for
      // the third state.
      RECT mark{b.left + 3, b.top + 3, b.right - 3, b.bottom - 3};
      if (s->check == BST_CHECKED) FillSolid(dc, mark, RGB(0, 0, 0));
      if (s->check == BST_INDETERMINATE) FillSolid(dc, mark, RGB(0x80, 0x80, 0x80));
    }
    RECT tr{r.left + box + 4, r.top, r.right, r.bottom};
    DrawTextLine(dc, text, tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT, text_colour);
  } else if (type == BS_GROUPBOX) {
    int h = FontHeight(FontOf(s));
    // The frame starts half a text line down, so its top edge runs through the middle of the
    // caption. With a font height of 16 it begins 8 pixels below the top.
    RECT frame{r.left, r.top + h / 2, r.right, r.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    SIZE ts = TextSize(dc, text);
    // The caption gets its own background to interrupt the frame line, so it is filled after
    // DrawEdge and before the text. It is the text width plus 4, and the text starts 2 pixels in,
    // which leaves a gap of 2 on either side.
    RECT tr{r.left + 8, r.top, r.left + 12 + ts.cx, r.top + h};
    FillRect(dc, &tr, brush);
    DrawTextLine(dc, text, RECT{tr.left + 2, tr.top, tr.right, tr.bottom}, DT_SINGLELINE | DT_LEFT, text_colour);
  } else {
    DrawRaisedBox(dc, r, s->pushed);
    if (type == BS_DEFPUSHBUTTON) FrameSolid(dc, r, RGB(0, 0, 0));
    RECT tr = r;
    // Text or picture moves by one pixel with the sunken edge, so the button appears to go down.
    if (s->pushed) OffsetRect(&tr, 1, 1);
    // Both the style bit and a bitmap are needed; without either, the button shows its text.
    if ((style & BS_BITMAP) && s->image) {
      BITMAP bm{};
      GetObjectA(s->image, sizeof(bm), &bm);
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, s->image);
      // Centred at its natural size without scaling. For a bitmap larger than the button the
      // offset turns negative, and the middle part is what shows.
      BitBlt(dc, (tr.left + tr.right - bm.bmWidth) / 2, (tr.top + tr.bottom - bm.bmHeight) / 2, bm.bmWidth,
             bm.bmHeight, mem, 0, 0, SRCCOPY);
      // The bitmap has to leave the memory DC before that is deleted, since a bitmap can be
      // selected into just one DC at a time.
      SelectObject(mem, old);
      DeleteDC(mem);
    } else {
      DrawTextLine(dc, text, tr, DT_SINGLELINE | DT_VCENTER | DT_CENTER, text_colour);
    }
    if (s->focused) {
      RECT f = r;
      InflateRect(&f, -4, -4);
      DrawFocusRect(dc, &f);
    }
  }
  SelectObject(dc, old_font);
}

// The common end of a mouse click, a space key press and BM_CLICK. The automatic types update
// their own check mark; other types just notify, and the parent decides what to change. The state
// is updated before the notification, so a handler that asks for it gets the new value.
void Click(HWND hwnd) {
  auto* s = StateOf<ButtonState>(hwnd);
  if (!s) return;
  DWORD type = Type(hwnd);
  if (type == BS_AUTOCHECKBOX) {
    // Anything other than checked becomes checked, the third state included.
    s->check = s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  } else if (type == BS_AUTO3STATE) {
    // Runs through unchecked (0), checked (1) and indeterminate (2), then back to 0.
    s->check = (s->check + 1) % 3;
  } else if (type == BS_AUTORADIOBUTTON) {
    HWND parent = GetParent(hwnd);
    for (HWND c = hwnd;;) {
      // Walks the dialog group, which wraps around, until it is back at this button. Only
      // automatic radio buttons are cleared; other controls in the group are left alone.
      c = GetNextDlgGroupItem(parent, c, FALSE);
      if (!c || c == hwnd) break;
      if ((static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE)) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
        SendMessageA(c, BM_SETCHECK, BST_UNCHECKED, 0);
      }
    }
    s->check = BST_CHECKED;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  // Last on purpose: the parent's handler may destroy this button, and its state with it, so s
  // must not be used after this call.
  SendCommand(hwnd, BN_CLICKED);
}

bool InsideClient(HWND hwnd, LPARAM lparam) {
  RECT r;
  GetClientRect(hwnd, &r);
  // With the mouse captured, coordinates can be negative, and these macros keep the sign. A point
  // 5 pixels left of the button arrives as -5 and counts as outside, where an unsigned reading
  // would give 65531. The right and bottom edges are outside too.
  return PtInRect(&r, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Null for messages that come before WM_NCCREATE or after the state is freed, hence the tests of
  // s in the cases below.
  auto* s = StateOf<ButtonState>(hwnd);
  switch (msg) {
    case WM_NCCREATE:
      AttachState(hwnd, new ButtonState);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_NCDESTROY:
      // WM_NCDESTROY is the last message a window receives, so the state lasts through all of the
      // teardown before it.
      FreeState(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_SETFONT:
      if (s) s->font = static_cast<HFONT>(wparam);
      if (lparam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return s ? static_cast<LRESULT>(s->font) : 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, because painting covers it itself. This avoids flicker
      // between erasing and drawing.
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      // WM_PRINTCLIENT brings the DC to draw into in wparam, so both messages can share this code.
      PaintScope paint(hwnd, wparam);
      PaintButton(hwnd, paint.dc(), paint.client());
      return 0;
    }
    case WM_SETTEXT: {
      // The default procedure stores the new text and has to run first, as painting reads the text
      // back from the window.
      LRESULT r = DefWindowProcA(hwnd, msg, wparam, lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    // The class asks for double clicks, so the second of two quick presses arrives as this
    // message. Treating it as a press keeps fast clicking from losing every other click.
    case WM_LBUTTONDBLCLK:
      if (!s) return 0;
      // Capture brings the moves and the release here even when the pointer has left the button,
      // which the tracking below depends on.
      SetCapture(hwnd);
      SetFocus(hwnd);
      s->tracking = true;
      s->pushed = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->tracking) {
        bool in = InsideClient(hwnd, lparam);
        // The button pops up when the pointer leaves and goes down again when it returns; it is
        // repainted just on a change, not on each move.
        if (in != s->pushed) {
          s->pushed = in;
          InvalidateRect(hwnd, nullptr, TRUE);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (s && s->tracking) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight away; that case
        // would otherwise treat the normal release as a cancelled press.
        s->tracking = false;
        bool in = InsideClient(hwnd, lparam);
        s->pushed = false;
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, TRUE);
        // A release outside the button cancels the click. The call comes last because its handler
        // may destroy the window.
        if (in) Click(hwnd);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse during a press, for example a message box. The press ends
      // without a click.
      if (s && s->tracking && static_cast<HWND>(lparam) != hwnd) {
        s->tracking = false;
        s->pushed = false;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_KEYDOWN:
      // The test of pushed swallows the repeats that a held key sends. tracking stays false, so
      // mouse moves do not disturb a press made with the keyboard.
      if (wparam == VK_SPACE && s && !s->pushed) {
        s->pushed = true;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_KEYUP:
      if (wparam == VK_SPACE && s && s->pushed) {
        s->pushed = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        Click(hwnd);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (s) s->focused = msg == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      // Focus notifications go just to parents that asked for them with BS_NOTIFY; clicks are
      // reported regardless.
      if (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY) SendCommand(hwnd, msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      return 0;
    case BM_GETCHECK:
      return s ? s->check : 0;
    case BM_SETCHECK:
      // Changes the mark without sending BN_CLICKED and without clearing other radio buttons, so a
      // program can set states without setting off its own click handlers. Click uses this message
      // to clear the rest of a group.
      if (s && s->check != wparam) {
        s->check = static_cast<UINT>(wparam);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case BM_GETSTATE:
      // The check state fills the low two bits, with the pushed and focus flags above it: checked
      // (1) with focus (8) gives 9.
      return s ? (s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0)) : 0;
    case BM_SETSTATE:
      if (s) {
        s->pushed = wparam != 0;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case BM_SETSTYLE: {
      DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
      // Replaces just the low 16 bits, which hold the button styles. The upper half holds the
      // window styles, such as WS_VISIBLE and WS_CHILD, and must survive. Dialogs use this message
      // to move the default-button look between buttons.
      SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0xFFFFu) | (static_cast<DWORD>(wparam) & 0xFFFF)));
      if (lparam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      Click(hwnd);
      return 0;
    case BM_SETIMAGE: {
      if (!s) return 0;
      HBITMAP old = s->image;
      s->image = static_cast<HBITMAP>(lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      // The former bitmap goes back to the sender, who is then the one to delete it.
      return static_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
      return s ? static_cast<LRESULT>(s->image) : 0;
    case WM_GETDLGCODE: {
      DWORD type = Type(hwnd);
      // The dialog manager uses these answers to find the default button, to move the default
      // mark, and to handle arrow keys among radio buttons. A group box reports itself as static,
      // since it takes no input.
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    }
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

// ---- static ------------------------------------------------------------------

struct StaticState : ControlState {
  // Swapped by STM_SETIMAGE, which returns the former handle and does not delete it.
  HBITMAP image = 0;
  HICON icon = 0;
};

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* s = StateOf<StaticState>(hwnd);
  // Read for every message, so a style changed at run time counts from the next message on.
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  switch (msg) {
    case WM_NCCREATE:
      AttachState(hwnd, new StaticState);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_NCDESTROY:
      FreeState(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_SETFONT:
      if (s) s->font = static_cast<HFONT>(wparam);
      if (lparam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return s ? static_cast<LRESULT>(s->font) : 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcA(hwnd, msg, wparam, lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, wparam);
      HDC dc = paint.dc();
      RECT r = paint.client();
      DWORD type = style & SS_TYPEMASK;
      // The owner draws everything, so this returns before any background is filled.
      if (type == SS_OWNERDRAW) {
        DRAWITEMSTRUCT dis{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, ODA_DRAWENTIRE, 0, hwnd, dc, r, 0};
        if (!IsWindowEnabled(hwnd)) dis.itemState |= ODS_DISABLED;
        SendMessageA(ParentOrOwner(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return 0;
      }
      HBRUSH brush = AskCtlColor(hwnd, WM_CTLCOLORSTATIC, dc);
      // A parent that answers with the null brush wants what lies beneath to show through, so the
      // fill is skipped.
      bool hollow = brush == static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
      if (!hollow) FillRect(dc, &r, brush);
      if (type == SS_BITMAP) {
        if (s && s->image) {
          BITMAP bm{};
          GetObjectA(s->image, sizeof(bm), &bm);
          HDC mem = CreateCompatibleDC(dc);
          HGDIOBJ old = SelectObject(mem, s->image);
          // Without SS_CENTERIMAGE the bitmap sits at the top left. With it, a bitmap 40 wide in a
          // control 100 wide starts at (100 - 40) / 2 = 30.
          int x = (style & SS_CENTERIMAGE) ? (r.right - bm.bmWidth) / 2 : 0;
          int y = (style & SS_CENTERIMAGE) ? (r.bottom - bm.bmHeight) / 2 : 0;
          BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
          SelectObject(mem, old);
          DeleteDC(mem);
        }
        return 0;
      }
      if (type == SS_BLACKRECT) {
        FillSolid(dc, r, RGB(0, 0, 0));
        return 0;
      }
      if (type == SS_WHITERECT) {
        FillSolid(dc, r, RGB(255, 255, 255));
        return 0;
      }
      if (type == SS_ETCHEDFRAME) {
        DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
        return 0;
      }
      HGDIOBJ old_font = SelectObject(dc, FontOf(s));
      UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
      if (type == SS_CENTER) format |= DT_CENTER | DT_WORDBREAK;
      else if (type == SS_RIGHT) format |= DT_RIGHT | DT_WORDBREAK;
      else if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) format |= DT_SINGLELINE;
      else format |= DT_WORDBREAK;
      // DrawText centres vertically for single lines only, so word wrap has to go when
      // SS_CENTERIMAGE is set. SS_CENTER with it ends up as DT_CENTER, DT_SINGLELINE and
      // DT_VCENTER.
      if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
      std::string text = WindowText(hwnd);
      COLORREF colour = IsWindowEnabled(hwnd) ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
      int mode = GetBkMode(dc);
      // The background mode may have been set by the parent during AskCtlColor. In opaque mode the
      // text is drawn directly, so the DC's background colour fills in behind the letters; the
      // text colour is put back afterwards.
      if (mode == TRANSPARENT) {
        DrawTextLine(dc, text, r, format, colour);
      } else {
        COLORREF old = SetTextColor(dc, colour);
        DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, format);
        SetTextColor(dc, old);
      }
      SelectObject(dc, old_font);
      return 0;
    }
    case STM_SETIMAGE: {
      if (!s) return 0;
      HBITMAP old = s->image;
      s->image = static_cast<HBITMAP>(lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
      return s ? static_cast<LRESULT>(s->image) : 0;
    case STM_SETICON: {
      if (!s) return 0;
      HICON old = s->icon;
      // The icon handle comes in wparam, unlike STM_SETIMAGE, whose handle comes in lparam.
      s->icon = static_cast<HICON>(wparam);
      return static_cast<LRESULT>(old);
    }
    case STM_GETICON:
      return s ? static_cast<LRESULT>(s->icon) : 0;
    case WM_NCHITTEST:
      // Without SS_NOTIFY the label is transparent to the mouse, and clicks go to the window
      // beneath it. With it, the two cases below receive them.
      return (style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      // Reported on the press, not on the release as for a button, so there is no tracking or
      // capture here.
      if (style & SS_NOTIFY) SendCommand(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (style & SS_NOTIFY) SendCommand(hwnd, STN_DBLCLK);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

void RegisterButtonClasses() {
  // CS_DBLCLKS is what makes Windows send the double-click messages that both procedures handle.
  // The classes must be registered before a window of either kind is created.
  RegisterControlClass("BUTTON", ClassEntry<ButtonProc>, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, -1);
  RegisterControlClass("static", ClassEntry<StaticProc>, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, -1);
}

}  // namespace platform::mfc::detail
