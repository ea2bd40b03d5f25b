/*
 * Builds the main frame, lays out its parts and routes their notifications. RegisterGameGui must
 * run before a GameFrame is constructed, because the constructor copies the registered
 * configuration and CreateGameView uses the registered class. OnCreate then makes the background,
 * settings, panels, controls and game view in that order, after which StartUp reads the launch
 * data and asks for the connection. The seat count, the own seat and launch_ are shared with the
 * protocol handlers, and OnSize places everything anew from the configured sizes and the
 * back-piece table.
 */
#include "doudizhu/frame/game_frame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "doudizhu/engine/core/engine_core.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "engine/base/split_command_line.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/shell.h"
#include "platform/user/winuser.h"

namespace doudizhu {
namespace {

// The configuration is kept as a copy but the class only as a pointer, so the caller's class
// object has to stay alive as long as frames are created.
FrameConfig registered_config;
const GameGuiClass* registered_class = nullptr;
GameFrame* current_frame = nullptr;

std::string CompletedPath(const char* name) {
  const char* full = engine::CompleteEnginePath(name);
  // A std::string must not be built from a null pointer, so a failed completion becomes an empty
  // path.
  return full != nullptr ? full : "";
}

}  // namespace

// Stops the program when there is no creator function, since no game view could be made without
// one. A second call replaces the earlier registration.
void RegisterGameGui(const FrameConfig& config, const GameGuiClass* game_class) {
  if (game_class == nullptr || game_class->m_pfnCreateObject == nullptr) {
    std::fprintf(stderr, "gameframe: lpGameGuiClass && lpGameGuiClass->m_pfnCreateObject\n");
    std::abort();
  }
  registered_class = game_class;
  registered_config = config;
}

// The row number is the piece's role, and OnSize addresses rows by it: 0 covers the whole frame, 1
// is centred, 2 to 4 form the top bar, 5 to 12 the border of the game view and 13 the bottom of
// the right panel. Changing the order would move pieces to wrong places.
const FrameBackPiece kFrameBackPieces[kFrameBackPieceCount] = {
    {"frame.MainWnd", 212, 337, 20, 20},  {"frame.MainWnd", 212, 337, 120, 120}, {"frame.MainWnd", 0, 0, 288, 25},
    {"frame.MainWnd", 289, 0, 36, 25},    {"frame.MainWnd", 326, 0, 90, 25},     {"frame.MainWnd", 0, 337, 86, 86},
    {"frame.MainWnd", 0, 424, 10, 19},    {"frame.MainWnd", 0, 444, 86, 86},     {"frame.MainWnd", 87, 337, 37, 10},
    {"frame.MainWnd", 87, 520, 37, 10},   {"frame.MainWnd", 125, 337, 86, 86},   {"frame.MainWnd", 201, 424, 10, 19},
    {"frame.MainWnd", 125, 444, 86, 86},  {"frame.MainWnd", 0, 282, 211, 54},
};

const FrameConfig& RegisteredFrameConfig() { return registered_config; }
const GameGuiClass* RegisteredGameGuiClass() { return registered_class; }

// Several kinds share a colour: 5 looks like 0, 6 like 2 and 4 like 3. Spoken chat lines use 5 and
// 6, while an unknown kind gets the default.
uint32_t SystemTextColour(int kind) {
  switch (kind) {
    case 0:
    case 5:
      return 0xFF433D32;
    case 1:
      return 0xFF966400;
    case 2:
    case 6:
      return 0xFFFF0000;
    case 3:
    case 4:
      return 0xFF0000FF;
    default:
      return 0xFF000000;
  }
}

const engine::EngineTypeInfo GameFrame::kTypeInfo{"GameFrame", sizeof(GameFrame), &engine::GUI::kTypeInfo};

GameFrame::GameFrame() : config_(registered_config) {
  current_frame = this;
  engine::SetFrameServices(this);
  const int32_t seats = config_.seatCount;
  // Accepts 1 to 255 seats and takes 3 for anything else, so 0 and 300 both become 3. The result
  // is written back to config_, where it is the upper limit for SetSeatCount, and players_ gets
  // exactly that size.
  seat_count_ = static_cast<uint8_t>(seats > 0 && seats <= 255 ? seats : 3);
  config_.seatCount = seat_count_;
  players_.assign(seat_count_, SeatPlayer{});
}

GameFrame::~GameFrame() {
  // The timers belong to a window and not to this object, so they have to be stopped by hand.
  for (const auto& entry : countdowns_) KillTimer(EventWindow(), static_cast<UINT_PTR>(entry.first));
  players_.clear();
  if (settings_ != nullptr) settings_->Release();
  settings_ = nullptr;
  shared_.Unload();
  // Clears the registration only if it is still this frame's; a frame constructed later keeps its
  // own.
  if (current_frame == this) {
    current_frame = nullptr;
    engine::SetFrameServices(nullptr);
  }
}

GameFrame* GameFrame::Current() { return current_frame; }

const engine::EngineTypeInfo* GameFrame::GetTypeInfo() const { return &kTypeInfo; }

// Timers and the connection use this window. Stopping a timer needs the same window that started
// it.
HWND GameFrame::EventWindow() const { return event_window_ != 0 ? event_window_ : engine::GetMainWindow(); }

int GameFrame::CreateFrame(int32_t width, int32_t height) {
  return Create("主游戏框架", width, height, nullptr, nullptr);
}

// Creates all parts and starts the connection; a 0 from any step ends the creation. The steps
// build on each other, since StartUp needs the game view and the room title that come before it.
int GameFrame::OnCreate(int32_t width, int32_t height) {
  // The command line's words after the program are the room's key, whose
  // first bytes are the player-connect credential: never logged.
  const char* line = GetCommandLineA();
  if (line != nullptr && line[0] != '\0') {
    const std::vector<std::string> words = ::engine::SplitCommandLine(line, ::engine::TildeBeforeOther::kStayEscaped);
    engine::LogMessage(0, "CommandLine:%s (%zu words)", words.empty() ? "" : words[0].c_str(), words.size());
  }
  if (!CreateBackPieces()) {
    engine::LogMessage(0, "创建框架背景失败!");
    return 0;
  }
  if (!LoadSettings()) return 0;
  // Created without a size, which OnSize supplies through Move. It follows LoadSettings because
  // ad_url_ is read there.
  advertisement_.Create("", RECT{0, 0, 0, 0}, EventWindow());
  ShowAdvertisement(ad_url_);
  if (!CreatePanels() || !CreateWindowControls() || !CreateGameView()) return 0;
  if (!StartUp()) return 0;
  if (maximized_) ToggleMaximize();  // the game view asked for a maximised start
  return engine::GUI::OnCreate(width, height);
}

// Makes up to 14 background pieces and skips those already present, as the other creation methods
// do. A configuration without a table gives none, and OnSize passes over the missing pieces.
int GameFrame::CreateBackPieces() {
  const int count = config_.backPieces != nullptr ? std::min(config_.backPieceCount, 14) : 0;
  for (int i = 0; i < count; ++i) {
    if (back_pieces_[i] != nullptr) continue;
    // Copied because OnSize takes the pieces' original widths and heights from back_rows_.
    back_rows_[i] = config_.backPieces[i];
    const FrameBackPiece& row = back_rows_[i];
    auto* piece = new (std::nothrow) engine::GUI;
    if (piece == nullptr) {
      engine::LogMessage(1, "error: %s = new %s 时", "m_lpFrameBack[i]", "GUI");
      return 0;
    }
    // A row with an empty texture name becomes a plain element of the same size.
    const int made = row.texture[0] != '\0'
                         ? piece->CreateWithTexture("FrameBack", row.texture, row.x, row.y, row.width, row.height, this,
                                                    nullptr)
                         : piece->Create("FrameBack", row.width, row.height, this, nullptr);
    if (!made || !AddChild(piece, 0, 0)) {
      if (row.texture[0] != '\0') {
        engine::LogMessage(1, "error: %s->FromTexture(),uiname=%s,x=%d,y=%d,w=%d,h=%d,", "m_lpFrameBack[i]",
                           row.texture, row.x, row.y, row.width, row.height);
      } else {
        engine::LogMessage(1, "error: %s->Create(),uiname=%s,w=%d,h=%d", "m_lpFrameBack[i]", "FrameBack", row.width,
                           row.height);
      }
      delete piece;
      return 0;
    }
    piece->Enable(0);
    back_pieces_[i] = piece;
  }
  return 1;
}

int GameFrame::LoadSettings() {
  if (settings_ == nullptr) settings_ = engine::CreateIniReader();
  if (settings_ == nullptr) return 0;
  settings_->LoadFile(CompletedPath(config_.configFile).c_str());
  // Without an entry the address is empty, which ShowAdvertisement ignores.
  ad_url_ = settings_->GetString("WEB", "ADURL", "");
  return 1;
}

// Has the registered class make the game's view and puts it below the title bar. game_view_ is set
// only when creation and AddChild have both succeeded, so elsewhere a non-null pointer means a
// finished view.
int GameFrame::CreateGameView() {
  if (game_view_ != nullptr) return 1;
  if (registered_class == nullptr || registered_class->m_pfnCreateObject == nullptr) return 0;
  engine::GameLogicArea* view = registered_class->m_pfnCreateObject();
  if (view == nullptr) return 0;
  if (!view->Create("游戏UI", 1, 1) || !AddChild(view, 0, config_.titleBarHeight)) {
    delete view;
    return 0;
  }
  game_view_ = view;
  return 1;
}

int GameFrame::StartUp() {
  const char* line = GetCommandLineA();
  const std::vector<std::string> words =
      ::engine::SplitCommandLine(line != nullptr ? line : "", ::engine::TildeBeforeOther::kStayEscaped);
  // Word 0 is the program and word 1 the room's key, so fewer than two words leave nothing to look
  // up.
  if (words.size() < 2) {
    engine::LogMessage(1, "错误 : 命令行数据不完整!");
    return 0;
  }
  // The copy two directories up is tried first; the one under the plain name is loaded only if
  // that fails.
  if (!shared_.Load(CompletedPath("../../Shared.dll").c_str()) && !shared_.Load(CompletedPath("Shared.dll").c_str())) {
    engine::LogMessage(1, "错误 : 初始化动态数据失败!");
    return 0;
  }
  if (!shared_.FetchLaunchBlock(words[1].c_str())) return 0;
  // Must precede InitFrame and Connect: the former takes the title and the player's ids from
  // launch_, the latter the host and port.
  shared_.CopyLaunchBlock(&launch_);
  if (!InitFrame()) {
    engine::LogMessage(1, "错误 : 初始化游戏框架失败!");
    return 0;
  }
  // Only asks for the connection, and StartUp returns 1 after it; OnConnect deals with the
  // outcome.
  link_.Connect(launch_.host, launch_.port, EventWindow());
  return 1;
}

// Puts the table and all seats back to empty, at start-up and again on inner message 1. The own
// seat, role and name are kept and handed to the view anew. The result is that of LoadMagicList,
// so without a game view it is 0 and StartUp fails.
int GameFrame::InitFrame() {
  if (room_title_ != nullptr && game_view_ != nullptr) {
    room_title_->SetPosition(game_view_->GetTitlePosX(), game_view_->GetTitlePosY());
    room_title_->SetTextColor(0xFFFFFFFF);
    room_title_->SetText(launch_.game_title, 1);
  }
  std::memset(table_, 0, sizeof table_);
  for (uint8_t seat = 0; seat < seat_count_; ++seat) {
    players_[seat] = SeatPlayer{};
    players_[seat].seat = seat;
  }
  game_on_ = 0;
  if (game_view_ != nullptr) HandOwnPlayerToView();
  if (engine::GetMainWindow() != 0) SetForegroundWindow(engine::GetMainWindow());
  return game_view_ != nullptr ? game_view_->LoadMagicList() : 0;
}

// Needs a game view; InitFrame checks for one before the call.
void GameFrame::HandOwnPlayerToView() {
  game_view_->SetOwnRole(static_cast<uint8_t>(own_role_));
  game_view_->SetOwnName(own_name_);
  game_view_->SetOwnSeat(own_seat_);
  game_view_->SetOwnIdHigh(static_cast<int32_t>(launch_.area_id));
  game_view_->SetOwnIdLow(static_cast<int32_t>(launch_.number_id));
}

// Brings the window forward before the view is asked to confirm. Any answer but 1 returns 0, and
// then no leave message is sent; without a view nothing is asked.
int GameFrame::OnCloseRequest() {
  engine::RestoreMainWindow();
  if (engine::GetMainWindow() != 0) BringWindowToTop(engine::GetMainWindow());
  if (game_view_ != nullptr && game_view_->ConfirmQuit() != 1) return 0;
  Leave();
  return 1;
}

void GameFrame::Leave() { engine::SendLeave(link_); }

void GameFrame::Quit() {
  // The leave message is sent while the window still exists, and unlike OnCloseRequest this path
  // asks no confirmation.
  Leave();
  engine::DestroyMainWindow();
}

// Returns null for a seat outside the current count, so callers have to test the result.
SeatPlayer* GameFrame::GetPlayer(uint8_t seat) { return seat < seat_count_ ? &players_[seat] : nullptr; }

SeatPlayer* GameFrame::GetPlayerAtView(uint8_t position) {
  return GetPlayer(static_cast<uint8_t>(ViewToSeat(position)));
}

// Can lower the number of seats but not raise it above the configured one: with 4 configured, 3 is
// taken, while 0 and 5 both give 4. A seat below the count is therefore always a valid index into
// players_.
void GameFrame::SetSeatCount(uint8_t count) {
  const uint8_t configured = static_cast<uint8_t>(config_.seatCount);
  seat_count_ = count == 0 || count > configured ? configured : count;
}

// Turns a server seat into a place on the screen, with the own seat at position 1. With three
// seats and own seat 2, seat 2 becomes 1, seat 0 becomes 2 and seat 1 becomes 0. An out-of-range
// seat also returns 0, so callers who need the difference must check first.
int GameFrame::SeatToView(int32_t seat) {
  const int32_t n = seat_count_;
  if (seat < 0 || seat >= n) return 0;
  return ((seat + n - own_seat_) % n + 1) % n;
}

// The inverse of SeatToView: with three seats and own seat 2, positions 0, 1 and 2 give seats 1, 2
// and 0. Out-of-range positions return 0 here too.
int GameFrame::ViewToSeat(int32_t position) {
  const int32_t n = seat_count_;
  if (position < 0 || position >= n) return 0;
  return (own_seat_ + (position + n - 1) % n) % n;
}

int GameFrame::ShowSystemText(const char* text, int kind) {
  if (text == nullptr || text[0] == '\0') return 0;
  AddChatLine(SystemTextColour(kind), text);
  return 1;
}

void GameFrame::AddChatLine(uint32_t colour, const char* text) {
  if (chat_view_ != nullptr) {
    chat_view_->AddLine(colour, text);
  } else {
    // Text that arrives before the chat view exists goes to the log. The "%s" keeps percent signs
    // in the text from being read as format directives.
    engine::LogMessage(0, "%s", text);
  }
}

// Rebuilds the list from players_. Seats without a name are skipped and take no row, so players in
// seats 0 and 2 fill rows 0 and 1. Players beyond the last row are left out.
void GameFrame::RefreshScoreList() {
  if (player_list_ == nullptr) return;
  player_list_->ClearRows();
  int row = 0;
  for (const SeatPlayer& player : players_) {
    if (player.name[0] == '\0') continue;
    if (row >= uiPlayerList::kRows) break;
    player_list_->SetRow(row++, player, player.scoreGained, player.wealth, player.points, score_columns_);
  }
}

// Creates the chat view, the chat target and the player list where they are still missing. Each
// starts at 0, 0 and gets its place from OnSize, and each member is set only after AddChild, so a
// failed step leaves it null.
int GameFrame::CreatePanels() {
  if (chat_view_ == nullptr) {
    auto* view = new (std::nothrow) uiTextView;
    if (view == nullptr) {
      engine::LogMessage(1, "error: %s = new %s 时", "m_lpTextView", "uiTextView");
      return 0;
    }
    if (!view->Create("文本视图", config_.rightPanelWidth, 100, this, nullptr) || !AddChild(view, 0, 0)) {
      engine::LogMessage(1, "error: %s->Create(),uiname=%s,w=%d,h=%d", "m_lpTextView", "文本视图",
                         config_.rightPanelWidth, 100);
      delete view;
      return 0;
    }
    chat_view_ = view;
  }
  if (chat_target_ == nullptr) {
    auto* target = new (std::nothrow) engine::uiTextCtrl;
    if (target == nullptr) {
      engine::LogMessage(1, "error: %s = new %s 时", "m_lpChatName", "uiTextCtrl");
      return 0;
    }
    if (!target->Create("聊天对象", 75, 12, this, nullptr) || !AddChild(target, 0, 0)) {
      engine::LogMessage(1, "error: %s->Create(),uiname=%s,w=%d,h=%d", "m_lpChatName", "聊天对象", 75, 12);
      delete target;
      return 0;
    }
    target->SetAlign(engine::kAlignLeftMiddle);
    target->SetTextColor(0xFFE7DFCB);
    chat_target_ = target;
  }
  if (player_list_ == nullptr) {
    auto* list = new (std::nothrow) uiPlayerList;
    if (list == nullptr) {
      engine::LogMessage(1, "error: %s = new %s 时", "m_pPlayerList", "uiPlayerList");
      return 0;
    }
    if (!list->CreateWithTexture("玩家列表", kFrameSkin, 0, 118, 211, 115, this, nullptr) || !AddChild(list, 0, 0)) {
      delete list;
      return 0;
    }
    player_list_ = list;
  }
  return 1;
}

int GameFrame::CreateWindowControls() {
  if (chat_edit_ == nullptr) {
    auto* edit = new (std::nothrow) engine::uiEditCtrl;
    if (edit == nullptr) {
      engine::LogMessage(1, "error: %s = new %s 时", "m_lpEditCtrl", "uiEditCtrl");
      return 0;
    }
    if (!edit->Create("编辑输入框", 148, 12, this, nullptr) || !AddChild(edit, 0, 0)) {
      engine::LogMessage(1, "error: %s->Create(),uiname=%s,w=%d,h=%d", "m_lpEditCtrl", "编辑输入框", 148, 12);
      delete edit;
      return 0;
    }
    chat_edit_ = edit;
  }
  if (title_bar_ == nullptr) {
    auto* bar = new (std::nothrow) uiTitleBar;
    if (bar == nullptr) {
      engine::LogMessage(1, "error: %s = new %s 时", "m_pTitleBar", "uiTitleBar");
      return 0;
    }
    if (!bar->Create("窗口标题栏", 1, config_.titleBarHeight, this, nullptr) || !AddChild(bar, 0, 0)) {
      engine::LogMessage(1, "error: %s->Create(),uiname=%s,w=%d,h=%d", "m_pTitleBar", "窗口标题栏", 1,
                         config_.titleBarHeight);
      delete bar;
      return 0;
    }
    // The callback holds this frame's pointer, so the title bar must not call it after the frame
    // is gone.
    bar->OnDoubleClick([this] { ToggleMaximize(); });
    title_bar_ = bar;
  }
  if (room_title_ == nullptr) {
    auto* title = new (std::nothrow) engine::uiTextCtrl;
    if (title == nullptr) {
      engine::LogMessage(1, "error: %s = new %s 时", "m_pRoomName", "uiText");
      return 0;
    }
    if (!title->Create("房间名", 1, 1, this, nullptr) || !AddChild(title, 0, 0)) {
      engine::LogMessage(1, "error: %s->Create(),uiname=%s,w=%d,h=%d", "m_pRoomName", "房间名", 1, 1);
      delete title;
      return 0;
    }
    title->Enable(0);
    room_title_ = title;
  }
  // The rows must follow the order of the Button values, because row i becomes buttons_[i], which
  // is later looked up as kClose, kRestore and so on.
  const struct {
    const char* member;
    const char* name;
    const char* look;
    int32_t x, y;
  } buttons[kButtonCount] = {
      {"m_pButtonClose", "关闭按钮", "frame.buttonclose", 0, 0},
      {"m_pButtonRestore", "最大化按钮", "frame.buttonrestore", 0, 0},
      {"m_pButtonMax", "最大化按钮", "frame.buttonmax", 100, 100},
      {"m_pButtonMin", "最小化按钮", "frame.buttonmin", 0, 0},
      {"m_pButtonPay", "充值按钮", "frame.buttonpay", 0, 0},
      {"m_pButtonShop", "商城按钮", "frame.buttonshop", 0, 0},
      {"m_pButtonHelp", "帮助按钮", "frame.buttonhelp", 0, 0},
      {"m_pButtonSetup", "设置按钮", "frame.buttonsetup", 0, 0},
      {"m_pButtonChat", "发送聊天按钮", "frame.buttonsendchat", 0, 0},
  };
  for (int i = 0; i < kButtonCount; ++i) {
    if (buttons_[i] != nullptr) continue;
    auto* button = new (std::nothrow) engine::uiButton;
    if (button == nullptr) {
      engine::LogMessage(1, "error: %s = new %s 时", buttons[i].member, "uiButton");
      return 0;
    }
    if (!button->Create(buttons[i].name, buttons[i].look, this) || !AddChild(button, buttons[i].x, buttons[i].y)) {
      delete button;
      return 0;
    }
    buttons_[i] = button;
  }
  return 1;
}

// Flips the state the title bar reports; without a title bar the result is restored. Of the
// maximise and restore buttons only one is visible: going from restored to maximised hides the
// first and shows the second.
void GameFrame::ToggleMaximize() {
  const int restored = title_bar_ != nullptr && title_bar_->restored() ? 0 : 1;
  if (title_bar_ != nullptr) title_bar_->SetRestored(restored, config_.clientWidth, config_.clientHeight);
  maximized_ = restored ? 0 : 1;
  if (buttons_[kMaximize] != nullptr) buttons_[kMaximize]->SetVisible(restored);
  if (buttons_[kRestore] != nullptr) buttons_[kRestore]->SetVisible(!restored);
}

void GameFrame::OnChildDragging(engine::GUI* child, int32_t* x, int32_t* y) {
  if (game_view_ == nullptr || child == nullptr) return;
  const POINT at = game_view_->GetPosition();
  // The dragged position is corrected in place to stay inside the game view, with 10 free at the
  // left and at the bottom. In a view at x 0 that is 800 wide, a child 200 wide may have x 10 to
  // 600. If the child is too large for the view, the left and top limits win.
  const int32_t right = at.x + game_view_->GetWidth(), bottom = at.y + game_view_->GetHeight();
  *x = std::max(at.x + 10, std::min(*x, right - child->GetWidth()));
  *y = std::max(at.y, std::min(*y, bottom - child->GetHeight() - 10));
}

int GameFrame::SendChat() {
  if (chat_edit_ == nullptr) return 0;
  const int sent = SendChat(chat_edit_->GetNarrowText());
  // The input is emptied only after a successful send, so the text remains for another try.
  if (sent) chat_edit_->Clear();
  return sent;
}

// Tests the code first and the sender second. Enter in an edit control sends the chat whoever the
// sender is, and what is not handled here goes on to the base class.
void GameFrame::OnNotify(engine::GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyEditEnter) {
    SendChat();
    return;
  }
  if (code == engine::kNotifyButtonClick && sender != nullptr) {
    auto is = [&](Button which) { return sender == buttons_[which]; };
    if (is(kSendChat)) {
      SendChat();
    } else if (is(kPay)) {
      OpenPayPage();
    } else if (is(kShop)) {
      OpenShopPage();
    } else if (is(kSetup)) {
      if (game_view_ != nullptr) game_view_->ShowSettings();
    } else if (is(kHelp)) {
      OpenHelpPage();
    } else if (is(kMinimize)) {
      engine::MinimizeMainWindow();
    } else if (is(kMaximize) || is(kRestore)) {
      ToggleMaximize();
    } else if (is(kClose)) {
      engine::CloseMainWindow();
    } else {
      engine::GUI::OnNotify(sender, code, wparam, lparam);
    }
    return;
  }
  // The null test matters: a null sender would otherwise equal a chat_target_ that has not been
  // created.
  if (sender != nullptr && sender == chat_target_ && code == engine::kNotifyRButton) {
    chat_target_->SetText("", 0);
    return;
  }
  if (sender != nullptr && sender == player_list_ && code == kNotifyPlayerPicked) {
    const char* name = reinterpret_cast<const char*>(lparam);
    // A null name, sent by a press on the list outside its rows, empties the target.
    if (chat_target_ != nullptr) chat_target_->SetText(name != nullptr ? name : "", 0);
    return;
  }
  engine::GUI::OnNotify(sender, code, wparam, lparam);
}

void GameFrame::OpenWebAddress(const std::string& address) {
  // The shell's "open" verb also starts programs and opens files, so only text that passes as a
  // web address may get there.
  if (!platform::CheckWebAddress(address)) {
    engine::LogMessage(0, "GameFrame: not a web address, not opened");
    return;
  }
  ShellExecuteA(engine::GetMainWindow(), "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Does no check of its own; ShowAdvertisement tests the address before calling it.
void GameFrame::NavigateAdvertisement(const std::string& address) { advertisement_.Navigate(address.c_str()); }

// Lays out all parts for a new size. The right panel takes a fixed width and holds, from the top,
// the advertisement, player list, chat view and bottom piece; the game view gets the rest. At
// width 1000 with a panel of 211 the view is 789 wide.
int GameFrame::OnSize(int32_t width, int32_t height) {
  const int result = engine::GUI::OnSize(width, height);
  const int32_t title = config_.titleBarHeight, panel = config_.rightPanelWidth;
  advertisement_.Move(width - panel, title, config_.adWidth, config_.adHeight, 1);
  if (game_view_ != nullptr) {
    game_view_->SetPosition(0, title);
    game_view_->SetSize(width - panel, height - title, 1);
  }
  int32_t list_height = 0;
  if (player_list_ != nullptr) {
    player_list_->SetPosition(width - panel, title + config_.adHeight);
    list_height = player_list_->GetHeight();
  }
  if (chat_view_ != nullptr) {
    // Above the panel's bottom piece, back-piece row 13 (54 high).
    const int32_t kPanelBottom =
        config_.backPieces != nullptr && config_.backPieceCount > 13 ? config_.backPieces[13].height : 54;
    // With height 600, title 25, advertisement 150, list 115 and bottom piece 54, the chat view
    // starts at y 290 and is 256 high, ending at 546 where the bottom piece begins.
    chat_view_->SetPosition(width - panel, title + config_.adHeight + list_height);
    chat_view_->SetSize(0, height - title - config_.adHeight - list_height - kPanelBottom, 0);
  }
  if (chat_target_ != nullptr) chat_target_->SetPosition(width - 199, height - 43);
  if (chat_edit_ != nullptr) chat_edit_->SetPosition(width - 199, height - 23);
  if (title_bar_ != nullptr) {
    title_bar_->SetPosition(0, 0);
    title_bar_->SetSize(width, 0, 0);
  }
  // The border pieces around the game view and the right panel.
  auto piece = [&](int row, int32_t x, int32_t y, int32_t w, int32_t h) {
    engine::GUI* p = back_pieces_[row];
    if (p == nullptr) return;
    p->SetPosition(x, y);
    // With both sizes 0 the piece is only moved and keeps its size.
    if (w > 0 || h > 0) p->SetSize(w, h, 1);
  };
  auto w_of = [&](int row) { return back_rows_[row].width; };
  auto h_of = [&](int row) { return back_rows_[row].height; };
  const int32_t T = title;
  piece(2, 0, 0, 0, 0);
  // The two outer top pieces keep their width and the middle one fills the gap: at width 1000 with
  // pieces of 288 and 90 it runs from 288 over 622.
  piece(3, w_of(2), 0, width - w_of(2) - w_of(4), 0);
  piece(4, width - w_of(4), 0, 0, 0);
  piece(5, 0, T, 0, 0);
  // Rows 5, 7, 10 and 12 are corners, and the edges between them stretch. At height 700 with title
  // 25 and corners of 86, this edge starts at 111 and is 503 high, ending at the lower corner.
  piece(6, 0, T + h_of(5), 0, height - T - h_of(5) - h_of(7));
  piece(7, 0, height - h_of(7), 0, 0);
  piece(8, w_of(5), T, width - panel - w_of(5) - w_of(10), 0);
  piece(9, w_of(5), height - h_of(9), width - panel - w_of(7) - w_of(12), 0);
  piece(10, width - panel - w_of(10), T, 0, 0);
  piece(11, width - panel - w_of(11), T + h_of(10), 0, height - T - h_of(10) - h_of(12));
  piece(12, width - panel - w_of(12), height - h_of(12), 0, 0);
  if (back_pieces_[1] != nullptr)
    piece(1, (width - config_.adWidth - back_pieces_[1]->GetWidth()) / 2,
          (height - 25 - back_pieces_[1]->GetHeight()) / 2 + 25, 0, 0);
  piece(0, 0, 0, width, height);
  piece(13, width - w_of(13), height - h_of(13), 0, 0);
  // The window buttons from the right, then the page buttons.
  int32_t x = width - 23;
  auto place = [&](Button which, int32_t y) {
    engine::uiButton* button = buttons_[which];
    if (button == nullptr) return;
    x -= button->GetWidth();
    button->SetPosition(x, y);
  };
  place(kClose, 3);
  x -= 3;
  place(kRestore, 3);
  // Both buttons share one place, as ToggleMaximize shows only one of them, so x does not move for
  // the second.
  if (buttons_[kMaximize] != nullptr && buttons_[kRestore] != nullptr)
    buttons_[kMaximize]->SetPosition(buttons_[kRestore]->GetPosition());
  x -= 3;
  place(kMinimize, 3);
  x -= 8;
  for (Button which : {kPay, kShop, kSetup, kHelp}) {
    place(which, 4);
    x -= 3;
  }
  if (buttons_[kSendChat] != nullptr) buttons_[kSendChat]->SetPosition(width - 43, height - 44);
  return result;
}

// Takes addresses from the settings file and from the server's script alike. An empty one leaves
// the current page, and one that fails the check is logged without its text.
void GameFrame::ShowAdvertisement(const std::string& address) {
  if (address.empty()) return;
  if (!platform::CheckWebAddress(address)) {
    engine::LogMessage(0, "GameFrame: the advertisement address is no web address, not shown");
    return;
  }
  NavigateAdvertisement(address);
}

void GameFrame::OpenPayPage() {
  // The address is empty until a settings script has supplied it, and until then the button does
  // nothing.
  if (settings_ != nullptr && !pay_url_.empty()) OpenWebAddress(pay_url_);
}

void GameFrame::OpenShopPage() {
  if (settings_ != nullptr && !shop_url_.empty()) OpenWebAddress(shop_url_);
}

void GameFrame::OpenHelpPage() {
  // The view opens this page itself, so the button has no effect without one.
  if (game_view_ != nullptr) game_view_->OpenUrl(help_url_.c_str());
}

}  // namespace doudizhu
