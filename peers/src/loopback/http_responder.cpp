#include "peers/http_responder.h"

#include <sys/socket.h>

#include <cctype>
#include <cstdlib>
#include <thread>

#include <json/json.h>

namespace peers {
namespace {

constexpr size_t kBodyBound = 16 << 20;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// "GET /a?b HTTP/1.1" and the header lines; false for a malformed head.
bool ParseHead(const std::string& head, HttpRequest* request) {
  const size_t line_end = head.find("\r\n");
  const std::string first = head.substr(0, line_end);
  const size_t a = first.find(' '), b = first.rfind(' ');
  if (a == std::string::npos || b == a) return false;
  request->method = first.substr(0, a);
  request->target = first.substr(a + 1, b - a - 1);
  request->path = request->target.substr(0, request->target.find('?'));
  size_t at = line_end;
  while (at != std::string::npos && at + 2 < head.size()) {
    const size_t start = at + 2;
    at = head.find("\r\n", start);
    const std::string line = head.substr(start, at == std::string::npos ? std::string::npos : at - start);
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const size_t value = line.find_first_not_of(' ', colon + 1);
    request->headers[Lower(line.substr(0, colon))] = value == std::string::npos ? "" : line.substr(value);
  }
  return true;
}

}  // namespace

HttpResponder::HttpResponder() : server_([this](int fd) { Serve(fd); }) {}

HttpResponder::~HttpResponder() { server_.Stop(); }

std::string HttpResponder::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + path;
}

void HttpResponder::Answer(const std::string& path, HttpAnswer answer) {
  std::lock_guard<std::mutex> lock(lock_);
  answers_[path] = std::move(answer);
}

std::vector<HttpRequest> HttpResponder::Requests() const {
  std::lock_guard<std::mutex> lock(lock_);
  return requests_;
}

size_t HttpResponder::RequestCount() const {
  std::lock_guard<std::mutex> lock(lock_);
  return requests_.size();
}

bool HttpResponder::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(lock_);
  return arrived_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void HttpResponder::SetObserver(std::function<void(const HttpRequest&)> observer) {
  std::lock_guard<std::mutex> lock(lock_);
  observer_ = std::move(observer);
}

void HttpResponder::Serve(int fd) {
  std::string head;
  HttpRequest request;
  if (!ReadHeader(fd, &head) || !ParseHead(head.substr(0, head.size() - 2), &request)) {
    shutdown(fd, SHUT_RDWR);
    return;
  }
  if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
    char* end = nullptr;
    const unsigned long long length = std::strtoull(it->second.c_str(), &end, 10);
    if (it->second.empty() || *end || length > kBodyBound || !ReadExact(fd, length, &request.body)) {
      shutdown(fd, SHUT_RDWR);
      return;
    }
  }
  request.ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count();
  HttpAnswer answer;
  std::function<void(const HttpRequest&)> observer;
  {
    std::lock_guard<std::mutex> lock(lock_);
    requests_.push_back(request);
    observer = observer_;
    if (auto it = answers_.find(request.path); it != answers_.end()) {
      answer = it->second;
    } else {
      answer.status = 404;
      answer.body = "missing";
    }
  }
  arrived_.notify_all();
  if (observer) observer(request);
  // Delays are waited out in slices, so Stop ends them.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer.delay_ms);
  while (!server_.stopping() && (answer.delay_ms < 0 || std::chrono::steady_clock::now() < until)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (server_.stopping()) return;
  std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                      "\r\nContent-Type: " + answer.content_type +
                      "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n";
  for (const std::string& line : answer.headers) reply += line + "\r\n";
  reply += "\r\n";
  if (request.method != "HEAD") reply += answer.body;
  WriteAll(fd, reply);
  shutdown(fd, SHUT_WR);
  ReadToEnd(fd, 1000);
}

bool HttpResponder::LoadAnswers(const std::string& json_text, std::string* error) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(json_text.data(), json_text.data() + json_text.size(), &root, &errors) || !root.isObject()) {
    *error = "answers: not a JSON object " + errors;
    return false;
  }
  std::map<std::string, HttpAnswer> table;
  try {
  for (const std::string& path : root.getMemberNames()) {
    const Json::Value& v = root[path];
    if (path.empty() || path[0] != '/' || !v.isObject()) {
      *error = "answers: \"" + path + "\" needs a path beginning with '/' and an object";
      return false;
    }
    HttpAnswer answer;
    answer.status = v.get("status", 200).asInt();
    answer.body = v.get("body", "").asString();
    answer.content_type = v.get("content_type", "text/plain").asString();
    answer.delay_ms = v.get("delay_ms", 0).asInt();
    for (const Json::Value& line : v["headers"]) answer.headers.push_back(line.asString());
    for (const std::string& line : answer.headers) {
      if (line.find_first_of("\r\n") != std::string::npos || line.find(':') == std::string::npos) {
        *error = "answers: header line \"" + line + "\" of " + path + " is not one \"Name: value\" line";
        return false;
      }
    }
    table[path] = std::move(answer);
  }
  } catch (const Json::Exception& e) {
    *error = std::string("answers: ") + e.what();
    return false;
  }
  std::lock_guard<std::mutex> lock(lock_);
  for (auto& [path, answer] : table) answers_[path] = std::move(answer);
  return true;
}

std::string HttpResponder::JsonLine(const HttpRequest& request) {
  Json::Value line;
  line["method"] = request.method;
  line["target"] = request.target;
  line["body"] = request.body;
  line["ms"] = static_cast<Json::Int64>(request.ms);
  Json::Value headers(Json::objectValue);
  for (const auto& [name, value] : request.headers) headers[name] = value;
  line["headers"] = headers;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, line);
}

}  // namespace peers
