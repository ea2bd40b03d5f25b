#include "frame/framework/title_bar.h"

#include "frame/browser/browser_list.h"
#include "frame/core/control_config.h"
#include "frame/framework/game_hooks.h"
#include "platform/user/winuser.h"

namespace frame {

namespace {

constexpr char kCloseKeyword[] = "KW_TITLE_BAR_BTN_CLOSE";
constexpr char kMaximizeKeyword[] = "KW_TITLE_BAR_BTN_MAXIMIZE";
constexpr char kRestoreKeyword[] = "KW_TITLE_BAR_BTN_RESTORE";
constexpr int kPress = 1;
constexpr int kDoubleClick = 3;
constexpr DWORD kHostWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

}  // namespace

int TitleBar::SetMaximized(int maximized) {
  if (adapter::Element* restore = FindControl(kMatchKind | kMatchKeyword, kKindButton, 0, kRestoreKeyword, nullptr))
    restore->Show(maximized ? TRUE : FALSE);
  if (adapter::Element* maximize = FindControl(kMatchKind | kMatchKeyword, kKindButton, 0, kMaximizeKeyword, nullptr))
    maximize->Show(maximized ? FALSE : TRUE);
  if (maximized == maximized_) return 1;
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int32_t W = work.right - work.left, H = work.bottom - work.top;
  maximized_ = maximized;
  if (maximized) {
    MoveShellWindow(work.left, work.top, W, H, TRUE);
  } else {
    int32_t w = 0, h = 0;
    GetNormalClientSize(&w, &h);
    MoveShellWindow(work.left + (W - w) / 2, work.top + (H - h) / 2, w, h, TRUE);
  }
  return 1;
}

BOOL TitleBar::OnCreate(int32_t width, int32_t height) {
  ConfigPanel::OnCreate(width, height);
  SetMaximized(0);
  return TRUE;
}

void TitleBar::OnLButton(int32_t, int32_t, int32_t state) {
  if (state == kPress) DragShellWindow();
  else if (state == kDoubleClick) SetMaximized(maximized_ ? 0 : 1);
}

LRESULT TitleBar::OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == adapter::kClickCode && sender &&
      sender == FindControl(kMatchKind | kMatchKeyword, kKindButton, 0, kCloseKeyword, nullptr)) {
    CloseShellWindow();
    return 0;
  }
  return ConfigPanel::OnNotify(sender, code, wparam, lparam);
}

HtmlView::~HtmlView() {
  // The browser goes before the window it lives in.
  if (host_window_) {
    browser_.Detach();
    DestroyWindow(host_window_);
  }
}

BOOL HtmlView::OnCreate(int32_t width, int32_t height) {
  adapter::Element::OnCreate(width, height);
  host_window_ = CreateWindowExA(0, "static", "AD", kHostWindowStyle, 0, 0, 100, 100, GetShellWindow(), 0, 0, nullptr);
  if (host_window_) browser_.Attach(host_window_);
  return TRUE;
}

int HtmlView::Navigate(const char* url) {
  if (!url || !*url) return 0;
  if (host_window_) {
    browser_.Navigate(url);
    // Keeps the size and places the window again.
    OnSize(GetWidth(), GetHeight());
  }
  return 1;
}

void HtmlView::OnSize(int32_t width, int32_t height) {
  adapter::Element::OnSize(width, height);
  if (!host_window_) return;
  SetWindowPos(host_window_, 0, GetScreenX() + 1, GetScreenY() + 1, width - 2, height - 2, 0);
  browser_.Move(0, 0, width - 2, height - 2);
}

void HtmlView::OnShow(BOOL visible) {
  adapter::Element::OnShow(visible);
  if (host_window_) ShowWindow(host_window_, visible ? SW_SHOW : SW_HIDE);
}

void HtmlView::ShowHosted(BOOL visible) {
  if (!host_window_) return;
  if (!visible) ShowWindow(host_window_, SW_HIDE);
  else if (IsVisible()) ShowWindow(host_window_, SW_SHOW);
}

void HtmlView::OnDragged() {
  adapter::Element::OnDragged();
  OnSize(GetWidth(), GetHeight());
}

}  // namespace frame
