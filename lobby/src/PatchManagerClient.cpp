// The update client's operations, its link with the update program and the
// start of the program.
#include "lobby/PatchManagerClient.h"

#include "lobby/UpdateLink.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/env.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "update/client/UrlFetcher.h"
#include "utility/FolderFunctions.h"
#include "utility/LogRecord.h"
#include "utility/VersionsFile.h"

#include <new>

namespace lobby {

namespace {

constexpr const char* kUpdatePrograms[] = {"PatchManager.exe", "SelfRenew.exe"};
constexpr int kCopyAttempts = 5;
constexpr int kConnectQuestions = 20;

std::string Text(const char* text) { return text != nullptr ? text : ""; }

std::string LobbyProgramPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(0, path, sizeof path);
  return path;
}

}  // namespace

PatchManagerClient::PatchManagerClient() : dispatcher_(this), folder_(utility::GetModuleFolder(0)) {}

PatchManagerClient::~PatchManagerClient() {
  if (channel_ != nullptr) CloseChannel(false);
}

int PatchManagerClient::Initialize() {
  if (platform_.empty()) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
        << "平台名称不能为空,调用SetPlatform设置平台名称";
    return 0;
  }
  if (channel_ != nullptr) return 0;
  if (!update::InitChannelLibrary(("Vantor.PatchManager.Server." + platform_).c_str())) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "初始化IPC出错";
    return 0;
  }
  dispatcher_.Create();
  const std::string event = "qr.patchmanagerproxy." + std::to_string(GetTickCount());
  stopEvent_.reset(CreateEventA(nullptr, TRUE, FALSE, event.c_str()));
  return OpenServerEnd() ? 1 : 0;
}

bool PatchManagerClient::OpenServerEnd() {
  const std::string name = "Vantor.PatchManager.Upgrade." + platform_;
  channel_ = update::CreateChannel(name.c_str(), this, FALSE);
  if (channel_ == nullptr) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "无法创建命名管道:" << name;
    return false;
  }
  generation_.fetch_add(1);
  current_ = channel_;
  return channel_->Open() != 0;
}

void PatchManagerClient::CloseChannel(bool drain) {
  current_ = nullptr;
  if (drain) channel_->Drain(1000);
  channel_->Close();
  channel_->Release();
  channel_ = nullptr;
}

void PatchManagerClient::ReopenServerEnd(bool drain) {
  if (channel_ == nullptr) return;
  CloseChannel(drain);
  OpenServerEnd();
}

void PatchManagerClient::Shutdown() {
  if (channel_ != nullptr) {
    update::ShutdownChannelLibrary();
    CloseChannel(false);
  }
  if (pingThread_) {
    if (stopEvent_) SetEvent(stopEvent_.get());
    platform::StopThread(pingThread_.get(), kPingStopMs, "update client ping thread");
    pingThread_.reset();
  }
  stopEvent_.reset();
  dispatcher_.Destroy();
}

int PatchManagerClient::IsGameInstalled(const char* key) {
  const std::string name = Text(key);
  return utility::PathExists(folder_ + "Games\\" + name + "\\" + name + ".exe") ? 1 : 0;
}

update::UpdaterContext PatchManagerClient::Context() const {
  update::UpdaterContext context;
  context.lobbyPath = LobbyProgramPath();
  context.windowNumber = windowNumber_;
  context.userId = userId_;
  context.urlVersion = urlVersion_;
  context.numberId = numberId_;
  context.machineId = machineId_;
  context.platform = platform_;
  context.processId = GetCurrentProcessId();
  return context;
}

uint32_t PatchManagerClient::StartUpdater(const std::string& program, const std::string& parameters) {
  SetEnvironmentVariableA("VERSIONSDATPATH", versionsPath_.c_str());
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  STARTUPINFOA start{};
  PROCESS_INFORMATION started{};
  std::string commandLine = parameters;
  if (!CreateProcessA(program.c_str(), commandLine.data(), &inherit, &inherit, TRUE, 0, nullptr, folder_.c_str(),
                      &start, &started)) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
        << "无法启动自动更新进程:" << program << " cmd:" << update::MaskedParameterText(parameters)
        << " lastError:" << GetLastError();
    return 0;
  }
  const platform::OwnedProcess handles(started);
  return started.dwProcessId;
}

void PatchManagerClient::StartUpdate(int32_t kind, const char* name, int32_t mode, int32_t stayOpen) {
  if (lobbyUpdateRunning_) {
    if (kind == 1) SendWindowPos(0, -1, -1, -1, -1, 0x43);
    return;
  }
  if (!IsProcessRunning(renewalProcessId_)) {
    const std::string source = folder_ + kUpdatePrograms[0];
    const std::string copy = folder_ + kUpdatePrograms[1];
    for (int attempt = 0; attempt < kCopyAttempts && !CopyFileA(source.c_str(), copy.c_str(), FALSE); ++attempt) {
      Sleep(100);
    }
    if (!utility::PathExists(copy)) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "自动更新进程不存在:" << copy;
      return;
    }
    renewalProcessId_ = StartUpdater(copy, update::LongParameterText(kind, mode, Context()));
  }
  if (kind != 1) return;
  for (int question = 0; question < kConnectQuestions && channel_ != nullptr && !channel_->IsConnected(); ++question) {
    Sleep(100);
  }
  requestName_ = Text(name);
  stayOpen_ = stayOpen;
  requestKind_ = 1;
  requestMode_ = mode;
  lobbyUpdateRunning_ = 1;
  if (connected_) SendInstallRequest(1, requestName_, mode, stayOpen);
}

template <class Block>
void PatchManagerClient::SendBlock(const Block& block) {
  if (channel_ == nullptr) return;
  const std::vector<uint8_t> bytes = update::EncodeUpdateMessage(block);
  channel_->Send(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void PatchManagerClient::SendInstallRequest(int32_t kind, const std::string& name, int32_t mode, int32_t stayOpen) {
  update::InstallLobbyMessage message;
  message.serverType = serverType_;
  message.title.Set("大厅更新包");
  message.key.Set("Lobby");
  message.netPath.Set("Update/Lobby/");
  message.localFolder.Set("Update\\Lobby\\");
  message.kind = kind;
  message.mode = mode;
  message.stayOpen = stayOpen;
  message.packageName.Set(name);
  message.lobbyPath.Set(LobbyProgramPath());
  SendBlock(message);
}

std::unique_ptr<update::PackageRecord> PatchManagerClient::FindRecord(const std::string& key) {
  if (auto record = combine_.Find(key)) return record;
  return update::FetchDescription(servers(), serverType_, key);
}

int PatchManagerClient::DownloadGame(const char* displayName, const char* key, int32_t force) {
  const std::string wanted = Text(key);
  if (book_.IsQueued(wanted)) return 0;
  if (GetActiveCount() >= 3) return 4;
  std::unique_ptr<update::PackageRecord> record = combine_.Find(wanted);
  if (!record) {
    record = update::FetchDescription(servers(), serverType_, wanted);
    if (!record) return 1;
    if (record->module.name.empty()) record->module.name = Text(displayName);
    if (record->module.key.empty()) record->module.key = wanted;
  }
  utility::VersionsFile store(VersionsFilePath());
  store.SetLowerCaseKeys(keyCase_ != 0);
  update::CheckPackage(*record, store, force != 0);
  const int pending = update::PendingCount(*record);
  if (GetActiveCount() + pending > 3) return 4;
  if (pending == 0) return 2;
  if (!IsProcessRunning(programProcessId_)) {
    programProcessId_ = StartUpdater(folder_ + kUpdatePrograms[0], update::ShortParameterText(Context()));
  }
  if (connected_) {
    SendPackage(std::move(record));
  } else {
    book_.waiting().push_back(std::move(record));
  }
  return 0;
}

void PatchManagerClient::SendPackage(std::unique_ptr<update::PackageRecord> package) {
  for (const update::ModuleRecord& module : book_.Add(std::move(package))) {
    SendBlock(update::MakeUpdateInfo(module, serverType_));
  }
}

int PatchManagerClient::LoadVersionCombine(const char* zipPath) { return combine_.Load(Text(zipPath)); }

int PatchManagerClient::GetInstalledVersion(const char* key, std::string* version, std::string* checksum) {
  utility::VersionsFile store(VersionsFilePath());
  store.SetLowerCaseKeys(keyCase_ != 0);
  std::string v;
  std::string c;
  store.GetVersion(Text(key), &v, &c);
  if (version != nullptr) *version = v;
  if (checksum != nullptr) *checksum = c;
  return 1;
}

int PatchManagerClient::GetLatestVersion(const char* key, std::string* version, std::string* checksum) {
  const std::string wanted = Text(key);
  if (wanted.empty()) return 1;
  auto record = FindRecord(wanted);
  if (!record) return 0;
  if (version != nullptr) *version = record->module.version;
  if (checksum != nullptr) *checksum = record->module.checksum;
  return 1;
}

int PatchManagerClient::CheckGameUpdate(const char* key, int32_t force, int32_t* result) {
  const std::string wanted = Text(key);
  if (wanted.empty()) return 0;
  auto record = FindRecord(wanted);
  if (!record) {
    if (result != nullptr) *result = 1;
    return force != 0 ? 1 : 0;
  }
  std::string version;
  std::string checksum;
  GetInstalledVersion(wanted.c_str(), &version, &checksum);
  bool outdated = checksum != record->module.checksum;
  for (size_t i = 0; !outdated && i < record->required.size(); ++i) {
    GetInstalledVersion(record->required[i].key.c_str(), &version, &checksum);
    outdated = checksum != record->required[i].checksum;
  }
  if (outdated && result != nullptr) *result = 2;
  return outdated ? 1 : 0;
}

void PatchManagerClient::SendClose(int32_t value) {
  if (channel_ == nullptr) return;
  book_.Forget();
  SendBlock(update::CloseMessage{value});
}

void PatchManagerClient::SendWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  SendBlock(update::WindowPosMessage{static_cast<int32_t>(insertAfter), x, y, cx, cy, flags});
}

void PatchManagerClient::SendValue(int32_t value) { SendBlock(update::SendValueMessage{value}); }

void PatchManagerClient::AddServer(const char* address, int32_t type, int32_t ping) {
  const std::string url = Text(address);
  std::lock_guard<std::mutex> lock(list_->lock);
  for (const update::DownloadServer& server : list_->servers) {
    if (server.url == url) return;  // each server once, however often the lobby adds it
  }
  list_->servers.push_back({"", url, type, ping});
}

std::vector<update::DownloadServer> PatchManagerClient::servers() {
  std::lock_guard<std::mutex> lock(list_->lock);
  return list_->servers;
}

int PatchManagerClient::IsUpdateReady() { return update::ReadUpdateFlag(folder_, "Update"); }
int PatchManagerClient::IsPreUpdateReady() { return update::ReadUpdateFlag(folder_, "PreUpdate"); }

void PatchManagerClient::SetKeyCase(int32_t lowerCase) {
  keyCase_ = lowerCase;
  combine_.SetKeyCase(lowerCase);
}

void PatchManagerClient::SetUserInfo(const char* userId, const char* numberId, const char* machineId) {
  userId_ = Text(userId);
  numberId_ = Text(numberId);
  machineId_ = Text(machineId);
}

namespace {

struct PingJob {
  std::shared_ptr<update::ServerList> list;
  HANDLE stop;
  HWND window;
};

DWORD PingThread(LPVOID argument) {
  std::unique_ptr<PingJob> job(static_cast<PingJob*>(argument));
  if (update::MeasureServers(*job->list, job->stop)) {
    PostMessageA(job->window, PatchManagerClient::kPingDoneMessage, 0, 0);
  }
  return 0;
}

}  // namespace

int PatchManagerClient::RefreshServerPings(int32_t hours) {
  if (servers().empty()) return 0;
  update::LoadSchedule(SchedulePath(), &storedPings_, &storedTime_);
  if (update::ScheduleFresh(storedTime_, update::ScheduleNow(), hours) && storedPings_.size() == servers().size()) {
    update::ApplyStoredPings(*list_, storedPings_);
    return 1;
  }
  if (pingThread_ || !stopEvent_) return 0;
  auto job = std::make_unique<PingJob>(PingJob{list_, stopEvent_.get(), dispatcher_.window()});
  pingThread_.reset(CreateThread(nullptr, 0, &PingThread, job.get(), 0, nullptr));
  if (!pingThread_) return 0;
  (void)job.release();
  return 1;
}

// --- the link ---

void PatchManagerClient::OnData(update::Channel* channel, const void* data, uint32_t size) {
  if (channel == current_.load()) dispatcher_.PostData(data, size, generation_.load());
}

void PatchManagerClient::OnConnected(update::Channel* channel, uint32_t processId) {
  if (channel == current_.load()) dispatcher_.PostConnected(processId, generation_.load());
}

void PatchManagerClient::OnError(update::Channel* channel, uint32_t error) {
  if (channel == current_.load()) dispatcher_.PostError(error, generation_.load());
}

void PatchManagerClient::OnChannelConnected(uint32_t processId, uint32_t tag) {
  if (tag != generation_.load() || channel_ == nullptr) return;
  if (processId == 0 || (processId != renewalProcessId_ && processId != programProcessId_)) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream()
        << "update link refused: process " << processId << " was not started here";
    ReopenServerEnd(false);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(list_->lock);
    for (const update::DownloadServer& server : list_->servers) {
      update::AddServerMessage message;
      message.address.Set(server.url);
      message.type = server.type;
      message.ping = server.ping;
      SendBlock(message);
    }
  }
  SendBlock(update::KeyCaseMessage{keyCase_});
  programProcessId_ = processId;
  connected_ = 1;
  if (!lobbyUpdateRunning_) {
    while (!book_.waiting().empty()) {
      std::unique_ptr<update::PackageRecord> package = std::move(book_.waiting().front());
      book_.waiting().pop_front();
      SendPackage(std::move(package));
    }
  } else {
    SendInstallRequest(requestKind_, requestName_, requestMode_, stayOpen_);
  }
}

void PatchManagerClient::OnChannelError(uint32_t, uint32_t tag) {
  if (tag != generation_.load()) return;
  lobbyUpdateRunning_ = 0;
  programProcessId_ = 0;
  if (channel_ != nullptr) {
    Sleep(200);
    ReopenServerEnd(false);
  }
  connected_ = 0;
  book_.Forget();
}

void PatchManagerClient::OnChannelData(const std::string& block, uint32_t tag) {
  if (tag != generation_.load() || !connected_) return;
  switch (update::UpdateMessageId(block.data(), block.size())) {
    case update::PackageResultMessage::kId:
      OnPackageResult(block);
      break;
    case update::LobbyStatusMessage::kId:
      OnLobbyStatus(block);
      break;
    default:
      break;
  }
}

void PatchManagerClient::OnPackageResult(const std::string& block) {
  update::PackageResultMessage message;
  if (!update::DecodeUpdateMessage(block.data(), block.size(), &message)) return;
  utility::VersionsFile store(VersionsFilePath());
  store.SetLowerCaseKeys(keyCase_ != 0);
  auto results = book_.OnResult(message.key.Get(), message.outcome, message.text.Get(), store);
  if (results && listener_ != nullptr) listener_->OnPackagesDone(*results);
}

void PatchManagerClient::OnLobbyStatus(const std::string& block) {
  update::LobbyStatusMessage message;
  if (!update::DecodeUpdateMessage(block.data(), block.size(), &message)) return;
  lobbyUpdateRunning_ = 0;
  if (message.outcome != 0) {
    if (listener_ != nullptr) listener_->OnUpdateFailed(message.outcome, message.text.Get().c_str());
    return;
  }
  // Only a lobby that asked for the install quits; the copy ends either way.
  const bool installing = IsUpdateReady() == 1;
  if (installing) SendInstallRequest(1, requestName_, 2, 0);
  connected_ = 0;
  book_.Forget();
  ReopenServerEnd(installing);
  if (installing && stayOpen_ == 0) PostQuitMessage(0);
}

void PatchManagerClient::OnDispatcherMessage(UINT message, WPARAM, LPARAM) {
  if (message != kPingDoneMessage) return;
  pingThread_.reset();
  update::SaveSchedule(SchedulePath(), servers(), update::ScheduleNow());
}

PatchManagerProxy* NewPatchManagerClient() { return new (std::nothrow) PatchManagerClient; }

}  // namespace lobby
