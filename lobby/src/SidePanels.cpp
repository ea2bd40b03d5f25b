/*
 * Hosts two views in windows owned by the lobby: a message box and the player's profile. Each
 * panel's Create makes and starts the window, and OnInitialize adopts the view and stores it in
 * view_. Closing a panel with a view does not end it: the message panel notifies its owner, and
 * the profile panel hides itself.
 */
#include "lobby/SidePanels.h"

#include "engine/font/xfont.h"
#include "engine/gui/adopt_child.h"
#include "engine/pool/object_pools.h"
#include "lobby/PlayerProfileDlg.h"
#include "panel/PanelNotifyRecord.h"
#include "panel/SendPanelNotify.h"
#include "platform/user/winuser.h"

#include <memory>

namespace lobby {

namespace {

constexpr uint32_t kPanelFlags = 0x41;
constexpr uint32_t kUserPanelFlags = 0x61;
constexpr UINT kModuleNotify = 0x2400;

}  // namespace

BOOL LobbyStyleCtrl::CreateWithAnimation(const char* name, const char* animation, int32_t width, int32_t height,
                                         engine::GUI* target, uint32_t user) {
  if (!uiStyleCtrl::CreateWithAnimation(name, animation, width, height, target, user)) return FALSE;
  const int32_t frames = GetFrameCount();
  // Only pictures with nine or three frames are accepted. Any other count is reported as failure
  // although the base creation succeeded.
  return frames == 9 || frames == 3 ? TRUE : FALSE;
}

// --- the message panel ---

BOOL MessagePanel::Create(HWND owner) {
  // Kept because OnClose sends its notification to this window.
  owner_ = owner;
  if (BaseWnd::Create(kTitle, 100, 100, kPanelFlags, owner, 0) == 0) return FALSE;
  if (!Start(0, 0, 30, 0, 1)) return FALSE;
  // Gives the window its working size and centres it on the primary screen; ShowMessage later
  // changes the width to suit the text.
  SetWindowPos(GetWindow(), 0, (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL MessagePanel::OnInitialize(engine::GuiShell* shell) {
  widgets::MsgDlg* view = engine::AdoptChild(
      shell, new widgets::MsgDlg,
      [](widgets::MsgDlg& e) { return e.Create("MessageView", 450, kHeight, nullptr, 0) != FALSE; },
      engine::DeleteUnlessParented{});
  if (view == nullptr) return FALSE;
  // Set only after adoption has succeeded, so the other methods can test view_ to see whether the
  // panel is usable.
  view_ = view;
  return TRUE;
}

BOOL MessagePanel::OnClose(engine::GuiShell*) {
  if (view_ == nullptr) return TRUE;
  // The owner is told about the close and FALSE is returned, which leaves the next step to the
  // owner. Without a view there is nothing to report.
  SendPanelNotify(owner_, GetWindow(), 0, 0, 0);
  return FALSE;
}

// Measures with the view's own font. A missing view, font or text gives 0, and the window is then
// only as wide as the margin.
int32_t MessagePanel::TextWidth(const char* text) const {
  engine::XFont* font = view_ != nullptr ? engine::GetXFont(view_->font()) : nullptr;
  if (font == nullptr || text == nullptr) return 0;
  SIZE size{};
  font->MeasureText(&size, 0, text);
  return size.cx;
}

widgets::MsgDlg* MessagePanel::ShowMessage(const char* text, uint32_t flags, widgets::MsgDlgListener* owner,
                                           uint32_t id, uint32_t context) {
  if (view_ == nullptr) return nullptr;
  const HWND window = GetWindow();
  // The width follows each message, so it is set before centring, which uses the same value. A
  // text of 200 pixels gives 200 plus the margin.
  const int32_t width = TextWidth(text) + kTextMargin;
  SetWindowPos(window, 0, 0, 0, width, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Adding left and top keeps the centring right when the desktop rectangle does not start at
  // zero.
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  // Above the lobby window: the desktop keeps no owned window above its owner.
  SetWindowPos(window, HWND_TOP, desktop.left + (desktop.right - desktop.left - width) / 2,
               desktop.top + (desktop.bottom - desktop.top - kHeight) / 2, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  view_->Show(text, flags, owner, id, context);
  return view_;
}

// --- the user information panel ---

BOOL UserInfoPanel::Create(HWND owner) {
  if (BaseWnd::Create(kTitle, 500, 250, kUserPanelFlags, owner, 0) == 0) return FALSE;
  return Start(0, 0, 30, 0, 1);
}

BOOL UserInfoPanel::OnInitialize(engine::GuiShell* shell) {
  PlayerProfileDlg* view = engine::AdoptChild(
      shell, new PlayerProfileDlg,
      [](PlayerProfileDlg& e) {
        return e.CreateWithAnimation("玩家资料", "Interface.StyleView1", 0, 0, nullptr, 0) != FALSE;
      },
      engine::DeleteUnlessParented{});
  if (view == nullptr) return FALSE;
  view_ = view;
  return TRUE;
}

BOOL UserInfoPanel::OnClose(engine::GuiShell*) {
  // Hiding keeps the view and its record alive. The dialog restores its fields before it posts the
  // close, and checks its apply button at the next show.
  ShowWindow(GetWindow(), SW_HIDE);
  return FALSE;
}

}  // namespace lobby
