// The chess game messages inside the framework's game data: ids, exact body
// sizes and the bodies, read and written little-endian by explicit
// encoders.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "chess/replay.h"

namespace chess::client {

enum GameMessageId : uint16_t {
  kMsgPrepare = 0x402,
  kMsgIdle = 0x403,
  kMsgTurn = 0x406,
  kMsgRules = 0x40a,
  kMsgStart = 0x40b,
  kMsgUndo = 0x40c,
  kMsgMove = 0x40d,
  kMsgGameOver = 0x40e,
  kMsgDraw = 0x410,
  kMsgResign = 0x411,
  kMsgRuleTalk = 0x413,
  kMsgSnapshot = 0x415,
  kMsgNothing = 0x416,
  kMsgTableState = 0x418,
  kMsgTimes = 0x419,
  kMsgManualRecord = 0x41b,
};

inline constexpr uint16_t kPrepareSize = 1;
inline constexpr uint16_t kIdleSize = 4;
inline constexpr uint16_t kTurnSize = 8;
inline constexpr uint16_t kRulesSize = 32;
inline constexpr uint16_t kStartSize = 12;
inline constexpr uint16_t kSeatRequestSize = 8;
inline constexpr uint16_t kMoveSize = 32;
inline constexpr uint16_t kGameOverSize = 40;
inline constexpr uint16_t kRuleTalkSize = 32;
inline constexpr uint16_t kSnapshotSize = 1627;
inline constexpr uint16_t kTableStateSize = 4;
inline constexpr uint16_t kTimesSize = 12;
inline constexpr uint16_t kManualRecordSize = 115;
inline constexpr size_t kSnapshotMoves = 400;

// The fixed body size of a message with a handler; 0 for any other id.
uint16_t GameMessageSize(uint16_t id);

// Kinds of the seat requests (0x40c, 0x410, 0x411).
enum RequestKind : uint32_t { kRequestAsk = 0, kRequestAgreed = 1, kRequestRefused = 2 };

struct SeatRequest {
  uint32_t kind = 0;
  int32_t seat = 0;
};

struct TurnNotice {
  int32_t seat = 0;
  int32_t usedSeconds = 0;
};

struct GameRules {
  std::array<int32_t, 3> ruleValue{};
  int32_t takeBackPerGame = 0;
  int32_t drawPerGame = 0;
  int32_t checkLimit = 0;
  int32_t chaseLimit = 0;
};

struct GameStartNotice {
  int32_t redSeat = 0;
  uint32_t extra = 0;
};

struct ChessMove {
  uint32_t one = 1;
  int32_t seat = 0;
  int32_t fromFile = 0, fromRank = 0, toFile = 0, toRank = 0;
};

struct GameOverNotice {
  uint32_t winner = 0;
  uint32_t endKind = 0;
  uint32_t reason = 0;
  std::array<int32_t, 2> scoreChange{};
  uint32_t shortGame = 0;
};

// Rule talk kinds: the client's 0 to 3, the server's 5, 0 and 1.
enum RuleTalkKind : uint32_t {
  kTalkPropose = 0,
  kTalkAltered = 1,
  kTalkAgree = 2,
  kTalkRefuse = 3,
  kTalkAskSeat = 5,
};

struct RuleTalk {
  uint32_t kind = 0;
  int32_t seat = 0;
  std::array<int32_t, 3> ruleValue{};
};

struct SnapshotMove {
  uint8_t fromFile = 0, fromRank = 0, toFile = 0, toRank = 0;
};

struct TableSnapshot {
  std::array<SnapshotMove, kSnapshotMoves> moves{};
  uint8_t used = 0;
  std::array<int32_t, 2> gameTimeLeft{};
  std::array<int32_t, 2> takeBackLeft{};
  std::array<int32_t, 2> drawLeft{};
  uint8_t takeBackAnswered = 0;
  uint8_t drawAnswered = 0;
};

struct TimeSettings {
  int32_t gameTime = 0;
  int32_t middle = 0;
  int32_t moveTime = 0;
};

struct ManualRecordNotice {
  ReplayRecord record;
  uint32_t show = 0;
};

using Bytes = std::vector<uint8_t>;
using Body = std::span<const uint8_t>;

// Readers take a body of exactly the message's size.
SeatRequest ReadSeatRequest(Body body);
TurnNotice ReadTurnNotice(Body body);
GameRules ReadGameRules(Body body);
GameStartNotice ReadGameStartNotice(Body body);
ChessMove ReadChessMove(Body body);
GameOverNotice ReadGameOverNotice(Body body);
RuleTalk ReadRuleTalk(Body body);
TableSnapshot ReadTableSnapshot(Body body);
TimeSettings ReadTimeSettings(Body body);
ManualRecordNotice ReadManualRecordNotice(Body body);
uint32_t ReadTableState(Body body);

// Writers give the whole zero-filled body.
Bytes WriteSeatRequest(const SeatRequest& request);
Bytes WriteChessMove(const ChessMove& move);
Bytes WriteRuleTalk(const RuleTalk& talk);
// The server's bodies, for the peer's scripts and the tests.
Bytes WriteTurnNotice(const TurnNotice& turn);
Bytes WriteGameRules(const GameRules& rules);
Bytes WriteGameStartNotice(const GameStartNotice& start);
Bytes WriteGameOverNotice(const GameOverNotice& over);
Bytes WriteTableSnapshot(const TableSnapshot& snapshot);
Bytes WriteTimeSettings(const TimeSettings& times);
Bytes WriteManualRecordNotice(const ManualRecordNotice& notice);
Bytes WriteTableState(uint32_t state);

}  // namespace chess::client
