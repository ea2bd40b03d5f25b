// The dialog's server lists, server box, login connection start and the
// two server-line tests.
#include "signin/SignInDialog.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "panel/GameCatalogObject.h"
#include "engine/file/work_folders.h"
#include "engine/log/engine_log.h"
#include "platform/user/winuser.h"
#include "platform/kernel/clock.h"
#include "protocol/resolve.h"

namespace signin {

namespace {

constexpr const char* kServerPlaceholder = "2.0大厅登录";
constexpr size_t kStatusCapacity = 8192;

protocol::ClientConnection::Options LoginOptions() {
  protocol::ClientConnection::Options options;
  options.socket_kind = kTransportProxySocket;
  options.read_chunk = 0;
  options.trace_level = 1;
  options.log = [](int level, const std::string& line) { engine::WriteLog(level, "%s", line.c_str()); };
  return options;
}

uint32_t ElapsedSeconds(uint32_t start) { return (GetTickCount() - start) / 1000u; }

}  // namespace

// ---- lists ---------------------------------------------------------------------

void SignInDialog::LoadAppConfig() {
  char path[MAX_PATH] = {};
  if (!engine::GetAreaDirPath("AppConfig.xml", path, sizeof path)) return;
  signin::LoadAppConfig(path, &lists_);
}

int32_t SignInDialog::LoadCatalogServers(int32_t, int32_t areaTypeId) {
  char path[MAX_PATH] = {};
  if (!engine::GetUserDirPath(CatalogServerFileName(areaTypeId), path, sizeof path)) return 0;
  return signin::LoadCatalogServers(path, areaTypeId, panel_.showAllLobbyServers == 1, &lists_);
}

int32_t SignInDialog::ReadCatalogServerXml(int32_t areaTypeId, const TiXmlDocument& document) {
  return signin::ReadCatalogServerXml(areaTypeId, panel_.showAllLobbyServers == 1, document, &lists_);
}

std::string SignInDialog::WebAddressOf(int type) const {
  const auto it = lists_.webUrls.find(type);
  return it == lists_.webUrls.end() ? std::string() : it->second.url;
}

void SignInDialog::StartLobbyServerTest() {
  StopLobbyServerTest();
  lobbyTestStart_ = GetTickCount();
  for (const auto& [id, server] : lists_.servers) {
    auto probe = std::make_unique<ServerLineTest>(transport_);
    probe->Start(static_cast<uint16_t>(server.port), server.host.c_str());
    lobbyProbes_.push_back({std::move(probe), server});
  }
}

void SignInDialog::StartGameServerTest() {
  StopGameServerTest();
  gameTestStart_ = GetTickCount();
  for (const GameServerEntry& server : lists_.testServers) {
    auto probe = std::make_unique<ServerLineTest>(transport_);
    probe->Start(static_cast<uint16_t>(server.port), server.host.c_str());
    gameProbes_.push_back({std::move(probe), server});
  }
}

int32_t SignInDialog::PublishGameServers() {
  RequestPropsAttributes();
  if (catalog_) {
    catalog_->ClearTestedServers();
    catalog_->ClearServerList();
    if (!lists_.testServers.empty()) {
      for (const GameServerEntry& server : lists_.gameServers) catalog_->AddServer(server);
      StartGameServerTest();
    }
  }
  return CompleteLogin();
}

// ---- server box ----------------------------------------------------------------

void SignInDialog::CreateAccountAndServerBoxes() {
  const HWND window = GetShellWindow();
  if (!window) return;
  if (!boxFont_.m_hObject) {
    LOGFONTA font{};
    font.lfHeight = 12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(font.lfFaceName, "宋体", sizeof font.lfFaceName - 1);
    boxFont_.CreateFontIndirect(&font);
  }
  const DWORD common = WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | CBS_OWNERDRAWVARIABLE;
  auto account = std::make_unique<SkinComboBox>();
  if (account->Create(common | CBS_DROPDOWN, 100, window, nullptr, kAccountBoxId)) {
    account->SetKind(kComboDropDown);
    account->SetDropHeight(4, SkinComboBox::kItemHeight, 0);
    account->SetDeleteButtons(TRUE);
    account->SetTextLimit(panel_.maxUserIdLength);
    if (boxFont_.m_hObject) account->SetFont(&boxFont_);
    accountBox_ = std::move(account);
  }
  auto server = std::make_unique<SkinComboBox>();
  if (server->Create(common | CBS_DROPDOWNLIST, 100, window, nullptr, kServerBoxId)) {
    server->SetKind(kComboDropList);
    server->SetDropHeight(6, SkinComboBox::kItemHeight, 0);
    server->SetDeleteButtons(FALSE);
    if (boxFont_.m_hObject) server->SetFont(&boxFont_);
    serverBox_ = std::move(server);
  }
}

void SignInDialog::PlaceBoxes() {
  const std::pair<SkinComboBox*, ItemRow*> boxes[] = {{accountBox_.get(), accountRow_},
                                                      {serverBox_.get(), serverRow_}};
  for (const auto& [box, row] : boxes) {
    if (!box || !row || !box->m_hWnd) continue;
    RECT r{};
    // The engine's screen rectangle is in the shell window's client
    // coordinates already, as the box's place in its parent is.
    row->GetScreenRect(&r, nullptr);
    MoveWindow(box->m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
}

int32_t SignInDialog::FillServerBox(int32_t area) {
  if (!serverBox_) return 1;
  int count = 0;
  for (const auto& [id, server] : lists_.servers) {
    if (server.areaId != area) continue;
    serverBox_->AddString(server.name.c_str());
    ++count;
  }
  if (panel_.autoTestServerEnable != 0 && count > 1) {
    const char* label = panel_.autoTestServerLabel.c_str();
    if (panel_.autoTestServerIndex < count) {
      serverBox_->InsertString(panel_.autoTestServerIndex, label);
    } else {
      serverBox_->AddString(label);
    }
  }
  return 1;
}

int32_t SignInDialog::SelectLastServer(int32_t) {
  if (!serverBox_) return 0;
  if (lists_.servers.empty()) {
    serverBox_->ResetContent();
    serverBox_->AddString(kServerPlaceholder);
    serverBox_->SetCurSel(0);
    serverBox_->SelectIndex(0);
    return 0;
  }
  int index = 0;
  const auto last = lists_.servers.find(login_.lastServerId);
  if (last != lists_.servers.end()) {
    const int found = serverBox_->FindStringExact(-1, last->second.name.c_str());
    if (found != CB_ERR) index = found;
  }
  serverBox_->SetCurSel(index);
  serverBox_->SelectIndex(index);
  serverBox_->RedrawWindow();
  return 0;
}

bool SignInDialog::IsAutoServerLabel(const char* text) const {
  return text && panel_.autoTestServerLabel == text;
}

int32_t SignInDialog::FindServerEntry(int32_t area, const char* name, ServerEntry* out) const {
  if (!name) return 0;
  for (const auto& [id, server] : lists_.servers) {
    if (server.areaId == area && server.name == name) {
      if (out) *out = server;
      return 1;
    }
  }
  return 0;
}

std::string SignInDialog::GetServerText() const {
  if (!serverBox_ || !serverBox_->m_hWnd) return std::string();
  char text[260] = {};
  GetWindowTextA(serverBox_->m_hWnd, text, sizeof text);
  return text;
}

void SignInDialog::CreateLoginSocket() {
  LoginEvents& events = *this;
  loginLink_ = std::make_unique<LoginConnection>(transport_, events, loginRecord_, LoginOptions());
  loginLink_->Create();
  loginLink_->SetResultTexts(hints_);
}

void SignInDialog::ConnectToServer(const ServerEntry& entry) {
  selected_ = entry;
  if (forceLoginType_) selected_.loginType = 1;
  login_.lastServerId = entry.id;
  selectedNetworkType_ = entry.networkType;
  EnableInputs(false);
  char address[64] = {};
  if (ResolveHostAddress(selected_.host.c_str(), address, sizeof address)) selected_.host = address;
  if (!loginLink_ || !loginLink_->socket()) return;
  // Files of an earlier, broken login start again from their first chunk.
  tasks_.Clear();
  fileChecksums_.clear();
  loginLink_->Close();
  if (proxy_) proxy_->ApplyProxySettings(loginLink_->socket());
  loginLink_->Start(MakeLoginRequest(), static_cast<uint16_t>(selected_.port), selected_.host.c_str());
  engine::WriteLog(1, "SIGNINPANEL => Connect: %s %d", selected_.host.c_str(), selected_.port);
}

// ---- status line and frames -------------------------------------------------------

int32_t SignInDialog::SetStatusText(const char* format, ...) {
  char text[kStatusCapacity] = {};
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  engine::WriteLog(0, "%s", text);
  if (status_) {
    status_->SetText(text, -1);
    status_->Invalidate(nullptr, TRUE);
  }
  return 1;
}

std::string SignInDialog::statusText() const { return status_ ? status_->GetText() : std::string(); }

BOOL SignInDialog::OnUpdate(float seconds) {
  if (loginLink_) loginLink_->DispatchOne();
  if (restartLogin_) {
    restartLogin_ = false;
    if (loginLink_) loginLink_->LoginStep(0);
    ConnectToServer(selected_);
  }
  TickLobbyServerTest();
  TickGameServerTest();
  // A login that waits too long for its answer ends.
  if (loginLink_) loginLink_->CheckAnswerTime(GetTickCount());
  // The link's queued messages and the line tests go on in the frames.
  const bool link_busy = loginLink_ && (loginLink_->state() != protocol::ClientConnection::kIdle ||
                                        loginLink_->PendingCount() > 0);
  if (link_busy || restartLogin_ || lobbyTestStart_ != 0 || gameTestStart_ != 0) {
    RequestFrameWithin(0);
  } else if (loginLink_ && loginLink_->waiting()) {
    RequestFrameWithin(500);
  }
  return GUI::OnUpdate(seconds);
}

// ---- the tests -------------------------------------------------------------------

void SignInDialog::StopLobbyServerTest() {
  lobbyTestStart_ = 0;
  for (LobbyProbe& p : lobbyProbes_) p.probe->SetState(ServerLineTest::kIdle);
  lobbyProbes_.clear();
}

void SignInDialog::StopGameServerTest() {
  gameTestStart_ = 0;
  for (GameProbe& p : gameProbes_) p.probe->SetState(ServerLineTest::kIdle);
  gameProbes_.clear();
}

void SignInDialog::TickLobbyServerTest() {
  if (lobbyTestStart_ == 0) return;
  SetStatusText("%s", "正在测试服务器线路....");
  if (ElapsedSeconds(lobbyTestStart_) > static_cast<uint32_t>(panel_.autoTestServerTimeOut)) {
    SetStatusText("%s", "检测超时，请选择服务器！");
    ChooseBestLobbyServer();
    lobbyTestStart_ = 0;
    return;
  }
  // A probe that failed at once must not end the choice while others may
  // still answer: the test ends on the first measured probe (all started
  // together, so it is the fastest) or when every probe has finished.
  const bool measured = std::any_of(lobbyProbes_.begin(), lobbyProbes_.end(),
                                    [](const LobbyProbe& p) { return p.probe->state() == ServerLineTest::kMeasured; });
  const bool all_finished = std::all_of(lobbyProbes_.begin(), lobbyProbes_.end(),
                                        [](const LobbyProbe& p) { return p.probe->finished(); });
  if (!measured && !all_finished) return;
  SetStatusText("%s", "测试服务器完成！");
  ChooseBestLobbyServer();
  lobbyTestStart_ = 0;
}

void SignInDialog::ChooseBestLobbyServer() {
  const LobbyProbe* best = nullptr;
  for (const LobbyProbe& p : lobbyProbes_) {
    if (p.probe->state() != ServerLineTest::kMeasured) continue;
    if (!best || p.probe->elapsed_time() < best->probe->elapsed_time()) best = &p;
  }
  if (best && !best->server.host.empty()) {
    SetStatusText("<%d> %s", static_cast<int>(best->probe->elapsed_time()), best->server.host.c_str());
    const auto entry = lists_.servers.find(best->server.id);
    if (entry != lists_.servers.end()) {
      ConnectToServer(entry->second);
      return;
    }
  }
  SetStatusText("%s", "检测失败，请选择服务器！");
}

void SignInDialog::TickGameServerTest() {
  if (gameTestStart_ == 0) return;
  if (ElapsedSeconds(gameTestStart_) > static_cast<uint32_t>(panel_.autoTestServerTimeOut)) {
    engine::WriteLog(0, "%s", "测试游戏服务器超时！");
    gameTestStart_ = 0;
    return;
  }
  for (auto it = gameProbes_.begin(); it != gameProbes_.end();) {
    if (!it->probe->finished()) {
      ++it;
      continue;
    }
    if (catalog_) catalog_->AddTestedServer(it->server);
    it = gameProbes_.erase(it);
  }
  if (!gameProbes_.empty()) return;
  engine::WriteLog(0, "%s", "测试游戏服务器完成！");
  gameTestStart_ = 0;
}

}  // namespace signin
