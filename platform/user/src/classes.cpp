// Window classes: one table per process, names compared without case.
#include "bus.h"
#include "internal.h"
#include "platform/user/system.h"

#include <cstring>

namespace platform::user::detail {
namespace {

// Keeps the table of window classes and answers lookups, queries and changes on it. Registration
// goes through RegisterLocked, which either appends a record or, for a system class, rewrites the
// existing one in place. The table lives in the state returned by S(), so helpers ending in Locked
// expect the caller to hold the lock from Lock(). Built-in classes must be in the table before a
// program's own registration or lookup, which is why EnsureSystemClassesLocked runs first on those
// paths. Windows point at their class record, so a changed class value is seen by the windows that
// share it.
ATOM AtomOf(LPCSTR name) {
  return IS_INTRESOURCE(name) ? static_cast<ATOM>(reinterpret_cast<uintptr_t>(name)) : 0;
}

// A name argument may be a 16-bit atom disguised as a pointer. A nonzero atom is compared by
// number, and the text comparison is used for real strings.
bool Matches(const WindowClass& c, LPCSTR name) {
  if (ATOM atom = AtomOf(name)) return c.atom == atom;
  return EqualNoCase(c.name, name);
}

// Returns the new or replaced class's atom, or 0 with the last error set. The name must be a
// non-empty string, not an atom, and each extra-byte count must lie between 0 and 40960.
ATOM RegisterLocked(const WNDCLASSEXA& wc, bool system) {
  State& s = S();
  if (!wc.lpszClassName || (!IS_INTRESOURCE(wc.lpszClassName) && !*wc.lpszClassName) ||
      IS_INTRESOURCE(wc.lpszClassName) || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || wc.cbClsExtra > 40960 ||
      wc.cbWndExtra > 40960) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (auto& c : s.classes) {
    if (!Matches(*c, wc.lpszClassName)) continue;
    if (system && c->system) {
      // The controls layer replaces a built-in class.
      c->style = wc.style;
      c->proc = wc.lpfnWndProc;
      c->cls_extra = wc.cbClsExtra;
      c->wnd_extra = wc.cbWndExtra;
      // Resizing also zeroes the class bytes, so values stored in them before the replacement are
      // lost. Name, atom, instance, icons and menu name stay as they were.
      c->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
      c->cursor = wc.hCursor;
      c->background = wc.hbrBackground;
      return c->atom;
    }
    // A name is taken if the match is built in, global, or from the same module. Two modules may
    // each hold a private class of the same name, so a match from another module lets the scan go
    // on.
    if (c->system || c->instance == wc.hInstance || (c->style & CS_GLOBALCLASS)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  auto c = std::make_shared<WindowClass>();
  c->name = wc.lpszClassName;
  c->atom = s.next_atom++;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->cls_extra = wc.cbClsExtra;
  c->wnd_extra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->icon_small = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  // A menu given as a numeric resource id is not kept; menu_name then stays empty and
  // GetClassInfoExA reports a null menu.
  if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) c->menu_name = wc.lpszMenuName;
  c->system = system;
  c->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
  s.classes.push_back(c);
  return c->atom;
}

WNDCLASSEXA ToEx(const WNDCLASSA& wc) {
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof(ex);
  ex.style = wc.style;
  ex.lpfnWndProc = wc.lpfnWndProc;
  ex.cbClsExtra = wc.cbClsExtra;
  ex.cbWndExtra = wc.cbWndExtra;
  ex.hInstance = wc.hInstance;
  ex.hIcon = wc.hIcon;
  ex.hCursor = wc.hCursor;
  ex.hbrBackground = wc.hbrBackground;
  ex.lpszMenuName = wc.lpszMenuName;
  ex.lpszClassName = wc.lpszClassName;
  return ex;
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

Window* OwnWindowLocked(HWND hwnd) {
  Window* w = FindLocked(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// Reads one of the fixed class fields, selected by a negative index. Zero is a valid field value,
// so success is reported separately through ok.
ULONG_PTR ClassValue(const WindowClass& c, int index, bool* ok) {
  *ok = true;
  switch (index) {
    case GCL_STYLE: return c.style;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.wnd_extra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c.cls_extra);
    case GCLP_HMODULE: return c.instance;
    case GCLP_HICON: return c.icon;
    case GCLP_HICONSM: return c.icon_small;
    case GCLP_HCURSOR: return c.cursor;
    case GCLP_HBRBACKGROUND: return c.background;
    case GCW_ATOM: return c.atom;
    default: break;
  }
  *ok = false;
  return 0;
}

// Fetches the old value through ClassValue first, which also rejects unknown indexes before
// anything is written. On a false return the class is unchanged.
bool SetClassValue(WindowClass& c, int index, LONG_PTR value, ULONG_PTR* old) {
  bool ok;
  *old = ClassValue(c, index, &ok);
  if (!ok) return false;
  switch (index) {
    case GCL_STYLE: c.style = static_cast<UINT>(value); break;
    case GCLP_WNDPROC: c.proc = reinterpret_cast<WNDPROC>(value); break;
    case GCLP_HICON: c.icon = static_cast<HICON>(value); break;
    case GCLP_HICONSM: c.icon_small = static_cast<HICON>(value); break;
    case GCLP_HCURSOR: c.cursor = static_cast<HCURSOR>(value); break;
    case GCLP_HBRBACKGROUND: c.background = static_cast<HBRUSH>(value); break;
    case GCLP_HMODULE: c.instance = static_cast<HINSTANCE>(value); break;
    default: return false;  // sizes and the atom are fixed
  }
  return true;
}

// Extra class bytes at a non-negative index.
bool ExtraSlot(WindowClass& c, int index, size_t width) {
  // The whole value must fit: with 8 class bytes, a 4-byte value at index 4 ends at 8 and passes,
  // while an 8-byte value there would end at 12 and fails. The sign test comes first because the
  // cast would turn a negative index into a huge one.
  return index >= 0 && static_cast<size_t>(index) + width <= c.extra.size();
}

}  // namespace

// Returns the first match in table order that belongs to the instance or is global, and otherwise
// the fallback kept in any. The shared pointer keeps the record alive even if the class is
// unregistered later.
std::shared_ptr<WindowClass> FindClassLocked(LPCSTR name, HINSTANCE instance) {
  EnsureSystemClassesLocked();
  if (!name) return nullptr;
  State& s = S();
  std::shared_ptr<WindowClass> any;
  for (auto& c : s.classes) {
    if (!Matches(*c, name)) continue;
    if (!c->system && c->instance == instance) return c;
    if (c->style & CS_GLOBALCLASS) return c;
    // Among the fallbacks a program's class replaces a system one, and the first program class
    // found then stays.
    if (!any || any->system) any = c;
  }
  // Module handles differ between the program and its modules; a class of
  // another module of this process is taken rather than failing.
  return any;
}

void EnsureSystemClassesLocked() {
  static bool done = false;
  if (done) return;
  // Set before the loop, so the built-ins are entered once per process. The flag has no lock of
  // its own and relies on the caller holding the state lock.
  done = true;
  const char* names[] = {"static", "EDIT", "BUTTON", "tooltips_class32"};
  for (const char* n : names) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    // Gives built-in windows default behaviour until RegisterSystemClass installs a real procedure
    // under the same name.
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = n;
    RegisterLocked(wc, true);
  }
}

}  // namespace platform::user::detail

using namespace platform::user::detail;

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXA ex = ToEx(*wc);
  return RegisterClassExA(&ex);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto lock = Lock();
  // With the built-ins entered first, a program that registers "button" gets
  // ERROR_CLASS_ALREADY_EXISTS instead of shadowing BUTTON.
  EnsureSystemClassesLocked();
  return RegisterLocked(*wc, false);
}

BOOL UnregisterClassA(LPCSTR class_name, HINSTANCE instance) {
  auto lock = Lock();
  State& s = S();
  for (auto it = s.classes.begin(); it != s.classes.end(); ++it) {
    auto& c = *it;
    // System classes are passed over, so asking to remove one ends in ERROR_CLASS_DOES_NOT_EXIST.
    if (c->system || !Matches(*c, class_name)) continue;
    if (c->instance != instance && !(c->style & CS_GLOBALCLASS)) continue;
    if (c->windows > 0) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
    s.classes.erase(it);
    return TRUE;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return FALSE;
}

// Returns the atom as the success value. The menu name handed out points into the class record and
// lives no longer than its string does; the caller's cbSize is neither checked nor written.
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR class_name, WNDCLASSEXA* out) {
  if (!out) return FALSE;
  auto lock = Lock();
  auto c = FindClassLocked(class_name, instance);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->cbClsExtra = c->cls_extra;
  out->cbWndExtra = c->wnd_extra;
  out->hInstance = c->instance;
  out->hIcon = c->icon;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  out->lpszMenuName = c->menu_name.empty() ? nullptr : c->menu_name.c_str();
  // Hands back the caller's own pointer, so an atom passed in comes out as an atom and not as the
  // registered spelling.
  out->lpszClassName = class_name;
  out->hIconSm = c->icon_small;
  return c->atom;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR class_name, WNDCLASSA* out) {
  if (!out) return FALSE;
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof(ex);
  BOOL r = GetClassInfoExA(instance, class_name, &ex);
  if (!r) return FALSE;
  out->style = ex.style;
  out->lpfnWndProc = ex.lpfnWndProc;
  out->cbClsExtra = ex.cbClsExtra;
  out->cbWndExtra = ex.cbWndExtra;
  out->hInstance = ex.hInstance;
  out->hIcon = ex.hIcon;
  out->hCursor = ex.hCursor;
  out->hbrBackground = ex.hbrBackground;
  out->lpszMenuName = ex.lpszMenuName;
  out->lpszClassName = ex.lpszClassName;
  return r;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
  std::string name;
  {
    auto lock = Lock();
    if (Window* w = FindLocked(hwnd)) {
      name = w->cls->name;
    } else if (hwnd == kDesktopWindow) {
      name = "#32769";
    } else if (IsLocal(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
  }
  // RegisterLocked refuses empty names, so an empty string here means this process had no answer.
  // The query to another process runs after the lock's scope has ended.
  if (name.empty()) {
    bus::WindowInfo info;
    if (!bus::Query(hwnd, &info)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    name = info.class_name;
  }
  return CopyText(name, buffer, size);
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
  auto lock = Lock();
  Window* w = OwnWindowLocked(hwnd);
  if (!w) return 0;
  WindowClass& c = *w->cls;
  if (index >= 0) {
    if (!ExtraSlot(c, index, sizeof(ULONG_PTR))) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    ULONG_PTR v;
    // Copied bytewise because the index may be any offset, not just one aligned for a pointer.
    std::memcpy(&v, c.extra.data() + index, sizeof(v));
    return v;
  }
  bool ok;
  ULONG_PTR v = ClassValue(c, index, &ok);
  if (!ok) SetLastError(ERROR_INVALID_INDEX);
  return v;
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  auto lock = Lock();
  Window* w = OwnWindowLocked(hwnd);
  if (!w) return 0;
  WindowClass& c = *w->cls;
  if (index >= 0) {
    if (!ExtraSlot(c, index, sizeof(LONG_PTR))) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    ULONG_PTR old;
    std::memcpy(&old, c.extra.data() + index, sizeof(old));
    std::memcpy(c.extra.data() + index, &value, sizeof(value));
    return old;
  }
  ULONG_PTR old;
  if (!SetClassValue(c, index, value, &old)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return old;
}

// Four-byte variant. Class bytes are read here with a DWORD-wide bounds check, so the last four
// bytes stay reachable; negative indexes go to GetClassLongPtrA and are cut to 32 bits.
DWORD GetClassLongA(HWND hwnd, int index) {
  if (index >= 0) {
    auto lock = Lock();
    Window* w = OwnWindowLocked(hwnd);
    if (!w) return 0;
    if (!ExtraSlot(*w->cls, index, sizeof(DWORD))) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    DWORD v;
    std::memcpy(&v, w->cls->extra.data() + index, sizeof(v));
    return v;
  }
  if (index == GCLP_WNDPROC) {  // a pointer does not fit
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<DWORD>(GetClassLongPtrA(hwnd, index));
}

DWORD SetClassLongA(HWND hwnd, int index, LONG value) {
  if (index >= 0) {
    auto lock = Lock();
    Window* w = OwnWindowLocked(hwnd);
    if (!w) return 0;
    if (!ExtraSlot(*w->cls, index, sizeof(DWORD))) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    DWORD old;
    std::memcpy(&old, w->cls->extra.data() + index, sizeof(old));
    std::memcpy(w->cls->extra.data() + index, &value, sizeof(value));
    return old;
  }
  // A 32-bit value cannot hold a procedure address, so the request is refused before the class is
  // touched.
  if (index == GCLP_WNDPROC) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<DWORD>(SetClassLongPtrA(hwnd, index, value));
}

namespace platform::user {

// Entry point for the layer that supplies real controls: it overwrites a built-in of the same name
// or adds a new system class.
ATOM RegisterSystemClass(const WNDCLASSEXA& wc) {
  auto lock = Lock();
  EnsureSystemClassesLocked();
  return RegisterLocked(wc, true);
}

}  // namespace platform::user
