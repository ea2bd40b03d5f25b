/*
 * Runs the chat link over a transport socket and reports to its owner through three signals.
 * Connect gets the socket from the transport's factory and registers this object as its sink.
 * Received bytes pass through the frame reader, and Drain emits the finished messages one by one.
 * Outgoing payloads are framed and sent at once, or queued when the transport refuses them; the
 * queue is retried on the next send and when the transport reports that it is ready.
 */
#include "contacts/link/ChatSocket.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "utility/LogRecord.h"

#include <cstring>

namespace contacts {

namespace {

#define CHAT_LOG(severity) utility::LogRecord("ChatSocket", __LINE__, severity).stream()

NetworkBinding LookUpNetwork() {
  NetworkBinding binding;
  // GetModuleHandleA finds the DLL only if the process has already loaded it, and adds no
  // reference; otherwise the binding stays empty.
  const HMODULE module = ::GetModuleHandleA("Network.dll");
  if (!module) return binding;
  binding.startup = reinterpret_cast<BOOL (*)()>(::GetProcAddress(module, "QTPStartup"));
  binding.cleanup = reinterpret_cast<BOOL (*)()>(::GetProcAddress(module, "QTPCleanup"));
  binding.factory = reinterpret_cast<QTPInterfaceFn>(::GetProcAddress(module, "QTPInterface"));
  return binding;
}

}  // namespace

const NetworkBinding& BindNetwork() {
  static NetworkBinding binding;
  // Looked up until found: the host may load the transport after the first
  // controller was made.
  if (!binding.bound()) binding = LookUpNetwork();
  return binding;
}

ChatSocket::ChatSocket(ConnectSignal& on_connect, CloseSignal& on_close, MessageSignal& on_message)
    : on_connect_(on_connect), on_close_(on_close), on_message_(on_message) {}

// The alive flag is cleared first, so a Drain still on the stack stops without touching members.
// Close listeners get a last event with code 0 before they are disconnected, and the transport
// socket is released at the end.
ChatSocket::~ChatSocket() {
  *alive_ = false;
  if (socket_) socket_->Close();
  on_connect_.DisconnectAll();
  on_close_.Emit(0);
  on_close_.DisconnectAll();
  on_message_.DisconnectAll();
  if (socket_) socket_->Release();
  socket_ = nullptr;
}

int ChatSocket::Connect(const char* host, uint16_t port) {
  const NetworkBinding& network = BindNetwork();
  if (socket_ || !network.factory) return 0;
  auto* socket = static_cast<TransportSocket*>(network.factory(kTransportPlainSocket, 0));
  // Port 99 is refused, 100 accepted. The new socket is not yet in socket_, so it must be released
  // here.
  if (!socket || port < 100) {
    if (socket) socket->Release();
    CHAT_LOG(utility::LogWarning) << "Can't create socket.";
    return 0;
  }
  socket_ = socket;
  socket_->SetSink(this);
  if (!socket_->Connect(port, host)) return 0;
  CHAT_LOG(utility::LogInfo) << "连接服务器:Port:" << port << " Ip:" << host;
  return 1;
}

// Emits no signal itself. With socket_ null, late callbacks from the old socket no longer match
// and are ignored.
void ChatSocket::Close() {
  if (!socket_) return;
  socket_->Close();
  socket_->Release();
  socket_ = nullptr;
}

std::string ChatSocket::PeerAddress() const {
  char host[64] = {};
  uint16_t port = 0;
  if (!socket_ || !socket_->GetPeerName(host, sizeof host, &port)) return "";
  return host;
}

void ChatSocket::Send(uint8_t id, const std::function<void(PacketStream&)>& encode) {
  if (!socket_) return;
  uint8_t area[wire::kEncodeArea];
  PacketStream out = PacketStream::Writer(area, sizeof area);
  try {
    // A payload too large for the area throws while encoding, and the whole message is dropped,
    // not cut.
    encode(out);
  } catch (const biosexception&) {
    return;  // the payload does not fit the area
  }
  SendPayload(id, area, out.Position());
}

void ChatSocket::SendPayload(uint8_t id, const uint8_t* payload, size_t length) {
  if (!socket_) return;
  const std::vector<uint8_t> frame = wire::MakeFrame(id, payload, length);
  if (frame.empty()) return;  // too long: dropped without a word
  // Older frames go first: if Flush cannot empty the queue, the new frame is not tried but joins
  // the end, which keeps the order.
  if (Flush() && socket_->Send(frame.data(), static_cast<int>(frame.size()), 0) >= 0) return;
  Queue(frame);
}

void ChatSocket::Queue(const std::vector<uint8_t>& frame) {
  std::unique_ptr<wire::MessageBuffer> buffer = pool_.Take();
  buffer->length = static_cast<uint16_t>(frame.size());
  buffer->id = 0;
  // Data holds the whole frame, header included, since Flush sends it as it stands; the buffer's
  // own id is unused here.
  std::memcpy(buffer->data, frame.data(), frame.size());
  outbound_.push_back(std::move(buffer));
}

bool ChatSocket::Flush() {
  while (!outbound_.empty()) {
    if (!socket_) return false;
    wire::MessageBuffer& head = *outbound_.front();
    // A refused frame stays at the head for the next attempt.
    if (socket_->Send(head.data, head.length, 0) < 0) return false;
    pool_.Give(std::move(outbound_.front()));
    outbound_.pop_front();
  }
  return true;
}

void ChatSocket::Tick() {
  const uint32_t seconds = ::GetTickCount() / 1000;
  // After a send at second 100 the mark is 160; second 160 still returns, and 161 sends again.
  if (next_keep_alive_ >= seconds) return;
  next_keep_alive_ = seconds + 60;
  const uint16_t minutes = static_cast<uint16_t>((seconds - base_time_) / 60);
  Send(wire::kKeepAliveRequest, [minutes](PacketStream& out) { out.WriteU16(minutes); });
}

void ChatSocket::OnReceive(TransportSocket* socket, int error) {
  // Ignores events that carry an error or come from a socket already replaced or closed.
  if (error || socket != socket_ || !socket_) return;
  uint8_t bytes[wire::kReadSize];
  const int read = socket_->Recv(bytes, sizeof bytes, 0);
  if (read <= 0) return;
  if (!reader_.Append(bytes, static_cast<size_t>(read))) {
    // A frame longer than any message: the link is broken.
    if (!Drain()) return;
    // Messages ahead of the bad frame have been delivered by now. The close signal comes last,
    // after which no member is touched.
    reader_.Reset();
    Close();
    on_close_.Emit(kOversizedFrameError);
    return;
  }
  Drain();
}

bool ChatSocket::Drain() {
  // This copy keeps the flag readable even if a receiver destroys the object during Emit.
  const std::shared_ptr<bool> alive = alive_;
  while (std::unique_ptr<wire::MessageBuffer> message = reader_.Next()) {
    on_message_.Emit(message.get());
    if (!*alive) return false;  // a receiver destroyed the socket
    // The buffer is reused from here on, so receivers must not keep the pointer.
    pool_.Give(std::move(message));
  }
  return true;
}

void ChatSocket::OnSendReady(TransportSocket* socket, int error) {
  (void)error;
  if (socket == socket_) Flush();
}

void ChatSocket::OnConnect(TransportSocket* socket, int error) {
  if (socket == socket_) on_connect_.Emit(error);
}

void ChatSocket::OnClose(TransportSocket* socket, int error) {
  if (socket == socket_) on_close_.Emit(error);
}

}  // namespace contacts
