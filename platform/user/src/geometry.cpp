// Window geometry: rectangles, SetWindowPos, ShowWindow and its states,
// the screen, monitors and the metrics of the frame.
#include "bus.h"
#include "internal.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace platform::user::detail {
namespace {

// Computes where windows and their client areas lie, and carries out moves, size changes, showing,
// hiding and the minimised and maximised states. Public calls first decide whether the window
// belongs to this process; foreign handles go over the bus and local ones end in
// SetWindowPosLocal, which stores the result and sends the placement messages. A window's rect and
// client are both relative to its parent's client origin, and screen positions are found by
// walking up the parents. The lock is released around messages, so a window is looked up again by
// handle after each step that may run its code. The frame constants also feed GetSystemMetrics,
// which keeps hit testing and layout in agreement.
constexpr int kCaption = 19;
constexpr int kSmallCaption = 15;
constexpr int kThickFrame = 4;
constexpr int kDialogFrame = 3;
constexpr int kScrollBar = 16;
constexpr int kMenu = 19;
constexpr int kMinimizedWidth = 160;
constexpr int kMinimizedHeight = 24;
constexpr int kMinimizedPos = -32000;

int CaptionHeight(DWORD style, DWORD ex_style) {
  // WS_CAPTION consists of two bits, one of them WS_BORDER, so both must be present; a window with
  // just a border has no caption.
  if ((style & WS_CAPTION) != WS_CAPTION) return 0;
  return (ex_style & WS_EX_TOOLWINDOW) ? kSmallCaption : kCaption;
}

RECT Offset(RECT r, int dx, int dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
  return r;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Parent's client origin in screen coordinates.
POINT ParentOriginLocked(const Window* w) {
  // Recursion with ClientOriginLocked climbs to the top-level window. If a parent's client starts
  // at (100,120) on screen and the child's client at (10,20) within it, the child's client origin
  // is (110,140).
  if (!w->parent) return {0, 0};
  Window* p = FindLocked(w->parent);
  return p ? ClientOriginLocked(p) : POINT{0, 0};
}

// Tells the display backend what really changed, position first, then visibility, then stacking
// order. GetWindowRect supplies screen coordinates, which differ from the stored ones for
// children.
void NotifyPlaced(HWND hwnd, bool moved, bool shown_changed, bool visible, bool zorder) {
  if (!moved && !shown_changed && !zorder) return;
  RECT r{};
  GetWindowRect(hwnd, &r);
  NotifyBackend([&](platform::user::DisplayBackend& b) {
    if (moved) b.WindowMoved(hwnd, r);
    if (shown_changed) b.WindowShown(hwnd, visible);
    if (zorder) b.WindowZOrderChanged(hwnd);
  });
}

// Hands activation on from a window that was hidden or minimised. Nothing happens unless the
// window is still its thread's active one. The owner is preferred; after it comes the first
// suitable window in the top-level list.
void ActivateAfterHide(HWND hwnd) {
  HWND next = 0;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w || w->queue->active != hwnd) return;
    HWND owner = w->owner;
    if (owner) {
      Window* o = FindLocked(owner);
      if (o && o->thread_id == w->thread_id && IsVisibleLocked(o) && !(o->style & WS_DISABLED)) next = owner;
    }
    if (!next) {
      for (HWND h : S().top_level) {
        Window* c = FindLocked(h);
        // Activation is kept per thread queue, so windows of other threads do not qualify.
        if (h == hwnd || !c || c->thread_id != w->thread_id || c->message_only) continue;
        if (!IsVisibleLocked(c) || (c->style & (WS_DISABLED | WS_MINIMIZE))) continue;
        if (c->ex_style & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW)) continue;
        next = h;
        break;
      }
    }
    if (!next) {
      // Nothing left to activate: the window just stops being active.
      lock.unlock();
      // Sent unlocked, because the window procedure runs arbitrary code.
      SendLocal(hwnd, WM_NCACTIVATE, FALSE, 0);
      SendLocal(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
      auto relock = Lock();
      if (Window* again = FindLocked(hwnd)) {
        // Those handlers may have activated or focused something else, so the queue's fields are
        // cleared just if they still refer to this window.
        if (again->queue->active == hwnd) again->queue->active = 0;
        if (again->queue->focus && RootLocked(again->queue->focus) == hwnd) again->queue->focus = 0;
      }
      return;
    }
  }
  ActivateWindow(next, WA_ACTIVE);
}

// An enabled, activatable window whose owner, of the same thread, is that
// thread's active window and disabled.
bool TakesDisabledOwnersActivation(HWND hwnd) {
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w || !w->owner || (w->style & WS_DISABLED) || (w->ex_style & WS_EX_NOACTIVATE)) return false;
  Window* o = FindLocked(w->owner);
  return o && o->thread_id == w->thread_id && o->queue->active == o->hwnd && (o->style & WS_DISABLED);
}

}  // namespace

// Border thickness on each side, the same in both directions. A thick frame wins over the dialog
// frame, and the edge styles add to it: WS_THICKFRAME with WS_EX_CLIENTEDGE gives 4 + 2 = 6.
void FrameSize(DWORD style, DWORD ex_style, int* cx, int* cy) {
  int b = 0;
  if (style & WS_THICKFRAME) {
    b = kThickFrame;
  } else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME)) {
    b = kDialogFrame;
  } else if (style & WS_BORDER) {
    b = 1;
  }
  if (ex_style & WS_EX_CLIENTEDGE) b += 2;
  if (ex_style & WS_EX_STATICEDGE) b += 1;
  *cx = b;
  *cy = b;
}

// Derives the client rectangle in the same coordinates as the window rectangle. A 200 by 100
// window at (0,0) with thick frame and caption gives {4, 23, 196, 96}; a vertical scroll bar moves
// the right side to 180. A minimised window has an empty client area.
RECT DefaultClientRect(DWORD style, DWORD ex_style, const RECT& window, bool minimized) {
  if (minimized) return {window.left, window.top, window.left, window.top};
  int fx, fy;
  FrameSize(style, ex_style, &fx, &fy);
  RECT r{window.left + fx, window.top + fy + CaptionHeight(style, ex_style), window.right - fx, window.bottom - fy};
  if (style & WS_VSCROLL) {
    if (ex_style & WS_EX_LEFTSCROLLBAR) {
      r.left += kScrollBar;
    } else {
      r.right -= kScrollBar;
    }
  }
  if (style & WS_HSCROLL) r.bottom -= kScrollBar;
  // A window smaller than its frame gets an empty client area instead of a negative one.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

POINT ClientOriginLocked(const Window* w) {
  POINT o = ParentOriginLocked(w);
  return {o.x + w->client.left, o.y + w->client.top};
}

RECT WindowRectScreenLocked(const Window* w) {
  POINT o = ParentOriginLocked(w);
  return Offset(w->rect, o.x, o.y);
}

RECT ClientRectScreenLocked(const Window* w) {
  POINT o = ParentOriginLocked(w);
  return Offset(w->client, o.x, o.y);
}

// Fills in default limits and lets the window change them through WM_GETMINMAXINFO. The result is
// zeroed if the window does not exist. It takes the lock and sends a message, so callers run it
// unlocked.
MINMAXINFO QueryMinMax(HWND hwnd) {
  MINMAXINFO mmi{};
  bool child;
  RECT area;
  int fx = 0, fy = 0;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return mmi;
    child = (w->style & WS_CHILD) && w->parent;
    if (child) {
      Window* p = FindLocked(w->parent);
      // A child is maximised within its parent's client area, counted from (0,0) because child
      // positions are relative to that origin.
      area = p ? RECT{0, 0, Width(p->client), Height(p->client)} : RECT{};
    } else {
      area = S().work;
    }
    if (w->style & (WS_THICKFRAME | WS_DLGFRAME)) FrameSize(w->style, w->ex_style, &fx, &fy);
  }
  // The frame is pushed outside the available area: a frame of 4 gives position (-4,-4) and 8
  // extra pixels each way, so the client and caption fill the area.
  mmi.ptMaxSize = {Width(area) + 2 * fx, Height(area) + 2 * fy};
  mmi.ptMaxPosition = {area.left - fx, area.top - fy};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendLocal(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return mmi;
}

// Carries out a placement in a fixed order: ask the window, work out the client area, store the
// result, settle focus and activation, then report. FALSE means the handle was bad or the window
// vanished during one of the early messages.
BOOL SetWindowPosLocal(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS wp{};
  bool child;
  bool was_visible;
  RECT old_rect, old_client;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w || hwnd == kDesktopWindow) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    child = (w->style & WS_CHILD) && w->parent;
    was_visible = (w->style & WS_VISIBLE) != 0;
    old_rect = w->rect;
    old_client = w->client;
    if (flags & SWP_NOMOVE) {
      x = w->rect.left;
      y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
      cx = Width(w->rect);
      cy = Height(w->rect);
    }
    // Showing a visible window or hiding a hidden one is dropped here, so the flags tested later
    // stand for a real change.
    if (was_visible) flags &= ~SWP_SHOWWINDOW;
    if (!was_visible) flags &= ~SWP_HIDEWINDOW;
    // Topmost order applies to top-level windows; a child is raised among its siblings instead.
    if (child && (insert_after == HWND_TOPMOST || insert_after == HWND_NOTOPMOST)) insert_after = HWND_TOP;
    if (insert_after == hwnd) flags |= SWP_NOZORDER;
  }
  wp = {hwnd, insert_after, x, y, std::max(cx, 0), std::max(cy, 0), flags};
  // The handler may rewrite position, size, order and flags, so the code below reads them back
  // from wp. DefWindowProcA applies the track limits at this point.
  if (!(flags & SWP_NOSENDCHANGING)) SendLocal(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  flags = wp.flags;
  RECT new_rect{wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
  bool size_changed = Width(new_rect) != Width(old_rect) || Height(new_rect) != Height(old_rect);
  bool moved = new_rect.left != old_rect.left || new_rect.top != old_rect.top;
  RECT new_client;
  bool minimized;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return FALSE;
    minimized = (w->style & WS_MINIMIZE) != 0;
    // For a pure move the client area shifts along with the window and no recalculation is needed.
    new_client = Offset(old_client, new_rect.left - old_rect.left, new_rect.top - old_rect.top);
  }
  // SWP_FRAMECHANGED forces the calculation at an unchanged size, which is needed after a style
  // change that alters the frame.
  if (size_changed || (flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = new_rect;
    params.rgrc[1] = old_rect;
    params.rgrc[2] = old_client;
    params.lppos = &wp;
    SendLocal(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    new_client = params.rgrc[0];
  }
  (void)minimized;
  bool client_sized = Width(new_client) != Width(old_client) || Height(new_client) != Height(old_client);
  bool client_moved = new_client.left != old_client.left || new_client.top != old_client.top;
  bool showing = (flags & SWP_SHOWWINDOW) != 0;
  bool hiding = (flags & SWP_HIDEWINDOW) != 0;
  bool zorder = !(flags & SWP_NOZORDER);
  HWND parent = 0;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return FALSE;
    w->rect = new_rect;
    w->client = new_client;
    // The normal rectangle follows ordinary placements but is left alone while the window is
    // minimised or maximised, so it remains the place to restore to.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normal = new_rect;
    if (zorder) PlaceLocked(w, wp.hwndInsertAfter);
    if (showing) w->style |= WS_VISIBLE;
    if (hiding) w->style &= ~WS_VISIBLE;
    parent = child ? w->parent : 0;
    bool redraw = !(flags & SWP_NOREDRAW);
    if (showing) {
      InvalidateLocked(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    } else if (redraw && (size_changed || (flags & SWP_FRAMECHANGED)) && IsVisibleLocked(w)) {
      // The class styles CS_HREDRAW and CS_VREDRAW ask for a full repaint when the client width or
      // height changes; otherwise newly exposed parts are enough.
      bool whole = (flags & SWP_FRAMECHANGED) ||
                   ((w->cls->style & CS_HREDRAW) && Width(new_client) != Width(old_client)) ||
                   ((w->cls->style & CS_VREDRAW) && Height(new_client) != Height(old_client));
      if (whole) {
        InvalidateLocked(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      } else if (client_sized) {
        int ow = Width(old_client), oh = Height(old_client);
        int nw = Width(new_client), nh = Height(new_client);
        // Growing from 100 to 140 wide at height 50 exposes {100, 0, 140, 50}. If both sides grow,
        // the new area is L-shaped and the whole client is marked. Shrinking marks no client area,
        // just the frame.
        RECT strip{nw > ow ? ow : 0, nh > oh ? oh : 0, nw, nh};
        if (nw > ow && nh > oh) strip = {0, 0, nw, nh};
        if (nw > ow || nh > oh) InvalidateLocked(w, &strip, RDW_INVALIDATE | RDW_ERASE);
        w->update_frame = true;
      }
    }
    if (parent && redraw && (hiding || moved || size_changed || showing)) {
      if (Window* p = FindLocked(parent); p && IsVisibleLocked(p)) {
        // The parent shows through where the child was and must repaint that place. Both
        // rectangles are already in the parent's client coordinates.
        if (hiding || moved || size_changed) InvalidateLocked(p, &old_rect, RDW_INVALIDATE | RDW_ERASE);
        if (!hiding) InvalidateLocked(p, &new_rect, RDW_INVALIDATE | RDW_ERASE);
      }
    }
  }
  if (hiding) {
    // Focus and capture inside a hidden window go away.
    HWND focus = GetFocus();
    // A hidden child passes the focus to its parent; a hidden top-level window clears it, and
    // ActivateAfterHide then looks for a successor.
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(child ? parent : 0);
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!child) ActivateAfterHide(hwnd);
  }
  // Placing a visible top-level window activates it unless the caller passes SWP_NOACTIVATE, even
  // if nothing moved.
  if (!child && !(flags & SWP_NOACTIVATE) && !hiding && IsWindowVisible(hwnd)) ActivateWindow(hwnd, WA_ACTIVE);
  // Shown without activation over its disabled, active owner (a dialog the
  // owner waits for), the window takes the owner's activation all the same:
  // the owner can take no input, so the keyboard would reach no one.
  if (!child && (flags & SWP_NOACTIVATE) && showing && TakesDisabledOwnersActivation(hwnd)) ActivateWindow(hwnd, WA_ACTIVE);
  // Reports whether the client area itself moved or changed size. The default handler of
  // WM_WINDOWPOSCHANGED uses these bits to decide on WM_MOVE and WM_SIZE.
  UINT changed_flags = flags;
  if (!client_sized) changed_flags |= kSwpNoClientSize;
  if (!client_moved) changed_flags |= kSwpNoClientMove;
  WINDOWPOS done{hwnd, wp.hwndInsertAfter, new_rect.left, new_rect.top, Width(new_rect), Height(new_rect), changed_flags};
  // Sent after rectangles, style and activation are stored, so a handler that queries the window
  // sees the final state.
  SendLocal(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  NotifyPlaced(hwnd, moved || size_changed, showing || hiding, showing, zorder);
  return TRUE;
}

namespace {

// Moves a window into or out of the minimised and maximised states.
BOOL PlaceState(HWND hwnd, int cmd, UINT extra_flags) {
  RECT target;
  DWORD set = 0, clear = 0;
  bool was_visible;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return FALSE;
    was_visible = (w->style & WS_VISIBLE) != 0;
  }
  if (cmd == SW_MAXIMIZE) {
    // Asked before the lock is taken below, since the window answers it through a message.
    MINMAXINFO mmi = QueryMinMax(hwnd);
    target = {mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
              mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
    set = WS_MAXIMIZE;
    clear = WS_MINIMIZE;
  }
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) return FALSE;
  if (cmd == SW_MINIMIZE) {
    if (!(w->style & WS_MINIMIZE)) {
      // Remembers whether the window was maximised. The outer test keeps a second minimise from
      // overwriting this with the minimised state.
      w->restore_maximized = (w->style & WS_MAXIMIZE) != 0;
      if (!(w->style & WS_MAXIMIZE)) w->normal = w->rect;
    }
    // A window with a parent shrinks in place, while one without is parked off the screen.
    if (w->parent) {
      target = {w->rect.left, w->rect.top, w->rect.left + kMinimizedWidth, w->rect.top + kMinimizedHeight};
    } else {
      target = {kMinimizedPos, kMinimizedPos, kMinimizedPos + kMinimizedWidth, kMinimizedPos + kMinimizedHeight};
    }
    set = WS_MINIMIZE;
    clear = WS_MAXIMIZE;
  } else if (cmd == SW_MAXIMIZE) {
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normal = w->rect;
    w->restore_maximized = false;
  } else {  // restore
    // Restoring a window that was minimised from the maximised state maximises it again; a further
    // restore then reaches the normal rectangle. The lock is dropped first because the nested call
    // takes it itself.
    if ((w->style & WS_MINIMIZE) && w->restore_maximized) {
      lock.unlock();
      return PlaceState(hwnd, SW_MAXIMIZE, extra_flags);
    }
    target = w->normal;
    clear = WS_MINIMIZE | WS_MAXIMIZE;
  }
  // The style must change before the placement. SetWindowPosLocal then leaves normal alone for the
  // minimised and maximised states, and the default handler skips the track limits.
  w->style = (w->style & ~clear) | set;
  RECT normal = w->normal;
  lock.unlock();
  // The state bits may change the frame or empty the client area, so a recalculation is forced
  // even if the size happens to match.
  UINT flags = SWP_FRAMECHANGED | SWP_NOZORDER | extra_flags;
  if (!was_visible) flags |= SWP_SHOWWINDOW;
  BOOL r = SetWindowPosLocal(hwnd, 0, target.left, target.top, Width(target), Height(target), flags);
  auto relock = Lock();
  // Writes back the restore rectangle saved before the placement, because the placement and its
  // handlers may have altered it.
  if (Window* again = FindLocked(hwnd)) again->normal = normal;
  return r;
}

}  // namespace

// Returns whether the window was visible before, not whether the command worked. WM_SHOWWINDOW
// goes out ahead of the placement, and just when visibility is about to change.
BOOL ShowWindowLocal(HWND hwnd, int cmd) {
  bool was_visible, iconic, zoomed, child;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w || hwnd == kDesktopWindow) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    was_visible = (w->style & WS_VISIBLE) != 0;
    iconic = (w->style & WS_MINIMIZE) != 0;
    zoomed = (w->style & WS_MAXIMIZE) != 0;
    child = (w->style & WS_CHILD) != 0;
  }
  // Showing a child does not activate it.
  UINT no_activate = child ? SWP_NOACTIVATE : 0;
  switch (cmd) {
    case SW_HIDE:
      if (!was_visible) return FALSE;
      SendLocal(hwnd, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPosLocal(hwnd, 0, 0, 0, 0, 0,
                        SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE: {
      if (!was_visible) SendLocal(hwnd, WM_SHOWWINDOW, TRUE, 0);
      // Of the four minimise commands, SW_SHOWMINIMIZED is the one that may activate the window.
      UINT f = (cmd == SW_SHOWMINIMIZED) ? no_activate : SWP_NOACTIVATE;
      PlaceState(hwnd, SW_MINIMIZE, f);
      // SW_MINIMIZE passes activation to another window; the other minimise commands leave it
      // where it is.
      if (cmd == SW_MINIMIZE && !child) ActivateAfterHide(hwnd);
      break;
    }
    case SW_SHOWMAXIMIZED:
      if (!was_visible) SendLocal(hwnd, WM_SHOWWINDOW, TRUE, 0);
      PlaceState(hwnd, SW_MAXIMIZE, no_activate);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE: {
      UINT f = (cmd == SW_SHOWNOACTIVATE) ? SWP_NOACTIVATE : no_activate;
      if (!was_visible) SendLocal(hwnd, WM_SHOWWINDOW, TRUE, 0);
      if (iconic || zoomed) {
        PlaceState(hwnd, SW_RESTORE, f);
      } else {
        // Without SWP_NOZORDER the 0 passed as insert_after means HWND_TOP, so the window also
        // comes to the front.
        SetWindowPosLocal(hwnd, 0, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | f);
      }
      break;
    }
    case SW_SHOW:
    case SW_SHOWNA: {
      UINT f = (cmd == SW_SHOWNA) ? SWP_NOACTIVATE : no_activate;
      if (!was_visible) SendLocal(hwnd, WM_SHOWWINDOW, TRUE, 0);
      // SW_SHOWNA keeps the stacking order as well as the activation, while SW_SHOW raises the
      // window.
      SetWindowPosLocal(hwnd, 0, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | (cmd == SW_SHOWNA ? SWP_NOZORDER : 0) | f);
      break;
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
  return was_visible;
}

}  // namespace platform::user::detail

using namespace platform::user::detail;

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  {
    auto lock = Lock();
    if (hwnd == kDesktopWindow) {
      *rect = S().screen;
      return TRUE;
    }
    if (Window* w = FindLocked(hwnd)) {
      *rect = WindowRectScreenLocked(w);
      return TRUE;
    }
    // The handle has the form of this process but no window behind it, so asking other processes
    // would be pointless. The bus query below runs once the lock's scope has ended.
    if (IsLocal(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
  }
  bus::WindowInfo info;
  if (!bus::Query(hwnd, &info)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = info.window;
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  {
    auto lock = Lock();
    if (hwnd == kDesktopWindow) {
      *rect = {0, 0, Width(S().screen), Height(S().screen)};
      return TRUE;
    }
    // Client coordinates start at (0,0), so just the size is taken from the stored rectangle.
    if (Window* w = FindLocked(hwnd)) {
      *rect = {0, 0, Width(w->client), Height(w->client)};
      return TRUE;
    }
    if (IsLocal(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
  }
  bus::WindowInfo info;
  if (!bus::Query(hwnd, &info)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = {0, 0, Width(info.client), Height(info.client)};
  return TRUE;
}

namespace {

// Screen position of a window's client area. A null handle and the desktop count as the screen
// itself, with origin (0,0), which lets MapWindowPoints convert to and from screen coordinates.
bool ClientOrigin(HWND hwnd, POINT* origin) {
  {
    auto lock = Lock();
    if (!hwnd || hwnd == kDesktopWindow) {
      *origin = {0, 0};
      return true;
    }
    if (Window* w = FindLocked(hwnd)) {
      *origin = ClientOriginLocked(w);
      return true;
    }
    if (IsLocal(hwnd)) return false;
  }
  bus::WindowInfo info;
  if (!bus::Query(hwnd, &info)) return false;
  *origin = {info.client.left, info.client.top};
  return true;
}

}  // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  POINT o;
  if (!point || !ClientOrigin(hwnd, &o)) return FALSE;
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  POINT o;
  if (!point || !ClientOrigin(hwnd, &o)) return FALSE;
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

// Both origins are resolved before any point is changed, so a bad handle leaves the array
// untouched. From origin (100,120) to (110,140) the offset is (-10,-20), and the point (15,25)
// becomes (5,5).
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a, b;
  if (!ClientOrigin(from, &a) || !ClientOrigin(to, &b)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  int dx = a.x - b.x;
  int dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // A zero return is also the correct result when the origins coincide; the cleared error code
  // lets the caller tell that from failure.
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// Reverses DefaultClientRect apart from scroll bars, which are not added. A client of {0, 0, 192,
// 73} with thick frame and caption becomes {-4, -23, 196, 77}, a window of 200 by 100. A menu
// takes 19 more at the top.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style) {
  if (!rect) return FALSE;
  int fx, fy;
  FrameSize(style, ex_style, &fx, &fy);
  rect->left -= fx;
  rect->right += fx;
  rect->top -= fy + CaptionHeight(style, ex_style) + (menu ? kMenu : 0);
  rect->bottom += fy;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  {
    auto lock = Lock();
    if (!FindLocked(hwnd)) {
      if (IsLocal(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
      }
      // The lock is not held during a call into another process.
      lock.unlock();
      bus::CallArgs args{insert_after, x, y, cx, cy, flags};
      bool ok;
      return static_cast<BOOL>(bus::Call(hwnd, bus::CallOp::SetWindowPos, args, &ok));
    }
  }
  return SetWindowPosLocal(hwnd, insert_after, x, y, cx, cy, flags);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND hwnd, int cmd) {
  {
    auto lock = Lock();
    if (!FindLocked(hwnd)) {
      if (IsLocal(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
      }
      lock.unlock();
      bus::CallArgs args;
      args.a = cmd;
      bool ok;
      return static_cast<BOOL>(bus::Call(hwnd, bus::CallOp::Show, args, &ok));
    }
  }
  return ShowWindowLocal(hwnd, cmd);
}

// Does not report the earlier visibility, unlike ShowWindow; TRUE means the request was passed on.
BOOL ShowWindowAsync(HWND hwnd, int cmd) {
  {
    auto lock = Lock();
    if (!FindLocked(hwnd)) {
      if (IsLocal(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
      }
      lock.unlock();
      bus::CallArgs args;
      args.a = cmd;
      bus::Notify(hwnd, bus::CallOp::Show, args);
      return TRUE;
    }
  }
  // The handle and command are captured by value, so the call does not depend on this function's
  // locals when it runs.
  PostCallToOwner(hwnd, [hwnd, cmd] { return static_cast<LRESULT>(ShowWindowLocal(hwnd, cmd)); });
  return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
  {
    auto lock = Lock();
    if (!FindLocked(hwnd) && !IsLocal(hwnd)) {
      lock.unlock();
      bool ok;
      return static_cast<BOOL>(bus::Call(hwnd, bus::CallOp::BringToTop, {}, &ok));
    }
  }
  // SWP_NOACTIVATE is absent, so a visible top-level window is also activated.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL OpenIcon(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  ShowWindow(hwnd, SW_RESTORE);
  return TRUE;
}

// Minimises the window and does not destroy it. TRUE says that the handle was valid, whatever
// ShowWindow returned.
BOOL CloseWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  ShowWindow(hwnd, SW_MINIMIZE);
  return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  if (!placement) return FALSE;
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = w->restore_maximized ? 2 : 0;  // WPF_RESTORETOMAXIMIZED
  if (w->style & WS_MINIMIZE) {
    placement->showCmd = SW_SHOWMINIMIZED;
  } else if (w->style & WS_MAXIMIZE) {
    placement->showCmd = SW_SHOWMAXIMIZED;
  } else {
    placement->showCmd = (w->style & WS_VISIBLE) ? SW_SHOWNORMAL : SW_HIDE;
  }
  placement->ptMinPosition = {-1, -1};
  placement->ptMaxPosition = {-1, -1};
  // While the window is minimised or maximised its rect describes that state, so the saved normal
  // rectangle is reported instead.
  placement->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normal : w->rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  if (!placement) return FALSE;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    // Stored first, because a restore through ShowWindow below takes its target from this field.
    w->normal = placement->rcNormalPosition;
    if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
      lock.unlock();
      // The visibility that ShowWindow returns is discarded by the comma operator, so a hidden
      // window does not look like a failure.
      return ShowWindow(hwnd, static_cast<int>(placement->showCmd)), TRUE;
    }
  }
  const RECT& r = placement->rcNormalPosition;
  SetWindowPos(hwnd, 0, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, static_cast<int>(placement->showCmd));
  return TRUE;
}

// Returns whether the window was active before the call. The backend is told just when invert is
// set.
BOOL FlashWindow(HWND hwnd, BOOL invert) {
  bool active;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) {
      if (IsLocal(hwnd)) return FALSE;
      lock.unlock();
      bus::CallArgs args;
      args.a = invert;
      bool ok;
      return static_cast<BOOL>(bus::Call(hwnd, bus::CallOp::Flash, args, &ok));
    }
    active = w->queue->active == hwnd;
  }
  if (invert) NotifyBackend([&](platform::user::DisplayBackend& b) { b.WindowFlashed(hwnd); });
  return active;
}

// Unknown indexes give 0, the same as some valid metrics. The rectangles are copied under the
// lock, so callers must not rely on them staying current.
int GetSystemMetrics(int index) {
  RECT screen, work;
  {
    auto lock = Lock();
    screen = S().screen;
    work = S().work;
  }
  switch (index) {
    case SM_CXSCREEN: return Width(screen);
    case SM_CYSCREEN: return Height(screen);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScrollBar;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return kThickFrame;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return kMenu;
    case SM_CXFULLSCREEN: return Width(work);
    // The height left for a maximised window's client area once its caption is taken off.
    case SM_CYFULLSCREEN: return Height(work) - kCaption;
    case SM_MOUSEPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN:
    // These minimums are the defaults QueryMinMax offers to windows.
    case SM_CXMINTRACK: return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_DBCSENABLED: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return kSmallCaption;
    case SM_CXMINIMIZED: return kMinimizedWidth;
    case SM_CYMINIMIZED: return kMinimizedHeight;
    case SM_CXMAXTRACK: return Width(screen) + 12;
    case SM_CYMAXTRACK: return Height(screen) + 12;
    // Agrees with the maximised size QueryMinMax works out for a top-level window with a plain
    // thick frame.
    case SM_CXMAXIMIZED: return Width(work) + 2 * kThickFrame;
    case SM_CYMAXIMIZED: return Height(work) + 2 * kThickFrame;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_XVIRTUALSCREEN: return screen.left;
    case SM_YVIRTUALSCREEN: return screen.top;
    case SM_CXVIRTUALSCREEN: return Width(screen);
    case SM_CYVIRTUALSCREEN: return Height(screen);
    case SM_CMONITORS: return 1;
    case SM_REMOTESESSION: return 0;
    default: return 0;
  }
}

// The two unnamed arguments are ignored. A null pointer gives FALSE without setting an error; an
// unsupported action sets ERROR_INVALID_PARAMETER.
BOOL SystemParametersInfoA(UINT action, UINT, LPVOID pvparam, UINT) {
  switch (action) {
    case SPI_GETWORKAREA:
      if (!pvparam) return FALSE;
      *static_cast<RECT*>(pvparam) = platform::user::WorkArea();
      return TRUE;
    case SPI_SETWORKAREA:
      if (!pvparam) return FALSE;
      platform::user::SetWorkArea(*static_cast<RECT*>(pvparam));
      return TRUE;
    case SPI_GETWHEELSCROLLLINES:
      if (!pvparam) return FALSE;
      *static_cast<UINT*>(pvparam) = 3;
      return TRUE;
    case SPI_GETMOUSEHOVERTIME:
      if (!pvparam) return FALSE;
      *static_cast<UINT*>(pvparam) = 400;
      return TRUE;
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT:
      if (!pvparam) return FALSE;
      *static_cast<UINT*>(pvparam) = 4;
      return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
      if (!pvparam) return FALSE;
      *static_cast<BOOL*>(pvparam) = TRUE;
      return TRUE;
    case SPI_GETSCREENSAVEACTIVE:
      if (!pvparam) return FALSE;
      *static_cast<BOOL*>(pvparam) = FALSE;
      return TRUE;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
}

namespace {

// There is a single monitor, so a miss yields it too, unless the caller asked for null.
HMONITOR MonitorFor(bool inside, DWORD flags) {
  if (inside) return kPrimaryMonitor;
  return flags == MONITOR_DEFAULTTONULL ? 0 : kPrimaryMonitor;
}

bool Intersects(const RECT& a, const RECT& b) {
  // Strict comparisons mean that rectangles which merely share an edge do not intersect.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  RECT s = platform::user::ScreenRect();
  return MonitorFor(point.x >= s.left && point.x < s.right && point.y >= s.top && point.y < s.bottom, flags);
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
  if (!rect) return MonitorFor(false, flags);
  return MonitorFor(Intersects(*rect, platform::user::ScreenRect()), flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) return MonitorFor(false, flags);
  // A minimised top-level window is parked far off the screen, so its rectangle says nothing about
  // its monitor and the flags decide.
  if (IsIconic(hwnd)) return MonitorFor(false, flags == MONITOR_DEFAULTTONULL ? flags : MONITOR_DEFAULTTOPRIMARY);
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
  // MONITORINFOEXA adds a 32-byte device name.
  if (!info || monitor != kPrimaryMonitor ||
      (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFO) + 32)) {
    return FALSE;
  }
  // By now the size has been checked against the two accepted layouts, so the larger one has room
  // for the name written below.
  info->rcMonitor = platform::user::ScreenRect();
  info->rcWork = platform::user::WorkArea();
  info->dwFlags = MONITORINFOF_PRIMARY;
  if (info->cbSize == sizeof(MONITORINFO) + 32) {
    // The name follows directly after the basic structure, and CopyText is given its full 32 bytes
    // as the limit.
    char* device = reinterpret_cast<char*>(info + 1);
    CopyText("\\\\.\\DISPLAY1", device, 32);
  }
  return TRUE;
}

// Multiplies in 64 bits and works on magnitudes, so the sign does not affect rounding: 7 * 3 / 2
// gives (21 + 1) / 2 = 11, and -7 * 3 / 2 gives -11. Division by zero and results that do not fit
// return -1, which is also a possible quotient.
int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  int64_t product = static_cast<int64_t>(number) * numerator;
  bool negative = (product < 0) != (denominator < 0);
  uint64_t p = static_cast<uint64_t>(product < 0 ? -product : product);
  // Widened before it is negated, because INT_MIN has no positive counterpart as an int.
  uint64_t d = static_cast<uint64_t>(denominator < 0 ? -static_cast<int64_t>(denominator) : denominator);
  uint64_t q = (p + d / 2) / d;  // halves round away from zero
  if (q > static_cast<uint64_t>(INT_MAX)) return -1;
  return negative ? -static_cast<int>(q) : static_cast<int>(q);
}

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

// A null pointer and an inverted rectangle count as empty.
BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// The right and bottom edges lie outside, so an empty rectangle contains no point.
BOOL PtInRect(const RECT* rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = Offset(*rect, dx, dy);
  return TRUE;
}

// Negative amounts shrink the rectangle, and nothing stops it from turning inside out.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Built in a local first, so dst may be the same rectangle as a or b.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (r.left >= r.right || r.top >= r.bottom) {
    *dst = {0, 0, 0, 0};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

// An empty rectangle is ignored instead of stretching the result towards its position. FALSE means
// both were empty, and dst is zeroed.
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  if (IsRectEmpty(a)) {
    if (IsRectEmpty(b)) {
      *dst = {0, 0, 0, 0};
      return FALSE;
    }
    *dst = *b;
    return TRUE;
  }
  if (IsRectEmpty(b)) {
    *dst = *a;
    return TRUE;
  }
  *dst = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
          std::max(a->bottom, b->bottom)};
  return TRUE;
}

// Cuts b out of a just when the remainder is still one rectangle, that is, when the overlap spans
// a's full height or width and touches a side. {0, 0, 100, 50} minus {60, 0, 120, 50} leaves {0,
// 0, 60, 50}; a hole in the middle leaves a unchanged.
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT r = *a;
  RECT i;
  if (IntersectRect(&i, a, b)) {
    if (i.top == r.top && i.bottom == r.bottom) {
      if (i.left == r.left) r.left = i.right;
      else if (i.right == r.right) r.right = i.left;
    } else if (i.left == r.left && i.right == r.right) {
      if (i.top == r.top) r.top = i.bottom;
      else if (i.bottom == r.bottom) r.bottom = i.top;
    }
  }
  *dst = r;
  // FALSE means nothing is left, either because b covered a or because a was empty to begin with.
  if (IsRectEmpty(&r)) {
    *dst = {0, 0, 0, 0};
    return FALSE;
  }
  return TRUE;
}

namespace platform::user {

void SetScreenSize(int width, int height) {
  auto lock = Lock();
  State& s = S();
  // Keeps the strip reserved at the bottom across a size change. A screen 768 high with a work
  // area ending at 740 reserves 28, so at a height of 1024 the work area ends at 996. Space
  // reserved on other sides is not carried over.
  int bar = Height(s.screen) - s.work.bottom;
  s.screen = {0, 0, width, height};
  s.work = {0, 0, width, std::max(0, height - std::max(bar, 0))};
}

void SetWorkArea(const RECT& work_area) {
  auto lock = Lock();
  // Stored as given, without clipping to the screen; windows already maximised are not moved.
  S().work = work_area;
}

// Returns a copy taken under the lock, so the caller can use it without holding the lock.
RECT ScreenRect() {
  auto lock = Lock();
  return S().screen;
}

RECT WorkArea() {
  auto lock = Lock();
  return S().work;
}

}  // namespace platform::user
