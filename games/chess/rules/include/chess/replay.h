// Replay files: a 20-byte header and records of 111 bytes, exactly as the
// server sends them during a game. The library reads and writes them over a
// byte source and sink; the client opens the files through the layer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "chess/board.h"

namespace chess {

inline constexpr size_t kReplayRecordSize = 111;
inline constexpr size_t kReplayHeaderSize = 20;
inline constexpr size_t kReplayTextSize = 16;
inline constexpr size_t kReplayVersionSize = 11;
// "2010061001" and its zero byte.
inline constexpr std::array<uint8_t, kReplayVersionSize> kReplayVersion = {'2', '0', '1', '0', '0', '6',
                                                                           '1', '0', '0', '1', 0};
inline constexpr uint8_t kReplayEmptyCode = 15;

struct ReplayRecord {
  std::array<uint8_t, kCellCount> position{};  // piece codes, file * 10 + rank
  uint8_t fromFile = 0;
  uint8_t fromRank = 0;
  uint8_t toFile = 0;
  uint8_t toRank = 0;
  std::array<uint8_t, kReplayTextSize> text{};  // GBK, zero-terminated within the 16 bytes
  uint8_t side = 0;                            // 1 red, 2 black

  friend bool operator==(const ReplayRecord&, const ReplayRecord&) = default;
};

using ReplayRecordBytes = std::array<uint8_t, kReplayRecordSize>;
using ReplayHeaderBytes = std::array<uint8_t, kReplayHeaderSize>;

ReplayRecordBytes EncodeReplayRecord(const ReplayRecord& record);
ReplayRecord DecodeReplayRecord(std::span<const uint8_t, kReplayRecordSize> bytes);

struct ReplayHeader {
  std::array<uint8_t, kReplayVersionSize> version = kReplayVersion;
  int32_t count = 0;
};

// Reserved bytes 11 to 15 are written as zeros and ignored when read.
ReplayHeaderBytes EncodeReplayHeader(const ReplayHeader& header);
ReplayHeader DecodeReplayHeader(std::span<const uint8_t, kReplayHeaderSize> bytes);

// Piece codes: 0 to 6 black pawn, cannon, rook, horse, elephant, advisor,
// king; 7 to 13 the same for red; 15 empty. Any other code reads as empty.
BoardCell CellFromPieceCode(uint8_t code);
uint8_t PieceCodeOfCell(const BoardCell& cell);
// The position of a record as cells (pieceId 0).
void CellsOfRecord(const ReplayRecord& record, ChessBoard& board);

// The move text as shown: the bytes up to the first zero, at most 16, without
// a lone lead byte at the end, so a double-byte character is never split.
std::string ShownMoveText(const ReplayRecord& record);

class ReplaySource {
 public:
  virtual ~ReplaySource() = default;
  virtual int64_t Length() = 0;
  // Exactly size bytes, or false.
  virtual bool Read(uint8_t* data, size_t size) = 0;
};

class ReplaySink {
 public:
  virtual ~ReplaySink() = default;
  virtual bool Write(const uint8_t* data, size_t size) = 0;
};

class MemoryReplaySource : public ReplaySource {
 public:
  explicit MemoryReplaySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int64_t Length() override { return static_cast<int64_t>(bytes_.size()); }
  bool Read(uint8_t* data, size_t size) override;

 private:
  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
};

class MemoryReplaySink : public ReplaySink {
 public:
  bool Write(const uint8_t* data, size_t size) override;
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Results of LoadFromFile; reading the bytes gives the first three.
enum ReplayLoadResult : int {
  kReplayLoaded = 0,
  kReplayVersionMismatch = 1,
  kReplayDamaged = 2,
  kReplayLoadNotAllowed = 3,
  kReplayLoadCancelled = 4,
};

class ReplayLog {
 public:
  void Append(const ReplayRecord& record) { records_.push_back(record); }
  // Null when empty; otherwise position = n and the record min(n, count)
  // counted from 1, or the first one for n below 1.
  const ReplayRecord* RecordAt(int32_t n);
  void DropLast();
  void Clear();

  // The header checks, then every record into a new list that replaces the
  // old one only when all were read; a refused file leaves the list as it was.
  ReplayLoadResult Load(ReplaySource& source);
  // The header with the record count, then the records; false when a write fails.
  bool Save(ReplaySink& sink) const;

  const std::vector<ReplayRecord>& Records() const { return records_; }
  int32_t Count() const { return static_cast<int32_t>(records_.size()); }
  int32_t position = 0;
  bool loadAllowed = false;

 private:
  std::vector<ReplayRecord> records_;
};

}  // namespace chess
