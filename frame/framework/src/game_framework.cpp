/*
 * Brings up the frame around a game, connects it to the game server and runs it until it closes.
 * OnCreate loads layout and launch data, makes the game area and the panel, and connects last.
 * From then on window messages, timers, updates and connection events drive the code, and many of
 * them are offered to the game area before the framework acts. The player table feeds the user
 * list, the video panels and the game area. panel_ and game_area_ may be null at several stages,
 * so the methods test them before use.
 */
#include "frame/framework/game_framework.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "frame/core/launch_data.h"
#include "frame/core/player_messages.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_hooks.h"
#include "frame/framework/item_view.h"
#include "frame/framework/media_window.h"
#include "frame/framework/rich_view.h"
#include "frame/framework/window_chat_view.h"
#include "frame/framework/web_chat_view.h"
#include "frame/framework/emotion_panel.h"
#include "frame/framework/user_list.h"
#include "platform/kernel/cmdline.h"
#include "platform/user/winuser.h"
#include "protocol/log.h"
#include "media_state.h"

namespace frame {

// The runner's process-wide pointers.
void SetCurrentFramework(GameFramework* framework);
void SetCurrentGameArea(GameArea* area);

namespace {

constexpr char kCloseKeyword[] = "KW_TITLE_BAR_BTN_CLOSE";
constexpr int kCloseButtonId = 502;

}  // namespace

// The base is initialized before the members, so the transport is read from context before it is
// moved into context_.
GameFramework::GameFramework(FrameworkContext context)
    : GameServerLink(context.transport), context_(std::move(context)) {
  SetReceivesRoomTexts(adapter::kChatOverRoomMessages);
}

GameFramework::~GameFramework() {
  ReleaseMediaWindow();
  // The layout records, the players and countdowns, the store, then the link
  // (a base) and the element.
  // A game view that never reached the panel is not deleted with it.
  if (game_area_ && !game_area_->GetParent()) delete game_area_;
  // Both the member and the process-wide pointer are reset at once, so the later steps of the
  // teardown find no game area. The tables are then emptied by hand, which fixes their order
  // whatever the order of the members.
  game_area_ = nullptr;
  SetCurrentGameArea(nullptr);
  config_.groups.clear();
  countdowns_.Clear();
  props_table_.Clear();
  players_.Clear();
  store_.Unload();
  SetCurrentFramework(nullptr);
}

// Puts the framework in place without OnCreate: no panel, timer or connection is made. The area
// passes into its care, as the destructor deletes one that has no parent.
void GameFramework::StandInProcess(const protocol::LaunchBlock& launch, GameArea* area) {
  SetCurrentFramework(this);
  launch_ = launch;
  game_area_ = area;
  SetCurrentGameArea(area);
}

HWND GameFramework::MainWindow() const { return context_.shell ? context_.shell->window() : 0; }

int GameFramework::TestGenderByte1(uint8_t gender) const {
  return game_area_ ? game_area_->TestGenderByte1(gender) : 0;
}
int GameFramework::TestGenderByte0(uint8_t gender) const {
  return game_area_ ? game_area_->TestGenderByte0(gender) : 0;
}

BOOL GameFramework::OnCreate(int32_t, int32_t) {
  SetCurrentFramework(this);
  if (context_.shell) context_.shell->SetRole(1, this);
  titles_.Load(context_.layout);
  // The layout has to be loaded before CreateFramePanel, which builds from the group config_
  // names.
  if (!LoadFrameworkConfig(context_.layout, context_.base_directory, &config_)) {
    engine::WriteLog(0, "错误 : 框架脚本加载失败!");
    return 0;
  }
  // The mahjong build goes on without voice and video when this fails.
  if (!CreateMediaWindow(MainWindow())) {
    engine::WriteLog(0, "CreateMediaWindow fail!");
    if (adapter::kFramePanelOfTheTable) return 0;
  }
  // Runs before the game area is made, so GetSelfId already has the launch ids when the game's
  // code starts.
  if (!LoadLaunchData()) {
    engine::WriteLog(0, "错误 : 初始化客户端失败!");
    return 0;
  }
  game_area_ = context_.hooks ? context_.hooks->CreateGameArea(0, 0, 0) : nullptr;
  SetCurrentGameArea(game_area_);
  if (!game_area_) {
    engine::WriteLog(0, "错误 : 创建游戏区失败!");
    return 0;
  }
  // The emotion panel takes the item list's place in builds with one.
  if (!adapter::kChatOverRoomMessages && adapter::kItemList && !CreateItemList()) return 0;
  if (!CreateFramePanel()) return 0;
  if constexpr (adapter::kChatOverRoomMessages) {
    auto* emotions = engine::AdoptChild(this, std::make_unique<EmotionPanel>(), [&](EmotionPanel& e) {
      return e.Create("表情面板", EmotionPanel::kSide, EmotionPanel::kSide, this, 0) != FALSE;
    });
    if (!emotions) return 0;
    emotions->Show(FALSE);
    emotion_panel_ = emotions;
  }
  LoadPropsLibrary();
  // panel_ is set from here on, so the replayed clicks below are carried out and not queued again.
  // The exchange empties the member first, so the list being walked cannot grow under the loop.
  panel_->Enable(TRUE);
  for (const WaitingControlEvent& event : std::exchange(waiting_events_, {}))
    OnOwnControl(event.code, event.kind.c_str(), event.keyword.c_str());
  game_area_->OnFrameworkPanelsCreated();
  // One tick a second for the countdown table.
  SetTimer(MainWindow(), kTimerCountdowns, 1000, nullptr);
  // Connecting comes last, so that what the server sends finds the game area, the panel and the
  // item library in place.
  return ConnectToGameServer();
}

// Whatever step fails, panel_ stays null and OnCreate gives up.
bool GameFramework::CreateFramePanel() {
  auto* panel = engine::AdoptChild(this, std::make_unique<FWPanel>(), [&](FWPanel& e) {
    return e.Create("标题栏", 1, 1, nullptr, 0) && e.SetConfig(config_.FindGroupConfig(config_.group_id));
  });
  if (!panel) return false;
  if constexpr (adapter::kFramePanelOfTheTable) panel->SetSkin(SkinSetting());
  // The panel places itself in the framework and lays its children out.
  if (!panel->CreateChildren()) {
    // Its controls back to their pools (the game view only detached)
    // before the panel goes.
    panel->ReleaseChildren();
    RemoveChild(panel, TRUE);
    return false;
  }
  // Set only once the children exist. A click raised while they are being built therefore lands in
  // waiting_events_.
  panel_ = panel;
  ConnectChatPageMenu();
  return true;
}

// The menu answer belongs to the chat view, which a rebuild may replace, so this has to run again
// after each one. The view expects 1 for a menu that was dealt with, the reverse of
// OnChatPageMenu.
void GameFramework::ConnectChatPageMenu() {
  if constexpr (adapter::kWebShellViews) {
    auto* view = static_cast<WebChatView*>(GetChatRichView());
    if (view) view->SetContextMenuAnswer([this](DWORD menu_id) { return OnChatPageMenu(menu_id) == 0 ? 1 : 0; });
  }
}

// The skin is on unless the setting says 0: no ini object, an unreadable file and an absent entry
// all give true.
bool GameFramework::SkinSetting() const {
  struct Release {
    void operator()(engine::IniFile* ini) const { ini->Release(); }
  };
  // The object is given back through its Release method and not by delete, hence the custom
  // deleter.
  std::unique_ptr<engine::IniFile, Release> ini(engine::CreateIniFile());
  const std::string path = engine::MakeEnginePath("Config.ini", nullptr, 0);
  if (!ini || !ini->LoadFile(path.c_str(), FALSE)) return true;
  return ini->GetLongValue("GAME", "SKIN", 1) != 0;
}

// The three steps build on each other: the launch record is fetched through the store, which has
// to be loaded by then. Each failure is logged with its own text and ends the start.
int GameFramework::LoadLaunchData() {
  if (!CreateSocket()) {
    engine::WriteLog(1, "%s", kTextNoTransport);
    return 0;
  }
  if (!LoadSharedStore(store_, context_.base_directory)) {
    engine::WriteLog(1, "%s", kTextNoSharedStore);
    return 0;
  }
  std::string failure;
  if (!FetchLaunchRecord(GetCommandLineA(), store_, &launch_, &failure)) {
    engine::WriteLog(1, "%s", failure.c_str());
    return 0;
  }
  return 1;
}

int GameFramework::ConnectToGameServer() {
  // The outcome is not known here. It arrives later in OnConnectionState, so the result 1 says
  // only that the attempt was made.
  Connect(LaunchPort(launch_), launch_.host);
  return 1;
}

BOOL GameFramework::OnUpdate(float seconds) {
  KeepAlive();
  TickPropsRefresh();
  // A group switch is carried out here and not in SwitchLayoutGroup, so the controls are not
  // rebuilt inside the call that asked for it.
  if (switch_pending_) CarryOutGroupSwitch();
  return adapter::Element::OnUpdate(seconds);
}

void GameFramework::OnParentSize(int32_t width, int32_t height) { SetSize(width, height); }

void GameFramework::OnSize(int32_t width, int32_t height) {
  // Worked out once, so that BeforeRelayout and AfterRelayout come as a pair around the whole
  // layout.
  const bool tell = (adapter::kGameViewHooksOfTheTable || adapter::kMediaAndRelayoutHooks) && game_area_;
  if (tell) game_area_->BeforeRelayout();
  // Placing the panel sizes it, which lays its children out.
  if (panel_) ApplyControlConfig(panel_, panel_->config());
  LayoutVideoPanels();
  adapter::Element::OnSize(width, height);
  if (tell) game_area_->AfterRelayout();
}

LRESULT GameFramework::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if constexpr (adapter::kGameViewHooksOfTheTable || adapter::kWindowMessageHookFirst) {
    // The flag decides, not the answer, so the game can claim a message and still answer 0.
    // Without a game area it stays 0 and the message goes on.
    int handled = 0;
    const LRESULT answer = game_area_ ? game_area_->OnFrameworkWindowMessage(message, wparam, lparam, &handled) : 0;
    if (handled) return answer;
  }
  if constexpr (adapter::kTimersStopOnDestroy) {
    if (message == WM_DESTROY) {
      StopTimers();
      return 0;
    }
  }
  // Timer messages and media notices are acted on here and still passed to the element below. The
  // notice test relies on the media message numbers forming one unbroken range.
  if (message == WM_TIMER) OnTimer(static_cast<UINT_PTR>(wparam));
  if (message >= kMediaConnected && message <= kMediaVideoReady) OnMediaNotice(message, wparam, lparam);
  return adapter::Element::WindowProc(message, wparam, lparam);
}

void GameFramework::OnWindowDestroyed() { StopTimers(); }

// Killing a timer that is not running does no harm, so this may be called twice, from WM_DESTROY
// and from OnWindowDestroyed.
void GameFramework::StopTimers() {
  const HWND window = MainWindow();
  KillTimer(window, kTimerAutoClose);
  KillTimer(window, kTimerReady);
  KillTimer(window, kTimerCountdowns);
}

int GameFramework::OnTimer(UINT_PTR timer) {
  switch (timer) {
    case kTimerAutoClose:
      TickAutoClose();
      break;
    case kTimerReady:
      // Nothing starts the ready countdown; it only stops.
      break;
    case kTimerCountdowns:
      // The countdowns go on without a game area too, with an empty report in place of the hook.
      countdowns_.Tick(game_area_ ? CountdownTable::Report([this](int32_t id, int32_t seconds) {
        return game_area_->OnCountdownTick(id, seconds);
      })
                                  : CountdownTable::Report());
      break;
    default:
      break;
  }
  return 1;
}

// Restarts the count from the given number, dropping one already running. Zero just cancels it.
void GameFramework::StartAutoClose(int seconds) {
  const HWND window = MainWindow();
  KillTimer(window, kTimerAutoClose);
  auto_close_ = seconds;
  if (seconds != 0) SetTimer(window, kTimerAutoClose, 1000, nullptr);
}

void GameFramework::TickAutoClose() {
  // A count of 10 gives ten notices, from 10 down to 1, one second apart. The tick after them
  // finds 0 and exits, so the game closes about 11 seconds after the start.
  if (auto_close_ > 0) {
    ShowFrameworkText(kTextRed, "自动关闭倒计时,剩余%d秒", auto_close_);
    --auto_close_;
    return;
  }
  // The timer is stopped before leaving, so no further tick can start a second exit.
  StartAutoClose(0);
  ExitGame(0);
}

// Zero leaves at once and any other number starts the countdown. A negative number is not counted
// down: the first tick exits.
int GameFramework::ExitGame(int seconds) {
  if (seconds != 0) {
    StartAutoClose(seconds);
    return 1;
  }
  Leave();
  PostQuitMessage(0);
  return 1;
}

// False keeps the window open. The request is first passed on as a click on the close button, so
// the game area can veto it as it would the click.
bool GameFramework::OnCloseRequest() {
  if (OnControlEvent(adapter::kClickCode, 0, 0, "Button", kCloseButtonId, kCloseKeyword) == 0) return false;
  // A refused leave holds only while the connection stands and no automatic close is counting.
  // After a lost connection, or during the count, the window can be closed.
  if (auto_close_ == 0 && connected_ && leave_refused_) return false;
  ExitGame(0);
  return true;
}

void GameFramework::ShowFrameworkText(uint32_t colour, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = protocol::FormatTextV(format, args);
  va_end(args);
  AppendFrameworkText(colour, text.c_str());
}

// The single exit for framework lines. It works at any time, also before the panel is built.
void GameFramework::AppendFrameworkText(uint32_t colour, const char* text) {
  adapter::Element* view = GetChatRichView();
  if (!view) {
    // Until the chat view exists the line goes to the engine log.
    engine::WriteLog(0, "<FONT COLOR=\"#%06x\">%s</FONT>", colour & 0xFFFFFF, text);
    return;
  }
  if constexpr (adapter::kWebShellViews) {
    // Emotion codes become their pictures where the faces have them.
    static_cast<WebChatView*>(view)->AppendSystemLine(text, colour);
  } else {
    auto* chat = static_cast<ChatRichView*>(view);
    chat->AppendLineBreak();
    chat->AppendColoredText(text, colour);
    chat->ScrollToEnd();
  }
}

// Returns 1 only if the line reached the chat view. The game area may take the text for itself,
// and without a view the line goes to the log, both with 0.
int GameFramework::ShowChatMessage(uint32_t text_colour, const char* text, uint32_t name_colour, const char* name) {
  if (game_area_ && game_area_->OnSystemText(text_colour, text) != 0) return 0;
  adapter::Element* view = GetChatRichView();
  if (!view) {
    // The mask drops the top byte, as the tag takes six hex digits: 0xFF102030 is written as
    // #102030.
    engine::WriteLog(0, "<FONT COLOR=\"#%06x\">%s</FONT><FONT COLOR=\"#%06x\">%s</FONT>", name_colour & 0xFFFFFF,
                     name ? name : "", text_colour & 0xFFFFFF, text ? text : "");
    return 0;
  }
  if constexpr (adapter::kWebShellViews) {
    static_cast<WebChatView*>(view)->AppendChatLine(text ? text : "", text_colour, name ? name : "", name_colour);
  } else {
    auto* chat = static_cast<ChatRichView*>(view);
    chat->AppendLineBreak();
    chat->AppendColoredText(name ? name : "", name_colour);
    chat->AppendColoredText(text ? text : "", text_colour);
    chat->AppendLineBreak();
    chat->ScrollToEnd();
  }
  return 1;
}

int GameFramework::SetChatTarget(uint32_t low, uint32_t high) {
  if constexpr (adapter::kChatOverRoomMessages) {
    // No "To:" label in this build: the target is only stored.
    chat_target_ = (uint64_t{high} << 32) | low;
    return 1;
  }
  auto* label = panel_ ? static_cast<adapter::TextCtrl*>(panel_->FindControl(
                             kMatchKind | kMatchKeyword, kKindTextCtrl, 0, "KW_CHAT_PANEL_TEXT_CHAT_TO", nullptr))
                       : nullptr;
  // In builds with the label, a layout without it leaves the old target in place.
  if (!label) return 1;
  // The high half goes into the upper 32 bits: high 2 and low 5 give 0x0000000200000005. SendChat
  // splits it again the same way.
  chat_target_ = (uint64_t{high} << 32) | low;
  const char* game_text = nullptr;
  // The game's own text wins. If the game does not answer, another player in the table is shown as
  // "To:" and the nickname. For the own id the lookup is skipped, so the label is left empty
  // unless the game names it.
  const int game_answered = game_area_ ? game_area_->GetChatTargetText(low, high, &game_text) : 0;
  std::string text = game_answered && game_text ? game_text : "";
  uint32_t self_low = 0, self_high = 0;
  const bool self = GetSelfId(&self_low, &self_high) && self_low == low && self_high == high;
  Player* player = self ? nullptr : players_.Find(low, high);
  if (player && game_area_ && !game_answered) text = std::string("To:") + player->GetNickname();
  label->ClearText();
  label->SetText(text.c_str(), 0);
  return 1;
}

adapter::Element* GameFramework::GetUserList() {
  return panel_ ? panel_->FindControl(kMatchKind | kMatchKeyword, kKindUserList, 0, "KW_USER_LIST", nullptr) : nullptr;
}

// Every row update gets the list through here, so the mask always matches the current flag and own
// id.
UserList* GameFramework::UserListForUpdate() {
  auto* list = static_cast<UserList*>(GetUserList());
  if (!list) return nullptr;
  uint32_t low = 0, high = 0;
  GetSelfId(&low, &high);
  // Only the value 1 hides the others; any other flag shows them.
  list->SetMaskOwner(hide_others_ == 1, low, high);
  return list;
}

// Stores the flag and no more. The list learns of it at the next UserListForUpdate.
int GameFramework::SetHideOtherPlayers(uint32_t flag) {
  hide_others_ = flag;
  return 1;
}

ItemView* GameFramework::GetItemView() {
  // The checked cast gives null if the control found under that keyword is of another class.
  return panel_ ? dynamic_cast<ItemView*>(
                      panel_->FindControl(kMatchKind | kMatchKeyword, kKindCfgItemView, 0, "KW_ITEM_VIEW", nullptr))
                : nullptr;
}

void GameFramework::LoadPropsLibrary() {
  ItemView* view = GetItemView();
  if (!view) return;
  std::string path = context_.base_directory;
  // A separator is added only where one is needed: "C:\Game" gives "C:\Game\Props.zip". An empty
  // base directory leaves the bare file name, which is relative to the current directory.
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += "Props.zip";
  // A failed load is logged and the frame goes on without the library.
  if (!view->catalogue().LoadXml(path.c_str())) engine::WriteLog(0, "Can't init item library!");
}

adapter::Element* GameFramework::GetChatRichView() {
  return panel_ ? panel_->FindControl(kMatchKind | kMatchKeyword, kKindRichView, 0, "KW_CHAT_PANEL_RICH_VIEW", nullptr)
                : nullptr;
}

void GameFramework::OnConnectionState(int event) {
  switch (event) {
    case kEventConnected:
      connected_ = true;
      break;
    case kEventConnectFailed:
      // connected_ falls before the countdown starts, so a refused leave no longer keeps the user
      // from closing the window.
      connected_ = false;
      ShowFrameworkText(kTextRed, "%s", "【系统提示】连接游戏服务器失败！");
      StartAutoClose(10);
      break;
    case kEventClosed:
      connected_ = false;
      ShowFrameworkText(kTextRed, "%s", "【系统提示】与游戏服务器连接断开！");
      // Game hook 1 (the slot after the packet hook) learns of the loss.
      if constexpr (adapter::kChatOverRoomMessages)
        if (game_area_) game_area_->Reserved2(0, 0, 0, 0);
      StartAutoClose(10);
      break;
    default:
      break;
  }
}

void GameFramework::GetClientVersion(uint32_t* version) {
  // Without a game area the caller's version is left untouched.
  if (game_area_) game_area_->GetGameVersion(version);
}

void GameFramework::GetPlayerConnectInfo(PlayerConnectInfo* info) {
  info->room_id = launch_.room_id;
  // The area id is the high half of the player id and the number id the low half, the same split
  // GetSelfId uses.
  info->id_high = launch_.area_id;
  info->id_low = launch_.number_id;
  // The first 32 bytes of the session text, zero-padded (no terminator needed).
  const size_t n = strnlen(launch_.session, sizeof info->session);
  std::memcpy(info->session, launch_.session, n);
  std::memset(info->session + n, 0, sizeof info->session - n);
}

void GameFramework::OnLoginResult(uint8_t result) {
  // Zero is success. For anything else the message box holds this call until the user dismisses
  // it, and only then does the game exit.
  if (result == 0) return;
  MessageBoxA(MainWindow(), "登录游戏服务器失败", "提示", MB_OK);
  ExitGame(0);
}

void GameFramework::OnPrintErrorInfo(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = protocol::FormatTextV(format, args);
  va_end(args);
  // The finished text goes in as an argument and not as the format, so a percent sign in it is not
  // read again.
  ShowFrameworkText(kTextYellow, "OnPrintErrorInfo(): %s", text.c_str());
}

// --- services ---

int GameFramework::SendGameData(uint16_t inner_id, const void* payload, uint16_t size) {
  // Ids up to 1024 are closed to games, so 1025 is the lowest one accepted. The framework's own
  // messages, such as 8 in SendPlayerReady, bypass this test by calling SendGameMessage directly.
  if (inner_id <= 1024 || !payload || size == 0 || size > kMaxInnerPayload) return 0;
  return SendGameMessage(inner_id, payload, size);
}

int GameFramework::ShowSystemText(uint32_t colour, const char* text) {
  if (game_area_ && game_area_->OnSystemText(colour, text) != 0) return 0;
  AppendFrameworkText(colour, text ? text : "");
  return 1;
}

// MatchPlayer answers 0 for a match. Without a game area the first player in the table is taken.
// On a miss *out is set to null.
int GameFramework::FindPlayerIf(uint32_t a, uint32_t b, void* context, Player** out) {
  Player* found = players_.FindFirst(
      [&](Player& p) { return !game_area_ || game_area_->MatchPlayer(a, b, context, &p) == 0; });
  if (out) *out = found;
  return found ? 1 : 0;
}

int GameFramework::GetPlayer(uint32_t low, uint32_t high, Player** out) {
  Player* found = players_.Find(low, high);
  if (out) *out = found;
  return found ? 1 : 0;
}

int GameFramework::GetSelfPlayer(Player** out) {
  uint32_t low = 0, high = 0;
  if (!GetSelfId(&low, &high)) {
    if (out) *out = nullptr;
    return 0;
  }
  return GetPlayer(low, high, out);
}

int GameFramework::GetPlayerBySeat(uint16_t seat, Player** out) {
  Player* found = players_.BySeat(seat);
  if (out) *out = found;
  return found ? 1 : 0;
}

// The id counts as known if either half is non-zero. Both outputs are written even when the answer
// is 0.
int GameFramework::GetSelfId(uint32_t* low, uint32_t* high) {
  if (low) *low = launch_.number_id;
  if (high) *high = launch_.area_id;
  return launch_.number_id != 0 || launch_.area_id != 0;
}

int GameFramework::GetPlayerIdBySeat(uint16_t seat, uint32_t* low, uint32_t* high) {
  Player* p = players_.BySeat(seat);
  const uint32_t l = p ? p->GetNumberId() : 0, h = p ? p->GetAreaId() : 0;
  if (low) *low = l;
  if (high) *high = h;
  // A seated player whose id is all zero is reported as nobody, and the outputs are zero as well.
  return p && (l != 0 || h != 0);
}

int GameFramework::SendPlayerReady() {
  KillTimer(MainWindow(), kTimerReady);
  ready_countdown_ = 0;
  // Area id in bytes 0 to 3, number id in 4 to 7, lowest byte first, and the last four stay zero.
  // An area id of 0x01020304 is sent as 04 03 02 01, whatever the byte order of the machine.
  uint8_t body[12] = {};
  for (int i = 0; i < 4; ++i) {
    body[i] = static_cast<uint8_t>(launch_.area_id >> (8 * i));
    body[4 + i] = static_cast<uint8_t>(launch_.number_id >> (8 * i));
  }
  SendGameMessage(8, body, sizeof body);
  return 1;
}

int GameFramework::SetCountdown(int32_t id, int32_t seconds) { return countdowns_.Set(id, seconds); }

int GameFramework::GetCountdown(int32_t id, int32_t* seconds) { return countdowns_.Get(id, seconds); }

// Only notes the wish; CarryOutGroupSwitch does the work at the next update. If two groups are
// accepted before that, the later one wins. The result 1 means noted, not switched.
int GameFramework::SwitchLayoutGroup(int group_id) {
  if (!panel_) return 0;
  // The table build rebuilds also for the current group.
  if (!adapter::kFramePanelOfTheTable && group_id == config_.group_id) return 0;
  switch_pending_ = true;
  switch_group_ = group_id;
  return 1;
}

void GameFramework::CarryOutGroupSwitch() {
  // Cleared first, so a switch that fails is not tried again at every update.
  switch_pending_ = false;
  const ControlConfig* group = config_.FindGroupConfig(switch_group_);
  if (!group || !panel_) return;
  if (!adapter::kFramePanelOfTheTable && switch_group_ == config_.group_id) return;
  panel_->Show(FALSE);
  const int old = config_.group_id;
  // Set before the reload, so code that reads the current group during it sees the new one. A
  // failed reload puts the old number back.
  config_.group_id = switch_group_;
  // Built with the skin flag the panel keeps.
  if (!panel_->Reload(group)) {
    config_.group_id = old;
    return;
  }
  // The reload may have made new controls, so the chat menu is connected again and the user list
  // filled from the player table before the panel is shown.
  ConnectChatPageMenu();
  RefillUserList(false);
  panel_->Show(TRUE);
  // The size has not changed, but this call lays the panel and the video panels out for the new
  // group. The game area is told after that, when the places are final.
  OnSize(GetWidth(), GetHeight());
  if (game_area_) game_area_->OnLayoutChanged();
}

// Unlike a group switch this rebuilds at once, inside the call, and keeps the current group.
int GameFramework::RebuildFramePanel(uint32_t skin) {
  if (!panel_) return 0;
  panel_->SetSkin(skin != 0);
  if (!panel_->CreateChildren()) return 0;
  ConnectChatPageMenu();
  RefillUserList(true);
  return 1;
}

// The own player gets the first row, if the table has one. With a table of A (member value 0), B
// (member value 2) and the own player C, members first gives C, B, A, and otherwise C, A, B.
void GameFramework::RefillUserList(bool members_first) {
  UserList* list = UserListForUpdate();
  if (!list) return;
  list->ClearRows();
  uint32_t self_low = 0, self_high = 0;
  const bool own = GetSelfId(&self_low, &self_high) != 0;
  if (Player* self = own ? players_.Find(self_low, self_high) : nullptr) list->UpdatePlayerRow(self_low, self_high, self);
  // Members (when first), then the others; the player map's order within.
  for (const bool members : {true, false}) {
    players_.ForEach([&](uint32_t low, uint32_t high, Player& player) {
      if (own && low == self_low && high == self_high) return;
      if (members_first && (player.GetMemberValue() > 0) != members) return;
      list->UpdatePlayerRow(low, high, &player);
    });
    // Without the member order the first pass has already listed everybody, so a second one would
    // go over the same players again.
    if (!members_first) break;
  }
}

adapter::Element* GameFramework::FindControl(const char* kind, int id, const char* keyword) {
  if (!panel_) return nullptr;
  const int k = ParseControlKind(kind);
  // The id is tried first. If no control has it, kind and keyword alone decide, so a caller with a
  // differing id still gets the control.
  if (adapter::Element* exact = panel_->FindControl(kMatchKind | kMatchId | kMatchKeyword, k, id, keyword, nullptr)) {
    return exact;
  }
  return panel_->FindControl(kMatchKind | kMatchKeyword, k, id, keyword, nullptr);
}

int GameFramework::SendPlayerPair(uint16_t inner_id, uint32_t first_low, uint32_t first_high, uint32_t second_low,
                                  uint32_t second_high, uint32_t value1, uint32_t value2) {
  Player* first = players_.Find(first_low, first_high);
  Player* second = players_.Find(second_low, second_high);
  // The body is built from both table records, so nothing is sent unless both players are present.
  if (!first || !second) return 0;
  uint8_t body[kPlayerPairBodySize] = {};
  EncodePlayerPairBody(*first, *second, value1, value2, body);
  SendGameMessage(inner_id, body, sizeof body);
  return 1;
}

int GameFramework::SendPlayerMessage12(uint32_t first_low, uint32_t first_high, uint32_t second_low,
                                       uint32_t second_high, uint32_t value1, uint32_t value2) {
  return SendPlayerPair(kInnerPlayerMessage12, first_low, first_high, second_low, second_high, value1, value2);
}

int GameFramework::SendPlayerMessage13(uint32_t first_low, uint32_t first_high, uint32_t second_low,
                                       uint32_t second_high, uint32_t value1, uint32_t value2) {
  return SendPlayerPair(kInnerPlayerMessage13, first_low, first_high, second_low, second_high, value1, value2);
}

int GameFramework::SendMessage14(uint32_t value1, uint32_t value2) {
  uint8_t body[kTwoValueBodySize] = {};
  EncodeTwoValueBody(value1, value2, body);
  SendGameMessage(kInnerMessage14, body, sizeof body);
  return 1;
}

// --- players ---

void GameFramework::AddPlayer(uint32_t low, uint32_t high, const uint8_t* info, const GamePlayerStatus* status) {
  // The table comes first, because the user list row and the game area's own lookups need the
  // record.
  players_.Add(low, high, info, status);
  if (UserList* list = UserListForUpdate()) list->UpdatePlayerRow(low, high, players_.Find(low, high));
  if (game_area_) game_area_->OnPlayerEnter(low, high, 0);
  // Fetched after the game hook, so the state the hook leaves behind decides about the video
  // panel. A looker-on gets none, and an existing panel is kept.
  Player* added = players_.Find(low, high);
  if (added && added->GetState() != kPlayerStateLookerOn && !GetVideoPanel(low, high)) EnsureVideoPanel(low, high);
}

void GameFramework::RemovePlayer(uint32_t low, uint32_t high, const uint8_t* rest) {
  uint32_t self_low = 0, self_high = 0;
  GetSelfId(&self_low, &self_high);
  // The steps use the ids the table hands to the callback, not the ones passed in, so the list,
  // the game area and the video panels follow what the table really removes.
  players_.Remove(low, high, self_low, self_high, [&](uint32_t l, uint32_t h) {
    if (UserList* list = UserListForUpdate()) list->UpdatePlayerRow(l, h, nullptr);
    if (game_area_) game_area_->OnPlayerLeave(l, h, rest);
    RemoveVideoPanel(l, h);
  });
}

}  // namespace frame
