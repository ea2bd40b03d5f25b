// The other process of the channel tests: a listening end whose window
// handle it writes (decimal) to the file named by its argument. It reads
// whatever arrives; "go" is answered with 30 bytes, "burst" with 12288
// numbered bytes in three records, after which the end closes at once. With a second argument
// "bench" it reads 1024 bytes at a time and answers every MiB with "done";
// with "echo" it sends back every message it reads; both run for 120 s,
// waiting for messages as a program's loop does.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "pipechannel/channel_socket.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

using namespace pipechannel;

namespace {

constexpr size_t kMiB = 1u << 20;

class Listener : public ChannelListener {
 public:
  bool bench = false, echo = false;
  size_t received = 0;
  void OnChannelData(ChannelSocket* s, int) override {
    if (echo) {
      char message[4096];
      int n;
      while ((n = s->Recv(message, sizeof message)) > 0) s->Send(message, n);
      return;
    }
    if (bench) {
      char chunk[1024];
      int n;
      while ((n = s->Recv(chunk, sizeof chunk)) > 0) {
        received += static_cast<size_t>(n);
        if (received >= kMiB) {
          received -= kMiB;
          s->Send("done", 4);
        }
      }
      return;
    }
    char bytes[4096];
    int n;
    while ((n = s->Recv(bytes, sizeof bytes)) > 0) {
      const std::string said(bytes, static_cast<size_t>(n));
      if (said == "go") s->Send("abcdefghijklmnopqrstuvwxyz0123", 30);
      if (said == "burst") {
        for (int record = 0; record < 3; ++record) {
          for (int i = 0; i < 4096; ++i) bytes[i] = static_cast<char>((record * 4096 + i) % 251);
          s->Send(bytes, 4096);
        }
        s->Close();
        return;
      }
    }
  }
  void OnChannelUnused(ChannelSocket*, int) override {}
  void OnChannelAccept(ChannelSocket*, int) override {}
  void OnChannelConnect(ChannelSocket*, int) override {}
  void OnChannelClosed(ChannelSocket*, int) override {}
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  const bool bench = argc == 3 && std::string(argv[2]) == "bench";
  const bool echo = argc == 3 && std::string(argv[2]) == "echo";
  platform::AddModuleRoot(HELPER_WORK_DIR);
  HMODULE library = LoadLibraryA(HELPER_WORK_DIR "/Bin/PipeChannel.so");
  auto init = library ? reinterpret_cast<PipeChannelInitializeFn>(GetProcAddress(library, "PipeChannelInitialize")) : nullptr;
  auto create = library ? reinterpret_cast<PipeChannelCreateInterfaceFn>(GetProcAddress(library, "PipeChannelCreateInterface"))
                        : nullptr;
  if (!init || !create || init(0) != 0) return 3;
  ChannelSocket* server = nullptr;
  if (create(&kChannelSocketId, reinterpret_cast<void**>(&server)) != 0 || !server) return 4;
  Listener listener;
  listener.bench = bench;
  listener.echo = echo;
  server->SetListener(&listener);
  if (server->Create(nullptr, 0) != 0 || server->Listen() != 0) return 5;
  const std::string path = argv[1];
  FILE* out = std::fopen((path + ".part").c_str(), "w");
  if (!out) return 6;
  std::fprintf(out, "%u", static_cast<unsigned>(server->GetWindow()));
  std::fclose(out);
  std::rename((path + ".part").c_str(), path.c_str());
  const bool measured = bench || echo;
  const DWORD end = GetTickCount() + (measured ? 120000 : 20000);
  while (GetTickCount() < end) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (measured)
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    else
      usleep(1000);
  }
  return 0;
}
