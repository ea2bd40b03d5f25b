/*
 * Shows a small popup at an anchor point once the cursor has rested there for a delay, and takes
 * it down when the cursor or the focus moves on. Activate picks the item and arms a deadline,
 * OnTimer polls until it passes and calls Popup, and Hide resets everything. Popup gets its
 * content size from the Prepare hook, and OnPaint later hands the drawing to DrawContent. The same
 * timer runs before and after the tip appears, first for the delay, then to notice the cursor
 * leaving.
 */
#include "QrLib/Controls/QrCoolTip.h"

#include "QrLib/Painter/DrawHelpers.h"
#include "QrLib/Utility/KitWindow.h"
#include "platform/display/layered.h"
#include "platform/kernel/clock.h"

#include <cstring>

namespace QrLib {
namespace {

constexpr const char* kClassName = "QrCoolTip";

void MakeFont(CFont& font, int height, int weight, bool underline) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "Tahoma");
  font.CreateFontIndirect(&lf);
}

}  // namespace

// Blending white to black at weight 100 gives 255 * 155 / 255 = 155 per channel for the grey.
QrCoolTip::QrCoolTip()
    : text_colour(GetSysColor(COLOR_INFOTEXT)), grey_colour(ColorBlend(RGB(255, 255, 255), RGB(0, 0, 0), 100)) {
  MakeFont(normal_font, -11, FW_NORMAL, false);
  MakeFont(bold_font, -11, FW_BOLD, false);
  MakeFont(underline_font, -11, FW_NORMAL, true);
  MakeFont(small_font, -8, FW_NORMAL, false);
}

QrCoolTip::~QrCoolTip() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

// The enable pointer is kept and read again at every Activate, so the byte must outlive this
// object's use. The window starts with zero size; Popup sizes it.
BOOL QrCoolTip::Create(CWnd* parent, BYTE* enable) {
  enable_ = enable;
  if (!RegisterKitClass(kClassName, CS_SAVEBITS)) return FALSE;
  HWND parent_hwnd = parent ? parent->m_hWnd : 0;
  if (!CreateKitWindow(this, 0, kClassName, nullptr, WS_POPUP, 0, 0, 0, 0, parent_hwnd)) return FALSE;
  owner_ = parent_hwnd;
  return TRUE;
}

bool QrCoolTip::MainWindowInFront() {
  CWnd* main = AfxGetMainWnd();
  return main && main->m_hWnd && ::GetForegroundWindow() == main->m_hWnd;
}

void QrCoolTip::StartTimer() {
  if (timer_running_) return;
  SetTimer(kTimer, kTick);
  timer_running_ = true;
}

// While the tip is hidden, repeated calls push the deadline back, so the delay counts from the
// latest one.
void QrCoolTip::Activate(void* item, HWND companion) {
  if (!item) return;
  if (!MainWindowInFront()) return;
  if (enable_ && *enable_ == 0) return;
  if (follow_cursor) ::GetCursorPos(&anchor_);
  companion_ = companion;
  if (!visible_) {
    item_ = item;
    if (delay == 0) {
      deadline_ = 0;
      Popup();
      return;
    }
    deadline_ = ::GetTickCount() + delay;
    StartTimer();
    return;
  }
  // The same item leaves an open tip alone. Hide clears item_, so the new item is stored after it
  // and before Popup runs the hooks.
  if (item != item_) {
    Hide();
    item_ = item;
    Popup();
  }
}

void QrCoolTip::ShowAt(POINT point, void* item, HWND companion) {
  anchor_ = point;
  Activate(item, companion);
}

void QrCoolTip::Hide() {
  item_ = nullptr;
  deadline_ = 0;
  if (visible_) {
    OnHide();
    ShowWindow(SW_HIDE);
    ModifyStyleEx(WS_EX_LAYERED, 0);
    visible_ = false;
    ::GetCursorPos(&anchor_);
  }
  if (timer_running_) {
    KillTimer(kTimer);
    timer_running_ = false;
  }
}

// These hooks do nothing here, and because Prepare returns FALSE, Popup opens no window until a
// derived class supplies its own.
BOOL QrCoolTip::Prepare() { return FALSE; }
void QrCoolTip::CalcSize(CDC*) {}
void QrCoolTip::OnShow() {}
void QrCoolTip::OnHide() {}
void QrCoolTip::DrawContent(CDC*) {}

void QrCoolTip::RecalcSize() {
  content_width = content_height = 0;
  CClientDC dc(this);
  HGDIOBJ old = dc.SelectObject(bold_font.GetSafeHandle());
  CalcSize(&dc);
  dc.SelectObject(old);
}

void QrCoolTip::Popup() {
  if (visible_) return;
  // For a popup window GetParent returns its owner, so an auto-hiding tip opens only while that
  // owner is in front.
  if (auto_hide && ::GetForegroundWindow() != ::GetParent(m_hWnd)) return;
  content_width = content_height = 0;
  if (!Prepare()) return;
  if (follow_cursor) ::GetCursorPos(&anchor_);
  CRect rect(anchor_.x + x_offset, anchor_.y + y_offset, 0, 0);
  // The 12 extra pixels are a margin of 6 on both sides, matching the origin shift in OnPaint:
  // content of 100 by 40 needs a window of 112 by 52.
  rect.right = rect.left + content_width + 12;
  rect.bottom = rect.top + content_height + 12;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (::GetMonitorInfoA(::MonitorFromPoint(anchor_, MONITOR_DEFAULTTONEAREST), &info)) {
    const RECT& work = info.rcWork;
    // Flips the tip to the other side of the anchor. With anchor x 1900, x_offset 16, content
    // width 100 and a work area ending at 1920, 1916..2028 becomes 1784..1896.
    if (rect.right >= work.right) {
      const int width = rect.Width();
      rect.left = anchor_.x - x_offset - content_width;
      rect.right = rect.left + width;
    }
    if (rect.bottom >= work.bottom) {
      const int height = rect.Height();
      rect.top = anchor_.y - content_height - y_offset;
      rect.bottom = rect.top + height;
    }
  }
  // Set before the hook and the window calls, so a nested Popup returns at once.
  visible_ = true;
  OnShow();
  if (alpha < 255) {
    // The layered style has to be on before the alpha can be set.
    ModifyStyleEx(0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(m_hWnd, 0, alpha, LWA_ALPHA);
  } else {
    ModifyStyleEx(WS_EX_LAYERED, 0);
  }
  // Showing without activation leaves the main window in front, which OnTimer requires to keep the
  // tip open.
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
               SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateWindow();
  StartTimer();
}

// The cursor must be inside the owner's rectangle, and the window under it must lead up through
// its parents to the owner or the companion. A window covering the owner therefore doesn't count.
bool QrCoolTip::CursorOverOwner(POINT cursor) const {
  HWND owner = owner_ ? owner_ : ::GetParent(m_hWnd);
  if (!owner) return false;
  RECT rect;
  if (!::GetWindowRect(owner, &rect) || !::PtInRect(&rect, cursor)) return false;
  for (HWND h = ::WindowFromPoint(cursor); h; h = ::GetParent(h)) {
    if (!::IsWindow(h)) return false;
    if (h == owner || (companion_ && h == companion_)) return true;
  }
  return false;
}

void QrCoolTip::OnTimer(UINT_PTR id) {
  if (id != kTimer) {
    CWnd::OnTimer(id);
    return;
  }
  POINT cursor;
  ::GetCursorPos(&cursor);
  if (!CursorOverOwner(cursor)) {
    if (visible_ && auto_hide) Hide();
    return;
  }
  HWND front = ::GetForegroundWindow();
  CWnd* main = AfxGetMainWnd();
  if (front != m_hWnd && (!main || front != main->m_hWnd)) {
    if (visible_ && auto_hide) Hide();
    return;
  }
  // The signed difference survives the tick counter's wrap: deadline 0xFFFFFFF0 and now 0x10 give
  // 32, which is due.
  if (!visible_ && deadline_ && static_cast<LONG>(::GetTickCount() - deadline_) >= 0) {
    // Cleared before the position test, so a cursor that has moved uses up this attempt and a new
    // Activate is needed. A companion waives the test.
    deadline_ = 0;
    if ((cursor.x == anchor_.x && cursor.y == anchor_.y) || companion_) Popup();
  }
}

int QrCoolTip::OnCreate(LPCREATESTRUCTA cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // Creation resets the frame, so it has to be assigned after Create.
  background_frame = nullptr;
  timer_running_ = false;
  return 0;
}

void QrCoolTip::OnDestroy() {
  if (timer_running_) {
    KillTimer(kTimer);
    timer_running_ = false;
  }
  if (visible_) Hide();
  CWnd::OnDestroy();
}

BOOL QrCoolTip::OnEraseBkgnd(CDC*) { return TRUE; }

void QrCoolTip::OnPaint() {
  CPaintDC paint(this);
  if (!IsWindowVisible()) return;
  SkinDC dc(&paint, TRUE);
  HGDIOBJ old = dc.SelectObject(bold_font.GetSafeHandle());
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, background_colour);
  if (background_frame) background_frame->DrawByMode(&dc, client);
  CPoint origin = dc.GetViewportOrg();
  // DrawContent can draw from (0, 0) and still keep the 6 pixel margin.
  dc.SetViewportOrg(origin.x + 6, origin.y + 6);
  DrawContent(&dc);
  dc.SetViewportOrg(origin.x, origin.y);
  dc.SelectObject(old);
}

void QrCoolTip::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The system owns the region once it is set, so it must not be deleted here.
  SetWindowRgn(m_hWnd, CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 5, 5), TRUE);
}

void QrCoolTip::OnMouseMove(UINT flags, CPoint point) {
  if (auto_hide) Hide();
  CWnd::OnMouseMove(flags, point);
}

void QrCoolTip::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  Hide();
  CWnd::OnKeyDown(key, repeat, flags);
}

void QrCoolTip::OnKillFocus(CWnd* next) {
  Hide();
  CWnd::OnKillFocus(next);
}

}  // namespace QrLib
