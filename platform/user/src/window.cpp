// Windows: creation and destruction, the tree, window words, text,
// properties, enumeration and look-up.
#include "bus.h"
#include "internal.h"

#include <algorithm>
#include <cstring>

namespace platform::user::detail {
namespace {

bool IsTopmost(const Window* w) { return (w->ex_style & WS_EX_TOPMOST) != 0; }

// Orders top-level windows: topmost first, then by stamp, newest first.
bool Above(const Window* a, const Window* b) {
  // Topmost counts before the stamp: a topmost window with stamp 5 stays above an ordinary one
  // with stamp 900. The handle settles equal stamps, which PlaceLocked can produce.
  if (IsTopmost(a) != IsTopmost(b)) return IsTopmost(a);
  if (a->z_stamp != b->z_stamp) return a->z_stamp > b->z_stamp;
  return a->hwnd > b->hwnd;
}

// Has to run after a change to the stamp or topmost bit of a top-level window, because other
// functions walk s.top_level as the z order, top first.
void SortTopLevelLocked() {
  State& s = S();
  std::stable_sort(s.top_level.begin(), s.top_level.end(), [](HWND x, HWND y) {
    Window* a = FindLocked(x);
    Window* b = FindLocked(y);
    return a && b && Above(a, b);
  });
}

}  // namespace

// Goes depth first and lists a window before its own children: child A holding A1, followed by
// child B, gives A, A1, B.
void CollectDescendantsLocked(const Window* w, std::vector<HWND>* out) {
  for (HWND c : w->children) {
    out->push_back(c);
    if (Window* cw = FindLocked(c)) CollectDescendantsLocked(cw, out);
  }
}

namespace {

// Ancestors that receive WM_PARENTNOTIFY for `hwnd`, nearest first.
std::vector<HWND> ParentNotifyChainLocked(HWND hwnd) {
  std::vector<HWND> chain;
  Window* w = FindLocked(hwnd);
  // The climb ends at the first window that is not a child or has WS_EX_NOPARENTNOTIFY, so such a
  // window also keeps the notice from the ancestors above it.
  while (w && (w->style & WS_CHILD) && !(w->ex_style & WS_EX_NOPARENTNOTIFY) && w->parent) {
    chain.push_back(w->parent);
    w = FindLocked(w->parent);
  }
  return chain;
}

void SendParentNotify(HWND hwnd, WORD event) {
  std::vector<HWND> chain;
  LONG_PTR id;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return;
    // The id and the chain are copied under the lock, since the sends below run window procedures
    // that may lock or destroy windows.
    id = w->id;
    chain = ParentNotifyChainLocked(hwnd);
  }
  for (HWND p : chain) {
    SendLocal(p, WM_PARENTNOTIFY, MAKEWPARAM(event, static_cast<WORD>(id)), static_cast<LPARAM>(hwnd));
  }
}

// Takes the window out of the lists and fields that name its handle, then frees it. It sends the
// window no message, so WM_NCDESTROY has to go out first, as NcDestroyTree does. A handle that is
// already gone is ignored.
void RemoveWindow(HWND hwnd) {
  std::vector<std::shared_ptr<SentMessage>> pending;
  {
    auto lock = Lock();
    State& s = S();
    Window* w = FindLocked(hwnd);
    if (!w) return;
    if (w->parent) {
      if (Window* p = FindLocked(w->parent)) {
        p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd), p->children.end());
      }
    }
    s.top_level.erase(std::remove(s.top_level.begin(), s.top_level.end(), hwnd), s.top_level.end());
    ThreadQueue* q = w->queue;
    if (q) {
      q->timers.erase(std::remove_if(q->timers.begin(), q->timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                      q->timers.end());
      if (q->focus == hwnd) q->focus = 0;
      if (q->active == hwnd) q->active = 0;
      for (auto it = q->sent_in.begin(); it != q->sent_in.end();) {
        // Messages with `call` set stay queued. The others for this window are moved out and
        // answered with 0 once the lock is free, so that their senders do not wait for a window
        // that no longer exists.
        if ((*it)->hwnd == hwnd && !(*it)->call) {
          pending.push_back(*it);
          it = q->sent_in.erase(it);
        } else {
          ++it;
        }
      }
    }
    if (s.capture == hwnd) s.capture = 0;
    if (s.mouse_window == hwnd) s.mouse_window = 0;
    if (s.press_window == hwnd) s.press_window = 0;
    ForgetWindowInputLocked(hwnd);
    DropWindowFromQueuesLocked(hwnd);
    if (SharedForeground() == hwnd) SetSharedForeground(0);
    --w->cls->windows;
    // The map owns the Window, so this frees it; w must not be used afterwards, and the class
    // count above has to be lowered first.
    s.windows.erase(hwnd);
  }
  for (auto& m : pending) {
    auto lock = Lock();
    CompleteLocked(lock, *m, 0);
  }
  ForgetWindowHotKeys(hwnd);
  // NotifyBackend takes the lock itself, so it can only run after the block above has released it.
  NotifyBackend([&](DisplayBackend& b) { b.WindowDestroyed(hwnd); });
}

// WM_DESTROY reaches a parent before its children, while they still exist. The child list is read
// after the send, so it reflects what the handler destroyed or added.
void SendDestroyTree(HWND hwnd) {
  SendLocal(hwnd, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    auto lock = Lock();
    if (Window* w = FindLocked(hwnd)) children = w->children;
  }
  for (HWND c : children) SendDestroyTree(c);
}

// WM_NCDESTROY goes bottom up, so a parent outlives its children. The loop walks a copy, because
// RemoveWindow takes each child out of the parent's list.
void NcDestroyTree(HWND hwnd) {
  std::vector<HWND> children;
  {
    auto lock = Lock();
    if (Window* w = FindLocked(hwnd)) children = w->children;
  }
  for (HWND c : children) NcDestroyTree(c);
  SendLocal(hwnd, WM_NCDESTROY, 0, 0);
  RemoveWindow(hwnd);
}

// Flags the whole subtree before the destroy messages go out, so that a handler calling
// DestroyWindow on a window in it gets TRUE at once and does not start a second teardown.
void MarkDestroyingLocked(Window* w) {
  w->destroying = true;
  for (HWND c : w->children) {
    if (Window* cw = FindLocked(c)) MarkDestroyingLocked(cw);
  }
}

// A window counts as part of its own subtree. Only parent links are followed, so windows that are
// merely owned lie outside it.
bool InSubtreeLocked(HWND root, HWND hwnd) {
  for (Window* w = FindLocked(hwnd); w; w = w->parent ? FindLocked(w->parent) : nullptr) {
    if (w->hwnd == root) return true;
  }
  return false;
}

// Window to activate when the active one goes away.
HWND NextActiveLocked(DWORD thread_id, HWND leaving, HWND owner) {
  // The owner is the first choice if it is on the same thread, visible and enabled; otherwise the
  // z order decides.
  if (owner && owner != leaving) {
    Window* o = FindLocked(owner);
    if (o && o->thread_id == thread_id && IsVisibleLocked(o) && !(o->style & WS_DISABLED)) return owner;
  }
  // The list is sorted top first, so the first match is the highest window fit for activation.
  // Tool windows, no-activate windows and minimised ones are passed over, and 0 means the thread
  // has nothing suitable.
  for (HWND h : S().top_level) {
    if (h == leaving) continue;
    Window* w = FindLocked(h);
    if (!w || w->thread_id != thread_id || w->message_only) continue;
    if (!IsVisibleLocked(w) || (w->style & (WS_DISABLED | WS_MINIMIZE))) continue;
    if (w->ex_style & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW)) continue;
    return h;
  }
  return 0;
}

std::string LowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool TextMatches(LPCSTR wanted, const std::string& have) {
  return !wanted || EqualNoCase(wanted, have);
}

bool ClassMatches(LPCSTR wanted, const std::string& have, ATOM atom) {
  if (!wanted) return true;
  // A class given as an atom is compared by number, and a stored atom of 0 does not match.
  // DesktopTopLevel gives entries from the bus atom 0, so those are found by class name only.
  if (IS_INTRESOURCE(wanted)) return atom && atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(wanted));
  return EqualNoCase(wanted, have);
}

// A copy of what the searches need from a window, so that EnumWindows and FindWindowExA can go
// through the list without holding the lock.
struct TopEntry {
  HWND hwnd;
  bool topmost;
  uint64_t stamp;
  std::string class_name;
  ATOM atom;
  std::string text;
};

// Every top-level window of the desktop, top first.
std::vector<TopEntry> DesktopTopLevel() {
  std::vector<TopEntry> all;
  {
    auto lock = Lock();
    for (HWND h : S().top_level) {
      Window* w = FindLocked(h);
      if (!w || w->message_only) continue;
      all.push_back({h, IsTopmost(w), w->z_stamp, w->cls->name, w->cls->atom, w->text});
    }
  }
  // Asked for after the lock is released, so that other threads are not held up by the bus.
  for (auto& info : bus::ListTopLevel()) {
    all.push_back({info.hwnd, (info.ex_style & WS_EX_TOPMOST) != 0, info.z_stamp, info.class_name, 0, info.text});
  }
  // The same order as in Above, applied to local and bus entries together; a change to one has to
  // be made in the other.
  std::stable_sort(all.begin(), all.end(), [](const TopEntry& a, const TopEntry& b) {
    if (a.topmost != b.topmost) return a.topmost;
    if (a.stamp != b.stamp) return a.stamp > b.stamp;
    return a.hwnd > b.hwnd;
  });
  return all;
}

}  // namespace

namespace {

// Owned windows stay above their owner: those below it come up above it,
// keeping their order among themselves, and theirs above them in turn.
void LiftOwnedLocked(const Window* owner, int depth = 0) {
  if (depth > 32) return;  // an owner loop
  std::vector<Window*> owned;
  // The list still has its order from before the owner's new stamp, and that old order is what the
  // owned windows keep among themselves.
  for (HWND h : S().top_level) {  // top first
    Window* o = FindLocked(h);
    if (o && o != owner && o->owner == owner->hwnd && !o->destroying) owned.push_back(o);
  }
  // Goes from the lowest to the highest, as a later stamp sorts higher. With the owner at 50 and
  // owned windows at 48 and 47, the 47 becomes 51 and the 48 becomes 52, so their order holds.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    if (!Above(*it, owner)) (*it)->z_stamp = NextZStamp();
  }
  // Visits owned windows that were not lifted too, since windows they own in turn may still lie
  // below them.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) LiftOwnedLocked(*it, depth + 1);
}

}  // namespace

// Gives the highest visible and enabled window that `owner` owns directly, or 0. Windows owned by
// those popups are not searched.
HWND EnabledPopupLocked(HWND owner) {
  for (HWND h : S().top_level) {
    Window* o = FindLocked(h);
    if (o && o->owner == owner && IsVisibleLocked(o) && !(o->style & WS_DISABLED)) return h;
  }
  return 0;
}

// The new stamp puts the window at the front of its group, topmost or ordinary. Message-only
// windows enter this list too, which is why walks over it test message_only.
void InsertTopLevelLocked(Window* w) {
  w->z_stamp = NextZStamp();
  S().top_level.push_back(w->hwnd);
  SortTopLevelLocked();
}

void RaiseLocked(Window* w) {
  // Children are not ordered by stamp: their z order is the order of the parent's children list,
  // with the front on top.
  if (w->parent) {
    Window* p = FindLocked(w->parent);
    if (!p) return;
    p->children.erase(std::remove(p->children.begin(), p->children.end(), w->hwnd), p->children.end());
    p->children.insert(p->children.begin(), w->hwnd);
    return;
  }
  // The order of these steps matters: the owned windows are lifted against the owner's new stamp,
  // and one sort then puts all the changed stamps into effect.
  w->z_stamp = NextZStamp();
  LiftOwnedLocked(w);
  SortTopLevelLocked();
}

// Places `w` below `after` (HWND_TOP/BOTTOM/TOPMOST/NOTOPMOST or a sibling).
void PlaceLocked(Window* w, HWND after) {
  if (w->parent) {
    Window* p = FindLocked(w->parent);
    if (!p) return;
    // For a child the two topmost values just mean the top of its siblings, and WS_EX_TOPMOST is
    // left as it is.
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), w->hwnd), c.end());
    if (after == HWND_BOTTOM) {
      c.push_back(w->hwnd);
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
      c.insert(c.begin(), w->hwnd);
    } else {
      // With children A, B, C, placing C after A first leaves A, B and then gives A, C, B. An
      // `after` that is not a sibling puts the window at the top.
      auto it = std::find(c.begin(), c.end(), after);
      c.insert(it == c.end() ? c.begin() : it + 1, w->hwnd);
    }
    return;
  }
  if (after == HWND_TOPMOST) {
    w->ex_style |= WS_EX_TOPMOST;
    w->z_stamp = NextZStamp();
  } else if (after == HWND_NOTOPMOST) {
    w->ex_style &= ~WS_EX_TOPMOST;
    w->z_stamp = NextZStamp();
  } else if (after == HWND_TOP) {
    w->z_stamp = NextZStamp();
  } else if (after == HWND_BOTTOM) {
    // Clearing the topmost bit is as necessary as the low stamp, because a topmost window sorts
    // above ordinary ones whatever its stamp.
    w->ex_style &= ~WS_EX_TOPMOST;
    w->z_stamp = 1;
  } else if (Window* a = FindLocked(after); a && !a->parent) {
    // Going below an ordinary window costs the topmost bit; with it set, the sort would keep w
    // above that window.
    if (!IsTopmost(a)) w->ex_style &= ~WS_EX_TOPMOST;
    w->z_stamp = a->z_stamp > 1 ? a->z_stamp - 1 : 1;
  } else {
    // Another process's window as insert-after: its place is not known
    // here, so the window comes to the top.
    w->z_stamp = NextZStamp();
  }
  LiftOwnedLocked(w);
  SortTopLevelLocked();
}

// Climbs while the window has WS_CHILD and a parent, so a window without that style is its own
// root even if it has a parent. An unknown handle gives 0.
HWND RootLocked(HWND hwnd) {
  Window* w = FindLocked(hwnd);
  while (w && (w->style & WS_CHILD) && w->parent) {
    Window* p = FindLocked(w->parent);
    if (!p) break;
    w = p;
  }
  return w ? w->hwnd : 0;
}

// True only if the window and all its ancestors have WS_VISIBLE. A null window, or a parent that
// cannot be found, gives false.
bool IsVisibleLocked(const Window* w) {
  while (w) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (!w->parent) return true;
    w = FindLocked(w->parent);
  }
  return false;
}

void DestroyOwnedAndSelf(HWND hwnd);

}  // namespace platform::user::detail

using namespace platform::user::detail;

// Checks class and parent, enters the window in the table, sends the creation messages and shows
// the window last. The lock is released for each send and a procedure may destroy the window
// meanwhile, so every stage looks it up again by handle instead of keeping a Window pointer.
HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  HWND hwnd = 0;
  // Kept as passed in: `parent` is rewritten below, while CREATESTRUCTA has to report the caller's
  // value.
  HWND given_parent = parent;
  HWND owner = 0;
  bool message_only = parent == HWND_MESSAGE;
  if (message_only) parent = 0;
  std::shared_ptr<WindowClass> cls;
  {
    auto lock = Lock();
    cls = FindClassLocked(class_name, instance);
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return 0;
    }
    if (message_only) style &= ~(WS_CHILD | WS_VISIBLE);
    // A child's parent has to be in this process's table. A window of another process can only
    // serve as an owner, which is checked over the bus further down.
    if (style & WS_CHILD) {
      if (!parent) {
        if (!(style & WS_POPUP)) {
          SetLastError(ERROR_TLW_WITH_WSCHILD);
          return 0;
        }
        style &= ~WS_CHILD;  // a popup-child without parent is a plain popup
      } else if (!FindLocked(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
      }
    } else if (parent) {
      // For a window that is not a child, the given parent becomes the owner. A local owner is
      // replaced by its root, so naming a button inside a dialog makes the dialog the owner.
      owner = parent;
      parent = 0;
      if (FindLocked(owner)) {
        owner = RootLocked(owner);
      } else if (IsLocal(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
      }
    }
  }
  // This check waits until the lock is released, because it asks the bus about another process's
  // window.
  if (owner && !IsLocal(owner)) {
    bus::WindowInfo info;
    if (!bus::Query(owner, &info)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
  }
  bool top_level = !(style & WS_CHILD);
  // A window that is neither child nor popup gets a caption even if the caller did not ask for
  // one.
  if (top_level && !(style & WS_POPUP)) style |= WS_CLIPSIBLINGS | WS_CAPTION;
  if ((ex_style & WS_EX_DLGMODALFRAME) || (style & (WS_DLGFRAME | WS_THICKFRAME))) ex_style |= WS_EX_WINDOWEDGE;
  bool overlapped = top_level && !(style & WS_POPUP);
  RECT screen = platform::user::ScreenRect();
  if (x == CW_USEDEFAULT) {
    if (overlapped) {
      static int cascade = 0;
      // A default x replaces y as well. Successive windows start at 26, 52 and so on up to 208,
      // then at 26 again.
      x = y = 26 * (cascade++ % 8) + 26;
    } else {
      x = y = 0;
    }
  }
  if (width == CW_USEDEFAULT) {
    if (overlapped) {
      // A default width replaces the height too: on a 1920 by 1080 screen the window gets 1440 by
      // 810.
      width = (screen.right - screen.left) * 3 / 4;
      height = (screen.bottom - screen.top) * 3 / 4;
    } else {
      width = height = 0;
    }
  }
  if (width < 0) width = 0;
  if (height < 0) height = 0;

  // Keeps the visible, minimise and maximise bits, which the stored style lacks while the creation
  // messages run. The ShowWindow calls at the end put them into effect.
  const DWORD wanted_style = style;
  {
    auto lock = Lock();
    State& s = S();
    hwnd = NewHandleLocked();
    if (!hwnd) {
      SetLastError(ERROR_NOT_ENOUGH_QUOTA);
      return 0;
    }
    auto w = std::make_unique<Window>();
    w->hwnd = hwnd;
    w->cls = cls;
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->ex_style = ex_style;
    w->parent = parent;
    w->owner = owner;
    w->message_only = message_only;
    w->rect = {x, y, x + width, y + height};
    w->normal = w->rect;
    // A first client rectangle, for handlers that ask before WM_NCCALCSIZE has supplied the final
    // one.
    w->client = DefaultClientRect(w->style, ex_style, w->rect, false);
    w->proc = cls->proc;
    w->instance = instance;
    w->id = static_cast<LONG_PTR>(menu);
    // Zero-filled bytes that the window words reach with indexes from 0 up; this size is the limit
    // ReadWord checks against.
    w->extra.assign(static_cast<size_t>(cls->wnd_extra), 0);
    // Ties the window to the calling thread, making that thread's queue if needed. DestroyWindow
    // accepts calls from this thread only.
    w->queue = MyQueueLocked();
    w->thread_id = w->queue->thread_id;
    ++cls->windows;
    // Taken before the move below, which hands ownership to the map and leaves w empty.
    Window* raw = w.get();
    s.windows[hwnd] = std::move(w);
    if (parent) {
      FindLocked(parent)->children.push_back(hwnd);  // new children go to the bottom
    } else {
      InsertTopLevelLocked(raw);
    }
  }

  if ((style & WS_THICKFRAME) || overlapped) {
    MINMAXINFO mmi{};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    mmi.ptMaxSize = {screen.right, screen.bottom};
    SendLocal(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    auto lock = Lock();
    if (Window* w = FindLocked(hwnd)) {
      // std::clamp needs a lower bound that is not above the upper one, and a handler may return
      // such a pair. With a minimum of 500, a maximum of 400 and a width of 450, both bounds
      // become 400 and so does the width.
      int cx = std::clamp<int>(width, std::min(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x), mmi.ptMaxTrackSize.x);
      int cy = std::clamp<int>(height, std::min(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y), mmi.ptMaxTrackSize.y);
      w->rect.right = w->rect.left + cx;
      w->rect.bottom = w->rect.top + cy;
      w->normal = w->rect;
      w->client = DefaultClientRect(w->style, w->ex_style, w->rect, false);
    }
  }

  CREATESTRUCTA cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = given_parent == HWND_MESSAGE ? 0 : given_parent;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  // The handler sees the full requested style, including show bits that the stored style does not
  // have yet.
  cs.style = static_cast<LONG>(wanted_style);
  cs.lpszName = title;
  cs.lpszClass = class_name;
  cs.dwExStyle = ex_style;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (w) {
      // Reports the size after the tracking limits, which can differ from the one asked for.
      cs.cx = w->rect.right - w->rect.left;
      cs.cy = w->rect.bottom - w->rect.top;
    }
  }

  if (!SendLocal(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    SendLocal(hwnd, WM_NCDESTROY, 0, 0);
    {
      auto lock = Lock();
      if (Window* w = FindLocked(hwnd)) MarkDestroyingLocked(w);
    }
    NcDestroyTree(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  RECT calc;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return 0;
    calc = w->rect;
  }
  // With FALSE the message carries a plain RECT: the window rectangle goes in, and what the
  // procedure leaves there is stored as the client rectangle.
  SendLocal(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc));
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return 0;
    w->client = calc;
  }
  // A refusal here takes the full DestroyWindow path, so the procedure also gets WM_DESTROY. The
  // error is set afterwards, because the teardown could overwrite it.
  if (SendLocal(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  RECT client;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return 0;
    w->created = true;
    client = w->client;
  }
  SendLocal(hwnd, WM_SIZE, SIZE_RESTORED,
            MAKELPARAM(client.right - client.left, client.bottom - client.top));
  SendLocal(hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
  if (!top_level) SendParentNotify(hwnd, WM_CREATE);
  // The messages above may have led to the window's destruction, and the backend should not be
  // told of a window that is gone.
  if (!IsWindow(hwnd)) return 0;
  NotifyBackend([&](platform::user::DisplayBackend& b) { b.WindowCreated(hwnd); });
  // A window created minimised or maximised without WS_VISIBLE is first put into that state and
  // then hidden, since ShowWindow is what applies the state.
  if (wanted_style & WS_MINIMIZE) {
    ShowWindow(hwnd, (wanted_style & WS_VISIBLE) ? SW_SHOWMINNOACTIVE : SW_MINIMIZE);
    if (!(wanted_style & WS_VISIBLE)) ShowWindow(hwnd, SW_HIDE);
  } else if (wanted_style & WS_MAXIMIZE) {
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    if (!(wanted_style & WS_VISIBLE)) ShowWindow(hwnd, SW_HIDE);
  } else if (wanted_style & WS_VISIBLE) {
    // A child is shown with SW_SHOWNA, so that creating it does not take the activation.
    ShowWindow(hwnd, top_level ? SW_SHOW : SW_SHOWNA);
  }
  return IsWindow(hwnd) ? hwnd : 0;
}

namespace platform::user::detail {

// Destroys the windows that hwnd owns on its own thread and leaves hwnd to the caller,
// DestroyWindow. Windows owned by those go in the nested calls. Owned windows of other threads are
// left out, because DestroyWindow would refuse them.
void DestroyOwnedAndSelf(HWND hwnd) {
  std::vector<HWND> owned;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return;
    for (HWND h : S().top_level) {
      Window* o = FindLocked(h);
      if (o && o->owner == hwnd && o->thread_id == w->thread_id && !o->destroying) owned.push_back(h);
    }
  }
  // Runs on a copy without the lock, as each call locks and changes top_level.
  for (HWND h : owned) DestroyWindow(h);
}

}  // namespace platform::user::detail

// The order is fixed: notify the parents, hide, destroy owned windows, mark the subtree, send
// WM_DESTROY top down, then WM_NCDESTROY with removal bottom up, and finally pass the activation
// on. Each step relies on the window still existing until NcDestroyTree removes it.
BOOL DestroyWindow(HWND hwnd) {
  bool child;
  bool was_active;
  HWND owner;
  DWORD thread_id;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w || hwnd == kDesktopWindow) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (w->thread_id != CurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // A handler that destroys a window already being torn down gets success at once instead of
    // recursing.
    if (w->destroying) return TRUE;
    child = (w->style & WS_CHILD) != 0;
    thread_id = w->thread_id;
    owner = w->owner;
    // Read now along with the owner and thread, because the Window is freed and the queue's
    // `active` cleared before they are used at the end.
    was_active = w->queue->active == hwnd;
  }
  if (child) SendParentNotify(hwnd, WM_DESTROY);
  if (IsWindowVisible(hwnd)) {
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  DestroyOwnedAndSelf(hwnd);
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    // Handlers run by the steps above may have destroyed the window already, which counts as
    // success.
    if (!w) return TRUE;
    MarkDestroyingLocked(w);
    ThreadQueue* q = w->queue;
    // Focus or capture held by a descendant has to go as well, since the whole subtree is about to
    // disappear.
    if (q->focus && InSubtreeLocked(hwnd, q->focus)) q->focus = 0;
    if (S().capture && InSubtreeLocked(hwnd, S().capture)) S().capture = 0;
  }
  SendDestroyTree(hwnd);
  NcDestroyTree(hwnd);
  if (was_active) {
    HWND next;
    {
      auto lock = Lock();
      next = NextActiveLocked(thread_id, hwnd, owner);
    }
    if (next) ActivateWindow(next, WA_ACTIVE);
  }
  return TRUE;
}

// A handle with this process's slot is settled from the table alone, so a stale one gives FALSE
// without a query. Only a foreign handle goes to the bus, after the lock is released; the other
// read functions here follow the same pattern.
BOOL IsWindow(HWND hwnd) {
  if (!hwnd) return FALSE;
  {
    auto lock = Lock();
    if (hwnd == kDesktopWindow || FindLocked(hwnd)) return TRUE;
    if (IsLocal(hwnd)) return FALSE;
  }
  bus::WindowInfo info;
  return bus::Query(hwnd, &info) ? TRUE : FALSE;
}

BOOL IsWindowUnicode(HWND) { return FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
  {
    auto lock = Lock();
    if (hwnd == kDesktopWindow) return TRUE;
    if (Window* w = FindLocked(hwnd)) return IsVisibleLocked(w);
    if (IsLocal(hwnd)) return FALSE;
  }
  bus::WindowInfo info;
  return bus::Query(hwnd, &info) && info.visible;
}

BOOL IsWindowEnabled(HWND hwnd) {
  {
    auto lock = Lock();
    if (hwnd == kDesktopWindow) return TRUE;
    if (Window* w = FindLocked(hwnd)) return !(w->style & WS_DISABLED);
    if (IsLocal(hwnd)) return FALSE;
  }
  bus::WindowInfo info;
  return bus::Query(hwnd, &info) && !(info.style & WS_DISABLED);
}

// Returns whether the window was disabled before, not whether the call worked: enabling a disabled
// window gives TRUE, enabling an enabled one gives FALSE.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool was_disabled;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) {
      if (IsLocal(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
      }
      // The call goes to another process and may take time, so the lock is not held across it.
      lock.unlock();
      bus::CallArgs args;
      args.a = enable;
      bool ok;
      return static_cast<BOOL>(bus::Call(hwnd, bus::CallOp::Enable, args, &ok));
    }
    was_disabled = (w->style & WS_DISABLED) != 0;
    // The window is already in the wanted state, so no message is sent.
    if (was_disabled == !enable) return was_disabled;
  }
  if (!enable) {
    // Sent before the disabled bit is set, so the window can end a mode it is in while still
    // enabled. The handler may destroy it, hence the new look-up.
    SendLocal(hwnd, WM_CANCELMODE, 0, 0);
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return was_disabled;
    w->style |= WS_DISABLED;
    // Focus is checked for the whole subtree, capture for the window itself. Both are read under
    // the lock and acted on after the unlock, because the mutex is not recursive.
    bool had_focus = w->queue->focus && InSubtreeLocked(hwnd, w->queue->focus);
    bool had_capture = S().capture == hwnd;
    lock.unlock();
    if (had_capture) ReleaseCapture();
    if (had_focus && GetFocus()) SetFocus(0);
  } else {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return was_disabled;
    w->style &= ~WS_DISABLED;
  }
  SendLocal(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  NotifyBackend([&](platform::user::DisplayBackend& b) { b.WindowStyleChanged(hwnd); });
  return was_disabled;
}

// An unknown handle reads as style 0 and so gives FALSE. Windows of other processes work as well,
// since GetWord fetches their style over the bus.
BOOL IsIconic(HWND hwnd) {
  return (static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & WS_MINIMIZE) != 0;
}

BOOL IsZoomed(HWND hwnd) {
  return (static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & WS_MAXIMIZE) != 0;
}

// Finds descendants at any depth, but a link counts only while the lower window has WS_CHILD. A
// window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd) {
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  while (w && (w->style & WS_CHILD) && w->parent) {
    if (w->parent == parent) return TRUE;
    w = FindLocked(w->parent);
  }
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  {
    auto lock = Lock();
    if (Window* w = FindLocked(hwnd)) {
      // The style decides which link is reported: a child gives its parent and a popup its owner.
      // Any other window gives 0 even if it is owned; GetWindow with GW_OWNER still reports that
      // owner.
      if (w->style & WS_CHILD) return w->parent;
      if (w->style & WS_POPUP) return w->owner;
      return 0;
    }
    if (IsLocal(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
  }
  bus::WindowInfo info;
  if (!bus::Query(hwnd, &info)) return 0;
  if (info.style & WS_CHILD) return info.parent;
  if (info.style & WS_POPUP) return info.owner;
  return 0;
}

// Changes the links and lists but not the style, so WS_CHILD stays as the caller has set it. Both
// windows must be local. Returns the former parent, or the desktop window if there was none.
HWND SetParent(HWND hwnd, HWND new_parent) {
  HWND old;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w || (new_parent && !FindLocked(new_parent)) || new_parent == hwnd) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // Climbs from the new parent to the top. If a window could be placed under its own descendant,
    // walks over the tree such as InSubtreeLocked might never end.
    for (HWND p = new_parent; p;) {  // no cycles
      if (p == hwnd) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      Window* pw = FindLocked(p);
      p = pw ? pw->parent : 0;
    }
    old = w->parent ? w->parent : kDesktopWindow;
    State& s = S();
    if (w->parent) {
      Window* p = FindLocked(w->parent);
      p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd), p->children.end());
    } else {
      s.top_level.erase(std::remove(s.top_level.begin(), s.top_level.end(), hwnd), s.top_level.end());
    }
    w->parent = new_parent;
    if (new_parent) {
      // A moved window goes to the top of its new siblings, whereas a newly created child goes to
      // the bottom. Its owner is dropped because it now has a parent instead.
      FindLocked(new_parent)->children.insert(FindLocked(new_parent)->children.begin(), hwnd);
      w->owner = 0;
    } else {
      InsertTopLevelLocked(w);
    }
  }
  if (IsWindowVisible(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) return 0;
  switch (flags) {
    case GA_PARENT:
      // Reports the parent link whatever the style and never the owner, unlike GetParent.
      return w->parent ? w->parent : kDesktopWindow;
    case GA_ROOT:
      return RootLocked(hwnd);
    case GA_ROOTOWNER: {
      HWND h = RootLocked(hwnd);
      // Follows the owners up from the root and stops before one that is not in this process's
      // table, so the result is a local window.
      for (Window* r = FindLocked(h); r && r->owner && FindLocked(r->owner); r = FindLocked(r->owner)) h = r->owner;
      return h;
    }
    default:
      return 0;
  }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  auto lock = Lock();
  State& s = S();
  if (hwnd == kDesktopWindow) {
    if (cmd == GW_CHILD) {
      for (HWND h : s.top_level) {
        if (!FindLocked(h)->message_only) return h;
      }
    }
    return 0;
  }
  Window* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (cmd == GW_OWNER) return w->owner;
  if (cmd == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  if (cmd == GW_ENABLEDPOPUP) return EnabledPopupLocked(hwnd);
  // A copy in z order, top first. Message-only windows are left out, so stepping through top-level
  // windows does not come across them.
  std::vector<HWND> siblings;
  if (w->parent) {
    siblings = FindLocked(w->parent)->children;
  } else {
    for (HWND h : s.top_level) {
      if (!FindLocked(h)->message_only) siblings.push_back(h);
    }
  }
  if (siblings.empty()) return 0;
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // A message-only window is not in the list itself, so `it` can be the end; the next and
    // previous window are then 0.
    case GW_HWNDNEXT: return (it == siblings.end() || it + 1 == siblings.end()) ? 0 : *(it + 1);
    case GW_HWNDPREV: return (it == siblings.end() || it == siblings.begin()) ? 0 : *(it - 1);
    default: return 0;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : kDesktopWindow, GW_CHILD); }

HWND GetDesktopWindow() { return kDesktopWindow; }

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD process_id) {
  {
    auto lock = Lock();
    if (Window* w = FindLocked(hwnd)) {
      if (process_id) *process_id = CurrentProcessId();
      return w->thread_id;
    }
    if (IsLocal(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
  }
  bus::WindowInfo info;
  if (!bus::Query(hwnd, &info)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (process_id) *process_id = info.process_id;
  return info.thread_id;
}

namespace {

// Reads a window word of a local window; `ok` false for a bad index.
LONG_PTR ReadWord(Window* w, int index, size_t width, bool* ok) {
  *ok = true;
  // Indexes from 0 up are byte offsets into the extra bytes, and the whole value has to fit. With
  // 8 extra bytes, a 4-byte value fits at offset 4, but an 8-byte one fails there because 4 + 8
  // exceeds 8.
  if (index >= 0) {
    if (static_cast<size_t>(index) + width > w->extra.size()) {
      *ok = false;
      return 0;
    }
    if (width == sizeof(LONG)) {
      LONG v;
      // Copied bytewise because the offset need not be aligned for the type. The value is then
      // widened with its sign, so a stored -1 reads as -1.
      std::memcpy(&v, w->extra.data() + index, sizeof(v));
      return v;
    }
    LONG_PTR v;
    std::memcpy(&v, w->extra.data() + index, sizeof(v));
    return v;
  }
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return w->instance;
    case GWLP_HWNDPARENT: return (w->style & WS_CHILD) ? w->parent : w->owner;
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->ex_style);
    case GWLP_USERDATA: return w->user_data;
    default: *ok = false; return 0;
  }
}

LONG_PTR GetWord(HWND hwnd, int index, size_t width) {
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (w) {
      bool ok;
      LONG_PTR v = ReadWord(w, index, width, &ok);
      if (!ok) SetLastError(ERROR_INVALID_INDEX);
      return v;
    }
    if (IsLocal(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
  }
  bus::WindowInfo info;
  if (!bus::Query(hwnd, &info)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // For another process's window only the styles and the parent or owner can be read; other
  // indexes fail with access denied.
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(info.style);
    case GWL_EXSTYLE: return static_cast<LONG>(info.ex_style);
    case GWLP_HWNDPARENT: return (info.style & WS_CHILD) ? info.parent : info.owner;
    default: SetLastError(ERROR_ACCESS_DENIED); return 0;
  }
}

LONG_PTR SetStyleWord(HWND hwnd, int index, DWORD value) {
  STYLESTRUCT ss{};
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return 0;
    ss.styleOld = index == GWL_STYLE ? w->style : w->ex_style;
  }
  ss.styleNew = value;
  // The procedure gets a pointer to ss and may rewrite styleNew, so what it leaves there is
  // stored, not the caller's value. The lock is free during the send, hence the second look-up.
  SendLocal(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return 0;
    if (index == GWL_STYLE) {
      w->style = ss.styleNew;
    } else {
      // Topmost changes only through SetWindowPos.
      w->ex_style = (ss.styleNew & ~WS_EX_TOPMOST) | (w->ex_style & WS_EX_TOPMOST);
    }
  }
  SendLocal(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  NotifyBackend([&](platform::user::DisplayBackend& b) { b.WindowStyleChanged(hwnd); });
  return static_cast<LONG>(ss.styleOld);
}

LONG_PTR SetWord(HWND hwnd, int index, LONG_PTR value, size_t width) {
  // Style changes send messages, which cannot happen under the lock, so they leave here for
  // SetStyleWord.
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    {
      auto lock = Lock();
      if (!FindLocked(hwnd)) {
        SetLastError(IsLocal(hwnd) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_ACCESS_DENIED);
        return 0;
      }
    }
    return SetStyleWord(hwnd, index, static_cast<DWORD>(value));
  }
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(IsLocal(hwnd) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_ACCESS_DENIED);
    return 0;
  }
  bool ok;
  // Besides fetching the old value, this checks index and width, so the writes below need no
  // bounds test of their own.
  LONG_PTR old = ReadWord(w, index, width, &ok);
  if (!ok) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  if (index >= 0) {
    if (width == sizeof(LONG)) {
      LONG v = static_cast<LONG>(value);
      std::memcpy(w->extra.data() + index, &v, sizeof(v));
    } else {
      std::memcpy(w->extra.data() + index, &value, sizeof(value));
    }
    return old;
  }
  switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: w->instance = static_cast<HINSTANCE>(value); break;
    case GWLP_ID: w->id = value; break;
    case GWLP_USERDATA: w->user_data = value; break;
    case GWLP_HWNDPARENT:
      // Only an owner can be set here. Moving a child takes SetParent, which also keeps the
      // children lists in step.
      if (!(w->style & WS_CHILD)) w->owner = static_cast<HWND>(value);
      break;
    default: break;
  }
  // A previous value of 0 looks like a failure, so the cleared error tells the caller on this path
  // that the call worked.
  SetLastError(ERROR_SUCCESS);
  return old;
}

}  // namespace

LONG GetWindowLongA(HWND hwnd, int index) {
  if (index == GWLP_WNDPROC) {  // a pointer does not fit 32 bits
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  // The result is cut to 32 bits, so user data that may hold a pointer needs GetWindowLongPtrA.
  return static_cast<LONG>(GetWord(hwnd, index, sizeof(LONG)));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  if (index == GWLP_WNDPROC) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<LONG>(SetWord(hwnd, index, value, sizeof(LONG)));
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) { return GetWord(hwnd, index, sizeof(LONG_PTR)); }

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  return SetWord(hwnd, index, value, sizeof(LONG_PTR));
}

int GetDlgCtrlID(HWND hwnd) {
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  return (w && (w->style & WS_CHILD)) ? static_cast<int>(w->id) : 0;
}

// Searches direct children only, in z order, so the topmost one wins if an id occurs twice.
HWND GetDlgItem(HWND dialog, int id) {
  auto lock = Lock();
  Window* w = FindLocked(dialog);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  for (HWND c : w->children) {
    Window* cw = FindLocked(c);
    if (cw && static_cast<int>(cw->id) == id) return c;
  }
  return 0;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  {
    auto lock = Lock();
    if (FindLocked(hwnd)) {
      // The text comes from the window's own procedure, which may lock, so the lock is released
      // before the send.
      lock.unlock();
      // Leaves a valid empty string in the buffer even if the procedure writes nothing.
      buffer[0] = '\0';
      return static_cast<int>(SendLocal(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
    }
    if (IsLocal(hwnd)) {
      buffer[0] = '\0';
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
  }
  // Another process's window: its kept text, without asking its procedure.
  bus::WindowInfo info;
  if (!bus::Query(hwnd, &info)) {
    buffer[0] = '\0';
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return CopyText(info.text, buffer, size);
}

int GetWindowTextLengthA(HWND hwnd) {
  {
    auto lock = Lock();
    if (FindLocked(hwnd)) {
      lock.unlock();
      return static_cast<int>(SendLocal(hwnd, WM_GETTEXTLENGTH, 0, 0));
    }
    if (IsLocal(hwnd)) return 0;
  }
  bus::WindowInfo info;
  return bus::Query(hwnd, &info) ? static_cast<int>(info.text.size()) : 0;
}

// Goes through WM_SETTEXT so that the window's procedure can react. Null text is sent as an empty
// string.
BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  return static_cast<BOOL>(SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

// Reads the stored text without sending WM_GETTEXT, so a procedure that is busy or answers
// differently has no effect. Works for local windows only.
int InternalGetWindowText(HWND hwnd, LPSTR buffer, int size) {
  std::string text;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return 0;
    text = w->text;
  }
  return CopyText(text, buffer, size);
}

namespace {

// Lowering the name makes look-ups ignore ASCII case: "Icon" and "ICON" share the key "icon". An
// integer name such as 5 becomes "#5".
bool PropName(LPCSTR name, std::string* out) {
  if (!name) return false;
  *out = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : LowerAscii(name);
  return true;
}

bool SetPropValue(HWND hwnd, LPCSTR name, uintptr_t value) {
  std::string key;
  if (!PropName(name, &key)) return false;
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  // An existing key has its value replaced, so a key occurs once and GetPropValue can stop at its
  // first match.
  for (auto& p : w->props) {
    if (p.first == key) {
      p.second = value;
      return true;
    }
  }
  w->props.emplace_back(key, value);
  return true;
}

uintptr_t GetPropValue(HWND hwnd, LPCSTR name, bool remove) {
  std::string key;
  if (!PropName(name, &key)) return 0;
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) return 0;
  for (auto it = w->props.begin(); it != w->props.end(); ++it) {
    if (it->first != key) continue;
    // Read before the erase, which invalidates the iterator. A result of 0 can mean a missing
    // property or a stored 0.
    uintptr_t v = it->second;
    if (remove) w->props.erase(it);
    return v;
  }
  return 0;
}

}  // namespace

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data) { return SetPropValue(hwnd, name, data); }
HANDLE GetPropA(HWND hwnd, LPCSTR name) { return static_cast<HANDLE>(GetPropValue(hwnd, name, false)); }
HANDLE RemovePropA(HWND hwnd, LPCSTR name) { return static_cast<HANDLE>(GetPropValue(hwnd, name, true)); }
BOOL SetPropPtrA(HWND hwnd, LPCSTR name, void* data) {
  return SetPropValue(hwnd, name, reinterpret_cast<uintptr_t>(data));
}
void* GetPropPtrA(HWND hwnd, LPCSTR name) { return reinterpret_cast<void*>(GetPropValue(hwnd, name, false)); }
void* RemovePropPtrA(HWND hwnd, LPCSTR name) { return reinterpret_cast<void*>(GetPropValue(hwnd, name, true)); }

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lparam) {
  if (!proc) return FALSE;
  // Walks a copy with the lock free, so proc may create or destroy windows. Windows made during
  // the walk are not visited.
  for (const auto& e : DesktopTopLevel()) {
    if (!proc(e.hwnd, lparam)) return FALSE;
  }
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lparam) {
  if (!parent || parent == kDesktopWindow) return EnumWindows(proc, lparam);
  if (!proc) return FALSE;
  std::vector<HWND> all;
  {
    auto lock = Lock();
    Window* w = FindLocked(parent);
    if (!w) {
      // Windows of other processes have no children here.
      if (IsLocal(parent)) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    CollectDescendantsLocked(w, &all);
  }
  for (HWND h : all) {
    // An earlier call of proc may have destroyed windows further on in the copy, so each is
    // checked just before its turn.
    if (!IsWindow(h)) continue;
    if (!proc(h, lparam)) return FALSE;
  }
  return TRUE;
}

// Looks at this process's windows only: a thread id of another process leads to no calls of proc
// and a result of TRUE.
BOOL EnumThreadWindows(DWORD thread_id, WNDENUMPROC proc, LPARAM lparam) {
  if (!proc) return FALSE;
  std::vector<HWND> mine;
  {
    auto lock = Lock();
    for (HWND h : S().top_level) {
      Window* w = FindLocked(h);
      if (w && w->thread_id == thread_id && !w->message_only) mine.push_back(h);
    }
  }
  for (HWND h : mine) {
    if (!proc(h, lparam)) return FALSE;
  }
  return TRUE;
}

HWND FindWindowA(LPCSTR class_name, LPCSTR title) { return FindWindowExA(0, 0, class_name, title); }

HWND FindWindowExA(HWND parent, HWND child_after, LPCSTR class_name, LPCSTR title) {
  // Children and message-only windows are searched in this process alone, under the lock. With no
  // parent or the desktop, the search covers the top-level windows of the whole desktop.
  if (parent == HWND_MESSAGE || (parent && parent != kDesktopWindow)) {
    auto lock = Lock();
    std::vector<HWND> candidates;
    if (parent == HWND_MESSAGE) {
      for (HWND h : S().top_level) {
        if (FindLocked(h)->message_only) candidates.push_back(h);
      }
    } else {
      Window* p = FindLocked(parent);
      if (!p) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
      }
      candidates = p->children;
    }
    // The search starts behind child_after, so passing the last result back gives the next match.
    // A child_after that is not in the list means nothing is found.
    bool started = child_after == 0;
    for (HWND h : candidates) {
      if (!started) {
        started = h == child_after;
        continue;
      }
      Window* w = FindLocked(h);
      if (ClassMatches(class_name, w->cls->name, w->cls->atom) && TextMatches(title, w->text)) return h;
    }
    return 0;
  }
  bool started = child_after == 0;
  for (const auto& e : DesktopTopLevel()) {
    if (!started) {
      started = e.hwnd == child_after;
      continue;
    }
    if (ClassMatches(class_name, e.class_name, e.atom) && TextMatches(title, e.text)) return e.hwnd;
  }
  // Finding nothing is not an error, so an older error code is cleared.
  SetLastError(ERROR_SUCCESS);
  return 0;
}

namespace platform::user::detail {

namespace {

bool RegionHolds(const Window* w, POINT screen) {
  const DcProvider* dc = S().dc;
  // Without a region test a window fills its whole rectangle. Otherwise the point is passed
  // relative to the window's corner: for a window at 100, 50 the screen point 130, 60 becomes 30,
  // 10. The test runs under the lock, so it must not call functions that take it.
  if (!dc || !dc->region_contains) return true;
  RECT r = WindowRectScreenLocked(w);
  return dc->region_contains(w->hwnd, screen.x - r.left, screen.y - r.top) != FALSE;
}

// Goes down one level per round: the first child in z order that holds the point becomes the next
// w, until no child does. Hidden and disabled children are passed over, so the point falls to a
// sibling below or to the parent.
HWND DeepestChildLocked(Window* w, POINT pt, bool skip_transparent) {
  for (;;) {
    HWND next = 0;
    for (HWND c : w->children) {
      Window* cw = FindLocked(c);
      if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED)) continue;
      if (skip_transparent && (cw->ex_style & WS_EX_TRANSPARENT)) continue;
      RECT r = WindowRectScreenLocked(cw);
      if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom && RegionHolds(cw, pt)) {
        next = c;
        break;
      }
    }
    if (!next) return w->hwnd;
    w = FindLocked(next);
  }
}

}  // namespace

HWND WindowFromPointLocked(POINT pt, bool skip_transparent) {
  for (HWND h : S().top_level) {
    Window* w = FindLocked(h);
    if (!w || w->message_only || !(w->style & WS_VISIBLE)) continue;
    if (skip_transparent && (w->ex_style & WS_EX_TRANSPARENT)) continue;
    RECT r = w->rect;
    // The right and bottom edges lie outside: a window from 0 to 100 holds 99 but not 100. A miss
    // in the region lets the search go on to the windows below.
    if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom || !RegionHolds(w, pt)) continue;
    return DeepestChildLocked(w, pt, skip_transparent);
  }
  return 0;
}

}  // namespace platform::user::detail

HWND WindowFromPoint(POINT point) {
  auto lock = Lock();
  return WindowFromPointLocked(point, true);
}

// Looks at direct children only and does not descend. A point outside the parent gives 0, and a
// point inside it that no child holds gives the parent.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  auto lock = Lock();
  Window* p = FindLocked(parent);
  if (!p) return 0;
  POINT origin = ClientOriginLocked(p);
  // The point comes in client coordinates, while the rectangles compared below are on the screen.
  // With the client origin at 108, 131 the point 10, 20 becomes 118, 151.
  POINT screen{point.x + origin.x, point.y + origin.y};
  RECT wr = WindowRectScreenLocked(p);
  if (screen.x < wr.left || screen.x >= wr.right || screen.y < wr.top || screen.y >= wr.bottom) return 0;
  for (HWND c : p->children) {
    Window* w = FindLocked(c);
    if (!w) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(w->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (w->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (w->ex_style & WS_EX_TRANSPARENT)) continue;
    RECT r = WindowRectScreenLocked(w);
    if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) return c;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }

BOOL ChangeWindowMessageFilterEx(HWND hwnd, UINT message, DWORD action, PCHANGEFILTERSTRUCT status) {
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Checked before the set is touched, so a status of the wrong size changes nothing.
  if (status && status->cbSize != sizeof(CHANGEFILTERSTRUCT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD ext = MSGFLTINFO_NONE;
  switch (action) {
    case MSGFLT_ALLOW:
      // insert and erase tell whether the set changed. Allowing a message twice still succeeds,
      // and only ExtStatus says that it was allowed already.
      if (!w->allowed_foreign.insert(message).second) ext = MSGFLTINFO_ALREADYALLOWED_FORWND;
      break;
    case MSGFLT_DISALLOW:
      if (w->allowed_foreign.erase(message) == 0) ext = MSGFLTINFO_ALREADYDISALLOWED_FORWND;
      break;
    case MSGFLT_RESET:
      // Empties the window's whole set; the message argument plays no part.
      w->allowed_foreign.clear();
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
  if (status) status->ExtStatus = ext;
  return TRUE;
}
