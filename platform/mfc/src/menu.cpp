// Menus, popup tracking and system menus.
#include "internal.h"

#include "platform/kernel/codepage.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::mfc::detail {
namespace {

// Keeps menus as in-memory item lists behind numeric handles and runs popups as windows with a
// nested message loop. The public functions look a handle up in g_menus under g_lock and edit or
// read its items. Track copies the items and works on the copy without the lock, so messages can
// reach the owner while the popup is open, and TrackPopupMenu turns the chosen id into a posted
// command or a return value. System menus are built on first request, and LoadMenuA builds a menu
// tree from a text resource.
struct MenuItem {
  UINT flags = 0;
  UINT_PTR id = 0;
  std::string text;
  HMENU submenu = 0;
};
struct Menu {
  std::vector<MenuItem> items;
  bool system = false;
  UINT default_item = static_cast<UINT>(-1);
};

// Guards the handle maps below and g_bars. It is recursive because GetSystemMenu calls NewMenu
// while already holding it. A Menu pointer from Find or Locate is good only while the lock is
// held, since another thread could erase the entry.
std::recursive_mutex g_lock;
std::map<HMENU, Menu> g_menus;
std::map<HWND, HMENU> g_system_menus;
// Incremented before use, so the first handle is 0x5001. Handles of destroyed menus are not handed
// out again, which lets a stale handle be recognised by a failed lookup.
HMENU g_next = 0x5000;
// The popup whose loop is running on this thread, and the request to end it. Both are per thread,
// so EndMenu cannot close a menu that another thread is tracking.
thread_local HWND t_tracking = 0;
thread_local bool t_end = false;

Menu* Find(HMENU menu) {
  auto it = g_menus.find(menu);
  return it == g_menus.end() ? nullptr : &it->second;
}

HMENU NewMenu() {
  std::lock_guard lock(g_lock);
  HMENU h = ++g_next;
  g_menus[h];
  return h;
}

// Index of an item by command (searching submenus) or position.
Menu* Locate(HMENU menu, UINT which, UINT flags, size_t* index) {
  // The returned menu is the one that holds the item, which may be a submenu of the one passed in,
  // and *index counts within that returned menu. On failure *index is left unset.
  Menu* m = Find(menu);
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (which >= m->items.size()) return nullptr;
    *index = which;
    return m;
  }
  // Direct items are tried before submenus, so with a duplicate id the item nearest the root wins
  // over a nested one. Popup items are passed over because they carry a handle and no command id;
  // they can be reached only with MF_BYPOSITION.
  for (size_t i = 0; i < m->items.size(); ++i) {
    if (!(m->items[i].flags & MF_POPUP) && m->items[i].id == which) {
      *index = i;
      return m;
    }
  }
  for (auto& item : m->items) {
    if (item.flags & MF_POPUP) {
      if (Menu* sub = Locate(item.submenu, which, flags, index)) return sub;
    }
  }
  return nullptr;
}

// Builds a stored item from the arguments of the append, insert and modify calls. With MF_POPUP
// the id argument is really a submenu handle and goes to submenu, leaving id at 0. The bits that
// only tell a call how to act are stripped from the stored flags.
MenuItem MakeItem(UINT flags, UINT_PTR id, LPCSTR text) {
  MenuItem item;
  item.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
  if (flags & MF_POPUP) {
    item.submenu = static_cast<HMENU>(id);
  } else {
    item.id = id;
  }
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) item.text = text;
  return item;
}

// Clearing first lets the same function both fill a new menu and reset one the program has edited,
// while its handle stays the same.
void FillSystemMenu(Menu& m) {
  m.items.clear();
  m.system = true;
  auto add = [&](UINT id, const char* text) { m.items.push_back(MakeItem(MF_STRING, id, text)); };
  add(SC_RESTORE, "还原(&R)");
  add(SC_MOVE, "移动(&M)");
  add(SC_SIZE, "大小(&S)");
  add(SC_MINIMIZE, "最小化(&N)");
  add(SC_MAXIMIZE, "最大化(&X)");
  m.items.push_back(MakeItem(MF_SEPARATOR, 0, nullptr));
  add(SC_CLOSE, "关闭(&C)");
}

// ---- The popup window ----------------------------------------------------------

constexpr int kItemHeight = 19, kSeparatorHeight = 8, kMinWidth = 120;
constexpr const char* kPopupClass = "#32768";

// State of one open popup, living on Track's stack and lent to the window through a property.
// rects[i] is the row of items[i], so both vectors must keep the same length and order; hot is -1
// when no row is highlighted.
struct Tracking {
  HMENU menu = 0;
  int hot = -1;
  std::vector<RECT> rects;
  std::vector<MenuItem> items;
};

// Decides what a click or key may choose. Submenu rows are excluded too, so choosing one leaves
// the popup open.
bool Selectable(const MenuItem& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_POPUP)); }

LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Null before Track has set the property and again after it is removed. Painting then stops
  // after the empty frame.
  auto* t = static_cast<Tracking*>(GetPropPtrA(hwnd, "platform.menu"));
  switch (msg) {
    case WM_MOUSEACTIVATE:
      // Keeps the activation where it was when the popup is clicked.
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      // Painting fills the whole client area, so erasing first would only add flicker.
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, wparam);
      HDC dc = paint.dc();
      RECT r = paint.client();
      FillSolid(dc, r, GetSysColor(COLOR_MENU));
      FrameSolid(dc, r, RGB(0x80, 0x80, 0x80));
      if (!t) return 0;
      HGDIOBJ old = SelectObject(dc, DefaultFont());
      for (size_t i = 0; i < t->items.size(); ++i) {
        const MenuItem& item = t->items[i];
        RECT ir = t->rects[i];
        if (item.flags & MF_SEPARATOR) {
          RECT line{ir.left + 2, (ir.top + ir.bottom) / 2, ir.right - 2, (ir.top + ir.bottom) / 2 + 1};
          FillSolid(dc, line, RGB(0x80, 0x80, 0x80));
          continue;
        }
        bool hot = static_cast<int>(i) == t->hot;
        if (hot) FillSolid(dc, ir, GetSysColor(COLOR_HIGHLIGHT));
        // The grayed colour takes precedence over the highlight colour, though a grayed row under
        // the mouse still gets the highlighted background.
        COLORREF colour = (item.flags & (MF_GRAYED | MF_DISABLED)) ? GetSysColor(COLOR_GRAYTEXT)
                          : hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_MENUTEXT);
        if (item.flags & MF_CHECKED) {
          // A 5 pixel square, centred in the 19 pixel row: 7 above, 5 for the mark, 7 below.
          RECT mark{ir.left + 6, ir.top + 7, ir.left + 11, ir.top + 12};
          FillSolid(dc, mark, colour);
        }
        RECT tr{ir.left + 18, ir.top, ir.right - 8, ir.bottom};
        std::string text = item.text;
        std::string shortcut;
        // Text after a tab is the shortcut and is drawn right-aligned in the same rectangle.
        // "Copy\tCtrl+C" gives "Copy" at the left and "Ctrl+C" at the right.
        if (auto tab = text.find('\t'); tab != std::string::npos) {
          shortcut = text.substr(tab + 1);
          text.resize(tab);
        }
        DrawTextLine(dc, text, tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT, colour);
        if (!shortcut.empty()) DrawTextLine(dc, shortcut, tr, DT_SINGLELINE | DT_VCENTER | DT_RIGHT, colour);
        if (item.flags & MF_POPUP) DrawTextLine(dc, ">", tr, DT_SINGLELINE | DT_VCENTER | DT_RIGHT, colour);
      }
      SelectObject(dc, old);
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

// Returns the row under a client point, separators included, or -1 on the border. Callers have to
// filter separators themselves.
int ItemAt(const Tracking& t, POINT client) {
  for (size_t i = 0; i < t.rects.size(); ++i) {
    if (PtInRect(&t.rects[i], client)) return static_cast<int>(i);
  }
  return -1;
}

// Moves the highlight by one row, wrapping at the ends and skipping separators. With no current
// row it starts just outside the list, so Down lands on row 0 and Up on the last row. With three
// rows and a separator in the middle, Down from 0 tries 1, rejects it and returns 2. It gives -1
// when there is no row to stop at.
int StepHot(const Tracking& t, int from, int step) {
  int n = static_cast<int>(t.items.size());
  int i = from < 0 ? (step > 0 ? n - 1 : 0) : from;
  for (int k = 0; k < n; ++k) {
    i = (i + step + n) % n;
    if (!(t.items[static_cast<size_t>(i)].flags & MF_SEPARATOR)) return i;
  }
  return -1;
}

// Runs the popup; the chosen command, or 0.
UINT_PTR Track(HMENU menu, UINT flags, int x, int y, HWND owner) {
  Tracking t;
  t.menu = menu;
  bool system;
  {
    // The lock covers just the copy. Holding it across the SendMessageA calls below could deadlock
    // if the owner belongs to another thread and its handler uses a menu function.
    std::lock_guard lock(g_lock);
    Menu* m = Find(menu);
    if (!m) return 0;
    t.items = m->items;
    system = m->system;
  }
  if (!(flags & TPM_NONOTIFY) && owner) {
    SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
    SendMessageA(owner, WM_INITMENUPOPUP, static_cast<WPARAM>(menu), MAKELPARAM(0, system ? 1 : 0));
    std::lock_guard lock(g_lock);
    // If the handler destroyed the menu, the lookup fails and the earlier copy is shown.
    if (Menu* m = Find(menu)) t.items = m->items;  // the owner may have changed it
  }
  if (t.items.empty()) return 0;
  // Layout.
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, DefaultFont());
  // Rows start 2 pixels down. An item, a separator and an item take 2 to 21, 21 to 29 and 29 to
  // 48, and the 2 added after the loop makes the popup 50 high. The right edges stay 0 until the
  // widest text is known.
  int width = kMinWidth, height = 2;
  for (const MenuItem& item : t.items) {
    int h = (item.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
    t.rects.push_back(RECT{1, height - 1 + 1, 0, height - 1 + 1 + h});
    height += h;
    // The 40 pixels cover the check mark column at the left, the right margin and some spare room
    // between text and shortcut.
    if (!(item.flags & MF_SEPARATOR)) width = std::max<int>(width, TextSize(dc, item.text).cx + 40);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  height += 2;
  for (RECT& r : t.rects) r.right = width - 1;
  if (flags & TPM_CENTERALIGN) x -= width / 2;
  else if (flags & TPM_RIGHTALIGN) x -= width;
  if (flags & TPM_VCENTERALIGN) y -= height / 2;
  else if (flags & TPM_BOTTOMALIGN) y -= height;
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // Pushes the popup back into the work area: with an area of 0 to 1920 and a width of 200, x =
  // 1800 becomes 1720. The inner max keeps the upper bound from falling below the lower one when
  // the popup is larger than the area, which std::clamp does not allow.
  x = std::clamp(x, static_cast<int>(work.left), std::max<int>(work.left, work.right - width));
  y = std::clamp(y, static_cast<int>(work.top), std::max<int>(work.top, work.bottom - height));
  platform::mfc::RegisterControlClasses();  // a menu needs no control made before it
  HWND popup = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kPopupClass, "", WS_POPUP, x, y,
                               width, height, owner, 0, 0, nullptr);
  if (!popup) return 0;
  // The window now points at a local variable, so every way out from here on must pass the cleanup
  // after the loop.
  SetPropPtrA(popup, "platform.menu", &t);
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  UpdateWindow(popup);
  // A dispatched message may open another menu on this thread. The previous popup is remembered so
  // that it can be put back afterwards.
  HWND outer = t_tracking;
  t_tracking = popup;
  t_end = false;
  // Capture brings in mouse messages from outside the popup, which the loop needs to notice a
  // click elsewhere.
  SetCapture(popup);
  UINT_PTR chosen = 0;
  bool done = false;
  auto set_hot = [&](int hot) {
    // Repaints and notifies just when the row changes, so a stream of mouse moves within one row
    // costs nothing. Losing the highlight repaints but sends no WM_MENUSELECT.
    if (hot != t.hot) {
      t.hot = hot;
      InvalidateRect(popup, nullptr, TRUE);
      UpdateWindow(popup);
      if (owner && !(flags & TPM_NONOTIFY) && hot >= 0) {
        const MenuItem& item = t.items[static_cast<size_t>(hot)];
        SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(item.id), static_cast<WORD>(item.flags)),
                     static_cast<LPARAM>(menu));
      }
    }
  };
  auto choose = [&](int index) {
    if (index < 0) return;
    const MenuItem& item = t.items[static_cast<size_t>(index)];
    if (!Selectable(item)) return;
    chosen = item.id;
    done = true;
  };
  while (!done && !t_end) {
    MSG m;
    BOOL got = GetMessageA(&m, 0, 0, 0);
    if (got <= 0) {
      // WM_QUIT was meant for the outer message loop, so it is posted again with its exit code.
      if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    bool mouse = m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST;
    bool ncmouse = m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK;
    if (mouse || ncmouse) {
      // The message's own screen position is used because lParam is relative to a different origin
      // in client and non-client messages.
      POINT pt = m.pt;
      ScreenToClient(popup, &pt);
      RECT client;
      GetClientRect(popup, &client);
      bool inside = PtInRect(&client, pt);
      int at = inside ? ItemAt(t, pt) : -1;
      switch (m.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
          set_hot(at >= 0 && !(t.items[static_cast<size_t>(at)].flags & MF_SEPARATOR) ? at : -1);
          break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
          // The press that dismisses the menu is swallowed and does not reach the window beneath.
          // A press inside does nothing yet; the release chooses.
          if (!inside) done = true;
          break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
          if (m.message == WM_RBUTTONUP && !(flags & TPM_RIGHTBUTTON)) break;
          if (inside) choose(at);
          break;
        default:
          break;
      }
      continue;
    }
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      switch (m.wParam) {
        case VK_ESCAPE:
        case VK_MENU:
          done = true;
          break;
        case VK_UP: set_hot(StepHot(t, t.hot, -1)); break;
        case VK_DOWN: set_hot(StepHot(t, t.hot, 1)); break;
        case VK_RETURN: choose(t.hot); break;
        default:
          break;
      }
      continue;
    }
    if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
      // The underlined letter (after '&') chooses its item.
      char key = static_cast<char>(std::toupper(static_cast<unsigned char>(m.wParam)));
      for (size_t i = 0; i < t.items.size() && !done; ++i) {
        auto amp = t.items[i].text.find('&');
        if (amp != std::string::npos && amp + 1 < t.items[i].text.size() &&
            std::toupper(static_cast<unsigned char>(t.items[i].text[amp + 1])) == key) {
          choose(static_cast<int>(i));
        }
      }
      continue;
    }
    if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
    if (GetCapture() != popup) break;  // someone took the mouse: the menu ends
  }
  t_tracking = outer;
  if (GetCapture() == popup) ReleaseCapture();
  // Detached before the window goes, so messages sent during destruction find no pointer to the
  // stack object.
  RemovePropPtrA(popup, "platform.menu");
  DestroyWindow(popup);
  if (owner && !(flags & TPM_NONOTIFY)) {
    // Zero items with flags 0xFFFF and no menu is the standard sign that the menu has closed. It
    // goes out before the caller posts any command.
    SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
  }
  (void)system;
  return chosen;
}

}  // namespace

void RegisterMenuClass() {
  RegisterControlClass(kPopupClass, ClassEntry<PopupProc>, CS_SAVEBITS | CS_DBLCLKS, IDC_ARROW, COLOR_MENU);
}

bool MenuIsSystem(HMENU menu) {
  std::lock_guard lock(g_lock);
  Menu* m = Find(menu);
  return m && m->system;
}

UINT_PTR TrackMenu(HMENU menu, UINT flags, int x, int y, HWND owner) { return Track(menu, flags, x, y, owner); }

}  // namespace platform::mfc::detail

using namespace platform::mfc::detail;

HMENU CreatePopupMenu() { return NewMenu(); }
HMENU CreateMenu() { return NewMenu(); }

// Collects the submenu handles before the erase, because m dangles afterwards, then destroys them
// recursively. As the entry is already gone, a menu that is reached twice simply fails the second
// lookup and the recursion ends.
BOOL DestroyMenu(HMENU menu) {
  std::vector<HMENU> subs;
  {
    std::lock_guard lock(g_lock);
    Menu* m = Find(menu);
    if (!m) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return FALSE;
    }
    for (auto& item : m->items) {
      if (item.flags & MF_POPUP) subs.push_back(item.submenu);
    }
    g_menus.erase(menu);
  }
  for (HMENU sub : subs) DestroyMenu(sub);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard lock(g_lock);
  return Find(menu) != nullptr;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
  std::lock_guard lock(g_lock);
  Menu* m = Find(menu);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  m->items.push_back(MakeItem(flags, id, text));
  return TRUE;
}

// By position, an index past the end is cut to the end, so 10 in a menu of three items appends. By
// command, the new item goes before the match in whichever submenu holds it, and with no match it
// is appended to the menu passed in.
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
  std::lock_guard lock(g_lock);
  Menu* m = Find(menu);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  size_t index = m->items.size();
  if (flags & MF_BYPOSITION) {
    index = std::min<size_t>(position, m->items.size());
  } else {
    size_t found;
    Menu* owner = Locate(menu, position, 0, &found);
    if (owner) {
      owner->items.insert(owner->items.begin() + static_cast<ptrdiff_t>(found), MakeItem(flags, id, text));
      return TRUE;
    }
  }
  m->items.insert(m->items.begin() + static_cast<ptrdiff_t>(index), MakeItem(flags, id, text));
  return TRUE;
}

// Replaces the whole item. Check and gray state come from the new flags, so a caller that wants to
// keep them has to pass them again.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
  std::lock_guard lock(g_lock);
  size_t index;
  Menu* m = Locate(menu, position, flags, &index);
  if (!m) return FALSE;
  m->items[index] = MakeItem(flags, id, text);
  return TRUE;
}

// Takes out the item but leaves an attached submenu alive, so its handle can be reused. DeleteMenu
// destroys it as well.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  std::lock_guard lock(g_lock);
  size_t index;
  Menu* m = Locate(menu, position, flags, &index);
  if (!m) return FALSE;
  m->items.erase(m->items.begin() + static_cast<ptrdiff_t>(index));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  HMENU sub = 0;
  {
    std::lock_guard lock(g_lock);
    size_t index;
    Menu* m = Locate(menu, position, flags, &index);
    if (!m) return FALSE;
    if (m->items[index].flags & MF_POPUP) sub = m->items[index].submenu;
    m->items.erase(m->items.begin() + static_cast<ptrdiff_t>(index));
  }
  // Runs after the item is erased, so the parent no longer refers to the submenu when it
  // disappears.
  if (sub) DestroyMenu(sub);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard lock(g_lock);
  Menu* m = Find(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

// Submenu rows give -1 just as a bad position does; separators made with id 0 give 0.
UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard lock(g_lock);
  Menu* m = Find(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
  const MenuItem& item = m->items[static_cast<size_t>(position)];
  return (item.flags & MF_POPUP) ? static_cast<UINT>(-1) : static_cast<UINT>(item.id);
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard lock(g_lock);
  Menu* m = Find(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return 0;
  return m->items[static_cast<size_t>(position)].submenu;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
  std::lock_guard lock(g_lock);
  size_t index;
  Menu* m = Locate(menu, id, flags, &index);
  return m ? m->items[index].flags : static_cast<UINT>(-1);
}

// Returns the number of bytes copied without the terminator, or the full length when there is no
// buffer. A 10 byte text with size 5 yields 4 bytes and a zero.
int GetMenuStringA(HMENU menu, UINT id, LPSTR buffer, int size, UINT flags) {
  std::lock_guard lock(g_lock);
  size_t index;
  Menu* m = Locate(menu, id, flags, &index);
  if (!m) return 0;
  const std::string& text = m->items[index].text;
  if (!buffer || size <= 0) return static_cast<int>(text.size());
  int n = std::min<int>(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

// The check argument carries both the new state and the lookup mode, since MF_BYPOSITION travels
// in the same word. The result is the former state, or -1 if no item matched.
DWORD CheckMenuItem(HMENU menu, UINT id, UINT check) {
  std::lock_guard lock(g_lock);
  size_t index;
  Menu* m = Locate(menu, id, check, &index);
  if (!m) return static_cast<DWORD>(-1);
  UINT& f = m->items[index].flags;
  DWORD old = f & MF_CHECKED;
  f = (f & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable) {
  std::lock_guard lock(g_lock);
  size_t index;
  Menu* m = Locate(menu, id, enable, &index);
  if (!m) return -1;
  UINT& f = m->items[index].flags;
  UINT old = f & (MF_GRAYED | MF_DISABLED);
  f = (f & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(old);
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT) {
  std::lock_guard lock(g_lock);
  Menu* m = Find(menu);
  if (!m) return FALSE;
  m->default_item = item;
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  UINT_PTR chosen = TrackMenu(menu, flags, x, y, owner);
  // With TPM_RETURNCMD the id is the result and nothing is posted.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && owner) {
    // The command is posted, so the owner handles it after tracking has fully unwound. System menu
    // choices go as WM_SYSCOMMAND, others as WM_COMMAND with the low 16 bits of the id.
    if (MenuIsSystem(menu)) {
      PostMessageA(owner, WM_SYSCOMMAND, chosen, 0);
    } else {
      PostMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    }
  }
  return chosen ? TRUE : FALSE;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void*) {
  return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

// The loop tests t_end only between messages and may be blocked in GetMessageA, so a WM_NULL is
// posted to wake it.
BOOL EndMenu() {
  if (!t_tracking) return FALSE;
  t_end = true;
  PostMessageA(t_tracking, WM_NULL, 0, 0);
  return TRUE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!IsWindow(hwnd)) return 0;
  std::lock_guard lock(g_lock);
  auto it = g_system_menus.find(hwnd);
  // The second test catches a menu the program has destroyed: its handle is still in the map but
  // no longer resolves, and a fresh menu replaces it.
  if (it == g_system_menus.end() || !Find(it->second)) {
    if (revert) return 0;
    HMENU h = NewMenu();
    FillSystemMenu(g_menus[h]);
    g_system_menus[hwnd] = h;
    return h;
  }
  if (revert) {
    FillSystemMenu(g_menus[it->second]);
    return 0;
  }
  return it->second;
}

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
  HRSRC res = FindResourceA(instance, name, RT_MENU);
  if (!res) return 0;
  auto* data = static_cast<const char*>(LockResource(LoadResource(instance, res)));
  if (!data) return 0;
  std::string_view text(data, SizeofResource(instance, res));
  // Lines: popup "text" / item <id> "text" [grayed] [checked] / separator / end
  HMENU root = CreateMenu();
  // The last entry is the menu now being filled. A popup line appends a submenu to it and pushes
  // that submenu, and an end line pops. The root is not popped, so surplus end lines do no harm.
  std::vector<HMENU> stack{root};
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    auto quoted = [&]() -> std::string {
      // Takes everything between the first and last quote, so inner quotes survive, and converts
      // it from UTF-8 to GBK. A line with fewer than two quotes gives an empty text.
      size_t a = line.find('"'), b = line.rfind('"');
      return a != std::string::npos && b > a ? platform::Utf8ToGbk(line.substr(a + 1, b - a - 1)) : std::string();
    };
    if (line.rfind("popup", 0) == 0) {
      HMENU sub = CreatePopupMenu();
      AppendMenuA(stack.back(), MF_POPUP, static_cast<UINT_PTR>(sub), quoted().c_str());
      stack.push_back(sub);
    } else if (line.rfind("item", 0) == 0) {
      // Base 0 accepts hexadecimal as well as decimal, so "item 0x10" has id 16.
      UINT id = static_cast<UINT>(std::strtoul(line.c_str() + 4, nullptr, 0));
      UINT flags = MF_STRING;
      if (line.find(" grayed") != std::string::npos) flags |= MF_GRAYED;
      if (line.find(" checked") != std::string::npos) flags |= MF_CHECKED;
      AppendMenuA(stack.back(), flags, id, quoted().c_str());
    } else if (line.rfind("separator", 0) == 0) {
      AppendMenuA(stack.back(), MF_SEPARATOR, 0, nullptr);
    } else if (line.rfind("end", 0) == 0) {
      if (stack.size() > 1) stack.pop_back();
    } else {
      // Each submenu was attached to its parent before being filled, so destroying the root frees
      // the whole partial tree.
      DestroyMenu(root);
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
  }
  return root;
}

namespace {
// Menu bar handle per window, guarded by g_lock. A stored 0 reads the same as no entry in GetMenu.
std::map<HWND, HMENU> g_bars;
}

HMENU GetMenu(HWND hwnd) {
  std::lock_guard lock(g_lock);
  auto it = g_bars.find(hwnd);
  return it == g_bars.end() ? 0 : it->second;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!IsWindow(hwnd)) return FALSE;
  std::lock_guard lock(g_lock);
  g_bars[hwnd] = menu;
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) { return IsWindow(hwnd); }

namespace platform::mfc {
// Gives the popup being tracked on the calling thread, or 0 if there is none.
HWND TrackedMenuWindow() { return t_tracking; }
}  // namespace platform::mfc
