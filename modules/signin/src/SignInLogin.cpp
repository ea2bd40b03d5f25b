// The dialog's part of a login: the start from the login button (input
// checks), the outcome of the login connection, the pushed files, the end
// of a login and the answers to the dialog's questions.
#include "signin/SignInDialog.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "panel/GameCatalogObject.h"
#include "engine/config/ini_file.h"
#include "engine/crypto/crypto.h"
#include "engine/file/paths.h"
#include "engine/file/work_folders.h"
#include "engine/log/engine_log.h"
#include "panel/LoginPanel.h"
#include "panel/SendPanelNotify.h"
#include "platform/kernel/env.h"
#include "platform/kernel/identity.h"
#include "platform/kernel/path.h"
#include "platform/kernel/shell.h"
#include "platform/user/winuser.h"
#include "signin/HardwareText.h"

namespace signin {

namespace V10 = Protocol::V10;

namespace {

constexpr size_t kEnteredCapacity = 259;
// The readable copy of a pushed file is made only up to this size.
constexpr uint32_t kMaxReadableCopy = 64u << 20;

bool DigitsOnly(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

void Wipe(std::string& text) {
  std::fill(text.begin(), text.end(), '\0');
  text.clear();
}

// The decompressed bytes of a finished file next to it, named with ".xml".
void WriteReadableCopy(const std::string& userFolder, const DownloadTask& task) {
  std::string path;
  if (!PushedFilePath(userFolder, (std::string(task.entry().name) + ".xml").c_str(), &path)) return;
  if (task.entry().size > kMaxReadableCopy) {
    engine::WriteLog(0, "Readable copy of %s skipped: %u bytes", task.entry().name, task.entry().size);
    return;
  }
  std::vector<uint8_t> plain(task.entry().size);
  DWORD length = static_cast<DWORD>(plain.size());
  const DWORD got = plain.empty() ? 0
                                  : engine::UncompressData(plain.data(), &length, task.data().data(),
                                                           static_cast<DWORD>(task.received()));
  const std::filesystem::path file = platform::ToLinuxPath(path);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(plain.data()), got);
}

}  // namespace

bool OpenWebAddress(HWND owner, const std::string& address) {
  const auto checked = platform::CheckWebAddress(address);
  if (!checked) {
    engine::WriteLog(0, "Refused to open %s", address.c_str());
    return false;
  }
  return static_cast<uintptr_t>(ShellExecuteA(owner, "open", checked->c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

std::string SignInDialog::UserFolder() const { return platform::env::Get("ZK_ENVAR_DIR_USER").value_or(""); }

// ---- login start ---------------------------------------------------------------

void SignInDialog::RefuseInput(const char* status, const char* message) {
  SetStatusText("%s", status);
  pending_ = kInputNotice;
  ShowMessage(message, 0x4001);
  EnableInputs(false);
}

void SignInDialog::LoginButtonPressed(bool keepLoginType) {
  forceLoginType_ = !keepLoginType;
  std::string account = GetAccountText();
  std::string password = GetPasswordText();
  if (guest_) {
    Wipe(password);
    ConnectSelectedServer();
    return;
  }
  if (account.empty() || password.empty()) {
    RefuseInput("请输入游戏的帐号与密码！", "请输入游戏的帐号与密码！");
    return;
  }
  if (panel_.enableNumberIdLogin == 0 && DigitsOnly(account)) {
    Wipe(password);
    RefuseInput("系统禁止使用数字帐号登录！",
                "为了您的帐号安全，系统禁止使用数字帐号登录！\n请输入您的Kestra通行证帐号再次登录！");
    return;
  }
  enteredName_ = account.substr(0, kEnteredCapacity);
  Wipe(enteredPassword_);
  enteredPassword_ = password.substr(0, kEnteredCapacity);
  Wipe(password);
  if (owner_) SendPanelNotify(owner_, GetShellWindow(), login_notify::kLoginStarted, 0, 0);
  StartEnteredLogin();
}

void SignInDialog::ConnectSelectedServer() {
  const HWND window = GetShellWindow();
  SendPanelNotify(window ? ::GetParent(window) : 0, window, login_notify::kLoginStarted, 0, 0);
  StartEnteredLogin();
}

void SignInDialog::StartEnteredLogin() {
  SetStatusText("%s", "准备登录服务器，请稍候！");
  const std::string server = GetServerText();
  if (IsAutoServerLabel(server.c_str())) {
    StartLobbyServerTest();
    return;
  }
  ServerEntry entry;
  if (!FindServerEntry(lists_.areaId, server.c_str(), &entry) && !lists_.servers.empty()) {
    SetStatusText("%s", "请选择登录服务器！");
    return;
  }
  ConnectToServer(entry);
}

LoginRequest SignInDialog::MakeLoginRequest() const {
  LoginRequest request;
  request.areaId = selected_.areaId;
  request.areaTypeId = selected_.areaTypeId;
  request.loginType = static_cast<uint8_t>(selected_.loginType);
  request.lobbyVersion = static_cast<uint32_t>(lobbyValue_);
  request.guest = guest_;
  request.guestAccount = login_.guestId;
  if (!guest_) {
    request.account = enteredName_;
    request.password = enteredPassword_;
  }
  request.ad = static_cast<uint32_t>(login_.ad);
  request.screenWidth = static_cast<uint32_t>(GetSystemMetrics(SM_CXSCREEN));
  request.screenHeight = static_cast<uint32_t>(GetSystemMetrics(SM_CYSCREEN));
  AppendHardwareTextWithMac(request.machineText);
  request.systemCode = platform::identity::kLinuxOsCode;
  return request;
}

// ---- what the login connection reports ------------------------------------------

void SignInDialog::LoginStatus(const std::string& text) { SetStatusText("%s", text.c_str()); }

void SignInDialog::LoginNotify(uint32_t code, int32_t a, int32_t b) {
  if (owner_) SendPanelNotify(owner_, GetShellWindow(), code, static_cast<uint32_t>(a), static_cast<uint32_t>(b));
}

void SignInDialog::LoginLook(bool busy) {
  if (progress_) progress_->SetSpeed(busy ? ProgressElement::kBusySteps : ProgressElement::kIdleSteps);
}

void SignInDialog::DownloadCenters(const V10::RespPatchAgentListBody& list) {
  const std::optional<std::string> config = AreaConfigFile();
  const std::string path = config ? ReadIniText(config->c_str(), "PATCHMANAGER", "PATH", "") : "";
  const std::string address = config ? ReadIniText(config->c_str(), "PATCHMANAGER", "ADDRESS", "") : "";
  if (!catalog_) return;
  for (uint32_t i = 0; i < list.count; ++i) {
    const V10::PatchAgentEntry& entry = list.entries[i];
    const std::string centre = DownloadCenterAddress(entry.address, path, address, selected_.areaId, selected_.areaTypeId);
    engine::WriteLog(0, "DownloadCenter<%d>: %s", entry.network_type, centre.c_str());
    catalog_->AddDownloadCenter(centre.c_str(), entry.network_type);
  }
}

bool SignInDialog::VersionRefused(uint32_t v) {
  if (engine::ReadBootIniValue("INSIDE", "askversion", 0) != 1) return false;
  if (MessageBoxA(GetShellWindow(), "版本不是最新，是否重置本地版本号？", "提示", MB_YESNO) != IDYES) return false;
  char text[64];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", v >> 22, (v >> 9) & 0x1fff, (v >> 5) & 0xf, v & 0x1f);
  char versions[MAX_PATH] = {};
  engine::MakeEnginePath("versions.dat", versions, sizeof versions);
  WriteIniText(versions, "VERSIONS", "Lobby", text);
  lobbyValue_ = static_cast<int>(v);
  restartLogin_ = true;  // once the reply is handled
  return true;
}

void SignInDialog::SignedIn(LoginRecord& record) {
  RememberAccount(record);
  typedAccount_ = LoginRecord::Text(record.typedAccount);
  login_.lastUserId = typedAccount_;
}

void SignInDialog::SignInRefused(int code, const std::string& text) {
  if (code == 2) {
    const std::string page = WebAddressOf(13);
    if (page.empty()) return;
    if (panel_.popupRegister == 1) {
      OpenWebAddress(GetShellWindow(), page);
    } else {
      LaunchWebViewer("帐号申请", page, 600, 450, true, true);
    }
    return;
  }
  char message[512];
  std::snprintf(message, sizeof message, "%s (#%d)", text.c_str(), code);
  ShowMessage(message, 0x4001);
}

void SignInDialog::FileVersions(const V10::RespFileVerBody& versions) {
  const std::string user = UserFolder();
  const std::filesystem::path list = platform::ToLinuxPath(VersionsFilePath(user));
  std::error_code ec;
  if (!std::filesystem::exists(list, ec)) {
    std::filesystem::create_directories(list.parent_path(), ec);
    std::ofstream(list, std::ios::binary);
  }
  for (uint16_t i = 0; i < versions.count; ++i) {
    const V10::FileVersionEntry& entry = versions.entries[i];
    if (IsUpToDate(user, entry)) continue;
    if (!tasks_.Admits(entry)) {
      // More than a login's files may hold: nothing of it is received.
      engine::WriteLog(0, "Pushed file %s refused: %u bytes claimed", entry.name, entry.compressed_size);
      tasks_.Clear();
      fileChecksums_.clear();
      if (loginLink_)
        loginLink_->EndAttempt(protocol::LinkEvent{protocol::LinkFailure::kExceptionHandler, 0,
                                                   V10::Lobby2::RespFileVer, "pushed files over the cap"});
      return;
    }
    if (tasks_.Add(entry)) fileChecksums_[entry.name] = ChecksumText(entry.md5);
  }
  tasks_.Dump();
  if (!tasks_.First()) {
    PublishGameServers();
    return;
  }
  reloadCatalog_ = true;
  loginLink_->LoginStep(7, tasks_.First()->entry().file_id);
}

void SignInDialog::FileChunk(const V10::RespFileBody& chunk) {
  OnFileChunk(chunk.name, chunk.chunk_count, chunk.chunk_index, chunk.kept(), chunk.chunk);
}

int32_t SignInDialog::OnFileChunk(const char* name, uint32_t chunkCount, uint32_t chunkIndex, uint32_t length,
                                  const uint8_t* data) {
  DownloadTask* task = tasks_.Find(name);
  if (task) task->Append(data, length);
  const bool last = chunkCount == chunkIndex + 1;
  if (task && last) {
    const std::string user = UserFolder();
    if (engine::ReadBootIniValue("INSIDE", "open", 0) == 1) WriteReadableCopy(user, *task);
    const V10::FileVersionEntry entry = task->entry();
    std::string error;
    const bool saved = SavePushedFile(user, *task, &error);
    if (saved) {
      SetStatusText("%s", "游戏更新中...");
    } else {
      engine::WriteLog(0, "Pushed file %s not saved: %s", entry.name, error.c_str());
    }
    tasks_.Remove(entry.name);
    const auto checksum = fileChecksums_.find(entry.name);
    if (saved && checksum != fileChecksums_.end()) RecordChecksum(user, entry);
  }
  if (!last) return 1;
  if (DownloadTask* next = tasks_.First()) {
    if (loginLink_) loginLink_->LoginStep(7, next->entry().file_id);
  } else {
    PublishGameServers();
  }
  return 1;
}

void SignInDialog::RequestPropsAttributes() {
  if (loginLink_) loginLink_->LoginStep(8);
}

void SignInDialog::LoginLinkLost(const protocol::LinkEvent&) {
  SetStatusText("%s", "登录游戏大厅失败!");
  CentreStatus();
  LoginLook(false);
}

void SignInDialog::LoginTimedOut() {
  SetStatusText("%s", "登录超时,登录失败!");
  CentreStatus();
  LoginLook(false);
}

// ---- end of a login ---------------------------------------------------------------

void SignInDialog::NotifyLoginCancel() {
  if (loginLink_) loginLink_->LoginStep(0);
  if (owner_) SendPanelNotify(owner_, GetShellWindow(), login_notify::kCancelled, 0, 0);
  GiveParentBack();
}

int32_t SignInDialog::NotifySelectedArea() {
  if (owner_) {
    SendPanelNotify(owner_, GetShellWindow(), login_notify::kVersionRefused, static_cast<uint32_t>(selected_.areaId),
                    static_cast<uint32_t>(selected_.areaTypeId));
  }
  return 1;
}

int32_t SignInDialog::NotifyLoginDone() {
  serverRecord_ = LoginServerRecord{};
  serverRecord_.areaId = static_cast<uint32_t>(selected_.areaId);
  serverRecord_.areaTypeId = static_cast<uint32_t>(selected_.areaTypeId);
  serverRecord_.loginType = static_cast<uint32_t>(selected_.loginType);
  serverRecord_.networkType = static_cast<uint32_t>(selected_.networkType);
  serverRecord_.port = static_cast<uint32_t>(selected_.port);
  std::memcpy(serverRecord_.host, selected_.host.data(), std::min(selected_.host.size(), sizeof serverRecord_.host - 1));
  if (owner_) {
    const auto area = static_cast<uint32_t>(selected_.areaId), type = static_cast<uint32_t>(selected_.areaTypeId);
    SendPanelNotify(owner_, GetShellWindow(), login_notify::kLoggedIn, area, type);
    if (loginRecord_.newPlayer) SendPanelNotify(owner_, GetShellWindow(), login_notify::kNewPlayer, area, type);
  }
  GiveParentBack();
  SaveAccounts();
  SaveLoginSettings();
  return 1;
}

void SignInDialog::GiveParentBack() {
  const HWND window = GetShellWindow();
  if (const HWND parent = window ? ::GetParent(window) : 0) {
    EnableWindow(parent, TRUE);
    SetForegroundWindow(parent);
  }
}

// ---- questions ----------------------------------------------------------------------

void SignInDialog::OnMessageAnswer(uint32_t answer) {
  if (answer != 1) {
    // The second button, or the box closed otherwise: the inputs come back.
    EnableInputs(true);
    messages_.Hide();
    return;
  }
  messages_.Hide();
  switch (pending_) {
    case kSavePasswordQuestion:
      EnableInputs(true);
      SetSavePasswordChecked(true);
      pending_ = kNoQuestion;
      break;
    case kInputNotice:
      EnableInputs(true);
      pending_ = kNoQuestion;
      break;
    case kDeleteAccountQuestion:
      pending_ = kNoQuestion;
      // DeleteSelectedAccount takes the box item too; removing another one
      // here would lose a second account's line.
      if (accountBox_) DeleteSelectedAccount(lists_.areaId);
      break;
    default:
      break;
  }
}

void SignInDialog::OnMsgDlgResult(uint32_t result, uint32_t, uint32_t) { OnMessageAnswer(result); }

}  // namespace signin
