#include "peers/frame_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "protocol/v10/ids.h"

namespace peers {

namespace V10 = Protocol::V10;

FrameClient::FrameClient() : cutter_(*this, this) {}

FrameClient::~FrameClient() { Close(); }

bool FrameClient::Connect(uint16_t port, std::string* error) {
  Close();
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    if (error) *error = std::string("connect: ") + std::strerror(errno);
    Close();
    return false;
  }
  int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  closed_ = false;
  cutter_.Reset();
  codec_.UseDefaultKey();
  return true;
}

void FrameClient::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool FrameClient::Send(uint16_t id, const Bytes& body) {
  if (fd_ < 0 || body.size() > protocol::kMaxBodySize) return false;
  Bytes frame(protocol::kFrameHeaderSize + body.size());
  size_t n = protocol::BuildFrame(frame.data(), body.size(), id, &codec_, body.data(), body.size());
  size_t at = 0;
  while (at < n) {
    ssize_t w = ::send(fd_, frame.data() + at, n - at, MSG_NOSIGNAL);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += static_cast<size_t>(w);
  }
  return true;
}

void FrameClient::HandlePacket(uint16_t id, uint8_t* body, uint16_t length) {
  codec_.DecryptBody(body, length);
  Message m;
  m.id = id;
  m.body.assign(body, body + length);
  inbox_.push_back(std::move(m));
  // The key answer changes the key for the frames after it: take it now.
  if (id == V10::Encrypt::RespKey && length >= 1 && body[0] <= 32 && length >= 1u + body[0]) {
    codec_.SetKey(body + 1, body[0]);
  }
}

std::optional<Message> FrameClient::Receive(std::chrono::milliseconds timeout, bool keep_unsolicited) {
  auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    while (!inbox_.empty()) {
      Message m = std::move(inbox_.front());
      inbox_.pop_front();
      if (!keep_unsolicited && (m.id == V10::CheckAct || m.id == V10::BatchProtocol)) continue;
      return m;
    }
    if (fd_ < 0 || closed_) return std::nullopt;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd_, POLLIN, 0};
    int r = ::poll(&p, 1, static_cast<int>(left.count()));
    if (r <= 0) continue;
    uint8_t buf[4096];
    ssize_t n = ::recv(fd_, buf, std::min(read_size_, sizeof buf), 0);
    ++recv_calls_;
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
      closed_ = true;
      continue;
    }
    if (n > 0) {
      cutter_.Feed(buf, static_cast<size_t>(n));
      DispatchAll();
    }
  }
}

int FrameClient::Handshake(uint32_t* version, std::chrono::milliseconds timeout) {
  codec_.UseDefaultKey();
  if (!Send(V10::EncryptVer, Bytes{1, 0, 0, 0})) return 0;
  auto answer = Receive(timeout);
  if (!answer || answer->id != V10::EncryptVer || answer->body.size() < 4) return 0;
  uint32_t v = answer->body[0] | answer->body[1] << 8 | answer->body[2] << 16 | uint32_t(answer->body[3]) << 24;
  if (version) *version = v;
  if (v != 1) return 0;
  if (!Send(V10::Encrypt::ReqKey, Bytes())) return 0;
  auto key = Receive(timeout);
  if (!key || key->id != V10::Encrypt::RespKey || key->body.empty()) return 0;
  return key->body[0];
}

std::vector<InnerMessage> ReceiveInnerMessages(FrameClient& client, size_t count, size_t* unreadable) {
  std::vector<InnerMessage> inner;
  while (inner.size() < count) {
    auto m = client.Receive();
    if (!m) break;
    if (m->id != Protocol::V10::Game::GameSeat::CMDT_GAME_TOCLIENT) continue;
    if (auto read = ReadInnerBody(m->body)) {
      inner.push_back(*read);
    } else if (unreadable) {
      ++*unreadable;
    }
  }
  return inner;
}

bool ConnectAcceptedGameClient(FrameClient& client, uint16_t port, std::string* error) {
  if (!client.Connect(port, error)) return false;
  if (client.Handshake() <= 0) {
    *error = "the handshake failed";
    return false;
  }
  namespace Seat = Protocol::V10::Game::GameSeat;
  if (!client.Send(Seat::CMDT_REQ_PLAYERCONNECT, Bytes(44))) {
    *error = "the player connect could not be sent";
    return false;
  }
  auto accepted = client.Receive();
  if (!accepted || accepted->id != Seat::CMDT_RESP_PLAYERCONNECT) {
    *error = "the player connect was not answered";
    return false;
  }
  return true;
}

}  // namespace peers
