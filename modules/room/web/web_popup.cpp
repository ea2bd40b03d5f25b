/*
 * Two elements draw their frame in the engine while the page itself lives in a child window of the
 * shell window. OnCreate makes host and browser, the size and move handlers lay the host over the
 * element, and ShowPage or Load then navigates. A browser that cannot be started does not fail
 * OnCreate: the element stays with an empty shell, which later calls test for.
 */
#include "web/web_popup.h"

#include <cstring>
#include <memory>

#include "engine/gui/adopt_child.h"
#include "engine/pool/object_pools.h"
#include "platform/user/winuser.h"
#include "widgets/attach.h"

namespace TableRoomOne {

namespace {

engine::uiButton* AddButton(engine::GUI* parent, const char* name, const char* skin) {
  return widgets::detail::AttachNew<engine::uiButton>(
      parent, 0, 0, [&](engine::uiButton& button) { return button.Create(name, skin, nullptr); });
}

}  // namespace

WebPopup::~WebPopup() {
  // The control was created inside the host window, so it goes before that window does.
  shell_.Reset();
  host_.Reset();
  if (font_) engine::ReleaseXFont(font_);
}

BOOL WebPopup::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  font_ = engine::CreateXFont("宋体", 14, 0, 0);
  title_ = engine::AdoptChild(
      this, std::make_unique<engine::uiTextCtrl>(),
      [](engine::uiTextCtrl& e) { return e.Create("标题栏", 0, 0, nullptr, 0) != FALSE; }, 10, 8);
  if (title_ == nullptr) return FALSE;
  title_->SetFont(font_);
  title_->SetTextColor(0xFFFFFFFFu);
  title_->SetText(kind_ == WebPopupKind::kRoomTip ? "房间提示" : "大喇叭", 0);
  if (!(close_ = AddButton(this, "关闭按钮", "MsgDlg.Btnclose"))) return FALSE;
  // For the loudspeaker kind ok_ and cancel_ stay null, which OnSize and OnNotify rely on.
  if (kind_ == WebPopupKind::kRoomTip) {
    if (!(ok_ = AddButton(this, "确定按钮", "MsgDlg.BtnExitRoom"))) return FALSE;
    if (!(cancel_ = AddButton(this, "取消按钮", "MsgDlg.BtnCancel"))) return FALSE;
  }
  host_.Reset(CreateWebShellHost(GetShellWindow()));
  StartWebShell(shell_, host_.get(), this, kind_ == WebPopupKind::kRoomTip ? kHostFlagsPopup : kHostFlagsNoScroll,
                FALSE);
  return TRUE;
}

void WebPopup::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  if (close_) close_->SetPosition(width - close_->GetWidth() - 5, 0);
  if (ok_ && cancel_) {
    // The buttons sit one button width apart around the middle: with width 400 and buttons 80
    // wide, OK spans 80 to 160 and cancel 240 to 320.
    ok_->SetPosition(width / 2 - ok_->GetWidth() * 3 / 2, height - ok_->GetHeight() - 15);
    cancel_->SetPosition(width / 2 + ok_->GetWidth() / 2, height - ok_->GetHeight() - 15);
  }
  // The height taken off includes the 30 above the page. At height 300 the room tip's page ends at
  // 250, leaving 50 for the buttons, and the loudspeaker's ends at 294.
  const int32_t bottom = kind_ == WebPopupKind::kRoomTip ? 80 : 36;
  PlaceWebShell(host_.get(), shell_.get(), GetScreenX() + 6, GetScreenY() + 30, width - 12, height - bottom);
}

int WebPopup::ShowPage(uint32_t owner_value, HWND owner, const char* address, const char* post_data) {
  if (!address || !*address) return 0;
  const HWND window = GetShellWindow();
  if (kind_ == WebPopupKind::kRoomTip) {
    ownerValue_ = owner_value;
    owner_ = owner;
    RECT client{}, own{};
    if (owner && IsWindow(owner) && GetClientRect(owner, &client) && GetWindowRect(window, &own)) {
      // An 800 x 600 client area and a 400 x 300 window give 200, 150, still relative to the owner
      // until ClientToScreen. A window larger than the owner gets a negative offset and stays
      // centred.
      POINT origin{((client.right - client.left) - (own.right - own.left)) / 2,
                   ((client.bottom - client.top) - (own.bottom - own.top)) / 2};
      ClientToScreen(owner, &origin);
      SetWindowPos(window, 0, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  ShowWindow(window, SW_SHOW);
  BringWindowToTop(window);
  const std::string post = post_data ? post_data : "";
  // Null and empty post data count as the same here.
  if (address == lastAddress_ && post == lastPost_) return 1;
  if (shell_ && shell_->Navigate2(address, 0, nullptr, kFormContentType, post_data,
                                  post_data ? static_cast<int>(std::strlen(post_data)) : 0) == 0) {
    // Remembered only after navigation was accepted, so a failed page is tried again on the next
    // call, although this one also returns 1.
    lastAddress_ = address;
    lastPost_ = post;
  }
  return 1;
}

// Posted rather than sent, so the click handler returns before the window handles the close.
void WebPopup::CloseWindow() { PostMessageA(GetShellWindow(), WM_CLOSE, 0, 0); }

LRESULT WebPopup::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code != engine::kNotifyButtonClick || !sender) return uiStyleCtrl::OnNotify(sender, code, wparam, lparam);
  if (sender == ok_) {
    if (owner_ && IsWindow(owner_)) PostMessageA(owner_, kRoomTipConfirmMessage, 0, 0);
    CloseWindow();
  } else if (sender == close_ || sender == cancel_) {
    CloseWindow();
  }
  return 0;
}

void WebPopup::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  uiStyleCtrl::OnLButton(local_x, local_y, state);
  if (kind_ == WebPopupKind::kLoudspeaker && state == engine::kButtonDown && local_y < kDragBandHeight)
    DragShellWindow();
}

WebStrip::~WebStrip() {
  shell_.Reset();
  host_.Reset();
}

BOOL WebStrip::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  host_.Reset(CreateStaticHost(GetShellWindow()));
  // A shell whose control could not be created is dropped, so a non-empty shell_ means a working
  // control.
  if (host_ && shell_.Make() && shell_->Create(host_.get(), this) != 0) shell_.Reset();
  return TRUE;
}

void WebStrip::Place() {
  PlaceWebShell(host_.get(), shell_.get(), GetScreenX() + 1, GetScreenY() + 1, GetWidth() - 2, GetHeight() - 2);
}

void WebStrip::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  Place();
}

// The host is a window of its own and does not follow the element, so a move needs placing as much
// as a resize.
void WebStrip::OnMove(int32_t x, int32_t y) {
  GUI::OnMove(x, y);
  Place();
}

void WebStrip::OnShow(BOOL visible) {
  GUI::OnShow(visible);
  if (host_) ShowWindow(host_.get(), visible ? SW_SHOW : SW_HIDE);
}

int WebStrip::Load(const char* address) {
  if (!address || !*address) return 0;
  // Without a browser the result is still 1; 0 stands for a missing address alone.
  if (!shell_) return 1;
  shell_->SetHostFlags(kHostFlagsPopup);
  shell_->SetOption(kOptionSilent, TRUE);
  shell_->Navigate(address);
  return 1;
}

}  // namespace TableRoomOne
