// 2000 game frames of 1 KiB from the game client through the channel
// server's link (frame cutting, deciphering with the link key, the relay
// check, re-enciphering towards the room server), against deciphering and
// enciphering the same bodies alone, in one run; the counter is the ratio
// of the median times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_median.h"
#include "game_launch/channel_server.h"
#include "common/aes_cfb_codec.h"
#include "protocol/frame.h"
#include "protocol/v10/ids.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 2000;
constexpr size_t kBody = 1024;

// The room server's socket: counts what it is given.
class CountingSocket final : public TransportSocket {
 public:
  size_t bytes = 0;
  void Release() override {}
  void SetSink(SocketSink*) override {}
  BOOL Connect(uint16_t, const char*) override { return TRUE; }
  void Close() override {}
  int Send(const void*, int length, int) override {
    bytes += static_cast<size_t>(length);
    return length;
  }
  int Recv(void*, int, int) override { return -1; }
  void SetProxy(uint16_t, int, const char*, const char*, const char*) override {}
  BOOL IsFailed() override { return FALSE; }
  int GetErrorCode() override { return 0; }
  BOOL IsConnected() override { return TRUE; }
  BOOL IsOpen() override { return TRUE; }
  BOOL IsListening() override { return FALSE; }
  BOOL Bind(const char*, uint16_t) override { return FALSE; }
  BOOL Listen(int) override { return FALSE; }
  BOOL Accept(TransportSocket*) override { return FALSE; }
  BOOL GetSockName(char*, int, uint16_t*) override { return FALSE; }
  BOOL GetPeerName(char*, int, uint16_t*) override { return FALSE; }
  DWORD GetPeerProcessId() override { return 0; }
};

// A channel server whose client link is fed by the benchmark.
class FedServer final : public TableRoomOne::ChannelServer {
 public:
  int Init(TransportSocket* room) override {
    room_socket_ = room;
    return 1;
  }
  int Release() override { return 1; }
  void BindChannelServer() override {}
  int Reset() override { return 1; }
  int IsBound() override { return 1; }
  int GetServerAddr(char*, int) override { return 0; }
  int GetServerPort() override { return 0; }
  void Feed(const uint8_t* bytes, size_t n) { LinkBytes(bytes, n); }
  void Up() { LinkUp(); }

 private:
  bool SendLink(const uint8_t*, size_t) override { return true; }
  void CloseLink() override {}
};

void RelayOverCipherAlone(benchmark::State& state) {
  CountingSocket room;
  FedServer server;
  server.Init(&room);
  server.Up();
  // The client's stream under the default key (a fresh link keeps it).
  AesCfbCodec client;
  client.UseDefaultKey();
  std::vector<uint8_t> body(kBody);
  for (size_t i = 0; i < kBody; ++i) body[i] = static_cast<uint8_t>(i * 31);
  std::vector<uint8_t> stream;
  std::vector<uint8_t> frame(protocol::kFrameHeaderSize + kBody);
  for (int i = 0; i < kFrames; ++i) {
    const size_t n = protocol::BuildFrame(frame.data(), kBody, Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER, &client,
                                          body.data(), kBody);
    stream.insert(stream.end(), frame.begin(), frame.begin() + static_cast<long>(n));
  }
  AesCfbCodec alone;
  alone.UseDefaultKey();
  std::vector<uint8_t> work(stream.size());
  std::vector<double> relay_times, alone_times;
  for (auto _ : state) {
    auto t0 = Clock::now();
    // Reads of up to 4096 bytes, as the link takes them.
    for (size_t at = 0; at < stream.size(); at += 4096)
      server.Feed(stream.data() + at, std::min<size_t>(4096, stream.size() - at));
    relay_times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());

    t0 = Clock::now();
    std::copy(stream.begin(), stream.end(), work.begin());
    for (int i = 0; i < kFrames; ++i) {
      uint8_t* b = work.data() + static_cast<size_t>(i) * (protocol::kFrameHeaderSize + kBody) + protocol::kFrameHeaderSize;
      alone.DecryptBody(b, kBody);
      alone.EncryptBody(b, kBody);
    }
    benchmark::DoNotOptimize(work.data());
    alone_times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  if (room.bytes != state.iterations() * stream.size()) state.SkipWithError("frames were not all relayed");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFrames));
  state.counters["relay_over_cipher_alone"] = room_bench::Median(relay_times) / room_bench::Median(alone_times);
}

}  // namespace

BENCHMARK(RelayOverCipherAlone)->Unit(benchmark::kMillisecond);
