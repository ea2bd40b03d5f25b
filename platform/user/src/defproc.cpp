// Default window procedure, non-client hit testing and the modal move and
// size loops.
#include "internal.h"

#include <algorithm>
#include <cstring>

namespace platform::user::detail {
namespace {

// Supplies the behaviour a window gets for messages its own procedure leaves alone. DefWindowProcA
// is the hub: a hit test names the part of the frame under the mouse, a button press on that part
// becomes a WM_SYSCOMMAND, and that command closes, shows or drags the window. Dragging runs
// RunMoveSizeLoop, a nested message loop that holds the capture until the button is released, a
// key ends it or the capture is lost. Window state is read under the lock and copied out, and
// messages are sent after the lock is released, because handlers may call back into this code or
// destroy the window.
constexpr int kButton = 18;  // caption button width

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Left and top edges belong to the rectangle, right and bottom do not, so adjoining rectangles
// never both claim a point.
bool In(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Minimised is tested first and wins if both state bits are set.
WPARAM SizeType(DWORD style) {
  if (style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

// Answers just for WS_CHILD windows; for others the result is 0, which stops messages from being
// passed upwards. The handle is returned after the lock is gone, so callers can send to it.
HWND ParentOf(HWND hwnd) {
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  return (w && (w->style & WS_CHILD)) ? w->parent : 0;
}

// The lower bound is capped at the upper one because std::clamp requires them in order. If a
// window asks for a minimum of 300 and a maximum of 200, the maximum wins and the width becomes
// 200.
void ClampToTrack(const MINMAXINFO& mmi, WINDOWPOS* wp) {
  int minx = std::min(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  int miny = std::min(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  wp->cx = std::clamp<int>(wp->cx, minx, mmi.ptMaxTrackSize.x);
  wp->cy = std::clamp<int>(wp->cy, miny, mmi.ptMaxTrackSize.y);
}

LRESULT SetCursorDefault(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  if (HWND parent = ParentOf(hwnd)) {
    // The parent may choose the cursor first; a nonzero answer ends the handling here.
    if (SendMessageA(parent, WM_SETCURSOR, wparam, lparam)) return TRUE;
  }
  // The hit code is read as signed because HTERROR is negative and would not match its case
  // otherwise.
  auto hit = static_cast<SHORT>(LOWORD(lparam));
  const char* shape = nullptr;
  switch (hit) {
    case HTCLIENT: {
      HCURSOR c;
      {
        auto lock = Lock();
        Window* w = FindLocked(hwnd);
        c = w ? w->cls->cursor : 0;
      }
      // With no class cursor the shape is left alone, and FALSE tells the sender that nobody set
      // one.
      if (!c) return FALSE;
      SetCursor(c);
      return TRUE;
    }
    case HTLEFT:
    case HTRIGHT: shape = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: shape = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: shape = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
    case HTERROR: return FALSE;
    default: shape = IDC_ARROW; break;
  }
  SetCursor(LoadCursorA(0, shape));
  return TRUE;
}

// Turns a press on the frame into a move or size command. The low four bits of the command carry
// the edge for the loop.
LRESULT NcButtonDown(HWND hwnd, WPARAM hit, LPARAM lparam) {
  auto h = static_cast<LRESULT>(hit);
  if (h == HTCAPTION) return SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lparam);
  if (h >= HTLEFT && h <= HTBOTTOMRIGHT) {
    // Hit codes for the edges and the WMSZ codes run in the same order, so a shift is enough:
    // HTLEFT (10) gives 1, WMSZ_LEFT, and HTBOTTOMRIGHT (17) gives 8, WMSZ_BOTTOMRIGHT.
    return SendMessageA(hwnd, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(h - HTLEFT + 1), lparam);
  }
  return 0;
}

// Caption buttons act on release, not on press. The maximise button restores a window that is
// already maximised.
LRESULT NcButtonUp(HWND hwnd, WPARAM hit, LPARAM lparam) {
  switch (static_cast<LRESULT>(hit)) {
    case HTCLOSE: return SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lparam);
    case HTMINBUTTON: return SendMessageA(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lparam);
    case HTMAXBUTTON: return SendMessageA(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lparam);
    default: return 0;
  }
}

LRESULT SysCommand(HWND hwnd, WPARAM command) {
  // The low four bits are masked off before comparing: SC_MOVE + HTCAPTION is 0xF012 and must
  // still match SC_MOVE, 0xF010. The loop receives the unmasked command because it needs the edge.
  switch (command & 0xFFF0) {
    case SC_CLOSE: return SendMessageA(hwnd, WM_CLOSE, 0, 0);
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    case SC_MOVE:
    case SC_SIZE: RunMoveSizeLoop(hwnd, command); return 0;
    default: return 0;
  }
}

}  // namespace

// Works from the outside in: outside the window, client area, sizing frame, caption with its
// buttons, scroll bars, and plain border for what is left. The point is in screen coordinates.
LRESULT DefaultNcHitTest(HWND hwnd, POINT pt) {
  RECT r, c;
  DWORD style, ex;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return HTNOWHERE;
    r = WindowRectScreenLocked(w);
    c = ClientRectScreenLocked(w);
    style = w->style;
    ex = w->ex_style;
  }
  if (!In(r, pt)) return HTNOWHERE;
  if (In(c, pt)) return HTCLIENT;
  if (style & WS_MINIMIZE) return HTCAPTION;
  int fx, fy;
  FrameSize(style, ex, &fx, &fy);
  // A maximised window has its frame but cannot be sized by it, so its edges fall through to the
  // later tests.
  if ((style & WS_THICKFRAME) && !(style & WS_MAXIMIZE)) {
    bool left = pt.x < r.left + fx, right = pt.x >= r.right - fx;
    bool top = pt.y < r.top + fy, bottom = pt.y >= r.bottom - fy;
    // Corners reach 18 pixels along each edge, further than the frame is thick. With the left side
    // at 100, a point at x = 110 on the top edge still gives HTTOPLEFT.
    bool near_left = pt.x < r.left + kButton, near_right = pt.x >= r.right - kButton;
    bool near_top = pt.y < r.top + kButton, near_bottom = pt.y >= r.bottom - kButton;
    if (top) return near_left ? HTTOPLEFT : near_right ? HTTOPRIGHT : HTTOP;
    if (bottom) return near_left ? HTBOTTOMLEFT : near_right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return near_top ? HTTOPLEFT : near_bottom ? HTBOTTOMLEFT : HTLEFT;
    if (right) return near_top ? HTTOPRIGHT : near_bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  RECT inner{r.left + fx, r.top + fy, r.right - fx, r.bottom - fy};
  if ((style & WS_CAPTION) == WS_CAPTION) {
    int caption = GetSystemMetrics((ex & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    if (pt.y >= inner.top && pt.y < inner.top + caption) {
      // Buttons are laid out from the right, and x is the right end of the next one. With
      // inner.right at 500, close starts at 482, maximise at 464 and minimise at 446; without a
      // maximise box, minimise starts at 464. Testing right to left means a left bound is enough
      // for each.
      int x = inner.right;
      if (style & WS_SYSMENU) {
        if (pt.x >= x - kButton) return HTCLOSE;
        x -= kButton;
        if (style & WS_MAXIMIZEBOX) {
          if (pt.x >= x - kButton) return HTMAXBUTTON;
          x -= kButton;
        }
        if (style & WS_MINIMIZEBOX) {
          if (pt.x >= x - kButton) return HTMINBUTTON;
        }
        if (pt.x < inner.left + kButton && !(ex & WS_EX_TOOLWINDOW)) return HTSYSMENU;
      }
      return HTCAPTION;
    }
  }
  bool vscroll_zone = (style & WS_VSCROLL) &&
                      ((ex & WS_EX_LEFTSCROLLBAR) ? (pt.x < c.left && pt.x >= inner.left) : (pt.x >= c.right && pt.x < inner.right));
  bool hscroll_zone = (style & WS_HSCROLL) && pt.y >= c.bottom && pt.y < inner.bottom;
  // Where both bars would overlap lies the corner that belongs to neither, so it is tested before
  // the bars.
  if (vscroll_zone && hscroll_zone) return HTGROWBOX;
  if (vscroll_zone && pt.y >= c.top && pt.y < c.bottom) return HTVSCROLL;
  if (hscroll_zone && pt.x >= c.left && pt.x < c.right) return HTHSCROLL;
  if (vscroll_zone || hscroll_zone) return HTGROWBOX;
  return HTBORDER;
}

// Does not return until the drag ends. A sizing command without a valid edge, a button that is no
// longer down, or a maximised or minimised window makes it return at once.
void RunMoveSizeLoop(HWND hwnd, WPARAM command) {
  bool sizing = (command & 0xFFF0) == SC_SIZE;
  int edge = static_cast<int>(command & 0x000F);
  if (sizing && (edge < static_cast<int>(WMSZ_LEFT) || edge > static_cast<int>(WMSZ_BOTTOMRIGHT))) return;
  if (GetKeyState(VK_LBUTTON) >= 0) return;  // the loop follows a held button
  if (IsZoomed(hwnd) || IsIconic(hwnd)) return;
  RECT start;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return;
    start = w->rect;
  }
  // Limits are asked for once, and just for sizing, since QueryMinMax sends a message to the
  // window.
  MINMAXINFO mmi = sizing ? QueryMinMax(hwnd) : MINMAXINFO{};
  SendMessageA(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(hwnd);
  // The drag starts where the button went down.
  DWORD pos = GetMessagePos();
  POINT origin{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
  RECT current = start;
  // Computes the rectangle from the start position and the total mouse travel, not from the last
  // step. Clamping therefore leaves no drift: the edge picks up the mouse again when it comes back
  // into range.
  auto apply = [&](POINT pt) {
    int dx = pt.x - origin.x, dy = pt.y - origin.y;
    RECT r = start;
    if (!sizing) {
      r = {start.left + dx, start.top + dy, start.right + dx, start.bottom + dy};
      // The handler may edit the rectangle through the pointer, so the comparison and SetWindowPos
      // below work on what it left there.
      SendMessageA(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    } else {
      bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
      bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
      bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
      bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
      // The upper limit is raised to the minimum when the two conflict, so here the minimum wins,
      // unlike in ClampToTrack.
      int minx = mmi.ptMinTrackSize.x, maxx = std::max(minx, static_cast<int>(mmi.ptMaxTrackSize.x));
      int miny = mmi.ptMinTrackSize.y, maxy = std::max(miny, static_cast<int>(mmi.ptMaxTrackSize.y));
      // The opposite edge stays put. With a start width of 200 and a minimum of 112, dragging the
      // left edge 150 to the right asks for 50, gets 112, and left becomes right - 112.
      if (left) r.left = r.right - std::clamp(Width(start) - dx, minx, maxx);
      if (right) r.right = r.left + std::clamp(Width(start) + dx, minx, maxx);
      if (top) r.top = r.bottom - std::clamp(Height(start) - dy, miny, maxy);
      if (bottom) r.bottom = r.top + std::clamp(Height(start) + dy, miny, maxy);
      SendMessageA(hwnd, WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
    }
    // Mouse messages that leave the rectangle as it was cause no placement messages.
    if (r.left != current.left || r.top != current.top || Width(r) != Width(current) || Height(r) != Height(current)) {
      current = r;
      SetWindowPos(hwnd, 0, r.left, r.top, Width(r), Height(r),
                   SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0 : SWP_NOSIZE));
    }
  };
  for (;;) {
    MSG m;
    // Takes messages for the whole thread, so its other windows keep painting and their timers
    // keep running during the drag.
    BOOL got = GetMessageA(&m, 0, 0, 0);
    if (got == 0) {
      // WM_QUIT has been consumed here, so it is posted again with its exit code.
      PostQuitMessage(static_cast<int>(m.wParam));  // the outer loop sees it too
      break;
    }
    if (got < 0) break;
    bool mouse = (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
                 (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK);
    if (mouse) {
      // MSG.pt is in screen coordinates for client and non-client messages alike, so both kinds
      // can be treated the same. Mouse messages are not dispatched.
      if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) apply(m.pt);
      if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) {
        apply(m.pt);
        break;
      }
    } else if (m.message == WM_KEYDOWN && (m.wParam == VK_ESCAPE || m.wParam == VK_RETURN)) {
      if (m.wParam == VK_ESCAPE) {
        // Escape puts the window back where the drag began; Return ends the drag and keeps the
        // current rectangle.
        SetWindowPos(hwnd, 0, start.left, start.top, Width(start), Height(start), SWP_NOZORDER | SWP_NOACTIVATE);
      }
      break;
    } else if (m.message != WM_KEYUP && m.message != WM_CHAR) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    // A dispatched handler may have destroyed the window or moved the capture elsewhere; either
    // ends the drag.
    if (!IsWindow(hwnd) || GetCapture() != hwnd) break;
  }
  if (!IsWindow(hwnd)) return;
  // Released just when still held, so a window that took the capture meanwhile keeps it.
  if (GetCapture() == hwnd) ReleaseCapture();
  SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace platform::user::detail

using namespace platform::user::detail;

// Handles a message by its documented default. Messages without a case return 0.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
        auto lock = Lock();
        if (Window* w = FindLocked(hwnd)) w->text = cs->lpszName;
      }
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      auto lock = Lock();
      Window* w = FindLocked(hwnd);
      if (!w || !lparam) return 0;
      bool minimized = (w->style & WS_MINIMIZE) != 0;
      if (wparam) {
        auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam);
        // The first rectangle comes in as the proposed window rectangle and leaves as the client
        // rectangle, which SetWindowPosLocal then reads back.
        p->rgrc[0] = DefaultClientRect(w->style, w->ex_style, p->rgrc[0], minimized);
      } else {
        auto* r = reinterpret_cast<RECT*>(lparam);
        *r = DefaultClientRect(w->style, w->ex_style, *r, minimized);
      }
      return 0;
    }
    case WM_NCHITTEST:
      return DefaultNcHitTest(hwnd, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
    case WM_NCACTIVATE:
      PaintDefaultFrame(hwnd, wparam != 0);
      return TRUE;
    case WM_NCPAINT:
      PaintDefaultFrame(hwnd, GetActiveWindow() == hwnd);
      return 0;
    case WM_SETTEXT: {
      {
        auto lock = Lock();
        Window* w = FindLocked(hwnd);
        if (!w) return FALSE;
        w->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
      }
      // The backend is told after the lock's scope has closed, when the new text is already in
      // place.
      NotifyBackend([&](platform::user::DisplayBackend& b) { b.WindowTextChanged(hwnd); });
      return TRUE;
    }
    case WM_GETTEXT: {
      auto lock = Lock();
      Window* w = FindLocked(hwnd);
      if (!w || !lparam || wparam == 0) return 0;
      // The count is capped before the cast, since a larger WPARAM would turn negative as an int.
      return CopyText(w->text, reinterpret_cast<LPSTR>(lparam), static_cast<int>(std::min<WPARAM>(wparam, 0x7FFFFFFF)));
    }
    case WM_GETTEXTLENGTH: {
      auto lock = Lock();
      Window* w = FindLocked(hwnd);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The Begin and End pair validates the update region; without it the window would stay dirty
      // and WM_PAINT would keep coming.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseBackground(hwnd, static_cast<HDC>(wparam));
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    case WM_SETREDRAW: {
      auto lock = Lock();
      if (Window* w = FindLocked(hwnd)) {
        if (wparam) {
          // Flips just the style bit: no placement, activation or backend notice follows, as it
          // would from ShowWindow.
          w->style |= WS_VISIBLE;
        } else {
          w->style &= ~WS_VISIBLE;
        }
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lparam);
      if (!wp || (wp->flags & SWP_NOSIZE)) return 0;
      DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
      // Minimised and maximised sizes are exempt from the track limits. A minimised window is 24
      // high, below the minimum track height of 27, and would be enlarged here otherwise.
      if ((style & WS_MINIMIZE) || (style & WS_MAXIMIZE)) return 0;
      if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) ClampToTrack(QueryMinMax(hwnd), wp);
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lparam);
      if (!wp) return 0;
      RECT client;
      DWORD style;
      {
        auto lock = Lock();
        Window* w = FindLocked(hwnd);
        if (!w) return 0;
        client = w->client;
        style = w->style;
      }
      // WM_MOVE and WM_SIZE originate here, driven by the two private flags SetWindowPosLocal
      // adds. A window procedure that handles WM_WINDOWPOSCHANGED without passing it on gets
      // neither.
      if (!(wp->flags & kSwpNoClientMove)) SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
      if (!(wp->flags & kSwpNoClientSize)) {
        SendMessageA(hwnd, WM_SIZE, SizeType(style), MAKELPARAM(Width(client), Height(client)));
      }
      return 0;
    }
    case WM_SETCURSOR:
      return SetCursorDefault(hwnd, wparam, lparam);
    case WM_MOUSEACTIVATE:
      if (HWND parent = ParentOf(hwnd)) {
        if (LRESULT r = SendMessageA(parent, WM_MOUSEACTIVATE, wparam, lparam)) return r;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      // A nonzero high word means the window is minimised, and then it does not take the focus.
      if (LOWORD(wparam) != WA_INACTIVE && !HIWORD(wparam)) SetFocus(hwnd);
      return 0;
    case WM_NCLBUTTONDOWN:
      return NcButtonDown(hwnd, wparam, lparam);
    case WM_NCLBUTTONUP:
      return NcButtonUp(hwnd, wparam, lparam);
    case WM_NCLBUTTONDBLCLK:
      if (static_cast<LRESULT>(wparam) == HTCAPTION &&
          (static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & WS_MAXIMIZEBOX)) {
        return SendMessageA(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lparam);
      }
      if (static_cast<LRESULT>(wparam) == HTSYSMENU) return SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lparam);
      return 0;
    case WM_RBUTTONUP: {
      POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      // WM_CONTEXTMENU carries screen coordinates, while WM_RBUTTONUP gives client ones. The
      // non-client case below already has screen coordinates and passes them on unchanged.
      ClientToScreen(hwnd, &pt);
      SendMessageA(hwnd, WM_CONTEXTMENU, hwnd, MAKELPARAM(pt.x, pt.y));
      return 0;
    }
    case WM_NCRBUTTONUP:
      SendMessageA(hwnd, WM_CONTEXTMENU, hwnd, lparam);
      return 0;
    case WM_CONTEXTMENU:
      // The original wparam is kept on the way up, so an ancestor still learns which window was
      // clicked.
      if (HWND parent = ParentOf(hwnd)) SendMessageA(parent, WM_CONTEXTMENU, wparam, lparam);
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      if (HWND parent = ParentOf(hwnd)) return SendMessageA(parent, msg, wparam, lparam);
      return 0;
    case WM_SYSCOMMAND:
      return SysCommand(hwnd, wparam);
    case WM_SYSKEYDOWN:
      // Bit 29 says that Alt is down. The close goes to the root window, so Alt+F4 works with the
      // focus in a child control.
      if (wparam == static_cast<WPARAM>(VK_F4) && (lparam & (1L << 29))) {
        HWND root = GetAncestor(hwnd, GA_ROOT);
        SendMessageA(root ? root : hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_IME_CHAR:
      // A double-byte character becomes its lead and trail bytes.
      if (wparam > 0xFF) {
        // Posted in this order so the receiver reads the lead byte first: 0x82A0 arrives as 0x82
        // and then 0xA0.
        PostMessageA(hwnd, WM_CHAR, (wparam >> 8) & 0xFF, lparam);
        PostMessageA(hwnd, WM_CHAR, wparam & 0xFF, lparam);
      } else {
        PostMessageA(hwnd, WM_CHAR, wparam, lparam);
      }
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_GETICON: {
      auto lock = Lock();
      Window* w = FindLocked(hwnd);
      if (!w) return 0;
      return wparam == ICON_BIG ? w->icon_big : w->icon_small;
    }
    case WM_SETICON: {
      auto lock = Lock();
      Window* w = FindLocked(hwnd);
      if (!w) return 0;
      HICON& slot = wparam == ICON_BIG ? w->icon_big : w->icon_small;
      HICON old = slot;
      slot = static_cast<HICON>(lparam);
      // The previous handle goes back to the sender and is not destroyed here.
      return old;
    }
    case WM_NOTIFYFORMAT:
      return 1;  // NFR_ANSI
    default:
      return 0;
  }
}
