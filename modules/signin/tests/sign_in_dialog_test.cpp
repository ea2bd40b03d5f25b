#include "signin/SignInDialog.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/controls/text_ctrl.h"
#include "engine/resource/resource_manager.h"
#include "platform/kernel/path.h"
#include "engine/shell/gui_shell.h"
#include "platform/user/clipboard.h"
#include "platform/kernel/registry.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"
#include "signin_window.h"
#include "widgets/VirtualKeyboard.h"

namespace {

using engine::GUI;
using signin::SignInDialog;
using signin_test::FindNamed;

// The direct children of the dialog with this name, in creation order.
std::vector<GUI*> AllNamed(GUI* root, const char* name) {
  std::vector<GUI*> out;
  for (GUI* child = root->GetNextChild(nullptr); child; child = root->GetNextChild(child)) {
    if (std::strcmp(child->GetName(), name) == 0) out.push_back(child);
  }
  return out;
}

class SignInDialogTest : public signin_test::SignInWindow {
 protected:
  static constexpr int kWidth = 402;
  static constexpr int kHeight = 282;

  void SetUp() override {
    SignInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    registry_ = tree_->Path("registry");
    setenv("PLATFORM_REGISTRY", registry_.c_str(), 1);
  }
  void TearDown() override {
    SignInWindow::TearDown();
    unsetenv("PLATFORM_REGISTRY");
  }
  // The dialog over the whole window, as the panel window makes it.
  void OpenDialog() {
    Open(kWidth, kHeight);
    dialog_ = new SignInDialog(transport_->factory);
    ASSERT_TRUE(dialog_->CreateWithAnimation("MainFrame", "SignInPanel.RemindPass", 0, 0, nullptr, 0));
    dialog_->SetSize(kWidth, kHeight);
    ASSERT_TRUE(shell_->AddChild(dialog_, 0, 0));
    Frames();
  }
  int WindowHeight() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return r.bottom - r.top;
  }
  RECT WindowRect() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return r;
  }

  std::string registry_;
  SignInDialog* dialog_ = nullptr;
};

TEST_F(SignInDialogTest, EveryControlWithItsLookAndFirstVisibility) {
  OpenDialog();
  struct Control {
    const char* name;
    const char* kind;
    const char* skin;  // "" for none
    bool visible;
    int index;         // among children of the same name
  };
  const Control controls[] = {
      {"顶部网页视图", "WebViewElement", "", false, 0},
      {"网页视图", "WebViewElement", "", false, 0},
      {"公共背景", "uiStyleCtrl", "SignInPanel.DlgLogin", true, 0},
      {"提示用户名", "GUI", "", true, 0},
      {"进度条", "ProgressElement", "", true, 0},
      {"提示信息", "uiTextCtrl", "", true, 0},
      {"提示信息", "uiTextCtrl", "", true, 1},
      {"标题", "GUI", "SignInPanel.TitleInfo", false, 0},
      {"关闭按钮", "uiButton", "SignInPanel.BtnClose", true, 0},
      {"信息背景", "uiStyleCtrl", "SignInPanel.TabBack", true, 0},
      {"提示用户名", "uiTextCtrl", "", true, 1},
      {"提示密码", "uiTextCtrl", "", true, 0},
      {"提示服务器", "uiTextCtrl", "", true, 0},
      {"ItemBackUser", "ItemRow", "", true, 0},
      {"ItemBackUser", "ItemRow", "", true, 1},
      {"ItemBackUser", "ItemRow", "", true, 2},
      {"登录密码", "PasswordEdit", "", true, 0},
      {"注册按钮", "uiButton", "SignInPanel.BtnRegister", false, 0},  // no address of type 13
      {"登录按钮", "uiButton", "SignInPanel.BtnLogin", true, 0},
      {"忘记密码", "uiButton", "SignInPanel.BtnBackPass", false, 0},  // no address of type 12
      {"下载大厅", "uiButton", "SignInPanel.BtnDownLoadLobby", false, 0},
      {"常见问题", "uiButton", "SignInPanel.BtnQuestion", false, 0},
      {"保存密码复选按钮", "CheckButton", "SignInPanel.PushBtnSavePass", true, 0},
      {"自动登录复选按钮", "CheckButton", "SignInPanel.PushBtnAutoJoin", false, 0},
      {"自动登录复选按钮", "CheckButton", "SignInPanel.PushBtnAnonJoin", false, 1},
      {"设置按钮", "CheckButton", "SignInPanel.BtnSetup", true, 0},
      {"设置按钮", "CheckButton", "SignInPanel.BtnVirtualKeyboard", false, 1},
      {"代理设置", "ProxyPanel", "", false, 0},
      {"虚拟键盘", "uiVirtualKeyboard", "SignInPanel.VirtualKeyboard", false, 0},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(c.index));
    const std::vector<GUI*> named = AllNamed(dialog_, c.name);
    ASSERT_GT(named.size(), static_cast<size_t>(c.index));
    GUI* element = named[c.index];
    EXPECT_STREQ(element->GetTypeInfo()->className, c.kind);
    if (*c.skin) { EXPECT_STREQ(element->GetCreationRecord().lookName, c.skin); }
    EXPECT_EQ(element->IsVisible() != 0, c.visible);
  }
  auto* status = static_cast<engine::uiTextCtrl*>(AllNamed(dialog_, "提示信息")[0]);
  EXPECT_STREQ(status->GetText(), "请输入帐号与密码后登录！");
  EXPECT_STREQ(static_cast<engine::uiTextCtrl*>(FindNamed(dialog_, "提示密码"))->GetText(), "密      码：");
  auto* keyboard = static_cast<widgets::uiVirtualKeyboard*>(FindNamed(dialog_, "虚拟键盘"));
  EXPECT_EQ(keyboard->GetTarget(), FindNamed(dialog_, "登录密码"));
}

TEST_F(SignInDialogTest, LayoutAtTheDefaultSize) {
  OpenDialog();
  auto at = [&](const char* name, int index = 0) { return AllNamed(dialog_, name).at(index)->GetPosition(); };
  struct Place {
    const char* name;
    int index, x, y;
  };
  // Top picture 385 x 60 at y 32, form background (380 x 110) 30 below it,
  // rows every 27 pixels, the buttons 5 under the form, the areas 10 under
  // the settings button (24 high).
  const Place places[] = {
      {"提示用户名", 0, 8, 32},   {"进度条", 0, 8, 92},        {"关闭按钮", 0, 402 - 20 - 8, 3},
      {"信息背景", 0, 10, 122},   {"ItemBackUser", 0, 94, 132}, {"ItemBackUser", 1, 94, 159},
      {"ItemBackUser", 2, 94, 186}, {"登录密码", 0, 99, 165},   {"保存密码复选按钮", 0, 315, 191},
      {"自动登录复选按钮", 1, 115, 216}, {"设置按钮", 0, 20, 237}, {"设置按钮", 1, 100, 237},
      {"登录按钮", 0, 308, 237},  {"代理设置", 0, 10, 271},     {"虚拟键盘", 0, 22, 271},
      {"标题", 0, 10, 10},        {"提示信息", 1, 10, 10},      {"注册按钮", 0, 334, 136},
      {"忘记密码", 0, 334, 163},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(std::string(p.name) + " #" + std::to_string(p.index));
    const POINT got = at(p.name, p.index);
    EXPECT_EQ(got.x, p.x);
    EXPECT_EQ(got.y, p.y);
  }
  EXPECT_EQ(FindNamed(dialog_, "ItemBackUser")->GetSize().cx, 216);
  EXPECT_EQ(FindNamed(dialog_, "登录密码")->GetSize().cx, 166);
  // Labels: x 20, centred on their rows.
  const char* labels[] = {"提示密码", "提示服务器"};
  for (int i = 0; i < 2; ++i) {
    GUI* label = FindNamed(dialog_, labels[i]);
    GUI* row = AllNamed(dialog_, "ItemBackUser")[i + 1];
    EXPECT_EQ(label->GetPosition().x, 20);
    EXPECT_EQ(label->GetPosition().y, row->GetPosition().y + (row->GetSize().cy - label->GetSize().cy) / 2) << labels[i];
  }
}

TEST_F(SignInDialogTest, FoldOutAreasGrowAndShrinkTheWindowBy155) {
  OpenDialog();
  const int base = WindowHeight();
  dialog_->ToggleProxyArea();
  EXPECT_EQ(WindowHeight(), base + 155);
  EXPECT_TRUE(FindNamed(dialog_, "代理设置")->IsVisible());
  dialog_->ToggleKeyboardArea();
  EXPECT_EQ(WindowHeight(), base + 155) << "switching keeps the height";
  EXPECT_FALSE(FindNamed(dialog_, "代理设置")->IsVisible());
  EXPECT_TRUE(FindNamed(dialog_, "虚拟键盘")->IsVisible());
  EXPECT_TRUE(dialog_->keyboardOpen());
  EXPECT_FALSE(dialog_->proxyOpen());
  dialog_->ToggleKeyboardArea();
  EXPECT_EQ(WindowHeight(), base);
  EXPECT_FALSE(FindNamed(dialog_, "虚拟键盘")->IsVisible());

  // The settings button does the same when pressed.
  const POINT settings = CentreOf(AllNamed(dialog_, "设置按钮")[0]);
  ClickAt(settings.x, settings.y);
  EXPECT_EQ(WindowHeight(), base + 155);
  EXPECT_TRUE(dialog_->proxyOpen());
}

WNDPROC g_previous = nullptr;
int g_drags = 0;
LRESULT CALLBACK CountDrags(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCLBUTTONDOWN && wparam == HTCAPTION) {
    ++g_drags;
    return 0;  // the move loop itself is the layer's
  }
  return CallWindowProcA(g_previous, window, message, wparam, lparam);
}

TEST_F(SignInDialogTest, APressAbove75DragsTheWindow) {
  OpenDialog();
  g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountDrags)));
  for (const auto& [y, drags] : {std::pair{74, 1}, std::pair{75, 0}}) {
    SCOPED_TRACE(y);
    g_drags = 0;
    MouseTo(3, y);  // left of the top picture, over the background only
    LeftButton(true);
    LeftButton(false);
    EXPECT_EQ(g_drags, drags);
  }
  SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
}

TEST_F(SignInDialogTest, ThePasswordCanBeNeitherCopiedNorCut) {
  OpenDialog();
  auto* box = static_cast<signin::PasswordEdit*>(FindNamed(dialog_, "登录密码"));
  box->SetPassword(FALSE);  // the box's own rule, not the mask's
  box->SetText("secret", -1, FALSE);
  engine::test::SetClipboardText("kept");
  box->OnChar(1, 0);  // Ctrl+A selects all
  for (UINT code : {3u, 24u}) box->OnChar(code, 0);
  box->OnKey(VK_INSERT, 0, TRUE);
  EXPECT_EQ(engine::test::ClipboardText(), "kept");
  EXPECT_STREQ(box->GetText(), "secret");
  box->OnChar('x', 0);
  EXPECT_STREQ(box->GetText(), "x") << "other characters still type (over the selection)";
}

TEST_F(SignInDialogTest, GuestJoinGivesTheGuestLook) {
  tree_->Write("Users/Config.ini", "[LOGIN]\r\nGuestJoin=1\r\n");
  OpenDialog();
  EXPECT_TRUE(dialog_->guestMode());
  for (const char* hidden : {"忘记密码", "保存密码复选按钮", "下载大厅", "常见问题"}) {
    EXPECT_FALSE(FindNamed(dialog_, hidden)->IsVisible()) << hidden;
  }
  EXPECT_FALSE(FindNamed(dialog_, "登录密码")->IsEnabled());
  auto* anonymous = static_cast<signin::CheckButton*>(AllNamed(dialog_, "自动登录复选按钮")[1]);
  EXPECT_TRUE(anonymous->GetCheck());
  for (GUI* row : AllNamed(dialog_, "ItemBackUser")) {
    EXPECT_EQ(row->GetNextChild(nullptr)->GetFrameIndex(), 1);
  }
}

TEST_F(SignInDialogTest, LoginSettingsAreSavedWhenTheDialogGoes) {
  tree_->Write("Users/Config.ini", "[LOGIN]\r\nAD=3\r\nLastServerID=8\r\n");
  OpenDialog();
  EXPECT_EQ(dialog_->loginSettings().ad, 3);
  EXPECT_EQ(dialog_->panelSettings().maxPasswordLength, 32);
  Wnd().Destroy();
  window_ = 0;
  EXPECT_EQ(tree_->Read("Users/Config.ini"),
            "[LOGIN]\r\nAD=3\r\nLastServerID=8\r\nLastLabelID=0\r\nLastUserID=\r\nGuestJoin=0\r\nGuestId=\r\n");
}

// Subkeys under the remembered-names key, as another program left them.
void MakeSubkeys(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, (std::string(signin::kRememberedNamesKey) + "\\" + name).c_str(), &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
}

std::vector<std::string> Subkeys() {
  std::vector<std::string> out;
  HKEY key = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, signin::kRememberedNamesKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return out;
  char name[256];
  for (DWORD i = 0; RegEnumKeyA(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) out.push_back(name);
  RegCloseKey(key);
  return out;
}

TEST_F(SignInDialogTest, RegistryCleanUpAtDestructionByArea) {
  struct Case {
    uint32_t area;
    std::vector<std::string> keys;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {1056, {"a1", "b2", "c3"}, {}},
      {1088, {"one"}, {}},
      {7, {"a1", "b2"}, {"a1", "b2"}},
      // "b2" holds a subkey of its own: deleting it fails and the clean-up ends there.
      {1056, {"a1", "b2", "b2\\inner", "c3"}, {"b2", "c3"}},
      // A name of 32 characters does not fit the buffer: nothing more is deleted.
      {1056, {std::string(32, 'a'), "z"}, {std::string(32, 'a'), "z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    RegDeleteKeyA(HKEY_CURRENT_USER, signin::kRememberedNamesKey);
    std::system(("rm -rf '" + registry_ + "'").c_str());
    MakeSubkeys(c.keys);
    OpenDialog();
    dialog_->serverRecord().areaId = c.area;
    Wnd().Destroy();
    window_ = 0;
    EXPECT_EQ(Subkeys(), c.left);
  }
}

}  // namespace

namespace {

TEST_F(SignInDialogTest, TheProxyAreaSpeaksThroughTheMessageWindow) {
  // The message box's looks are the global skin's.
  const std::string index = platform::ToSystemPath(std::string(SIGNIN_TEST_ASSETS) + "/skins/Interface/Index.xml");
  ASSERT_TRUE(engine::LoadSkinIndex("no-pack.skin", index.c_str(), "", "global"));
  ASSERT_TRUE(engine::BuildResources(0, 0));
  OpenDialog();
  dialog_->ToggleProxyArea();
  auto* proxy = static_cast<signin::ProxyPanel*>(FindNamed(dialog_, "代理设置"));
  const POINT test = CentreOf(FindNamed(proxy, "测试代理按钮"));
  ClickAt(test.x, test.y);  // no kind chosen yet
  widgets::MsgDlg* box = dialog_->messagePanel().box();
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->messageText()->GetText(), "请先选择一种代理方式");
  EXPECT_TRUE(IsWindowVisible(dialog_->messagePanel().GetWindow()));
  EXPECT_TRUE(box->okButton()->IsVisible()) << "flags 0x2001: OK";
}

}  // namespace
