// A small HTTP responder on 127.0.0.1 for tests: answers paths from a
// table (404 for the rest) and records every request it gets, headers and
// body included. Header-only, so tests of libraries below the peers use it
// without linking them.
#pragma once

#include <netinet/in.h>
#include "platform/kernel/unique_fd.h"
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace peers {

struct HttpRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct HttpResponse {
  int status = 200;
  std::string content_type = "text/html";
  std::string body;
  std::vector<std::string> extra_headers;
};

class HttpResponder {
 public:
  HttpResponder() {
    listener_.reset(socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_.get(), 16);
    thread_ = std::thread([this] { Serve(); });
  }
  ~HttpResponder() {
    stop_ = true;
    shutdown(listener_.get(), SHUT_RDWR);
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }

  void Answer(const std::string& path, HttpResponse response) {
    std::lock_guard<std::mutex> guard(lock_);
    answers_[path] = std::move(response);
  }
  std::vector<HttpRequest> Requests() {
    std::lock_guard<std::mutex> guard(lock_);
    return requests_;
  }

  // A port nobody listens on.
  static int ClosedPort() {
    const platform::UniqueFd s(socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(s.get(), reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
  }

 private:
  void Serve() {
    while (!stop_) {
      const platform::UniqueFd client(accept(listener_.get(), nullptr, nullptr));
      if (!client) {
        if (stop_) return;
        continue;
      }
      Handle(client.get());
    }
  }

  void Handle(int client) {
    std::string data;
    char buffer[4096];
    size_t header_end = std::string::npos;
    while ((header_end = data.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
      if (n <= 0) return;
      data.append(buffer, static_cast<size_t>(n));
    }
    HttpRequest request;
    const std::string head = data.substr(0, header_end);
    size_t line_end = head.find("\r\n");
    const std::string first = head.substr(0, line_end);
    request.method = first.substr(0, first.find(' '));
    request.path = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
    while (line_end != std::string::npos && line_end < head.size()) {
      const size_t start = line_end + 2;
      line_end = head.find("\r\n", start);
      const std::string line = head.substr(start, line_end == std::string::npos ? std::string::npos : line_end - start);
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string name = line.substr(0, colon);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
    request.body = data.substr(header_end + 4);
    const size_t length = request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
    while (request.body.size() < length) {
      const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
      if (n <= 0) break;
      request.body.append(buffer, static_cast<size_t>(n));
    }
    HttpResponse response;
    {
      std::lock_guard<std::mutex> guard(lock_);
      requests_.push_back(request);
      const std::string path = request.path.substr(0, request.path.find('?'));
      auto it = answers_.find(path);
      if (it == answers_.end()) {
        response.status = 404;
        response.body = "<html><body>missing</body></html>";
      } else {
        response = it->second;
      }
    }
    std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " X\r\nContent-Type: " +
                        response.content_type + "\r\nContent-Length: " + std::to_string(response.body.size()) +
                        "\r\nConnection: close\r\n";
    for (const std::string& h : response.extra_headers) reply += h + "\r\n";
    reply += "\r\n" + response.body;
    send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  platform::UniqueFd listener_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex lock_;
  std::map<std::string, HttpResponse> answers_;
  std::vector<HttpRequest> requests_;
};

}  // namespace peers
