/*
 * Checks the replay file format, the automatic file names and the recorder's frame lookup. A file
 * is a 92-byte header followed by frames of 172 bytes, and the tests address bytes by these
 * numbers, so a layout change shows up here. Most damaged files start as a good one from
 * EncodeReplay and are then altered, so a refusal points to that change. Frames are told apart by
 * their aim x, such as 500, 510 and 520.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "billiards/game/byte_fields.h"
#include "billiards/game/replay_file.h"

namespace billiards::game {
namespace {

// Shooter and aim x vary; the rest stays inside the ranges DecodeReplay accepts, so a built file
// loads unless a test damages it.
ReplayFrame Frame(std::uint32_t shooter, std::int32_t aim_x) {
  ReplayFrame frame;
  frame.shooter = shooter;
  frame.balls.balls[0] = {227, 223, 1};
  frame.balls.balls[1] = {526, 223, 1};
  frame.shot = ShotParams{aim_x, 223, 2, -3, 87.5f, 15};
  return frame;
}

std::vector<ReplayFrame> ThreeFrames() { return {Frame(0, 500), Frame(1, 510), Frame(0, 520)}; }

TEST(BilliardsReplayFile, WritesTheHeaderAndFramesAndReadsThemBack) {
  ReplayHeader header;
  header.kind = 1;
  header.name1 = "练习者";
  header.frameCount = 99;  // the frames' own number is written
  const std::vector<std::uint8_t> bytes = EncodeReplay(header, ThreeFrames());
  // The header is 16 bytes of version, two words, two 32-byte names and the frame count: 16 + 8 +
  // 64 + 4 = 92. A frame is 4 bytes of shooter, 144 of balls and 24 of shot.
  ASSERT_EQ(92u + 3 * 172u, bytes.size());
  EXPECT_EQ(0, std::memcmp(bytes.data(), "2010110101\0\0\0\0\0\0", 16));
  EXPECT_EQ(1u, ReadU32(&bytes[16]));
  EXPECT_EQ(1u, ReadU32(&bytes[20]));
  EXPECT_EQ("练习者", ReadTextField(&bytes[24], 32));
  EXPECT_EQ("", ReadTextField(&bytes[56], 32));
  EXPECT_EQ(3u, ReadU32(&bytes[88]));
  // The second frame: shooter, the cue ball's x, the aim x.
  EXPECT_EQ(1u, ReadU32(&bytes[92 + 172]));
  EXPECT_EQ(227, ReadI32(&bytes[92 + 172 + 4]));
  EXPECT_EQ(510, ReadI32(&bytes[92 + 172 + 148]));

  ReplayHeader back;
  std::vector<ReplayFrame> frames;
  ASSERT_EQ(kReplayLoaded, DecodeReplay(bytes.data(), bytes.size(), &back, &frames));
  EXPECT_EQ("练习者", back.name1);
  EXPECT_EQ(3u, back.frameCount);
  ASSERT_EQ(3u, frames.size());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(ThreeFrames()[i].shooter, frames[i].shooter);
    // ShotParams and BallStateRecord define no equality, so their encoded bytes are compared.
    EXPECT_EQ(Encode(ThreeFrames()[i].shot), Encode(frames[i].shot));
    EXPECT_EQ(Encode(ThreeFrames()[i].balls), Encode(frames[i].balls));
  }
}

TEST(BilliardsReplayFile, NamesAreCopiedWithinTheirFields) {
  ReplayHeader header;
  // A 32-byte field holds 31 bytes of text and a zero. Twenty letters and five two-byte characters
  // make 30; a sixth would need 32.
  header.name1 = std::string(20, 'a') + "甲乙丙丁甲乙丙丁";  // 36 bytes
  header.name2 = std::string(40, 'b');
  const std::vector<std::uint8_t> bytes = EncodeReplay(header, {Frame(0, 500)});
  EXPECT_EQ(std::string(20, 'a') + "甲乙丙丁甲", ReadTextField(&bytes[24], 32));  // 30 bytes, no half character
  EXPECT_EQ(std::string(31, 'b'), ReadTextField(&bytes[56], 32));
}

// A good file of two frames, then `change` applied.
template <typename Change>
std::vector<std::uint8_t> TwoFrameFile(Change change) {
  std::vector<std::uint8_t> bytes = EncodeReplay(ReplayHeader{}, {Frame(0, 500), Frame(1, 510)});
  change(bytes);
  return bytes;
}

void SetShot(std::vector<std::uint8_t>& bytes, const ShotParams& shot) {
  const ShotParamsBytes raw = Encode(shot);
  // Offset 412 is the shot of the second frame, so the frame before it is still good when the
  // fault is met.
  std::memcpy(&bytes[92 + 172 + 148], raw.data(), raw.size());
}

TEST(BilliardsReplayFile, BadFilesAreRefusedAndChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The wrapping case works because 172 x 2^30 is 43 x 2^32, which vanishes in 32 bits and leaves
  // the size of one frame; the size must be worked out in a wider type. Byte 10 is the zero after
  // the version, so the comparison has to reach past the ten digits. The ball case moves ball 1,
  // which Frame puts on the table.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    ReplayLoadResult result;
  } cases[] = {
      {"empty", {}, kReplayFormatWrong},
      {"header only", TwoFrameFile([](auto& b) { b.resize(92); }), kReplayFormatWrong},
      {"one byte more", TwoFrameFile([](auto& b) { b.push_back(0); }), kReplayFormatWrong},
      {"one byte short", TwoFrameFile([](auto& b) { b.pop_back(); }), kReplayFormatWrong},
      {"frameCount 3 over two frames and a byte",
       TwoFrameFile([](auto& b) {
         WriteU32(&b[88], 3);
         b.resize(92 + 3 * 172 + 1);
       }),
       kReplayFormatWrong},
      {"version 2010110102", TwoFrameFile([](auto& b) { b[9] = '2'; }), kReplayVersionDiffers},
      {"version unterminated", TwoFrameFile([](auto& b) { b[10] = 'x'; }), kReplayVersionDiffers},
      {"frameCount 0", TwoFrameFile([](auto& b) { WriteU32(&b[88], 0); }), kReplayFormatWrong},
      // 92 + 172 x (2^30 + 1) wraps to 264 in 32 bits.
      {"frameCount 2^30 + 1 in 264 bytes",
       TwoFrameFile([](auto& b) {
         WriteU32(&b[88], (1u << 30) + 1);
         b.resize(264);
       }),
       kReplayFormatWrong},
      {"shooter 5", TwoFrameFile([](auto& b) { WriteU32(&b[92 + 172], 5); }), kReplayFormatWrong},
      {"NaN power", TwoFrameFile([&](auto& b) { SetShot(b, {1, 1, 0, 0, nan, 0}); }), kReplayFormatWrong},
      {"angle 90", TwoFrameFile([](auto& b) { SetShot(b, {1, 1, 0, 0, 50.0f, 90}); }), kReplayFormatWrong},
      {"hit point on the rim", TwoFrameFile([](auto& b) { SetShot(b, {1, 1, 29, 0, 50.0f, 0}); }),
       kReplayFormatWrong},
      {"ball at x 5000", TwoFrameFile([](auto& b) { WriteI32(&b[92 + 172 + 4 + 9], 5000); }), kReplayFormatWrong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Preset values reveal whether a refused load has written to either output, even when its
    // first frame was good.
    ReplayHeader header;
    header.name1 = "kept";
    std::vector<ReplayFrame> frames = {Frame(0, 1)};
    EXPECT_EQ(c.result, DecodeReplay(c.bytes.data(), c.bytes.size(), &header, &frames));
    EXPECT_EQ("kept", header.name1);
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(1, frames[0].shot.aimX);
  }
}

TEST(BilliardsReplayFile, AutoNamesCarryTheTagAndTheLocalTime) {
  // Single-digit parts show the padding to two digits.
  const LocalTime time{2026, 3, 7, 9, 5, 4};
  EXPECT_EQ("Rep\\练2026年03月07日09时05分04秒.rep", ReplayAutoName("Rep", kTagPractice, time));
  EXPECT_EQ("C:\\G\\Rep\\精2026年03月07日09时05分04秒.rep", ReplayAutoName("C:\\G\\Rep", kTagHighlight, time));
}

TEST(BilliardsReplayFile, TheRecorderClampsFramesAndRemembersTheCurrentOne) {
  ReplayRecorder recorder;
  EXPECT_EQ(nullptr, recorder.Frame(1));
  for (const ReplayFrame& frame : ThreeFrames()) recorder.Add(frame);
  // Frame numbers count from 1 and are clamped to the three recorded ones: -5 gives 1 and 4 gives
  // 3.
  const struct {
    int asked, shown;
  } cases[] = {{1, 1}, {3, 3}, {0, 1}, {-5, 1}, {4, 3}, {2, 2}};
  for (const auto& c : cases) {
    // The lookup also sets the current frame, so it has to come before current() is read.
    ASSERT_NE(nullptr, recorder.Frame(c.asked));
    EXPECT_EQ(c.shown, recorder.current()) << c.asked;
    EXPECT_EQ(ThreeFrames()[static_cast<std::size_t>(c.shown - 1)].shot.aimX, recorder.Frame(c.asked)->shot.aimX);
  }
  recorder.Clear();
  EXPECT_EQ(0, recorder.Count());
  EXPECT_EQ(nullptr, recorder.Frame(1));
}

}  // namespace
}  // namespace billiards::game
