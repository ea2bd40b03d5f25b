// The game server link's receive path on outside frames: the input is a
// run of records {id, length, body} (little-endian), each enciphered under
// the default key and framed as the server sends it; the first byte sets the
// size of the reads the socket hands the link, so that frames arrive cut at
// every place. Frames are cut, deciphered and dispatched, the 11200 inner
// messages split; an inner payload above its limit reaching the game, a
// crash or a read past a body is a finding.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/core/game_server_link.h"
#include "platform/fuzz/fuzz.h"
#include "protocol/frame.h"
#include "protocol/testing/memory_transport.h"
#include "protocol/v10/ids.h"

namespace {

namespace V10 = Protocol::V10;
namespace Seat = Protocol::V10::Game::GameSeat;

class CheckingLink : public frame::GameServerLink {
 public:
  using GameServerLink::GameServerLink;
  void Accept() { SetState(kAccepted); }

 protected:
  void OnGamePayload(uint16_t, const uint8_t* data, uint16_t size) override {
    if (size > frame::kMaxInnerPayload || (size > 0 && data == nullptr)) std::abort();
    volatile uint8_t sum = 0;
    for (uint16_t i = 0; i < size; ++i) sum = static_cast<uint8_t>(sum + data[i]);
  }
  void GetPlayerConnectInfo(frame::PlayerConnectInfo* info) override { *info = frame::PlayerConnectInfo{}; }
  void OnPlayerPropsData(const uint8_t* body, uint16_t length) override { Touch(body, length); }
  void OnUsePropsResult(const uint8_t* body, uint16_t length) override { Touch(body, length); }
  void OnPropsAttributeUpdate(const uint8_t* body, uint16_t length) override { Touch(body, length); }
  void OnOtherTimeProps(const uint8_t* body, uint16_t length) override { Touch(body, length); }
  void OnHintUseProps(const uint8_t* body, uint16_t length) override { Touch(body, length); }
  void OnPlayerFaceFrame(const uint8_t* body, uint16_t length) override { Touch(body, length); }

 private:
  // Every byte the link says a body has must be readable.
  static void Touch(const uint8_t* body, uint16_t length) {
    volatile uint8_t sum = 0;
    for (uint16_t i = 0; i < length; ++i) sum = static_cast<uint8_t>(sum + body[i]);
  }
};

void AppendRecord(std::string* out, uint16_t id, const std::string& body) {
  const size_t length = body.size();
  *out += static_cast<char>(id & 0xFF);
  *out += static_cast<char>(id >> 8);
  *out += static_cast<char>(length & 0xFF);
  *out += static_cast<char>(length >> 8);
  *out += body;
}

// An 11200 body: inner id, payload size, payload.
std::string Inner(uint16_t inner_id, uint16_t size, size_t actual) {
  std::string body;
  body += static_cast<char>(inner_id & 0xFF), body += static_cast<char>(inner_id >> 8);
  body += static_cast<char>(size & 0xFF), body += static_cast<char>(size >> 8);
  body += std::string(actual, '\x5A');
  return body;
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
  std::vector<std::string> seeds;
  // Version accepted, then the connect answer, then a game message.
  std::string login(1, '\x40');
  AppendRecord(&login, V10::RespCheckClientVer, std::string("\x00\x01\x00\x00\x00", 5));
  AppendRecord(&login, Seat::CMDT_RESP_PLAYERCONNECT, std::string("\x00", 1));
  AppendRecord(&login, Seat::CMDT_GAME_TOCLIENT, Inner(1025, 16, 16));
  seeds.push_back(login);
  // Inner messages: the largest, one above the limit, one shorter than it says.
  std::string inner(1, '\x07');
  AppendRecord(&inner, Seat::CMDT_GAME_TOCLIENT, Inner(1026, 3072, 3072));
  AppendRecord(&inner, Seat::CMDT_GAME_TOCLIENT, Inner(1027, 3073, 8));
  AppendRecord(&inner, Seat::CMDT_GAME_TOCLIENT, Inner(1028, 200, 20));
  AppendRecord(&inner, Seat::CMDT_GAME_TOCLIENT, std::string("\x01", 1));
  seeds.push_back(inner);
  // Room texts and an unknown message.
  std::string texts(1, '\x00');
  AppendRecord(&texts, V10::ChatMsg, std::string(40, '\x01'));
  AppendRecord(&texts, V10::PopupMsgBox, std::string(12, '\x02'));
  AppendRecord(&texts, 4321, "abc");
  seeds.push_back(texts);
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t chunk = static_cast<size_t>(data[0]) * 8 + 1;
  std::vector<uint8_t> stream;
  {
    AesCfbCodec sender;
    std::vector<uint8_t> frame(protocol::kMaxFrameSize);
    size_t at = 1;
    while (size - at >= 4) {
      const uint16_t id = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
      size_t length = static_cast<size_t>(data[at + 2] | data[at + 3] << 8);
      at += 4;
      if (length > size - at) length = size - at;
      const size_t n = protocol::BuildFrame(frame.data(), protocol::kMaxBodySize, id, &sender, data + at, length);
      stream.insert(stream.end(), frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(n));
      at += length;
    }
  }
  {
    CheckingLink link(protocol::testing::MemoryTransport::Interface());
    link.SetReceivesRoomTexts(true);
    link.CreateSocket();
    link.Connect(1, "127.0.0.1");
    link.Accept();
    auto* socket = protocol::testing::MemoryTransport::Last();
    for (size_t at = 0; at < stream.size(); at += chunk) {
      const size_t end = std::min(stream.size(), at + chunk);
      socket->QueueBytes(std::vector<uint8_t>(stream.begin() + static_cast<std::ptrdiff_t>(at),
                                              stream.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    socket->Pump();
  }
  protocol::testing::MemoryTransport::Reset();
  return 0;
}
