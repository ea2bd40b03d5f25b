/*
 * Converts the chess messages between raw bytes and structs, field by field at fixed offsets in
 * little-endian order. A small reader and writer each keep a running position, so the order of
 * calls in a function is the wire layout. Each Write function mirrors the Read function of the
 * same message, and a change to one has to be made in the other. Callers ask GameMessageSize for
 * the exact length before reading, because the readers do not report a short body.
 */
#include "chess/client/game_messages.h"

namespace chess::client {

namespace {

// Bytes past the end read as 0 and the position still moves on, so a short body yields zeros
// instead of an error.
class Reader {
 public:
  explicit Reader(Body body) : body_(body) {}
  uint32_t U32() {
    uint32_t value = 0;
    // The lowest byte comes first: 01 02 00 00 gives 1 + 2 * 256 = 513. Assembling single bytes
    // also makes the result independent of the machine's byte order and of alignment.
    for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(At(at_ + i)) << (8 * i);
    at_ += 4;
    return value;
  }
  // Keeps the bit pattern, so FF FF FF FF becomes -1.
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint8_t U8() { return At(at_++); }
  void Skip(size_t count) { at_ += count; }
  size_t at() const { return at_; }

 private:
  uint8_t At(size_t index) const { return index < body_.size() ? body_[index] : 0; }
  Body body_;
  size_t at_ = 0;
};

// The buffer gets its full size, filled with zeros, at the start, so skipped bytes are sent as 0.
// Writes do not grow it: the size passed in must cover everything written or skipped.
class Writer {
 public:
  explicit Writer(size_t size) : bytes_(size, 0) {}
  Writer& U32(uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes_[at_ + i] = static_cast<uint8_t>(value >> (8 * i));
    at_ += 4;
    return *this;
  }
  Writer& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
  Writer& U8(uint8_t value) {
    bytes_[at_++] = value;
    return *this;
  }
  Writer& Skip(size_t count) {
    at_ += count;
    return *this;
  }
  Writer& Raw(const uint8_t* data, size_t count) {
    for (size_t i = 0; i < count; ++i) bytes_[at_ + i] = data[i];
    at_ += count;
    return *this;
  }
  // Moves the buffer out, so it has to be the last call on a writer. The length is the size given
  // at construction, however much was written.
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
  size_t at_ = 0;
};

}  // namespace

// The one table of body lengths; 0 stands for an unknown id, and OnGameMessage relies on that. A
// new message needs its case here as well as in the dispatch.
uint16_t GameMessageSize(uint16_t id) {
  switch (id) {
    case kMsgPrepare: return kPrepareSize;
    case kMsgIdle: return kIdleSize;
    case kMsgTurn: return kTurnSize;
    case kMsgRules: return kRulesSize;
    case kMsgStart: return kStartSize;
    case kMsgUndo:
    case kMsgDraw:
    case kMsgResign: return kSeatRequestSize;
    case kMsgMove: return kMoveSize;
    case kMsgGameOver: return kGameOverSize;
    case kMsgRuleTalk: return kRuleTalkSize;
    case kMsgSnapshot: return kSnapshotSize;
    case kMsgTableState: return kTableStateSize;
    case kMsgTimes: return kTimesSize;
    case kMsgManualRecord: return kManualRecordSize;
    default: return 0;
  }
}

SeatRequest ReadSeatRequest(Body body) {
  Reader r(body);
  SeatRequest request;
  request.kind = r.U32();
  request.seat = r.I32();
  return request;
}

TurnNotice ReadTurnNotice(Body body) {
  Reader r(body);
  TurnNotice turn;
  turn.seat = r.I32();
  turn.usedSeconds = r.I32();
  return turn;
}

GameRules ReadGameRules(Body body) {
  Reader r(body);
  GameRules rules;
  // The first four bytes are passed over unread, so the rule values begin at offset 4.
  r.Skip(4);
  for (int32_t& value : rules.ruleValue) value = r.I32();
  rules.takeBackPerGame = r.I32();
  rules.drawPerGame = r.I32();
  rules.checkLimit = r.I32();
  rules.chaseLimit = r.I32();
  return rules;
}

GameStartNotice ReadGameStartNotice(Body body) {
  Reader r(body);
  GameStartNotice start;
  r.Skip(4);
  start.redSeat = r.I32();
  start.extra = r.U32();
  return start;
}

ChessMove ReadChessMove(Body body) {
  Reader r(body);
  ChessMove move;
  move.one = r.U32();
  move.seat = r.I32();
  move.fromFile = r.I32();
  move.fromRank = r.I32();
  move.toFile = r.I32();
  move.toRank = r.I32();
  return move;
}

// Two eight-byte gaps are passed over: the first three fields fill offsets 0 to 11, the scores sit
// at 20 and 24, and shortGame at 36. Dropping a Skip would shift every field after it.
GameOverNotice ReadGameOverNotice(Body body) {
  Reader r(body);
  GameOverNotice over;
  over.winner = r.U32();
  over.endKind = r.U32();
  over.reason = r.U32();
  r.Skip(8);
  over.scoreChange[0] = r.I32();
  over.scoreChange[1] = r.I32();
  r.Skip(8);
  over.shortGame = r.U32();
  return over;
}

RuleTalk ReadRuleTalk(Body body) {
  Reader r(body);
  RuleTalk talk;
  talk.kind = r.U32();
  talk.seat = r.I32();
  // Offsets 8 to 19 are not read; the rule values start at 20.
  r.Skip(12);
  for (int32_t& value : talk.ruleValue) value = r.I32();
  return talk;
}

// Every move slot is present on the wire, filled or not, so the used count follows the whole
// array. That count is not checked against the number of slots here; OnSnapshot bounds it when
// replaying.
TableSnapshot ReadTableSnapshot(Body body) {
  Reader r(body);
  TableSnapshot snapshot;
  for (SnapshotMove& move : snapshot.moves) {
    move.fromFile = r.U8();
    move.fromRank = r.U8();
    move.toFile = r.U8();
    move.toRank = r.U8();
  }
  snapshot.used = r.U8();
  for (int32_t& value : snapshot.gameTimeLeft) value = r.I32();
  for (int32_t& value : snapshot.takeBackLeft) value = r.I32();
  for (int32_t& value : snapshot.drawLeft) value = r.I32();
  snapshot.takeBackAnswered = r.U8();
  snapshot.drawAnswered = r.U8();
  return snapshot;
}

TimeSettings ReadTimeSettings(Body body) {
  Reader r(body);
  TimeSettings times;
  times.gameTime = r.I32();
  times.middle = r.I32();
  times.moveTime = r.I32();
  return times;
}

ManualRecordNotice ReadManualRecordNotice(Body body) {
  ManualRecordNotice notice;
  // Taking a fixed-length front part of the span requires that many bytes, so a shorter body
  // returns a default notice before the record is decoded.
  if (body.size() < kReplayRecordSize + 4) return notice;
  notice.record = DecodeReplayRecord(body.first<kReplayRecordSize>());
  Reader r(body.subspan(kReplayRecordSize));
  notice.show = r.U32();
  return notice;
}

uint32_t ReadTableState(Body body) { return Reader(body).U32(); }

Bytes WriteSeatRequest(const SeatRequest& request) {
  return Writer(kSeatRequestSize).U32(request.kind).I32(request.seat).Take();
}

Bytes WriteChessMove(const ChessMove& move) {
  return Writer(kMoveSize)
      .U32(move.one)
      .I32(move.seat)
      .I32(move.fromFile)
      .I32(move.fromRank)
      .I32(move.toFile)
      .I32(move.toRank)
      .Take();
}

Bytes WriteRuleTalk(const RuleTalk& talk) {
  Writer w(kRuleTalkSize);
  // The twelve skipped bytes go out as zeros and keep the rule values at the offset where
  // ReadRuleTalk looks for them.
  w.U32(talk.kind).I32(talk.seat).Skip(12);
  for (int32_t value : talk.ruleValue) w.I32(value);
  return w.Take();
}

Bytes WriteTurnNotice(const TurnNotice& turn) {
  return Writer(kTurnSize).I32(turn.seat).I32(turn.usedSeconds).Take();
}

Bytes WriteGameRules(const GameRules& rules) {
  Writer w(kRulesSize);
  w.Skip(4);
  for (int32_t value : rules.ruleValue) w.I32(value);
  return w.I32(rules.takeBackPerGame).I32(rules.drawPerGame).I32(rules.checkLimit).I32(rules.chaseLimit).Take();
}

Bytes WriteGameStartNotice(const GameStartNotice& start) {
  return Writer(kStartSize).Skip(4).I32(start.redSeat).U32(start.extra).Take();
}

// Follows ReadGameOverNotice step for step, with zeros in both gaps.
Bytes WriteGameOverNotice(const GameOverNotice& over) {
  return Writer(kGameOverSize)
      .U32(over.winner)
      .U32(over.endKind)
      .U32(over.reason)
      .Skip(8)
      .I32(over.scoreChange[0])
      .I32(over.scoreChange[1])
      .Skip(8)
      .U32(over.shortGame)
      .Take();
}

Bytes WriteTableSnapshot(const TableSnapshot& snapshot) {
  Writer w(kSnapshotSize);
  // Writes all slots, including those beyond used, because the fields behind them have fixed
  // offsets.
  for (const SnapshotMove& move : snapshot.moves) w.U8(move.fromFile).U8(move.fromRank).U8(move.toFile).U8(move.toRank);
  w.U8(snapshot.used);
  for (int32_t value : snapshot.gameTimeLeft) w.I32(value);
  for (int32_t value : snapshot.takeBackLeft) w.I32(value);
  for (int32_t value : snapshot.drawLeft) w.I32(value);
  return w.U8(snapshot.takeBackAnswered).U8(snapshot.drawAnswered).Take();
}

Bytes WriteTimeSettings(const TimeSettings& times) {
  return Writer(kTimesSize).I32(times.gameTime).I32(times.middle).I32(times.moveTime).Take();
}

// The encoded record comes first and the show value directly behind it, which is where
// ReadManualRecordNotice splits the body.
Bytes WriteManualRecordNotice(const ManualRecordNotice& notice) {
  const ReplayRecordBytes record = EncodeReplayRecord(notice.record);
  return Writer(kManualRecordSize).Raw(record.data(), record.size()).U32(notice.show).Take();
}

Bytes WriteTableState(uint32_t state) { return Writer(kTableStateSize).U32(state).Take(); }

}  // namespace chess::client
