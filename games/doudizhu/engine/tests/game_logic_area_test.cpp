/*
 * Checks the queue that carries game messages into the frame loop. Posting stores an id with its
 * bytes, and a pump hands the oldest message to OnGameLogicMsg, one per call and none while
 * paused. What the handler returns decides whether the area reports the id to the frame through
 * FrameServices. A recording area and a recording frame stand at the two ends, so the tests can
 * compare what went in with what came out.
 */
#include "doudizhu/engine/logic/game_logic_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

// Owns a copy of the message, because the tests read the bytes after the handler has returned.
struct Handled {
  int32_t id;
  std::vector<uint8_t> bytes;
};

// Handles every id but 99.
class RecordingArea : public GameLogicArea {
 public:
  std::vector<Handled> handled;
  int OnGameLogicMsg(int32_t id, const void* data, int32_t size) override {
    auto* bytes = static_cast<const uint8_t*>(data);
    handled.push_back(Handled{id, std::vector<uint8_t>(bytes, bytes + size)});
    // A 0 marks the message as unhandled, which makes the area report it to the frame.
    return id != 99;
  }
};

// Records the two calls these tests look at, system texts and SetMaximized; the rest return fixed
// values.
class RecordingFrame final : public FrameServices {
 public:
  std::vector<std::pair<std::string, int>> texts;
  int32_t kept = 0;
  int ShowSystemText(const char* text, int kind) override {
    texts.emplace_back(text, kind);
    return 1;
  }
  void SetMaximized(int32_t value) override { kept = value; }
  SeatPlayer* GetPlayerAtView(uint8_t) override { return nullptr; }
  SeatPlayer* GetPlayer(uint8_t) override { return nullptr; }
  void RefreshScoreList() override {}
  int SendReady() override { return 0; }
  int IsGameOn() override { return 0; }
  int SetCountdown(int32_t, int32_t) override { return 0; }
  void SetSeatCount(uint8_t) override {}
  void SetScoreColumns(int32_t) override {}
  int SeatToView(int32_t) override { return 0; }
  int ViewToSeat(int32_t) override { return 0; }
  void Quit() override {}
  int IsMaximized() override { return 0; }
  int SendGameMessage(uint16_t, const void*, uint16_t) override { return 0; }
  int GetSeatCount() override { return 3; }
};

class GameLogicAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The services are a global pointer to a member of this fixture, so TearDown has to clear it
    // before frame_ is destroyed.
    SetFrameServices(&frame_);
    ASSERT_TRUE(area_.Create("table", 800, 600));
  }
  void TearDown() override { SetFrameServices(nullptr); }
  RecordingFrame frame_;
  RecordingArea area_;
};

TEST_F(GameLogicAreaTest, OneMessagePerFrameInPostingOrder) {
  uint8_t one = 1, two = 2;
  ASSERT_TRUE(area_.PostGameLogicMsg(10, &one, 1));
  ASSERT_TRUE(area_.PostGameLogicMsg(20, &two, 1));
  area_.PumpGameLogicMsg();
  ASSERT_EQ(area_.handled.size(), 1u);
  EXPECT_EQ(area_.handled[0].id, 10);
  area_.PumpGameLogicMsg();
  ASSERT_EQ(area_.handled.size(), 2u);
  EXPECT_EQ(area_.handled[1].id, 20);
  // Pumping an empty queue still returns 1 and calls no handler.
  EXPECT_EQ(area_.PumpGameLogicMsg(), 1);
  EXPECT_EQ(area_.handled.size(), 2u);
}

TEST_F(GameLogicAreaTest, PausedMessagesWaitForResume) {
  uint8_t byte = 0;
  area_.Pause();
  for (int id = 1; id <= 3; ++id) ASSERT_TRUE(area_.PostGameLogicMsg(id, &byte, 1));
  // Two pumps during the pause neither deliver nor lose anything. After Resume one pump takes id
  // 1, and 2 of the 3 messages are still queued.
  area_.PumpGameLogicMsg();
  area_.PumpGameLogicMsg();
  EXPECT_TRUE(area_.handled.empty());
  area_.Resume();
  area_.PumpGameLogicMsg();
  ASSERT_EQ(area_.handled.size(), 1u);
  EXPECT_EQ(area_.handled[0].id, 1);
  EXPECT_EQ(area_.QueuedCount(), 2u);
}

TEST_F(GameLogicAreaTest, SizesUpToTheGameDataLimit) {
  struct Case {
    int32_t size;
    int accepted;
  };
  std::vector<uint8_t> bytes(4000);
  // Neighbouring bytes differ by 7 (1, 8, 15 and so on), so a shifted or cut copy would not
  // compare equal.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  // Sizes from 1 to 3072 are accepted. 65536 would become 0 in 16 bits, so the check has to see
  // the full 32-bit value.
  for (const Case& c : {Case{0, 0}, Case{65536, 0}, Case{1, 1}, Case{2048, 1}, Case{2049, 1}, Case{3072, 1},
                        Case{3073, 0}, Case{-1, 0}}) {
    area_.handled.clear();
    EXPECT_EQ(area_.PostGameLogicMsg(5, bytes.data(), c.size), c.accepted) << c.size;
    // Pumped after a refusal too, to show that nothing was queued.
    area_.PumpGameLogicMsg();
    if (c.accepted) {
      ASSERT_EQ(area_.handled.size(), 1u) << c.size;
      EXPECT_EQ(area_.handled[0].bytes, std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.size)) << c.size;
    } else {
      EXPECT_TRUE(area_.handled.empty()) << c.size;
    }
  }
}

TEST_F(GameLogicAreaTest, UnhandledMessagesAreReportedToTheFrame) {
  uint8_t byte = 0;
  ASSERT_TRUE(area_.PostGameLogicMsg(99, &byte, 1));
  ASSERT_TRUE(area_.PostGameLogicMsg(7, &byte, 1));
  area_.PumpGameLogicMsg();
  area_.PumpGameLogicMsg();
  // Only 99 is reported; id 7 was handled and leaves no text.
  ASSERT_EQ(frame_.texts.size(), 1u);
  EXPECT_EQ(frame_.texts[0].first, "OnGameLogicMsg(99)=ERR");
  EXPECT_EQ(frame_.texts[0].second, 2);
  area_.FrameRequest(42);
  EXPECT_EQ(frame_.kept, 42);
  area_.SetOwnName(std::string(300, 'p').c_str());
  // A name of 300 characters is cut to 255.
  EXPECT_EQ(std::string(area_.GetOwnName()).size(), 255u);
}

}  // namespace
}  // namespace doudizhu::engine
