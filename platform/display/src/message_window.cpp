// Message boxes of a real display: a plain window of the layer with the
// text and a row of buttons, run modally on the calling thread.
#include "backends.h"

#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"
#include "platform/user/winuser.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform::display::detail {
namespace {

// Shows a message box as an ordinary window and blocks the calling thread until it is answered.
// ShowMessageWindow measures the text, creates the window and pumps messages; MessageProc paints
// and turns clicks, keys and closing into Finish, which stores the result and sets the flag the
// loop tests. Both sides share one MessageWindow on the caller's stack, reached through the
// window's user data, so it is attached after creation and detached before destruction.
constexpr const char* kClass = "PlatformMessageBox";
constexpr int kMargin = 16, kButtonWidth = 75, kButtonHeight = 23, kGap = 8, kMaxTextWidth = 420;

struct Button {
  int id;
  const char* text;
};

// `result` counts only once `done` is true.
struct MessageWindow {
  std::string text;
  std::vector<Button> buttons;
  RECT text_rect{};
  int result = 0;
  bool done = false;
};

MessageWindow* StateOf(HWND hwnd) { return reinterpret_cast<MessageWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

// The order matters: the first button is the default, answered by Enter or Space and drawn with a
// black frame. No list is empty, which buttons[0] relies on.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case 1: return {{IDOK, "确定"}, {IDCANCEL, "取消"}};
    case 2: return {{3, "中止"}, {4, "重试"}, {5, "忽略"}};
    case 3: return {{6, "是"}, {7, "否"}, {IDCANCEL, "取消"}};
    case 4: return {{6, "是"}, {7, "否"}};
    case 5: return {{4, "重试"}, {IDCANCEL, "取消"}};
    default: return {{IDOK, "确定"}};
  }
}

// Painting and hit testing both call this, so they agree. Two buttons make a row of 158; in a
// client 300 wide they start at 71 and 154.
RECT ButtonRect(HWND hwnd, const MessageWindow& m, size_t index) {
  RECT client;
  GetClientRect(hwnd, &client);
  const int count = static_cast<int>(m.buttons.size());
  const int row = count * kButtonWidth + (count - 1) * kGap;
  const int left = (client.right - row) / 2 + static_cast<int>(index) * (kButtonWidth + kGap);
  const int top = client.bottom - kMargin - kButtonHeight;
  return RECT{left, top, left + kButtonWidth, top + kButtonHeight};
}

HFONT TextFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void Finish(HWND hwnd, MessageWindow* m, int result) {
  m->result = result;
  m->done = true;
  // The loop tests `done` only between messages. If Finish ran from a sent message, GetMessageA
  // would go on waiting without this posted one.
  PostMessageA(hwnd, WM_NULL, 0, 0);
}

// The answer of Esc and of the close button: Cancel when there is one.
int CancelAnswer(const MessageWindow& m) {
  for (const Button& b : m.buttons) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  // A lone button is its own cancel answer, so Esc in a box with only OK gives IDOK.
  return m.buttons.size() == 1 ? m.buttons[0].id : IDCANCEL;
}

void Paint(HWND hwnd, MessageWindow* m) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
  gdi::ScopedSelect font(dc, TextFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT t = m->text_rect;
  // Uses the font and wrapping flags of the measuring call, so the text fits the rectangle
  // computed there.
  DrawTextA(dc, m->text.data(), static_cast<int>(m->text.size()), &t, DT_WORDBREAK | DT_NOPREFIX);
  for (size_t i = 0; i < m->buttons.size(); ++i) {
    RECT b = ButtonRect(hwnd, *m, i);
    FillRect(dc, &b, GetSysColorBrush(COLOR_BTNFACE));
    if (i == 0) {
      FrameRect(dc, &b, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      // Moves the raised edge inside the black frame, which it would otherwise overwrite.
      InflateRect(&b, -1, -1);
    }
    RECT edge = b;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    DrawTextA(dc, m->buttons[i].text, -1, &b, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK MessageProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  MessageWindow* m = StateOf(hwnd);
  // Messages that arrive during creation and destruction find no state attached and get the
  // default handling.
  if (!m) return DefWindowProcA(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd, m);
      return 0;
    case WM_LBUTTONUP: {
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      for (size_t i = 0; i < m->buttons.size(); ++i) {
        RECT b = ButtonRect(hwnd, *m, i);
        if (PtInRect(&b, p)) Finish(hwnd, m, m->buttons[i].id);
      }
      return 0;
    }
    case WM_KEYDOWN:
      if (wparam == VK_RETURN || wparam == VK_SPACE) Finish(hwnd, m, m->buttons[0].id);
      if (wparam == VK_ESCAPE) Finish(hwnd, m, CancelAnswer(*m));
      return 0;
    case WM_CLOSE:
      // Not passed on to DefWindowProcA, which would destroy the window; ShowMessageWindow does
      // that after its loop.
      Finish(hwnd, m, CancelAnswer(*m));
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

user::ModalAnswer ShowMessageWindow(const user::ModalRequest& request) {
  user::ModalAnswer answer;
  answer.result = IDCANCEL;
  if (request.kind != user::ModalKind::MessageBox) return answer;  // no file chooser: cancelled
  // Runs once per process, even with several threads calling; a failed registration is remembered,
  // and later calls answer cancelled.
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = MessageProc;
    wc.lpszClassName = kClass;
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    return RegisterClassExA(&wc) != 0;
  }();
  if (!registered) return answer;
  MessageWindow m;
  m.text = request.text;
  m.buttons = ButtonsOf(request.type);
  // The text's size decides the window's.
  RECT measure{0, 0, kMaxTextWidth, 0};
  {
    HDC screen = GetDC(0);
    gdi::ScopedSelect font(screen, TextFont());
    // DT_CALCRECT draws nothing; it sets `measure` to the size of the wrapped text.
    DrawTextA(screen, m.text.data(), static_cast<int>(m.text.size()), &measure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ReleaseDC(0, screen);
  }
  const int buttons = static_cast<int>(m.buttons.size());
  // Text of 100 x 13 with two buttons gives max(132, 190) = 190 wide and 13 + 48 + 23 = 84 high.
  const int width = std::max<int>(measure.right + 2 * kMargin, buttons * kButtonWidth + (buttons - 1) * kGap + 2 * kMargin);
  const int height = measure.bottom + 3 * kMargin + kButtonHeight;
  m.text_rect = RECT{kMargin, kMargin, width - kMargin, kMargin + measure.bottom};
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD ex = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
  RECT frame{0, 0, width, height};
  // Width and height so far are the client's; this adds the frame and caption around them.
  AdjustWindowRectEx(&frame, style, FALSE, ex);
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  HWND hwnd = CreateWindowExA(ex, kClass, request.caption.c_str(), style, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                              (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, request.owner, 0, 0, nullptr);
  if (!hwnd) return answer;
  // Must come before ShowWindow, so that the first paint finds the text and buttons.
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m));
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  MSG msg;
  while (!m.done && IsWindow(hwnd)) {
    BOOL got = GetMessageA(&msg, 0, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the caller's loop ends too
      break;
    }
    if (got < 0) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // Leaving the loop without an answer, through a quit, an error or the window's destruction,
  // counts as cancelling.
  answer.result = m.done ? m.result : CancelAnswer(m);
  // Detached first, so that messages sent by DestroyWindow do not reach `m`.
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  DestroyWindow(hwnd);
  return answer;
}

}  // namespace platform::display::detail
