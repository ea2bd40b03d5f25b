// libFuzzer target: arbitrary proxy answers, cut into arbitrary pieces, fed
// to the SOCKS5 and HTTP CONNECT handshakes (with and without credentials).
#include <cstddef>
#include <cstdint>
#include <string>

#include "proxy_handshake.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t mode = data[0], piece = static_cast<uint8_t>(data[1] % 16 + 1);
  data += 2;
  size -= 2;
  network::ProxyTarget target{(mode & 2) ? "localhost" : "127.0.0.1", 4321, (mode & 4) ? "user" : "", "pw"};
  auto handshake = (mode & 1) ? network::MakeHttpConnectHandshake(target) : network::MakeSocks5Handshake(target);
  std::string out, leftover;
  if (handshake->Start(&out) == network::ProxyHandshake::Status::kFailed) return 0;
  for (size_t at = 0; at < size; at += piece) {
    const size_t n = size - at < piece ? size - at : piece;
    auto status = handshake->Feed(data + at, n, &out, &leftover);
    if (status != network::ProxyHandshake::Status::kNeedMore) {
      // What follows a finished answer is stream data and must all be kept.
      if (status == network::ProxyHandshake::Status::kDone && leftover.size() > size) __builtin_trap();
      break;
    }
  }
  return 0;
}
