// The transport under test, loaded from the work tree as a caller loads it,
// a sink that records every call with its thread, and the message pump the
// calls arrive through.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "outside/network.h"
#include "platform/wintypes.h"
#include "outside/transport.h"

namespace outside_test {

// Pumps this thread's messages until `done` (true) or `ms` of real time,
// times the build's slow-down, passed (false).
bool PumpUntil(const std::function<bool()>& done, int ms = 5000);
// Pumps for `ms` (for checks that something does not happen; not scaled).
void PumpFor(int ms);

// The library's three exports, bound by name; QTPStartup was called.
struct Transport {
  explicit Transport(const std::string& relative = "Bin/Network.so");
  ~Transport();
  bool loaded() const { return factory != nullptr; }
  TransportSocket* Socket(DWORD kind = kTransportPlainSocket) const {
    return static_cast<TransportSocket*>(factory(kind, 0));
  }
  WebRequest* Request() const { return static_cast<WebRequest*>(factory(kTransportWebRequest, 0)); }

  HMODULE module = 0;
  BOOL (*startup)() = nullptr;
  BOOL (*cleanup)() = nullptr;
  QTPInterfaceFn factory = nullptr;
};

enum class Event { kReceive, kSendReady, kAccept, kConnect, kClose };

struct SinkCall {
  Event event;
  TransportSocket* socket;
  int error;
  DWORD thread;
};

class RecordingSink : public SocketSink {
 public:
  // Bytes read per OnReceive (0: read nothing).
  size_t read_per_event = 1024;
  // Runs after a call is recorded (and its read done).
  std::function<void(const SinkCall&)> then;

  std::string received;
  std::vector<SinkCall> calls;

  int Count(Event e) const;
  const SinkCall* First(Event e) const;
  bool AllOnThread(DWORD thread) const;

  void OnReceive(TransportSocket* s, int error) override;
  void OnSendReady(TransportSocket* s, int error) override { Record(Event::kSendReady, s, error); }
  void OnAccept(TransportSocket* s, int error) override { Record(Event::kAccept, s, error); }
  void OnConnect(TransportSocket* s, int error) override { Record(Event::kConnect, s, error); }
  void OnClose(TransportSocket* s, int error) override { Record(Event::kClose, s, error); }

 private:
  void Record(Event e, TransportSocket* s, int error);
};

// Connects `socket` with `sink` to 127.0.0.1:port and pumps until the
// connect result; its error, or -1 when none came.
int ConnectAndWait(TransportSocket* socket, RecordingSink& sink, uint16_t port, const char* host = "127.0.0.1");

}  // namespace outside_test
