// CustomInfo.dat: the writer's exact prefix and document, the reader's
// rules (area 0, cuts, any child name, sealed and clear passwords), the
// key of another computer, short files and the older block format.
#include "signin/RememberedAccounts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "account_fixtures.h"
#include "engine/file/paths.h"
#include "platform/kernel/path.h"
#include "platform/kernel/protect.h"
#include "signin_tree.h"

namespace {

using signin::AccountFile;
using signin::AccountList;
using signin::UserInfoEntry;
using signin_test::AccountsBody;
using signin_test::AccountsFile;

UserInfoEntry Entry(int32_t area, const char* name, const char* password = "", int32_t save = 0) {
  UserInfoEntry e;
  e.AreaID = area;
  e.AreaTypeID = 2;
  e.NumberID = 40 + area;
  e.LoginType = 1;
  e.IsSavePassword = save;
  signin::SetEntryText(e.Username, name);
  signin::SetEntryText(e.Password, password);
  signin::SetEntryText(e.UserPTID, "pt");
  signin::SetEntryText(e.EMail, "m@x");
  signin::SetEntryText(e.EncryptKey, "k7");
  return e;
}

std::vector<std::string> Names(const AccountList& list) {
  std::vector<std::string> out;
  for (const UserInfoEntry& e : list) out.push_back(e.Username);
  return out;
}

class AccountsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    protect_ = tree_.Path("protect");
    platform::protect::SetStoreFolder(protect_);
    hardware_ = signin_test::TableHardwareText();
    file_.SetKey(hardware_);
    path_ = tree_.SystemPath("CustomInfo.dat");
  }
  void TearDown() override { platform::protect::SetStoreFolder(""); }
  AccountList Load(int32_t current_area = 7) {
    AccountList list;
    AccountFile reader;
    reader.SetKey(hardware_);
    EXPECT_TRUE(reader.Load(path_.c_str(), current_area, &list));
    return list;
  }

  signin_test::SignInTree tree_;
  std::string protect_;
  std::string hardware_;
  std::string path_;
  AccountFile file_;
};

TEST_F(AccountsFileTest, SaveAndLoadKeepTheEntries) {
  const AccountList saved = {Entry(3, "first", "secret", 1), Entry(0, "second"), Entry(5, "third", "dropped", 0)};
  ASSERT_TRUE(file_.Save(path_.c_str(), saved));
  const AccountList loaded = Load(7);
  ASSERT_EQ(Names(loaded), (std::vector<std::string>{"first", "second", "third"}));
  auto it = loaded.begin();
  EXPECT_EQ(it->AreaID, 3);
  EXPECT_EQ(it->AreaTypeID, 2);
  EXPECT_EQ(it->NumberID, 43);
  EXPECT_EQ(it->LoginType, 1);
  EXPECT_EQ(it->IsSavePassword, 1);
  EXPECT_STREQ(it->Password, "secret");
  EXPECT_STREQ(it->UserPTID, "pt");
  EXPECT_STREQ(it->EMail, "m@x");
  EXPECT_STREQ(it->EncryptKey, "k7");
  ++it;
  EXPECT_EQ(it->AreaID, 7) << "area 0 is the current area";
  ++it;
  EXPECT_STREQ(it->Password, "") << "a password without the save flag is not written";
  // UserID counts from 0 in list order; the kept password is sealed.
  const std::string body = AccountsBody(tree_.Read("CustomInfo.dat"), hardware_);
  EXPECT_NE(body.find("<UserInfo UserID=\"0\" AreaID=\"3\""), std::string::npos) << body;
  EXPECT_NE(body.find("<UserInfo UserID=\"2\" AreaID=\"5\""), std::string::npos) << body;
  EXPECT_EQ(body.find("secret"), std::string::npos);
  const size_t at = body.find(" Password=\"") + 11;
  const std::string sealed = body.substr(at, body.find('"', at) - at);
  std::string opened;
  ASSERT_TRUE(platform::protect::UnprotectHex(sealed, &opened));
  EXPECT_EQ(opened, "secret");
  EXPECT_NE(body.find(">user info comment</UserInfo>"), std::string::npos) << body;
}

// The protect key lost (or another user's): the sealed value is no
// password, and the save flag goes with it, so the blob is never sent.
TEST_F(AccountsFileTest, ASealedPasswordThatCannotBeOpenedIsNoPassword) {
  ASSERT_TRUE(file_.Save(path_.c_str(), {Entry(3, "first", "secret", 1)}));
  struct stat st {};
  ASSERT_EQ(stat(platform::ToLinuxPath(path_).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "only the user reads the accounts file";
  platform::protect::SetStoreFolder(tree_.Path("another-key"));
  const AccountList loaded = Load();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_STREQ(loaded.front().Username, "first");
  EXPECT_STREQ(loaded.front().Password, "");
  EXPECT_EQ(loaded.front().IsSavePassword, 0);
  // Saved again under the new key: still no password, still private.
  ASSERT_EQ(chmod(platform::ToLinuxPath(path_).c_str(), 0644), 0);
  ASSERT_TRUE(file_.Save(path_.c_str(), loaded));
  ASSERT_EQ(stat(platform::ToLinuxPath(path_).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string body = AccountsBody(tree_.Read("CustomInfo.dat"), hardware_);
  EXPECT_NE(body.find("IsSavePassword=\"0\""), std::string::npos) << body;
  EXPECT_NE(body.find("Password=\"\""), std::string::npos) << body;
}

TEST_F(AccountsFileTest, EmptyListWritesPrefixAndAnEmptyRoot) {
  ASSERT_TRUE(file_.Save(path_.c_str(), {}));
  const std::string bytes = tree_.Read("CustomInfo.dat");
  std::string expected("\x89" "ACI", 4);
  expected += std::string("\x20\xBC\x28\x07", 4);  // 120110112
  expected += std::string("\x10\x00\x00\x00\x00\x00\x00\x00", 8);
  expected += std::string("\xFF\x01\x00\x00", 4);  // 511
  expected += std::string(511, 'X') + std::string(1, '\0');
  ASSERT_GE(bytes.size(), 536u);
  EXPECT_EQ(bytes.substr(0, 532), expected);
  const std::string body = AccountsBody(bytes, hardware_);
  EXPECT_EQ(body, "<?xml version=\"1.0\" encoding=\"GB2312\" standalone=\"1.0\" ?>\n<XmlUserInfoMgr />\n");
  const uint32_t n = static_cast<uint8_t>(bytes[532]) | static_cast<uint8_t>(bytes[533]) << 8;
  EXPECT_EQ(n, body.size());
  EXPECT_TRUE(Load().empty());
}

TEST_F(AccountsFileTest, ShortFilesAndAnotherComputer) {
  tree_.Write("CustomInfo.dat", signin::AccountsFilePrefix());  // 532 bytes, no length
  EXPECT_EQ(signin::AccountsFilePrefix().size(), 532u);
  EXPECT_TRUE(Load().empty());
  ASSERT_TRUE(file_.Save(path_.c_str(), {Entry(3, "first")}));
  const std::string whole = tree_.Read("CustomInfo.dat");
  tree_.Write("CustomInfo.dat", whole.substr(0, whole.size() - 1));
  EXPECT_TRUE(Load().empty()) << "a short body";
  tree_.Write("CustomInfo.dat", AccountsFile("<R><UserInfo Username=\"abc\"/></R>", hardware_ + "x"));
  EXPECT_TRUE(Load().empty()) << "another computer's key";
  std::string other_filler = AccountsFile("<R><UserInfo Username=\"abc\"/></R>", hardware_);
  other_filler[16] = '\xFE';  // 510 after the right magic, version and header size
  tree_.Write("CustomInfo.dat", other_filler);
  EXPECT_TRUE(Load().empty()) << "another filler count";
  AccountList list;
  EXPECT_FALSE(file_.Load(tree_.SystemPath("missing.dat").c_str(), 0, &list));
}

TEST_F(AccountsFileTest, ReaderRules) {
  const std::string gbk_name = [] {
    std::string s;
    for (int i = 0; i < 100; ++i) s += "中";
    return s;
  }();
  ASSERT_EQ(gbk_name.size(), 200u);
  const std::string xml = "<?xml version=\"1.0\"?><AnyRoot>"
                          "<UserInfo Username=\"" + std::string(200, 'a') + "\" AreaID=\"4\"/>"
                          "<Other Username=\"" + gbk_name + "\" IsSavePassword=\"1\" Password=\"old-clear\"/>"
                          "<UserInfo Username=\"\" AreaID=\"4\"/>"
                          "<UserInfo Username=\"key\" EncryptKey=\"123456789\"/>"
                          "</AnyRoot><Trailing/>";
  tree_.Write("CustomInfo.dat", AccountsFile(xml, hardware_));
  const AccountList loaded = Load(9);
  ASSERT_EQ(loaded.size(), 3u) << "the empty name is skipped";
  auto it = loaded.begin();
  EXPECT_EQ(std::string(it->Username), std::string(127, 'a'));
  EXPECT_EQ(it->AreaID, 4);
  ++it;
  EXPECT_EQ(std::string(it->Username), gbk_name.substr(0, 126)) << "no character is split";
  EXPECT_STREQ(it->Password, "old-clear") << "an older file's clear password";
  EXPECT_EQ(it->AreaID, 9);
  ++it;
  EXPECT_STREQ(it->EncryptKey, "1234567");
}

TEST_F(AccountsFileTest, EntriesBeforeAParseErrorStay) {
  tree_.Write("CustomInfo.dat",
              AccountsFile("<R><UserInfo Username=\"kept\"/><UserInfo Username=\"lost\" <broken", hardware_));
  const AccountList loaded = Load();
  ASSERT_FALSE(loaded.empty());
  EXPECT_STREQ(loaded.front().Username, "kept");
}

TEST_F(AccountsFileTest, OlderBlockFormat) {
  const std::string file = signin_test::OldAccountsFile({
      {"<R><UserInfo Username=\"one\" AreaID=\"1\"/><UserInfo Username=\"two\"/></R>"},
      {"<R><UserInfo Username=\"skipped\"/></R>", 10241},
      {"<R><UserInfo Username=\"three\"/></R>"},
  });
  ASSERT_EQ(file.size(), 516u + 3 * 10244u);
  tree_.Write("CustomInfo.dat", file + "partial");
  EXPECT_EQ(Names(Load()), (std::vector<std::string>{"one", "two", "three"}));
  tree_.Write("CustomInfo.dat", file.substr(0, 516 + 10243));
  EXPECT_TRUE(Load().empty()) << "no whole block";
}

TEST(HardwareHash, DjbAndSdbmUnderTheMasks) {
  // By hand: DJB2 and SDBM of "AB" and of a byte above 0x7F (signed).
  const uint32_t djb2 = (5381u * 33u + 'A') * 33u + 'B';
  const uint32_t sdbm = static_cast<uint32_t>('A') * 65599u + 'B';
  const common::ProtocolSettings& s = common::Settings();
  EXPECT_EQ(signin::HardwareHash("AB"), (djb2 & s.account_hash_mask_djb2) | (sdbm & s.account_hash_mask_sdbm));
  const uint32_t high_djb2 = 5381u * 33u + static_cast<uint32_t>(-48);  // 0xD0
  const uint32_t high_sdbm = static_cast<uint32_t>(-48);
  EXPECT_EQ(signin::HardwareHash("\xD0"),
            (high_djb2 & s.account_hash_mask_djb2) | (high_sdbm & s.account_hash_mask_sdbm));
  EXPECT_EQ(signin::HardwareHash(std::string(600, 'q')), signin::HardwareHash(std::string(512, 'q') + "different"));
  const std::string key = signin::AccountKeyText("AB");
  EXPECT_EQ(key.size(), 32u);
  char expected[40];
  std::snprintf(expected, sizeof expected, "%032X", signin::HardwareHash("AB"));
  EXPECT_EQ(key, expected);
  EXPECT_EQ(key.substr(0, 24), std::string(24, '0'));
}

}  // namespace
