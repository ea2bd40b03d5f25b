#include "peers/loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstring>

namespace peers {
namespace {

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool WaitReadable(int fd, int64_t deadline) {
  for (;;) {
    int left = static_cast<int>(deadline - NowMs());
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    int r = poll(&p, 1, left);
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return false;
  }
}

}  // namespace

bool ReadExact(int fd, size_t n, std::string* out, int ms) {
  const int64_t deadline = NowMs() + ms;
  out->clear();
  char buffer[65536];
  while (out->size() < n) {
    if (!WaitReadable(fd, deadline)) return false;
    ssize_t got = recv(fd, buffer, std::min(sizeof buffer, n - out->size()), 0);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      return false;
    }
    out->append(buffer, static_cast<size_t>(got));
  }
  return true;
}

std::string ReadToEnd(int fd, int ms) {
  const int64_t deadline = NowMs() + ms;
  std::string out;
  char buffer[65536];
  while (WaitReadable(fd, deadline)) {
    ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    out.append(buffer, static_cast<size_t>(got));
  }
  return out;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool ReadHeader(int fd, std::string* out, int ms) {
  const int64_t deadline = NowMs() + ms;
  out->clear();
  char c;
  while (out->size() < 65536) {
    if (!WaitReadable(fd, deadline)) return false;
    ssize_t n = recv(fd, &c, 1, 0);
    if (n <= 0) return false;
    *out += c;
    if (out->size() >= 4 && out->compare(out->size() - 4, 4, "\r\n\r\n") == 0) return true;
  }
  return false;
}

int ConnectLoopback(uint16_t port) {
  platform::UniqueFd fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  if (fd && connect(fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd.release();
  return -1;
}

uint16_t RefusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  uint16_t port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    socklen_t len = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0) port = ntohs(a.sin_port);
  }
  ::close(fd);
  return port;
}

bool WritePortFile(const std::string& path, uint16_t port, std::string* error) {
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  FILE* f = std::fopen(temp.c_str(), "w");
  if (!f) {
    if (error) *error = "cannot write " + temp + ": " + std::strerror(errno);
    return false;
  }
  std::fprintf(f, "%u\n", port);
  std::fclose(f);
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = "cannot rename " + temp + ": " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

LoopbackServer::LoopbackServer(Handler handler, uint16_t port) : handler_(std::move(handler)) {
  listen_fd_.reset(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  socklen_t length = sizeof a;
  if (bind(listen_fd_.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listen_fd_.get(), 16) != 0 ||
      getsockname(listen_fd_.get(), reinterpret_cast<sockaddr*>(&a), &length) != 0) {
    return;
  }
  port_ = ntohs(a.sin_port);
  accept_thread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Stop() {
  if (stopping_.exchange(true)) return;
  if (listen_fd_) shutdown(listen_fd_.get(), SHUT_RDWR);
  if (accept_thread_.joinable()) accept_thread_.join();
  {
    std::lock_guard<std::mutex> lock(lock_);
    for (const platform::UniqueFd& fd : fds_) shutdown(fd.get(), SHUT_RDWR);
  }
  for (auto& t : sessions_) t.join();
  fds_.clear();
  listen_fd_.reset();
}

void LoopbackServer::AcceptLoop() {
  for (;;) {
    platform::UniqueFd accepted(accept4(listen_fd_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!accepted) {
      if (errno == EINTR) continue;
      return;
    }
    if (stopping_) return;
    ++accepted_;
    std::lock_guard<std::mutex> lock(lock_);
    const int fd = accepted.get();  // the session uses it; fds_ owns it until Stop
    fds_.push_back(std::move(accepted));
    sessions_.emplace_back([this, fd] { handler_(fd); });
  }
}

LoopbackProxy::LoopbackProxy(int type, std::string user, std::string password, int refusal_status)
    : type_(type),
      user_(std::move(user)),
      password_(std::move(password)),
      refusal_status_(refusal_status),
      server_([this](int fd) { Serve(fd); }) {}

std::vector<ProxyRequest> LoopbackProxy::requests() {
  std::lock_guard<std::mutex> lock(lock_);
  return requests_;
}

void LoopbackProxy::SetObserver(std::function<void(const ProxyRequest&)> observer) {
  std::lock_guard<std::mutex> lock(lock_);
  observer_ = std::move(observer);
}

void LoopbackProxy::Record(const ProxyRequest& request) {
  std::function<void(const ProxyRequest&)> observer;
  {
    std::lock_guard<std::mutex> lock(lock_);
    requests_.push_back(request);
    observer = observer_;
  }
  if (observer) observer(request);
}

void LoopbackProxy::Serve(int fd) {
  if (type_ == 1) {
    ServeSocks5(fd);
  } else {
    ServeHttp(fd);
  }
  shutdown(fd, SHUT_RDWR);
}

void LoopbackProxy::ServeSocks5(int fd) {
  std::string got;
  if (!ReadExact(fd, 2, &got) || got[0] != 5) return;
  std::string methods;
  if (!ReadExact(fd, static_cast<uint8_t>(got[1]), &methods)) return;
  ProxyRequest request;
  const char wanted = user_.empty() ? '\x00' : '\x02';
  if (methods.find(wanted) == std::string::npos) {
    Record(request);
    WriteAll(fd, std::string("\x05\xff", 2));
    return;
  }
  WriteAll(fd, std::string("\x05") + wanted);
  if (wanted == '\x02') {
    std::string n, user, password;
    if (!ReadExact(fd, 2, &n) || n[0] != 1 || !ReadExact(fd, static_cast<uint8_t>(n[1]), &user) ||
        !ReadExact(fd, 1, &n) || !ReadExact(fd, static_cast<uint8_t>(n[0]), &password)) {
      return;
    }
    request.user = user;
    request.password = password;
    const bool ok = user == user_ && password == password_;
    if (!ok) {
      Record(request);
      WriteAll(fd, std::string("\x01\x01", 2));
      return;
    }
    WriteAll(fd, std::string("\x01\x00", 2));
  }
  std::string head;
  if (!ReadExact(fd, 4, &head) || head[0] != 5 || head[1] != 1) return;
  if (head[3] == 1) {
    std::string address;
    if (!ReadExact(fd, 4, &address)) return;
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, address.data(), text, sizeof text);
    request.host = text;
  } else if (head[3] == 3) {
    std::string n;
    if (!ReadExact(fd, 1, &n) || !ReadExact(fd, static_cast<uint8_t>(n[0]), &request.host)) return;
  } else {
    return;
  }
  std::string port;
  if (!ReadExact(fd, 2, &port)) return;
  request.port = static_cast<uint16_t>(static_cast<uint8_t>(port[0]) << 8 | static_cast<uint8_t>(port[1]));
  Record(request);
  // Bound address 0.0.0.0:0 in the answer.
  Relay(fd, request.host, request.port, std::string("\x05\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10));
}

void LoopbackProxy::ServeHttp(int fd) {
  std::string header;
  if (!ReadHeader(fd, &header)) return;
  ProxyRequest request;
  // "CONNECT host:port HTTP/1.1"
  const size_t space = header.find(' '), colon = header.find(':', space), end = header.find(' ', colon);
  if (header.compare(0, 8, "CONNECT ") != 0 || colon == std::string::npos || end == std::string::npos) return;
  request.host = header.substr(space + 1, colon - space - 1);
  const std::string port_text = header.substr(colon + 1, end - colon - 1);
  char* port_end = nullptr;
  const unsigned long port = std::strtoul(port_text.c_str(), &port_end, 10);
  if (port_text.empty() || *port_end || port > 65535) return;
  request.port = static_cast<uint16_t>(port);
  const std::string mark = "\r\nProxy-Authorization: Basic ";
  if (size_t at = header.find(mark); at != std::string::npos) {
    const size_t from = at + mark.size();
    const std::string coded = header.substr(from, header.find("\r\n", from) - from);
    std::string plain(coded.size(), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(plain.data()),
                            reinterpret_cast<const unsigned char*>(coded.data()), static_cast<int>(coded.size()));
    size_t pad = 0;
    for (size_t i = coded.size(); i > 0 && coded[i - 1] == '=' && pad < 2; --i) ++pad;
    plain.resize(n > 0 ? static_cast<size_t>(n) - pad : 0);
    const size_t split = plain.find(':');
    request.user = plain.substr(0, split);
    if (split != std::string::npos) request.password = plain.substr(split + 1);
  }
  Record(request);
  if (!user_.empty() && (request.user != user_ || request.password != password_)) {
    WriteAll(fd, refusal_status_ == 401
                     ? "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"t\"\r\n\r\n"
                     : "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"t\"\r\n\r\n");
    return;
  }
  Relay(fd, request.host, request.port, "HTTP/1.1 200 Connection established\r\n\r\n");
}

void LoopbackProxy::Relay(int client, const std::string& host, uint16_t port, const std::string& greeting) {
  if (host != "127.0.0.1" && host != "localhost") return;
  const platform::UniqueFd target_fd(ConnectLoopback(port));
  if (!target_fd) return;
  const int target = target_fd.get();
  WriteAll(client, greeting);
  pollfd fds[2] = {{client, POLLIN, 0}, {target, POLLIN, 0}};
  char buffer[65536];
  while (!server_.stopping()) {
    if (poll(fds, 2, 100) < 0 && errno != EINTR) break;
    bool done = false;
    for (int i = 0; i < 2 && !done; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = recv(fds[i].fd, buffer, sizeof buffer, 0);
      done = n <= 0 || !WriteAll(fds[1 - i].fd, std::string(buffer, static_cast<size_t>(n)));
    }
    if (done) break;
  }
}

}  // namespace peers
