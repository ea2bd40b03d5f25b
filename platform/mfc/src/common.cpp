/*
 * Supplies what the control classes share: state attached to a window, class registration,
 * messages to the parent, and fonts, text and painting. A control attaches its ControlState when
 * it is created and frees it when its window ends. Notifications and colour requests go to the
 * parent or, failing that, the owner, and a window with neither gets a default answer. The drawing
 * helpers delete the brushes they create and put back the text settings they change, so a caller's
 * DC stays usable.
 */
#include "internal.h"

#include "platform/kernel/codepage.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform::mfc::detail {

// From here on the window owns `state`, which must come from `new`: FreeState deletes it.
void AttachState(HWND hwnd, ControlState* state) {
  state->hwnd = hwnd;
  SetPropPtrA(hwnd, kStateProp, state);
}

void FreeState(HWND hwnd) {
  // The property is removed as it is read, so a second call finds nothing and deletes null, which
  // is harmless.
  delete static_cast<ControlState*>(RemovePropPtrA(hwnd, kStateProp));
}

void RegisterControlClass(const char* name, WNDPROC proc, UINT class_style, LPCSTR cursor, int background) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = class_style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorA(0, cursor ? cursor : IDC_ARROW);
  // Windows takes a system colour as a class brush in the form index + 1, so COLOR_WINDOW (5) is
  // stored as 6. A negative index means no brush.
  wc.hbrBackground = background >= 0 ? static_cast<HBRUSH>(background + 1) : 0;
  wc.lpszClassName = name;
  platform::user::RegisterSystemClass(wc);
}

HWND ParentOrOwner(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  return parent ? parent : static_cast<HWND>(GetWindowLongPtrA(hwnd, GWLP_HWNDPARENT));
}

LRESULT SendNotify(HWND hwnd, UINT code, NMHDR* hdr) {
  hdr->hwndFrom = hwnd;
  hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  hdr->code = code;
  HWND parent = ParentOrOwner(hwnd);
  if (!parent) return 0;
  return SendMessageA(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

void SendCommand(HWND hwnd, WORD code) {
  HWND parent = ParentOrOwner(hwnd);
  if (!parent) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code), static_cast<LPARAM>(hwnd));
}

HBRUSH AskCtlColor(HWND hwnd, UINT msg, HDC dc, HWND receiver) {
  // Text and background colours are set before the parent is asked, so one that returns no brush
  // still leaves a usable DC.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  bool white = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  SetBkColor(dc, GetSysColor(white ? COLOR_WINDOW : COLOR_BTNFACE));
  HBRUSH fallback = GetSysColorBrush(white ? COLOR_WINDOW : COLOR_BTNFACE);
  HWND parent = receiver != 0 ? receiver : ParentOrOwner(hwnd);
  if (!parent) return fallback;
  auto brush = static_cast<HBRUSH>(SendMessageA(parent, msg, static_cast<WPARAM>(dc), static_cast<LPARAM>(hwnd)));
  return brush ? brush : fallback;
}

HFONT DefaultFont() {
  // Made on first use and shared by every control without a font of its own, so no caller may
  // delete it.
  static HFONT font = [] {
    LOGFONTA lf{};
    lf.lfHeight = 12;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, "宋体");
    return CreateFontIndirectA(&lf);
  }();
  return font;
}

HFONT FontOf(const ControlState* state) { return state && state->font ? state->font : DefaultFont(); }

int FontHeight(HFONT font) {
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, font ? font : DefaultFont());
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  DeleteDC(dc);
  return tm.tmHeight > 0 ? tm.tmHeight : 12;
}

std::string WindowText(HWND hwnd) {
  int n = GetWindowTextLengthA(hwnd);
  // One byte more than the length leaves room for the terminator; the resize below cuts the string
  // to what was really copied.
  std::string s(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
  int got = GetWindowTextA(hwnd, s.data(), n + 1);
  s.resize(static_cast<size_t>(std::max(got, 0)));
  return s;
}

SIZE TextSize(HDC dc, std::string_view text) {
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

void DrawRaisedBox(HDC dc, const RECT& r, bool pressed) {
  FillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
  RECT e = r;
  DrawEdge(dc, &e, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

void DrawTextLine(HDC dc, std::string_view text, RECT rect, UINT format, COLORREF colour) {
  int old_mode = SetBkMode(dc, TRANSPARENT);
  COLORREF old = SetTextColor(dc, colour);
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &rect, format);
  SetTextColor(dc, old);
  SetBkMode(dc, old_mode);
}

std::string Utf16ToGbk(const WCHAR* text) {
  if (!text) return {};
  std::u16string_view w(text);
  // The first call only measures. The length is passed explicitly, so no terminator is counted or
  // written.
  int n = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(std::max(n, 0)), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string LoadTextArg(HINSTANCE instance, LPARAM text_or_id) {
  if (text_or_id == 0) return {};
  // Values below 0x10000 are string resource IDs, anything higher a pointer to UTF-16 text: 101
  // loads string 101. A resource string is cut to what fits the buffer.
  if (static_cast<ULONG_PTR>(text_or_id) < 0x10000) {
    char buffer[1024];
    int n = LoadStringA(instance, static_cast<UINT>(text_or_id), buffer, sizeof(buffer));
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  }
  return Utf16ToGbk(reinterpret_cast<const WCHAR*>(text_or_id));
}

PaintScope::PaintScope(HWND hwnd, WPARAM wparam) : hwnd_(hwnd) {
  GetClientRect(hwnd, &client_);
  // A nonzero wparam is a DC supplied by the sender, as with WM_PRINTCLIENT. It is painted on
  // directly, and the destructor ends only a paint begun here.
  if (wparam) {
    dc_ = static_cast<HDC>(wparam);
  } else {
    dc_ = BeginPaint(hwnd, &ps_);
    own_ = true;
  }
}

PaintScope::~PaintScope() {
  if (own_) EndPaint(hwnd_, &ps_);
}

}  // namespace platform::mfc::detail
