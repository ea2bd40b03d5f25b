/*
 * Relays messages between a locally started game client and the room server, over a TCP or a
 * window-message link. Bytes read from a link are cut into queued packets, deciphered at dispatch,
 * and then answered by the handshake, emitted to the room through the request signal, or forwarded
 * on the room's socket. Both outgoing directions share one codec and one frame buffer. A launch
 * needs `Init`, then `BindChannelServer`, and `ExpectPeer` before the client links, or the link is
 * refused. The pipe library must be loaded before the window-message server's `Init`.
 */
#include "game_launch/channel_server.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/file/work_folders.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"
#include "protocol/v10/ids.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;
namespace GS = Protocol::V10::Game::GameSeat;

// Handshake and room requests return before this test in `OnClientPacket`; whatever fails it is
// logged and dropped. The range is inclusive: 11269 passes, 11270 does not.
bool IsForwardedClientMessage(uint16_t id) {
  switch (id) {
    case V10::CheckAct:
    case V10::ChatMsg:
    case V10::ReqCheckClientVer:
    case GS::CMDT_REQ_PLAYERCONNECT:
    case GS::CMDT_REQ_PLAYERLEAVE:
    case GS::CMDT_GAME_TOSERVER:
    case Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_REQPLAYERFACE_FRAME:
      return true;
    default:
      return id >= 11260 && id <= 11269;  // the chess client's own requests
  }
}

// Members are built in the header's order, so `codec_` already exists when `handshake_` receives
// it. The cutter takes this object twice, as packet queue and as listener.
ChannelServer::ChannelServer() : handshake_(codec_, protocol::ServerHandshake::Config{}), cutter_(*this, this) {
  codec_.UseDefaultKey();
}

// The derived destructors close the sockets through `Release`; a virtual call from here could no
// longer reach them.
ChannelServer::~ChannelServer() { request_.DisconnectAll(); }

int ChannelServer::SetChannelKey(const uint8_t* key, int length) {
  if (!key || length <= 0) return 0;
  // Of a 40-byte key the first 32 bytes are kept. The key goes to the handshake, so the codec of a
  // running link does not change here.
  const int n = std::min(length, 32);
  handshake_.SetKey(std::vector<uint8_t>(key, key + n));
  return 1;
}

void ChannelServer::ExpectPeer(DWORD process_id) { expected_peer_ = process_id; }

bool ChannelServer::AdmitPeer(DWORD process_id, const char* server) {
  // The zero test matters: `IPCServer` passes process 0 when it finds no peer window, which would
  // otherwise equal an unset expectation.
  if (expected_peer_ == 0 || process_id != expected_peer_) {
    engine::WriteLog(1, "%s: link of process %u refused (expected %u)", server, static_cast<unsigned>(process_id),
                     static_cast<unsigned>(expected_peer_));
    return false;
  }
  expected_peer_ = 0;  // one link per launch
  return true;
}

void ChannelServer::LinkUp() {
  ClearLink();
  link_state_ = kLinkUp;
}

// Resets the protocol state only: the sockets, `room_socket_` and `expected_peer_` stay as they
// are. The default key comes back because the codec may still hold the last client's key.
void ChannelServer::ClearLink() {
  link_state_ = kLinkNone;
  close_pending_ = false;
  cutter_.Reset();
  Clear();
  handshake_.Reset();
  codec_.UseDefaultKey();
}

void ChannelServer::LinkBytes(const uint8_t* bytes, size_t n) {
  cutter_.Feed(bytes, n);
  DispatchAll();
  // Handlers only set the flag, because closing resets the queue and cutter that are still at work
  // during `Feed` and `DispatchAll`.
  if (close_pending_) {
    close_pending_ = false;
    CloseLink();
    ClearLink();
  }
}

void ChannelServer::LinkClosed() {
  // This notice must go out before `ClearLink`, which resets both the state tested here and the
  // key the frame is enciphered with.
  if (link_state_ == kLinkRelaying) {
    const uint8_t gone = 1;
    SendToServer(GS::CMDT_GAMECLIENT_GONE, &gone, 1);
  }
  CloseLink();
  ClearLink();
}

void ChannelServer::HandlePacket(uint16_t id, uint8_t* body, uint16_t length) {
  if (close_pending_) return;
  // Deciphering in place at dispatch, not at cutting, lets a packet read together with a key
  // request use the key that request has set.
  codec_.DecryptBody(body, length);
  OnClientPacket(id, body, length);
}

void ChannelServer::OnHandlerException(uint16_t id, const uint8_t*, uint16_t length, const char* what) {
  engine::WriteLog(1, "ChannelServer: message %d of %d bytes not read (%s); link closed", id, length, what ? what : "");
  close_pending_ = true;
}

void ChannelServer::OnBodyTooLong(uint16_t id, size_t announced) {
  engine::WriteLog(1, "ChannelServer: message %d announces %zu bytes; link closed", id, announced);
  close_pending_ = true;
}

// Unlike the two handlers above, this one loses a single message and leaves the link up.
void ChannelServer::OnNoBuffer(uint16_t id, uint16_t length) {
  engine::WriteLog(1, "ChannelServer: no buffer for message %d (%d bytes)", id, length);
}

void ChannelServer::OnClientPacket(uint16_t id, const uint8_t* body, uint16_t length) {
  const auto answer = [this](uint16_t answer_id, const std::vector<uint8_t>& answer_body) {
    SendToClient(answer_id, answer_body.data(), static_cast<uint16_t>(answer_body.size()));
  };
  switch (id) {
    case V10::EncryptVer:
      link_state_ = kLinkVersionAnswered;
      handshake_.Handle(id, body, length, answer);
      return;
    case V10::Encrypt::ReqKey:
      link_state_ = kLinkKeySent;
      handshake_.Handle(id, body, length, answer);
      return;
    // These requests leave `link_state_` alone, so a client that sent nothing else closes without
    // a notice to the room server.
    case RC::ReqPlayerPropsData:
    case RC::ReqUseProps:
    case RC::ReqVipKickUser:
      request_.Emit(id, body, length);
      return;
    default:
      break;
  }
  if (!IsForwardedClientMessage(id)) {
    engine::WriteLog(1, "ChannelServer: message %d of the game client dropped", id);
    return;
  }
  // After a leave message the state is `kLinkNone`, so the close that follows sends no second
  // notice; another forwarded message would set it to relaying again.
  link_state_ = id == GS::CMDT_REQ_PLAYERLEAVE ? kLinkNone : kLinkRelaying;
  SendToServer(id, body, length);
}

// Both send paths reuse `out_`, so a frame must be handed to its socket before the next one is
// built.
size_t ChannelServer::BuildOut(uint16_t id, const void* body, uint16_t length) {
  out_.resize(protocol::kFrameHeaderSize + length);
  return protocol::BuildFrame(out_.data(), length, id, &codec_, body, length);
}

void ChannelServer::SendToClient(uint16_t id, const void* body, uint16_t length) {
  if (length && !body) return;
  const size_t size = BuildOut(id, body, length);
  SendLink(out_.data(), size);
}

void ChannelServer::SendToServer(uint16_t id, const void* body, uint16_t length) {
  if (!room_socket_ || (length && !body)) return;
  const size_t size = BuildOut(id, body, length);
  room_socket_->Send(out_.data(), static_cast<int>(size));
}

// --- SocketServer ---

SocketServer::~SocketServer() { Release(); }

TransportSocket* SocketServer::NewSocket() {
  if (!transport_) return nullptr;
  auto* socket = static_cast<TransportSocket*>(transport_(kTransportPlainSocket, 0));
  if (socket) socket->SetSink(this);
  return socket;
}

// A repeated call keeps the listener and replaces only the room's socket.
int SocketServer::Init(TransportSocket* room_socket) {
  if (!listener_) listener_ = NewSocket();
  if (!listener_) return 0;
  room_socket_ = room_socket;
  ClearLink();
  return 1;
}

int SocketServer::Release() {
  for (TransportSocket** s : {&client_, &listener_}) {
    if (*s) {
      (*s)->Close();
      (*s)->Release();
      *s = nullptr;
    }
  }
  room_socket_ = nullptr;
  ClearLink();
  return 1;
}

void SocketServer::BindChannelServer() {
  if (!listener_) {
    engine::WriteLog(1, "SocketServer: Socket error.");
    return;
  }
  // Closing first lets the same socket be bound for every launch. The port can change each time,
  // so it must be asked for after the bind.
  listener_->Close();
  // Loopback only: the game client runs on this machine.
  const BOOL bound = listener_->Bind("127.0.0.1", 0);
  if (!bound) engine::WriteLog(1, "SocketServer: Bind error.");
  const BOOL listening = listener_->Listen(5);
  if (!listening) engine::WriteLog(1, "SocketServer: Listen error.");
  // Listening is tried even after a failed bind, so that both errors reach the log.
  if (!bound || !listening) return;
  char host[64] = {};
  uint16_t port = 0;
  if (!listener_->GetSockName(host, sizeof host, &port)) {
    engine::WriteLog(1, "SocketServer: GetSockName error.");
    return;
  }
  engine::WriteLog(1, "SocketServer::BindChannelServer(%s:%d)", host, port);
}

// The listener stays open, and no notice goes to the room server.
int SocketServer::Reset() {
  ClearLink();
  CloseLink();
  return 1;
}

int SocketServer::IsBound() { return listener_ && listener_->IsOpen() && listener_->IsListening() ? 1 : 0; }

int SocketServer::GetServerAddr(char* buffer, int size) {
  if (!listener_ || !buffer || size <= 0) return 0;
  // A short buffer gets a cut but terminated text: size 5 gives "127.".
  std::snprintf(buffer, static_cast<size_t>(size), "%s", "127.0.0.1");
  engine::WriteLog(1, "SocketServer::GetServerAddr(%s)", buffer);
  return 1;
}

int SocketServer::GetServerPort() {
  uint16_t port = 0;
  if (!listener_ || !listener_->GetSockName(nullptr, 0, &port)) port = 0;
  engine::WriteLog(1, "SocketServer::GetServerPort(%d)", port);
  return port;
}

bool SocketServer::SendLink(const uint8_t* frame, size_t size) {
  if (!client_) return false;
  return client_->Send(frame, static_cast<int>(size)) > 0;
}

void SocketServer::CloseLink() {
  if (!client_) return;
  client_->Close();
  client_->Release();
  client_ = nullptr;
}

void SocketServer::OnAccept(TransportSocket* socket, int error) {
  if (socket != listener_ || error) return;
  TransportSocket* into = NewSocket();
  if (!into) return;
  if (!listener_->Accept(into)) {
    into->Release();
    return;
  }
  // Only the started game client, and only its first link.
  if (!AdmitPeer(into->GetPeerProcessId(), "SocketServer")) {
    into->Close();
    into->Release();
    return;
  }
  // The old link is replaced only after admission, so a refused connection does not disturb it.
  CloseLink();
  client_ = into;
  LinkUp();
}

void SocketServer::OnReceive(TransportSocket* socket, int error) {
  if (socket != client_ || error) return;
  uint8_t bytes[4096];
  const int n = client_->Recv(bytes, sizeof bytes);
  // `LinkBytes` may close the link and null `client_`, so nothing after it may use the socket.
  if (n > 0) LinkBytes(bytes, static_cast<size_t>(n));
}

void SocketServer::OnConnect(TransportSocket* socket, int error) {
  if (socket == client_ && error) CloseLink();
}

void SocketServer::OnClose(TransportSocket* socket, int) {
  if (socket == client_) LinkClosed();
}

// --- the channel library and IPCServer ---

namespace {
PipeChannelEntry g_pipe_channel;
}

const PipeChannelEntry& PipeChannelLibrary() { return g_pipe_channel; }

void LoadPipeChannel() {
  PipeChannelEntry& e = g_pipe_channel;
  if (e.module) return;
  char path[MAX_PATH] = {};
  if (!engine::GetBinaryDirPath("PipeChannel.dll", path, sizeof path)) return;
  e.module = LoadLibraryA(path);
  if (!e.module) return;
  e.initialize = reinterpret_cast<pipechannel::PipeChannelInitializeFn>(GetProcAddress(e.module, "PipeChannelInitialize"));
  e.uninitialize = reinterpret_cast<pipechannel::PipeChannelUninitializeFn>(GetProcAddress(e.module, "PipeChannelUninitialize"));
  e.create = reinterpret_cast<pipechannel::PipeChannelCreateInterfaceFn>(GetProcAddress(e.module, "PipeChannelCreateInterface"));
  // All three entry points or none: a set `module` means the library is complete and initialised.
  if (!e.initialize || !e.uninitialize || !e.create) {
    FreeLibrary(e.module);
    e = PipeChannelEntry{};
    return;
  }
  e.initialize(0);
}

// Release every `IPCServer` first, since its channel object runs code from this library.
void UnloadPipeChannel() {
  PipeChannelEntry& e = g_pipe_channel;
  if (!e.module) return;
  if (e.uninitialize) e.uninitialize();
  FreeLibrary(e.module);
  e = PipeChannelEntry{};
}

IPCServer::~IPCServer() { Release(); }

int IPCServer::Init(TransportSocket* room_socket) {
  const PipeChannelEntry& e = g_pipe_channel;
  if (!channel_) {
    void* object = nullptr;
    // `create` is null until the library is loaded, and it returns 0 on success.
    if (!e.create || e.create(&pipechannel::kChannelSocketId, &object) != 0 || !object) return 0;
    channel_ = static_cast<pipechannel::ChannelSocket*>(object);
    channel_->SetListener(this);
  }
  room_socket_ = room_socket;
  ClearLink();
  return 1;
}

int IPCServer::Release() {
  if (channel_) {
    channel_->Close();
    channel_->Release();
    channel_ = nullptr;
  }
  room_socket_ = nullptr;
  linked_ = false;
  ClearLink();
  return 1;
}

// The window handle serves as address, port and bound flag: window 66210 gives "66210" and 66210.
int IPCServer::WindowValue() const { return channel_ ? static_cast<int>(channel_->GetWindow()) : 0; }

void IPCServer::BindChannelServer() {
  if (!channel_) {
    engine::WriteLog(1, "IPCServer: Socket error.");
    return;
  }
  channel_->Close();
  linked_ = false;
  ClearLink();
  const int created = channel_->Create(nullptr, 0);
  if (created != 0) engine::WriteLog(1, "IPCServer: Bind error.");
  const int listening = channel_->Listen();
  if (listening != 0) engine::WriteLog(1, "IPCServer: Listen error.");
  if (created == 0 && listening == 0) engine::WriteLog(1, "IPCServer::BindChannelServer(%d:%d)", WindowValue(), WindowValue());
}

int IPCServer::Reset() {
  ClearLink();
  if (channel_) channel_->Close();
  linked_ = false;
  return 1;
}

int IPCServer::IsBound() { return WindowValue() != 0 ? 1 : 0; }

int IPCServer::GetServerAddr(char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::snprintf(buffer, static_cast<size_t>(size), "%d", WindowValue());
  engine::WriteLog(1, "IPCServer::GetServerAddr(%d)", WindowValue());
  return 1;
}

int IPCServer::GetServerPort() {
  engine::WriteLog(1, "IPCServer::GetServerPort(%d)", WindowValue());
  return WindowValue();
}

bool IPCServer::SendLink(const uint8_t* frame, size_t size) {
  if (!channel_ || !linked_) return false;
  // The channel takes at most 4096 bytes a call: the frame goes in pieces.
  size_t sent = 0;
  // A 10000-byte frame takes at least three calls, such as 4096, 4096 and 1808. A result of 0 or
  // less ends the loop, though earlier pieces have already gone out.
  while (sent < size) {
    const int n = channel_->Send(frame + sent, static_cast<int>(size - sent));
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

void IPCServer::CloseLink() {
  if (!linked_ || !channel_) return;
  // Cleared before `Close`, so that a close event raised by it fails the `linked_` test in
  // `OnChannelClosed`.
  linked_ = false;
  // The one channel socket is the listening end too: it is bound again at
  // the next launch.
  channel_->Close();
}

void IPCServer::OnChannelData(pipechannel::ChannelSocket* socket, int status) {
  if (socket != channel_ || status != 0 || !linked_) return;
  uint8_t bytes[4096];
  const int n = channel_->Recv(bytes, sizeof bytes);
  if (n > 0) LinkBytes(bytes, static_cast<size_t>(n));
}

void IPCServer::OnChannelUnused(pipechannel::ChannelSocket*, int) {}

void IPCServer::OnChannelAccept(pipechannel::ChannelSocket* socket, int status) {
  if (socket != channel_ || status != 0) return;
  DWORD process = 0;
  const HWND peer = channel_->GetPeerWindow();
  if (peer) GetWindowThreadProcessId(peer, &process);
  if (!AdmitPeer(process, "IPCServer")) {
    // Not the started client: the link goes before a byte is read.
    linked_ = true;
    // `CloseLink` returns early unless `linked_` is set, hence the assignment just before it.
    CloseLink();
    return;
  }
  linked_ = true;
  LinkUp();
}

void IPCServer::OnChannelConnect(pipechannel::ChannelSocket* socket, int status) {
  if (socket == channel_ && status != 0) CloseLink();
}

void IPCServer::OnChannelClosed(pipechannel::ChannelSocket* socket, int) {
  if (socket == channel_ && linked_) LinkClosed();
}

}  // namespace TableRoomOne
