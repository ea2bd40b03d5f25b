/*
 * A child window that shows a short notice, either steady with a Close button or in progress with
 * a growing row of dots. SetMessage picks the mode and sizes the window to the text, OnTimer
 * advances the dots, and OnPaint draws text and dots together over a three-part background.
 * Closing hides the window and tells the parent, so a later SetMessage can show it again.
 */
#include "QrLib/Controls/QrMsgWnd.h"

#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Utility/KitWindow.h"
#include "platform/display/layered.h"

#include <algorithm>
#include <cstring>

namespace QrLib {
namespace {

constexpr const char* kClassName = "QrMsgWnd";

}  // namespace

BOOL QrMsgWnd::Create(HWND parent) {
  if (!RegisterKitClass(kClassName, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS)) return FALSE;
  return CreateKitWindow(this, 0, kClassName, "QrMsgWnd", WS_CHILD | WS_VISIBLE, 0, 0, 200, 80, parent);
}

void QrMsgWnd::SetMessage(const std::string& text, BOOL steady, int short_width, int extra_height) {
  ShowWindow(SW_SHOW);
  dots_.clear();
  message_ = text;
  if (steady) {
    KillTimer(kDotsTimer);
    close_.ShowWindow(SW_SHOW);
  } else {
    SetTimer(kDotsTimer, 500);
    close_.ShowWindow(SW_HIDE);
  }
  size_t longest = 0;
  int lines = 1;
  for (size_t start = 0;;) {
    size_t end = message_.find('\n', start);
    // Counts bytes, not characters; the last line ends at the end of the string.
    longest = std::max(longest, (end == std::string::npos ? message_.size() : end) - start);
    if (end == std::string::npos) break;
    ++lines;
    start = end + 1;
  }
  // A longest line of 30 bytes gives 30 * 6 + 80 = 260 pixels. Below 20 bytes short_width is used,
  // and 200 is the minimum in both cases.
  int width = longest < 20 ? short_width : static_cast<int>(longest) * 6 + 80;
  width = std::max(width, 200);
  int height = extra_height + lines * 12;
  SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
}

// As a child window it is placed in the parent's client coordinates: a 200 wide notice in an area
// at x 0 and 800 wide lands at 300.
void QrMsgWnd::CentreOn(int x, int y, int width, int height) {
  CRect notice;
  GetWindowRect(&notice);
  SetWindowPos(nullptr, x + width / 2 - notice.Width() / 2, y + height / 2 - notice.Height() / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int QrMsgWnd::OnCreate(LPCREATESTRUCTA cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  LOGFONTA lf{};
  lf.lfHeight = 12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfPitchAndFamily = 16;
  std::strcpy(lf.lfFaceName, "宋体");
  font_.CreateFontIndirect(&lf);
  close_.Create("关闭", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(0, 0, 0, 0), this, kCloseButtonId);
  close_.SetImages("MsgWnd.OkBtnNormal", "MsgWnd.OkBtnHover", "MsgWnd.OkBtnPress", "MsgWnd.OkBtnDisabe");
  close_.SetButtonStyle(BS_OWNERDRAW);
  close_.ShowWindow(SW_HIDE);
  return 0;
}

void QrMsgWnd::OnDestroy() {
  font_.DeleteObject();
  CWnd::OnDestroy();
}

BOOL QrMsgWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void QrMsgWnd::OnPaint() {
  CPaintDC paint(this);
  SkinDC dc(&paint, TRUE);
  CRect client;
  GetClientRect(&client);
  const int W = client.Width(), H = client.Height();
  auto& manager = SkinImageManager::Instance();
  SkinImage* left = manager.GetImage("MsgWnd.DlgBGL");
  SkinImage* middle = manager.GetImage("MsgWnd.DlgBGM");
  SkinImage* right = manager.GetImage("MsgWnd.DlgBGR");
  // The outer parts keep their width and the middle one fills the rest, so all three are needed to
  // work out the layout.
  if (left && middle && right) {
    dc.AlphaBlendImage(left, 0, 0, left->width, H, 255);
    dc.AlphaBlendImage(middle, left->width, 0, W - right->width - left->width, H, 255);
    dc.AlphaBlendImage(right, W - right->width, 0, right->width, H, 255);
  }
  HGDIOBJ old = dc.SelectObject(font_.GetSafeHandle());
  const std::string shown = message_ + dots_;
  SIZE extent{};
  // This call measures the text as one line while DT_CALCRECT finds the height of all lines.
  // Multi-line text so gets a wider box than it needs, and DT_CENTER still centres its lines.
  GetTextExtentPoint32A(dc, shown.data(), static_cast<int>(shown.size()), &extent);
  RECT measure{0, 0, 0, 0};
  dc.DrawText(shown, &measure, DT_CALCRECT);
  const int height = measure.bottom - measure.top;
  RECT box{(W - extent.cx) / 2, (H - height) / 2 - 5, 0, 0};
  box.right = box.left + extent.cx;
  box.bottom = box.top + height;
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(shown, &box, DT_CENTER);
  dc.SelectObject(old);
}

void QrMsgWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The button may not exist yet when a size message arrives. It sits at the top, 5 pixels from
  // the right edge: width 260 and a 40 pixel button give x 215.
  if (close_.m_hWnd) {
    CRect button;
    close_.GetWindowRect(&button);
    close_.SetWindowPos(nullptr, cx - button.Width() - 5, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SetWindowRgn(m_hWnd, CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 3, 3), TRUE);
}

void QrMsgWnd::OnTimer(UINT_PTR id) {
  if (id != kDotsTimer) {
    CWnd::OnTimer(id);
    return;
  }
  // Runs through zero to five dots, so at 500 ms a step the cycle takes three seconds.
  if (dots_.size() >= 5) {
    dots_.clear();
  } else {
    dots_ += '.';
  }
  Invalidate();
}

// Acts as if a title bar had been pressed, so the system's own move loop drags the window. That
// message expects screen coordinates.
void QrMsgWnd::OnLButtonDown(UINT, CPoint point) {
  ClientToScreen(&point);
  SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

BOOL QrMsgWnd::OnCommand(WPARAM wparam, LPARAM lparam) {
  if (LOWORD(wparam) == kCloseButtonId) {
    KillTimer(kDotsTimer);
    ShowWindow(SW_HIDE);
    // Posted rather than sent, so the parent reacts after this handler has returned.
    if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageA(parent, WM_COMMAND, kClosedCommand, 0);
    return TRUE;
  }
  return CWnd::OnCommand(wparam, lparam);
}

}  // namespace QrLib
