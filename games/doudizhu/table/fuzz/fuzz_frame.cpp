// The frame's messages from a game server, through the frame's entry for a
// cut and deciphered message (`OnServerPacket`) and its update, which hands
// the parked inner messages to the frame (1 to 13) and the table view (15
// and above): a frame with the table view per input, its link connected to
// a loopback listener of the process. The input is a run of records {id,
// size, body} (platform/fuzz/records.h): an id below 0x8000 is an inner
// message, sent in an 11200 around the body; 0x8000 | id is the outer
// message id with the body as it is (the handshake, a raw 11200). After the
// records the countdowns' timers fire once each. A crash or a read past a
// body is a finding.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "doudizhu/engine/frame/frame_messages.h"
#include "doudizhu/engine/socket/net_socket.h"
#include "doudizhu/frame/player_state.h"
#include "doudizhu/table/card_area.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/records.h"
#include "loopback_listener.h"
#include "pump_until.h"
#include "table_frame.h"

namespace doudizhu {
namespace {

bool connected = false;

LRESULT CALLBACK Receiver(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == engine::kLinkConnectMessage) {
    connected = wparam == 1;
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND SharedWindow() {
  static HWND window = [] {
    const HWND made = fuzz::SharedTableWindow("DoudizhuFrameFuzz", Receiver);
    if (engine::StartNetwork() != 0) std::abort();
    return made;
  }();
  return window;
}

void Drain() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

std::vector<uint8_t> GameData(uint16_t inner, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> body{static_cast<uint8_t>(inner & 0xFF), static_cast<uint8_t>(inner >> 8),
                            static_cast<uint8_t>(payload.size() & 0xFF), static_cast<uint8_t>(payload.size() >> 8)};
  body.insert(body.end(), payload.begin(), payload.end());
  return body;
}

void Run(const uint8_t* data, size_t size) {
  const HWND window = SharedWindow();
  uint16_t port = 0;
  const int listener = engine::test::LoopbackListener(&port);
  int peer = -1;
  {
    auto frame = fuzz::MakeTableFrame(window);
    if (!frame) std::abort();
    connected = false;
    if (frame->link().Connect("127.0.0.1", std::to_string(port).c_str(), window) != 1) std::abort();
    // The connect is under way: its end is taken from the backlog.
    peer = accept(listener, nullptr, nullptr);
    if (peer < 0 || !engine::test::PumpUntil([] { return connected; }, 10000)) std::abort();
    fuzz_records::ForEach(data, size, [&](uint16_t id, const std::vector<uint8_t>& body) {
      if (id & 0x8000) {
        frame->OnServerPacket(id & 0x7FFF, body.data(), static_cast<uint16_t>(body.size()));
      } else {
        // An 11200 of a size the link delivers: the inner size's field
        // says the payload's size.
        const std::vector<uint8_t> outer = GameData(id, body);
        if (outer.size() > 0xFFFF) return;
        frame->OnServerPacket(engine::kGameDataToClient, outer.data(), static_cast<uint16_t>(outer.size()));
      }
      frame->OnUpdate(0.0f);
    });
    std::vector<int32_t> timers;
    for (const auto& [timer, seconds] : frame->countdowns()) timers.push_back(timer);
    for (const int32_t timer : timers) frame->OnTimer(static_cast<UINT_PTR>(timer));
    Drain();
  }
  close(peer);
  ClearCardPool();
  Drain();
}

std::string Le16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16)); }
std::string ShortText(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

std::string Player(PlayerAction action, uint32_t kind, int16_t seat, const char* name, uint8_t own) {
  PlayerState state;
  state.action = action;
  state.kind = kind;
  state.seat = seat;
  std::strcpy(state.name, name);
  state.own = own;
  uint8_t image[kPlayerStateSize];
  WritePlayerState(state, image);
  return std::string(reinterpret_cast<const char*>(image), sizeof image);
}

}  // namespace
}  // namespace doudizhu

std::vector<std::string> FuzzSeeds() {
  using namespace doudizhu;
  auto add = [](std::string* out, uint16_t id, const std::string& body) { fuzz_records::Append(out, id, body); };
  // The handshake: the version request, the key, a version answer with its
  // notice (result 2).
  std::string handshake;
  add(&handshake, 0x8000 | doudizhu::engine::kEncryptVersionMessage, "");
  add(&handshake, 0x8000 | doudizhu::engine::kKeyReplyMessage, ShortText("sixteen-byte-key"));
  add(&handshake, 0x8000 | doudizhu::engine::kVersionAnswerMessage,
      std::string(1, '\2') + Le32(7) + std::string(1, '\1') + ShortText("更新") + ShortText("请下载新版本") + Le32(0) +
          std::string(1, '\0') + Le32(0) + ShortText("") + std::string(1, '\0'));
  // A table: the own seat, the score columns, the settings script, three
  // players and a watcher entering, the wait countdown, a player ready, the
  // game on, a chat line of each kind, the table record, the game off, a
  // player's update and leave, the seats cleared, a message of the view.
  std::string table;
  add(&table, 1, std::string("\1\0", 2));
  add(&table, 13, Le32(3));
  std::string script = "ShopUrl = \"http://shop.example/\" ADUrl1 = \"http://ad.example/\"";
  script.resize(1024, '\0');
  add(&table, 12, script);
  add(&table, 3, Player(kPlayerEnters, 1, 1, "乙", 1));
  add(&table, 3, Player(kPlayerEnters, 1, 0, "甲", 0));
  add(&table, 3, Player(kPlayerEnters, 1, 2, "丙", 0));
  add(&table, 3, Player(kPlayerEnters, kWatcherKind, 0, "丁", 0));
  add(&table, 2, std::string(1, '\0') + Le32(15));
  add(&table, 8, std::string(1, '\2'));
  add(&table, 9, std::string(1, '\1'));
  for (const char kind : {'\1', '\2', '\3'})
    add(&table, 11, std::string(1, kind) + ShortText("甲") + ShortText("") + Le16(4) + "你好" + std::string(1, '\1'));
  add(&table, 4, std::string(kTableRecordSize, '\x11'));
  add(&table, 10, std::string(1, '\0'));
  add(&table, 3, Player(kPlayerUpdate, 1, 2, "丙", 0));
  add(&table, 3, Player(kPlayerLeaves, 1, 2, "丙", 0));
  add(&table, 3, Player(kPlayerLeaves, kWatcherKind, 0, "丁", 0));
  add(&table, 3, Player(kClearSeats, 1, 0, "", 0));
  add(&table, 20, "game");
  // A raw 11200 whose inner size says more than it holds.
  std::string raw;
  add(&raw, 0x8000 | doudizhu::engine::kGameDataToClient, Le16(13) + Le16(8) + Le32(2));
  return {handshake, table, raw};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  doudizhu::Run(data, size);
  return 0;
}
