// Replay records, the header, the piece codes and the replay list.
#include "chess/replay.h"

#include <algorithm>
#include <cstring>

namespace chess {
namespace {

// By code 0 to 6 (black) and 7 to 13 (red).
constexpr PieceKind kCodeKinds[7] = {PieceKind::Pawn,     PieceKind::Cannon,  PieceKind::Rook, PieceKind::Horse,
                                     PieceKind::Elephant, PieceKind::Advisor, PieceKind::King};

// The fields lie end to end: the position in bytes 0 to 89, the four move marks in 90 to 93, the
// text in 94 to 109 and the side in 110, which makes 111 bytes. The assertions tie these offsets
// to the sizes in the header.
constexpr size_t kPositionOffset = 0;
constexpr size_t kMarksOffset = 90;
constexpr size_t kTextOffset = 94;
constexpr size_t kSideOffset = 110;
static_assert(kSideOffset + 1 == kReplayRecordSize);
constexpr size_t kCountOffset = 16;
static_assert(kCountOffset + 4 == kReplayHeaderSize);

bool IsGbkLeadByte(uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace

ReplayRecordBytes EncodeReplayRecord(const ReplayRecord& record) {
  ReplayRecordBytes bytes{};
  std::copy(record.position.begin(), record.position.end(), bytes.begin() + kPositionOffset);
  bytes[kMarksOffset + 0] = record.fromFile;
  bytes[kMarksOffset + 1] = record.fromRank;
  bytes[kMarksOffset + 2] = record.toFile;
  bytes[kMarksOffset + 3] = record.toRank;
  std::copy(record.text.begin(), record.text.end(), bytes.begin() + kTextOffset);
  bytes[kSideOffset] = record.side;
  return bytes;
}

ReplayRecord DecodeReplayRecord(std::span<const uint8_t, kReplayRecordSize> bytes) {
  ReplayRecord record;
  std::copy_n(bytes.begin() + kPositionOffset, kCellCount, record.position.begin());
  record.fromFile = bytes[kMarksOffset + 0];
  record.fromRank = bytes[kMarksOffset + 1];
  record.toFile = bytes[kMarksOffset + 2];
  record.toRank = bytes[kMarksOffset + 3];
  std::copy_n(bytes.begin() + kTextOffset, kReplayTextSize, record.text.begin());
  record.side = bytes[kSideOffset];
  return record;
}

ReplayHeaderBytes EncodeReplayHeader(const ReplayHeader& header) {
  ReplayHeaderBytes bytes{};
  std::copy(header.version.begin(), header.version.end(), bytes.begin());
  const auto count = static_cast<uint32_t>(header.count);
  // Lowest byte first, whatever the byte order of the machine: a count of 300 is stored as 44, 1,
  // 0, 0.
  for (size_t i = 0; i < 4; ++i) bytes[kCountOffset + i] = static_cast<uint8_t>(count >> (8 * i));
  return bytes;
}

ReplayHeader DecodeReplayHeader(std::span<const uint8_t, kReplayHeaderSize> bytes) {
  ReplayHeader header;
  std::copy_n(bytes.begin(), kReplayVersionSize, header.version.begin());
  uint32_t count = 0;
  // Each byte is widened to unsigned before the shift, since a shift by 24 in a signed int could
  // reach the sign bit.
  for (size_t i = 0; i < 4; ++i) count |= static_cast<uint32_t>(bytes[kCountOffset + i]) << (8 * i);
  header.count = static_cast<int32_t>(count);
  return header;
}

// Codes above 13 give an empty cell. Code 9 is 7 + 2, the red rook. The piece number is 0 because
// a record does not hold it.
BoardCell CellFromPieceCode(uint8_t code) {
  if (code > 13) return BoardCell{};
  const Side side = code < 7 ? SideBlack : SideRed;
  return {static_cast<uint32_t>(kCodeKinds[code % 7]), side, 0};
}

// The inverse of CellFromPieceCode, without the piece number: a red pawn is found at index 0 and
// gives 0 + 7 = 7. A cell without kind or side, or with an unknown one, gives the empty code.
uint8_t PieceCodeOfCell(const BoardCell& cell) {
  if (cell.kind == 0 || cell.side == 0) return kReplayEmptyCode;
  for (uint8_t code = 0; code < 7; ++code) {
    if (static_cast<uint32_t>(kCodeKinds[code]) != cell.kind) continue;
    if (cell.side == SideBlack) return code;
    if (cell.side == SideRed) return static_cast<uint8_t>(code + 7);
  }
  return kReplayEmptyCode;
}

void CellsOfRecord(const ReplayRecord& record, ChessBoard& board) {
  for (int file = 0; file < kFiles; ++file) {
    for (int rank = 0; rank < kRanks; ++rank)
      *board.CellAt(file, rank) = CellFromPieceCode(record.position[static_cast<size_t>(file * kRanks + rank)]);
  }
}

// Takes the text up to the first zero byte, or the whole field if there is none. A lead byte whose
// second byte is cut off is dropped, so the result does not end in half a character.
std::string ShownMoveText(const ReplayRecord& record) {
  const auto& text = record.text;
  const size_t length = static_cast<size_t>(std::find(text.begin(), text.end(), 0) - text.begin());
  size_t shown = 0;
  while (shown < length) {
    const size_t width = IsGbkLeadByte(text[shown]) ? 2 : 1;
    if (shown + width > length) break;
    shown += width;
  }
  return std::string(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(shown));
}

bool MemoryReplaySource::Read(uint8_t* data, size_t size) {
  // Compared with what is left rather than by adding to the offset, so a huge size cannot wrap
  // around. A refused read moves nothing.
  if (size > bytes_.size() - offset_) return false;
  std::memcpy(data, bytes_.data() + offset_, size);
  offset_ += size;
  return true;
}

bool MemoryReplaySink::Write(const uint8_t* data, size_t size) {
  bytes_.insert(bytes_.end(), data, data + size);
  return true;
}

// The position takes n as given, while the record is clamped: with three records, n = 7 returns
// the third and n = 0 the first. The pointer lasts only until the list changes.
const ReplayRecord* ReplayLog::RecordAt(int32_t n) {
  if (records_.empty()) return nullptr;
  position = n;
  if (n < 1) return &records_.front();
  return &records_[static_cast<size_t>(std::min(n, Count())) - 1];
}

void ReplayLog::DropLast() {
  if (records_.empty()) return;
  records_.pop_back();
  --position;
}

void ReplayLog::Clear() {
  records_.clear();
  position = 0;
}

// Reads into a separate list and replaces the records only at the end, so a failed load leaves the
// log and its position as they were.
ReplayLoadResult ReplayLog::Load(ReplaySource& source) {
  const int64_t length = source.Length();
  if (length <= static_cast<int64_t>(kReplayHeaderSize)) return kReplayDamaged;
  ReplayHeaderBytes headerBytes;
  if (!source.Read(headerBytes.data(), headerBytes.size())) return kReplayDamaged;
  const ReplayHeader header = DecodeReplayHeader(headerBytes);
  // Tested before the count, so a file of another version is reported as such even when its length
  // does not fit this layout.
  if (header.version != kReplayVersion) return kReplayVersionMismatch;
  // In 64 bits, so a large count cannot wrap onto the length.
  const int64_t count = header.count;
  // Two records need exactly 20 + 2 * 111 = 242 bytes; a shorter or longer source is refused, as
  // is a negative count.
  if (count < 1 || length != static_cast<int64_t>(kReplayHeaderSize) + static_cast<int64_t>(kReplayRecordSize) * count)
    return kReplayDamaged;

  // Grown record by record: nothing is allocated on the word of the header.
  std::vector<ReplayRecord> loaded;
  for (int64_t i = 0; i < count; ++i) {
    ReplayRecordBytes bytes;
    if (!source.Read(bytes.data(), bytes.size())) return kReplayDamaged;
    loaded.push_back(DecodeReplayRecord(bytes));
  }
  Clear();
  records_ = std::move(loaded);
  return kReplayLoaded;
}

// Stops at the first refused write, and what was written before it stays in the sink.
bool ReplayLog::Save(ReplaySink& sink) const {
  const ReplayHeaderBytes header = EncodeReplayHeader({kReplayVersion, Count()});
  if (!sink.Write(header.data(), header.size())) return false;
  for (const ReplayRecord& record : records_) {
    const ReplayRecordBytes bytes = EncodeReplayRecord(record);
    if (!sink.Write(bytes.data(), bytes.size())) return false;
  }
  return true;
}

}  // namespace chess
