// The login module in a stand-in lobby (the host program) on a desktop of
// the test's own, driven through the desktop automation; the host records
// every slot result and notification.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image/image_codecs.h"
#include "panel/PanelInterface.h"
#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/module.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/user/modal.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "skin_keys.h"

#include "login_host.h"

namespace {

using namespace signin_panel_test;

TEST(LoginPanel, LoadedByTheLobbyItStartsALoginWithEveryControl) {
  LoginHost host("[SIGNINPANEL]\r\nShowKeys=1\r\n");
  ASSERT_NE(host.host(), 0u);
  EXPECT_EQ(host.Last("network"), "network 1");
  EXPECT_EQ(host.Last("init"), "init 1");
  ASSERT_EQ(host.Command("new 0"), 1);
  EXPECT_FALSE(fs::exists(host.Path("Skins/SignInPanel.skin")));
  const HWND panel = static_cast<HWND>(host.Command("create 0"));
  ASSERT_NE(panel, 0u);
  EXPECT_TRUE(fs::exists(host.Path("Skins/SignInPanel.skin"))) << "built from the index (build = 1)";
  EXPECT_EQ(host.Command("create 0"), 0) << "a second Create";

  // As the lobby does at start: placed, then hidden.
  EXPECT_NE(host.Command("move 0 100 100 402 282"), 0);
  host.Command("show 0 0");
  EXPECT_FALSE(Visible(panel));
  EXPECT_TRUE(Enabled(host.host())) << "hiding the panel gives the lobby window back";

  // The slot table on a panel with its dialog.
  EXPECT_EQ(host.Command("gettext 0"), -1);
  EXPECT_EQ(host.Command("settext 0"), 0);
  EXPECT_EQ(host.Command("gettext 0"), -1);
  EXPECT_EQ(host.Command("settext 0 " + std::string(300, 'x')), 1);
  EXPECT_EQ(host.Command("gettext 0"), 255);
  EXPECT_EQ(host.Command("setrecord-null 0"), 0);
  EXPECT_EQ(host.Command("setrecord 0 player1"), 1);
  EXPECT_EQ(host.Last("held"), "held player1");
  EXPECT_EQ(host.Command("bytes 0"), 0);
  EXPECT_EQ(host.Last("bytes"), "bytes 92 nonzero 0");
  EXPECT_EQ(host.Command("value 0"), 0);

  // A login starts: the lobby is disabled, the panel shows every control.
  EXPECT_EQ(host.Command("start 0 7"), 1);
  EXPECT_FALSE(Enabled(host.host()));
  ASSERT_DONE(automation::WaitUntil([&] { return Visible(panel); }, "the panel shows", 10000, panel));
  auto d = automation::Describe(panel);
  ASSERT_TRUE(d) << d.error();
  struct Control {
    const char* name;
    const char* kind;
    int index;
    bool visible;
  };
  const Control controls[] = {
      {"顶部网页视图", "WebViewElement", 0, false},
      {"网页视图", "WebViewElement", 0, false},      {"公共背景", "uiStyleCtrl", 0, true},
      {"提示用户名", "GUI", 0, true},                {"进度条", "ProgressElement", 0, true},
      {"提示信息", "uiTextCtrl", 0, true},           {"提示信息", "uiTextCtrl", 1, true},
      {"标题", "GUI", 0, false},                     {"关闭按钮", "uiButton", 0, true},
      {"信息背景", "uiStyleCtrl", 0, true},          {"提示用户名", "uiTextCtrl", 1, true},
      {"提示密码", "uiTextCtrl", 0, true},           {"提示服务器", "uiTextCtrl", 0, true},
      {"ItemBackUser", "ItemRow", 2, true},          {"登录密码", "PasswordEdit", 0, true},
      {"注册按钮", "uiButton", 0, false},            {"登录按钮", "uiButton", 0, true},
      {"忘记密码", "uiButton", 0, false},            {"下载大厅", "uiButton", 0, false},
      {"常见问题", "uiButton", 0, false},            {"保存密码复选按钮", "CheckButton", 0, true},
      {"自动登录复选按钮", "CheckButton", 1, false}, {"设置按钮", "CheckButton", 0, true},
      {"设置按钮", "CheckButton", 1, false},         {"代理设置", "ProxyPanel", 0, false},
      {"虚拟键盘", "uiVirtualKeyboard", 0, true},  // ShowKeys "1" opened its area
  };
  ASSERT_NE(d->Find(automation::ElementQuery{"", "", "MainFrame", true}), nullptr) << "the dialog";
  for (const Control& c : controls) {
    SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(c.index));
    const automation::Element* e = Child(*d, c.name, c.index);
    ASSERT_NE(e, nullptr) << d->Tree();
    EXPECT_EQ(e->kind, c.kind);
    EXPECT_EQ(e->visible, c.visible);
  }
  const int open_height = Height(panel);
  EXPECT_EQ(open_height, 282 + 155);
  auto picture = automation::SavePicture(panel, SIGNIN_TEST_PICTURES);
  EXPECT_TRUE(picture) << picture.error();

  // A click on the settings button swaps the keyboard for the proxy area.
  ASSERT_DONE(automation::Click(*Child(*d, "设置按钮", 0)));
  ASSERT_DONE(automation::WaitUntil([&] {
    auto now = automation::Describe(panel);
    const automation::Element* proxy = now ? Child(*now, "代理设置") : nullptr;
    return proxy && proxy->visible;
  }, "the proxy area opens", 10000, panel));
  EXPECT_EQ(Height(panel), open_height);

  // A second panel of the loaded module does not load the resources again.
  fs::remove(host.Path("Skins/SignInPanel.skin"));
  ASSERT_EQ(host.Command("new 1"), 1);
  EXPECT_NE(host.Command("create 1"), 0);
  EXPECT_FALSE(fs::exists(host.Path("Skins/SignInPanel.skin")));
  EXPECT_EQ(host.Command("bytes 1"), 0) << "the second panel has its dialog";

  // The player closes the panel: the lobby is told and enabled again.
  host.Command("show 0 1");
  EXPECT_FALSE(Enabled(host.host()));
  auto now = automation::Describe(panel);
  ASSERT_TRUE(now) << now.error();
  ASSERT_DONE(automation::Click(*Child(*now, "关闭按钮")));
  ASSERT_DONE(automation::WaitUntil([&] { return !host.LinesWith("note 0x5001 panel 0 0").empty(); },
                                    "the cancellation", 10000, host.host()));
  EXPECT_TRUE(Enabled(host.host()));
}

TEST(LoginPanel, SlotsWithoutADialogGiveZeroOrNull) {
  LoginHost host("");
  ASSERT_NE(host.host(), 0u);
  ASSERT_EQ(host.Command("new 0"), 1);  // no window yet
  EXPECT_EQ(host.Command("start 0 1"), 0);
  EXPECT_EQ(host.Command("record 0"), 0);
  EXPECT_EQ(host.Command("value 0"), 0);
  EXPECT_EQ(host.Command("setrecord 0 x"), 0);
  EXPECT_EQ(host.Command("bytes 0"), -1);
  EXPECT_EQ(host.Command("move 0 0 0 10 10"), 0);
  EXPECT_EQ(host.Command("show 0 1"), 0);
}

TEST(LoginModule, RefusesToStartWithoutTheNetworkLibrary) {
  if (GetModuleHandleA("Network.dll")) GTEST_SKIP() << "the transport is loaded in this process already";
  platform::user::ClearModalLog();
  platform::AddModuleRoot(SIGNIN_TEST_WORK_DIR);
  HMODULE module = LoadLibraryA((std::string(SIGNIN_TEST_WORK_DIR) + "/Modules/SignInPanel.so").c_str());
  ASSERT_NE(module, 0u);
  auto init = reinterpret_cast<PanelModelInitFn>(GetProcAddress(module, "PanelModelInit"));
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(init(), 0);
  const auto log = platform::user::ModalLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().text, "网络通讯模块加载失败!");
}

}  // namespace
