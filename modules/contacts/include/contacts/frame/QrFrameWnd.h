// The contacts panel: groups and contacts, the friend list, the toolbar,
// the login page, the unread and notice queues, the system messages and
// the link controller whose events it receives.
#pragma once

#include "contacts/ContactHub.h"
#include "contacts/link/FriendControler.h"
#include "contacts/messages/SystemMessages.h"
#include "contacts/frame/QrSysMsgWnd.h"
#include "contacts/windows/ContactsControls.h"
#include "contacts/windows/QrDialogs.h"
#include "contacts/windows/QrFriendList.h"

#include "QrLib/Controls/QrSkinMenu.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace contacts {

// Messages and timers of the frame.
inline constexpr UINT kFollowRoomMessage = 2538;
inline constexpr UINT kOpenPlatformUserMessage = 20252;
inline constexpr UINT_PTR kTickTimer = 2314;
inline constexpr UINT_PTR kReconnectTimer = 2315;
inline constexpr UINT kAddFriendCommand = 2311;
inline constexpr ULONG_PTR kCompanionPortData = 291;
inline constexpr size_t kPlatformUserRecordSize = 2664;

// Commands of the context menu.
enum MenuCommand : UINT {
  kMenuMoveTo = 1332,
  kMenuAddFriend = 1333,
  kMenuNewGroup = 1334,
  kMenuRenameGroup = 1335,
  kMenuMoveToGroup = 1336,
  kMenuDelete = 1337,
  kMenuDeleteGroup = 1338,
  kMenuSendMessage = 1339,
  kMenuBlacklist = 1340,
  kMenuFollow = 1341,
  kMenuRemark = 1342,
};

// The host's folder, with its separator: the lobby's work tree
// (ZK_ENVAR_DIR_WORK), else the program's folder.
std::string HostFolder();

// The pairs of an information text ("key=value;key=value").
std::map<std::string, std::string> ParseInformation(const std::string& text);

class QrFrameWnd : public update::qrlib::HostWnd, private FriendControlerSink, private SystemMessageShow {
 public:
  QrFrameWnd();
  ~QrFrameWnd() override;

  FriendControler& Controler() { return controler_; }
  QrFriendList& FriendList() { return list_; }
  QrToolbar& Toolbar() { return toolbar_; }
  QrAnimCtrl& StatusControl() { return status_; }
  update::qrlib::ButtonWidget& LoginButton() { return login_button_; }
  QrLib::QrSkinMenu& ContextMenu() { return menu_; }
  QrMessageDlg* MessageWindow() const { return message_.get(); }
  SystemMessages& Messages() { return messages_; }
  QrSysMsgWnd& Popup() { return popup_; }

  // --- what the module's interfaces ask ---
  void SetNotifyWindow(HWND window) { notify_ = window; }
  // Stores the companion login and starts it (a guest is refused).
  void LoginViaCompanion(const char* host, int port, int user_number, int second, const char* user,
                         const FriendControler::LoginBlock& block);
  // Resets everything, then a direct login.
  void LoginDirect(const char* host, int port, int user_number, int second, const char* user, const char* text);
  void StartLogin();
  ContactRecord* FindContact(int id1, int id2, const char* name);
  int IsFriend(int id1, int id2, const char* name);
  int IsBlacklisted(int id1, int id2, const char* name);
  void MoveToBlacklist(int id1, int id2, const char* name);
  void OpenChat(const std::string& key);
  void OpenNextUnread();
  void SetSelfInfo(const std::string& text);
  // The selected contact's identifier or information text into `buffer`
  // (terminated): S_FALSE with nothing selected, E_POINTER without room.
  HRESULT CopySelected(bool information, char* buffer, int size) const;

  // --- state, for the module and its tests ---
  size_t UnreadCount() const { return unread_.size() + notices_.size(); }
  const std::vector<std::unique_ptr<GroupRecord>>& Groups() const { return groups_; }
  GroupRecord* FindGroup(const std::string& name) const;
  ContactRecord* ContactById(const std::string& id) const;
  bool RequestPending() const { return pending_ != 0; }
  int ReconnectCount() const { return reconnect_times_; }
  int ReconnectDelay() const { return reconnect_delay_; }
  const ContactRecord& Self() const { return self_; }
  HANDLE CompanionProcess() const { return companion_; }

  // Runs a command of the context menu as a choice would: the parameter of
  // "加为好友" is 1 for the selected contact, that of a "移动联系人至" entry
  // the group's place in Groups() plus 1.
  void RunCommand(UINT command, LPARAM parameter);
  // Fills the context menu for a right click on `item` (null: empty area).
  void FillMenu(FriendTreeItem* item);

  int OnCreate(LPCREATESTRUCTA cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

 protected:
  // Starts the companion program; its process handle, or 0 (tests replace it).
  virtual HANDLE StartCompanion(const std::string& program, const std::string& parameters);
  // Modal dialogs (tests replace them): the input dialog's text, or false
  // when cancelled; the confirmation's result code.
  virtual bool AskText(const std::string& title, const std::string& noun, std::string* text);
  virtual int Confirm(const std::string& title, const std::string& text);

 private:
  // FriendControlerSink
  void OnLoginError(uint8_t code, const std::string& text) override;
  void ShowLoginProgress(int show, const std::string& text) override;
  void OnSelfProfile(uint8_t result, const std::string& account, const std::string& second, uint8_t head,
                     uint32_t user_number, const std::string& nickname) override;
  void OnGroup(const std::string& name) override;
  void OnContact(const std::string& account, const std::string& group, const std::string& nickname,
                 const std::string& remark) override;
  void OnPresence(const std::string& account, uint8_t presence) override;
  void OnContactInfo(uint32_t id, const std::string& account, const std::string& info) override;
  void OnChatMessage(const std::string& account, uint16_t value, const std::string& text) override;
  void OnMessage62(uint32_t, const std::string&, const std::string&) override {}
  void OnGroupOp(uint8_t operation, const std::string& name, const std::string& new_name) override;
  void OnContactMoved(const std::string& account, const std::string& group) override;
  void OnMessage68(const std::string&, const std::string&, const std::string&) override {}
  void OnContactRemoved(const std::string& account) override;
  void OnNotice(uint32_t id, const std::string& raw_name, uint8_t kind) override;
  void ShowMessage(const std::string& text, const std::string& title) override;
  void OnMessage74(uint32_t) override {}
  void OnFollowRoom(const std::string& raw_text) override;
  void OnOpenPlatformUser(const std::string& raw_a, const std::string& raw_b) override;
  void OnSystemMessage(uint32_t id, const std::string& raw_title, const std::string& raw_content,
                       const std::string& raw_address) override;
  void OnSetStatusText(const std::string& raw_account, const std::string& text) override;
  uint32_t GetLastSystemMessageId() override { return messages_.LastShownId(); }

  // SystemMessageShow
  void ShowPopup(const std::string& title, const std::string& text, const std::string& link) override;
  void NotifyJson(const std::string& content) override;

  void ResetData();
  void CreateBuiltInGroups();
  GroupRecord* AddGroup(const std::string& name, int kind);
  void InsertGroupIntoTree(GroupRecord* group);
  void RemoveGroup(GroupRecord* group);
  void MoveContact(ContactRecord* contact, GroupRecord* to);
  void NotifyUnread();
  void PostFollow(const ContactRecord& contact);
  void ShowNotice(const std::string& text, const std::string& caption, int mode);
  void OnLoginButton(update::qrlib::ButtonWidget* button);
  void OnReconnectTimer();
  void OnCopyData(const COPYDATASTRUCT* data);
  void OnListDoubleClick(FriendTreeItem* item);
  void OnListRightClick(FriendTreeItem* item);
  void OpenChatWith(ContactRecord* contact);
  std::string HistoryPath() const;
  ContactRecord* SelectedContact() const;
  GroupRecord* SelectedGroup() const;

  FriendControler controler_;
  ContactRecord self_;
  std::vector<std::unique_ptr<GroupRecord>> groups_;
  std::map<std::string, std::unique_ptr<ContactRecord>> contacts_;
  std::map<std::string, int> contact_items_;
  std::map<std::string, int> group_items_;
  std::deque<std::string> unread_;
  std::map<uint32_t, std::pair<uint8_t, std::string>> notices_;
  QrFriendList list_;
  QrToolbar toolbar_;
  QrAnimCtrl status_;
  QrLib::QrSkinMenu menu_;
  update::qrlib::ButtonWidget login_button_;
  std::unique_ptr<QrMessageDlg> message_;
  QrSysMsgWnd popup_;
  SystemMessages messages_{*this};
  HWND notify_ = 0;
  int pending_ = 0;
  std::string renamed_from_, renamed_to_;
  int started_ = 0;
  int reconnect_times_ = 3;
  int reconnect_delay_ = 60;
  HANDLE companion_ = 0;
  bool composition_ = false;
};

}  // namespace contacts
