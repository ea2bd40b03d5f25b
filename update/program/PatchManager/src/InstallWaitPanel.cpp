#include "update/patchmanager/InstallWaitPanel.h"

namespace update::patchmanager {

bool InstallWaitPanel::Create(HWND owner) {
  const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  if (!CreateHostWindow(RECT{x, y, x + kWidth, y + kHeight}, "InstallWaitPanel", WS_EX_TOOLWINDOW,
                        WS_POPUP | WS_CLIPCHILDREN, owner)) {
    return false;
  }
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

BOOL InstallWaitPanel::OnCreateWidgets() {
  border_ = new qrlib::QrBorder();
  Own(border_);
  border_->SetSkin("install.bkg", 8, 8, 8, 8);
  border_->SetBounds(0, 0, kWidth, kHeight);
  GetRoot()->AddChild(border_);

  auto* watermark = new qrlib::PictureWidget();
  Own(watermark);
  watermark->SetProperty("Picture", "install.watermark");
  watermark->SetBounds(-1, 0, 265, 60);
  GetRoot()->AddChild(watermark);

  text_ = new qrlib::TextWidget();
  Own(text_);
  text_->SetFont(12, 700, "宋体");
  text_->SetTextColor(0);
  text_->SetFormat(0x8825);
  text_->SetText(status_);
  text_->SetBounds(30, 15, 200, 20);
  GetRoot()->AddChild(text_);

  bar_ = new qrlib::BarWidget();
  Own(bar_);
  bar_->SetProperty("LeftImg", "install.bar.left");
  bar_->SetProperty("MidImg", "install.bar.middle");
  bar_->SetProperty("RightImg", "install.bar.right");
  bar_->SetProperty("BarImg", "install.bar.bg");
  bar_->SetRange(0, 100);
  bar_->SetBounds(30, 42, 200, 10);
  bar_->SetVisible(FALSE);
  GetRoot()->AddChild(bar_);
  return TRUE;
}

void InstallWaitPanel::SetStatusText(const std::string& text) {
  status_ = text;
  if (text_ != nullptr) text_->SetText(text);
}

void InstallWaitPanel::SetProgress(int position, int maximum) {
  if (bar_ == nullptr) return;
  bar_->SetVisible(maximum != 0 ? TRUE : FALSE);
  bar_->SetRange(0, maximum);
  bar_->SetPos(position);
  bar_->Invalidate();
}

void InstallWaitPanel::OnSize(UINT type, int cx, int cy) {
  if (border_ != nullptr) border_->SetBounds(0, 0, cx, cy);
  qrlib::HostWnd::OnSize(type, cx, cy);
}

BOOL InstallWaitPanel::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == WM_NCHITTEST) {
    *result = HTCLIENT;  // not dragged by its frame
    return TRUE;
  }
  return qrlib::HostWnd::OnWndMsg(message, wparam, lparam, result);
}

}  // namespace update::patchmanager
