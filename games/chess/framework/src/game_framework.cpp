#include "chess/framework/game_framework.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "chess/engine/gui_shell.h"
#include "chess/controls/rich_view.h"
#include "chess/engine/text_ctrl.h"
#include "chess/framework/player_levels.h"
#include "chess/framework/runner.h"
#include "engine/log/engine_log.h"
#include "frame/core/launch_data.h"
#include "frame/core/text_cut.h"
#include "protocol/log.h"
#include "platform/kernel/cmdline.h"
#include "platform/user/winuser.h"

namespace chess::framework {

namespace {

using ::chess::engine::GUI;

constexpr uint32_t kWindowFlags = 0x1002;  // child window, double clicks
constexpr uint32_t kTextRed = 0xFFFF0000u;
constexpr size_t kKeyField = 64;
constexpr size_t kPathField = 256;
constexpr size_t kChatLineBytes = 1024;

// Copies a text with its zero into a field; false (nothing copied) when it
// does not fit, so no other name is asked for.
template <size_t N>
bool CopyField(char (&field)[N], const char* text) {
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length >= N) return false;
  std::memcpy(field, text != nullptr ? text : "", length);
  field[length] = 0;
  return true;
}

uint64_t PlayerKey(uint32_t low, uint32_t high) { return (static_cast<uint64_t>(high) << 32) | low; }

}  // namespace

const ::engine::EngineTypeInfo uiGameFramework::kTypeInfo = {"uiGameFramework", sizeof(uiGameFramework),
                                                             &GUI::kTypeInfo};

uiGameFramework::uiGameFramework(Context context)
    : context_(std::move(context)), link_(context_.transport, *this) {}

uiGameFramework::~uiGameFramework() {
  // The framework owns the game view; it goes before the windows that hold
  // its parent control.
  delete gameArea_;
  gameArea_ = nullptr;
  named_.clear();
  blog_.reset();
  menu_.reset();
  gameView_.reset();
  frame_.reset();
  SetCurrentFramework(nullptr);
}

std::string uiGameFramework::ConfigPath() const {
  std::string path = context_.baseDirectory;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + kFrameworkConfig;
}

HWND uiGameFramework::OwnWindow() const { return GetShellWindow(); }

// --- creation ---

BOOL uiGameFramework::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  SetCurrentFramework(this);
  SetShellRole(::chess::engine::kRoleCallback);
  LoadPlayerLevels();
  std::string failure;
  const char* command_line =
      context_.commandLine.empty() ? ::GetCommandLineA() : context_.commandLine.c_str();
  const std::string& store_folder =
      context_.storeDirectory.empty() ? context_.baseDirectory : context_.storeDirectory;
  const LaunchMode mode = LoadLaunchData(link_, store_, store_folder, command_line, &failure);
  if (mode == LaunchMode::kFailed) {
    ::engine::WriteLog(1, "%s", failure.c_str());
    ::engine::WriteLog(0, "错误 : 初始化客户端失败!");
    return FALSE;
  }
  replay_ = mode == LaunchMode::kReplay;
  if (!BuildWindows(width, height)) return FALSE;
  propsList_.SetOwner(this);
  SetTimer(OwnWindow(), kTimerCountdowns, 1000, nullptr);
  return replay_ ? TRUE : ConnectToGameServer();
}

MainViewWindowPtr uiGameFramework::MakeWindow(const char* caption, int32_t width, int32_t height) {
  MainViewWindow* made = nullptr;
  if (CreateMainViewWindow(kIidMainViewWindow, &made) != 0) return nullptr;
  MainViewWindowPtr window(made);
  if (window->Create(caption, width, height, kWindowFlags, OwnWindow(), context_.baseDirectory.c_str()) == 0)
    return nullptr;
  return window;
}

int uiGameFramework::BuildControls(MainViewWindow& window, const std::string& path, const char* key) {
  BuildRequest request{};
  if (!CopyField(request.path, path.c_str()) || !CopyField(request.key, key)) return -1;
  return window.Request(&notifier_, kRequestBuild, &request, sizeof request);
}

bool uiGameFramework::BuildWindows(int32_t width, int32_t height) {
  const std::string config = ConfigPath();
  frame_ = MakeWindow("游戏外框", width, height);
  if (!frame_) {
    ::engine::WriteLog(0, "创建游戏外框窗口失败");
    return false;
  }
  if (BuildControls(*frame_, config, "KW_FRAMEWORK") != 0) return false;
  GUI* placeholder = AskWindow(frame_.get(), kRequestFind, "KW_GAME_VIEW");
  if (placeholder == nullptr) {
    ::engine::WriteLog(0, "外框XML没有配置游戏区");
    return false;
  }
  gameView_ = MakeWindow("游戏区", placeholder->GetWidth(), placeholder->GetHeight());
  if (!gameView_) {
    ::engine::WriteLog(0, "创建游戏区窗口失败");
    return false;
  }
  // It lies over the frame's placeholder.
  SetWindowPos(gameView_->GetWindowHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (BuildControls(*gameView_, config, "KW_GAME_VIEW") != 0) {
    ::engine::WriteLog(0, "创建游戏区CfgGui失败");
    gameView_.reset();
  }
  GUI* area_parent = FindControl("GV", "KW_GAME_AREA");
  if (area_parent == nullptr) {
    ::engine::WriteLog(0, "游戏区主GUI获取失败");
    return false;
  }
  GameArea* area = context_.hooks != nullptr ? context_.hooks->CreateGameArea(0, 0, 0) : nullptr;
  if (area == nullptr) {
    ::engine::WriteLog(0, "错误 : 创建游戏区失败!");
    return false;
  }
  gameArea_ = area;
  if (!area_parent->AddChild(area, 0, 0)) {
    ::engine::WriteLog(0, "添加游戏区GUI失败!");
    return false;
  }
  return true;
}

void uiGameFramework::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (!frame_) return;
  if (gameArea_ != nullptr) gameArea_->OnBeforeLayout();
  frame_->SetWindowRect(0, 0, width, height, TRUE, FALSE);
  if (GUI* view = FindControl("FW", "KW_GAME_VIEW")) {
    if (gameView_) gameView_->SetWindowRect(view->GetX(), view->GetY(), view->GetWidth(), view->GetHeight(), TRUE, FALSE);
    if (gameArea_ != nullptr) {
      gameArea_->SetPosition(0, 0);
      gameArea_->SetSize(view->GetWidth(), view->GetHeight());
    }
  }
  if (gameArea_ != nullptr) gameArea_->OnAfterLayout();
}

void uiGameFramework::OnParentSize(int32_t width, int32_t height) {
  GUI::OnParentSize(width, height);
  SetSize(width, height);
}

BOOL uiGameFramework::OnUpdate(float seconds) {
  link_.KeepAlive();
  return GUI::OnUpdate(seconds);
}

LRESULT uiGameFramework::OnShellMessage(UINT message, WPARAM wparam, LPARAM lparam, BOOL* handled) {
  if (message == WM_TIMER) {
    OnTimer(static_cast<uint32_t>(wparam));
    if (handled != nullptr) *handled = TRUE;
    return 0;
  }
  // The framework window goes: the close service tells the game view.
  if (message == WM_DESTROY) return OnFrameworkClose();
  if (gameArea_ != nullptr) gameArea_->OnWindowMessage(message, wparam, lparam);
  return GUI::OnShellMessage(message, wparam, lparam, handled);
}

// --- windows ---

MainViewWindow* uiGameFramework::WindowOfGroup(const char* group) const {
  if (group == nullptr || group[0] == 0) return nullptr;
  const std::string name(group);
  if (name == "FW") return frame_.get();
  if (name == "GV") return gameView_ ? gameView_.get() : frame_.get();
  if (name == "MN") return menu_.get();
  if (name == "BE") return blog_.get();
  auto named = named_.find(name);
  return named != named_.end() ? named->second.get() : nullptr;
}

GUI* uiGameFramework::AskWindow(MainViewWindow* window, uint32_t code, const char* key) {
  if (window == nullptr) return nullptr;
  if (code == kRequestFind) {
    FindRequest request{};
    if (!CopyField(request.key, key)) return nullptr;
    return window->Request(&notifier_, code, &request, sizeof request) == 0 ? request.element : nullptr;
  }
  char request[kKeyField] = {};
  if (!CopyField(request, key)) return nullptr;
  // Requests A and B find nothing: any answer of 0 counts.
  return window->Request(&notifier_, code, request, sizeof request) == 0 ? this : nullptr;
}

GUI* uiGameFramework::SearchWindows(const char* group, uint32_t code, const char* key, bool* answered) {
  if (MainViewWindow* window = WindowOfGroup(group)) return AskWindow(window, code, key);
  std::vector<MainViewWindow*> order = {frame_.get(), gameView_.get(), menu_.get(), blog_.get()};
  if (group != nullptr) {
    auto named = named_.find(group);
    if (named != named_.end()) order.push_back(named->second.get());
  }
  for (MainViewWindow* window : order)
    if (GUI* found = AskWindow(window, code, key)) return found;
  (void)answered;
  return nullptr;
}

GUI* uiGameFramework::FindControl(const char* group, const char* key) {
  return SearchWindows(group, kRequestFind, key, nullptr);
}

int uiGameFramework::ControlRequestA(const char* group, const char* key) {
  return SearchWindows(group, 15, key, nullptr) != nullptr ? 1 : 0;
}

int uiGameFramework::ControlRequestB(const char* group, const char* key) {
  return SearchWindows(group, 17, key, nullptr) != nullptr ? 1 : 0;
}

int uiGameFramework::OfferToAllWindows(uint32_t code, void* record, uint32_t size) {
  std::vector<MainViewWindow*> order = {frame_.get(), gameView_.get(), menu_.get(), blog_.get()};
  for (auto& [name, window] : named_) order.push_back(window.get());
  for (MainViewWindow* window : order)
    if (window != nullptr && window->Request(&notifier_, code, record, size) == 0) return 0;
  return -1;
}

int uiGameFramework::SendWindowRequest(const char* group, uint32_t code, void* buffer, uint32_t size) {
  if (group == nullptr || group[0] == 0) return OfferToAllWindows(code, buffer, size);
  MainViewWindow* window = WindowOfGroup(group);
  return window != nullptr ? window->Request(&notifier_, code, buffer, size) : -1;
}

int uiGameFramework::AttachWindowResources(const char* pack, const char* list, const char* disk,
                                           const char* password) {
  if (!frame_) return 0;
  ResourceLoadRequest request{};
  if (!CopyField(request.packPath, pack) || !CopyField(request.listName, list) ||
      !CopyField(request.diskList, disk) || !CopyField(request.password, password))
    return 0;
  return frame_->Request(&notifier_, kRequestLoadResources, &request, sizeof request) == 0 ? 1 : 0;
}

MainViewWindow* uiGameFramework::CreateNamedWindow(const char* name, const char* config_path, const char* key) {
  if (name == nullptr || config_path == nullptr) return nullptr;
  MainViewWindow* made = nullptr;
  if (CreateMainViewWindow(kIidMainViewWindow, &made) != 0) {
    ::engine::WriteLog(0, "创建接口失败");
    return nullptr;
  }
  MainViewWindowPtr window(made);
  if (window->Create("游戏区", 100, 100, kWindowFlags, OwnWindow(), context_.baseDirectory.c_str()) == 0)
    return nullptr;
  if (BuildControls(*window, config_path, key) != 0) return nullptr;
  MainViewWindowPtr& entry = named_[name];
  entry = std::move(window);
  return entry.get();
}

int uiGameFramework::MoveNamedWindow(const char* name, int32_t x, int32_t y, int32_t width, int32_t height,
                                     BOOL repaint) {
  auto named = name != nullptr ? named_.find(name) : named_.end();
  if (named == named_.end()) return 0;
  named->second->SetWindowRect(x, y, width, height, repaint, FALSE);
  return 1;
}

// --- named-control commands ---

int uiGameFramework::NamedCommand(uint32_t code, const char* key, const void* values, size_t size,
                                  size_t record_size) {
  std::vector<uint8_t> record(record_size, 0);
  char field[kKeyField] = {};
  if (!CopyField(field, key)) return -1;
  std::memcpy(record.data(), field, sizeof field);
  std::memcpy(record.data() + kKeyField, values, size);
  return OfferToAllWindows(code, record.data(), static_cast<uint32_t>(record.size()));
}

int uiGameFramework::ShowByName(const char* key, uint32_t visible) {
  return NamedCommand(50, key, &visible, sizeof visible, 68);
}

int uiGameFramework::SetValuesByName(const char* key, uint32_t a, uint32_t b, uint32_t c) {
  const uint32_t values[3] = {a, b, c};
  return NamedCommand(55, key, values, sizeof values, 76);
}

int uiGameFramework::EnableByName(const char* key, uint32_t enabled) {
  return NamedCommand(200, key, &enabled, sizeof enabled, 68);
}

int uiGameFramework::SetTextByName(const char* key, const char* text, uint32_t value) {
  uint8_t values[kCommandTextBytes + 4] = {};
  char field[kCommandTextBytes] = {};
  if (!CopyField(field, text)) return -1;
  std::memcpy(values, field, sizeof field);
  std::memcpy(values + kCommandTextBytes, &value, sizeof value);
  return NamedCommand(201, key, values, sizeof values, 1092);
}

// --- messages ---

void uiGameFramework::OnGamePayload(uint16_t inner_id, const uint8_t* body, uint16_t size) {
  if (inner_id >= kFirstGameInnerId) {
    if (gameArea_ != nullptr)
      gameArea_->OnGamePacket(inner_id, body, size);
    else
      ::engine::WriteLog(0, "PacketFromServer => ID:%d, SIZE:%d", inner_id, size);
    return;
  }
  if (inner_id == kMsgMatchText) {
    // A zero-terminated text, never read past the body.
    const char* text = body != nullptr ? reinterpret_cast<const char*>(body) : "";
    OnMatchText(std::string(text, strnlen(text, size)).c_str());
    return;
  }
  OnFrameworkMessage(inner_id, body, size);
}

void uiGameFramework::OnFrameworkMessage(uint16_t id, const uint8_t* body, uint16_t size) {
  const FrameworkMessage message = ReadFrameworkMessage(id, body, size);
  if (std::holds_alternative<std::monostate>(message)) return;
  switch (id) {
    case kMsgChat:
      OnChatReceived(std::get<ChatMessage>(message));
      break;
    case kMsgSeatButtons:
      OnSeatButtons(std::get<SeatButtonsMessage>(message).flags);
      break;
    case kMsgAdvert: {
      const auto& m = std::get<AdvertMessage>(message);
      OnAdvertView(m.place, m.address);
      break;
    }
    case kMsgRecord2:
      message2_ = std::get<Message2Record>(message);
      break;
    case kMsgGameValues:
      if (gameArea_ != nullptr) {
        const auto& m = std::get<GameValuesMessage>(message);
        gameArea_->OnGameValues(m.nid, m.bid, m.b, m.a);
      }
      break;
    case kMsgColumns:
    case kMsgPlayerData:
    case kMsgPlayerExtra:
    case kMsgPlayerEventA:
    case kMsgPlayerLeft:
    case kMsgPlayerEventB:
      OnPlayerMessage(id, message);
      break;
    case kMsgMatchRestOver:
      OnMatchRestOver();
      break;
    case kMsgPlayingOver:
      playing_ = false;
      break;
    case kMsgPlayerToPlayer12:
    case kMsgPlayerToPlayer13:
      if (gameArea_ != nullptr) {
        const auto& m = std::get<PlayerPairMessage>(message);
        if (id == kMsgPlayerToPlayer12)
          gameArea_->OnPlayerToPlayer12(m.firstNid, m.firstBid, m.secondNid, m.secondBid, m.value1, m.value2);
        else
          gameArea_->OnPlayerToPlayer13(m.firstNid, m.firstBid, m.secondNid, m.secondBid, m.value1, m.value2);
      }
      break;
    case kMsgPlayerLookup: {
      const auto& m = std::get<PlayerLookupMessage>(message);
      PlayerRecord* player = nullptr;
      GetPlayer(m.nid, m.bid, &player);  // looked up; nothing else happens
      break;
    }
    default:
      // 14 and 15 change nothing; the others' handlers come with the user
      // list, match mode, chat and advertisement views.
      break;
  }
}

int uiGameFramework::SendFrameworkBody(uint16_t id, const uint8_t* body, size_t size) {
  if (size == 0 || size > kMaxInnerBody) return 0;
  return link_.SendGameMessage(id, body, static_cast<uint16_t>(size)) > 0 ? 1 : 0;
}

int uiGameFramework::SendGameData(uint16_t inner_id, const void* body, uint16_t size) {
  if (inner_id <= kFirstGameInnerId || body == nullptr || size == 0 || size > kMaxInnerBody) return 0;
  return link_.SendGameMessage(inner_id, body, size) > 0 ? 1 : 0;
}

int uiGameFramework::SendMatchText(const char* text) {
  uint8_t body[kInnerBufferSize];
  return SendFrameworkBody(kMsgMatchText, body, WriteMatchText(text, body));
}

int uiGameFramework::SendChatRecord(const ChatMessage& chat) {
  uint8_t body[kInnerBufferSize];
  return SendFrameworkBody(kMsgChat, body, WriteChatMessage(chat, body));
}

int uiGameFramework::SendPlayerReady() {
  KillTimer(OwnWindow(), kTimerReady);
  uint32_t low = 0, high = 0;
  GetSelfId(&low, &high);
  uint8_t body[kInnerBufferSize];
  return SendFrameworkBody(kMsgPlayerEventB, body, WritePlayerReady(high, low, body));
}

int uiGameFramework::SendPlayerPair(uint16_t id, uint32_t first_low, uint32_t first_high, uint32_t second_low,
                                    uint32_t second_high, uint32_t value1, uint32_t value2) {
  PlayerRecord* first = nullptr;
  PlayerRecord* second = nullptr;
  if (!GetPlayer(first_low, first_high, &first) || !GetPlayer(second_low, second_high, &second)) return 0;
  const PlayerPairMessage pair{second->Bid(), second->Nid(), first->Bid(), first->Nid(), value1, value2};
  uint8_t body[kInnerBufferSize];
  SendFrameworkBody(id, body, WritePlayerPair(pair, body));
  return 1;
}

int uiGameFramework::SendPlayerToPlayer12(uint32_t first_low, uint32_t first_high, uint32_t second_low,
                                          uint32_t second_high, uint32_t value1, uint32_t value2) {
  return SendPlayerPair(kMsgPlayerToPlayer12, first_low, first_high, second_low, second_high, value1, value2);
}

int uiGameFramework::SendPlayerToPlayer13(uint32_t first_low, uint32_t first_high, uint32_t second_low,
                                          uint32_t second_high, uint32_t value1, uint32_t value2) {
  return SendPlayerPair(kMsgPlayerToPlayer13, first_low, first_high, second_low, second_high, value1, value2);
}

int uiGameFramework::SendValuePair14(uint32_t first, uint32_t second) {
  uint8_t body[kInnerBufferSize];
  return SendFrameworkBody(kMsgValuePair14, body, WriteValuePair(first, second, body));
}

int uiGameFramework::GetMessage2Record(Message2Record* out) const {
  if (out != nullptr) *out = message2_;
  return 1;
}

// --- players and the link ---

int uiGameFramework::GetSelfId(uint32_t* low, uint32_t* high) const {
  const protocol::LaunchBlock& block = link_.launch_block();
  if (low != nullptr) *low = block.number_id;
  if (high != nullptr) *high = block.area_id;
  return block.number_id != 0 || block.area_id != 0 ? 1 : 0;
}

int uiGameFramework::ConnectToGameServer() {
  const protocol::LaunchBlock& block = link_.launch_block();
  link_.Connect(frame::LaunchPort(block), block.host);
  return 1;
}

int uiGameFramework::GetPlayer(uint32_t low, uint32_t high, PlayerRecord** out) {
  auto found = players_.find(PlayerKey(low, high));
  PlayerRecord* player = found != players_.end() ? &found->second : nullptr;
  if (out != nullptr) *out = player;
  return player != nullptr ? 1 : 0;
}

int uiGameFramework::GetSelfPlayer(PlayerRecord** out) {
  uint32_t low = 0, high = 0;
  if (!GetSelfId(&low, &high)) {
    if (out != nullptr) *out = nullptr;
    return 0;
  }
  return GetPlayer(low, high, out);
}

int uiGameFramework::GetPlayerBySeat(int16_t seat, PlayerRecord** out) {
  PlayerRecord* found = nullptr;
  for (auto& [id, player] : players_) {
    if (player.Seat() == seat && player.State() != kPlayerStateGone) {
      found = &player;
      break;
    }
  }
  if (out != nullptr) *out = found;
  return found != nullptr ? 1 : 0;
}

int uiGameFramework::GetPlayerIdBySeat(int16_t seat, uint32_t* low, uint32_t* high) {
  PlayerRecord* player = nullptr;
  if (!GetPlayerBySeat(seat, &player)) return 0;
  if (low != nullptr) *low = player->Nid();
  if (high != nullptr) *high = player->Bid();
  return 1;
}

int uiGameFramework::FindPlayerIf(uint32_t flag, uint32_t seat, uint32_t word, PlayerRecord** out) {
  PlayerRecord* found = nullptr;
  if (gameArea_ != nullptr) {
    for (auto& [id, player] : players_) {
      if (gameArea_->FilterPlayer(flag, seat, word, &player) == 0) {
        found = &player;
        break;
      }
    }
  }
  if (out != nullptr) *out = found;
  return found != nullptr ? 1 : 0;
}

void uiGameFramework::OnLinkEvent(int event) {
  if (event == frame::GameServerLink::kEventConnectFailed)
    ShowChatLine(kTextRed, "%s", "【系统提示】连接游戏服务器失败！");
  if (event == frame::GameServerLink::kEventClosed) ShowChatLine(kTextRed, "%s", "【系统提示】与游戏服务器连接断开！");
}

void uiGameFramework::OnLoginResult(uint8_t) {}

uint32_t uiGameFramework::GetClientVersion() {
  uint32_t version = 1;
  if (gameArea_ != nullptr) gameArea_->GetGameVersion(&version);
  return version;
}

void uiGameFramework::OnErrorText(const char* text) { ShowChatLine(kTextRed, "OnPrintErrorInfo(): %s", text); }

// --- countdowns and closing ---

int uiGameFramework::SetCountdown(int32_t id, int32_t seconds) { return countdowns_.Set(id, seconds); }

int uiGameFramework::GetCountdown(int32_t id, int32_t* seconds) const { return countdowns_.Get(id, seconds); }

int uiGameFramework::OnTimer(uint32_t id) {
  if (id == kTimerAutoClose) {
    if (--autoClose_ > 0) {
      ShowChatLine(kTextRed, "自动关闭倒计时,剩余%d秒", autoClose_);
    } else {
      StartAutoClose(0);
      ExitGame(0);
    }
  } else if (id == kTimerCountdowns) {
    GameArea* area = gameArea_;
    countdowns_.Tick(area != nullptr ? frame::CountdownTable::Report([area](int32_t countdown, int32_t left) {
      return area->OnCountdownTick(countdown, left);
    })
                                     : frame::CountdownTable::Report());
  }
  return 1;
}

void uiGameFramework::StartAutoClose(int32_t seconds) {
  KillTimer(OwnWindow(), kTimerAutoClose);
  autoClose_ = seconds;
  if (seconds > 0) SetTimer(OwnWindow(), kTimerAutoClose, 1000, nullptr);
}

int uiGameFramework::ExitGame(int32_t reason) {
  if (reason != 0) {
    StartAutoClose(reason);
    ShowChatLine(kTextRed, "自动关闭倒计时,剩余%d秒", reason);
    return 0;
  }
  if (link_.state() == frame::GameServerLink::kAccepted) link_.Leave();
  CloseNow();
  return 1;
}

void uiGameFramework::CloseNow() {
  if (const HWND window = OwnWindow(); window != 0) DestroyWindow(window);
}

int uiGameFramework::OnCloseRequest() {
  if (autoClose_ == 0 && link_.state() != frame::GameServerLink::kClosed && playing_) return 0;
  // A game view that answers its title bar's close (with its own question)
  // keeps the window until that is answered.
  constexpr uint32_t kClick = 544;
  if (autoClose_ == 0 && gameArea_ != nullptr &&
      gameArea_->OnFrameworkControlEvent(kClick, 0, 0, "KW_TITLE_BAR_BTN_CLOSE") != 0)
    return 0;
  ExitGame(0);
  return 1;
}

int uiGameFramework::OnFrameworkClose() {
  for (uint32_t timer : {kTimerAutoClose, kTimerReady, kTimerCountdowns}) KillTimer(OwnWindow(), timer);
  if (gameArea_ != nullptr) {
    gameArea_->OnFrameworkClosing();
    gameArea_->OnWindowMessage(WM_DESTROY, 0, 0);
  }
  return 0;
}

// --- chat panel ---

void uiGameFramework::ShowChatLine(uint32_t colour, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string whole = protocol::FormatTextV(format, args);
  va_end(args);
  // The line fits the 1024-byte buffer with its zero, cut on a whole character.
  AppendChat(true, frame::CutText(whole.c_str(), kChatLineBytes - 1).c_str(), colour);
}

void uiGameFramework::AppendChat(bool line_break, const char* text, uint32_t colour) {
  GUI* view = FindControl("", "KW_CHAT_PANEL_RICH_VIEW");
  if (view != nullptr && view->IsKindOf(&controls::uiRichView::kTypeInfo)) {
    auto* chat = static_cast<controls::uiRichView*>(view);
    if (line_break) chat->AppendLineBreak();
    chat->AppendText(text != nullptr ? text : "", colour);
    chat->ScrollToEnd();
    return;
  }
  // Without the chat panel's view the line goes to the engine log as the
  // view would show it.
  ::engine::WriteLog(0, "%s<FONT COLOR=\"#%06x\">%s</FONT>", line_break ? "<BR>" : "", colour & 0xFFFFFFu,
                     text != nullptr ? text : "");
}

int uiGameFramework::SetChatEditText(const char* text) {
  GUI* edit = FindControl("", "KW_CHAT_PANEL_EDIT_CTRL");
  if (edit == nullptr || !edit->IsKindOf(&::chess::engine::uiEditCtrl::kTypeInfo)) return 0;
  static_cast<::chess::engine::uiEditCtrl*>(edit)->SetText(text != nullptr ? text : "");
  edit->SetShellRole(::chess::engine::kRoleActive);
  return 1;
}

int uiGameFramework::Service158(uint32_t) { return 0; }

// --- notification interface ---

int uiGameFramework::Notifier::QueryInterface(const GUID& iid, void** out) {
  if (out == nullptr) return kNoOutPointer;
  if (iid != kIidMainViewWindow && iid != kIidFrameworkNotify) return kOtherInterface;
  if (owner_ == nullptr) return kNoObject;
  *out = static_cast<FrameworkNotify*>(this);
  return 0;
}

HWND uiGameFramework::Notifier::GetWindowHandle() { return owner_ != nullptr ? owner_->OwnWindow() : 0; }

int uiGameFramework::Notifier::Notify(void* sender, uint32_t code, void* data, uint32_t size) {
  if (data == nullptr) return -1;
  auto* source = static_cast<MainViewWindow*>(sender);
  switch (code) {
    case kNotifyReleaseCapture:
      ReleaseCapture();
      return 0;
    case kNotifyMenuShow:
      if (source != nullptr && source == owner_->menu_.get()) owner_->ShowMenu();
      return 0;
    case kNotifyMenuEvent:
      if (source != nullptr && source == owner_->menu_.get() && size >= 76) {
        auto* bytes = static_cast<uint8_t*>(data);
        uint32_t values[3];
        std::memcpy(values, bytes + 64, sizeof values);
        owner_->OnMenuWindowEvent(values[0], values[1], values[2], bytes + 76);
      }
      return 0;
    case kNotifyToggleMaximize:
      owner_->SetMaximized(owner_->maximized() ? FALSE : TRUE);
      return 0;
    case kNotifyControlEvent:
      if (size < sizeof(ControlNotifyRecord)) return -1;
      {
        ControlNotifyRecord record;
        std::memcpy(&record, data, sizeof record);
        owner_->OnFrameworkNotify(source, record);
      }
      return 0;
    case kNotifyPlayerMenu:
      return owner_->OnUserListNotify(sender, static_cast<const uint8_t*>(data), size);
    case kNotifyMicroblog:
      return owner_->OnMicroblogNotify(static_cast<const uint8_t*>(data), size);
    default:
      return -1;
  }
}

}  // namespace chess::framework
