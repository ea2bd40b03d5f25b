/*
 * Shows the start-up logo as a topmost window with per-pixel transparency. OnInitDialog looks up
 * UpdateLayeredWindow and the logo, and OnPaint draws with them. If either is missing, OnPaint
 * draws nothing itself and the dialog's own picture remains.
 */
#include "lobby/SplashWindow.h"

#include "platform/display/layered.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

namespace lobby {

SplashWindow::Library::~Library() {
  if (module_ != 0) FreeLibrary(module_);
}

void SplashWindow::Library::Load(const char* name) {
  // Loads once; later calls keep the first module, whatever name they pass.
  if (module_ == 0) module_ = LoadLibraryA(name);
}

SplashWindow::~SplashWindow() {
  if (m_hWnd != 0 && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL SplashWindow::OnInitDialog() {
  CDialog::OnInitDialog();
  user32_.Load("USER32.dll");
  updateLayered_ =
      user32_.get() != 0 ? reinterpret_cast<UpdateLayeredFn>(GetProcAddress(user32_.get(), "UpdateLayeredWindow")) : nullptr;
  // The constant alpha of 255 leaves transparency entirely to the picture's own alpha channel.
  blend_ = BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  logo_ = QrLib::SkinImageManager::Instance().GetImage(kLogoImage);
  if (logo_ != nullptr && logo_->sheet != nullptr) {
    logoWidth_ = logo_->width;
    logoHeight_ = logo_->height;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, logoWidth_, logoHeight_, SWP_NOMOVE);
  } else {
    // An image without a sheet is dropped, so OnPaint need only test logo_.
    logo_ = nullptr;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  return TRUE;
}

void SplashWindow::OnPaint() {
  // Must exist even when nothing is drawn: it validates the window, which would otherwise keep
  // receiving paint messages.
  CPaintDC dc(this);
  // The window has no icon to draw while minimised; otherwise the template's
  // picture is a child that paints itself.
  if (logo_ == nullptr || updateLayered_ == nullptr) return;
  RECT at{};
  GetWindowRect(&at);
  ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(GetExStyle() | WS_EX_LAYERED));
  // The target is the window's present corner, so the update does not move it. The source is the
  // logo's place within its larger sheet.
  POINT destination{at.left, at.top};
  SIZE size{logoWidth_, logoHeight_};
  POINT source{logo_->x, logo_->y};
  updateLayered_(m_hWnd, dc.GetSafeHdc(), &destination, &size, logo_->sheet->MemoryDC(), &source, 0, &blend_,
                 ULW_ALPHA);
}

}  // namespace lobby
