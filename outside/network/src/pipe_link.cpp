/*
 * Carries a socket's connection over the PipeChannel library, which is loaded at run time from the
 * program's own folder. ChannelWindow decides whether a host and port name such a server, and
 * Connect then makes one channel object, which later connects reuse. Send and Recv pass straight
 * through to that object. Its notifications come back through the listener methods, which keep
 * connected_ up to date and call the sink with the owning socket as the sender.
 */
#include "pipe_link.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "outside/network.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

namespace network {

namespace {

// The function-local static runs the load and PipeChannelInitialize once per process. A failure is
// kept too: the null result is returned again without another try.
pipechannel::PipeChannelCreateInterfaceFn ChannelFactory() {
  static const pipechannel::PipeChannelCreateInterfaceFn factory = []() -> pipechannel::PipeChannelCreateInterfaceFn {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(0, program, sizeof program);
    std::string path = program;
    const size_t slash = path.find_last_of("\\/");
    path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "PipeChannel.dll";
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) return nullptr;
    auto init = reinterpret_cast<pipechannel::PipeChannelInitializeFn>(GetProcAddress(module, "PipeChannelInitialize"));
    auto create = reinterpret_cast<pipechannel::PipeChannelCreateInterfaceFn>(GetProcAddress(module, "PipeChannelCreateInterface"));
    if (!init || !create || init(0) != 0) return nullptr;
    return create;
  }();
  return factory;
}

}  // namespace

HWND PipeLink::ChannelWindow(const char* host, uint16_t port) {
  if (!host || !*host) return 0;
  for (const char* p = host; *p; ++p)
    if (*p < '0' || *p > '9') return 0;
  char* end = nullptr;
  const unsigned long value = std::strtoul(host, &end, 10);
  // The port must equal the low 16 bits of the handle. For host "65610" (0x1004A) that is 0x4A, so
  // port 74 passes this test and port 80 gives 0.
  if (value == 0 || value > 0x7FFFFFFFul || (value & 0xFFFF) != port) return 0;
  const HWND window = static_cast<HWND>(value);
  char name[64] = {};
  if (!IsWindow(window) || GetClassNameA(window, name, sizeof name) <= 0) return 0;
  return std::strcmp(name, pipechannel::kChannelWindowClass) == 0 ? window : 0;
}

PipeLink::~PipeLink() {
  Close();
  if (channel_) channel_->Release();
}

bool PipeLink::Connect(HWND server) {
  if (!channel_) {
    pipechannel::PipeChannelCreateInterfaceFn create = ChannelFactory();
    void* object = nullptr;
    if (!create || create(&pipechannel::kChannelSocketId, &object) != 0 || !object) return false;
    channel_ = static_cast<pipechannel::ChannelSocket*>(object);
    channel_->SetListener(this);
  }
  // A reused channel object may still hold the previous connection, so it is closed before the new
  // connect.
  channel_->Close();
  connected_ = false;
  return channel_->Connect(0, server) == 0;
}

int PipeLink::Send(const void* data, int length) {
  if (!channel_ || !connected_ || !data || length < 0) return -1;
  const auto* bytes = static_cast<const uint8_t*>(data);
  int sent = 0;
  while (sent < length) {
    const int n = channel_->Send(bytes + sent, length - sent);
    // A refusal after part has gone returns the count so far: with 100 bytes asked and 60 taken,
    // the result is 60, not -1.
    if (n <= 0) return sent > 0 ? sent : -1;
    sent += n;
  }
  return sent;
}

int PipeLink::Recv(void* buffer, int length) {
  if (!channel_) return -1;
  const int n = channel_->Recv(buffer, length);
  return n > 0 ? n : -1;
}

void PipeLink::Close() {
  connected_ = false;
  if (channel_) channel_->Close();
}

DWORD PipeLink::PeerProcessId() const {
  DWORD process = 0;
  if (channel_ && channel_->GetPeerWindow()) GetWindowThreadProcessId(channel_->GetPeerWindow(), &process);
  return process;
}

void PipeLink::OnChannelData(pipechannel::ChannelSocket* socket, int status) {
  if (socket == channel_ && sink_) sink_->OnReceive(owner_, status);
}

void PipeLink::OnChannelConnect(pipechannel::ChannelSocket* socket, int status) {
  // A notification for another channel object must not change this link's state.
  if (socket != channel_) return;
  connected_ = status == 0;
  if (sink_) sink_->OnConnect(owner_, status == 0 ? 0 : kNetConnectionRefused);
}

void PipeLink::OnChannelClosed(pipechannel::ChannelSocket* socket, int status) {
  if (socket != channel_) return;
  connected_ = false;
  if (sink_) sink_->OnClose(owner_, status == 0 ? 0 : kNetConnectionReset);
}

}  // namespace network
