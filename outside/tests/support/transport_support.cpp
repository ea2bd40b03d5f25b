#include "transport_support.h"

#include <chrono>
#include <thread>

#include "platform/kernel/module.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/slowdown.h"
#include "platform/user/winuser.h"
#include "test_support.h"

namespace outside_test {

namespace {

bool Pump(const std::function<bool()>& done, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
      if (done()) return true;
    }
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, int ms) { return Pump(done, platform::testing::Scaled(ms)); }

void PumpFor(int ms) {
  Pump([] { return false; }, ms);
}

Transport::Transport(const std::string& relative) {
  module = LoadFromWork(relative);
  if (!module) return;
  startup = reinterpret_cast<BOOL (*)()>(GetProcAddress(module, "QTPStartup"));
  cleanup = reinterpret_cast<BOOL (*)()>(GetProcAddress(module, "QTPCleanup"));
  factory = reinterpret_cast<QTPInterfaceFn>(GetProcAddress(module, "QTPInterface"));
  if (!startup || !cleanup) factory = nullptr;
  if (factory) startup();
}

Transport::~Transport() {
  if (cleanup) cleanup();
  if (module) FreeLibrary(module);
}

int RecordingSink::Count(Event e) const {
  int n = 0;
  for (const auto& c : calls) n += c.event == e;
  return n;
}

const SinkCall* RecordingSink::First(Event e) const {
  for (const auto& c : calls) {
    if (c.event == e) return &c;
  }
  return nullptr;
}

bool RecordingSink::AllOnThread(DWORD thread) const {
  for (const auto& c : calls) {
    if (c.thread != thread) return false;
  }
  return true;
}

void RecordingSink::OnReceive(TransportSocket* s, int error) {
  calls.push_back({Event::kReceive, s, error, GetCurrentThreadId()});
  if (error == 0 && read_per_event > 0) {
    std::string buffer(read_per_event, '\0');
    int n = s->Recv(buffer.data(), static_cast<int>(buffer.size()));
    if (n > 0) received.append(buffer.data(), static_cast<size_t>(n));
  }
  if (then) then(calls.back());
}

void RecordingSink::Record(Event e, TransportSocket* s, int error) {
  calls.push_back({e, s, error, GetCurrentThreadId()});
  if (then) then(calls.back());
}

int ConnectAndWait(TransportSocket* socket, RecordingSink& sink, uint16_t port, const char* host) {
  const int before = sink.Count(Event::kConnect);
  socket->SetSink(&sink);
  if (!socket->Connect(port, host)) return -1;
  if (!PumpUntil([&] { return sink.Count(Event::kConnect) > before; })) return -1;
  for (auto it = sink.calls.rbegin(); it != sink.calls.rend(); ++it) {
    if (it->event == Event::kConnect) return it->error;
  }
  return -1;
}

}  // namespace outside_test
