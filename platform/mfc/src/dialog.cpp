// The dialog manager.
#include "dialog_template.h"
#include "internal.h"
#include "platform/mfc/afxwin.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform::mfc::detail {
namespace {

constexpr const char* kDialogClass = "#32770";
thread_local std::string t_template_error;

struct DialogState : ControlState {
  INT_PTR result = 0;
  bool ended = false;
  bool modal = false;
  int default_id = IDOK;
  int base_x = 8, base_y = 16;
  HWND last_focus = 0;
  bool own_font = false;
};

bool ReturnsValueDirectly(UINT msg) {
  return msg == WM_INITDIALOG || msg == WM_COMPAREITEM || msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM ||
         msg == WM_QUERYDRAGICON || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC);
}

HWND FirstTabStop(HWND dialog) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    DWORD style = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE));
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return c;
  }
  return 0;
}

void MeasureBaseUnits(HFONT font, int* bx, int* by) {
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SIZE s{0, 0};
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint32A(dc, letters, 52, &s);
  SelectObject(dc, old);
  DeleteDC(dc);
  *bx = s.cx > 0 ? (s.cx / 26 + 1) / 2 : 8;
  *by = tm.tmHeight > 0 ? tm.tmHeight : 16;
}

HWND CreateFromTemplate(const DialogTemplate& t, HINSTANCE instance, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal) {
  platform::mfc::RegisterControlClasses();
  HFONT font = DefaultFont();
  bool own_font = false;
  int bx = 8, by = 16;
  if (t.font_points > 0) {
    LOGFONTA lf{};
    lf.lfHeight = -MulDiv(t.font_points, 96, 72);
    lf.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", t.font_face.c_str());
    font = CreateFontIndirectA(&lf);
    own_font = true;
    MeasureBaseUnits(font, &bx, &by);
  }
  DWORD style = t.style;
  if (modal) style &= ~WS_VISIBLE;
  RECT r{0, 0, MulDiv(t.cx, bx, 4), MulDiv(t.cy, by, 8)};
  AdjustWindowRectEx(&r, style, FALSE, t.ex_style);
  int x = MulDiv(t.x, bx, 4), y = MulDiv(t.y, by, 8);
  if (!(style & WS_CHILD) && parent && !(style & DS_ABSALIGN)) {
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    x += origin.x;
    y += origin.y;
  }
  int w = r.right - r.left, h = r.bottom - r.top;
  if (style & DS_CENTER) {
    RECT around;
    if (parent && !(style & WS_CHILD)) {
      GetWindowRect(parent, &around);
    } else if (parent) {
      GetClientRect(parent, &around);
    } else {
      SystemParametersInfoA(SPI_GETWORKAREA, 0, &around, 0);
    }
    x = (around.left + around.right - w) / 2;
    y = (around.top + around.bottom - h) / 2;
  }
  auto* state = new DialogState;
  state->modal = modal;
  state->base_x = bx;
  state->base_y = by;
  state->own_font = own_font;
  state->font = font;
  // The state is attached at WM_NCCREATE through the creation parameter.
  struct Create {
    DialogState* state;
    DLGPROC proc;
  } create{state, proc};
  HWND dialog = CreateWindowExA(t.ex_style, kDialogClass, t.caption.c_str(), style & ~WS_VISIBLE, x, y, w, h, parent, 0,
                                instance, &create);
  if (!dialog) {
    if (own_font) DeleteObject(font);
    delete state;
    return 0;
  }
  for (const ControlTemplate& c : t.controls) {
    bool bitmap_static = lstrcmpiA(c.class_name.c_str(), "static") == 0 && (c.style & SS_TYPEMASK) == SS_BITMAP;
    std::string text = bitmap_static ? std::string() : c.text;
    HWND child = CreateWindowExA(c.ex_style, c.class_name.c_str(), text.c_str(), c.style, MulDiv(c.x, bx, 4),
                                 MulDiv(c.y, by, 8), MulDiv(c.cx, bx, 4), MulDiv(c.cy, by, 8), dialog,
                                 static_cast<HMENU>(c.id), instance, nullptr);
    if (!child) {
      t_template_error = "control " + std::to_string(c.id) + ": cannot create class " + c.class_name;
      DestroyWindow(dialog);
      return 0;
    }
    SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    if (bitmap_static && c.text.size() > 1 && c.text[0] == '#') {
      HBITMAP bmp = LoadBitmapA(instance, MAKEINTRESOURCEA(std::atoi(c.text.c_str() + 1)));
      SendMessageA(child, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(bmp));
    }
    if ((c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && lstrcmpiA(c.class_name.c_str(), "BUTTON") == 0) {
      state->default_id = c.id;
    }
  }
  HWND first = FirstTabStop(dialog);
  if (SendMessageA(dialog, WM_INITDIALOG, static_cast<WPARAM>(first), param) && first) {
    SetFocus(first);
  }
  if (!IsWindow(dialog)) return 0;
  if ((t.style & WS_VISIBLE) && !modal && !StateOf<DialogState>(dialog)->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

std::optional<DialogTemplate> LoadTemplate(HINSTANCE instance, LPCSTR name) {
  HRSRC res = FindResourceA(instance, name, RT_DIALOG);
  if (!res) {
    t_template_error = "no dialog resource";
    return std::nullopt;
  }
  auto* data = static_cast<const char*>(LockResource(LoadResource(instance, res)));
  DWORD size = SizeofResource(instance, res);
  if (!data) {
    t_template_error = "dialog resource cannot be read";
    return std::nullopt;
  }
  return ParseDialogTemplate(std::string_view(data, size), &t_template_error);
}

INT_PTR RunModal(HWND dialog, HWND owner) {
  auto* state = StateOf<DialogState>(dialog);
  bool owner_was_enabled = owner && IsWindowEnabled(owner);
  if (owner_was_enabled) EnableWindow(owner, FALSE);
  // A dialog that showed itself without activation and takes none stays so.
  const bool quiet = IsWindowVisible(dialog) && (GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
  if (!state->ended && !quiet) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    SetForegroundWindow(dialog);
    if (!GetFocus() || !IsChild(dialog, GetFocus())) {
      HWND first = FirstTabStop(dialog);
      SetFocus(first ? first : dialog);
    }
  }
  while (IsWindow(dialog) && !state->ended) {
    MSG m;
    BOOL got = GetMessageA(&m, 0, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (!IsDialogMessageA(dialog, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    state = IsWindow(dialog) ? StateOf<DialogState>(dialog) : nullptr;
    if (!state) break;
  }
  INT_PTR result = state ? state->result : -1;
  if (owner_was_enabled) EnableWindow(owner, TRUE);
  if (owner) SetForegroundWindow(owner);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

HWND NextTabStop(HWND dialog, HWND from, bool previous) {
  std::vector<HWND> stops;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    DWORD style = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE));
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) stops.push_back(c);
  }
  if (stops.empty()) return 0;
  while (from && GetParent(from) != dialog) from = GetParent(from);
  auto it = std::find(stops.begin(), stops.end(), from);
  if (it == stops.end()) return previous ? stops.back() : stops.front();
  size_t i = static_cast<size_t>(it - stops.begin());
  return previous ? stops[(i + stops.size() - 1) % stops.size()] : stops[(i + 1) % stops.size()];
}

LRESULT DefaultDialogHandling(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* state = StateOf<DialogState>(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
      struct Create {
        DialogState* state;
        DLGPROC proc;
      };
      if (cs && cs->lpCreateParams) {
        auto* c = static_cast<Create*>(cs->lpCreateParams);
        AttachState(hwnd, c->state);
        SetWindowLongPtrA(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(c->proc));
      } else {
        AttachState(hwnd, new DialogState);
      }
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_NCDESTROY:
      if (state && state->own_font) DeleteObject(state->font);
      FreeState(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel)) {
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(cancel));
      }
      return 0;
    }
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd, &r);
      HBRUSH brush = static_cast<HBRUSH>(SendMessageA(hwnd, WM_CTLCOLORDLG, wparam, static_cast<LPARAM>(hwnd)));
      FillRect(static_cast<HDC>(wparam), &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      SetBkColor(static_cast<HDC>(wparam), GetSysColor(COLOR_BTNFACE));
      SetTextColor(static_cast<HDC>(wparam), GetSysColor(COLOR_WINDOWTEXT));
      return static_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      SetBkColor(static_cast<HDC>(wparam), GetSysColor(COLOR_WINDOW));
      SetTextColor(static_cast<HDC>(wparam), GetSysColor(COLOR_WINDOWTEXT));
      return static_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_GETFONT:
      return state ? static_cast<LRESULT>(state->font) : 0;
    case WM_SETFONT:
      if (state) state->font = static_cast<HFONT>(wparam);
      return 0;
    case DM_GETDEFID:
      return state ? MAKELRESULT(state->default_id, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      if (state) {
        HWND old = GetDlgItem(hwnd, state->default_id);
        if (old) SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        state->default_id = static_cast<int>(wparam);
        if (HWND now = GetDlgItem(hwnd, state->default_id)) SendMessageA(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      }
      return TRUE;
    case WM_NEXTDLGCTL: {
      HWND target = lparam ? static_cast<HWND>(wparam) : NextTabStop(hwnd, GetFocus(), wparam != 0);
      if (target) SetFocus(target);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        if (state && GetFocus() && IsChild(hwnd, GetFocus())) state->last_focus = GetFocus();
      } else if (state && state->last_focus && IsWindow(state->last_focus)) {
        SetFocus(state->last_focus);
        return 0;
      }
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_SETFOCUS: {
      HWND target = state && state->last_focus && IsWindow(state->last_focus) ? state->last_focus : FirstTabStop(hwnd);
      if (target) SetFocus(target);
      return 0;
    }
    default: {
      LRESULT r = 0;
      if (HandleWindowScrollBars(hwnd, msg, wparam, lparam, &r)) return r;
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
  }
}

LRESULT CALLBACK DialogClassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefDlgProcA(hwnd, msg, wparam, lparam);
}

}  // namespace

bool IsDialogWindow(HWND hwnd) {
  char name[16] = {};
  GetClassNameA(hwnd, name, sizeof(name));
  return std::strcmp(name, kDialogClass) == 0;
}

void RegisterDialogClass() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = ClassEntry<DialogClassProc>;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursorA(0, IDC_ARROW);
  wc.lpszClassName = kDialogClass;
  platform::user::RegisterSystemClass(wc);
}

}  // namespace platform::mfc::detail

using namespace platform::mfc::detail;

LRESULT DefDlgProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg != WM_NCCREATE) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hwnd, DWLP_DLGPROC));
    if (proc) {
      SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
      INT_PTR handled = proc(hwnd, msg, wparam, lparam);
      if (msg == WM_INITDIALOG) return handled;
      if (handled) {
        if (!IsWindow(hwnd)) return 0;
        return ReturnsValueDirectly(msg) ? handled : GetWindowLongPtrA(hwnd, DWLP_MSGRESULT);
      }
      if (!IsWindow(hwnd)) return 0;
    } else if (msg == WM_INITDIALOG) {
      return TRUE;
    }
  }
  return DefaultDialogHandling(hwnd, msg, wparam, lparam);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  auto t = LoadTemplate(instance, name);
  if (!t) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  return CreateFromTemplate(*t, instance, parent, proc, param, false);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  auto t = LoadTemplate(instance, name);
  if (!t) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : 0;
  HWND dialog = CreateFromTemplate(*t, instance, owner, proc, param, true);
  if (!dialog) return -1;
  return RunModal(dialog, owner);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  auto* state = IsWindow(dialog) ? StateOf<DialogState>(dialog) : nullptr;
  if (!state) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  state->result = result;
  state->ended = true;
  ShowWindow(dialog, SW_HIDE);
  PostMessageA(dialog, WM_NULL, 0, 0);  // wakes the modal loop
  return TRUE;
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    UINT code = static_cast<UINT>(SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)));
    bool wants = code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
    switch (msg->wParam) {
      case VK_TAB:
        if (wants || (code & DLGC_WANTTAB)) break;
        if (HWND next = NextTabStop(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0)) {
          SetFocus(next);
          if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(next, EM_SETSEL, 0, -1);
        }
        return TRUE;
      case VK_RETURN: {
        if (wants) break;
        HWND focus = GetFocus();
        UINT focus_code = focus ? static_cast<UINT>(SendMessageA(focus, WM_GETDLGCODE, 0, 0)) : 0;
        int id;
        if (focus_code & DLGC_DEFPUSHBUTTON || (focus_code & DLGC_UNDEFPUSHBUTTON)) {
          id = GetDlgCtrlID(focus);
        } else {
          LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
          id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        }
        HWND button = GetDlgItem(dialog, id);
        if (!button || IsWindowEnabled(button)) {
          SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), static_cast<LPARAM>(button));
        }
        return TRUE;
      }
      case VK_ESCAPE: {
        if (wants) break;
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel)) {
          SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(cancel));
        }
        return TRUE;
      }
      default:
        break;
    }
  }
  if (msg->message == WM_CHAR && (msg->wParam == '\r' || msg->wParam == 0x1B || msg->wParam == '\t')) {
    UINT code = static_cast<UINT>(SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)));
    if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTCHARS))) return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  auto* state = IsWindow(dialog) ? StateOf<DialogState>(dialog) : nullptr;
  if (!state || !rect) return FALSE;
  rect->left = MulDiv(rect->left, state->base_x, 4);
  rect->right = MulDiv(rect->right, state->base_x, 4);
  rect->top = MulDiv(rect->top, state->base_y, 8);
  rect->bottom = MulDiv(rect->bottom, state->base_y, 8);
  return TRUE;
}

LONG GetDialogBaseUnits() { return MAKELONG(8, 16); }

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) { return NextTabStop(dialog, control, previous); }

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  // The group of `control`: from the last WS_GROUP at or before it to the next one.
  std::vector<HWND> group;
  bool found = false;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if ((GetWindowLongA(c, GWL_STYLE) & WS_GROUP) && !group.empty()) {
      if (found) break;
      group.clear();
    }
    group.push_back(c);
    if (c == control) found = true;
  }
  if (!found || group.empty()) return control;
  auto it = std::find(group.begin(), group.end(), control);
  size_t i = static_cast<size_t>(it - group.begin()), n = group.size();
  for (size_t step = 1; step < n; ++step) {
    HWND c = group[(i + (previous ? n - step : step)) % n];
    if (IsWindowVisible(c) && IsWindowEnabled(c)) return c;
  }
  return control;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageA(item, msg, wparam, lparam) : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowTextA(item, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  std::string s = is_signed ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemTextA(dialog, id, s.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  char buffer[64] = {};
  GetDlgItemTextA(dialog, id, buffer, sizeof(buffer));
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(buffer, &end, 10);
  bool ok = end != buffer && *end == '\0' && errno == 0 && (is_signed ? (v >= INT32_MIN && v <= INT32_MAX) : (v >= 0 && v <= UINT32_MAX));
  if (translated) *translated = ok;
  return ok ? static_cast<UINT>(v) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessageA(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
  for (int id = first_id; id <= last_id; ++id) {
    if (HWND item = GetDlgItem(dialog, id)) SendMessageA(item, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

namespace platform::mfc {

INT_PTR DialogBoxFromText(std::string_view text, HWND parent, DLGPROC proc, LPARAM param, HINSTANCE instance) {
  auto t = detail::ParseDialogTemplate(text, &detail::t_template_error);
  if (!t) return -1;
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : 0;
  HWND dialog = detail::CreateFromTemplate(*t, instance, owner, proc, param, true);
  if (!dialog) return -1;
  return detail::RunModal(dialog, owner);
}

HWND CreateDialogFromText(std::string_view text, HWND parent, DLGPROC proc, LPARAM param, HINSTANCE instance) {
  auto t = detail::ParseDialogTemplate(text, &detail::t_template_error);
  if (!t) return 0;
  return detail::CreateFromTemplate(*t, instance, parent, proc, param, false);
}

std::string LastTemplateError() { return detail::t_template_error; }

}  // namespace platform::mfc

// ---- CDialog -------------------------------------------------------------------


INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    auto* dlg = CWnd::FromHandlePermanent(hwnd);
    if (auto* d = dynamic_cast<CDialog*>(dlg)) return d->OnInitDialog();
    return TRUE;
  }
  return FALSE;
}

LPCSTR CDialog::TemplateName() const { return m_lpszTemplateName ? m_lpszTemplateName : MAKEINTRESOURCEA(m_nIDTemplate); }

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // The dialog procedure's default is the dialog manager's.
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wparam, lparam);
  return ::DefDlgProcA(m_hWnd, message, wparam, lparam);
}

INT_PTR CDialog::DoModal() {
  HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : 0);
  HINSTANCE instance = m_hInstance ? m_hInstance : AfxGetResourceHandle();
  std::optional<DialogTemplate> t;
  if (!m_templateText.empty()) {
    t = ParseDialogTemplate(m_templateText, &t_template_error);
  } else {
    t = LoadTemplate(instance, TemplateName());
  }
  if (!t) return -1;
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : 0;
  platform::mfc::RegisterControlClasses();
  CWnd* outer = SetCreatingWindow(this);
  HWND dialog = CreateFromTemplate(*t, instance, owner, &CDialog::DialogProc, 0, true);
  SetCreatingWindow(outer);
  if (!dialog) return -1;
  return RunModal(dialog, owner);
}

BOOL CDialog::Create(UINT template_id, CWnd* parent) {
  m_nIDTemplate = template_id;
  m_lpszTemplateName = nullptr;
  return Create(MAKEINTRESOURCEA(template_id), parent);
}

BOOL CDialog::Create(LPCSTR template_name, CWnd* parent) {
  m_lpszTemplateName = template_name;
  m_pParentWnd = parent;
  HINSTANCE instance = m_hInstance ? m_hInstance : AfxGetResourceHandle();
  std::optional<DialogTemplate> t;
  if (!m_templateText.empty()) {
    t = ParseDialogTemplate(m_templateText, &t_template_error);
  } else {
    t = LoadTemplate(instance, template_name);
  }
  if (!t) return FALSE;
  CWnd* outer = SetCreatingWindow(this);
  HWND dialog = CreateFromTemplate(*t, instance, parent ? parent->m_hWnd : 0, &CDialog::DialogProc, 0, false);
  SetCreatingWindow(outer);
  return dialog != 0;
}

BOOL CDialog::OnInitDialog() { return TRUE; }
void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }
void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::OnCommand(WPARAM wparam, LPARAM lparam) {
  if (HIWORD(wparam) == BN_CLICKED || lparam == 0) {
    if (LOWORD(wparam) == IDOK) {
      OnOK();
      return TRUE;
    }
    if (LOWORD(wparam) == IDCANCEL) {
      OnCancel();
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) return ::IsDialogMessageA(m_hWnd, msg);
  return FALSE;
}

void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* ctl) {
  if (ctl) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, static_cast<WPARAM>(ctl->m_hWnd), 1);
}

