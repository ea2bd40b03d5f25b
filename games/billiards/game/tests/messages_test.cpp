/*
 * Feeds hand-built message bodies to DispatchGameMessage and checks which are taken and what
 * reaches the sink. NoteSink turns a callback into one line of text, so a test can compare the
 * lines in call order, or require none after a refusal. PlayableShot, PlayableBalls and GoodBody
 * build bodies that pass the range checks; a test then alters the size, one field or one value, so
 * that a refusal can be traced to that change. The last two tests go the other way and check the
 * encoders of sent bodies and the text field writer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "billiards/game/byte_fields.h"
#include "billiards/game/messages.h"

namespace billiards::game {
namespace {

// Notes each call as a line of text.
class NoteSink : public GameMessageSink {
 public:
  std::vector<std::string> notes;

  void OnTableReset() override { Note("reset"); }
  void OnGameStart(std::uint32_t no_animation) override { Note("start " + std::to_string(no_animation)); }
  void OnGameOver(const GameOver& over) override {
    Note("over " + over.names[0] + "|" + over.names[1] + " " + std::to_string(over.totalScores[1]) + " " +
         std::to_string(over.noAnimation));
  }
  void OnCloseClient() override { Note("close"); }
  void OnTurn(std::uint32_t seat, std::uint32_t clock) override {
    Note("turn " + std::to_string(seat) + " " + std::to_string(clock));
  }
  void OnGameInfo(const GameInfo& info) override {
    Note("info " + std::to_string(info.timings.aimSeconds) + " " + std::to_string(info.timings.readySeconds) + " " +
         info.text + " " + std::to_string(info.serverVersion));
  }
  void OnShopAddresses(const std::string& shop, const std::string& pay) override { Note("shop " + shop + "|" + pay); }
  void OnLinkState(const LinkState& s) override {
    Note("link " + std::to_string(s.seat) + " " + std::to_string(s.disconnected) + " " + std::to_string(s.seconds) +
         " " + std::to_string(s.count));
  }
  void OnPhase(std::uint32_t phase) override { Note("phase " + std::to_string(phase)); }
  void OnBreakStart() override { Note("break"); }
  void OnCueBallPlaced(Point at) override { Note("placed " + std::to_string(at.x) + "," + std::to_string(at.y)); }
  void OnAimPoint(Point at) override { Note("aim " + std::to_string(at.x) + "," + std::to_string(at.y)); }
  // aimX is the record's first field and angle its last, so a shifted read shows up in one of
  // them.
  void OnShot(const ShotParams& shot, std::uint8_t fired) override {
    Note("shot " + std::to_string(shot.aimX) + " " + std::to_string(shot.angle) + " " + std::to_string(fired));
  }
  void OnGroups(std::uint32_t a, std::uint32_t b) override {
    Note("groups " + std::to_string(a) + " " + std::to_string(b));
  }
  void OnBallPositions(const BallStateRecord& balls) override { Note("balls " + std::to_string(balls.balls[0].x)); }
  void OnRefereeText(const std::string& text) override { Note("referee " + text); }
  void OnPrompt(std::uint32_t code) override { Note("prompt " + std::to_string(code)); }
  void OnCombo(std::uint32_t count) override { Note("combo " + std::to_string(count)); }
  void OnWarning(const std::string& text, std::uint32_t button) override {
    Note("warning " + text + " " + std::to_string(button));
  }
  void OnTableState(const BallStateRecord& balls, const ShotParams& shot) override {
    Note("state " + std::to_string(balls.balls[0].x) + " " + std::to_string(shot.aimX));
  }
  void OnShooterClock(std::uint32_t seconds) override { Note("clock " + std::to_string(seconds)); }

 private:
  void Note(const std::string& line) { notes.push_back(line); }
};

// Puts a 24-byte shot record at offset `at` of a zeroed body. The copy is unchecked, so at + 24
// must not exceed size: 144 in 168 and 0 in 25 both fit.
std::vector<std::uint8_t> PlayableShot(std::size_t at, std::size_t size) {
  std::vector<std::uint8_t> body(size);
  // Values inside the accepted ranges: power 50 lies between 5 and 100, angle 12 between 0 and 70,
  // and the hit point (3, -4) is 5 from the centre, within a rim of 29.
  const ShotParamsBytes shot = Encode(ShotParams{526, 223, 3, -4, 50.0f, 12});
  std::memcpy(body.data() + at, shot.data(), shot.size());
  return body;
}

// The ball record fills the first 144 bytes, so size must be at least that; a table state body of
// 168 leaves 24 zero bytes behind it for the shot.
std::vector<std::uint8_t> PlayableBalls(std::size_t size) {
  std::vector<std::uint8_t> body(size);
  // Balls not set here keep the record's defaults, (0, 0) and off the table.
  BallStateRecord balls;
  balls.balls[0] = {227, 223, 1};
  balls.balls[5] = {5000, -3, 0};  // pocketed: its place does not matter
  const BallStateBytes bytes = Encode(balls);
  std::memcpy(body.data(), bytes.data(), bytes.size());
  return body;
}

// A body of the message's exact size that the dispatcher takes.
std::vector<std::uint8_t> GoodBody(std::uint16_t id) {
  // Zeroes are enough for the ids not singled out below: seat 0, the origin and empty texts are
  // accepted. A shot cannot be all zero, since power 0 is under the least accepted power of 5.
  const std::size_t size = ReceivedSize(id);
  if (id == kMsgShot) return PlayableShot(0, size);
  if (id == kMsgBallPositions) return PlayableBalls(size);
  if (id == kMsgTableState) {
    std::vector<std::uint8_t> body = PlayableBalls(size);
    const std::vector<std::uint8_t> shot = PlayableShot(0, ShotParams::kSize);
    std::memcpy(body.data() + BallStateRecord::kSize, shot.data(), shot.size());
    return body;
  }
  return std::vector<std::uint8_t>(size);
}

TEST(BilliardsMessages, EveryIdTakesItsExactSizeOnly) {
  // Sizes follow from the layouts: 168 is 144 bytes of balls plus a 24-byte shot, and 25 is a shot
  // plus the fired byte. The ids and sizes are literals, so a changed constant fails here instead
  // of moving the expectation along with it.
  const struct {
    std::uint16_t id;
    std::size_t size;
  } ids[] = {{1027, 1},  {1028, 69}, {1029, 108}, {1032, 1},  {1033, 16},  {1035, 172}, {1036, 512},
             {1046, 16}, {1048, 4},  {1068, 1},   {1070, 8},  {1071, 8},   {1072, 25},  {1074, 8},
             {1075, 144}, {1076, 65}, {1077, 4},   {1078, 4},  {1079, 132}, {1080, 168}, {1081, 4}};
  for (const auto& c : ids) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.size, ReceivedSize(c.id));
    std::vector<std::uint8_t> body = GoodBody(c.id);
    // One spare byte keeps the call with size + 1 inside the buffer. The bytes before it stay
    // valid, so the two wrong-size refusals are due to the size alone, as the accepted call at the
    // end confirms.
    body.resize(c.size + 1);
    NoteSink sink;
    EXPECT_FALSE(DispatchGameMessage(c.id, body.data(), c.size - 1, sink));
    EXPECT_FALSE(DispatchGameMessage(c.id, body.data(), c.size + 1, sink));
    EXPECT_FALSE(DispatchGameMessage(c.id, nullptr, c.size, sink));
    // Checked before the good call, because a callback made by a refused body would otherwise only
    // show as a wrong count later.
    EXPECT_TRUE(sink.notes.empty());
    EXPECT_TRUE(DispatchGameMessage(c.id, body.data(), c.size, sink));
    EXPECT_EQ(1u, sink.notes.size());
  }
  NoteSink sink;
  const std::uint8_t any[200] = {};
  // Ids below, between and above the known ones. Size 1 is right for 1027, 1032 and 1068, so it is
  // the id that must cause the refusal.
  for (std::uint16_t id : {1024, 1026, 1030, 1073, 1082}) EXPECT_FALSE(DispatchGameMessage(id, any, 1, sink));
  EXPECT_TRUE(sink.notes.empty());
}

TEST(BilliardsMessages, FieldsAreReadAtTheirOffsets) {
  NoteSink sink;
  std::vector<std::uint8_t> over(108);
  // Two bytes are copied per Chinese character, so the literals must be compiled to a two-byte
  // charset such as GBK. In UTF-8 they take three bytes and the copy would cut them.
  std::memcpy(over.data() + 8, "甲", 2);
  std::memcpy(over.data() + 40, "乙", 2);
  // A negative value shows that the score is read as signed: unsigned, -7 would print as
  // 4294967289.
  WriteI32(over.data() + 100, -7);
  WriteU32(over.data() + 104, 1);
  DispatchGameMessage(kMsgGameOver, over.data(), over.size(), sink);

  std::vector<std::uint8_t> turn(16);
  WriteU32(turn.data(), 1);
  // A decoy: the clock is the word at offset 12, so 99 must not appear in the note.
  WriteU32(turn.data() + 4, 99);
  WriteU32(turn.data() + 12, 1);
  DispatchGameMessage(kMsgTurn, turn.data(), turn.size(), sink);

  std::vector<std::uint8_t> info(172);
  WriteU32(info.data() + 12, 30);
  WriteU32(info.data() + 24, 15);
  std::memcpy(info.data() + 28, "第1局", 5);
  WriteU32(info.data() + 168, 7);
  DispatchGameMessage(kMsgGameInfo, info.data(), info.size(), sink);

  std::vector<std::uint8_t> link(16);
  // Writes 1, 10, 20 and 30. The first word is the seat, where 0 would look the same as a field
  // never read.
  for (int i = 0; i < 4; ++i) WriteU32(link.data() + 4 * i, static_cast<std::uint32_t>(i ? 10 * i : 1));
  DispatchGameMessage(kMsgLinkState, link.data(), link.size(), sink);

  std::vector<std::uint8_t> start(69);
  // The word starts at offset 1 and is therefore unaligned; a read at offset 0 would give 256
  // instead of 1.
  WriteU32(start.data() + 1, 1);
  DispatchGameMessage(kMsgGameStart, start.data(), start.size(), sink);

  std::vector<std::uint8_t> shot = PlayableShot(0, 25);
  shot[24] = 1;
  DispatchGameMessage(kMsgShot, shot.data(), shot.size(), sink);

  std::vector<std::uint8_t> warning(132);
  std::memcpy(warning.data(), "注意", 4);
  WriteU32(warning.data() + 128, 1);
  DispatchGameMessage(kMsgWarning, warning.data(), warning.size(), sink);

  // The dispatch results above are not checked one by one; a refused body would leave its line out
  // and fail this comparison.
  const std::vector<std::string> expected = {
      "over 甲|乙 -7 1", "turn 1 1", "info 30 15 第1局 7", "link 1 10 20 30", "start 1", "shot 526 12 1",
      "warning 注意 1"};
  EXPECT_EQ(expected, sink.notes);
}

TEST(BilliardsMessages, UnterminatedTextsAreReadWithinTheirFields) {
  const struct {
    std::uint16_t id;
    std::size_t at;
    std::size_t field;
  } texts[] = {{kMsgGameOver, 8, 32},    {kMsgGameOver, 40, 32}, {kMsgGameInfo, 28, 140}, {kMsgShopAddresses, 0, 256},
               {kMsgShopAddresses, 256, 256}, {kMsgRefereeText, 0, 65}, {kMsgWarning, 0, 128}};
  for (const auto& t : texts) {
    SCOPED_TRACE(std::to_string(t.id) + "+" + std::to_string(t.at));
    std::vector<std::uint8_t> body(ReceivedSize(t.id), 0);
    std::memset(body.data() + t.at, 'x', t.field);
    // A byte right after the field that would join an over-long read.
    if (t.at + t.field < body.size()) body[t.at + t.field] = 'y';
    NoteSink sink;
    // Asserted, since the checks below read notes[0].
    ASSERT_TRUE(DispatchGameMessage(t.id, body.data(), body.size(), sink));
    // These bound the length from both sides: a name keeps all 32 of its bytes and gains none. The
    // sink puts a separator between texts, so a 'y' that begins the next text gives "x|y" and not
    // "xy".
    EXPECT_NE(std::string::npos, sink.notes[0].find(std::string(t.field, 'x')));
    EXPECT_EQ(std::string::npos, sink.notes[0].find(std::string(t.field + 1, 'x')));
    EXPECT_EQ(std::string::npos, sink.notes[0].find("xy"));
  }
}

TEST(BilliardsMessages, SeatsAboveOneAreDropped) {
  for (std::uint16_t id : {kMsgTurn, kMsgLinkState}) {
    std::vector<std::uint8_t> body(16);
    NoteSink sink;
    // 2 is the first seat past the limit; 0xFFFFFFFF is -1 when taken as signed and would pass a
    // signed test for at most 1.
    for (std::uint32_t seat : {2u, 0xFFFFFFFFu}) {
      WriteU32(body.data(), seat);
      EXPECT_FALSE(DispatchGameMessage(id, body.data(), body.size(), sink)) << id << " seat " << seat;
    }
    EXPECT_TRUE(sink.notes.empty());
  }
}

TEST(BilliardsMessages, ShotsAndBallsOutOfRangeAreDropped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The limits themselves are accepted for power 5 and 100 and for angle 70. The rim is 29 from
  // the centre and is refused: 20² + 20² = 800 is under 29² = 841, while 20² + 21² = 841 meets it.
  // In the far-out case each square is 2^60, whose low 32 bits are zero, so a 32-bit sum would
  // take the point for the centre. NaN needs its own care because power < 5 and power > 100 are
  // both false for it.
  const struct {
    const char* what;
    ShotParams shot;
    bool playable;
  } shots[] = {
      {"centred", {1, 1, 0, 0, 100.0f, 0}, true},
      {"weakest", {1, 1, 0, 0, 5.0f, 70}, true},
      {"inside the rim", {1, 1, 20, 20, 50.0f, 0}, true},
      {"nan power", {1, 1, 0, 0, nan, 0}, false},
      {"infinite power", {1, 1, 0, 0, inf, 0}, false},
      {"power 4.9", {1, 1, 0, 0, 4.9f, 0}, false},
      {"power 100.5", {1, 1, 0, 0, 100.5f, 0}, false},
      {"angle 90", {1, 1, 0, 0, 50.0f, 90}, false},
      {"angle 71", {1, 1, 0, 0, 50.0f, 71}, false},
      {"angle -1", {1, 1, 0, 0, 50.0f, -1}, false},
      {"on the rim", {1, 1, 20, 21, 50.0f, 0}, false},
      {"far out", {1, 1, 0x40000000, 0x40000000, 50.0f, 0}, false},
  };
  for (const auto& c : shots) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.playable, IsPlayableShot(c.shot));
    std::vector<std::uint8_t> shot(25);
    const ShotParamsBytes bytes = Encode(c.shot);
    std::memcpy(shot.data(), bytes.data(), bytes.size());
    // The balls are good here, so only the shot at offset 144 can decide the result; the ball
    // cases below turn this around.
    std::vector<std::uint8_t> state = PlayableBalls(168);
    std::memcpy(state.data() + 144, bytes.data(), bytes.size());
    NoteSink sink;
    EXPECT_EQ(c.playable, DispatchGameMessage(kMsgShot, shot.data(), shot.size(), sink));
    EXPECT_EQ(c.playable, DispatchGameMessage(kMsgTableState, state.data(), state.size(), sink));
  }

  // The far corner (800, 445) still counts as on the table and y 446 does not. For x 5000 the
  // onTable byte alone decides between refusal and acceptance.
  const struct {
    const char* what;
    BallStateEntry ball;
    bool playable;
  } balls[] = {
      {"corner", {800, 445, 1}, true},       {"origin", {0, 0, 1}, true},
      {"x 5000", {5000, 100, 1}, false},     {"x -1", {-1, 100, 1}, false},
      {"y 446", {100, 446, 1}, false},       {"x 5000 off the table", {5000, 100, 0}, true},
  };
  for (const auto& c : balls) {
    SCOPED_TRACE(c.what);
    BallStateRecord record;
    // Ball 9 shows that the check goes beyond the cue ball.
    record.balls[9] = c.ball;
    EXPECT_EQ(c.playable, IsPlayableBalls(record));
    const BallStateBytes bytes = Encode(record);
    std::vector<std::uint8_t> state = PlayableShot(144, 168);
    std::memcpy(state.data(), bytes.data(), bytes.size());
    NoteSink sink;
    EXPECT_EQ(c.playable, DispatchGameMessage(kMsgBallPositions, bytes.data(), bytes.size(), sink));
    EXPECT_EQ(c.playable, DispatchGameMessage(kMsgTableState, state.data(), state.size(), sink));
  }

  NoteSink sink;
  // One point, two rules: the cue ball must be placed on the table, whereas an aim point may lie
  // outside it.
  const std::array<std::uint8_t, 8> outside = EncodePoint({5000, 100});
  EXPECT_FALSE(DispatchGameMessage(kMsgCueBallPlaced, outside.data(), outside.size(), sink));
  EXPECT_TRUE(DispatchGameMessage(kMsgAimPoint, outside.data(), outside.size(), sink));
}

TEST(BilliardsMessages, SentBodiesKeepTheirLayouts) {
  // 227 is 0xE3, and -1 is four 0xFF bytes in two's complement; the low byte comes first.
  const std::array<std::uint8_t, 8> point = EncodePoint({227, -1});
  const std::uint8_t expected_point[8] = {0xE3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(0, std::memcmp(point.data(), expected_point, 8));

  const ShotParams params{526, 223, 0, 0, 100.0f, 0};
  const auto shot = EncodeShot(params, 0);
  // The array returned by Encode is a temporary that lives to the end of the full expression, long
  // enough for memcmp.
  EXPECT_EQ(0, std::memcmp(shot.data(), Encode(params).data(), 24));
  EXPECT_EQ(0, shot[24]);

  BallStateRecord balls;
  balls.balls[0] = {227, 223, 1};
  ShotOutcome outcome;
  outcome.firstHit = 1;
  outcome.pocketedCount = 2;
  const auto result = EncodeShotResult(balls, outcome);
  // The balls take bytes 0 to 143 and the outcome 144 to 163, with no padding between them.
  EXPECT_EQ(0, std::memcmp(result.data(), Encode(balls).data(), 144));
  EXPECT_EQ(0, std::memcmp(result.data() + 144, Encode(outcome).data(), 20));
}

TEST(BilliardsMessages, TextFieldsAreCutOnWholeCharacters) {
  // One of the six bytes is for the terminator, leaving five for text. Reading the field back as a
  // C string depends on that zero being written.
  std::uint8_t field[6];
  WriteTextField(field, sizeof field, "ab甲乙");  // 2 + 2 + 2 bytes: the last does not fit
  EXPECT_EQ("ab甲", std::string(reinterpret_cast<char*>(field)));
  WriteTextField(field, sizeof field, "a甲乙");  // 1 + 2 + 2 = 5
  EXPECT_EQ("a甲乙", std::string(reinterpret_cast<char*>(field)));
  WriteTextField(field, sizeof field, "");
  EXPECT_EQ(0, field[5]);
}

}  // namespace
}  // namespace billiards::game
