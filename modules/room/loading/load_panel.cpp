/*
 * Shows the connection status as a text with running dots and an optional progress bar. The
 * constructor prepares the widgets, and OnCreateWidgets hangs them into the window's root.
 * SetState changes text and bar, while one timer moves the dots and another repaints.
 * LoadPanelView passes the controller's calls on and shows the panel when needed.
 */
#include "load_panel.h"

#include "widgets/WindowRegion.h"

namespace TableRoomOne {

LoadPanel::LoadPanel() {
  picture_.SetName("background");
  picture_.AddProperty("Picture", "LoadPanel.panelBG");
  picture_.AddProperty("PictureL", "LoadPanel.panelBGL");
  picture_.AddProperty("PictureM", "LoadPanel.panelBGM");
  picture_.AddProperty("PictureR", "LoadPanel.panelBGR");
  picture_.SetBounds(0, 0, kWidth, kHeight);

  text_.SetName("text");
  text_.SetBounds(30, 15, 200, 20);
  text_.SetText("正在连接服务器");
  text_.SetTextColor(RGB(255, 255, 255));
  text_.SetTextFormat(kTextFormat);
  // The text without dots is kept apart, since each tick rebuilds the caption from it.
  base_text_ = text_.GetText();

  bar_.SetName("progress");
  bar_.AddProperty("LeftImg", "LoadPanel.bgLeft");
  bar_.AddProperty("MidImg", "LoadPanel.bgMid");
  bar_.AddProperty("RightImg", "LoadPanel.bgRight");
  bar_.AddProperty("BarImg", "LoadPanel.bar");
  bar_.SetBounds(30, 42, 200, 10);
  bar_.SetRange(0, 100);
  bar_.SetPos(0);
  bar_.SetVisible(FALSE);
}

LoadPanel::~LoadPanel() {
  // The root holds pointers to the member widgets, so the window goes while they still exist.
  if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

BOOL LoadPanel::Create(HWND parent) {
  const RECT rect{0, 0, kWidth, kHeight};
  const DWORD style = (parent ? WS_CHILD : WS_POPUP) | WS_CLIPSIBLINGS;
  return CreateHostWindow(rect, "LoadingPanel", 0, style, parent);
}

BOOL LoadPanel::OnCreateWidgets() {
  QrLib::RootWidget* root = GetRoot();
  if (root == nullptr) return FALSE;
  root->AddChild(&picture_);
  root->AddChild(&text_);
  root->AddChild(&bar_);
  return TRUE;
}

void LoadPanel::Redraw() {
  if (m_hWnd == 0) return;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::UpdateWindow(m_hWnd);
}

void LoadPanel::Show(BOOL show) {
  if (m_hWnd == 0) return;
  ::ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE);
  if (show) {
    // SetTimer with an existing id restarts it: the dots never double.
    SetTimer(kDotsTimer, 500);
    SetTimer(kRedrawTimer, 50);
    Redraw();
  } else {
    KillTimer(kDotsTimer);
    KillTimer(kRedrawTimer);
  }
}

int LoadPanel::SetState(const char* text, int total, int done) {
  base_text_ = text ? text : "";
  // The current dots are kept, so a new text does not restart the animation.
  text_.SetText(base_text_ + dots_);
  // A total of 0 hides the bar; total 40 with done 10 shows it a quarter full.
  bar_.SetVisible(total != 0);
  bar_.SetRange(0, total);
  bar_.SetPos(done);
  bar_.Invalidate();
  return 1;
}

void LoadPanel::OnTimer(UINT_PTR id) {
  if (id == kDotsTimer) {
    // The dots run from none to five and then clear: six ticks of 500 ms, a cycle of 3 seconds.
    if (dots_.size() < 5) {
      dots_ += '.';
    } else {
      dots_.clear();
    }
    text_.SetText(base_text_ + dots_);
  } else if (id == kRedrawTimer) {
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
  } else {
    HostWnd::OnTimer(id);
  }
}

void LoadPanel::OnSize(UINT type, int cx, int cy) {
  widgets::SetRoundedWindowRegion(m_hWnd, cx, cy, 3);
  HostWnd::OnSize(type, cx, cy);
}

void LoadPanelView::ShowText(const char* text, uint32_t range, uint32_t position) {
  if (panel_ == nullptr) return;
  panel_->SetState(text, static_cast<int>(range), static_cast<int>(position));
  // Showing a visible panel again would restart its timers, and updates less than 500 ms apart
  // would keep the dots from moving.
  if (panel_->m_hWnd && !::IsWindowVisible(panel_->m_hWnd)) panel_->Show(TRUE);
}

void LoadPanelView::Hide() {
  if (panel_) panel_->Show(FALSE);
}

}  // namespace TableRoomOne
