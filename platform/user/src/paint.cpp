// Update regions (kept as bounding rectangles), WM_PAINT and device
// contexts from the drawing layer's provider.
#include "bus.h"
#include "internal.h"

#include <algorithm>

namespace platform::user::detail {
namespace {

RECT ClientBounds(const Window* w) {
  return {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (Empty(r)) return {0, 0, 0, 0};
  return r;
}

RECT Union(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Covers(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

const DcProvider* Provider() {
  auto lock = Lock();
  return S().dc;
}

// Sends WM_PAINT now to windows that need it (RDW_UPDATENOW).
void UpdateNow(HWND hwnd, bool children) {
  bool needs;
  std::vector<HWND> kids;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return;
    needs = NeedsPaintLocked(w);
    if (children) kids = w->children;
  }
  if (needs) SendLocal(hwnd, WM_PAINT, 0, 0);
  for (HWND c : kids) UpdateNow(c, true);
}

bool RedrawLocal(HWND hwnd, const RECT* rect, UINT flags) {
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return false;
    InvalidateLocked(w, rect, flags);
  }
  if (flags & RDW_UPDATENOW) UpdateNow(hwnd, !(flags & RDW_NOCHILDREN));
  return true;
}

BOOL RedrawForeign(HWND hwnd, const RECT* rect, UINT flags) {
  // Another process's window is only marked for repainting: a repaint never
  // waits on that process.
  bus::CallArgs args;
  args.a = flags & ~(RDW_UPDATENOW | RDW_ERASENOW);
  if (rect) {
    args.has_rect = true;
    args.rect = *rect;
  }
  bus::Notify(hwnd, bus::CallOp::Redraw, args);
  return TRUE;
}

}  // namespace

bool NeedsPaintLocked(const Window* w) {
  return (!Empty(w->update) || w->internal_paint) && IsVisibleLocked(w);
}

void InvalidateLocked(Window* w, const RECT* client_rect, UINT flags) {
  RECT bounds = ClientBounds(w);
  RECT r = client_rect ? Intersect(*client_rect, bounds) : bounds;
  bool visible = IsVisibleLocked(w);
  if ((flags & RDW_INVALIDATE) && visible) {
    if (!Empty(r)) {
      w->update = Union(w->update, r);
      if (w->queue) w->queue->paint_marked = true;
      if (flags & RDW_ERASE) w->update_erase = true;
    }
    if (flags & RDW_FRAME) w->update_frame = true;
    WakeLocked(w->queue);
  }
  if ((flags & RDW_INTERNALPAINT) && visible) {
    w->internal_paint = true;
    if (w->queue) w->queue->paint_marked = true;
    WakeLocked(w->queue);
  }
  if (flags & RDW_VALIDATE) {
    if (!client_rect || Covers(r, w->update)) w->update = {0, 0, 0, 0};
    if (flags & RDW_NOFRAME) w->update_frame = false;
    if (flags & RDW_NOERASE) w->update_erase = false;
    if (Empty(w->update)) w->update_erase = false;
  }
  if (flags & RDW_NOINTERNALPAINT) w->internal_paint = false;
  bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  for (HWND c : w->children) {
    Window* cw = FindLocked(c);
    if (!cw) continue;
    RECT in_parent = Intersect(r, cw->rect);
    if (Empty(in_parent) && client_rect) continue;
    RECT local = client_rect ? RECT{in_parent.left - cw->client.left, in_parent.top - cw->client.top,
                                    in_parent.right - cw->client.left, in_parent.bottom - cw->client.top}
                             : RECT{0, 0, 0, 0};
    // A child lies in the parent's client area: its frame is redrawn when
    // the area reaches past its own client area.
    bool frame = (flags & RDW_INVALIDATE) && !(client_rect && Covers(cw->client, in_parent));
    InvalidateLocked(cw, client_rect ? &local : nullptr, (flags & ~RDW_FRAME) | (frame ? RDW_FRAME : 0));
  }
}

}  // namespace platform::user::detail

using namespace platform::user::detail;

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
  if (!hwnd) {
    std::vector<HWND> tops;
    {
      auto lock = Lock();
      tops = S().top_level;
    }
    for (HWND h : tops) RedrawLocal(h, rect, flags);
    return TRUE;
  }
  {
    auto lock = Lock();
    if (!FindLocked(hwnd)) {
      if (IsLocal(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
      }
      lock.unlock();
      return RedrawForeign(hwnd, rect, flags);
    }
  }
  return RedrawLocal(hwnd, rect, flags) ? TRUE : FALSE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  return RedrawWindow(hwnd, rect, 0, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  return RedrawWindow(hwnd, rect, 0, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND hwnd) {
  {
    auto lock = Lock();
    if (!FindLocked(hwnd)) {
      if (IsLocal(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
      }
      return TRUE;  // a foreign window paints when its process gets to it
    }
  }
  UpdateNow(hwnd, true);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  RECT r;
  bool need_erase;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return FALSE;
    r = w->update;
    need_erase = erase && w->update_erase && !Empty(r);
    if (need_erase) w->update_erase = false;
  }
  if (need_erase) {
    HDC dc = GetDC(hwnd);
    SendLocal(hwnd, WM_ERASEBKGND, dc, 0);
    if (dc) ReleaseDC(hwnd, dc);
  }
  if (rect) *rect = Empty(r) ? RECT{0, 0, 0, 0} : r;
  return !Empty(r);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  if (!paint) return 0;
  RECT r;
  bool erase, frame;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    r = Empty(w->update) ? RECT{0, 0, 0, 0} : w->update;
    erase = w->update_erase;
    frame = w->update_frame;
    w->update = {0, 0, 0, 0};
    w->update_erase = false;
    w->update_frame = false;
    w->internal_paint = false;
  }
  if (frame) SendLocal(hwnd, WM_NCPAINT, 1, 0);
  const platform::user::DcProvider* p = Provider();
  HDC dc = (p && p->get_dc) ? p->get_dc(hwnd, false, &r) : 0;
  BOOL needs_erase = FALSE;
  if (erase) needs_erase = SendLocal(hwnd, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->fErase = needs_erase;
  paint->rcPaint = r;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  if (paint->hdc) ReleaseDC(hwnd, paint->hdc);
  return TRUE;
}

HDC GetDCEx(HWND hwnd, HRGN, DWORD flags) {
  if (hwnd && hwnd != kDesktopWindow) {
    auto lock = Lock();
    if (!FindLocked(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
  }
  const platform::user::DcProvider* p = Provider();
  if (!p || !p->get_dc) return 0;
  return p->get_dc(hwnd == kDesktopWindow ? 0 : hwnd, (flags & DCX_WINDOW) != 0, nullptr);
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, 0, DCX_CACHE); }

HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, 0, DCX_WINDOW | DCX_CACHE); }

int ReleaseDC(HWND hwnd, HDC dc) {
  const platform::user::DcProvider* p = Provider();
  if (!p || !p->release_dc || !dc) return 0;
  return p->release_dc(hwnd == kDesktopWindow ? 0 : hwnd, dc);
}

HWND WindowFromDC(HDC dc) {
  const platform::user::DcProvider* p = Provider();
  if (!p || !p->window_from_dc) return 0;
  return p->window_from_dc(dc);
}

namespace platform::user::detail {

// Default background erase: the class brush, through the provider.
LRESULT EraseBackground(HWND hwnd, HDC dc) {
  HBRUSH brush;
  RECT r;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return 0;
    brush = w->cls->background;
    r = ClientBounds(w);
  }
  if (!brush) return 0;
  const platform::user::DcProvider* p = Provider();
  if (p && p->fill_rect && dc) p->fill_rect(dc, &r, brush);
  return 1;
}

void PaintDefaultFrame(HWND hwnd, bool active) {
  const platform::user::DcProvider* p = Provider();
  if (p && p->paint_frame) p->paint_frame(hwnd, active);
}

}  // namespace platform::user::detail
