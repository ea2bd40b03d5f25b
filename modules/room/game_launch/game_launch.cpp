// Starting the game client (start record, environment, command line), the
// leave guards, the kick of 11104, and the room's side of the channel
// servers: selection, address, key, requests and the relay.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/text.h"
#include "engine/file/work_folders.h"
#include "launch/game_launch.h"
#include "main_frame.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/sync.h"
#include "protocol/v10/ids.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;
namespace GS = Protocol::V10::Game::GameSeat;

namespace {

// Eight characters and a terminator, so sizeof kMask - 1 is the 8 that Masked steps over.
constexpr char kMask[] = "********";

// Record fields are fixed arrays that may be full to the last byte without a terminator; strnlen
// keeps the read inside them. The view owns nothing and is good only while the array is unchanged.
std::string_view Field(const char* text, size_t size) { return std::string_view(text, strnlen(text, size)); }

// Every occurrence of `secret` replaced by the mask.
std::string Masked(std::string text, std::string_view secret) {
  // An empty secret would be found at every position, and the loop below would insert masks
  // without end.
  if (secret.empty()) return text;
  // The search goes on behind the mask just written, so a secret made of asterisks cannot match
  // inside it. With secret "ab", "id=ab;" matches at 3, becomes "id=********;" and is searched on
  // from 11.
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + sizeof kMask - 1))
    text.replace(at, secret.size(), kMask);
  return text;
}

bool ContainsText(const char* haystack, size_t size, const char* needle) {
  return Field(haystack, size).find(needle) != std::string_view::npos;
}

}  // namespace

// A poll with a timeout of 0, so it never blocks. A failed wait counts as not running, and so does
// the zero handle that CloseGameHandles leaves.
bool MainFrame::GameRunning() const {
  const HANDLE process = process_info_.hProcess;
  // Whether the process has ended, not its exit code: 259 is a code too.
  return process != 0 && process != INVALID_HANDLE_VALUE && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

// game_handles_ owns the handles and process_info_ holds plain copies of them, so both are cleared
// together; otherwise GameRunning would wait on a closed handle. The memset wipes cb as well,
// which is why it is set again for the next launch.
void MainFrame::CloseGameHandles() {
  game_handles_ = {};
  std::memset(&startup_info_, 0, sizeof startup_info_);
  startup_info_.cb = 68;
  std::memset(&process_info_, 0, sizeof process_info_);
}

std::string MainFrame::BuildGameEnvironment(const char* host, const char* port, std::string* log_text) {
  const PlayerRecord* self = FindSelf();
  char area_config[MAX_PATH] = {}, keywords[MAX_PATH] = {};
  engine::GetAreaDirPath("Config\\Config.ini", area_config, sizeof area_config);
  engine::GetAreaDirPath("Config\\keywords.txt", keywords, sizeof keywords);
  // Widens to 64-bit unsigned before printing. The game and room ids below are cast to int32_t
  // instead, so 0xFFFFFFFF appears there as -1.
  const auto number = [](uint64_t v) { return std::to_string(v); };
  // An empty path gives 0 for both counts without a profile read; a file without the key gives 0
  // through the default.
  const int reconnect_count =
      area_config[0] ? static_cast<int>(GetPrivateProfileIntA("TABLEROOMONE", "GC_RECONNECT_COUNT", 0, area_config)) : 0;
  const int reconnect_timer =
      area_config[0] ? static_cast<int>(GetPrivateProfileIntA("TABLEROOMONE", "GC_RECONNECT_TIMER", 0, area_config)) : 0;
  const RoomRecord& r = current_room_;
  const std::string_view session = Field(session_text_, sizeof session_text_);
  // Each variable is made from its value alone, so no value can add a line.
  const std::pair<const char*, std::string> variables[] = {
      {"ZK_ENVAR_AREAID", number(self ? self->info.area_id : 0)},
      {"ZK_ENVAR_NUMBERID", number(self ? self->info.number_id : 0)},
      {"ZK_ENVAR_SESSIONID", std::string(session)},
      {"ZK_ENVAR_NICKNAME", self ? std::string(Field(self->info.nickname, sizeof self->info.nickname)) : "(none nickname)"},
      {"ZK_ENVAR_GAMENAME", std::string(Field(r.game_title, sizeof r.game_title))},
      {"ZK_ENVAR_ROOMNAME", std::string(Field(r.room_title, sizeof r.room_title))},
      {"ZK_ENVAR_GAMEKEYS", std::string(Field(r.game_short_name, sizeof r.game_short_name))},
      {"ZK_ENVAR_ROOMKEYS", std::string(Field(r.room_module, sizeof r.room_module))},
      {"ZK_ENVAR_GAMEID", std::to_string(static_cast<int32_t>(r.game_id))},
      {"ZK_ENVAR_ROOMID", std::to_string(static_cast<int32_t>(entered_room_.room_id))},
      {"ZK_ENVAR_GS_HOST", host},
      {"ZK_ENVAR_GS_PORT", port},
      {"ZK_ENVAR_GC_RECONNECT_COUNT", std::to_string(reconnect_count)},
      {"ZK_ENVAR_GC_RECONNECT_TIMER", std::to_string(reconnect_timer)},
      {"ZK_ENVAR_WORDSFILTER_TYPE", ""},
      {"ZK_ENVAR_WORDSFILTER_FILE", keywords},
      {"ZK_ENVAR_WORDSFILTER_TEXT", ""},
  };
  launch::EnvironmentBlock block;
  // The first refused variable ends the loop, so those after it are left out too and the order of
  // the table matters.
  for (const auto& [name, value] : variables)
    if (!block.AddGameVariable(name, value)) break;
  if (log_text) {
    // The log text is made from the accepted entries only, and the session is masked wherever it
    // occurs, inside other values as well.
    std::string text;
    for (const std::string& entry : block.entries()) text += entry + "\n";
    *log_text = Masked(text, session);
  }
  return block.Text();
}

// Works in a fixed order: bind the channel, settle the address, publish the launch record, drop
// the old handles, build the environment, start the process and arm the watch. Without a room info
// record nothing is started, but the pending seat is still reset.
void MainFrame::LaunchGameProcess() {
  const V10::RoomInfoRecord* info = FindRoomInfo(entered_room_.room_id);
  // Must come before HaveChannelServer, which gives an address only for a bound server.
  BindCurrentChannelServer();
  if (info) {
    char host[64] = {}, port[64] = {};
    engine::CopyText(host, sizeof host, Field(current_room_.host, sizeof current_room_.host));
    engine::CopyText(port, sizeof port, Field(current_room_.port, sizeof current_room_.port));
    // The room's own host and port are the starting values. HaveChannelServer replaces them with
    // the channel's address when it is bound and leaves them alone otherwise, so the client then
    // gets the room's address.
    if (!platform::EqualsNoCase(BaseModuleName(module_file_.c_str()), "TableRoom")) HaveChannelServer(host, sizeof host, port, sizeof port);

    launch::LaunchRecord record;
    record.host = host;
    record.port = port;
    record.room_id = entered_room_.room_id;
    record.area_id = own_id_a_;
    record.number_id = own_id_b_;
    record.session = Field(session_text_, sizeof session_text_);
    record.game_title = Field(current_room_.game_title, sizeof current_room_.game_title);
    record.room_title = Field(current_room_.room_title, sizeof current_room_.room_title);
    // Published before the process exists, so the record is already there when the client starts.
    // Its key comes from the session, which the command line also carries.
    shared_store_.SetLaunchBlock(launch::MakeLaunchBlock(record));
    shared_store_.PublishLaunchBlock(launch::LaunchKey(record.session).c_str());

    // Gives up the previous launch's handles and hands CreateProcessA zeroed structures; after a
    // failed start process_info_ therefore still reads as no game.
    CloseGameHandles();
    std::string environment_text;
    std::string environment = BuildGameEnvironment(host, port, &environment_text);
    RoomLog("\n_ENVARS:\n%s", environment_text.c_str());

    const std::string_view short_name = Field(current_room_.game_short_name, sizeof current_room_.game_short_name);
    const std::string_view session = Field(session_text_, sizeof session_text_);
    // Null means the name is acceptable. The program path is made only then, and otherwise the
    // returned text goes into the log as the reason.
    const char* fault = launch::ShortNameFault(short_name);
    const std::string program = fault ? std::string() : launch::ProgramFromGamesVariable(short_name);
    if (fault) {
      RoomLog("启动游戏程序失败:游戏目录名 \"%s\" %s", std::string(short_name).c_str(), fault);
    } else if (program.empty()) {
      RoomLog("启动游戏程序失败:ZK_ENVAR_DIR_GAME 未设置");
    } else {
      const std::string command = launch::RoomClientCommandLine(program, session);
      // CreateProcessA takes a non-const command line, so it gets a writable copy with its own
      // terminator.
      std::vector<char> line(command.begin(), command.end());
      line.push_back('\0');
      const std::string logged = Masked(command, session);
      // No handles are inherited, and with flags of 0 the environment block is read as ANSI text.
      if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, environment.data(), nullptr,
                          &startup_info_, &process_info_)) {
        // Read first, because later calls may overwrite the thread's last error.
        const DWORD error = GetLastError();
        std::memset(&startup_info_, 0, sizeof startup_info_);
        startup_info_.cb = 68;
        RoomLog("启动游戏程序失败:[%d]%s", static_cast<int>(error), logged.c_str());
      } else {
        // Ownership passes to game_handles_; process_info_ stays filled for the waits and the
        // process id comparisons.
        game_handles_ = platform::OwnedProcess(process_info_);
        if (current_server_) current_server_->ExpectPeer(process_info_.dwProcessId);
        // A client that links through the room is watched until it has.
        const bool relayed = current_server_ && current_server_->IsBound() &&
                             !platform::EqualsNoCase(BaseModuleName(module_file_.c_str()), "TableRoom");
        // 0 means that no client is watched. The module test is the one that decided above whether
        // the channel's address was handed out.
        unlinked_client_ = relayed ? process_info_.dwProcessId : 0;
        if (relayed) RequestFrameWithin(0);
      }
      RoomLog("启动游戏客户端:%s", logged.c_str());
    }
  }
  pending_seat_.Reset(0, 0);
}

// True only while the launched client has neither linked nor ended, which means the watch must go
// on. An early end is reported here; each other way out drops the watch silently.
bool MainFrame::WatchGameClient() {
  if (unlinked_client_ == 0) return false;
  // OnPlayerLeaveEx, for example, zeroes process_info_, so the process id no longer matches and no
  // failure message follows.
  if (!current_server_ || current_server_->expected_peer() != unlinked_client_ ||
      process_info_.dwProcessId != unlinked_client_ || !process_info_.hProcess) {
    unlinked_client_ = 0;  // linked (its end is the channel's), or no longer this launch's
    return false;
  }
  if (WaitForSingleObject(process_info_.hProcess, 0) != WAIT_OBJECT_0) return true;
  RoomLog("游戏客户端(%u)在连接房间前退出", static_cast<unsigned>(unlinked_client_));
  // Cleared ahead of the steps below, so a further call returns at once and the end is reported a
  // single time.
  unlinked_client_ = 0;
  current_server_->ExpectPeer(0);
  current_server_->Reset();
  const V10::U8Body gone{1};
  SendBounded(GS::CMDT_GAMECLIENT_GONE, gone, 1);
  // Done before the message, so GameRunning already answers false while it is shown.
  CloseGameHandles();
  ShowMessage("登录游戏服务器失败", 0x1001);
  return false;
}

// 1 lets the user leave; 0 refuses, after telling them to close the game first.
int MainFrame::QueryLeave() {
  if (GameRunning()) {
    ShowMessage("你目前正在游戏中，请先关闭游戏再退出房间！", 0x2001);
    return 0;
  }
  return 1;
}

// 0 refuses the close, and only when all four conditions hold. With a running game and a player
// state of 2, or with no own player record, the answer is 1.
int MainFrame::MayClose(int) {
  const PlayerRecord* self = FindSelf();
  return session_state() == 7 && GameRunning() && self && self->info.state >= 3 ? 0 : 1;
}

// Both messages go to the game before the channel is reset, while the client can still be reached
// through it.
void MainFrame::OnPlayerLeaveEx(const V10::PopupRecord& body) {
  ForwardPopupToGame("【系统提示】", body.message);
  SendRecordToGame(GS::PlayerLeaveEx_ToClient, body);
  if (!process_info_.hProcess) return;
  if (current_server_) current_server_->Reset();
  // Both words, "member" and "kicked out", must be in the text for the client to be ended. For
  // other reasons it keeps running, though the room lets go of its handles and GameRunning then
  // says false. The call needs the handle, so it precedes CloseGameHandles.
  if (ContainsText(body.message, sizeof body.message, "会员") && ContainsText(body.message, sizeof body.message, "踢出"))
    TerminateProcess(process_info_.hProcess, 0);
  CloseGameHandles();
}

// --- channel servers ---

int MainFrame::BindChannelSignals(TransportSocket* room_socket) {
  // Both servers are prepared, since SelectChannelServer may later pick either one.
  ChannelServer* servers[] = {&socket_server_, &ipc_server_};
  for (ChannelServer* server : servers) {
    if (!server->Init(room_socket)) continue;
    // Old connections go first, so that a repeated call leaves one handler and a request is not
    // handled twice.
    server->request_signal().DisconnectAll();
    server->request_signal().Connect(this, &MainFrame::OnChannelRequest);
  }
  // PassToGameClient looks up current_server_ on each call, so a later selection takes effect
  // without setting this again. The lambda holds a plain this pointer.
  dispatcher_.SetPassThrough([this](uint16_t id, const uint8_t* body, uint16_t length) { PassToGameClient(id, body, length); });
  return 1;
}

void MainFrame::SelectChannelServer() {
  const std::string relative =
      std::string(Field(current_room_.game_short_name, sizeof current_room_.game_short_name)) + "\\PipeChannel.dll";
  char path[MAX_PATH] = {};
  // Short name "abc" looks for "abc\PipeChannel.dll" under the game folder; a path that cannot be
  // made counts as no library.
  const bool ships_channel = engine::GetGameDirPath(relative.c_str(), path, sizeof path) && PathFileExistsA(path);
  // Both are reset, not just the one in use, so no link of the previous game remains on either.
  socket_server_.Reset();
  ipc_server_.Reset();
  // A game asks for the window-message channel by shipping its library.
  current_server_ = ships_channel ? static_cast<ChannelServer*>(&ipc_server_) : &socket_server_;
}

// 0 only when no server has been selected; whether the binding worked is learned from IsBound.
int MainFrame::BindCurrentChannelServer() {
  if (!current_server_) return 0;
  current_server_->BindChannelServer();
  return 1;
}

// The buffers are input and output: on 0 they keep the caller's host and port, which are also what
// the error line logs.
int MainFrame::HaveChannelServer(char* host, size_t host_size, char* port, size_t port_size) {
  if (current_server_ && current_server_->IsBound()) {
    char address[64] = {};
    current_server_->GetServerAddr(address, sizeof address);
    engine::CopyText(host, host_size, address);
    std::snprintf(port, port_size, "%d", current_server_->GetServerPort());
    RoomLog("HaveChannelServer(%s:%s) => OK", host, port);
    return 1;
  }
  RoomLog("HaveChannelServer(%s:%s) => ERROR", host, port);
  return 0;
}

int MainFrame::SetChannelServerKey(const uint8_t* key, int length) {
  // Both servers get the key, not just the current one.
  socket_server_.SetChannelKey(key, length);
  ipc_server_.SetChannelKey(key, length);
  return 1;
}

void MainFrame::PassToGameClient(uint16_t id, const uint8_t* body, uint16_t length) {
  // With no server selected the message is dropped without a sign.
  if (current_server_) current_server_->SendToClient(id, body, length);
}

// Besides updating props_, the record is stored under the own ids, where OnChannelRequest finds it
// when the game asks again, and is passed on to the game right away.
void MainFrame::OnPlayerPropsData(const V10::PlayerPropsRecord& body) {
  RoomLog("元宝: %d, 魅力: %d, 贡献: %d", static_cast<int>(body.gold), static_cast<int>(body.charm),
          static_cast<int>(body.contribution));
  props_.SetRecord(body);
  *props_store_.Add(own_id_a_, own_id_b_) = body;
  SendRecordToGame(RC::RespPlayerPropsData, body);
}

// Serves three request ids and ignores the others. The props query is answered from the stored
// copy without asking the server.
void MainFrame::OnChannelRequest(uint16_t id, const uint8_t* body, uint16_t length) {
  if (id == RC::ReqPlayerPropsData) {
    PlayerPropsRecord record;
    // CopyOut returns 0 when it has filled the record.
    if (props_store_.CopyOut(own_id_a_, own_id_b_, &record) == 0) {
      SendRecordToGame(RC::RespPlayerPropsData, record);
    } else {
      ForwardPopupToGame("【系统提示】", "无法获取道具信息，请重新登录游戏。");
    }
    return;
  }
  // An exception from reading or carrying out a request ends in the log and does not travel up
  // into the channel server that raised the signal.
  try {
    if (id == RC::ReqUseProps) {
      V10::ReqUsePropsBody use{};
      V10::ReadBody(body, length, &use);
      // The room's own rules: its catalogue's entry and server number, the
      // stock check and its notice; an empty text names the own player.
      if (!UseProps(use.props_id, use.count, own_id_a_, own_id_b_, use.text))
        ForwardPopupToGame("【系统提示】", "您选择的功能或道具暂时还无法使用！");
    } else if (id == RC::ReqVipKickUser) {
      V10::ReqVipKickUserBody kick{};
      V10::ReadBody(body, length, &kick);
      if (!RequestVipKick(kick)) ForwardPopupToGame("【系统提示】", "您的操作速度过快，请稍微休息一下后再做尝试！");
    }
  } catch (const std::exception& e) {
    RoomLog("OnChannelRequest(%d): %s", id, e.what());
  }
}

}  // namespace TableRoomOne
