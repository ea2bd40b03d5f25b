// The three exports of the transport library. One source set builds both
// `Network` (the lobby and its modules) and `PacketKit` (the game clients);
// the build with TRANSPORT_FACTORY_TAKES_SINK is the game generation whose
// factory also takes the new socket's sink.
#include <atomic>

#include "outside/network.h"
#include "outside/transport.h"
#include "tcp_socket.h"
#include "web_request.h"

#define TRANSPORT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::atomic<int> startups{0};

void* MakeObject(DWORD kind) {
  switch (kind) {
    case kTransportPlainSocket:
    case kTransportProxySocket:
      return static_cast<TransportSocket*>(network::TcpSocket::Create(kind));
    case kTransportWebRequest:
      return static_cast<WebRequest*>(network::HttpRequest::Create());
    default:
      return nullptr;
  }
}

}  // namespace

// Balanced calls; the first starts the I/O thread, which then runs until the
// process ends (the library is never unloaded, so no thread outlives its code).
TRANSPORT_EXPORT BOOL QTPStartup() {
  if (startups++ == 0) network::EventLoop::Instance();
  return TRUE;
}

TRANSPORT_EXPORT BOOL QTPCleanup() {
  int before = startups.load();
  while (before > 0 && !startups.compare_exchange_weak(before, before - 1)) {
  }
  return before > 0;
}

#ifdef TRANSPORT_FACTORY_TAKES_SINK
TRANSPORT_EXPORT void* QTPInterface(SocketSink* sink, DWORD kind, DWORD) {
  void* object = MakeObject(kind);
  if (object && sink && (kind == kTransportPlainSocket || kind == kTransportProxySocket)) {
    static_cast<TransportSocket*>(object)->SetSink(sink);
  }
  return object;
}
#else
TRANSPORT_EXPORT void* QTPInterface(DWORD kind, DWORD) { return MakeObject(kind); }
#endif
