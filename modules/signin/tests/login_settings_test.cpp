#include "signin/LoginSettings.h"

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "signin_tree.h"

namespace {

using signin::LoginSettings;
using signin::PanelSettings;
using signin_test::SignInTree;

struct PanelCase {
  const char* lines;  // [SIGNINPANEL] body
  std::function<void(const PanelSettings&)> check;
};

TEST(LoginSettings, PanelSettingsWithTheAreaFile) {
  const PanelCase cases[] = {
      {"MaxUserIdLength=80\r\n", [](const PanelSettings& s) { EXPECT_EQ(s.maxUserIdLength, 50); }},
      {"MaxPasswordLength=0\r\n", [](const PanelSettings& s) { EXPECT_EQ(s.maxPasswordLength, 0); }},
      {"", [](const PanelSettings& s) {
         EXPECT_EQ(s.maxPasswordLength, 50);  // the key's default with the file present
         EXPECT_EQ(s.autoTestServerTimeOut, 5);
         EXPECT_EQ(s.autoTestServerLabel, signin::kAutoTestServerLabel);
       }},
      {"AutoTestServerTimeOut=2\r\n", [](const PanelSettings& s) { EXPECT_EQ(s.autoTestServerTimeOut, 5); }},
      {"AutoTestServerTimeOut=9\r\n", [](const PanelSettings& s) { EXPECT_EQ(s.autoTestServerTimeOut, 9); }},
      {"AutoTestServerIndex=-3\r\n", [](const PanelSettings& s) { EXPECT_EQ(s.autoTestServerIndex, 0); }},
      {"AutoTestServerLabel=\r\n", [](const PanelSettings& s) { EXPECT_EQ(s.autoTestServerLabel, "自动检测服务器"); }},
      {"AutoTestServerLabel=快速线路\r\n", [](const PanelSettings& s) { EXPECT_EQ(s.autoTestServerLabel, "快速线路"); }},
      {"EnableNumberIDLogin=12abc\r\n", [](const PanelSettings& s) { EXPECT_EQ(s.enableNumberIdLogin, 12); }},
      {"MaxUserIdLength=abc\r\n", [](const PanelSettings& s) { EXPECT_EQ(s.maxUserIdLength, 0); }},
      {"MaxUserIdLength=\r\n", [](const PanelSettings& s) { EXPECT_EQ(s.maxUserIdLength, 50); }},
      {"AccountsCase=2\r\nPopupRegister=1\r\nShowAllLobbyServers=1\r\nAutoTestServerEnable=1\r\nImportAccountsHint=导入\r\n",
       [](const PanelSettings& s) {
         EXPECT_EQ(s.accountsCase, 2);
         EXPECT_EQ(s.popupRegister, 1);
         EXPECT_EQ(s.showAllLobbyServers, 1);
         EXPECT_EQ(s.autoTestServerEnable, 1);
         EXPECT_EQ(s.importAccountsHint, "导入");
       }},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.lines);
    SignInTree tree;
    tree.Write("Area/Config/Config.ini", std::string("[SIGNINPANEL]\r\n") + c.lines);
    PanelSettings settings;
    signin::LoadPanelSettings(&settings);
    c.check(settings);
  }
}

TEST(LoginSettings, PanelSettingsWithoutTheAreaFile) {
  SignInTree tree;
  PanelSettings settings;
  settings.maxUserIdLength = 80;  // the caps apply without the file too
  signin::LoadPanelSettings(&settings);
  EXPECT_EQ(settings.maxUserIdLength, 50);
  EXPECT_EQ(settings.maxPasswordLength, 32);
  EXPECT_EQ(settings.autoTestServerTimeOut, 0);
  EXPECT_EQ(settings.autoTestServerLabel, "");

  unsetenv("ZK_ENVAR_DIR_AREA");  // a file that exists but no variable naming it
  tree.Write("Area/Config/Config.ini", "[SIGNINPANEL]\r\nMaxPasswordLength=7\r\nShowKeys=1\r\nTitle=T\r\n");
  PanelSettings unread;
  signin::LoadPanelSettings(&unread);
  EXPECT_EQ(unread.maxPasswordLength, 32);
  EXPECT_FALSE(signin::ReadShowKeys());
  EXPECT_EQ(signin::ReadPanelTitle(), "");
}

TEST(LoginSettings, ShowKeysAndTitle) {
  const std::pair<const char*, bool> cases[] = {{"", false}, {"ShowKeys=1\r\n", true}, {"ShowKeys=10\r\n", true},
                                                {"ShowKeys=0\r\n", false}, {"ShowKeys=yes\r\n", false}};
  for (const auto& [lines, open] : cases) {
    SCOPED_TRACE(lines);
    SignInTree tree;
    tree.Write("Area/Config/Config.ini", std::string("[SIGNINPANEL]\r\nTitle=华东区\r\n") + lines);
    EXPECT_EQ(signin::ReadShowKeys(), open);
    EXPECT_EQ(signin::ReadPanelTitle(), "华东区");
  }
}

TEST(LoginSettings, LoginSectionIsReadAndSavedInKeyOrderWithoutAd) {
  SignInTree tree;
  tree.Write("Users/Config.ini",
             "[LOGIN]\r\nAD=77\r\nLastLabelID=3\r\nLastServerID=12abc\r\nLastUserID=player\r\nGuestJoin=1\r\nGuestId=g1\r\n");
  LoginSettings settings;
  signin::LoadLoginSettings(&settings);
  EXPECT_EQ(settings.lastLabelId, 3);
  EXPECT_EQ(settings.lastServerId, 12);
  EXPECT_EQ(settings.lastUserId, "player");
  EXPECT_EQ(settings.guestJoin, 1);
  EXPECT_EQ(settings.guestId, "g1");
  EXPECT_EQ(settings.ad, 77);

  settings.ad = 5;  // never written
  settings.lastServerId = 40;
  signin::SaveLoginSettings(settings);
  EXPECT_EQ(tree.Read("Users/Config.ini"),
            "[LOGIN]\r\nAD=77\r\nLastLabelID=3\r\nLastServerID=40\r\nLastUserID=player\r\nGuestJoin=1\r\nGuestId=g1\r\n");

  SignInTree fresh;
  signin::SaveLoginSettings(settings);
  EXPECT_EQ(fresh.Read("Users/Config.ini"),
            "[LOGIN]\r\nLastLabelID=3\r\nLastServerID=40\r\nLastUserID=player\r\nGuestJoin=1\r\nGuestId=g1\r\n");
}

TEST(LoginSettings, UnsetUserFolderReadsAndWritesNothing) {
  SignInTree tree;
  tree.Write("Users/Config.ini", "[LOGIN]\r\nLastServerID=9\r\n");
  unsetenv("ZK_ENVAR_DIR_USER");
  LoginSettings settings;
  settings.lastServerId = 4;
  signin::LoadLoginSettings(&settings);
  EXPECT_EQ(settings.lastServerId, 4);
  signin::SaveLoginSettings(settings);
  EXPECT_EQ(tree.Read("Users/Config.ini"), "[LOGIN]\r\nLastServerID=9\r\n");
  EXPECT_EQ(signin::ReadUserWebUrl("LobbyTop"), "");
}

TEST(LoginSettings, IniAccessReadsLikeTheProfileFunctions) {
  SignInTree tree;
  tree.Write("Users/x.ini", "[S]\r\nnum= 42 \r\nneg=-7\r\nempty=\r\ntext=abc\r\n");
  const std::string f = tree.SystemPath("Users/x.ini");
  EXPECT_EQ(signin::ReadIniInt(f.c_str(), "S", "num", 1), 42);
  EXPECT_EQ(signin::ReadIniInt(f.c_str(), "S", "neg", 1), -7);
  EXPECT_EQ(signin::ReadIniInt(f.c_str(), "S", "empty", 1), 1);
  EXPECT_EQ(signin::ReadIniInt(f.c_str(), "S", "missing", 1), 1);
  EXPECT_EQ(signin::ReadIniInt(f.c_str(), "S", "text", 1), 0);
  EXPECT_EQ(signin::ReadIniText(f.c_str(), "S", "empty", "d"), "d");
  EXPECT_EQ(signin::ReadIniText(f.c_str(), "S", "text", "d"), "abc");
  signin::WriteIniInt(f.c_str(), "S", "num", -3);
  signin::WriteIniText(f.c_str(), "T", "k", "值");
  EXPECT_EQ(signin::ReadIniInt(f.c_str(), "S", "num", 0), -3);
  EXPECT_EQ(signin::ReadIniText(f.c_str(), "T", "k", ""), "值");
}

}  // namespace
