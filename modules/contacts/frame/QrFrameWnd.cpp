/*
 * Runs the contacts panel: a toolbar, the friend tree, a status line and a login button, fed by
 * the events of controler_. A companion login goes from StartLogin to a child process, which names
 * its port by WM_COPYDATA, and then to ConnectToCompanion; the event handlers afterwards fill the
 * tree. contacts_ and groups_ own the records, while tree rows, members lists and group pointers
 * refer to them bare, so those must go before a record is freed. Menu commands that move or delete
 * send a request, and the tree changes when the matching event arrives.
 */
#include "contacts/frame/QrFrameWnd.h"

#include "contacts/ContactHub.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/env.h"
#include "platform/kernel/module.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/user/system.h"
#include "utility/LogRecord.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace contacts {

namespace {

// A macro so that __LINE__ gives the line of the log call.
#define FRAME_LOG(severity) utility::LogRecord("QrFrameWnd", __LINE__, severity).stream()

// Group names double as keys: groups are looked up and told apart by these exact texts, so a
// changed text must match the names arriving in the link's events.
constexpr const char* kMyFriends = "我的好友";
constexpr const char* kStrangers = "陌生人";
constexpr const char* kBlacklist = "黑名单";
constexpr const char* kService = "客服";
constexpr const char* kOffline = "玩家离线";
constexpr int kToolbarHeight = 25;
constexpr UINT kStatusId = 0xFFFF;
constexpr uint32_t kChatWidth = 300, kChatHeight = 500;
// The parameter of "加为好友" on a contact: the selected one.
constexpr DWORD kWithSelectedContact = 1;

// Compares without regard to case, byte by byte. The casts are needed because tolower is undefined
// for negative values, which the bytes of Chinese text become where char is signed.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Tells whether the user may rename or delete the group; FillMenu offers those two entries on this
// answer.
bool UserDefined(const std::string& name) {
  return name != kMyFriends && name != kService && name != kStrangers && name != kBlacklist;
}

// The pattern must hold exactly one %s. The result is cut at 511 bytes, and percent signs within
// the text stay as they are because it is passed as an argument.
std::string Format(const char* pattern, const std::string& text) {
  char out[512];
  std::snprintf(out, sizeof out, pattern, text.c_str());
  return out;
}

// Returns 0 for "no room", which also covers a missing roomid and one that does not begin with a
// number. PostFollow and FillMenu both rely on that meaning.
uint32_t RoomOf(const ContactRecord& contact) {
  const auto pairs = ParseInformation(contact.information);
  const auto room = pairs.find("roomid");
  return room == pairs.end() ? 0 : static_cast<uint32_t>(std::strtoul(room->second.c_str(), nullptr, 10));
}

}  // namespace

// Splits "key=value" pairs at semicolons and each pair at its first equals sign.
// "roomid=5;x;desc=a=b" gives roomid "5" and desc "a=b"; the x has no equals sign and is dropped.
// A repeated key keeps its last value.
std::map<std::string, std::string> ParseInformation(const std::string& text) {
  std::map<std::string, std::string> pairs;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(';', at);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(at, end - at);
    const size_t equals = pair.find('=');
    if (equals != std::string::npos) pairs[pair.substr(0, equals)] = pair.substr(equals + 1);
    // After the last pair end is text.size(), so this steps one past it and ends the loop. An
    // empty text makes one pass and yields nothing.
    at = end + 1;
  }
  return pairs;
}

QrFrameWnd::QrFrameWnd() { controler_.SetSinkPointer(this); }

// The history is saved while everything still exists. The sink is then cleared, since controler_
// is destroyed after this body and must not call into a frame that is going away.
QrFrameWnd::~QrFrameWnd() {
  messages_.Save(HistoryPath());
  controler_.SetSinkPointer(nullptr);
  if (companion_) ::CloseHandle(companion_);
}

std::string HostFolder() {
  // The lobby names its work tree (where Games, Theme and res lie); without
  // it, the program's own folder.
  char work[MAX_PATH] = {};
  const DWORD n = ::GetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", work, sizeof work);
  // A value too long for the buffer makes the call return the size it needs, so n is then not
  // below the buffer size and the fallback is taken. An unset variable gives 0.
  if (n > 0 && n < sizeof work) {
    std::string folder(work, n);
    // Callers append relative paths directly, so the result must end in a separator. The fallback
    // keeps its slash for the same reason, and is empty if the path has none.
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
  }
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(0, path, sizeof path);
  std::string folder(path);
  const size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

std::string QrFrameWnd::HistoryPath() const { return HostFolder() + "ChatHis\\SysMessage.zip"; }

// ---- creation and layout ------------------------------------------------------------

int QrFrameWnd::OnCreate(LPCREATESTRUCTA cs) {
  status_.SetResourceModule(platform::ThisModule());
  status_.Create("正在登录.请稍候!", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, this, kStatusId);
  status_.LoadFrames(102, 33, 0xFFFFFF, TRUE);
  status_.SetBackgroundColour(0xFFFFFF);  // the panel's white
  status_.SetText("正在登录.请稍候!");
  status_.ShowWindow(SW_HIDE);
  list_.CreateList(RECT{0, kToolbarHeight, 10, 10}, m_hWnd);
  ::ShowWindow(list_.m_hWnd, SW_HIDE);
  toolbar_.Create(RECT{0, 0, 10, kToolbarHeight}, "QrToolbar", WS_CHILD | WS_VISIBLE, 0, m_hWnd);
  toolbar_.AddButton("BtnAddFriend", "toolbar.btnaddfriend", kAddFriendCommand, 0);
  ::ShowWindow(toolbar_.m_hWnd, SW_SHOW);
  // Connected before any row exists, so each click on a contact or group reaches the frame.
  list_.double_click_signal.Connect(this, &QrFrameWnd::OnListDoubleClick);
  list_.right_click_signal.Connect(this, &QrFrameWnd::OnListRightClick);
  menu_.Create(this);
  ApplyMenuColours(menu_);
  ::SetTimer(m_hWnd, kTickTimer, 60000, nullptr);
  const int created = update::qrlib::HostWnd::OnCreate(cs);
  login_button_.SetImagePrefix("chatpanel.norbtn");
  login_button_.SetText("登 录");
  login_button_.SetSize(login_button_.GetPreferredSize());
  login_button_.SetVisible(FALSE);
  login_button_.Listeners().Connect(this, &QrFrameWnd::OnLoginButton);
  GetRoot()->AddChild(&login_button_);
  // The load takes the current time in whole seconds, hence the division of the millisecond clock
  // by 1000.
  messages_.Load(HistoryPath(), static_cast<uint32_t>(platform::clock::WallMs() / 1000));
  popup_.CreatePopup(m_hWnd);
  return created;
}

void QrFrameWnd::OnLoginButton(update::qrlib::ButtonWidget*) { StartLogin(); }

// Can run before the children exist, which is why each handle is tested. The list gets what lies
// below the toolbar, and the height is held at 0 when the window is lower than 25 pixels.
void QrFrameWnd::OnSize(UINT type, int cx, int cy) {
  if (toolbar_.m_hWnd) ::MoveWindow(toolbar_.m_hWnd, 0, 0, cx, kToolbarHeight, TRUE);
  if (list_.m_hWnd) ::MoveWindow(list_.m_hWnd, 0, kToolbarHeight, cx, std::max(0, cy - kToolbarHeight), TRUE);
  RECT status{};
  if (status_.m_hWnd) {
    ::GetWindowRect(status_.m_hWnd, &status);
    // Centres the status line and lifts it by 30 pixels; one wider than the panel starts at 0.
    // With a panel of 260 x 500 and a status line of 100 x 40 it lands at x = 80, y = 200.
    const int w = status.right - status.left, h = status.bottom - status.top;
    ::MoveWindow(status_.m_hWnd, w > cx ? 0 : (cx - w) / 2, (cy - h) / 2 - 30, w, h, TRUE);
    const int status_height = h;
    login_button_.SetBounds((cx - login_button_.Width()) / 2 - 37, (cy - status_height) / 2 - login_button_.Height() + 5,
                            login_button_.Width(), login_button_.Height());
  }
  login_button_.SetVisible(TRUE);
  update::qrlib::HostWnd::OnSize(type, cx, cy);
}

// Destroys the popup and the notice window while the frame's own window still exists, then lets
// the base class finish.
void QrFrameWnd::OnDestroy() {
  if (popup_.m_hWnd) popup_.DestroyWindow();
  if (message_ && message_->m_hWnd) message_->DestroyWindow();
  message_.reset();
  update::qrlib::HostWnd::OnDestroy();
}

// Handles what belongs to the panel and returns TRUE for it; other messages go on to the base
// class. Unknown timers also fall through, so the base can have its own.
BOOL QrFrameWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  switch (message) {
    case WM_TIMER:
      if (wparam == kTickTimer) {
        controler_.Tick();
        *result = 0;
        return TRUE;
      }
      if (wparam == kReconnectTimer) {
        OnReconnectTimer();
        *result = 0;
        return TRUE;
      }
      break;
    case WM_COMMAND:
      if (LOWORD(wparam) == kAddFriendCommand) {
        controler_.AddFriend(0, 0, "", 0);
        *result = 0;
        return TRUE;
      }
      // Takes the whole span of ids between these two, and RunCommand ignores those it has no case
      // for. A new menu id must lie inside the span to arrive there.
      if (LOWORD(wparam) >= kMenuMoveTo && LOWORD(wparam) <= kMenuRemark) {
        RunCommand(LOWORD(wparam), lparam);
        *result = 1;
        return TRUE;
      }
      break;
    case WM_DWMCOMPOSITIONCHANGED:
      composition_ = IsDwmCompositionEnabled();
      *result = 0;
      return TRUE;
    case WM_COPYDATA:
      OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lparam));
      // Passed on to the base class as well, whether or not OnCopyData used the data.
      break;
    default:
      break;
  }
  return update::qrlib::HostWnd::OnWndMsg(message, wparam, lparam, result);
}

// ---- login --------------------------------------------------------------------------

void QrFrameWnd::LoginViaCompanion(const char* host, int port, int user_number, int second, const char* user,
                                   const FriendControler::LoginBlock& block) {
  controler_.SetLoginViaCompanion(host, port, static_cast<uint32_t>(user_number), second, user, block);
  if (user && *user) {
    StartLogin();
  } else {
    OnLoginError(25, "不支持游客登录");
  }
}

void QrFrameWnd::LoginDirect(const char* host, int port, int user_number, int second, const char* user,
                             const char* text) {
  // Must come before Login: it closes the link and would otherwise end the connection just begun.
  ResetData();
  controler_.Login(host, port, static_cast<uint32_t>(user_number), second, user, text);
}

// Begins a login from nothing, both at first and when the button is pressed. The retry counters
// start over, the display switches to the progress state, old records are dropped and the
// companion is started.
void QrFrameWnd::StartLogin() {
  reconnect_times_ = 3;
  reconnect_delay_ = 60;
  if (controler_.GetUserName().empty()) {
    OnLoginError(25, "不支持游客登录");
    return;
  }
  status_.SetText("正在登录.请稍候!");
  status_.ShowWindow(SW_SHOW);
  status_.Start(50);
  login_button_.SetVisible(FALSE);
  ::ShowWindow(list_.m_hWnd, SW_HIDE);
  ::ShowWindow(toolbar_.m_hWnd, SW_HIDE);
  ::KillTimer(m_hWnd, kReconnectTimer);
  ::SetTimer(m_hWnd, kReconnectTimer, reconnect_delay_ * 1000, nullptr);
  // OnReconnectTimer does nothing until this is set, so the timer has no effect before a first
  // login.
  started_ = 1;
  ResetData();
  const std::string program = HostFolder() + "Games\\LumioMain\\LumioMain.exe";
  char parameters[32];
  // The companion gets this window's handle as a decimal number, which tells it where to send its
  // port.
  std::snprintf(parameters, sizeof parameters, "-p %d", static_cast<int>(m_hWnd));
  FRAME_LOG(utility::LogInfo) << "启动Lumio本地进程:" << program;
  // Closing the handle does not end the old process. It does stop counting as the companion, so
  // OnCopyData ignores a port it sends later.
  if (companion_) ::CloseHandle(companion_);
  companion_ = StartCompanion(program, parameters);
  if (!companion_) FRAME_LOG(utility::LogWarning) << "开启本地进程出错:" << ::GetLastError();
}

// Returns a process handle that the caller must close, or 0 on failure. The thread handle is
// closed here because nothing waits on the thread.
HANDLE QrFrameWnd::StartCompanion(const std::string& program, const std::string& parameters) {
  // The quotes keep a path with spaces together as one argument.
  std::string command = "\"" + program + "\" " + parameters;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
    return 0;
  }
  ::CloseHandle(process.hThread);
  return process.hProcess;
}

// Takes the port the companion listens on and connects to it on this machine. A message that fails
// one of the tests is dropped and leaves the link as it was.
void QrFrameWnd::OnCopyData(const COPYDATASTRUCT* data) {
  if (!data || data->dwData != kCompanionPortData || !data->cbData || !data->lpData) return;
  // Only the companion this frame started, while it runs, may name the port.
  if (!companion_ || ::WaitForSingleObject(companion_, 0) != WAIT_TIMEOUT ||
      platform::user::MessageSenderProcessId() != ::GetProcessId(companion_)) {
    FRAME_LOG(utility::LogWarning) << "WM_COPYDATA 291 of another process ignored";
    return;
  }
  // The data need not end in a NUL: the string takes cbData bytes and is then cut at the first
  // NUL, if there is one.
  const std::string text(static_cast<const char*>(data->lpData), data->cbData);
  const std::string digits = text.substr(0, text.find('\0'));
  // At most five digits, so strtol can't overflow. "9000" passes, while "-1", "80 " and "123456"
  // are dropped here and "99" or "70000" by the range test below.
  if (digits.empty() || digits.size() > 5 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return;
  }
  const long port = std::strtol(digits.c_str(), nullptr, 10);
  if (port < 100 || port > 65535) return;
  controler_.ConnectToCompanion("127.0.0.1", static_cast<uint16_t>(port));
}

// Keeps the countdown while the link is down. Starting from 3 at 60 seconds, the count goes 2, 1,
// 0; at 0 the delay becomes 300 and the count 3 again. When that runs out too, the timer is
// stopped.
void QrFrameWnd::OnReconnectTimer() {
  FRAME_LOG(utility::LogInfo) << "检测Lumio进程是否已经断开连接:" << controler_.GetLinkState()
                              << " m_bInit:" << started_;
  if (controler_.GetLinkState() != FriendControler::kDisconnected || !started_) return;
  --reconnect_times_;
  FRAME_LOG(utility::LogInfo) << "重新连接服务器 m_nReconnectTimes:" << reconnect_times_
                              << " m_nReconnectDelay:" << reconnect_delay_;
  // The order of the two tests matters: this one resets the count to 3, so the next test does not
  // stop the timer in the same call.
  if (reconnect_delay_ == 60 && reconnect_times_ <= 0) {
    reconnect_delay_ = 300;
    reconnect_times_ = 3;
  }
  if (reconnect_delay_ == 300 && reconnect_times_ <= 0) {
    ::KillTimer(m_hWnd, kReconnectTimer);
    FRAME_LOG(utility::LogInfo) << "关闭重登录时钟";
    return;
  }
  ::SetTimer(m_hWnd, kReconnectTimer, reconnect_delay_ * 1000, nullptr);
}

// ---- data ---------------------------------------------------------------------------

void QrFrameWnd::ResetData() {
  list_.Clear();
  controler_.Close();
  messages_.Save(HistoryPath());
  contact_items_.clear();
  group_items_.clear();
  contacts_.clear();
  groups_.clear();
  unread_.clear();
  notices_.clear();
  // group_items_ must be empty by now; a name still in it would make InsertGroupIntoTree skip the
  // group, leaving it without a row.
  CreateBuiltInGroups();
  list_.SortGroups();
}

void QrFrameWnd::CreateBuiltInGroups() {
  for (auto [name, kind] : {std::pair{kMyFriends, 0}, std::pair{kStrangers, 11}, std::pair{kBlacklist, 10}}) {
    InsertGroupIntoTree(AddGroup(name, kind));
  }
}

// Returns the group of that name, made if need be; an existing one keeps its id whatever kind is
// passed. Kinds 0, 11 and 10 give the ids 0, 9000 and 9001, all others 1. The pointer stays valid
// as groups_ grows, since the vector holds unique_ptrs.
GroupRecord* QrFrameWnd::AddGroup(const std::string& name, int kind) {
  if (GroupRecord* existing = FindGroup(name)) return existing;
  auto group = std::make_unique<GroupRecord>();
  group->name = name;
  group->id = kind == 0 ? 0 : kind == 11 ? 9000 : kind == 10 ? 9001 : 1;
  groups_.push_back(std::move(group));
  return groups_.back().get();
}

void QrFrameWnd::InsertGroupIntoTree(GroupRecord* group) {
  // A name already in the map has its row, so repeated calls add no second one.
  if (!group || group_items_.count(group->name)) return;
  group->item = list_.InsertGroup(group, 1);
  group_items_[group->name] = group->item;
  list_.SortGroups();
}

GroupRecord* QrFrameWnd::FindGroup(const std::string& name) const {
  for (const auto& group : groups_) {
    if (group->name == name) return group.get();
  }
  return nullptr;
}

ContactRecord* QrFrameWnd::ContactById(const std::string& id) const {
  const auto found = contacts_.find(id);
  return found == contacts_.end() ? nullptr : found->second.get();
}

// A given name decides alone: it is compared with the nicknames, and no match gives null even if
// the ids would fit. Without a name the ids form the key, so 7 and 12 look up "7.12".
ContactRecord* QrFrameWnd::FindContact(int id1, int id2, const char* name) {
  if (name && *name) {
    for (const auto& [id, contact] : contacts_) {
      if (contact->nickname == name) return contact.get();
    }
    return nullptr;
  }
  char key[260];
  std::snprintf(key, sizeof key, "%d.%d", id1, id2);
  return ContactById(key);
}

// The group must have no members left, or their group pointers would refer to a freed record;
// OnGroupOp moves them out first. The pointer passed in is invalid afterwards.
void QrFrameWnd::RemoveGroup(GroupRecord* group) {
  const auto item = group_items_.find(group->name);
  if (item != group_items_.end()) {
    list_.DeleteItem(item->second);
    group_items_.erase(item);
  }
  groups_.erase(std::remove_if(groups_.begin(), groups_.end(), [group](const auto& g) { return g.get() == group; }),
                groups_.end());
}

// Moves the contact between the members lists and replaces its row, so its row handle changes and
// must be read again from contact_items_. The kind follows the target group. Does nothing for a
// null contact, a null target or a contact without a group.
void QrFrameWnd::MoveContact(ContactRecord* contact, GroupRecord* to) {
  if (!contact || !to || !contact->group) return;
  GroupRecord* from = contact->group;
  from->members.erase(std::remove(from->members.begin(), from->members.end(), contact), from->members.end());
  const auto item = contact_items_.find(contact->identifier);
  if (item != contact_items_.end()) list_.DeleteItem(item->second);
  contact->group = to;
  contact->kind = to->name == kBlacklist ? ContactRecord::kBlacklisted : ContactRecord::kOrdinary;
  to->members.push_back(contact);
  contact_items_[contact->identifier] = list_.InsertContact(contact, to->item);
  list_.SortGroupContacts(to->item);
}

void QrFrameWnd::NotifyUnread() {
  if (notify_) ::SendMessageA(notify_, kUnreadCountMessage, UnreadCount(), 0);
}

// ---- the link's events --------------------------------------------------------------

void QrFrameWnd::OnLoginError(uint8_t code, const std::string& text) {
  // Codes 1 and 2 put a prefix before the text and other codes show it alone.
  const std::string message = code == 1 ? "重名登录:" + text : code == 2 ? "服务器错误:" + text : text;
  // Code 25 is used where there is no user name; a button would lead straight back to the same
  // error, so it is hidden.
  login_button_.SetVisible(code != 25 ? TRUE : FALSE);
  ::ShowWindow(list_.m_hWnd, SW_HIDE);
  status_.ShowWindow(SW_SHOW);
  status_.SetText(message);
  status_.Stop();
  ::KillTimer(m_hWnd, kReconnectTimer);
  controler_.Logout();
}

// A non-zero show puts the text in place of the list and toolbar, and zero brings those back. The
// login button accompanies the text if there is a user name to log in with.
void QrFrameWnd::ShowLoginProgress(int show, const std::string& text) {
  if (show) {
    ::ShowWindow(list_.m_hWnd, SW_HIDE);
    ::ShowWindow(toolbar_.m_hWnd, SW_HIDE);
    status_.ShowWindow(SW_SHOW);
    status_.SetText(text);
    status_.Stop();
    login_button_.SetVisible(controler_.GetUserName().empty() ? FALSE : TRUE);
  } else {
    status_.Stop();
    status_.ShowWindow(SW_HIDE);
    ::ShowWindow(list_.m_hWnd, SW_SHOW);
    ::ShowWindow(toolbar_.m_hWnd, SW_SHOW);
    login_button_.SetVisible(FALSE);
  }
}

void QrFrameWnd::OnSelfProfile(uint8_t, const std::string& account, const std::string& second, uint8_t head,
                               uint32_t user_number, const std::string& nickname) {
  self_.identifier = account;
  self_.second_text = second;
  self_.head = static_cast<char>(head);
  self_.user_number = user_number;
  self_.nickname = nickname;
  // Sends the text that SetSelfInfo stored, perhaps before the login, when it could not be sent
  // yet.
  controler_.SetSelfInfo(self_.information);
  // 5 is the value that OnPresence treats as online.
  controler_.SetPresence(5);
}

// An existing group, built-in ones included, is found by name and keeps its id and row.
void QrFrameWnd::OnGroup(const std::string& name) { InsertGroupIntoTree(AddGroup(name, 1)); }

void QrFrameWnd::OnContact(const std::string& account, const std::string& group_name, const std::string& nickname,
                           const std::string& remark) {
  // While a rename is waiting for its answer, the new name is not yet known here. Without this
  // test the contact would create a second group under that name, beside the one about to be
  // renamed.
  if (pending_ && SameName(group_name, renamed_to_)) return;
  GroupRecord* group = FindGroup(group_name);
  if (!group) {
    group = AddGroup(group_name, 1);
    InsertGroupIntoTree(group);
  }
  // Looks the contact up and adds an empty entry in one step, so a known contact keeps its record,
  // its unread state and its presence.
  auto& record = contacts_[account];
  if (!record) {
    record = std::make_unique<ContactRecord>();
    record->identifier = account;
  }
  ContactRecord* contact = record.get();
  contact->nickname = nickname;
  contact->remark = remark;
  // A record without a group is a new one and gets its first row. A known contact reported under
  // another group is moved instead, so it does not appear twice.
  if (!contact->group) {
    contact->group = group;
    contact->kind = group->name == kBlacklist ? ContactRecord::kBlacklisted : ContactRecord::kOrdinary;
    group->members.push_back(contact);
    contact_items_[account] = list_.InsertContact(contact, group->item);
    list_.SortGroupContacts(group->item);
  } else if (!SameName(contact->group->name, group->name)) {
    MoveContact(contact, group);
  }
  list_.Invalidate();
}

// Values 5, 4 and 3 mean online, busy and away; all others count as offline. Going offline also
// clears the information, so RoomOf gives 0 and the menu no longer offers to follow the contact.
void QrFrameWnd::OnPresence(const std::string& account, uint8_t presence) {
  ContactRecord* contact = ContactById(account);
  if (!contact || !contact->group) return;
  switch (presence) {
    case 5: contact->presence = ContactRecord::kOnline, contact->status_line = "玩家在线"; break;
    case 4: contact->presence = ContactRecord::kBusy, contact->status_line = "玩家繁忙"; break;
    case 3: contact->presence = ContactRecord::kAway, contact->status_line = "玩家离开"; break;
    default:
      contact->presence = ContactRecord::kOffline;
      contact->status_line.clear();
      contact->information.clear();
  }
  // Sorted again after each change of presence, before the repaint.
  list_.SortGroupContacts(contact->group->item);
  list_.Invalidate();
}

void QrFrameWnd::OnContactInfo(uint32_t id, const std::string& account, const std::string& info) {
  ContactRecord* contact = ContactById(account);
  if (!contact) return;
  contact->information = info;
  const auto pairs = ParseInformation(info);
  const auto desc = pairs.find("desc");
  if (desc != pairs.end()) contact->status_line = desc->second;
  list_.Invalidate();
  // Answers under the id of the request, with the offline text if the contact has no status line.
  controler_.ReplyFriendInfo(id, account, contact->status_line.empty() ? kOffline : contact->status_line);
}

void QrFrameWnd::OnChatMessage(const std::string& account, uint16_t, const std::string&) {
  ContactRecord* contact = ContactById(account);
  if (!contact) return;
  // An account is listed once however many messages it sends, so three messages from one contact
  // add one entry.
  if (std::find(unread_.begin(), unread_.end(), account) == unread_.end()) {
    unread_.push_back(account);
    NotifyUnread();
  }
  // The focus is put back after the row starts flashing, so a message arriving while the user
  // types elsewhere does not take the keyboard away.
  const HWND focus = ::GetFocus();
  const auto item = contact_items_.find(account);
  if (item != contact_items_.end()) list_.SetFlash(item->second, true);
  if (focus) ::SetFocus(focus);
}

// Applies a group change reported by the link: 0 adds, 1 deletes, 2 renames. Whichever it is, the
// wait is over and RunCommand accepts a rename again.
void QrFrameWnd::OnGroupOp(uint8_t operation, const std::string& name, const std::string& new_name) {
  pending_ = 0;
  if (operation == 0) {
    InsertGroupIntoTree(AddGroup(name, 1));
  } else if (operation == 1) {
    GroupRecord* group = FindGroup(name);
    GroupRecord* friends = FindGroup(kMyFriends);
    // The default group takes in the members of deleted ones, so it can't be deleted itself.
    if (!group || group == friends) return;
    // A copy, because MoveContact takes each contact out of group->members while the loop runs.
    const std::vector<ContactRecord*> members = group->members;
    for (ContactRecord* contact : members) MoveContact(contact, friends);
    RemoveGroup(group);
  } else if (operation == 2) {
    GroupRecord* group = FindGroup(name);
    if (!group) return;
    group->name = new_name;
    group->id = 1;
    // The row keeps its handle and is filed under the new name; left under the old one, later
    // lookups by name would miss it.
    const auto item = group_items_.find(name);
    if (item != group_items_.end()) {
      const int handle = item->second;
      group_items_.erase(item);
      group_items_[new_name] = handle;
    }
    renamed_to_.clear();
    list_.Invalidate();
  }
}

void QrFrameWnd::OnContactMoved(const std::string& account, const std::string& group_name) {
  // The same test as in OnContact: a move into the new name during a rename is part of that
  // rename, and the members stay where they are.
  if (pending_ && SameName(group_name, renamed_to_)) return;
  MoveContact(ContactById(account), FindGroup(group_name));
}

// Takes out each reference to the record, in the members list, the tree and the unread queue, and
// frees it last. The pointer is invalid after the final erase.
void QrFrameWnd::OnContactRemoved(const std::string& account) {
  ContactRecord* contact = ContactById(account);
  if (!contact) return;
  if (contact->group) {
    auto& members = contact->group->members;
    members.erase(std::remove(members.begin(), members.end(), contact), members.end());
  }
  const auto item = contact_items_.find(account);
  if (item != contact_items_.end()) {
    list_.DeleteItem(item->second);
    contact_items_.erase(item);
  }
  unread_.erase(std::remove(unread_.begin(), unread_.end(), account), unread_.end());
  contacts_.erase(account);
}

void QrFrameWnd::OnNotice(uint32_t id, const std::string& raw_name, uint8_t kind) {
  // A notice of kind 0 is kept once per name: a second one from the same name is dropped even
  // under a new id. Other kinds are filed by id, and an equal id replaces the earlier notice.
  if (kind == 0) {
    for (const auto& [key, notice] : notices_) {
      if (notice.first == 0 && notice.second == raw_name) return;
    }
  }
  notices_[id] = {kind, raw_name};
  NotifyUnread();
}

void QrFrameWnd::ShowMessage(const std::string& text, const std::string& title) { ShowNotice(text, title, 0); }

// Makes the window at the first call that has a caption and uses it again afterwards. An empty
// text creates the window without showing a notice, and an empty caption does nothing while there
// is no window.
void QrFrameWnd::ShowNotice(const std::string& text, const std::string& caption, int mode) {
  if (!message_) {
    if (caption.empty()) return;
    message_ = std::make_unique<QrMessageDlg>(caption, mode, 300, 150, m_hWnd);
    if (!message_->CreateModeless()) {
      // Dropped so that a later call tries again instead of using a dialog without a window.
      message_.reset();
      return;
    }
  }
  if (text.empty()) return;
  message_->ShowNotice(text, mode, 300, 150);
}

void QrFrameWnd::PostFollow(const ContactRecord& contact) {
  const uint32_t room = RoomOf(contact);
  // Posted, not sent, so the panel does not wait while the receiver enters the room.
  if (room && notify_) ::PostMessageA(notify_, kFollowRoomMessage, room, 0);
}

void QrFrameWnd::OnFollowRoom(const std::string& raw_text) {
  if (const ContactRecord* contact = ContactById(raw_text)) PostFollow(*contact);
}

void QrFrameWnd::OnOpenPlatformUser(const std::string& raw_a, const std::string& raw_b) {
  if (raw_a.find("pt.") == std::string::npos || raw_a.size() < 4) return;
  // Drops the first three characters and the last one: "pt.1234x" gives 1234. The size test above
  // guarantees at least four characters, so the length can't go below zero.
  const int64_t number = std::strtoll(raw_a.substr(3, raw_a.size() - 4).c_str(), nullptr, 10);
  // Starts as zeros, so fields not set below read as 0. The offsets are fixed by the receiver's
  // layout, and the size must reach past byte 2658, the last one written.
  std::vector<uint8_t> record(kPlatformUserRecordSize, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(record.data() + at, &v, 4); };
  put32(0, 2);
  put32(4, static_cast<uint32_t>(kPlatformUserRecordSize));
  put32(280, 1);
  std::memcpy(record.data() + 2392, &number, 8);
  // Stopping at 259 bytes leaves the zero after the text as its terminator.
  const size_t n = std::min<size_t>(raw_b.size(), 259);
  std::memcpy(record.data() + 2400, raw_b.data(), n);
  // The receiver is the window three parents up; a shorter chain means nothing is sent.
  // SendMessage is needed because the record is freed when this method returns.
  HWND third = ::GetParent(m_hWnd);
  if (third) third = ::GetParent(third);
  if (third) third = ::GetParent(third);
  if (third) ::SendMessageA(third, kOpenPlatformUserMessage, reinterpret_cast<WPARAM>(record.data()), 0);
}

void QrFrameWnd::OnSystemMessage(uint32_t id, const std::string& raw_title, const std::string& raw_content,
                                 const std::string& raw_address) {
  messages_.OnSystemMessage(id, raw_title, raw_content, raw_address);
}

// The text goes to side_text, apart from status_line, so changes of presence do not overwrite it.
void QrFrameWnd::OnSetStatusText(const std::string& raw_account, const std::string& text) {
  if (ContactRecord* contact = ContactById(raw_account)) {
    contact->side_text = text;
    list_.Invalidate();
  }
}

void QrFrameWnd::ShowPopup(const std::string& title, const std::string& text, const std::string& link) {
  popup_.LoadPage("file://" + HostFolder() + "Theme\\messages\\style_public.html", 12);
  popup_.SetMessage(title, text, link);
  popup_.Show(SIZE{235, 143}, true, 30000);
}

void QrFrameWnd::NotifyJson(const std::string& content) {
  // Sent rather than posted, as the pointer is valid during this call alone; a receiver that needs
  // the text later must copy it.
  if (notify_) ::SendMessageA(notify_, kSystemMessageMessage, 0, reinterpret_cast<LPARAM>(content.c_str()));
}

// ---- the module's requests ------------------------------------------------------------

int QrFrameWnd::IsFriend(int id1, int id2, const char* name) {
  const ContactRecord* contact = FindContact(id1, id2, name);
  // The kind alone is not enough: MoveContact marks everything outside the blacklist as ordinary,
  // strangers included, so the group is tested too.
  return contact && contact->kind == ContactRecord::kOrdinary && !(contact->group && contact->group->name == kStrangers);
}

int QrFrameWnd::IsBlacklisted(int id1, int id2, const char* name) {
  const ContactRecord* contact = FindContact(id1, id2, name);
  return contact && (contact->kind == ContactRecord::kBlacklisted ||
                     (contact->group && contact->group->name == kBlacklist));
}

void QrFrameWnd::MoveToBlacklist(int id1, int id2, const char* name) {
  // Checked before the lookup, by name or by second id, so the user's own account is refused even
  // though it is not among the contacts.
  if ((name && controler_.GetUserName() == name) || id2 == controler_.GetSecondValue()) {
    ShowNotice("无法将自己加入黑名单！", "添加黑名单", 0);
    return;
  }
  ContactRecord* contact = FindContact(id1, id2, name);
  if (!contact) {
    // Someone not in the list has no record to move, so the request goes out as an add with 1 as
    // its last argument, where an ordinary add passes 0.
    controler_.AddFriend(static_cast<uint32_t>(id1), id2, name ? name : "", 1);
    return;
  }
  // Strangers are moved without a question, other contacts after a confirmation. The tree changes
  // later, through OnContactMoved.
  if ((contact->group && contact->group->name == kStrangers) ||
      Confirm("移至黑名单", Format("您确定要将好友 %s 移至黑名单吗？", contact->DisplayName())) == kResultFirst) {
    controler_.MoveFriend(contact->identifier, kBlacklist);
  }
}

void QrFrameWnd::OpenChatWith(ContactRecord* contact) {
  const auto item = contact_items_.find(contact->identifier);
  // The flashing stops even for a blacklisted contact, for whom no chat opens.
  if (item != contact_items_.end()) list_.SetFlash(item->second, false);
  if (contact->group && contact->group->name == kBlacklist) return;
  controler_.OpenChat(contact->identifier, contact->StatusText(), kChatWidth, kChatHeight);
}

// Takes the key as an identifier first and as a nickname second. If several contacts share the
// nickname, the last one in map order is used; a key matching neither is passed on as it is.
void QrFrameWnd::OpenChat(const std::string& key) {
  ContactRecord* contact = ContactById(key);
  if (!contact) {
    for (const auto& [id, record] : contacts_) {
      if (record->nickname == key) contact = record.get();
    }
  }
  if (!contact) {
    controler_.OpenChat(key, "", kChatWidth, kChatHeight);
    return;
  }
  OpenChatWith(contact);
}

// Opens one waiting item per call, notices before chats and the oldest chat first. The item is
// taken out before its window opens, and the new count is reported.
void QrFrameWnd::OpenNextUnread() {
  if (!notices_.empty()) {
    const uint32_t key = notices_.begin()->first;
    notices_.erase(notices_.begin());
    controler_.OpenConversation(key, 1, kChatWidth, kChatHeight);
    NotifyUnread();
    return;
  }
  if (unread_.empty()) return;
  // A copy, since pop_front destroys the queue's own string.
  const std::string id = unread_.front();
  unread_.pop_front();
  NotifyUnread();
  if (ContactRecord* contact = ContactById(id)) {
    OpenChatWith(contact);
  } else {
    controler_.OpenChat(id, "", kChatWidth, kChatHeight);
  }
}

void QrFrameWnd::SetSelfInfo(const std::string& text) {
  self_.information = text;
  // Before the login the text is just stored, and OnSelfProfile sends it once the link has
  // reported the account.
  if (controler_.GetLoginState()) controler_.SetSelfInfo(text);
}

// S_FALSE means there is nothing to copy, and this is tested before the buffer. An identifier of 4
// bytes such as "7.12" needs a size of at least 5; with less, nothing is written and E_POINTER
// comes back.
HRESULT QrFrameWnd::CopySelected(bool information, char* buffer, int size) const {
  const ContactRecord* contact = SelectedContact();
  if (!contact) return S_FALSE;
  const std::string& text = information ? contact->information : contact->identifier;
  if (text.empty()) return S_FALSE;
  // Room for the text and its terminator.
  if (!buffer || size <= 0 || static_cast<size_t>(size) <= text.size()) return E_POINTER;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return S_OK;
}

// ---- the friend list and the context menu ---------------------------------------------

ContactRecord* QrFrameWnd::SelectedContact() const {
  const FriendTreeItem* item = const_cast<QrFriendList&>(list_).GetSelectedItem();
  // The kind must be tested before the cast, because data() of a group row points to another type.
  return item && item->GetKind() == FriendTreeItem::kContact ? static_cast<ContactRecord*>(item->data()) : nullptr;
}

GroupRecord* QrFrameWnd::SelectedGroup() const {
  const FriendTreeItem* item = const_cast<QrFriendList&>(list_).GetSelectedItem();
  return item && item->GetKind() == FriendTreeItem::kGroup ? static_cast<GroupRecord*>(item->data()) : nullptr;
}

// Also called by the menu's send command, so both ways take the contact off the unread queue
// before the chat opens.
void QrFrameWnd::OnListDoubleClick(FriendTreeItem* item) {
  if (!item || item->GetKind() != FriendTreeItem::kContact) return;
  auto* contact = static_cast<ContactRecord*>(item->data());
  const auto at = std::find(unread_.begin(), unread_.end(), contact->identifier);
  if (at != unread_.end()) {
    unread_.erase(at);
    NotifyUnread();
  }
  OpenChatWith(contact);
}

void QrFrameWnd::OnListRightClick(FriendTreeItem* item) {
  FillMenu(item);
  POINT at{};
  ::GetCursorPos(&at);
  menu_.TrackPopup(at.x, at.y, this);
}

// Rebuilds the menu for the row clicked: empty space or a group, a service contact, a blacklisted
// one, a stranger, an ordinary friend. The number given with an entry comes back as RunCommand's
// parameter.
void QrFrameWnd::FillMenu(FriendTreeItem* item) {
  menu_.ClearItems();
  auto add = [this](UINT id, const char* text, DWORD data = 0) { menu_.AppendItem(id, text, 0, FALSE, data); };
  if (!item || item->GetKind() != FriendTreeItem::kContact) {
    add(kMenuAddFriend, "添加好友");
    add(kMenuNewGroup, "新建分组");
    if (item && item->GetKind() == FriendTreeItem::kGroup &&
        UserDefined(static_cast<GroupRecord*>(item->data())->name)) {
      add(kMenuRenameGroup, "重命名");
      add(kMenuDeleteGroup, "删除组");
    }
    return;
  }
  auto* contact = static_cast<ContactRecord*>(item->data());
  const std::string group = contact->group ? contact->group->name : "";
  const bool follows = RoomOf(*contact) != 0;
  if (group == kService) {
    add(kMenuSendMessage, "发送即时消息");
    add(kMenuRemark, "备注");
    if (follows) add(kMenuFollow, "跟随进入游戏");
    return;
  }
  if (group == kBlacklist) {
    add(kMenuRemark, "备注");
    if (follows) add(kMenuFollow, "跟随进入游戏");
    add(kMenuAddFriend, "加为好友", kWithSelectedContact);
    add(kMenuDelete, "从该组删除");
    return;
  }
  add(kMenuSendMessage, "发送即时消息");
  add(kMenuRemark, "备注");
  if (follows) add(kMenuFollow, "跟随进入游戏");
  if (group == kStrangers) {
    add(kMenuAddFriend, "加为好友", kWithSelectedContact);
    add(kMenuDelete, "从该组删除");
    add(kMenuBlacklist, "移至黑名单");
    return;
  }
  add(kMenuDelete, "删除好友");
  add(kMenuBlacklist, "移至黑名单");
  // ResetData creates three groups, so a fourth means there may be another group to move to.
  if (groups_.size() >= 4) {
    const int at = menu_.AppendItem(kMenuMoveTo, "移动联系人至", 0, FALSE, 0);
    QrLib::QrSkinMenu* sub = menu_.Item(at)->GetSubmenu(TRUE);
    for (size_t i = 0; i < groups_.size(); ++i) {
      const std::string& name = groups_[i]->name;
      if (name == group || name == kStrangers || name == kService || name == kBlacklist) continue;
      // Numbered from 1 so that 0 can stand for no group. With the three built-in groups and one
      // more, that one sits at index 3 and carries 4, from which RunCommand subtracts 1 again.
      sub->AppendItem(kMenuMoveToGroup, name.c_str(), 0, FALSE, static_cast<DWORD>(i + 1));
    }
  }
}

// Returns false and leaves text as it was when the dialog is closed any other way. An empty entry
// still counts as an answer, so callers test for it where it matters.
bool QrFrameWnd::AskText(const std::string& title, const std::string& noun, std::string* text) {
  QrInputDlg dialog(title, noun, m_hWnd);
  if (dialog.DoModal() != kResultFirst) return false;
  *text = dialog.GetResult();
  return true;
}

int QrFrameWnd::Confirm(const std::string& title, const std::string& text) {
  QrMessageDlg dialog(title, 4, 300, 150, m_hWnd);
  dialog.SetText(text);
  return static_cast<int>(dialog.DoModal());
}

// Carries out a menu choice on the row selected now, not on one remembered from when the menu
// opened. The contact and the group are never both set, as one row has one kind.
void QrFrameWnd::RunCommand(UINT command, LPARAM parameter) {
  ContactRecord* contact = SelectedContact();
  GroupRecord* group = SelectedGroup();
  const std::string contact_group = contact && contact->group ? contact->group->name : "";
  std::string text;
  switch (command) {
    case kMenuAddFriend: {
      // One command id serves two entries: without the parameter it opens a general add request,
      // with it the selected contact is moved to the default group if it is a stranger or
      // blacklisted.
      ContactRecord* target = parameter == kWithSelectedContact ? contact : nullptr;
      if (!target) {
        controler_.AddFriend(0, 0, "", 0);
      } else if (target->group && (target->group->name == kBlacklist || target->group->name == kStrangers)) {
        controler_.MoveFriend(target->identifier, kMyFriends);
      }
      break;
    }
    case kMenuNewGroup:
      if (AskText("添加新组", "组名", &text) && !text.empty() && !FindGroup(text)) {
        pending_ = 1;
        controler_.AddGroup(text);
      }
      break;
    case kMenuRenameGroup:
      // One rename at a time: renamed_to_ holds a single name, and OnContact and OnContactMoved
      // compare with it until the answer arrives.
      if (pending_) {
        ShowNotice("等待服务端请求中...", "提示", 4);
      } else if (group && AskText("重命名组", "组名", &text) && !text.empty() && !FindGroup(text)) {
        renamed_from_ = group->name;
        renamed_to_ = text;
        pending_ = 1;
        controler_.RenameGroup(group->name, text);
      }
      break;
    case kMenuMoveToGroup:
      // Checked again because the number is a position in groups_, which may have become shorter
      // since the menu was filled.
      if (contact && parameter > 0 && static_cast<size_t>(parameter) <= groups_.size()) {
        controler_.MoveFriend(contact->identifier, groups_[static_cast<size_t>(parameter) - 1]->name);
      }
      break;
    case kMenuDelete:
      if (!contact) break;
      // Strangers and blacklisted contacts are deleted without a question, matching the menu's
      // "remove from this group". The record itself goes in OnContactRemoved.
      if (contact_group == kStrangers || contact_group == kBlacklist ||
          Confirm("删除好友", Format("您确定要删除好友 %s 吗？", contact->DisplayName())) == kResultFirst) {
        controler_.DeleteFriend(contact->identifier);
        ::SetForegroundWindow(::GetAncestor(m_hWnd, GA_ROOT));
      }
      break;
    case kMenuDeleteGroup:
      if (group && Confirm("组删除", Format("您确定要删除 %s 组吗？", group->name)) == kResultFirst) {
        controler_.DeleteGroup(group->name);
      }
      break;
    case kMenuSendMessage:
      if (contact) OnListDoubleClick(list_.GetSelectedItem());
      break;
    case kMenuBlacklist:
      if (!contact) break;
      if (contact_group == kStrangers ||
          Confirm("移至黑名单", Format("您确定要将好友 %s 移至黑名单吗？", contact->DisplayName())) == kResultFirst) {
        controler_.MoveFriend(contact->identifier, kBlacklist);
      }
      break;
    case kMenuFollow:
      if (contact) PostFollow(*contact);
      break;
    case kMenuRemark:
      // An empty answer is accepted here and clears the remark. Unlike a move or a deletion, the
      // change shows at once, without waiting for an event.
      if (contact && AskText("修改备注", "备注", &text)) {
        if (text.size() > 50) text.resize(50);  // the GBK text's first 50 bytes
        controler_.SetRemark(contact->identifier, text);
        contact->remark = text;
        list_.Invalidate();
      }
      break;
    default:
      break;
  }
}

}  // namespace contacts
