// Fuzz target: the input's first two bytes pick an identifier, the rest is
// the body; every message the dispatcher takes must be in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "billiards/game/messages.h"
#include "platform/fuzz/fuzz.h"

namespace {

using namespace billiards;
using namespace billiards::game;

// Feeds arbitrary identifiers and bodies to DispatchGameMessage and aborts when a sink call
// carries a value outside its promised range. The entry point splits the input and passes a fresh
// sink, whose overrides check seats, positions, shots, balls and text lengths; the overrides with
// empty bodies accept whatever arrives. The seeds give the fuzzer one body of the right length per
// accepted identifier, since any other length is refused before a field is read.
class CheckingSink : public GameMessageSink {
 public:
  void OnTableReset() override {}
  void OnGameStart(std::uint32_t) override {}
  void OnGameOver(const GameOver& over) override { Text(over.names[0], 32), Text(over.names[1], 32); }
  void OnCloseClient() override {}
  void OnTurn(std::uint32_t seat, std::uint32_t) override { Check(seat <= 1); }
  void OnGameInfo(const GameInfo& info) override { Text(info.text, 140); }
  void OnShopAddresses(const std::string& shop, const std::string& pay) override { Text(shop, 256), Text(pay, 256); }
  void OnLinkState(const LinkState& state) override { Check(state.seat <= 1); }
  void OnPhase(std::uint32_t) override {}
  void OnBreakStart() override {}
  void OnCueBallPlaced(Point at) override { Check(at.x >= 0 && at.x <= 800 && at.y >= 0 && at.y <= 445); }
  void OnAimPoint(Point) override {}
  void OnShot(const ShotParams& shot, std::uint8_t) override { Check(IsPlayableShot(shot)); }
  void OnGroups(std::uint32_t, std::uint32_t) override {}
  void OnBallPositions(const BallStateRecord& balls) override { Check(IsPlayableBalls(balls)); }
  void OnRefereeText(const std::string& text) override { Text(text, 65); }
  void OnPrompt(std::uint32_t) override {}
  void OnCombo(std::uint32_t) override {}
  void OnWarning(const std::string& text, std::uint32_t) override { Text(text, 128); }
  void OnTableState(const BallStateRecord& balls, const ShotParams& shot) override {
    Check(IsPlayableBalls(balls) && IsPlayableShot(shot));
  }
  void OnShooterClock(std::uint32_t) override {}

 private:
  // Calls abort rather than assert, so the check still ends the process in a build with NDEBUG.
  static void Check(bool ok) {
    if (!ok) std::abort();
  }
  // A length equal to the field is allowed, because an unterminated field gives all its bytes.
  static void Text(const std::string& text, std::size_t field) { Check(text.size() <= field); }
};

// Writes the identifier low byte first, as the entry point reads it: 1072 is 0x0430 and becomes
// 0x30, 0x04. The body is all zero.
std::string Message(std::uint16_t id, std::size_t size) {
  std::string bytes(2 + size, '\0');
  bytes[0] = static_cast<char>(id & 0xFF);
  bytes[1] = static_cast<char>(id >> 8);
  return bytes;
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
  std::vector<std::string> seeds;
  // Runs from the lowest to the highest identifier; gaps such as 1030 have size 0 and give no
  // seed.
  for (std::uint16_t id = 1027; id <= 1081; ++id) {
    if (const std::size_t size = ReceivedSize(id)) seeds.push_back(Message(id, size));
  }
  // A shot in range: power 50.0, angle 10.
  std::string shot = Message(kMsgShot, 25);
  // The 2 skips the identifier. Body bytes 16 to 19 hold the power as a little-endian float, so
  // 0x48 and 0x42 on top of two zero bytes make 0x42480000, which is 50.0. The all-zero shot seed
  // has power 0 and is refused, so this one is needed to reach OnShot.
  shot[2 + 18] = static_cast<char>(0x48), shot[2 + 19] = static_cast<char>(0x42), shot[2 + 20] = 10;
  seeds.push_back(shot);
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  CheckingSink sink;
  const auto id = static_cast<std::uint16_t>(data[0] | data[1] << 8);
  DispatchGameMessage(id, data + 2, size - 2, sink);
  return 0;
}
