/*
 * Turns message bodies into typed values for the sink and packs the client's own bodies.
 * DispatchGameMessage first compares the length with the table of sizes, which is what lets the
 * field readers use fixed offsets without bounds checks of their own. Values bound for the physics
 * then pass the range checks, and the sink is called only after everything in the message has been
 * accepted. The replay reader uses the same shot and ball checks.
 */
#include "billiards/game/messages.h"

#include <cmath>

#include "billiards/game/byte_fields.h"

namespace billiards::game {

namespace {

// Both power limits are themselves allowed: 5.0 and 100.0 pass.
constexpr float kMinPower = 5.0f;
constexpr float kMaxPower = 100.0f;
constexpr std::int32_t kMaxAngle = 70;
// Kept squared so that the distance test needs no square root.
constexpr std::int64_t kPadRadiusSquared = 29 * 29;
constexpr std::int32_t kTableWidth = 800;
constexpr std::int32_t kTableHeight = 445;

struct SizeOf {
  std::uint16_t id;
  std::size_t size;
};
// Serves both as the list of accepted identifiers and as their exact sizes. The offsets read below
// rely on it: a size made smaller here would let a reader run past the body. kMsgShotResult is
// absent, so it is refused when received.
constexpr SizeOf kSizes[] = {
    {kMsgTableReset, 1},      {kMsgGameStart, 69},     {kMsgGameOver, 108},      {kMsgCloseClient, 1},
    {kMsgTurn, 16},           {kMsgGameInfo, 172},     {kMsgShopAddresses, 512}, {kMsgLinkState, 16},
    {kMsgPhase, 4},           {kMsgBreakStart, 1},     {kMsgCueBallPlaced, 8},   {kMsgAimPoint, 8},
    {kMsgShot, 25},           {kMsgGroups, 8},         {kMsgBallPositions, 144}, {kMsgRefereeText, 65},
    {kMsgPrompt, 4},          {kMsgCombo, 4},          {kMsgWarning, 132},       {kMsgTableState, 168},
    {kMsgShooterClock, 4},
};

constexpr std::uint32_t kLastSeat = 1;

Point ReadPoint(const std::uint8_t* at) { return Point{ReadI32(at), ReadI32(at + 4)}; }

// The pairs of 1029 from +72 on, seat order.
std::array<std::int32_t, 2> ReadPair(const std::uint8_t* at) { return {ReadI32(at), ReadI32(at + 4)}; }

// The fields run to the end of the body: the names fill 8 to 71 and the last word at 104 ends at
// 108, the size in the table.
GameOver ReadGameOver(const std::uint8_t* d) {
  GameOver over;
  over.results = {ReadU32(d), ReadU32(d + 4)};
  over.names = {ReadTextField(d + 8, 32), ReadTextField(d + 40, 32)};
  over.combos = ReadPair(d + 72);
  over.comboDiffers = ReadPair(d + 80);
  over.typeScores = ReadPair(d + 88);
  over.totalScores = ReadPair(d + 96);
  over.noAnimation = ReadU32(d + 104);
  return over;
}

// Bytes 0 to 3 are not read. The text takes 28 to 167 and the version word ends at 172.
GameInfo ReadGameInfo(const std::uint8_t* d) {
  GameInfo info;
  info.timings = {ReadU32(d + 4), ReadU32(d + 8), ReadU32(d + 12), ReadU32(d + 16), ReadU32(d + 20), ReadU32(d + 24)};
  info.text = ReadTextField(d + 28, 140);
  info.serverVersion = ReadU32(d + 168);
  return info;
}

// The range check runs only after Decode succeeds, so it never judges an unfilled shot.
bool ReadShot(const std::uint8_t* d, ShotParams* shot) {
  return Decode(d, ShotParams::kSize, shot) && IsPlayableShot(*shot);
}

bool ReadBalls(const std::uint8_t* d, BallStateRecord* balls) {
  return Decode(d, BallStateRecord::kSize, balls) && IsPlayableBalls(*balls);
}

}  // namespace

// No table entry has size 0, so 0 can stand for an identifier that is not taken.
std::size_t ReceivedSize(std::uint16_t id) {
  for (const SizeOf& entry : kSizes) {
    if (entry.id == id) return entry.size;
  }
  return 0;
}

bool IsPlayableShot(const ShotParams& shot) {
  // The finite test is needed for NaN, which compares false with both limits and would otherwise
  // pass.
  if (!std::isfinite(shot.power) || shot.power < kMinPower || shot.power > kMaxPower) return false;
  if (shot.angle < 0 || shot.angle > kMaxAngle) return false;
  const std::int64_t x = shot.hitX;
  const std::int64_t y = shot.hitY;
  // The rim itself is refused: (20, 21) gives 400 + 441 = 841 and fails, while (20, 20) gives 800
  // and passes.
  return x * x + y * y < kPadRadiusSquared;
}

bool IsPlayableBalls(const BallStateRecord& balls) {
  for (const BallStateEntry& ball : balls.balls) {
    // A ball off the table may carry any coordinates; they are not looked at.
    if (ball.onTable == 0) continue;
    // The edges count as on the table: x = 800 passes and 801 does not.
    if (ball.x < 0 || ball.x > kTableWidth || ball.y < 0 || ball.y > kTableHeight) return false;
  }
  return true;
}

bool DispatchGameMessage(std::uint16_t id, const std::uint8_t* d, std::size_t size, GameMessageSink& sink) {
  const std::size_t wanted = ReceivedSize(id);
  // The test for 0 has to stand beside the size comparison, since an unknown identifier with an
  // empty body would otherwise match 0 with 0.
  if (wanted == 0 || d == nullptr || size != wanted) return false;
  switch (id) {
    case kMsgTableReset:
      sink.OnTableReset();
      return true;
    case kMsgGameStart:
      // The word starts at odd offset 1; ReadU32 joins single bytes, so alignment does not matter.
      // The remaining 64 bytes are ignored.
      sink.OnGameStart(ReadU32(d + 1));
      return true;
    case kMsgGameOver:
      sink.OnGameOver(ReadGameOver(d));
      return true;
    case kMsgCloseClient:
      sink.OnCloseClient();
      return true;
    case kMsgTurn: {
      const std::uint32_t seat = ReadU32(d);
      if (seat > kLastSeat) return false;
      // The words at 4 and 8 are skipped.
      sink.OnTurn(seat, ReadU32(d + 12));
      return true;
    }
    case kMsgGameInfo:
      sink.OnGameInfo(ReadGameInfo(d));
      return true;
    case kMsgShopAddresses:
      sink.OnShopAddresses(ReadTextField(d, 256), ReadTextField(d + 256, 256));
      return true;
    case kMsgLinkState: {
      const LinkState state{ReadU32(d), ReadU32(d + 4), ReadU32(d + 8), ReadU32(d + 12)};
      // Only the seat is limited; the other three words reach the sink as received.
      if (state.seat > kLastSeat) return false;
      sink.OnLinkState(state);
      return true;
    }
    case kMsgPhase:
      sink.OnPhase(ReadU32(d));
      return true;
    case kMsgBreakStart:
      sink.OnBreakStart();
      return true;
    case kMsgCueBallPlaced: {
      // The cue ball's place goes into the physics like a ball record's.
      const Point at = ReadPoint(d);
      if (at.x < 0 || at.x > kTableWidth || at.y < 0 || at.y > kTableHeight) return false;
      sink.OnCueBallPlaced(at);
      return true;
    }
    case kMsgAimPoint:
      // No range is checked here, so a sink must accept any pair of 32-bit values.
      sink.OnAimPoint(ReadPoint(d));
      return true;
    case kMsgShot: {
      ShotParams shot;
      if (!ReadShot(d, &shot)) return false;
      // The byte right after the 24-byte shot record is passed on unchanged.
      sink.OnShot(shot, d[24]);
      return true;
    }
    case kMsgGroups:
      sink.OnGroups(ReadU32(d), ReadU32(d + 4));
      return true;
    case kMsgBallPositions: {
      BallStateRecord balls;
      if (!ReadBalls(d, &balls)) return false;
      sink.OnBallPositions(balls);
      return true;
    }
    case kMsgRefereeText:
      sink.OnRefereeText(ReadTextField(d, 65));
      return true;
    case kMsgPrompt:
      sink.OnPrompt(ReadU32(d));
      return true;
    case kMsgCombo:
      sink.OnCombo(ReadU32(d));
      return true;
    case kMsgWarning:
      sink.OnWarning(ReadTextField(d, 128), ReadU32(d + 128));
      return true;
    case kMsgTableState: {
      BallStateRecord balls;
      ShotParams shot;
      // Both records are read before the sink is called, so a bad shot also holds back good balls.
      if (!ReadBalls(d, &balls) || !ReadShot(d + BallStateRecord::kSize, &shot)) return false;
      sink.OnTableState(balls, shot);
      return true;
    }
    case kMsgShooterClock:
      sink.OnShooterClock(ReadU32(d));
      return true;
    // Each identifier in kSizes has a case above; one added to the table alone would end here as
    // not taken.
    default:
      return false;
  }
}

std::array<std::uint8_t, kPointBodySize> EncodePoint(Point at) {
  std::array<std::uint8_t, kPointBodySize> body{};
  WriteI32(body.data(), at.x);
  WriteI32(body.data() + 4, at.y);
  return body;
}

// The flag goes into the one byte that kShotBodySize adds behind the encoded shot. The shot is not
// range-checked on the way out.
std::array<std::uint8_t, kShotBodySize> EncodeShot(const ShotParams& shot, std::uint8_t shotFired) {
  std::array<std::uint8_t, kShotBodySize> body{};
  const ShotParamsBytes bytes = Encode(shot);
  std::memcpy(body.data(), bytes.data(), bytes.size());
  body[ShotParams::kSize] = shotFired;
  return body;
}

std::array<std::uint8_t, kShotResultBodySize> EncodeShotResult(const BallStateRecord& balls,
                                                                const ShotOutcome& outcome) {
  std::array<std::uint8_t, kShotResultBodySize> body{};
  const BallStateBytes record = Encode(balls);
  const ShotOutcomeBytes result = Encode(outcome);
  std::memcpy(body.data(), record.data(), record.size());
  // The outcome follows the balls without a gap, and the body size is the sum of the two records.
  std::memcpy(body.data() + record.size(), result.data(), result.size());
  return body;
}

}  // namespace billiards::game
