// A loopback HTTP server for pages that stay loading: every request is read
// and then held until Release(), which answers all of them (held and later
// ones) with one page.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace webshell_test {

// One thread accepts and starts a further thread for each connection, which reads the request and
// then sleeps on changed_. released_ never goes back to false, so connections made after Release()
// are answered at once.
class HeldServer {
 public:
  explicit HeldServer(std::string body) : body_(std::move(body)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in address is still zero, so the system picks a free one; getsockname reads it back
    // for Url().
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~HeldServer() {
    // Set before Release(), so that the answer threads it wakes close their connections without
    // sending the page.
    stopping_ = true;
    Release();
    // Wakes the accept() that Serve() is blocked in; its negative result ends the loop.
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    // Serve() is what appends to answers_, so it must have ended before the vector is walked.
    thread_.join();
    for (std::thread& t : answers_) t.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  void Serve() {
    for (;;) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      answers_.emplace_back([this, client] { Answer(client); });
    }
  }

  void Answer(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      // A client that hangs up early ends the reading, but its thread still waits for the release.
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return released_; });
    }
    if (!stopping_) {
      const std::string response = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                   std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
      // The client may have gone during the hold; without MSG_NOSIGNAL the write could raise
      // SIGPIPE and end the test process.
      send(client, response.data(), response.size(), MSG_NOSIGNAL);
    }
    close(client);
  }

  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::vector<std::thread> answers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  std::atomic<bool> stopping_{false};
};

}  // namespace webshell_test
