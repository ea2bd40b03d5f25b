// The billiards game messages between the client and the game server: each
// received identifier with its exact body size and fields, the checks that
// keep server input away from the physics, the dispatcher that hands every
// accepted message to a sink, and the bodies the client sends.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "billiards/physics/records.h"

namespace billiards::game {

enum MessageId : std::uint16_t {
  kMsgTableReset = 1027,
  kMsgGameStart = 1028,
  kMsgGameOver = 1029,
  kMsgCloseClient = 1032,
  kMsgTurn = 1033,
  kMsgGameInfo = 1035,
  kMsgShopAddresses = 1036,
  kMsgLinkState = 1046,
  kMsgPhase = 1048,
  kMsgBreakStart = 1068,
  kMsgCueBallPlaced = 1070,
  kMsgAimPoint = 1071,
  kMsgShot = 1072,
  kMsgShotResult = 1073,
  kMsgGroups = 1074,
  kMsgBallPositions = 1075,
  kMsgRefereeText = 1076,
  kMsgPrompt = 1077,
  kMsgCombo = 1078,
  kMsgWarning = 1079,
  kMsgTableState = 1080,
  kMsgShooterClock = 1081,
};

// The exact body size of a received message; 0 for an identifier the client
// does not take.
std::size_t ReceivedSize(std::uint16_t id);

// Shots and ball records from the server or a file reach the physics only
// when they are in range: a finite power of 5 to 100, an angle of 0 to 70,
// a hit point strictly inside the pad (hitX² + hitY² < 841), and every ball
// on the table within 0..800 x 0..445.
bool IsPlayableShot(const ShotParams& shot);
bool IsPlayableBalls(const BallStateRecord& balls);

struct GameOver {
  std::array<std::uint32_t, 2> results{};  // 1 won
  std::array<std::string, 2> names;
  std::array<std::int32_t, 2> combos{};
  std::array<std::int32_t, 2> comboDiffers{};
  std::array<std::int32_t, 2> typeScores{};
  std::array<std::int32_t, 2> totalScores{};
  std::uint32_t noAnimation = 0;
};

// The six timing words of 1035 in message order (offsets 4 to 24).
struct GameTimings {
  std::uint32_t value1 = 0;
  std::uint32_t aimSecondsAfterBreak = 0;
  std::uint32_t aimSeconds = 0;
  std::uint32_t ballInHandSeconds = 0;
  std::uint32_t value5 = 0;
  std::uint32_t readySeconds = 0;
};

struct GameInfo {
  GameTimings timings;
  std::string text;
  std::uint32_t serverVersion = 0;
};

struct LinkState {
  std::uint32_t seat = 0;
  std::uint32_t disconnected = 0;
  std::uint32_t seconds = 0;
  std::uint32_t count = 0;
};

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// What the view does with each accepted message. The dispatcher has
// checked the size, read the fields within their bounds and dropped what
// the checks refuse.
class GameMessageSink {
 public:
  virtual void OnTableReset() = 0;
  virtual void OnGameStart(std::uint32_t noStartAnimation) = 0;
  virtual void OnGameOver(const GameOver& over) = 0;
  virtual void OnCloseClient() = 0;
  virtual void OnTurn(std::uint32_t seat, std::uint32_t startClock) = 0;
  virtual void OnGameInfo(const GameInfo& info) = 0;
  virtual void OnShopAddresses(const std::string& shop, const std::string& pay) = 0;
  virtual void OnLinkState(const LinkState& state) = 0;
  virtual void OnPhase(std::uint32_t phase) = 0;
  virtual void OnBreakStart() = 0;
  virtual void OnCueBallPlaced(Point at) = 0;
  virtual void OnAimPoint(Point at) = 0;
  virtual void OnShot(const ShotParams& shot, std::uint8_t shotFired) = 0;
  virtual void OnGroups(std::uint32_t seat0Ball, std::uint32_t seat1Ball) = 0;
  virtual void OnBallPositions(const BallStateRecord& balls) = 0;
  virtual void OnRefereeText(const std::string& text) = 0;
  virtual void OnPrompt(std::uint32_t code) = 0;
  virtual void OnCombo(std::uint32_t count) = 0;
  virtual void OnWarning(const std::string& text, std::uint32_t withButton) = 0;
  virtual void OnTableState(const BallStateRecord& balls, const ShotParams& shot) = 0;
  virtual void OnShooterClock(std::uint32_t seconds) = 0;

 protected:
  ~GameMessageSink() = default;
};

// Reads one received message and hands it to the sink: true when it was
// taken. An unknown identifier, another size, no body, a seat above 1 in
// 1033 or 1046, or a shot or ball record out of range change nothing.
bool DispatchGameMessage(std::uint16_t id, const std::uint8_t* data, std::size_t size, GameMessageSink& sink);

// The bodies the client sends.
inline constexpr std::size_t kPointBodySize = 8;
inline constexpr std::size_t kShotBodySize = ShotParams::kSize + 1;
inline constexpr std::size_t kShotResultBodySize = BallStateRecord::kSize + ShotOutcome::kSize;
std::array<std::uint8_t, kPointBodySize> EncodePoint(Point at);
std::array<std::uint8_t, kShotBodySize> EncodeShot(const ShotParams& shot, std::uint8_t shotFired);
std::array<std::uint8_t, kShotResultBodySize> EncodeShotResult(const BallStateRecord& balls,
                                                                const ShotOutcome& outcome);

}  // namespace billiards::game
