// CWnd: attachment, message routing to the virtual handlers, reflection.
#include "internal.h"
#include "platform/mfc/afxcmn.h"

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// Guards g_permanent, which all threads share. It covers the map itself, not the lifetime of a
// CWnd found in it.
std::recursive_mutex g_map_lock;
// Windows bound to an object by Attach, SubclassWindow or creation. The pointers do not own their
// objects.
std::unordered_map<HWND, CWnd*> g_permanent;
// Wrappers made by FromHandle for windows without an object of their own. The map owns them and
// may delete or replace them in a later lookup, so callers should not store the pointers.
thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>> t_temporary;
// The object whose window is being created on this thread, from CreateEx until RouteToPendingCWnd
// claims it for the window's first message.
thread_local CWnd* t_creating = nullptr;

void MapWindow(HWND hwnd, CWnd* wnd) {
  std::lock_guard lock(g_map_lock);
  if (wnd) {
    g_permanent[hwnd] = wnd;
  } else {
    g_permanent.erase(hwnd);
  }
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// End of the chain for windows of the layer's own class and for objects with no earlier procedure:
// the window's scroll bars get the message first, then DefWindowProcA.
LRESULT CALLBACK AfxDefaultProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  LRESULT r = 0;
  if (platform::mfc::detail::HandleWindowScrollBars(hwnd, msg, wparam, lparam, &r)) return r;
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

constexpr const char* kAfxClass = "AfxWnd";

}  // namespace

namespace platform::mfc::detail {
void RegisterAfxClass() {
  RegisterControlClass(kAfxClass, ClassEntry<AfxDefaultProc>, CS_DBLCLKS, IDC_ARROW, COLOR_WINDOW);
}
}  // namespace platform::mfc::detail

// Joins window handles and objects: Hook binds the two, and Call is the way a window's messages
// reach CWnd::WindowProc.
struct CWndRouting {
  static LRESULT Call(CWnd* wnd, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Messages nest: a WM_CREATE handler that resizes its window receives WM_SIZE before it is
    // done. Restoring the outer message afterwards lets its Default() still pass on WM_CREATE.
    MSG saved = wnd->m_current;
    wnd->m_current = MSG{hwnd, msg, wparam, lparam, 0, {0, 0}};
    LRESULT r = wnd->WindowProc(msg, wparam, lparam);
    if (msg == WM_NCDESTROY) {
      // The window is gone: detach, then let the object end itself.
      WNDPROC super = wnd->m_pfnSuper;
      (void)super;
      // The object is unbound before PostNcDestroy so that an override can delete it. For the same
      // reason nothing touches `wnd` afterwards, and the saved message is not restored on this
      // path.
      MapWindow(hwnd, nullptr);
      wnd->m_hWnd = 0;
      wnd->m_pfnSuper = nullptr;
      wnd->PostNcDestroy();
      return r;
    }
    wnd->m_current = saved;
    return r;
  }
  // Records the binding only; putting AfxWndProc in place is left to the caller.
  static void Hook(CWnd* wnd, HWND hwnd, WNDPROC super) {
    wnd->m_hWnd = hwnd;
    wnd->m_pfnSuper = super;
    MapWindow(hwnd, wnd);
  }
};

namespace {

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  if (!wnd) return DefWindowProcA(hwnd, msg, wparam, lparam);
  return CWndRouting::Call(wnd, hwnd, msg, wparam, lparam);
}

}  // namespace

namespace platform::mfc::detail {

// Binds the object waiting in t_creating to the window whose message has just arrived, then
// delivers that message. `proc` becomes the object's earlier procedure, so Default() ends up in
// the class's own code. False means nothing was claimed and the caller handles the message itself.
bool RouteToPendingCWnd(HWND hwnd, WNDPROC proc, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  CWnd* wnd = t_creating;
  if (!wnd || CWnd::FromHandlePermanent(hwnd)) return false;
  // Cleared before the message is delivered: a handler that creates child windows would otherwise
  // see the first child claimed for this same object.
  t_creating = nullptr;
  CWndRouting::Hook(wnd, hwnd, proc);
  // Later messages go straight to AfxWndProc; the current one is already under way and is
  // therefore passed on by hand below.
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  *result = CWndRouting::Call(wnd, hwnd, msg, wparam, lparam);
  return true;
}

// Returns the previous value so that the caller can put it back, as CreateEx does, when creations
// nest.
CWnd* SetCreatingWindow(CWnd* wnd) {
  CWnd* old = t_creating;
  t_creating = wnd;
  return old;
}

}  // namespace platform::mfc::detail

// ---- CWnd --------------------------------------------------------------------

CWnd::~CWnd() {
  // The window is destroyed only if the permanent map names this very object. Temporary wrappers
  // are not in that map, so deleting one leaves its window alone.
  if (m_hWnd && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this) {
    HWND hwnd = m_hWnd;
    // Unhooked first, so the messages of the destruction do not reach the virtual handlers of an
    // object already being destructed. The handle is copied beforehand because this call clears
    // it.
    UnsubclassWindow();
    ::DestroyWindow(hwnd);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  if (!hwnd) return nullptr;
  std::lock_guard lock(g_map_lock);
  auto it = g_permanent.find(hwnd);
  return it == g_permanent.end() ? nullptr : it->second;
}

// Gives the bound object if there is one, otherwise this thread's temporary wrapper. A nonzero
// handle therefore yields an object even if it names no window; zero yields null.
CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (CWnd* wnd = FromHandlePermanent(hwnd)) return wnd;
  return platform::mfc::detail::TemporaryWindow(hwnd, typeid(CWnd), [] { return new CWnd; });
}

CWnd* platform::mfc::detail::TemporaryWindow(HWND hwnd, const std::type_info& type, CWnd* (*make)()) {
  // Once past 256 entries, each lookup drops the wrappers of windows that no longer exist. Those
  // of live windows stay, so the map can grow beyond that number.
  if (t_temporary.size() > 256) {
    for (auto it = t_temporary.begin(); it != t_temporary.end();) {
      it = ::IsWindow(it->first) ? std::next(it) : t_temporary.erase(it);
    }
  }
  auto& slot = t_temporary[hwnd];
  const CWnd* held = slot.get();
  // The wrapper is reused only if its dynamic type is exactly the one asked for. Wrapped first as
  // CWnd and then wanted as a derived type, the handle gets a new object, and pointers to the old
  // one become invalid.
  if (!held || typeid(*held) != type) {
    slot.reset(make());
    // The handle is set directly, not through Attach, which keeps the wrapper out of g_permanent.
    slot->m_hWnd = hwnd;
  }
  return slot.get();
}

// Binds without replacing the window procedure, so FromHandle finds this object but messages do
// not reach its handlers; SubclassWindow is the call for that.
BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd || m_hWnd) return FALSE;
  m_hWnd = hwnd;
  MapWindow(hwnd, this);
  return TRUE;
}

// Undoes the binding only. An installed AfxWndProc stays, which is why UnsubclassWindow restores
// the procedure before it calls this.
HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  if (hwnd) MapWindow(hwnd, nullptr);
  m_hWnd = 0;
  return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  // One window per object and one object per window: either side already being taken refuses the
  // call.
  if (!hwnd || m_hWnd || FromHandlePermanent(hwnd)) return FALSE;
  auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  // Bound before the procedure is swapped, so the first message to reach AfxWndProc already finds
  // its object and the earlier procedure.
  CWndRouting::Hook(this, hwnd, old);
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  // Runs with the window already hooked, so an override can use m_hWnd and send messages. A window
  // claimed through RouteToPendingCWnd does not pass here.
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  // If the dialog has no such item the handle is zero, and SubclassWindow refuses it.
  return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  HWND hwnd = m_hWnd;
  if (!hwnd) return 0;
  // Null for a window that was merely attached, whose procedure was not changed.
  if (m_pfnSuper) SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA&) { return TRUE; }
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

// Creates the window with this object waiting in t_creating, so that handlers already see the
// messages sent during creation, WM_CREATE among them.
BOOL CWnd::CreateEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int cx,
                    int cy, HWND parent, HMENU id_or_menu, LPVOID param) {
  platform::mfc::RegisterControlClasses();
  // PreCreateWindow gets this by reference, and the call below reads `cs` rather than the
  // parameters, so an override can change class, style, position or parent. Without a class name
  // the layer's own class is used.
  CREATESTRUCTA cs{param, AfxGetInstanceHandle(), id_or_menu, parent, cy, cx, y, x, static_cast<LONG>(style),
                   window_name, class_name ? class_name : kAfxClass, ex_style};
  // An override that returns FALSE stops here, before a window exists.
  if (!PreCreateWindow(cs)) return FALSE;
  CWnd* outer = t_creating;
  t_creating = this;
  HWND hwnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // False if no message of the new window was routed to this object, which is the case for a class
  // whose procedure does not call RouteToPendingCWnd.
  bool hooked = m_hWnd == hwnd && hwnd;
  // Put back on failure too, so that a window created later is not bound to this object.
  t_creating = outer;
  if (hwnd && !hooked && !m_hWnd) {
    // A class of someone else: take the window over after the fact.
    SubclassWindow(hwnd);
  }
  return hwnd ? TRUE : FALSE;
}

BOOL CWnd::CreateEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& r, CWnd* parent,
                    UINT id, LPVOID param) {
  // The rectangle gives edges, the call wants sizes: {10, 20, 110, 50} becomes position 10, 20 and
  // size 100 by 30.
  return CreateEx(ex_style, class_name, window_name, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                  parent ? parent->m_hWnd : 0, static_cast<HMENU>(id), param);
}

BOOL CWnd::Create(LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void*) {
  // WS_CHILD is added whatever the style says, and the last parameter is ignored.
  return CreateEx(0, class_name, window_name, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // A hooked window continues with the procedure it had before; an object without one goes to the
  // layer's default.
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wparam, lparam);
  return AfxDefaultProc(m_hWnd, message, wparam, lparam);
}

// Resends the message as it arrived, so changes a handler made to its own parameters have no
// effect here. To pass on different values, call DefWindowProc.
LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  // OnWndMsg returns FALSE for what it leaves open, and only then does the default processing
  // supply the result.
  if (!OnWndMsg(message, wparam, lparam, &result)) result = DefWindowProc(message, wparam, lparam);
  return result;
}

namespace {

// The child a parent-bound message came from, for reflection.
HWND SenderOf(HWND parent, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_COMMAND:
      return static_cast<HWND>(lparam);
    case WM_NOTIFY:
      return lparam ? reinterpret_cast<NMHDR*>(lparam)->hwndFrom : 0;
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      // For menus the structure carries a menu handle in hwndItem, so there is no child to reflect
      // to.
      return d && d->CtlType != ODT_MENU ? d->hwndItem : 0;
    }
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      // WM_MEASUREITEM carries no window handle, so the child is looked up by its control ID.
      return m && m->CtlType != ODT_MENU ? GetDlgItem(parent, static_cast<int>(m->CtlID)) : 0;
    }
    case WM_DELETEITEM:
      return lparam ? reinterpret_cast<DELETEITEMSTRUCT*>(lparam)->hwndItem : 0;
    case WM_COMPAREITEM:
      return lparam ? reinterpret_cast<COMPAREITEMSTRUCT*>(lparam)->hwndItem : 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_HSCROLL:
    case WM_VSCROLL:
      // For scroll messages from the window's own bars this is zero, so they are not reflected.
      return static_cast<HWND>(lparam);
    default:
      (void)wparam;
      return 0;
  }
}

}  // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  // Reflection: the child that caused the message may answer it itself.
  if (HWND child = SenderOf(m_hWnd, message, wparam, lparam); child && child != m_hWnd) {
    // Only children bound to an object can answer; for others no wrapper is made. If the child
    // declines, the message goes on to this window's handlers.
    if (CWnd* c = FromHandlePermanent(child)) {
      if (c->OnChildNotify(message, wparam, lparam, result)) return TRUE;
    }
  }
  // Decoded for every message, but meaningful only where lparam holds a position, as the mouse
  // messages do.
  CPoint pt(lparam);
  switch (message) {
    case WM_CREATE:
      *result = OnCreate(reinterpret_cast<LPCREATESTRUCTA>(lparam));
      return TRUE;
    // Handlers that return nothing leave *result at the 0 set by WindowProc, even if their
    // Default() call produced another value.
    case WM_DESTROY: OnDestroy(); return TRUE;
    case WM_NCDESTROY: OnNcDestroy(); return TRUE;
    case WM_CLOSE: OnClose(); return TRUE;
    case WM_PAINT: OnPaint(); return TRUE;
    case WM_ERASEBKGND: {
      CDC* dc = CDC::FromHandle(static_cast<HDC>(wparam));
      *result = OnEraseBkgnd(dc);
      return TRUE;
    }
    case WM_SIZE: OnSize(static_cast<UINT>(wparam), LOWORD(lparam), HIWORD(lparam)); return TRUE;
    // Read as signed, unlike the sizes above, because a window can lie left of or above the
    // origin: -10 must not turn into 65526.
    case WM_MOVE: OnMove(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)); return TRUE;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lparam)); return TRUE;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wparam), static_cast<UINT>(lparam)); return TRUE;
    case WM_TIMER: OnTimer(wparam); return TRUE;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wparam), pt); return TRUE;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wparam), pt); return TRUE;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wparam), pt); return TRUE;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wparam), pt); return TRUE;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wparam), pt); return TRUE;
    case WM_RBUTTONUP: OnRButtonUp(static_cast<UINT>(wparam), pt); return TRUE;
    case WM_MOUSEWHEEL:
      *result = OnMouseWheel(LOWORD(wparam), GET_WHEEL_DELTA_WPARAM(wparam), pt);
      return TRUE;
    case WM_MOUSEHOVER: OnMouseHover(static_cast<UINT>(wparam), pt); return TRUE;
    case WM_MOUSELEAVE: OnMouseLeave(); return TRUE;
    case WM_SETCURSOR:
      *result = OnSetCursor(FromHandle(static_cast<HWND>(wparam)), LOWORD(lparam), HIWORD(lparam));
      return TRUE;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wparam), LOWORD(lparam), HIWORD(lparam)); return TRUE;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wparam), LOWORD(lparam), HIWORD(lparam)); return TRUE;
    case WM_CHAR: OnChar(static_cast<UINT>(wparam), LOWORD(lparam), HIWORD(lparam)); return TRUE;
    case WM_SETFOCUS: OnSetFocus(FromHandle(static_cast<HWND>(wparam))); return TRUE;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(static_cast<HWND>(wparam))); return TRUE;
    case WM_HSCROLL:
      // The window's own bars send a zero handle, which reaches the handler as a null CWnd
      // pointer; a scroll bar control arrives as its object or wrapper.
      OnHScroll(LOWORD(wparam), HIWORD(wparam), FromHandle(static_cast<HWND>(lparam)));
      return TRUE;
    case WM_VSCROLL:
      OnVScroll(LOWORD(wparam), HIWORD(wparam), FromHandle(static_cast<HWND>(lparam)));
      return TRUE;
    case WM_DRAWITEM:
      OnDrawItem(static_cast<int>(wparam), reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
      *result = TRUE;
      return TRUE;
    case WM_MEASUREITEM:
      OnMeasureItem(static_cast<int>(wparam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lparam));
      *result = TRUE;
      return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR: {
      static constexpr UINT kTypes[] = {0, 1, 2, 3, 4, 5, 6};  // CTLCOLOR_MSGBOX .. CTLCOLOR_STATIC
      // The colour messages are numbered in sequence, so the distance from WM_CTLCOLORMSGBOX is
      // the type: 1 for an edit, 6 for a static control.
      UINT type = kTypes[message - WM_CTLCOLORMSGBOX];
      *result = static_cast<LRESULT>(OnCtlColor(CDC::FromHandle(static_cast<HDC>(wparam)),
                                                FromHandle(static_cast<HWND>(lparam)), type));
      return TRUE;
    }
    case WM_NCCALCSIZE:
      OnNcCalcSize(static_cast<BOOL>(wparam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam));
      return TRUE;
    case WM_NCHITTEST: *result = OnNcHitTest(pt); return TRUE;
    case WM_NCPAINT: OnNcPaint(); return TRUE;
    case WM_SYSCOMMAND: OnSysCommand(static_cast<UINT>(wparam), lparam); return TRUE;
    case WM_CONTEXTMENU: OnContextMenu(FromHandle(static_cast<HWND>(wparam)), pt); return TRUE;
    case WM_CAPTURECHANGED: OnCaptureChanged(FromHandle(static_cast<HWND>(lparam))); return TRUE;
    case WM_GETDLGCODE: *result = OnGetDlgCode(); return TRUE;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wparam), FromHandle(static_cast<HWND>(lparam)), HIWORD(wparam));
      return TRUE;
    case WM_COMMAND:
      // A command nobody handled still goes to the default processing, which for a subclassed
      // window is its earlier procedure.
      if (OnCommand(wparam, lparam)) {
        *result = 0;
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY:
      return OnNotify(wparam, lparam, result);
    default:
      return FALSE;
  }
}

// The base class handles none of the three. FALSE sends a command or notification to the default
// processing, and a reflected message back to the parent's own handlers.
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::PreTranslateMessage(MSG* msg) {
  // A dialog-like top-level window gets its keyboard navigation.
  HWND root = ::GetAncestor(m_hWnd, GA_ROOT);
  // Only messages in the keyboard range are offered to the dialog code. TRUE means it used the
  // message, so the caller should not dispatch it again.
  if (root && platform::mfc::detail::IsDialogWindow(root) && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
    return IsDialogMessageA(root, msg);
  }
  return FALSE;
}

// Body of the void handlers that just continue: the named arguments are ignored and Default()
// resends m_current. Such a handler therefore belongs inside the dispatch of its own message.
#define PASS_ON \
  { Default(); }
// The value goes back as the answer to WM_CREATE, where -1 makes the creation fail.
int CWnd::OnCreate(LPCREATESTRUCTA) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() PASS_ON
void CWnd::OnNcDestroy() PASS_ON
void CWnd::OnClose() PASS_ON
void CWnd::OnPaint() PASS_ON
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) PASS_ON
void CWnd::OnMove(int, int) PASS_ON
void CWnd::OnWindowPosChanged(WINDOWPOS*) PASS_ON
void CWnd::OnShowWindow(BOOL, UINT) PASS_ON
void CWnd::OnTimer(UINT_PTR) PASS_ON
void CWnd::OnMouseMove(UINT, CPoint) PASS_ON
void CWnd::OnLButtonDown(UINT, CPoint) PASS_ON
void CWnd::OnLButtonUp(UINT, CPoint) PASS_ON
void CWnd::OnLButtonDblClk(UINT, CPoint) PASS_ON
void CWnd::OnRButtonDown(UINT, CPoint) PASS_ON
void CWnd::OnRButtonUp(UINT, CPoint) PASS_ON
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseHover(UINT, CPoint) PASS_ON
void CWnd::OnMouseLeave() PASS_ON
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) PASS_ON
void CWnd::OnKeyUp(UINT, UINT, UINT) PASS_ON
void CWnd::OnChar(UINT, UINT, UINT) PASS_ON
void CWnd::OnSetFocus(CWnd*) PASS_ON
void CWnd::OnKillFocus(CWnd*) PASS_ON
void CWnd::OnHScroll(UINT, UINT, CWnd*) PASS_ON
void CWnd::OnVScroll(UINT, UINT, CWnd*) PASS_ON
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) PASS_ON
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) PASS_ON
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return static_cast<HBRUSH>(Default()); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) PASS_ON
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcPaint() PASS_ON
void CWnd::OnSysCommand(UINT, LPARAM) PASS_ON
void CWnd::OnContextMenu(CWnd*, CPoint) PASS_ON
void CWnd::OnCaptureChanged(CWnd*) PASS_ON
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) PASS_ON
#undef PASS_ON

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swp_flags) {
  // Bits are removed before others are added, so one named in both ends up set: 0110 without 0010
  // plus 1000 gives 1100.
  DWORD style = GetStyle(), next = (style & ~remove) | add;
  // FALSE means the style already had this value; nothing is written and no SetWindowPos follows.
  if (style == next) return FALSE;
  ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(next));
  // Needed when the change affects the frame, for instance with SWP_FRAMECHANGED; the other flags
  // keep size, place and order. With zero the style alone is changed.
  if (swp_flags) ::SetWindowPos(m_hWnd, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swp_flags);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swp_flags) {
  DWORD style = GetExStyle(), next = (style & ~remove) | add;
  if (style == next) return FALSE;
  ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(next));
  if (swp_flags) ::SetWindowPos(m_hWnd, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swp_flags);
  return TRUE;
}

void CWnd::GetWindowText(std::string& out) const { out = platform::mfc::detail::WindowText(m_hWnd); }
std::string CWnd::GetWindowText() const { return platform::mfc::detail::WindowText(m_hWnd); }

void CWnd::ClientToScreen(LPRECT r) const {
  // The rectangle is shifted by the screen position of the client area's origin, so its size stays
  // the same.
  POINT p{0, 0};
  ::ClientToScreen(m_hWnd, &p);
  ::OffsetRect(r, p.x, p.y);
}

void CWnd::ScreenToClient(LPRECT r) const {
  // The same origin as above, subtracted: with it at 100, 50 a corner at 110, 60 becomes 10, 10.
  POINT p{0, 0};
  ::ClientToScreen(m_hWnd, &p);
  ::OffsetRect(r, -p.x, -p.y);
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
  // A null `after` means the top of the Z order, unless the flags hold SWP_NOZORDER.
  return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : 0, x, y, cx, cy, flags);
}

BOOL CWnd::RedrawWindow(LPCRECT r, CRgn* rgn, UINT flags) {
  return ::RedrawWindow(m_hWnd, r, rgn ? static_cast<HRGN>(*rgn) : 0, flags);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, font ? static_cast<WPARAM>(static_cast<HFONT>(*font)) : 0, redraw);
}

CFont* CWnd::GetFont() const {
  auto font = static_cast<HFONT>(SendMessage(WM_GETFONT));
  return font ? CFont::FromHandle(font) : nullptr;
}

void CWnd::CenterWindow(CWnd* alternate) {
  RECT me, around;
  ::GetWindowRect(m_hWnd, &me);
  // Without an alternate the window is centred on its owner and, if it has none, in the work area
  // of the screen.
  HWND other = alternate ? alternate->m_hWnd : static_cast<HWND>(::GetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT));
  // A child is centred in its parent whatever alternate was given.
  if (GetStyle() & WS_CHILD) other = ::GetParent(m_hWnd);
  if (other) {
    ::GetWindowRect(other, &around);
  } else {
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &around, 0);
  }
  int w = me.right - me.left, h = me.bottom - me.top;
  // Half of what is left over goes on each side: a width of 200 between 0 and 800 starts at (0 +
  // 800 - 200) / 2 = 300.
  POINT at{(around.left + around.right - w) / 2, (around.top + around.bottom - h) / 2};
  // The position was worked out on the screen, but a child is placed in its parent's client
  // coordinates.
  if (GetStyle() & WS_CHILD) ::ScreenToClient(::GetParent(m_hWnd), &at);
  ::SetWindowPos(m_hWnd, 0, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The caller gets a new CDC object and must give it back through ReleaseDC, which frees both the
// handle and the object. The same holds for GetWindowDC.
CDC* CWnd::GetDC() {
  auto* dc = new CDC;
  dc->Attach(::GetDC(m_hWnd));
  return dc;
}

CDC* CWnd::GetWindowDC() {
  auto* dc = new CDC;
  dc->Attach(::GetWindowDC(m_hWnd));
  return dc;
}

int CWnd::ReleaseDC(CDC* dc) {
  if (!dc) return 0;
  // The handle is detached first, so the object deleted below no longer holds it.
  int r = ::ReleaseDC(m_hWnd, dc->Detach());
  delete dc;
  return r;
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert)); }

void CWnd::SendMessageToDescendants(UINT m, WPARAM w, LPARAM l, BOOL deep) {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    ::SendMessageA(child, m, w, l);
    // Each child gets the message before its own descendants do. A child without an object works
    // through a temporary wrapper, since only its handle is needed.
    if (deep) FromHandle(child)->SendMessageToDescendants(m, w, l, TRUE);
  }
}

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) {
  // Size and mask are filled in here, so whatever the caller had put in those two fields is
  // overwritten.
  info->cbSize = sizeof(SCROLLINFO);
  info->fMask = mask;
  return ::GetScrollInfo(m_hWnd, bar, info);
}

// ---- Control wrappers ----------------------------------------------------------

namespace {
// Common path of the controls' Create functions. It goes through CreateEx, so an override of
// PreCreateWindow applies to controls too.
BOOL CreateControl(CWnd* wnd, LPCSTR cls, LPCSTR text, DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return wnd->CreateEx(0, cls, text, style | WS_CHILD, r, parent, id);
}
}  // namespace

BOOL CButton::Create(LPCSTR caption, DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return CreateControl(this, "BUTTON", caption, style, r, parent, id);
}
// Does nothing by default: an owner-drawn button needs an override to show its contents.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CButton::OnChildNotify(UINT message, WPARAM, LPARAM lparam, LRESULT* result) {
  // Only the drawing request is answered by the button; returning TRUE then keeps it from the
  // parent's OnDrawItem. Anything else goes on to the parent.
  if (message != WM_DRAWITEM) return FALSE;
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
  *result = TRUE;
  return TRUE;
}

BOOL CEdit::Create(DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return CreateControl(this, "EDIT", "", style, r, parent, id);
}
void CEdit::GetSel(int& start, int& end) const {
  // The positions are fetched through pointers because the message's return value has just 16 bits
  // for each.
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

namespace {
// Shared by the list box and the combo box: turns the four owner-draw messages reflected from the
// parent into calls of the control's virtual functions, so a derived class can draw itself without
// help from its parent.
template <class Ctl>
BOOL OwnerDrawReflect(Ctl* self, UINT message, LPARAM lparam, LRESULT* result) {
  switch (message) {
    case WM_DRAWITEM:
      self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
      *result = TRUE;
      return TRUE;
    case WM_MEASUREITEM:
      self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lparam));
      *result = TRUE;
      return TRUE;
    // Here the function's value is itself the answer, the order of the two items, where the other
    // cases just report TRUE.
    case WM_COMPAREITEM:
      *result = self->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lparam));
      return TRUE;
    case WM_DELETEITEM:
      self->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lparam));
      *result = TRUE;
      return TRUE;
    default:
      return FALSE;
  }
}
std::string TextOfItem(const CWnd* wnd, UINT len_msg, UINT text_msg, int index) {
  auto n = wnd->SendMessage(len_msg, static_cast<WPARAM>(index));
  // A negative length is the control's error answer, for instance for an index out of range, and
  // gives an empty string.
  if (n < 0) return {};
  // The control writes a terminator as well, so the buffer needs one byte more than the length;
  // the resize below takes it off again.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  auto got = wnd->SendMessage(text_msg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
  s.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return s;
}
}  // namespace

BOOL CListBox::Create(DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return CreateControl(this, "ListBox", "", style, r, parent, id);
}
std::string CListBox::GetText(int index) const { return TextOfItem(this, LB_GETTEXTLEN, LB_GETTEXT, index); }
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// 0 calls any two items equal, so a sorted owner-drawn list without strings needs an override to
// get an order.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}
BOOL CListBox::OnChildNotify(UINT message, WPARAM, LPARAM lparam, LRESULT* result) {
  return OwnerDrawReflect(this, message, lparam, result);
}

BOOL CComboBox::Create(DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return CreateControl(this, "ComboBox", "", style, r, parent, id);
}
std::string CComboBox::GetLBText(int index) const { return TextOfItem(this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index); }
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}
BOOL CComboBox::OnChildNotify(UINT message, WPARAM, LPARAM lparam, LRESULT* result) {
  return OwnerDrawReflect(this, message, lparam, result);
}

BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return CreateControl(this, "static", text, style, r, parent, id);
}
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CStatic::OnChildNotify(UINT message, WPARAM, LPARAM lparam, LRESULT* result) {
  // As with the button, only drawing is taken over; colour requests for the text still reach the
  // parent.
  if (message != WM_DRAWITEM) return FALSE;
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
  *result = TRUE;
  return TRUE;
}

BOOL CScrollBar::Create(DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return CreateControl(this, "ScrollBar", "", style, r, parent, id);
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) {
  info->cbSize = sizeof(SCROLLINFO);
  info->fMask = mask;
  // Asks the control itself by message, where CWnd::GetScrollInfo reads one of the bars belonging
  // to a window's frame.
  return static_cast<BOOL>(SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}
