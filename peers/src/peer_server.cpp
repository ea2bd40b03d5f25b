#include "peers/peer_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <json/json.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/kernel/slowdown.h"
#include "protocol/log.h"
#include "common/settings.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/codec.h"
#include "protocol/v10/ids.h"
#include "protocol/v10/lobby2_bodies.h"

namespace peers {

namespace V10 = Protocol::V10;

SessionSettings::SessionSettings() {
  for (uint8_t i = 0; i < 16; ++i) key.push_back(static_cast<uint8_t>(0x70 + i * 9));
}

// ---------------------------------------------------------------------------
// Recorder

void Recorder::SetDescriber(std::function<std::string(const Message&)> describe) {
  std::lock_guard<std::mutex> lock(lock_);
  describe_ = std::move(describe);
}

void Recorder::Add(Message m) {
  std::lock_guard<std::mutex> lock(lock_);
  if (describe_) m.fields = describe_(m);
  if (file_) {
    std::string line = JsonLine(m);
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
  }
  messages_.push_back(std::move(m));
  changed_.notify_all();
}

std::vector<Message> Recorder::Snapshot() const {
  std::lock_guard<std::mutex> lock(lock_);
  return messages_;
}

std::optional<Message> Recorder::WaitFor(uint16_t id, std::chrono::milliseconds timeout, size_t from) const {
  std::unique_lock<std::mutex> lock(lock_);
  std::optional<Message> found;
  changed_.wait_for(lock, platform::testing::Scaled(timeout), [&] {
    for (size_t i = from; i < messages_.size(); ++i) {
      if (messages_[i].id == id) {
        found = messages_[i];
        return true;
      }
    }
    return false;
  });
  return found;
}

bool Recorder::OpenFile(const std::string& path, std::string* error) {
  std::lock_guard<std::mutex> lock(lock_);
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  if (file_) std::fclose(file_);
  file_ = f;
  return true;
}

namespace {

template <size_t N>
void Star(char (&text)[N]) {
  for (size_t i = 0; i < N && text[i]; ++i) text[i] = '*';
}

// The body as it is recorded: the passwords of the requests that carry one
// starred out (as long as they were), the rest as received. A body that
// does not decode is not recorded at all: its password could be anywhere.
template <class Body>
Bytes Masked(const Bytes& body, void (*star)(Body&)) {
  auto record = std::make_unique<Body>();
  try {
    V10::ReadBody(body.data(), body.size(), record.get());
    star(*record);
    Bytes out(body.size() + 64);
    PacketStream stream = PacketStream::Writer(out.data(), out.size());
    V10::WriteBody(stream, *record);
    out.resize(stream.Position());
    return out;
  } catch (const std::exception&) {
    return {};
  }
}

Bytes RecordedBody(const Message& m) {
  namespace RC = V10::Game::RoomClient;
  switch (m.id) {
    case V10::Lobby2::PlayerConnect:
      return Masked<V10::LoginPlayerConnectBody>(m.body, [](auto& b) { Star(b.password); });
    case V10::Lobby2::ReqBindMachine:
      return Masked<V10::ReqBindMachineBody>(m.body, [](auto& b) { Star(b.password); });
    case RC::ReqHZ:
      return Masked<V10::ReqHZBody>(m.body, [](auto& b) { Star(b.password); });
    case RC::ReqRemit:
      return Masked<V10::ReqRemitBody>(m.body, [](auto& b) { Star(b.password); });
    case RC::ReqSetBankPwd:
      return Masked<V10::ReqSetBankPwdBody>(m.body, [](auto& b) {
        Star(b.old_password);
        Star(b.new_password);
      });
    default:
      return m.body;
  }
}

}  // namespace

std::string Recorder::JsonLine(const Message& m) {
  Json::Value v;
  v["session"] = m.session;
  v["id"] = m.id;
  const char* name = V10::MessageName(m.id);
  v["name"] = name ? name : "";
  v["size"] = static_cast<Json::UInt>(m.body.size());
  const Bytes body = RecordedBody(m);
  v["body"] = common::FormatHex(body.data(), body.size());
  v["ms"] = static_cast<Json::Int64>(m.ms);
  if (!m.fields.empty()) v["fields"] = m.fields;
  Json::StreamWriterBuilder b;
  b["indentation"] = "";
  return Json::writeString(b, v);
}

// ---------------------------------------------------------------------------
// Roles

void PeerRole::Run(Session& session) {
  while (auto m = session.NextMessage()) OnMessage(session, *m);
}

void HandlerRole::OnMessage(Session& session, const Message& message) {
  auto h = handlers_.find(message.id);
  if (h != handlers_.end()) h->second(session, message);
}

// ---------------------------------------------------------------------------
// Session

Session::Session(int fd, int index, SessionSettings settings, Recorder& recorder,
                 std::chrono::steady_clock::time_point start, const std::atomic<bool>& stopping)
    : fd_(fd),
      index_(index),
      settings_(std::move(settings)),
      recorder_(recorder),
      start_(start),
      stopping_(stopping),
      handshake_(codec_, protocol::ServerHandshake::Config{settings_.version, settings_.key}),
      cutter_(*this, this) {}

Session::~Session() { Close(); }

void Session::Close() {
  if (fd_ >= 0) {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    fd_ = -1;
  }
}

void Session::HandlePacket(uint16_t id, uint8_t* body, uint16_t length) {
  codec_.DecryptBody(body, length);
  ++received_count_;
  Message m;
  m.session = index_;
  m.id = id;
  m.body.assign(body, body + length);
  m.ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
  recorder_.Add(m);
  if (id == V10::Encrypt::ReqKey && settings_.key_reply_delay_ms > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(settings_.key_reply_delay_ms));
  }
  try {
    if (handshake_.Handle(id, body, length, [this](uint16_t reply, const Bytes& b) { Send(reply, b); })) return;
  } catch (const std::exception& e) {
    protocol::LogFormat(protocol::LogHook(), 0, "peer => session %d: unreadable handshake message %d: %s", index_,
                        id, e.what());
    Close();
    return;
  }
  inbox_.push_back(std::move(m));
}

void Session::OnBodyTooLong(uint16_t id, size_t announced) {
  protocol::LogFormat(protocol::LogHook(), 0, "peer => session %d: message %d announces %zu bytes; closed", index_,
                      id, announced);
  Close();
}

void Session::OnNoBuffer(uint16_t, uint16_t) {}

std::optional<Message> Session::NextMessage(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (inbox_next_ < inbox_.size()) {
      Message m = std::move(inbox_[inbox_next_++]);
      if (inbox_next_ == inbox_.size()) {
        inbox_.clear();
        inbox_next_ = 0;
      }
      return m;
    }
    if (fd_ < 0 || stopping_.load()) return std::nullopt;
    int wait_ms = 50;
    if (timeout.count() >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      wait_ms = static_cast<int>(std::min<int64_t>(left.count(), 50));
    }
    pollfd p{fd_, POLLIN, 0};
    int r = ::poll(&p, 1, wait_ms);
    if (r < 0 && errno != EINTR) {
      Close();
      continue;
    }
    if (r <= 0) continue;
    uint8_t buf[4096];
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) {
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      Close();
      continue;
    }
    cutter_.Feed(buf, static_cast<size_t>(n));
    DispatchAll();
  }
}

bool Session::WriteAll(const uint8_t* data, size_t n) {
  while (n > 0) {
    if (fd_ < 0) return false;
    ssize_t w = ::send(fd_, data, n, MSG_NOSIGNAL);
    if (w < 0) {
      if (errno == EINTR) continue;
      Close();
      return false;
    }
    data += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool Session::SendRaw(const Bytes& bytes) {
  if (pieces_ == 0) return WriteAll(bytes.data(), bytes.size());
  for (size_t at = 0; at < bytes.size(); at += pieces_) {
    if (!WriteAll(bytes.data() + at, std::min(pieces_, bytes.size() - at))) return false;
  }
  return true;
}

bool Session::SendFrame(uint16_t id, const Bytes& body) {
  if (body.size() > protocol::kMaxBodySize) return false;
  Bytes frame(protocol::kFrameHeaderSize + body.size());
  size_t n = protocol::BuildFrame(frame.data(), body.size(), id, &codec_, body.data(), body.size());
  frame.resize(n);
  if (split_header_) {
    if (!WriteAll(frame.data(), 2)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return SendRaw(Bytes(frame.begin() + 2, frame.end()));
  }
  return SendRaw(frame);
}

bool Session::Send(uint16_t id, const Bytes& body) {
  if (settings_.interleave && id != V10::CheckAct && id != V10::BatchProtocol) {
    if (!SendFrame(V10::CheckAct, Bytes{0x02, 0x01})) return false;
    if (!SendFrame(V10::BatchProtocol, Bytes{1, 0, 0, 0, 0})) return false;
  }
  return SendFrame(id, body);
}

// ---------------------------------------------------------------------------
// Server

struct PeerServer::Running {
  std::unique_ptr<Session> session;
  std::unique_ptr<PeerRole> role;
  std::thread thread;
};

PeerServer::PeerServer(PeerOptions options) : options_(std::move(options)) {}

PeerServer::~PeerServer() { Stop(); }

bool PeerServer::Start(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    if (listen_fd_ >= 0) ::close(listen_fd_);
    listen_fd_ = -1;
    return false;
  };
  if (options_.bind_address != "127.0.0.1") {
    return fail("peers listen only on 127.0.0.1, not on " + options_.bind_address);
  }
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) return fail(std::string("socket: ") + std::strerror(errno));
  int one = 1;
  ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(options_.port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    return fail("bind 127.0.0.1:" + std::to_string(options_.port) + ": " + std::strerror(errno));
  }
  if (::listen(listen_fd_, 16) != 0) return fail(std::string("listen: ") + std::strerror(errno));
  socklen_t len = sizeof a;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  start_ = std::chrono::steady_clock::now();
  stopping_ = false;
  accept_thread_ = std::thread([this] { AcceptLoop(); });
  return true;
}

void PeerServer::AcceptLoop() {
  while (!stopping_.load()) {
    pollfd p{listen_fd_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    int index = ++sessions_started_;
    auto running = std::make_unique<Running>();
    running->session = std::make_unique<Session>(fd, index, options_.session, recorder_, start_, stopping_);
    running->role = options_.make_role ? options_.make_role() : std::make_unique<PeerRole>();
    Running* r = running.get();
    r->thread = std::thread([this, r] {
      r->role->Run(*r->session);
      r->session->Close();
      ++sessions_ended_;
    });
    std::lock_guard<std::mutex> lock(sessions_lock_);
    sessions_.push_back(std::move(running));
  }
}

void PeerServer::Stop() {
  stopping_ = true;
  if (accept_thread_.joinable()) accept_thread_.join();
  std::vector<std::unique_ptr<Running>> sessions;
  {
    std::lock_guard<std::mutex> lock(sessions_lock_);
    sessions.swap(sessions_);
  }
  for (auto& r : sessions) {
    if (r->thread.joinable()) r->thread.join();
  }
  if (listen_fd_ >= 0) {
    ::close(listen_fd_);
    listen_fd_ = -1;
  }
}

bool PeerServer::WritePortFile(const std::string& path, std::string* error) const {
  return peers::WritePortFile(path, port_, error);
}

}  // namespace peers
