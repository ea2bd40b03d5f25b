// Records from outside: any window of the desktop can send a channel window
// WM_COPYDATA. An input is a run of records sent to a connected server end
// or client end, each from the end's peer, from a stranger window, from a
// handle of no window, from none, from the end's own window or from a third,
// listening end (no other process can name an end's window as its sender);
// the ends read what they are told to read, send both ways and close. A
// crash or notices that never end are findings.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pipechannel/channel_socket.h"
#include "platform/fuzz/fuzz.h"
#include "platform/user/winuser.h"

// The library's exports, linked in from its source.
extern "C" int PipeChannelInitialize(int);
extern "C" int PipeChannelCreateInterface(const pipechannel::ChannelId* id, void** out);

namespace {

using namespace pipechannel;

constexpr uint32_t kKinds[] = {kRecordConnect, kRecordConfirm, kRecordFinal, kRecordClose, kRecordData,
                               kRecordDataAck};

class Reading final : public ChannelListener {
 public:
  void OnChannelData(ChannelSocket* socket, int) override {
    char bytes[1500];
    while (socket->Recv(bytes, sizeof bytes) > 0) {
    }
  }
  void OnChannelUnused(ChannelSocket*, int) override {}
  void OnChannelAccept(ChannelSocket*, int) override {}
  void OnChannelConnect(ChannelSocket*, int) override {}
  void OnChannelClosed(ChannelSocket*, int) override {}
};

// Handles what the ends posted themselves; a notice that keeps coming is a
// finding.
void Pump() {
  MSG msg;
  int handled = 0;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    DispatchMessageA(&msg);
    if (++handled > 10000) {
      std::fprintf(stderr, "fuzz_records: the channel's notices never end\n");
      std::abort();
    }
  }
}

ChannelSocket* NewEnd(Reading* listener) {
  ChannelSocket* end = nullptr;
  if (PipeChannelCreateInterface(&kChannelSocketId, reinterpret_cast<void**>(&end)) != 0 || end == nullptr)
    return nullptr;
  end->SetListener(listener);
  return end;
}

uint32_t U32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) v |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
  return v;
}

// One record: a head byte (bit 0 the end it goes to; bits 1-2 its sender:
// the end's peer, a stranger, a handle of no window, none; bits 3-5 the kind, 6 and
// 7 a kind of four bytes given after the head; bit 6 sent from the end's own
// window instead, bit 7 from the listening end), a 16-bit size and the bytes.
constexpr int kOwnWindow = 4, kListeningEnd = 5;  // senders given by bits 6 and 7
std::string Record(bool to_client, int sender, int kind, const std::string& bytes, uint32_t raw_kind = 0) {
  const int from = sender == kOwnWindow ? 0x40 : sender == kListeningEnd ? 0x80 : sender << 1;
  std::string r(1, static_cast<char>((to_client ? 1 : 0) | from | kind << 3));
  if (kind >= 6) r.append(reinterpret_cast<const char*>(&raw_kind), 4);
  r += static_cast<char>(bytes.size() & 0xFF);
  r += static_cast<char>(bytes.size() >> 8);
  return r + bytes;
}

std::string Control(uint32_t status, uint32_t value, uint32_t window, uint32_t fourth) {
  std::string r(16, '\0');
  const uint32_t words[4] = {status, value, window, fourth};
  std::memcpy(r.data(), words, sizeof words);
  return r;
}

std::string DataRecord(const std::string& payload, uint32_t announced) {
  std::string r = Control(0, 1, 2, 0);
  r.append(reinterpret_cast<const char*>(&announced), 4);
  return r + payload;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = PipeChannelInitialize(0) == 0;
  if (!registered) return 0;
  static Reading listener;
  const std::string input(reinterpret_cast<const char*>(data), size);
  ChannelSocket* server = NewEnd(&listener);
  ChannelSocket* client = NewEnd(&listener);
  ChannelSocket* listening = NewEnd(&listener);
  HWND stranger = CreateWindowExA(0, kChannelWindowClass, "stranger", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  if (server && client && listening && server->Create("fuzz", 0) == 0 && server->Listen() == 0 &&
      listening->Create("listening", 0) == 0 && listening->Listen() == 0 &&
      client->Connect(0, server->GetWindow()) == 0) {
    Pump();
    size_t at = 0;
    while (at < input.size()) {
      const uint8_t head = static_cast<uint8_t>(input[at++]);
      ChannelSocket* to = (head & 1) ? client : server;
      uint32_t kind = kKinds[(head >> 3 & 7) % 6];
      if ((head >> 3 & 7) >= 6) {
        kind = U32(input, at);
        at += 4;
      }
      const size_t length = std::min<size_t>(U32(input, at) & 0xFFFF, at + 2 <= input.size() ? input.size() - at - 2 : 0);
      at += 2;
      const std::string bytes = at <= input.size() ? input.substr(at, length) : std::string();
      at += length;
      const HWND senders[4] = {to->GetPeerWindow(), stranger, static_cast<HWND>(0x7FFF1234), 0};
      const HWND target = to->GetWindow();
      if (!IsWindow(target)) break;
      HWND sender = senders[head >> 1 & 3];
      if (head & 0x40) sender = target;
      if (head & 0x80) sender = listening->GetWindow();
      COPYDATASTRUCT record{};
      record.dwData = kind;
      record.cbData = static_cast<DWORD>(bytes.size());
      record.lpData = bytes.empty() ? nullptr : const_cast<char*>(bytes.data());
      SendMessageA(target, WM_COPYDATA, static_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&record));
      Pump();
    }
    char bytes[5000] = {};
    server->Send(bytes, sizeof bytes);
    client->Send(bytes, 10);
    server->IsConnected();
    client->Close();
    Pump();
    server->Close();
    listening->Close();
    Pump();
  }
  if (listening) listening->Release();
  if (client) client->Release();
  if (server) server->Release();
  DestroyWindow(stranger);
  Pump();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      // Data from the peer both ways, an acknowledgement refused, the peer's close.
      Record(false, 0, 4, DataRecord("hello", 5)) + Record(true, 0, 4, DataRecord("back", 4)) +
          Record(false, 0, 5, Control(1, 0, 0, 0)) + Record(true, 0, 3, Control(0, 0, 0, 0)),
      // A short block, one announcing too much, data from a stranger and from no window.
      Record(false, 0, 4, DataRecord("abc", 100)) + Record(false, 0, 4, DataRecord("", 5000)) +
          Record(false, 1, 4, DataRecord("x", 1)) + Record(true, 3, 4, DataRecord("y", 1)),
      // A second connect to the server, a stray connect and final to the client.
      Record(false, 1, 0, Control(0, 7, 0, 0)) + Record(true, 0, 0, Control(0, 1, 0, 0)) +
          Record(true, 0, 2, Control(1, 0, 0, 0)) + Record(false, 0, 1, Control(0, 0, 0, 0)),
      // A connect to the server from its own window and from another listening end.
      Record(false, kOwnWindow, 0, Control(0, 3, 0, 0)) + Record(false, kListeningEnd, 0, Control(0, 4, 0, 0)),
      // Short records and a kind of no meaning.
      Record(false, 0, 0, "\x01\x02") + Record(true, 0, 4, std::string(19, '\0')) +
          Record(false, 0, 6, Control(0, 0, 0, 0), 7000),
  };
}
