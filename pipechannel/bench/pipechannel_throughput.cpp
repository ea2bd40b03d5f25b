// 1 MiB sent as 4096-byte records to another process that reads 1024 bytes
// at a time, and one 64-byte message there and back, over the window-message
// channel and over a Unix socket pair in the same loop, taking turns; the
// counters are the ratios of the median times.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pipechannel/channel_socket.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/module.h"
#include "platform/kernel/process.h"
#include "platform/user/winuser.h"

#include "paired_times.h"

namespace {

using namespace pipechannel;
using Clock = std::chrono::steady_clock;
constexpr size_t kMiB = 1u << 20;
// Equal to kMaxDataBytes, the most that one Send carries, so no record is cut. It divides kMiB
// exactly: 1048576 / 4096 = 256 sends.
constexpr size_t kRecord = 4096;

// The channel posts its notices to its own window, so listener callbacks run only when this
// dispatches them. It returns once the queue is empty, and callers loop on it.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

class Replies : public ChannelListener {
 public:
  // connected is 0 while the outcome is open, 1 on success and -1 on failure; the constructor
  // below waits for it to leave 0.
  int done = 0, connected = 0;
  // Counts successful reads, not bytes, so a waiter should only test whether done has changed.
  void OnChannelData(ChannelSocket* s, int) override {
    char bytes[64];
    while (s->Recv(bytes, sizeof bytes) > 0) ++done;  // "done" per MiB
  }
  void OnChannelUnused(ChannelSocket*, int) override {}
  void OnChannelAccept(ChannelSocket*, int) override {}
  void OnChannelConnect(ChannelSocket*, int status) override { connected = status == 0 ? 1 : -1; }
  void OnChannelClosed(ChannelSocket*, int) override {}
};

// The reading end of the socket pair: 1024 bytes at a time, "done" per MiB.
pid_t StartSocketReader(int fd, int other_end) {
  const pid_t child = fork();
  if (child != 0) return child;
  // While the child held a copy of the parent's end, its read would never report end of file after
  // the parent closed.
  close(other_end);
  char chunk[1024];
  size_t received = 0;
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    // _exit skips the exit handlers and buffered output copied from the parent by fork.
    if (n <= 0) _exit(0);
    received += static_cast<size_t>(n);
    if (received >= kMiB) {
      // Subtracting instead of zeroing keeps bytes that already belong to the next MiB, since a
      // stream has no record borders.
      received -= kMiB;
      if (write(fd, "done", 4) != 4) _exit(1);
    }
  }
}

// The helper process in `mode` and the channel's client end connected to it.
class HelperChannel {
 public:
  // Any failure leaves a text in error_ and may leave client_ null, so callers test error() before
  // using client().
  explicit HelperChannel(const char* mode) {
    platform::AddModuleRoot(BENCH_WORK_DIR);
    HMODULE library = LoadLibraryA(BENCH_WORK_DIR "/Bin/PipeChannel.so");
    auto init = library ? reinterpret_cast<PipeChannelInitializeFn>(GetProcAddress(library, "PipeChannelInitialize")) : nullptr;
    auto create = library ? reinterpret_cast<PipeChannelCreateInterfaceFn>(GetProcAddress(library, "PipeChannelCreateInterface")) : nullptr;
    if (!init || !create || init(0) != 0) {
      error_ = "no channel library";
      return;
    }
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("pipechannel-bench-" + std::to_string(getpid()) + "-" + mode)).string();
    std::string command = "\"" + std::string(BENCH_HELPER) + "\" " + file + " " + mode;
    // CreateProcessA takes a writable command line, hence the copy with its own terminating zero.
    std::vector<char> line(command.begin(), command.end());
    line.push_back(0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &helper_)) {
      error_ = "no helper";
      return;
    }
    // One limit of 10 seconds covers both waits: for the helper's file and for the connection.
    const DWORD deadline = GetTickCount() + 10000;
    while (!std::filesystem::exists(file) && GetTickCount() < deadline) usleep(1000);
    // Stays 0 if the file never appeared; Connect then refuses it and the result is "no
    // connection".
    unsigned window = 0;
    std::ifstream(file) >> window;
    std::filesystem::remove(file);
    // The pointer is tested instead of the result, because a failed allocation also returns 0 and
    // leaves the pointer as it was.
    create(&kChannelSocketId, reinterpret_cast<void**>(&client_));
    if (!client_) {
      error_ = "no channel";
      return;
    }
    // Must be set before pumping: a connect notice that finds no listener is dropped, and
    // connected would stay 0.
    client_->SetListener(&replies);
    client_->Connect(0, static_cast<HWND>(window));
    while (replies.connected == 0 && GetTickCount() < deadline) Pump();
    if (replies.connected != 1) error_ = "no connection";
  }
  // The channel closes while the helper still runs, so a connected helper can be sent the close
  // record. Release deletes the object, so client() must not be used afterwards.
  ~HelperChannel() {
    if (client_) {
      client_->Close();
      client_->Release();
    }
    if (helper_.hProcess) {
      TerminateProcess(helper_.hProcess, 0);
      CloseHandle(helper_.hProcess);
    }
    if (helper_.hThread) CloseHandle(helper_.hThread);
  }
  const char* error() const { return error_; }
  ChannelSocket* client() const { return client_; }
  Replies replies;

 private:
  const char* error_ = nullptr;
  ChannelSocket* client_ = nullptr;
  PROCESS_INFORMATION helper_{};
};

void PipeChannelOverSocketPair(benchmark::State& state) {
  HelperChannel channel("bench");
  if (channel.error()) return state.SkipWithError(channel.error());
  ChannelSocket* client = channel.client();
  Replies& replies = channel.replies;

  int pair[2];
  socketpair(AF_UNIX, SOCK_STREAM, 0, pair);
  const pid_t reader = StartSocketReader(pair[1], pair[0]);
  close(pair[1]);

  const std::vector<uint8_t> record(kRecord, 0x5A);
  // The two take turns at going first.
  bench::PairedTimes times;
  bool socket_failed = false;
  for (auto _ : state) {
    times.Time(
        [&] {
          // Taken before the sends, so that the reply to this MiB is what changes the count.
          const int before = replies.done;
          for (size_t sent = 0; sent < kMiB; sent += kRecord) client->Send(record.data(), kRecord);
          while (replies.done == before) Pump();
        },
        [&] {
          for (size_t sent = 0; sent < kMiB; sent += kRecord)
            if (write(pair[0], record.data(), kRecord) != static_cast<ssize_t>(kRecord)) socket_failed = true;
          // Waiting for the answer makes the time cover the reader's work, not just filling the
          // socket buffer.
          char done[4];
          if (read(pair[0], done, sizeof done) != 4) socket_failed = true;
        });
    if (socket_failed) break;
  }
  // Each iteration moves 1 MiB over both transports, so 20 iterations count as 40 MiB.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMiB * 2));
  if (socket_failed)
    state.SkipWithError("the socket pair's reader stopped");
  else
    state.counters["channel_over_socketpair"] = times.Ratio();
  // Closing comes before waitpid: the reader leaves its loop on end of file, and waiting first
  // would block for ever.
  close(pair[0]);
  waitpid(reader, nullptr, 0);
}

// The other end of the socket pair for the round trip: every message read is
// written back.
pid_t StartSocketEcho(int fd, int other_end) {
  const pid_t child = fork();
  if (child != 0) return child;
  close(other_end);
  char message[4096];
  for (;;) {
    const ssize_t n = read(fd, message, sizeof message);
    if (n <= 0 || write(fd, message, static_cast<size_t>(n)) != n) _exit(0);
  }
}

class Echoes : public Replies {
 public:
  // Total over the whole run, in bytes, so an answer arriving in pieces is still counted
  // correctly.
  size_t received = 0;
  void OnChannelData(ChannelSocket* s, int) override {
    char bytes[4096];
    int n;
    while ((n = s->Recv(bytes, sizeof bytes)) > 0) received += static_cast<size_t>(n);
  }
};

// One 64-byte message there and back: to the helper, which sends it back,
// and through a socket pair to a process that writes it back, in the same
// iteration ("over_socketpair": the channel's median round trip over the
// socket pair's).
void PipeChannelRoundTrip(benchmark::State& state) {
  HelperChannel channel("echo");
  if (channel.error()) return state.SkipWithError(channel.error());
  ChannelSocket* client = channel.client();
  Echoes echoes;
  // Replaces channel.replies, which was needed only for the connect.
  client->SetListener(&echoes);

  int pair[2];
  socketpair(AF_UNIX, SOCK_STREAM, 0, pair);
  const pid_t echo = StartSocketEcho(pair[1], pair[0]);
  close(pair[1]);

  constexpr size_t kMessage = 64;
  const std::vector<uint8_t> message(kMessage, 0x5A);
  std::vector<uint8_t> back(kMessage);
  // The two take turns at going first.
  bench::PairedTimes times;
  bool unanswered = false, socket_failed = false;
  for (auto _ : state) {
    times.Time(
        [&] {
          // The target is cumulative: after three answers received is 192, so this round waits for
          // 256.
          const size_t expected = echoes.received + kMessage;
          client->Send(message.data(), kMessage);
          const DWORD deadline = GetTickCount() + 5000;
          while (echoes.received < expected && GetTickCount() < deadline) {
            Pump();
            // Checked again because Pump may just have delivered the answer; otherwise sleeps
            // until a message arrives or 10 ms pass.
            if (echoes.received < expected) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
          }
          unanswered = echoes.received < expected;
        },
        [&] {
          if (write(pair[0], message.data(), kMessage) != static_cast<ssize_t>(kMessage)) socket_failed = true;
          size_t got = 0;
          while (!socket_failed && got < kMessage) {
            // A stream may return less than asked: after 40 bytes the next read asks for the
            // remaining 24 at offset 40.
            const ssize_t n = read(pair[0], back.data() + got, kMessage - got);
            if (n <= 0) socket_failed = true;
            else got += static_cast<size_t>(n);
          }
        });
    if (unanswered || socket_failed) break;
  }
  if (unanswered)
    state.SkipWithError("no answer on the channel");
  else if (socket_failed)
    state.SkipWithError("no answer on the socket pair");
  else
    times.Report(state, "channel", "socketpair", "over_socketpair");
  // Ends the echo process by end of file, so it must precede the wait.
  close(pair[0]);
  waitpid(echo, nullptr, 0);
}

}  // namespace

// A fixed count gives the medians the same number of timed pairs in each run.
BENCHMARK(PipeChannelOverSocketPair)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(PipeChannelRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(2000);
