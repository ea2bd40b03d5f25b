// Input state and routing: focus, activation, foreground, capture, key
// states, the cursor, mouse tracking and the injection entry points.
#include "bus.h"
#include "internal.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/path.h"
#include "platform/kernel/resource.h"
#include "platform/user/shellapi.h"
#include "platform/user/input.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace platform::user::detail {
namespace {

constexpr DWORD kDoubleClickMs = 500;
constexpr DWORD kDefaultHoverMs = 400;
// Full width of the box; the tests use half, so the pointer may stray 2 pixels each way before the
// hover timer restarts.
constexpr int kHoverBox = 4;
constexpr int kDoubleClickBox = 4;  // SM_CXDOUBLECLK

// Bit 0x80 of a key's byte means held down, bit 0x01 is its toggle state.
bool Down(const BYTE* keys, int vk) { return (keys[vk] & 0x80) != 0; }

// The toggle flips only when the key goes from up to down, so auto-repeat leaves it alone. From
// 0x00 a press gives 0x81, the release 0x01, the next press 0x80 and its release 0x00.
void SetKey(BYTE* keys, int vk, bool down) {
  if (down) {
    if (!(keys[vk] & 0x80)) keys[vk] ^= 0x01;  // toggle on each press
    keys[vk] |= 0x80;
  } else {
    keys[vk] &= static_cast<BYTE>(~0x80);
  }
}

// A key and the generic or sided keys that go with it.
void SetKeyPair(BYTE* keys, int vk, bool down) {
  SetKey(keys, vk, down);
  // A generic key stands for its left one. A sided key keeps the generic one down while either
  // side is held: with both Shift keys down, releasing VK_LSHIFT leaves VK_SHIFT down because
  // VK_RSHIFT still is.
  auto generic = [&](int g, int l, int r) {
    if (vk == g) {
      SetKey(keys, l, down);
    } else if (vk == l || vk == r) {
      SetKey(keys, g, down || Down(keys, vk == l ? r : l));
    }
  };
  generic(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
  generic(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
  generic(VK_MENU, VK_LMENU, VK_RMENU);
}

// Gives 0 for anything that is not a button press or release, which callers take as no key to
// change.
int ButtonVk(UINT raw) {
  switch (raw) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return VK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return VK_MBUTTON;
    default: return 0;
  }
}

bool IsButtonDown(UINT raw) { return raw == WM_LBUTTONDOWN || raw == WM_RBUTTONDOWN || raw == WM_MBUTTONDOWN; }

// Tests the generic VK_SHIFT and VK_CONTROL, so it relies on SetKeyPair keeping them in step with
// the sided keys.
WPARAM MouseKeys(const BYTE* keys) {
  WPARAM mk = 0;
  if (Down(keys, VK_LBUTTON)) mk |= MK_LBUTTON;
  if (Down(keys, VK_RBUTTON)) mk |= MK_RBUTTON;
  if (Down(keys, VK_MBUTTON)) mk |= MK_MBUTTON;
  if (Down(keys, VK_SHIFT)) mk |= MK_SHIFT;
  if (Down(keys, VK_CONTROL)) mk |= MK_CONTROL;
  return mk;
}

// Each coordinate is cut to a signed 16-bit value, so a point left of or above the origin
// survives: x = -5 becomes 0xFFFB in the low word.
LPARAM PackPoint(int x, int y) { return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y))); }

// Keys without an entry give 0. Several keys share a code, and the extended bit set by InjectKey
// tells many of them apart.
UINT ScanCode(UINT vk) {
  // Never destroyed: the display thread may still turn keys into input
  // while the process runs its exit.
  static const std::map<UINT, UINT>& scans = *new std::map<UINT, UINT>{
      {VK_ESCAPE, 0x01}, {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05}, {'5', 0x06}, {'6', 0x07},
      {'7', 0x08}, {'8', 0x09}, {'9', 0x0A}, {'0', 0x0B}, {VK_OEM_MINUS, 0x0C}, {VK_OEM_PLUS, 0x0D},
      {VK_BACK, 0x0E}, {VK_TAB, 0x0F}, {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14},
      {'Y', 0x15}, {'U', 0x16}, {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {VK_OEM_4, 0x1A}, {VK_OEM_6, 0x1B},
      {VK_RETURN, 0x1C}, {VK_CONTROL, 0x1D}, {VK_LCONTROL, 0x1D}, {'A', 0x1E}, {'S', 0x1F}, {'D', 0x20},
      {'F', 0x21}, {'G', 0x22}, {'H', 0x23}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {VK_OEM_1, 0x27},
      {VK_OEM_7, 0x28}, {VK_OEM_3, 0x29}, {VK_SHIFT, 0x2A}, {VK_LSHIFT, 0x2A}, {VK_OEM_5, 0x2B}, {'Z', 0x2C},
      {'X', 0x2D}, {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30}, {'N', 0x31}, {'M', 0x32}, {VK_OEM_COMMA, 0x33},
      {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35}, {VK_RSHIFT, 0x36}, {VK_MULTIPLY, 0x37}, {VK_MENU, 0x38},
      {VK_LMENU, 0x38}, {VK_SPACE, 0x39}, {VK_CAPITAL, 0x3A}, {VK_F1, 0x3B}, {VK_F2, 0x3C}, {VK_F3, 0x3D},
      {VK_F4, 0x3E}, {VK_F5, 0x3F}, {VK_F6, 0x40}, {VK_F7, 0x41}, {VK_F8, 0x42}, {VK_F9, 0x43},
      {VK_F10, 0x44}, {VK_NUMLOCK, 0x45}, {VK_SCROLL, 0x46}, {VK_HOME, 0x47}, {VK_UP, 0x48}, {VK_PRIOR, 0x49},
      {VK_SUBTRACT, 0x4A}, {VK_LEFT, 0x4B}, {VK_RIGHT, 0x4D}, {VK_ADD, 0x4E}, {VK_END, 0x4F}, {VK_DOWN, 0x50},
      {VK_NEXT, 0x51}, {VK_INSERT, 0x52}, {VK_DELETE, 0x53}, {VK_F11, 0x57}, {VK_F12, 0x58},
      {VK_RCONTROL, 0x1D}, {VK_RMENU, 0x38}, {VK_DIVIDE, 0x35}, {VK_LWIN, 0x5B}, {VK_RWIN, 0x5C},
      {VK_APPS, 0x5D}, {VK_NUMPAD0, 0x52}, {VK_NUMPAD0 + 1, 0x4F}, {VK_NUMPAD0 + 2, 0x50},
      {VK_NUMPAD0 + 3, 0x51}, {VK_NUMPAD0 + 4, 0x4B}, {VK_NUMPAD0 + 5, 0x4C}, {VK_NUMPAD0 + 6, 0x4D},
      {VK_NUMPAD0 + 7, 0x47}, {VK_NUMPAD0 + 8, 0x48}, {VK_NUMPAD0 + 9, 0x49}, {VK_DECIMAL, 0x53}};
  auto it = scans.find(vk);
  return it == scans.end() ? 0 : it->second;
}

// Keys whose scan code needs the extended bit. VK_HOME and VK_NUMPAD0 + 7 both have 0x47, and only
// VK_HOME is extended.
bool Extended(UINT vk) {
  switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_RCONTROL: case VK_RMENU:
    case VK_DIVIDE: case VK_NUMLOCK: case VK_LWIN: case VK_RWIN: case VK_APPS:
      return true;
    default:
      return false;
  }
}

// Queue that keyboard input goes to: the foreground window's thread, else
// any thread of this process with an active window.
ThreadQueue* KeyboardQueueLocked() {
  HWND fg = SharedForeground();
  // A foreground window that belongs to another process is not found here, and the search below
  // takes over.
  if (Window* w = FindLocked(fg)) return w->queue;
  for (auto& [tid, q] : S().queues) {
    if (q->active && !q->dead) return q;
  }
  return nullptr;
}

// Gives the event its place in the input order and wakes the thread. A missing or dead queue drops
// the event.
void QueueInputLocked(ThreadQueue* q, InputEvent ev) {
  if (!q || q->dead) return;
  State& s = S();
  ev.seq = s.next_input_seq++;
  if (ev.raw == WM_MOUSEMOVE && !q->input.empty()) {
    InputEvent& last = q->input.back();
    // Only the newest entry is considered, so a move is never merged across a click or key. A
    // cooked event is left alone because its final window and message may already be settled.
    if (last.raw == WM_MOUSEMOVE && !last.cooked && last.target == ev.target) {
      // The merged move keeps the older place in the order. A move to (10,10) with seq 7 followed
      // by one to (12,11) leaves a single event at (12,11), still with seq 7.
      ev.seq = last.seq;
      last = ev;  // moves coalesce
      WakeLocked(q);
      return;
    }
  }
  q->input.push_back(ev);
  WakeLocked(q);
}

// Chooses the window for a mouse event and queues it there. The cursor position and async_keys
// must already include this event, since both are read here.
void InjectMouseLocked(UINT raw, bool single = false) {
  State& s = S();
  POINT pt = CursorPos();
  // While a button is held, input follows the window it was pressed on, so
  // moves given before that window's thread takes the capture are not lost.
  const bool held = MouseKeys(s.async_keys) & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);  // after this event
  const bool pressing = IsButtonDown(raw);
  const bool releasing = raw == WM_LBUTTONUP || raw == WM_RBUTTONUP || raw == WM_MBUTTONUP;
  // When the last button goes up, held is already false, so releasing keeps that event on the
  // pressed window too. A further press is excluded and looks for its window afresh, and a
  // destroyed press window no longer counts.
  const bool follow = (held || releasing) && !pressing && FindLocked(s.press_window);
  // Capture wins, then the window of the first press, then the one under the cursor. With the left
  // button pressed on A and dragged over B, the moves and the release all go to A.
  HWND target = s.capture ? s.capture : follow ? s.press_window : WindowFromPointLocked(pt, true);
  // Only the first of several held buttons sets the window; it is forgotten once none is down.
  if (pressing && !s.press_window) s.press_window = target;
  if (!held) s.press_window = 0;
  // Runs before the checks below, so a tracked window hears of the leave even when the pointer is
  // now over no window of this process or a disabled one.
  if (raw == WM_MOUSEMOVE) MouseLeftLocked(target, pt);
  s.mouse_window = target;
  Window* w = FindLocked(target);
  if (!w) return;
  if (!s.capture && (w->style & WS_DISABLED)) return;  // a disabled window takes no clicks
  InputEvent ev;
  ev.mouse = true;
  ev.raw = raw;
  ev.target = target;
  // The lParam stays 0 until CookInput knows the final window and can work out coordinates for it.
  ev.msg = MSG{target, raw, MouseKeys(s.async_keys), 0, GetTickCount(), pt};
  ev.single = single;
  QueueInputLocked(w->queue, ev);
}

// The message has no window yet; CookInput fills in the focus or active window when the event is
// processed, so a focus change in between is respected.
void InjectKeyboardLocked(UINT message, WPARAM wparam, LPARAM lparam) {
  InputEvent ev;
  ev.raw = message;
  ev.msg = MSG{0, message, wparam, lparam, GetTickCount(), CursorPos()};
  QueueInputLocked(KeyboardQueueLocked(), ev);
}

// Tells the ancestors of a clicked child window. Must be called without the lock, as it takes the
// lock itself and then runs window procedures.
void SendParentNotifyClick(HWND hwnd, UINT raw, POINT screen) {
  std::vector<HWND> chain;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    // The climb ends at the first window that isn't a child, has no parent or asks for no parent
    // notification.
    while (w && (w->style & WS_CHILD) && !(w->ex_style & WS_EX_NOPARENTNOTIFY) && w->parent) {
      chain.push_back(w->parent);
      w = FindLocked(w->parent);
    }
  }
  // Sent after the lock is released, since the handlers may call functions that take it. Each
  // parent gets the point in its own client coordinates.
  for (HWND p : chain) {
    POINT pt = screen;
    ScreenToClient(p, &pt);
    SendLocal(p, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(raw), 0), PackPoint(pt.x, pt.y));
  }
}

// Where a cursor or icon comes from. The way it was loaded decides which fields are filled; the
// others keep their empty values.
struct CursorObject {
  int system_id = 0;
  std::string file;
  HMODULE module = 0;  // with `name`: a module resource
  std::string name;
  std::string image;  // ExtractIconA: the group's bytes
};

// Shared by cursors and icons and never destroyed. Callers hold Lock().
std::map<HCURSOR, CursorObject>& Cursors() {
  static auto* table = new std::map<HCURSOR, CursorObject>;
  return *table;
}

// System handles put the resource id in the low bits: 32512 is 0x7F00, giving 0x00017F00. They
// stay below 0x00020000, where the handles given out by counting start, so the two kinds can't
// meet.
constexpr HCURSOR kSystemCursorBase = 0x00010000;
// Advanced under Lock() and never stepped back, so a destroyed handle is not given out again.
HCURSOR g_next_cursor = 0x00020000;

// A cursor or icon of a module's resources: a handle naming the resource,
// once it is known to exist (the drawing layer reads its pixels).
HCURSOR ModuleImage(HINSTANCE instance, LPCSTR name, LPCSTR group_type, LPCSTR single_type) {
  // A name may exist as a group or as a single image; either is enough.
  if (!FindResourceA(instance, name, group_type) && !FindResourceA(instance, name, single_type)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  auto lock = Lock();
  HCURSOR h = g_next_cursor++;
  CursorObject& o = Cursors()[h];
  o.module = instance;
  // An integer name is not a pointer to text, so 101 is stored as "#101". A text name is copied,
  // so the caller's buffer need not outlive the call.
  o.name = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : std::string(name);
  return h;
}

}  // namespace

// The position shared between processes comes first; this process's own copy serves when there is
// none.
POINT CursorPos() {
  POINT pt;
  if (SharedCursor(&pt)) return pt;
  return S().cursor_pos;
}

// Writes both copies, so the fallback in CursorPos agrees with the shared position.
void SetCursorPosLocked(POINT pt) {
  S().cursor_pos = pt;
  SetSharedCursor(pt);
}

// Applies one event to the queue's own key table, the one GetKeyState reads. The async_keys table
// changes earlier, at injection, so the two differ while input is still waiting.
void UpdateSyncKeysLocked(ThreadQueue& q, const InputEvent& ev) {
  if (ev.mouse) {
    int vk = ButtonVk(ev.raw);
    if (vk) SetKey(q.keys, vk, IsButtonDown(ev.raw));
    return;
  }
  // Characters and wheel turns match neither test and leave the key table unchanged.
  if (ev.raw == WM_KEYDOWN || ev.raw == WM_SYSKEYDOWN) SetKeyPair(q.keys, static_cast<int>(ev.msg.wParam & 0xFF), true);
  if (ev.raw == WM_KEYUP || ev.raw == WM_SYSKEYUP) SetKeyPair(q.keys, static_cast<int>(ev.msg.wParam & 0xFF), false);
}

// Keeps a press on a window that is going away from counting as the first half of a double click.
void ForgetWindowInputLocked(HWND hwnd) {
  for (auto& [tid, q] : S().queues) {
    if (q->click_hwnd == hwnd) q->click_hwnd = 0;
  }
}

// Turns a raw event into the message for its final window. The lock is held on entry and on return
// but released around each window procedure call, so a Window pointer found before such a call
// must be looked up again. A false return comes with ev.eaten set, meaning there is nothing to
// deliver.
bool CookInput(std::unique_lock<std::mutex>& lock, ThreadQueue& q, InputEvent& ev) {
  State& s = S();
  // Set before the lock is first released, because QueueInputLocked won't merge a new move into a
  // cooked event.
  ev.cooked = true;
  if (!ev.mouse) {
    // Wheel events take this path too, as they are not marked as mouse events. One aimed at a
    // window keeps it; the rest go to the focus, or to the active window when nothing has the
    // focus.
    HWND target = ev.raw == WM_MOUSEWHEEL && ev.target ? ev.target : (q.focus ? q.focus : q.active);
    if (!target || !FindLocked(target)) {
      ev.eaten = true;
      return false;
    }
    ev.msg.hwnd = target;
    return true;
  }
  POINT pt = ev.msg.pt;
  // The process has one capture, and it counts here only when it belongs to this queue's thread.
  bool captured = s.capture && s.capture_thread == q.thread_id;
  HWND hwnd = captured ? s.capture : ev.target;
  Window* w = FindLocked(hwnd);
  // The window may have been destroyed, or the capture may have changed, since the event was
  // queued.
  if (!w || w->queue != &q) {
    ev.eaten = true;
    return false;
  }
  LRESULT hit = HTCLIENT;
  if (!captured) {
    // A window answering HTTRANSPARENT passes the event to its parent, which is asked in turn. If
    // a window that is not a child answers so, nobody is left to take the event and it is dropped.
    for (;;) {
      lock.unlock();
      hit = SendLocal(hwnd, WM_NCHITTEST, 0, PackPoint(pt.x, pt.y));
      lock.lock();
      if (hit != HTTRANSPARENT) break;
      // Looked up afresh because the hit test ran with the lock released and may have destroyed
      // the window.
      Window* cw = FindLocked(hwnd);
      if (!cw || !cw->parent || !(cw->style & WS_CHILD)) {
        ev.eaten = true;
        return false;
      }
      hwnd = cw->parent;
    }
  }
  UINT raw = ev.raw;
  // Releases and captured input leave the cursor shape alone.
  if (!captured && (raw == WM_MOUSEMOVE || IsButtonDown(raw))) {
    lock.unlock();
    SendLocal(hwnd, WM_SETCURSOR, hwnd, MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(raw)));
    lock.lock();
  }
  if (IsButtonDown(raw) && !captured) {
    HWND root = RootLocked(hwnd);
    Window* rw = FindLocked(root);
    // Only a press on a window whose root is not yet active asks about activation.
    if (rw && root != q.active && !(rw->ex_style & WS_EX_NOACTIVATE) && !rw->message_only) {
      lock.unlock();
      LRESULT ma = SendLocal(hwnd, WM_MOUSEACTIVATE, root, MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(raw)));
      // A result of 0 is treated like MA_ACTIVATE. ActivateWindow takes the lock itself, so it has
      // to run before the lock is taken back.
      if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT || ma == 0) ActivateWindow(root, WA_CLICKACTIVE);
      lock.lock();
      // The window may have been activated or not, but the press itself is not delivered.
      if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) {
        ev.eaten = true;
        return false;
      }
    }
  }
  // The handlers above may have destroyed the window.
  w = FindLocked(hwnd);
  if (!w) {
    ev.eaten = true;
    return false;
  }
  bool client = hit == HTCLIENT;
  // The non-client messages run in the same order as the client ones: WM_LBUTTONDOWN 0x201 - 0x200
  // + 0xA0 gives 0xA1, WM_NCLBUTTONDOWN.
  UINT message = client ? raw : raw - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
  if (IsButtonDown(raw)) {
    // Half the box on each side, so the second press may be up to 2 pixels away in each direction.
    bool near = std::abs(pt.x - q.click_pt.x) <= kDoubleClickBox / 2 &&
                std::abs(pt.y - q.click_pt.y) <= kDoubleClickBox / 2;
    // A double click needs the same button, window and kind of area in time. Presses at 1000 and
    // 1400 ms pair up; at 1000 and 1600 they don't.
    bool again = !ev.single && q.click_msg == raw && q.click_hwnd == hwnd && q.click_nonclient == !client &&
                 ev.msg.time - q.click_time <= kDoubleClickMs && near;
    // In the client area the window class must ask for double clicks; outside it they are always
    // reported.
    if (again && (!client || (w->cls->style & CS_DBLCLKS))) {
      message += 2;  // WM_xBUTTONDOWN -> WM_xBUTTONDBLCLK
      // Clearing the remembered press makes a third quick press start a new pair instead of giving
      // a second double click.
      q.click_msg = 0;
    } else {
      q.click_msg = raw;
      q.click_hwnd = hwnd;
      q.click_time = ev.msg.time;
      q.click_pt = pt;
      q.click_nonclient = !client;
    }
  }
  ev.msg.hwnd = hwnd;
  ev.msg.message = message;
  // Client messages keep the button and modifier flags in wParam and use client coordinates.
  // Non-client ones carry the hit code and screen coordinates.
  if (client) {
    POINT o = ClientOriginLocked(w);
    ev.msg.lParam = PackPoint(pt.x - o.x, pt.y - o.y);
  } else {
    ev.msg.wParam = static_cast<WPARAM>(hit);
    ev.msg.lParam = PackPoint(pt.x, pt.y);
  }
  // Moving out of the box restarts the wait around the new point, so a hover means the pointer
  // stayed nearly still for the whole time.
  if (q.track_hwnd == hwnd && (q.track_flags & TME_HOVER) &&
      (std::abs(pt.x - q.hover_origin.x) > kHoverBox / 2 || std::abs(pt.y - q.hover_origin.y) > kHoverBox / 2)) {
    q.hover_origin = pt;
    q.hover_due = platform::clock::NowMs() + q.hover_time;
  }
  // Done last because the parents' handlers may destroy the window; w is not used afterwards.
  if (client && IsButtonDown(raw) && (w->style & WS_CHILD)) {
    lock.unlock();
    SendParentNotifyClick(hwnd, raw, pt);
    lock.lock();
  }
  return true;
}

namespace {

// The tracked window itself must be under the pointer; a child lying over it counts as outside.
// Right and bottom edges are exclusive.
bool InTrackedArea(HWND tracked, DWORD flags, HWND now_over, POINT pt) {
  if (tracked != now_over) return false;
  Window* w = FindLocked(tracked);
  if (!w) return false;
  RECT c = ClientRectScreenLocked(w);
  bool in_client = pt.x >= c.left && pt.x < c.right && pt.y >= c.top && pt.y < c.bottom;
  return (flags & TME_NONCLIENT) ? !in_client : in_client;
}

}  // namespace

// Ends leave tracking for windows the pointer is no longer in. All queues are checked, since the
// window left may belong to a different thread than the one entered.
void MouseLeftLocked(HWND new_window, POINT pt) {
  State& s = S();
  for (auto& [tid, q] : s.queues) {
    if (!q->track_hwnd || !(q->track_flags & TME_LEAVE)) continue;
    // A window holding the capture still gets the mouse, so it has not been left.
    if (s.capture == q->track_hwnd) continue;
    if (InTrackedArea(q->track_hwnd, q->track_flags, new_window, pt)) continue;
    UINT leave = (q->track_flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE;
    PostLocked(q, q->track_hwnd, leave, 0, 0);
    // Tracking is good for one leave; the window has to call TrackMouseEvent again for another.
    q->track_hwnd = 0;
    q->track_flags = 0;  // a leave ends all tracking
  }
}

// Builds the hover message once the wait is over; a due time equal to now counts. The tracking
// flags are left as they are.
bool HoverDueLocked(ThreadQueue& q, uint64_t now, MSG* out) {
  if (!q.track_hwnd || !(q.track_flags & TME_HOVER) || q.hover_due > now) return false;
  Window* w = FindLocked(q.track_hwnd);
  if (!w) return false;
  POINT pt = CursorPos();
  if (q.track_flags & TME_NONCLIENT) {
    *out = MSG{q.track_hwnd, WM_NCMOUSEHOVER, static_cast<WPARAM>(HTCAPTION), PackPoint(pt.x, pt.y),
               static_cast<DWORD>(now), pt};
  } else {
    POINT o = ClientOriginLocked(w);
    *out = MSG{q.track_hwnd, WM_MOUSEHOVER, MouseKeys(S().async_keys), PackPoint(pt.x - o.x, pt.y - o.y),
               static_cast<DWORD>(now), pt};
  }
  return true;
}

// Takes activation and focus away from a thread. The messages are sent without the lock, so the
// caller must not hold it.
void DeactivateThread(DWORD thread_id, HWND new_active) {
  HWND active, focus;
  std::vector<HWND> tops;
  {
    auto lock = Lock();
    auto it = S().queues.find(thread_id);
    if (it == S().queues.end()) return;
    ThreadQueue* q = it->second;
    active = q->active;
    focus = q->focus;
    // Cleared before any message is sent, so a handler asking for the active or focus window
    // already sees none.
    q->active = 0;
    q->focus = 0;
    // The windows are collected first because S().top_level may change while handlers run.
    for (HWND h : S().top_level) {
      Window* w = FindLocked(h);
      if (w && w->queue == q && !w->message_only) tops.push_back(h);
    }
  }
  DWORD other = new_active ? GetWindowThreadProcessId(new_active, nullptr) : 0;
  if (active) {
    SendLocal(active, WM_NCACTIVATE, FALSE, 0);
    SendLocal(active, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(active) ? 1 : 0),
              static_cast<LPARAM>(new_active));
  }
  for (HWND h : tops) SendLocal(h, WM_ACTIVATEAPP, FALSE, static_cast<LPARAM>(other));
  if (focus) SendLocal(focus, WM_KILLFOCUS, new_active, 0);
}

// Makes the top-level window of hwnd active and foreground, telling the old one first. Must be
// called without the lock. The focus is not set here; SetFocus does that after calling this.
void ActivateWindow(HWND hwnd, WORD how) {
  HWND root, old, prev_fg;
  ThreadQueue* q;
  DWORD prev_thread = 0;
  bool prev_local = false;
  std::vector<HWND> tops;
  {
    auto lock = Lock();
    root = RootLocked(hwnd);
    Window* w = FindLocked(root);
    if (!w) return;
    // A disabled owner (behind its dialog) hands its activation to the
    // enabled window it owns.
    if (w->style & WS_DISABLED) {
      Window* popup = FindLocked(EnabledPopupLocked(root));
      // The replacement must belong to the same thread, since the queue and messages below are
      // that thread's.
      if (popup && popup->thread_id == w->thread_id) {
        root = popup->hwnd;
        w = popup;
      }
    }
    // The work is handed to the window's own thread, which looks everything up again. The lock is
    // released first because that thread needs it.
    if (w->thread_id != CurrentThreadId()) {
      lock.unlock();
      RunOnOwner(root, [root, how] {
        ActivateWindow(root, how);
        return LRESULT{0};
      });
      return;
    }
    q = w->queue;
    old = q->active;
    prev_fg = SharedForeground();
    // Both must already hold. A window that is active in its thread but not in the foreground goes
    // on, to take the foreground back.
    if (old == root && prev_fg == root) return;
    if (Window* f = FindLocked(prev_fg)) {
      prev_local = true;
      prev_thread = f->thread_id;
    }
    // Changed before any message goes out, so handlers already see the new active window.
    q->active = root;
    RaiseLocked(w);
    for (HWND h : S().top_level) {
      Window* t = FindLocked(h);
      if (t && t->queue == q && !t->message_only) tops.push_back(h);
    }
  }
  // Moving between windows of one thread sends no WM_ACTIVATEAPP and does not deactivate the
  // thread.
  bool thread_was_foreground = prev_local && prev_thread == CurrentThreadId();
  if (old && old != root && IsWindow(old)) {
    SendLocal(old, WM_NCACTIVATE, FALSE, 0);
    SendLocal(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), static_cast<LPARAM>(root));
  }
  // The previous foreground belongs to someone else: a thread of this process gets a call to
  // DeactivateThread, another process is notified over the bus.
  if (prev_fg && prev_fg != root && !thread_was_foreground) {
    if (prev_local) {
      DWORD t = prev_thread;
      PostCallToOwner(prev_fg, [t, root] {
        DeactivateThread(t, root);
        return LRESULT{0};
      });
    } else {
      bus::CallArgs args;
      args.a = root;
      bus::Notify(prev_fg, bus::CallOp::Deactivate, args);
    }
  }
  // Set before the activation messages, so GetForegroundWindow gives the new window inside their
  // handlers.
  SetSharedForeground(root);
  if (!thread_was_foreground) {
    // The thread id is 0 when the foreground was in another process or nowhere.
    for (HWND h : tops) SendLocal(h, WM_ACTIVATEAPP, TRUE, static_cast<LPARAM>(prev_thread));
  }
  SendLocal(root, WM_NCACTIVATE, TRUE, 0);
  SendLocal(root, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(root) ? 1 : 0), static_cast<LPARAM>(old));
  NotifyBackend([&](platform::user::DisplayBackend& b) {
    b.ForegroundChanged(root);
    b.WindowZOrderChanged(root);
  });
}

}  // namespace platform::user::detail

using namespace platform::user::detail;

// Returns the window that had the focus before. Null takes the focus away without giving it to
// another window and leaves activation alone.
HWND SetFocus(HWND hwnd) {
  HWND old;
  if (!hwnd) {
    {
      auto lock = Lock();
      ThreadQueue* q = MyQueueLocked();
      old = q->focus;
      q->focus = 0;
    }
    if (old) SendLocal(old, WM_KILLFOCUS, 0, 0);
    return old;
  }
  HWND root;
  bool activate;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // A thread can give the focus only to its own windows.
    if (w->thread_id != CurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
    root = RootLocked(hwnd);
    activate = w->queue->active != root;
  }
  // Activation comes first, and without the lock, because it runs window procedures.
  if (activate) ActivateWindow(root, WA_ACTIVE);
  {
    auto lock = Lock();
    // The activation handlers may have destroyed the window or moved the focus, so both are read
    // again. If a handler already gave this window the focus, no second pair of messages is sent.
    if (!FindLocked(hwnd)) return 0;
    ThreadQueue* q = MyQueueLocked();
    old = q->focus;
    if (old == hwnd) return old;
    q->focus = hwnd;
  }
  // The queue already names the new window, so GetFocus returns it during both messages. The loser
  // is told before the winner.
  if (old && IsWindow(old)) SendLocal(old, WM_KILLFOCUS, hwnd, 0);
  SendLocal(hwnd, WM_SETFOCUS, old, 0);
  return old;
}

HWND GetFocus() {
  auto lock = Lock();
  return MyQueueLocked()->focus;
}

// Works only on windows of the calling thread and returns the one that was active before the call.
HWND SetActiveWindow(HWND hwnd) {
  HWND old;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w || w->thread_id != CurrentThreadId()) {
      SetLastError(w ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    old = w->queue->active;
  }
  ActivateWindow(hwnd, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() {
  auto lock = Lock();
  return MyQueueLocked()->active;
}

BOOL SetForegroundWindow(HWND hwnd) {
  {
    auto lock = Lock();
    if (!FindLocked(hwnd)) {
      // A handle of this process that isn't found is a destroyed window. Any other unknown handle
      // is passed to its own process.
      if (IsLocal(hwnd) || !hwnd) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
      }
      // The bus call waits for an answer, and holding the lock meanwhile would stall the threads
      // here.
      lock.unlock();
      bool ok;
      return static_cast<BOOL>(bus::Call(hwnd, bus::CallOp::SetForeground, {}, &ok));
    }
  }
  ActivateWindow(hwnd, WA_ACTIVE);
  return TRUE;
}

HWND GetForegroundWindow() {
  HWND fg = SharedForeground();
  auto lock = Lock();
  // A destroyed window of this process gives 0; handles of other processes are returned unchecked.
  if (IsLocal(fg) && !FindLocked(fg)) return 0;
  return fg;
}

// The process has one capture, so this can take it from another thread. The old holder is returned
// only when it was the calling thread's, but it is told of the loss either way.
HWND SetCapture(HWND hwnd) {
  HWND old;
  HWND prior;
  {
    auto lock = Lock();
    State& s = S();
    Window* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    prior = s.capture;
    old = s.capture_thread == CurrentThreadId() ? s.capture : 0;
    s.capture = hwnd;
    // The capture belongs to the window's thread, which need not be the caller.
    s.capture_thread = w->thread_id;
  }
  if (prior && prior != hwnd) SendLocal(prior, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(hwnd));
  return old;
}

HWND GetCapture() {
  auto lock = Lock();
  return S().capture_thread == CurrentThreadId() ? S().capture : 0;
}

// Releasing without a capture succeeds quietly. The state is cleared before the message, so a
// handler that calls ReleaseCapture again returns at once.
BOOL ReleaseCapture() {
  HWND old;
  {
    auto lock = Lock();
    State& s = S();
    if (!s.capture || s.capture_thread != CurrentThreadId()) return TRUE;
    old = s.capture;
    s.capture = 0;
    s.capture_thread = 0;
  }
  SendLocal(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

// Reflects the input this thread has processed so far. A held key gives 0xFF80, which is negative
// as a SHORT; with the toggle on it is 0xFF81.
SHORT GetKeyState(int vk) {
  auto lock = Lock();
  BYTE k = MyQueueLocked()->keys[vk & 0xFF];
  return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

// Reflects injected input at once, even while it waits in a queue. Only the down bit is reported.
SHORT GetAsyncKeyState(int vk) {
  auto lock = Lock();
  BYTE k = S().async_keys[vk & 0xFF];
  return static_cast<SHORT>((k & 0x80) ? 0x8000 : 0);
}

// The buffer must have room for the whole key table, one byte per virtual key.
BOOL GetKeyboardState(BYTE* state) {
  if (!state) return FALSE;
  auto lock = Lock();
  std::copy(std::begin(MyQueueLocked()->keys), std::end(MyQueueLocked()->keys), state);
  return TRUE;
}

UINT GetDoubleClickTime() { return kDoubleClickMs; }

UINT MapVirtualKeyA(UINT code, UINT map_type) {
  switch (map_type) {
    case MAPVK_VK_TO_VSC:
      return ScanCode(code);
    case MAPVK_VSC_TO_VK:
      // The search runs upwards, so the lowest key wins among those sharing a code: 0x2A gives
      // VK_SHIFT rather than VK_LSHIFT, and 0x47 gives VK_HOME rather than the keypad 7.
      for (UINT vk = 1; vk < 256; ++vk) {
        if (ScanCode(vk) == code) return vk;
      }
      return 0;
    case MAPVK_VK_TO_CHAR:
      // For letters, digits and space the virtual key equals the character; other keys give 0.
      if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == VK_SPACE) return code;
      return 0;
    default:
      return 0;
  }
}

// Each queue has a single tracking request. A query reports it, a cancel removes parts of it, and
// otherwise the flags are set or added to.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto lock = Lock();
  ThreadQueue& q = *MyQueueLocked();
  if (track->dwFlags & TME_QUERY) {
    track->dwFlags = q.track_hwnd ? q.track_flags : 0;
    track->hwndTrack = q.track_hwnd;
    track->dwHoverTime = q.hover_time;
    return TRUE;
  }
  Window* w = FindLocked(track->hwndTrack);
  if (!w || w->queue != &q) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  DWORD flags = track->dwFlags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
  if (track->dwFlags & TME_CANCEL) {
    if (q.track_hwnd == track->hwndTrack) {
      // Only the named kinds are removed. Cancelling TME_HOVER on a window tracked for both leaves
      // TME_LEAVE running.
      q.track_flags &= ~(flags & (TME_HOVER | TME_LEAVE));
      if (!(q.track_flags & (TME_HOVER | TME_LEAVE))) {
        q.track_hwnd = 0;
        q.track_flags = 0;
      }
    }
    return TRUE;
  }
  // Another window, or a switch between client and non-client area, drops the earlier request.
  // Otherwise the flags add up: asking for leave and later for hover tracks both.
  if (q.track_hwnd != track->hwndTrack || ((q.track_flags ^ flags) & TME_NONCLIENT)) q.track_flags = 0;
  q.track_hwnd = track->hwndTrack;
  q.track_flags |= flags;
  if (flags & TME_HOVER) {
    q.hover_time = (track->dwHoverTime == HOVER_DEFAULT || track->dwHoverTime == 0) ? kDefaultHoverMs
                                                                                       : track->dwHoverTime;
    q.hover_due = platform::clock::NowMs() + q.hover_time;
    q.hover_origin = CursorPos();
    WakeLocked(&q);
  }
  // If the pointer is already outside, no later move would show it leaving, so the leave is posted
  // right away and tracking ends.
  if (flags & TME_LEAVE) {
    POINT pt = CursorPos();
    HWND over = S().capture ? S().capture : WindowFromPointLocked(pt, true);
    if (!InTrackedArea(q.track_hwnd, q.track_flags, over, pt) && S().capture != q.track_hwnd) {
      PostLocked(&q, q.track_hwnd, (flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
      q.track_hwnd = 0;
      q.track_flags = 0;
    }
  }
  return TRUE;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (!name) return 0;
  if (!instance && IS_INTRESOURCE(name)) {
    int id = static_cast<int>(reinterpret_cast<uintptr_t>(name));
    // Only these ids are accepted as system cursors; others fail with the resource error.
    static const int known[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642, 32643,
                                32644, 32645, 32646, 32648, 32649, 32650, 32651};
    if (std::find(std::begin(known), std::end(known), id) == std::end(known)) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return 0;
    }
    auto lock = Lock();
    // The handle is worked out from the id, so loading the same system cursor twice gives the same
    // handle.
    HCURSOR h = kSystemCursorBase | static_cast<HCURSOR>(id);
    Cursors()[h].system_id = id;
    return h;
  }
  return ModuleImage(instance, name, RT_GROUP_CURSOR, RT_CURSOR);
}

// Checks only that the path is a regular file; the contents are not read here, so a damaged file
// still gets a handle.
HCURSOR LoadCursorFromFileA(LPCSTR file_name) {
  if (!file_name || !*file_name) return 0;
  std::string path = platform::ToLinuxPath(file_name);
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  auto lock = Lock();
  HCURSOR h = g_next_cursor++;
  Cursors()[h].file = path;
  return h;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  if (!name) return 0;
  if (!instance && IS_INTRESOURCE(name)) {
    int id = static_cast<int>(reinterpret_cast<uintptr_t>(name));
    if (id < 32512 || id > 32518) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return 0;
    }
    // The added 0x1000 keeps icons apart from cursors with the same id: 32512 gives 0x00018F00
    // here and 0x00017F00 in LoadCursorA.
    return kSystemCursorBase | static_cast<HICON>(id + 0x1000);
  }
  return ModuleImage(instance, name, RT_GROUP_ICON, RT_ICON);
}

HICON ExtractIconA(HINSTANCE, LPCSTR file, UINT index) {
  std::vector<platform::FileResource> resources;
  if (!file || !platform::ReadFileResources(file, &resources)) return 0;
  for (platform::FileResource& r : resources) {
    // The index counts down only on entries of the wanted type, because the second test is skipped
    // for others. Index 2 passes over two matches and takes the third.
    if (r.type_id != 14 || index-- != 0) continue;
    auto lock = Lock();
    HICON h = g_next_cursor++;
    CursorObject& o = Cursors()[h];
    o.name = r.id ? "#" + std::to_string(r.id) : std::string();
    o.image = std::move(r.data);
    return h;
  }
  return 0;
}

BOOL DestroyCursor(HCURSOR cursor) {
  auto lock = Lock();
  auto it = Cursors().find(cursor);
  // A system cursor reports success but keeps its entry, since its handle is shared. An unknown
  // handle fails.
  if (it == Cursors().end() || it->second.system_id) return it != Cursors().end();
  Cursors().erase(it);
  return TRUE;
}

BOOL DestroyIcon(HICON icon) { return icon != 0; }

// The display is told only of a real change, and after the lock is released.
HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old;
  {
    auto lock = Lock();
    old = S().cursor;
    S().cursor = cursor;
  }
  if (old != cursor) NotifyBackend([&](platform::user::DisplayBackend& b) { b.CursorChanged(cursor); });
  return old;
}

HCURSOR GetCursor() {
  auto lock = Lock();
  return S().cursor;
}

// Only keeps the count, which can go below zero, and returns the new value.
int ShowCursor(BOOL show) {
  auto lock = Lock();
  S().cursor_count += show ? 1 : -1;
  return S().cursor_count;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  auto lock = Lock();
  *point = CursorPos();
  return TRUE;
}

// Moves by injecting input, so the point is clamped to the screen and windows see a mouse move.
BOOL SetCursorPos(int x, int y) {
  platform::user::InjectMouseMove(x, y);
  return TRUE;
}

namespace platform::user {

// A null out just tests whether the handle has an entry. The data is copied, so it stays valid
// after the cursor is destroyed.
bool DescribeCursor(HCURSOR cursor, CursorDescription* out) {
  auto lock = Lock();
  auto it = Cursors().find(cursor);
  if (it == Cursors().end()) return false;
  if (out) *out = {it->second.system_id, it->second.file, it->second.module, it->second.name, it->second.image};
  return true;
}

void InjectMouseMove(int x, int y) {
  auto lock = Lock();
  RECT s = S().screen;
  // Right and bottom are exclusive: on a screen from 0 to 1024, x = 2000 becomes 1023.
  POINT pt{std::clamp<LONG>(x, s.left, s.right - 1), std::clamp<LONG>(y, s.top, s.bottom - 1)};
  // The position must be stored first, because InjectMouseLocked reads it back to find the window.
  SetCursorPosLocked(pt);
  InjectMouseLocked(WM_MOUSEMOVE);
}

namespace {

void InjectMouseButtonLocked(MouseButton button, bool down, bool single) {
  UINT raw;
  int vk;
  switch (button) {
    case MouseButton::Right: raw = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; vk = VK_RBUTTON; break;
    case MouseButton::Middle: raw = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; vk = VK_MBUTTON; break;
    default: raw = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; vk = VK_LBUTTON; break;
  }
  // Changed before injecting, so the flags of a press include its own button and those of a
  // release do not.
  SetKey(S().async_keys, vk, down);
  InjectMouseLocked(raw, single);
}

}  // namespace

void InjectMouseButton(MouseButton button, bool down) {
  auto lock = Lock();
  InjectMouseButtonLocked(button, down, false);
}

void InjectMouseWheel(int delta) {
  auto lock = Lock();
  POINT pt = CursorPos();
  InputEvent ev;
  // The window under the cursor scrolls, active or not; elsewhere the focus.
  Window* under = FindLocked(WindowFromPointLocked(pt, true));
  // A disabled window is passed over, and the wheel goes to the keyboard's queue instead.
  if (under && !(under->style & WS_DISABLED)) ev.target = under->hwnd;
  ThreadQueue* q = ev.target ? under->queue : KeyboardQueueLocked();
  if (!q) return;
  ev.raw = WM_MOUSEWHEEL;
  // The delta is signed in the high word: -120 becomes 0xFF88. The point stays in screen
  // coordinates.
  ev.msg = MSG{0, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(MouseKeys(S().async_keys)), static_cast<WORD>(static_cast<SHORT>(delta))),
               PackPoint(pt.x, pt.y), GetTickCount(), pt};
  QueueInputLocked(q, ev);
}

// Updates the key state, offers a press to the hot keys and queues what is left. The lock is
// dropped in between because TakeHotKey takes it itself.
void InjectKey(UINT vk, bool down) {
  vk &= 0xFF;
  UINT modifiers;
  bool was_down;
  {
    auto lock = Lock();
    BYTE* keys = S().async_keys;
    // Read before the state changes, to tell a repeat from a first press.
    was_down = Down(keys, static_cast<int>(vk));
    SetKeyPair(keys, static_cast<int>(vk), down);
    modifiers = (Down(keys, VK_MENU) ? MOD_ALT : 0) | (Down(keys, VK_CONTROL) ? MOD_CONTROL : 0) |
                (Down(keys, VK_SHIFT) ? MOD_SHIFT : 0) | ((Down(keys, VK_LWIN) || Down(keys, VK_RWIN)) ? MOD_WIN : 0);
  }
  // A modifier pressed alone is not tried as a hot key. The range covers the left and right Shift,
  // Control and Alt keys.
  bool modifier_key = vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || (vk >= VK_LSHIFT && vk <= VK_RMENU);
  // A press taken as a hot key is not queued, but async_keys already shows it down and its release
  // still arrives as a normal key message.
  if (down && !modifier_key && TakeHotKey(modifiers, vk)) return;
  auto lock = Lock();
  bool alt = Down(S().async_keys, VK_MENU);
  bool ctrl = Down(S().async_keys, VK_CONTROL);
  // Alt with another key is a system key unless Control is held too. When VK_MENU is released, alt
  // is already false, so the key is tested by itself.
  bool sys = (alt && !ctrl) || vk == VK_F10 || (vk == VK_MENU);
  UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  // Repeat count in the low word, scan code from bit 16. The first press of Enter gives 0x001C0001
  // and its release 0xC01C0001.
  LPARAM lp = 1 | (static_cast<LPARAM>(ScanCode(vk)) << 16);
  if (Extended(vk)) lp |= 1L << 24;
  if (alt) lp |= 1L << 29;
  if (was_down) lp |= 1L << 30;
  if (!down) lp |= 1L << 31 | 1L << 30;
  // The mask keeps the low 32 bits, as LPARAM can be wider.
  InjectKeyboardLocked(message, vk, lp & 0xFFFFFFFF);
}

// Queues characters without touching any key state. One lock covers the whole text, so other input
// can't land between its characters.
void InjectText(std::string_view utf8) {
  std::string gbk = platform::Utf8ToGbk(utf8);
  auto lock = Lock();
  for (size_t i = 0; i < gbk.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(gbk[i]);
    if (c < 0x80) {
      InjectKeyboardLocked(WM_CHAR, c, 1);
    } else if (c >= 0x81 && c <= 0xFE && i + 1 < gbk.size()) {
      unsigned char t = static_cast<unsigned char>(gbk[++i]);
      InjectKeyboardLocked(WM_IME_CHAR, static_cast<WPARAM>((c << 8) | t), 1);
    }
  }
}

// Each step takes the lock on its own. Two quick calls at one place can make a double click.
void InjectClick(int x, int y, MouseButton button) {
  InjectMouseMove(x, y);
  InjectMouseButton(button, true);
  InjectMouseButton(button, false);
}

// The press is marked single, so it never completes a double click with an earlier one, though it
// can begin one. Press and release share one lock, so no other input comes between them.
void InjectSingleClick(int x, int y, MouseButton button) {
  InjectMouseMove(x, y);
  auto lock = Lock();
  InjectMouseButtonLocked(button, true, true);
  InjectMouseButtonLocked(button, false, false);
}

}  // namespace platform::user
