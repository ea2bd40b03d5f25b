/*
 * Runs the small window in which a user binds the computer to the account or undoes the binding.
 * BinderHost holds the window and a copy of the login record, BinderDlg switches between the two
 * offers and the password check, and the panels report back through signals. An offer's action
 * button asks for the verify mode; the verify panel then fetches account and password from the
 * host, compares them with the typed texts and, on a match, has the host send the bind or unbind
 * command. Create must have made the dialog before Show or SetGameCatalog has an effect.
 */
#include "lobby/Binder.h"

#include "element_kit.h"
#include "engine/base/text.h"
#include "engine/controls/button_codes.h"
#include "engine/gui/adopt_child.h"
#include "lobby/LobbyServices.h"
#include "lobby/LobbyState.h"
#include "platform/display/layered.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace lobby {
namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;

// Attached at (0, 0) with mouse input off.
template <typename T>
T* AddInert(engine::GUI* parent, const char* name, int32_t width, int32_t height, const char* skin = nullptr) {
  // A failed creation gives null, which is handed on so that the calling OnCreate can fail in
  // turn.
  T* element = kit::AttachNew<T>(parent, 0, 0, [&](T& e) {
    return skin != nullptr ? kit::CreateWithLook(e, name, skin, parent, width, height)
                           : e.Create(name, width, height, parent, 0);
  });
  if (element != nullptr) element->Enable(FALSE);
  return element;
}

engine::uiEditCtrl* AddEdit(engine::GUI* parent, const char* name) {
  return kit::AttachNew<engine::uiEditCtrl>(
      parent, 0, 0, [&](engine::uiEditCtrl& e) { return e.Create(name, 170, 15, parent, 0); });
}

// Equal texts, compared without stopping at the first difference.
bool SameBytes(std::string_view a, std::string_view b) {
  // Missing bytes count as 0 in the loop, so the lengths are judged here: otherwise "a" would
  // equal "a" followed by a zero byte.
  unsigned char difference = a.size() == b.size() ? 0 : 1;
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    difference |= static_cast<unsigned char>(x ^ y);
  }
  return difference == 0;
}

// The buffer must hold VerifyPanel::kBufferSize bytes: at most kBufferSize - 1 are copied and the
// terminator follows, so a longer text is cut.
void CopyField(char* buffer, std::string_view text) {
  if (buffer == nullptr) return;
  const size_t n = std::min(text.size(), VerifyPanel::kBufferSize - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

void SetClientSize(HWND window, SIZE size) {
  RECT outer{}, client{};
  if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client)) return;
  // Frame and caption are the difference of the two rectangles. An outer 316 by 339 around a
  // client area of 300 by 300 gives 16 and 39, so a wanted client area of 400 by 200 needs a
  // window of 416 by 239.
  const int32_t extraX = (outer.right - outer.left) - (client.right - client.left);
  const int32_t extraY = (outer.bottom - outer.top) - (client.bottom - client.top);
  SetWindowPos(window, 0, 0, 0, size.cx + extraX, size.cy + extraY, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- tip and warning ---

void BinderNote::SetText(const char* text, uint32_t colour) {
  // Before OnCreate has made the text control the call is dropped.
  if (text_ == nullptr) return;
  text_->SetTextColor(colour);
  text_->SetText(text, 0);
}

BOOL BinderNote::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  if (!(icon_ = AddInert<engine::GUI>(this, "类型", 0, 0, iconSkin_))) return FALSE;
  // The 1 by 1 size is provisional; OnSize gives the text the room the icon leaves.
  if (!(text_ = AddInert<engine::uiTextCtrl>(this, "文本", 1, 1))) return FALSE;
  text_->SetAutoSize(FALSE);
  text_->SetWrapAtControlWidth(1);
  text_->SetAlign(-1, 0);
  text_->SetWrapWidth(width);
  return TRUE;
}

void BinderNote::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  // OnCreate makes text_ after icon_, so this test covers the icon as well.
  if (text_ == nullptr) return;
  icon_->SetPosition(0, 0);
  // With the icon above, a note of 130 by 75 and an icon 20 high leave the text 130 by 55 at y 20.
  // With the icon at the left, a note of 300 by 44 and an icon 32 wide leave 268 by 44 at x 32.
  if (iconAbove_) {
    text_->SetSize(width, height - icon_->GetHeight());
    text_->SetPosition(0, icon_->GetHeight());
  } else {
    text_->SetSize(width - icon_->GetWidth(), height);
    text_->SetPosition(icon_->GetWidth(), 0);
  }
}

// --- panels ---

void BinderPart::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  GUI::OnLButton(local_x, local_y, state);
  if (state == engine::kButtonDown) DragShellWindow();
}

BOOL OfferPanel::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  if (!(background_ = AddInert<engine::GUI>(this, "类型", 0, 0, "BinderDlg.BGInfo"))) return FALSE;
  if (!(warning_ = AddInert<BinderWarning>(this, "类型", 300, 44))) return FALSE;
  warning_->SetText(warningText_, kBlack);
  if (!(tip_ = AddInert<BinderTip>(this, "类型", 130, 75))) return FALSE;
  tip_->SetText("电脑绑定可以帮助你提高帐号安全性，我们建议你进行电脑绑定。", kBlack);
  if (!(action_ = kit::AddButton(this, "绑定", actionSkin_))) return FALSE;
  return (cancel_ = kit::AddButton(this, "取消", "BinderDlg.BtnCancel")) != nullptr;
}

void OfferPanel::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  // cancel_ is the last element OnCreate makes, so once it is set the others exist too; a size
  // that arrives earlier is ignored.
  if (cancel_ == nullptr) return;
  // The background is placed first because the warning and the tip take their positions from it.
  background_->CenterOn(this, 0, -4);
  warning_->CenterOn(background_, 115, 0);
  tip_->SetPosition(background_->GetX() + 17, background_->GetY() + 10);
  action_->SetPosition(width - 240, height - 35);
  cancel_->SetPosition(width - 100, height - 35);
}

// The action button does not bind yet: its signal reaches BinderDlg::SetMode, which brings up the
// verify panel. Cancel only hides the window, so BinderHost::Show can bring it back.
LRESULT OfferPanel::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender == action_) ModeRequested.Emit(BinderDlg::kVerify);
  if (code == engine::kNotifyButtonClick && sender == cancel_) ShowWindow(GetShellWindow(), SW_HIDE);
  return GUI::OnNotify(sender, code, wparam, lparam);
}

BOOL VerifyPanel::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  if (!(background_ = AddInert<engine::uiStyleCtrl>(this, "背景", 0, 0, "BinderDlg.BGInfoPassword"))) return FALSE;
  if (!(warning_ = AddInert<BinderWarning>(this, "警告", 300, 44))) return FALSE;
  if (!(passwordBackground_ = AddInert<engine::GUI>(this, "背景", 0, 0, "BinderDlg.BGPassword"))) return FALSE;
  if (!(account_ = AddEdit(this, "帐号"))) return FALSE;
  if (!(password_ = AddEdit(this, "帐号"))) return FALSE;
  password_->SetPassword(TRUE);
  password_->SetPasswordChar('*');
  if (!(help_ = kit::AddButton(this, "帮助", "BinderDlg.BtnHelp"))) return FALSE;
  return (ok_ = kit::AddButton(this, "确定", "BinderDlg.BtnOK")) != nullptr;
}

void VerifyPanel::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (ok_ == nullptr) return;
  background_->SetSize(width - 16, 59);
  background_->CenterOn(this, 0, -40);
  warning_->CenterOn(background_, 30, 0);
  passwordBackground_->CenterOn(background_, 0, 68);
  // The edits sit at fixed coordinates while their background is centred, so a change of
  // BinderDlg::kVerifySize shifts the background against them.
  account_->SetPosition(120, 114);
  password_->SetPosition(120, 139);
  help_->CenterOn(this, -100, 80);
  ok_->CenterOn(this, 100, 80);
}

// Each time the panel becomes visible it starts afresh: the account is filled in from the host,
// the password is emptied and the OK button that Verify disabled works again. The ok_ test skips a
// show that comes before OnCreate has made the elements.
void VerifyPanel::OnShow(BOOL visible) {
  GUI::OnShow(visible);
  if (!visible || ok_ == nullptr) return;
  // Zeroed, so the text is empty and terminated even if no receiver fills it.
  char account[kBufferSize] = {};
  AccountRequested.Emit(account);
  warning_->SetText("请输入正确的密码后按确定按钮。", kBlack);
  account_->SetText(account, static_cast<int32_t>(std::strlen(account)), FALSE);
  password_->ClearText();
  ok_->SetEnable(TRUE);
}

void VerifyPanel::Verify() {
  const std::string typedAccount = account_->GetText();
  const std::string typedPassword = password_->GetText();
  char account[kBufferSize] = {};
  char password[kBufferSize] = {};
  AccountRequested.Emit(account);
  PasswordRequested.Emit(password);
  // The record keeps the typed password cut to its field.
  const std::string_view cut(typedPassword.data(), engine::GbkCutLength(typedPassword, LoginRecord::kPasswordLimit));
  // Both comparisons are made before they are combined, so a wrong account does not skip the
  // password, and the message does not tell which of the two was wrong.
  const bool accountMatches = SameBytes(typedAccount, account);
  const bool passwordMatches = SameBytes(cut, password);
  std::memset(password, 0, sizeof password);
  if (accountMatches && passwordMatches) {
    warning_->SetText("正在进行锁机或解锁，请稍等...", kBlack);
    // Disabled before the signal goes out, so that further clicks do not repeat the request; the
    // next OnShow enables it.
    ok_->SetEnable(FALSE);
    Verified.Emit();
  } else {
    warning_->SetText("错误的帐号或密码，请重新输入。", kRed);
  }
}

LRESULT VerifyPanel::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender == ok_) {
    Verify();
  } else if (code == engine::kNotifyButtonClick && sender == help_) {
    const std::string address = CatalogWebUrl(catalog_, kHelpPageUrl);
    if (!address.empty()) OpenWebPage(GetShellWindow(), address);
  }
  return GUI::OnNotify(sender, code, wparam, lparam);
}

// --- the dialog ---

BOOL BinderDlg::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  // The type of the field passed in selects the panel class, so one lambda serves all three. A
  // panel starts hidden, and its mode requests go to SetMode.
  auto addPanel = [&](auto*& field, const char* name) {
    using Panel = std::remove_reference_t<decltype(*field)>;
    field = kit::AttachNew<Panel>(this, 0, 0, [&](Panel& p) { return p.Create(name, width, height, this, 0); });
    if (field == nullptr) return false;
    field->Show(FALSE);
    field->ModeRequested.Connect(this, &BinderDlg::SetMode);
    return true;
  };
  if (!addPanel(bind_, "绑定面板") || !addPanel(unbind_, "解绑面板") || !addPanel(verify_, "验证面板")) return FALSE;
  if (!(close_ = kit::AddButton(this, "关闭", "BinderDlg.BtnClose"))) return FALSE;
  close_->Show(TRUE);
  // The dialog starts in kNone whatever mode was stored before, so the first real mode counts as a
  // change and is laid out.
  if (mode_ != kNone) {
    mode_ = kNone;
    for (engine::GUI* panel : std::initializer_list<engine::GUI*>{bind_, unbind_, verify_}) panel->Show(FALSE);
  }
  return TRUE;
}

void BinderDlg::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  // close_ is made after the panels, so this test covers them too.
  if (close_ == nullptr) return;
  // A button 30 wide in a dialog 400 wide starts at 371, which puts its last pixel column just
  // past the right edge.
  close_->SetPosition(width - close_->GetWidth() + 1, 0);
  for (engine::GUI* panel : std::initializer_list<engine::GUI*>{bind_, unbind_, verify_}) {
    panel->SetSize(width, height);
    panel->CenterOn(this, 0, 0);
  }
}

void BinderDlg::OnParentSize(int32_t width, int32_t height) { SetSize(width, height); }

void BinderDlg::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  uiStyleCtrl::OnLButton(local_x, local_y, state);
  if (state == engine::kButtonDown) DragShellWindow();
}

// Offers and verify step differ in size, so the window is resized after the panels are switched.
// kNone hides all three panels and leaves the size alone.
void BinderDlg::SetMode(int32_t mode) {
  if (mode == mode_) return;
  mode_ = mode;
  if (mode < kNone || mode > kVerify) return;
  bind_->Show(mode == kBindOffer);
  unbind_->Show(mode == kUnbindOffer);
  verify_->Show(mode == kVerify);
  if (mode == kBindOffer || mode == kUnbindOffer) SetClientSize(GetShellWindow(), kOfferSize);
  if (mode == kVerify) SetClientSize(GetShellWindow(), kVerifySize);
}

LRESULT BinderDlg::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender == close_) ShowWindow(GetShellWindow(), SW_HIDE);
  return uiStyleCtrl::OnNotify(sender, code, wparam, lparam);
}

// --- the host ---

BinderHost::BinderHost()
    : window_([this](engine::GuiShell* shell, int32_t width, int32_t height) {
        // The callback holds this, so the host must stay at its address for as long as window_ can
        // call it.
        return MakeDialog(shell, width, height);
      }) {}

// The window is destroyed while the host's members still exist, because the dialog's signals and
// the callback lead back to them.
BinderHost::~BinderHost() { window_.Destroy(); }

BOOL BinderHost::MakeDialog(engine::GuiShell* shell, int32_t width, int32_t height) {
  // The shell takes ownership of the dialog; dialog_ only refers to it.
  BinderDlg* dialog = engine::AdoptChild(shell, std::make_unique<BinderDlg>(), [&](BinderDlg& e) {
    return kit::CreateWithLook(e, "绑定面板", "BinderDlg.BGStyle", nullptr, width, height) != FALSE;
  });
  if (dialog == nullptr) return FALSE;
  dialog_ = dialog;
  return TRUE;
}

BOOL BinderHost::Create(HWND owner) {
  owner_ = owner;
  // dialog_ is set by MakeDialog, which window_ reaches through its callback, so it is tested only
  // after Open and the signals are connected after that.
  if (window_.Open("绑定面板", owner) == 0 || dialog_ == nullptr) return FALSE;
  VerifyPanel* verify = dialog_->verifyPanel();
  verify->AccountRequested.Connect(this, &BinderHost::ProvideAccountName);
  verify->PasswordRequested.Connect(this, &BinderHost::ProvidePassword);
  verify->Verified.Connect(this, &BinderHost::OnVerified);
  return TRUE;
}

// Mode 1 offers binding, any other value unbinding. The choice is also kept in bindMode_, since
// the dialog's own mode will be kVerify by the time the password is accepted. After a verify step
// the stored mode differs from both offers, so the next call returns to the offer, hides the
// verify panel and restores the offer size; an offer already set up is just shown.
void BinderHost::Show(int command, int32_t mode) {
  if (dialog_ == nullptr) return;
  bool changed = false;
  if (mode == 1) {
    bindMode_ = 1;
    if (dialog_->mode_ != BinderDlg::kBindOffer) {
      dialog_->mode_ = BinderDlg::kBindOffer;
      dialog_->bind_->Show(TRUE);
      changed = true;
    }
  } else {
    bindMode_ = 0;
    if (dialog_->mode_ != BinderDlg::kUnbindOffer) {
      dialog_->mode_ = BinderDlg::kUnbindOffer;
      dialog_->bind_->Show(FALSE);
      changed = true;
    }
  }
  if (changed) {
    dialog_->unbind_->Show(mode != 1);
    dialog_->verify_->Show(FALSE);
    SetClientSize(GetWindow(), BinderDlg::kOfferSize);
  }
  ShowWindow(GetWindow(), command);
}

HWND BinderHost::GetWindow() const { return window_.GetWindow(); }

// The record is copied, so later changes to the caller's record are seen only after another call.
void BinderHost::SetLoginRecord(const LoginRecord& record) { record_ = record; }

void BinderHost::SetGameCatalog(GameCatalogObject* catalog) {
  if (dialog_ != nullptr) dialog_->verifyPanel()->SetGameCatalog(catalog);
}

void BinderHost::ProvideAccountName(char* buffer) { CopyField(buffer, LoginRecord::Text(record_.typedAccount)); }

void BinderHost::ProvidePassword(char* buffer) { CopyField(buffer, LoginRecord::Text(record_.password)); }

void BinderHost::OnVerified() {
  // bindMode_ still holds the offer the user started from, which decides between the two commands.
  SendLobbyCommand(bindMode_ == 1 ? lobby_command::kBindMachine : lobby_command::kUnbindMachine, 0, 0);
  ShowWindow(GetWindow(), SW_HIDE);
}

}  // namespace lobby
