// libFuzzer target: arbitrary proxy answers, cut into arbitrary pieces, fed
// to the SOCKS5 and HTTP CONNECT handshakes (with and without credentials).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fuzz/fuzz.h"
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

// Whole answers of both proxies, with and without credentials, given in
// pieces of 1, 3 and 16 bytes; the first input byte is the mode, the second
// the piece size.
std::vector<std::string> FuzzSeeds() {
  using namespace std::string_literals;
  const std::string kConnected = "\x05\x00\x00\x01\x7f\x00\x00\x01\x10\xe1"s;
  const struct {
    uint8_t mode;
    std::string answer;
  } kAnswers[] = {
      {0, "\x05\x00"s + kConnected + "stream"},
      {4, "\x05\x02\x01\x00"s + kConnected},
      {4, "\x05\x02\x01\x01"s},
      {2, "\x05\x00\x05\x00\x00\x03\x09localhost\x10\xe1"s},
      {0, "\x05\x00\x05\x00\x00\x04"s + std::string(16, '\x00') + "\x10\xe1"},
      {0, "\x05\xff"s},
      {1, "HTTP/1.1 200 Connection established\r\n\r\nstream"},
      {5, "HTTP/1.0 200 OK\r\nProxy-Agent: p\r\n\r\n"},
      {5, "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\n"
          "Content-Length: 0\r\n\r\n"},
      {1, "HTTP/1.1 403 Forbidden\r\n\r\n"},
  };
  std::vector<std::string> seeds;
  for (const auto& a : kAnswers) {
    for (uint8_t piece : {0, 2, 15}) seeds.push_back(std::string{static_cast<char>(a.mode), static_cast<char>(piece)} + a.answer);
  }
  return seeds;
}
