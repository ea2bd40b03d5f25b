// The query table of the desktop bus: what this process tells about its
// windows without asking their threads, and which messages may come in.
#include "bus_serve.h"

namespace platform::user::detail {

namespace bus {

// Sorts a message by how its parameters can cross from another process. The three cases ahead of
// the list need a buffer rebuilt on this side. A message that matches nothing is Refused, so a new
// one must be added here before it can come in.
Marshal MarshalFor(UINT msg) {
  switch (msg) {
    case WM_COPYDATA: return Marshal::CopyData;
    case WM_SETTEXT: return Marshal::SetText;
    case WM_GETTEXT: return Marshal::GetText;
    default: break;
  }
  // WM_USER is 0x0400, so 0x5006 returns Private here and never reaches the list below.
  if (msg >= WM_USER) return Marshal::Private;
  static const UINT plain[] = {
      WM_NULL, WM_MOVE, WM_SIZE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE, WM_SETREDRAW,
      WM_GETTEXTLENGTH, WM_PAINT, WM_CLOSE, WM_QUERYENDSESSION, WM_QUIT, WM_QUERYOPEN, WM_ERASEBKGND,
      WM_SYSCOLORCHANGE, WM_ENDSESSION, WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_FONTCHANGE, WM_TIMECHANGE,
      WM_CANCELMODE, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_CHILDACTIVATE, WM_SETFONT, WM_GETFONT, WM_SETHOTKEY,
      WM_GETHOTKEY, WM_CONTEXTMENU, WM_DISPLAYCHANGE, WM_GETICON, WM_SETICON, WM_NCACTIVATE, WM_NCHITTEST,
      WM_COMMAND, WM_SYSCOMMAND, WM_TIMER, WM_HSCROLL, WM_VSCROLL, WM_PARENTNOTIFY, WM_CAPTURECHANGED,
      WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE, WM_IME_CHAR, WM_NCMOUSEHOVER, WM_MOUSEHOVER, WM_NCMOUSELEAVE,
      WM_MOUSELEAVE, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO, WM_HOTKEY, WM_THEMECHANGED,
      WM_DWMCOMPOSITIONCHANGED};
  for (UINT p : plain) {
    if (p == msg) return Marshal::Plain;
  }
  if (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK) return Marshal::Plain;
  if (msg >= WM_KEYDOWN && msg <= WM_SYSDEADCHAR) return Marshal::Plain;
  if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) return Marshal::Plain;
  return Marshal::Refused;
}

// Asked only about Private messages; it turns these four down even when the window has allowed
// them.
bool CarriesAddresses(UINT msg) { return msg == 0x2400 || msg == 0x5006 || msg == 0x084C || msg == 20252; }

}  // namespace bus

namespace serve {

// The caller holds the layer lock: the window and its class are read straight from the shared
// tables.
bus::WindowInfo InfoLocked(const Window* w) {
  bus::WindowInfo i;
  i.hwnd = w->hwnd;
  i.class_name = w->cls->name;
  i.text = w->text;
  i.style = w->style;
  i.ex_style = w->ex_style;
  i.parent = w->parent;
  i.owner = w->owner;
  i.thread_id = w->thread_id;
  i.process_id = CurrentProcessId();
  i.window = WindowRectScreenLocked(w);
  i.client = ClientRectScreenLocked(w);
  i.visible = IsVisibleLocked(w);
  i.enabled = (w->style & WS_DISABLED) == 0;
  // A hidden window is reported as not painted, whatever its update rectangle holds.
  i.painted = i.visible && w->update.right <= w->update.left && w->update.bottom <= w->update.top;
  i.id = (w->style & WS_CHILD) ? w->id : 0;
  i.z_stamp = w->z_stamp;
  return i;
}

// The final check before a foreign message is queued, with lparam as DeliverSend left it.
bool AcceptedLocked(const Window* w, UINT msg, LPARAM lparam) {
  bus::Marshal m = bus::MarshalFor(msg);
  if (m == bus::Marshal::Refused) return false;
  // A nonzero lparam of WM_TIMER is the address of a timer callback, which means nothing outside
  // the process that sent it.
  if (msg == WM_TIMER && lparam != 0) return false;
  // Private messages need the window's own consent, given per message number.
  if (m == bus::Marshal::Private) return !bus::CarriesAddresses(msg) && w->allowed_foreign.count(msg) != 0;
  return true;
}

// The lock is held for the whole answer, so all records in a list show the same moment.
bool AnswerQuery(uint32_t op, wire::Reader& r, wire::Writer* out, DWORD* error) {
  auto lock = Lock();
  switch (op) {
    case wire::kQuery: {
      Window* win = FindLocked(r.U32());
      // A truncated request reads the handle as 0 and ends in the same error as an unknown window.
      if (!win || !r.ok) break;
      wire::WriteInfo(*out, InfoLocked(win));
      return true;
    }
    case wire::kList: {
      // The count goes out ahead of the records, so they are gathered first: five top-level
      // handles, one of them message-only, give a count of 4.
      std::vector<bus::WindowInfo> infos;
      for (HWND h : S().top_level) {
        Window* win = FindLocked(h);
        if (win && !win->message_only) infos.push_back(InfoLocked(win));
      }
      out->U32(static_cast<uint32_t>(infos.size()));
      for (auto& i : infos) wire::WriteInfo(*out, i);
      return true;
    }
    case wire::kChildren: {
      // Every descendant in the order EnumChildWindows gives them.
      Window* win = FindLocked(r.U32());
      if (!win || !r.ok) break;
      std::vector<HWND> all;
      CollectDescendantsLocked(win, &all);
      std::vector<bus::WindowInfo> infos;
      for (HWND h : all) {
        if (Window* child = FindLocked(h)) infos.push_back(InfoLocked(child));
      }
      out->U32(static_cast<uint32_t>(infos.size()));
      for (auto& i : infos) wire::WriteInfo(*out, i);
      return true;
    }
    default: *error = ERROR_INVALID_FUNCTION; return false;
  }
  *error = ERROR_INVALID_WINDOW_HANDLE;
  return false;
}

}  // namespace serve
}  // namespace platform::user::detail
