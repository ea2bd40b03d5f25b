/*
 * Turns a board and a move into a replay record, and a list of such records into the bytes of a
 * replay file behind a 20-byte header.
 */
#include "replay_writer.h"

#include <algorithm>

namespace chess::test {
namespace {

// Codes of the file format by kind: black 0 to 6, red 7 more.
uint8_t CodeOf(const BoardCell& cell) {
  static constexpr uint8_t kBlackCodes[8] = {15, 2, 3, 4, 5, 6, 1, 0};
  // Empty or out-of-range cells leave here, before the table is indexed. Kind 6 gives 1 for black
  // and 1 + 7 = 8 for red.
  if (cell.kind == 0 || cell.kind > 7 || cell.side == 0) return 15;
  return static_cast<uint8_t>(kBlackCodes[cell.kind] + (cell.side == SideRed ? 7 : 0));
}

}  // namespace

ReplayRecord RecordOfPosition(const ChessBoard& board, int f1, int r1, int f2, int r2, std::string_view text,
                              uint8_t side) {
  ReplayRecord record;
  for (int file = 0; file < kFiles; ++file) {
    // Ten ranks to a file: file 4, rank 9 lands at 49.
    for (int rank = 0; rank < kRanks; ++rank)
      record.position[static_cast<size_t>(file * 10 + rank)] = CodeOf(*board.CellAt(file, rank));
  }
  record.fromFile = static_cast<uint8_t>(f1);
  record.fromRank = static_cast<uint8_t>(r1);
  record.toFile = static_cast<uint8_t>(f2);
  record.toRank = static_cast<uint8_t>(r2);
  std::copy_n(text.begin(), std::min(text.size(), record.text.size()), record.text.begin());
  record.side = side;
  return record;
}

std::vector<uint8_t> ReplayFileBytes(const std::vector<ReplayRecord>& records, int32_t count) {
  std::vector<uint8_t> bytes(20, 0);
  const char version[] = "2010061001";
  std::copy(version, version + 11, bytes.begin());
  // The count is written as given, even when it differs from the number of records, lowest byte
  // first: 300 becomes 2C 01 00 00.
  const auto n = static_cast<uint32_t>(count);
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(16 + i)] = static_cast<uint8_t>(n >> (8 * i));
  for (const ReplayRecord& r : records) {
    bytes.insert(bytes.end(), r.position.begin(), r.position.end());
    bytes.insert(bytes.end(), {r.fromFile, r.fromRank, r.toFile, r.toRank});
    bytes.insert(bytes.end(), r.text.begin(), r.text.end());
    bytes.push_back(r.side);
  }
  return bytes;
}

}  // namespace chess::test
