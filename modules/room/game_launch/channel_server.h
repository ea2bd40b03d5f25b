// The room's local servers for the game client it starts: the client links
// to one of them, the room answers its handshake (1, 11), hands three of its
// requests (11039, 11050, 11052) to the room controller through the request
// signal, and forwards its game-server messages to the room server over the
// room's own socket. `SocketServer` serves TCP on 127.0.0.1; the pipe-channel
// server (`IPCServer`) serves the window-message channel.
//
// Each launch names the one process that may link (`ExpectPeer`): a link
// from any other process, or a second link of that process, is closed
// before a byte of it is read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/aes_cfb_codec.h"
#include "engine/signal/signal.h"
#include "pipechannel/channel_socket.h"
#include "platform/wintypes.h"
#include "protocol/frame.h"
#include "protocol/packet_queue.h"
#include "protocol/server_handshake.h"
#include "outside/transport.h"

namespace TableRoomOne {

// Link states.
enum ChannelLinkState { kLinkNone = 0, kLinkUp = 1, kLinkVersionAnswered = 2, kLinkKeySent = 3, kLinkRelaying = 4 };

// The identifiers a game client may have forwarded to the room server.
bool IsForwardedClientMessage(uint16_t id);

class ChannelServer : private PacketQueue, private protocol::FrameCutterListener {
 public:
  using RequestSignal = engine::Signal<uint16_t, const uint8_t*, uint16_t>;

  ChannelServer();
  virtual ~ChannelServer();
  ChannelServer(const ChannelServer&) = delete;
  ChannelServer& operator=(const ChannelServer&) = delete;

  // The operations in their order.
  // Makes the server's own socket and remembers the room's; 1 ok, 0 failure.
  virtual int Init(TransportSocket* room_socket) = 0;
  // Closes and destroys the sockets and forgets the room's; 1.
  virtual int Release() = 0;
  // (Re)opens the listening end and logs its address.
  virtual void BindChannelServer() = 0;
  // Link state 0 and the client's link closed; 1.
  virtual int Reset() = 0;
  virtual int IsBound() = 0;
  // Keeps the room's session key (at most 32 bytes); 0 without data or length.
  virtual int SetChannelKey(const uint8_t* key, int length);
  virtual int GetServerAddr(char* buffer, int size) = 0;
  virtual int GetServerPort() = 0;
  // One frame to the game client, enciphered with the link's codec; nothing
  // without a linked client.
  virtual void SendToClient(uint16_t id, const void* body, uint16_t length);
  // One frame to the room server on the room's socket, enciphered with the
  // link's codec (which holds the room's key after the client's 11).
  virtual void SendToServer(uint16_t id, const void* body, uint16_t length);

  // The process allowed to link until the next launch (0: none).
  void ExpectPeer(DWORD process_id);
  DWORD expected_peer() const { return expected_peer_; }
  int link_state() const { return link_state_; }
  RequestSignal& request_signal() { return request_; }

 protected:
  // Hands one whole frame to the client's link; false without one.
  virtual bool SendLink(const uint8_t* frame, size_t size) = 0;
  // Closes the client's link (no 11105).
  virtual void CloseLink() = 0;

  // True, once per launch, for the expected process; logs a refusal.
  bool AdmitPeer(DWORD process_id, const char* server);
  // A new link: state 1, default key, no partial frame.
  void LinkUp();
  // Bytes read from the link: frames are cut, deciphered and handled.
  void LinkBytes(const uint8_t* bytes, size_t n);
  // The client closed: 11105 after relayed traffic, then the link closes.
  void LinkClosed();
  void ClearLink();

  TransportSocket* room_socket_ = nullptr;

 private:
  void OnClientPacket(uint16_t id, const uint8_t* body, uint16_t length);
  void HandlePacket(uint16_t id, uint8_t* body, uint16_t length) override;
  void OnHandlerException(uint16_t id, const uint8_t* body, uint16_t length, const char* what) override;
  void OnBodyTooLong(uint16_t id, size_t announced) override;
  void OnNoBuffer(uint16_t id, uint16_t length) override;
  size_t BuildOut(uint16_t id, const void* body, uint16_t length);

  RequestSignal request_;
  AesCfbCodec codec_;
  protocol::ServerHandshake handshake_;
  protocol::FrameCutter cutter_;
  int link_state_ = kLinkNone;
  bool close_pending_ = false;
  DWORD expected_peer_ = 0;
  std::vector<uint8_t> out_;
};

// The channel library's entry points, bound once for the module.
struct PipeChannelEntry {
  HMODULE module = 0;
  pipechannel::PipeChannelInitializeFn initialize = nullptr;
  pipechannel::PipeChannelUninitializeFn uninitialize = nullptr;
  pipechannel::PipeChannelCreateInterfaceFn create = nullptr;
};
const PipeChannelEntry& PipeChannelLibrary();
// Loads "PipeChannel.dll" of ZK_ENVAR_DIR_BINARY (once) and initialises it;
// a missing library leaves the entry points null.
void LoadPipeChannel();
void UnloadPipeChannel();

// The window-message channel: one channel socket is both the listening end
// and the link, so closing the link closes the server until the next bind.
class IPCServer final : public ChannelServer, private pipechannel::ChannelListener {
 public:
  IPCServer() = default;
  ~IPCServer() override;

  int Init(TransportSocket* room_socket) override;
  int Release() override;
  void BindChannelServer() override;
  int Reset() override;
  int IsBound() override;
  int GetServerAddr(char* buffer, int size) override;
  int GetServerPort() override;
  // The linked client's window (0 without one).
  HWND peer_window() const { return channel_ && linked_ ? channel_->GetPeerWindow() : 0; }

 private:
  bool SendLink(const uint8_t* frame, size_t size) override;
  void CloseLink() override;
  void OnChannelData(pipechannel::ChannelSocket* socket, int status) override;
  void OnChannelUnused(pipechannel::ChannelSocket* socket, int status) override;
  void OnChannelAccept(pipechannel::ChannelSocket* socket, int status) override;
  void OnChannelConnect(pipechannel::ChannelSocket* socket, int status) override;
  void OnChannelClosed(pipechannel::ChannelSocket* socket, int status) override;
  int WindowValue() const;

  pipechannel::ChannelSocket* channel_ = nullptr;
  bool linked_ = false;
};

// TCP on 127.0.0.1, on a port of the system's choice.
class SocketServer final : public ChannelServer, private SocketSink {
 public:
  explicit SocketServer(QTPInterfaceFn transport) : transport_(transport) {}
  ~SocketServer() override;

  int Init(TransportSocket* room_socket) override;
  int Release() override;
  void BindChannelServer() override;
  int Reset() override;
  int IsBound() override;
  int GetServerAddr(char* buffer, int size) override;
  int GetServerPort() override;

 private:
  bool SendLink(const uint8_t* frame, size_t size) override;
  void CloseLink() override;
  void OnReceive(TransportSocket* socket, int error) override;
  void OnAccept(TransportSocket* socket, int error) override;
  void OnConnect(TransportSocket* socket, int error) override;
  void OnClose(TransportSocket* socket, int error) override;
  TransportSocket* NewSocket();

  QTPInterfaceFn transport_;
  TransportSocket* listener_ = nullptr;
  TransportSocket* client_ = nullptr;
};

}  // namespace TableRoomOne
