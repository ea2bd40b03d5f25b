// Shared pieces of the control classes.
#pragma once

#include "platform/mfc/commctrl.h"
#include "platform/mfc/dialogs.h"
#include "platform/mfc/menus.h"
#include "platform/kernel/codepage.h"
#include "platform/user/system.h"

#include <string>
#include <string_view>
#include <typeinfo>

class CWnd;

namespace platform::mfc::detail {

inline constexpr const char* kStateProp = "platform.mfc.state";

// Control state kept with the window: made at WM_NCCREATE, freed at WM_NCDESTROY.
struct ControlState {
  virtual ~ControlState() = default;
  HWND hwnd = 0;
  HFONT font = 0;
};
template <class T>
T* StateOf(HWND hwnd) {
  return static_cast<T*>(static_cast<ControlState*>(GetPropPtrA(hwnd, kStateProp)));
}
void AttachState(HWND hwnd, ControlState* state);
void FreeState(HWND hwnd);

// The thread's temporary wrapper of `hwnd` of the class `make` makes
// (`type`), kept while the window lives; like CWnd::FromHandle, whose
// wrappers are plain CWnds.
CWnd* TemporaryWindow(HWND hwnd, const std::type_info& type, CWnd* (*make)());

// A window class of the layer; `proc` becomes the class procedure through an
// entry that lets a CWnd being created attach itself first.
void RegisterControlClass(const char* name, WNDPROC proc, UINT class_style, LPCSTR cursor, int background);
// Called by the entry of every class of the layer: attaches the CWnd that
// the thread is creating (if any) with `proc` as its default procedure.
// Returns the result when the CWnd handled the message.
bool RouteToPendingCWnd(HWND hwnd, WNDPROC proc, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result);

// The CWnd the next window made on this thread attaches to; the previous one.
CWnd* SetCreatingWindow(CWnd* wnd);

template <WNDPROC P>
LRESULT CALLBACK ClassEntry(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  LRESULT r = 0;
  if (RouteToPendingCWnd(hwnd, P, msg, wparam, lparam, &r)) return r;
  return P(hwnd, msg, wparam, lparam);
}

// Parent notifications.
HWND ParentOrOwner(HWND hwnd);
LRESULT SendNotify(HWND hwnd, UINT code, NMHDR* hdr);
void SendCommand(HWND hwnd, WORD code);
// WM_CTLCOLOR* asked of the parent; sets up `dc`; a brush to fill with.
// The colour request goes to `receiver`, by default the parent or owner.
HBRUSH AskCtlColor(HWND hwnd, UINT msg, HDC dc, HWND receiver = 0);

// Fonts and text.
HFONT DefaultFont();
HFONT FontOf(const ControlState* state);
int FontHeight(HFONT font);
std::string WindowText(HWND hwnd);
SIZE TextSize(HDC dc, std::string_view text);
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
void FrameSolid(HDC dc, const RECT& rect, COLORREF colour);
void DrawRaisedBox(HDC dc, const RECT& rect, bool pressed);
void DrawTextLine(HDC dc, std::string_view text, RECT rect, UINT format, COLORREF colour);
std::string LoadTextArg(HINSTANCE instance, LPARAM text_or_id);
std::string Utf16ToGbk(const WCHAR* text);

// The paint DC of WM_PAINT (wparam a DC to draw into, or BeginPaint).
class PaintScope {
 public:
  PaintScope(HWND hwnd, WPARAM wparam);
  ~PaintScope();
  HDC dc() const { return dc_; }
  RECT client() const { return client_; }

 private:
  HWND hwnd_;
  HDC dc_ = 0;
  bool own_ = false;
  PAINTSTRUCT ps_{};
  RECT client_{};
};

// Window scroll bars of WS_HSCROLL / WS_VSCROLL windows: painting into the
// non-client area and mouse tracking. True when the message was handled.
bool HandleWindowScrollBars(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result);
using platform::mfc::BarGeometry;
using platform::mfc::ComputeBar;
void DrawBar(HDC dc, const RECT& rect, bool vertical, const SCROLLINFO& info, UINT disabled);

// Dialog-related pieces the controls need.
bool IsDialogWindow(HWND hwnd);

}  // namespace platform::mfc::detail
