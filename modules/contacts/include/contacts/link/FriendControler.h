// The controller of the contacts link: login parameters, the link's state,
// requests from the frame window and the server's messages turned into
// calls of the frame window's sink.
#pragma once

#include "contacts/link/ChatSocket.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace contacts {

// What the frame window does with the link's events. Texts are GBK unless
// named raw (UTF-8 as received).
class FriendControlerSink {
 public:
  virtual void OnLoginError(uint8_t code, const std::string& text) = 0;
  virtual void ShowLoginProgress(int show, const std::string& text) = 0;
  virtual void OnSelfProfile(uint8_t result, const std::string& account, const std::string& second, uint8_t head,
                             uint32_t user_number, const std::string& nickname) = 0;
  virtual void OnGroup(const std::string& name) = 0;
  virtual void OnContact(const std::string& account, const std::string& group, const std::string& nickname,
                         const std::string& remark) = 0;
  virtual void OnPresence(const std::string& account, uint8_t presence) = 0;
  virtual void OnContactInfo(uint32_t id, const std::string& account, const std::string& info) = 0;
  virtual void OnChatMessage(const std::string& account, uint16_t value, const std::string& text) = 0;
  virtual void OnMessage62(uint32_t number, const std::string& a, const std::string& b) = 0;
  virtual void OnGroupOp(uint8_t operation, const std::string& name, const std::string& new_name) = 0;
  virtual void OnContactMoved(const std::string& account, const std::string& group) = 0;
  virtual void OnMessage68(const std::string& c, const std::string& a, const std::string& b) = 0;
  virtual void OnContactRemoved(const std::string& account) = 0;
  virtual void OnNotice(uint32_t id, const std::string& raw_name, uint8_t kind) = 0;
  virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
  virtual void OnMessage74(uint32_t value) = 0;
  virtual void OnFollowRoom(const std::string& raw_text) = 0;
  virtual void OnOpenPlatformUser(const std::string& raw_a, const std::string& raw_b) = 0;
  virtual void OnSystemMessage(uint32_t id, const std::string& raw_title, const std::string& raw_content,
                               const std::string& raw_address) = 0;
  virtual void OnSetStatusText(const std::string& raw_account, const std::string& text) = 0;
  virtual uint32_t GetLastSystemMessageId() = 0;

 protected:
  ~FriendControlerSink() = default;
};

// Decodes one received message and calls the sink's event for it; messages
// 52 (the controller's own), 79 and unknown ids call nothing. Message 62
// goes on only for `user_number`. A malformed payload throws
// (biosexception, agproexception).
void DeliverNotice(const wire::MessageBuffer& message, uint32_t user_number, FriendControlerSink& sink);

class FriendControler : public engine::SlotReceiver {
 public:
  enum LinkState { kLoggingIn = 0, kConnected = 1, kDisconnected = 2 };
  enum Mode { kCompanion = 0, kDirect = 1 };
  using LoginBlock = std::array<uint32_t, 4>;

  FriendControler();
  ~FriendControler() override;
  FriendControler(const FriendControler&) = delete;
  FriendControler& operator=(const FriendControler&) = delete;

  void SetSinkPointer(FriendControlerSink* sink) { sink_ = sink; }

  // Direct mode: stores the parameters and connects unless a socket exists.
  int Login(const char* host, int port, uint32_t user_number, int second, const char* user, const char* text);
  // Companion mode: stores the parameters; nothing connects until the
  // companion reports its port.
  int SetLoginViaCompanion(const char* host, int port, uint32_t user_number, int second, const char* user,
                           const LoginBlock& block);
  void ConnectToCompanion(const char* host, uint16_t port);
  // Ends the link; the logged-in word is cleared too.
  void Logout();
  void Close();
  void Tick();

  // Requests (nothing without a socket).
  void SetSkin(int skin_set);
  void SetPresence(uint8_t presence);
  void SetSelfInfo(const std::string& text);
  void OpenChat(const std::string& account, const std::string& status, uint32_t width, uint32_t height);
  void OpenConversation(uint32_t id, uint8_t flag, uint32_t width, uint32_t height);
  void AddGroup(const std::string& name);
  void DeleteGroup(const std::string& name);
  void RenameGroup(const std::string& name, const std::string& new_name);
  void MoveFriend(const std::string& account, const std::string& group);
  void DeleteFriend(const std::string& account);
  void SetRemark(const std::string& account, const std::string& remark);
  void ReplyFriendInfo(uint32_t id, const std::string& account, const std::string& status);
  void AddFriend(uint32_t first, int number, const std::string& name, int flag);

  int GetLoginState() const { return logged_in_; }
  int GetLinkState() const { return state_; }
  int GetMode() const { return mode_; }
  int GetSkinSet() const { return skin_set_; }
  const std::string& GetUserName() const { return user_name_; }
  int GetSecondValue() const { return second_; }
  ChatSocket* Socket() const { return socket_.get(); }

 private:
  void StoreLogin(int mode, const char* host, int port, uint32_t user_number, int second, const char* user,
                  const LoginBlock& block);
  void MakeSocket();
  void OnConnect(int error);
  void OnClose(int error);
  void Dispatch(const wire::MessageBuffer* message);
  void HandleLoginResult(const wire::MessageBuffer& message);
  void SendSkinRequest();

  ChatSocket::ConnectSignal connect_signal_;
  ChatSocket::CloseSignal close_signal_;
  ChatSocket::MessageSignal message_signal_;
  std::unique_ptr<ChatSocket> socket_;
  FriendControlerSink* sink_ = nullptr;
  int logged_in_ = 0;
  int state_ = kDisconnected;
  int mode_ = kCompanion;
  std::string host_;
  uint16_t port_ = 0;
  uint32_t user_number_ = 0;
  int second_ = 0;
  std::string user_name_;
  LoginBlock block_{};
  int skin_set_ = 1;
  bool started_network_ = false;
};

}  // namespace contacts
