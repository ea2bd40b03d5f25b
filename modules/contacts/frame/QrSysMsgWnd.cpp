#include "contacts/frame/QrSysMsgWnd.h"

#include "contacts/messages/SystemMessages.h"
#include "platform/display/layered.h"
#include "platform/kernel/shell.h"

#include <algorithm>
#include <cmath>

namespace contacts {

namespace {

constexpr int kSteps = 10;
constexpr UINT kStepMs = 20;
constexpr size_t kTextLimit = 259;

std::string Cut(const std::string& text) { return text.substr(0, std::min(text.size(), kTextLimit)); }

}  // namespace

TaskbarSide FindTaskbarSide(SIZE screen, const RECT& work) {
  const int width = work.right - work.left, height = work.bottom - work.top;
  if (width == screen.cx && work.bottom < screen.cy) return TaskbarSide::kBottom;
  if (work.left > 0 && work.top == 0) return TaskbarSide::kLeft;
  if (width != screen.cx && height == screen.cy) return TaskbarSide::kRight;
  if (height < screen.cy && width == screen.cx) return TaskbarSide::kTop;
  return TaskbarSide::kBottom;
}

void PopupPoints(TaskbarSide side, const RECT& work, SIZE size, POINT* start, POINT* end) {
  const int w = size.cx, h = size.cy;
  switch (side) {
    case TaskbarSide::kTop:
      *start = {work.right - w - 4, work.top - 4}, *end = {work.right - w - 4, work.top + 4};
      break;
    case TaskbarSide::kLeft:
      *start = {work.left - 4, work.bottom - h - 4}, *end = {work.left + 4, work.bottom - h - 4};
      break;
    case TaskbarSide::kRight:
      *start = {work.right - w + 4, work.bottom - h - 4}, *end = {work.right - w - 4, work.bottom - h - 4};
      break;
    case TaskbarSide::kBottom:
      *start = {work.right - w - 4, work.bottom - h + 4}, *end = {work.right - w - 4, work.bottom - h - 4};
      break;
  }
}

SIZE PopupSize(SIZE document, SIZE requested) {
  return {std::min<LONG>(std::max(document.cx, requested.cx), 800) + 2,
          std::min<LONG>(std::max(document.cy, requested.cy), 570) + 28};
}

bool QrSysMsgWnd::CreatePopup(HWND owner) {
  return CreateHostWindow(RECT{0, 0, 0, 0}, "Quorra", WS_EX_LAYERED | WS_EX_TOOLWINDOW,
                          WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, owner) != FALSE;
}

BOOL QrSysMsgWnd::OnCreateWidgets() {
  background_.SetSkin("sysmessage.bg1", 60, 28, 14, 11);
  close_.SetImagePrefix("sysmessage.btn_close1");
  close_.SetSize(close_.GetPreferredSize());
  detail_.SetImagePrefix("sysmessage.btn_detail1");
  detail_.SetSize(detail_.GetPreferredSize());
  for (update::qrlib::ButtonWidget* button : {&close_, &detail_}) {
    button->Listeners().Connect(this, &QrSysMsgWnd::OnButton);
  }
  GetRoot()->AddChild(&background_);
  GetRoot()->AddChild(&close_);
  GetRoot()->AddChild(&detail_);
  view_.Create(m_hWnd, RECT{6, 25, 7, 26}, kPopupViewId);
  return 1;
}

void QrSysMsgWnd::OnSize(UINT type, int cx, int cy) {
  close_.SetBounds(cx - close_.Width() - 5, 5, close_.Width(), close_.Height());
  detail_.SetBounds(cx - close_.Width() - 20, cy - close_.Height() - 5, detail_.Width(), detail_.Height());
  view_.Move(6, 25, std::max(0, cx - 12), std::max(0, cy - 45));
  background_.SetBounds(0, 0, cx, cy);
  if (cx > 0 && cy > 0) {
    if (const HRGN region = background_.MakeWindowRegion()) ::SetWindowRgn(m_hWnd, region, TRUE);
  }
  update::qrlib::HostWnd::OnSize(type, cx, cy);
}

bool QrSysMsgWnd::LoadPage(const std::string& address, int flags) { return view_.Navigate2(address, flags); }

void QrSysMsgWnd::SetMessage(const std::string& title, const std::string& text, const std::string& link) {
  title_ = Cut(title);
  text_ = Cut(text);
  link_ = Cut(link);
}

void QrSysMsgWnd::Show(SIZE size, bool auto_hide, int display_ms) {
  requested_ = size;
  auto_hide_ = auto_hide;
  display_ms_ = display_ms;
  view_.document_signal.DisconnectAll();
  view_.document_signal.Connect(this, &QrSysMsgWnd::OnPageReady);
}

void QrSysMsgWnd::OnPageReady(std::string) {
  if (view_.ReadyState() != 4) return;
  // The page is measured at the requested size, not at the engine's default.
  view_.Move(6, 25, requested_.cx, requested_.cy);
  long width = 0, height = 0;
  view_.GetContentSize(&width, &height);
  requested_ = PopupSize(SIZE{static_cast<LONG>(width), static_cast<LONG>(height)}, requested_);
  background_.OnRefresh();
  StartAnimation(false);
  view_.document_signal.DisconnectAll();
  // The server's text joins a page of the host: only the allowed markup.
  view_.AppendHtml(SanitizeMessageHtml(text_));
}

void QrSysMsgWnd::StartAnimation(bool hiding) {
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const SIZE screen{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  POINT from{}, to{};
  PopupPoints(FindTaskbarSide(screen, work), work, requested_, &from, &to);
  start_ = hiding ? to : from;
  end_ = hiding ? from : to;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, start_.x, start_.y, requested_.cx, requested_.cy,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
  ::ShowWindow(m_hWnd, SW_SHOWNA);
  current_ = start_;
  step_ = 0;
  hiding_ = hiding;
  alpha_ = hiding ? 255 : 0;
  ::SetTimer(m_hWnd, kPopupStepTimer, kStepMs, nullptr);
  if (!hiding && auto_hide_) ::SetTimer(m_hWnd, kPopupHideTimer, static_cast<UINT>(display_ms_), nullptr);
}

void QrSysMsgWnd::StartHiding() {
  ::KillTimer(m_hWnd, kPopupHideTimer);
  StartAnimation(true);
}

void QrSysMsgWnd::Step() {
  const double t = static_cast<double>(step_) / kSteps;
  const double eased = t * t * (3 - 2 * t);
  current_.x = start_.x + static_cast<LONG>(std::lround((end_.x - start_.x) * eased));
  current_.y = start_.y + static_cast<LONG>(std::lround((end_.y - start_.y) * eased));
  alpha_ = static_cast<int>(hiding_ ? 255 - t * 255 : t * 255);
  if (++step_ >= kSteps) {
    alpha_ = hiding_ ? 0 : 255;
    ::KillTimer(m_hWnd, kPopupStepTimer);
  }
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, current_.x, current_.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  ::SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(alpha_), LWA_ALPHA);
  if (step_ >= kSteps && hiding_) ::ShowWindow(m_hWnd, SW_HIDE);
}

void QrSysMsgWnd::OnButton(update::qrlib::ButtonWidget* button) {
  if (button == &close_) {
    StartHiding();
  } else if (button == &detail_) {
    // Only web addresses open; files and programs are never started.
    if (platform::CheckWebAddress(link_)) platform::OpenUrl(link_);
  }
}

BOOL QrSysMsgWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == WM_TIMER && wparam == kPopupStepTimer) {
    Step();
    *result = 0;
    return TRUE;
  }
  if (message == WM_TIMER && wparam == kPopupHideTimer) {
    StartHiding();
    *result = 0;
    return TRUE;
  }
  if (message == WM_NCHITTEST) {
    POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    ::ScreenToClient(m_hWnd, &p);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const RECT strip{0, 0, client.right - 50, 27};
    *result = ::PtInRect(&strip, p) ? HTCAPTION : HTCLIENT;
    return TRUE;
  }
  return update::qrlib::HostWnd::OnWndMsg(message, wparam, lparam, result);
}

}  // namespace contacts
