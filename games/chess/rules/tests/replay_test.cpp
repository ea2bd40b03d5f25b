// Replay files as byte fixtures: records, the header checks and results of
// loading, saving, the piece codes, the list and the shown move text.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

#include "chess/replay.h"
#include "position_text.h"
#include "replay_writer.h"

namespace chess {
namespace {

using Bytes = std::vector<uint8_t>;

// Plays the first count moves of a fixed script from the start position and makes one record after
// each move, so a record shows the board with its move already made. Keep count at 5 or less: a
// sixth move would start the script again with the cannon that has already left (7, 7), and the
// EXPECT would fail.
std::vector<ReplayRecord> SampleRecords(int count) {
  ChessBoard board;
  board.NewGame();
  const int moves[][4] = {{7, 7, 4, 7}, {7, 0, 6, 2}, {7, 9, 6, 7}, {8, 0, 7, 0}, {8, 9, 7, 9}};
  std::vector<ReplayRecord> records;
  for (int i = 0; i < count; ++i) {
    const int* m = moves[i % 5];
    // Read before the move is played, so the record names the side that made the move and not the
    // side to move next.
    const Side side = board.SideToMove();
    EXPECT_TRUE(board.PlayMove(m[0], m[1], m[2], m[3]));
    records.push_back(test::RecordOfPosition(board, m[0], m[1], m[2], m[3], board.LastNotation(),
                                             static_cast<uint8_t>(side)));
  }
  return records;
}

ReplayLoadResult LoadBytes(ReplayLog& log, const Bytes& bytes) {
  MemoryReplaySource source(bytes);
  return log.Load(source);
}

// Saves into memory and returns what was written, so tests can compare whole files byte for byte.
Bytes SavedBytes(const ReplayLog& log) {
  MemoryReplaySink sink;
  EXPECT_TRUE(log.Save(sink));
  return sink.Bytes();
}

// Pins the layout of the 111-byte record: 90 squares at file * 10 + rank, the four move numbers at
// 90 to 93, 16 text bytes from 94 and the side at 110. The red horse on (7, 9), for example, is
// byte 79. Decoding the bytes must give back an equal record.
TEST(ReplayRecord, EncodesFieldsAtTheirOffsets) {
  ReplayRecord record = SampleRecords(1).front();
  record.fromFile = 7;
  record.fromRank = 7;
  record.toFile = 4;
  record.toRank = 7;
  const ReplayRecordBytes bytes = EncodeReplayRecord(record);
  EXPECT_EQ(bytes[7 * 10 + 9], 10);  // red horse
  EXPECT_EQ(bytes[0 * 10 + 9], 9);   // red rook
  EXPECT_EQ(bytes[4 * 10 + 0], 6);   // black king
  EXPECT_EQ(bytes[4 * 10 + 7], 8);   // red cannon moved to (4, 7)
  EXPECT_EQ(bytes[7 * 10 + 7], 15);  // the square it left
  EXPECT_EQ((Bytes{bytes[90], bytes[91], bytes[92], bytes[93]}), (Bytes{7, 7, 4, 7}));
  EXPECT_EQ(std::memcmp(&bytes[94], "炮二平五", 8), 0);
  // The notation takes 8 bytes, 94 to 101, so this is the first padding byte of the text.
  EXPECT_EQ(bytes[102], 0);
  EXPECT_EQ(bytes[110], 1);
  EXPECT_EQ(DecodeReplayRecord(bytes), record);
}

// Codes 0 to 6 are black and 7 to 13 red, with the same order of kinds, so a red code is the black
// one plus 7. The table is checked in both directions.
TEST(ReplayRecord, PieceCodesBothWays) {
  struct Code {
    uint8_t code;
    PieceKind kind;
    Side side;
  };
  const Code codes[] = {
      {0, PieceKind::Pawn, SideBlack},     {1, PieceKind::Cannon, SideBlack},  {2, PieceKind::Rook, SideBlack},
      {3, PieceKind::Horse, SideBlack},    {4, PieceKind::Elephant, SideBlack}, {5, PieceKind::Advisor, SideBlack},
      {6, PieceKind::King, SideBlack},     {7, PieceKind::Pawn, SideRed},      {8, PieceKind::Cannon, SideRed},
      {9, PieceKind::Rook, SideRed},       {10, PieceKind::Horse, SideRed},    {11, PieceKind::Elephant, SideRed},
      {12, PieceKind::Advisor, SideRed},   {13, PieceKind::King, SideRed},
  };
  for (const Code& c : codes) {
    const BoardCell cell{static_cast<uint32_t>(c.kind), c.side, 0};
    EXPECT_EQ(CellFromPieceCode(c.code), cell) << int{c.code};
    EXPECT_EQ(PieceCodeOfCell(cell), c.code) << int{c.code};
  }
  // Codes above 13 decode to an empty cell, but an empty cell encodes as 15. A 14 read from a
  // record therefore turns into 15 if its cell is encoded again.
  for (int code : {14, 15, 16, 200, 255}) EXPECT_EQ(CellFromPieceCode(static_cast<uint8_t>(code)), BoardCell{}) << code;
  EXPECT_EQ(PieceCodeOfCell(BoardCell{}), 15);
  // A cell with a kind but no side counts as empty.
  EXPECT_EQ(PieceCodeOfCell(BoardCell{1, 0, 0}), 15);
}

TEST(ReplayRecord, CellsOfRecordShowThePosition) {
  ChessBoard board;
  board.NewGame();
  ReplayRecord record = test::RecordOfPosition(board, 0, 0, 0, 0, "", 1);
  // Index file * 10 + rank puts the first three entries on ranks 0 to 2 of file 0. They replace
  // the codes of the start position, while the king on (4, 9) checks that the untouched entries
  // are still shown.
  record.position[0] = 0;     // (0, 0): black pawn
  record.position[1] = 14;    // (0, 1): empty
  record.position[2] = 200;   // (0, 2): empty
  ChessBoard shown;
  CellsOfRecord(record, shown);
  // The last field is 0 because pieces placed from a record carry no piece number.
  EXPECT_EQ(*shown.CellAt(0, 0), (BoardCell{7, SideBlack, 0}));
  EXPECT_EQ(*shown.CellAt(0, 1), BoardCell{});
  EXPECT_EQ(*shown.CellAt(0, 2), BoardCell{});
  EXPECT_EQ(*shown.CellAt(4, 9), (BoardCell{5, SideRed, 0}));
  EXPECT_EQ(*shown.CellAt(4, 4), BoardCell{});
}

TEST(ReplayFile, LoadsAndSavesTheSameBytes) {
  for (int count : {1, 5}) {
    const Bytes file = test::ReplayFileBytes(SampleRecords(count));
    ReplayLog log;
    ASSERT_EQ(LoadBytes(log, file), kReplayLoaded) << count;
    EXPECT_EQ(log.Count(), count);
    EXPECT_EQ(log.Records(), SampleRecords(count));
    EXPECT_EQ(SavedBytes(log), file);
  }
}

// The first load leaves five records and position 4, so anything kept from the old list would show
// up as a wrong count or position after the second load.
TEST(ReplayFile, LoadReplacesTheList) {
  ReplayLog log;
  ASSERT_EQ(LoadBytes(log, test::ReplayFileBytes(SampleRecords(5))), kReplayLoaded);
  log.RecordAt(4);
  ASSERT_EQ(LoadBytes(log, test::ReplayFileBytes(SampleRecords(2))), kReplayLoaded);
  EXPECT_EQ(log.Count(), 2);
  EXPECT_EQ(log.position, 0);
}

// The name is a plain pointer that the struct does not own, so its characters must outlive the
// registered tests.
struct RefusedCase {
  const char* name;
  Bytes file;
  ReplayLoadResult result;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// The bytes come in by value, so the caller's file stays unchanged; at must be inside it.
Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

// Cuts the file short or pads it with zeros, depending on the size asked for.
Bytes Resized(Bytes bytes, size_t size) {
  bytes.resize(size, 0);
  return bytes;
}

// The base file is a 20-byte header and three records, 20 + 3 * 111 = 353 bytes. Most rows break
// the tie between the stored count and the length: a count of 4 would need 464 bytes and a count
// of 2 only 242, and both are refused, so the length must match exactly.
std::vector<RefusedCase> RefusedCases() {
  const Bytes three = test::ReplayFileBytes(SampleRecords(3));
  std::vector<RefusedCase> cases = {
      {"empty_file", {}, kReplayDamaged},
      {"header_only_with_count_0", test::ReplayFileBytes({}, 0), kReplayDamaged},
      {"header_only_with_count_1", test::ReplayFileBytes({}, 1), kReplayDamaged},
      {"shorter_than_the_header", Resized(three, 19), kReplayDamaged},
      {"one_byte_short", Resized(three, three.size() - 1), kReplayDamaged},
      {"one_byte_long", Resized(three, three.size() + 1), kReplayDamaged},
      {"count_0_with_records", test::ReplayFileBytes(SampleRecords(3), 0), kReplayDamaged},
      {"count_negative", test::ReplayFileBytes(SampleRecords(3), -1), kReplayDamaged},
      {"count_lowest", test::ReplayFileBytes(SampleRecords(3), std::numeric_limits<int32_t>::min()), kReplayDamaged},
      // 20 + 111 n passes 2^32.
      {"count_past_32_bits", test::ReplayFileBytes(SampleRecords(3), 38700000), kReplayDamaged},
      {"count_highest", test::ReplayFileBytes(SampleRecords(3), std::numeric_limits<int32_t>::max()), kReplayDamaged},
      {"count_one_more", test::ReplayFileBytes(SampleRecords(3), 4), kReplayDamaged},
      {"count_one_less", test::ReplayFileBytes(SampleRecords(3), 2), kReplayDamaged},
      {"reserved_bytes_ignored_but_short", Resized(WithByte(three, 12, 0x7F), 100), kReplayDamaged},
  };
  // Flipping the lowest bit always changes the byte, so each position of the version text is shown
  // to matter. The names array has to hold at least kReplayVersionSize entries.
  for (size_t i = 0; i < kReplayVersionSize; ++i) {
    // Static because the cases keep c_str() pointers into these strings, which are still read
    // after this function has returned.
    static const std::string names[] = {"version_0", "version_1", "version_2", "version_3", "version_4", "version_5",
                                        "version_6", "version_7", "version_8", "version_9", "version_zero_byte"};
    cases.push_back({names[i].c_str(), WithByte(three, i, static_cast<uint8_t>(three[i] ^ 0x01)),
                     kReplayVersionMismatch});
  }
  // The version is judged before the count and the length.
  cases.push_back({"version_before_length", Resized(WithByte(three, 3, '1'), 30), kReplayVersionMismatch});
  return cases;
}

class RefusedReplayTest : public ::testing::TestWithParam<RefusedCase> {};

// Starts from a list with two records and position 2, both different from an empty list, so a
// refused load that cleared or partly filled the log would be noticed.
TEST_P(RefusedReplayTest, LeavesTheListAsItWas) {
  const RefusedCase& c = GetParam();
  ReplayLog log;
  ASSERT_EQ(LoadBytes(log, test::ReplayFileBytes(SampleRecords(2))), kReplayLoaded);
  log.RecordAt(2);
  EXPECT_EQ(LoadBytes(log, c.file), c.result);
  EXPECT_EQ(log.Records(), SampleRecords(2));
  EXPECT_EQ(log.position, 2);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedReplayTest, ::testing::ValuesIn(RefusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayFile, ReservedBytesAreIgnored) {
  Bytes file = test::ReplayFileBytes(SampleRecords(1));
  // Bytes 11 to 15 lie between the version and the count.
  for (size_t i = 11; i < 16; ++i) file[i] = 0xAB;
  ReplayLog log;
  ASSERT_EQ(LoadBytes(log, file), kReplayLoaded);
  EXPECT_EQ(SavedBytes(log), test::ReplayFileBytes(SampleRecords(1))) << "written back as zeros";
}

// A source whose length matches but whose reads stop early, as a file that
// shrinks while it is read.
class ShortSource : public ReplaySource {
 public:
  ShortSource(Bytes bytes, size_t readable) : bytes_(std::move(bytes)), readable_(readable) {}
  int64_t Length() override { return static_cast<int64_t>(bytes_.size()); }
  // Each read is all or nothing: one that would pass readable_ copies nothing and leaves the
  // offset where it was. Length still reports the full size, so a load gets past a length check
  // and fails in its reads.
  bool Read(uint8_t* data, size_t size) override {
    if (offset_ + size > readable_) return false;
    std::memcpy(data, bytes_.data() + offset_, size);
    offset_ += size;
    return true;
  }

 private:
  Bytes bytes_;
  size_t readable_;
  size_t offset_ = 0;
};

TEST(ReplayFile, SourceEndingEarlyLeavesTheList) {
  ReplayLog log;
  ASSERT_EQ(LoadBytes(log, test::ReplayFileBytes(SampleRecords(1))), kReplayLoaded);
  const Bytes three = test::ReplayFileBytes(SampleRecords(3));
  // The reads stop inside the header, right after the first record at byte 131, and one byte
  // before the end. Records read before the failure must not reach the list.
  for (size_t readable : {size_t{10}, size_t{20 + 111}, three.size() - 1}) {
    ShortSource source(three, readable);
    EXPECT_EQ(log.Load(source), kReplayDamaged) << readable;
    EXPECT_EQ(log.Records(), SampleRecords(1));
  }
}

// Saving an empty list succeeds and writes a bare header with count 0, but Load refuses a count of
// 0, so such a file cannot be read back.
TEST(ReplayFile, EmptyListSavesAHeaderThatDoesNotLoad) {
  ReplayLog log;
  const Bytes saved = SavedBytes(log);
  EXPECT_EQ(saved, test::ReplayFileBytes({}, 0));
  EXPECT_EQ(saved.size(), 20u);
  ReplayLog other;
  EXPECT_EQ(LoadBytes(other, saved), kReplayDamaged);
}

class FailingSink : public ReplaySink {
 public:
  explicit FailingSink(int writes) : writesLeft_(writes) {}
  // The first writesLeft_ calls succeed and later ones fail, as the counter goes on below zero.
  // With 1, the first call compares 1 > 0 and the second 0 > 0.
  bool Write(const uint8_t*, size_t) override { return writesLeft_-- > 0; }

 private:
  int writesLeft_;
};

TEST(ReplayFile, FailedWriteIsReported) {
  ReplayLog log;
  ASSERT_EQ(LoadBytes(log, test::ReplayFileBytes(SampleRecords(3))), kReplayLoaded);
  log.RecordAt(2);
  // Saving three records takes four writes: stopping after 3 is still an error, and 4 is just
  // enough.
  for (int writes : {0, 1, 3}) {
    FailingSink sink(writes);
    EXPECT_FALSE(log.Save(sink)) << writes;
  }
  FailingSink enough(4);
  EXPECT_TRUE(log.Save(enough));
  // Neither failed nor successful saves move the position.
  EXPECT_EQ(log.position, 2);
}

// RecordAt counts from 1 and clamps the record it returns, but position keeps the number asked
// for. With three records, RecordAt(5) returns the third and leaves position at 5, and both 0 and
// -7 return the first. An empty log gives a null pointer.
TEST(ReplayLog, RecordAtDropLastAndClear) {
  ReplayLog log;
  EXPECT_EQ(log.RecordAt(1), nullptr);
  const std::vector<ReplayRecord> records = SampleRecords(3);
  for (const auto& r : records) log.Append(r);
  ASSERT_NE(log.RecordAt(5), nullptr);
  EXPECT_EQ(*log.RecordAt(5), records[2]);
  EXPECT_EQ(log.position, 5);
  EXPECT_EQ(*log.RecordAt(2), records[1]);
  EXPECT_EQ(*log.RecordAt(0), records[0]);
  EXPECT_EQ(log.position, 0);
  EXPECT_EQ(*log.RecordAt(-7), records[0]);
  log.RecordAt(3);
  // The position was on the dropped record, so it moves back to the new last one.
  log.DropLast();
  EXPECT_EQ(log.Count(), 2);
  EXPECT_EQ(log.position, 2);
  log.Clear();
  EXPECT_EQ(log.Count(), 0);
  EXPECT_EQ(log.position, 0);
  // Dropping from an empty log does nothing, and the position does not go below 0.
  log.DropLast();
  EXPECT_EQ(log.position, 0);
}

struct TextCase {
  const char* name;
  Bytes text;  // the 16 bytes at +94, padded with zeros
  std::string shown;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ShownTextTest : public ::testing::TestWithParam<TextCase> {};

// Shows the text of a record that is otherwise at its defaults, then compares the record with a
// copy to prove that the stored bytes were not trimmed in place.
TEST_P(ShownTextTest, ShownMoveText) {
  const TextCase& c = GetParam();
  ReplayRecord record;
  // A case may hold at most 16 bytes, or the copy would run past the text array.
  std::copy(c.text.begin(), c.text.end(), record.text.begin());
  const ReplayRecord stored = record;
  EXPECT_EQ(ShownMoveText(record), c.shown);
  EXPECT_EQ(record, stored);
}

// strlen stops at the first zero, so texts with a zero inside are written as byte lists in the
// table instead.
Bytes BytesOf(const char* text) { return Bytes(text, text + std::strlen(text)); }

// The text ends at the first zero or after 16 bytes, and a lead byte left without its second byte
// is dropped. In lone_lead_byte_at_16 the letter and seven characters fill 1 + 14 = 15 bytes, so
// the 16th is half a character and is not shown. In lead_byte_then_zero the zero ends the text
// instead of pairing with 0xB3.
const TextCase kTextCases[] = {
    {"notation", BytesOf("炮二平五"), "炮二平五"},
    {"empty", {}, ""},
    {"ascii_full_16", BytesOf("abcdefghijklmnop"), "abcdefghijklmnop"},
    {"eight_characters_no_zero", BytesOf("炮二平五炮二平五"), "炮二平五炮二平五"},
    {"lone_lead_byte_at_16", BytesOf("a炮二平五炮二平\xCE"), "a炮二平五炮二平"},
    {"lone_lead_byte_before_zero", BytesOf("炮二\xC6"), "炮二"},
    {"zero_ends_the_text", {'a', 'b', 0, 'c', 'd'}, "ab"},
    {"lead_byte_then_zero", {0xB3, 0, 0xB5}, ""},
};
INSTANTIATE_TEST_SUITE_P(Texts, ShownTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chess
