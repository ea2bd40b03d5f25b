#include "peers/http_responder.h"

#include <sys/socket.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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
    case 403: return "Forbidden";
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
  const size_t question = request->target.find('?');
  request->path = request->target.substr(0, question);
  request->query = question == std::string::npos ? std::string() : request->target.substr(question + 1);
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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The URL path's bytes with %XX decoded; false for a broken escape.
bool DecodePath(const std::string& path, std::string* out) {
  out->clear();
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      *out += path[i];
      continue;
    }
    if (i + 2 >= path.size() || HexDigit(path[i + 1]) < 0 || HexDigit(path[i + 2]) < 0) return false;
    *out += static_cast<char>(HexDigit(path[i + 1]) * 16 + HexDigit(path[i + 2]));
    i += 2;
  }
  return true;
}

// A JSON object of paths; false with "<what>: not a JSON object" otherwise.
bool ParseJsonObject(const std::string& json_text, const char* what, Json::Value* root, std::string* error) {
  Json::CharReaderBuilder builder;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(json_text.data(), json_text.data() + json_text.size(), root, &errors) || !root->isObject()) {
    *error = std::string(what) + ": not a JSON object " + errors;
    return false;
  }
  return true;
}

}  // namespace

HttpResponder::HttpResponder(uint16_t port) : server_([this](int fd) { Serve(fd); }, port) {}

void HttpResponder::ServeFolder(const std::string& root) {
  std::lock_guard<std::mutex> lock(lock_);
  root_ = root;
}

void HttpResponder::Rule(const std::string& path, HttpRule rule) {
  std::lock_guard<std::mutex> lock(lock_);
  rules_[path] = rule;
}

std::map<std::string, int> HttpResponder::Hits() const {
  std::lock_guard<std::mutex> lock(lock_);
  return hits_;
}

void HttpResponder::SetAnsweredObserver(std::function<void(const HttpRequest&)> observer) {
  std::lock_guard<std::mutex> lock(lock_);
  answered_observer_ = std::move(observer);
}

// The file of a URL path below the root: no ".." part, no '\' or NUL, and
// the resolved path (links followed) still inside the root.
bool HttpResponder::FileAnswer(const std::string& url_path, HttpAnswer* answer) const {
  std::string decoded;
  if (root_.empty() || !DecodePath(url_path, &decoded)) return false;
  std::filesystem::path relative;
  std::stringstream parts(decoded);
  for (std::string part; std::getline(parts, part, '/');) {
    if (part.empty() || part == ".") continue;
    if (part == ".." || part.find_first_of(std::string("\\\0", 2)) != std::string::npos) return false;
    relative /= part;
  }
  if (relative.empty()) return false;
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::canonical(root_, ec);
  if (ec) return false;
  const std::filesystem::path full = std::filesystem::canonical(root / relative, ec);
  if (ec || !std::filesystem::is_regular_file(full, ec)) return false;
  const std::string root_text = root.string() + "/";
  if (full.string().compare(0, root_text.size(), root_text) != 0) return false;
  std::ifstream in(full, std::ios::binary);
  if (!in) return false;
  std::ostringstream body;
  body << in.rdbuf();
  answer->status = 200;
  answer->content_type = "application/octet-stream";
  answer->body = body.str();
  return true;
}

// Waits in slices, so Stop ends the wait; false when stopped. -1: for ever.
bool HttpResponder::Wait(int ms) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!server_.stopping() && (ms < 0 || std::chrono::steady_clock::now() < until)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return !server_.stopping();
}

// Sends the body as the rule says; the count of bytes sent.
int64_t HttpResponder::SendBody(int fd, const std::string& body, const HttpRule& rule) {
  size_t limit = body.size();
  if (rule.cut >= 0 && static_cast<size_t>(rule.cut) < limit) limit = static_cast<size_t>(rule.cut);
  if (rule.stall >= 0 && static_cast<size_t>(rule.stall) < limit) limit = static_cast<size_t>(rule.stall);
  if (rule.bytes_per_second <= 0) return WriteAll(fd, body.substr(0, limit)) ? static_cast<int64_t>(limit) : 0;
  // Slices of 50 ms.
  const size_t slice = std::max<int64_t>(1, rule.bytes_per_second / 20);
  size_t sent = 0;
  while (sent < limit) {
    const size_t n = std::min(slice, limit - sent);
    if (!WriteAll(fd, body.substr(sent, n))) break;
    sent += n;
    if (sent < limit && !Wait(50)) break;
  }
  return static_cast<int64_t>(sent);
}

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
  HttpRule rule;
  size_t index = 0;
  std::function<void(const HttpRequest&)> observer;
  {
    std::lock_guard<std::mutex> lock(lock_);
    index = requests_.size();
    requests_.push_back(request);
    ++hits_[request.path];
    observer = observer_;
    if (auto it = rules_.find(request.path); it != rules_.end()) rule = it->second;
    if (auto it = answers_.find(request.path); it != answers_.end()) {
      answer = it->second;
    } else if (!((request.method == "GET" || request.method == "HEAD") && FileAnswer(request.path, &answer))) {
      answer.status = 404;
      answer.body = "missing";
    }
  }
  arrived_.notify_all();
  if (observer) observer(request);
  int64_t sent = 0;
  if (rule.refuse) {
    shutdown(fd, SHUT_RDWR);
  } else if (Wait(answer.delay_ms) && Wait(rule.delay_ms)) {
    if (rule.status) {
      answer.status = rule.status;
      answer.body.clear();
    }
    if (rule.corrupt_offset >= 0 && static_cast<size_t>(rule.corrupt_offset) < answer.body.size()) {
      answer.body[static_cast<size_t>(rule.corrupt_offset)] ^= static_cast<char>(0xFF);
    }
    std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                        "\r\nContent-Type: " + answer.content_type +
                        "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n";
    for (const std::string& line : answer.headers) reply += line + "\r\n";
    reply += "\r\n";
    if (WriteAll(fd, reply) && request.method != "HEAD") sent = SendBody(fd, answer.body, rule);
    if (rule.stall >= 0) {
      Wait(-1);
    } else if (rule.cut >= 0) {
      shutdown(fd, SHUT_RDWR);
    } else {
      shutdown(fd, SHUT_WR);
      ReadToEnd(fd, 1000);
    }
  }
  std::function<void(const HttpRequest&)> answered;
  {
    std::lock_guard<std::mutex> lock(lock_);
    requests_[index].bytes_sent = sent;
    request = requests_[index];
    answered = answered_observer_;
  }
  if (answered) answered(request);
}

bool HttpResponder::LoadRules(const std::string& json_text, std::string* error) {
  Json::Value root;
  if (!ParseJsonObject(json_text, "rules", &root, error)) return false;
  std::map<std::string, HttpRule> table;
  try {
    for (const std::string& path : root.getMemberNames()) {
      const Json::Value& v = root[path];
      if (path.empty() || path[0] != '/' || !v.isObject()) {
        *error = "rules: \"" + path + "\" needs a path beginning with '/' and an object";
        return false;
      }
      HttpRule rule;
      rule.status = v.get("status", 0).asInt();
      rule.delay_ms = v.get("delay_ms", 0).asInt();
      rule.cut = v.get("cut", -1).asInt64();
      rule.stall = v.get("stall", -1).asInt64();
      rule.bytes_per_second = v.get("rate", 0).asInt64();
      rule.corrupt_offset = v.get("corrupt", -1).asInt64();
      rule.refuse = v.get("refuse", false).asBool();
      table[path] = rule;
    }
  } catch (const Json::Exception& e) {
    *error = std::string("rules: ") + e.what();
    return false;
  }
  std::lock_guard<std::mutex> lock(lock_);
  for (auto& [path, rule] : table) rules_[path] = rule;
  return true;
}

bool HttpResponder::LoadAnswers(const std::string& json_text, std::string* error) {
  Json::Value root;
  if (!ParseJsonObject(json_text, "answers", &root, error)) return false;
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
  line["path"] = request.path;
  line["query"] = request.query;
  line["body"] = request.body;
  line["bytes_sent"] = static_cast<Json::Int64>(request.bytes_sent);
  line["ms"] = static_cast<Json::Int64>(request.ms);
  Json::Value headers(Json::objectValue);
  for (const auto& [name, value] : request.headers) headers[name] = value;
  line["headers"] = headers;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, line);
}

}  // namespace peers
