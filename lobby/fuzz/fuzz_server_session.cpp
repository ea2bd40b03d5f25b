// The lobby's binding session on a lobby server's answers: the session
// started on an in-memory socket, the handshake made with the server end,
// then the input's records {id, size, body} answered as frames, one
// exchange each, until the session ends. A crash, a read past a body, a command other than the
// four outcomes the main frame knows, more than one, or the answered state
// without one is a finding.
#include <cstdlib>
#include <string>
#include <vector>

#include "lobby/LobbyServices.h"
#include "lobby/ServerSession.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/records.h"
#include "protocol/testing/memory_peer.h"
#include "protocol/testing/memory_transport.h"
#include "protocol/v10/ids.h"

namespace {

namespace V10 = Protocol::V10;

struct Commands : LobbyCommandSink {
  int32_t OnCommand(uint32_t code, uintptr_t, uintptr_t) override {
    if (code != lobby_command::kMachineBound && code != lobby_command::kBindFailed &&
        code != lobby_command::kMachineReleased && code != lobby_command::kReleaseFailed)
      std::abort();
    ++count;
    return 0;
  }
  int count = 0;
};

}  // namespace

std::vector<std::string> FuzzSeeds() {
  // Bound, refused, an empty answer and a long one.
  std::string bound, refused, empty, long_answer;
  fuzz_records::Append(&bound, V10::Lobby2::RespBindMachine, std::string("\x00\x00\x10\x00\x00\x00", 6));
  fuzz_records::Append(&refused, V10::Lobby2::RespBindMachine, std::string("\x07\x00\x00\x00\x00\x00", 6));
  fuzz_records::Append(&empty, V10::Lobby2::RespBindMachine, std::string());
  fuzz_records::Append(&long_answer, V10::Lobby2::RespBindMachine, std::string(300, '\x01'));
  return {bound, refused, empty, long_answer};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Commands commands;
  LobbyCommandSink* previous = SetLobbyCommandSink(&commands);
  {
    ServerSession session(protocol::testing::MemoryTransport::Interface(), [](int, const std::string&) {});
    LoginRecord record;
    record.areaId = 12, record.numberId = 4711;
    record.SetAccountName("Server.Name");
    record.SetPassword("0123456789abcdefghijklmnopqrstuv");
    session.SetLoginRecord(record);
    session.Start(9000, "127.0.0.1");
    protocol::testing::MemorySocket* socket = protocol::testing::MemoryTransport::Last();
    if (socket == nullptr) std::abort();
    protocol::testing::MemoryPeer peer(*socket, protocol::ServerHandshake::Config{});
    socket->DeliverConnect(0);
    peer.Exchange();
    if (session.state() != ServerSession::kRequestSent) std::abort();
    fuzz_records::ForEach(data, size, [&](uint16_t id, const std::vector<uint8_t>& body) {
      // The session's end (answered or failed) closes its socket: nothing
      // more reaches it.
      if (session.start_time() == 0) return;
      peer.Reply(id, body);
      peer.Exchange();
      // One outcome at most; the answered state only with it.
      if (commands.count > 1 || (session.state() == ServerSession::kAnswered && commands.count != 1)) std::abort();
    });
  }
  SetLobbyCommandSink(previous);
  protocol::testing::MemoryTransport::Reset();
  return 0;
}
