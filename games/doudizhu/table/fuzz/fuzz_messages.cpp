// The table view on outside game messages, through the frame's game-logic
// queue as the link hands them over: three players seated (the own one at
// seat 1), then the input's records {id (15 + byte % 20), length, body}
// posted and pumped one by one. A crash or a read past a body is a finding.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "doudizhu/frame/player_state.h"
#include "doudizhu/table/card_area.h"
#include "doudizhu/table/game_messages.h"
#include "platform/fuzz/fuzz.h"
#include "table_frame.h"

namespace doudizhu {
namespace {

void Run(const uint8_t* data, size_t size) {
  auto frame = fuzz::MakeTableFrame(fuzz::SharedTableWindow("DoudizhuTableFuzz"));
  if (!frame) return;
  auto* view = static_cast<LandlordTableView*>(frame->game_view());
  for (int16_t seat = 0; seat < 3; ++seat) {
    PlayerState state;
    state.action = kPlayerEnters;
    state.kind = 1;
    state.seat = seat;
    std::strcpy(state.name, seat == 1 ? "乙" : "甲");
    state.own = seat == 1 ? 1 : 0;
    uint8_t image[kPlayerStateSize];
    WritePlayerState(state, image);
    frame->OnFrameMessage(3, image, kPlayerStateSize);
  }
  // The set-up itself must hold: else no message reaches the game.
  if (view->GetOwnSeat() != 1) std::abort();
  size_t at = 0;
  while (size - at >= 2) {
    const int32_t id = 15 + data[at] % 20;
    size_t length = data[at + 1];
    at += 2;
    if (length > size - at) length = size - at;
    // The body in a block of its own, so that a read past it is seen.
    std::vector<uint8_t> body(data + at, data + at + length);
    view->PostGameLogicMsg(id, body.data(), static_cast<int32_t>(body.size()));
    view->PumpGameLogicMsg();
    at += length;
  }
  frame.reset();
  ClearCardPool();
}

void AppendRecord(std::string* out, int32_t id, const std::string& body) {
  *out += static_cast<char>(id - 15);
  *out += static_cast<char>(body.size());
  *out += body;
}

}  // namespace
}  // namespace doudizhu

std::vector<std::string> FuzzSeeds() {
  using namespace doudizhu;
  // Each message at its exact size, zero-filled.
  std::string each;
  for (int32_t id = 15; id <= 34; ++id) {
    const int32_t size = GameMessageSize(id);
    if (size >= 0) AppendRecord(&each, id, std::string(static_cast<size_t>(size), '\0'));
  }
  // A hand: the deal to the own seat, the bid turn, a play of seat 0.
  std::string hand;
  AppendRecord(&hand, kMsgGameStart, std::string(static_cast<size_t>(std::max(GameMessageSize(kMsgGameStart), 0)), '\0'));
  std::string deal(23, '\0');
  deal[0] = 0, deal[1] = 1, deal[2] = 17;
  for (int k = 0; k < 17; ++k) deal[3 + k] = static_cast<char>(k * 3 + 1);
  AppendRecord(&hand, kMsgCardPacket, deal);
  std::string turn(13, '\0');
  turn[0] = 1, turn[1] = 15, turn[5] = 7, turn[9] = 7;
  AppendRecord(&hand, kMsgTurn, turn);
  std::string play(22, '\0');
  play[0] = 0, play[1] = 1, play[2] = 2;
  AppendRecord(&hand, kMsgPlay, play);
  return {each, hand};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  doudizhu::Run(data, size);
  return 0;
}
