#include "contacts/windows/QrDialogs.h"

#include "platform/display/layered.h"
#include "platform/mfc/dialogs.h"

#include <algorithm>
#include <cstdio>

namespace contacts {

namespace {

void Place(QrLib::Widget& widget, int x, int y) {
  const SIZE size{widget.Width(), widget.Height()};
  widget.SetBounds(x, y, size.cx, size.cy);
}

void SizeToImage(update::qrlib::ButtonWidget& button) { button.SetSize(button.GetPreferredSize()); }

std::string Format(const char* pattern, const std::string& noun) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, noun.c_str());
  return text;
}

}  // namespace

std::string SkinKey(const char* set, const char* item) {
  return std::string(set) + (SecondSkinSet() ? "_1." : ".") + item;
}

// ---- the frame --------------------------------------------------------------------

QrDialogFrame::QrDialogFrame(std::string title, HWND owner, COLORREF title_light)
    : title_(std::move(title)), owner_(owner) {
  title_light_.SetTextColor(title_light);
  title_dark_.SetTextColor(0x0C0C0C);
}

INT_PTR QrDialogFrame::DoModal() { return RunDialog(module_, MAKEINTRESOURCEA(kDialogTemplateId), owner_); }

void QrDialogFrame::AddFrameWidgets(const std::string& close_prefix) {
  border_.SetSkin(SkinKey("ctrl", "dlg.frameborder"), 8, 8, 8, 8);
  title_bar_.SetProperty("Picture", SkinKey("ctrl", "dlg.topbarbg"));
  close_.SetImagePrefix(close_prefix);
  SizeToImage(close_);
  close_.Listeners().Connect(static_cast<QrDialogFrame*>(this), &QrDialogFrame::OnButton);
}

void QrDialogFrame::AddTitles() {
  for (update::qrlib::TextWidget* copy : {&title_light_, &title_dark_}) {
    copy->SetFont(12, 700, "宋体");
    copy->SetText(title_);
    GetRoot()->AddChild(copy);
  }
}

void QrDialogFrame::LayoutFrame(int cx, int cy) {
  border_.SetBounds(0, 0, cx, cy);
  title_bar_.Layout();  // the picture's size
  Place(title_bar_, 3, 4);
  title_light_.SetBounds(13, 8, 120, 16);
  title_dark_.SetBounds(13, 7, 120, 16);
  Place(close_, cx - close_.Width() - 5, 3);
}

void QrDialogFrame::SetRoundRegion(int cx, int cy, bool at_client) {
  POINT origin{0, 0};
  if (at_client) {
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    ::ClientToScreen(m_hWnd, &origin);
    origin.x -= window.left;
    origin.y -= window.top;
  }
  const HRGN region = ::CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 5, 5);
  ::OffsetRgn(region, origin.x, origin.y);
  ::SetWindowRgn(m_hWnd, region, TRUE);  // the window owns the region
}

void QrDialogFrame::CentreOnOwner() {
  RECT owner{}, self{};
  ::GetWindowRect(m_hWnd, &self);
  if (!owner_ || !::GetWindowRect(owner_, &owner)) ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &owner, 0);
  const int w = self.right - self.left, h = self.bottom - self.top;
  ::SetWindowPos(m_hWnd, 0, (owner.left + owner.right - w) / 2, (owner.top + owner.bottom - h) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void QrDialogFrame::OnButton(update::qrlib::ButtonWidget* button) {
  if (button == &close_) {
    OnResult(kResultClose);
  } else if (const int code = CodeOf(button)) {
    OnResult(code);
  }
}

BOOL QrDialogFrame::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  switch (message) {
    case WM_NCHITTEST: {
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      ::ScreenToClient(m_hWnd, &p);
      RECT client{};
      ::GetClientRect(m_hWnd, &client);
      const RECT strip{0, 0, client.right, 35};
      const RECT close{client.right - 35, 0, client.right - 5, 17};
      *result = ::PtInRect(&strip, p) && !::PtInRect(&close, p) ? HTCAPTION : HTCLIENT;
      return TRUE;
    }
    case WM_CTLCOLOREDIT:
      *result = static_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        OnResult(kResultFirst);
        *result = 0;
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        OnResult(kResultSecond);
        *result = 0;
        return TRUE;
      }
      break;
    case WM_DWMCOMPOSITIONCHANGED: {
      RECT r{};
      ::GetWindowRect(m_hWnd, &r);
      WINDOWPOS pos{m_hWnd, 0, r.left, r.top, r.right - r.left, r.bottom - r.top, 0x216};
      ::SendMessageA(m_hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
      composition_ = IsDwmCompositionEnabled();
      *result = 0;
      return TRUE;
    }
    default:
      break;
  }
  return update::qrlib::HostWnd::OnWndMsg(message, wparam, lparam, result);
}

// ---- QrInputDlg -------------------------------------------------------------------

QrInputDlg::QrInputDlg(std::string title, std::string noun, HWND owner)
    : QrDialogFrame(std::move(title), owner, 0xA8A8A8), noun_(std::move(noun)) {}

BOOL QrInputDlg::OnCreateWidgets() {
  // The input dialog's close button keeps the first skin set.
  AddFrameWidgets("chatpanel.btnexit");
  GetRoot()->AddChild(&border_);
  GetRoot()->AddChild(&title_bar_);
  edit_.SetSkin(SkinKey("ctrl", "frameborder"), 4, 4, 4, 4);
  edit_.SetBounds(20, 60, 250, 22);
  GetRoot()->AddChild(&edit_);
  edit_.Create(ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 12);
  edit_.SetCueBanner(Format("请输入新%s", noun_).c_str());
  ::SendMessageA(edit_.GetEditWindow(), EM_LIMITTEXT, kMaxLength, 0);
  label_.SetText(Format("新%s:", noun_));
  GetRoot()->AddChild(&label_);
  AddTitles();
  for (auto [button, text] : {std::pair{&ok_, "确 定"}, std::pair{&cancel_, "取 消"}}) {
    button->SetImagePrefix(SkinKey("chatpanel", "norbtn"));
    button->SetText(text);
    SizeToImage(*button);
    button->Listeners().Connect(static_cast<QrDialogFrame*>(this), &QrDialogFrame::OnButton);
    GetRoot()->AddChild(button);
  }
  GetRoot()->AddChild(&close_);
  return 1;
}

BOOL QrInputDlg::OnInitHostDialog() {
  ::SetWindowPos(m_hWnd, 0, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CentreOnOwner();
  DisableNcRendering(m_hWnd);
  composition_ = IsDwmCompositionEnabled();
  ::SetFocus(edit_.GetEditWindow());
  return FALSE;  // the focus is set
}

void QrInputDlg::OnSize(UINT type, int cx, int cy) {
  update::qrlib::HostWnd::OnSize(type, cx, cy);
  LayoutFrame(cx, cy);
  label_.SetBounds(22, 40, 100, 20);
  edit_.SetBounds(20, 60, 250, 22);
  Place(cancel_, cx - cancel_.Width() - 15, cy - cancel_.Height() - 5);
  Place(ok_, cancel_.GetRect().left - ok_.Width() - 15, cy - ok_.Height() - 5);
  SetRoundRegion(cx, cy, false);
}

int QrInputDlg::CodeOf(update::qrlib::ButtonWidget* button) const {
  return button == &ok_ ? kResultFirst : button == &cancel_ ? kResultSecond : 0;
}

void QrInputDlg::OnResult(int code) {
  if (code == kResultFirst) {
    char text[64] = {};
    ::GetWindowTextA(edit_.GetEditWindow(), text, sizeof text);
    result_ = text;
  }
  EndModal(code);
}

// ---- QrMessageDlg -----------------------------------------------------------------

QrMessageDlg::QrMessageDlg(std::string title, int mode, int width, int height, HWND owner)
    : QrDialogFrame(std::move(title), owner, 0xFFFFFF), mode_(mode), width_(width), height_(height) {}

void QrMessageDlg::SetText(const std::string& message) {
  message_ = message;
  if (text_.m_hWnd) ::SetWindowTextA(text_.m_hWnd, message_.c_str());
}

BOOL QrMessageDlg::OnCreateWidgets() {
  text_.Create(message_.c_str(), WS_CHILD | WS_VISIBLE, RECT{20, 58, 100, 80}, this, kTextId);
  text_font_.Reset(::CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体"));
  ::SendMessageA(text_.m_hWnd, WM_SETFONT, static_cast<WPARAM>(text_font_.get()), 0);
  AddFrameWidgets(SkinKey("chatpanel", "btnexit"));
  GetRoot()->AddChild(&border_);
  GetRoot()->AddChild(&title_bar_);
  GetRoot()->AddChild(&close_);
  AddTitles();
  for (update::qrlib::ButtonWidget* button : {&first_, &second_, &third_}) {
    button->SetImagePrefix(button == &third_ ? SkinKey("chatpanel", "btnreverseadd") : SkinKey("chatpanel", "norbtn"));
    SizeToImage(*button);
    button->Listeners().Connect(static_cast<QrDialogFrame*>(this), &QrDialogFrame::OnButton);
    GetRoot()->AddChild(button);
  }
  ApplyMode();
  return 1;
}

void QrMessageDlg::SetMode(int mode) {
  mode_ = mode;
  ApplyMode();
  RECT client{};
  if (m_hWnd && ::GetClientRect(m_hWnd, &client)) LayoutButtons(client.right, client.bottom);
}

void QrMessageDlg::ApplyMode() {
  const bool two = mode_ == 4 || mode_ == 5;
  first_.SetText(mode_ == 5 ? "同 意" : "确 定");
  second_.SetText(mode_ == 5 ? "拒 绝" : "取 消");
  third_.SetText("同意并加对方为好友");
  first_.SetVisible(TRUE);
  second_.SetVisible(two || mode_ != 0 ? TRUE : FALSE);
  third_.SetVisible(!two && mode_ != 0 ? TRUE : FALSE);
}

BOOL QrMessageDlg::OnInitHostDialog() {
  DisableNcRendering(m_hWnd);
  composition_ = IsDwmCompositionEnabled();
  ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, width_, height_, SWP_NOMOVE | SWP_SHOWWINDOW);
  CentreOnOwner();
  ::SetWindowTextA(text_.m_hWnd, message_.c_str());
  return TRUE;
}

void QrMessageDlg::OnSize(UINT type, int cx, int cy) {
  update::qrlib::HostWnd::OnSize(type, cx, cy);
  LayoutFrame(cx, cy);
  if (text_.m_hWnd) ::MoveWindow(text_.m_hWnd, 20, 58, std::max(0, cx - 35), std::max(0, cy - 100), TRUE);
  LayoutButtons(cx, cy);
  SetRoundRegion(cx, cy, true);
}

void QrMessageDlg::LayoutButtons(int cx, int cy) {
  auto bottom = [cy](update::qrlib::ButtonWidget& b) { return cy - b.Height() - 5; };
  if (mode_ == 0) {
    Place(first_, (cx - first_.Width()) / 2, bottom(first_));
  } else if (mode_ == 4) {
    Place(second_, cx - second_.Width() - 15, bottom(second_));
    Place(first_, second_.GetRect().left - first_.Width() - 15, bottom(first_));
  } else {
    // Mode 5 and every other mode (which shows all three buttons).
    Place(second_, cx - second_.Width() - 10, bottom(second_));
    Place(first_, second_.GetRect().left - first_.Width() - 5, bottom(first_));
    Place(third_, first_.GetRect().left - third_.Width() - 5, bottom(third_));
  }
}

int QrMessageDlg::CodeOf(update::qrlib::ButtonWidget* button) const {
  return button == &first_ ? kResultFirst : button == &second_ ? kResultSecond : button == &third_ ? kResultThird : 0;
}

void QrMessageDlg::OnResult(int code) {
  last_result_ = code;
  ::ShowWindow(m_hWnd, SW_HIDE);
  EndModal(code);
}

BOOL QrMessageDlg::CreateModeless() { return CreateDialogHost(module_, MAKEINTRESOURCEA(kDialogTemplateId), owner_); }

void QrMessageDlg::ShowNotice(const std::string& message, int mode, int width, int height) {
  width_ = width;
  height_ = height;
  SetText(message);
  SetMode(mode);
  if (!m_hWnd) return;
  ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, width_, height_, SWP_NOMOVE | SWP_SHOWWINDOW);
  CentreOnOwner();
}

}  // namespace contacts
