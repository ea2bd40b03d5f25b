/*
 * Keeps the login data of a chat client, owns its one socket, and turns calls into binary requests
 * and incoming messages into calls on a sink. Login data is stored first and sent only when
 * OnConnect reports an open link; the server's answer then arrives through Dispatch. While there
 * is no socket, requests send nothing. An open link and an accepted login are tracked apart, in
 * state_ and logged_in_.
 */
#include "contacts/link/FriendControler.h"

#include "platform/kernel/codepage.h"
#include "utility/LogRecord.h"

#include <cstdio>

namespace contacts {

namespace {

#define CONTROLER_LOG(severity) utility::LogRecord("FriendControler", __LINE__, severity).stream()

constexpr uint32_t kChatWidth = 300;
constexpr uint32_t kChatHeight = 500;

}  // namespace

FriendControler::FriendControler() {
  // The startup result is kept so that the destructor runs the network cleanup only after a
  // startup that succeeded here.
  const NetworkBinding& network = BindNetwork();
  if (network.bound()) started_network_ = network.startup() != FALSE;
}

FriendControler::~FriendControler() {
  close_signal_.Disconnect(this);  // a deliberate end is no link loss
  // The socket has to go before the network cleanup, because closing it still needs the network.
  socket_.reset();
  if (started_network_ && BindNetwork().cleanup) BindNetwork().cleanup();
  DisconnectAll();
}

// Connects the handlers before the socket starts to connect, so that no early event is missed.
// Callers check first that there is no socket. Logout takes the close handler away, and this puts
// it back for the next connection.
void FriendControler::MakeSocket() {
  connect_signal_.Connect(this, &FriendControler::OnConnect);
  close_signal_.Connect(this, &FriendControler::OnClose);
  message_signal_.Connect(this, &FriendControler::Dispatch);
  socket_ = std::make_unique<ChatSocket>(connect_signal_, close_signal_, message_signal_);
  socket_->Connect(host_.c_str(), port_);
}

void FriendControler::StoreLogin(int mode, const char* host, int port, uint32_t user_number, int second,
                                 const char* user, const LoginBlock& block) {
  logged_in_ = 0;
  state_ = kLoggingIn;
  mode_ = mode;
  host_ = host ? host : "";
  // The port is narrowed to 16 bits: 8000 stays 8000, but 70000 would become 4464, so callers must
  // pass 0 to 65535.
  port_ = static_cast<uint16_t>(port);
  user_number_ = user_number;
  second_ = second;
  user_name_ = user ? user : "";
  block_ = block;
}

// Opens a connection only when there is no socket. While one exists, even after its link was lost,
// just the stored values change, so Logout has to come first to reach another host. The result is
// 1 in both cases and says nothing about the login itself.
int FriendControler::Login(const char* host, int port, uint32_t user_number, int second, const char* user,
                           const char* text) {
  (void)text;
  StoreLogin(kDirect, host, port, user_number, second, user, {});
  if (!socket_) MakeSocket();
  return 1;
}

// Records the login without connecting. ConnectToCompanion later replaces the host and port, keeps
// the user and the block stored here, and opens the link.
int FriendControler::SetLoginViaCompanion(const char* host, int port, uint32_t user_number, int second,
                                          const char* user, const LoginBlock& block) {
  StoreLogin(kCompanion, host, port, user_number, second, user, block);
  return 1;
}

void FriendControler::ConnectToCompanion(const char* host, uint16_t port) {
  host_ = host ? host : "";
  port_ = port;
  logged_in_ = 0;
  state_ = kLoggingIn;
  if (!socket_) MakeSocket();
}

void FriendControler::Logout() {
  if (socket_) {
    // The close handler goes first; otherwise closing the socket could run OnClose and show the
    // user a lost connection after a deliberate logout.
    close_signal_.Disconnect(this);
    socket_.reset();
  }
  logged_in_ = 0;
  state_ = kDisconnected;
}

void FriendControler::Close() {
  logged_in_ = 0;
  Logout();
}

void FriendControler::Tick() {
  if (socket_) socket_->Tick();
}

void FriendControler::OnConnect(int error) {
  const std::string address = socket_ ? socket_->PeerAddress() : "";
  if (error != 0) {
    CONTROLER_LOG(utility::LogWarning) << "服务器连接失败:Error: " << error << " Ip:" << address;
    if (sink_) sink_->ShowLoginProgress(1, "服务器连接失败!");
    state_ = kDisconnected;
    SendSkinRequest();
    return;
  }
  CONTROLER_LOG(utility::LogWarning) << "服务器连接成功:Error: " << 0 << " Ip:" << address;
  if (socket_) {
    // The request is built from the values stored at this moment, not from those present when the
    // connection was started. The order and widths of the fields are the wire format.
    socket_->Send(wire::kLoginRequest, [this](PacketStream& out) {
      out.WriteU32(user_number_);
      out.WriteU8(0);
      wire::WriteText(out, user_name_, 256);
      out.WriteU16(16);
      for (uint32_t value : block_) out.WriteU32(value);
    });
  }
  CONTROLER_LOG(utility::LogInfo) << "连接本地Lumio服务";
  // Connected here means only that the link is open. logged_in_ stays 0 until HandleLoginResult
  // accepts the login.
  state_ = kConnected;
}

// Handles a link that ended without Logout. The socket object stays in place, and state_ changes
// only after the sink has been told.
void FriendControler::OnClose(int error) {
  logged_in_ = 0;
  const std::string address = socket_ ? socket_->PeerAddress() : "";
  CONTROLER_LOG(utility::LogWarning) << "服务器连接断开:Error:" << error << " Ip:" << address;
  if (sink_) sink_->ShowLoginProgress(1, "与服务器连接断开");
  state_ = kDisconnected;
}

// The login result is handled even without a sink, while other messages are dropped when there is
// none. An exception of the two caught types abandons the message part way, and steps already done
// for it stay done.
void FriendControler::Dispatch(const wire::MessageBuffer* message) {
  try {
    if (message->id == wire::kLoginResult) {
      HandleLoginResult(*message);
    } else if (sink_) {
      DeliverNotice(*message, user_number_, *sink_);
    }
  } catch (const biosexception&) {
  } catch (const agproexception&) {
  }
}

// Result 0 accepts the login and 1 refuses it; other values change nothing. The fields have to be
// read in exactly this order, since each read moves the stream on to the next field.
void FriendControler::HandleLoginResult(const wire::MessageBuffer& message) {
  PacketStream in = PacketStream::Reader(message.data, message.length);
  const uint8_t result = in.ReadU8();
  if (result == 0) {
    const std::string account = wire::ReadText(in, 256);
    const std::string second = wire::ReadText(in, 256);
    const uint8_t head = in.ReadU8();
    const uint32_t number = in.ReadU32();
    const std::string nickname = wire::ReadText(in, 256);
    // These fields are read and dropped. They come before the sink calls, so a read that throws
    // here leaves the sink without a profile.
    in.ReadU8();
    in.ReadU8();
    in.ReadU32();
    wire::ReadRawText(in, 1024);
    if (sink_) {
      sink_->ShowLoginProgress(0, "");
      sink_->OnSelfProfile(0, account, second, head, number, nickname);
      // The sink owns the record of shown messages, so it supplies the last id that goes into the
      // request.
      const uint32_t last = sink_->GetLastSystemMessageId();
      if (socket_) {
        socket_->Send(wire::kSystemMessageRequest, [number, last](PacketStream& out) {
          out.WriteU32(number);
          out.WriteU32(last);
        });
      }
      // Without a sink this stays 0, although state_ still becomes kConnected below.
      logged_in_ = 1;
    }
    state_ = kConnected;
    SendSkinRequest();
  } else if (result == 1) {
    if (sink_) sink_->ShowLoginProgress(1, "登录失败!");
    state_ = kDisconnected;
  }
}

void FriendControler::SendSkinRequest() {
  if (!socket_) return;
  const uint32_t set = static_cast<uint32_t>(skin_set_);
  socket_->Send(wire::kSkinRequest, [set](PacketStream& out) {
    out.WriteU32(0);
    out.WriteU32(set);
  });
}

// ---- requests ---------------------------------------------------------------------

void FriendControler::SetSkin(int skin_set) {
  // The set is kept even when there is no socket, so that an accepted login can send it later.
  skin_set_ = skin_set;
  SendSkinRequest();
}

void FriendControler::SetPresence(uint8_t presence) {
  if (socket_) socket_->Send(wire::kPresenceRequest, [presence](PacketStream& out) { out.WriteU8(presence); });
}

void FriendControler::SetSelfInfo(const std::string& text) {
  if (!socket_) return;
  // The writer captures locals by reference, here and in the requests below, so it must run before
  // Send returns.
  socket_->Send(wire::kSelfInfoRequest, [&](PacketStream& out) {
    out.WriteU32(user_number_);
    wire::WriteText(out, text, 512);
  });
}

void FriendControler::OpenChat(const std::string& account, const std::string& status, uint32_t width,
                               uint32_t height) {
  if (!socket_) return;
  socket_->Send(wire::kOpenChatRequest, [&](PacketStream& out) {
    out.WriteU8(1);
    out.WriteU32(user_number_);
    wire::WriteText(out, account, 256);
    out.WriteU32(width);
    out.WriteU32(height);
    wire::WriteText(out, status, 512);
    wire::WriteText(out, "", 512);
  });
}

void FriendControler::OpenConversation(uint32_t id, uint8_t flag, uint32_t width, uint32_t height) {
  if (!socket_) return;
  socket_->Send(wire::kOpenConversationRequest, [&](PacketStream& out) {
    out.WriteU32(id);
    out.WriteU8(flag);
    out.WriteU32(width);
    out.WriteU32(height);
  });
}

namespace {

// Operation 0 adds, 1 deletes and 2 renames. Both names are written each time to keep one layout,
// and the second is empty unless the group is renamed.
void GroupRequest(ChatSocket* socket, uint8_t operation, const std::string& name, const std::string& new_name) {
  if (!socket) return;
  socket->Send(wire::kGroupRequest, [&](PacketStream& out) {
    out.WriteU8(operation);
    wire::WriteText(out, name, 64);
    wire::WriteText(out, new_name, 64);
  });
}

}  // namespace

void FriendControler::AddGroup(const std::string& name) { GroupRequest(socket_.get(), 0, name, ""); }
void FriendControler::DeleteGroup(const std::string& name) { GroupRequest(socket_.get(), 1, name, ""); }
void FriendControler::RenameGroup(const std::string& name, const std::string& new_name) {
  GroupRequest(socket_.get(), 2, name, new_name);
}

void FriendControler::MoveFriend(const std::string& account, const std::string& group) {
  if (!socket_) return;
  socket_->Send(wire::kMoveFriendRequest, [&](PacketStream& out) {
    wire::WriteText(out, account, 256);
    wire::WriteText(out, group, 64);
  });
}

void FriendControler::DeleteFriend(const std::string& account) {
  if (!socket_) return;
  socket_->Send(wire::kDeleteFriendRequest, [&](PacketStream& out) { wire::WriteText(out, account, 256); });
}

// If a two-byte character covers bytes 128 and 129 of the remark, the cut falls after byte 127 and
// the whole character is left out.
void FriendControler::SetRemark(const std::string& account, const std::string& remark) {
  if (!socket_) return;
  // The remark's first 128 GBK bytes, never half a character.
  const std::string cut = remark.substr(0, platform::SafeCutLength(remark, 128));
  socket_->Send(wire::kRemarkRequest, [&](PacketStream& out) {
    wire::WriteText(out, account, 256);
    wire::WriteText(out, cut, 256);
  });
}

void FriendControler::ReplyFriendInfo(uint32_t id, const std::string& account, const std::string& status) {
  if (!socket_) return;
  socket_->Send(wire::kFriendInfoReply, [&](PacketStream& out) {
    out.WriteU32(id);
    wire::WriteText(out, account, 256);
    wire::WriteText(out, status, 512);
    wire::WriteText(out, "", 512);
  });
}

void FriendControler::AddFriend(uint32_t first, int number, const std::string& name, int flag) {
  if (!socket_) return;
  // Both a number and a name are needed to address someone. For example, number 42 with name "abc"
  // and flag 1 sends "abc", "42" and mode 2; with flag 0 the mode is 1. Number 0 or an empty name
  // sends the user's own name, an empty number text and mode 0.
  const bool targeted = number != 0 && !name.empty();
  const std::string who = targeted ? name : user_name_;
  const std::string number_text = targeted ? std::to_string(number) : "";
  const uint8_t mode = targeted ? (flag ? 2 : 1) : 0;
  socket_->Send(wire::kAddFriendRequest, [&](PacketStream& out) {
    wire::WriteText(out, who, 256);
    out.WriteU32(first);
    wire::WriteText(out, number_text, 256);
    out.WriteU8(mode);
    out.WriteU32(0);
    out.WriteU32(0);
    wire::WriteText(out, "请输入对方数字ID", 256);
    // The %s is sent as it stands; nothing is formatted into it here.
    wire::WriteText(out, "isnumid=1;numid=%s", 1024);
  });
}

}  // namespace contacts
