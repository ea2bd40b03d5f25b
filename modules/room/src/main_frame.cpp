/*
 * Builds the room's elements and windows, holds the connection to the room server and takes both
 * down again. OnCreate sets up the socket and the shared store first, then CreateChildren makes
 * the elements that later calls reach through raw pointers. EnterRoomRecord decides whether the
 * open link can be kept, ConnectRoom either joins over it or connects anew, and OnUpdate keeps the
 * session alive. Messages go out through ShowRoomMessage, and an answer comes back through
 * OnMsgDlgResult to the one receiver held in message_receiver_.
 */
#include "main_frame.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "QrLib/Controls/QrMsgWnd.h"
#include "QrLib/Controls/QrScrollText.h"
#include "QrLib/Painter/SkinImage.h"
#include "panel/GameCatalogObject.h"
#include "engine/base/text.h"
#include "engine/file/file_stream.h"
#include "engine/file/paths.h"
#include "engine/file/work_folders.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "panel/LoginRecord.h"
#include "panel/ProxySettingsFile.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/identity.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"
#include "protocol/resolve.h"
#include "protocol/v10/ids.h"
#include "notices/message_box_panel.h"
#include "notices/notice_strip.h"
#include "private_chat/private_chat_window.h"
#include "controls/room_toolbar.h"
#include "room_helpers.h"
#include "info_chat_panel.h"
#include "player_list.h"
#include "player_tips.h"
#include "room_dialogs.h"
#include "table_view.h"
#include "utility/XmlDepth.h"
#include "web/web_popup.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;

const engine::EngineTypeInfo MainFrame::kTypeInfo = {"MainFrame", sizeof(MainFrame), &engine::GUI::kTypeInfo};

namespace {

// Set by OnCreate and not by the constructor, so a controller that was only constructed is not
// found through CurrentController.
MainFrame* g_current = nullptr;

}  // namespace

std::string BaseModuleName(const char* path) {
  std::string name = path ? path : "";
  // The folder goes first, so that a dot in a folder name is not taken for the start of the
  // extension: "C:\a.b\room" gives "room". Only the last dot counts after that, and "room.v2.dll"
  // gives "room.v2".
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

namespace {

// strnlen keeps the comparison inside the n bytes, so a field filled to its end without a
// terminator can be compared too.
bool SameText(const char* a, const char* b, size_t n) {
  return platform::EqualsNoCase(std::string_view(a, strnlen(a, n)), std::string_view(b, strnlen(b, n)));
}

}  // namespace

MainFrame* CurrentController() { return g_current; }

int IsOtherRoom(const RoomRecord& a, const RoomRecord& b) {
  // The port is compared as text, so "80" and "080" count as different servers.
  return SameText(a.host, b.host, sizeof a.host) && SameText(a.port, b.port, sizeof a.port) &&
                 SameText(a.game_title, b.game_title, sizeof a.game_title)
             ? 0
             : 1;
}

int RoomLog(const char* format, ...) {
  char text[4096];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // The finished text, cut to 4095 characters at most, is passed as an argument so that a percent
  // sign in it is not read as a format again.
  engine::WriteLog(1, "%s", text);
  return 1;
}

uint32_t ClientVersionForModule(const char* file_name) {
  return platform::EqualsNoCase(BaseModuleName(file_name), "TableRoom2") ? 20090420u : 20081117u;
}

// The masks keep each part within its packed width: major up to 1023, minor up to 8191, build up
// to 15 and revision up to 31. Higher bits are dropped.
VersionNumber VersionNumber::FromParts(uint32_t major, uint32_t minor, uint32_t build, uint32_t revision) {
  return VersionNumber{major & 0x3FF, minor & 0x1FFF, build & 0xF, revision & 0x1F};
}
// Each shift leaves the higher parts above the wanted one, and the masks of FromParts remove them:
// 4195428 gives 1.2.3.4.
VersionNumber VersionNumber::FromPacked(uint32_t packed) {
  return FromParts(packed >> 22, packed >> 9, packed >> 5, packed);
}
// 100020304 splits into 1, 0002, 03 and 04, which is version 1.2.3.4.
VersionNumber VersionNumber::FromDecimal(uint32_t value) {
  return FromParts(value / 100000000u, value / 10000u % 10000u, value / 100u % 100u, value % 100u);
}
uint32_t VersionNumber::Packed() const { return major << 22 | minor << 9 | build << 5 | revision; }
std::string VersionNumber::Text() const {
  char text[64];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", major, minor, build, revision);
  return text;
}

MainFrame::MainFrame(QTPInterfaceFn transport, const char* module_file)
    : transport_(transport),
      module_file_(module_file ? module_file : ""),
      link_(transport, *this, [](int, const std::string& line) { engine::WriteLog(1, "%s", line.c_str()); }),
      dispatcher_([](int, const std::string& line) { engine::WriteLog(1, "%s", line.c_str()); }),
      socket_server_(transport) {
  commands_.default_services.Attach(this);
  RegisterHandlers();
  bank_.SetController(this);
}

MainFrame::~MainFrame() {
  // The side panel's player list listens to the model: it goes first.
  delete tool_panel_;
  // Both pointers are cleared at once because chat_view_ came from the deleted panel, and methods
  // called later in the teardown may test tool_panel_ for null.
  tool_panel_ = nullptr;
  chat_view_ = nullptr;
  ClearPlayers();
  room_info_.clear();
  link_.Close();
  link_.codec().UseDefaultKey();
  // The current server is one of the two members released next, so the pointer is dropped before
  // them.
  current_server_ = nullptr;
  socket_server_.Release();
  ipc_server_.Release();
  // The game keeps running; only the room's handles go.
  CloseGameHandles();
  shared_store_.Unload();
  CloseRoomWindows();
  CloseAllPrivateChats();
  // Another controller may have been created in the meantime; its entry must stay.
  if (g_current == this) g_current = nullptr;
}

const engine::EngineTypeInfo* MainFrame::GetTypeInfo() const { return &kTypeInfo; }

void MainFrame::SetViews(LoadingPanel* loading, TableViewOps* tables, RoomViewHooks* hooks) {
  loading_ = loading ? loading : &default_loading_;
  // Without a view from the caller the room's own table view is used once it exists, and the empty
  // default before that. tables_ is thus never left null.
  tables_ = tables ? tables : table_view_ ? static_cast<TableViewOps*>(table_view_) : &default_tables_;
  hooks_ = hooks ? hooks : &default_hooks_;
}

void MainFrame::ShowMessage(const char* text, uint32_t flags, uint32_t id) {
  ShowRoomMessage(text, flags, id ? this : nullptr, id);
}

MessageBoxPanel* MainFrame::message_box() const {
  if (MessageBoxPanel* own = message_window_.box()) return own;
  return message_box_;
}

void MainFrame::ShowRoomMessage(const char* text, uint32_t flags, PopupResultCallback* receiver, uint32_t command) {
  if (!message_box_) return;
  // There is one receiver for all messages: a new message replaces the receiver of one still
  // unanswered, and a null receiver clears it.
  message_receiver_ = receiver;
  // In a window of its own the box comes above the room's side panels and
  // the lobby's windows; the element over the table view is what is left
  // when that window cannot be made.
  if (MessageBoxPanel* own = message_window_.Box(GetShellWindow())) {
    // The box reports to this controller only when somebody waits for the answer; the command
    // travels with the message and returns as value1 in OnMsgDlgResult.
    own->ShowMessage(text, flags, receiver ? this : nullptr, command, 0);
    message_window_.Show();
    return;
  }
  message_box_->ShowMessage(text, flags, receiver ? this : nullptr, command, 0);
  message_box_->CenterOn(table_view_element_, 0, 0);
  message_box_->BringToFront();
}

void MainFrame::OnMsgDlgResult(uint32_t result, uint32_t value1, uint32_t) {
  // The receiver is taken out before it is called, since its answer handling may show another
  // message. Clearing the field afterwards would wipe the receiver of that new message.
  PopupResultCallback* receiver = std::exchange(message_receiver_, nullptr);
  if (receiver) receiver->OnPopupResult(value1, static_cast<int>(result));
}

void MainFrame::AddSystemMessage(const char* text, uint32_t colour, int kind) {
  TableRoomOne::AddSystemMessage(chat_view_, text, colour, kind);
}

void MainFrame::ShowPopupNotice(const Protocol::V10::PopupRecord& record) {
  if (!record.message[0]) return;
  // When the notice window cannot show the record, the text goes to the room message box. The copy
  // is bounded by the field size, as the message may fill it without a terminator.
  if (!notice_.Show(record, GetShellWindow())) {
    const std::string message(record.message, strnlen(record.message, sizeof record.message));
    ShowRoomMessage(message.c_str(), 0x2001, nullptr, 0);
  }
}

// Ownership of the element passes in with the call. On failure the result is null and the caller's
// pointer must no longer be used; callers therefore store the returned pointer and not the one
// they passed. A null skin selects plain creation without an animation.
engine::GUI* MainFrame::AddElement(GUI* element, const char* name, const char* skin, bool visible) {
  GUI* added = engine::AdoptChild(this, std::unique_ptr<GUI>(element), [&](GUI& e) {
    return (skin ? e.CreateWithAnimation(name, skin, 0, 0, nullptr, 0) : e.Create(name, 0, 0, nullptr, 0)) != FALSE;
  });
  if (added) added->Show(visible ? TRUE : FALSE);
  return added;
}

BOOL MainFrame::OnCreate(int32_t, int32_t) {
  g_current = this;
  const HWND window = GetShellWindow();
  if (!CreateSocket()) {
    MessageBoxA(window, "网络通讯模块初始化失败!", "提示", MB_ICONERROR);
    return 0;
  }
  char path[MAX_PATH] = {};
  if (!engine::GetBinaryDirPath("Shared.dll", path, sizeof path) || !shared_store_.Load(path)) {
    MessageBoxA(window, "数据共享模块加载失败!", "提示", MB_ICONERROR);
    return 0;
  }
  SetStyleBits(engine::kStyleUpdates | engine::kStyleOwnHitTest, TRUE);
  if (!(background_ = AddElement(new GUI, "背景", "RoomRes.RoomBG", true))) return 0;
  if (!(background_mask_ = AddElement(new GUI, "房间主背景蒙板", "RoomRes.RoomBGMask", true))) return 0;
  // Both cover the whole room element (OnSize gives them its size).
  background_->SetStretch(TRUE);
  background_mask_->SetStretch(TRUE);
  QrLib::SkinImageManager& images = QrLib::SkinImageManager::Instance();
  QrLib::SkinImage** parts[] = {&tip_frame_.topLeft, &tip_frame_.top,        &tip_frame_.topRight,
                                &tip_frame_.left,    &tip_frame_.center,     &tip_frame_.right,
                                &tip_frame_.bottomLeft, &tip_frame_.bottom, &tip_frame_.bottomRight};
  static const char* const kTipParts[] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                          "Right",   "BottomLeft", "Bottom",   "BottomRight"};
  // The two arrays are paired by index, so a change to the order of one must be made in the other
  // as well.
  for (size_t i = 0; i < std::size(parts); ++i) *parts[i] = images.GetImage(std::string("TipBackground.") + kTipParts[i]);
  commands_.status = std::make_unique<QrLib::QrMsgWnd>();
  // The status window, the scrolling text and the loading panel are optional: when one cannot be
  // made, creation goes on without it.
  if (commands_.status->Create(window)) {
    status_window_ = commands_.status->m_hWnd;
    ShowWindow(status_window_, SW_HIDE);
  }
  scroll_text_ = std::make_unique<QrLib::QrScrollText>();
  if (!scroll_text_->Create(CWnd::FromHandle(window))) scroll_text_.reset();
  utilities_.Load(GetProgramDirectory(0));
  load_panel_ = std::make_unique<LoadPanel>();
  if (load_panel_->Create(window)) {
    loading_window_ = load_panel_->m_hWnd;
    default_loading_.Attach(load_panel_.get());
  } else {
    load_panel_.reset();
  }

  if (HWND parent = ::GetParent(window)) {
    SendMessageA(parent, 0x18CA, static_cast<WPARAM>(window), 0);
    // Remembers that the parent was told of this window, so that OnWindowDestroy sends the
    // matching 0x18CB message, and sends it once.
    registered_ = true;
  }
  if (!CreateChildren()) return 0;
  char toolbar[MAX_PATH] = {};
  if (!engine::GetAreaDirPath("RoomToolBar\\RoomToolBar.xml", toolbar, sizeof toolbar)) return 0;
  std::vector<uint8_t> bytes;
  if (!engine::ReadWholeFile(toolbar, &bytes)) return 0;
  // The parser reads a C string, while the file's bytes carry no terminator of their own.
  bytes.push_back(0);
  utility::ParseXmlWithinDepth(&toolbar_document_, reinterpret_cast<const char*>(bytes.data()), TIXML_ENCODING_LEGACY);
  return toolbar_document_.Error() ? 0 : 1;
}

// The order matters: the find dialog takes the table view made before it, and the last step takes
// the player list from the side panel. The first element that cannot be made ends the method with
// false, leaving the later pointers null.
bool MainFrame::CreateChildren() {
  StyleElement* style = engine::AdoptChild(this, std::make_unique<StyleElement>(), [](StyleElement& e) {
    return e.CreateStyled("RoomPanelStyle", "RoomRes.RoomPanelStyle", 9, 0) != FALSE;
  });
  if (!style) return false;
  left_frame_ = style;
  if (!(toolbar_ = static_cast<RoomToolBar*>(AddElement(new RoomToolBar, "ToolBar", nullptr, true)))) return false;
  toolbar_->SetEventTarget(this);
  auto* table_view = new TableView;
  table_view->SetLevelTable(&levels_);
  if (!(table_view_element_ = AddElement(table_view, "房间面板", nullptr, true))) return false;
  table_view_ = table_view;
  table_view_->SetEventTarget(this);
  // Only the default is replaced, so table operations given through SetViews before the creation
  // stay in use.
  if (tables_ == &default_tables_) tables_ = table_view_;
  if (!(tool_panel_ = CreateSidePanel())) return false;
  if (!(split_bar_ = AddElement(new SplitButtons, "uiSplitBar", nullptr, true))) return false;
  if (!(loudspeaker_dialog_ = static_cast<LoudspeakerDialog*>(
            AddElement(new LoudspeakerDialog, "SpeakPanel", "RoomRes.SpeakPanel", false))))
    return false;
  if (!(desk_rule_ = static_cast<uiDeskRule*>(AddElement(new uiDeskRule, "uiDeskRule", "RoomRes.DeskRulePanel", false))))
    return false;
  if (!(find_dialog_ = static_cast<FindPlayerDialog*>(
            AddElement(new FindPlayerDialog, "uiFindPanel", "RoomRes.FindPanel", false))))
    return false;
  find_dialog_->SetSources(&players_, table_view_);
  if (!(password_dialog_ = static_cast<TablePasswordDialog*>(
            AddElement(new TablePasswordDialog, "UnlockBox", "RoomRes.UnlockBox", false))))
    return false;
  for (GUI* dialog : std::initializer_list<GUI*>{loudspeaker_dialog_, desk_rule_, find_dialog_, password_dialog_})
    dialog->SetEventTarget(this);
  if (!(message_box_ = static_cast<MessageBoxPanel*>(AddElement(new MessageBoxPanel, "消息面板1", nullptr, false))))
    return false;
  if (!(chat_web_view_ = AddElement(new WebStrip, "网页视图", "RoomRes.ChatStyle", false))) return false;
  if (!(notice_board_ = static_cast<NoticeStrip*>(AddElement(new NoticeStrip, "公告", "RoomRes.NoteBG", true))))
    return false;
  notice_board_->SetEventTarget(this);
  // The controller's own notifications go to the player list, whereas the dialogs and the toolbar
  // above report to the controller.
  SetEventTarget(tool_panel_->player_list());
  return true;
}

int MainFrame::CreateSocket() {
  if (!link_.Create()) return 0;  // "Can't create socket." is logged
  // The channel servers are bound to the link's socket, which exists only after Create has
  // succeeded.
  return BindChannelSignals(link_.socket());
}

// The caller's record must hold the full 732 bytes, as that many are copied. A null record keeps
// the previous login, but the word list is loaded in either case.
void MainFrame::SetLoginRecord(const uint8_t* record) {
  if (record) std::memcpy(login_, record, sizeof login_);
  char keywords[MAX_PATH] = {};
  if (engine::GetAreaDirPath("Config\\keywords.txt", keywords, sizeof keywords)) words_.Load(keywords);
}

void MainFrame::SetGameCatalog(GameCatalogObject* catalog) {
  // Kept even without a side panel, because CreateSidePanel passes it on when the panel is made
  // later.
  catalog_ = catalog;
  if (tool_panel_) tool_panel_->SetCatalog(catalog);
  bank_.SetGameCatalog(catalog);
}

uint32_t MainFrame::GetNumberId() const {
  LoginRecord record;
  return DecodeLoginRecord(login_, sizeof login_, &record) ? static_cast<uint32_t>(record.numberId) : 0;
}

PlayerRecord* MainFrame::FindSelf() {
  // The id packs two 32-bit halves, and Find takes the low half first.
  const uint64_t self = players_.GetSelfId();
  return players_.Find(static_cast<uint32_t>(self), static_cast<uint32_t>(self >> 32));
}

const V10::RoomInfoRecord* MainFrame::FindRoomInfo(uint32_t room_id) const {
  auto it = room_info_.find(room_id);
  return it == room_info_.end() ? nullptr : it->second.get();
}

void MainFrame::EnterRoomRecord(const RoomRecord* room) {
  if (!room) return;
  // Another server (or another game) needs a new connection; a room of the
  // entered server is joined over the open link.
  const int reconnect = IsOtherRoom(*room, entered_room_);
  if (tool_panel_) tool_panel_->SetCurrentGame(room->opened_node);
  ConnectRoom(room, reconnect, 0);
}

// A null room stands for the entered one. The result is 0 when the switch is refused and 1 once
// the join or the connection attempt has been started; 1 does not mean that the server has
// answered. A nonzero force skips the refusals and also leads to a new connection, even when
// reconnect is 0.
int MainFrame::ConnectRoom(const RoomRecord* room, int reconnect, int force) {
  if (!room) room = &entered_room_;
  const RoomRecord next = *room;
  // The switch is judged before anything of the new room is taken over, so
  // that a refusal leaves record, levels and style as they were.
  if (reconnect == 0) {
    // A join over the existing link needs a live connection, so without one the request turns into
    // a reconnect. With one, asking for the room already entered is refused.
    if (!link_.socket() || !link_.socket()->IsConnected()) {
      reconnect = 1;
    } else if (force == 0 && entered_room_.room_id == next.room_id) {
      return 0;
    }
  }
  // A player at a table may not change rooms unless forced. IsAtTable gets the message flag 1, so
  // the player is told why; a room id of 0 means that no room was entered and skips the test.
  if (entered_room_.room_id != 0 && force == 0 && IsAtTable(1) == 1) return 0;

  current_room_ = next;
  RegisterVideoComponents();
  char levels[MAX_PATH] = {};
  // The game's own levels file is preferred, and the default theme's file takes its place when the
  // game has none.
  if (engine::FormatWorkDirPath(levels, sizeof levels, "Games\\%s\\theme\\levels.xml", current_room_.game_short_name) &&
      GetFileAttributesA(levels) == INVALID_FILE_ATTRIBUTES) {
    engine::GetWorkDirPath("Theme\\defaultlevels.xml", levels, sizeof levels);
  }
  if (levels[0]) {
    levels_.Load(levels);
  } else {
    levels_.Clear();
  }
  LoadRoomStyle();
  if (message_box_) message_box_->Show(FALSE);
  message_window_.Hide();

  // The desks of the previous room are emptied before the join or the connection starts, so that
  // its tables do not remain on view.
  tables_->SetDeskCount(0, 0);
  tables_->ResetDesks();
  if (reconnect == 0 && force == 0) {
    Step(6);
  } else {
    const uint16_t port = static_cast<uint16_t>(std::strtoul(current_room_.port, nullptr, 10));
    // 0xFFFF and 0xFF stand for no table and no seat: a seat held on the old connection does not
    // carry over to the new one.
    seat_action_ = 0, own_table_ = 0xFFFF, own_seat_ = 0xFF;
    previous_table_ = 0, previous_seat_ = 0;
    link_.Close();
    // A new link starts outside the session: nothing (a keep-alive of the
    // old one) goes out before its handshake.
    link_.SetState(0);
    // The proxy is set after the old link is closed and before Connect, so the new connection is
    // the first to use it.
    ApplyProxySettings();
    connect_tick_ = GetTickCount();
    char host[64] = {};
    engine::CopyText(host, sizeof host, std::string_view(current_room_.host, strnlen(current_room_.host, sizeof current_room_.host)));
    char resolved[64] = {};
    // If the name cannot be resolved, the host text itself is handed to Connect.
    if (ResolveHostAddress(host, resolved, sizeof resolved)) engine::CopyText(host, sizeof host, resolved);
    connect_tick_ = GetTickCount();
    link_.Connect(port, host);
    loading_->ShowText("正在连接服务器", 0, 0);
  }
  CloseAllPrivateChats();
  return 1;
}

// A missing, undecodable or mismatched settings file leaves the socket's proxy as it was; only a
// valid record changes it, and its kind 0 passes no host or account.
void MainFrame::ApplyProxySettings() {
  TransportSocket* socket = link_.socket();
  if (!socket) return;
  char path[MAX_PATH] = {};
  engine::MakeEnginePath("lobby.pxy", path, sizeof path);
  std::vector<uint8_t> bytes;
  if (!engine::ReadWholeFile(path, &bytes)) return;
  ProxySettingsFile settings;
  if (!DecodeProxySettings(bytes.data(), bytes.size(), &settings)) return;
  if (!settings.HasValidHeader() || settings.recordSize != ProxySettingsFile::kSize) return;
  if (settings.proxyKind == 0) {
    socket->SetProxy(0, 0, nullptr, nullptr, nullptr);
  } else {
    // An empty password field makes the transport take the protected store's.
    socket->SetProxy(settings.proxyKind, static_cast<int>(std::strtol(settings.port, nullptr, 10)), settings.host,
                     settings.user, settings.password);
  }
  std::memset(settings.password, 0, sizeof settings.password);
  std::fill(bytes.begin(), bytes.end(), 0);
}

BOOL MainFrame::OnUpdate(float seconds) {
  if (WatchGameClient()) RequestFrameWithin(500);
  // Keep-alives go out only in state 7. One sent at second 100 sets the next for second 160, and
  // an update at second 130 asks for a frame within 30000 ms, so the next one does not depend on
  // other activity in the window.
  if (session_state() == 7) {
    const uint32_t now = GetTickCount() / 1000;
    if (now >= next_keep_alive_) {
      next_keep_alive_ = now + kKeepAliveSeconds;
      SendBounded(V10::CheckAct, V10::CheckActBody{static_cast<uint16_t>(kKeepAliveSeconds)}, 2);
    }
    // The difference cannot go below zero: either the due time still lies ahead, or the block
    // above has just moved it 60 seconds on.
    RequestFrameWithin((next_keep_alive_ - now) * 1000);
  }
  return GUI::OnUpdate(seconds);
}

void MainFrame::OnChildDragging(GUI* sender, POINT* position) {
  if (table_view_element_ && sender && position) {
    // ConstrainDrag gets the position by pointer and runs before the base class, which therefore
    // sees the limited position.
    ConstrainDrag(table_view_element_->GetX(), table_view_element_->GetY(), table_view_element_->GetWidth(),
                  table_view_element_->GetHeight(), sender->GetWidth(), sender->GetHeight(), position);
  }
  GUI::OnChildDragging(sender, position);
}

engine::GUI* MainFrame::HitTest(int32_t x, int32_t y) {
  // Called inside FindElementAt's own test, so this search goes to the children.
  const POINT at{GetScreenX() + x, GetScreenY() + y};
  return FindElementAt(&at, TRUE);
}

HWND MainFrame::scroll_text_window() const { return scroll_text_ ? scroll_text_->m_hWnd : 0; }

void MainFrame::CloseRoomWindows() {
  scroll_text_.reset();
  if (status_window_ && IsWindow(status_window_)) DestroyWindow(status_window_);
  // The default loading view holds a plain pointer to the panel, so it is detached before the
  // panel is destroyed.
  default_loading_.Attach(nullptr);
  load_panel_.reset();
  status_window_ = loading_window_ = 0;
}

void MainFrame::OnWindowDestroy() {
  const HWND window = GetShellWindow();
  if (registered_) {
    if (HWND parent = ::GetParent(window)) SendMessageA(parent, 0x18CB, static_cast<WPARAM>(window), 0);
    registered_ = false;
  }
  // The link and the private chats are closed here already, when the window goes, and again by the
  // destructor; both places must tolerate the other having run first.
  link_.Close();
  CloseAllPrivateChats();
}

LRESULT MainFrame::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    OnWindowDestroy();
    return 0;
  }
  if (message == kPrivateChatFlushMessage || message == kPrivateChatCloseMessage)
    return OnPrivateChatMessage(message, lparam);
  LRESULT result = 0;
  // The room's own handling comes before the element's. Returning true stops the message here with
  // the given result, and false lets the base class process it.
  if (OnRoomWindowMessage(message, wparam, lparam, &result)) return result;
  return GUI::WindowProc(message, wparam, lparam);
}

void MainFrame::OnPopupResult(uint32_t id, int answer) {
  if (id == kReconnectPromptId && answer == IDOK) {
    if (status_window_) ShowWindow(status_window_, SW_HIDE);
    // The entered room is connected again, with force set so that neither the same room nor a seat
    // at a table refuses it.
    ConnectRoom(nullptr, 1, 1);
  }
  // Every answer is passed on, the reconnect prompt's included, so the queue handling must tell
  // its own ids apart.
  OnQueuePopupResult(id, answer);
}

}  // namespace TableRoomOne
