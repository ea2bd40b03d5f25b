// The dialog's remembered accounts in a window: loading at creation, the
// legacy import, the account box with injected input, anonymous mode and
// the accounts of finished logins.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "account_fixtures.h"
#include "dialog_fixture.h"
#include "engine/shell/gui_shell.h"
#include "identity/testing/FakeMachine.h"
#include "platform/kernel/protect.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"

namespace {

using signin::AccountList;
using signin::UserInfoEntry;
using signin_test::BoxItems;

UserInfoEntry Entry(int32_t area, const std::string& name, int32_t number = 0, const char* password = "",
                    int32_t save = 0, int32_t type = 2) {
  UserInfoEntry e;
  e.AreaID = area;
  e.AreaTypeID = type;
  e.NumberID = number;
  e.IsSavePassword = save;
  signin::SetEntryText(e.Username, name);
  signin::SetEntryText(e.Password, password);
  return e;
}

std::vector<std::string> Names(const AccountList& list) {
  std::vector<std::string> out;
  for (const UserInfoEntry& e : list) out.push_back(e.Username);
  return out;
}

class AccountDialogTest : public signin_test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The texts first: each helper installs the machine for itself.
    hardware_ = signin_test::TableHardwareText();
    legacyKey_ = signin_test::TableLegacyKeyText();
    machine_.emplace(identity_testing::TableMachine());
    platform::protect::SetStoreFolder(tree_->Path("protect"));
    WriteAppConfig("<App area=\"3\" areatypeid=\"2\"/>");
  }
  void TearDown() override {
    DialogTest::TearDown();
    machine_.reset();
    platform::protect::SetStoreFolder("");
  }
  // CustomInfo.dat of this computer holding the list.
  void WriteAccounts(const AccountList& list) const {
    signin::AccountFile file;
    file.SetKey(hardware_);
    ASSERT_TRUE(file.Save(tree_->SystemPath("CustomInfo.dat").c_str(), list));
  }
  AccountList ReadAccounts() const {
    AccountList list;
    signin::AccountFile file;
    file.SetKey(hardware_);
    file.Load(tree_->SystemPath("CustomInfo.dat").c_str(), 3, &list);
    return list;
  }
  std::string BoxText() const {
    char text[260] = {};
    GetWindowTextA(dialog_->accountBox()->m_hWnd, text, sizeof text);
    return text;
  }

  std::string hardware_;
  std::string legacyKey_;
  std::optional<identity_testing::ScopedFakeMachine> machine_;
};

// ---- creation and the file ------------------------------------------------------------

TEST_F(AccountDialogTest, SavedAccountsComeBackInAFreshDialog) {
  OpenDialog();
  LoginRecord first{};
  first.areaId = 0;  // the current area
  first.areaTypeId = 2;
  first.numberId = 11;
  first.loginType = 4;
  first.SetTypedAccount("first");
  first.SetPassword("pw-first");
  dialog_->SetSavePasswordChecked(true);
  dialog_->RememberAccount(first);
  EXPECT_EQ(first.areaId, 3) << "the record takes the current area";
  LoginRecord second = first;
  second.numberId = 12;
  second.SetTypedAccount("second");
  dialog_->SetSavePasswordChecked(false);
  dialog_->RememberAccount(second);
  dialog_->SaveAccounts();

  auto* fresh = new signin::SignInDialog(transport_->factory);
  ASSERT_TRUE(fresh->CreateWithAnimation("MainFrame", "SignInPanel.RemindPass", 0, 0, nullptr, 0));
  ASSERT_TRUE(shell_->AddChild(fresh, 0, 0));
  ASSERT_EQ(Names(fresh->accounts()), (std::vector<std::string>{"second", "first"}));
  const UserInfoEntry& back = fresh->accounts().back();
  EXPECT_EQ(back.AreaID, 3);
  EXPECT_EQ(back.NumberID, 11);
  EXPECT_EQ(back.LoginType, 4);
  EXPECT_EQ(back.IsSavePassword, 1);
  EXPECT_STREQ(back.Password, "pw-first");
  EXPECT_STREQ(fresh->accounts().front().Password, "");
  EXPECT_EQ(BoxItems(fresh->accountBox()), (std::vector<std::string>{"second", "first"}));
}

TEST_F(AccountDialogTest, AnotherComputersFileLoadsNothing) {
  tree_->Write("CustomInfo.dat", signin_test::AccountsFile("<R><UserInfo Username=\"abc\"/></R>", "other machine"));
  OpenDialog();
  EXPECT_TRUE(dialog_->accounts().empty());
  EXPECT_TRUE(BoxItems(dialog_->accountBox()).empty());
}

// ---- legacy import ----------------------------------------------------------------------

class LegacyImportTest : public AccountDialogTest {
 protected:
  std::string Record(const signin_test::LegacyEntry& e) const {
    return signin_test::LegacyRecordBytes(e, legacyKey_);
  }
};

TEST_F(LegacyImportTest, RecordsFollowTheEntriesAlreadyThere) {
  OpenDialog();
  ASSERT_FALSE(tree_->Exists("CustomInfo.dat")) << "no legacy file: nothing is written";
  dialog_->accounts().push_back(Entry(3, "existing"));
  std::string bad_length = Record({1, "bad", "", ""});
  bad_length[0] = static_cast<char>(0x58), bad_length[1] = 0x02;  // 600
  tree_->Write("PlayNook/Userinfo.dat", signin_test::LegacyHeader() + Record({1, "n1", "p1", "x"}) + bad_length +
                                             Record({0, "n2", "", "yyyyyyyyy"}));
  std::filesystem::create_directory(tree_->Path("Userinfo.dat"));
  dialog_->ImportLegacyAccounts();
  EXPECT_FALSE(tree_->Exists("Userinfo.dat")) << "a directory of that name goes";
  EXPECT_EQ(Names(dialog_->accounts()), (std::vector<std::string>{"existing", "n1", "n2"}));
  const UserInfoEntry& n1 = *std::next(dialog_->accounts().begin());
  EXPECT_EQ(n1.AreaID, 3);
  EXPECT_EQ(n1.IsSavePassword, 1);
  EXPECT_STREQ(n1.Password, "p1");
  EXPECT_EQ(n1.NumberID, 0);
  EXPECT_EQ(Names(ReadAccounts()), (std::vector<std::string>{"existing", "n1", "n2"}));
  EXPECT_TRUE(tree_->Exists("PlayNook/Userinfo.dat")) << "the legacy file stays";
}

TEST_F(LegacyImportTest, ImportAtCreationAndItsEdges) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> names;
  };
  const std::string partial = signin_test::LegacyHeader() + Record({1, "whole", "", ""}).substr(0, 515);
  const Case cases[] = {
      {"16 + 515 bytes", partial, {}},
      {"a 300-character name", signin_test::LegacyHeader() + Record({0, std::string(300, 'n'), "", ""}),
       {std::string(127, 'n')}},
      {"wrong version", signin_test::LegacyHeader(20100312) + Record({1, "n1", "p1", ""}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(tree_->Path("CustomInfo.dat").c_str());
    tree_->Write("PlayNook/Userinfo.dat", c.bytes);
    if (!dialog_) OpenDialog();
    dialog_->accounts().clear();
    dialog_->ImportLegacyAccounts();
    EXPECT_EQ(Names(dialog_->accounts()), c.names);
    ASSERT_TRUE(tree_->Exists("CustomInfo.dat")) << "written also without records";
    EXPECT_EQ(Names(ReadAccounts()), c.names);
  }
}

TEST_F(LegacyImportTest, CreationImportsWhenThereIsNoAccountsFile) {
  tree_->Write("PlayNook/Userinfo.dat", signin_test::LegacyHeader() + Record({1, "legacy", "pw", ""}));
  WriteLoginSettings("LastUserID=legacy\r\n");
  OpenDialog();
  EXPECT_EQ(Names(dialog_->accounts()), std::vector<std::string>{"legacy"});
  EXPECT_TRUE(tree_->Exists("CustomInfo.dat"));
  EXPECT_EQ(BoxText(), "legacy");
  EXPECT_EQ(dialog_->GetPasswordText(), "pw");
}

// ---- the account box ---------------------------------------------------------------------

class AccountBoxTest : public AccountDialogTest {
 protected:
  void OpenWith(const std::string& login = "", const std::string& panel = "") {
    WriteAccounts({Entry(3, "a"), Entry(3, "bob", 1, "bobpw", 1), Entry(3, "BOB", 2), Entry(3, "carl", 3),
                   Entry(4, "dave", 4), Entry(0, "eve", 5, "evepw", 1)});
    if (!login.empty()) WriteLoginSettings(login);
    if (!panel.empty()) WritePanelSettings(panel);
    OpenDialog();
  }
};

TEST_F(AccountBoxTest, FillSkipsShortNamesDuplicatesAndOtherAreas) {
  OpenWith();
  EXPECT_EQ(dialog_->accounts().size(), 6u) << "a one-character name stays in the list";
  EXPECT_EQ(BoxItems(dialog_->accountBox()), (std::vector<std::string>{"bob", "carl", "eve"}));
  EXPECT_TRUE(dialog_->BelongsToArea(dialog_->accounts().back(), 3));
}

TEST_F(AccountBoxTest, LastUserIdIsSelected) {
  OpenWith("LastUserID=carl\r\n");
  EXPECT_EQ(BoxText(), "carl");
  EXPECT_EQ(dialog_->GetPasswordText(), "");
  EXPECT_FALSE(dialog_->savePasswordChecked());
}

TEST_F(AccountBoxTest, UnknownLastUserIdSelectsTheFirstItem) {
  OpenWith("LastUserID=zzz\r\n");
  EXPECT_EQ(dialog_->accountBox()->GetCurSel(), 0);
  EXPECT_EQ(BoxText(), "bob");
  EXPECT_EQ(dialog_->GetPasswordText(), "bobpw");
  EXPECT_TRUE(dialog_->savePasswordChecked());
}

// The protect key lost after the file was written: the sealed password is
// never put into the box (it would be sent as the password), and "save
// password" is not ticked.
TEST_F(AccountBoxTest, ASealedPasswordOfALostKeyFillsNothing) {
  WriteAccounts({Entry(3, "bob", 1, "bobpw", 1)});
  platform::protect::SetStoreFolder(tree_->Path("protect-new"));
  WriteLoginSettings("LastUserID=bob\r\n");
  OpenDialog();
  EXPECT_EQ(BoxText(), "bob");
  EXPECT_EQ(dialog_->GetPasswordText(), "");
  EXPECT_FALSE(dialog_->savePasswordChecked());
  EXPECT_EQ(dialog_->SelectAccount("bob", 3), 0);
  EXPECT_EQ(dialog_->GetPasswordText(), "");
  EXPECT_FALSE(dialog_->savePasswordChecked());
}

TEST_F(AccountBoxTest, AnonymousModeShowsItsText) {
  OpenWith("LastUserID=carl\r\nGuestJoin=1\r\n");
  EXPECT_EQ(BoxText(), "匿名登录");
}

TEST_F(AccountBoxTest, SelectAccountTakesTheEntrysFlag) {
  OpenWith("LastUserID=carl\r\n");
  EXPECT_EQ(dialog_->SelectAccount("BOB", 3), 0) << "the first entry of that name, case ignored";
  EXPECT_EQ(BoxText(), "bob");
  EXPECT_EQ(dialog_->GetPasswordText(), "bobpw");
  EXPECT_TRUE(dialog_->savePasswordChecked());
  EXPECT_EQ(dialog_->SelectAccount("carl", 3), 0);
  EXPECT_FALSE(dialog_->savePasswordChecked());
  EXPECT_EQ(dialog_->SelectAccount("dave", 3), -1);
  EXPECT_EQ(dialog_->SelectAccount("", 3), -1);
  EXPECT_EQ(dialog_->SelectAccount("dave", 4), 0);
}

TEST_F(AccountBoxTest, DeleteNeedsASelectedItem) {
  OpenWith("LastUserID=carl\r\n");
  dialog_->ClearAccountFields();
  TypeAccount("zed");
  EXPECT_EQ(BoxText(), "zed") << "no item matches";
  // The box completes what is typed, so an earlier match may still be
  // selected; without a selection nothing is deleted.
  dialog_->accountBox()->SetCurSel(-1);
  EXPECT_EQ(dialog_->DeleteSelectedAccount(3), 0);
  EXPECT_EQ(dialog_->accounts().size(), 6u);
  EXPECT_EQ(BoxItems(dialog_->accountBox()).size(), 3u);
  dialog_->accountBox()->SetCurSel(1);
  EXPECT_EQ(dialog_->DeleteSelectedAccount(3), 1);
  EXPECT_EQ(Names(dialog_->accounts()), (std::vector<std::string>{"a", "bob", "BOB", "dave", "eve"}));
  EXPECT_EQ(BoxItems(dialog_->accountBox()), (std::vector<std::string>{"bob", "eve"}));
  EXPECT_EQ(BoxText(), "");
  EXPECT_EQ(dialog_->accountBox()->GetCurSel(), -1);
}

TEST_F(AccountBoxTest, AnonymousOnAndOffRestoresWhatWasTyped) {
  OpenWith("LastUserID=carl\r\n");
  dialog_->ClearAccountFields();
  TypeAccount("typed");
  TypePassword("secret9");
  ASSERT_EQ(dialog_->GetPasswordText(), "secret9");
  dialog_->SetAnonymousMode(0);
  EXPECT_TRUE(dialog_->guestMode());
  EXPECT_EQ(BoxText(), "匿名登录");
  EXPECT_EQ(dialog_->GetPasswordText(), "");
  EXPECT_FALSE(IsWindowEnabled(dialog_->accountBox()->m_hWnd));
  dialog_->SetAnonymousMode(1);
  EXPECT_FALSE(dialog_->guestMode());
  EXPECT_EQ(BoxText(), "typed");
  EXPECT_EQ(dialog_->GetPasswordText(), "secret9");
  EXPECT_TRUE(IsWindowEnabled(dialog_->accountBox()->m_hWnd));
}

TEST_F(AccountBoxTest, UpperCaseRuleReadsTheTypedText) {
  OpenWith("LastUserID=carl\r\n", "AccountsCase=2\r\n");
  dialog_->ClearAccountFields();
  TypeAccount("abc");
  EXPECT_EQ(dialog_->GetAccountText(), "ABC");
  EXPECT_EQ(BoxText(), "abc");
  SetWindowTextA(dialog_->accountBox()->m_hWnd, "ab中c");
  EXPECT_EQ(dialog_->GetAccountText(), "AB中C");
}

TEST_F(AccountBoxTest, TenAccountsPerAreaAndAreaType) {
  AccountList list;
  for (int i = 0; i < 10; ++i) list.push_back(Entry(3, "user0" + std::to_string(i), i));
  list.push_back(Entry(4, "other", 50));
  list.push_back(Entry(3, "typed5", 51, "", 0, 5));
  WriteAccounts(list);
  OpenDialog();
  ASSERT_EQ(BoxItems(dialog_->accountBox()).size(), 11u);
  LoginRecord record{};
  record.areaId = 3;
  record.areaTypeId = 2;
  record.numberId = 100;
  record.SetTypedAccount("newbie");
  EXPECT_EQ(dialog_->RememberAccount(record), 1);
  std::vector<std::string> names = Names(dialog_->accounts());
  EXPECT_EQ(names.front(), "newbie");
  EXPECT_EQ(names.size(), 12u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "user09"), 0) << "the area's oldest goes";
  EXPECT_EQ(std::count(names.begin(), names.end(), "other"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "typed5"), 1);
  std::vector<std::string> items = BoxItems(dialog_->accountBox());
  EXPECT_EQ(std::count(items.begin(), items.end(), "user09"), 0);
  EXPECT_EQ(std::count(items.begin(), items.end(), "newbie"), 1);

  // The same account in another case moves to the front, once.
  record.numberId = 5;
  record.SetTypedAccount("USER05");
  dialog_->RememberAccount(record);
  names = Names(dialog_->accounts());
  EXPECT_EQ(names.front(), "USER05");
  EXPECT_EQ(names.size(), 12u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "user05"), 0);
  items = BoxItems(dialog_->accountBox());
  EXPECT_EQ(std::count(items.begin(), items.end(), "user05"), 1) << "the box keeps the item it had";
}

}  // namespace
