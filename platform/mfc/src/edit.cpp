// "EDIT": single and multi-line text boxes over GBK text.
#include "internal.h"

#include "platform/user/clipboard.h"

#include <algorithm>
#include <cstring>

namespace platform::mfc::detail {
namespace {

constexpr UINT kDefaultLimit = 30000;

struct EditState : ControlState {
  std::string text;
  size_t anchor = 0, caret = 0;  // selection = [min, max)
  UINT limit = kDefaultLimit;
  char password = 0;
  bool read_only = false;
  bool modified = false;
  bool focused = false;
  bool dragging = false;
  int lead = -1;  // first byte of a double-byte character typed in two WM_CHAR
  int scroll_x = 0;
  std::string cue;
  bool cue_when_focused = false;
  std::string undo;
};

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
bool Multi(HWND hwnd) { return (StyleOf(hwnd) & ES_MULTILINE) != 0; }
bool IsLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Character boundaries of GBK text: a lead byte takes the next byte with it.
size_t NextBoundary(const std::string& t, size_t i) {
  if (i >= t.size()) return t.size();
  if (IsLead(static_cast<unsigned char>(t[i])) && i + 1 < t.size()) return i + 2;
  if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') return i + 2;
  return i + 1;
}
size_t PrevBoundary(const std::string& t, size_t i) {
  size_t at = 0, prev = 0;
  while (at < i && at < t.size()) {
    prev = at;
    at = NextBoundary(t, at);
  }
  return prev;
}
size_t Snap(const std::string& t, size_t i) {
  i = std::min(i, t.size());
  size_t at = 0;
  while (at < i) {
    size_t next = NextBoundary(t, at);
    if (next > i) return at;
    at = next;
  }
  return at;
}

std::string Shown(const EditState& s) {
  if (!s.password) return s.text;
  size_t chars = 0;
  for (size_t i = 0; i < s.text.size(); i = NextBoundary(s.text, i)) ++chars;
  return std::string(chars, s.password);
}
// Byte offset in the shown text for a byte offset in the text.
size_t ShownOffset(const EditState& s, size_t i) {
  if (!s.password) return i;
  size_t chars = 0;
  for (size_t at = 0; at < i && at < s.text.size(); at = NextBoundary(s.text, at)) ++chars;
  return chars;
}

void Changed(HWND hwnd, EditState* s) {
  s->modified = true;
  DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s->text.c_str()));
  SendCommand(hwnd, EN_UPDATE);
  InvalidateRect(hwnd, nullptr, TRUE);
  SendCommand(hwnd, EN_CHANGE);
}

// Replaces the selection; false when nothing fits under the limit.
bool ReplaceSelection(HWND hwnd, EditState* s, std::string insert, bool notify) {
  size_t a = std::min(s->anchor, s->caret), b = std::max(s->anchor, s->caret);
  if (!Multi(hwnd)) {
    auto nl = insert.find_first_of("\r\n");
    if (nl != std::string::npos) insert.resize(nl);
  }
  if (StyleOf(hwnd) & ES_UPPERCASE) std::transform(insert.begin(), insert.end(), insert.begin(), [](char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; });
  if (StyleOf(hwnd) & ES_LOWERCASE) std::transform(insert.begin(), insert.end(), insert.begin(), [](char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; });
  size_t room = s->limit > s->text.size() - (b - a) ? s->limit - (s->text.size() - (b - a)) : 0;
  bool cut = false;
  if (insert.size() > room) {
    insert.resize(Snap(insert, room));
    cut = true;
  }
  if (insert.empty() && a == b) {
    if (cut) SendCommand(hwnd, EN_MAXTEXT);
    return false;
  }
  s->undo = s->text;
  s->text.replace(a, b - a, insert);
  s->anchor = s->caret = a + insert.size();
  if (notify) Changed(hwnd, s);
  if (cut) SendCommand(hwnd, EN_MAXTEXT);
  return true;
}

void Select(HWND hwnd, EditState* s, size_t anchor, size_t caret) {
  s->anchor = Snap(s->text, anchor);
  s->caret = Snap(s->text, caret);
  InvalidateRect(hwnd, nullptr, TRUE);
}

HDC MeasureDC(EditState* s, HGDIOBJ* old) {
  HDC dc = CreateCompatibleDC(0);
  *old = SelectObject(dc, FontOf(s));
  return dc;
}

// Position of a click in the (single-line) text.
size_t OffsetAt(HWND hwnd, EditState* s, int x) {
  HGDIOBJ old;
  HDC dc = MeasureDC(s, &old);
  std::string shown = Shown(*s);
  size_t best = 0;
  x += s->scroll_x - 1;
  for (size_t i = 0, chars = 0;; i = NextBoundary(s->text, i), ++chars) {
    size_t shown_at = s->password ? chars : i;
    int w = TextSize(dc, std::string_view(shown).substr(0, shown_at)).cx;
    size_t next = NextBoundary(s->text, i);
    int wn = i < s->text.size() ? TextSize(dc, std::string_view(shown).substr(0, s->password ? chars + 1 : next)).cx : w;
    best = i;
    if (i >= s->text.size() || x < (w + wn) / 2) break;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  (void)hwnd;
  return best;
}

void Paint(HWND hwnd, EditState* s, HDC dc, RECT r) {
  bool enabled = IsWindowEnabled(hwnd);
  HBRUSH brush = AskCtlColor(hwnd, (s->read_only || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, dc);
  FillRect(dc, &r, brush);
  HGDIOBJ old_font = SelectObject(dc, FontOf(s));
  COLORREF colour = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
  RECT tr{r.left + 1, r.top, r.right - 1, r.bottom};
  int line_h = FontHeight(FontOf(s));
  if (s->text.empty() && !s->cue.empty() && (!s->focused || s->cue_when_focused)) {
    DrawTextLine(dc, s->cue, tr, Multi(hwnd) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
                 GetSysColor(COLOR_GRAYTEXT));
  } else if (Multi(hwnd)) {
    DrawTextLine(dc, Shown(*s), tr, DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL, colour);
  } else {
    std::string shown = Shown(*s);
    int caret_x = TextSize(dc, std::string_view(shown).substr(0, ShownOffset(*s, s->caret))).cx;
    int width = tr.right - tr.left;
    if (caret_x - s->scroll_x > width - 1) s->scroll_x = caret_x - width + 1;
    if (caret_x < s->scroll_x) s->scroll_x = caret_x;
    int y = (r.top + r.bottom - line_h) / 2;
    size_t a = ShownOffset(*s, std::min(s->anchor, s->caret)), b = ShownOffset(*s, std::max(s->anchor, s->caret));
    int old_mode = SetBkMode(dc, TRANSPARENT);
    COLORREF old_colour = SetTextColor(dc, colour);
    IntersectClipRect(dc, tr.left, tr.top, tr.right, tr.bottom);
    TextOutA(dc, tr.left - s->scroll_x, y, shown.data(), static_cast<int>(shown.size()));
    if (a != b && (s->focused || (StyleOf(hwnd) & ES_NOHIDESEL))) {
      int xa = TextSize(dc, std::string_view(shown).substr(0, a)).cx, xb = TextSize(dc, std::string_view(shown).substr(0, b)).cx;
      RECT sel{tr.left - s->scroll_x + xa, y, tr.left - s->scroll_x + xb, y + line_h};
      FillSolid(dc, sel, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      TextOutA(dc, sel.left, y, shown.data() + a, static_cast<int>(b - a));
    }
    if (s->focused) {
      RECT caret{tr.left - s->scroll_x + caret_x, y, tr.left - s->scroll_x + caret_x + 1, y + line_h};
      FillSolid(dc, caret, RGB(0, 0, 0));
    }
    SelectClipRgn(dc, 0);
    SetTextColor(dc, old_colour);
    SetBkMode(dc, old_mode);
  }
  SelectObject(dc, old_font);
}

void CopySelection(EditState* s) {
  size_t a = std::min(s->anchor, s->caret), b = std::max(s->anchor, s->caret);
  if (a == b || s->password) return;
  std::string piece = s->text.substr(a, b - a);
  if (!OpenClipboard(0)) return;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, piece.size() + 1);
  if (auto* p = static_cast<char*>(GlobalLock(block))) {
    std::memcpy(p, piece.c_str(), piece.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
  }
  CloseClipboard();
}

std::string ClipboardText() {
  std::string out;
  if (!OpenClipboard(0)) return out;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (auto* p = static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(data)))) {
      out = p;
      GlobalUnlock(static_cast<HGLOBAL>(data));
    }
  }
  CloseClipboard();
  return out;
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* s = StateOf<EditState>(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      auto* st = new EditState;
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
      if (cs->style & ES_PASSWORD) st->password = '*';
      st->read_only = (cs->style & ES_READONLY) != 0;
      if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) st->text = cs->lpszName;
      st->anchor = st->caret = 0;
      AttachState(hwnd, st);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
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
      if (!s) return FALSE;
      s->text = lparam ? reinterpret_cast<LPCSTR>(lparam) : "";
      if (!Multi(hwnd)) s->text.resize(std::min(s->text.find_first_of("\r\n"), s->text.size()));
      s->anchor = s->caret = 0;
      s->scroll_x = 0;
      s->modified = false;
      DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s->text.c_str()));
      InvalidateRect(hwnd, nullptr, TRUE);
      SendCommand(hwnd, EN_UPDATE);
      SendCommand(hwnd, EN_CHANGE);
      return TRUE;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, wparam);
      if (s) Paint(hwnd, s, paint.dc(), paint.client());
      return 0;
    }
    case WM_NCPAINT: {
      LRESULT r = 0;
      HandleWindowScrollBars(hwnd, msg, wparam, lparam, &r);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_NCLBUTTONDOWN: {
      LRESULT r = 0;
      if (HandleWindowScrollBars(hwnd, msg, wparam, lparam, &r)) return r;
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_SETFOCUS:
      if (!s) return 0;
      s->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      SendCommand(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (!s) return 0;
      s->focused = false;
      s->lead = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      SendCommand(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (Multi(hwnd) && (StyleOf(hwnd) & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      if (Multi(hwnd) && lparam) {
        auto* m = reinterpret_cast<MSG*>(lparam);
        if (m->message == WM_KEYDOWN && m->wParam == VK_RETURN && (StyleOf(hwnd) & ES_WANTRETURN)) code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!s) return 0;
      SetFocus(hwnd);
      size_t at = OffsetAt(hwnd, s, GET_X_LPARAM(lparam));
      if (msg == WM_LBUTTONDBLCLK) {
        Select(hwnd, s, 0, s->text.size());
        return 0;
      }
      Select(hwnd, s, (wparam & MK_SHIFT) ? s->anchor : at, at);
      s->dragging = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s && s->dragging) Select(hwnd, s, s->anchor, OffsetAt(hwnd, s, GET_X_LPARAM(lparam)));
      return 0;
    case WM_LBUTTONUP:
      if (s && s->dragging) {
        s->dragging = false;
        ReleaseCapture();
      }
      return 0;
    case WM_KEYDOWN: {
      if (!s) return 0;
      bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
      auto move = [&](size_t to) { Select(hwnd, s, shift ? s->anchor : to, to); };
      switch (wparam) {
        case VK_LEFT:
          if (!shift && s->anchor != s->caret) move(std::min(s->anchor, s->caret));
          else move(PrevBoundary(s->text, s->caret));
          break;
        case VK_RIGHT:
          if (!shift && s->anchor != s->caret) move(std::max(s->anchor, s->caret));
          else move(NextBoundary(s->text, s->caret));
          break;
        case VK_HOME: move(0); break;
        case VK_END: move(s->text.size()); break;
        case VK_DELETE:
          if (s->read_only) break;
          if (s->anchor == s->caret) s->caret = NextBoundary(s->text, s->caret);
          if (shift) {
            SendMessageA(hwnd, WM_CUT, 0, 0);
          } else {
            ReplaceSelection(hwnd, s, "", true);
          }
          break;
        case 'A':
          if (ctrl) Select(hwnd, s, 0, s->text.size());
          break;
        case 'C':
          if (ctrl) SendMessageA(hwnd, WM_COPY, 0, 0);
          break;
        case 'X':
          if (ctrl) SendMessageA(hwnd, WM_CUT, 0, 0);
          break;
        case 'V':
          if (ctrl) SendMessageA(hwnd, WM_PASTE, 0, 0);
          break;
        case VK_INSERT:
          if (ctrl) SendMessageA(hwnd, WM_COPY, 0, 0);
          else if (shift) SendMessageA(hwnd, WM_PASTE, 0, 0);
          break;
        default:
          break;
      }
      return 0;
    }
    case WM_CHAR: {
      if (!s || s->read_only) return 0;
      unsigned ch = static_cast<unsigned>(wparam) & 0xFF;
      if (GetKeyState(VK_CONTROL) < 0 && ch < 0x20 && ch != '\b') return 0;
      if (s->lead >= 0) {
        std::string pair{static_cast<char>(s->lead), static_cast<char>(ch)};
        s->lead = -1;
        if (ch >= 0x40) ReplaceSelection(hwnd, s, pair, true);
        return 0;
      }
      if (IsLead(static_cast<unsigned char>(ch))) {
        s->lead = static_cast<int>(ch);
        return 0;
      }
      if (ch == '\b') {
        if (s->anchor == s->caret) s->anchor = PrevBoundary(s->text, s->caret);
        ReplaceSelection(hwnd, s, "", true);
        return 0;
      }
      if (ch == '\r' || ch == '\n') {
        if (Multi(hwnd)) ReplaceSelection(hwnd, s, "\r\n", true);
        return 0;
      }
      if (ch < 0x20 && ch != '\t') return 0;
      if ((StyleOf(hwnd) & ES_NUMBER) && (ch < '0' || ch > '9')) {
        MessageBeep(0);
        return 0;
      }
      ReplaceSelection(hwnd, s, std::string(1, static_cast<char>(ch)), true);
      return 0;
    }
    case WM_COPY:
      if (s) CopySelection(s);
      return 0;
    case WM_CUT:
      if (s && !s->read_only && !s->password) {
        CopySelection(s);
        ReplaceSelection(hwnd, s, "", true);
      }
      return 0;
    case WM_CLEAR:
      if (s && !s->read_only) ReplaceSelection(hwnd, s, "", true);
      return 0;
    case WM_PASTE:
      if (s && !s->read_only) ReplaceSelection(hwnd, s, ClipboardText(), true);
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      if (!s || s->read_only) return FALSE;
      std::swap(s->text, s->undo);
      s->anchor = s->caret = s->text.size();
      Changed(hwnd, s);
      return TRUE;
    case EM_CANUNDO:
      return s && s->undo != s->text;
    case EM_EMPTYUNDOBUFFER:
      if (s) s->undo = s->text;
      return 0;
    case EM_GETSEL: {
      if (!s) return 0;
      DWORD a = static_cast<DWORD>(std::min(s->anchor, s->caret)), b = static_cast<DWORD>(std::max(s->anchor, s->caret));
      if (wparam) *reinterpret_cast<DWORD*>(wparam) = a;
      if (lparam) *reinterpret_cast<DWORD*>(lparam) = b;
      return MAKELRESULT(std::min<DWORD>(a, 0xFFFF), std::min<DWORD>(b, 0xFFFF));
    }
    case EM_SETSEL: {
      if (!s) return 0;
      auto start = static_cast<intptr_t>(static_cast<int>(wparam)), end = static_cast<intptr_t>(static_cast<int>(lparam));
      if (start == -1) {
        Select(hwnd, s, s->caret, s->caret);
        return 0;
      }
      size_t n = s->text.size();
      size_t a = start < 0 ? n : std::min<size_t>(static_cast<size_t>(start), n);
      size_t b = end < 0 ? n : std::min<size_t>(static_cast<size_t>(end), n);
      Select(hwnd, s, a, b);
      return 0;
    }
    case EM_REPLACESEL:
      if (s) ReplaceSelection(hwnd, s, lparam ? reinterpret_cast<LPCSTR>(lparam) : "", true);
      return 0;
    case EM_LIMITTEXT:
      if (s) s->limit = wparam ? static_cast<UINT>(wparam) : 0x7FFFFFFE;
      return 0;
    case EM_GETLIMITTEXT:
      return s ? s->limit : 0;
    case EM_SETPASSWORDCHAR:
      if (s) {
        s->password = static_cast<char>(wparam);
        DWORD style = StyleOf(hwnd);
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(wparam ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD)));
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case EM_GETPASSWORDCHAR:
      return s ? static_cast<BYTE>(s->password) : 0;
    case EM_SETREADONLY:
      if (!s) return FALSE;
      s->read_only = wparam != 0;
      SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(s->read_only ? (StyleOf(hwnd) | ES_READONLY) : (StyleOf(hwnd) & ~ES_READONLY)));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_GETMODIFY:
      return s && s->modified;
    case EM_SETMODIFY:
      if (s) s->modified = wparam != 0;
      return 0;
    case EM_GETLINECOUNT: {
      if (!s) return 1;
      return 1 + static_cast<LRESULT>(std::count(s->text.begin(), s->text.end(), '\n'));
    }
    case EM_GETRECT:
      if (lparam) {
        auto* r = reinterpret_cast<RECT*>(lparam);
        GetClientRect(hwnd, r);
        InflateRect(r, -1, 0);
      }
      return 0;
    case EM_SCROLLCARET:
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_SETCUEBANNER:
      if (!s || Multi(hwnd)) return FALSE;
      s->cue = LoadTextArg(GetModuleHandleA(nullptr), lparam);
      s->cue_when_focused = wparam != 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_GETCUEBANNER: {
      if (!s || !wparam || lparam <= 0) return FALSE;
      int n = MultiByteToWideChar(CP_ACP, 0, s->cue.c_str(), -1, reinterpret_cast<LPWSTR>(wparam), static_cast<int>(lparam));
      return n > 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

void RegisterEditClass() {
  RegisterControlClass("EDIT", ClassEntry<EditProc>, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM, -1);
}

}  // namespace platform::mfc::detail
