// "msctls_progress32" and "tooltips_class32".
#include "internal.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::mfc::detail {
namespace {

// ---- Progress bar ------------------------------------------------------------

struct ProgressState : ControlState {
  int low = 0, high = 100, pos = 0, step = 10;
  COLORREF bar = CLR_DEFAULT, bk = CLR_DEFAULT;
};

int SetPos(HWND hwnd, ProgressState* s, int pos) {
  int old = s->pos;
  s->pos = std::clamp(pos, s->low, std::max(s->low, s->high));
  if (s->pos != old) InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* s = StateOf<ProgressState>(hwnd);
  switch (msg) {
    case WM_NCCREATE:
      AttachState(hwnd, new ProgressState);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_NCDESTROY:
      FreeState(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, wparam);
      if (!s) return 0;
      RECT r = paint.client();
      FillSolid(paint.dc(), r, s->bk == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : s->bk);
      FrameSolid(paint.dc(), r, RGB(0x80, 0x80, 0x80));
      int span = s->high - s->low;
      bool vertical = (GetWindowLongA(hwnd, GWL_STYLE) & PBS_VERTICAL) != 0;
      int length = vertical ? r.bottom - 2 : r.right - 2;
      int filled = span > 0 ? MulDiv(s->pos - s->low, length, span) : 0;
      RECT bar = vertical ? RECT{1, r.bottom - 1 - filled, r.right - 1, r.bottom - 1} : RECT{1, 1, 1 + filled, r.bottom - 1};
      FillSolid(paint.dc(), bar, s->bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s->bar);
      return 0;
    }
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
      if (!s) return 0;
      LRESULT old = MAKELRESULT(s->low, s->high);
      if (msg == PBM_SETRANGE) {
        s->low = static_cast<SHORT>(LOWORD(lparam));
        s->high = static_cast<SHORT>(HIWORD(lparam));
      } else {
        s->low = static_cast<int>(wparam);
        s->high = static_cast<int>(lparam);
      }
      SetPos(hwnd, s, s->pos);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case PBM_GETRANGE:
      if (!s) return 0;
      if (lparam) *reinterpret_cast<PBRANGE*>(lparam) = PBRANGE{s->low, s->high};
      return wparam ? s->low : s->high;
    case PBM_SETPOS:
      return s ? SetPos(hwnd, s, static_cast<int>(wparam)) : 0;
    case PBM_DELTAPOS:
      return s ? SetPos(hwnd, s, s->pos + static_cast<int>(wparam)) : 0;
    case PBM_SETSTEP: {
      if (!s) return 0;
      int old = s->step;
      s->step = static_cast<int>(wparam);
      return old;
    }
    case PBM_STEPIT: {
      if (!s) return 0;
      int next = s->pos + s->step;
      if (next > s->high) next = s->low + (next - s->high);  // wraps around
      return SetPos(hwnd, s, next);
    }
    case PBM_GETPOS:
      return s ? s->pos : 0;
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
      if (!s) return CLR_DEFAULT;
      COLORREF& slot = msg == PBM_SETBARCOLOR ? s->bar : s->bk;
      COLORREF old = slot;
      slot = static_cast<COLORREF>(lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

// ---- Tooltips ----------------------------------------------------------------

struct Tool {
  UINT flags = 0;
  HWND hwnd = 0;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE instance = 0;
  std::string text;
  LPARAM param = 0;
};

struct ToolTipState : ControlState {
  std::vector<Tool> tools;
  bool active = true;
  int current = -1;  // the tool being shown
  POINT track{0, 0};
  int max_width = -1;
};

Tool* FindTool(ToolTipState* s, HWND hwnd, UINT_PTR id, int* index = nullptr) {
  for (size_t i = 0; i < s->tools.size(); ++i) {
    if (s->tools[i].hwnd == hwnd && s->tools[i].id == id) {
      if (index) *index = static_cast<int>(i);
      return &s->tools[i];
    }
  }
  return nullptr;
}

std::string ToolText(HINSTANCE instance, LPSTR text) {
  if (!text || text == LPSTR_TEXTCALLBACKA) return {};
  if (IS_INTRESOURCE(text)) {
    char buffer[512];
    int n = LoadStringA(instance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)), buffer, sizeof(buffer));
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  }
  return text;
}

void Show(HWND hwnd, ToolTipState* s, int index, POINT at) {
  if (index < 0 || !s->active) return;
  s->current = index;
  const Tool& tool = s->tools[static_cast<size_t>(index)];
  SetWindowTextA(hwnd, tool.text.c_str());
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  RECT box{0, 0, s->max_width > 0 ? s->max_width : 4096, 0};
  DrawTextA(dc, tool.text.c_str(), static_cast<int>(tool.text.size()), &box,
            DT_CALCRECT | ((GetWindowLongA(hwnd, GWL_STYLE) & TTS_NOPREFIX) ? DT_NOPREFIX : 0) | (s->max_width > 0 ? DT_WORDBREAK : 0));
  SelectObject(dc, old);
  DeleteDC(dc);
  // Shown without taking activation.
  SetWindowPos(hwnd, HWND_TOPMOST, at.x, at.y, box.right + 8, box.bottom + 6, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Hide(HWND hwnd, ToolTipState* s) {
  s->current = -1;
  ShowWindow(hwnd, SW_HIDE);
}

// The tool under a point given in screen coordinates.
int ToolAt(ToolTipState* s, POINT screen) {
  for (size_t i = 0; i < s->tools.size(); ++i) {
    const Tool& t = s->tools[i];
    if (t.flags & TTF_TRACK) continue;
    if (t.flags & TTF_IDISHWND) {
      RECT r;
      GetWindowRect(static_cast<HWND>(t.id), &r);
      if (PtInRect(&r, screen)) return static_cast<int>(i);
      continue;
    }
    POINT p = screen;
    ScreenToClient(t.hwnd, &p);
    if (PtInRect(&t.rect, p)) return static_cast<int>(i);
  }
  return -1;
}

LRESULT CALLBACK ToolTipProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* s = StateOf<ToolTipState>(hwnd);
  switch (msg) {
    case WM_NCCREATE:
      AttachState(hwnd, new ToolTipState);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_NCDESTROY:
      FreeState(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_SETFONT:
      if (s) s->font = static_cast<HFONT>(wparam);
      return 0;
    case WM_GETFONT:
      return s ? static_cast<LRESULT>(s->font) : 0;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, wparam);
      RECT r = paint.client();
      FillSolid(paint.dc(), r, GetSysColor(COLOR_INFOBK));
      FrameSolid(paint.dc(), r, RGB(0, 0, 0));
      HGDIOBJ old = SelectObject(paint.dc(), FontOf(s));
      RECT tr{r.left + 4, r.top + 3, r.right - 4, r.bottom - 3};
      DrawTextLine(paint.dc(), WindowText(hwnd), tr, (GetWindowLongA(hwnd, GWL_STYLE) & TTS_NOPREFIX) ? DT_NOPREFIX : 0,
                   GetSysColor(COLOR_INFOTEXT));
      SelectObject(paint.dc(), old);
      return 0;
    }
    case TTM_ACTIVATE:
      if (s) {
        s->active = wparam != 0;
        if (!s->active) Hide(hwnd, s);
      }
      return 0;
    case TTM_ADDTOOLA:
    case TTM_SETTOOLINFOA: {
      auto* info = reinterpret_cast<const TOOLINFOA*>(lparam);
      if (!s || !info || info->cbSize < offsetof(TOOLINFOA, lParam)) return FALSE;
      Tool tool;
      tool.flags = info->uFlags;
      tool.hwnd = info->hwnd;
      tool.id = info->uId;
      tool.rect = info->rect;
      tool.instance = info->hinst;
      tool.text = ToolText(info->hinst, info->lpszText);
      if (info->cbSize >= sizeof(TOOLINFOA)) tool.param = info->lParam;
      if (Tool* existing = FindTool(s, info->hwnd, info->uId)) {
        *existing = tool;
        return TRUE;
      }
      if (msg == TTM_SETTOOLINFOA) return FALSE;
      s->tools.push_back(tool);
      return TRUE;
    }
    case TTM_DELTOOLA: {
      auto* info = reinterpret_cast<const TOOLINFOA*>(lparam);
      int index = -1;
      if (!s || !info || !FindTool(s, info->hwnd, info->uId, &index)) return 0;
      if (index == s->current) Hide(hwnd, s);
      s->tools.erase(s->tools.begin() + index);
      if (s->current > index) --s->current;
      return 0;
    }
    case TTM_NEWTOOLRECTA: {
      auto* info = reinterpret_cast<const TOOLINFOA*>(lparam);
      Tool* tool = s && info ? FindTool(s, info->hwnd, info->uId) : nullptr;
      if (tool) tool->rect = info->rect;
      return 0;
    }
    case TTM_UPDATETIPTEXTA: {
      auto* info = reinterpret_cast<const TOOLINFOA*>(lparam);
      int index = -1;
      Tool* tool = s && info ? FindTool(s, info->hwnd, info->uId, &index) : nullptr;
      if (!tool) return 0;
      tool->text = ToolText(info->hinst, info->lpszText);
      if (index == s->current) SetWindowTextA(hwnd, tool->text.c_str());
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case TTM_GETTOOLINFOA:
    case TTM_GETTEXTA: {
      auto* info = reinterpret_cast<TOOLINFOA*>(lparam);
      Tool* tool = s && info ? FindTool(s, info->hwnd, info->uId) : nullptr;
      if (!tool) return FALSE;
      if (msg == TTM_GETTOOLINFOA) {
        info->uFlags = tool->flags;
        info->rect = tool->rect;
        info->hinst = tool->instance;
        if (info->cbSize >= sizeof(TOOLINFOA)) info->lParam = tool->param;
      }
      if (info->lpszText && info->lpszText != LPSTR_TEXTCALLBACKA && !IS_INTRESOURCE(info->lpszText)) {
        size_t n = std::min<size_t>(tool->text.size(), msg == TTM_GETTEXTA && wparam ? wparam - 1 : tool->text.size());
        std::memcpy(info->lpszText, tool->text.data(), n);
        info->lpszText[n] = '\0';
      }
      return TRUE;
    }
    case TTM_GETTOOLCOUNT:
      return s ? static_cast<LRESULT>(s->tools.size()) : 0;
    case TTM_TRACKPOSITION:
      if (s) {
        s->track = POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        if (s->current >= 0) SetWindowPos(hwnd, HWND_TOPMOST, s->track.x, s->track.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
      }
      return 0;
    case TTM_TRACKACTIVATE: {
      auto* info = reinterpret_cast<const TOOLINFOA*>(lparam);
      int index = -1;
      if (!s || !info || !FindTool(s, info->hwnd, info->uId, &index)) return 0;
      if (wparam) Show(hwnd, s, index, s->track);
      else if (index == s->current) Hide(hwnd, s);
      return 0;
    }
    case TTM_RELAYEVENT: {
      auto* m = reinterpret_cast<const MSG*>(lparam);
      if (!s || !m) return 0;
      if (m->message == WM_MOUSEMOVE) {
        POINT p = m->pt;
        int at = ToolAt(s, p);
        if (at != s->current) {
          if (at >= 0) Show(hwnd, s, at, POINT{p.x, p.y + 20});
          else Hide(hwnd, s);
        }
      } else if (m->message == WM_LBUTTONDOWN || m->message == WM_RBUTTONDOWN) {
        Hide(hwnd, s);
      }
      return 0;
    }
    case TTM_POPUP: {
      if (!s) return 0;
      POINT p;
      GetCursorPos(&p);
      int at = ToolAt(s, p);
      Show(hwnd, s, at, POINT{p.x, p.y + 20});
      return 0;
    }
    case TTM_POP:
      if (s) Hide(hwnd, s);
      return 0;
    case TTM_UPDATE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      if (!s) return -1;
      int old = s->max_width;
      s->max_width = static_cast<int>(lparam);
      return old;
    }
    case TTM_SETDELAYTIME:
    case TTM_SETTIPBKCOLOR:
    case TTM_SETTIPTEXTCOLOR:
    case TTM_SETTITLEA:
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

void RegisterSmallControls() {
  RegisterControlClass(PROGRESS_CLASSA, ClassEntry<ProgressProc>, 0, IDC_ARROW, -1);
  RegisterControlClass(TOOLTIPS_CLASSA, ClassEntry<ToolTipProc>, CS_SAVEBITS, IDC_ARROW, -1);
}

}  // namespace platform::mfc::detail
