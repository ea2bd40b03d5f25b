#include "bank/bank_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/text.h"
#include "engine/controls/button_codes.h"
#include "engine/controls/edit_codes.h"
#include "engine/resource/resource_manager.h"
#include "main_frame.h"
#include "dialog_parts.h"
#include "platform/user/winuser.h"
#include "room_panel.h"
#include "widgets/VirtualKeyboard.h"
#include "widgets/WindowRegion.h"
#include "widgets/attach.h"

namespace TableRoomOne {

using engine::GUI;
using widgets::detail::AttachNew;

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr char kKeyboardTexture[] = "RoomRes.VirtualKeyboard";
constexpr unsigned short kKeyboardResource = 126;
constexpr char kPasswordTip[] = "(初始密码默认为空)";

// A text of digits only (an empty one included).
bool AllDigits(const char* text) {
  for (; *text; ++text)
    if (*text < '0' || *text > '9') return false;
  return true;
}

int64_t ValueOf(const BankEdit* edit) { return std::strtoll(edit->GetText(), nullptr, 10); }

std::string Format64(const char* format, int64_t value) {
  char text[128];
  std::snprintf(text, sizeof text, format, static_cast<long long>(value));
  return text;
}

void SetNumber(BankEdit* edit, int64_t value) {
  if (edit) edit->SetText(Format64("%lld", value).c_str(), 0, FALSE);
}

// The keyboard's picture, from the module's PNG resource when the manager
// has none yet.
bool RegisterKeyboardTexture() {
  if (engine::ResourceExists(engine::kResourceTexture, kKeyboardTexture)) return true;
  if (engine::LoadResourceFromModule(engine::kResourceTexture, kKeyboardTexture, ModuleHandle(), "PNG",
                                     kKeyboardResource))
    return true;
  RoomLog("添加 %s 资源 %s(%s) 失败", "ResType_Texture", "VirtualKeyboard", "IDR_PNG_VIRTUALKEYBOARD");
  return false;
}

}  // namespace

std::pair<std::string, std::string> SplitBankMessage(const std::string& text) {
  if (text.size() <= kBankLineBytes) return {text, ""};
  size_t cut = 0;
  while (cut < kBankLineBytes) cut += static_cast<unsigned char>(text[cut]) >= 0x80 && cut + 1 < text.size() ? 2 : 1;
  return {text.substr(0, cut), text.substr(cut)};
}

// --- tab ---

const engine::EngineTypeInfo BankTabButton::kTypeInfo = {"TabButton", sizeof(BankTabButton), &GUI::kTypeInfo};
const engine::EngineTypeInfo* BankTabButton::GetTypeInfo() const { return &kTypeInfo; }

void BankTabButton::OnMouseEnter() {
  if (!selected_) SetFrame(1, TRUE, FALSE);
  GUI::OnMouseEnter();
}

void BankTabButton::OnMouseLeave() {
  SetFrame(selected_ ? 2 : 0, TRUE, FALSE);
  GUI::OnMouseLeave();
}

void BankTabButton::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  if (state == engine::kButtonDown && enabled_) Notify(kNotifyBankTab, static_cast<WPARAM>(page_), 0);
  GUI::OnLButton(local_x, local_y, state);
}

void BankTabButton::SetSelected(bool selected) {
  selected_ = selected;
  SetFrame(selected ? 2 : 0, TRUE, FALSE);
  Invalidate(nullptr, FALSE);
}

// --- edits ---

const engine::EngineTypeInfo BankEdit::kTypeInfo = {"BankEdit", sizeof(BankEdit), &engine::uiEditCtrl::kTypeInfo};
const engine::EngineTypeInfo* BankEdit::GetTypeInfo() const { return &kTypeInfo; }

void BankEdit::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  uiEditCtrl::OnLButton(local_x, local_y, state);
  if (state == engine::kButtonDown) Notify(kNotifyBankEditPressed, 0, 0);
}

const engine::EngineTypeInfo BankNumberEdit::kTypeInfo = {"BankNumberEdit", sizeof(BankNumberEdit),
                                                          &BankEdit::kTypeInfo};
const engine::EngineTypeInfo* BankNumberEdit::GetTypeInfo() const { return &kTypeInfo; }

LRESULT BankNumberEdit::FilterChar(uint32_t character) {
  if (character >= '0' && character <= '9') return 0;
  return 1;
}

// --- pages ---

BankEdit* BankPage::AddEdit(bool digits, const char* name, int32_t x, int32_t y, int32_t width, int32_t max_chars,
                            bool password, bool typed) {
  auto make = [&](BankEdit& e) { return e.Create(name, width, 18, this, 0) != FALSE; };
  BankEdit* edit = digits ? static_cast<BankEdit*>(AttachNew<BankNumberEdit>(this, x, y, make))
                          : AttachNew<BankEdit>(this, x, y, make);
  if (!edit) return nullptr;
  edit->SetMaxLength(max_chars);
  edit->SetTextColor(kBlack);
  edit->SetCaretColor(kBlack);
  if (password) {
    edit->SetPassword(TRUE);
    edit->SetPasswordChar('*');
  }
  if (typed) {
    typed_.push_back(edit);
  } else {
    edit->Enable(FALSE);
  }
  return edit;
}

engine::uiTextCtrl* BankPage::AddLabel(const char* text, int32_t x, int32_t y, int32_t width, uint32_t colour) {
  return AddText(this, "Label", text, x, y, width, 15, colour);
}

bool BankPage::AddOk(const char* name, const char* skin, int32_t x, int32_t y) {
  ok_ = AddButton(this, name, skin, x, y);
  return ok_ != nullptr;
}

bool BankPage::Refuse(const char* text) {
  window_->ShowMessage(text);
  return false;
}

void BankPage::Sent(int sent) {
  // A request the service did not send gets no answer: input stays open.
  if (sent) window_->SetInputEnabled(0);
}

void BankPage::ClearInputs() {
  for (BankEdit* edit : typed_) edit->ClearText();
}

void BankPage::FocusNext(GUI* from) {
  for (size_t i = 0; i < typed_.size(); ++i) {
    if (typed_[i] != from) continue;
    BankEdit* next = typed_[(i + 1) % typed_.size()];
    next->SetShellRole(engine::kRoleFocus);
    window_->keyboard()->SetTarget(next);
    return;
  }
}

LRESULT BankPage::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if ((code == engine::kNotifyButtonClick && sender == ok_) || code == engine::kNotifyEditEnter) {
    Submit();
    return 0;
  }
  if (code == engine::kNotifyEditTab) {
    FocusNext(sender);
    return 0;
  }
  if (code == kNotifyBankEditPressed) {
    window_->keyboard()->SetTarget(sender);
    return 0;
  }
  return GUI::OnNotify(sender, code, wparam, lparam);
}

BOOL BankFetchPage::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  return AddLabel("银行财富：", 10, 20, 70, kBlack) && (balance = AddEdit(true, "EdtInBank", 85, 18, 256, 10, false, false)) &&
         AddLabel("提取财富：", 10, 52, 70, kBlack) && (amount = AddEdit(true, "editDeposit", 85, 48, 256, 20, false)) &&
         AddLabel("银行密码：", 10, 82, 70, kBlack) && (password = AddEdit(false, "EdtFetch", 85, 78, 86, 20, true)) &&
         AddLabel(kPasswordTip, 215, 77, 178, kRed) && AddOk("BtnFetch", "Bank.Fetch", 149, 120) &&
         amount->SetText("0", 0, FALSE) >= 0;
}

void BankFetchPage::Submit() {
  if (!AllDigits(amount->GetText())) return (void)Refuse("请输入正确的金额!");
  const int64_t value = ValueOf(amount);
  if (value <= 0) return (void)Refuse("请输入正确的金额!");
  if (value > bank_->bank() || value > kBankMaxPerRequest) return (void)Refuse("请检查取出的金额是否有误!");
  remembered = value;
  Sent(bank_->RequestFetch(value, password->GetText()));
}

void BankFetchPage::ClearPasswords() { password->ClearText(); }

BOOL BankDepositPage::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  return AddLabel("钱包财富：", 10, 36, 70, kBlack) && (wallet = AddEdit(true, "EdtInBank", 85, 35, 256, 10, false, false)) &&
         AddLabel("存入财富：", 10, 73, 70, kBlack) && (amount = AddEdit(true, "editDeposit", 85, 74, 256, 20, false)) &&
         AddOk("BtnFetch", "Bank.Deposit", 149, 120) && amount->SetText("0", 0, FALSE) >= 0;
}

void BankDepositPage::Submit() {
  if (!AllDigits(amount->GetText())) return (void)Refuse("请输入正确的金额!");
  const int64_t value = ValueOf(amount);
  if (value <= 0) return (void)Refuse("请输入存入的金额!");
  if (value > bank_->wallet() || value > kBankMaxWire) return (void)Refuse("请检查存入的金额是否有误!");
  remembered = value;
  Sent(bank_->RequestDeposit(value));
}

BOOL BankTransferPage::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  return AddLabel("数字帐号：", 8, 14, 70, kBlack) && AddLabel("确认帐号：", 8, 42, 70, kBlack) &&
         AddLabel("赠送金额：", 8, 70, 70, kBlack) && AddLabel("银行密码：", 8, 98, 70, kBlack) &&
         (account = AddEdit(true, "SrcAccount", 85, 12, 256, 20, false)) &&
         (confirmation = AddEdit(true, "DstAccount", 85, 40, 256, 20, false)) &&
         (amount = AddEdit(true, "DstAccount", 85, 68, 256, 20, false)) &&
         (password = AddEdit(false, "PWD", 85, 96, 86, 20, true)) && AddLabel(kPasswordTip, 215, 98, 178, kRed) &&
         AddOk("BtnTransfer", "Bank.Transfer", 149, 120);
}

void BankTransferPage::Submit() {
  const std::string typed = account->GetText();
  if (typed.empty() || !confirmation->GetText()[0]) return (void)Refuse("请输入赠送的帐号!");
  if (typed != confirmation->GetText()) return (void)Refuse("请检查两次帐号输入是否一致!");
  const int64_t target = ValueOf(account);
  // The account travels in 32 bits.
  if (target == 0 || target > kBankMaxWire) return (void)Refuse("请输入正确的赠送帐号!");
  const int64_t value = ValueOf(amount);
  if (value <= 0) return (void)Refuse("请输入正确的赠送金额!");
  if (target == static_cast<int64_t>(bank_->OwnNumberId())) return (void)Refuse("系统禁止自己给自己赠送!");
  const BankLimits& limits = bank_->limits();
  char text[128];
  if (bank_->bank() - value < limits.remit_left) {
    std::snprintf(text, sizeof text, "赠送后帐户金额少于:%d无法完成赠送!", limits.remit_left);
    return (void)Refuse(text);
  }
  if (value < limits.remit_pertime_min) {
    std::snprintf(text, sizeof text, "每次赠送最少金额为:%d 请确认后重新操作!", limits.remit_pertime_min);
    return (void)Refuse(text);
  }
  for (int64_t maximum : {static_cast<int64_t>(limits.remit_pertime_max), kBankMaxPerRequest}) {
    if (value > maximum) {
      std::snprintf(text, sizeof text, "每次赠送最高金额为:%d 请确认后重新操作!", static_cast<int>(maximum));
      return (void)Refuse(text);
    }
  }
  if (value > bank_->bank()) return (void)Refuse("请检查赠送金额是否有误!");
  remembered = value;
  remembered_account = typed;
  Sent(bank_->RequestTransfer(target, value, password->GetText()));
}

void BankTransferPage::ClearPasswords() { password->ClearText(); }

BOOL BankPasswordPage::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  return AddLabel("银行旧密码：", 8, 20, 70, kBlack) && AddLabel("银行新密码：", 8, 50, 70, kBlack) &&
         AddLabel("确认新密码：", 8, 80, 70, kBlack) &&
         (old_password = AddEdit(false, "EdtOriPassword", 85, 15, 256, 20, true)) &&
         (new_password = AddEdit(false, "EdtOriPassword", 85, 45, 256, 20, true)) &&
         (confirmation = AddEdit(false, "EdtOriPassword", 85, 75, 256, 20, true)) &&
         AddLabel(kPasswordTip, 240, 15, 178, kRed) && AddOk("BtnFetch", "MsgDlg.BtnOK", 150, 120);
}

void BankPasswordPage::Submit() {
  const std::string fresh = new_password->GetText();
  if (fresh != confirmation->GetText()) return (void)Refuse("请检查两次新密码输入是否一致!");
  if (fresh.empty()) return (void)Refuse("重设密码不能为空!");
  if (fresh == old_password->GetText()) return (void)Refuse("新旧密码不能相同,请重输新密码!");
  Sent(bank_->RequestSetPassword(old_password->GetText(), fresh.c_str()));
}

void BankPasswordPage::ClearPasswords() {
  for (BankEdit* edit : {old_password, new_password, confirmation}) edit->ClearText();
}

// --- message box ---

BOOL BankMessageBox::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  line1_ = AddText(this, "TxtMsg1", nullptr, 0, 40, 1, 15, kBlack);
  line2_ = AddText(this, "TxtMsg2", nullptr, 0, 55, 1, 15, kBlack);
  continue_ = AddButton(this, "Quit", "Bank.ContinueOp", 0, 80);
  close_ = AddButton(this, "Quit", "Bank.SafeQuit", 0, 80);
  if (!line1_ || !line2_ || !continue_ || !close_) return FALSE;
  for (engine::uiTextCtrl* line : {line1_, line2_}) line->SetAutoSize(TRUE);
  const int32_t middle = width / 2;
  continue_->SetPosition(middle - 50 - continue_->GetWidth() / 2, 80);
  close_->SetPosition(middle + 50 - close_->GetWidth() / 2, 80);
  return TRUE;
}

void BankMessageBox::SetMessage(const char* text) {
  const auto [first, second] = SplitBankMessage(text ? text : "");
  const int32_t width = GetWidth();
  for (const auto& [line, part] : {std::pair{line1_, &first}, std::pair{line2_, &second}}) {
    line->SetText(part->c_str(), 0);
    line->SetPosition((width - line->GetWidth()) / 2, line->GetPosition().y);
  }
  Show(TRUE);
  window_->SetInputEnabled(0);
}

LRESULT BankMessageBox::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && (sender == continue_ || sender == close_)) {
    Show(FALSE);
    window_->SetInputEnabled(1);
    if (sender == close_) PostMessageA(GetShellWindow(), WM_CLOSE, 0, 0);
    return 0;
  }
  return GUI::OnNotify(sender, code, wparam, lparam);
}

// --- window ---

const engine::EngineTypeInfo BankWindow::kTypeInfo = {"BankWindow", sizeof(BankWindow), &GUI::kTypeInfo};
const engine::EngineTypeInfo* BankWindow::GetTypeInfo() const { return &kTypeInfo; }

BOOL BankWindow::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  if (!(close_ = AddButton(this, "Close", "MsgDlg.Btnclose", 0, 0))) return FALSE;
  static const char* const kTabSkins[4] = {"Bank.TabFetch", "Bank.TabDeposit", "Bank.TabTransfer",
                                           "Bank.TabBtnChangePWD"};
  for (int page = 0; page < 4; ++page) {
    tabs_[page] = AttachNew<BankTabButton>(
        this, 0, 0, [&](BankTabButton& t) { return t.CreateWithAnimation("TabButton", kTabSkins[page], 0, 0, this, 0); },
        page);
    if (!tabs_[page]) return FALSE;
  }
  if (!(wallet_ = AddText(this, "Wallet", "您钱包中有0两财富", 0, 0, 200, 15, kBlack))) return FALSE;
  if (!(obtain_ = AddButton(this, "Transfer", "Bank.Obtain", 0, 0))) return FALSE;
  obtain_->Show(FALSE);
  if (!RegisterKeyboardTexture()) return FALSE;
  keyboard_ = AttachNew<widgets::uiVirtualKeyboard>(this, 0, 0, [&](widgets::uiVirtualKeyboard& k) {
    return k.CreateWithTexture("虚拟键盘", kKeyboardTexture, 0, 0, 0, 0, this, 0) != FALSE;
  });
  if (!keyboard_) return FALSE;
  keyboard_->Show(TRUE);
  deposit_ = AttachNew<BankDepositPage>(
      this, 0, 0, [&](BankDepositPage& p) { return p.Create("DepositPage", kPageWidth, kPageHeight, this, 0); }, this,
      bank_);
  transfer_ = AttachNew<BankTransferPage>(
      this, 0, 0, [&](BankTransferPage& p) { return p.Create("TransferPage", kPageWidth, kPageHeight, this, 0); },
      this, bank_);
  fetch_ = AttachNew<BankFetchPage>(
      this, 0, 0, [&](BankFetchPage& p) { return p.Create("FetchPage", kPageWidth, kPageHeight, this, 0); }, this,
      bank_);
  password_ = AttachNew<BankPasswordPage>(
      this, 0, 0, [&](BankPasswordPage& p) { return p.Create("FetchPage", kPageWidth, kPageHeight, this, 0); }, this,
      bank_);
  if (!deposit_ || !transfer_ || !fetch_ || !password_) return FALSE;
  pages_[kBankFetchPage] = fetch_, pages_[kBankDepositPage] = deposit_;
  pages_[kBankTransferPage] = transfer_, pages_[kBankPasswordPage] = password_;
  mask_ = AttachNew<GUI>(this, 0, 0, [&](GUI& m) {
    return m.CreateWithAnimationEx("Mask", "Bank.BankBG", 5, 1, width, height, this, 0) != FALSE;
  });
  if (!mask_) return FALSE;
  mask_->Show(FALSE);
  box_ = AttachNew<BankMessageBox>(
      this, 0, 0, [&](BankMessageBox& b) { return b.CreateWithAnimation("MsgDlg", "Bank.MsgDlg", 234, 95, this, 0); },
      this);
  if (!box_) return FALSE;
  box_->Show(FALSE);
  SetFrame(0, TRUE, FALSE);
  SelectPage(kBankFetchPage);
  OnSize(width, height);
  MoveShellWindow(0, 0, width, height, TRUE);
  return TRUE;
}

void BankWindow::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (!close_ || !keyboard_ || !mask_) return;
  close_->SetPosition(width - close_->GetWidth() - 5, 0);
  const bool transfer = tabs_[kBankTransferPage]->IsVisible() != FALSE;
  tabs_[kBankFetchPage]->SetPosition(13, 30);
  tabs_[kBankDepositPage]->SetPosition(87, 30);
  tabs_[kBankTransferPage]->SetPosition(161, 30);
  tabs_[kBankPasswordPage]->SetPosition(transfer ? 235 : 161, 30);
  wallet_->SetPosition(15, 200);
  obtain_->SetPosition(290, 200);
  for (BankPage* page : pages_) page->SetPosition(5, 52);
  mask_->SetSize(width, height);
  keyboard_->SetPosition(width / 2 - keyboard_->GetWidth() / 2, 223);
  widgets::SetRoundedWindowRegion(GetShellWindow(), width + 1, height + 1, 3);
}

void BankWindow::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  if (state == engine::kButtonDown && local_y < kDragBandHeight) DragShellWindow();
  GUI::OnLButton(local_x, local_y, state);
}

LRESULT BankWindow::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == kNotifyBankTab) {
    SelectPage(static_cast<int>(wparam));
    return 0;
  }
  if (code == engine::kNotifyButtonClick && sender == close_) {
    PostMessageA(GetShellWindow(), WM_CLOSE, 0, 0);
    return 0;
  }
  return GUI::OnNotify(sender, code, wparam, lparam);
}

void BankWindow::Open(int page) {
  if (bank_->transfer_enabled() == 0 && tabs_[kBankTransferPage]->IsVisible()) {
    tabs_[kBankTransferPage]->Show(FALSE);
    OnSize(GetWidth(), GetHeight());
  }
  Show(TRUE);
  SelectPage(page);
}

void BankWindow::SelectPage(int page) {
  if (page < 0 || page > 3) return;
  page_ = page;
  for (int i = 0; i < 4; ++i) {
    tabs_[i]->SetSelected(i == page);
    pages_[i]->Show(i == page ? TRUE : FALSE);
  }
  keyboard_->SetTarget(nullptr);
  SetFrame(page, TRUE, FALSE);
}

void BankWindow::ShowMessage(const char* text) {
  box_->CenterOn(this, 0, 0);
  box_->SetMessage(text);
  box_->BringToFront();
}

void BankWindow::ShowSuccess() {
  std::string text;
  switch (page_) {
    case kBankDepositPage:
      text = Format64("您已从钱包成功存入%lld两财富", deposit_->remembered);
      break;
    case kBankFetchPage:
      text = Format64("您已从银行成功取出%lld两财富", fetch_->remembered);
      break;
    case kBankTransferPage: {
      char line[160];
      std::snprintf(line, sizeof line, "您已成功将%lld两财富赠送给%s帐号", static_cast<long long>(transfer_->remembered),
                    transfer_->remembered_account.c_str());
      text = line;
      break;
    }
    default:
      text = "您已成功修改银行密码";
      break;
  }
  ShowMessage(text.c_str());
}

void BankWindow::SetInputEnabled(int enabled) {
  mask_->Show(enabled ? FALSE : TRUE);
  if (!enabled) box_->BringToFront();
}

void BankWindow::UpdateWallet() {
  SetNumber(deposit_->wallet, bank_->wallet());
  SetNumber(fetch_->balance, bank_->bank());
  deposit_->amount->ClearText();
  fetch_->amount->ClearText();
  wallet_->SetText(Format64("您钱包中有%lld两财富", bank_->wallet()).c_str(), 0);
}

void BankWindow::ClearInputs() {
  for (BankPage* page : pages_) page->ClearInputs();
}

void BankWindow::ClearPasswords() {
  for (BankPage* page : pages_) page->ClearPasswords();
}

void BankWindow::OpenPasswordPage(const char* notice) {
  Open(kBankPasswordPage);
  ShowMessage(notice);
}

void BankWindow::ShowWindowOnce() {
  const HWND window = GetShellWindow();
  if (!window || IsWindowVisible(window)) return;
  ClearInputs();
  Open(page_);
  RECT own{};
  GetWindowRect(window, &own);
  const int32_t x = (GetSystemMetrics(SM_CXSCREEN) - (own.right - own.left)) / 2;
  const int32_t y = (GetSystemMetrics(SM_CYSCREEN) - (own.bottom - own.top)) / 2;
  SetWindowPos(window, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(window, SW_SHOW);
}

BOOL BankHostWindow::OnClose(engine::GuiShell*) {
  if (view) {
    view->Close();
  } else if (HWND window = GetWindow()) {
    ShowWindow(window, SW_HIDE);
  }
  return FALSE;
}

void BankWindow::Close() {
  Open(kBankFetchPage);
  ClearPasswords();
  if (const HWND window = GetShellWindow()) ShowWindow(window, SW_HIDE);
}

}  // namespace TableRoomOne
