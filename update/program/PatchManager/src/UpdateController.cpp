/*
 * Connects the calling process with the upgrade panel: messages from a named channel become tasks
 * and window commands, and ended tasks become replies or, in the self-renewal program, updated
 * version flags and a restarted lobby. Channel callbacks only post to dispatcher_, and the
 * OnChannel handlers do the work on the user-interface thread. Init supplies the host and panel
 * that those handlers act on. OpenChannel starts the library, the dispatcher and the channel in
 * that order, and Close takes them down with the channel first.
 */
#include "update/patchmanager/UpdateController.h"

#include "platform/kernel/error.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "update/channel/UpdateMessage.h"
#include "update/core/InstalledVersionsStore.h"
#include "update/qrlib/IniDocument.h"
#include "utility/LogRecord.h"

#include <strings.h>

#include <stdexcept>

namespace update::patchmanager {

namespace {

// GetExitCodeProcess reports this code for a process that has not ended.
constexpr DWORD kStillActive = 259;

std::string Platform(const Startup& startup) { return startup.parameters.Get("platform"); }

}  // namespace

UpdateController::UpdateController(const Startup& startup, std::string programFolder)
    : startup_(startup), folder_(std::move(programFolder)), dispatcher_(this) {}

UpdateController::~UpdateController() { Close(); }

void UpdateController::Init(ControllerHost* host, UpgradePanel* panel) {
  // A refused Init leaves host_ and panel_ as they were, and no outcome listener is registered
  // with the panel.
  if (panel == nullptr || host == nullptr) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "初始化更新控制器出错" << panel;
    return;
  }
  host_ = host;
  panel_ = panel;
  panel_->SetOutcomeListener(this);
}

int UpdateController::OpenChannel() {
  // A repeated call changes nothing and returns 0, the same value as a failed set-up. Otherwise
  // the result is that of channel_->Open().
  if (channel_ != nullptr) return 0;
  const std::string platform = Platform(startup_);
  if (!InitChannelLibrary(("Vantor.PatchManager.Client." + platform).c_str())) return 0;
  // Set before the channel is created, so that Close shuts the library down even if CreateChannel
  // fails.
  libraryReady_ = true;
  // The dispatcher has to exist before the channel, whose callbacks post to it.
  dispatcher_.Create();
  const std::string name = "Vantor.PatchManager.Upgrade." + platform;
  channel_ = CreateChannel(name.c_str(), this, TRUE);
  if (channel_ == nullptr) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "无法创建命名管道:" << name;
    return 0;
  }
  return channel_->Open();
}

// The channel goes before the library it came from, and the dispatcher goes last because channel
// events are posted to it. Pointer and flag are reset, so the destructor can follow an explicit
// Close without releasing twice.
void UpdateController::Close() {
  if (channel_ != nullptr) {
    channel_->Close();
    channel_->Release();
    channel_ = nullptr;
  }
  if (libraryReady_) {
    ShutdownChannelLibrary();
    libraryReady_ = false;
  }
  dispatcher_.Destroy();
}

void UpdateController::SetCallerProcess(uint32_t processId) {
  // The open handle is kept for an unchanged id. While it is held, Windows does not give the same
  // id to another process.
  if (processId == callerId_ && caller_) return;
  callerId_ = processId;
  // GetExitCodeProcess needs the query right and the wait in WaitCallerExit needs SYNCHRONIZE. Id
  // 0 just drops the old handle.
  caller_.reset(processId != 0 ? OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, processId) : HANDLE{0});
}

bool UpdateController::IsCallerAlive() {
  if (callerId_ == 0) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "无法检测测调用进程 ID:" << callerId_;
    return false;
  }
  DWORD code = 0;
  // A caller that cannot be queried counts as gone, so FinishSelfRenewal asks the host to close
  // instead of sending a status.
  if (!caller_ || !GetExitCodeProcess(caller_.get(), &code)) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
        << "打开进程出错 ID:" << callerId_ << " Err:" << GetLastError();
    return false;
  }
  return code == kStillActive;
}

void UpdateController::WaitCallerExit() {
  if (callerId_ == 0) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "无法检测测调用进程 ID:" << callerId_;
    return;
  }
  if (!caller_) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "打开进程出错 ID:" << callerId_;
    return;
  }
  DWORD code = 0;
  // Messages are dispatched during the wait, so windows keep painting, and other handlers of this
  // thread can run before the method returns.
  while (GetExitCodeProcess(caller_.get(), &code) && code == kStillActive) {
    // Wakes for the caller's end or for a message, at most every 100 ms.
    HANDLE caller = caller_.get();
    MsgWaitForMultipleObjects(1, &caller, FALSE, 100, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // PM_REMOVE has taken the quit message off the queue. It is posted again so that the outer
        // message loop also sees it and ends.
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

template <class Block>
void UpdateController::SendBlock(const Block& block) {
  // Without a channel the block is dropped and the sender of the task gets no reply.
  if (channel_ == nullptr) return;
  const std::vector<uint8_t> bytes = EncodeUpdateMessage(block);
  channel_->Send(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// --- the channel's events, posted to the user-interface thread ---

void UpdateController::OnData(Channel*, const void* data, uint32_t size) { dispatcher_.PostData(data, size); }
void UpdateController::OnConnected(Channel*, uint32_t processId) { dispatcher_.PostConnected(processId); }
void UpdateController::OnError(Channel*, uint32_t error) { dispatcher_.PostError(error); }

void UpdateController::OnChannelConnected(uint32_t processId, uint32_t) {
  // With 500 given at start, a link from process 501 is refused and one from 500 becomes the
  // caller. The comparison applies only to a nonzero id.
  const uint32_t given = static_cast<uint32_t>(startup_.parameters.GetInt("callprocessid"));
  if (given != 0 && processId != given) {
    // Not the lobby that started us: the link is refused like a broken one.
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
        << "lobby link refused: process " << processId << " is not the caller " << given;
    OnChannelError(ERROR_ACCESS_DENIED, 0);
    return;
  }
  SetCallerProcess(processId);
}

void UpdateController::OnChannelError(uint32_t, uint32_t) {
  // An install makes the caller exit, which breaks the link. ignoreLinkFailure_ keeps that
  // expected break from closing the program in the middle of its work.
  if (!ignoreLinkFailure_ && host_ != nullptr) host_->CloseWithoutQuestion();
}

void UpdateController::OnChannelData(const std::string& block, uint32_t) {
  if (panel_ == nullptr) return;
  const void* data = block.data();
  const size_t size = block.size();
  // Blocks with an unknown id, and blocks that fail to decode, are dropped without an answer.
  switch (UpdateMessageId(data, size)) {
    case AddServerMessage::kId: {
      AddServerMessage m;
      if (DecodeUpdateMessage(data, size, &m)) panel_->tasks().AddServer("", m.address.Get(), m.type, m.ping);
      break;
    }
    case UpdatePackageMessage::kId: {
      UpdatePackageMessage m;
      if (!DecodeUpdateMessage(data, size, &m)) break;
      // A package from this message is downloaded and installed by one task, whereas a lobby
      // request carries its own mode.
      panel_->AddTask(m.key.Get(), m.title.Get(), m.installFolder.Get(), m.netPath.Get(), m.localFolder.Get(),
                      m.serverType, UpdateTask::kDownload | UpdateTask::kInstall);
      if (host_ != nullptr) host_->ShowPanel();
      break;
    }
    case InstallLobbyMessage::kId:
      OnLobbyRequest(block);
      break;
    case CloseMessage::kId: {
      CloseMessage m;
      if (DecodeUpdateMessage(data, size, &m) && host_ != nullptr) host_->RequestClose();
      break;
    }
    case WindowPosMessage::kId: {
      WindowPosMessage m;
      if (!DecodeUpdateMessage(data, size, &m)) break;
      SetWindowPos(panel_->window(), static_cast<HWND>(m.insertAfter), m.x, m.y, m.width,
                   m.height, m.flags);
      break;
    }
    case KeyCaseMessage::kId: {
      KeyCaseMessage m;
      // Used when FinishSelfRenewal records the installed version, so it has an effect only if it
      // arrives before the install ends.
      if (DecodeUpdateMessage(data, size, &m)) keyCase_ = m.value;
      break;
    }
    default:
      break;
  }
}

void UpdateController::OnLobbyRequest(const std::string& block) {
  InstallLobbyMessage m;
  if (!DecodeUpdateMessage(block.data(), block.size(), &m)) return;
  // Kept for StartCaller, which compares it with the lobby's path after the install.
  callerProgram_ = m.lobbyPath.Get();
  if (m.mode == UpdateTask::kInstall) {
    // Must precede the wait: WaitCallerExit dispatches messages, and the link error caused by the
    // caller's exit can be handled inside it.
    ignoreLinkFailure_ = true;
    panel_->ShowInstallView();
    panel_->SetStatus("等待大厅程序退出...");
    // The install task is added after this returns, so it does not start while a known caller
    // still runs. With no caller known the method returns at once.
    WaitCallerExit();
    panel_->SetStatus("正在安装大厅更新...");
  }
  panel_->AddTask(m.key.Get(), m.title.Get(), m.installFolder.Get(), m.netPath.Get(), m.localFolder.Get(),
                  m.serverType, m.mode);
  if (m.mode == UpdateTask::kDownload && host_ != nullptr) host_->ShowPanel();
}

// --- ended tasks ---

void UpdateController::OnTaskFinished(int32_t outcome, UpdateTask& task, const std::string& text, int32_t endKind) {
  if (!RunsAsSelfRenewal()) {
    PackageResultMessage m;
    m.key.Set(task.key());
    m.title.Set(task.title());
    m.outcome = outcome;
    m.text.Set(text);
    SendBlock(m);
    return;
  }
  FinishSelfRenewal(outcome, task, text, endKind);
}

void UpdateController::FinishSelfRenewal(int32_t outcome, UpdateTask& task, const std::string& text,
                                         int32_t endKind) {
  qrlib::IniDocument flags(folder_ + "Update\\Config.ini");
  flags.Load();
  const bool predownload = startup_.mode == RunMode::Predownload;
  // The flags are compared whole: a task that both downloads and installs matches neither this
  // test nor the install test below, and leaves the flags file unchanged.
  if (task.flags() == UpdateTask::kDownload) {
    if (outcome == 0 && endKind != kEventUpToDate) {
      // At most one kind of update is marked as waiting. A predownload leaves PreUpdate=1 and
      // Update=0; other modes leave the reverse.
      flags.SetIntValue("VERSION", predownload ? "PreUpdate" : "Update", 1, true);
      flags.SetIntValue("VERSION", predownload ? "Update" : "PreUpdate", 0, true);
      flags.Save();
    } else if (outcome == 0) {
      // Nothing was fetched: no update waits, also not a stale one.
      const char* key = predownload ? "PreUpdate" : "Update";
      // The file is written only if the flag was set, and the flag of the other kind is left
      // alone.
      if (flags.GetValue("VERSION", key) == "1") {
        flags.SetIntValue("VERSION", key, 0, true);
        flags.Save();
      }
    }
    // A living caller gets the result and the program stays open. With no caller or no channel
    // there is no one to tell, so the host is asked to close.
    if (IsCallerAlive() && channel_ != nullptr) {
      LobbyStatusMessage m;
      m.outcome = outcome;
      m.text.Set(text);
      SendBlock(m);
    } else if (host_ != nullptr) {
      host_->RequestClose();
    }
    return;
  }
  if (task.flags() != UpdateTask::kInstall) return;
  // Instance and channel are given up before StartCaller, so the new lobby does not meet them
  // still held. The channel is only closed here; Close() releases it later.
  if (host_ != nullptr) host_->ReleaseInstance();
  if (channel_ != nullptr) channel_->Close();
  const bool preinstall = startup_.mode == RunMode::Preinstall;
  // Both flags drop to 0 whatever the outcome, so a failed install is not left marked as waiting.
  flags.SetIntValue("VERSION", preinstall ? "PreUpdate" : "Update", 0, true);
  flags.SetIntValue("VERSION", preinstall ? "Update" : "PreUpdate", 0, true);
  // Only a successful install records the task's version and list checksum and sets the Tips
  // entry.
  if (outcome == 0) {
    InstalledVersionsStore store;
    store.SetFoldKeys(keyCase_ != 0);
    store.Set(task.key(), task.Version(), task.ListChecksum());
    qrlib::IniDocument config(folder_ + "Config.ini");
    config.Load();
    config.SetIntValue("INSTALHELPER", "Tips", 1, true);
    config.Save();
  }
  // Saved before StartCaller, so that the new lobby reads the cleared flags.
  flags.Save();
  StartCaller();
  if (host_ != nullptr) host_->RequestClose();
}

void UpdateController::StartCaller() {
  const std::string lobby = folder_ + "Lobby.exe";
  // The reported path is only compared, never run; the path to start is built from folder_. With
  // folder_ "C:\App\", "c:\app\lobby.exe" matches and "C:\Other\Lobby.exe" does not.
  if (strcasecmp(callerProgram_.c_str(), lobby.c_str()) != 0) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
        << "not started: the caller " << callerProgram_ << " is not " << lobby;
    return;
  }
  STARTUPINFOA start{};
  PROCESS_INFORMATION started{};
  // Quoted because the folder may contain spaces, and held in a string because CreateProcessA
  // takes a writable command line.
  std::string commandLine = "\"" + lobby + "\"";
  if (!CreateProcessA(lobby.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(), &start,
                      &started)) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
        << "无法启动大厅:" << lobby << " lastError:" << GetLastError();
    return;
  }
  const platform::OwnedProcess handles(started);
}

}  // namespace update::patchmanager
