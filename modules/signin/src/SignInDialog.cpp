#include "signin/SignInDialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "QrLib/Painter/SkinImage.h"
#include "engine/file/file_stream.h"
#include "engine/file/work_folders.h"
#include "engine/gui/adopt_child.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/gui_shell.h"
#include "panel/LoginPanel.h"
#include "panel/SendPanelNotify.h"
#include "platform/kernel/env.h"
#include "platform/kernel/file.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/registry.h"
#include "platform/user/winuser.h"
#include "widgets/WindowRegion.h"
#include "widgets/attach.h"

namespace signin {

namespace {

using engine::GUI;
using engine::uiButton;
using engine::uiStyleCtrl;
using engine::uiTextCtrl;
using widgets::detail::AttachNew;

constexpr int32_t kFrameStyleStretched = 9;
constexpr const char* kTopAdResource = "LOGO_LoginTopAd";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// "{AREAID}" and "{AREATYPEID}" from the lobby's variables ("0" unset).
std::string WithAreaIds(const std::string& address) {
  const std::string area = platform::env::Get("ZK_ENVAR_AREAID").value_or("0");
  const std::string type = platform::env::Get("ZK_ENVAR_AREATYPEID").value_or("0");
  return ReplaceAll(ReplaceAll(address, "{AREAID}", area), "{AREATYPEID}", type);
}

void LoadTheme(const char* area_list, const char* work_list) {
  char path[MAX_PATH] = {};
  if (engine::GetAreaDirPath(area_list, path, sizeof path) && PathFileExistsA(path)) {
    QrLib::SkinImageManager::Instance().LoadXml(path);
    return;
  }
  if (engine::GetWorkDirPath(work_list, path, sizeof path)) QrLib::SkinImageManager::Instance().LoadXml(path);
}

// A file of the area folder as a resource of `kind` under `name`.
void LoadAreaResource(DWORD kind, const char* relative, const char* name) {
  char path[MAX_PATH] = {};
  if (!engine::GetAreaDirPath(relative, path, sizeof path)) return;
  std::vector<uint8_t> bytes;
  if (!engine::ReadWholeFile(path, &bytes) || bytes.empty()) return;
  engine::LoadResource(kind, name, bytes.data(), static_cast<DWORD>(bytes.size()));
}

int32_t Bottom(const GUI* element) { return element->GetPosition().y + element->GetSize().cy; }

void CentreVerticallyOn(GUI* element, const GUI* on, int32_t dy = 0) {
  const int32_t y = on->GetPosition().y + (on->GetSize().cy - element->GetSize().cy) / 2 + dy;
  element->SetPosition(element->GetPosition().x, y);
}

void CentreHorizontallyIn(GUI* element, int32_t width) {
  element->SetPosition((width - element->GetSize().cx) / 2, element->GetPosition().y);
}

}  // namespace

// ---- message window -----------------------------------------------------------

BOOL MessagePanel::OnInitialize(engine::GuiShell* shell) {
  widgets::MsgDlg* box = engine::AdoptChild(
      shell, std::unique_ptr<widgets::MsgDlg>(new (std::nothrow) widgets::MsgDlg(widgets::MsgDlgBuild::kLogin)),
      [](widgets::MsgDlg& d) { return d.Create("MessageView", 430, kHeight, nullptr, 0) != FALSE; });
  if (!box) return FALSE;
  box_ = box;
  return TRUE;
}

BOOL MessagePanel::ShowOnStart(engine::GuiShell*) { return FALSE; }

BOOL MessagePanel::OnClose(engine::GuiShell* shell) {
  if (!box_) return TRUE;
  ShowWindow(shell->GetShellWindow(), SW_HIDE);
  return FALSE;  // kept for the next message
}

int32_t MessagePanel::WidthFor(const char* text) {
  size_t longest = 0;
  for (const char* line = text ? text : ""; *line;) {
    const char* end = std::strchr(line, '\n');
    const size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
    longest = std::max(longest, length);
    if (!end) break;
    line = end + 1;
  }
  if (longest < 20) return 320;
  return std::max<int32_t>(320, static_cast<int32_t>(6 * longest + 140));
}

int32_t MessagePanel::Show(HWND parent, const char* text, uint32_t flags, widgets::MsgDlgListener* listener) {
  if (!GetWindow()) {
    if (!Create("消息面板", 100, 100, 65, parent, 0)) return 0;
    Start(0, 0, 30, 0, 1);
  }
  if (!box_) return 0;
  const int32_t width = WidthFor(text);
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  SetWindowRect(x, y, width, kHeight, TRUE, FALSE);
  const int32_t shown = box_->Show(text, flags, listener, 0, 0);
  if (const HWND window = GetWindow()) {
    ShowWindow(window, SW_SHOW);
    SetFocus(window);
  }
  return shown;
}

void MessagePanel::Hide() {
  if (const HWND window = GetWindow()) ShowWindow(window, SW_HIDE);
}

// ---- registry clean-up --------------------------------------------------------

void DeleteRememberedNames() {
  platform::OwnedKey key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kRememberedNamesKey, 0, KEY_ALL_ACCESS, key.put()) != ERROR_SUCCESS) return;
  for (;;) {
    char name[32] = {};
    DWORD size = sizeof name;
    if (RegEnumKeyExA(key.get(), 0, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    // A subkey that cannot go would be enumerated again and again.
    if (RegDeleteKeyA(key.get(), name) != ERROR_SUCCESS) break;
  }
}

// ---- dialog -------------------------------------------------------------------

const engine::EngineTypeInfo SignInDialog::kTypeInfo = {"MainFrame", sizeof(SignInDialog), &GUI::kTypeInfo};
const engine::EngineTypeInfo* SignInDialog::GetTypeInfo() const { return &kTypeInfo; }

SignInDialog::SignInDialog(QTPInterfaceFn transport) : transport_(transport) {
  LoadTheme("LOGO\\dt.xml", "Theme\\Mics\\dt.xml");
  LoadTheme("LOGO\\dt_1.xml", "Theme\\Mics\\dt_1.xml");
}

SignInDialog::~SignInDialog() {
  StopLobbyServerTest();
  StopGameServerTest();
  for (SkinComboBox* box : {accountBox_.get(), serverBox_.get()}) {
    if (box && box->m_hWnd) box->DestroyWindow();
  }
  SaveAccounts();
  SaveLoginSettings();
  if (serverRecord_.areaId == 1056 || serverRecord_.areaId == 1088) DeleteRememberedNames();
  messages_.Destroy();
  if (font_) engine::ReleaseXFont(font_);
  std::memset(loginRecord_.password, 0, sizeof loginRecord_.password);
}

BOOL SignInDialog::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  // 1. font and the two web views
  font_ = engine::CreateXFont("宋体", 14, 2, 0);
  topWeb_ = AttachNew<WebViewElement>(this, 0, 0, [](WebViewElement& w) { return w.Create("顶部网页视图", 100, 28, nullptr, 0); });
  if (!topWeb_) return FALSE;
  topWeb_->Show(FALSE);
  web_ = AttachNew<WebViewElement>(this, 0, 0, [](WebViewElement& w) { return w.Create("网页视图", 100, 100, nullptr, 0); });
  if (!web_) return FALSE;
  web_->Show(FALSE);
  // 2. and 3. the account codec, the configuration, settings and lists
  KeyAccountCodec();
  LoadAppConfig();
  LoadPanelSettings();
  LoadCatalogServers(lists_.areaId, lists_.areaTypeId);
  LoadAuthHints();
  LoadAccounts();
  LoadLoginSettings();
  guest_ = login_.guestJoin == 1;
  // 4. the panel window's messages come to this dialog
  SetShellRole(engine::kRoleCallback);
  if (const HWND window = GetShellWindow()) owner_ = ::GetParent(window);
  // 5. to 9.
  CreateAccountAndServerBoxes();
  if (!CreateControls()) return FALSE;
  CreateLoginSocket();
  if (guest_) ApplyGuestLook();
  EmptyBoxes();
  FillBoxes();
  // 10. and 11. the two pages
  const std::string top = ReadUserWebUrl("LobbyTop");
  if (!top.empty()) {
    topWeb_->Show(TRUE);
    topWeb_->Navigate(WithAreaIds(top).c_str(), false, nullptr, 0);
  }
  const std::string page = WebAddressOf(10);
  if (!page.empty()) {
    web_->Show(TRUE);
    web_->Navigate(WithAreaIds(page).c_str(), false, nullptr, 0);
  }
  // 12.
  if (!ReadUserWebUrl("DownLoadLobby").empty()) download_->Show(TRUE);
  if (!ReadUserWebUrl("Question").empty()) questions_->Show(TRUE);
  return TRUE;
}

bool SignInDialog::CreateControls() {
  auto text = [&](const char* name, uint32_t colour, const char* content) -> uiTextCtrl* {
    auto* t = AttachNew<uiTextCtrl>(this, 0, 0, [&](uiTextCtrl& c) { return c.Create(name, 0, 0, nullptr, 0); });
    if (!t) return nullptr;
    t->SetTextColor(colour);
    if (content) t->SetText(content, -1);
    return t;
  };
  auto picture = [&](const char* name, const char* skin) {
    return AttachNew<GUI>(this, 0, 0, [&](GUI& g) { return g.CreateWithAnimation(name, skin, 0, 0, nullptr, 0); });
  };
  auto button = [&](const char* name, const char* skin) {
    return AttachNew<uiButton>(this, 0, 0, [&](uiButton& b) { return b.Create(name, skin, this); });
  };
  auto check = [&](const char* name, const char* skin) {
    return AttachNew<CheckButton>(this, 0, 0, [&](CheckButton& b) { return b.Create(name, skin, this); });
  };
  auto style = [&](const char* name, const char* skin) {
    return AttachNew<uiStyleCtrl>(this, 0, 0, [&](uiStyleCtrl& s) { return s.CreateWithAnimation(name, skin, 0, 0, nullptr, 0); });
  };

  if (!(background_ = style("公共背景", "SignInPanel.DlgLogin"))) return false;
  background_->SetStyle(kFrameStyleStretched);
  background_->Enable(FALSE);

  topPicture_ = AttachNew<GUI>(this, 0, 0, [](GUI& g) { return g.Create("提示用户名", 385, 60, nullptr, 0); });
  if (!topPicture_) return false;
  topPicture_->SetCursor(LoadCursorA(0, IDC_HAND));
  LoadAreaResource(engine::kResourceTexture, "LOGO\\LOGO_LoginTopAd.png", kTopAdResource);
  LoadAreaResource(engine::kResourceAnimation, "LOGO\\LOGO_LoginTopAd.xml", kTopAdResource);
  if (engine::ResourceExists(engine::kResourceAnimation, kTopAdResource)) {
    topPicture_->SetAnimation(kTopAdResource, 0, 0, TRUE);
  }

  progress_ = AttachNew<ProgressElement>(this, 0, 0, [](ProgressElement& p) { return p.Create("进度条", 385, 4, nullptr, 0); },
                                         "SignInPanel.AniLoading");
  if (!progress_) return false;
  progress_->Enable(FALSE);
  progress_->SetSpeed(ProgressElement::kIdleSteps);

  if (!(status_ = text("提示信息", kTextColour, "请输入帐号与密码后登录！"))) return false;
  status_->SetFont(font_);
  if (!(areaTitle_ = text("提示信息", kTitleColour, ReadPanelTitle().c_str()))) return false;
  areaTitle_->SetFont(font_);
  areaTitle_->Enable(FALSE);
  if (!(titlePicture_ = picture("标题", "SignInPanel.TitleInfo"))) return false;
  titlePicture_->Show(FALSE);
  titlePicture_->Enable(FALSE);
  if (!(close_ = button("关闭按钮", "SignInPanel.BtnClose"))) return false;
  if (!(formBack_ = style("信息背景", "SignInPanel.TabBack"))) return false;
  formBack_->Enable(FALSE);
  if (!(accountLabel_ = text("提示用户名", kTextColour, nullptr))) return false;
  if (!(passwordLabel_ = text("提示密码", kTextColour, nullptr))) return false;
  if (!(serverLabel_ = text("提示服务器", kTextColour, nullptr))) return false;
  for (uiTextCtrl* label : {accountLabel_, passwordLabel_, serverLabel_}) {
    label->SetFont(font_);
    label->Enable(FALSE);
  }
  auto row = [&]() {
    return AttachNew<ItemRow>(this, 0, 0, [](ItemRow& r) { return r.Create("ItemBackUser", 216, 26, nullptr, 0); },
                              "SignInPanel.ItemBackHead", "SignInPanel.ItemBackBody", "SignInPanel.ItemBackTail");
  };
  if (!(accountRow_ = row()) || !(passwordRow_ = row()) || !(serverRow_ = row())) return false;

  password_ = AttachNew<PasswordEdit>(this, 0, 0, [](PasswordEdit& e) { return e.Create("登录密码", 275, 14, nullptr, 0); });
  if (!password_) return false;
  password_->SetPasswordChar('*');
  password_->SetPassword(TRUE);
  password_->SetMaxLength(panel_.maxPasswordLength);
  password_->SetTextColor(kTextColour);
  password_->SetCaretColor(kTextColour);
  password_->SetFont(font_, FALSE);

  if (!(register_ = button("注册按钮", "SignInPanel.BtnRegister"))) return false;
  if (!(login_button_ = button("登录按钮", "SignInPanel.BtnLogin"))) return false;
  if (!(recover_ = button("忘记密码", "SignInPanel.BtnBackPass"))) return false;
  if (!(download_ = button("下载大厅", "SignInPanel.BtnDownLoadLobby"))) return false;
  download_->Show(FALSE);
  if (!(questions_ = button("常见问题", "SignInPanel.BtnQuestion"))) return false;
  questions_->Show(FALSE);
  if (!(savePassword_ = check("保存密码复选按钮", "SignInPanel.PushBtnSavePass"))) return false;
  if (!(autoLogin_ = check("自动登录复选按钮", "SignInPanel.PushBtnAutoJoin"))) return false;
  autoLogin_->Show(FALSE);
  if (!(anonymous_ = check("自动登录复选按钮", "SignInPanel.PushBtnAnonJoin"))) return false;
  anonymous_->Show(FALSE);

  // 9. the areas and their buttons
  if (!(settings_ = check("设置按钮", "SignInPanel.BtnSetup"))) return false;
  if (!(keyboard_ = check("设置按钮", "SignInPanel.BtnVirtualKeyboard"))) return false;
  keyboard_->Show(FALSE);
  proxy_ = AttachNew<ProxyPanel>(this, 0, 0, [&](ProxyPanel& p) {
    return p.Create("代理设置", ProxyPanel::kWidth, ProxyPanel::kHeight, this, 0);
  }, transport_);
  if (!proxy_) return false;
  proxy_->Show(FALSE);
  softKeyboard_ = AttachNew<widgets::uiVirtualKeyboard>(this, 0, 0, [&](widgets::uiVirtualKeyboard& k) {
    return k.Create("虚拟键盘", "SignInPanel.VirtualKeyboard", this);
  }, widgets::KeyboardBuild::kLogin);
  if (!softKeyboard_ || !softKeyboard_->SetTarget(password_)) return false;
  softKeyboard_->Show(FALSE);
  accountLabel_->SetText("帐      号：", -1);
  passwordLabel_->SetText("密      码：", -1);
  serverLabel_->SetText("服  务  器：", -1);
  return true;
}

void SignInDialog::ApplyGuestLook() {
  password_->SetText("", 0, FALSE);
  for (GUI* hidden : std::initializer_list<GUI*>{recover_, savePassword_, download_, questions_}) hidden->Show(FALSE);
  password_->Enable(FALSE);
  for (ItemRow* row : {accountRow_, passwordRow_, serverRow_}) row->SetEnabledLook(false);
  anonymous_->SetChecked(true);
}

void SignInDialog::OnParentSize(int32_t width, int32_t height) {
  GUI::OnParentSize(width, height);
  SetSize(width, height);
}

void SignInDialog::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (!serverRow_ || !softKeyboard_) return;  // not built yet
  background_->SetPosition(0, 0);
  background_->SetSize(width, height);
  topPicture_->SetPosition(0, 35);
  CentreHorizontallyIn(topPicture_, width);
  areaTitle_->SetPosition(10, 10);
  titlePicture_->SetPosition(10, 10);
  int32_t offset = 0;
  if (topWeb_->IsVisible()) {
    topWeb_->SetPosition(topPicture_->GetPosition().x, topPicture_->GetPosition().y);
    topWeb_->SetSize(topPicture_->GetSize().cx, 28);
    offset = 32;
  }
  download_->Show(!WebAddressOf(28).empty());
  questions_->Show(!WebAddressOf(29).empty());
  topPicture_->SetPosition(0, offset + 32);
  CentreHorizontallyIn(topPicture_, width);
  web_->SetPosition(topPicture_->GetPosition().x, topPicture_->GetPosition().y);
  web_->SetSize(topPicture_->GetSize().cx, topPicture_->GetSize().cy);
  CentreHorizontallyIn(web_, width);
  progress_->SetPosition(6, Bottom(topPicture_));
  CentreHorizontallyIn(progress_, width);
  close_->SetPosition(width - close_->GetSize().cx - 8, 3);
  formBack_->SetPosition(10, Bottom(topPicture_) + 30);
  status_->SetPosition(0, Bottom(progress_) + 5);
  CentreHorizontallyIn(status_, width);
  const int32_t form_y = formBack_->GetPosition().y;
  int32_t step = 10;
  for (ItemRow* row : {accountRow_, passwordRow_, serverRow_}) {
    row->SetPosition(94, form_y + step);
    row->SetSize(216, row->RowHeight());
    step += 27;
  }
  register_->Show(!WebAddressOf(13).empty());
  recover_->Show(!WebAddressOf(12).empty() && !guest_);
  const std::pair<uiTextCtrl*, ItemRow*> labels[] = {
      {accountLabel_, accountRow_}, {passwordLabel_, passwordRow_}, {serverLabel_, serverRow_}};
  for (const auto& [label, on] : labels) {
    label->SetPosition(20, 0);
    CentreVerticallyOn(label, on);
  }
  download_->SetPosition(95, 0);
  CentreVerticallyOn(download_, serverLabel_, 25);
  questions_->SetPosition(155, 0);
  CentreVerticallyOn(questions_, serverLabel_, 25);
  password_->SetPosition(passwordRow_->GetPosition().x + 5, passwordRow_->GetPosition().y + 6);
  password_->SetSize(166, password_->GetSize().cy);
  register_->SetPosition(334, 0);
  CentreVerticallyOn(register_, accountRow_);
  recover_->SetPosition(334, 0);
  CentreVerticallyOn(recover_, passwordRow_);
  savePassword_->SetPosition(315, 0);
  CentreVerticallyOn(savePassword_, serverRow_);
  anonymous_->SetPosition(115, offset + 216);
  const int32_t buttons_y = Bottom(formBack_) + 5;
  settings_->SetPosition(20, buttons_y);
  keyboard_->SetPosition(100, buttons_y);
  login_button_->SetPosition(308, buttons_y);
  const int32_t areas_y = Bottom(settings_) + 10;
  proxy_->SetPosition(10, areas_y);
  softKeyboard_->SetPosition(22, areas_y);
  PlaceBoxes();
  if (const HWND window = GetShellWindow()) widgets::SetRoundedWindowRegion(window, width, height, 10);
}

void SignInDialog::ToggleArea(bool proxy) {
  bool& flag = proxy ? proxyOpen_ : keyboardOpen_;
  bool& other_flag = proxy ? keyboardOpen_ : proxyOpen_;
  GUI* area = proxy ? static_cast<GUI*>(proxy_) : softKeyboard_;
  GUI* other = proxy ? static_cast<GUI*>(softKeyboard_) : proxy_;
  if (proxyOpen_ != keyboardOpen_) GrowWindow(-kFoldHeight);
  flag = !flag;
  if (flag) {
    area->Show(TRUE);
    other->Show(FALSE);
    other_flag = false;
  } else {
    area->Show(FALSE);
  }
  if (proxyOpen_ != keyboardOpen_) GrowWindow(kFoldHeight);
}

void SignInDialog::GrowWindow(int32_t dy) {
  const HWND window = GetShellWindow();
  if (!window) return;
  RECT r{};
  GetWindowRect(window, &r);
  MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top + dy, TRUE);
  Invalidate(nullptr, TRUE);  // the resized surface is drawn whole again
}

void SignInDialog::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  GUI::OnLButton(local_x, local_y, state);
  if (state == engine::kButtonDown && local_y < kDragBand) DragShellWindow();
}

LRESULT SignInDialog::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  const bool clicked = code == engine::kNotifyButtonClick;
  const bool toggled = code == engine::kNotifyPushButtonChanged || clicked;
  if (toggled && sender == settings_) {
    ToggleProxyArea();
    return 0;
  }
  if (toggled && sender == keyboard_) {
    ToggleKeyboardArea();
    return 0;
  }
  if (clicked && sender == close_) {
    const HWND window = GetShellWindow();
    if (const HWND parent = window ? ::GetParent(window) : 0) EnableWindow(parent, TRUE);
    if (window) PostMessageA(window, WM_CLOSE, 0, 0);  // OnClose reports the cancellation
    return 0;
  }
  if (clicked && sender == register_) {
    OpenRegisterPage();
    return 0;
  }
  if (clicked && sender == login_button_) {
    LoginButtonPressed(false);
    return 0;
  }
  if (clicked && sender == recover_) {
    OpenPasswordRecoveryPage();
    return 0;
  }
  if (clicked && sender == download_) {
    OpenDownloadPage();
    return 0;
  }
  if (clicked && sender == questions_) {
    OpenQuestionPage();
    return 0;
  }
  if (sender == password_ && code == engine::kNotifyEditEnter) {
    LoginButtonPressed(false);
    return 0;
  }
  if (sender == password_ && code == engine::kNotifyEditTab) {
    if (accountBox_ && accountBox_->m_hWnd) ::SetFocus(accountBox_->m_hWnd);
    return 0;
  }
  if (code == engine::kNotifyPushButtonChanged && sender == savePassword_) {
    // Turning it on asks first; the answer Yes turns it on.
    if (wparam) {
      savePassword_->SetChecked(false);
      pending_ = kSavePasswordQuestion;
      ShowMessage("记住密码有一定风险，您确定要记住密码吗？", 0x4003);
      EnableInputs(false);
    }
    return 0;
  }
  if (code == engine::kNotifyPushButtonChanged && sender == anonymous_) {
    SetAnonymousMode(anonymous_->GetCheck() ? 0 : 1);
    return 0;
  }
  if (code == kNotifyProxyArea && sender == proxy_) {
    if (wparam == kProxyTestRequested) {
      ServerEntry entry;
      if (FindServerEntry(lists_.areaId, GetServerText().c_str(), &entry)) {
        proxy_->CollectAndTest(static_cast<uint32_t>(entry.port), entry.host.c_str());
      }
    }
    return 0;
  }
  return GUI::OnNotify(sender, code, wparam, lparam);
}

BOOL SignInDialog::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  // Once per module load, while both boxes show: they are drawn over the
  // dialog at once.
  static bool first_paint = true;
  if (first_paint && accountBox_ && serverBox_ && accountBox_->m_hWnd && serverBox_->m_hWnd &&
      IsWindowVisible(accountBox_->m_hWnd) && IsWindowVisible(serverBox_->m_hWnd)) {
    first_paint = false;
    accountBox_->RedrawWindow();
    serverBox_->RedrawWindow();
  }
  return GUI::OnPaint(x, y, width, height);
}

void SignInDialog::EnableInputs(bool enabled) {
  const BOOL on = enabled ? TRUE : FALSE;
  login_button_->SetEnable(on);
  anonymous_->SetEnable(on);
  if (serverBox_ && serverBox_->m_hWnd) serverBox_->EnableWindow(on);
  if (guest_) return;
  if (accountBox_ && accountBox_->m_hWnd) accountBox_->EnableWindow(on);
  password_->Enable(on);
  savePassword_->SetEnable(on);
  for (ItemRow* row : {accountRow_, passwordRow_, serverRow_}) row->SetEnabledLook(enabled);
}

void SignInDialog::Refresh() {
  EnableInputs(true);
  ReloadLists();
  SetStatusText("%s", "请输入帐号与密码后登录！");
  CentreStatus();
  LoginLook(false);
}

void SignInDialog::CentreStatus() {
  if (status_) CentreHorizontallyIn(status_, GetSize().cx);
}

void SignInDialog::EmptyBoxes() {
  if (accountBox_) accountBox_->ResetContent();
  ClearAccountFields();
  if (serverBox_) {
    serverBox_->ResetContent();
    serverBox_->SetCurSel(-1);
  }
}

void SignInDialog::FillBoxes() {
  FillAccountBox(lists_.areaId);
  SelectLastAccount(lists_.areaId);
  FillServerBox(lists_.areaId);
  SelectLastServer(lists_.areaId);
}

int32_t SignInDialog::ReloadLists() {
  EmptyBoxes();
  if (reloadCatalog_) {
    reloadCatalog_ = false;
    LoadCatalogServers(lists_.areaId, lists_.areaTypeId);
  }
  LoadAccounts();
  LoadLoginSettings();
  FillBoxes();
  return 1;
}

void SignInDialog::ApplyShowKeys() {
  if (ReadShowKeys() && !keyboardOpen_) ToggleKeyboardArea();
}

void SignInDialog::SaveAccountsAndSettings() {
  EnableInputs(true);
  SaveAccounts();
  SaveLoginSettings();
}

void SignInDialog::LoadPanelSettings() { signin::LoadPanelSettings(&panel_); }
void SignInDialog::LoadLoginSettings() { signin::LoadLoginSettings(&login_); }
void SignInDialog::SaveLoginSettings() { signin::SaveLoginSettings(login_); }

void SignInDialog::ShowMessage(const char* text, uint32_t flags) {
  messages_.Show(GetShellWindow(), text, flags, this);
}


}  // namespace signin
