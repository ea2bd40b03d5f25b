// The client side of the proxy protocols, as byte-in, byte-out state
// machines: SOCKS5 (RFC 1928) with user and password (RFC 1929), and HTTP
// CONNECT with basic authentication. The socket runs them on its
// connection to the proxy before it reports the connect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace network {

struct ProxyTarget {
  std::string host;  // name or numeric IPv4 text
  uint16_t port = 0;
  std::string user;  // empty: no credentials
  std::string password;
};

class ProxyHandshake {
 public:
  enum class Status { kNeedMore, kDone, kFailed };
  virtual ~ProxyHandshake() = default;

  // The first bytes to send; kFailed (with error()) when the target or the
  // credentials cannot be put into this protocol.
  virtual Status Start(std::string* out) = 0;
  // Takes bytes from the proxy; appends anything to send to `out`. At kDone
  // the bytes that followed the proxy's answer belong to the stream and are
  // put in `leftover`.
  virtual Status Feed(const uint8_t* data, size_t n, std::string* out, std::string* leftover) = 0;
  // The error code of a failure (outside/network.h).
  int error() const { return error_; }

 protected:
  Status Fail(int error) {
    error_ = error;
    return Status::kFailed;
  }

 private:
  int error_ = 0;
};

std::unique_ptr<ProxyHandshake> MakeSocks5Handshake(ProxyTarget target);
std::unique_ptr<ProxyHandshake> MakeHttpConnectHandshake(ProxyTarget target);

}  // namespace network
