// The game frame's server link on an outside byte stream: a loopback
// listener's end writes the input after its first byte in pieces (the first byte sets
// their size, at most 16 pieces), each once the link has taken the last
// one; the link cuts frames in place, deciphers each body and sends it to
// the window as 1225. A crash, a read past a body, a body not terminated
// for the call, or bytes taken that are neither delivered nor held is a
// finding. A frame announced above the receive buffer ends the input.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/aes_cfb_codec.h"
#include "doudizhu/engine/frame/frame_server_link.h"
#include "platform/fuzz/fuzz.h"
#include "protocol/frame.h"
#include "platform/user/winuser.h"
#include "loopback_listener.h"
#include "test_window.h"

namespace doudizhu::engine {
namespace {

struct Heard {
  bool connected = false;
  bool closed = false;
  size_t delivered = 0;  // header and body bytes of the frames delivered
};
Heard heard;

LRESULT CALLBACK Receiver(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kLinkConnectMessage:
      heard.connected = wparam == 1;
      if (wparam != 1) heard.closed = true;
      return 0;
    case kLinkClosedMessage:
      heard.closed = true;
      return 0;
    case kLinkPacketMessage: {
      const auto* body = reinterpret_cast<const uint8_t*>(lparam);
      const size_t length = static_cast<size_t>(wparam >> 16);
      volatile uint8_t sum = 0;
      for (size_t i = 0; i < length; ++i) sum = static_cast<uint8_t>(sum + body[i]);
      if (body[length] != 0) std::abort();
      heard.delivered += protocol::kFrameHeaderSize + length;
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n, size -= static_cast<size_t>(n);
  }
  return true;
}

HWND SharedWindow() {
  static HWND window = [] {
    test::UseTestWindowClass("DoudizhuLinkFuzz", Receiver);
    if (StartNetwork() != 0) std::abort();
    return CreateWindowExA(0, "DoudizhuLinkFuzz", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  }();
  return window;
}

void Drain() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Dispatches this thread's messages until `done` holds; false after 10 s.
template <class Done>
bool Pump(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    Drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
}

void Run(const uint8_t* data, size_t size) {
  if (size < 1) return;
  const HWND window = SharedWindow();
  heard = Heard{};
  const std::string stream(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t piece = std::max<size_t>(1 + data[0], (stream.size() + 15) / 16);
  uint16_t port = 0;
  const int listener = test::LoopbackListener(&port);
  int fd = -1;
  {
    FrameServerLink link;
    if (link.Connect("127.0.0.1", std::to_string(port).c_str(), window) != 1) std::abort();
    // The connect is under way: its end is taken from the backlog.
    fd = accept(listener, nullptr, nullptr);
    if (fd < 0 || !Pump([&] { return heard.connected; })) std::abort();
    size_t written = 0;
    while (written < stream.size() && !heard.closed) {
      const size_t n = std::min(piece, stream.size() - written);
      if (!WriteAll(fd, stream.data() + written, n)) break;
      written += n;
      // Every byte written is delivered in a frame or held for the next.
      if (!Pump([&] { return heard.closed || heard.delivered + link.received() == written; })) std::abort();
    }
    Drain();
  }
  close(fd);
  // The socket's close on the hidden window.
  Drain();
}

std::string ServerFrame(uint16_t id, std::string body) {
  AesCfbCodec codec;
  codec.EncryptBody(body.data(), body.size());
  std::string out(4, '\0');
  out[0] = static_cast<char>(body.size() & 0xFF), out[1] = static_cast<char>(body.size() >> 8);
  out[2] = static_cast<char>(id & 0xFF), out[3] = static_cast<char>(id >> 8);
  return out + body;
}

}  // namespace
}  // namespace doudizhu::engine

std::vector<std::string> FuzzSeeds() {
  using doudizhu::engine::ServerFrame;
  // Frames as a server sends them, written whole, byte by byte and in
  // pieces of 7; the largest frame the buffer holds; one announced above it.
  const std::string frames = ServerFrame(10, "one") + ServerFrame(20, "") + ServerFrame(30, std::string(300, 'b'));
  return {std::string(1, '\xFF') + frames, std::string(1, '\0') + frames, std::string(1, '\x06') + frames,
          std::string(1, '\xFF') + ServerFrame(40, std::string(10236, 'x')),
          std::string(1, '\xFF') + std::string("\xFF\x28\x05\x00", 4) + std::string(600, 'x')};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  doudizhu::engine::Run(data, size);
  return 0;
}
