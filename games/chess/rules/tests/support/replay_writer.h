// Replay file bytes for fixtures, written field by field apart from the
// library's encoders.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "chess/board.h"
#include "chess/replay.h"

namespace chess::test {

// A record of a position: each cell's piece code, the move squares, the text
// (its bytes as given, cut at 16) and the side that moved.
ReplayRecord RecordOfPosition(const ChessBoard& board, int f1, int r1, int f2, int r2, std::string_view text,
                              uint8_t side);
// Header with the version text and the given count, then the records.
std::vector<uint8_t> ReplayFileBytes(const std::vector<ReplayRecord>& records, int32_t count);
inline std::vector<uint8_t> ReplayFileBytes(const std::vector<ReplayRecord>& records) {
  return ReplayFileBytes(records, static_cast<int32_t>(records.size()));
}

}  // namespace chess::test
