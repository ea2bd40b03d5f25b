/*
 * Builds and parses the messages a client exchanges with a SOCKS5 or HTTP CONNECT proxy, without
 * touching a socket itself. Start validates the target and writes the opening bytes; Feed is then
 * called with whatever arrives until it reports done or failed. Each handshake gathers input in
 * its own buffer, so an answer may be split at any byte across calls. Both wipe their copy of the
 * password when destroyed.
 */
#include "proxy_handshake.h"

#include <arpa/inet.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>
#include <vector>

#include "outside/network.h"

namespace network {
namespace {

// Bounds how much a proxy can make the handshake buffer while the blank line that ends the
// answer's head has not come.
constexpr size_t kHttpAnswerHeadMax = 8192;

// High byte first, as the protocol wants it: port 1080 is 0x0438 and goes out as 04 38.
void AppendPort(std::string* out, uint16_t port) {
  out->push_back(static_cast<char>(port >> 8));
  out->push_back(static_cast<char>(port & 0xFF));
}

// Moves from kMethod, through kAuth when the proxy picks user and password, to kReply and kDone.
// Feed before Start or after kDone fails.
class Socks5Handshake final : public ProxyHandshake {
 public:
  explicit Socks5Handshake(ProxyTarget target) : target_(std::move(target)) {}
  ~Socks5Handshake() override {
    OPENSSL_cleanse(target_.password.data(), target_.password.size());
  }

  Status Start(std::string* out) override {
    // Host, user and password each travel behind a one-byte length, so 255 is the longest that can
    // be written.
    if (target_.host.empty() || target_.host.size() > 255 || target_.user.size() > 255 ||
        target_.password.size() > 255) {
      return Fail(kNetInvalidArgument);
    }
    // Version 5 and the methods offered: none, or user and password.
    *out += target_.user.empty() ? std::string("\x05\x01\x00", 3) : std::string("\x05\x02\x00\x02", 4);
    state_ = State::kMethod;
    return Status::kNeedMore;
  }

  Status Feed(const uint8_t* data, size_t n, std::string* out, std::string* leftover) override {
    in_.append(reinterpret_cast<const char*>(data), n);
    // The loop goes round again after each step because the buffer may already hold the next
    // message; it leaves through a return when bytes are lacking or the exchange ends.
    for (;;) {
      switch (state_) {
        case State::kMethod: {
          if (in_.size() < 2) return Status::kNeedMore;
          const uint8_t version = Byte(0), method = Byte(1);
          in_.erase(0, 2);
          if (version != 5) return Fail(kNetConnectionAborted);
          if (method == 0x00) {
            Request(out);
          } else if (method == 0x02 && !target_.user.empty()) {
            *out += '\x01';
            *out += static_cast<char>(target_.user.size());
            *out += target_.user;
            *out += static_cast<char>(target_.password.size());
            *out += target_.password;
            state_ = State::kAuth;
          } else {
            // 0xFF: none of our methods will do; the proxy wants credentials.
            return Fail(method == 0xFF || method == 0x02 ? kNetAccessDenied : kNetConnectionAborted);
          }
          break;
        }
        case State::kAuth: {
          if (in_.size() < 2) return Status::kNeedMore;
          const uint8_t version = Byte(0), status = Byte(1);
          in_.erase(0, 2);
          if (version != 1) return Fail(kNetConnectionAborted);
          if (status != 0) return Fail(kNetAccessDenied);
          Request(out);
          break;
        }
        case State::kReply: {
          // Five bytes reach as far as the first address byte, which for a name is its length and
          // is needed to work out the total.
          if (in_.size() < 5) return Status::kNeedMore;
          if (Byte(0) != 5 || Byte(2) != 0) return Fail(kNetConnectionAborted);
          if (Byte(1) != 0) return Fail(ReplyError(Byte(1)));
          size_t total;
          switch (Byte(3)) {
            case 1: total = 4 + 4 + 2; break;
            // Header, length byte, name and port: a name of 9 bytes gives 4 + 1 + 9 + 2 = 16.
            case 3: total = 4 + 1 + Byte(4) + 2; break;
            case 4: total = 4 + 16 + 2; break;
            default: return Fail(kNetConnectionAborted);
          }
          // Waiting for the whole reply keeps its bound address and port out of leftover, where
          // they would be taken for stream data.
          if (in_.size() < total) return Status::kNeedMore;
          *leftover = in_.substr(total);
          in_.clear();
          state_ = State::kDone;
          return Status::kDone;
        }
        case State::kStart:
        case State::kDone:
          return Fail(kNetConnectionAborted);
      }
    }
  }

 private:
  enum class State { kStart, kMethod, kAuth, kReply, kDone };

  uint8_t Byte(size_t i) const { return static_cast<uint8_t>(in_[i]); }

  // CONNECT to the target: an IPv4 address as such, anything else as a name
  // for the proxy to resolve.
  void Request(std::string* out) {
    *out += std::string("\x05\x01\x00", 3);
    in_addr address{};
    // inet_pton leaves the address in network byte order, so its four bytes can be appended as
    // they lie in memory.
    if (inet_pton(AF_INET, target_.host.c_str(), &address) == 1) {
      *out += '\x01';
      out->append(reinterpret_cast<const char*>(&address), 4);
    } else {
      *out += '\x03';
      *out += static_cast<char>(target_.host.size());
      *out += target_.host;
    }
    AppendPort(out, target_.port);
    state_ = State::kReply;
  }

  // Turns the reply byte of a refused request into the error codes of the transport; codes without
  // a case count as a refused connection.
  static int ReplyError(uint8_t reply) {
    switch (reply) {
      case 2: return kNetAccessDenied;
      case 3: return kNetNetworkUnreachable;
      case 4: return kNetHostUnreachable;
      case 6: return kNetTimedOut;
      case 7:
      case 8: return kNetConnectionAborted;
      default: return kNetConnectionRefused;
    }
  }

  ProxyTarget target_;
  State state_ = State::kStart;
  std::string in_;
};

// Bytes that may stand in a request line or header value as we write them.
bool PlainHeaderText(const std::string& text) {
  // The loop variable is unsigned so that bytes from 0x80 up pass; as negative chars they would
  // fall under the 0x20 test.
  for (unsigned char c : text) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

std::string Base64(const std::string& bytes) {
  // Four characters for each started group of three bytes, plus the terminating zero that
  // EVP_EncodeBlock writes: 5 bytes need 4 * 2 + 1 = 9. The returned count leaves that zero out.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
  std::string text(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n));
  OPENSSL_cleanse(out.data(), out.size());
  return text;
}

// A single request and a single answer, so it needs no state beyond the gathered input.
class HttpConnectHandshake final : public ProxyHandshake {
 public:
  explicit HttpConnectHandshake(ProxyTarget target) : target_(std::move(target)) {}
  ~HttpConnectHandshake() override {
    OPENSSL_cleanse(target_.password.data(), target_.password.size());
  }

  Status Start(std::string* out) override {
    // The host goes into the request line: nothing that could end it or
    // start another header. Basic credentials cannot carry ':' in the user.
    if (target_.host.empty() || target_.host.size() > 255 || !PlainHeaderText(target_.host) ||
        target_.user.find(':') != std::string::npos) {
      return Fail(kNetInvalidArgument);
    }
    const std::string authority = target_.host + ":" + std::to_string(target_.port);
    *out += "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    if (!target_.user.empty()) {
      // The joined and encoded forms both reveal the password, so both are wiped once they are in
      // the request. The caller wipes the request itself.
      std::string secret = target_.user + ":" + target_.password;
      std::string encoded = Base64(secret);
      *out += "Proxy-Authorization: Basic ";
      *out += encoded;
      *out += "\r\n";
      OPENSSL_cleanse(secret.data(), secret.size());
      OPENSSL_cleanse(encoded.data(), encoded.size());
    }
    *out += "\r\n";
    return Status::kNeedMore;
  }

  Status Feed(const uint8_t* data, size_t n, std::string*, std::string* leftover) override {
    in_.append(reinterpret_cast<const char*>(data), n);
    // The search runs over all gathered input, so an end marker split between two reads is still
    // found.
    const size_t end = in_.find("\r\n\r\n");
    if (end == std::string::npos) {
      return in_.size() > kHttpAnswerHeadMax ? Fail(kNetConnectionAborted) : Status::kNeedMore;
    }
    if (end > kHttpAnswerHeadMax) return Fail(kNetConnectionAborted);
    // "HTTP/1.x NNN reason"
    if (in_.compare(0, 7, "HTTP/1.") != 0 || in_.size() < 12 || in_[8] != ' ') return Fail(kNetConnectionAborted);
    // In "HTTP/1.1 200 OK" index 8 is the space and indexes 9 to 11 are the digits, giving 2, 20,
    // 200.
    int status = 0;
    for (int i = 9; i < 12; ++i) {
      if (in_[i] < '0' || in_[i] > '9') return Fail(kNetConnectionAborted);
      status = status * 10 + (in_[i] - '0');
    }
    // Proxies answer bad or missing credentials with 407 or, many of them, 401.
    if (status == 401 || status == 407) return Fail(kNetAccessDenied);
    if (status < 200 || status > 299) return Fail(kNetConnectionRefused);
    *leftover = in_.substr(end + 4);
    in_.clear();
    return Status::kDone;
  }

 private:
  ProxyTarget target_;
  std::string in_;
};

}  // namespace

std::unique_ptr<ProxyHandshake> MakeSocks5Handshake(ProxyTarget target) {
  return std::make_unique<Socks5Handshake>(std::move(target));
}

std::unique_ptr<ProxyHandshake> MakeHttpConnectHandshake(ProxyTarget target) {
  return std::make_unique<HttpConnectHandshake>(std::move(target));
}

}  // namespace network
