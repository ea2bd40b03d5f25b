// The replay reader on outside bytes: a refused file leaves the list as it
// was; a loaded one saves back to the same bytes; the shown move texts stay
// within their 16 bytes and the marked squares of a record are judged
// without leaving the board.
#include <cstdlib>
#include <vector>

#include "chess/replay.h"
#include "platform/fuzz/fuzz.h"
#include "position_text.h"
#include "replay_writer.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

const chess::ReplayRecord& KeptRecord() {
  static const chess::ReplayRecord record = [] {
    chess::ChessBoard board;
    board.NewGame();
    return chess::test::RecordOfPosition(board, 7, 7, 4, 7, "炮二平五", 1);
  }();
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy the size of the input, so a read past the data is seen by the sanitizers.
  const std::vector<uint8_t> bytes(data, data + size);
  chess::ReplayLog log;
  log.Append(KeptRecord());
  log.position = 1;
  chess::MemoryReplaySource source(bytes);
  const chess::ReplayLoadResult result = log.Load(source);
  if (result != chess::kReplayLoaded) {
    Require(result == chess::kReplayVersionMismatch || result == chess::kReplayDamaged);
    Require(log.Count() == 1 && log.Records().front() == KeptRecord() && log.position == 1);
    return 0;
  }
  Require(log.Count() >= 1 && static_cast<size_t>(log.Count()) * chess::kReplayRecordSize + 20 == size);
  chess::MemoryReplaySink sink;
  Require(log.Save(sink));
  // The reserved header bytes are written as zeros.
  std::vector<uint8_t> expected = bytes;
  for (size_t i = 11; i < 16; ++i) expected[i] = 0;
  Require(sink.Bytes() == expected);
  chess::ChessBoard board;
  for (int n = 0; n <= log.Count() + 1; ++n) {
    const chess::ReplayRecord* record = log.RecordAt(n);
    Require(record != nullptr);
    Require(chess::ShownMoveText(*record).size() <= chess::kReplayTextSize);
    chess::CellsOfRecord(*record, board);
    board.IsLegalMove(record->fromFile, record->fromRank, record->toFile, record->toRank);
  }
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  chess::ChessBoard board;
  board.NewGame();
  std::vector<chess::ReplayRecord> records;
  const int moves[][4] = {{7, 7, 4, 7}, {7, 0, 6, 2}, {7, 9, 6, 7}};
  for (const auto& m : moves) {
    const chess::Side side = board.SideToMove();
    board.PlayMove(m[0], m[1], m[2], m[3]);
    records.push_back(chess::test::RecordOfPosition(board, m[0], m[1], m[2], m[3], board.LastNotation(),
                                                    static_cast<uint8_t>(side)));
  }
  std::vector<std::string> seeds;
  for (size_t n : {size_t{1}, size_t{3}}) {
    const std::vector<uint8_t> file =
        chess::test::ReplayFileBytes(std::vector<chess::ReplayRecord>(records.begin(), records.begin() + n));
    seeds.emplace_back(file.begin(), file.end());
  }
  return seeds;
}
