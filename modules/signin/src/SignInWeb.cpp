// The dialog's web pages and viewers, the lobby's requests, the hint texts,
// the panel window's messages, the viewer's answers and the automatic
// login.
#include "signin/SignInDialog.h"

#include <json/json.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/bitmap/shift_hls.h"
#include "engine/config/xml_parser.h"
#include "engine/file/work_folders.h"
#include "engine/log/engine_log.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/gui_shell.h"
#include "panel/PanelNotifyRecord.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/process.h"
#include "platform/user/system.h"
#include "platform/user/winuser.h"
#include "signin/ProxySettings.h"

namespace signin {

namespace {

constexpr uint32_t kRealNameRequest = 0x5010;
constexpr uint32_t kSkinTintRequest = 0x5011;
constexpr UINT kAutoLoginMessage = 0x5006;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr size_t kAutoAccountLimit = 259;

struct TintedPicture {
  const char* target;
  const char* templ;
};
constexpr TintedPicture kTintedPictures[] = {{"SignInPanel.GfxBack", "Templet.GfxBack"},
                                             {"MsgDlg.Message", "Templet.Message"}};

struct ParserRelease {
  void operator()(engine::XmlParser* parser) const { parser->Release(); }
};

// A string member of a JSON object, or "".
std::string StringMember(const Json::Value& object, const char* name) {
  const Json::Value& value = object[name];
  return value.isString() ? value.asString() : std::string();
}

bool FromThisProcess() { return platform::user::MessageSenderProcessId() == GetCurrentProcessId(); }

void Wipe(std::string& text) {
  std::fill(text.begin(), text.end(), '\0');
  text.clear();
}

}  // namespace

// ---- the viewer -----------------------------------------------------------------

int32_t SignInDialog::LaunchWebViewer(const char* title, const std::string& url, int width, int height,
                                      bool showWindow, bool noScroll) {
  std::erase_if(viewers_, [](const WebViewerProcess& viewer) { return !viewer.Running(); });
  WebViewerPage page;
  page.title = title ? title : "";
  page.url = url;
  page.width = width;
  page.height = height;
  page.showWindow = showWindow;
  page.noScroll = noScroll;
  WebViewerProcess started;
  if (!StartWebViewer(GetShellWindow(), page, &started)) return 0;
  viewers_.push_back(std::move(started));
  return 1;
}

bool SignInDialog::IsOwnWebViewer(DWORD pid) const {
  if (pid == 0) return false;
  return std::any_of(viewers_.begin(), viewers_.end(),
                     [pid](const WebViewerProcess& viewer) { return viewer.pid == pid && viewer.Running(); });
}

// ---- web pages ------------------------------------------------------------------

void SignInDialog::OpenRegisterPage() {
  std::string page = WebAddressOf(13);
  if (page.empty()) return;
  if (const auto user = UserConfigFile()) {
    const std::string replaced = ReadIniText(user->c_str(), "REGISTER", "WEBURL", "");
    if (!replaced.empty()) page = replaced;
  }
  if (panel_.popupRegister == 1) {
    OpenWebAddress(GetShellWindow(), page);
    return;
  }
  if (!LaunchWebViewer("帐号申请", page, 600, 510, true, true) && web_) web_->Navigate(page.c_str(), false, nullptr, 0);
}

void SignInDialog::OpenPasswordRecoveryPage() { OpenWebPage(12, "密码找回", 800, 600, false); }

void SignInDialog::OpenDownloadPage() {
  const std::string page = WebAddressOf(28);
  if (!page.empty()) OpenWebAddress(GetShellWindow(), page);
}

void SignInDialog::OpenQuestionPage() {
  const std::string page = WebAddressOf(29);
  if (!page.empty()) OpenWebAddress(GetShellWindow(), page);
}

void SignInDialog::OpenWebPage(int type, const char* title, int width, int height, bool noScroll) {
  const std::string page = WebAddressOf(type);
  if (page.empty()) return;
  if (!LaunchWebViewer(title, page, width, height, true, noScroll) && web_) {
    web_->Navigate(page.c_str(), false, nullptr, 0);
  }
}

// ---- the lobby's requests -------------------------------------------------------

int32_t SignInDialog::OnLobbyRequest(uint32_t code, uintptr_t a, uintptr_t b) {
  if (code == kRealNameRequest) {
    const auto* text = reinterpret_cast<const char*>(b);
    if (a != 0 && text && *text) LaunchWebViewer("实名认证", std::string(text, strnlen(text, a)), 0, 0, true, true);
    return 0;
  }
  if (code != kSkinTintRequest) return 0;
  // Six words: 0 unused, 1 to 4 alpha, hue, saturation and lightness, 5
  // the colour of the area title (1 white).
  if (const auto* tint = reinterpret_cast<const int32_t*>(b)) {
    titleColour_ = tint[5] == 1 ? kWhite : kTitleColour;
    if (areaTitle_) areaTitle_->SetTextColor(titleColour_);
    for (const TintedPicture& picture : kTintedPictures) {
      engine::Bitmap* target = engine::GetTextureResourceBitmap(picture.target);
      const engine::Bitmap* templ = engine::GetTextureResourceBitmap(picture.templ);
      if (target && templ) engine::ShiftBitmapHls(target, templ, tint[1], tint[2], tint[4], tint[3]);
    }
  }
  Invalidate(nullptr, TRUE);
  if (const HWND window = GetShellWindow()) InvalidateRect(window, nullptr, TRUE);
  return 0;
}

// ---- hint texts -----------------------------------------------------------------

int32_t SignInDialog::LoadAuthHints() {
  char path[MAX_PATH] = {};
  if (!engine::GetAreaDirPath("Config\\message.xml", path, sizeof path) || !PathFileExistsA(path)) return 1;
  std::unique_ptr<engine::XmlParser, ParserRelease> xml(engine::CreateXmlParser());
  if (!xml || !xml->LoadFile(path, 0)) return 0;
  const engine::XmlNode messages = xml->FirstElement("messages", FALSE);
  if (!messages) return 0;
  engine::XmlNode module = xml->FirstChildElement(messages, "module", FALSE);
  while (module && !platform::EqualsNoCase(xml->GetAttribute(module, "name", "", TRUE), "signinpanel")) {
    module = xml->NextSiblingElement(module, "module", FALSE);
  }
  if (!module) return 1;
  for (engine::XmlNode msg = xml->FirstChildElement(module, "msg", FALSE); msg;
       msg = xml->NextSiblingElement(msg, "msg", FALSE)) {
    const char* id = xml->GetAttribute(msg, "id", "", TRUE);
    if (!id || !*id) continue;
    SetAuthHintMsg(std::atoi(id), xml->GetValue(msg));
  }
  return 1;
}

int32_t SignInDialog::SetAuthHintMsg(int32_t code, const char* text) {
  if (!text || !*text) return 0;
  const auto [at, added] = hints_.insert_or_assign(code, text);
  if (added) engine::WriteLog(0, "SetAuthHintMsg(%d, %s)", code, text);
  if (loginLink_) loginLink_->SetResultTexts(hints_);
  return 1;
}

std::string SignInDialog::GetAuthHintMsg(int32_t code) const {
  const auto found = hints_.find(code);
  return found == hints_.end() ? std::string() : found->second;
}

// ---- the panel window's messages ------------------------------------------------

LRESULT SignInDialog::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COPYDATA: {
      // Only a viewer this dialog started, while it runs, may sign in.
      const DWORD sender = platform::user::MessageSenderProcessId();
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
      if (wparam != static_cast<WPARAM>(kWebViewerOwnerId) || !data) return 0;
      if (!IsOwnWebViewer(sender)) {
        engine::WriteLog(0, "WebViewer answer from process %u ignored", static_cast<unsigned>(sender));
        return 0;
      }
      HandleWebPageRequest(data->cbData, static_cast<const char*>(data->lpData));
      return 0;
    }
    case WM_ENABLE:
      if (const HWND window = GetShellWindow()) {
        if (const HWND parent = ::GetParent(window)) EnableWindow(parent, wparam ? FALSE : TRUE);
      }
      break;
    case WM_COMMAND: {
      const HWND from = static_cast<HWND>(lparam);
      const WORD code = HIWORD(wparam);
      SkinComboBox* box = nullptr;
      if (accountBox_ && from && from == accountBox_->m_hWnd) box = accountBox_.get();
      if (serverBox_ && from && from == serverBox_->m_hWnd) box = serverBox_.get();
      if (!box) break;
      if (code == CBN_SETFOCUS) box->MakeCurrent();
      if (code == CBN_EDITUPDATE && !(box == accountBox_.get() && settingAccountText_)) box->AutoComplete();
      if (box == accountBox_.get() && code == kComboDeleteEntry) {
        pending_ = kDeleteAccountQuestion;
        ShowMessage("您确定要删除该帐号吗？", 0x4003);
      } else if (box == accountBox_.get() && code == CBN_SELCHANGE) {
        const int selected = box->GetCurSel();
        if (selected >= 0 && selected < box->GetCount()) SelectAccount(box->GetLBText(selected).c_str(), lists_.areaId);
      }
      break;
    }
    case kComboNotifyMessage:
      if (wparam == kComboEnter) {
        LoginButtonPressed(false);
      } else if (wparam == kComboTab) {
        if (const HWND window = GetShellWindow()) ::SetFocus(window);
        if (engine::GuiShell* shell = GetShell(); shell && password_) shell->SetKeyboardFocus(password_);
      } else if (wparam == kComboKey && lparam == 1) {
        const auto entry = FindAccount(lists_.areaId, GetAccountText().c_str());
        SetPasswordText(entry != accounts_.end() && entry->IsSavePassword == 1 ? entry->Password : "");
      }
      break;
    case kPanelNotifyMessage: {
      // The record is an address: only a sender of this process has one.
      const auto* note = reinterpret_cast<const PanelNotifyRecord*>(lparam);
      if (!note || !FromThisProcess()) return 0;
      return OnHostNotify(static_cast<HWND>(wparam), note->code, note->a, note->b);
    }
    case kAutoLoginMessage:
      if (FromThisProcess()) AutoLogin(reinterpret_cast<const AutoLoginRecord*>(wparam));
      return 1;
    default:
      break;
  }
  return GUI::WindowProc(message, wparam, lparam);
}

LRESULT SignInDialog::OnHostNotify(HWND, uint32_t code, uintptr_t a, uintptr_t b) { return OnLobbyRequest(code, a, b); }

// ---- the viewer's answers -------------------------------------------------------

int32_t SignInDialog::HandleWebPageRequest(size_t length, const char* data) {
  const std::string text = data ? std::string(data, length) : std::string();
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
    engine::WriteLog(0, "json error: %s", errors.c_str());
    return 0;
  }
  const Json::Value* method = root.isObject() ? root.find("method", "method" + 6) : nullptr;
  if (!method || !method->isObject()) return 1;
  const std::string name = StringMember(*method, "name");
  const Json::Value* args = method->find("args", "args" + 4);
  const bool hasArgs = args && args->isObject();
  auto apply = [&] {
    if (!hasArgs) return;
    std::string password = StringMember(*args, "password");
    ApplyAccountInfo(StringMember(*args, "username"), password, StringMember(*args, "saveinfo"));
    Wipe(password);
  };
  if (name == "SetAccountInfo") {
    apply();
  } else if (name == "JoinLobbyServer") {
    apply();
    LoginButtonPressed(false);
  }
  return 1;
}

void SignInDialog::ApplyAccountInfo(const std::string& username, const std::string& password,
                                    const std::string& saveinfo) {
  if (username.empty()) return;
  SetAccountText(username.c_str());
  SetPasswordText(password.c_str());
  SetSavePasswordChecked(saveinfo == "1");
}

// ---- automatic login ------------------------------------------------------------

int32_t SignInDialog::AutoLogin(const AutoLoginRecord* record) {
  if (!record || lists_.servers.empty()) return 1;
  if (guest_) {
    if (anonymous_) anonymous_->SetChecked(false);
    SetAnonymousMode(1);
  }
  selected_.areaTypeId = static_cast<int32_t>(record->areaTypeId);
  std::string account(record->accountName, strnlen(record->accountName, sizeof record->accountName));
  account.resize(std::min(account.size(), kAutoAccountLimit));
  std::string password(record->password, strnlen(record->password, sizeof record->password));
  SetAccountText(account.c_str());
  SetPasswordText(password.c_str());
  Wipe(password);
  if (serverBox_ && serverBox_->m_hWnd) {
    const std::string& name = lists_.servers.begin()->second.name;
    int index = serverBox_->FindStringExact(-1, name.c_str());
    if (index == CB_ERR) index = serverBox_->AddString(name.c_str());
    serverBox_->SetCurSel(index);
    serverBox_->SelectIndex(index);
  }
  SetSavePasswordChecked(false);
  if ((record->proxyKind & 0xFF) != 0) SaveProxySettingsFromRecord(record);
  LoginButtonPressed(true);
  return 1;
}

}  // namespace signin
