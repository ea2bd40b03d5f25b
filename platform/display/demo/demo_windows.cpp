/*
 * Builds two popup windows with coloured child panels and paints them with GDI from their window
 * procedures. Open registers the window classes on its first call, creates the windows, sends each
 * popup a WM_SIZE, shows it and then empties the message queue. A panel's colour travels in its
 * window's user data, from Panel to PaintPanel, and a left click on a panel is kept in
 * last_clicked until another replaces it. The procedures claim WM_ERASEBKGND as handled, so the
 * paint code has to cover the whole client area itself.
 */
#include "demo_windows.h"

#include "platform/display/layered.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

#include <atomic>
#include <cstring>

namespace display_demo {

namespace {

using platform::gdi::OwnedObject;
using platform::gdi::ScopedSelect;

std::atomic<HWND> last_clicked{0};

// A positive height means the cell height and a negative one the character height, so 16 and -12
// are not on the same scale. The caller owns the font.
HFONT Font(int height, const char* face, int weight) {
  return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, GB2312_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0x10, face);
}

void PaintLobby(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  // Title band: a vertical gradient.
  TRIVERTEX v[2] = {{0, 0, 0x3000, 0x6000, 0xB000, 0}, {client.right, 28, 0x1000, 0x3000, 0x7000, 0}};
  // Indices into v: vertex 0 is the upper left corner and vertex 1 the lower right. Vertex colours
  // have 16 bits per channel, so 0xB000 is 0xB0 in RGB terms.
  GRADIENT_RECT band{0, 1};
  GradientFill(dc, v, 2, &band, 1, GRADIENT_FILL_RECT_V);
  RECT body{0, 28, client.right, client.bottom};
  {
    OwnedObject face(CreateSolidBrush(RGB(0xE2, 0xE6, 0xDE)));
    FillRect(dc, &body, face.get());
  }
  SetBkMode(dc, TRANSPARENT);
  {
    OwnedObject title(Font(16, "黑体", FW_BOLD));
    // Declared after the font so that it is destroyed first; GDI objects must not be deleted while
    // selected into a DC. The other pairs here keep the same order.
    ScopedSelect with_title(dc, title.get());
    SetTextColor(dc, RGB(255, 255, 255));
    RECT title_rect{8, 0, client.right - 8, 28};
    DrawTextA(dc, "游戏大厅", -1, &title_rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  // Shapes along the bottom.
  {
    OwnedObject pen(CreatePen(PS_SOLID, 1, RGB(0x40, 0x40, 0x40)));
    OwnedObject fill(CreateSolidBrush(RGB(0xF1, 0xA7, 0x2C)));
    ScopedSelect with_pen(dc, pen.get());
    ScopedSelect with_fill(dc, fill.get());
    Rectangle(dc, 10, client.bottom - 40, 60, client.bottom - 10);
    RoundRect(dc, 70, client.bottom - 40, 120, client.bottom - 10, 5, 5);
    Ellipse(dc, 130, client.bottom - 40, 160, client.bottom - 10);
    // A triangle of four lines.
    MoveToEx(dc, 170, client.bottom - 10, nullptr);
    LineTo(dc, 190, client.bottom - 40);
    LineTo(dc, 210, client.bottom - 10);
    LineTo(dc, 170, client.bottom - 10);
    // LineTo leaves out its end point, so going from 170 to 171 sets just the corner pixel at 170.
    LineTo(dc, 171, client.bottom - 10);
  }
  RECT edge{220, client.bottom - 40, client.right - 10, client.bottom - 10};
  // Without BF_ADJUST the rectangle keeps its outer size, so the text below is centred in the
  // whole raised box.
  DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  OwnedObject text(Font(-12, "宋体", FW_NORMAL));
  ScopedSelect with_text(dc, text.get());
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextA(dc, "欢迎光临", -1, &edge, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
}

void PaintPanel(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  COLORREF color = static_cast<COLORREF>(GetWindowLongA(hwnd, GWL_USERDATA));
  {
    OwnedObject brush(CreateSolidBrush(color));
    FillRect(dc, &client, brush.get());
  }
  FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  char label[64] = {};
  GetWindowTextA(hwnd, label, sizeof(label));
  OwnedObject text(Font(-12, "宋体", FW_NORMAL));
  ScopedSelect with_text(dc, text.get());
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, label, -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // BeginPaint and EndPaint stay paired even without a DC; only the drawing is skipped.
      if (dc) PaintLobby(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) PaintPanel(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN: last_clicked = hwnd; return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

LRESULT CALLBACK NoticeProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) {
        RECT client;
        GetClientRect(hwnd, &client);
        OwnedObject back(CreateSolidBrush(RGB(0xFF, 0xFF, 0xE1)));
        FillRect(dc, &client, back.get());
        OwnedObject text(Font(-12, "宋体", FW_NORMAL));
        ScopedSelect with_text(dc, text.get());
        SetBkMode(dc, TRANSPARENT);
        RECT line{0, 8, client.right, 40};
        DrawTextA(dc, "正在游戏中,请稍候", -1, &line, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SIZE: {
      RECT r;
      GetWindowRect(hwnd, &r);
      // Region coordinates count from the window's own corner, so only the size of the screen
      // rectangle is used. CreateRoundRectRgn excludes the right and bottom edges, hence the + 1:
      // a 200 by 92 window gets 201 and 93. Once set, the region belongs to the system and must
      // not be deleted here.
      SetWindowRgn(hwnd, CreateRoundRectRgn(0, 0, r.right - r.left + 1, r.bottom - r.top + 1, 10, 10), TRUE);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

void Register(const char* name, WNDPROC proc) {
  WNDCLASSA wc{};
  // Repaints the whole window on any size change, which the layouts need because they are placed
  // from the client area's right and bottom edges.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorA(0, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

HWND Panel(HWND parent, const char* label, int x, int y, int w, int h, COLORREF color) {
  HWND panel = CreateWindowExA(0, "DemoPanel", label, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, w, h, parent, 0, 0,
                               nullptr);
  // Must be set before the first WM_PAINT is dispatched, as PaintPanel takes its fill colour from
  // here.
  SetWindowLongA(panel, GWL_USERDATA, static_cast<LONG>(color));
  return panel;
}

}  // namespace

Windows Open(int x, int y) {
  // A static initialiser runs once, so further calls of Open reuse the classes instead of
  // registering them again.
  static bool registered = [] {
    Register("DemoFrame", FrameProc);
    Register("DemoPanel", PanelProc);
    Register("DemoNotice", NoticeProc);
    return true;
  }();
  (void)registered;
  Windows w;
  w.lobby = CreateWindowExA(0, "DemoFrame", "游戏大厅", WS_POPUP | WS_CLIPCHILDREN, x, y, 360, 200, 0, 0, 0, nullptr);
  w.left = Panel(w.lobby, "房间列表", 10, 38, 160, 100, RGB(0xC8, 0xDC, 0xF0));
  w.right = Panel(w.lobby, "好友", 180, 38, 170, 100, RGB(0xF0, 0xDC, 0xC8));
  // The lobby is 360 wide, so x + 380 leaves a gap of 20 between the two windows.
  w.notice = CreateWindowExA(WS_EX_TOOLWINDOW, "DemoNotice", "提示", WS_POPUP | WS_CLIPCHILDREN, x + 380, y, 200, 92, 0,
                             0, 0, nullptr);
  w.button = Panel(w.notice, "关闭", 70, 50, 60, 24, RGB(0xDE, 0xE6, 0xE2));
  for (HWND top : {w.lobby, w.notice}) {
    // Makes NoticeProc set the rounded region before the window is shown; FrameProc passes the
    // message on to the default handling.
    SendMessageA(top, WM_SIZE, 0, 0);
    ShowWindow(top, SW_SHOW);
    UpdateWindow(top);
  }
  Pump();
  return w;
}

void Pump() {
  MSG msg;
  // PeekMessageA returns at once when the queue is empty, so this never waits and can be called
  // from a polling loop.
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

HWND LastClicked() { return last_clicked.load(); }

}  // namespace display_demo
