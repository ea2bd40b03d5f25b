// The dialog's remembered accounts: the file, the legacy import, the
// account box, the anonymous mode and the account of a finished login.
#include "signin/SignInDialog.h"

#include <cstring>

#include "engine/file/paths.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/user/winuser.h"
#include "signin/HardwareText.h"

namespace signin {

namespace {

constexpr const char* kAnonymousText = "匿名登录";
constexpr size_t kMaxBoxText = 259;
constexpr int kAccountsPerArea = 10;

std::string EnginePath(const char* relative) {
  char path[MAX_PATH] = {};
  engine::MakeEnginePath(relative, path, sizeof path);
  return path;
}

}  // namespace

// ---- the file ------------------------------------------------------------------

void SignInDialog::KeyAccountCodec() {
  std::string hardware;
  AppendHardwareText(hardware);
  accountFile_.SetKey(hardware);
  accountKeyed_ = true;
}

void SignInDialog::LoadAccounts() {
  accounts_.clear();
  if (!accountFile_.Load(EnginePath(kAccountsFileName).c_str(), lists_.areaId, &accounts_)) ImportLegacyAccounts();
}

void SignInDialog::SaveAccounts() {
  if (!accountKeyed_) return;  // never written under another key
  accountFile_.Save(EnginePath(kAccountsFileName).c_str(), accounts_);
}

void SignInDialog::ReadAccountXml(const char* text, size_t length) {
  signin::ReadAccountXml(text, length, lists_.areaId, &accounts_);
}

void SignInDialog::ImportLegacyAccounts() {
  const std::string key = MakeLegacyKeyText();
  if (!ImportLegacyFile(EnginePath(kLegacyAccountsFileName).c_str(), key, lists_.areaId, &accounts_)) return;
  SaveAccounts();
  // Only a directory of that name goes; the legacy file stays where it is.
  RemoveDirectoryA(EnginePath("Userinfo.dat").c_str());
}

// ---- the list ------------------------------------------------------------------

bool SignInDialog::BelongsToArea(const UserInfoEntry& entry, int32_t area) const {
  return entry.AreaID == area || (entry.AreaID == 0 && area == lists_.areaId);
}

AccountList::iterator SignInDialog::FindAccount(int32_t area, const char* name) {
  for (auto it = accounts_.begin(); it != accounts_.end(); ++it) {
    if (BelongsToArea(*it, area) && platform::EqualsNoCase(it->Username, name)) return it;
  }
  return accounts_.end();
}

// ---- the fields ------------------------------------------------------------------

void SignInDialog::SetAccountText(const char* text) {
  // The layer's edit reports a change for a set text too; the dialog's own
  // texts are not completed.
  settingAccountText_ = true;
  if (accountBox_ && accountBox_->m_hWnd) SetWindowTextA(accountBox_->m_hWnd, text);
  settingAccountText_ = false;
}

void SignInDialog::SetPasswordText(const char* text) {
  if (password_) password_->SetText(text, static_cast<int32_t>(std::strlen(text)), FALSE);
}

std::string SignInDialog::GetAccountText() const {
  if (!accountBox_ || !accountBox_->m_hWnd) return std::string();
  char text[kMaxBoxText + 1] = {};
  GetWindowTextA(accountBox_->m_hWnd, text, sizeof text);
  // ASCII letters only, so the byte count stays as it was.
  if (panel_.accountsCase == 1) return platform::AsciiLower(text);
  if (panel_.accountsCase == 2) return platform::AsciiUpper(text);
  return text;
}

std::string SignInDialog::GetPasswordText() const { return password_ ? password_->GetText() : std::string(); }

bool SignInDialog::savePasswordChecked() const { return savePassword_ && savePassword_->GetCheck(); }

void SignInDialog::SetSavePasswordChecked(bool checked) {
  if (savePassword_) savePassword_->SetChecked(checked);
}

void SignInDialog::ClearAccountFields() {
  if (accountBox_ && accountBox_->m_hWnd) accountBox_->SetCurSel(-1);
  SetAccountText("");
  SetPasswordText("");
}

// ---- the box ---------------------------------------------------------------------

int32_t SignInDialog::FillAccountBox(int32_t area) {
  if (!accountBox_) return 1;
  for (const UserInfoEntry& entry : accounts_) {
    if (!BelongsToArea(entry, area) || std::strlen(entry.Username) < 2) continue;
    if (accountBox_->FindStringExact(-1, entry.Username) == CB_ERR) accountBox_->AddString(entry.Username);
  }
  return 1;
}

int32_t SignInDialog::SelectLastAccount(int32_t area) {
  if (guest_) {
    SetAccountText(kAnonymousText);
    return 1;
  }
  if (accounts_.empty()) return 1;
  std::string name = login_.lastUserId;
  if (!accountBox_ || accountBox_->FindStringExact(-1, name.c_str()) == CB_ERR) {
    name.clear();
    if (accountBox_ && accountBox_->GetCount() > 0) {
      accountBox_->SetCurSel(0);
      name = accountBox_->GetLBText(0);
    }
  }
  if (name.empty()) return 1;
  const auto entry = FindAccount(area, name.c_str());
  if (entry == accounts_.end()) {
    SetAccountText("");
    SetPasswordText("");
    return 1;
  }
  SetSavePasswordChecked(entry->IsSavePassword == 1);
  SetAccountText(entry->Username);
  SetPasswordText(entry->Password);
  return 1;
}

int32_t SignInDialog::SelectAccount(const char* name, int32_t area) {
  if (!name || !*name) return -1;
  const auto entry = FindAccount(area, name);
  if (entry == accounts_.end()) return -1;
  SetSavePasswordChecked(entry->IsSavePassword == 1);
  SetAccountText(entry->Username);
  SetPasswordText(entry->Password);
  return 0;
}

int32_t SignInDialog::DeleteSelectedAccount(int32_t area) {
  if (!accountBox_) return 0;
  const int selected = accountBox_->GetCurSel();
  const std::string name = selected >= 0 && selected < accountBox_->GetCount() ? accountBox_->GetLBText(selected) : "";
  if (name.empty()) return 0;
  const auto entry = FindAccount(area, name.c_str());
  if (entry != accounts_.end()) accounts_.erase(entry);
  const int item = accountBox_->FindStringExact(-1, name.c_str());
  if (item != CB_ERR) accountBox_->DeleteString(item);
  SetAccountText("");
  SetPasswordText("");
  accountBox_->SetCurSel(-1);
  return 1;
}

void SignInDialog::SetAnonymousMode(int32_t inputsEnabled) {
  const bool on = inputsEnabled == 0;
  guest_ = on;
  login_.guestJoin = on ? 1 : 0;
  if (accountBox_) accountBox_->SetDropState(anonymous_ && anonymous_->GetCheck() ? 3 : 0);
  if (on) {
    savedAccountText_ = GetAccountText();
    savedPasswordText_ = GetPasswordText();
    SetAccountText(kAnonymousText);
    SetPasswordText("");
  } else if (!savedAccountText_.empty()) {
    SetAccountText(savedAccountText_.c_str());
    SetPasswordText(savedPasswordText_.c_str());
  } else if (accountBox_ && accountBox_->GetCount() > 0) {
    accountBox_->SetCurSel(0);
    const auto entry = FindAccount(lists_.areaId, accountBox_->GetLBText(0).c_str());
    if (entry != accounts_.end() && entry->IsSavePassword == 1) SetPasswordText(entry->Password);
  }
  const BOOL enable = on ? FALSE : TRUE;
  if (recover_) recover_->Show(enable);
  if (savePassword_) savePassword_->Show(enable);
  if (accountBox_ && accountBox_->m_hWnd) accountBox_->EnableWindow(enable);
  if (password_) password_->Enable(enable);
  for (ItemRow* row : {accountRow_, passwordRow_, serverRow_}) {
    if (row) row->SetEnabledLook(!on);
  }
}

int32_t SignInDialog::RememberAccount(LoginRecord& record) {
  if (record.areaId == 0) record.areaId = lists_.areaId;
  accounts_.remove_if([&](const UserInfoEntry& e) {
    return e.AreaID == record.areaId && e.AreaTypeID == record.areaTypeId && e.NumberID == record.numberId;
  });
  UserInfoEntry entry;
  entry.AreaID = record.areaId;
  entry.AreaTypeID = record.areaTypeId;
  entry.NumberID = record.numberId;
  entry.LoginType = record.loginType;
  entry.IsSavePassword = savePasswordChecked() ? 1 : 0;
  SetEntryText(entry.Username, LoginRecord::Text(record.typedAccount));
  if (entry.IsSavePassword == 1) SetEntryText(entry.Password, LoginRecord::Text(record.password));
  accounts_.push_front(entry);
  int counted = 0;
  for (auto it = accounts_.begin(); it != accounts_.end();) {
    if (it->AreaID != record.areaId || it->AreaTypeID != record.areaTypeId) {
      ++it;
      continue;
    }
    const int item = accountBox_ ? accountBox_->FindStringExact(-1, it->Username) : CB_ERR;
    if (++counted <= kAccountsPerArea) {
      if (accountBox_ && item == CB_ERR) accountBox_->AddString(it->Username);
      ++it;
      continue;
    }
    if (accountBox_ && item != CB_ERR) accountBox_->DeleteString(item);
    it = accounts_.erase(it);
  }
  return 1;
}

}  // namespace signin
